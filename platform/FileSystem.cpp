/*
 * Wraps Linux file calls for the program. Almost every call returns an errno value (0 for success)
 * rather than throwing, and causeOf and causeOfReading turn those numbers into the text a user
 * sees. Each step that changes or reads the disk first asks injected(), which runs the hook set by
 * setFault and can return an error in place of the real call. Paths pass through native() on the
 * way in. Names are looked at with lstat and opened with O_NOFOLLOW, so a link is seldom followed.
 * The exceptions are the data folder and the folders above it. New content is written to a fresh
 * file, synced, then named, and Folder and Handle own a descriptor that they close on destruction.
 */
#include "platform/FileSystem.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace FileSystem {

namespace {

// The hook set by setFault. While it is null, injected() returns 0 and every step goes straight to
// the system.
Fault g_fault = nullptr;

// Turns a path into the local 8-bit form the system calls take, using Qt's file-name encoding.
QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// Builds an Entry from a stat result. Any type that is not file, folder, link, pipe or socket
// counts as a device.
Entry entryOf(const struct stat& st) {
    Entry e;
    if (S_ISREG(st.st_mode))
        e.kind = Kind::File;
    else if (S_ISDIR(st.st_mode))
        e.kind = Kind::Folder;
    else if (S_ISLNK(st.st_mode))
        e.kind = Kind::Link;
    else if (S_ISFIFO(st.st_mode))
        e.kind = Kind::Pipe;
    else if (S_ISSOCK(st.st_mode))
        e.kind = Kind::Socket;
    else
        e.kind = Kind::Device;
    // own compares the owner with the effective user id, the one the system checks rights against.
    e.own = st.st_uid == ::geteuid();
    e.owner = uint(st.st_uid);
    // Keeps the permission bits together with the set-id and sticky bits, and drops the type bits.
    e.mode = int(st.st_mode & 07777);
    e.dev = quint64(st.st_dev);
    e.ino = quint64(st.st_ino);
    e.size = qint64(st.st_size);
    // The modification time in nanoseconds, so two times compare exactly. For example, 2 s and 5
    // ns gives 2000000005.
    e.mtime = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    e.links = qint64(st.st_nlink);
    return e;
}

// Where a link leads, as written in it; empty when it cannot be read.
QString linkText(const QString& link) {
    // When readlink fills the whole buffer, the target may have been cut short, so that case
    // counts as unreadable too.
    char target[4096];
    const ssize_t size = ::readlink(native(link).constData(), target, sizeof target);
    if (size <= 0 || size_t(size) == sizeof target)
        return {};
    return QFile::decodeName(QByteArray(target, int(size)));
}

// Where a link leads, a relative target taken from the link's folder; empty
// when it cannot be read.
QString targetOf(const QString& link) {
    // Relative targets are joined to the link's folder without being resolved. For example, link
    // /d/l with text "../x/" gives "/d/../x".
    QString to = linkText(link);
    if (to.isEmpty())
        return {};
    // Strips trailing slashes so the target compares equal to the names deadLinkOn collects. A
    // lone "/" is kept.
    while (to.size() > 1 && to.endsWith(QLatin1Char('/')))
        to.chop(1);
    return to.startsWith(QLatin1Char('/')) ? to
                                           : QFileInfo(link).absolutePath() + QLatin1Char('/') + to;
}

// Makes dir and any missing folders above it, then syncs the folder that holds each new one.
// Example: with /a present, make("/a/b/c") recurses to make("/a/b"), which finds /a is a folder,
// makes b and syncs /a; then it makes c and syncs /a/b.
int make(const QString& dir, mode_t mode) {
    const QString path = QFileInfo(dir).absoluteFilePath();
    const QByteArray name = native(path);
    // The data folder and the folders above it are followed as the office
    // named them: a link there is the office's own arrangement.
    struct stat st {};
    // stat follows links, so an existing folder reached through a link counts as present. An
    // existing non-folder gives ENOTDIR.
    if (::stat(name.constData(), &st) == 0)
        return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (errno != ENOENT)
        return errno;
    // A link to no folder is never made through: where it leads may be a
    // disk not mounted, whose empty mount point would take the office's data
    // and hide it once the disk is back. The office makes that folder.
    if (::lstat(name.constData(), &st) == 0)
        return ENOENT;
    // At the root, absolutePath returns the path itself, and the recursion stops there.
    const QString above = QFileInfo(path).absolutePath();
    // The folders above keep the user's usual rights.
    if (above != path)
        if (const int error = make(above, 0777); error != 0)
            return error;
    if (const int error = injected(Step::MakeFolder, dir))
        return error;
    // If another process makes the folder in the meantime, EEXIST is taken as success, provided a
    // folder now stands there.
    if (::mkdir(name.constData(), mode) != 0)
        return errno == EEXIST && ::stat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode) ? 0
                                                                                            : errno;
    // The new name is synced into its parent, so it survives a crash once this returns 0.
    return syncFolder(above);
}

