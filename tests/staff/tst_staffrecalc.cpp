/*
 * Checks StaffRecalc's pay arithmetic: reading a days box, prorating salary, grade and technical
 * grade under the thirty-day or 365-day rule, finding the month a stored figure stands for,
 * prorating tax parts, grade from a step count, the fund amounts and the remuneration tax. Most
 * checks are data-driven pairs: each _data slot declares columns and rows, and the slot of the
 * same name fetches one row at a time. Several checks run a figure forward for some days and back
 * with monthFor or taxMonthFor, expecting the figure they started from.
 */
#include "platform/LegacyText.h"
#include "platform/ProgramError.h"
#include "staff/StaffRecalc.h"

#include <QtTest>

using namespace StaffRecalc;

class TestStaffRecalc : public QObject {
    Q_OBJECT
private slots:
    void daysOfTheBox_data();
    void daysOfTheBox();
    void dayProration_data();
    void dayProration();
    void figuresForDays_data();
    void figuresForDays();
    void monthOfAStoredFigure_data();
    void monthOfAStoredFigure();
    void taxForDays_data();
    void taxForDays();
    void gradeFromCount_data();
    void gradeFromCount();
    void fundAmounts_data();
    void fundAmounts();
    void remunerationTaxIsTheSumOfThePartsInPaisa();
};

void TestStaffRecalc::daysOfTheBox_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("days"); // -1: no days
    QTest::newRow("fifteen") << "15" << 15;
    QTest::newRow("leading zero") << "015" << 15;
    QTest::newRow("blanks around") << " 30 " << 30;
    QTest::newRow("plus sign") << "+30" << 30;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("empty is a full month") << "" << 30;
    QTest::newRow("blanks alone are a full month") << "   " << 30;
    QTest::newRow("two months") << "60" << 60;
    // A decimal point, letters or a minus sign give no days at all.
    QTest::newRow("with a point") << "30.0" << -1;
    QTest::newRow("letters") << "abc" << -1;
    QTest::newRow("negative") << "-1" << -1;
}

// The days box is read as the save reads it: any spelling of a whole number
// gives that number, and an empty box a full month.
void TestStaffRecalc::daysOfTheBox() {
    QFETCH(QString, typed);
    QFETCH(int, days);
    const std::optional<int> read = daysOf(typed);
    // value_or(-1) lets one int column carry both the days read and their absence.
    QCOMPARE(read.value_or(-1), days);
}

// A month of 30000 salary, 1000 grade and 600 technical grade for the days.
void TestStaffRecalc::dayProration_data() {
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("thirtyDayRule");
    QTest::addColumn<double>("salary");
    QTest::addColumn<double>("grade");
    QTest::addColumn<double>("technicalGrade");
    // 30-day rule: 30000 / 30 = 1000 a day; 1000 / 30 = 33.33; technical grade
    // always by 365 days: 7200 / 365 = 19.73.
    QTest::newRow("30-day rule, 15 days") << 15 << true << 15000.0 << 499.95 << 295.95;
    // The 30-day grade takes its day rate to paisa first: 31 × 33.33 = 1033.23, and 15 days give
    // 499.95 rather than 500.
    QTest::newRow("30-day rule, 31 days") << 31 << true << 31000.0 << 1033.23 << 611.63;
    // 365-day rule: 360000 / 365 = 986.30 a day; 12000 / 365 = 32.88.
    QTest::newRow("365-day rule, 15 days") << 15 << false << 14794.5 << 493.2 << 295.95;
    // 986.30 × 31 = 30575.3 and 32.88 × 31 = 1019.28. The technical grade matches the other rule:
    // 19.73 × 31 = 611.63.
    QTest::newRow("365-day rule, 31 days") << 31 << false << 30575.3 << 1019.28 << 611.63;
    // Multiples of 30 days are whole months: the month times two or five, with no day rate, so the
    // rule flag makes no difference.
    QTest::newRow("a full month, both rules") << 30 << false << 30000.0 << 1000.0 << 600.0;
    QTest::newRow("60 days, both rules") << 60 << false << 60000.0 << 2000.0 << 1200.0;
    QTest::newRow("150 days") << 150 << true << 150000.0 << 5000.0 << 3000.0;
    QTest::newRow("no days") << 0 << true << 0.0 << 0.0 << 0.0;
}

void TestStaffRecalc::dayProration() {
    QFETCH(int, days);
    QFETCH(bool, thirtyDayRule);
    // QTEST compares against the current row's column of that name.
    QTEST(salaryForDays(30000, days, thirtyDayRule), "salary");
    QTEST(gradeForDays(1000, days, thirtyDayRule), "grade");
    QTEST(technicalGradeForDays(600, days), "technicalGrade");
}

