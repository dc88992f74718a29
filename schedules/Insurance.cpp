/*
 * Reads the insurance list from the staff register and writes the grid into the bima.xls template.
 * exportSchedule checks the grid, opens the template in stop-and-report mode, reads the office row
 * inside a step and passes it to fillSchedule. fillSchedule writes the office header only when an
 * office row was found. It then writes one sheet row per grid row from FirstDataRow, giving each
 * cell its value, font, size and border. Below the last row come the column totals, and H13 gets
 * twice the monthly total. The first failed step ends the fill.
 */
#include "schedules/Insurance.h"

#include "platform/Db.h"
#include "platform/LegacyFontNames.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "schedules/ScheduleCommon.h"
#include "store/StoredForms.h"

using namespace ScheduleCommon;

namespace Insurance {

namespace {

// Looked up once, when the file's statics are initialized, and used for every cell except the name
// column.
const QString Fontasy = LegacyFontNames::fontasy();

enum SheetColumn { A = 1, B, C, D, E, F, G, H };

bool size(TemplateWorkbook& run, const CellRef& at, double points) {
    return run.step([&](Workbook& b) { b.SetCellFont(at, FontAttribute::Size, points); });
}

// Value, font name, size and border, in that order.
bool putRowCell(TemplateWorkbook& run, const CellRef& at, const QString& text,
                const QString& fontName, double points) {
    // Short-circuits: a failing step skips the later ones, and the false return tells the caller
    // to stop.
    return put(run, at, text) && font(run, at, fontName) && size(run, at, points) && frame(run, at);
}

} // namespace

QStringList captions() {
    return {QStringLiteral("l;=g+="),           QStringLiteral("kb"),
            QStringLiteral("gfd, y/"),          QStringLiteral("aLdf kl/rokq g+="),
            QStringLiteral("dfl;s tnaaf^"),     QStringLiteral("yk"),
            QStringLiteral("hDdf s§L "),        QStringLiteral("sf]*"),
            QStringLiteral("sDKo'^/ sf]* g+="), QStringLiteral("s}lkmot")};
}

void fetchRows(Db& db, QList<QStringList>& rows) {
    const int first = int(rows.size());
    // In SQL, skaj <> '2' is not true for NULL, so rows with no skaj value are left out as well.
    // Rows without a name are skipped below and take no serial.
    ResultSet rs = db.query(QStringLiteral(
        "SELECT tPost, tName, Computer_Code, sarbadhikbimarakam FROM tbl_StaffInformation "
        "WHERE skaj <> '2' ORDER BY nOrder, rowid"));
    for (; !rs.eof(); rs.next()) {
        const QString name = rs.text(1);
        if (name.isEmpty())
            continue;
        // The stored amount fills both the monthly and the additional column unchanged. The total
        // column gets NumberText of twice its value: "500" gives NumberText(1000).
        const QString amount = rs.text(3);
        rows << QStringList{QString::number(rows.size() - first + 1),
                            rs.text(0),
                            FromEscapedText(name),
                            rs.text(2),
                            amount,
                            amount,
                            NumberText(2 * Val(amount)),
                            QString(),
                            QString(),
                            QString()};
    }
}

Office readOffice(Db& db) {
    Office office;
    ResultSet rs = db.query(QStringLiteral("SELECT tOfficeName, tAddress, tSabadhikBimaCode, "
                                           "tBimaBankDetail FROM tblAccountantInfo"));
    // With no office row, `present` stays false and fillSchedule writes no header. When there are
    // rows, only the first one is read.
    if (rs.eof())
        return office;
    office.present = true;
    office.name = FromEscapedText(rs.text(0));
    office.address = FromEscapedText(rs.text(1));
    office.code = rs.text(2);
    office.bank = FromEscapedText(rs.text(3));
    return office;
}

void fillSchedule(TemplateWorkbook& run, const GridSnapshot& grid, const Office& office,
                  const QString& year, const QString& monthName) {
    if (office.present) {
        // Fixed template positions. C11 joins the trimmed year and the month name with a space,
        // and H9 holds the month's number.
        const QString cells[][2] = {
            {QStringLiteral("C8"), office.name},
            {QStringLiteral("C9"), office.address},
            {QStringLiteral("C10"), office.code},
            {QStringLiteral("C11"), Trim(year) + QLatin1Char(' ') + monthName},
            {QStringLiteral("C13"), office.bank},
            {QStringLiteral("H8"), year},
            {QStringLiteral("H9"), GetMonthNumber(monthName)},
        };
        for (const auto& cell : cells)
            if (!put(run, CellRef(cell[0]), cell[1]))
                return;
    }
    double sumE = 0, sumF = 0, sumG = 0;
    // Grid row 0 is not data, so n rows go to sheet rows from FirstDataRow on: with 3 data rows
    // they fill rows 21 to 23, and the totals go to row 24.
    const int n = grid.rowCount() - 1;
    for (int i = 1; i <= n; ++i) {
        const int r = FirstDataRow + i - 1;
        const CellRef a(r, A);
        if (!run.step([&](Workbook& b) { b.PutCell(a, double(i)); }) || !font(run, a, Fontasy) ||
            !size(run, a, 9) || !frame(run, a))
            return;
        if (!putRowCell(run, CellRef(r, B), Trim(grid.text(i, ColPost)), Fontasy, 9) ||
            !putRowCell(run, CellRef(r, C), Trim(grid.text(i, ColName)), LegacyFontNames::preeti(),
                        11) ||
            !putRowCell(run, CellRef(r, D), Trim(grid.text(i, ColCode)), Fontasy, 9))
            return;
        const CellRef e(r, E);
        // The E total is read back from the written cell through addCellTo. The F and G totals
        // instead add the grid texts by Val.
        if (!putRowCell(run, e, FormatAmountText(Trim(grid.text(i, ColMonthly))), Fontasy, 9) ||
            !run.addCellTo(sumE, e))
            return;
        if (!putRowCell(run, CellRef(r, F), FormatAmountText(Trim(grid.text(i, ColAdditional))),
                        Fontasy, 9))
            return;
        sumF += Val(Trim(grid.text(i, ColAdditional)));
        if (!putRowCell(run, CellRef(r, G), FormatAmountText(Trim(grid.text(i, ColTotal))), Fontasy,
                        9))
            return;
        sumG += Val(Trim(grid.text(i, ColTotal)));
        const CellRef h(r, H);
        // Column H gets only font, border and size, with no value.
        if (!font(run, h, Fontasy) || !frame(run, h) || !size(run, h, 9))
            return;
    }
    const int totals = FirstDataRow + n;
    const std::pair<int, double> sums[] = {{E, sumE}, {F, sumF}, {G, sumG}};
    for (const auto& [col, sum] : sums)
        if (!font(run, CellRef(totals, col), Fontasy) ||
            !put(run, CellRef(totals, col), FormatAmount(sum)))
            return;
    // H13 gets twice the monthly total; its font is set only when that value was written.
    const CellRef h13(13, H);
    if (put(run, h13, FormatAmount(2 * sumE)))
        font(run, h13, Fontasy);
}

QString exportSchedule(Db& db, const GridSnapshot& grid, const QString& year,
                       const QString& monthName, const TemplateWorkbook::FailureReport& report) {
    // When listsRowsToExport returns false, no template is opened and empty text is returned.
    if (!listsRowsToExport(grid, ColSerial, report))
        return QString();
    TemplateWorkbook run(FailureMode::StopWithMessage, report);
    if (!run.OpenTemplate(QStringLiteral("bima.xls")))
        return QString();
    Office office;
    // Without the office's insurance columns the export ends here, the
    // template shown unwritten.
    if (!run.step([&](Workbook&) { office = readOffice(db); }))
        return run.ReleaseWorkbook();
    fillSchedule(run, grid, office, year, monthName);
    return run.ReleaseWorkbook();
}

} // namespace Insurance