// Whether a second name cannot be given here, so that a copy is written.
bool cannotLink(int error) {
    // These errors mean a hard link cannot be made here, so the caller falls back to copying. Any
    // other link error is reported as it is.
    return error == EXDEV || error == EPERM || error == EMLINK || error == EOPNOTSUPP ||
           error == ENOSYS;
}

// Whether the file system has no naming that refuses to overwrite.
bool noNoReplace(int error) {
    // Errors renameat2 gives when RENAME_NOREPLACE is not supported. giveName then falls back to
    // link and unlink.
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// Copies from descriptor in to a new file at to, readable only by its owner. O_EXCL and O_NOFOLLOW
// make the open fail when anything, a link included, already has that name. The Outcome flag is
// true only when the failure lay in reading the source.
Outcome copyInto(int in, const QString& to) {
    if (const int error = injected(Step::Copy, to))
        return {error, false};
    const int out =
        ::open(native(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0)
        return {errno, false};
    Outcome outcome;
    // The copy goes through a 64 KiB buffer, read after read, until read reports the end.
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
    // A failed close is recorded only when no earlier error was, so the first cause is the one
    // reported.
    if (::close(out) != 0 && !outcome)
        outcome.error = errno;
    return outcome;
}

// An ordinary file, open for reading without following a link or waiting on
// a pipe, or minus the error number.
int openOrdinary(const QString& path, struct stat* st) {
    // The returned descriptor is owned by the caller. On a negative return nothing is left open.
    const QByteArray name = native(path);
    if (::lstat(name.constData(), st) != 0)
        return -errno;
    if (S_ISLNK(st->st_mode))
        return -ELOOP;
    if (!S_ISREG(st->st_mode))
        return -EINVAL;
    if (const int error = injected(Step::Open, path))
        return -error;
    // O_NONBLOCK keeps the open from hanging if a pipe has taken the name since the lstat.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -errno;
    // Another file may have been put in its place meanwhile.
    if (::fstat(fd, st) != 0 || !S_ISREG(st->st_mode)) {
        const int error = S_ISREG(st->st_mode) ? errno : EINVAL;
        ::close(fd);
        return -error;
    }
    return fd;
}

// The file to copy, open for reading, or minus the error number.
int openSource(const QString& from, struct stat* st) {
    // The Read hook comes before the Open hook in openOrdinary, so a copy can fail at either step.
    if (const int error = injected(Step::Read, from))
        return -error;
    return openOrdinary(from, st);
}

// Empties the folder open at dirFd, going down into subfolders. It keeps going after a failure and
// returns the first error, or 0. fdopendir is given a duplicate because closedir closes the
// descriptor it holds, and dirFd stays the caller's to close.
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
            // Subfolders are opened with O_NOFOLLOW. A link found inside is unlinked as a name,
            // and what it leads to is left alone.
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

// The folder holding the last part of relative under base, each folder below
// base opened without following a link; the last part in *last. Minus the
// error number when a folder on the way cannot be opened.
int openParent(const QString& base, const QString& relative, QByteArray* last) {
    // Empty parts are skipped. For example, relative "x//y/" under base /b opens /b, then x, and
    // puts "y" in *last. A relative with no parts gives -EINVAL.
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return -EINVAL;
    // The base itself is opened with links followed. Only the folders below it are opened with
    // O_NOFOLLOW.
    int dir = ::open(native(base).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return -errno;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const int next = ::openat(dir, native(parts.at(i)).constData(),
                                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // errno is saved before close, because close could change it.
        const int error = errno;
        ::close(dir);
        if (next < 0)
            return -error;
        dir = next;
    }
    *last = native(parts.last());
    return dir;
}

} // namespace

// Error numbers the program explains in its own words; any other number gets the system's message.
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

// Gives the reading sense of the permission errors and of EINVAL, which openOrdinary returns for
// anything but an ordinary file.
QString causeOfReading(int error) {
    if (error == EACCES || error == EPERM)
        return QStringLiteral("this user may not read it (it is another user's, or kept from "
                              "other readers)");
    if (error == EINVAL)
        return QStringLiteral("it is not an ordinary file");
    return causeOf(error);
}

void setFault(Fault fault) {
    g_fault = fault;
}

int injected(Step step, const QString& path) {
    return g_fault ? g_fault(step, path) : 0;
}

// Does not follow a final link. A name that cannot be looked at gives an empty Entry.
Entry look(const QString& path) {
    struct stat st {};
    if (::lstat(native(path).constData(), &st) != 0)
        return {};
    return entryOf(st);
}

QString kindText(Kind kind) {
    switch (kind) {
    case Kind::Link:
        return QStringLiteral("a link");
    case Kind::Pipe:
        return QStringLiteral("a named pipe");
    case Kind::Folder:
        return QStringLiteral("a folder");
    case Kind::Socket:
        return QStringLiteral("a socket");
    case Kind::Device:
        return QStringLiteral("a device");
    case Kind::File:
        return QStringLiteral("an ordinary file");
    // None, and any value not listed, falls through to "nothing".
    case Kind::None:
        break;
    }
    return QStringLiteral("nothing");
}

// Looks at relative under base without following links on the way. When error is given, it
// receives the reason for an empty result, or 0.
Entry lookUnder(const QString& base, const QString& relative, int* error) {
    QByteArray last;
    const int dir = openParent(base, relative, &last);
    if (dir < 0) {
        if (error)
            *error = -dir;
        return {};
    }
    struct stat st {};
    const bool found = ::fstatat(dir, last.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (error)
        *error = found ? 0 : errno;
    ::close(dir);
    return found ? entryOf(st) : Entry{};
}

// The hook gets the joined path, but the removal itself goes through openParent, so no link below
// base is followed.
int removeUnder(const QString& base, const QString& relative) {
    if (const int error = injected(Step::Remove, base + QLatin1Char('/') + relative))
        return error;
    QByteArray last;
    const int dir = openParent(base, relative, &last);
    if (dir < 0)
        return -dir;
    struct stat st {};
    int error = 0;
    if (::fstatat(dir, last.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        error = errno;
    else if (::unlinkat(dir, last.constData(), S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0) != 0)
        error = errno == EEXIST ? ENOTEMPTY : errno;
    ::close(dir);
    return error;
}

// Replaces *bytes with the whole file, read through openOrdinary, so links, pipes and devices are
// refused. On a read error, *bytes holds what was read before it.
int readWhole(const QString& path, QByteArray* bytes) {
    if (const int error = injected(Step::Read, path))
        return error;
    struct stat st {};
    const int fd = openOrdinary(path, &st);
    if (fd < 0)
        return -fd;
    bytes->clear();
    char buffer[1 << 16];
    int error = 0;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            error = errno;
        if (got <= 0)
            break;
        bytes->append(buffer, got);
    }
    ::close(fd);
    return error;
}

// The folder itself gets mode 0700 (less any umask bits); folders made above it get 0777 under the
// same umask.
int makeFolder(const QString& dir) {
    return make(dir, 0700);
}

// Walks the absolute path one part at a time and stops at the first link that leads nowhere. It
// returns that link, the last target it could reach, the links passed through, and the errno from
// following it. An empty DeadLink means no such link, or a path that changed while it was being
// walked.
DeadLink deadLinkOn(const QString& path) {
    QString at;
    for (const QString& part :
         QFileInfo(path).absoluteFilePath().split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        at += QLatin1Char('/') + part;
        struct stat st {};
        // A missing part before any dead link means the path is simply absent, not broken by a
        // link.
        if (::lstat(native(at).constData(), &st) != 0)
            return {};
        if (!S_ISLNK(st.st_mode) || ::stat(native(at).constData(), &st) == 0)
            continue;
        // ENOENT means a missing target, and ELOOP a loop or too many links. Other errors are not
        // reported as a dead link.
        if (errno != ENOENT && errno != ELOOP)
            return {};
        // Followed link by link, so that a chain is named as it stands.
        DeadLink dead{at, {}, {}, errno};
        // Stops after 40 recorded hops, on a target that does not exist, or on a target already
        // met, so a loop ends.
        for (QString hop = at; dead.through.size() < 40;) {
            dead.target = targetOf(hop);
            if (dead.target.isEmpty())
                return {};
            // The first target that cannot be looked at ends the chain. dead.target then names the
            // missing place.
            if (::lstat(native(dead.target).constData(), &st) != 0)
                break;
            // It stands now: the path changed since it was looked at.
            if (!S_ISLNK(st.st_mode))
                return {};
            if (dead.target == at || dead.through.contains(dead.target))
                break;
            dead.through << dead.target;
            hop = dead.target;
        }
        return dead;
    }
    return {};
}

// Unlike makeFolder, makes only this one folder. It fails with EEXIST when the name is taken, and
// it syncs nothing.
int makeNewFolder(const QString& dir) {
    if (const int error = injected(Step::MakeFolder, dir))
        return error;
    return ::mkdir(native(dir).constData(), 0700) == 0 ? 0 : errno;
}

// Always writes a copy, even where placeCopy would give a second name.
Outcome copyToDisk(const QString& from, const QString& to) {
    struct stat st {};
    const int in = openSource(from, &st);
    if (in < 0)
        return {-in, true};
    const Outcome outcome = copyInto(in, to);
    ::close(in);
    return outcome;
}

// Puts from's content at to. It prefers a hard link, which takes no room and no copying, and falls
// back to copyInto. *linked is true only when the link was made and the source synced.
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
        // Errors other than "cannot link here" (EEXIST, for example) are returned without trying a
        // copy.
        if (!cannotLink(error)) {
            ::close(in);
            return {error, false};
        }
    }
    const Outcome outcome = copyInto(in, to);
    ::close(in);
    return outcome;
}

// Writes all size bytes, retrying on EINTR and carrying on after short writes. When the hook
// returns ShortWrite, each write asks for half of what is left, and at least one byte.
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

// Clears the name used for the file being written. A missing name is fine. A folder there gives
// EISDIR, because remove would only take an empty one.
int clearPassingName(const QString& part) {
    struct stat st {};
    if (::lstat(native(part).constData(), &st) != 0)
        return 0;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    const int error = remove(part);
    return error == ENOENT ? 0 : error;
}

// Writes bytes to path.part, syncs and closes it, then renames it over path. Readers of path see
// either the old content or all of the new. Any existing file or link at path is replaced.
int writeToDisk(const QString& path, const QByteArray& bytes) {
    const QString part = path + QStringLiteral(".part");
    // A passing file left by a start cut short, or anything put at its name,
    // is removed, never followed or written into: where a link or a second
    // name of that file leads stays as it was. The passing file is made new.
    if (const int error = clearPassingName(part))
        return error;
    if (const int error = injected(Step::Open, part))
        return error;
    // O_EXCL makes the open fail if something has taken the name since it was cleared.
    const int fd = ::open(native(part).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    int error = writeAll(fd, bytes.constData(), bytes.size(), part);
    if (!error && (error = injected(Step::Sync, part)) == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && (error = injected(Step::PlainRename, path)) == 0 &&
        ::rename(native(part).constData(), native(path).constData()) != 0)
        error = errno;
    // What cannot be written whole is not left half written.
    if (error)
        ::unlink(native(part).constData());
    return error;
}

// Makes the names in dir durable by fsync on the folder itself.
int syncFolder(const QString& dir) {
    if (const int error = injected(Step::Sync, dir))
        return error;
    // Followed: the data folder may be named through a link, and a sync
    // changes nothing where a link leads.
    const int fd = ::open(native(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // A file system that cannot sync a folder keeps its names as it is told.
    if (error == EINVAL)
        error = 0;
    return error;
}

// Moves from to to without overwriting anything already named to. It tries renameat2 with
// RENAME_NOREPLACE, then a link followed by an unlink, then a plain rename once to is seen to be
// free. EEXIST means the name is taken.
int giveName(const QString& from, const QString& to) {
    const QByteArray source = native(from);
    const QByteArray target = native(to);
    int error = injected(Step::Rename, to);
    if (!error && ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(),
                              RENAME_NOREPLACE) != 0)
        error = errno;
    if (!noNoReplace(error))
        return error;
    // A file system without such a naming: a second name, then the first goes.
    error = injected(Step::Link, to);
    if (!error && ::link(source.constData(), target.constData()) != 0)
        error = errno;
    if (!error) {
        ::unlink(source.constData());
        return 0;
    }
    if (!cannotLink(error))
        return error;
    // Nor second names (a share opened through FUSE, exFAT): the name is
    // taken only when it is free.
    if (look(to).exists())
        return EEXIST;
    if ((error = injected(Step::PlainRename, to)) != 0)
        return error;
    return ::rename(source.constData(), target.constData()) == 0 ? 0 : errno;
}

// True only when both paths can be followed, the first is a folder, and both share a device and
// inode. Two names for one folder, one through a link, count as the same.
bool sameFolder(const QString& one, const QString& other) {
    struct stat a {};
    struct stat b {};
    return ::stat(native(one).constData(), &a) == 0 && ::stat(native(other).constData(), &b) == 0 &&
           S_ISDIR(a.st_mode) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes a file, link or empty folder by its own name, never what a link leads to. A non-empty
// folder gives ENOTEMPTY.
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

// Empties dir and removes it. dir itself must not be a link: O_NOFOLLOW fails with ELOOP, which is
// reported as ENOTDIR.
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

// The path is followed, as for the data folder. m_fd is -1 when it cannot be opened, and the calls
// on the Folder then fail or return empty.
Folder::Folder(const QString& path)
    : m_fd(::open(native(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), m_path(path) {}

// Opens name inside in without following a link. If in is not open, the child is not open either.
// m_path only names the folder for the hook.
Folder::Folder(const Folder& in, const QString& name)
    : m_fd(in.m_fd < 0 ? -1
                       : ::openat(in.m_fd, native(name).constData(),
                                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)),
      m_path(in.m_path + QLatin1Char('/') + name) {}

Folder::~Folder() {
    if (m_fd >= 0)
        ::close(m_fd);
}

// Describes the folder the descriptor holds, even if its path has changed since it was opened.
Entry Folder::self() const {
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return {};
    return entryOf(st);
}

// Does not follow a link named name. Anything that cannot be looked at gives an empty Entry.
Entry Folder::look(const QString& name) const {
    struct stat st {};
    if (m_fd < 0 || ::fstatat(m_fd, native(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return {};
    return entryOf(st);
}

// Lists the names in the folder, without "." and "..". The list is empty when the folder is not
// open or cannot be listed.
QStringList Folder::names() const {
    QStringList names;
    const int listed = m_fd < 0 ? -1 : ::dup(m_fd);
    DIR* entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!entries) {
        // fdopendir does not take the duplicate when it fails, so it is closed here.
        if (listed >= 0)
            ::close(listed);
        return names;
    }
    // The copy shares its place in the folder with the folder's own.
    ::rewinddir(entries);
    while (const dirent* e = ::readdir(entries)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            names << QFile::decodeName(e->d_name);
    }
    ::closedir(entries);
    return names;
}

// Changes the mode of name inside this folder without following a link at that name.
int Folder::setMode(const QString& name, int mode) const {
    if (const int error = injected(Step::Mode, m_path + QLatin1Char('/') + name))
        return error;
    return ::fchmodat(m_fd, native(name).constData(), mode_t(mode), AT_SYMLINK_NOFOLLOW) == 0
               ? 0
               : errno;
}

// Changes the folder's own mode through its descriptor, so a rename of the path does not misdirect
// it.
int Folder::setOwnMode(int mode) const {
    if (const int error = injected(Step::Mode, m_path))
        return error;
    return ::fchmod(m_fd, mode_t(mode)) == 0 ? 0 : errno;
}

Handle::~Handle() {
    close();
}

// The moved-from handle is left at -1 so its destructor closes nothing.
Handle::Handle(Handle&& other) noexcept : m_fd(other.m_fd), m_path(std::move(other.m_path)) {
    other.m_fd = -1;
}

Handle& Handle::operator=(Handle&& other) noexcept {
    if (this != &other) {
        // The handle's own descriptor is closed before it takes the other's, so it is not leaked.
        close();
        m_fd = other.m_fd;
        m_path = std::move(other.m_path);
        other.m_fd = -1;
    }
    return *this;
}

// Makes a new file only. O_EXCL gives EEXIST when the name is taken, and no link is followed.
// m_path is set even when *error is nonzero.
Handle Handle::create(const QString& path, int* error) {
    Handle h;
    if ((*error = injected(Step::Create, path)) != 0)
        return h;
    // Readable by others, who judge the lock by what it says.
    h.m_fd = ::open(native(path).constData(),
                    O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    *error = h.m_fd < 0 ? errno : 0;
    h.m_path = path;
    return h;
}

// Opens an existing ordinary file for reading through openOrdinary. The handle holds -1 and *error
// the reason when it cannot.
Handle Handle::open(const QString& path, int* error) {
    Handle h;
    h.m_path = path;
    struct stat st {};
    h.m_fd = openOrdinary(path, &st);
    *error = h.m_fd < 0 ? -h.m_fd : 0;
    if (h.m_fd < 0)
        h.m_fd = -1;
    h.m_path = path;
    return h;
}

Entry Handle::look() const {
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return {};
    return entryOf(st);
}

// Reads up to max bytes from the start of the file with pread, so the file position does not move.
// It stops early at end of file or on an error and returns only what was read.
QByteArray Handle::read(qint64 max) const {
    QByteArray bytes(max, Qt::Uninitialized);
    qint64 done = 0;
    while (m_fd >= 0 && done < max) {
        const ssize_t got = ::pread(m_fd, bytes.data() + done, size_t(max - done), done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += got;
    }
    bytes.truncate(done);
    return bytes;
}

// Reads the whole file from offset 0. Each pread starts where the bytes gathered so far end.
int Handle::readAll(QByteArray* bytes) const {
    if (const int error = injected(Step::Read, m_path))
        return error;
    bytes->clear();
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::pread(m_fd, buffer, sizeof buffer, bytes->size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        bytes->append(buffer, got);
    }
}

int Handle::setMode(int mode) const {
    if (const int error = injected(Step::Mode, m_path))
        return error;
    return ::fchmod(m_fd, mode_t(mode)) == 0 ? 0 : errno;
}

int Handle::write(const QByteArray& bytes) const {
    return writeAll(m_fd, bytes.constData(), bytes.size(), m_path);
}

namespace {
// flock locks the whole open file. The lock ends when it is unlocked or when every descriptor for
// that open file is closed.
int flockStep(int fd, const QString& path, int operation) {
    if (const int error = injected(Step::Lock, path))
        return error;
    return ::flock(fd, operation) == 0 ? 0 : errno;
}
} // namespace

// LOCK_NB returns EWOULDBLOCK at once when another holder conflicts, rather than waiting.
int Handle::lockShared() const {
    return flockStep(m_fd, m_path, LOCK_SH | LOCK_NB);
}

int Handle::lockExclusive() const {
    return flockStep(m_fd, m_path, LOCK_EX | LOCK_NB);
}

// Unlocking does not go through the hook, so it cannot be made to fail that way.
int Handle::unlock() const {
    return ::flock(m_fd, LOCK_UN) == 0 ? 0 : errno;
}

void Handle::close() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

// Finds the device of the mount holding path, without following a final link. It reads the
// descriptor's mnt_id from /proc/self/fdinfo, then that mount's line in /proc/self/mountinfo. The
// result is empty when any step fails.
QString mountDevice(const QString& path) {
    const int fd = ::open(native(path).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray info;
    const int error = readWhole(QStringLiteral("/proc/self/fdinfo/%1").arg(fd), &info);
    ::close(fd);
    if (error)
        return {};
    QByteArray mount;
    for (const QByteArray& line : info.split('\n'))
        if (line.startsWith("mnt_id:"))
            mount = line.mid(7).trimmed();
    QByteArray mounts;
    if (mount.isEmpty() || readWhole(QStringLiteral("/proc/self/mountinfo"), &mounts) != 0)
        return {};
    // "36 35 0:42 / /home rw ..." : the mount's id, its parent's, its device.
    for (const QByteArray& line : mounts.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 3 || fields.at(0) != mount)
            continue;
        const QList<QByteArray> numbers = fields.at(2).split(':');
        if (numbers.size() != 2)
            return {};
        // mountinfo gives major and minor in decimal, and they are written in hex in deviceText's
        // form: "0:42" becomes "00:2a".
        return QStringLiteral("%1:%2")
            .arg(numbers.at(0).toUInt(), 2, 16, QLatin1Char('0'))
            .arg(numbers.at(1).toUInt(), 2, 16, QLatin1Char('0'));
    }
    return {};
}

// Describes process pid from /proc. seen is true once /proc/pid exists, and owner is its user id.
// The command, the program's file name and the program file's Entry are filled where they can be
// read. A pid of 0 or less gives an empty Program.
Program programOf(qint64 pid) {
    Program p;
    if (pid <= 0)
        return p;
    const QByteArray process = QByteArrayLiteral("/proc/") + QByteArray::number(pid);
    struct stat seen {};
    if (::stat(process.constData(), &seen) != 0)
        return p;
    p.seen = true;
    p.owner = uint(seen.st_uid);
    if (const int fd = ::open((process + "/comm").constData(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        // At most 64 bytes of the command name are read, and the trailing newline is trimmed off.
        char command[64];
        const ssize_t size = ::read(fd, command, sizeof command);
        ::close(fd);
        if (size > 0)
            p.command = QFile::decodeName(QByteArray(command, int(size)).trimmed());
    }
    const QByteArray exe = process + "/exe";
    char target[4096];
    // One byte is kept back from the buffer, so a full target is never mistaken for a shorter one.
    const ssize_t size = ::readlink(exe.constData(), target, sizeof target - 1);
    if (size <= 0)
        return p;
    QString name = QFile::decodeName(QByteArray(target, size));
    // A program file replaced since the process started.
    if (name.endsWith(QLatin1String(" (deleted)")))
        name.chop(10);
    p.name = QFileInfo(name).fileName();
    struct stat st {};
    // stat on /proc/pid/exe reaches the program file, even one that has been replaced since the
    // process started.
    if (::stat(exe.constData(), &st) == 0)
        p.file = entryOf(st);
    return p;
}

// Writes a device number as major:minor in at-least-two-digit hex, the form mountDevice returns,
// so the two can be compared.
QString deviceText(quint64 dev) {
    return QString::asprintf("%02x:%02x", ::major(dev_t(dev)), ::minor(dev_t(dev)));
}

} // namespace FileSystem
