/*
 * Table-driven Qt tests for text and number conversions: reading numbers from text (Val,
 * ValOfUtf8, CDbl, CInt), rounding (Round), trimming, writing numbers (FormatAmount, NumberText)
 * and apostrophe escaping (ReplaceQuote). Each slot ending in _data fills a table, and QTest runs
 * the matching slot once per row, reading the columns with QFETCH. The fast routines are checked
 * bit for bit against the GeneralPath versions, both on fixed values and on thousands of values
 * from a seeded generator. Failures are checked through the ProgramError number each conversion
 * throws.
 */
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "platform/ProgramError.h"

#include <QtTest>
#include <cstring>
#include <limits>
#include <random>

// Each private slot is a test. A slot without a _data partner runs once, with no table.
class TestLegacyText : public QObject {
    Q_OBJECT
private slots:
    void val_data();
    void val();
    void valOverflow();
    void cdbl_data();
    void cdbl();
    void trim_data();
    void trim();
    void round_data();
    void round();
    void cint_data();
    void cint();
    void cintFailures_data();
    void cintFailures();
    void formatAmount_data();
    void formatAmount();
    void numberText_data();
    void numberText();
    void fastPathsMatchGeneral_data();
    void fastPathsMatchGeneral();
    void fastPathsMatchGeneralOverManyValues();
    void numberTextOfVal_data();
    void numberTextOfVal();
    void replaceQuote_data();
    void replaceQuote();
};

// Val reads as far as the text forms a number and gives 0 if none starts it. Spaces, tabs and line
// feeds are skipped anywhere, but a carriage return, comma, second point or second sign ends the
// number. E and D both mark an exponent, and a bare or sign-only exponent is ignored.
void TestLegacyText::val_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("plain") << "28200" << 28200.0;
    QTest::newRow("decimal") << "2820.5" << 2820.5;
    QTest::newRow("trailing letters") << "12abc" << 12.0;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("leading blanks") << "   42" << 42.0;
    QTest::newRow("blanks inside") << " 2 50 " << 250.0;
    QTest::newRow("tab and line feed") << "\t1\n2" << 12.0;
    QTest::newRow("carriage return stops") << "1\r2" << 1.0;
    QTest::newRow("negative") << "-3.25" << -3.25;
    QTest::newRow("sign then blank") << "- 7" << -7.0;
    QTest::newRow("plus") << "+7" << 7.0;
    QTest::newRow("two signs") << "--5" << 0.0;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("negative point first") << "-.5" << -0.5;
    QTest::newRow("point only") << "." << 0.0;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    QTest::newRow("comma stops") << "1,500" << 1.0;
    QTest::newRow("currency sign") << "$5" << 0.0;
    QTest::newRow("exponent") << "1.5E2" << 150.0;
    QTest::newRow("exponent D") << "2d3" << 2000.0;
    QTest::newRow("negative exponent") << "25e-1x" << 2.5;
    QTest::newRow("bare exponent") << "7e" << 7.0;
    QTest::newRow("exponent sign only") << "7e+" << 7.0;
    QTest::newRow("minus zero") << "-0" << 0.0;
    QTest::newRow("hex") << "&HFF" << 255.0;
    QTest::newRow("hex lower case") << "&hff" << 255.0;
    // FFFF is 65535. Up to four hex digits are read as a 16-bit signed value, so this gives 65535
    // - 65536 = -1. &H10000 has five digits and is read as 32-bit, so it stays 65536.
    QTest::newRow("hex 16-bit sign") << "&HFFFF" << -1.0;
    QTest::newRow("hex 32-bit") << "&H10000" << 65536.0;
    QTest::newRow("hex 32-bit sign") << "&HFFFFFFFF" << -1.0;
    QTest::newRow("hex stops") << "&H1G" << 1.0;
    QTest::newRow("hex empty") << "&H" << 0.0;
    QTest::newRow("octal") << "&O17" << 15.0;
    QTest::newRow("ampersand") << "&12" << 0.0;
}

