#include "store/DataFolder.h"

#include "platform/Db.h"
#include "platform/FileSystem.h"
#include "platform/InstanceLock.h"
#include "platform/Paths.h"
#include "platform/ProgramError.h"
#include "platform/Settings.h"
#include "store/EarlierData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const QString kDatabase = QStringLiteral("Tolvanemarkdb.db");
const QString kSettings = QStringLiteral("Tolvanemark.conf");
const QString kBackups = QStringLiteral("BackupData");
const QString kLock = QStringLiteral("Tolvanemark.lock");
// Inside the data folder: the copies of a move under way, and once every copy
// is whole on disk, the list of the earlier files the move replaces.
const QString kStaging = QStringLiteral(".Tolvanemark-moving");
const QString kSealed = QStringLiteral("sealed");

DataFolder::Fault g_fault = nullptr;

// A step of a move that failed, and why.
struct StepFailed {
    enum What { Read, Write, Name, Make } what;
    QString file;
    int error;
};

QString in(const QString& dir, const QString& name) {
    return QDir(dir).filePath(name);
}

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

int injected(DataFolder::Step step, const QString& path) {
    return g_fault ? g_fault(step, path) : 0;
}

void makeStagingFolder(const QString& dir) {
    if (const int error = injected(DataFolder::Step::MakeFolder, dir))
        throw StepFailed{StepFailed::Make, dir, error};
    if (::mkdir(native(dir).constData(), 0700) != 0 && errno != EEXIST)
        throw StepFailed{StepFailed::Make, dir, errno};
}

