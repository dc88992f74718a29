#include "store/EarlierLock.h"

#include "platform/InstanceLock.h"

#include <QLockFile>

namespace {

std::unique_ptr<QLockFile> tryTake(const QString& lockFile, QLockFile::LockError* error) {
    auto lock = std::make_unique<QLockFile>(lockFile);
    // As the earlier version took it: only a holder that is no longer running makes it stale.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return lock;
    *error = lock->error();
    return nullptr;
}

} // namespace

EarlierLock::EarlierLock() = default;

EarlierLock::~EarlierLock() = default;

EarlierLock::Result EarlierLock::take(const QString& lockFile) {
    if (m_lock)
        return Result::Held;
    QLockFile::LockError error = QLockFile::NoError;
    m_lock = tryTake(lockFile, &error);
    if (m_lock)
        return Result::Held;
    if (InstanceLock::heldByRunningCopy(lockFile))
        return Result::Running;
    if (error != QLockFile::LockFailedError)
        return Result::NotHeld;
    // Left behind: cut short, or its holder gone.
    InstanceLock::removeLeftBehind(lockFile);
    m_lock = tryTake(lockFile, &error);
    if (m_lock)
        return Result::Held;
    return InstanceLock::heldByRunningCopy(lockFile) ? Result::Running : Result::NotHeld;
}

void EarlierLock::release() {
    m_lock.reset();
}