void TestLegacyText::val() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    const double v = Val(text);
    QCOMPARE(v, expected);
    // QCOMPARE treats -0.0 and 0.0 as equal, so this check is what catches a negative zero, as
    // "-0" would produce if the sign were kept.
    QVERIFY(!std::signbit(v) || v != 0.0);
    const QByteArray utf8 = text.toUtf8();
    const double fromUtf8 = ValOfUtf8(utf8.constData(), utf8.size());
    // The values are compared as bytes, so the UTF-8 reader must match Val exactly, down to the
    // sign of a zero.
    QVERIFY(std::memcmp(&fromUtf8, &v, sizeof v) == 0);
}

// 1e400 is beyond double range, and &H100000000 is 2^32, one more than 32 bits hold. Both must
// throw Overflow, so QFAIL is reached only when nothing is thrown.
void TestLegacyText::valOverflow() {
    for (const char* text : {"1e400", "&H100000000"}) {
        try {
            Val(QString::fromLatin1(text));
            QFAIL(text);
        } catch (const ProgramError& e) {
            QCOMPARE(e.number(), LegacyError::Overflow);
            QCOMPARE(e.description(), QStringLiteral("Overflow"));
        }
    }
    QCOMPARE(Val(QStringLiteral("1e-400")), 0.0); // too small is zero, not a failure
}

// CDbl is stricter than Val. Apart from blanks at either end, the whole text must be a number, so
// empty text, blanks only, trailing letters, an inner blank, a bare exponent and "nan" are
// refused.
void TestLegacyText::cdbl_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("expected");
    QTest::newRow("number") << "12.5" << true << 12.5;
    QTest::newRow("blanks around") << "  -3 " << true << -3.0;
    QTest::newRow("exponent") << "1E3" << true << 1000.0;
    QTest::newRow("hex") << "&H10" << true << 16.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blanks") << "   " << false << 0.0;
    QTest::newRow("trailing letters") << "12abc" << false << 0.0;
    QTest::newRow("blank inside") << "1 2" << false << 0.0;
    QTest::newRow("bare exponent") << "7e" << false << 0.0;
    QTest::newRow("word") << "True" << false << 0.0;
    QTest::newRow("nan") << "nan" << false << 0.0;
}

// If CDbl returns, the row must expect success and the value must match. If it throws, the row
// must expect failure and the error must be TypeMismatch.
void TestLegacyText::cdbl() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, expected);
    try {
        QCOMPARE(CDbl(text), expected);
        QVERIFY(ok);
    } catch (const ProgramError& e) {
        QVERIFY(!ok);
        QCOMPARE(e.number(), LegacyError::TypeMismatch);
    }
}

// Only the space character is trimmed. Tabs and line breaks stay even at the ends, and text of
// spaces alone becomes empty.
void TestLegacyText::trim_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::newRow("blanks") << "  a b  "
                            << "a b"
                            << "a b  "
                            << "  a b";
    QTest::newRow("tabs stay") << "\ta\t"
                               << "\ta\t"
                               << "\ta\t"
                               << "\ta\t";
    QTest::newRow("line breaks stay") << " Bank\r\nBranch \n"
                                      << "Bank\r\nBranch \n"
                                      << "Bank\r\nBranch \n"
                                      << " Bank\r\nBranch \n";
    QTest::newRow("blanks only") << "   "
                                 << ""
                                 << ""
                                 << "";
    QTest::newRow("empty") << ""
                           << ""
                           << ""
                           << "";
}

void TestLegacyText::trim() {
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QFETCH(QString, left);
    QFETCH(QString, right);
    QCOMPARE(Trim(text), trimmed);
    QCOMPARE(LTrim(text), left);
    QCOMPARE(RTrim(text), right);
}

