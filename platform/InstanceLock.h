#pragma once

#include "platform/LockFile.h"

#include <QString>

// The mark of the running instance: a lock file beside the database, held from
// the first successful check until the process ends (platform/LockFile says
// how a lock is judged). Of several starts at once, at most one holds it. The
// texts that tell a refused start why are here too.
namespace InstanceLock {

using Result = LockFile::Result;
using Holder = LockFile::Holder;

// Takes the lock at the first call and keeps it; the running instance never
// refuses itself. Taking another lock file lets the first go.
Result acquire(const QString& lockFile);
// Why the last acquire() answered CannotWrite ("the disk is full").
QString cannotWriteCause();
// Lets the lock go (tests; the end of the process does it otherwise).
void release();

// The holder that the last acquire() which did not answer Acquired found.
Holder refusedBy();

// What the start tells when the last acquire() answered lock: "Already
// Running", naming the lock file and its holder, or why the lock cannot be
// taken.
QString refusal(Result lock);

// For tests: how a lock left behind is removed (LockFile::setRemoveFile).
using RemoveFile = LockFile::RemoveFile;
void setRemoveFile(RemoveFile remove);

} // namespace InstanceLock
