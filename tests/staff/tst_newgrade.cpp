/*
 * Checks NewGrade in four areas: grade steps worked out from an old grade and a rate, the database
 * form that looks the rate up by post, the old grade read from salary records, and the promotion
 * step that adds one rate and one count. The table-driven cases feed QFETCH rows to the pure
 * functions. The database cases start from a TestEnv with every upgrade applied.
 */
#include "TestEnv.h"

#include "platform/ProgramError.h"
#include "staff/NewGrade.h"

#include <QtTest>

class TestNewGrade : public QObject {
    Q_OBJECT
private slots:
    void computeSteps_data();
    void computeSteps();
    void computeNeedsAmountPostAndRate();
    void oldGradeIsAsharOfAFullMonth();
    void promotionStep_data();
    void promotionStep();
    void promotionStepAddsRateAndCount();
};

void TestNewGrade::computeSteps_data() {
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("quotient");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("steps");
    // The steps are the quotient rounded up, and the amount is steps times rate: 3500 / 1000 = 3.5
    // gives 4 steps and 4000.
    QTest::newRow("remainder adds a step") << "3500"
                                           << "1000"
                                           << "3.5"
                                           << "4000" << 4;
    QTest::newRow("exact multiple") << "3000"
                                    << "1000"
                                    << "3"
                                    << "3000" << 3;
    QTest::newRow("ten steps and more") << "12500"
                                        << "1000"
                                        << "12.5"
                                        << "13000" << 13;
    QTest::newRow("smallest remainder") << "3001"
                                        << "1000"
                                        << "3.001"
                                        << "4000" << 4;
    // These rows expect the old grade to be rounded to a whole number, halves to even, before
    // steps are counted, while the quotient is shown from the unrounded text. So 3000.5 becomes
    // 3000 and gives exactly 3 steps, though 3.0005 rounded up would give 4.
    QTest::newRow("half made even, down") << "2500.5"
                                          << "1000"
                                          << "2.5005"
                                          << "3000" << 3;
    QTest::newRow("half made even, no remainder") << "3000.5"
                                                  << "1000"
                                                  << "3.0005"
                                                  << "3000" << 3;
    QTest::newRow("half made even, up") << "3001.5"
                                        << "1000"
                                        << "3.0015"
                                        << "4000" << 4;
    // A zero rate gives zero for quotient, amount and steps rather than failing.
    QTest::newRow("rate 0") << "3500"
                            << "0"
                            << "0"
                            << "0" << 0;
    // 1500 / 649.5 = 2.309... rounds up to 3 steps, and 3 × 649.5 = 1948.5.
    QTest::newRow("fractional rate") << "1500"
                                     << "649.5"
                                     << "2.3094688221709"
                                     << "1948.5" << 3;
}

void TestNewGrade::computeSteps() {
    QFETCH(QString, old);
    QFETCH(QString, rate);
    QFETCH(QString, quotient);
    QFETCH(QString, amount);
    QFETCH(int, steps);
    const NewGrade::Computation c = NewGrade::compute(old, rate);
    QCOMPARE(c.rateText, rate);
    QCOMPARE(c.calculation, old + QChar(0x00F7) + rate);
    QCOMPARE(c.quotientText, quotient);
    QCOMPARE(c.amountText, amount);
    // steps is optional, and every row here expects it to be filled.
    QCOMPARE(c.steps, std::optional<qint16>(qint16(steps)));
}

void TestNewGrade::computeNeedsAmountPostAndRate() {
    TestEnv env;
    env.upgradeAll();
    testDb().execute(QStringLiteral("UPDATE tbl_GradeScale SET nGradeScale = 1000 WHERE tPost = ?"),
                     {QStringLiteral("vf=x=")});
    testDb().execute(QStringLiteral("UPDATE tbl_GradeScale SET nGradeScale = NULL WHERE tPost = ?"),
                     {QStringLiteral("vf=h")});
    // The post is looked up trimmed, so ' vf=x= ' finds the row just set to 1000 and gives 4000
    // for 3500, as in the pure case.
    const auto c = NewGrade::compute(testDb(), QStringLiteral("3500"), QStringLiteral(" vf=x= "));
    QVERIFY(c);
    QCOMPARE(c->amountText, QStringLiteral("4000"));
    // An empty old grade, an empty post, an unknown post or a post whose rate is Null each gives
    // no computation.
    QVERIFY(!NewGrade::compute(testDb(), QString(), QStringLiteral("vf=x=")));
    QVERIFY(!NewGrade::compute(testDb(), QStringLiteral("3500"), QString()));
    QVERIFY(!NewGrade::compute(testDb(), QStringLiteral("3500"), QStringLiteral("no such post")));
    QVERIFY(!NewGrade::compute(testDb(), QStringLiteral("3500"), QStringLiteral("vf=h")));
}

