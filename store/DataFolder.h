#pragma once

#include "platform/FileSystem.h"

#include <QString>
#include <QStringList>

// Readies the data folder before the database is opened. A data folder that
// holds a database is left as it is. Otherwise the database of an earlier
// version, kept beside the program, is moved in with its settings file and
// backups (store/EarlierMove), and what else the office kept there is
// carried (store/EarlierCarry); failing that, the shipped empty database is
// copied in.
namespace DataFolder {

// Makes the data folder when it is missing, readable by its owner only.
// Returns whether this call made it. Throws ProgramError (the folder and the
// cause named) when it cannot be made, and when it is named through a link
// to no folder, which is never made (naming the link, each link it leads
// through, and where it leads).
bool make(const QString& dataDir);

// Run while the data folder's instance lock is held. Returns what to tell the
// user once, each a message of its own: where moved data now lives, what was
// carried, that a new empty database was made, that an earlier version's
// database beside the program is not used. Throws DbError when an earlier
// database is there but cannot be opened (it is left where it is: the
// program never starts on an empty database beside it), ProgramError when
// the move cannot be done (the cause named) or an earlier version is running
// beside the program. Nothing is carried before the earlier database is
// known to open.
QStringList prepare(const QString& dataDir, const QString& earlierDir, const QString& shippedDb);

// Once what prepare() returned is told: what it kept to tell is dropped.
void forgetTold(const QString& dataDir);

// For tests: stands in for the file system's answer at each step
// (platform/FileSystem).
using Step = FileSystem::Step;
using Fault = FileSystem::Fault;
// nullptr: every step runs.
void setFault(Fault fault);

} // namespace DataFolder
