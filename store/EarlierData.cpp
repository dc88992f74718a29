#include "store/EarlierData.h"

#include "platform/Db.h"
#include "platform/FileSystem.h"
#include "platform/FontInstall.h"
#include "platform/Paths.h"
#include "platform/ProgramError.h"
#include "platform/Settings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSettings>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kDatabase = QLatin1String(Paths::DatabaseName);
const QString kSettings = QLatin1String(Paths::SettingsName);
const QString kTemplates = QStringLiteral("templates");
// Inside the data folder: its templates folder while it is filled.
const QString kTemplatesStaging = QStringLiteral(".Tolvanemark-templates");
// Inside the data folder: its settings file while settings are added to it,
// and what was carried into it, to be told once the move is done.
const QString kSettingsStaging = QStringLiteral(".Tolvanemark-settings");
const QString kCarried = QStringLiteral(".Tolvanemark-carried");
const char* const kFonts[] = {FontInstall::PreetiFile, FontInstall::FontasyFile};

// A file that could not be read or written, and why.
struct Failed {
    bool reading;
    QString file;
    int error;
};

QString in(const QString& dir, const QString& name) {
    return QDir(dir).filePath(name);
}

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

QString quoted(const QStringList& names) {
    return QLatin1Char('\'') + names.join(QStringLiteral("', '")) + QLatin1Char('\'');
}

QByteArray readWhole(const QString& path) {
    const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw Failed{true, path, errno};
    QByteArray bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            throw Failed{true, path, error};
        }
        if (got == 0)
            break;
        bytes.append(buffer, got);
    }
    ::close(fd);
    return bytes;
}

