#include "platform/ProgramError.h"
#include "staff/StaffRecalc.h"

#include <QtTest>

using StaffRecalc::DayProration;
using Kind = StaffRecalc::DayProration::Kind;

class TestStaffRecalc : public QObject {
    Q_OBJECT
private slots:
    void dayProration_data();
    void dayProration();
    void fullMonthGivesTheFullMonthFigures();
    void figuresForDays_data();
    void figuresForDays();
    void taxForDays_data();
    void taxForDays();
    void gradeFromCount_data();
    void gradeFromCount();
    void fundAmounts_data();
    void fundAmounts();
};

// Post scale 30000, full-month grade 1000 and technical grade 600 unless the
// row says otherwise.
void TestStaffRecalc::dayProration_data() {
    QTest::addColumn<QString>("days");
    QTest::addColumn<bool>("thirtyDayRule");
    QTest::addColumn<bool>("scaleFound");
    QTest::addColumn<QString>("scaleBox");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("technicalGrade");

    const QString full = QStringLiteral("30000");
    const int other = int(Kind::Other);
    // 30-day rule: 30000 / 30 = 1000 a day; 1000 / 30 = 33.33; technical grade
    // always by 365 days: 7200 / 365 = 19.73.
    QTest::newRow("30-day rule, 15 days") << "15" << true << true << full << other << "15000"
                                          << "499.95"
                                          << "295.95";
    QTest::newRow("30-day rule, 31 days") << "31" << true << true << full << other << "31000"
                                          << "1033.23"
                                          << "611.63";
    // 365-day rule: 360000 / 365 = 986.30 a day; 12000 / 365 = 32.88.
    QTest::newRow("365-day rule, 15 days") << "15" << false << true << full << other << "14794.5"
                                           << "493.2"
                                           << "295.95";
    QTest::newRow("365-day rule, 31 days") << "31" << false << true << full << other << "30575.3"
                                           << "1019.28"
                                           << "611.63";
    QTest::newRow("thirty with a point is prorated")
        << "30.0" << false << true << full << other << "29589"
        << "986.4"
        << "591.9";
    QTest::newRow("thirty with a blank is prorated")
        << " 30" << true << true << full << other << "30000"
        << "999.9"
        << "591.9";
    QTest::newRow("empty days") << "" << true << true << full << other << "0"
                                << "0"
                                << "0";
    QTest::newRow("60 days, both rules")
        << "60" << false << true << full << int(Kind::Multiple) << "60000"
        << "2000"
        << "1200";
    QTest::newRow("150 days") << "150" << true << true << full << int(Kind::Multiple) << "150000"
                              << "5000"
                              << "3000";
    // Without a scale row the 30-day rule prorates what the box shows again.
    QTest::newRow("no scale row, 30-day rule")
        << "15" << true << false << "15000" << other << "7500"
        << "499.95"
        << "295.95";
    QTest::newRow("no scale row, 365-day rule") << "15" << false << false << "15000" << other << "0"
                                                << "493.2"
                                                << "295.95";
    QTest::newRow("no scale row, 60 days")
        << "60" << true << false << "15000" << int(Kind::Multiple) << "0"
        << "2000"
        << "1200";
}

void TestStaffRecalc::dayProration() {
    QFETCH(QString, days);
    QFETCH(bool, thirtyDayRule);
    QFETCH(bool, scaleFound);
    QFETCH(QString, scaleBox);
    QFETCH(int, kind);
    QFETCH(QString, scale);
    QFETCH(QString, grade);
    QFETCH(QString, technicalGrade);

    StaffRecalc::DayProrationInput in;
    in.days = days;
    in.thirtyDayRule = thirtyDayRule;
    in.scaleFound = scaleFound;
    in.scale = scaleFound ? 30000 : 0;
    in.scaleBox = scaleBox;
    in.baseNewGrade = 1000;
    in.baseOldGrade = 600;
    const DayProration p = StaffRecalc::prorateByDays(in);
    QCOMPARE(int(p.kind), kind);
    QCOMPARE(p.scale, scale);
    QCOMPARE(p.newGrade, grade);
    QCOMPARE(p.oldGrade, technicalGrade);
}

