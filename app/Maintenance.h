#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class Db;

// The main window's one-step maintenance commands, without the window.
namespace Maintenance {

// The two day-rule menu marks; both start cleared at each load of the main window
// and show the choice made since then, not the stored value.
struct DayRuleMarks {
    bool thirty = false;
    bool annual = false;
};
void applyThirtyDaysRule(Db& d, DayRuleMarks& marks);
void applyAnnualRule(Db& d, DayRuleMarks& marks);

void daysController(Db& d);    // every staff row's salary days to 30
void refreshRationDays(Db& d); // ration days to 0
void refreshBhattaDays(Db& d); // additional days to 0
void refreshBimaAmount(Db& d); // office insurance amount into rows with more than 15 days

// The staff register's grade-scale check: the message naming the first post whose
// stored grade rate still equals its outdated amount, or empty text when none does.
QString gradeScaleMistake(Db& d);

// Deletes every pay record and staff record. On a failure the rest is skipped;
// when the pay-record table was missing it is created again and the caller says
// "Try Again".
struct RefreshOutcome {
    bool ok = false;
    QString message; // what the window shows
    bool tryAgain = false;
};
RefreshOutcome refreshData(Db& d);

// The backup copy's file name for a moment: TolvanemarkDb<mmddyyyy>_<hhmmss>.db
QString backupFileName(const QDateTime& at);
// Copies the open database into BackupData (made when missing), replacing a copy
// of the same name; returns the copy's path.
QString backupCopy(Db& d, const QDateTime& at = QDateTime::currentDateTime());

// Writes the desktop launcher TolvanemarkDesk.desktop, with the picture iconFile
// (none when empty); returns its path.
QString createShortcut(const QString& targetProgram, const QString& desktopDir,
                       const QString& iconFile);

} // namespace Maintenance