// Ties go to the even digit: 2.5 gives 2 and 3.5 gives 4. 0.125 and 0.375 are exact in binary, so
// they are true ties at two digits and give 0.12 and 0.38.
void TestLegacyText::round_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<double>("expected");
    QTest::newRow("half down to even") << 2.5 << 0 << 2.0;
    QTest::newRow("half up to even") << 3.5 << 0 << 4.0;
    QTest::newRow("negative half") << -2.5 << 0 << -2.0;
    QTest::newRow("negative half odd") << -3.5 << 0 << -4.0;
    QTest::newRow("below half") << 2.49 << 0 << 2.0;
    QTest::newRow("above half") << 2.51 << 0 << 3.0;
    QTest::newRow("half of zero") << 0.5 << 0 << 0.0;
    QTest::newRow("two digits even") << 0.125 << 2 << 0.12;
    QTest::newRow("two digits odd") << 0.375 << 2 << 0.38;
    QTest::newRow("large") << 123456789.5 << 0 << 123456790.0;
}

void TestLegacyText::round() {
    QFETCH(double, value);
    QFETCH(int, digits);
    QFETCH(double, expected);
    const double r = Round(value, digits);
    QCOMPARE(r, expected);
    QVERIFY(!std::signbit(r) || r != 0.0); // -0.4 rounds to a plain 0
}

// CInt rounds ties to even and must land in -32768..32767. Text is converted first, so " 2.5 "
// becomes 2.5 and then 2, and "1e2" becomes 100.
void TestLegacyText::cint_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("2.5") << QVariant(2.5) << 2;
    QTest::newRow("3.5") << QVariant(3.5) << 4;
    QTest::newRow("-2.5") << QVariant(-2.5) << -2;
    QTest::newRow("-3.5") << QVariant(-3.5) << -4;
    QTest::newRow("1.5") << QVariant(1.5) << 2;
    QTest::newRow("0.5") << QVariant(0.5) << 0;
    QTest::newRow("2.6") << QVariant(2.6) << 3;
    QTest::newRow("-0.4") << QVariant(-0.4) << 0;
    QTest::newRow("top") << QVariant(32767.4) << 32767;
    // -32768.5 is a tie whose even neighbour, -32768, is still in range.
    QTest::newRow("bottom") << QVariant(-32768.5) << -32768;
    QTest::newRow("text") << QVariant(QStringLiteral(" 2.5 ")) << 2;
    QTest::newRow("text exponent") << QVariant(QStringLiteral("1e2")) << 100;
    QTest::newRow("integer") << QVariant(7) << 7;
}

void TestLegacyText::cint() {
    QFETCH(QVariant, value);
    QFETCH(int, expected);
    QCOMPARE(int(CInt(value)), expected);
    // When the variant holds a double, the double overload must give the same result as the
    // QVariant one.
    if (value.typeId() == QMetaType::Double)
        QCOMPARE(int(CInt(value.toDouble())), expected);
}

// 32767.5 ties to the even 32768, which is just above range. -32768.6 rounds to -32769. NaN also
// counts as Overflow, empty text and letters as TypeMismatch, and a null variant as InvalidNull.
void TestLegacyText::cintFailures_data() {
    QTest::addColumn<QVariant>("value");
    // The column is long so that QCOMPARE sees the same type that e.number() returns.
    QTest::addColumn<long>("error");
    QTest::newRow("above") << QVariant(32767.5) << LegacyError::Overflow;
    QTest::newRow("below") << QVariant(-32768.6) << LegacyError::Overflow;
    QTest::newRow("large text") << QVariant(QStringLiteral("40000")) << LegacyError::Overflow;
    QTest::newRow("nan") << QVariant(std::numeric_limits<double>::quiet_NaN())
                         << LegacyError::Overflow;
    QTest::newRow("empty text") << QVariant(QString()) << LegacyError::TypeMismatch;
    QTest::newRow("letters") << QVariant(QStringLiteral("abc")) << LegacyError::TypeMismatch;
    QTest::newRow("null") << QVariant() << LegacyError::InvalidNull;
}

