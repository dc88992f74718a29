#pragma once

#include <QString>
#include <optional>

// The plain text of a number as the old runtime wrote it: up to 15 significant
// digits, no trailing zeros, no grouping ("1250", "0.5", "-3.25", "1E+15").
QString NumberText(double value);

// NumberText written into a buffer, for loops that store thousands of numbers
// as text; returns its length (no terminating zero).
qsizetype writeNumberText(double value, char (&out)[32]);

// A number's first 15 significant digits, rounded to nearest from its exact
// binary value: |value| is about digits * 10^(exponent - 14), digits has 15
// digits. Only for 1 <= |value| < 1e15, and no answer when the value lies
// exactly halfway between two 15-digit numbers (the text helpers' general
// paths break such ties in different ways), so a caller falls back to its
// general path then.
struct FifteenDigits {
    quint64 digits = 0;
    int exponent = 0;
};
std::optional<FifteenDigits> fifteenDigits(double value);

// NumberText without its fast path, for the tests that compare the two.
namespace GeneralPath {
QString NumberText(double value);
}
