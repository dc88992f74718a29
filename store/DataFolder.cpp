#include "store/DataFolder.h"

#include "platform/Db.h"
#include "platform/Paths.h"
#include "platform/ProgramError.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString kDatabase = QStringLiteral("Tolvanemarkdb.db");
const QString kSettings = QStringLiteral("Tolvanemark.conf");
const QString kBackups = QStringLiteral("BackupData");

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions OwnerOnlyFolder = OwnerOnly | QFileDevice::ExeOwner;

QString in(const QString& dir, const QString& name) {
    return QDir(dir).filePath(name);
}

void makeFolder(const QString& dir) {
    if (QFileInfo(dir).isDir())
        return;
    if (!QDir().mkpath(dir))
        throw ProgramError(
            QStringLiteral("The data folder '%1' cannot be made (its place cannot be written).")
                .arg(dir));
    QFile::setPermissions(dir, OwnerOnlyFolder);
}

// Copies under a passing name, then gives the copy its name in one step, so
// that no half-written file ever stands under the real name and nothing that
// is already there is replaced.
void copyWhole(const QString& from, const QString& to) {
    const QString part = to + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(from, part)) {
        QFile::remove(part);
        throw ProgramError(QStringLiteral("The file '%1' cannot be copied to '%2'.").arg(from, to));
    }
    QFile::setPermissions(part, OwnerOnly);
    if (!QFile::rename(part, to)) {
        QFile::remove(part);
        if (!QFileInfo::exists(to))
            throw ProgramError(
                QStringLiteral("The file '%1' cannot be copied to '%2'.").arg(from, to));
    }
}

// Renames within one disk; across disks the file is copied whole first and
// the original removed only then.
void moveFile(const QString& from, const QString& to) {
    if (QFileInfo::exists(to))
        return;
    if (QFile::rename(from, to))
        return;
    copyWhole(from, to);
    QFile::remove(from);
}

void moveBackups(const QString& from, const QString& to) {
    if (!QFileInfo(from).isDir())
        return;
    if (!QFileInfo::exists(to) && QDir().rename(from, to))
        return;
    makeFolder(to);
    const QStringList names = QDir(from).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names)
        moveFile(in(from, name), in(to, name));
    QDir().rmdir(from); // kept when a copy of the same name was already there
}

QString earlierPassword(const QString& earlierDir) {
    // The earlier version read its password from the settings beside it.
    const QString file = in(earlierDir, kSettings);
    return QSettings(file, QSettings::IniFormat)
        .value(QLatin1String(Settings::DatabasePassword),
               QLatin1String(Settings::DatabasePasswordDefault))
        .toString();
}

QString carryOver(const QString& dataDir, const QString& earlierDir) {
    const QString earlierDb = in(earlierDir, kDatabase);
    try {
        Db::open(earlierDb, earlierPassword(earlierDir));
    } catch (const DbError& e) {
        throw DbError(DbError::General,
                      QStringLiteral("The data folder '%1' has no database yet, and the database "
                                     "of an earlier version beside the program cannot be moved "
                                     "there: %2 It is left where it is. Once it opens (or is "
                                     "moved away) start the program again.")
                          .arg(dataDir, e.description()),
                      e.code());
    }
    makeFolder(dataDir);
    const QString settings = in(earlierDir, kSettings);
    if (QFileInfo::exists(settings))
        moveFile(settings, in(dataDir, kSettings));
    moveBackups(in(earlierDir, kBackups), in(dataDir, kBackups));
    // The database last: while it stands beside the program, a start that
    // failed half-way carries the rest over again.
    moveFile(earlierDb, in(dataDir, kDatabase));
    Settings::reload();
    return QStringLiteral("The office's database, its settings and its backups were moved from "
                          "the program folder '%1' to the data folder '%2', where they now live. "
                          "Builds and updates of the program never change that folder.")
        .arg(earlierDir, dataDir);
}

} // namespace

namespace DataFolder {

QString prepare(const QString& dataDir, const QString& earlierDir, const QString& shippedDb) {
    const QString database = in(dataDir, kDatabase);
    if (QFileInfo::exists(database))
        return {};
    const bool sameFolder =
        QFileInfo(earlierDir).absoluteFilePath() == QFileInfo(dataDir).absoluteFilePath();
    if (!sameFolder && QFileInfo::exists(in(earlierDir, kDatabase)))
        return carryOver(dataDir, earlierDir);
    if (!QFileInfo::exists(shippedDb))
        return {}; // the opening names the missing file
    makeFolder(dataDir);
    copyWhole(shippedDb, database);
    return {};
}

QString prepare() {
    return prepare(Paths::programDir(), Paths::earlierDataDir(), Paths::shippedDatabase());
}

} // namespace DataFolder