void TestStaffRecalc::figuresForDays_data() {
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("thirtyDayRule");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("grade");
    QTest::addColumn<double>("scaleForDays");
    QTest::addColumn<double>("gradeForDays");
    // 36610 / 30 a day; 2440 / 30 = 81.33 a day.
    QTest::newRow("15 days, 30-day rule") << 15 << true << 36610.0 << 2440.0 << 18305.0 << 1219.95;
    // For 15 days of 36610 the expected 18305 shows that the salary's day rate is not rounded
    // first (1220.33 × 15 would be 18304.95). The grade's rate is rounded: 81.33 × 15 = 1219.95.
    QTest::newRow("1 day, 30-day rule") << 1 << true << 31570.0 << 2133.0 << 1052.33 << 71.1;
    // 365-day rule: 439320 / 365 = 1203.62; 29280 / 365 = 80.22 a day.
    QTest::newRow("15 days, 365-day rule") << 15 << false << 36610.0 << 2440.0 << 18054.3 << 1203.3;
    QTest::newRow("full month") << 30 << true << 36610.0 << 2440.0 << 36610.0 << 2440.0;
    QTest::newRow("two months") << 60 << false << 36610.0 << 2440.0 << 73220.0 << 4880.0;
    QTest::newRow("no days") << 0 << true << 36610.0 << 2440.0 << 0.0 << 0.0;
}

// The figures of the days, and the same figures again from the month a pick
// works back from them.
void TestStaffRecalc::figuresForDays() {
    QFETCH(int, days);
    QFETCH(bool, thirtyDayRule);
    QFETCH(double, scale);
    QFETCH(double, grade);
    const double salary = salaryForDays(scale, days, thirtyDayRule);
    const double prorated = gradeForDays(grade, days, thirtyDayRule);
    QTEST(salary, "scaleForDays");
    QTEST(prorated, "gradeForDays");
    // Zero days make every figure zero, so there is no month to work back to.
    if (days == 0)
        return;
    // The wrappers fix the rule flag to give the month-and-days form monthFor takes;
    // technicalGradeForDays already has that form.
    auto gradeRule = [thirtyDayRule](double m, int d) { return gradeForDays(m, d, thirtyDayRule); };
    auto salaryRule = [thirtyDayRule](double m, int d) {
        return salaryForDays(m, d, thirtyDayRule);
    };
    QCOMPARE(monthFor(prorated, days, gradeRule), grade);
    QCOMPARE(monthFor(salary, days, salaryRule), scale);
    const double technical = technicalGradeForDays(grade, days);
    QCOMPARE(monthFor(technical, days, &technicalGradeForDays), grade);
}

void TestStaffRecalc::monthOfAStoredFigure_data() {
    QTest::addColumn<QString>("rule"); // grade30, technical
    QTest::addColumn<double>("stored");
    QTest::addColumn<int>("days");
    QTest::addColumn<double>("month");
    // 591.75 over 15 days is 39.45 a day: 1200 is the roundest month of it.
    QTest::newRow("technical grade of 15 days") << "technical" << 591.75 << 15 << 1200.0;
    QTest::newRow("grade of 15 days") << "grade30" << 1066.5 << 15 << 2133.0;
    // 81.35 a day: no whole month gives it, 2440.5 does.
    QTest::newRow("a tenth of a rupee") << "grade30" << 1220.25 << 15 << 2440.5;
    // 2440 beside 15 days is no figure of 15 days: the plain quotient.
    QTest::newRow("no month gives it") << "grade30" << 2440.0 << 15 << 4880.0;
    QTest::newRow("a full month is itself") << "grade30" << 2440.0 << 30 << 2440.0;
    // With no days, the stored figure is returned as the month.
    QTest::newRow("no days keep no month") << "technical" << 500.0 << 0 << 500.0;
}

void TestStaffRecalc::monthOfAStoredFigure() {
    QFETCH(QString, rule);
    QFETCH(double, stored);
    QFETCH(int, days);
    QFETCH(double, month);
    // forDays stays empty for any rule name other than these two; every row uses one of them.
    DayRule forDays;
    if (rule == QLatin1String("technical"))
        forDays = &technicalGradeForDays;
    else if (rule == QLatin1String("grade30"))
        forDays = [](double m, int d) { return gradeForDays(m, d, true); };
    const double found = monthFor(stored, days, forDays);
    // The plain quotient need not come out exact, so the month is matched to within about half a
    // paisa. The value found is printed to six places on failure.
    QVERIFY2(qAbs(found - month) < 0.0051, qPrintable(QString::number(found, 'f', 6)));
}

void TestStaffRecalc::taxForDays_data() {
    QTest::addColumn<int>("days");
    QTest::addColumn<double>("fullMonth");
    QTest::addColumn<double>("expected");
    QTest::newRow("full month") << 30 << 300.0 << 300.0;
    QTest::newRow("ten days") << 10 << 300.0 << 100.0;
    QTest::newRow("thirty-one days") << 31 << 300.0 << 310.0;
    // 7 × 250 / 30 = 58.333, taken to 58.33.
    QTest::newRow("taken to paisa") << 7 << 250.0 << 58.33;
    QTest::newRow("a month of more than paisa") << 30 << 130.106666666667 << 130.11;
    QTest::newRow("no days") << 0 << 300.0 << 0.0;
    // A part stored for 15 days stands for twice itself.
    QTest::newRow("half a month") << 15 << 300.56 << 150.28;
}

