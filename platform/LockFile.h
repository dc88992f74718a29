#pragma once

#include "platform/FileSystem.h"

#include <QDateTime>
#include <QString>

// A lock file judged by its holder, in the form QLockFile writes (the process
// id, the program's name, the machine's name, and on newer systems the
// machine's and its boot's ids, a line each), so that versions of the program
// that take it with QLockFile and this one refuse each other. A lock counts
// as held exactly while some process holds its flock; where the file system
// has no flock, while the process it names runs and is the program that wrote
// it. A lock written on another machine counts: its run cannot be looked up
// from here. Only an ordinary file is a lock file: a named pipe, a link, a
// folder or a device in its place is never opened to wait on, followed or
// taken.
namespace LockFile {

// What the lock file tells of the run that wrote it, and what the system
// tells of the process that holds it. A flock held on this machine is named
// by the system's table of locks, never by the process the file names: that
// may be a run that ended while another process holds the flock.
struct Holder {
    QString file; // the lock file (or its guard) the answer is about
    // The process holding it: the flock's holder, as the system's table of
    // locks gives it; without a flock, or written on another machine, the
    // process the file names. 0 when not known.
    qint64 pid = 0;
    QString user;      // the holding process's user, else the file's owner
    QString machine;   // the holding process's machine, else the one the file names
    QDateTime written; // when the file was last written
    bool otherMachine = false;
    // Neither the file nor the system's table of locks could be read: it is
    // taken as held.
    bool unjudged = false;
    QString notAFile; // what stands there ("a named pipe") when it is no file
    // The flock's holder runs another program (program names it), not a
    // copy of this one.
    bool otherProgram = false;
    QString program;
    // Held, but the system's table of locks names no process of its holder
    // here (one in another process namespace, a container say).
    bool unnamed = false;
    // Held, but the system's table of locks cannot be read: the holder is
    // not known; writtenBy is the process the file names (0: none).
    bool noTable = false;
    qint64 writtenBy = 0;
};

// A lock file this process made and holds; removed and let go when it goes.
class Held {
public:
    Held() = default;
    Held(Held&&) = default;
    Held& operator=(Held&& other) noexcept;
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held();

    bool isHeld() const { return m_file.isOpen(); }
    QString path() const { return m_file.path(); }
    void release();

private:
    friend Held take(const QString& lockFile, int* error);
    FileSystem::Handle m_file;
};

// Makes the lock file and takes its flock: EEXIST when a file stands there,
// EWOULDBLOCK when another start holds the new file's flock (it is that
// start's then, and stays).
Held take(const QString& lockFile, int* error);

enum class Result {
    Acquired,    // this process holds it now
    Running,     // another running process holds it, or another machine wrote it
    LeftBehind,  // the lock of a run that has ended, which cannot be removed
    CannotWrite, // the lock file cannot be made (read-only folder, full disk)
    NotAFile,    // something other than an ordinary file stands at its name or its guard's
};
// Takes the lock file unless a running copy holds it; a lock left behind is
// removed first, and one that a start is making this moment is waited for a
// little. refusedBy is the holder of a lock that was not acquired; error the
// cause of CannotWrite.
Result acquire(const QString& lockFile, Held* held, Holder* refusedBy, int* error);

// Whether a running copy of the program, of this machine or another, holds
// the lock file (which this process does not hold).
bool heldByRunningCopy(const QString& lockFile);

// Removes the lock file when nobody holds it (a lock left behind), under a
// guard beside it (the lock file's name with ".rmlock") that QLockFile takes
// too before it removes one: whoever holds the guard looks at the lock again
// and finds it still left behind, so no starter removes a lock another has
// just taken. The lock is removed only while this process holds its flock
// and its name still leads to the file locked, so that a start taking it
// meanwhile keeps it. A guard left by a start that ended is itself removed.
// False when the lock cannot be removed; true when it is gone, held, or
// another start is removing it.
bool removeLeftBehind(const QString& lockFile);

// For tests: how a lock left behind is removed (nullptr: FileSystem::remove),
// and the file read for the system's table of locks (empty: /proc/locks).
using RemoveFile = bool (*)(const QString& file);
void setRemoveFile(RemoveFile remove);
void setLockTable(const QString& path);

} // namespace LockFile
