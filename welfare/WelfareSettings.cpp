/*
 * Reads the welfare settings through Settings::value. A missing name, bank name or password falls
 * back to the built-in default, while the account numbers have no default here.
 */
#include "welfare/WelfareSettings.h"

#include "platform/Settings.h"

namespace WelfareSettings {

QString fundName() {
    return Settings::value(FundName, QString::fromLatin1(FundNameDefault));
}

std::array<BankEntry, 2> bankEntries() {
    // The array order is the bank list's order: index 0 is the first bank, which bankCode turns
    // into the first code.
    return {BankEntry{Settings::value(Bank1Name, QString::fromLatin1(Bank1NameDefault)),
                      Settings::value(Bank1Account)},
            BankEntry{Settings::value(Bank2Name, QString::fromLatin1(Bank2NameDefault)),
                      Settings::value(Bank2Account)}};
}

QString specialLoanSheetPassword() {
    return Settings::value(SpecialLoanSheetPassword,
                           QString::fromLatin1(SpecialLoanSheetPasswordDefault));
}

} // namespace WelfareSettings