void TestStaffRecalc::taxForDays() {
    QFETCH(int, days);
    QFETCH(double, fullMonth);
    QFETCH(double, expected);
    // The qualified name calls StaffRecalc's function rather than this slot of the same name.
    QCOMPARE(StaffRecalc::taxForDays(fullMonth, days), expected);
    // The month a part of those days stands for gives the part again.
    if (days > 0)
        QCOMPARE(StaffRecalc::taxForDays(taxMonthFor(expected, days), days), expected);
}

void TestStaffRecalc::gradeFromCount_data() {
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("expected"); // "!" : a type mismatch
    QTest::newRow("three steps") << "1200"
                                 << "3"
                                 << "3600";
    // An empty count gives an empty grade rather than 0.
    QTest::newRow("empty count") << "1200"
                                 << ""
                                 << "";
    // The count keeps its decimals: 1200 × 2.5 = 3000.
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
    // A row marked "!" expects ProgramError to be thrown instead of a result.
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
    QTest::addColumn<double>("retirement");
    QTest::addColumn<QString>("fund");
    // The provident fund is 10 % and the retirement fund 6 % of salary plus both grades: 2820 and
    // 1692 of 28200. The citizen fund takes the percent box and comes as text with two decimals.
    QTest::newRow("salary alone") << "28200"
                                  << ""
                                  << ""
                                  << "10"
                                  << "2820" << 1692.0 << "2820.00";
    QTest::newRow("salary and grade") << "28200"
                                      << "0"
                                      << "940"
                                      << "10"
                                      << "2914" << 1748.4 << "2914.00";
    // 20680 + 1378 = 22058 gives 2205.8 and 1323.48. The next row's provident fund of 1952.495
    // shows that it is not taken to paisa.
    QTest::newRow("base not a multiple of ten") << "20680"
                                                << "0"
                                                << "1378"
                                                << "10"
                                                << "2205.8" << 1323.48 << "2205.80";
    // 6 % of 18305 + 1219.95 is 1171.497: taken to paisa.
    QTest::newRow("retirement fund taken to paisa") << "18305"
                                                    << "0"
                                                    << "1219.95"
                                                    << "0"
                                                    << "1952.495" << 1171.5 << "0.00";
    // A percent of 0, like an empty percent box, gives a fund of 0.00.
    QTest::newRow("not a member") << "28200"
                                  << ""
                                  << ""
                                  << "0"
                                  << "2820" << 1692.0 << "0.00";
    QTest::newRow("empty percent") << "28200"
                                   << ""
                                   << ""
                                   << ""
                                   << "2820" << 1692.0 << "0.00";
    // The percent sign is read past: 12.5 % of 28200 is 3525.
    QTest::newRow("percent with its sign") << "28200"
                                           << ""
                                           << ""
                                           << "12.5%"
                                           << "2820" << 1692.0 << "3525.00";
    // Val reads the leading number, so "28200abc" counts as 28200 and "x" as 0, leaving the
    // figures of the salary alone.
    QTest::newRow("boxes read leniently") << "28200abc"
                                          << "x"
                                          << ""
                                          << "10"
                                          << "2820" << 1692.0 << "2820.00";
}

void TestStaffRecalc::fundAmounts() {
    QFETCH(QString, salary);
    QFETCH(QString, oldGrade);
    QFETCH(QString, newGrade);
    QFETCH(QString, percent);
    // Each box goes through Val before the sum, so text that is no number counts only by its
    // leading digits, or as 0.
    const double base = Val(salary) + Val(oldGrade) + Val(newGrade);
    QTEST(providentFund(base), "pf");
    QTEST(retirementFund(base), "retirement");
    QTEST(citizenFund(base, percent), "fund");
}

// 20 days of 195.16 a month is 130.106...: the part and the sum take its paisa.
void TestStaffRecalc::remunerationTaxIsTheSumOfThePartsInPaisa() {
    // 195.16 × 20 / 30 = 130.1067, which taxForDays takes to 130.11.
    QCOMPARE(remunerationTax({StaffRecalc::taxForDays(195.16, 20), 0, 0}), 130.11);
    // Each part is taken to paisa before adding: 291.67 + 246.67 = 538.34, where the raw sum
    // 538.332 would give 538.33.
    QCOMPARE(remunerationTax({291.666, 246.666, 0}), 538.34);
    QCOMPARE(remunerationTax({125.5, 612.25, 80}), 817.75);
    QCOMPARE(remunerationTax({}), 0.0);
}

QTEST_GUILESS_MAIN(TestStaffRecalc)
#include "tst_staffrecalc.moc"
