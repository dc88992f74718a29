#pragma once

#include <QString>
#include <optional>

class Db;

// Restating an employee's grade amount in whole steps of the new grade rate of
// the post, when new rates take effect with the fiscal year (Shrawan). The old
// amount is the grade paid in Ashar 2073, the last month under the old rates.
// Nothing here writes stored data.
namespace NewGrade {

inline constexpr const char* storedYear = "2073";
inline constexpr const char* storedMonth = "03";

// The grade stored for the personal number (trimmed) in a full month (more
// than 28 ration days) of Ashar 2073: nothing without such a record or when
// the look-up fails; "" for Null.
std::optional<QString> storedOldGrade(Db& db, const QString& personalNo);

struct Computation {
    QString rateText;     // the rate as its label shows it
    QString calculation;  // old amount, "÷", rate
    QString quotientText; // old amount / rate; "0" when the division fails
    QString amountText;   // the new grade amount: rate x steps
    // The number of steps; nothing when it does not fit the 16-bit count, which
    // then keeps its last value.
    std::optional<qint16> steps;
};

// The steps of the old amount at the rate: the quotient's whole part, one more
// for any remainder (both amounts first made whole, a half to even). A rate of
// 0 gives 0 steps and an amount of 0.
Computation compute(const QString& oldAmount, const QString& rateText);
// The same with the grade rate of the post (trimmed, compared as stored);
// nothing when the old amount or the post is empty, or the post has no rate or
// its look-up fails.
std::optional<Computation> compute(Db& db, const QString& oldAmount, const QString& post);

// A promotion on or before the 15th of Shrawan earns one more step. Month and
// day are read by their leading numbers (an empty day is day 0).
bool promotionAddsStep(const QString& monthText, const QString& dayText);

struct Steps {
    QString amountText;
    qint16 steps = 0;
};
// The amount and count with that one more step: the amount and the rate read
// by their leading numbers. A count past 32767 fails (Overflow).
Steps withPromotionStep(const QString& amountText, const QString& rateText, qint16 steps);

} // namespace NewGrade
