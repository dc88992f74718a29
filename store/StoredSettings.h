#pragma once

#include "store/LookupValue.h"

#include <QString>
#include <QVariant>
#include <optional>

class Db;

// The office-wide settings the database keeps: the named settings of
// tbl_DefaultValue (a switch and a text value under each key), the default
// year and the dearness-allowance amount. Every statement on those three
// tables is here. Keys compare without letter case. Failures are DbError.
namespace StoredSettings {

// The keys of tbl_DefaultValue (SIRSHAK) and what each one holds.
enum class Key {
    ThirtyDaysRule,  // switch: a day's pay is a thirtieth of the month, else 12/365 of it
    MahangiBhatta,   // switch: the dearness allowance is paid; its amount is below
    SportsPer,       // switch: the incentive allowance is paid; value: its percent
    WelfareDeposit,  // switch: the deposit was prepared; value: the deposit per person
    DarbandiCount,   // value: the number of sanctioned posts
    KhaliCount,      // value: the number of vacant posts
    VoucherNo,       // value: the welfare statements' voucher number
    BankCode,        // value: their bank code
    Nirbrittibharan, // switch, kept for older files; nothing reads it
};

// The key as stored ("THIRTYDAYSRULE").
QString keyName(Key key);

struct Setting {
    QVariant flag; // DEFAULTVALUE as stored; an invalid QVariant for Null
    QString value; // MANVALUE; Null reads as empty text
};

// The setting's row; nothing without one.
std::optional<Setting> read(Db& db, Key key);
bool exists(Db& db, Key key);
// The setting's value; nothing without its row.
std::optional<QString> value(Db& db, Key key);

// Updates the row in place and returns the number of rows changed (0 without
// the row: nothing is inserted).
int setSwitch(Db& db, Key key, bool on);
int setValue(Db& db, Key key, const QString& value);
int set(Db& db, Key key, bool on, const QString& value);
// Inserts a row; a switch or value not given is left to the table's default.
void insert(Db& db, Key key, std::optional<bool> on, const std::optional<QString>& value = {});
// Inserts the row with its switch when the key has none; returns whether it did.
bool insertIfMissing(Db& db, Key key, bool on);

// The default year (tbl_DefaultYear), the year last used by the pay sheets:
// its text (Null as empty text); nothing without a row.
std::optional<QString> defaultYear(Db& db);
// The year as it is stored from a typed year: the number the text begins
// with, as plain text ("20x7" gives "20", blanks are ignored).
QString defaultYearText(const QString& typed);
// Replaces the stored year by the typed one; all or nothing.
void storeDefaultYear(Db& db, const QString& typed);

// The monthly dearness allowance (tbl_MahangiBhatta) as stored: Empty without
// a row, Null for a Null amount.
LookupValue dearnessAllowance(Db& db);
// The same as text (Null as empty text); nothing without a row.
std::optional<QString> dearnessAllowanceText(Db& db);
// Replaces the stored amount; all or nothing.
void storeDearnessAllowance(Db& db, double amount);

} // namespace StoredSettings
