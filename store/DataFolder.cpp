#include "store/DataFolder.h"

#include "platform/Db.h"
#include "platform/FileSystem.h"
#include "platform/FontInstall.h"
#include "platform/InstanceLock.h"
#include "platform/Paths.h"
#include "platform/ProgramError.h"
#include "platform/Settings.h"
#include "store/EarlierData.h"
#include "store/EarlierLock.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using FileSystem::Step;

const QString kDatabase = QLatin1String(Paths::DatabaseName);
const QString kSettings = QLatin1String(Paths::SettingsName);
const QString kBackups = QLatin1String(Paths::BackupsName);
const QString kLock = QLatin1String(Paths::LockName);
// Inside the data folder: the copies of a move under way, and once every copy
// is whole on disk, the record of the earlier files the move replaces.
const QString kStaging = QStringLiteral(".Tolvanemark-moving");
const QString kSealed = QStringLiteral("sealed");
// The record's first line: this mark and the digest of the rest.
const QByteArray kSealMark = "Tolvanemark move record 2";
constexpr qint64 kSealLimit = 4 << 20;

// A step of a move that failed, and why.
struct StepFailed {
    enum What { Read, Write, Name, Make, Sync } what;
    QString file;
    int error;
};

QString in(const QString& dir, const QString& name) {
    return QDir(dir).filePath(name);
}

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// What stands at a path, its links not followed.
struct FileId {
    bool exists = false;
    bool regular = false;
    bool folder = false;
    bool link = false;
    bool own = false;
    quint64 dev = 0;
    quint64 ino = 0;
    qint64 size = 0;
    qint64 mtime = 0; // ns
};

FileId idOf(const QString& path) {
    struct stat st {};
    FileId id;
    if (::lstat(native(path).constData(), &st) != 0)
        return id;
    id.exists = true;
    id.regular = S_ISREG(st.st_mode);
    id.folder = S_ISDIR(st.st_mode);
    id.link = S_ISLNK(st.st_mode);
    id.own = st.st_uid == ::geteuid();
    id.dev = quint64(st.st_dev);
    id.ino = quint64(st.st_ino);
    id.size = qint64(st.st_size);
    id.mtime = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return id;
}

bool sameFile(const FileId& a, quint64 dev, quint64 ino) {
    return a.exists && a.dev == dev && a.ino == ino;
}

// One earlier file the move copied: its name under the earlier folder (the
// same in the data folder), what it was when copied, and which file its copy is.
struct Copied {
    QString name;
    quint64 dev = 0;
    quint64 ino = 0;
    qint64 size = 0;
    qint64 mtime = 0;
    quint64 copyDev = 0;
    quint64 copyIno = 0;
};

struct Seal {
    QString earlierDir;
    bool backupsFolder = false; // the earlier backups folder goes once emptied
    std::vector<Copied> files;
};

// The names a move may give and remove: the database, the settings file and
// a backup in the backups folder, nothing above or beside them.
bool movableName(const QString& name) {
    if (name == kDatabase || name == kSettings)
        return true;
    if (!name.startsWith(kBackups + QLatin1Char('/')))
        return false;
    const QString file = name.mid(kBackups.size() + 1);
    return !file.isEmpty() && !file.contains(QLatin1Char('/')) && file != QLatin1String(".") &&
           file != QLatin1String("..") && !file.contains(QChar(0));
}

QByteArray sealBytes(const Seal& seal) {
    QJsonArray files;
    for (const Copied& c : seal.files)
        files.append(QJsonObject{{QStringLiteral("name"), c.name},
                                 {QStringLiteral("dev"), QString::number(c.dev)},
                                 {QStringLiteral("ino"), QString::number(c.ino)},
                                 {QStringLiteral("size"), QString::number(c.size)},
                                 {QStringLiteral("mtime"), QString::number(c.mtime)},
                                 {QStringLiteral("copyDev"), QString::number(c.copyDev)},
                                 {QStringLiteral("copyIno"), QString::number(c.copyIno)}});
    const QByteArray body =
        QJsonDocument(QJsonObject{{QStringLiteral("earlier"), seal.earlierDir},
                                  {QStringLiteral("backupsFolder"), seal.backupsFolder},
                                  {QStringLiteral("files"), files}})
            .toJson(QJsonDocument::Compact);
    return kSealMark + ' ' + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() +
           '\n' + body;
}