// "30" gives the full-month figures themselves, whatever the boxes showed.
void TestStaffRecalc::fullMonthGivesTheFullMonthFigures() {
    StaffRecalc::DayProrationInput in;
    in.days = QStringLiteral("30");
    in.scaleFound = true;
    in.scale = 30000;
    in.scaleBox = QStringLiteral("15000");
    in.baseNewGrade = 2440;
    in.baseOldGrade = 0;
    const DayProration p = StaffRecalc::prorateByDays(in);
    QCOMPARE(p.kind, Kind::FullMonth);
    QCOMPARE(p.scale, QStringLiteral("30000"));
    QCOMPARE(p.newGrade, QStringLiteral("2440"));
    QCOMPARE(p.oldGrade, QStringLiteral("0"));

    in.scaleFound = false;
    in.scale = 0;
    QCOMPARE(StaffRecalc::prorateByDays(in).scale, QStringLiteral("0"));
}

void TestStaffRecalc::figuresForDays_data() {
    QTest::addColumn<QString>("days");
    QTest::addColumn<bool>("thirtyDayRule");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("grade");
    QTest::addColumn<QString>("scaleForDays");
    QTest::addColumn<QString>("gradeForDays");
    // 36610 / 30 a day; 2440 / 30 = 81.33 a day.
    QTest::newRow("15 days, 30-day rule") << "15" << true << 36610.0 << 2440.0 << "18305"
                                          << "1219.95";
    QTest::newRow("1 day, 30-day rule") << "1" << true << 31570.0 << 2133.0 << "1052.33"
                                        << "71.1";
    // 365-day rule: 439320 / 365 = 1203.62; 29280 / 365 = 80.22 a day.
    QTest::newRow("15 days, 365-day rule") << "15" << false << 36610.0 << 2440.0 << "18054.3"
                                           << "1203.3";
    QTest::newRow("full month") << "30" << true << 36610.0 << 2440.0 << "36610"
                                << "2440";
    QTest::newRow("two months") << "60" << false << 36610.0 << 2440.0 << "73220"
                                << "4880";
    QTest::newRow("no days") << "0" << true << 36610.0 << 2440.0 << "0"
                             << "0";
}

// The reload of the salary, the synchronisation and the grade count give the
// figures the days box gives; a record's stored figures taken back to a month
// give the same figures again for its days.
void TestStaffRecalc::figuresForDays() {
    QFETCH(QString, days);
    QFETCH(bool, thirtyDayRule);
    QFETCH(double, scale);
    QFETCH(double, grade);
    QTEST(StaffRecalc::scaleForDays(days, scale, thirtyDayRule), "scaleForDays");
    const QString prorated = StaffRecalc::gradeForDays(days, grade, thirtyDayRule);
    QTEST(prorated, "gradeForDays");

    // The days box gives the same figures.
    StaffRecalc::DayProrationInput in;
    in.days = days;
    in.scaleFound = true;
    in.scale = scale;
    in.scaleBox = StaffRecalc::scaleForDays(QStringLiteral("30"), scale, thirtyDayRule);
    in.thirtyDayRule = thirtyDayRule;
    in.baseNewGrade = grade;
    in.baseOldGrade = grade;
    const DayProration p = StaffRecalc::prorateByDays(in);
    QTEST(p.scale, "scaleForDays");
    QCOMPARE(p.newGrade, prorated);

    // Taken back to a month, the stored figures prorate to themselves.
    const double month = StaffRecalc::fullMonthGrade(prorated.toDouble(), days, thirtyDayRule);
    QCOMPARE(StaffRecalc::gradeForDays(days, month, thirtyDayRule), prorated);
    in.baseOldGrade = StaffRecalc::fullMonthTechnicalGrade(p.oldGrade.toDouble(), days);
    in.baseNewGrade = month;
    QCOMPARE(StaffRecalc::prorateByDays(in).oldGrade, p.oldGrade);
    QCOMPARE(StaffRecalc::prorateByDays(in).newGrade, prorated);
}

void TestStaffRecalc::taxForDays_data() {
    QTest::addColumn<QString>("days");
    QTest::addColumn<double>("fullMonth");
    QTest::addColumn<QString>("expected"); // empty: a type mismatch
    QTest::newRow("full month") << "30" << 300.0 << "300";
    QTest::newRow("ten days") << "10" << 300.0 << "100";
    QTest::newRow("thirty-one days") << "31" << 300.0 << "310";
    QTest::newRow("fifteen significant digits") << "7" << 250.0 << "58.3333333333333";
    QTest::newRow("blanks around a number") << " 15 " << 300.0 << "150";
    QTest::newRow("not a number") << "abc" << 300.0 << "";
}

