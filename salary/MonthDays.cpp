/*
 * Gives a month's ration days from the calendar converter, and from the fixed month table when
 * conversion fails.
 */
#include "salary/MonthDays.h"

#include "platform/BsDateConverter.h"
#include "platform/Failure.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "store/StoredForms.h"

QString RationDaysOfMonth(const QString& yearText, const QString& monthName) {
    try {
        const qint16 year = CInt(Trim(yearText));
        const double month = CDbl(GetMonthNumber(monthName));
        // The month is cast to quint8 next, so a number outside 0 to 255 is raised as an overflow
        // rather than cast.
        if (month < 0 || month > 255)
            LegacyError::raise(LegacyError::Overflow);
        return NumberText(BsDateConverter::BsDaysInMonth(year, quint8(month)));
    } catch (const std::exception&) {
        return GetMonthDays(Trim(yearText), monthName);
    }
}
