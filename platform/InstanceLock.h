#pragma once

#include <QDateTime>
#include <QString>

// The mark of the running instance: a lock file beside the database, held from
// the first successful check until the process ends. A copy of the program on
// this machine holds the file's flock for its whole run, so a lock file is
// held exactly when some process holds its flock; one that nobody holds was
// left behind, whatever process id it names (that process may have ended, or
// be another program or another copy of this one). A lock written on another
// machine counts: its run cannot be looked up from here. Only a regular file
// is taken for a lock file: a named pipe, a link or a folder in its place is
// refused, never opened to wait on. Of several starts at once, at most one
// holds it.
namespace InstanceLock {

enum class Result {
    Acquired,    // this process is the program's only running instance
    Running,     // another running process holds the lock, or another machine wrote it
    LeftBehind,  // the lock of a run that has ended, which cannot be removed
    CannotWrite, // the lock file cannot be made (read-only folder, full disk)
    NotAFile,    // something other than a regular file stands at its name
};
// Takes the lock at the first call and keeps it; the running instance never
// refuses itself.
Result acquire(const QString& lockFile);
// Why the last acquire() answered CannotWrite ("the disk is full").
QString cannotWriteCause();
// Lets the lock go (tests; the end of the process does it otherwise).
void release();

// What the lock file tells of the run that wrote it, and what the system
// tells of the process that holds it.
struct Holder {
    QString file;      // the lock file (or its guard) the answer is about
    qint64 pid = 0;    // 0 when not known
    QString user;      // the file's owner
    QString machine;   // the machine's name written in the file
    QDateTime written; // when the file was last written
    bool otherMachine = false;
    QString notAFile; // for NotAFile: what stands there ("a named pipe")
};
// The holder that the last acquire() which did not answer Acquired found.
Holder refusedBy();

// Whether a running copy of the program, of this machine or another, holds
// the lock file (which this process does not take).
bool heldByRunningCopy(const QString& lockFile);

// Removes the lock file when nobody holds it (a lock left behind), under the
// same guard QLockFile takes before it removes one itself: whoever holds the
// guard looks at the lock again and finds it still left behind, so no starter
// removes a lock another has just taken. False when it cannot be removed;
// true when it is gone, held, or another start is removing it.
bool removeLeftBehind(const QString& lockFile);

// How a lock left behind is removed: QFile::remove, or for tests one that
// refuses as a file of another user in a folder this one may not write
// refuses. nullptr restores QFile::remove.
using RemoveFile = bool (*)(const QString& file);
void setRemoveFile(RemoveFile remove);

} // namespace InstanceLock