// A record that is not one the program wrote, and why.
struct NotOurs {
    QString why;
};

Seal readSeal(const QString& file) {
    const int fd = ::open(native(file).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw NotOurs{errno == ELOOP ? QStringLiteral("it is a symbolic link")
                                     : FileSystem::causeOfReading(errno)};
    struct stat st {};
    QByteArray bytes;
    const bool plain = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                       st.st_size <= kSealLimit;
    if (plain) {
        bytes.resize(qsizetype(st.st_size));
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += got;
        }
        bytes.truncate(done);
    }
    ::close(fd);
    if (!plain)
        throw NotOurs{QStringLiteral("it is not an ordinary file of this user")};
    const qsizetype end = bytes.indexOf('\n');
    const QByteArray head = bytes.left(end);
    const QByteArray body = end < 0 ? QByteArray() : bytes.mid(end + 1);
    if (end < 0 || head != kSealMark + ' ' +
                               QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex())
        throw NotOurs{QStringLiteral("it is damaged or was changed")};
    const QJsonObject o = QJsonDocument::fromJson(body).object();
    Seal seal;
    seal.earlierDir = o.value(QStringLiteral("earlier")).toString();
    seal.backupsFolder = o.value(QStringLiteral("backupsFolder")).toBool();
    QStringList names;
    bool valid = !seal.earlierDir.isEmpty();
    for (const QJsonValue& v : o.value(QStringLiteral("files")).toArray()) {
        const QJsonObject f = v.toObject();
        const auto number = [&](const char* key, bool* ok) {
            return f.value(QLatin1String(key)).toString().toULongLong(ok);
        };
        bool ok[6] = {};
        Copied c;
        c.name = f.value(QStringLiteral("name")).toString();
        c.dev = number("dev", &ok[0]);
        c.ino = number("ino", &ok[1]);
        c.size = qint64(number("size", &ok[2]));
        c.mtime = qint64(number("mtime", &ok[3]));
        c.copyDev = number("copyDev", &ok[4]);
        c.copyIno = number("copyIno", &ok[5]);
        valid = valid && movableName(c.name) && !names.contains(c.name) &&
                std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; });
        names << c.name;
        seal.files.push_back(c);
    }
    if (!valid)
        throw NotOurs{QStringLiteral("it names files a move does not copy")};
    return seal;
}

// The staging folder: none, one this program made, or something else that
// stands in its place and is never followed or emptied.
enum class Staging { None, Folder };

Staging inspectStaging(const QString& dataDir) {
    const QString staging = in(dataDir, kStaging);
    const FileId id = idOf(staging);
    if (!id.exists)
        return Staging::None;
    if (id.folder && id.own)
        return Staging::Folder;
    const QString what = id.link     ? QStringLiteral("a symbolic link")
                         : id.folder ? QStringLiteral("a folder of another user")
                                     : QStringLiteral("not a folder");
    throw ProgramError(
        QStringLiteral("The data folder '%1' holds '%2', which is %3 and so not one this program "
                       "made: the program keeps the copies of a move under way under that name. "
                       "Nothing was moved or removed. Move it out of the data folder, then start "
                       "the program again.")
            .arg(dataDir, staging, what),
        ENOTDIR);
}

void makeStagingFolder(const QString& dir) {
    if (const int error = FileSystem::injected(Step::MakeFolder, dir))
        throw StepFailed{StepFailed::Make, dir, error};
    if (::mkdir(native(dir).constData(), 0700) != 0)
        throw StepFailed{StepFailed::Make, dir, errno};
}

void syncFolder(const QString& dir) {
    if (const int error = FileSystem::syncFolder(dir))
        throw StepFailed{StepFailed::Sync, dir, error};
}

void refuseWhileEarlierRuns(EarlierLock& lock, const QString& dataDir, const QString& earlierDir) {
    const QString file = in(earlierDir, kLock);
    if (lock.take(file) == EarlierLock::Result::Running)
        throw ProgramError(
            QStringLiteral("An earlier version of the program is running beside it (its lock "
                           "file '%1' is held), so its database '%2' cannot be moved into the "
                           "data folder '%3' now. End the earlier version first, then start the "
                           "program again.")
                .arg(file, in(earlierDir, kDatabase), dataDir));
}

