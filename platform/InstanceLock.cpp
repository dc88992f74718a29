#include "platform/InstanceLock.h"

#include "platform/FileSystem.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

std::unique_ptr<QLockFile> g_lock;
QString g_cannotWriteCause;

bool removeFile(const QString& file) {
    return QFile::remove(file);
}

InstanceLock::RemoveFile g_remove = removeFile;

// A start writes its lock file within moments of making it; a lock cut short
// that is older than this was left so by a run that ended.
constexpr qint64 kWritingMs = 2000;

enum class Holder {
    None,    // no lock file
    Running, // a running copy of the program, here or on another machine
    Gone,    // no running copy: left behind
    Unsure,  // cut short and just made: a start may be writing it now
};

// The name of the program a process of this machine runs, or empty text when
// it cannot be told (a process of another user hides its program's file, but
// not its short name).
QString programOf(qint64 pid) {
    const QByteArray exe = QByteArray("/proc/") + QByteArray::number(pid) + "/exe";
    const QString target = QFile::symLinkTarget(QFile::decodeName(exe));
    if (!target.isEmpty())
        return QFileInfo(target.endsWith(QLatin1String(" (deleted)")) ? target.chopped(10) : target)
            .fileName();
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (comm.open(QIODevice::ReadOnly))
        return QString::fromLocal8Bit(comm.readAll()).trimmed();
    return {};
}

Holder cutShort(const QString& lockFile) {
    const qint64 age = QFileInfo(lockFile).lastModified().msecsTo(QDateTime::currentDateTime());
    return qAbs(age) < kWritingMs ? Holder::Unsure : Holder::Gone;
}

// Who holds the lock file. It holds, a line each: the process id, the
// program's name, the machine's name, and on newer systems the machine's and
// its boot's ids.
Holder holderOf(const QString& lockFile) {
    const int fd = ::open(QFile::encodeName(lockFile).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        // One this user may not read tells nothing of its run.
        return errno == ENOENT ? Holder::None : cutShort(lockFile);
    char bytes[1024];
    ssize_t size = 0;
    while ((size = ::read(fd, bytes, sizeof bytes)) < 0 && errno == EINTR) {
    }
    const QList<QByteArray> lines = QByteArray(bytes, size > 0 ? size : 0).split('\n');
    bool isNumber = false;
    const qint64 pid = lines.value(0).toLongLong(&isNumber);
    // The machine's name ends the lines every run writes at once.
    if (lines.size() < 4 || !isNumber || pid <= 0 || pid != qint64(pid_t(pid))) {
        // A running copy holds the file's own lock from its first moment.
        const bool held = ::flock(fd, LOCK_SH | LOCK_NB) == -1 && errno == EWOULDBLOCK;
        ::close(fd);
        return held ? Holder::Running : cutShort(lockFile);
    }
    ::close(fd);
    const QString app = QString::fromUtf8(lines.at(1));
    const QString host = QString::fromUtf8(lines.at(2));
    const QByteArray machine = lines.size() > 4 ? lines.at(3) : QByteArray();
    const QByteArray boot = lines.size() > 5 ? lines.at(4) : QByteArray();
    // The machine's id tells where the run was (its name may have changed
    // since); older lock files have only the name.
    if (!machine.isEmpty()) {
        if (machine != QSysInfo::machineUniqueId())
            return Holder::Running;
        // The machine has started again since.
        if (!boot.isEmpty() && boot != QSysInfo::bootUniqueId())
            return Holder::Gone;
    } else if (!host.isEmpty() && host != QSysInfo::machineHostName()) {
        return Holder::Running;
    }
    // A process of another user answers EPERM: it exists.
    if (::kill(pid_t(pid), 0) == -1 && errno == ESRCH)
        return Holder::Gone;
    const QString running = programOf(pid);
    if (running.isEmpty() || app.isEmpty())
        return Holder::Running;
    // The short name the system keeps is cut to 15 characters; another
    // program was given the process id since.
    const QString named = QFileInfo(app).fileName();
    return running == named || running == named.left(15) ? Holder::Running : Holder::Gone;
}

// Removes a lock left behind, under the same guard QLockFile takes before it
// removes one itself: whoever holds the guard reads the lock again and finds
// it still left behind, so no starter removes a lock another has just taken.
// False when it cannot be removed; true when it is gone, or another start is
// removing it.
bool removeLeftBehind(const QString& lockFile) {
    QLockFile guard(lockFile + QStringLiteral(".rmlock"));
    if (!guard.tryLock(0))
        // Another start is removing it, or the folder may not be written.
        return guard.error() == QLockFile::LockFailedError || holderOf(lockFile) != Holder::Gone;
    if (holderOf(lockFile) != Holder::Gone)
        return true;
    return g_remove(lockFile) || holderOf(lockFile) != Holder::Gone;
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

} // namespace

namespace InstanceLock {

Result acquire(const QString& lockFile) {
    if (g_lock && g_lock->fileName() == lockFile)
        return Result::Acquired;
    auto lock = std::make_unique<QLockFile>(lockFile);
    // Held for the whole run: only a holder that is no longer running makes it stale.
    lock->setStaleLockTime(0);
    FileSystem::makeFolder(QFileInfo(lockFile).absolutePath());
    // QLockFile would take some such locks over by removing them, and when it
    // cannot (a file of another user in a folder this user may not write), or
    // cannot read them, take them for a running program's. They are removed
    // here, so that a failure can be told.
    for (int attempt = 0;; ++attempt) {
        if (holderOf(lockFile) == Holder::Gone && !removeLeftBehind(lockFile))
            return Result::LeftBehind;
        // A short wait lets a start that is removing a lock left behind
        // finish and take it; this one then finds it held.
        if (lock->tryLock(100))
            break;
        if (lock->error() != QLockFile::LockFailedError) {
            g_cannotWriteCause = causeOfNoLockFile(lockFile);
            return Result::CannotWrite;
        }
        const Holder holder = holderOf(lockFile);
        if (holder == Holder::Running)
            return Result::Running;
        if (attempt == 50)
            return holder == Holder::Unsure ? Result::Running : Result::LeftBehind;
    }
    g_lock = std::move(lock);
    return Result::Acquired;
}

QString cannotWriteCause() {
    return g_cannotWriteCause;
}

void release() {
    g_lock.reset();
}

bool heldByRunningCopy(const QString& lockFile) {
    const Holder holder = holderOf(lockFile);
    return holder == Holder::Running || holder == Holder::Unsure;
}

void setRemoveFile(RemoveFile remove) {
    g_remove = remove ? remove : removeFile;
}

} // namespace InstanceLock
