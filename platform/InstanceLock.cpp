#include "platform/InstanceLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <cerrno>
#include <memory>
#include <signal.h>

namespace {

std::unique_ptr<QLockFile> g_lock;

bool removeFile(const QString& file) {
    return QFile::remove(file);
}

InstanceLock::RemoveFile g_remove = removeFile;

// The lock file names a process of this machine that no longer exists: its run
// ended without letting the lock go (killed, or the machine stopped).
bool leftByEndedRun(const QLockFile& lock) {
    qint64 pid = 0;
    QString host;
    QString app;
    if (!lock.getLockInfo(&pid, &host, &app) || pid <= 0 || pid != qint64(pid_t(pid)))
        return false;
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return false;
    // A process of another user answers EPERM: it is running.
    return ::kill(pid_t(pid), 0) == -1 && errno == ESRCH;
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
    if (leftByEndedRun(*lock) && !g_remove(lockFile) && leftByEndedRun(*lock))
        return Result::LeftBehind;
    if (!lock->tryLock(0))
        return lock->error() == QLockFile::LockFailedError ? Result::Running : Result::CannotWrite;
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
