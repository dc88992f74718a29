/*
 * Reads everyone with a retirement-fund amount from the staff register and writes the grid into
 * the protected sanketno.xls template. exportList opens the template in skip-and-go-on mode, where
 * a failed step is passed over, so fillList checks no results. fillList writes a heading row, then
 * each grid row from FirstDataRow with the amount columns reformatted, then the two column totals
 * on the row below. wrongTemplateMessage is also the refusal text of the code-number export.
 */
#include "schedules/RetirementFund.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "platform/Settings.h"
#include "schedules/ScheduleCommon.h"
#include "store/EngPostNames.h"

using namespace ScheduleCommon;

namespace RetirementFund {

QStringList captions() {
    return {QStringLiteral("S.N."),
            QStringLiteral("Computer Code"),
            QStringLiteral("Nirbrittibharan Code"),
            QStringLiteral("Rank"),
            QStringLiteral("Name"),
            QStringLiteral("Amount"),
            QStringLiteral("Double Amount")};
}

QStringList sheetCaptions() {
    QStringList c = captions();
    // Only the doubled column's caption on the sheet differs from the grid's.
    c[ColDouble] = QStringLiteral("Doubled Amount");
    return c;
}

void fetchRows(Db& db, QList<QStringList>& rows) {
    // The columns come with the staff register's first opening: before it
    // nobody has been entered, so nobody pays.
    for (const char* column : {"Computer_Code", "nNirbrittibharan", "officialno"})
        if (!db.columnExists(QStringLiteral("tbl_StaffInformation"), QLatin1String(column)))
            return;
    EngPostNames posts(db);
    const int first = int(rows.size());
    // Ordered by rowid alone. The IS NOT NULL and <> 0 conditions drop employees with no amount.
    ResultSet rs = db.query(
        QStringLiteral("SELECT Computer_Code, tPost, tEngName, nNirbrittibharan, officialno FROM "
                       "tbl_StaffInformation WHERE nNirbrittibharan IS NOT NULL AND "
                       "nNirbrittibharan <> 0 ORDER BY rowid"));
    for (; !rs.eof(); rs.next()) {
        const QString name = rs.text(2);
        if (name.isEmpty())
            continue;
        const QString amount = rs.text(3);
        // The doubled column is NumberText of twice the amount: "750" gives NumberText(1500).
        rows << QStringList{QString::number(rows.size() - first + 1),
                            rs.text(0),
                            rs.text(4),
                            posts.of(rs.text(1)),
                            name,
                            amount,
                            NumberText(2 * Val(amount))};
    }
}

QString wrongTemplateMessage() {
    return QStringLiteral("Wrong Sanket No excel file.Please update excel file first from ") +
           Settings::value(Settings::TemplateUpdateAddress) + QStringLiteral(".Then Try Again");
}

void fillList(TemplateWorkbook& run, const GridSnapshot& grid) {
    const QStringList heads = sheetCaptions();
    for (int c = 0; c < heads.size(); ++c) {
        put(run, CellRef(HeadingRow, c + 1), heads.at(c));
        frame(run, CellRef(HeadingRow, c + 1));
    }
    const QString comicSans = QStringLiteral("Comic Sans MS");
    double amounts = 0, doubles = 0;
    int r = FirstDataRow;
    for (int g = 1; g < grid.rowCount(); ++g, ++r) {
        for (int c = 0; c < ColumnCount; ++c) {
            const CellRef at(r, c + 1);
            QString text = Trim(grid.text(g, c));
            // Columns from ColAmount on are reformatted as amounts before writing.
            if (c >= ColAmount)
                text = FormatAmountText(text);
            put(run, at, text);
            font(run, at, comicSans);
            frame(run, at);
            // Both totals add the values read back from the written cells.
            if (c == ColAmount)
                run.addCellTo(amounts, at);
            if (c == ColDouble)
                run.addCellTo(doubles, at);
        }
    }
    // After the loop r is one past the last data row, so with two grid rows the totals land two
    // rows below FirstDataRow.
    put(run, CellRef(r, ColAmount + 1), FormatAmount(amounts));
    put(run, CellRef(r, ColDouble + 1), FormatAmount(doubles));
    run.step([](Workbook& b) { b.AutoFitUsedColumns(); });
}

QString exportList(const GridSnapshot& grid, const std::function<void(const QString&)>& refuse,
                   const TemplateWorkbook::FailureReport& report) {
    // When listsRowsToExport returns false, no template is opened and empty text is returned.
    if (!listsRowsToExport(grid, ColSerial, report))
        return QString();
    // A template that cannot be read is reported with its number and the
    // file it names; only a copy that is not the protected one is refused
    // with the address where the right one is had.
    TemplateWorkbook run(FailureMode::SkipFailedStep, report);
    if (!run.OpenProtectedTemplate(QStringLiteral("sanketno.xls"),
                                   [&] { refuse(wrongTemplateMessage()); }))
        return QString();
    fillList(run, grid);
    return run.ReleaseWorkbook();
}

} // namespace RetirementFund
