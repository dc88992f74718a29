#pragma once

#include "salary/PaySheet.h"
#include "salary/PaySheetRows.h"

#include <QStringList>
#include <optional>
#include <vector>

class Db;
class LookupValue;
struct MonthOptions;

// The monthly pay run behind the salary window's fetch: checks the month and
// year, stores the month's settings, builds the pay sheet from the staff
// register in register order and stores every employee's row as the month's
// salary records. It shows nothing; the window shows what comes back.
namespace PayRun {

struct Result {
    // False when the run stopped at a check (see messages).
    bool computed = false;

    // Information messages for the window to show, in this order: the
    // refusals "Please enter valid month", "Please keep atirikta kar",
    // "Please enter Year". The office's missing ration rate is reported by
    // GetRasanScale through its own messenger while the run goes on.
    QStringList messages;

    // When laidOut, the window sets its grid to 39 columns with these headers
    // in row 0 and these widths (-1 keeps a column's width), then shows the
    // rows from row 1 on: Rows = rows.size() + 1, and 2 (one empty row) when
    // there are none. A run refused at the month check lays nothing out.
    bool laidOut = false;
    PaySheet::Cells headers;
    std::array<int, PaySheet::ColCount> widths{};
    PaySheetRows rows;

    // Texts the run puts into the window's boxes (the insurance amount is
    // emptied when insurance is off, the dearness amount becomes "0" when it
    // is off); no value leaves the box as it is.
    std::optional<QString> txtBima;
    std::optional<QString> txtMahangiBhatta;

    // The month's MonthKey and how its stored records fared. The old records
    // of the month are replaced in one transaction: when storeError is set,
    // nothing was changed and the month's earlier records still stand.
    QString monthKey;
    int storedRecords = 0;
    QString storeError;
};

// Runs on the connection d, with the typed boxes' numbers as options.amounts
// gives them (read with readAmounts when it does not). Throws DbError only
// when the database cannot be used at all (the staff register cannot be
// read), and InputRefused, before anything is stored, for a typed box in use
// that cannot be read. A month that pays ration at an office rate it cannot
// use (as stored, or as the window shows it, for the month's ration days),
// and a register record it cannot add up, throw ProgramError naming what to
// mend, and nothing is stored; every other failure is in the result.
Result run(Db& d, const MonthOptions& options);

// Val of the office's daily ration rate as the office record holds it
// (GetRasanScale's value), as the salary window shows it. A rate the pay run
// cannot use throws ProgramError naming the rate, what it holds and the
// office window: an infinity or a NaN held as text (which Val reads as 0) and
// a number too large to read. Null throws "Invalid use of Null".
double officeRationRate(const LookupValue& stored);

// The dearness-allowance setting as the window's amount box keeps it: the
// amount and the switch when on; 0 and the switch off when off. Both or
// neither are stored; a failure throws DbError.
void storeDearnessAllowance(Db& d, bool on, double amount);

} // namespace PayRun
