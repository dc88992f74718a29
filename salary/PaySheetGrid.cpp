#include "salary/PaySheetGrid.h"

#include "platform/LegacyText.h"
#include "store/Lookups.h"
#include "store/StoredForms.h"
#include "platform/NumberText.h"

namespace PaySheetGrid {

std::optional<QString> deputationMessage(Db& db, const QString& personalNumber) {
    if (GetSkaj(db, personalNumber) != 1)
        return std::nullopt;
    const QString place = GetDarbandi(db, personalNumber);
    return QStringLiteral("Staff is in Deputation(Kaj) at ") + place +
           QStringLiteral("[RATION SCALE: RS.") + NumberText(GetRationAmount(db, place)) +
           QStringLiteral("].");
}

QString receiptMonthKey(const QString& yearAsTyped, const QString& monthName) {
    return yearAsTyped + GetMonthNumber(monthName);
}

} // namespace PaySheetGrid
