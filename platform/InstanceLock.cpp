#include "platform/InstanceLock.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <memory>

namespace {
std::unique_ptr<QLockFile> g_lock;
} // namespace

namespace InstanceLock {

Result acquire(const QString& lockFile) {
    if (g_lock && g_lock->fileName() == lockFile)
        return Result::Acquired;
    auto lock = std::make_unique<QLockFile>(lockFile);
    // Held for the whole run: only a holder that is no longer running makes it stale.
    lock->setStaleLockTime(0);
    QDir().mkpath(QFileInfo(lockFile).absolutePath());
    if (!lock->tryLock(0))
        return lock->error() == QLockFile::LockFailedError ? Result::Running : Result::CannotWrite;
    g_lock = std::move(lock);
    return Result::Acquired;
}

void release() {
    g_lock.reset();
}

} // namespace InstanceLock