// A file's bytes, or none when it cannot be read.
QByteArray bytesOr(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void syncFolder(const QString& dir) {
    if (const int error = FileSystem::syncFolder(dir))
        throw Failed{false, dir, error};
}

// Whole on disk under a passing name first, then under its own, owner-only;
// what cannot be written whole is removed again.
void writeWhole(const QString& path, const QByteArray& bytes) {
    if (const int error = FileSystem::writeToDisk(path, bytes)) {
        ::unlink(native(path + QStringLiteral(".part")).constData());
        throw Failed{false, path, error};
    }
    syncFolder(QFileInfo(path).absolutePath());
}

void rename(const QString& from, const QString& to) {
    if (::rename(native(from).constData(), native(to).constData()) != 0)
        throw Failed{false, to, errno};
}

QString databasePasswordIn(const QString& settingsFile) {
    return QSettings(settingsFile, QSettings::IniFormat)
        .value(QLatin1String(Settings::DatabasePassword),
               QLatin1String(Settings::DatabasePasswordDefault))
        .toString();
}

QString carrySettings(const QString& dataDir, const QString& earlierDir) {
    const QString own = in(dataDir, kSettings);
    const QString earlier = in(earlierDir, kSettings);
    if (!QFileInfo::exists(own) || !QFileInfo::exists(earlier))
        return {};
    QSettings from(earlier, QSettings::IniFormat);
    const QStringList keys = from.allKeys();
    QSettings to(own, QSettings::IniFormat);
    to.allKeys();
    // A file that does not read whole is never rewritten from what was read.
    if (from.status() != QSettings::NoError || to.status() != QSettings::NoError)
        return QStringLiteral("The settings of the earlier version's file '%1' cannot be added to "
                              "the data folder's settings file '%2': '%3' cannot be read as a "
                              "settings file. Both files are as they were; add the settings the "
                              "data folder's file lacks by hand.")
            .arg(earlier, own, from.status() != QSettings::NoError ? earlier : own);
    QStringList added;
    QStringList kept;
    for (const QString& key : keys)
        (to.contains(key) ? kept : added) << key;
    if (added.isEmpty())
        return {};

    // Written into a copy of the office's own file in a folder of its owner's
    // only, which takes the file's name once it is whole on disk: the
    // settings file is never left half written nor open to others.
    const QString folder = in(dataDir, kSettingsStaging);
    QDir(folder).removeRecursively();
    if (::mkdir(native(folder).constData(), 0700) != 0)
        throw Failed{false, folder, errno};
    const QString merged = in(folder, kSettings);
    try {
        writeWhole(merged, readWhole(own));
        {
            QSettings out(merged, QSettings::IniFormat);
            for (const QString& key : added)
                out.setValue(key, from.value(key));
            out.sync();
            if (out.status() != QSettings::NoError)
                throw Failed{false, merged, EIO};
        }
        writeWhole(own, readWhole(merged));
    } catch (const Failed&) {
        QDir(folder).removeRecursively();
        throw;
    }
    QDir(folder).removeRecursively();
    Settings::reload();

    QString told = QStringLiteral("The data folder's settings file '%1' lacked settings that the "
                                  "earlier version's settings file '%2' beside the program holds: "
                                  "%3 now come from '%2'.")
                       .arg(own, earlier, added.join(QStringLiteral(", ")));
    if (!kept.isEmpty())
        told += QStringLiteral(" The settings both files hold keep the values of '%1': %2.")
                    .arg(own, kept.join(QStringLiteral(", ")));
    return told;
}

QString noun(const QStringList& names, const char* one) {
    return QLatin1String(one) + (names.size() == 1 ? QString() : QStringLiteral("s"));
}

QString verb(const QStringList& names) {
    return names.size() == 1 ? QStringLiteral("was") : QStringLiteral("were");
}

// The templates beside the program that differ from what the build put
// there. Without the build's record none can be told apart: none is taken.
QStringList changedTemplates(const QString& dir) {
    QFile record(in(dir, QLatin1String(EarlierData::TemplateRecord)));
    if (!record.open(QIODevice::ReadOnly))
        return {};
    QHash<QString, QByteArray> installed;
    while (!record.atEnd()) {
        const QByteArray line = record.readLine().trimmed();
        const qsizetype gap = line.indexOf("  ");
        if (gap > 0)
            installed.insert(QFile::decodeName(line.mid(gap + 2)), line.left(gap));
    }
    QStringList changed;
    const QStringList names = QDir(dir).entryList(QDir::Files, QDir::Name);
    for (const QString& name : names)
        if (QCryptographicHash::hash(readWhole(in(dir, name)), QCryptographicHash::Sha256)
                .toHex() != installed.value(name))
            changed << name;
    return changed;
}

QString carryTemplates(const QString& dataDir, const QString& earlierDir) {
    const QString from = in(earlierDir, kTemplates);
    const QStringList changed = changedTemplates(from);
    if (changed.isEmpty())
        return {};
    const QString to = in(dataDir, kTemplates);
    if (!QFileInfo::exists(to)) {
        // The data folder's templates folder is used in place of the
        // program's, so it takes the program's other templates too.
        const QString staging = in(dataDir, kTemplatesStaging);
        QDir(staging).removeRecursively();
        if (::mkdir(native(staging).constData(), 0700) != 0)
            throw Failed{false, staging, errno};
        const QStringList names = QDir(from).entryList(QDir::Files, QDir::Name);
        for (const QString& name : names)
            writeWhole(in(staging, name), readWhole(in(from, name)));
        syncFolder(staging);
        rename(staging, to);
        syncFolder(dataDir);
        return QStringLiteral("The %1 changed beside the program (%2) %3 copied with the "
                              "program's other templates from '%4' into the data folder's "
                              "templates folder '%5', which the program uses in place of its own.")
            .arg(noun(changed, "template"), quoted(changed), verb(changed), from, to);
    }
    QStringList added;
    QStringList kept;
    for (const QString& name : changed) {
        if (QFileInfo::exists(in(to, name))) {
            kept << name;
            continue;
        }
        writeWhole(in(to, name), readWhole(in(from, name)));
        added << name;
    }
    QString told;
    if (!added.isEmpty())
        told = QStringLiteral("The %1 changed beside the program (%2) %3 copied from '%4' into "
                              "the data folder's templates folder '%5', which the program uses in "
                              "place of its own.")
                   .arg(noun(added, "template"), quoted(added), verb(added), from, to);
    if (!kept.isEmpty())
        told += QStringLiteral("%1The %2 %3 changed beside the program in '%4' %5 not copied: the "
                               "data folder's templates folder '%6' has its own.")
                    .arg(told.isEmpty() ? QString() : QStringLiteral(" "), noun(kept, "template"),
                         quoted(kept), from, verb(kept), to);
    return told;
}

QString carryFonts(const QString& dataDir, const QString& earlierDir) {
    QStringList copied;
    for (const char* font : kFonts) {
        const QString name = QLatin1String(font);
        if (QFileInfo::exists(in(dataDir, name)) || !QFileInfo::exists(in(earlierDir, name)))
            continue;
        writeWhole(in(dataDir, name), readWhole(in(earlierDir, name)));
        copied << name;
    }
    if (copied.isEmpty())
        return {};
    return QStringLiteral("The %1 %2 %3 copied from the program's folder '%4' into the data "
                          "folder '%5', from where the login installs %6.")
        .arg(noun(copied, "font"), quoted(copied), verb(copied), earlierDir, dataDir,
             copied.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"));
}

QString readCause(int error) {
    if (error == EACCES || error == EPERM)
        return QStringLiteral("this user may not read it");
    return FileSystem::causeOf(error);
}

} // namespace

namespace EarlierData {

bool isUntouchedCopy(const QString& dataDir) {
    const QString database = in(dataDir, kDatabase);
    if (!QFileInfo::exists(database))
        return false;
    try {
        auto db = Db::open(database, databasePasswordIn(in(dataDir, kSettings)));
        // The login's upgrade marks the file at the first login.
        return db->scalar(QStringLiteral("PRAGMA user_version")).toInt() == 0 &&
               !db->scalar(QStringLiteral("SELECT 1 FROM tbl_User LIMIT 1")).isValid() &&
               !db->scalar(QStringLiteral("SELECT 1 FROM tbl_StaffInformation LIMIT 1")).isValid();
    } catch (const Failure&) {
        // One that does not open as the shipped copy would is the office's.
        return false;
    }
}

void dropUntouchedCopy(const QString& dataDir) {
    const QString database = in(dataDir, kDatabase);
    for (const QString& file :
         {database + QStringLiteral("-journal"), database + QStringLiteral("-wal"),
          database + QStringLiteral("-shm"), database}) {
        if (::unlink(native(file).constData()) != 0 && errno != ENOENT) {
            const int error = errno;
            throw ProgramError(
                QStringLiteral("The database '%1' in the data folder is the shipped empty copy, "
                               "never used, and gives way to the office's database of an earlier "
                               "version beside the program; but the file '%2' cannot be removed, "
                               "because %3. Remove it, then start the program again.")
                    .arg(database, file, FileSystem::causeOf(error)),
                error);
        }
    }
    syncFolder(dataDir);
}

void carryBeside(const QString& dataDir, const QString& earlierDir) {
    const QString pending = in(dataDir, kCarried);
    try {
        for (const auto carry : {carrySettings, carryTemplates, carryFonts}) {
            const QString text = carry(dataDir, earlierDir);
            // Kept until the move is done: a start that fails after this
            // one still tells it.
            if (!text.isEmpty())
                writeWhole(pending, bytesOr(pending) + text.toUtf8() + '\n');
        }
    } catch (const Failed& f) {
        throw ProgramError(
            QStringLiteral("The earlier version's settings, templates and fonts beside the "
                           "program cannot be carried into the data folder '%1': the file '%2' "
                           "cannot be %3, because %4. The files beside the program are as they "
                           "were, and the database was not moved. Once the data folder can take "
                           "them, start the program again.")
                .arg(dataDir, f.file,
                     f.reading ? QStringLiteral("read") : QStringLiteral("written"),
                     f.reading ? readCause(f.error) : FileSystem::causeOf(f.error)),
            f.error);
    }
}

QStringList moved(const QString& dataDir, const QString& earlierDir) {
    const QString folder = QFileInfo(dataDir).absoluteFilePath();
    const QByteArray note =
        native(folder) +
        "\nThe office's database, settings and backups were moved from this folder into the "
        "data folder named on the line above. To use them, start the program with "
        "--data-dir FOLDER, or with the environment variable " +
        QByteArray(Paths::DataDirVariable) + " set to that folder.\n";
    // A program folder that cannot take it goes without.
    QSaveFile file(in(earlierDir, QLatin1String(MoveNote)));
    if (file.open(QIODevice::WriteOnly) && file.write(note) == note.size())
        file.commit();
    const QString pending = in(dataDir, kCarried);
    const QStringList told =
        QString::fromUtf8(bytesOr(pending)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ::unlink(native(pending).constData());
    return told;
}

QString movedDataText(const QString& dataDir, const QString& earlierDir) {
    QFile note(in(earlierDir, QLatin1String(MoveNote)));
    if (!note.open(QIODevice::ReadOnly))
        return {};
    QByteArray line = note.readLine();
    if (line.endsWith('\n'))
        line.chop(1);
    const QString folder = QFile::decodeName(line);
    // Named only while the office's data is there.
    if (folder.isEmpty() ||
        QFileInfo(folder).absoluteFilePath() == QFileInfo(dataDir).absoluteFilePath() ||
        !QFileInfo::exists(in(folder, kDatabase)))
        return {};
    return QStringLiteral(" The office's data was moved from the program's folder '%1' into the "
                          "data folder '%2' at an earlier start: to use it, end the program and "
                          "start it with --data-dir '%2', or with %3 set to '%2'.")
        .arg(earlierDir, folder, QLatin1String(Paths::DataDirVariable));
}

} // namespace EarlierData
