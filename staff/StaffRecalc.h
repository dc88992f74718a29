#pragma once

#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>

// The day rules of the staff register and the amounts worked out from a
// record's pay. Nothing here touches the database or a box: the register's
// rules hold the full-month figures and show these for the days. Box texts
// are read leniently (the leading number, 0 for none) unless a function says
// otherwise.
namespace StaffRecalc {

// The days of a full month: days that give them show the month's figures.
inline constexpr int FullMonthDays = 30;

// "Taken to paisa": formatted with two decimals and read back.
double cents(double amount);

// The days a days box gives: its whole number as the save reads it (blanks,
// leading zeros and a sign aside); an empty box is a full month. Nothing for
// any other text, which the save refuses.
std::optional<int> daysOf(const QString& text);

// A month's figure for a number of days, taken to paisa. Whole months (30,
// 60, 90, 120 or 150 days) take the figure that many times. Other days take a
// daily rate: under the thirty-day rule the salary's is the month / 30 and the
// grade's the month / 30 taken to paisa; under the 12/365 rule each is
// (month x 12 / 365) taken to paisa. The technical grade's daily rate is
// always ((month x 12) taken to paisa / 365) taken to paisa; a tax part's is
// the month / 30. A typed retirement-fund amount follows the salary's rule.
double salaryForDays(double month, int days, bool thirtyDayRule);
double gradeForDays(double month, int days, bool thirtyDayRule);
double technicalGradeForDays(double month, int days);
double taxForDays(double month, int days);

using DayRule = std::function<double(double month, int days)>;
// The full-month figure a figure stored for those days was worked out from:
// of the months the rule takes to it, the roundest (whole rupees, then tenths,
// then paisa); when none does, the plain quotient. Days of 0 keep no figure
// to work back from: the figure itself is taken.
double monthFor(double stored, int days, const DayRule& rule);

// The full-month tax part a part of those days stands for (a part of 15 days
// is twice itself); days of 0 keep the part.
double taxMonthFor(double part, int days);

// Provident-fund contribution: 10 % of the pay base.
QString providentFund(double base);
// Retirement-fund contribution: 6 % of the pay base, taken to paisa.
double retirementFund(double base);
// Whether a stored contribution is 6 % of the pay stored beside it (salary,
// technical grade and grade of the same days), not an amount typed.
bool isSixPercent(double contribution, double salary, double technicalGrade, double grade);
// Citizen-investment-fund amount: the pay base x the percent (read leniently)
// / 100, formatted with two decimals.
QString citizenFund(double base, const QString& percent);
// The monthly remuneration tax: the sum of the tax parts, each taken to paisa.
double remunerationTax(std::initializer_list<double> parts);

// The grade amount for a number of grade steps: empty for an empty count,
// otherwise the rate (trimmed) x the count, both strict (ProgramError "Type
// mismatch" for a text that is not a number).
QString gradeFromCount(const QString& rate, const QString& count);
// The steps a count box gives: an empty box is 0 steps; nothing for a text
// that is no whole number of 0 or more.
std::optional<int> countOf(const QString& text);

} // namespace StaffRecalc
