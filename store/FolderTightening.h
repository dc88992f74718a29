#pragma once

#include <QString>

// Keeps the office's files in the data folder to their owner: the database,
// the settings file, the backups folder and each backup are made readable by
// their owner only, and so is the data folder itself when it is the
// program's own (made by this start, or holding nothing but the program's
// files). A folder shared with others (the sticky bit, other files, the home
// folder, another user's) is left as it is. A link in it is never followed:
// what one points to is not the program's. The data folder itself, named
// through a link, is the folder the link leads to.
namespace FolderTightening {

// Returns, when the data folder stays open to others, why, and how to keep
// it to its owner; else empty.
QString tighten(const QString& dataDir, bool made);

} // namespace FolderTightening
