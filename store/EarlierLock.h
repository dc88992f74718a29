#pragma once

#include <QString>
#include <memory>

class QLockFile;

// The lock file a version before the data folder took beside the program, in
// that version's own form. Held while its data is moved, so that no earlier
// version starts on files the move copies and then removes.
class EarlierLock {
public:
    enum class Result {
        Held,    // this process holds it
        Running, // an earlier version (or another start) holds it
        NotHeld, // it cannot be made (a folder this user may not write): no
                 // earlier version can take it either
    };
    EarlierLock();
    ~EarlierLock();
    EarlierLock(const EarlierLock&) = delete;
    EarlierLock& operator=(const EarlierLock&) = delete;

    // Takes it, once; a lock left by a run that ended is removed first.
    Result take(const QString& lockFile);
    bool held() const { return m_lock != nullptr; }
    void release();

private:
    std::unique_ptr<QLockFile> m_lock;
};
