/*
 * Tells whether the data folder's database is only the shipped empty copy and removes that copy,
 * and leaves or reads the note beside the program that names where a move took the office's data.
 * Both database checks open the file with the password from the data folder's settings file, or
 * the default, and count any Failure as "no". leaveNote writes the absolute data folder path as
 * the note's first line, and movedDataText reads back only that line.
 */
#include "store/EarlierData.h"

#include "platform/Db.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/ProgramError.h"
#include "platform/Settings.h"
#include "store/StartFiles.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

namespace {

using namespace StartFiles;

// Falls back to the default password when the settings file sets none.
QString databasePasswordIn(const QString& settingsFile) {
    return Settings::valueIn(settingsFile, Settings::DatabasePassword,
                             QLatin1String(Settings::DatabasePasswordDefault));
}

} // namespace

namespace EarlierData {

bool isUntouchedCopy(const QString& dataDir) {
    const QString database = in(dataDir, kDatabase);
    // With no database there is nothing to drop, so the earlier data cannot be taken for a second
    // copy.
    if (!FileSystem::look(database).exists())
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

bool hasNoUser(const QString& dataDir) {
    try {
        auto db = Db::open(in(dataDir, kDatabase), databasePasswordIn(in(dataDir, kSettings)));
        // An invalid scalar means the query returned no row, so the table holds no user.
        return !db->scalar(QStringLiteral("SELECT 1 FROM tbl_User LIMIT 1")).isValid();
    } catch (const Failure&) {
        // One that does not open is told by the opening.
        return false;
    }
}

void dropUntouchedCopy(const QString& dataDir) {
    const QString database = in(dataDir, kDatabase);
    // The journal, WAL and shared-memory files go before the database. A failure on any of them
    // throws while the database itself still stands.
    for (const QString& file :
         {database + QStringLiteral("-journal"), database + QStringLiteral("-wal"),
          database + QStringLiteral("-shm"), database}) {
        // A file that is absent, or that vanishes before its removal (ENOENT), is not a failure.
        if (const int error = FileSystem::look(file).exists() ? FileSystem::remove(file) : 0;
            error && error != ENOENT)
            throw ProgramError(
                QStringLiteral("The database '%1' in the data folder is the shipped empty copy, "
                               "never used, and gives way to the office's database of an earlier "
                               "version beside the program; but the file '%2' cannot be removed, "
                               "because %3. Remove it, then start the program again.")
                    .arg(database, file, FileSystem::causeOf(error)),
                error);
    }
    // Without the folder sync, a power cut could bring the removed copy back under its name.
    if (const int error = FileSystem::syncFolder(dataDir))
        throw ProgramError(QStringLiteral("The removal of the shipped empty database '%1' cannot "
                                          "be made to reach the disk, because %2. Start the "
                                          "program again.")
                               .arg(database, FileSystem::causeOf(error)),
                           error);
}

void leaveNote(const QString& dataDir, const QString& earlierDir) {
    // An absolute path keeps the note meaningful to a start run from any working folder.
    const QString folder = QFileInfo(dataDir).absoluteFilePath();
    const QByteArray note =
        QFile::encodeName(folder) +
        "\nThe office's database, settings and backups were moved from this folder into the "
        "data folder named on the line above. To use them, start the program with "
        "--data-dir FOLDER, or with the environment variable " +
        QByteArray(Paths::DataDirVariable) + " set to that folder.\n";
    // A program folder that cannot take it goes without.
    FileSystem::writeToDisk(in(earlierDir, QLatin1String(MoveNote)), note);
}

QString movedDataText(const QString& dataDir, const QString& earlierDir) {
    QByteArray note;
    // A note that is absent or cannot be read yields no sentence.
    if (FileSystem::readWhole(in(earlierDir, QLatin1String(MoveNote)), &note) != 0)
        return {};
    const QString folder = QFile::decodeName(note.left(note.indexOf('\n')));
    // Named only while the office's data is there.
    if (folder.isEmpty() || FileSystem::sameFolder(folder, dataDir) ||
        !FileSystem::look(in(folder, kDatabase)).exists())
        return {};
    return QStringLiteral(" The office's data was moved from the program's folder '%1' into the "
                          "data folder '%2' at an earlier start: to use it, end the program and "
                          "start it with --data-dir '%2', or with %3 set to '%2'.")
        .arg(earlierDir, folder, QLatin1String(Paths::DataDirVariable));
}

} // namespace EarlierData
