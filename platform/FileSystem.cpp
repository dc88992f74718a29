#include "platform/FileSystem.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace FileSystem {

namespace {

Fault g_fault = nullptr;

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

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
    if (const int error = injected(Step::MakeFolder, dir))
        return error;
    if (::mkdir(native(info.absoluteFilePath()).constData(), mode) != 0)
        return errno == EEXIST && QFileInfo(dir).isDir() ? 0 : errno;
    return syncFolder(above);
}

// Whether a second name cannot be given here, so that a copy is written.
bool cannotLink(int error) {
    return error == EXDEV || error == EPERM || error == EMLINK || error == EOPNOTSUPP ||
           error == ENOSYS;
}

Outcome copyInto(int in, const QString& to) {
    if (const int error = injected(Step::Copy, to))
        return {error, false};
    const int out =
        ::open(native(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0)
        return {errno, false};
    Outcome outcome;
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            outcome = {errno, true};
            break;
        }
        if (got == 0)
            break;
        if (const int error = writeAll(out, buffer.data(), got, to)) {
            outcome = {error, false};
            break;
        }
    }
    // The disk may only now find it has no room for what it took.
    if (!outcome && (outcome.error = injected(Step::Sync, to)) == 0 && ::fsync(out) != 0)
        outcome.error = errno;
    if (::close(out) != 0 && !outcome)
        outcome.error = errno;
    return outcome;
}

// The file to copy, open for reading, or minus the error number.
int openSource(const QString& from, struct stat* st) {
    if (const int error = injected(Step::Read, from))
        return -error;
    // Never blocks on a pipe put in a file's place.
    const int fd = ::open(native(from).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -errno;
    if (::fstat(fd, st) != 0 || !S_ISREG(st->st_mode)) {
        const int error = S_ISREG(st->st_mode) ? errno : EINVAL;
        ::close(fd);
        return -error;
    }
    return fd;
}

int removeIn(int dirFd) {
    DIR* dir = ::fdopendir(::dup(dirFd));
    if (!dir)
        return errno;
    int failed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        struct stat st {};
        if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            failed = failed ? failed : errno;
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            const int sub = ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub < 0 || removeIn(sub) != 0 || ::unlinkat(dirFd, name, AT_REMOVEDIR) != 0)
                failed = failed ? failed : errno ? errno : EIO;
            if (sub >= 0)
                ::close(sub);
        } else if (::unlinkat(dirFd, name, 0) != 0) {
            failed = failed ? failed : errno;
        }
    }
    ::closedir(dir);
    return failed;
}

} // namespace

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
    case ELOOP:
        return QStringLiteral("it is a symbolic link, which the program does not follow");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

QString causeOfReading(int error) {
    if (error == EACCES || error == EPERM)
        return QStringLiteral("this user may not read it (it is another user's, or kept from "
                              "other readers)");
    if (error == EINVAL)
        return QStringLiteral("it is not an ordinary file");
    return causeOf(error);
}

int makeFolder(const QString& dir) {
    return make(dir, 0700);
}

void setFault(Fault fault) {
    g_fault = fault;
}

int injected(Step step, const QString& path) {
    return g_fault ? g_fault(step, path) : 0;
}

Outcome copyToDisk(const QString& from, const QString& to) {
    struct stat st {};
    const int in = openSource(from, &st);
    if (in < 0)
        return {-in, true};
    const Outcome outcome = copyInto(in, to);
    ::close(in);
    return outcome;
}

Outcome placeCopy(const QString& from, const QString& to, bool* linked) {
    *linked = false;
    struct stat st {};
    const int in = openSource(from, &st);
    if (in < 0)
        return {-in, true};
    // A file another user owns, or one with other names, keeps them: it is copied.
    if (st.st_uid == ::geteuid() && st.st_nlink == 1) {
        int error = injected(Step::Link, to);
        if (!error && ::link(native(from).constData(), native(to).constData()) != 0)
            error = errno;
        if (!error) {
            // What the earlier run wrote reaches the disk before the new name is relied on.
            if ((error = injected(Step::Sync, to)) == 0 && ::fsync(in) != 0)
                error = errno;
            ::close(in);
            *linked = error == 0;
            return {error, false};
        }
        if (!cannotLink(error)) {
            ::close(in);
            return {error, false};
        }
    }
    const Outcome outcome = copyInto(in, to);
    ::close(in);
    return outcome;
}

int writeAll(int fd, const char* bytes, qint64 size, const QString& path) {
    for (qint64 done = 0; done < size;) {
        const size_t ask = size_t(size - done);
        const int fault = injected(Step::Write, path);
        // The stand-in cuts the write short as the system may, unasked.
        const ssize_t put = fault > 0
                                ? -1
                                : ::write(fd, bytes + done,
                                          fault == ShortWrite ? std::max<size_t>(1, ask / 2) : ask);
        const int error = fault > 0 ? fault : put < 0 ? errno : 0;
        if (put < 0 && error == EINTR)
            continue;
        if (put < 0)
            return error;
        // No room, and no error said: the next write would tell it.
        if (put == 0)
            return ENOSPC;
        done += put;
    }
    return 0;
}

int writeToDisk(const QString& path, const QByteArray& bytes) {
    const QString part = path + QStringLiteral(".part");
    const int fd = ::open(native(part).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    int error = writeAll(fd, bytes.constData(), bytes.size(), part);
    if (!error && (error = injected(Step::Sync, part)) == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && (error = injected(Step::Rename, path)) == 0 &&
        ::rename(native(part).constData(), native(path).constData()) != 0)
        error = errno;
    return error;
}

int syncFolder(const QString& dir) {
    if (const int error = injected(Step::Sync, dir))
        return error;
    const int fd = ::open(native(dir).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // A file system that cannot sync a folder keeps its names as it is told.
    if (error == EINVAL)
        error = 0;
    return error;
}

int giveName(const QString& from, const QString& to) {
    if (const int error = injected(Step::Rename, to))
        return error;
    const QByteArray source = native(from);
    const QByteArray target = native(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without such a rename: a second name, then the first goes.
    if (::link(source.constData(), target.constData()) != 0)
        return errno;
    ::unlink(source.constData());
    return 0;
}

int remove(const QString& path) {
    if (const int error = injected(Step::Remove, path))
        return error;
    const QByteArray name = native(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0)
        return errno;
    const int done = S_ISDIR(st.st_mode) ? ::rmdir(name.constData()) : ::unlink(name.constData());
    return done == 0 ? 0 : errno == EEXIST ? ENOTEMPTY : errno;
}

int removeFolder(const QString& dir) {
    if (const int error = injected(Step::Remove, dir))
        return error;
    const QByteArray name = native(dir);
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ELOOP ? ENOTDIR : errno;
    const int error = removeIn(fd);
    ::close(fd);
    if (error)
        return error;
    return ::rmdir(name.constData()) == 0 ? 0 : errno;
}

} // namespace FileSystem