void TestLegacyText::cintFailures() {
    QFETCH(QVariant, value);
    QFETCH(long, error);
    try {
        CInt(value);
        QFAIL("converted");
    } catch (const ProgramError& e) {
        QCOMPARE(e.number(), error);
        QVERIFY(!e.description().isEmpty());
    }
}

// Two decimals, no grouping. -2.345 gives -2.35, so the tie goes away from zero. 1.005 is stored
// just below 1.005 yet gives 1.01. A negative that rounds to zero prints without a sign. At most
// 15 significant digits are kept, and the exact tie 1234567890123.125 keeps the even 2.
void TestLegacyText::formatAmount_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0.0 << "0.00";
    QTest::newRow("negative zero") << -0.0 << "0.00";
    QTest::newRow("whole") << 28200.0 << "28200.00";
    QTest::newRow("half") << 0.5 << "0.50";
    QTest::newRow("one decimal") << 2820.5 << "2820.50";
    QTest::newRow("half up at third decimal") << 2.345 << "2.35";
    QTest::newRow("half up binary below") << 1.005 << "1.01";
    QTest::newRow("below half") << 2.344999 << "2.34";
    QTest::newRow("negative half away") << -2.345 << "-2.35";
    QTest::newRow("tiny negative") << -0.001 << "0.00";
    QTest::newRow("negative rounds to cent") << -0.005 << "-0.01";
    QTest::newRow("tiny") << 0.004 << "0.00";
    QTest::newRow("half cent") << 0.005 << "0.01";
    QTest::newRow("carry") << 9.995 << "10.00";
    QTest::newRow("carry to new digit") << 999999.999 << "1000000.00";
    QTest::newRow("binary sum") << 0.1 + 0.2 << "0.30";
    QTest::newRow("six percent") << 29140 * 0.06 << "1748.40";
    QTest::newRow("no grouping") << 1234567.891 << "1234567.89";
    // The value has 17 significant digits. Only 15 are kept, so .567 becomes .6 and is padded to
    // .60.
    QTest::newRow("fifteen digits") << 12345678901234.567 << "12345678901234.60";
    QTest::newRow("huge") << 1e20 << "100000000000000000000.00";
    QTest::newRow("negative large") << -1234567.5 << "-1234567.50";
    QTest::newRow("exact tie at fifteen digits") << 1234567890123.125 << "1234567890123.12";
    QTest::newRow("rounds up to 1e13") << 9999999999999.996 << "10000000000000.00";
}

void TestLegacyText::formatAmount() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(FormatAmount(value), expected);
}

// NumberText writes up to 15 significant digits with no trailing zeros or point. From 1E+15 upward
// and below 0.0001 it switches to E form with a sign and at least two exponent digits. Binary
// noise in sums and products falls outside the 15 digits, so 0.1 + 0.2 shows as 0.3.
void TestLegacyText::numberText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("whole") << 28200.0 << "28200";
    QTest::newRow("decimal") << 2820.5 << "2820.5";
    QTest::newRow("fraction") << 0.5 << "0.5";
    QTest::newRow("negative") << -3.25 << "-3.25";
    QTest::newRow("six percent whole") << 28200 * 0.06 << "1692";
    QTest::newRow("six percent binary") << 29140 * 0.06 << "1748.4";
    QTest::newRow("binary sum") << 0.1 + 0.2 << "0.3";
    QTest::newRow("fifteen digits") << 123456789012345.0 << "123456789012345";
    QTest::newRow("sixteenth digit rounded") << 1234567890123456.0 << "1.23456789012346E+15";
    QTest::newRow("exponent form") << 1e15 << "1E+15";
    QTest::newRow("small") << 0.0001 << "0.0001";
    QTest::newRow("smaller") << 0.00001 << "1E-05";
    QTest::newRow("large exponent") << 1.5e300 << "1.5E+300";
    QTest::newRow("rounds up to 1E+15") << 999999999999999.9 << "1E+15";
    // 123456789012345.5 is exact in binary, so this is a true tie at the fifteenth digit, and it
    // goes to the even 6.
    QTest::newRow("exact tie at fifteen digits") << 123456789012345.5 << "123456789012346";
}

