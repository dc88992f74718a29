#pragma once

#include <QString>

// The mark of the running instance: a lock file beside the database, held from
// the first successful check until the process ends. A lock that names no
// running copy of the program does not count: one left by a process that is
// no longer running, or whose process id another program has since been
// given, and one cut short (empty or garbled: the program killed, or the power
// gone, while it was being written) or unreadable. A lock of a process of
// another machine counts: it cannot be told from here. Of several starts at
// once, at most one holds it.
namespace InstanceLock {

enum class Result {
    Acquired,    // this process is the program's only running instance
    Running,     // another running process holds the lock
    LeftBehind,  // the lock of a run that has ended, which cannot be removed
    CannotWrite, // the lock file cannot be made (read-only folder, full disk)
};
// Takes the lock at the first call and keeps it; the running instance never
// refuses itself.
Result acquire(const QString& lockFile);
// Why the last acquire() answered CannotWrite ("the disk is full").
QString cannotWriteCause();
// Lets the lock go (tests; the end of the process does it otherwise).
void release();

// Whether a running copy of the program, of this machine or another, holds
// the lock file (which this process does not take).
bool heldByRunningCopy(const QString& lockFile);

// How a lock left behind is removed: QFile::remove, or for tests one that
// refuses as a file of another user in a folder this one may not write
// refuses. nullptr restores QFile::remove.
using RemoveFile = bool (*)(const QString& file);
void setRemoveFile(RemoveFile remove);

} // namespace InstanceLock