// A free name beside a copy whose own name is taken:
// Tolvanemarkdb-moved-<date-time>.db.
QString movedName(const QString& path, int n) {
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString name = info.completeBaseName() + QStringLiteral("-moved-") +
                   QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (n > 1)
        name += QLatin1Char('-') + QString::number(n);
    return in(info.path(), name + suffix);
}

// What finishing a move did.
struct Finished {
    // Copies given a name, each as staged path and given path.
    std::vector<std::pair<QString, QString>> given;
    QStringList named;  // under their real names
    QStringList kept;   // under another name
    QStringList texts;  // copies kept under another name, earlier files left
    QStringList failed; // earlier files that cannot be removed yet
    int failedError = 0;
    bool earlierDatabaseWaits = false;
    bool done = false;  // the move is over: nothing is left to remove
    QString madeFolder; // the data folder's backups folder, made for the copies
};

// Gives a sealed copy its name; one whose name is taken since (a database or
// settings file put there) is kept under another and said.
void name(const QString& staging, const QString& dataDir, const QString& earlierDir,
          const QString& file, Finished* f) {
    const QString copy = in(staging, file);
    if (!idOf(copy).exists)
        return; // named at an earlier start
    const QString target = in(dataDir, file);
    int error = FileSystem::giveName(copy, target);
    if (error == 0) {
        f->given.emplace_back(copy, target);
        f->named << file;
        return;
    }
    if (error != EEXIST)
        throw StepFailed{StepFailed::Name, target, error};
    QString kept;
    for (int n = 1; error == EEXIST && n < 100; ++n)
        error = FileSystem::giveName(copy, kept = movedName(target, n));
    if (error)
        throw StepFailed{StepFailed::Name, kept, error};
    f->given.emplace_back(copy, kept);
    f->kept << file;
    f->texts << QStringLiteral("The data folder already had its own '%1', which the program "
                               "uses: the copy of the earlier '%2' was kept beside it as '%3', "
                               "and the earlier one stays beside the program.")
                    .arg(target, in(earlierDir, file), kept);
}

// Gives the sealed copies their names (the database last), then removes the
// earlier files they replace: only those under this program's folder that are
// still what was copied, and whose copy stands under its name. A copy whose
// name cannot be given throws, before anything is removed; an earlier file
// that cannot be removed is kept in the record for the next start.
void finish(const QString& dataDir, const QString& earlierDir, const QString& staging,
            const Seal& seal, EarlierLock& lock, Finished* f) {
    bool backups = false;
    for (const Copied& c : seal.files) {
        if (c.name == kDatabase)
            continue;
        if (c.name != kSettings && !backups) {
            backups = true;
            if (!idOf(in(dataDir, kBackups)).exists)
                f->madeFolder = in(dataDir, kBackups);
            if (const int error = FileSystem::makeFolder(in(dataDir, kBackups)))
                throw StepFailed{StepFailed::Make, in(dataDir, kBackups), error};
        }
        name(staging, dataDir, seal.earlierDir, c.name, f);
    }
    if (backups)
        syncFolder(in(dataDir, kBackups));
    syncFolder(dataDir);
    name(staging, dataDir, seal.earlierDir, kDatabase, f);
    syncFolder(dataDir);

    const QString here = QFileInfo(earlierDir).canonicalFilePath();
    const bool beside = !here.isEmpty() && QFileInfo(seal.earlierDir).canonicalFilePath() == here &&
                        QFileInfo(dataDir).canonicalFilePath() != here;
    Seal waiting = seal;
    waiting.files.clear();
    for (const Copied& c : seal.files) {
        const QString original = in(seal.earlierDir, c.name);
        const FileId now = idOf(original);
        if (!now.exists)
            continue;
        const FileId copy = idOf(in(dataDir, c.name));
        const bool copyStands = sameFile(copy, c.copyDev, c.copyIno);
        // A second name of the copy itself loses nothing when it goes.
        const bool asCopied =
            now.regular && sameFile(now, c.dev, c.ino) &&
            ((now.size == c.size && now.mtime == c.mtime) || sameFile(now, copy.dev, copy.ino));
        if (!beside) {
            f->texts << QStringLiteral("The earlier file '%1' is left where it is: it is not "
                                       "beside this program.")
                            .arg(original);
        } else if (!copyStands) {
            // One kept under another name was said so already.
            if (!f->kept.contains(c.name))
                f->texts << QStringLiteral("The earlier file '%1' is left beside the program: "
                                           "%2 is not its copy.")
                                .arg(original, copy.exists
                                                   ? QStringLiteral("the data folder's '%1'")
                                                         .arg(in(dataDir, c.name))
                                                   : QStringLiteral("nothing in the data folder"));
        } else if (!asCopied) {
            f->texts << QStringLiteral("The earlier file '%1' is left beside the program: it "
                                       "was changed or replaced after it was copied.")
                            .arg(original);
        } else if (const int error = FileSystem::remove(original); error && error != ENOENT) {
            f->failed << original;
            f->failedError = f->failedError ? f->failedError : error;
            f->earlierDatabaseWaits = f->earlierDatabaseWaits || c.name == kDatabase;
            waiting.files.push_back(c);
        }
    }
    if (beside && seal.backupsFolder) {
        const QString folder = in(seal.earlierDir, kBackups);
        const FileId id = idOf(folder);
        // One that still holds other files keeps them.
        if (const int error = id.folder ? FileSystem::remove(folder) : 0;
            error && error != ENOENT && error != ENOTEMPTY) {
            f->failed << folder;
            f->failedError = f->failedError ? f->failedError : error;
        } else {
            waiting.backupsFolder = false;
        }
    }
    // Nothing the earlier version uses is touched from here on.
    lock.release();
    if (waiting.files.empty() && !waiting.backupsFolder) {
        FileSystem::removeFolder(staging);
        FileSystem::syncFolder(dataDir);
        f->done = true;
    } else {
        // The next start tries again with what is still to go.
        FileSystem::writeToDisk(in(staging, kSealed), sealBytes(waiting));
    }
}

