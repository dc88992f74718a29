#pragma once

#include "platform/FileSystem.h"
#include "platform/InstanceLock.h"

#include <QString>
#include <QStringList>

// Readies the data folder before the database is opened. A data folder that
// holds a database is left as it is. Otherwise the database of an earlier
// version, kept beside the program, is moved in with its settings file and
// backups; failing that, the shipped empty database is copied in.
//
// A move copies every file into a staging folder inside the data folder (on
// the same disk a second name of the file stands for the copy), makes each
// copy reach the disk, seals the folder with a record of every earlier file it
// copied, then gives the copies their names (the database last) and only then
// removes the earlier files that are still what was copied and whose copy
// stands under its name. A move that fails leaves the earlier files as they
// were and nothing under a real name; one cut short (the program killed, the
// power gone) is finished by the next start. The earlier version's lock
// beside the program is held meanwhile.
namespace DataFolder {

// The first steps of a start: makes the data folder when it is missing
// (readable by its owner only), takes the instance lock in it, and only then,
// holding it, readies the database with prepare(), whose messages it adds to
// told. Returns the lock's answer; when that is not Acquired, nothing is
// moved or made. Whatever the answer, even when it throws, the office's
// database, settings and backups are then readable by their owner only, and
// so is the data folder when it is the program's own (made by the program,
// or holding only its files); a folder shared with others is left as it is,
// and told says why. Throws as prepare() does, and ProgramError (the folder
// and the cause named) when the data folder cannot be made.
InstanceLock::Result start(const QString& dataDir, const QString& earlierDir,
                           const QString& shippedDb, QStringList* told);
// With the program's folders (platform/Paths).
InstanceLock::Result start(QStringList* told);

// Returns what to tell the user once, each a message of its own: where moved
// data now lives, that a new empty database was made, that an earlier
// version's database beside the program is not used. Throws DbError when an
// earlier database is there but cannot be opened (it is left where it is: the
// program never starts on an empty database beside it), ProgramError when the
// move cannot be done (the cause named) or an earlier version is running
// beside the program.
QStringList prepare(const QString& dataDir, const QString& earlierDir, const QString& shippedDb);

// For tests: stands in for the file system's answer at each step of a move
// (platform/FileSystem).
using Step = FileSystem::Step;
using Fault = FileSystem::Fault;
// nullptr: every step runs.
void setFault(Fault fault);

} // namespace DataFolder
