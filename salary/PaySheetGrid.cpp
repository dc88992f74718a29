#include "salary/PaySheetGrid.h"

#include "app/LegacyText.h"
#include "app/Lookups.h"
#include "app/StoredForms.h"
#include "platform/NumberText.h"

namespace PaySheetGrid {

int findPrefix(int rowCount, const std::function<QString(int row)>& cell, const QString& typed) {
    const qsizetype n = typed.size();
    const QString wanted = Trim(typed);
    for (int r = 1; r < rowCount; ++r)
        if (cell(r).left(n).compare(wanted, Qt::CaseInsensitive) == 0)
            return r;
    return -1;
}

std::optional<QString> deputationMessage(const QString& personalNumber) {
    if (GetSkaj(personalNumber) != 1)
        return std::nullopt;
    const QString place = GetDarbandi(personalNumber);
    return QStringLiteral("Staff is in Deputation(Kaj) at ") + place +
           QStringLiteral("[RATION SCALE: RS.") + NumberText(GetRationAmount(place)) +
           QStringLiteral("].");
}

QString receiptMonthKey(const QString& yearAsTyped, const QString& monthName) {
    return yearAsTyped + GetMonthNumber(monthName);
}

} // namespace PaySheetGrid
