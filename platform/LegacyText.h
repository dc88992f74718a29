#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>

// Text and number conversions that behave as the old runtime did, so that every
// amount the program shows or stores reads exactly as it always has. Amounts are
// doubles; their text goes through these helpers, never through default
// stream or QString formatting.

// The old runtime's error numbers and texts, for failures a user may see.
namespace LegacyError {
constexpr long BadArgument = 5; // "Invalid procedure call or argument"
constexpr long Overflow = 6;
constexpr long TypeMismatch = 13;
constexpr long InvalidNull = 94; // "Invalid use of Null"
// Throws ProgramError with the number and the old runtime's text for it.
[[noreturn]] void raise(long number);
} // namespace LegacyError

// The leading number of a text: blanks, tabs and line feeds anywhere are
// ignored; then an optional sign, digits with at most one point and an
// optional exponent (E or D); or an &H / &O number. No number gives 0, so
// "12abc" is 12 and "abc" is 0. Throws ProgramError (Overflow) when the number is
// too large for a double or an &H / &O number for 32 bits.
double Val(const QString& text);
double Val(QStringView text);

// Val of UTF-8 text, without making a string of it where it is a plain number.
double ValOfUtf8(const char* text, qsizetype size);

// Val of a number's plain text (NumberText), without writing the text: for
// readers of stored fields that hold numbers where the rule reads their text.
double ValOfNumber(double value);

// Whether the text is what another program writes for an infinity or a NaN:
// "inf", "infinity" or "nan" in any letter case, with a sign and blanks
// around it allowed (Val reads each as 0); nan tells which.
bool SpellsNonFinite(const char* chars, qsizetype size, bool& nan);
bool SpellsNonFinite(QStringView text, bool& nan);

// The largest amount the program takes in. A double holds about fifteen
// digits, so beyond this an amount loses its paisa, and sums of such amounts
// over a pay sheet run out of range.
inline constexpr double LargestAmount = 1e15;
// The value itself when it is a finite number no larger than LargestAmount;
// otherwise throws ProgramError (Overflow).
double CheckedAmount(double value);

// The whole text (surrounding white space allowed) read as a number; anything
// else, the empty text included, throws ProgramError (Type mismatch).
double CDbl(const QString& text);

// Removes leading and trailing blanks only; tabs and line breaks stay.
QString Trim(const QString& text);
QString LTrim(const QString& text);
QString RTrim(const QString& text);

// Rounds to `digits` decimals, a half to the even neighbour (2.5 -> 2, 3.5 -> 4).
double Round(double value, int digits = 0);

// A 16-bit integer, rounded a half to the even neighbour. Out of range throws
// ProgramError (Overflow); text that is not a number throws Type mismatch, Null
// throws Invalid use of Null.
qint16 CInt(double value);
qint16 CInt(const QString& text);
qint16 CInt(const QVariant& value);

// The amount display form "####0.00": at least one integer digit, two
// decimals, no grouping, a half rounded away from zero on the number's
// 15-digit decimal form (2.345 -> "2.35"); a result of zero has no sign.
QString FormatAmount(double value);
// The same written into a buffer, for loops that write thousands of amounts;
// returns its length, or 0 for an amount too long for the buffer (from about
// 1e29 on), which FormatAmount writes.
qsizetype writeFormatAmount(double value, char (&out)[32]);
// The same mask applied to a text: a text that reads wholly as a number is
// formatted; any other text, the empty text included, stays as it is.
QString FormatAmountText(const QString& text);

// NumberText(Val(text)) written into a buffer, for loops that store
// thousands of amounts; returns its length.
qsizetype writeNumberTextOfVal(QStringView text, char (&out)[32]);

// Val, CDbl and FormatAmount without their fast paths for plain numbers, for
// the tests that compare the two.
namespace GeneralPath {
double Val(const QString& text);
double CDbl(const QString& text);
QString FormatAmount(double value);
} // namespace GeneralPath

// Free legacy-font text uses the apostrophe as a letter, so it is stored with
// each "'" as "@#$". Mode 1 escapes for storing; any other mode turns a stored
// text back. Both remove leading and trailing blanks first.
QString ReplaceQuote(int mode, const QString& text);
inline QString ToEscapedText(const QString& typed) {
    return ReplaceQuote(1, typed);
}
inline QString FromEscapedText(const QString& stored) {
    return ReplaceQuote(2, stored);
}
