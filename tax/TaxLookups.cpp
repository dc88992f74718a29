/*
 * Answers the calculator's dearness-allowance questions by passing them straight to
 * StoredSettings: whether the switch row exists, and the stored amount's text.
 */
#include "tax/TaxLookups.h"

#include "store/StoredSettings.h"

namespace TaxLookups {

bool dearnessSwitchOn(Db& db) {
    return StoredSettings::exists(db, StoredSettings::Key::MahangiBhatta);
}

std::optional<QString> dearnessAmountText(Db& db) {
    return StoredSettings::dearnessAllowanceText(db);
}

} // namespace TaxLookups
