/*
 * Writes the deposit grid into the deposit template. fill first marks the stored amount as set. It
 * then copies six grid columns of each row into sheet columns A to F, and writes the summed
 * amounts below them. Each workbook action goes through run.step, and a false return ends the fill
 * at once.
 */
#include "welfare/DepositWorkbook.h"

#include "platform/GridSnapshot.h"
#include "platform/LegacyText.h"
#include "welfare/DepositList.h"

namespace DepositWorkbook {

using namespace DepositList;

namespace {

const QString SheetFont = QStringLiteral("Comic Sans MS");

} // namespace

void fill(TemplateWorkbook& run, Db& db, const GridSnapshot& grid) {
    // The mark comes first, so a failing mark stops the fill before any cell is written.
    if (!run.step([&](Workbook&) { markDepositSet(db); }))
        return;
    const int n = grid.rowCount();
    double total = 0;
    const int sources[] = {ColSerial, ColComputerCode, ColDesignation,
                           ColName,   ColAmount,       ColSanketNo};
    for (int r = 0; r < n; ++r) {
        // Grid row r goes to sheet row r+1, so the captions in grid row 0 land in sheet row 1.
        const int s = r + 1;
        for (int i = 0; i < 6; ++i) {
            const CellRef at(s, i + 1);
            QString value = Trim(grid.text(r, sources[i]));
            if (sources[i] == ColAmount)
                value = FormatAmountText(value);
            if (!run.step([&](Workbook& b) {
                    b.PutCell(at, value);
                    b.SetCellFont(at, FontAttribute::Name, SheetFont);
                    b.FrameCell(at);
                }))
                return;
        }
        // The total is read back from the written cell in column 5, so it adds the amount as
        // formatted on the sheet.
        if (!run.step([&](Workbook& b) { total += Val(cellText(b, CellRef(s, 5))); }))
            return;
    }
    // With n grid rows the data ends at sheet row n, so the total goes just below. For example, n
    // = 4 puts it in row 5, column 5.
    const CellRef sum(n + 1, 5);
    run.step([&](Workbook& b) {
        b.SetCellFont(sum, FontAttribute::Name, SheetFont);
        b.PutCell(sum, FormatAmount(total));
    });
}

QString exportList(Db& db, const GridSnapshot& grid,
                   const TemplateWorkbook::FailureReport& report) {
    // Nothing is opened when the serial column lists no rows to export.
    if (!listsRowsToExport(grid, ColSerial, report))
        return QString();
    TemplateWorkbook run(FailureMode::StopWithMessage, report);
    if (!run.OpenTemplate(QLatin1String(TemplateFile)))
        return QString();
    fill(run, db, grid);
    return run.ReleaseWorkbook();
}

} // namespace DepositWorkbook
