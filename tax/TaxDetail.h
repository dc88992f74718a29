#pragma once

#include <QVariant>
#include <span>

class TaxForm;

// The employee's saved computation, the row of tbl_TaxDetail: the box each
// column holds, how the save writes it and how the opening takes it back.
namespace TaxDetail {

// How the save writes a box into its column.
enum class Save {
    None,       // not stored: a box the opening fills beside the columns
    Trimmed,    // the text, trimmed
    Escaped,    // trimmed, apostrophes stored as "@#$"
    Number,     // the box's number
    NumberText, // the box's number as plain text, for a text column
    Flag,       // the check box, 0 or 1
};

// How the opening takes a column back into its box.
enum class Restore {
    None,          // not restored: the opening works the box out afresh
    Text,          // the stored text; Null gives an empty box
    TextNullKeeps, // the stored text; Null leaves the box as it is
    Number,        // its number as plain text; Null gives "0"
    Flag,          // ticked when it reads as true; Null or unreadable leaves the box
    State,         // its number: non-zero ticked, 0 or Null unticked
    Unescaped,     // the stored text with its apostrophes back
    StaffRation,   // no column: the register's daily ration rate
    TwelveTimes,   // 12 times its number
    TwelveMahangi, // no column: 12 times the monthly dearness allowance box
};

struct Column {
    const char* column; // nullptr for a box the opening fills without a column
    const char* box;
    Save save;
    Restore restore;
    // The opening's order, from 1: a restored tick runs its rule at once, so
    // what comes after it sees what the rule wrote. 0 when not restored.
    int restoreStep;
};

// Every column, in the order the save writes them, then the boxes the
// opening fills beside the columns.
std::span<const Column> columns();
// The restored columns, in the opening's order.
std::span<const Column* const> restoreOrder();

// The value the save writes for a stored column.
QVariant storedValue(const TaxForm& form, const Column& column);

} // namespace TaxDetail
