#include "platform/NumberText.h"

#include <cmath>
#include <cstring>

namespace {

constexpr quint64 kTenTo14 = 100000000000000ull;
constexpr quint64 kTenTo15 = 1000000000000000ull;

// Powers of ten up to 1e15, all exact as doubles and as integers.
constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

quint64 powerOfTen(int n) {
    quint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

std::optional<FifteenDigits> fifteenDigits(double value) {
    const double x = std::fabs(value);
    if (!(x >= 1.0 && x < 1e15))
        return std::nullopt;
    int e = 0; // the power of ten of the first digit; the comparisons are exact
    while (x >= kPow10[e + 1])
        ++e;
    // x = m / 2^s exactly, m a 53-bit integer; 3 <= s <= 52 in this range.
    int binaryExponent = 0;
    const double fraction = std::frexp(x, &binaryExponent);
    const auto m = quint64(std::ldexp(fraction, 53));
    const int s = 53 - binaryExponent;
    // x * 10^(14 - e) = m * 10^(14 - e) / 2^s, below 2^100: exact in 128 bits.
    using Wide = unsigned __int128;
    const Wide scaled = Wide(m) * powerOfTen(14 - e);
    const Wide rest = scaled & ((Wide(1) << s) - 1);
    const Wide half = Wide(1) << (s - 1);
    if (rest == half)
        return std::nullopt;
    auto digits = quint64(scaled >> s);
    if (rest > half)
        ++digits;
    if (digits == kTenTo15) { // 9.99...95 rounds up to the next power of ten
        digits = kTenTo14;
        ++e;
    }
    return FifteenDigits{digits, e};
}

qsizetype writeNumberText(double value, char (&out)[32]) {
    if (value == 0.0) {
        out[0] = '0';
        return 1;
    }
    // Fast path for numbers from 1 to below 1e15 (a plain number with at
    // most 15 significant digits, no exponent form): the digits are the same
    // correctly rounded digits the general path's formatting gives.
    const std::optional<FifteenDigits> d = fifteenDigits(value);
    if (!d || d->exponent > 14) {
        const QByteArray general = GeneralPath::NumberText(value).toLatin1();
        std::memcpy(out, general.constData(), general.size()); // at most 22 characters
        return general.size();
    }
    char digits[15];
    quint64 n = d->digits;
    for (int i = 14; i >= 0; --i, n /= 10)
        digits[i] = char('0' + n % 10);
    const int whole = d->exponent + 1;
    int used = 15;
    while (used > whole && digits[used - 1] == '0')
        --used;
    qsizetype length = 0;
    if (value < 0)
        out[length++] = '-';
    for (int i = 0; i < used; ++i) {
        if (i == whole)
            out[length++] = '.';
        out[length++] = digits[i];
    }
    return length;
}

QString NumberText(double value) {
    char text[32];
    return QString::fromLatin1(text, writeNumberText(value, text));
}

QString GeneralPath::NumberText(double value) {
    if (value == 0.0 || !std::isfinite(value))
        return QStringLiteral("0");
    QString s = QString::number(value, 'g', 15);
    // "1e+15" -> "1E+15"; exponents keep at least two digits as the old runtime did.
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        QString mantissa = s.left(e);
        QString exponent = s.mid(e + 1);
        const QChar sign = exponent.at(0);
        QString digits = exponent.mid(1);
        if (digits.size() < 2)
            digits.prepend(QLatin1Char('0'));
        s = mantissa + QLatin1Char('E') + sign + digits;
    }
    return s;
}
