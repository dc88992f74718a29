/*
 * Restates an employee's grade amount in whole steps of a post's grade rate, and reads the old
 * amount from the salary record of the stored year and month. compute works in two stages: first
 * the plain quotient, then the remainder of the amounts made whole. A remainder adds one step.
 * Each stage catches its own Failure, so a bad number leaves that stage's value at 0 instead of
 * stopping the computation. withPromotionStep then adds one more step when promotionAddsStep
 * holds.
 */
#include "staff/NewGrade.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "staff/StaffStore.h"

#include <cmath>
#include <limits>

namespace NewGrade {

namespace {

// A 32-bit whole number, a half to even; fails outside the range.
qint64 wholeLong(double v) {
    // nearbyint follows the current rounding mode, which by default rounds halves to even: 2.5
    // becomes 2 and 3.5 becomes 4.
    const double r = std::nearbyint(v);
    if (!std::isfinite(r) || r < std::numeric_limits<qint32>::min() ||
        r > std::numeric_limits<qint32>::max())
        LegacyError::raise(LegacyError::Overflow);
    return qint64(r);
}

// A value in range is cut to its whole part by the cast. A value outside -32768 to 32767 gives
// nothing.
std::optional<qint16> asCount(double steps) {
    if (steps < std::numeric_limits<qint16>::min() || steps > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(steps);
}

} // namespace

std::optional<QString> storedOldGrade(Db& db, const QString& personalNo) {
    try {
        ResultSet rs = db.query(
            QStringLiteral("SELECT grade FROM tbl_SalaryRecord WHERE "
                           "distyear = ? AND distmonth = ? AND "
                           "rationday > 28 AND pfnumber = ?"),
            {QString::fromLatin1(storedYear), QString::fromLatin1(storedMonth), Trim(personalNo)});
        if (rs.eof())
            return std::nullopt;
        return rs.text(0);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

Computation compute(const QString& oldAmount, const QString& rateText) {
    Computation c;
    c.rateText = rateText;
    c.calculation = oldAmount + QChar(0x00F7) + rateText;

    // Each step that fails is skipped and leaves its value as it was.
    double rate = 0;
    double quotient = 0;
    try {
        rate = Val(rateText);
        const double q = Val(oldAmount) / rate;
        // A rate of 0 makes the quotient infinite or NaN, and either leaves it at 0.
        if (rate != 0 && std::isfinite(q))
            quotient = q;
    } catch (const Failure&) {
    }
    c.quotientText = NumberText(quotient);
    const double whole = std::trunc(quotient);

    qint64 remainder = 0;
    try {
        // Example: old amount 10000 at rate 3000 gives a quotient of 3.33 and a whole part of 3.
        // The remainder is 10000 % 3000 = 1000, so there are 4 steps and the amount is 12000.
        const qint64 divisor = wholeLong(rate);
        if (divisor != 0)
            remainder = wholeLong(CDbl(oldAmount)) % divisor;
    } catch (const Failure&) {
    }

    // Only a positive remainder adds a step, so a negative old amount gets none.
    const double steps = remainder > 0 ? whole + 1 : whole;
    c.amountText = NumberText(rate * steps);
    c.steps = asCount(steps);
    return c;
}

std::optional<Computation> compute(Db& db, const QString& oldAmount, const QString& post) {
    // Empty input returns before the rate is looked up.
    if (oldAmount.isEmpty() || post.isEmpty())
        return std::nullopt;
    std::optional<QString> rate;
    try {
        rate = StaffStore::gradeRate(db, post);
    } catch (const Failure&) {
    }
    if (!rate)
        return std::nullopt;
    return compute(oldAmount, Trim(*rate));
}

bool promotionAddsStep(const QString& monthText, const QString& dayText) {
    return Val(monthText) == 4 && Val(dayText) <= 15;
}

Steps withPromotionStep(const QString& amountText, const QString& rateText, qint16 steps) {
    // The check keeps steps + 1 within qint16.
    if (steps == std::numeric_limits<qint16>::max())
        LegacyError::raise(LegacyError::Overflow);
    return {NumberText(Val(amountText) + Val(rateText)), qint16(steps + 1)};
}

} // namespace NewGrade
