#pragma once

#include <QString>
#include <stdexcept>

// A value typed into a box that the program cannot use. Its message names the
// box by its English role and quotes what was typed, so the user knows what to
// mend; nothing has been stored when it is raised.
class InputRefused : public std::runtime_error {
public:
    explicit InputRefused(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}

    const QString& message() const { return m_message; }
    // The window layer shows the message itself and moves the focus to the
    // box, then marks it told so that nothing shows it a second time.
    bool told() const { return m_told; }
    void markTold() { m_told = true; }

private:
    QString m_message;
    bool m_told = false;
};

// Reads what a user typed into a box of one kind. Each reader gives the value
// or throws InputRefused. Roles are English, lower case, with their article
// ("the deposit amount"); the message starts with the role.
//
// Numbers are written plainly: an optional sign, digits, at most one decimal
// point, blanks around them allowed; no exponents, no grouping, no "NaN" or
// "inf". Values read back from stored data keep the lenient Val reading.
namespace TypedValue {

// Whether an empty box counts as 0 (an optional amount) or is refused.
enum class Empty { Refused, Zero };

// The most a box takes as an amount. Every sum the program makes of typed
// amounts (a row's gross, a sheet's totals over 100,000 employees) then keeps
// to the paisa within the 15 significant digits a stored number holds, so an
// accepted amount is always stored and shown back as typed.
inline constexpr double TypedAmountLimit = 9'999'999'999.99;

// An amount in rupees: not negative and written without a sign (unless
// `signedAdjustment`), at most TypedAmountLimit. "-0" reads as 0.
double amount(const QString& typed, const QString& role, Empty empty = Empty::Refused,
              bool signedAdjustment = false);
// Whole days from 0 to `monthDays`; 0 means no month is known, then up to 32.
int days(const QString& typed, const QString& role, int monthDays = 0,
         Empty empty = Empty::Refused);
// A percent from 0 to 100, with or without a percent sign after it.
double percent(const QString& typed, const QString& role, Empty empty = Empty::Refused);
// A Bikram Sambat year of four digits that the calendar holds.
int year(const QString& typed, const QString& role);
// A month number from 1 to 12.
int month(const QString& typed, const QString& role);
// A whole number of `minimum` (0 for a count, 1 for a row number) or more.
int count(const QString& typed, const QString& role, int minimum = 0, Empty empty = Empty::Refused);

// A real day of the Bikram Sambat calendar typed as its three parts; with
// Empty::Zero, three empty parts give the empty date (a date left out).
struct BsDate {
    int year = 0;
    int month = 0;
    int day = 0;
    bool empty() const { return year == 0; }
    // "yyyymmdd" and "yyyy/mm/dd", padded; empty text for the empty date.
    QString compact() const;
    QString slashed() const;
};
BsDate bsDate(const QString& year, const QString& month, const QString& day, const QString& role,
              Empty empty = Empty::Refused);

// The text a refusal quotes: as typed, shortened when it is long.
QString quoted(const QString& typed);

} // namespace TypedValue
