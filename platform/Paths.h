#pragma once

#include <QString>
#include <QStringList>

// Where the program's files live. The program folder holds the database, the
// settings file, the calendar table, the templates, the font files and BackupData.
namespace Paths {

// The executable's folder when it holds the database file, else the user's data
// folder. Tests and the benchmark point it elsewhere with setProgramDir().
QString programDir();
void setProgramDir(const QString& dir);
// The folders programDir() looks in for the database, in its order.
QStringList databaseFolders();

// The folder of the built program (where the shipped files are).
QString installDir();

QString databaseFile(); // Tolvanemarkdb.db
QString settingsFile(); // Tolvanemark.conf
QString backupDir();    // BackupData
QString templatesDir(); // templates
QString calendarFile(); // bs_calendar.csv
QString lockFile();     // marks the running instance

// A file shipped beside the program: the program folder's copy when present,
// else the install folder's.
QString shippedFile(const QString& name);

} // namespace Paths