QString finishedText(const Finished& f) {
    QStringList texts = f.texts;
    if (!f.failed.isEmpty())
        texts << QStringLiteral("The earlier files %1 cannot be removed from beside the program "
                                "yet, because %2. Their data is in the data folder now; the next "
                                "start removes them.")
                     .arg(QLatin1Char('\'') + f.failed.join(QStringLiteral("', '")) +
                              QLatin1Char('\''),
                          FileSystem::causeOf(f.failedError));
    return texts.join(QLatin1Char(' '));
}

// Undoes the names a failed move gave, so that nothing it made stands under
// a real name. Returns the names it cannot take back.
QStringList takeBack(const Finished& f) {
    QStringList stuck;
    for (auto it = f.given.rbegin(); it != f.given.rend(); ++it)
        if (FileSystem::giveName(it->second, it->first) != 0)
            stuck << it->second;
    if (!f.madeFolder.isEmpty())
        ::rmdir(native(f.madeFolder).constData());
    return stuck;
}

QString stepText(const StepFailed& f) {
    switch (f.what) {
    case StepFailed::Read:
        return QStringLiteral("the file '%1' cannot be read, because %2")
            .arg(f.file, FileSystem::causeOfReading(f.error));
    case StepFailed::Write:
        return QStringLiteral("the file '%1' cannot be copied there, because %2")
            .arg(f.file, FileSystem::causeOf(f.error));
    case StepFailed::Name:
        return QStringLiteral("the copy '%1' cannot be given its name, because %2")
            .arg(f.file, FileSystem::causeOf(f.error));
    case StepFailed::Make:
        return QStringLiteral("the folder '%1' cannot be made, because %2")
            .arg(f.file, FileSystem::causeOf(f.error));
    case StepFailed::Sync:
        return QStringLiteral("what was written in '%1' cannot be made to reach the disk, "
                              "because %2")
            .arg(f.file, FileSystem::causeOf(f.error));
    }
    return {};
}

QString moveText(const QString& dataDir, const QString& earlierDir, const StepFailed& f,
                 const QStringList& stuck) {
    const QString head = QStringLiteral("The office's database, settings and backups cannot be "
                                        "moved from the program's folder '%1' into the data "
                                        "folder '%2': %3. ")
                             .arg(earlierDir, dataDir, stepText(f));
    if (!stuck.isEmpty())
        return head +
               QStringLiteral("The copies %1 stand in the data folder and cannot be taken "
                              "back; the files beside the program are as they were. Once "
                              "the data folder can be written, start the program again: "
                              "it finishes the move.")
                   .arg(QLatin1Char('\'') + stuck.join(QStringLiteral("', '")) + QLatin1Char('\''));
    return head + QStringLiteral("Nothing was moved: the files beside the program are as they "
                                 "were. Once the data folder can take them (room on its disk, "
                                 "the right to write there), start the program again: it "
                                 "finishes the move. Or name another data folder with "
                                 "--data-dir FOLDER or %1.")
                      .arg(QLatin1String(Paths::DataDirVariable));
}

