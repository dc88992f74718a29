/*
 * Delegates the deputation message to the ration module and builds the receipt's month key from
 * the typed year and the month number.
 */
#include "salary/PaySheetGrid.h"

#include "platform/LegacyText.h"
#include "ration/Deputation.h"
#include "store/Lookups.h"
#include "store/StoredForms.h"

namespace PaySheetGrid {

std::optional<QString> deputationMessage(Db& db, const QString& personalNumber) {
    return Ration::deputationMessage(db, personalNumber);
}

QString receiptMonthKey(const QString& yearAsTyped, const QString& monthName) {
    // The year is not trimmed; it is joined exactly as typed.
    return yearAsTyped + GetMonthNumber(monthName);
}

} // namespace PaySheetGrid