void TestLegacyText::numberText() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(NumberText(value), expected);
}

namespace {

// writeNumberTextOfVal fills the 32-byte buffer and returns the length. The text is built from
// that length, so the buffer need not end in a zero byte.
void compareNumberTextOfVal(const QString& text) {
    char buffer[32];
    const qsizetype length = writeNumberTextOfVal(text, buffer);
    QCOMPARE(QString::fromLatin1(buffer, length), NumberText(Val(text)));
}

// Val, CDbl, FormatAmount and NumberText give what their general paths give
// for one value, and Val and CDbl for texts of it.
void compareWithGeneralPaths(double value) {
    const QString amount = FormatAmount(value);
    QCOMPARE(amount, GeneralPath::FormatAmount(value));
    const QString number = NumberText(value);
    QCOMPARE(number, GeneralPath::NumberText(value));
    // The texts are the two formatted outputs, a short fixed form, and two long forms. The 'g'
    // form with 17 digits reads back as the same double, so the readers are tested on exact values
    // too.
    for (const QString& text : {amount, number, QString::number(value, 'f', 3),
                                QString::number(value, 'f', 17), QString::number(value, 'g', 17)}) {
        const double fast = Val(text);
        const double general = GeneralPath::Val(text);
        // Bitwise, so a negative zero would show.
        QVERIFY2(std::memcmp(&fast, &general, sizeof fast) == 0, qPrintable(text));
        // CDbl is compared by value, so the sign of a zero is not checked for it.
        QCOMPARE(CDbl(text), GeneralPath::CDbl(text));
        compareNumberTextOfVal(text);
        const QByteArray utf8 = text.toUtf8();
        const double fromUtf8 = ValOfUtf8(utf8.constData(), utf8.size());
        QVERIFY2(std::memcmp(&fromUtf8, &general, sizeof fast) == 0, qPrintable(text));
    }
    // ValOfNumber(v) must give the same bits as Val reading NumberText(v), for both signs of the
    // value.
    for (const double v : {value, -value}) {
        const double ofNumber = ValOfNumber(v);
        const double ofText = Val(NumberText(v));
        QVERIFY2(std::memcmp(&ofNumber, &ofText, sizeof v) == 0, qPrintable(NumberText(v)));
    }
}

} // namespace

// Each value adds a row for itself and one for its negation. Row names use %.17g, so distinct
// doubles get distinct names. 9007199254740993 is 2^53 + 1, which a double cannot hold, so it is
// stored as 2^53.
void TestLegacyText::fastPathsMatchGeneral_data() {
    QTest::addColumn<double>("value");
    const double values[] = {1.0, 2.345, 1.005, 9.995, 0.995, 28200.0, 2315.7, 999999.999,
                             1234567.891, 29140 * 0.06, 0.1 + 0.2,
                             // 15 digits and more, up to the ends of the fast paths.
                             12345678901234.567, 123456789012345.0, 1234567890123456.0,
                             999999999999999.9, 9999999999999.995, 9999999999999.996,
                             9999999999999.99, 1e13, 1e15, 9007199254740993.0,
                             // Exactly halfway between two 15-digit numbers.
                             1234567890123.125, 123456789012345.5, 0.004, 0.5, 1e-5, 1e20};
    for (double v : values) {
        QTest::addRow("%.17g", v) << v;
        QTest::addRow("%.17g", -v) << -v;
    }
}

void TestLegacyText::fastPathsMatchGeneral() {
    QFETCH(double, value);
    compareWithGeneralPaths(value);
}

