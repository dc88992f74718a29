#pragma once

#include "staff/EntryShown.h"

#include <QString>

class Db;
class StaffEntry;
class StaffTaxTarget;
class TaxForm;

// The employee a calculator was opened for, as the register showed it then:
// the save writes this employee only.
struct TaxEmployee {
    QString personalNumber; // the register's personal number, trimmed
    double staffId = 0;     // the record chosen in the register's list; 0 for none
    int listRow = 0;        // its row in the list
};

namespace TaxSave {

enum class Result {
    Saved,               // stored; the calculator closes
    NotComputed,         // the boxes hold no finished computation; nothing written
    RegisterChanged,     // the register's figures changed since the computation; nothing written
    OtherEmployee,       // the register shows another employee now; nothing written
    OtherPersonalNumber, // the personal number box names another employee; nothing written
    NoStaffRecord,       // the chosen staff record is not this employee's; nothing written
    NoRationDays,        // ration counted without days; nothing written
    NoRecordDays,        // the staff record holds no whole number of days; nothing written
    Failed,              // the database refused; the old row stays, the message is shown
};

// The save refused while the register does not show the opened employee.
QString notShownMessage(EntryShown shown, const TaxEmployee& opened);
// The press of the compute button refused for the same reason.
QString notShownComputeMessage(EntryShown shown, const TaxEmployee& opened);
// The register's personal number box names another employee.
QString registerPersonalNumberMessage(const QString& shown, const QString& opened);
QString notComputedMessage();
// `changedRole` names the box that changed since the press, as "the ration days".
QString changedSinceMessage(const QString& changedRole);
// `changes` as TaxBasis::changesTo gives them.
QString registerChangedMessage(const QStringList& changes);
QString personalNumberChangedMessage(const QString& typed, const QString& opened);
QString noStaffRecordMessage(const QString& personalNumber);
// `days` as the staff record holds them.
QString recordDaysMessage(const QString& days);

// Stores the computation, then hands the monthly tax to the register's
// fields and list: the opened employee's tbl_TaxDetail row is replaced and
// the tax columns of the staff record set, all in one transaction. The parts
// are full-month figures: the record keeps each beside the part for the
// days it holds now (the part's own as a change stored them, else the
// record's), and the register shows each for its own days box (a part on
// the record's days for the days the register shows), which a change then
// stores with it; the remuneration tax is the sum of the parts, each taken
// to paisa. Refused before anything is written or handed, and the register
// left as it was: while the register does not show the opened employee
// (`shown`) or its personal number box names another, without a finished
// computation, when a box the computation read from the register changed
// since, or when the record holds no whole number of days.
Result save(Db& db, TaxForm& form, StaffEntry& staff, StaffTaxTarget& target,
            const TaxEmployee& opened, EntryShown shown);

} // namespace TaxSave
