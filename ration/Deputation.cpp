/*
 * Builds the deputation note for one employee when GetSkaj gives 1. The station comes from
 * GetDarbandi, and its ration amount, read with GetRationAmount, is written through NumberText.
 */
#include "ration/Deputation.h"

#include "platform/NumberText.h"
#include "store/Lookups.h"

namespace Ration {

std::optional<QString> deputationMessage(Db& db, const QString& personalNumber) {
    if (GetSkaj(db, personalNumber) != 1)
        return std::nullopt;
    const QString place = GetDarbandi(db, personalNumber);
    return QStringLiteral("Staff is in Deputation(Kaj) at ") + place +
           QStringLiteral("[RATION SCALE: RS.") + NumberText(GetRationAmount(db, place)) +
           QStringLiteral("].");
}

} // namespace Ration