// The texts are split on '|'. "-||" yields the text "-" followed by an empty text. Row names are
// quoted so that leading and trailing blanks show.
void TestLegacyText::numberTextOfVal_data() {
    QTest::addColumn<QString>("text");
    // Amounts as FormatAmount writes them, whole numbers as NumberText writes
    // them, then texts that only look like one of these.
    const QString texts =
        QStringLiteral("0.00|-0.00|0.50|-0.05|100.00|-1234.50|28200.00|"
                       "9999999999999.99|12345678901234.56|"
                       "0|7|-7|2000|-31|999999999999999|-999999999999999|"
                       "007.50|00.50|1.5|1.500|12.|-||abc| 1.50|1.50 |+1.50|1e3.00|"
                       "-0|00|007|-007|1000000000000000|9999999999999999|+7|7 | 7");
    for (const QString& text : texts.split(QLatin1Char('|')))
        QTest::addRow("'%s'", qPrintable(text)) << text;
}

void TestLegacyText::numberTextOfVal() {
    QFETCH(QString, text);
    compareNumberTextOfVal(text);
}

// The fixed seed makes every run draw the same values. Each v yields six variants: itself, its
// nearest whole number, cents, cents plus a half cent, thousandths, and an exact binary fraction.
void TestLegacyText::fastPathsMatchGeneralOverManyValues() {
    // Amounts of every size, amounts in whole cents and near half cents,
    // rates and plain binary fractions.
    std::mt19937_64 random(20240607);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 4000; ++i) {
        // unit gives [0,1), so the exponent runs from -3 up to just under 17, spreading values
        // from about 0.001 to about 1e17.
        const double magnitude = std::pow(10.0, unit(random) * 20 - 3);
        const double v = unit(random) * magnitude * (i % 2 ? -1 : 1);
        for (double w : {v, std::nearbyint(v), std::round(v * 100) / 100,
                         std::round(v * 100) / 100 + 0.005, std::round(v * 1000) / 1000,
                         std::ldexp(double(random() >> 11), -int(random() % 60))}) {
            compareWithGeneralPaths(w);
            // The loop stops at the first failure, so one fault does not report up to 24000 times,
            // once for each of 4000 × 6 values.
            if (QTest::currentTestFailed())
                return;
        }
    }
}

// Mode 1 trims outer spaces and turns each apostrophe into "@#$". Mode 2, and mode 0 here, turn
// each "@#$" back into an apostrophe, and they trim too. Mode 1 leaves any "@#$" already in the
// text as it is, and tabs survive both modes.
void TestLegacyText::replaceQuote_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("escape") << 1 << "  k'?if "
                            << "k@#$?if";
    QTest::newRow("unescape") << 2 << "k@#$?if"
                              << "k'?if";
    QTest::newRow("escape several") << 1 << "'a''"
                                    << "@#$a@#$@#$";
    QTest::newRow("unescape several") << 2 << "@#$a@#$@#$"
                                      << "'a''";
    QTest::newRow("escape blanks only") << 1 << "   "
                                        << "";
    QTest::newRow("unescape blanks only") << 2 << "   "
                                          << "";
    QTest::newRow("typed marks show as apostrophe") << 2 << "a@#$b"
                                                    << "a'b";
    // Only the three characters in that exact order count as a mark, so "@#b$" is left alone.
    QTest::newRow("near miss stays") << 2 << "a@#b$"
                                     << "a@#b$";
    QTest::newRow("other mode unescapes") << 0 << "a@#$"
                                          << "a'";
    QTest::newRow("mode 1 leaves marks") << 1 << "a@#$"
                                         << "a@#$";
    QTest::newRow("tabs kept") << 1 << "\ta' "
                               << "\ta@#$";
}

void TestLegacyText::replaceQuote() {
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(ReplaceQuote(mode, text), expected);
    // A typed "@#$" cannot come back; every other text does.
    if (mode == 1 && !text.contains(QStringLiteral("@#$")))
        QCOMPARE(FromEscapedText(ToEscapedText(text)), Trim(text));
}

// QTEST_GUILESS_MAIN gives main a non-GUI application. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestLegacyText)
#include "tst_legacytext.moc"
