/*
 * Builds the code-number list from the staff register and exports its ticked rows into the
 * protected sanketno.xls template. fetchRows fills the grid with every employee who has an English
 * name, each row marked Ticked. exportList refuses when no grid row is ticked, opens the protected
 * template in stop-and-report mode, reads the office's English name inside a step and hands it to
 * fillList, then protects the sheet again. A failed step stops the run, so nothing after it is
 * written, and the closing sendMessage text is shown only for a finished run that produced a file.
 */
#include "schedules/CodeNumbers.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "platform/Settings.h"
#include "schedules/RetirementFund.h"
#include "schedules/ScheduleCommon.h"
#include "store/EngPostNames.h"

using namespace ScheduleCommon;

namespace CodeNumbers {

QStringList captions() {
    return {QString(),
            QStringLiteral("S.N."),
            QStringLiteral("Computer Code"),
            QStringLiteral("Designation"),
            QStringLiteral("Name"),
            QStringLiteral("Sanket No"),
            QString()};
}

// Only the first row by rowid whose code is NULL is looked at. If that employee has no English
// name, nothing is returned even when a later NULL-coded employee has one. An empty-string code is
// not NULL in SQL, so it is never reported here.
std::optional<QString> missingCodeMessage(Db& db) {
    ResultSet rs = db.query(QStringLiteral("SELECT tSanketNo, tPost, tEngName FROM "
                                           "tbl_StaffInformation WHERE tSanketNo IS NULL "
                                           "ORDER BY rowid LIMIT 1"));
    if (rs.eof() || rs.text(2).isEmpty())
        return std::nullopt;
    EngPostNames posts(db);
    return QStringLiteral("PLEASE ENTER SANKET NO FOR ") + posts.of(rs.text(1)) + QLatin1Char(' ') +
           Trim(rs.text(2)).toUpper() +
           QStringLiteral(" in information entry form.\r\n You can find sanket no from ") +
           Settings::value(Settings::SanketLookupAddress);
}

void fetchRows(Db& db, QList<QStringList>& rows) {
    EngPostNames posts(db);
    // Serials count from 1 within this call: with 3 rows already in `rows`, the first appended row
    // gets 3 - 3 + 1 = 1. Rows skipped for a missing name take no serial.
    const int first = int(rows.size());
    ResultSet rs = db.query(QStringLiteral("SELECT tPost, tEngName, Computer_Code, tSanketNo FROM "
                                           "tbl_StaffInformation ORDER BY nOrder, rowid"));
    for (; !rs.eof(); rs.next()) {
        const QString name = rs.text(1);
        if (name.isEmpty())
            continue;
        rows << QStringList{QString(),  QString::number(rows.size() - first + 1),
                            rs.text(2), posts.of(rs.text(0)),
                            name,       rs.text(3),
                            Ticked};
    }
}

QString sendMessage() {
    return QStringLiteral("Please Send This Excel File To email: ") +
           Settings::value(Settings::SanketMailAddress) + QStringLiteral("\r\n") +
           Settings::value(Settings::SupportLine);
}

void fillList(TemplateWorkbook& run, const GridSnapshot& grid, const QString& engOfficeName) {
    const QString comicSans = QStringLiteral("Comic Sans MS");
    const QString office = Trim(engOfficeName);
    int r = FirstDataRow;
    // Grid row 0 is passed over. Column A gets the grid row index g, not a running count: with
    // only grid rows 1 and 3 ticked, sheet rows 3 and 4 show 1 and 3.
    for (int g = 1; g < grid.rowCount(); ++g) {
        if (Trim(grid.text(g, ColFlag)) != Ticked)
            continue;
        const QString values[] = {QString(),
                                  Trim(grid.text(g, ColComputerCode)),
                                  Trim(grid.text(g, ColDesignation)),
                                  Trim(grid.text(g, ColName)),
                                  FormatAmountText(Trim(grid.text(g, ColCode))),
                                  office};
        for (int c = 0; c < 6; ++c) {
            const CellRef at(r, c + 1);
            const bool written = c == 0 ? run.step([&](Workbook& b) { b.PutCell(at, double(g)); })
                                        : put(run, at, values[c]);
            // The first failing write, font or border step ends the fill. The later rows stay
            // unwritten and the columns are not auto-fitted.
            if (!written || !font(run, at, comicSans) || !frame(run, at))
                return;
        }
        ++r;
    }
    run.step([](Workbook& b) { b.AutoFitUsedColumns(); });
}

QString exportList(Db& db, const GridSnapshot& grid,
                   const std::function<void(const QString&)>& inform,
                   const TemplateWorkbook::FailureReport& report) {
    bool ticked = false;
    for (int g = 1; g < grid.rowCount() && !ticked; ++g)
        ticked = Trim(grid.text(g, ColFlag)) == Ticked;
    if (!ticked) {
        inform(NothingTickedMessage);
        return QString();
    }
    TemplateWorkbook run(FailureMode::StopWithMessage, report);
    if (!run.OpenProtectedTemplate(QStringLiteral("sanketno.xls"),
                                   [&] { inform(RetirementFund::wrongTemplateMessage()); }))
        return run.ReleaseWorkbook();
    QString office;
    // Reading the name inside a step sends a database failure through the run's stop-and-report
    // handling. Such a failure skips both the fill and the sheet protection.
    if (run.step([&](Workbook&) {
            office = db.scalar(QStringLiteral("SELECT tEngOfficeName FROM tblAccountantInfo"))
                         .toString();
        })) {
        fillList(run, grid, office);
        run.ProtectSheet();
    }
    const bool finished = !run.stopped();
    const QString path = run.ReleaseWorkbook();
    // Without a stored address there is nobody to send the file to.
    if (finished && !path.isEmpty() &&
        !Trim(Settings::value(Settings::SanketMailAddress)).isEmpty())
        inform(sendMessage());
    return path;
}

} // namespace CodeNumbers