void TestStaffRecalc::taxForDays() {
    QFETCH(QString, days);
    QFETCH(double, fullMonth);
    QFETCH(QString, expected);
    if (expected.isEmpty()) {
        try {
            StaffRecalc::taxForDays(days, fullMonth);
            QFAIL("a text that is not a number gave a tax");
        } catch (const ProgramError& e) {
            QCOMPARE(e.description(), QStringLiteral("Type mismatch"));
        }
        return;
    }
    QCOMPARE(StaffRecalc::taxForDays(days, fullMonth), expected);
}

void TestStaffRecalc::gradeFromCount_data() {
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("expected"); // "!" : a type mismatch
    QTest::newRow("three steps") << "1200"
                                 << "3"
                                 << "3600";
    QTest::newRow("empty count") << "1200"
                                 << ""
                                 << "";
    QTest::newRow("count with decimals") << "1200"
                                         << "2.5"
                                         << "3000";
    QTest::newRow("rate with blanks") << " 1200 "
                                      << "2"
                                      << "2400";
    QTest::newRow("count not a number") << "1200"
                                        << "x"
                                        << "!";
}

void TestStaffRecalc::gradeFromCount() {
    QFETCH(QString, rate);
    QFETCH(QString, count);
    QFETCH(QString, expected);
    if (expected == QLatin1String("!")) {
        QVERIFY_THROWS_EXCEPTION(ProgramError, StaffRecalc::gradeFromCount(rate, count));
        return;
    }
    QCOMPARE(StaffRecalc::gradeFromCount(rate, count), expected);
}

void TestStaffRecalc::fundAmounts_data() {
    QTest::addColumn<QString>("salary");
    QTest::addColumn<QString>("oldGrade");
    QTest::addColumn<QString>("newGrade");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("pf");
    QTest::addColumn<QString>("pension");
    QTest::addColumn<QString>("fund");
    QTest::addColumn<QString>("fundFormatted");
    QTest::addColumn<QString>("fundStrict");
    QTest::newRow("salary alone") << "28200"
                                  << ""
                                  << ""
                                  << "10"
                                  << "2820"
                                  << "1692"
                                  << "2820"
                                  << "2820.00"
                                  << "2820";
    QTest::newRow("salary and grade") << "28200"
                                      << "0"
                                      << "940"
                                      << "10"
                                      << "2914"
                                      << "1748.4"
                                      << "2914"
                                      << "2914.00"
                                      << "2914";
    QTest::newRow("base not a multiple of ten") << "20680"
                                                << "0"
                                                << "1378"
                                                << "10"
                                                << "2205.8"
                                                << "1323.48"
                                                << "2205.8"
                                                << "2205.80"
                                                << "2205.8";
    QTest::newRow("not a member") << "28200"
                                  << ""
                                  << ""
                                  << "0"
                                  << "2820"
                                  << "1692"
                                  << "0"
                                  << "0.00"
                                  << "0";
    QTest::newRow("empty percent") << "28200"
                                   << ""
                                   << ""
                                   << ""
                                   << "2820"
                                   << "1692"
                                   << "0"
                                   << "0.00"
                                   << "0";
    QTest::newRow("boxes read leniently") << "28200abc"
                                          << "x"
                                          << ""
                                          << "10"
                                          << "2820"
                                          << "1692"
                                          << "2820"
                                          << "2820.00"
                                          << "2820";
}

void TestStaffRecalc::fundAmounts() {
    QFETCH(QString, salary);
    QFETCH(QString, oldGrade);
    QFETCH(QString, newGrade);
    QFETCH(QString, percent);
    const double base = StaffRecalc::payBase(salary, oldGrade, newGrade);
    QTEST(StaffRecalc::providentFund(base), "pf");
    QTEST(StaffRecalc::pensionFund(base), "pension");
    QTEST(StaffRecalc::citizenFund(base, percent), "fund");
    QTEST(StaffRecalc::citizenFundFormatted(base, percent), "fundFormatted");
    QTEST(StaffRecalc::citizenFundStrict(base, percent), "fundStrict");
    QCOMPARE(StaffRecalc::remunerationTax(QStringLiteral("250.5"), QStringLiteral("x")),
             QStringLiteral("250.5"));
    // A strict percent refuses letters where the lenient reading gives 0.
    QVERIFY_THROWS_EXCEPTION(ProgramError,
                             StaffRecalc::citizenFundStrict(base, QStringLiteral("ten")));
}

QTEST_GUILESS_MAIN(TestStaffRecalc)
#include "tst_staffrecalc.moc"
