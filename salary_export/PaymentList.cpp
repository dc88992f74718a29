/*
 * Writes the month's two payment lists into their workbook templates from a pay-sheet snapshot.
 * Each export checks the snapshot has lines, opens its template in StopWithMessage mode, runs its
 * fill function and releases the file. Every cell write and grid read in the fills goes through
 * run.step, whose false return ends the fill at once; the totals are summed here from the net-pay
 * text and written as formatted amounts.
 */
#include "salary_export/PaymentList.h"

#include <functional>

#include "platform/LegacyFontNames.h"
#include "platform/LegacyText.h"
#include "platform/ProgramError.h"
#include "salary/PaySheet.h"
#include "salary_export/PaySheetSnapshot.h"
#include "store/EngPostNames.h"

using namespace PaySheet;

namespace PaymentList {

namespace {

// Writes a value into a list cell and frames it; false once the export ended.
bool putFramed(TemplateWorkbook& run, const CellRef& at, const std::function<QString()>& value) {
    // The cell is framed only when its value was written, since && stops at the first false step.
    return run.step([&](Workbook& b) { b.PutCell(at, value()); }) &&
           run.step([&](Workbook& b) { b.FrameCell(at); });
}

QString exportList(const QString& templateFile,
                   const std::function<void(TemplateWorkbook&, const GridSnapshot&)>& fillList,
                   const GridSnapshot& grid, const TemplateWorkbook::FailureReport& report) {
    if (!PaySheetSnapshot::hasLines(grid)) {
        report(ProgramError(PaySheetSnapshot::nothingToExportMessage()));
        return QString();
    }
    TemplateWorkbook run(FailureMode::StopWithMessage, report);
    if (!run.OpenTemplate(templateFile))
        return QString();
    fillList(run, grid);
    return run.ReleaseWorkbook();
}

} // namespace

// Grid row g goes to sheet row g + FirstListRow - 1, so grid row 1 lands on sheet row 3; every row
// below the captions is copied, headings included, into columns 1 to 4 in the order serial, post,
// name, net pay.
void fillSalaryList(TemplateWorkbook& run, const GridSnapshot& grid) {
    const int n = grid.rowCount();
    double total = 0;
    for (int g = 1; g < n; ++g) {
        const int row = g + FirstListRow - 1;
        int column = 1;
        for (int source : {ColSerial, ColPost, ColName, ColNetPay})
            if (!putFramed(run, CellRef(row, column++), [&] { return Trim(grid.cell(g, source)); }))
                return;
        // The net pay is read inside a step so a failing read ends the list like a failing write.
        if (!run.step([&](Workbook&) { total += Val(grid.cell(g, ColNetPay)); }))
            return;
    }
    // With n grid rows the copied rows end on sheet row n + 1, so the label and total sit on n +
    // 2; for n = 5 that is rows 3 to 6 and the total on row 7.
    const CellRef label(n + FirstListRow - 1, 3);
    const CellRef sum(n + FirstListRow - 1, 4);
    run.step(
        [&](Workbook& b) { b.SetCellFont(label, FontAttribute::Name, LegacyFontNames::preeti()); });
    run.step([&](Workbook& b) { b.PutCell(label, QStringLiteral("hDdf")); });
    run.step([&](Workbook& b) { b.PutCell(sum, FormatAmount(total)); });
    run.step([&](Workbook& b) { b.AutoFitColumns(QStringLiteral("A:D")); });
}

// Skips rows without a serial (headings) or without a bank account and packs the rest onto
// consecutive sheet rows counted by k, so skipped rows leave no gap.
void fillBankList(Db& db, TemplateWorkbook& run, const GridSnapshot& grid) {
    EngPostNames engPosts(db);

    const int n = grid.rowCount();
    int k = 1;
    double total = 0;
    for (int g = 1; g < n; ++g) {
        QString serial, account;
        if (!run.step([&](Workbook&) { serial = Trim(grid.cell(g, ColSerial)); }))
            return;
        if (serial.isEmpty())
            continue;
        if (!run.step([&](Workbook&) { account = Trim(grid.cell(g, ColBankAccount)); }))
            return;
        if (account.isEmpty())
            continue;
        const int row = k + FirstListRow - 1;
        if (!putFramed(run, CellRef(row, 1), [&] { return serial; }) ||
            !putFramed(run, CellRef(row, 2),
                       [&] { return engPosts.of(Trim(grid.cell(g, ColPost))); }) ||
            !putFramed(run, CellRef(row, 3), [&] { return Trim(grid.cell(g, ColEngName)); }) ||
            !putFramed(run, CellRef(row, 4), [&] { return account; }) ||
            !putFramed(run, CellRef(row, 5), [&] { return Trim(grid.cell(g, ColNetPay)); }))
            return;
        ++k;
        if (!run.step([&](Workbook&) { total += Val(grid.cell(g, ColNetPay)); }))
            return;
    }
    // k is one past the last written row; with no qualifying employee the Total sits on sheet row
    // 3 with 0.
    const int row = k + FirstListRow - 1;
    run.step([&](Workbook& b) { b.PutCell(CellRef(row, 4), QStringLiteral("Total")); });
    run.step([&](Workbook& b) { b.PutCell(CellRef(row, 5), FormatAmount(total)); });
    run.step([&](Workbook& b) { b.AutoFitColumns(QStringLiteral("A:G")); });
}

QString exportSalaryList(const GridSnapshot& grid, const TemplateWorkbook::FailureReport& report) {
    return exportList(QStringLiteral("salarybhuktani.xls"), fillSalaryList, grid, report);
}

QString exportBankList(Db& db, const GridSnapshot& grid,
                       const TemplateWorkbook::FailureReport& report) {
    return exportList(
        QStringLiteral("bankbhuktani.xls"),
        [&db](TemplateWorkbook& run, const GridSnapshot& g) { fillBankList(db, run, g); }, grid,
        report);
}

} // namespace PaymentList