// Makes what was written into the folder (names given, files removed) reach
// the disk.
void syncFolder(const QString& dir) {
    if (injected(DataFolder::Step::Sync, dir))
        return;
    const int fd = ::open(native(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Copies a file into a new owner-only file and makes the copy reach the disk
// whole; a copy that cannot be made whole throws, leaving what it wrote.
void copyToDisk(const QString& from, const QString& to) {
    if (const int error = injected(DataFolder::Step::Copy, to))
        throw StepFailed{StepFailed::Write, from, error};
    const int in = ::open(native(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        throw StepFailed{StepFailed::Read, from, errno};
    const int out = ::open(native(to).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        throw StepFailed{StepFailed::Write, from, error};
    }
    const auto fail = [&](StepFailed::What what, int error) {
        ::close(in);
        ::close(out);
        throw StepFailed{what, from, error};
    };
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            fail(StepFailed::Read, errno);
        if (got == 0)
            break;
        for (ssize_t done = 0; done < got;) {
            if (const int error = injected(DataFolder::Step::Write, to))
                fail(StepFailed::Write, error);
            const ssize_t put = ::write(out, buffer.data() + done, size_t(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0)
                fail(StepFailed::Write, errno);
            done += put;
        }
    }
    if (const int error = injected(DataFolder::Step::Sync, to))
        fail(StepFailed::Write, error);
    // The disk may only now find it has no room for what it took.
    if (::fsync(out) != 0)
        fail(StepFailed::Write, errno);
    ::close(in);
    if (::close(out) != 0)
        throw StepFailed{StepFailed::Write, from, errno};
}

// Writes a new file whole under a passing name, then gives it its name.
void writeToDisk(const QString& path, const QByteArray& bytes) {
    const QString part = path + QStringLiteral(".part");
    const int fd = ::open(native(part).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        throw StepFailed{StepFailed::Write, path, errno};
    const bool written =
        ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::fsync(fd) == 0;
    const int error = written ? 0 : errno ? errno : EIO;
    if (::close(fd) != 0 || !written)
        throw StepFailed{StepFailed::Write, path, error ? error : errno};
    if (::rename(native(part).constData(), native(path).constData()) != 0)
        throw StepFailed{StepFailed::Write, path, errno};
}

// Gives a copy its name, never over a file already there.
bool giveName(const QString& from, const QString& to) {
    if (QFileInfo::exists(to) || !QFileInfo::exists(from))
        return false;
    if (const int error = injected(DataFolder::Step::Rename, to))
        throw StepFailed{StepFailed::Name, to, error};
    if (::rename(native(from).constData(), native(to).constData()) != 0)
        throw StepFailed{StepFailed::Name, to, errno};
    return true;
}

// Removes an earlier file (or its emptied folder); false, with the error,
// when it is still there.
bool removeEarlier(const QString& path, int* error) {
    if (const int injectedError = injected(DataFolder::Step::Remove, path)) {
        *error = injectedError;
        return false;
    }
    const QByteArray name = native(path);
    // A backups folder still holding a backup that the data folder has one of
    // the same name for keeps it.
    if ((QFileInfo(path).isDir() ? ::rmdir(name.constData()) : ::unlink(name.constData())) == 0 ||
        errno == ENOENT || errno == ENOTEMPTY)
        return true;
    *error = errno;
    return false;
}

void removeStaging(const QString& staging) {
    if (injected(DataFolder::Step::Remove, staging))
        return;
    QDir(staging).removeRecursively();
}

// What the program keeps in its data folder; a folder holding nothing else is
// the program's own.
bool programsOwn(const QString& name) {
    static const QStringList names{kBackups,
                                   QStringLiteral("templates"),
                                   QStringLiteral("fonts"),
                                   QStringLiteral("bs_calendar.csv"),
                                   QStringLiteral("preeti.ttf"),
                                   QStringLiteral("FONTASY.TTF")};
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

void refuseWhileEarlierRuns(const QString& dataDir, const QString& earlierDir) {
    const QString lock = in(earlierDir, kLock);
    if (InstanceLock::heldByRunningCopy(lock))
        throw ProgramError(
            QStringLiteral("An earlier version of the program is running beside it (its lock "
                           "file '%1' is held), so its database '%2' cannot be moved into the "
                           "data folder '%3' now. End the earlier version first, then start the "
                           "program again.")
                .arg(lock, in(earlierDir, kDatabase), dataDir));
}

// Gives the sealed copies their names (the database last), then removes the
// earlier files they replace. A copy whose name cannot be given throws; an
// earlier file that cannot be removed is told in the returned text.
QString finish(const QString& dataDir, const QString& staging, QStringList* named) {
    for (const QString& name : {kSettings, kBackups}) {
        const QString copy = in(staging, name);
        if (giveName(copy, in(dataDir, name))) {
            named->append(name);
        } else if (QFileInfo(copy).isDir()) {
            // The data folder has its own backups folder: the copies join it.
            const QStringList files = QDir(copy).entryList(QDir::Files | QDir::Hidden);
            for (const QString& file : files)
                if (giveName(in(copy, file), in(in(dataDir, name), file)))
                    named->append(in(name, file));
        }
    }
    syncFolder(in(dataDir, kBackups));
    if (giveName(in(staging, kDatabase), in(dataDir, kDatabase)))
        named->append(kDatabase);
    syncFolder(dataDir);

    QFile list(in(staging, kSealed));
    if (!list.open(QIODevice::ReadOnly))
        return {};
    QStringList left;
    int firstError = 0;
    const QList<QByteArray> earlier = list.readAll().split('\n');
    for (const QByteArray& line : earlier) {
        int error = 0;
        if (!line.isEmpty() && !removeEarlier(QFile::decodeName(line), &error)) {
            left << QFile::decodeName(line);
            firstError = firstError ? firstError : error;
        }
    }
    list.close();
    if (left.isEmpty()) {
        removeStaging(staging);
        syncFolder(dataDir);
        return {};
    }
    // The list stays, so that the next start removes them.
    return QStringLiteral("The earlier files %1 cannot be removed from beside the program yet, "
                          "because %2. Their data is in the data folder now; the next start "
                          "removes them.")
        .arg(QLatin1Char('\'') + left.join(QStringLiteral("', '")) + QLatin1Char('\''),
             FileSystem::causeOf(firstError));
}

// Undoes the names a failed move gave, so that nothing it made stands under
// a real name.
void takeBack(const QString& dataDir, const QString& staging, const QStringList& named) {
    for (const QString& name : named) {
        const QString copy = in(staging, name);
        QDir().mkpath(QFileInfo(copy).absolutePath());
        ::rename(native(in(dataDir, name)).constData(), native(copy).constData());
    }
}

QString moveText(const QString& dataDir, const QString& earlierDir, const StepFailed& f) {
    QString step;
    switch (f.what) {
    case StepFailed::Read:
        step = QStringLiteral("the file '%1' cannot be read");
        break;
    case StepFailed::Write:
        step = QStringLiteral("the file '%1' cannot be copied there");
        break;
    case StepFailed::Name:
        step = QStringLiteral("the copy '%1' cannot be given its name");
        break;
    case StepFailed::Make:
        step = QStringLiteral("the folder '%1' cannot be made");
        break;
    }
    return QStringLiteral("The office's database, settings and backups cannot be moved from the "
                          "program's folder '%1' into the data folder '%2': %3, because %4. "
                          "Nothing was moved: the files beside the program are as they were. "
                          "Once the data folder can take them (room on its disk, the right to "
                          "write there), start the program again: it finishes the move. Or name "
                          "another data folder with --data-dir FOLDER or %5.")
        .arg(earlierDir, dataDir, step.arg(f.file), FileSystem::causeOf(f.error),
             QLatin1String(Paths::DataDirVariable));
}

// Copies the earlier database, its settings and backups into the staging
// folder, and seals it once every copy is whole on disk. What the data folder
// already has is not copied.
QStringList stage(const QString& dataDir, const QString& earlierDir, const QString& staging) {
    QDir(staging).removeRecursively();
    makeStagingFolder(staging);
    QStringList earlier;
    const auto copy = [&](const QString& from, const QString& to, const QString& target) {
        // Missing settings are no failure: the defaults stand.
        if (QFileInfo::exists(target) || !QFileInfo::exists(from))
            return;
        copyToDisk(from, to);
        earlier << from;
    };
    copy(in(earlierDir, kSettings), in(staging, kSettings), in(dataDir, kSettings));
    const QString earlierBackups = in(earlierDir, kBackups);
    if (QFileInfo(earlierBackups).isDir()) {
        makeStagingFolder(in(staging, kBackups));
        const QStringList files = QDir(earlierBackups).entryList(QDir::Files | QDir::Hidden);
        for (const QString& file : files)
            copy(in(earlierBackups, file), in(in(staging, kBackups), file),
                 in(in(dataDir, kBackups), file));
        syncFolder(in(staging, kBackups));
        earlier << earlierBackups; // removed once emptied
    }
    copy(in(earlierDir, kDatabase), in(staging, kDatabase), in(dataDir, kDatabase));
    const QString sealed = in(staging, kSealed);
    if (const int error = injected(DataFolder::Step::Seal, sealed))
        throw StepFailed{StepFailed::Write, sealed, error};
    writeToDisk(sealed, QFile::encodeName(earlier.join(QLatin1Char('\n'))));
    syncFolder(staging);
    return earlier;
}

// "its settings and its backups": what the move took beside the database.
QString movedBeside(const QStringList& earlier, const QString& earlierDir) {
    QStringList parts;
    if (earlier.contains(in(earlierDir, kSettings)))
        parts << QStringLiteral("its settings");
    if (earlier.contains(in(earlierDir, kBackups)))
        parts << QStringLiteral("its backups");
    return parts.join(QStringLiteral(" and "));
}

QString carryOver(const QString& dataDir, const QString& earlierDir) {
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
    QStringList named;
    QStringList earlier;
    QString left;
    try {
        earlier = stage(dataDir, earlierDir, staging);
        left = finish(dataDir, staging, &named);
    } catch (const StepFailed& f) {
        takeBack(dataDir, staging, named);
        QDir(staging).removeRecursively();
        throw ProgramError(moveText(dataDir, earlierDir, f), f.error);
    }
    Settings::reload();
    const QString beside = movedBeside(earlier, earlierDir);
    QString told =
        QStringLiteral("The office's database%1 %2 moved from the program's folder '%3' "
                       "to the data folder '%4', where %5 now. Builds and updates of "
                       "the program never change that folder.")
            .arg(beside.isEmpty() ? QString() : QStringLiteral(", ") + beside,
                 beside.isEmpty() ? QStringLiteral("was") : QStringLiteral("were"), earlierDir,
                 dataDir,
                 beside.isEmpty() ? QStringLiteral("it lives") : QStringLiteral("they live"));
    if (!left.isEmpty())
        told += QLatin1Char(' ') + left;
    return told;
}

// A move that a killed start left: copies not all whole are dropped (the
// earlier files are as they were); sealed ones are given their names.
QString finishLeftMove(const QString& dataDir, const QString& earlierDir) {
    const QString staging = in(dataDir, kStaging);
    if (!QFileInfo(staging).isDir())
        return {};
    if (!QFileInfo::exists(in(staging, kSealed))) {
        QDir(staging).removeRecursively();
        return {};
    }
    QStringList named;
    try {
        const QString left = finish(dataDir, staging, &named);
        Settings::reload();
        if (named.isEmpty())
            return left; // only earlier files were left to remove
        return QStringLiteral("The move of the office's data from the program's folder '%1' to "
                              "the data folder '%2', cut short at an earlier start, is "
                              "finished: they now live in the data folder.%3")
            .arg(earlierDir, dataDir, left.isEmpty() ? QString() : QLatin1Char(' ') + left);
    } catch (const StepFailed& f) {
        throw ProgramError(
            QStringLiteral("The move of the office's data into the data folder '%1', cut short "
                           "at an earlier start, cannot be finished: the copy '%2' cannot be "
                           "given its name, because %3. Start the program again once the data "
                           "folder can be written.")
                .arg(dataDir, f.file, FileSystem::causeOf(f.error)),
            f.error);
    }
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
    // Finishing a sealed move removes the earlier files.
    if (earlierThere && QFileInfo::exists(in(in(dataDir, kStaging), kSealed)))
        refuseWhileEarlierRuns(dataDir, earlierDir);
    if (const QString finished = finishLeftMove(dataDir, earlierDir); !finished.isEmpty())
        told << finished << EarlierData::moved(dataDir, earlierDir);
    const QString database = in(dataDir, kDatabase);
    // The shipped copy, never used, gives way to the office's earlier data.
    if (earlierThere && EarlierData::isUntouchedCopy(dataDir)) {
        refuseWhileEarlierRuns(dataDir, earlierDir);
        EarlierData::dropUntouchedCopy(dataDir);
    }
    if (QFileInfo::exists(database)) {
        if (!sameFolder && QFileInfo::exists(earlierDb))
            told << QStringLiteral("The database '%1' of an earlier version stands beside the "
                                   "program and is not used: the program uses '%2' in the data "
                                   "folder. Move the earlier one away once you have no more use "
                                   "for it.")
                        .arg(earlierDb, database);
    } else if (earlierThere) {
        makeDataFolder(dataDir);
        refuseWhileEarlierRuns(dataDir, earlierDir);
        // Before the earlier database is opened with the data folder's settings.
        EarlierData::carryBeside(dataDir, earlierDir);
        told << carryOver(dataDir, earlierDir) << EarlierData::moved(dataDir, earlierDir);
    } else if (QFileInfo::exists(shippedDb)) {
        makeDataFolder(dataDir);
        const QString part = database + QStringLiteral(".part");
        try {
            copyToDisk(shippedDb, part);
            if (::rename(native(part).constData(), native(database).constData()) != 0)
                throw StepFailed{StepFailed::Name, database, errno};
        } catch (const StepFailed& f) {
            QFile::remove(part);
            throw ProgramError(QStringLiteral("The new database '%1' cannot be made in the data "
                                              "folder: %2.")
                                   .arg(database, FileSystem::causeOf(f.error)),
                               f.error);
        }
        told << newDatabaseText(dataDir) + EarlierData::movedDataText(dataDir, earlierDir);
    }
    // Else the opening names the missing file.
    return told;
}

void setFault(Fault fault) {
    g_fault = fault;
}

} // namespace DataFolder
