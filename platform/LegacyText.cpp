#include "platform/LegacyText.h"

#include "platform/NumberText.h"
#include "platform/ProgramError.h"

#include <QByteArray>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>

void LegacyError::raise(long number) {
    const char* text = "Invalid procedure call or argument";
    if (number == LegacyError::Overflow)
        text = "Overflow";
    else if (number == LegacyError::TypeMismatch)
        text = "Type mismatch";
    else if (number == LegacyError::InvalidNull)
        text = "Invalid use of Null";
    throw ProgramError(number, QString::fromLatin1(text));
}

namespace {

template <class Char> bool spellsNonFinite(const Char* chars, qsizetype size, bool& nan) {
    auto blank = [](Char c) { return c == Char(' ') || c == Char('\t'); };
    qsizetype from = 0;
    qsizetype to = size;
    while (from < to && blank(chars[from]))
        ++from;
    while (to > from && blank(chars[to - 1]))
        --to;
    if (from < to && (chars[from] == Char('+') || chars[from] == Char('-')))
        ++from;
    auto is = [&](const char* word) {
        const qsizetype n = qsizetype(std::strlen(word));
        if (to - from != n)
            return false;
        for (qsizetype i = 0; i < n; ++i) {
            const auto c = char16_t(chars[from + i]);
            if (c != char16_t(word[i]) && c != char16_t(word[i] - 'a' + 'A'))
                return false;
        }
        return true;
    };
    nan = is("nan");
    return nan || is("inf") || is("infinity");
}

} // namespace

bool SpellsNonFinite(const char* chars, qsizetype size, bool& nan) {
    return spellsNonFinite(chars, size, nan);
}

bool SpellsNonFinite(QStringView text, bool& nan) {
    return spellsNonFinite(text.utf16(), text.size(), nan);
}

double CheckedAmount(double value) {
    if (!std::isfinite(value) || std::fabs(value) > LargestAmount)
        LegacyError::raise(LegacyError::Overflow);
    return value;
}

