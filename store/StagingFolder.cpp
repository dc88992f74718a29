/*
 * Checks what stands under a staging name inside the data folder and makes that folder afresh,
 * refusing the start when the name is held by anything the program did not make. renew() relies on
 * inspect()'s verdict: it removes only a folder that inspect() found to be the program's own, so a
 * link is never followed and another user's folder is never emptied.
 */
#include "store/StagingFolder.h"

#include "platform/FileSystem.h"
#include "platform/ProgramError.h"
#include "store/StartFiles.h"

#include <cerrno>

namespace StagingFolder {

bool inspect(const QString& dataDir, const QString& name, const QString& keeps) {
    const QString path = StartFiles::in(dataDir, name);
    const FileSystem::Entry found = FileSystem::look(path);
    if (!found.exists())
        return false;
    // Only a non-link folder owned by this user is taken as the program's; every other kind throws
    // with ENOTDIR.
    if (found.kind == FileSystem::Kind::Folder && found.own)
        return true;
    const QString what = found.kind == FileSystem::Kind::Link     ? QStringLiteral("a link")
                         : found.kind == FileSystem::Kind::Folder ? QStringLiteral("a folder of "
                                                                                   "another user")
                                                                  : QStringLiteral("not a folder");
    throw ProgramError(
        QStringLiteral("The data folder '%1' holds '%2', which is %3 and so not one this program "
                       "made: the program keeps %4 under that name. Nothing was moved or removed. "
                       "Move it out of the data folder, then start the program again.")
            .arg(dataDir, path, what, keeps),
        ENOTDIR);
}

int renew(const QString& dataDir, const QString& name, const QString& keeps) {
    const QString path = StartFiles::in(dataDir, name);
    // When nothing stands there, removal is skipped and the folder is just made; a failed removal
    // returns its error without trying to make the folder.
    if (inspect(dataDir, name, keeps))
        if (const int error = FileSystem::removeFolder(path))
            return error;
    return FileSystem::makeNewFolder(path);
}

} // namespace StagingFolder
