#pragma once

#include "staff/StaffEntry.h"

#include <QString>
#include <optional>

class Db;

// The checks the register runs over the entry fields before it writes a
// record. Along the way they fill a value into some empty boxes (which stays
// there when a later check stops); a stop gives the one message to show.
// Failing queries throw DbError, and a key that is not a number ProgramError.
namespace StaffValidation {

struct Stop {
    QString message;
    bool informationIcon = true;
    // Where the focus goes after the message, when it moves.
    std::optional<StaffField> focus;
    // After a refused duplicate: the other employee's name for the name
    // search, which shows that employee in the list.
    std::optional<QString> findName;
};

// The checks of a new record, in their order; the number boxes are read
// (typedValues) before the duplicate keys are looked up.
std::optional<Stop> checkSave(StaffEntry& e, Db& db);
// The checks of a change, up to the branch, then the number boxes; the
// change's remaining fill-ins come with its stored values (fillInChange).
std::optional<Stop> checkChange(StaffEntry& e, Db& db);
void fillInChange(StaffEntry& e);

// The number boxes the save and the change store (and the tax days their tax
// parts come from), each read as what it holds (an amount, a percent, days, a
// count). Empty boxes pass: the fill-ins or
// the stored forms give them their values. Gives the refusal of the first box
// that holds something else, with the focus on it.
std::optional<Stop> typedValues(const StaffEntry& e);
// The register box's name in messages ("the local allowance") of the
// tbl_StaffInformation column it is stored in; empty for a column no number
// box of the register stores.
QString roleOfColumn(const QString& column);

// The percent a percent box holds, as typedValues reads it (an empty box is
// 0); throws InputRefused for one it refuses.
double percentValue(const StaffEntry& e, StaffField f);

} // namespace StaffValidation
