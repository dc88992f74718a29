#include "platform/FileSystem.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace FileSystem {

QString causeOf(int error) {
    switch (error) {
    case ENOSPC:
        return QStringLiteral("the disk is full");
    case EFBIG:
        return QStringLiteral("the file would pass the size limit set for this user's files");
    case EDQUOT:
        return QStringLiteral("this user's disk quota is used up");
    case EROFS:
        return QStringLiteral("the disk is read-only");
    case EACCES:
    case EPERM:
        return QStringLiteral("this user may not write there (the folder is read-only or "
                              "another user's)");
    case ENOTDIR:
        return QStringLiteral("a part of its path is a file, not a folder");
    case ENOENT:
        return QStringLiteral("it does not exist");
    case EIO:
        return QStringLiteral("the disk could not be read or written (input/output error)");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

namespace {

int make(const QString& dir, mode_t mode) {
    const QFileInfo info(dir);
    if (info.isDir())
        return 0;
    if (info.exists() || info.isSymLink())
        return ENOTDIR;
    const QString above = info.absolutePath();
    // The folders above keep the user's usual rights.
    if (above != info.absoluteFilePath())
        if (const int error = make(above, 0777); error != 0)
            return error;
    if (::mkdir(QFile::encodeName(info.absoluteFilePath()).constData(), mode) == 0)
        return 0;
    return errno == EEXIST && QFileInfo(dir).isDir() ? 0 : errno;
}

} // namespace

int makeFolder(const QString& dir) {
    return make(dir, 0700);
}

} // namespace FileSystem
