#include "platform/NumberText.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>

namespace {

constexpr quint64 kTenTo14 = 100000000000000ull;
constexpr quint64 kTenTo15 = 1000000000000000ull;

// Powers of ten up to 1e15, all exact as doubles and as integers.
constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr quint64 kPow10Int[] = {
    1ull,           10ull,           100ull,           1000ull,           10000ull,
    100000ull,      1000000ull,      10000000ull,      100000000ull,      1000000000ull,
    10000000000ull, 100000000000ull, 1000000000000ull, 10000000000000ull, kTenTo14,
    kTenTo15};

} // namespace

std::optional<FifteenDigits> fifteenDigits(double value) {
    const double x = std::fabs(value);
    if (!(x >= 1.0 && x < 1e15))
        return std::nullopt;
    // x = m / 2^s exactly, m a 53-bit integer; x lies in [2^b, 2^(b+1)).
    const auto bits = std::bit_cast<quint64>(x);
    const int b = int(bits >> 52) - 1023; // 0 <= b <= 49 in this range
    const quint64 m = (bits & ((quint64(1) << 52) - 1)) | (quint64(1) << 52);
    const int s = 52 - b;
    // The power of ten of the first digit: floor(b * log10(2)) or one more;
    // the comparison is exact.
    int e = (b * 1233) >> 12;
    if (x >= kPow10[e + 1])
        ++e;
    // x * 10^(14 - e) = m * 10^(14 - e) / 2^s, below 2^100: exact in 128 bits.
    using Wide = unsigned __int128;
    const Wide scaled = Wide(m) * kPow10Int[14 - e];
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
    // Written from the end of a buffer of our own, then moved to the front.
    char text[32];
    char* const end = std::end(text);
    char* p = end;
    auto writeWhole = [&](quint64 whole) {
        do {
            *--p = char('0' + whole % 10);
            whole /= 10;
        } while (whole > 0);
    };
    const double magnitude = std::fabs(value);
    if (magnitude < 1e15 && double(quint64(magnitude)) == magnitude) {
        // A whole number below 1e15 has at most 15 digits: written as it is.
        writeWhole(quint64(magnitude));
    } else {
        // Fast path for other numbers from 1 to below 1e15 (a plain number
        // with at most 15 significant digits, no exponent form): the digits
        // are the same correctly rounded digits the general path's
        // formatting gives.
        const std::optional<FifteenDigits> d = fifteenDigits(value);
        if (!d || d->exponent > 14) {
            const QByteArray general = GeneralPath::NumberText(value).toLatin1();
            std::memcpy(out, general.constData(), general.size()); // at most 22 characters
            return general.size();
        }
        // The whole part, and the decimals without trailing zeros.
        int decimals = 14 - d->exponent;
        quint64 fraction = d->digits % kPow10Int[decimals];
        if (fraction == 0)
            decimals = 0;
        for (; fraction != 0 && fraction % 10 == 0; fraction /= 10)
            --decimals;
        for (int i = 0; i < decimals; ++i, fraction /= 10)
            *--p = char('0' + fraction % 10);
        if (decimals > 0)
            *--p = '.';
        writeWhole(d->digits / kPow10Int[14 - d->exponent]);
    }
    if (value < 0)
        *--p = '-';
    const qsizetype length = end - p;
    std::memcpy(out, p, length);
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
