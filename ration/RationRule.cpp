#include "ration/RationRule.h"

#include "platform/LegacyText.h"
#include "platform/NumberText.h"

namespace Ration {

namespace {

// Stored days that the office's month can take: present, not 0, and not more
// than the month has.
bool officeDaysUsable(const Staff& s, const Month& m) {
    return !s.rationDayNull && s.rationDay != 0 && s.rationDay <= m.days;
}

} // namespace

bool isDeputed(const Staff& staff) {
    return staff.skajNull || CInt(staff.skaj) == 1;
}

Result ComputeRation(const Staff& s, const Month& m, Lookups& lookups) {
    Result r;
    if (s.arrears) {
        // Arrears are paid as stored, wherever the employee serves; no
        // station or office rate is needed, so none is read.
        r.days = s.rationDay;
        r.amount = r.days * s.rationAmt;
        r.rateShown = RateShown::StoredValue;
        r.rate = s.rationAmt;
        r.splitApplies = !(s.skajNull || Round(s.skaj) == 1) && officeDaysUsable(s, m);
        return r;
    }
    if (isDeputed(s)) {
        // The station's rate for the stored days, however many; the shown
        // rate stays the stored one.
        const double rate = lookups.stationRate();
        r.days = !s.rationDayNull && s.rationDay != 0 ? s.rationDay : m.days;
        r.amount = r.days * rate;
        r.rateShown = RateShown::StoredText;
        return r;
    }
    if (officeDaysUsable(s, m)) {
        r.splitApplies = true;
        r.days = s.rationDay;
        if (lookups.splitStored()) {
            // The stored rate is the split's day-weighted average.
            r.rateShown = RateShown::StoredValue;
            r.rate = s.rationAmt;
        } else {
            r.rateShown = RateShown::Office;
            r.rate = lookups.officeRate();
        }
        r.amount = r.days * r.rate;
        return r;
    }
    r.days = m.days;
    r.rateShown = RateShown::Office;
    r.rate = lookups.officeRate();
    r.amount = r.days * r.rate;
    return r;
}

QString rateText(const Result& result, const QString& storedRationAmt) {
    if (result.rateShown == RateShown::StoredText)
        return storedRationAmt;
    return NumberText(result.rate);
}

} // namespace Ration
