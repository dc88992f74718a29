#pragma once

#include <QString>
#include <array>

// Installation settings of the welfare statements (the settings file, see
// platform/Settings.h): the fund's name above every statement, the two banks
// into which the amounts are paid, and the password that protects the
// special-loan bulk sheet.
namespace WelfareSettings {

inline constexpr const char* FundName = "Welfare/FundName";
inline constexpr const char* FundNameDefault = "sd{rf/L sNof)f sf]if";
inline constexpr const char* Bank1Name = "Welfare/Bank1Name";
inline constexpr const char* Bank1NameDefault = "/fi6\xABo jfl0fHo a}+s";
inline constexpr const char* Bank1Account = "Welfare/Bank1Account";
inline constexpr const char* Bank2Name = "Welfare/Bank2Name";
inline constexpr const char* Bank2NameDefault = "g]kfn a}+s lnld6]*";
inline constexpr const char* Bank2Account = "Welfare/Bank2Account";
inline constexpr const char* SpecialLoanSheetPassword = "Welfare/SpecialLoanSheetPassword";
inline constexpr const char* SpecialLoanSheetPasswordDefault = "%ru!mek#p";

// One of the two banks, as the bank list shows it (legacy-font text) and the
// fund's current-account number there.
struct BankEntry {
    QString displayText;
    QString accountNo;
};

QString fundName();
// The first bank first: its position decides the code a form writes for it.
std::array<BankEntry, 2> bankEntries();
QString specialLoanSheetPassword();

} // namespace WelfareSettings
