#pragma once

#include "platform/Db.h"

#include <memory>

namespace ProgramDatabase {

// The database of the data folder, opened with the password setting. A
// missing file is named where it was looked for, the data folder first; a
// link there (never followed) or what is no ordinary file is named too;
// other refusals name their cause (platform/Db). Throws DbError.
std::unique_ptr<Db> open();

} // namespace ProgramDatabase
