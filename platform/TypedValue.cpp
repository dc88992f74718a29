/*
 * Turns box text into values or throws InputRefused through refuse. The message is the capitalised
 * role and the rule, then either a note that the box is empty or the typed text quoted and cut to
 * 40 characters. Each reader trims the text, handles an empty box by its Empty setting, matches a
 * plain pattern, then checks the range. plainNumber and wholeNumber are the shared parsers:
 * decimals without exponent, and whole digits with an optional sign. Year and date limits come
 * from BsDateConverter.
 */
#include "platform/TypedValue.h"

#include "platform/BsDateConverter.h"
#include "platform/Failure.h"
#include "platform/LegacyText.h"

#include <QRegularExpression>
#include <cmath>

namespace TypedValue {

namespace {

constexpr int QuoteLimit = 40;
constexpr double SmallestAmount = 0.0001;
// Stops the build if the limit and the text of the amount refusal no longer agree.
static_assert(TypedAmountLimit == 9'999'999'999.99, "the amount refusal states this limit");

QString capitalised(const QString& role) {
    if (role.isEmpty())
        return role;
    // Only the first character is raised: "the deposit amount" becomes "The deposit amount".
    return role.at(0).toUpper() + role.mid(1);
}

[[noreturn]] void refuse(const QString& role, const QString& rule, const QString& typed) {
    const QString what = capitalised(role) + QLatin1Char(' ') + rule;
    // The check trims first, so a box holding only blanks is reported as empty rather than quoted.
    if (typed.trimmed().isEmpty())
        throw InputRefused(what + QStringLiteral("; the box is empty."));
    throw InputRefused(what + QStringLiteral(": \"") + quoted(typed) + QStringLiteral("\"."));
}

// The plain decimal number of a text, or nothing.
bool plainNumber(const QString& text, double& value) {
    // Digits with at most one point, where a digit must stand on at least one side of it: "5.",
    // ".5" and "+5" match, while "." and "1e5" do not.
    static const QRegularExpression pattern(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!pattern.match(text).hasMatch())
        return false;
    bool ok = false;
    value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        value = HUGE_VAL;
    if (value == 0)
        value = 0; // "-0" is 0
    return true;
}

// A whole number of digits with an optional sign, or nothing; one too long
// for an int reads as past every limit.
bool wholeNumber(const QString& text, qint64& value) {
    static const QRegularExpression pattern(QStringLiteral("^[+-]?\\d+$"));
    if (!pattern.match(text).hasMatch())
        return false;
    const bool negative = text.startsWith(QLatin1Char('-'));
    QString digits = text;
    if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+')))
        digits.remove(0, 1);
    // Leading zeros are dropped so that "0000000000005" counts as one digit, not thirteen.
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    // More than 12 digits becomes plus or minus 10^12, past the 1,000,000,000 most of count and
    // the at most 32 of days. Such a text is refused without being read by toLongLong.
    if (digits.size() > 12) {
        value = negative ? -1'000'000'000'000 : 1'000'000'000'000;
        return true;
    }
    value = digits.toLongLong();
    if (negative)
        value = -value;
    return true;
}

QString rangeRule(const QString& lead, int from, int to) {
    return lead + QStringLiteral(" from %1 to %2").arg(from).arg(to);
}

} // namespace

QString quoted(const QString& typed) {
    const QString t = typed.trimmed();
    // A trimmed text of 41 characters or more keeps its first 40 and gains an ellipsis.
    if (t.size() <= QuoteLimit)
        return t;
    return t.left(QuoteLimit) + QStringLiteral("…");
}

double amount(const QString& typed, const QString& role, Empty empty, bool signedAdjustment) {
    const QString t = typed.trimmed();
    const QString rule = signedAdjustment ? QStringLiteral("must be a number")
                                          : QStringLiteral("must be a number of 0 or more");
    // An empty box gives 0 only under Empty::Zero; refuse never returns, so the code below never
    // sees empty text.
    if (t.isEmpty()) {
        if (empty == Empty::Zero)
            return 0;
        refuse(role, rule, typed);
    }
    // An amount that cannot be less than 0 takes no sign at all.
    if (!signedAdjustment && t.startsWith(QLatin1Char('+')))
        refuse(role, rule, typed);

    // Checked in this order, so "abc" and "-5" get the basic rule before the limit and the
    // smallest-amount rules are tried.
    double value = 0;
    if (!plainNumber(t, value) || (!signedAdjustment && value < 0))
        refuse(role, rule, typed);
    // Compared by size, so a signed adjustment below -9,999,999,999.99 is refused too, and so is
    // HUGE_VAL from plainNumber.
    if (std::fabs(value) > TypedAmountLimit)
        refuse(role, QStringLiteral("must not be more than 9,999,999,999.99"), typed);
    // A smaller one would be written back in exponent form ("1E-05"), which
    // no box takes again.
    if (value != 0 && std::fabs(value) < SmallestAmount)
        refuse(role, QStringLiteral("must be 0 or at least 0.0001"), typed);
    return value;
}

int days(const QString& typed, const QString& role, int monthDays, Empty empty) {
    // With no month known, up to 32 days are taken. With monthDays 30, "31" is refused and the
    // message says "from 0 to 30".
    const int most = monthDays > 0 ? monthDays : 32;
    const QString rule = rangeRule(QStringLiteral("must be a whole number of days"), 0, most);
    const QString t = typed.trimmed();
    // An empty box under Empty::Refused falls through to wholeNumber, which refuses it.
    if (t.isEmpty() && empty == Empty::Zero)
        return 0;
    qint64 value = 0;
    if (!wholeNumber(t, value) || value < 0 || value > most)
        refuse(role, rule, typed);
    return int(value);
}

double percent(const QString& typed, const QString& role, Empty empty) {
    const QString rule = rangeRule(QStringLiteral("must be a number"), 0, 100);
    QString t = typed.trimmed();
    // "12.5%" is the percent 12.5.
    if (t.endsWith(QLatin1Char('%')) && t.size() > 1)
        t = t.chopped(1).trimmed();
    // The percent sign is cut before the empty check. A lone "%" is kept as it stands and refused
    // as not a number.
    if (t.isEmpty() && empty == Empty::Zero)
        return 0;
    double value = 0;
    if (!plainNumber(t, value) || value < 0 || value > 100)
        refuse(role, rule, typed);
    return value;
}

int year(const QString& typed, const QString& role) {
    const int first = BsDateConverter::firstYear();
    const int last = BsDateConverter::lastYear();
    const QString rule = rangeRule(QStringLiteral("must be a year of four digits"), first, last);
    const QString t = typed.trimmed();
    static const QRegularExpression pattern(QStringLiteral("^\\d{4}$"));
    // Exactly four digits, so "0082" passes the pattern and is then judged by the calendar's
    // range.
    if (!pattern.match(t).hasMatch())
        refuse(role, rule, typed);
    const int value = t.toInt();
    if (value < first || value > last)
        refuse(role, rule, typed);
    return value;
}

int month(const QString& typed, const QString& role) {
    const QString t = typed.trimmed();
    static const QRegularExpression pattern(QStringLiteral("^\\d{1,2}$"));
    // Anything that is not one or two digits reads as 0 and falls into the same 1-to-12 refusal.
    // "012" is refused, and "07" is 7.
    const int value = pattern.match(t).hasMatch() ? t.toInt() : 0;
    if (value < 1 || value > 12)
        refuse(role, rangeRule(QStringLiteral("must be a month"), 1, 12), typed);
    return value;
}

int count(const QString& typed, const QString& role, int minimum, Empty empty) {
    const QString t = typed.trimmed();
    // An empty box gives 0 only when 0 is allowed; with minimum 1 (a row number) it is refused
    // even under Empty::Zero.
    if (t.isEmpty() && empty == Empty::Zero && minimum <= 0)
        return 0;
    constexpr qint64 Most = 1'000'000'000;
    qint64 value = 0;
    if (!wholeNumber(t, value) || value < minimum || value > Most)
        refuse(role, QStringLiteral("must be a whole number of %1 or more").arg(minimum), typed);
    return int(value);
}

QString BsDate::compact() const {
    if (empty())
        return QString();
    // Each part is padded with zeros: year 2080, month 4, day 7 give "20800407".
    return QStringLiteral("%1%2%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

QString BsDate::slashed() const {
    if (empty())
        return QString();
    return QStringLiteral("%1/%2/%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

BsDate bsDate(const QString& year, const QString& month, const QString& day, const QString& role,
              Empty empty) {
    // Only all three parts empty give the empty date; one empty part among filled ones is refused
    // below.
    if (empty == Empty::Zero && year.trimmed().isEmpty() && month.trimmed().isEmpty() &&
        day.trimmed().isEmpty())
        return {};
    // The three trimmed parts are quoted together as one text, so an empty day shows as "2080/4/".
    const QString typed =
        year.trimmed() + QLatin1Char('/') + month.trimmed() + QLatin1Char('/') + day.trimmed();
    const QString rule = QStringLiteral("must be a day of the Bikram Sambat calendar from %1 to %2")
                             .arg(BsDateConverter::firstYear())
                             .arg(BsDateConverter::lastYear());
    static const QRegularExpression yearPattern(QStringLiteral("^\\d{4}$"));
    static const QRegularExpression partPattern(QStringLiteral("^\\d{1,2}$"));
    if (!yearPattern.match(year.trimmed()).hasMatch() ||
        !partPattern.match(month.trimmed()).hasMatch() ||
        !partPattern.match(day.trimmed()).hasMatch())
        refuse(role, rule, typed);
    BsDate d{year.trimmed().toInt(), month.trimmed().toInt(), day.trimmed().toInt()};
    // The day's upper bound is not checked here; it waits for the month's own length from
    // BsDaysInMonth.
    if (d.year < BsDateConverter::firstYear() || d.year > BsDateConverter::lastYear() ||
        d.month < 1 || d.month > 12 || d.day < 1)
        refuse(role, rule, typed);
    int monthDays = 0;
    try {
        monthDays = BsDateConverter::BsDaysInMonth(qint16(d.year), quint8(d.month));
    } catch (const Failure&) {
        refuse(role, rule, typed);
    }
    if (d.day > monthDays)
        refuse(role, rule, typed);
    return d;
}

} // namespace TypedValue
