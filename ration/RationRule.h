#pragma once

#include <QString>

// The ration rule: one employee's ration days, shown daily rate and amount of
// one month. The payment sheet and the pay row both decide the ration here, so
// the two can never disagree.
namespace Ration {

// The staff record's ration columns as the rule reads them: each text's
// leading number, with Null kept apart where the rule tells it from 0.
struct Staff {
    bool skajNull = false;
    double skaj = 0;
    bool rationDayNull = false;
    double rationDay = 0;
    double rationAmt = 0;
    bool arrears = false; // chutrasan equals 1; Null does not
};

struct Month {
    double days = 0; // the month's day count as the form gives it
};

// What the rule reads of other tables for the employee at hand. Each is asked
// only when the step that needs it is reached; a failure is a Failure.
class Lookups {
public:
    virtual ~Lookups() = default;
    // The office's daily rate.
    virtual double officeRate() = 0;
    // The daily rate of the employee's station (0 when the station is empty or
    // has no rate).
    virtual double stationRate() = 0;
    // Whether a split of the employee's month over places is stored: the
    // split lookup answers the month's number (a month name that is none has
    // the empty number, which a month without split rows also answers).
    virtual bool splitStored() = 0;
};

// Which rate the sheet shows: the stored rate text exactly as stored, the
// stored rate's number, or the office's rate.
enum class RateShown { StoredText, StoredValue, Office };

struct Result {
    double days = 0;
    double amount = 0;
    RateShown rateShown = RateShown::Office;
    double rate = 0; // the number shown for StoredValue and Office
    // The employee is at the office with usable stored days, so a stored
    // split of the month decides the rate (and names the places drawn at).
    bool splitApplies = false;
};

// Gone on deputation: no state stored, or a state that rounds (half to even)
// to 1. Throws ProgramError (Overflow) for a state beyond a 16-bit number.
bool isDeputed(const Staff& staff);

Result ComputeRation(const Staff& staff, const Month& month, Lookups& lookups);

// The rate as the sheet shows it; storedRationAmt is the stored rate text.
QString rateText(const Result& result, const QString& storedRationAmt);

} // namespace Ration
