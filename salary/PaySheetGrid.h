#pragma once

#include "platform/Db.h"

#include <QString>
#include <functional>
#include <optional>

// What the salary window's handlers on its computed pay sheet decide, apart
// from the grid itself: the searches, the ration explanation and the month
// key the receipt is opened for.
namespace PaySheetGrid {

// The message that explains the ration of an employee gone on deputation: the
// station and its daily rate. Nothing when the employee is not on deputation
// (the ration view then explains it). Throws a Failure when the personal number
// is no number (a heading row or a vacant post).
std::optional<QString> deputationMessage(Db& db, const QString& personalNumber);

// The month key the receipt button publishes: the year exactly as typed and
// the month number of the month name (empty for none).
QString receiptMonthKey(const QString& yearAsTyped, const QString& monthName);

} // namespace PaySheetGrid
