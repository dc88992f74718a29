#pragma once

#include <QString>

// Readies the data folder before the database is opened. A data folder that
// holds a database is left as it is. Otherwise the database of an earlier
// version, kept beside the program, is moved in with its settings file and
// backups; failing that, the shipped empty database is copied in.
namespace DataFolder {

// Returns the text to tell the user once (where moved data now lives), or
// empty text. Throws DbError when an earlier database is there but cannot be
// opened (it is left where it is: the program never starts on an empty
// database beside it), ProgramError when a file cannot be moved or copied.
QString prepare(const QString& dataDir, const QString& earlierDir, const QString& shippedDb);
// With the program's folders (platform/Paths).
QString prepare();

} // namespace DataFolder
