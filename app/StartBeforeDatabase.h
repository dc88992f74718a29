#pragma once

#include "platform/InstanceLock.h"

#include <QString>
#include <QStringList>

// The start up to the opening of the database, with no window: the data
// folder made, the instance lock taken in it, the office's data readied in
// it, and its files kept to their owner. app/ui/StartUpToLogin tells the rest.
namespace StartBeforeDatabase {

// In that order. Returns the lock's answer; when that is not Acquired,
// nothing is moved or made (InstanceLock::refusal() says why). Whatever the
// answer, even when it throws, the office's database, settings and backups
// are then readable by their owner only, and so is the data folder when it is
// the program's own; a folder shared with others is left as it is, and told
// says why. Adds to told what the start has to tell, each a message of its
// own; a later start tells again what the move and the carry did, until
// shown() says it was. Throws as DataFolder::prepare() does, and
// ProgramError (the folder and the cause named) when the data folder cannot
// be made.
InstanceLock::Result dataFolder(const QString& dataDir, const QString& earlierDir,
                                const QString& shippedDb, QStringList* told);
// With the program's folders (platform/Paths).
InstanceLock::Result dataFolder(QStringList* told);
// Once what dataFolder() found was shown: the records of what the move and
// the carry did go, so that the next start does not tell it again.
void shown(const QString& dataDir);

} // namespace StartBeforeDatabase
