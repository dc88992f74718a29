/*
 * Works out the register's figures for a number of days from full-month figures, and the
 * contributions taken from pay, each result taken to paisa by cents. The three pay rules share
 * wholeMonths, so 30, 60, 90, 120 or 150 days multiply the month exactly and other days go through
 * a daily rate. monthFor runs any such rule backwards, so a figure stored for some days can be
 * traced to the month it came from. Box texts reach these functions through daysOf and countOf,
 * which give nothing instead of throwing.
 */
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

std::optional<int> daysOf(const QString& text) {
    if (text.trimmed().isEmpty())
        return FullMonthDays;
    return countOf(text);
}

std::optional<int> countOf(const QString& text) {
    try {
        // A refused text is caught here and comes back as nothing; an empty text counts as 0
        // steps.
        return TypedValue::count(text, QString(), 0, TypedValue::Empty::Zero);
    } catch (const InputRefused&) {
        return std::nullopt;
    }
}

namespace {

// 1 to 5 for the whole months of 30 to 150 days, 0 for any other days.
int wholeMonths(int days) {
    // For example, 90 days gives 3 and 45 days gives 0. 180 days also gives 0, because it is more
    // than five months, so it goes through the daily rate.
    return days > 0 && days <= 5 * FullMonthDays && days % FullMonthDays == 0 ? days / FullMonthDays
                                                                              : 0;
}

double technicalPerDay(double month) {
    // For example, a month of 500 gives 6000 / 365 = 16.438..., taken to 16.44 a day.
    return cents(cents(month * 12) / 365);
}

} // namespace

double salaryForDays(double month, int days, bool thirtyDayRule) {
    if (const int k = wholeMonths(days))
        return cents(month * k);
    // The salary's thirty-day rate is not taken to paisa. For 1000 over 15 days this gives
    // 33.333... x 15 = 500.00. Under 12/365 the rate is 32.88, which gives 493.20.
    const double perDay = thirtyDayRule ? month / FullMonthDays : cents(month * 12 / 365);
    return cents(days * perDay);
}

double gradeForDays(double month, int days, bool thirtyDayRule) {
    if (const int k = wholeMonths(days))
        return cents(month * k);
    // The grade's thirty-day rate is taken to paisa first. For 1000 over 15 days this gives 33.33
    // x 15 = 499.95.
    const double perDay = thirtyDayRule ? cents(month / FullMonthDays) : technicalPerDay(month);
    return cents(days * perDay);
}

double technicalGradeForDays(double month, int days) {
    if (const int k = wholeMonths(days))
        return cents(month * k);
    return cents(days * technicalPerDay(month));
}

double taxForDays(double month, int days) {
    return cents(days * (month / FullMonthDays));
}

double monthFor(double stored, int days, const DayRule& rule) {
    if (days <= 0)
        return stored;
    const double target = cents(stored);
    // The rule is near enough a straight line to find where to look.
    constexpr double probe = 1e6;
    // The rule's output at a very large probe month, divided by that month, gives the factor per
    // rupee. For 15 days under the thirty-day rule the factor is 0.5.
    const double slope = rule(probe, days) / probe;
    if (slope <= 0)
        return stored;
    const double estimate = stored / slope;
    // Many months share a daily rate; pay figures are whole rupees as a rule.
    for (const double perRupee : {1.0, 10.0, 100.0}) {
        const double nearest = std::round(estimate * perRupee);
        for (const double step : {0.0, -1.0, 1.0, -2.0, 2.0}) {
            const double candidate = (nearest + step) / perRupee;
            if (rule(candidate, days) == target)
                return candidate;
        }
    }
    return estimate;
}

double taxMonthFor(double part, int days) {
    return days > 0 ? part * FullMonthDays / days : part;
}

QString providentFund(double base) {
    return NumberText(base * 0.1);
}

double retirementFund(double base) {
    return cents(base * 0.06);
}

bool isSixPercent(double contribution, double salary, double technicalGrade, double grade) {
    return retirementFund(salary + technicalGrade + grade) == cents(contribution);
}

QString citizenFund(double base, const QString& percent) {
    return FormatAmount((Val(percent) / 100) * base);
}

double remunerationTax(std::initializer_list<double> parts) {
    double sum = 0;
    // Each part is taken to paisa before it is added, and the sum is taken to paisa again to drop
    // floating-point residue.
    for (const double part : parts)
        sum += cents(part);
    return cents(sum);
}

QString gradeFromCount(const QString& rate, const QString& count) {
    if (count.isEmpty())
        return QString();
    return NumberText(CDbl(Trim(rate)) * CDbl(count));
}

} // namespace StaffRecalc
