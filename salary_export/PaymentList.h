#pragma once

#include "platform/Db.h"
#include "platform/TemplateWorkbook.h"

#include <QString>

class GridSnapshot;

// The month's payment lists, copied from the pay-sheet grid from sheet row 3
// on (rows 1 and 2 are the template's title and headings), with the total
// under the last row. They read the grid only and store nothing.
namespace PaymentList {

// The salary payment list (cmdPreview, "salarybhuktani"): serial, post, name
// and net pay of every grid row, branch headings and vacant posts included.
QString exportSalaryList(const GridSnapshot& grid, const TemplateWorkbook::FailureReport& report);

// The bank payment list (cmdBankAcc, "bankbhuktani"): serial, English post,
// English name, account and net pay of every employee with a bank account.
QString exportBankList(Db& db, const GridSnapshot& grid,
                       const TemplateWorkbook::FailureReport& report);

// Both report any failure to `report` (required) and end there; they return
// the written file, or empty text when nothing was written.

// Everything between opening the template and writing the file.
void fillSalaryList(TemplateWorkbook& run, const GridSnapshot& grid);
void fillBankList(Db& db, TemplateWorkbook& run, const GridSnapshot& grid);

inline constexpr int FirstListRow = 3;

} // namespace PaymentList
