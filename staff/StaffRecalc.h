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

// Day proration of the salary and the grades when the days box changes.
struct DayProrationInput {
    QString days;            // txtDays exactly as it stands
    bool scaleFound = false; // the post has a row in the salary scales
    double scale = 0;        // the post's scale S (0 without a row)
    QString scaleBox;        // txtsalaryscale after the post's scale was written
    bool thirtyDayRule = true;
    double baseOldGrade = 0; // full-month technical grade last remembered
    double baseNewGrade = 0; // full-month grade last remembered
    QString oldGradeBox;     // txtOldGrade as it stands
    QString newGradeBox;     // txtNewGrade as it stands
};

struct DayProration {
    enum class Kind {
        FullMonth, // "30": the grades become the new full-month bases
        Multiple,  // "60" to "150": whole months
        Other,     // any other text, prorated by a daily rate
    };
    Kind kind = Kind::Other;
    QString scale; // the salary box's new text
    // Multiple: the grade then the technical grade, written before the days
    // boxes; Other: the technical grade then the grade, after the salary.
    std::optional<QString> newGrade;
    std::optional<QString> oldGrade;
    // FullMonth: the new remembered grades.
    std::optional<double> baseOldGrade;
    std::optional<double> baseNewGrade;
};

DayProration prorateByDays(const DayProrationInput& in);

} // namespace StaffRecalc
