#pragma once

#include "platform/GridSnapshot.h"

#include <QString>
#include <functional>
#include <optional>

class FetchedBoxes;
class FlexGrid;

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

// The sheet shown, for an export of it. Before the first fetch there is
// nothing to write: says so and gives nothing, and the export writes no
// workbook and stores no options. Then `readBoxes` reads what the export
// takes of the window's boxes, and the boxes the fetch used must show what
// they showed then; a refusal of either throws InputRefused, told.
std::optional<GridSnapshot> sheetToExport(const FlexGrid& sheet, const FetchedBoxes& fetched,
                                          const std::function<void()>& readBoxes = {});

} // namespace PaySheetHandlers
