#pragma once

#include <QString>
#include <optional>

class Db;

// The dearness-allowance rows as the calculator's opening and refresh read them.
namespace TaxLookups {

// Whether the dearness-allowance switch row exists (its value is not consulted).
bool dearnessSwitchOn(Db& db);
// The stored dearness allowance as text; nothing without a row.
std::optional<QString> dearnessAmountText(Db& db);

} // namespace TaxLookups
