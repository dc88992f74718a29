/*
 * Carries out the main window's one-step maintenance commands against the open database. These
 * commands toggle the stored thirty-day switch along with the caller's two menu marks, run bulk
 * updates over staff rows, check grade scales and clear pay and staff data. They also write a
 * backup copy and a desktop launcher. Each function takes its Db from the caller and keeps no
 * state of its own. Database failures reach the caller as exceptions, except in refreshData, which
 * turns them into a RefreshOutcome.
 */
#include "app/Maintenance.h"

#include "platform/Db.h"
#include "platform/NumberText.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "store/Lookups.h"
#include "store/SchemaUpgrade.h"
#include "store/StoredForms.h"
#include "store/StoredSettings.h"

#include "platform/ProgramError.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

namespace Maintenance {

// The single writer of the day-rule choice: true stores the thirty-day rule, false the annual one.
static void storeThirtyDaysRule(Db& d, bool thirty) {
    StoredSettings::setSwitch(d, StoredSettings::Key::ThirtyDaysRule, thirty);
}

// A toggle on the thirty mark. From the cleared marks {thirty=false, annual=false} it stores true
// and leaves {true,false}; choosing it again stores false and leaves {false,true}. The switch is
// stored before the marks change, so a throwing store leaves the marks as they were.
void applyThirtyDaysRule(Db& d, DayRuleMarks& marks) {
    if (marks.thirty) {
        storeThirtyDaysRule(d, false);
        marks.thirty = false;
        marks.annual = true;
    } else {
        storeThirtyDaysRule(d, true);
        marks.thirty = true;
        marks.annual = false;
    }
}

// The mirror of applyThirtyDaysRule. From {false,false} it stores false, giving {thirty=false,
// annual=true}; again, it stores true, giving {true,false}. After either call the two marks are
// opposite.
void applyAnnualRule(Db& d, DayRuleMarks& marks) {
    if (marks.annual) {
        storeThirtyDaysRule(d, true);
        marks.annual = false;
        marks.thirty = true;
    } else {
        storeThirtyDaysRule(d, false);
        marks.annual = true;
        marks.thirty = false;
    }
}

void daysController(Db& d) {
    // No WHERE: every staff row is set to 30, whatever it held.
    d.execute(QStringLiteral("update tbl_StaffInformation set nDays=30"));
}

void refreshRationDays(Db& d) {
    d.execute(QStringLiteral("Update tbl_StaffInformation set rationDay=0"));
}

void refreshBhattaDays(Db& d) {
    d.execute(QStringLiteral("Update tbl_StaffInformation set atiriktadays=0"));
}

void refreshBimaAmount(Db& d) {
    // The amount is read once, turned into text by NumberText and bound as a parameter. A row with
    // exactly 15 days keeps its old amount.
    d.execute(QStringLiteral("UPDATE tbl_StaffInformation SET sarbadhikbimarakam=? WHERE nDays>15"),
              {NumberText(GetBimaAmount(d))});
}

QString gradeScaleMistake(Db& d) {
    QStringList posts;
    {
        // The post names are gathered and the result set is released at the end of this block,
        // before the lookups below query the same connection.
        ResultSet rs = d.query(QStringLiteral("SELECT * FROM tbl_gradeScale"));
        for (; !rs.eof(); rs.next())
            posts << rs.text(QStringLiteral("tPost"));
    }
    for (const QString& post : posts) {
        // The first post in the table's order whose stored rate equals its outdated amount ends
        // the search, and later posts are not checked. An empty table gives empty text.
        if (GetOutdatedGradeAmount(post) == GetGradeScale(d, post)) {
            const QString e = GetEngPostName(d, post);
            return QStringLiteral("Mistake Grade Entry of ") + e +
                   QStringLiteral(".So Please check and update grade scale of ") + e +
                   QStringLiteral(".") + QLatin1Char('\n') +
                   QStringLiteral("Steps: 1)GoTo Setup Menu. ") + QLatin1Char('\n') +
                   QStringLiteral("2.GoTo GradeScale Fix.");
        }
    }
    return {};
}

RefreshOutcome refreshData(Db& d) {
    RefreshOutcome out;
    try {
        // Pay records go first; if that delete throws, the staff rows are left untouched.
        d.execute(QStringLiteral("Delete from tbl_SalaryRecord"));
        d.execute(QStringLiteral("DELETE FROM tbl_StaffInformation"));
    } catch (const Failure& e) {
        out.message = e.numberedText();
        // The repair decides from the failure whether to act, and its answer alone sets tryAgain;
        // ok stays false either way.
        out.tryAgain = SchemaUpgrade::RepairSalaryRecordTable(d, e);
        return out;
    }
    out.ok = true;
    out.message = QStringLiteral("Data Cleared Successfully");
    return out;
}

QString backupFileName(const QDateTime& at) {
    // At 14:07:09 the time part is "_140709". Two backups in the same second share a name, and the
    // later one replaces the earlier.
    return QStringLiteral("TolvanemarkDb") + at.toString(QStringLiteral("MMddyyyy")) +
           QLatin1Char('_') + at.toString(QStringLiteral("HHmmss")) + QStringLiteral(".db");
}

QString backupCopy(Db& d, const QDateTime& at) {
    const QString dir = Paths::backupDir();
    // mkpath also returns true when the folder already exists.
    if (!QDir().mkpath(dir))
        throw ProgramError(QStringLiteral("Could not create the backup folder '%1'.").arg(dir));
    // The copies hold the whole payroll: their folder is its owner's only.
    QFile::setPermissions(dir,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString target = QDir(dir).filePath(backupFileName(at));
    // Written beside the target first, so a failed copy never leaves half a file
    // under the backup's name.
    const QString partial = target + QStringLiteral(".part");
    // A .part file left by an earlier failed copy is cleared before the new one is written.
    QFile::remove(partial);
    try {
        // On a database failure the partial file is removed and the same exception is rethrown
        // unchanged.
        d.backupTo(partial);
    } catch (const Failure&) {
        QFile::remove(partial);
        throw;
    }
    // QFile::rename refuses to overwrite an existing file, so an older copy of the same name is
    // removed first.
    QFile::remove(target);
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        throw ProgramError(QStringLiteral("Could not write the backup '%1'.").arg(target));
    }
    return target;
}

QString createShortcut(const QString& targetProgram, const QString& desktopDir,
                       const QString& iconFile) {
    // The result is not checked here; a folder that cannot be made shows up as the open failure
    // below.
    QDir().mkpath(desktopDir);
    const QString path = QDir(desktopDir).filePath(QStringLiteral("TolvanemarkDesk.desktop"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw ProgramError(QStringLiteral("Could not write the shortcut '%1'.").arg(path));
    QTextStream out(&f);
    // Backslashes are doubled before quotes are escaped, so the backslash added for a quote is not
    // doubled again: a"b becomes "a\"b".
    auto quoted = [](QString s) {
        s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        s.replace(QLatin1Char('"'), QLatin1String("\\\""));
        return QLatin1Char('"') + s + QLatin1Char('"');
    };
    out << "[Desktop Entry]\n"
        << "Type=Application\n"
        << "Name=Tolvanemark\n"
        << "Exec=" << quoted(targetProgram) << "\n";
    // An empty iconFile writes no Icon line at all.
    if (!iconFile.isEmpty())
        out << "Icon=" << iconFile << "\n";
    out << "Terminal=false\n";
    out.flush();
    f.close();
    // The owner's execute bit is added only after the file is closed.
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return path;
}

} // namespace Maintenance
