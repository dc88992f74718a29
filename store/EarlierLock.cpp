/*
 * Takes the earlier version's lock file for the move and words the refusal when that fails. take()
 * asks LockFile only on its first call and keeps both the answer and the holder it reports for
 * refusal(). refusal() then tells a lock that is not an ordinary file, another start of this
 * program, and an earlier version apart.
 */
#include "store/EarlierLock.h"

#include "platform/FileSystem.h"

#include <QCoreApplication>

EarlierLock::Result EarlierLock::take(const QString& lockFile) {
    // Later calls return the first answer and do not try again.
    if (m_taken)
        return m_result;
    m_taken = true;
    int error = 0;
    switch (LockFile::acquire(lockFile, &m_lock, &m_refusedBy, &error)) {
    case LockFile::Result::Acquired:
        m_result = Result::Held;
        break;
    case LockFile::Result::Running:
        m_result = Result::Running;
        break;
    case LockFile::Result::NotAFile:
        m_result = Result::NotAFile;
        break;
    // A lock left behind that could not be replaced, and a folder that cannot be written, both
    // count as not held.
    case LockFile::Result::LeftBehind:
    case LockFile::Result::CannotWrite:
        m_result = Result::NotHeld;
        break;
    }
    return m_result;
}

QString EarlierLock::refusal(const QString& dataDir, const QString& earlierDatabase) const {
    const QString& file = m_refusedBy.file;
    if (m_result == Result::NotAFile)
        return QStringLiteral("The lock file '%1' beside the program, which an earlier version of "
                              "the program takes while it runs, is %2, not an ordinary file, so "
                              "whether an earlier version runs cannot be told: its database '%3' "
                              "is not moved into the data folder '%4', and nothing was moved. "
                              "Remove '%1' (its owner or an administrator may have to), then start "
                              "the program again.")
            .arg(file, m_refusedBy.notAFile, earlierDatabase, dataDir);
    // Another start of this very program, moving the data into another folder.
    const FileSystem::Program holder = FileSystem::programOf(m_refusedBy.pid);
    const FileSystem::Program self = FileSystem::programOf(QCoreApplication::applicationPid());
    // If the holder runs the same program file as this process, it is another start of this
    // program moving the data, not an earlier version.
    if (holder.file.sameFile(self.file))
        return QStringLiteral("The program is moving the office's data from beside it into a data "
                              "folder this moment (its process %1 holds the lock file '%2'), so "
                              "the database '%3' cannot be moved into the data folder '%4' by this "
                              "start. Wait until that start has moved it, then start the program "
                              "again: it names the folder the data went to.")
            .arg(QString::number(m_refusedBy.pid), file, earlierDatabase, dataDir);
    return QStringLiteral("An earlier version of the program is running beside it (its lock file "
                          "'%1' is held), so its database '%2' cannot be moved into the data "
                          "folder '%3' now. End the earlier version first, then start the program "
                          "again.")
        .arg(file, earlierDatabase, dataDir);
}
