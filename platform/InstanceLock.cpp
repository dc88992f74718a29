#include "platform/InstanceLock.h"

#include "platform/FileSystem.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

std::unique_ptr<QLockFile> g_lock;
// This process's own flock on its lock file, when QLockFile could not take one.
int g_ownFlock = -1;
QString g_cannotWriteCause;
InstanceLock::Holder g_refusedBy;

bool removeFile(const QString& file) {
    return QFile::remove(file);
}

InstanceLock::RemoveFile g_remove = removeFile;

// A start makes its lock file and takes its flock a moment apart; a file
// without a flock that is younger than this may be one a start is taking.
constexpr qint64 kWritingMs = 2000;

enum class State {
    None,         // no lock file
    Held,         // a process of this machine holds its flock
    OtherMachine, // written by a run on another machine, which cannot be asked
    Gone,         // nobody holds it: left behind
    Unsure,       // not held, but a start may be taking it this moment
    NotAFile,     // something other than a regular file
};

struct Look {
    State state = State::None;
    InstanceLock::Holder holder;
};

QString userOf(uid_t uid) {
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[1024];
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}

QString kindOf(mode_t mode) {
    if (S_ISLNK(mode))
        return QStringLiteral("a link");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("a device");
}

// The process that holds a lock on the file, from the system's table of
// locks: -1 when none does, 0 when one does but its id is not shown here.
qint64 holderInTable(const struct stat& file) {
    const int fd = ::open("/proc/locks", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    QByteArray table;
    char bytes[4096];
    for (;;) {
        const ssize_t got = ::read(fd, bytes, sizeof bytes);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        table.append(bytes, got);
    }
    ::close(fd);
    // "1: FLOCK  ADVISORY  WRITE 4242 fe:00:123456 0 EOF"; a line with "->"
    // is a process waiting for the lock, not holding it.
    for (const QByteArray& line : table.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields.at(1) == "->")
            continue;
        const QList<QByteArray> id = fields.at(5).split(':');
        if (id.size() != 3 || id.at(2).toULongLong() != quint64(file.st_ino))
            continue;
        // Some file systems show another device number here than stat()
        // gives; a lock on the same inode is not to be missed for that.
        const qint64 pid = fields.at(4).toLongLong();
        return pid > 0 ? pid : 0;
    }
    return -1;
}

// Not held: a file cut short, or one naming a live process, may be one a
// start is taking this moment; otherwise it was left behind.
State notHeld(const struct stat& file, bool cutShort, qint64 pid) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const qint64 ageMs = qint64(now.tv_sec - file.st_mtim.tv_sec) * 1000 +
                         (now.tv_nsec - file.st_mtim.tv_nsec) / 1000000;
    if (qAbs(ageMs) >= kWritingMs)
        return State::Gone;
    if (cutShort)
        return State::Unsure;
    const bool alive = !(::kill(pid_t(pid), 0) == -1 && errno == ESRCH);
    return alive ? State::Unsure : State::Gone;
}

// What stands at the lock file's name, and who holds it. The file holds, a
// line each: the process id, the program's name, the machine's name, and on
// newer systems the machine's and its boot's ids.
Look look(const QString& lockFile) {
    Look r;
    r.holder.file = lockFile;
    const QByteArray name = QFile::encodeName(lockFile);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0)
        return r; // gone (or its folder cannot be read: the lock's own step tells)
    r.holder.user = userOf(st.st_uid);
    r.holder.written = QDateTime::fromSecsSinceEpoch(st.st_mtime);
    if (!S_ISREG(st.st_mode)) {
        r.state = State::NotAFile;
        r.holder.notAFile = kindOf(st.st_mode);
        return r;
    }
    // Never blocks, and never follows a link put there since.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return r;
        if (errno == ELOOP) {
            r.state = State::NotAFile;
            r.holder.notAFile = kindOf(S_IFLNK);
            return r;
        }
        // One this user may not read (another user's): the system's table
        // of locks still tells whether a process holds it.
        const qint64 pid = holderInTable(st);
        if (pid >= 0) {
            // A flock is this machine's.
            r.holder.pid = pid;
            r.holder.machine = QSysInfo::machineHostName();
            r.state = State::Held;
        } else {
            r.state = notHeld(st, true, 0);
        }
        return r;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        r.state = State::NotAFile;
        r.holder.notAFile = kindOf(st.st_mode);
        return r;
    }
    char bytes[1024];
    ssize_t size = 0;
    while ((size = ::read(fd, bytes, sizeof bytes)) < 0 && errno == EINTR) {
    }
    bool held = false;
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0)
        ::flock(fd, LOCK_UN);
    else
        held = errno == EWOULDBLOCK || holderInTable(st) >= 0;
    ::close(fd);

    const QList<QByteArray> lines = QByteArray(bytes, size > 0 ? size : 0).split('\n');
    bool isNumber = false;
    const qint64 pid = lines.value(0).toLongLong(&isNumber);
    // The machine's name ends the lines every run writes at once.
    const bool whole = lines.size() >= 4 && isNumber && pid > 0 && pid == qint64(pid_t(pid));
    if (whole) {
        r.holder.pid = pid;
        r.holder.machine = QString::fromUtf8(lines.at(2));
    }
    if (held) {
        r.state = State::Held;
        return r;
    }
    if (!whole) {
        r.state = notHeld(st, true, 0);
        return r;
    }
    const QByteArray machine = lines.size() > 4 ? lines.at(3) : QByteArray();
    // The machine's id tells where the run was (its name may have changed
    // since); older lock files have only the name.
    r.holder.otherMachine = machine.isEmpty() ? !r.holder.machine.isEmpty() &&
                                                    r.holder.machine != QSysInfo::machineHostName()
                                              : machine != QSysInfo::machineUniqueId();
    r.state = r.holder.otherMachine ? State::OtherMachine : notHeld(st, false, pid);
    return r;
}

