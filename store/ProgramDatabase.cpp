/*
 * Opens the data folder's database after checking what sits at its path, so a missing file, a link
 * or a non-file each gets its own DbError message before any open is tried. When the open is
 * refused as not a database, with a message that mentions a password, the error is thrown again
 * with the same number and code plus a note on which password setting was tried.
 */
#include "store/ProgramDatabase.h"

#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "store/SettingsReadings.h"

#include <sqlite3.h>

namespace ProgramDatabase {

std::unique_ptr<Db> open() {
    const QString file = Paths::databaseFile();
    // Looked at first: a link there is never followed, and a named pipe never
    // waited on.
    const FileSystem::Entry found = FileSystem::look(file);
    if (!found.exists())
        throw DbError(DbError::General,
                      QStringLiteral("Could not find the database file %1 in the data folder '%2'.")
                          .arg(QLatin1String(Paths::DatabaseName), Paths::dataDir()));
    if (found.kind == FileSystem::Kind::Link)
        throw DbError(DbError::General,
                      QStringLiteral("The database file '%1' is a link, which the program does "
                                     "not follow: put the database file itself there.")
                          .arg(file));
    if (found.kind != FileSystem::Kind::File)
        throw DbError(DbError::General,
                      QStringLiteral("The database file '%1' is %2, not an ordinary file: it is "
                                     "not a database of this program. Put the office's database "
                                     "file there in its place.")
                          .arg(file, FileSystem::kindText(found.kind)));
    const QString password = Settings::databasePassword();
    try {
        return Db::open(file, password);
    } catch (const DbError& e) {
        // Which password was tried, and why, where that may be the cause.
        if ((e.code() & 0xff) != SQLITE_NOTADB ||
            !e.description().contains(QLatin1String("password")))
            throw;
        throw DbError(
            e.number(),
            e.description() + u' ' +
                SettingsReadings::databasePasswordTried(Paths::settingsFile(), Settings::text()),
            e.code());
    }
}

} // namespace ProgramDatabase