// Copies the earlier database, its settings and backups into the staging
// folder, and seals it once every copy is whole on disk. What the data folder
// already has is not copied.
Seal stage(const QString& dataDir, const QString& earlierDir, const QString& staging) {
    if (idOf(staging).exists)
        if (const int error = FileSystem::removeFolder(staging))
            throw StepFailed{StepFailed::Make, staging, error};
    makeStagingFolder(staging);
    Seal seal;
    seal.earlierDir = QFileInfo(earlierDir).absoluteFilePath();
    const auto copy = [&](const QString& name) {
        const QString from = in(earlierDir, name);
        const FileId original = idOf(from);
        // Missing settings are no failure: the defaults stand.
        if (idOf(in(dataDir, name)).exists || !original.exists)
            return;
        const QString to = in(staging, name);
        bool linked = false;
        if (const FileSystem::Outcome o = FileSystem::placeCopy(from, to, &linked))
            throw StepFailed{o.reading ? StepFailed::Read : StepFailed::Write, from, o.error};
        const FileId placed = idOf(to);
        seal.files.push_back({name, original.dev, original.ino, original.size, original.mtime,
                              placed.dev, placed.ino});
    };
    copy(kSettings);
    const QString earlierBackups = in(earlierDir, kBackups);
    if (idOf(earlierBackups).folder) {
        makeStagingFolder(in(staging, kBackups));
        const QStringList files =
            QDir(earlierBackups)
                .entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::System,
                           QDir::Name);
        for (const QString& file : files)
            if (idOf(in(earlierBackups, file)).regular)
                copy(in(kBackups, file));
        syncFolder(in(staging, kBackups));
        seal.backupsFolder = true; // removed once emptied
    }
    copy(kDatabase);
    const QString sealed = in(staging, kSealed);
    if (const int error = FileSystem::injected(Step::Seal, sealed))
        throw StepFailed{StepFailed::Write, sealed, error};
    if (const int error = FileSystem::writeToDisk(sealed, sealBytes(seal)))
        throw StepFailed{StepFailed::Write, sealed, error};
    syncFolder(staging);
    syncFolder(dataDir);
    return seal;
}

// "its settings and its backups": what the move took beside the database.
QString movedBeside(const QStringList& named) {
    QStringList parts{QStringLiteral("database")};
    if (named.contains(kSettings))
        parts << QStringLiteral("its settings");
    if (std::any_of(named.begin(), named.end(),
                    [](const QString& n) { return n.startsWith(kBackups + QLatin1Char('/')); }))
        parts << QStringLiteral("its backups");
    const QString last = parts.takeLast();
    return parts.isEmpty() ? last
                           : parts.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

// What the program keeps in its data folder; a folder holding nothing else is
// the program's own.
bool programsOwn(const QString& name) {
    static const QStringList names{kBackups,
                                   QStringLiteral("templates"),
                                   QStringLiteral("fonts"),
                                   QStringLiteral("bs_calendar.csv"),
                                   QLatin1String(FontInstall::PreetiFile),
                                   QLatin1String(FontInstall::FontasyFile)};
    // The database, settings and lock with their passing companions
    // (journals, parts, guards) and the move's staging folder.
    return names.contains(name) || name.startsWith(QLatin1String("Tolvanemark")) ||
           name.startsWith(QLatin1String(".Tolvanemark"));
}

// Entries of the folder that are not the program's, a few of them, named.
QStringList othersIn(int dir) {
    QStringList others;
    const int listed = ::dup(dir);
    DIR* entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!entries) {
        if (listed >= 0)
            ::close(listed);
        return others;
    }
    while (const dirent* e = ::readdir(entries)) {
        const QString name = QFile::decodeName(e->d_name);
        if (name != QLatin1String(".") && name != QLatin1String("..") && !programsOwn(name))
            others << name;
    }
    ::closedir(entries);
    others.sort();
    return others;
}

