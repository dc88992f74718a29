#pragma once

#include <QString>
#include <functional>
#include <optional>

// What the salary window's handlers on its computed pay sheet decide, apart
// from the grid itself: the searches, the ration explanation and the month
// key the receipt is opened for.
namespace PaySheetGrid {

// The first row from 1 to rowCount - 1 whose cell begins with the typed text:
// as many leading characters of the cell as the typed text has (blanks
// included) compared with the trimmed text, without letter case. -1 for none.
// So "" finds row 1, "abc " only a cell that is "abc", and blanks alone the
// first empty cell.
int findPrefix(int rowCount, const std::function<QString(int row)>& cell, const QString& typed);

// The message that explains the ration of an employee gone on deputation: the
// station and its daily rate. Nothing when the employee is not on deputation
// (the ration view then explains it). Throws DbError when the personal number
// is no number (a heading row or a vacant post).
std::optional<QString> deputationMessage(const QString& personalNumber);

// The month key the receipt button publishes: the year exactly as typed and
// the month number of the month name (empty for none).
QString receiptMonthKey(const QString& yearAsTyped, const QString& monthName);

} // namespace PaySheetGrid
