/*
 * Checks the month table and the small conversions used on stored form values: month numbers and
 * names in both spellings, days per month, outdated grade amounts, check flags, stored date text,
 * month keys, fixed words, and number text taken from typed input. Month lookups compare exactly,
 * with no trimming, case folding or padding, and yield an empty string when nothing matches, while
 * GetCheckValue throws ProgramError on text it cannot read. No database is used, so no TestEnv is
 * built.
 */
#include "platform/ProgramError.h"
#include "store/StoredForms.h"

#include <QtTest>

class TestStoredForms : public QObject {
    Q_OBJECT
private slots:
    void monthTable_data();
    void monthTable();
    void monthLookupsCompareExactly_data();
    void monthLookupsCompareExactly();
    void monthDays_data();
    void monthDays();
    void outdatedGrade_data();
    void outdatedGrade();
    void checkValue_data();
    void checkValue();
    void checkValueFailures_data();
    void checkValueFailures();
    void bsDateText_data();
    void bsDateText();
    void monthKeysOrderAsText();
    void katneAndKajWords();
    void numberTextOfTypedInput_data();
    void numberTextOfTypedInput();
};

// Each row gives a month's number, stored Nepali name, English name and day count for 2076, in
// table order.
void TestStoredForms::monthTable_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("nepName");
    QTest::addColumn<QString>("engName");
    QTest::addColumn<QString>("days2076");
    QTest::newRow("01") << "01"
                        << "a}zfv"
                        << "Baisakh"
                        << "31";
    QTest::newRow("02") << "02"
                        << "h]&"
                        << "Jeth"
                        << "32";
    QTest::newRow("03") << "03"
                        << "c;f/"
                        << "Ashar"
                        << "31";
    QTest::newRow("04") << "04"
                        << ";fpg"
                        << "Sawan"
                        << "32";
    QTest::newRow("05") << "05"
                        << "ebf}"
                        << "Bhadra"
                        << "31";
    QTest::newRow("06") << "06"
                        << "c;f]h"
                        << "Asoj"
                        << "30";
    QTest::newRow("07") << "07"
                        << "sflQs"
                        << "Kattik"
                        << "30";
    QTest::newRow("08") << "08"
                        << "d+l;/"
                        << "Mangshir"
                        << "30";
    QTest::newRow("09") << "09"
                        << "k';"
                        << "Paush"
                        << "29";
    QTest::newRow("10") << "10"
                        << "df#"
                        << "Magh"
                        << "29";
    QTest::newRow("11") << "11"
                        << "kmfNu'g"
                        << "Phalgun"
                        << "30";
    QTest::newRow("12") << "12"
                        << "r}t"
                        << "Chaitra"
                        << "30";
}

void TestStoredForms::monthTable() {
    QFETCH(QString, number);
    QFETCH(QString, nepName);
    QFETCH(QString, engName);
    QFETCH(QString, days2076);
    QCOMPARE(GetMonthNumber(nepName), number);
    QCOMPARE(GetMonthNepName(number), nepName);
    QCOMPARE(GetMonthEngName(nepName), engName);
    QCOMPARE(GetMonthDays(QStringLiteral("2076"), nepName), days2076);
    // The table index is the month number less one, so the rows must stay in month order.
    const MonthEntry& row = MonthTable().at(number.toInt() - 1);
    QCOMPARE(QLatin1String(row.nepName), nepName);
}

// None of these texts names a month, because every lookup compares exactly.
void TestStoredForms::monthLookupsCompareExactly_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("blank before apostrophe") << "kmfNu 'g";
    QTest::newRow("blank around") << " r}t";
    QTest::newRow("other case") << "R}T";
    QTest::newRow("English name") << "Baisakh";
    QTest::newRow("escaped apostrophe") << "k@#$;";
    QTest::newRow("empty") << "";
    // Month numbers must be two digits from 01 to 12; "1", "13" and "01 " all miss.
    QTest::newRow("unpadded number") << "1";
    QTest::newRow("number 13") << "13";
    QTest::newRow("number with blank") << "01 ";
}

void TestStoredForms::monthLookupsCompareExactly() {
    QFETCH(QString, text);
    QCOMPARE(GetMonthNumber(text), QString());
    QCOMPARE(GetMonthNepName(text), QString());
    QCOMPARE(GetMonthEngName(text), QString());
    // An unknown month gives no days even for a year the table knows.
    QCOMPARE(GetMonthDays(QStringLiteral("2076"), text), QString());
}

