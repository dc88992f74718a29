#pragma once

#include "platform/Db.h"

#include <memory>

namespace ProgramDatabase {

// The database of the program folder, opened with the password setting. A
// missing file is named where it was looked for, the program folder first;
// other refusals name their cause (platform/Db). Throws DbError.
std::unique_ptr<Db> open();

} // namespace ProgramDatabase
