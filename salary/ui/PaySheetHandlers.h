#pragma once

#include <QString>

class FlexGrid;
class GridSnapshot;

// The salary window's handlers on its computed pay sheet (the grid in the
// pay sheet's 39-column layout): the three searches, the ration explanation
// and the two buttons that open the receipt and the ration payment. None of
// them changes a cell or anything stored. Failures show their description.
namespace PaySheetHandlers {

// Finds the typed text at the start of a cell of `column`, from row 1 down,
// and selects the whole row found, scrolled to the top. No match, nothing.
void search(FlexGrid& sheet, int column, const QString& typed);

// A double-click: on a ration amount, the message for an employee on
// deputation, else the ration view with the sheet's year and month.
void explainRation(FlexGrid& sheet, const QString& year, const QString& monthName);

// Publishes the month key (the year as typed and the month number) and shows
// the receipt, which fetches nothing until asked.
void openReceipt(const QString& yearAsTyped, const QString& monthName);

// Shows the ration payment window; nothing is passed to it.
void openRationPayment();

// Before the first fetch there is nothing to write: says so, and the export
// writes no workbook and stores no options.
bool sheetToExport(const GridSnapshot& grid);

} // namespace PaySheetHandlers