void TestNewGrade::oldGradeIsAsharOfAFullMonth() {
    TestEnv env;
    env.upgradeAll();
    const QString insert = QStringLiteral("INSERT INTO tbl_SalaryRecord (pfnumber, distyear, "
                                          "distmonth, grade, rationday) VALUES (?, ?, ?, ?, ?)");
    // Record 101 is from month 03 with 30 ration days and is read. A record with 28 days, or one
    // from another month, gives nothing.
    testDb().execute(insert, {"101", "2073", "03", "3500", 30});
    testDb().execute(insert, {"102", "2073", "03", "2800", 28}); // not a full month
    testDb().execute(insert, {"103", "2073", "04", "4100", 31}); // another month
    // A qualifying record with a Null grade gives an empty string, which differs from nullopt. Its
    // 32 days count like 30.
    testDb().execute(insert, {"104", "2073", "03", QVariant(), 32});
    // The personal number is trimmed before the lookup.
    QCOMPARE(NewGrade::storedOldGrade(testDb(), QStringLiteral(" 101 ")),
             std::optional<QString>(QStringLiteral("3500")));
    QCOMPARE(NewGrade::storedOldGrade(testDb(), QStringLiteral("102")), std::nullopt);
    QCOMPARE(NewGrade::storedOldGrade(testDb(), QStringLiteral("103")), std::nullopt);
    QCOMPARE(NewGrade::storedOldGrade(testDb(), QStringLiteral("104")),
             std::optional<QString>(QString()));
    QCOMPARE(NewGrade::storedOldGrade(testDb(), QString()), std::nullopt);
}

void TestNewGrade::promotionStep_data() {
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("day");
    QTest::addColumn<bool>("adds");
    // Month 04 adds a step up to and including the 15th, and also when no day is given. Any other
    // month, or no month, adds none.
    QTest::newRow("10th of Shrawan") << "04"
                                     << "10" << true;
    QTest::newRow("15th of Shrawan") << "04"
                                     << "15" << true;
    QTest::newRow("16th of Shrawan") << "04"
                                     << "16" << false;
    QTest::newRow("Ashar") << "03"
                           << "10" << false;
    QTest::newRow("Shrawan, no day") << "04"
                                     << "" << true;
    QTest::newRow("no date") << ""
                             << "" << false;
}

void TestNewGrade::promotionStep() {
    QFETCH(QString, month);
    QFETCH(QString, day);
    QFETCH(bool, adds);
    QCOMPARE(NewGrade::promotionAddsStep(month, day), adds);
}

void TestNewGrade::promotionStepAddsRateAndCount() {
    const NewGrade::Steps s =
        NewGrade::withPromotionStep(QStringLiteral("4000"), QStringLiteral("1000"), 4);
    QCOMPARE(s.amountText, QStringLiteral("5000"));
    QCOMPARE(s.steps, qint16(5));
    // Nothing computed yet: the step adds no amount, only the count.
    const NewGrade::Steps none = NewGrade::withPromotionStep(QString(), QString(), 0);
    QCOMPARE(none.amountText, QStringLiteral("0"));
    QCOMPARE(none.steps, qint16(1));
    // A count already at the qint16 maximum cannot take another step, so ProgramError is thrown.
    QVERIFY_THROWS_EXCEPTION(
        ProgramError, NewGrade::withPromotionStep(QStringLiteral("1"), QStringLiteral("1"), 32767));
}

QTEST_GUILESS_MAIN(TestNewGrade)
#include "tst_newgrade.moc"
