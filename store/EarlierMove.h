#pragma once

#include <QString>
#include <QStringList>

class EarlierLock;

// The move of an earlier version's database, settings file and backups from
// beside the program into the data folder.
//
// A move copies every file into a staging folder inside the data folder (on
// the same disk a second name of the file stands for the copy), makes each
// copy reach the disk, seals the folder with a record of every earlier file it
// copied, then gives the copies their names (the database last) and only then
// removes the earlier files that are still what was copied and whose copy
// stands under its name. A move that fails leaves the earlier files as they
// were and nothing under a real name; one cut short (the program killed, the
// power gone) is finished by the next start. The earlier version's lock
// beside the program is held meanwhile. No step follows a link: an earlier
// file reached through one (the backups folder a link) stays, and is named.
namespace EarlierMove {

// Inside the data folder: the copies of a move under way, and once every copy
// is whole on disk, the record of the earlier files the move replaces.
inline constexpr const char* StagingName = ".Tolvanemark-moving";

// Refuses (ProgramError) an earlier database or settings file that is not an
// ordinary file, before anything is read: a link is never followed, a pipe
// never opened.
void checkEarlierFiles(const QString& dataDir, const QString& earlierDir);

// Whether a move cut short after its record was sealed waits in the data
// folder: finishing it removes earlier files, so the earlier version's lock
// is needed first. Throws ProgramError naming a staging folder the program
// did not make.
bool sealedMoveWaits(const QString& dataDir);

// Finishes a move that a killed start left: copies not all whole are dropped
// (the earlier files are as they were); sealed ones are given their names and
// the earlier files removed. Returns what to tell while earlier files wait to
// be removed; once the move is over, that is kept for told(). Throws
// ProgramError when it cannot be finished.
QString finishLeft(const QString& dataDir, const QString& earlierDir, EarlierLock& lock,
                   bool* earlierDatabaseWaits);

// Moves the earlier files in, once the earlier lock is held and the earlier
// database is known to open. Returns what to tell as finishLeft() does.
// Throws ProgramError (the file and the cause named) when the move cannot be
// done.
QString run(const QString& dataDir, const QString& earlierDir, EarlierLock& lock);

// What a move that is over has to tell (kept in the data folder, so that a
// start killed after it still tells it), each a message of its own; forget()
// drops it once told.
QStringList told(const QString& dataDir);
void forget(const QString& dataDir);

} // namespace EarlierMove
