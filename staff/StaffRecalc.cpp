#include "staff/StaffRecalc.h"

#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "platform/ProgramError.h"
#include "platform/TypedValue.h"

#include <cmath>

namespace StaffRecalc {

double cents(double amount) {
    return Val(FormatAmount(amount));
}

double payBase(const QString& salary, const QString& oldGrade, const QString& newGrade) {
    return Val(salary) + Val(oldGrade) + Val(newGrade);
}

QString providentFund(double base) {
    return NumberText(base * 0.1);
}

QString pensionFund(double base) {
    return NumberText(base * 0.06);
}

QString citizenFund(double base, const QString& percent) {
    return NumberText(base * (Val(percent) / 100));
}

QString citizenFundFormatted(double base, const QString& percent) {
    return FormatAmount((Val(percent) / 100) * base);
}

QString citizenFundStrict(double base, const QString& percent) {
    if (percent.isEmpty())
        return QStringLiteral("0");
    return NumberText(base * (CDbl(percent) / 100));
}

QString remunerationTax(const QString& onePercent, const QString& fifteenPercent) {
    return NumberText(Val(onePercent) + Val(fifteenPercent));
}

QString taxForDays(const QString& days, double fullMonth) {
    if (days == QLatin1String("30"))
        return NumberText(fullMonth);
    return NumberText(CDbl(days) * (fullMonth / 30));
}

QString gradeFromCount(const QString& rate, const QString& count) {
    if (count.isEmpty())
        return QString();
    return NumberText(CDbl(Trim(rate)) * CDbl(count));
}

namespace {

// 1 to 5 for the whole months "30" to "150" as typed, 0 for any other text.
int wholeMonths(const QString& days) {
    static const QString kMonths[] = {QStringLiteral("30"), QStringLiteral("60"),
                                      QStringLiteral("90"), QStringLiteral("120"),
                                      QStringLiteral("150")};
    for (int i = 0; i < 5; ++i)
        if (days == kMonths[i])
            return i + 1;
    return 0;
}

// The daily rates of the grades: the technical grade always by 365 days.
double technicalPerDay(double fullMonth) {
    return cents(cents(fullMonth * 12) / 365);
}
double gradePerDay(double fullMonth, bool thirtyDayRule) {
    return thirtyDayRule ? cents(fullMonth / 30) : technicalPerDay(fullMonth);
}

// A stored day figure back to a month through its daily rate. Many monthly
// figures share a daily rate; the roundest of them is taken, as pay figures
// are whole rupees as a rule.
double monthFromDays(double stored, const QString& days, bool thirtyDayRule) {
    const int k = wholeMonths(days);
    if (k > 0)
        return stored / k;
    const double d = Val(days);
    if (d <= 0)
        return stored;
    const double perDay = cents(stored / d);
    const double month = thirtyDayRule ? perDay * 30 : perDay * 365 / 12;
    for (const double step : {1.0, 0.1, 0.01}) {
        const double nearest = std::round(month / step) * step;
        for (const double candidate : {nearest, nearest - step, nearest + step})
            if (gradePerDay(candidate, thirtyDayRule) == perDay)
                return candidate;
    }
    return month;
}

} // namespace

DayProration prorateByDays(const DayProrationInput& in) {
    const double s = in.scaleFound ? in.scale : 0;
    DayProration out;
    // Whole months keep the amounts exact; only "30" as typed counts.
    const int k = wholeMonths(in.days);
    if (k > 0) {
        out.kind = k == 1 ? DayProration::Kind::FullMonth : DayProration::Kind::Multiple;
        out.scale = NumberText(s * k);
        out.newGrade = NumberText(in.baseNewGrade * k);
        out.oldGrade = NumberText(in.baseOldGrade * k);
        return out;
    }

    // The 30-day rule divides what the salary box shows; the 365-day rule the
    // post's scale, so without a scale row the two rules differ.
    const double perDay = in.thirtyDayRule ? Val(in.scaleBox) / 30 : cents(s * 12 / 365);
    const double d = Val(in.days);
    out.kind = DayProration::Kind::Other;
    out.scale = NumberText(cents(d * perDay));
    out.oldGrade = NumberText(cents(d * technicalPerDay(in.baseOldGrade)));
    out.newGrade = NumberText(cents(d * gradePerDay(in.baseNewGrade, in.thirtyDayRule)));
    return out;
}

QString scaleForDays(const QString& days, double scale, bool thirtyDayRule) {
    DayProrationInput in;
    in.days = days;
    in.scaleFound = true;
    in.scale = scale;
    in.scaleBox = NumberText(scale);
    in.thirtyDayRule = thirtyDayRule;
    return prorateByDays(in).scale;
}

QString gradeForDays(const QString& days, double fullMonth, bool thirtyDayRule) {
    DayProrationInput in;
    in.days = days;
    in.thirtyDayRule = thirtyDayRule;
    in.baseNewGrade = fullMonth;
    return prorateByDays(in).newGrade;
}

bool holdsWholeNumber(const QString& typed) {
    try {
        TypedValue::count(typed, QString(), 0, TypedValue::Empty::Zero);
        return true;
    } catch (const InputRefused&) {
        return false;
    }
}

QString daysOrFullMonth(const QString& days) {
    return days.isEmpty() || !holdsWholeNumber(days) ? QStringLiteral("30") : days;
}

double fullMonthGrade(double stored, const QString& days, bool thirtyDayRule) {
    return monthFromDays(stored, days, thirtyDayRule);
}

double fullMonthTechnicalGrade(double stored, const QString& days) {
    return monthFromDays(stored, days, false);
}

} // namespace StaffRecalc