// Only 2076 has day counts here; another year, a leading blank, trailing text or an empty year all
// give empty.
void TestStoredForms::monthDays_data() {
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("expected");
    QTest::newRow("2076 Paush") << "2076"
                                << "k';"
                                << "29";
    QTest::newRow("2076 Sawan") << "2076"
                                << ";fpg"
                                << "32";
    QTest::newRow("other year") << "2077"
                                << "k';"
                                << "";
    QTest::newRow("blank before year") << " 2076"
                                       << "k';"
                                       << "";
    QTest::newRow("year not checked after month") << "2076x"
                                                  << "k';"
                                                  << "";
    QTest::newRow("empty year") << ""
                                << "k';"
                                << "";
}

void TestStoredForms::monthDays() {
    QFETCH(QString, year);
    QFETCH(QString, month);
    QFETCH(QString, expected);
    QCOMPARE(GetMonthDays(year, month), expected);
}

// Only exact post texts carry an amount; two known texts carry 0, and trailing characters, a
// trailing blank, other case or empty text give 0 too.
void TestStoredForms::outdatedGrade_data() {
    QTest::addColumn<QString>("post");
    QTest::addColumn<double>("amount");
    QTest::newRow("vf=d=lg=") << "vf=d=lg=" << 0.0;
    QTest::newRow("vf=c=d=lg=") << "vf=c=d=lg=" << 0.0;
    QTest::newRow("vf=gf=d=lg=") << "vf=gf=d=lg=" << 230.0;
    QTest::newRow("vf=j=p=") << "vf=j=p=" << 230.0;
    QTest::newRow("vf=p=") << "vf=p=" << 195.0;
    QTest::newRow("vf=gf=p=") << "vf=gf=p=" << 195.0;
    QTest::newRow("vf=lg=") << "vf=lg=" << 160.0;
    QTest::newRow("vf=gf=lg=") << "vf=gf=lg=" << 120.0;
    QTest::newRow("vf=;=lg=") << "vf=;=lg=" << 110.0;
    QTest::newRow("vf=x=") << "vf=x=" << 100.0;
    QTest::newRow("vf=h") << "vf=h" << 90.0;
    QTest::newRow("vf=sf=;") << "vf=sf=;" << 80.0;
    // Adding one character to the 80 row's text drops the amount to 0, so no prefix matching is
    // done.
    QTest::newRow("newer name") << "vf=sf=;=" << 0.0;
    QTest::newRow("blank after") << "vf=h " << 0.0;
    QTest::newRow("upper case") << "VF=H" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
}

void TestStoredForms::outdatedGrade() {
    QFETCH(QString, post);
    QFETCH(double, amount);
    QCOMPARE(GetOutdatedGradeAmount(post), amount);
}

// Any nonzero number counts as set (-1 and 2 give 1), 0 and 0.0 as clear; True and False are read
// in any case; stored doubles and integers work as well.
void TestStoredForms::checkValue_data() {
    QTest::addColumn<QVariant>("flag");
    QTest::addColumn<int>("expected");
    QTest::newRow("1") << QVariant(QStringLiteral("1")) << 1;
    QTest::newRow("0") << QVariant(QStringLiteral("0")) << 0;
    QTest::newRow("-1") << QVariant(QStringLiteral("-1")) << 1;
    QTest::newRow("2") << QVariant(QStringLiteral("2")) << 1;
    QTest::newRow("0.0") << QVariant(QStringLiteral("0.0")) << 0;
    QTest::newRow("True") << QVariant(QStringLiteral("True")) << 1;
    QTest::newRow("False") << QVariant(QStringLiteral("False")) << 0;
    QTest::newRow("true") << QVariant(QStringLiteral("true")) << 1;
    QTest::newRow("stored number 1") << QVariant(1.0) << 1;
    QTest::newRow("stored number 0") << QVariant(0.0) << 0;
    QTest::newRow("stored integer -1") << QVariant(qlonglong(-1)) << 1;
}

void TestStoredForms::checkValue() {
    QFETCH(QVariant, flag);
    QFETCH(int, expected);
    QCOMPARE(int(GetCheckValue(flag)), expected);
    // String rows also go through the QString overload, which must agree with the QVariant one.
    if (flag.typeId() == QMetaType::QString)
        QCOMPARE(int(GetCheckValue(flag.toString())), expected);
    // A CheckFlag wrapped in a QVariant reads back as the same value.
    QCOMPARE(int(GetCheckValue(QVariant(CheckFlag(expected == 1)))), expected);
}

// Empty text, words other than True or False, a number with trailing text and a null QVariant all
// throw.
void TestStoredForms::checkValueFailures_data() {
    QTest::addColumn<QVariant>("flag");
    QTest::newRow("empty") << QVariant(QString());
    QTest::newRow("word") << QVariant(QStringLiteral("yes"));
    QTest::newRow("number and word") << QVariant(QStringLiteral("1 x"));
    QTest::newRow("null") << QVariant();
}