// Makes and writes a file as the lock file would be, to learn why that fails.
QString causeOfNoLockFile(const QString& lockFile) {
    const QString folder = QFileInfo(lockFile).absolutePath();
    if (const int error = FileSystem::makeFolder(folder))
        return FileSystem::causeOf(error);
    QByteArray probe = QFile::encodeName(lockFile) + ".XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return FileSystem::causeOf(errno);
    const char bytes[256] = {};
    const int error = ::write(fd, bytes, sizeof bytes) < 0 ? errno : 0;
    ::close(fd);
    ::unlink(probe.constData());
    return error ? FileSystem::causeOf(error) : QStringLiteral("the file could not be made");
}

// QLockFile takes the file's flock without waiting and goes on without it
// when another start's brief look holds it that moment; the run must hold it,
// or the next start takes the lock for one left behind.
void holdFlock(const QString& lockFile) {
    const int fd = ::open(QFile::encodeName(lockFile).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        ::close(fd); // QLockFile holds it
        return;
    }
    for (int wait = 0; wait < 2000 && ::flock(fd, LOCK_EX | LOCK_NB) != 0; ++wait)
        QThread::usleep(500);
    g_ownFlock = fd;
}

} // namespace

namespace InstanceLock {

Result acquire(const QString& lockFile) {
    if (g_lock && g_lock->fileName() == lockFile)
        return Result::Acquired;
    g_refusedBy = {};
    FileSystem::makeFolder(QFileInfo(lockFile).absolutePath());
    const QString guard = lockFile + QStringLiteral(".rmlock");
    // QLockFile reads a lock file it finds (a named pipe would hold it for
    // ever) and takes over some it finds stale, and when it cannot (a file of
    // another user in a folder this user may not write), or cannot read them,
    // takes them for a running program's. They are looked at here first, so
    // that each answer can be told.
    for (int attempt = 0;; ++attempt) {
        Look found = look(lockFile);
        if (found.state != State::NotAFile) {
            if (Look g = look(guard); g.state == State::NotAFile)
                found = g;
        }
        g_refusedBy = found.holder;
        switch (found.state) {
        case State::NotAFile:
            return Result::NotAFile;
        case State::Held:
        case State::OtherMachine:
            return Result::Running;
        case State::Gone:
            if (!removeLeftBehind(lockFile))
                return Result::LeftBehind;
            break;
        case State::None:
        case State::Unsure:
            break;
        }
        auto lock = std::make_unique<QLockFile>(lockFile);
        // Held for the whole run: only a holder that is no longer running makes it stale.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            holdFlock(lockFile);
            g_lock = std::move(lock);
            g_refusedBy = {};
            return Result::Acquired;
        }
        if (lock->error() != QLockFile::LockFailedError) {
            g_cannotWriteCause = causeOfNoLockFile(lockFile);
            return Result::CannotWrite;
        }
        // A short wait lets a start that is taking the lock finish; this one
        // then finds it held.
        if (attempt == 50)
            return found.state == State::Unsure ? Result::Running : Result::LeftBehind;
        QThread::msleep(100);
    }
}

QString cannotWriteCause() {
    return g_cannotWriteCause;
}

Holder refusedBy() {
    return g_refusedBy;
}

void release() {
    g_lock.reset();
    if (g_ownFlock >= 0)
        ::close(g_ownFlock);
    g_ownFlock = -1;
}

bool removeLeftBehind(const QString& lockFile) {
    QLockFile guard(lockFile + QStringLiteral(".rmlock"));
    if (!guard.tryLock(0))
        // Another start is removing it, or the folder may not be written.
        return guard.error() == QLockFile::LockFailedError || look(lockFile).state != State::Gone;
    if (look(lockFile).state != State::Gone)
        return true;
    return g_remove(lockFile) || look(lockFile).state != State::Gone;
}

bool heldByRunningCopy(const QString& lockFile) {
    const State state = look(lockFile).state;
    return state == State::Held || state == State::OtherMachine || state == State::Unsure;
}

void setRemoveFile(RemoveFile remove) {
    g_remove = remove ? remove : removeFile;
}

} // namespace InstanceLock