// Makes a regular file (or folder) of this user in the folder its owner's
// only, never through a link.
void ownerOnly(int dir, const char* name, bool folder) {
    struct stat st {};
    if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || st.st_uid != ::geteuid())
        return;
    if (folder ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode))
        return;
    if (st.st_mode & 077)
        ::fchmodat(dir, name, folder ? 0700 : 0600, AT_SYMLINK_NOFOLLOW);
}

// The office's files in the data folder (database, settings, backups) are
// made their owner's only, and so is the folder when the program made it, or
// it holds nothing but the program's files. A folder shared with others (the
// sticky bit, other files, the home folder, another user's) is left as it is;
// the returned text says why it is open to others. Links are never followed:
// what one points to is not the program's.
QString tighten(const QString& dataDir, bool made) {
    const int dir = ::open(native(dataDir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return {};
    for (const QString& name : {kDatabase, kSettings})
        ownerOnly(dir, native(name).constData(), false);
    ownerOnly(dir, native(kBackups).constData(), true);
    const int backups = ::openat(dir, native(kBackups).constData(),
                                 O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (backups >= 0) {
        if (DIR* entries = ::fdopendir(backups)) {
            while (const dirent* e = ::readdir(entries))
                ownerOnly(::dirfd(entries), e->d_name, false);
            ::closedir(entries);
        } else {
            ::close(backups);
        }
    }

    struct stat st {};
    struct stat named {};
    const bool open = ::fstat(dir, &st) == 0 && (st.st_mode & 077) != 0;
    // A data folder named through a link is the link's target: not the program's.
    if (!open || ::lstat(native(dataDir).constData(), &named) != 0 || S_ISLNK(named.st_mode)) {
        ::close(dir);
        return {};
    }
    QString why;
    const QStringList others = made ? QStringList() : othersIn(dir);
    if (st.st_uid != ::geteuid())
        why = QStringLiteral("it belongs to another user");
    else if (st.st_mode & S_ISVTX)
        why = QStringLiteral("it is a shared folder (its sticky bit is set)");
    else if (QFileInfo(dataDir).canonicalFilePath() ==
             QFileInfo(QDir::homePath()).canonicalFilePath())
        why = QStringLiteral("it is the home folder");
    else if (!others.isEmpty())
        why = QStringLiteral("it holds files that are not the program's ('%1'%2)")
                  .arg(others.mid(0, 3).join(QStringLiteral("', '")),
                       others.size() > 3 ? QStringLiteral(", ...") : QString());
    else if (::fchmod(dir, 0700) != 0)
        why = FileSystem::causeOf(errno);
    ::close(dir);
    if (why.isEmpty())
        return {};
    return QStringLiteral("The data folder '%1' is left as it was, open to other users, because "
                          "%2. The office's database, settings and backups in it are readable by "
                          "their owner only. To keep the whole folder to yourself, name a folder "
                          "of its own with --data-dir FOLDER or %3.")
        .arg(dataDir, why, QLatin1String(Paths::DataDirVariable));
}

// The database password an earlier database is opened with: that of the
// settings the data folder will go on with (a move cut short may have put
// them there already), else that of the settings beside the earlier database.
QString earlierPasswordFile(const QString& dataDir, const QString& earlierDir) {
    const QString own = in(dataDir, kSettings);
    return QFileInfo::exists(own) ? own : in(earlierDir, kSettings);
}

QString passwordIn(const QString& settingsFile) {
    return QSettings(settingsFile, QSettings::IniFormat)
        .value(QLatin1String(Settings::DatabasePassword),
               QLatin1String(Settings::DatabasePasswordDefault))
        .toString();
}

QString carryOver(const QString& dataDir, const QString& earlierDir, EarlierLock& lock) {
    const QString earlierDb = in(earlierDir, kDatabase);
    const QString passwordFile = earlierPasswordFile(dataDir, earlierDir);
    try {
        Db::open(earlierDb, passwordIn(passwordFile));
    } catch (const DbError& e) {
        throw DbError(DbError::General,
                      QStringLiteral("The data folder '%1' has no database yet, and the database "
                                     "of an earlier version beside the program cannot be moved "
                                     "there: %2 It was opened with the database password of "
                                     "'%3'. It is left where it is. Once it opens (or is moved "
                                     "away) start the program again.")
                          .arg(dataDir, e.description(), passwordFile),
                      e.code());
    }
    const QString staging = in(dataDir, kStaging);
    Finished finished;
    try {
        const Seal seal = stage(dataDir, earlierDir, staging);
        finish(dataDir, earlierDir, staging, seal, lock, &finished);
    } catch (const StepFailed& f) {
        const QStringList stuck = takeBack(finished);
        // Copies that stay under their names keep the record that finishes them.
        if (stuck.isEmpty())
            FileSystem::removeFolder(staging);
        throw ProgramError(moveText(dataDir, earlierDir, f, stuck), f.error);
    }
    Settings::reload();
    const QString moved = movedBeside(finished.named);
    const bool one = moved == QLatin1String("database");
    QString told =
        QStringLiteral("The office's %1 %2 moved from the program's folder '%3' to the "
                       "data folder '%4', where %5 now. Builds and updates of the "
                       "program never change that folder.")
            .arg(moved, one ? QStringLiteral("was") : QStringLiteral("were"), earlierDir, dataDir,
                 one ? QStringLiteral("it lives") : QStringLiteral("they live"));
    if (const QString more = finishedText(finished); !more.isEmpty())
        told += QLatin1Char(' ') + more;
    return told;
}

// A move that a killed start left: copies not all whole are dropped (the
// earlier files are as they were); sealed ones are given their names.
QString finishLeftMove(const QString& dataDir, const QString& earlierDir, EarlierLock& lock,
                       bool* earlierDatabaseWaits) {
    if (inspectStaging(dataDir) == Staging::None)
        return {};
    const QString staging = in(dataDir, kStaging);
    const QString sealed = in(staging, kSealed);
    if (!idOf(sealed).exists) {
        FileSystem::removeFolder(staging);
        return {};
    }
    Seal seal;
    try {
        seal = readSeal(sealed);
    } catch (const NotOurs& e) {
        throw ProgramError(
            QStringLiteral("The move of the office's data into the data folder '%1', cut short "
                           "at an earlier start, cannot be finished: its record '%2' is not one "
                           "the program wrote (%3), so nothing was named or removed. Look at the "
                           "files in '%4' and move that folder out of the data folder; the next "
                           "start then moves the files beside the program again.")
                .arg(dataDir, sealed, e.why, staging));
    }
    Finished finished;
    try {
        finish(dataDir, earlierDir, staging, seal, lock, &finished);
    } catch (const StepFailed& f) {
        throw ProgramError(
            QStringLiteral("The move of the office's data into the data folder '%1', cut short "
                           "at an earlier start, cannot be finished: %2. The files beside the "
                           "program are kept. Start the program again once the data folder can "
                           "be written.")
                .arg(dataDir, stepText(f)),
            f.error);
    }
    Settings::reload();
    *earlierDatabaseWaits = finished.earlierDatabaseWaits;
    const QString more = finishedText(finished);
    // Told once, by the start that ends the move.
    if (finished.named.isEmpty() && !finished.done)
        return more;
    return QStringLiteral("The move of the office's data from the program's folder '%1' to the "
                          "data folder '%2', cut short at an earlier start, is finished: it now "
                          "lives in the data folder.%3")
        .arg(earlierDir, dataDir, more.isEmpty() ? QString() : QLatin1Char(' ') + more);
}

QString newDatabaseText(const QString& dataDir) {
    return QStringLiteral("A new, empty database was made in the data folder '%1'. If the "
                          "office's data lives in another folder, end the program and start it "
                          "with --data-dir FOLDER, or with the environment variable %2 set to "
                          "that folder.")
        .arg(dataDir, QLatin1String(Paths::DataDirVariable));
}

// Makes the data folder when it is missing; true when this call made it.
bool makeDataFolder(const QString& dataDir) {
    const QFileInfo info(dataDir);
    if (info.exists() && !info.isDir())
        throw ProgramError(QStringLiteral("The data folder '%1' is a file, not a folder. Name "
                                          "another folder with --data-dir FOLDER or %2.")
                               .arg(dataDir, QLatin1String(Paths::DataDirVariable)),
                           ENOTDIR);
    const bool missing = !info.exists();
    if (const int error = FileSystem::makeFolder(dataDir))
        throw ProgramError(
            QStringLiteral("The data folder '%1' cannot be made: %2. Name another "
                           "folder with --data-dir FOLDER or %3.")
                .arg(dataDir, FileSystem::causeOf(error), QLatin1String(Paths::DataDirVariable)),
            error);
    return missing;
}

} // namespace

namespace DataFolder {

InstanceLock::Result start(const QString& dataDir, const QString& earlierDir,
                           const QString& shippedDb, QStringList* told) {
    const bool made = makeDataFolder(dataDir);
    InstanceLock::Result lock = InstanceLock::Result::CannotWrite;
    QStringList prepared;
    try {
        lock = InstanceLock::acquire(in(dataDir, kLock));
        if (lock == InstanceLock::Result::Acquired)
            prepared = prepare(dataDir, earlierDir, shippedDb);
    } catch (...) {
        // A refused start still keeps the office's files to their owner.
        tighten(dataDir, made);
        throw;
    }
    *told << prepared;
    if (const QString open = tighten(dataDir, made); !open.isEmpty())
        *told << open;
    return lock;
}

InstanceLock::Result start(QStringList* told) {
    return start(Paths::dataDir(), Paths::earlierDataDir(), Paths::shippedDatabase(), told);
}

QStringList prepare(const QString& dataDir, const QString& earlierDir, const QString& shippedDb) {
    const bool sameFolder =
        QFileInfo(earlierDir).absoluteFilePath() == QFileInfo(dataDir).absoluteFilePath();
    const QString earlierDb = in(earlierDir, kDatabase);
    const bool earlierThere = !sameFolder && QFileInfo::exists(earlierDb);
    QStringList told;
    EarlierLock earlierLock;
    // Finishing a sealed move removes the earlier files: no earlier version
    // may start on them meanwhile.
    if (!sameFolder && inspectStaging(dataDir) == Staging::Folder &&
        idOf(in(in(dataDir, kStaging), kSealed)).exists)
        refuseWhileEarlierRuns(earlierLock, dataDir, earlierDir);
    bool earlierDatabaseWaits = false;
    if (const QString finished =
            finishLeftMove(dataDir, earlierDir, earlierLock, &earlierDatabaseWaits);
        !finished.isEmpty())
        told << finished << EarlierData::moved(dataDir, earlierDir);
    const QString database = in(dataDir, kDatabase);
    // The shipped copy, never used, gives way to the office's earlier data.
    if (earlierThere && EarlierData::isUntouchedCopy(dataDir)) {
        refuseWhileEarlierRuns(earlierLock, dataDir, earlierDir);
        EarlierData::dropUntouchedCopy(dataDir);
    }
    if (QFileInfo::exists(database)) {
        // One that waits to be removed was named as such.
        if (!sameFolder && QFileInfo::exists(earlierDb) && !earlierDatabaseWaits)
            told << QStringLiteral("The database '%1' of an earlier version stands beside the "
                                   "program and is not used: the program uses '%2' in the data "
                                   "folder. Move the earlier one away once you have no more use "
                                   "for it.")
                        .arg(earlierDb, database);
    } else if (earlierThere) {
        makeDataFolder(dataDir);
        refuseWhileEarlierRuns(earlierLock, dataDir, earlierDir);
        // Before the earlier database is opened with the data folder's settings.
        EarlierData::carryBeside(dataDir, earlierDir);
        told << carryOver(dataDir, earlierDir, earlierLock)
             << EarlierData::moved(dataDir, earlierDir);
    } else if (QFileInfo::exists(shippedDb)) {
        makeDataFolder(dataDir);
        const QString part = database + QStringLiteral(".part");
        QFile::remove(part);
        // Never a second name: the office's writes would reach the shipped file.
        FileSystem::Outcome o = FileSystem::copyToDisk(shippedDb, part);
        if (!o)
            o.error = FileSystem::giveName(part, database);
        if (o) {
            QFile::remove(part);
            throw ProgramError(QStringLiteral("The new database '%1' cannot be made in the data "
                                              "folder: %2.")
                                   .arg(database, FileSystem::causeOf(o.error)),
                               o.error);
        }
        // An empty database lost to a power cut is made again by the next start.
        FileSystem::syncFolder(dataDir);
        told << newDatabaseText(dataDir) + EarlierData::movedDataText(dataDir, earlierDir);
    }
    // Else the opening names the missing file.
    return told;
}

void setFault(Fault fault) {
    FileSystem::setFault(fault);
}

} // namespace DataFolder
