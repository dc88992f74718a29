#pragma once

#include "platform/LockFile.h"

#include <QString>

// The lock file a version before the data folder took beside the program, in
// that version's own form (QLockFile's). Held while its data is moved, so
// that no earlier version starts on files the move copies and then removes.
class EarlierLock {
public:
    enum class Result {
        Held,     // this process holds it
        Running,  // an earlier version (or another start moving the data) holds it
        NotHeld,  // it cannot be made (a folder this user may not write): no
                  // earlier version can take it either
        NotAFile, // something other than an ordinary file stands at its name:
                  // whether an earlier version runs cannot be told
    };

    // Takes it, once; a lock left by a run that ended is removed first.
    Result take(const QString& lockFile);
    bool held() const { return m_lock.isHeld(); }
    void release() { m_lock.release(); }

    // Why the move of the earlier database into the data folder cannot run
    // now, for a take() that answered Running or NotAFile.
    QString refusal(const QString& dataDir, const QString& earlierDatabase) const;

private:
    LockFile::Held m_lock;
    LockFile::Holder m_refusedBy;
    Result m_result = Result::NotHeld;
    bool m_taken = false;
};
