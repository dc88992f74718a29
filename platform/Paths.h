#pragma once

#include <QString>
#include <QStringList>

// Where the program's files live. The data folder holds the office's database,
// its settings file and BackupData; no build, test or update ever writes there.
// The install folder holds what the build makes: the program, the shipped empty
// database, the calendar table and the templates. The data folder's templates
// folder holds the office's own templates, each used in place of the program's
// file of its name (WorkbookTemplate::fileFor).
namespace Paths {

// Names the data folder in the environment; the command-line option
// --data-dir FOLDER comes before it.
inline constexpr const char* DataDirVariable = "TOLVANEMARK_DATA_DIR";
inline constexpr const char* DataDirOption = "--data-dir";

// The names of the office's files in the data folder (and beside the program,
// where versions before it kept them).
inline constexpr const char* DatabaseName = "Tolvanemarkdb.db";
inline constexpr const char* SettingsName = "Tolvanemark.conf";
inline constexpr const char* BackupsName = "BackupData";
inline constexpr const char* LockName = "Tolvanemark.lock";

// The data folder: the one set by setDataDir() (the command-line option,
// tests, the benchmark), else the environment's, else Tolvanemark in the
// user's data folder (~/.local/share/Tolvanemark).
QString dataDir();
void setDataDir(const QString& dir);
// Sets the data folder from --data-dir FOLDER or --data-dir=FOLDER among the
// arguments. False, with the reason in error, when the option has no folder.
bool useDataDirOption(const QStringList& arguments, QString* error);

// The folder of the built program (where the shipped files are).
QString installDir();
// The empty database the build makes; first start copies it into the data folder.
QString shippedDatabase();
// Where versions before the data folder kept the database, its settings and
// backups: beside the program, or the folder set for tests (empty: beside
// the program).
QString earlierDataDir();
void setEarlierDataDir(const QString& dir);

QString databaseFile();    // Tolvanemarkdb.db
QString settingsFile();    // Tolvanemark.conf
QString backupDir();       // BackupData
QString templatesDir();    // the program's templates
QString ownTemplatesDir(); // the office's own: templates in the data folder
// Tests point the program's templates at a folder of their own; empty gives
// back the install folder's.
void setTemplatesDir(const QString& dir);
QString calendarFile(); // bs_calendar.csv
QString lockFile();     // marks the running instance

// A file shipped beside the program: the data folder's copy when present,
// else the install folder's.
QString shippedFile(const QString& name);

} // namespace Paths
