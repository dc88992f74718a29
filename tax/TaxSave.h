#pragma once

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
    NoRationDays,        // ration counted without days; nothing stored
    Failed,              // the database refused; the old row stays, the message is shown
};

QString otherEmployeeMessage();
// The press refused for the same reason.
QString otherEmployeeComputeMessage();
QString notComputedMessage();
// `changedRole` names the box that changed since the press, as "the ration days".
QString changedSinceMessage(const QString& changedRole);
// `changes` as TaxBasis::changesTo gives them.
QString registerChangedMessage(const QStringList& changes);
QString personalNumberChangedMessage(const QString& typed, const QString& opened);
QString noStaffRecordMessage(const QString& personalNumber);

// Hands the monthly tax to the register's fields and list, as figures of the
// days it was computed for, and stores the computation: the opened employee's
// tbl_TaxDetail row is replaced and the four tax columns of the staff record
// set, all in one transaction; the remuneration tax stored and shown is the
// sum of the parts stored, each taken to paisa. `registerShowsEmployee`:
// whether the register shows the opened employee still; not, or another
// personal number in its box, refuses the save before anything else. A
// computation whose register figures (the days, the post, the salary, the
// grades, the retirement fund) changed since is refused.
Result save(Db& db, TaxForm& form, StaffEntry& staff, StaffTaxTarget& target,
            const TaxEmployee& opened, bool registerShowsEmployee);

} // namespace TaxSave
