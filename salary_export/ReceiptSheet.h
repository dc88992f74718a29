#pragma once

#include "platform/TemplateWorkbook.h"

#include <QString>

class Db;
class GridSnapshot;
struct PrintOptions;

// The salary receipt sheet, on which every employee signs for the month's pay:
// the pay-sheet grid copied into a template from sheet row 8 on, branch
// headings as rows of their own, a totals row below the last copied row, and
// the columns whose print option is unticked narrowed to nothing.
namespace ReceiptSheet {

enum class Layout {
    Current, // "salarynew": columns A to AN, with the four lookups per employee
    Older    // "salary_receipt_old": columns A to AH
};

// The template the layout fills.
QString templateFile(Layout layout);

// One press of the window's receipt button (btnBharpai for the current
// layout, cmdPreview1 for the older one): stores the print options, fills the
// template and writes the workbook, which is handed to the spreadsheet
// program. Returns the written file, or empty text when nothing was written.
//
// Failures go to `report` (required), which shows the description in a
// message box. The current layout reports a failure before the first grid row
// and ends there, and passes over failures from the first row on; the older
// layout passes over every failure of its steps. Either way a template that
// cannot be read, and a file that cannot be written or opened, are reported.
QString exportSheet(Db& d, Layout layout, const GridSnapshot& grid, const PrintOptions& options,
                    const TemplateWorkbook::FailureReport& report);

// Everything between opening the template and writing the file: the header
// cells, the rows, the totals row and the hiding, on the run's sheet, under
// the layout's failure rules (it sets the run's mode).
void fill(Db& d, TemplateWorkbook& run, Layout layout, const GridSnapshot& grid,
          const PrintOptions& options);

// The sheet rows of the layout: grid row r goes to sheet row r + 7.
inline constexpr int FirstDataRow = 8;

} // namespace ReceiptSheet
