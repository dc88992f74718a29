/*
 * Builds the ration payment workbook from the window's grid. exportSheet refuses when the grid
 * lists nobody, opens the template and hands the open workbook to fill, then returns what
 * ReleaseWorkbook gives. fill writes the title, the office header, each grid cell with its font,
 * size and frame, and finally the total of the amounts under the last row. Every write goes
 * through run.step. In the cell loop a false result from a step ends the fill at once, while the
 * title, header and total steps do not test it.
 */
#include "ration/RationWorkbook.h"

#include "platform/LegacyFontNames.h"
#include "platform/LegacyText.h"

namespace RationWorkbook {

namespace {

const QString kFontasy = LegacyFontNames::fontasy();
const QString kPreeti = LegacyFontNames::preeti();

} // namespace

void fill(TemplateWorkbook& run, const Grid& grid, const Title& title) {
    run.step([&](Workbook& b) {
        b.PutCell(CellRef(5, 1), Trim(title.year) + QLatin1Char(' ') + Trim(title.monthName) +
                                     QStringLiteral(" dlxgfsf] /fzg ljj/)f "));
    });
    run.step([&](Workbook& b) {
        b.PutCell(CellRef(1, 1), officeHeaderText(title.officeName, title.officeAddress));
    });

    double total = 0;
    // n is the last row's index. With captions plus three rows, n is 3: the rows go to sheet rows
    // 8 to 11 and the total goes to row 12. With an empty grid, n is -1, no cell is written and
    // the total lands on row 8.
    const int n = int(grid.rows.size()) - 1;
    for (int r = 0; r <= n; ++r) {
        const QStringList& cells = grid.rows.at(r);
        const int sheetRow = FirstRow + r;
        for (int col = 0; col < 10; ++col) {
            const CellRef at(sheetRow, col + 1);
            // A row shorter than ten cells gives empty text for the cells it lacks.
            const QString text = Trim(cells.value(col));
            // Indexes 6 to 9 (sheet columns 7 to 10) go through FormatAmountText; the earlier
            // columns keep the trimmed text.
            const QString value = col >= 6 ? FormatAmountText(text) : text;
            const bool place = col == 5;
            // The place cell takes the row's own font, or Fontasy when placeFonts has none for
            // that row. Indexes 2 and 4 take Preeti at size 13, and every other cell takes
            // Fontasy.
            const QString font = place                  ? grid.placeFonts.value(r, kFontasy)
                                 : col == 2 || col == 4 ? kPreeti
                                                        : kFontasy;
            // The place cell gets its font before its text is put; every other cell gets its font
            // after.
            if (place &&
                !run.step([&](Workbook& b) { b.SetCellFont(at, FontAttribute::Name, font); }))
                return;
            if (!run.step([&](Workbook& b) { b.PutCell(at, value); }))
                return;
            if (!place &&
                !run.step([&](Workbook& b) { b.SetCellFont(at, FontAttribute::Name, font); }))
                return;
            if ((col == 2 || col == 4) &&
                !run.step([&](Workbook& b) { b.SetCellFont(at, FontAttribute::Size, 13); }))
                return;
            if (!run.step([&](Workbook& b) { b.FrameCell(at); }))
                return;
            // Only index 8 (sheet column 9) is summed, and the caption row is also passed through
            // Val because the loop starts at row 0.
            if (col == 8)
                total += Val(value);
        }
    }
    // Column 9 is the summed index 8 plus one, one row below the last grid row.
    const CellRef sum(FirstRow + n + 1, 9);
    run.step([&](Workbook& b) { b.SetCellFont(sum, FontAttribute::Name, kFontasy); });
    run.step([&](Workbook& b) { b.PutCell(sum, total); });
    run.step([&](Workbook& b) { b.AutoFitColumns(QStringLiteral("A:J")); });
}

// The serial-number check and the template opening each return empty text on refusal, before
// anything is filled.
QString exportSheet(const Grid& grid, const Title& title,
                    const TemplateWorkbook::FailureReport& report) {
    // The serial number leads every listed row.
    if (!listsRowsToExport(GridSnapshot(grid.rows), 0, report))
        return QString();
    TemplateWorkbook run(FailureMode::StopWithMessage, report);
    if (!run.OpenTemplate(QStringLiteral("rationbhuktani.xls")))
        return QString();
    fill(run, grid, title);
    return run.ReleaseWorkbook();
}

} // namespace RationWorkbook
