#include "platform/InstanceLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <cerrno>
#include <memory>
#include <signal.h>
#include <unistd.h>

namespace {

std::unique_ptr<QLockFile> g_lock;

bool removeFile(const QString& file) {
    return QFile::remove(file);
}

InstanceLock::RemoveFile g_remove = removeFile;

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

// The lock file names a process of this machine that is not a run of the
// program: one that has ended (killed, or the machine stopped), or another
// program that was given the same process id since.
bool leftBehind(const QLockFile& lock) {
    qint64 pid = 0;
    QString host;
    QString app;
    if (!lock.getLockInfo(&pid, &host, &app) || pid <= 0 || pid != qint64(pid_t(pid)))
        return false;
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return false;
    // A process of another user answers EPERM: it exists.
    if (::kill(pid_t(pid), 0) == -1 && errno == ESRCH)
        return true;
    const QString running = programOf(pid);
    if (running.isEmpty() || app.isEmpty())
        return false;
    // The short name the system keeps is cut to 15 characters.
    const QString named = QFileInfo(app).fileName();
    return running != named && running != named.left(15);
}

// Removes a lock left behind, under the same guard QLockFile takes before it
// removes one itself: whoever holds the guard reads the lock again and finds
// it still left behind, so no starter removes a lock another has just taken.
// False when it cannot be removed; true when it is gone, or another start is
// removing it.
bool removeLeftBehind(const QString& lockFile, QLockFile& lock) {
    QLockFile guard(lockFile + QStringLiteral(".rmlock"));
    if (!guard.tryLock(0))
        // Another start is removing it, or the folder may not be written.
        return guard.error() == QLockFile::LockFailedError || !leftBehind(lock);
    if (!leftBehind(lock))
        return true;
    return g_remove(lockFile) || !leftBehind(lock);
}

} // namespace

namespace InstanceLock {

Result acquire(const QString& lockFile) {
    if (g_lock && g_lock->fileName() == lockFile)
        return Result::Acquired;
    auto lock = std::make_unique<QLockFile>(lockFile);
    // Held for the whole run: only a holder that is no longer running makes it stale.
    lock->setStaleLockTime(0);
    QDir().mkpath(QFileInfo(lockFile).absolutePath());
    // QLockFile would take such a lock over by removing it, and when it cannot
    // (a file of another user in a folder this user may not write), take it for
    // a running program's. It is removed here, so that a failure can be told.
    for (int attempt = 0;; ++attempt) {
        if (leftBehind(*lock) && !removeLeftBehind(lockFile, *lock))
            return Result::LeftBehind;
        // A short wait lets a start that is removing a lock left behind
        // finish and take it; this one then finds it held.
        if (lock->tryLock(100))
            break;
        if (lock->error() != QLockFile::LockFailedError)
            return Result::CannotWrite;
        if (!leftBehind(*lock))
            return Result::Running;
        if (attempt == 50)
            return Result::LeftBehind;
    }
    g_lock = std::move(lock);
    return Result::Acquired;
}

void release() {
    g_lock.reset();
}

void setRemoveFile(RemoveFile remove) {
    g_remove = remove ? remove : removeFile;
}

} // namespace InstanceLock
