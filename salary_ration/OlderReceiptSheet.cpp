/*
 * Copies the older pay sheet grid into the receipt template. fill writes the year and month
 * heading, then sends each grid row below the header through writeLine, which maps grid columns to
 * sheet columns and adds the summed ones into running totals. writeTotals writes those totals on
 * the row below. Columns D to DY are then autofitted and the columns of unticked print options
 * hidden. Every workbook action goes through run.step. exportSheet stores the print options before
 * it opens the template.
 */
#include "salary_ration/OlderReceiptSheet.h"

#include "platform/CellAddress.h"
#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "salary_export/PaySheetSnapshot.h"
#include "salary_ration/OlderPaySheet.h"

#include "platform/ProgramError.h"
#include <vector>

using namespace OlderPaySheet;

namespace OlderReceiptSheet {

namespace {

// Being constexpr, it lets FirstSum, LastSum and the map's sheet columns be computed at compile
// time.
constexpr int col(const char* letters) {
    return CellAddress::column(letters);
}

// Sheet column, grid column (-1: nothing written), summed.
struct Mapping {
    int sheet;
    int grid;
    bool summed;
};
// Kept apart from -1 and from every grid column, so it takes neither the plain copy nor the skip.
constexpr int GradeSum = -2; // E: old and new grade added as numbers

// L and U are only framed. S takes the fund loan, placed after the total deduction. Signature and
// remarks are never copied.
const std::vector<Mapping>& columnMap() {
    static const std::vector<Mapping> map = {
        {col("A"), ColSerial, false},
        {col("B"), ColPost, false},
        {col("C"), ColName, false},
        {col("D"), ColSalaryScale, true},
        {col("E"), GradeSum, true},
        {col("F"), ColPf, true},
        {col("G"), ColPoshak, true},
        {col("H"), ColDashain, true},
        {col("I"), ColMahangi, true},
        {col("J"), ColGross, true},
        {col("K"), ColPfWithAddition, true},
        {col("L"), -1, false},
        {col("M"), ColParishramikKar, true},
        {col("N"), ColKarmachariKar, true},
        {col("O"), ColSports, true},
        {col("P"), ColAtiriktaKar, true},
        {col("Q"), ColNaLaKosh, true},
        {col("R"), ColTotalDeduction, true},
        {col("S"), ColPfLoan, true},
        {col("T"), ColNetPay, true},
        {col("U"), -1, false},
    };
    return map;
}

// The totals vector is indexed by sheet column minus D; every summed column lies in D to T, which
// is 17 slots.
constexpr int FirstSum = col("D");
constexpr int LastSum = col("T");

void writeLine(TemplateWorkbook& run, const GridSnapshot& grid, int r, int sheetRow,
               std::vector<double>& sums) {
    // A grid row whose serial cell is empty is a branch heading. If the step that reads it fails,
    // the whole row is skipped.
    bool heading = false;
    if (!run.step([&](Workbook&) { heading = grid.cell(r, ColSerial).isEmpty(); }))
        return;
    // A heading gets only its trimmed branch name in C, set bold and underlined, with no frames
    // and no sums.
    if (heading) {
        const CellRef at(sheetRow, col("C"));
        run.step([&](Workbook& b) { b.PutCell(at, Trim(grid.cell(r, ColName))); });
        run.step([&](Workbook& b) { b.SetCellFont(at, FontAttribute::Bold, true); });
        run.step([&](Workbook& b) { b.SetCellFont(at, FontAttribute::Underline, true); });
        return;
    }
    for (const Mapping& m : columnMap()) {
        const CellRef at(sheetRow, m.sheet);
        if (m.grid == GradeSum)
            run.step([&](Workbook& b) {
                // The grades are added as numbers, so "500.00" and "0" put 500 in E.
                b.PutCell(at, Val(Trim(grid.cell(r, ColOldGrade))) +
                                  Val(Trim(grid.cell(r, ColNewGrade))));
            });
        else if (m.grid >= 0)
            run.step([&](Workbook& b) { b.PutCell(at, Trim(grid.cell(r, m.grid))); });
        run.step([&](Workbook& b) { b.FrameCell(at); });
        if (m.summed)
            run.addCellTo(sums[m.sheet - FirstSum], at);
    }
}

// C gets the label and the summed columns get their formatted totals, set non-bold. L and U are
// framed only, and A and B are left as they are.
void writeTotals(TemplateWorkbook& run, const std::vector<double>& sums, int sheetRow) {
    for (const Mapping& m : columnMap()) {
        const CellRef at(sheetRow, m.sheet);
        if (m.sheet == col("C") || m.summed) {
            const QString value =
                m.summed ? FormatAmount(sums[m.sheet - FirstSum]) : QStringLiteral("s'n hDdf");
            run.step([&](Workbook& b) { b.PutCell(at, value); });
            run.step([&](Workbook& b) { b.SetCellFont(at, FontAttribute::Bold, false); });
            run.step([&](Workbook& b) { b.FrameCell(at); });
        } else if (m.grid < 0) {
            run.step([&](Workbook& b) { b.FrameCell(at); }); // L and U
        }
    }
}

} // namespace

QString templateFile() {
    return QStringLiteral("salary_ration_receipt.xls");
}

// Keeps the first stored row, with Null or missing values as 0. The owned flags are then set by
// case-insensitive name, matching from the last column backwards, and names not found are
// appended. The table is emptied and the single row inserted inside one transaction.
void StorePrintOptions(Db& db, const Options& o) {
    Transaction t(db);
    // The columns this form does not own keep what the salary form stored.
    QStringList columns;
    QVariantList values;
    {
        ResultSet rs = db.query(QStringLiteral("SELECT * FROM tbl_DefaultPrint"));
        for (int i = 0; i < rs.columnCount(); ++i) {
            columns << rs.columnName(i);
            const QVariant v = rs.eof() ? QVariant() : rs.field(i);
            values << (v.isValid() ? v : QVariant(0));
        }
    }
    const std::pair<const char*, bool> owned[] = {
        {"KasamSapati", o.chkPrintKasamSapati},     {"SportsKosh", o.chkPrintSportsKar},
        {"MahangiBhatta", o.chkPrintMahangi},       {"AtiriktaKar", o.chkPrintAtiriktaKar},
        {"KarmachariKar", o.chkPrintKarmachariKar}, {"PoshakBhatta", o.chkPrintPoshakBhatta},
        {"DashainKharcha", o.chkDashainKharcha}};
    for (const auto& [name, ticked] : owned) {
        qsizetype i = columns.size() - 1;
        while (i >= 0 && columns.at(i).compare(QLatin1String(name), Qt::CaseInsensitive) != 0)
            --i;
        if (i < 0) {
            columns << QLatin1String(name);
            values << int(ticked);
        } else {
            values[i] = int(ticked);
        }
    }
    db.execute(QStringLiteral("DELETE FROM tbl_DefaultPrint"));
    db.insertRow(QStringLiteral("tbl_DefaultPrint"), columns, values);
    t.commit();
}

void fill(TemplateWorkbook& run, const GridSnapshot& grid, const Options& o) {
    run.step([&](Workbook& b) {
        b.PutCell(CellRef(4, 1), Trim(o.txt_Year) + QLatin1Char(' ') + Trim(o.cmbEngMonth) +
                                     QStringLiteral(" dlxgfsf] tnaL ekf{O{ "));
    });
    std::vector<double> sums(LastSum - FirstSum + 1, 0.0);
    const int n = grid.rowCount();
    // Row 0 is the header and is skipped. The stop check between rows ends the copy after a
    // stopping failure.
    for (int r = 1; r < n && !run.stopped(); ++r)
        writeLine(run, grid, r, r + FirstDataRow - 1, sums);
    // For n grid rows, rows 1 to n-1 fill FirstDataRow to FirstDataRow+n-2, so the totals land on
    // the next row.
    writeTotals(run, sums, n + FirstDataRow - 1);
    run.step([](Workbook& b) { b.AutoFitColumns(ColumnSpan("D:DY")); });
    run.step([](Workbook& b) { b.HideColumn(ColumnSpan("L")); });
    // Each unticked print option hides its own column.
    const std::pair<bool, const char*> hiding[] = {
        {o.chkPrintDashain, "H"},    {o.chkPrintPoshakBhatta, "G"}, {o.chkPrintMahangi, "I"},
        {o.chkPrintSportsKar, "O"},  {o.chkPrintAtiriktaKar, "P"},  {o.chkPrintKarmachariKar, "N"},
        {o.chkPrintKasamSapati, "S"}};
    for (const auto& [printed, letters] : hiding)
        if (!printed)
            run.step([letters](Workbook& b) { b.HideColumn(ColumnSpan(letters)); });
}

QString exportSheet(Db& db, const GridSnapshot& grid, const Options& options,
                    const TemplateWorkbook::FailureReport& report) {
    if (!PaySheetSnapshot::hasLines(grid)) {
        report(ProgramError(PaySheetSnapshot::nothingToExportMessage()));
        return QString();
    }
    // The options are stored first, so they stay stored even if the template cannot be opened.
    try {
        StorePrintOptions(db, options);
    } catch (const Failure& e) {
        report(e);
        return QString();
    }
    TemplateWorkbook run(FailureMode::StopWithMessage, report);
    if (!run.OpenTemplate(templateFile()))
        return QString();
    fill(run, grid, options);
    return run.ReleaseWorkbook();
}

} // namespace OlderReceiptSheet
