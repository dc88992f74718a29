#pragma once

#include <QString>
#include <optional>

// The amounts the staff entry fields keep in step with each other. Every
// function takes field texts and gives the texts to write; none touches the
// database. Box texts are read as the register always read them: leniently
// (the leading number, 0 for none) unless a function says strictly, where a
// text that is not a number throws ProgramError "Type mismatch".
namespace StaffRecalc {

// "Taken to cents": formatted with two decimals and read back.
double cents(double amount);

// Salary + technical grade + grade, each box read leniently.
double payBase(const QString& salary, const QString& oldGrade, const QString& newGrade);

// Provident-fund contribution: 10 % of the pay base.
QString providentFund(double base);
// Retirement (pension) fund contribution: 6 % of the pay base.
QString pensionFund(double base);

// Citizen-investment-fund amount, base x percent / 100, in the three forms the
// handlers write: unformatted with a lenient percent (day proration), two
// decimals with a lenient percent (change of the percent box), and unformatted
// with a strict percent where an empty percent gives "0" (change of a grade or
// of the salary).
QString citizenFund(double base, const QString& percent);
QString citizenFundFormatted(double base, const QString& percent);
QString citizenFundStrict(double base, const QString& percent);

// Monthly remuneration tax: one-percent part + second-slab part.
QString remunerationTax(const QString& onePercent, const QString& fifteenPercent);

// A monthly tax part for the days of its days box: the full-month amount at
// exactly "30", otherwise days (strict) x amount / 30. The caller fills an
// empty days box with "30" first.
QString taxForDays(const QString& days, double fullMonth);

// The grade amount for a number of grade steps: empty for an empty count,
// otherwise the rate (trimmed) x the count, both strict.
QString gradeFromCount(const QString& rate, const QString& count);

// Day proration of the salary and the grades when the days box changes. The
// grades come in as full-month figures, whatever the boxes show, so the texts
// typed on the way to the final days never matter.
struct DayProrationInput {
    QString days;            // txtDays exactly as it stands
    bool scaleFound = false; // the post has a row in the salary scales
    double scale = 0;        // the post's scale S (0 without a row)
    QString scaleBox;        // txtsalaryscale after the post's scale was written
    bool thirtyDayRule = true;
    double baseOldGrade = 0; // full-month technical grade
    double baseNewGrade = 0; // full-month grade
};

struct DayProration {
    enum class Kind {
        FullMonth, // "30": the full-month figures
        Multiple,  // "60" to "150": whole months
        Other,     // any other text, prorated by a daily rate
    };
    Kind kind = Kind::Other;
    QString scale; // the salary box's new text
    QString newGrade;
    QString oldGrade;
};

DayProration prorateByDays(const DayProrationInput& in);

// Whether a days or count box holds a whole number its derived figures can be
// worked out from (an empty box counts as 0).
bool holdsWholeNumber(const QString& typed);
// The days a record's figures are worked out for: an empty box, or one that
// holds no whole number, is a full month ("30"), as the save takes it.
QString daysOrFullMonth(const QString& days);

// The post's scale S for a days text, as the day proration works it out
// with a scale row.
QString scaleForDays(const QString& days, double scale, bool thirtyDayRule);
// A full-month grade for a days text, as the day proration works it out.
QString gradeForDays(const QString& days, double fullMonth, bool thirtyDayRule);

// The full-month grade and technical grade a record's stored figures for its
// days were worked out from: the daily rate the proration used, taken back to
// a month (the roundest monthly figure of that daily rate), so the same days
// give the stored figure again. Days that are no positive number leave the
// figure as it is.
double fullMonthGrade(double stored, const QString& days, bool thirtyDayRule);
double fullMonthTechnicalGrade(double stored, const QString& days);

} // namespace StaffRecalc