namespace {
using LegacyError::raise;

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int digitIn(QChar c, int base) {
    int d = -1;
    if (isDigit(c))
        d = c.unicode() - '0';
    else if (c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F'))
        d = c.toUpper().unicode() - 'A' + 10;
    return d < base ? d : -1;
}

// &H and &O numbers are 16-bit when they fit, else 32-bit, both signed, so
// "&HFFFF" is -1 as the old runtime read it.
qsizetype readRadixNumber(const QString& s, int base, double& out) {
    quint64 v = 0;
    qsizetype i = 2;
    for (; i < s.size(); ++i) {
        const int d = digitIn(s.at(i), base);
        if (d < 0)
            break;
        v = v * base + d;
        if (v > 0xFFFFFFFFull)
            raise(LegacyError::Overflow);
    }
    if (i == 2)
        return 0;
    out = v <= 0xFFFF ? double(qint16(quint16(v))) : double(qint32(quint32(v)));
    return i;
}

// Reads the number at the start of s; returns how many characters it used
// (0 when s does not begin with a number).
qsizetype readNumber(const QString& s, double& out) {
    out = 0;
    const qsizetype n = s.size();
    if (n >= 2 && s.at(0) == QLatin1Char('&')) {
        const QChar kind = s.at(1).toUpper();
        if (kind == QLatin1Char('H'))
            return readRadixNumber(s, 16, out);
        if (kind == QLatin1Char('O'))
            return readRadixNumber(s, 8, out);
        return 0;
    }
    QByteArray number;
    qsizetype i = 0;
    if (i < n && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
        number += char(s.at(i++).unicode());
    int digits = 0;
    for (; i < n && isDigit(s.at(i)); ++i, ++digits)
        number += char(s.at(i).unicode());
    if (i < n && s.at(i) == QLatin1Char('.')) {
        number += '.';
        for (++i; i < n && isDigit(s.at(i)); ++i, ++digits)
            number += char(s.at(i).unicode());
    }
    if (digits == 0)
        return 0;
    qsizetype used = i;
    if (i < n && QStringLiteral("eEdD").contains(s.at(i))) {
        QByteArray exponent("e");
        qsizetype j = i + 1;
        if (j < n && (s.at(j) == QLatin1Char('+') || s.at(j) == QLatin1Char('-')))
            exponent += char(s.at(j++).unicode());
        const qsizetype start = j;
        for (; j < n && isDigit(s.at(j)); ++j)
            exponent += char(s.at(j).unicode());
        if (j > start) { // a bare "E" is not part of the number
            number += exponent;
            used = j;
        }
    }
    const double v = std::strtod(number.constData(), nullptr);
    if (std::isinf(v))
        raise(LegacyError::Overflow);
    out = v == 0.0 ? 0.0 : v; // never a negative zero
    return used;
}

bool isValBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

// Powers of ten that are exact doubles.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The whole text as a plain decimal number: an optional sign, then digits
// with at most one point, nothing else. Read exactly as strtod reads it when
// the digits without the point are at most 2^53 and there are at most 22
// decimals: both are then exact doubles, and one division rounds correctly.
template <class Char> bool readPlainDecimal(const Char* p, const Char* const end, double& out) {
    bool negative = false;
    if (p != end && (*p == Char('-') || *p == Char('+')))
        negative = *p++ == Char('-');
    quint64 mantissa = 0;
    int digits = 0;
    const Char* point = nullptr;
    for (; p != end; ++p) {
        const unsigned digit = unsigned(*p) - u'0';
        if (digit <= 9) {
            mantissa = mantissa * 10 + digit;
            ++digits;
        } else if (*p == Char('.') && !point) {
            point = p;
        } else {
            return false;
        }
    }
    // 19 digits cannot overflow 64 bits.
    if (digits == 0 || digits > 19 || mantissa > (quint64(1) << 53))
        return false;
    const qsizetype decimals = point ? end - point - 1 : 0;
    if (decimals >= qsizetype(std::size(kPow10)))
        return false;
    const double v = double(mantissa) / kPow10[decimals];
    out = negative && v != 0.0 ? -v : v; // never a negative zero
    return true;
}

bool readPlainDecimal(const QString& text, double& out) {
    const auto* p = reinterpret_cast<const char16_t*>(text.constData());
    return readPlainDecimal(p, p + text.size(), out);
}

// Adds one to a string of decimal digits.
void increment(QByteArray& digits) {
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.prepend('1');
}

} // namespace

double Val(const QString& text) {
    double v = 0;
    if (text.isEmpty() || readPlainDecimal(text, v)) // no blanks, nothing after the number
        return v;
    return GeneralPath::Val(text);
}

double Val(QStringView text) {
    double v = 0;
    if (text.isEmpty() || readPlainDecimal(text.utf16(), text.utf16() + text.size(), v))
        return v;
    return GeneralPath::Val(text.toString());
}

double ValOfUtf8(const char* text, qsizetype size) {
    double v = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    if (size == 0 || readPlainDecimal(p, p + size, v)) // as Val's own fast path
        return v;
    return Val(QString::fromUtf8(text, size));
}

double ValOfNumber(double value) {
    // A whole number below 1e15 is written as it is, and any other from 1 up
    // as at most 15 significant digits, which read back as one correctly
    // rounded division.
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0)
        return 0.0;
    if (magnitude < 1e15 && double(quint64(magnitude)) == magnitude)
        return value;
    if (const std::optional<FifteenDigits> d = fifteenDigits(value); d && d->exponent <= 14) {
        double power = 1;
        for (int i = d->exponent; i < 14; ++i)
            power *= 10;
        const double v = double(d->digits) / power;
        return value < 0 ? -v : v;
    }
    return Val(NumberText(value));
}

double GeneralPath::Val(const QString& text) {
    QString s;
    s.reserve(text.size());
    for (const QChar c : text)
        if (!isValBlank(c))
            s += c;
    double v = 0;
    readNumber(s, v);
    return v;
}

double CDbl(const QString& text) {
    double v = 0;
    if (readPlainDecimal(text, v)) // nothing to trim, nothing after the number
        return v;
    return GeneralPath::CDbl(text);
}

double GeneralPath::CDbl(const QString& text) {
    const QString t = text.trimmed();
    double v = 0;
    if (t.isEmpty() || readNumber(t, v) != t.size())
        raise(LegacyError::TypeMismatch);
    return v;
}

QString LTrim(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

QString RTrim(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    return text.left(n);
}

QString Trim(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return begin == 0 && end == text.size() ? text : text.sliced(begin, end - begin);
}

double Round(double value, int digits) {
    if (digits < 0)
        raise(LegacyError::BadArgument);
    if (digits == 0)
        return std::nearbyint(value) + 0.0;
    const double scale = std::pow(10.0, digits);
    const double r = std::nearbyint(value * scale) / scale;
    return std::isfinite(r) ? r + 0.0 : value;
}

qint16 CInt(double value) {
    const double r = std::nearbyint(value);
    if (!(r >= -32768.0 && r <= 32767.0)) // NaN fails too
        raise(LegacyError::Overflow);
    return qint16(r);
}

qint16 CInt(const QString& text) {
    return CInt(CDbl(text));
}

qint16 CInt(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        raise(LegacyError::InvalidNull);
    if (value.typeId() == QMetaType::QString)
        return CInt(value.toString());
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok)
        raise(LegacyError::TypeMismatch);
    return CInt(d);
}

QString FormatAmount(double value) {
    char text[32];
    if (const qsizetype size = writeFormatAmount(value, text))
        return QString::fromLatin1(text, size);
    return GeneralPath::FormatAmount(value);
}

qsizetype writeFormatAmount(double value, char (&out)[32]) {
    if (value == 0.0) {
        std::memcpy(out, "0.00", 4);
        return 4;
    }
    // Fast path for amounts from 1 to below 1e13: the same 15 digits the
    // general path prints, then the same rounding a half up at the cents.
    const std::optional<FifteenDigits> d =
        std::fabs(value) < 1e13 ? fifteenDigits(value) : std::nullopt;
    if (!d) {
        const QByteArray general = GeneralPath::FormatAmount(value).toLatin1();
        if (general.size() > qsizetype(std::size(out)))
            return 0;
        std::memcpy(out, general.constData(), size_t(general.size()));
        return general.size();
    }
    // The digits up to the cents are the first exponent + 3 of the 15.
    const int dropped = 12 - d->exponent;
    quint64 cents = d->digits;
    if (dropped < 0) {
        cents *= 10; // 1e13 after rounding up: a digit more than the 15
    } else if (dropped > 0) {
        quint64 unit = 1;
        for (int i = 0; i < dropped; ++i)
            unit *= 10;
        cents = d->digits / unit + (d->digits % unit >= unit / 2 ? 1 : 0);
    }
    // Written from the end: two decimals, the point, the whole part.
    char text[24];
    char* p = std::end(text);
    for (int i = 0; i < 2; ++i, cents /= 10)
        *--p = char('0' + cents % 10);
    *--p = '.';
    do {
        *--p = char('0' + cents % 10);
        cents /= 10;
    } while (cents > 0);
    if (value < 0)
        *--p = '-';
    const qsizetype size = std::end(text) - p;
    std::memcpy(out, p, size_t(size));
    return size;
}

qsizetype writeNumberTextOfVal(QStringView text, char (&out)[32]) {
    // Fast path for an amount as FormatAmount writes it ("-1234.50"), with
    // at most 15 digits and no leading zero: a decimal of at most 15
    // significant digits comes back unchanged from Val and NumberText, which
    // then only drops the trailing zeros (and a point left last).
    const qsizetype n = text.size();
    const bool negative = n > 0 && text.at(0) == QLatin1Char('-');
    // A whole number as NumberText writes it ("-1234"), of at most 15 digits
    // and no leading zero, comes back as it is.
    const qsizetype digits = n - negative;
    bool wholeNumber = digits >= 1 && digits <= 15 &&
                       (digits == 1 || text.at(negative) != QLatin1Char('0')) &&
                       !(negative && text.at(1) == QLatin1Char('0')); // "-0" reads as 0
    for (qsizetype i = negative; wholeNumber && i < n; ++i)
        wholeNumber = isDigit(text.at(i));
    if (wholeNumber) {
        for (qsizetype i = 0; i < n; ++i)
            out[i] = char(text.at(i).unicode());
        return n;
    }
    const qsizetype whole = n - 3 - negative; // digits before the point
    bool amount = whole >= 1 && whole <= 13 && text.at(n - 3) == QLatin1Char('.') &&
                  (whole == 1 || text.at(negative) != QLatin1Char('0'));
    bool zero = true;
    for (qsizetype i = negative; amount && i < n; ++i) {
        amount = i == n - 3 || isDigit(text.at(i));
        zero = zero && (i == n - 3 || text.at(i) == QLatin1Char('0'));
    }
    if (!amount || (negative && zero)) // "-0.00" reads as a plain 0
        return writeNumberText(Val(text), out);
    qsizetype length = n;
    while (text.at(length - 1) == QLatin1Char('0'))
        --length;
    if (text.at(length - 1) == QLatin1Char('.'))
        --length;
    for (qsizetype i = 0; i < length; ++i)
        out[i] = char(text.at(i).unicode());
    return length;
}

QString GeneralPath::FormatAmount(double value) {
    if (!std::isfinite(value))
        raise(LegacyError::Overflow);
    // The double as the old runtime saw it: 15 significant digits, d.ddd...e+XX.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    QByteArray digits(buf, 1);
    digits.append(buf + 2, 14);
    const int exponent = std::atoi(std::strchr(buf, 'e') + 1);

    // The amount in hundredths, as decimal digits, rounded a half up.
    const int keep = exponent + 3;
    QByteArray cents;
    if (keep < 0) {
        cents = "0";
    } else if (keep == 0) {
        cents = digits.at(0) >= '5' ? "1" : "0";
    } else if (keep >= digits.size()) {
        cents = digits + QByteArray(keep - digits.size(), '0');
    } else {
        cents = digits.left(keep);
        if (digits.at(keep) >= '5')
            increment(cents);
    }
    while (cents.size() < 3)
        cents.prepend('0');
    QByteArray whole = cents.left(cents.size() - 2);
    while (whole.size() > 1 && whole.at(0) == '0')
        whole.remove(0, 1);
    const bool zero = whole == "0" && cents.endsWith("00");
    QString out = QString::fromLatin1(whole + '.' + cents.right(2));
    if (value < 0 && !zero)
        out.prepend(QLatin1Char('-'));
    return out;
}

QString ReplaceQuote(int mode, const QString& text) {
    QString t = Trim(text);
    // Names rarely hold either: looking first spares building a matcher per name.
    if (mode == 1) {
        if (t.contains(QLatin1Char('\'')))
            t.replace(QLatin1Char('\''), QStringLiteral("@#$"));
    } else if (t.contains(QLatin1String("@#$"))) {
        t.replace(QStringLiteral("@#$"), QStringLiteral("'"));
    }
    return t;
}

QString FormatAmountText(const QString& text) {
    if (text.isEmpty())
        return text;
    try {
        return FormatAmount(CDbl(text));
    } catch (const Failure&) {
        return text;
    }
}