void TestStoredForms::checkValueFailures() {
    QFETCH(QVariant, flag);
    QVERIFY_THROWS_EXCEPTION(ProgramError, GetCheckValue(flag));
}

void TestStoredForms::bsDateText_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("day");
    QTest::newRow("date") << "2076.04.15"
                          << "2076"
                          << "04"
                          << "15";
    // The month is cut as two characters after the first dot, so "2076.4.15" yields month "4." and
    // the day shifts to "5".
    QTest::newRow("unpadded") << "2076.4.15"
                              << "2076"
                              << "4."
                              << "5";
    // VacantBsDate comes back whole as the year, with empty month and day.
    QTest::newRow("vacant") << VacantBsDate << VacantBsDate << ""
                            << "";
    QTest::newRow("empty") << ""
                           << ""
                           << ""
                           << "";
    // Text too short for a day leaves the day empty rather than failing.
    QTest::newRow("short") << "2076.04"
                           << "2076"
                           << "04"
                           << "";
}

void TestStoredForms::bsDateText() {
    QFETCH(QString, stored);
    QFETCH(QString, year);
    QFETCH(QString, month);
    QFETCH(QString, day);
    const BsDateParts parts = SplitBsDateText(stored);
    QCOMPARE(parts.year, year);
    QCOMPARE(parts.month, month);
    QCOMPARE(parts.day, day);
    // BsDateText trims each part and joins them with dots; it is checked only on the padded row.
    if (QTest::currentDataTag() == QLatin1String("date")) {
        QCOMPARE(BsDateText(QStringLiteral(" 2076 "), QStringLiteral("04 "), QStringLiteral("15")),
                 stored);
    }
}

// MonthKey trims the year and appends the two-digit month, so plain text comparison orders keys by
// year and then month.
void TestStoredForms::monthKeysOrderAsText() {
    const QString lastOf2075 =
        MonthKey(QStringLiteral("2075 "), GetMonthNumber(QStringLiteral("r}t")));
    const QString firstOf2076 = MonthKey(QStringLiteral(" 2076"), QStringLiteral("01"));
    QCOMPARE(lastOf2075, QStringLiteral("207512"));
    QCOMPARE(firstOf2076, QStringLiteral("207601"));
    QVERIFY(lastOf2075 < firstOf2076);
    // Two-digit months keep 09 before 10 as text.
    QVERIFY(MonthKey(QStringLiteral("2076"), QStringLiteral("09")) <
            MonthKey(QStringLiteral("2076"), QStringLiteral("10")));
}

// KatneWord gives one of two fixed texts and isMember accepts only the true one, exactly; KajFlag
// writes false and true as "0" and "1", with ComeIn as "2".
void TestStoredForms::katneAndKajWords() {
    QCOMPARE(KatneWord::of(true), QString::fromLatin1("sf^\\g]"));
    QCOMPARE(KatneWord::of(false), QString::fromLatin1("gsf^\\g]"));
    QVERIFY(KatneWord::isMember(KatneWord::of(true)));
    QVERIFY(!KatneWord::isMember(KatneWord::of(false)));
    QVERIFY(!KatneWord::isMember(QString()));
    QVERIFY(!KatneWord::isMember(QStringLiteral("sf^\\g] ")));
    QCOMPARE(KajFlag::of(false), QStringLiteral("0"));
    QCOMPARE(KajFlag::of(true), QStringLiteral("1"));
    QCOMPARE(KajFlag::ComeIn, QStringLiteral("2"));
}

// Blanks are removed anywhere, digits are read up to the first character that is not part of a
// number, and the result drops leading and trailing zeros: "2820.50" becomes "2820.5", " 1 500 "
// becomes "1500", and no digits give "0".
void TestStoredForms::numberTextOfTypedInput_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("whole") << "28200"
                           << "28200";
    QTest::newRow("trailing zeros") << "2820.50"
                                    << "2820.5";
    QTest::newRow("leading zeros") << "007"
                                   << "7";
    QTest::newRow("empty") << ""
                           << "0";
    QTest::newRow("letters") << "abc"
                             << "0";
    QTest::newRow("leading number") << "12abc"
                                    << "12";
    QTest::newRow("blanks") << " 1 500 "
                            << "1500";
}

void TestStoredForms::numberTextOfTypedInput() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QCOMPARE(NumberTextOf(typed), stored);
}

QTEST_GUILESS_MAIN(TestStoredForms)
#include "tst_storedforms.moc"
