/*
 * Checks PayScales against a test database. It covers listing and strictly editing the salary
 * scale of each post, shifting every scale at once, and copying each post's scale into the staff
 * records by their days. It also covers editing grade rates and step counts, and the relief
 * amounts with their range. Helpers replace the scale table, read it back in nId order, add staff
 * rows and turn a thrown ProgramError into its description, so each test compares whole tables and
 * exact failure texts. Tests that need later columns and default rows call upgradeAll first; the
 * rest work on the tables as TestEnv creates them.
 */
#include "TestEnv.h"

#include "app/Maintenance.h"
#include "platform/NumberText.h"
#include "platform/ProgramError.h"
#include "staff/PayScales.h"
#include "staff/StaffStore.h"
#include "store/Lookups.h"
#include "store/SchemaUpgrade.h"
#include "store/StoredForms.h"

#include <QtTest>

namespace {

// Empties the table first, so each call leaves exactly the listed rows, which the tests expect
// scales() to return in this order.
void setScales(const QList<std::pair<QString, QVariant>>& rows) {
    testDb().execute(QStringLiteral("DELETE FROM tbl_SalaryScale"));
    for (const auto& [post, scale] : rows)
        testDb().execute(
            QStringLiteral("INSERT INTO tbl_SalaryScale (tPost, nSalaryScale) VALUES (?, ?)"),
            {post, scale});
}

// A Null scale comes back as an invalid QVariant, which lets comparisons show that a Null row was
// left untouched.
QVariantList scales() {
    QVariantList out;
    for (ResultSet rs = testDb().query(
             QStringLiteral("SELECT nSalaryScale FROM tbl_SalaryScale ORDER BY nId"));
         !rs.eof(); rs.next())
        out << rs.field(0);
    return out;
}

// The retirement fund is stored as 6 % of the salary, the share the synchronise test expects to be
// recomputed. Days default to a full 30.
void addStaff(int id, const QString& post, double salary, double days = 30) {
    testDb().execute(
        QStringLiteral("INSERT INTO tbl_StaffInformation (nId, nOrder, tName, tPost, "
                       "nSalaryScale, nDays, nNirbrittibharan) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {id, id, QStringLiteral("gfd"), post, salary, days, salary * 0.06});
}

QVariant staffSalary(int id) {
    return testDb().scalar(
        QStringLiteral("SELECT nSalaryScale FROM tbl_StaffInformation WHERE nId = ?"), {id});
}

// An empty result means f ran without a ProgramError. Any other exception passes on to the test
// framework.
QString failureOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ProgramError& e) {
        return e.description();
    }
    return {};
}

} // namespace

class TestPayScales : public QObject {
    Q_OBJECT
private slots:
    void salaryScalesListAsStoredAndShown();
    void changeScaleReadsTheTextStrictly_data();
    void changeScaleReadsTheTextStrictly();
    void changeScaleKeysOnTheStoredPost();
    void shiftAllScales_data();
    void shiftAllScales();
    void shiftIsAllOrNothing();
    void synchroniseGivesEveryRecordItsPostsScale();
    void synchroniseWithNoScalesDoesNothing();
    void synchroniseGivesTheScaleOfTheRecordsDays_data();
    void synchroniseGivesTheScaleOfTheRecordsDays();
    void gradeRateChange();
    void gradeRateBackToOutdatedAmountIsCaught();
    void gradeRatesOfANewInstallation();
    void reliefAmountRange_data();
    void reliefAmountRange();
    void reliefChangeStoresAndRefuses();
};

void TestPayScales::salaryScalesListAsStoredAndShown() {
    TestEnv env;
    env.upgradeAll();
    setScales({{QStringLiteral("c@#$f"), 20000},
               {QStringLiteral(" vf=x= "), QVariant()},
               {QStringLiteral("vf=h"), 25270.5}});
    const QList<PayScales::ScaleRow> rows = PayScales::salaryScales(testDb());
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].key, QStringLiteral("c@#$f"));
    // key keeps the post exactly as stored, which is the form the writes match on. post is the
    // shown form, trimmed and converted, so 'c@#$f' appears as 'c'f'.
    QCOMPARE(rows[0].post, QStringLiteral("c'f"));
    QCOMPARE(rows[0].scale, QStringLiteral("20000"));
    QCOMPARE(rows[1].key, QStringLiteral(" vf=x= "));
    QCOMPARE(rows[1].post, QStringLiteral("vf=x="));
    // A Null scale is shown as an empty string, and 25270.5 keeps its fraction.
    QCOMPARE(rows[1].scale, QString());
    QCOMPARE(rows[2].scale, QStringLiteral("25270.5"));
}

void TestPayScales::changeScaleReadsTheTextStrictly_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored"); // invalid: refused, row unchanged
    QTest::newRow("whole") << "21000" << QVariant(21000.0);
    QTest::newRow("blanks around") << "  21000 " << QVariant(21000.0);
    QTest::newRow("fraction") << "21000.75" << QVariant(21000.75);
    // Text that is blank after trimming, or that has anything after the number, is refused with
    // 'Type mismatch' rather than read as far as it goes.
    QTest::newRow("blanks only") << "   " << QVariant();
    QTest::newRow("letters after digits") << "21000abc" << QVariant();
}

void TestPayScales::changeScaleReadsTheTextStrictly() {
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    TestEnv env;
    setScales({{QStringLiteral("vf=x="), 20000}});
    // The value stays -1 if the call throws, so a failed row cannot pass as a change.
    int changed = -1;
    const QString failure = failureOf(
        [&] { changed = PayScales::changeSalaryScale(testDb(), QStringLiteral("vf=x="), typed); });
    if (stored.isValid()) {
        QCOMPARE(failure, QString());
        QCOMPARE(changed, 1);
        QCOMPARE(scales(), QVariantList({stored}));
    } else {
        QCOMPARE(failure, QStringLiteral("Type mismatch"));
        QCOMPARE(scales(), QVariantList({20000.0}));
    }
}

void TestPayScales::changeScaleKeysOnTheStoredPost() {
    TestEnv env;
    // A post stored with blanks, a post listed twice, and an escaped post.
    setScales({{QStringLiteral(" vf=x= "), 1},
               {QStringLiteral("vf=h"), 2},
               {QStringLiteral("vf=h"), 3},
               {QStringLiteral("c@#$f"), 4},
               {QStringLiteral("vf=x="), 5}});
    // Rows match the stored post exactly. ' vf=x= ' changes only its own row and leaves the
    // unpadded 'vf=x=' at 5, while both 'vf=h' rows change and the count returned is 2.
    QCOMPARE(
        PayScales::changeSalaryScale(testDb(), QStringLiteral(" vf=x= "), QStringLiteral("10")), 1);
    QCOMPARE(PayScales::changeSalaryScale(testDb(), QStringLiteral("vf=h"), QStringLiteral("20")),
             2);
    QCOMPARE(PayScales::changeSalaryScale(testDb(), QStringLiteral("c@#$f"), QStringLiteral("30")),
             1);
    QCOMPARE(scales(), QVariantList({10.0, 20.0, 20.0, 30.0, 5.0}));
    // The post itself stays as stored.
    QCOMPARE(testDb()
                 .scalar(QStringLiteral("SELECT tPost FROM tbl_SalaryScale ORDER BY nId LIMIT 1"))
                 .toString(),
             QStringLiteral(" vf=x= "));
    // A post no longer stored changes nothing, and says so.
    QCOMPARE(PayScales::changeSalaryScale(testDb(), QStringLiteral("gone"), QStringLiteral("40")),
             0);
    QCOMPARE(scales(), QVariantList({10.0, 20.0, 20.0, 30.0, 5.0}));
}

void TestPayScales::shiftAllScales_data() {
    QTest::addColumn<bool>("percentage");
    QTest::addColumn<bool>("raise");
    QTest::addColumn<QString>("by");
    QTest::addColumn<double>("first");  // from 20000
    QTest::addColumn<double>("second"); // from 25270
    QTest::newRow("raise by amount") << false << true << "10" << 20010.0 << 25280.0;
    // Percentages multiply: 25270 × 1.1 = 27797 and 25270 × 0.9 = 22743. At 5 % the result is
    // 26533.5, so the half rupee is not rounded away.
    QTest::newRow("raise by percentage") << true << true << "10" << 22000.0 << 27797.0;
    QTest::newRow("lower by percentage") << true << false << "10" << 18000.0 << 22743.0;
    QTest::newRow("half a rupee kept") << true << true << "5" << 21000.0 << 26533.5;
    // Unlike changeSalaryScale, this reads the amount leniently: ' 100abc' lowers by 100, and an
    // empty text shifts by nothing.
    QTest::newRow("leading number only") << false << false << " 100abc" << 19900.0 << 25170.0;
    QTest::newRow("no number: rewritten unchanged") << true << true << "" << 20000.0 << 25270.0;
}

void TestPayScales::shiftAllScales() {
    QFETCH(bool, percentage);
    QFETCH(bool, raise);
    QFETCH(QString, by);
    QFETCH(double, first);
    QFETCH(double, second);
    TestEnv env;
    setScales({{QStringLiteral("vf=x="), 20000}, {QStringLiteral("vf=h"), 25270}});
    PayScales::shiftAllScales(
        testDb(), percentage ? PayScales::Way::Percentage : PayScales::Way::Amount,
        raise ? PayScales::Direction::Raise : PayScales::Direction::Lower, by);
    QCOMPARE(scales(), QVariantList({first, second}));
}

void TestPayScales::shiftIsAllOrNothing() {
    TestEnv env;
    setScales({{QStringLiteral("vf=x="), 20000},
               {QStringLiteral("vf=h"), QVariant()},
               {QStringLiteral("vf=p="), 30000}});
    // The Null scale in the middle fails the whole shift, and not even the first row, which comes
    // before the Null, is raised.
    QCOMPARE(failureOf([] {
                 PayScales::shiftAllScales(testDb(), PayScales::Way::Amount,
                                           PayScales::Direction::Raise, QStringLiteral("10"));
             }),
             QStringLiteral("Invalid use of Null"));
    QCOMPARE(scales(), QVariantList({20000.0, QVariant(), 30000.0}));
    // An empty table raises nothing and fails nothing.
    setScales({});
    PayScales::shiftAllScales(testDb(), PayScales::Way::Amount, PayScales::Direction::Raise,
                              QStringLiteral("10"));
    QCOMPARE(scales(), QVariantList());
}

void TestPayScales::synchroniseGivesEveryRecordItsPostsScale() {
    TestEnv env;
    env.upgradeAll();
    // The post is found as the register finds it: "vf=h" is listed twice and
    // its first row counts; the scale row's post is compared trimmed and a
    // staff record's post without letter case.
    setScales({{QStringLiteral("vf=x="), 21330},
               {QStringLiteral("vf=h"), 19000},
               {QStringLiteral("vf=h"), 19480},
               {QStringLiteral(" c@#$f "), 30000}});
    addStaff(1, QStringLiteral("vf=x="), 100);
    addStaff(2, QStringLiteral("vf=x="), 200, 12); // part of the month
    addStaff(3, QStringLiteral("vf=h"), 300);
    addStaff(4, QStringLiteral("c@#$f"), 400);
    addStaff(5, QStringLiteral("vf=p="), 500); // no scale row
    addStaff(6, QStringLiteral("VF=X="), 600);
    // Not 6 % of 300: an amount typed.
    testDb().execute(
        QStringLiteral("UPDATE tbl_StaffInformation SET nNirbrittibharan = 1000 WHERE nId = 3"));
    // The call returns true when there were scales to apply. 'vf=h' takes 19000 from its first
    // row, ' c@#$f ' matches after trimming, 'VF=X=' matches regardless of case, and staff 5 has
    // no row, so it keeps 500.
    QVERIFY(PayScales::synchroniseStaffSalaries(testDb()));
    QCOMPARE(staffSalary(1).toDouble(), 21330.0);
    QCOMPARE(staffSalary(2).toDouble(), 8532.0); // 12 days of 711 a day
    QCOMPARE(staffSalary(3).toDouble(), 19000.0);
    QCOMPARE(staffSalary(4).toDouble(), 30000.0);
    QCOMPARE(staffSalary(5).toDouble(), 500.0);
    QCOMPARE(staffSalary(6).toDouble(), 21330.0);
    // The register's lookup gives the same rows.
    QCOMPARE(StaffStore::postScale(testDb(), QStringLiteral(" vf=H ")).value, 19000.0);
    QCOMPARE(StaffStore::postScale(testDb(), QStringLiteral("c'F")).value, 30000.0);
    // A retirement fund of 6 % of the pay is 6 % of the new pay; an amount
    // typed, or beside a post without a scale, stays.
    auto retirementFund = [](int id) {
        return testDb()
            .scalar(QStringLiteral("SELECT nNirbrittibharan FROM tbl_StaffInformation "
                                   "WHERE nId = ?"),
                    {id})
            .toDouble();
    };
    // For staff 2, 8532 × 0.06 = 511.92, because its fund had been 12, exactly 6 % of 200.
    QCOMPARE(retirementFund(2), 511.92);
    QCOMPARE(retirementFund(3), 1000.0);
    QCOMPARE(retirementFund(5), 30.0);

    // A Null scale stops the run before anything is written.
    setScales({{QStringLiteral("vf=x="), 1}, {QStringLiteral("vf=h"), QVariant()}});
    // Staff 1 would take 1 from its new row, yet it keeps 21330, so the Null is found before any
    // record is written.
    QCOMPARE(failureOf([] { PayScales::synchroniseStaffSalaries(testDb()); }),
             QStringLiteral("Invalid use of Null"));
    QCOMPARE(staffSalary(1).toDouble(), 21330.0);
}

void TestPayScales::synchroniseGivesTheScaleOfTheRecordsDays_data() {
    QTest::addColumn<bool>("thirtyDayRule");
    QTest::addColumn<QVariant>("days");
    QTest::addColumn<double>("salary");
    // 31570 / 30 = 1052.33 a day; by 365 days 378840 / 365 = 1037.92 a day.
    QTest::newRow("full month") << true << QVariant(30) << 31570.0;
    QTest::newRow("15 days") << true << QVariant(15) << 15785.0;
    // Under the thirty-day rule the expected figures are scale × days / 30 rounded to paisa. So 31
    // days give 32622.33, more than the full month, and 60 days double it.
    QTest::newRow("1 day") << true << QVariant(1) << 1052.33;
    QTest::newRow("31 days") << true << QVariant(31) << 32622.33;
    QTest::newRow("two months") << true << QVariant(60) << 63140.0;
    // No days counts as the full month, whereas 0 days gives 0.
    QTest::newRow("no days") << true << QVariant() << 31570.0;
    QTest::newRow("0 days") << true << QVariant(0) << 0.0;
    // Under the 365-day rule the rounded day rate is multiplied by the days: 1037.92 × 15 =
    // 15568.8. 30 days still give the whole month's 31570.
    QTest::newRow("15 days, 365-day rule") << false << QVariant(15) << 15568.8;
    QTest::newRow("1 day, 365-day rule") << false << QVariant(1) << 1037.92;
    QTest::newRow("full month, 365-day rule") << false << QVariant(30) << 31570.0;
}

// Staff on fewer days get the post's scale for their days, worked out as the
// register's days box works it out; synchronising twice changes nothing more.
void TestPayScales::synchroniseGivesTheScaleOfTheRecordsDays() {
    QFETCH(bool, thirtyDayRule);
    QFETCH(QVariant, days);
    QFETCH(double, salary);
    TestEnv env;
    env.upgradeAll();
    // Sets the stored day rule that the synchronise reads; 1 selects the thirty-day rule.
    testDb().execute(QStringLiteral("UPDATE tbl_DefaultValue SET DEFAULTVALUE = ? "
                                    "WHERE SIRSHAK = 'THIRTYDAYSRULE'"),
                     {thirtyDayRule ? 1 : 0});
    setScales({{QStringLiteral("vf=x="), 31570}});
    addStaff(1, QStringLiteral("vf=x="), 100);
    testDb().execute(QStringLiteral("UPDATE tbl_StaffInformation SET nDays = ? WHERE nId = 1"),
                     {days});
    QVERIFY(PayScales::synchroniseStaffSalaries(testDb()));
    QCOMPARE(staffSalary(1).toDouble(), salary);
    // A second run gives the same figure, so the part-month pay is worked from the scale row, not
    // from the record's current salary.
    QVERIFY(PayScales::synchroniseStaffSalaries(testDb()));
    QCOMPARE(staffSalary(1).toDouble(), salary);
}

void TestPayScales::synchroniseWithNoScalesDoesNothing() {
    TestEnv env;
    env.upgradeAll();
    setScales({});
    addStaff(1, QStringLiteral("vf=x="), 100);
    // With no scale rows the call returns false and leaves every salary as it was.
    QVERIFY(!PayScales::synchroniseStaffSalaries(testDb()));
    QCOMPARE(staffSalary(1).toDouble(), 100.0);
}

void TestPayScales::gradeRateChange() {
    TestEnv env;
    env.upgradeAll();
    // Removes the default rows, so the three inserted below make up the whole list.
    testDb().execute(QStringLiteral("DELETE FROM tbl_GradeScale"));
    const QString insert = QStringLiteral(
        "INSERT INTO tbl_GradeScale (tPost, nGradeScale, nGradeMax) VALUES (?, ?, ?)");
    testDb().execute(insert, {QStringLiteral(" vf=x= "), 700, 15});
    testDb().execute(insert, {QStringLiteral("vf=h"), QVariant(), 15});
    testDb().execute(insert, {QStringLiteral("vf=h"), 640, 15});

    const QList<PayScales::GradeRow> rows = PayScales::gradeRates(testDb());
    QCOMPARE(rows.size(), 3);
    // Posts are listed as stored, blanks kept. A Null rate shows as an empty string, and the step
    // count comes back as text.
    QCOMPARE(rows[0].post, QStringLiteral(" vf=x= "));
    QCOMPARE(rows[1].rate, QString());
    QCOMPARE(rows[2].maxSteps, QStringLiteral("15"));

    // The rate text is trimmed. The result is the number of rows changed, matched on the exact
    // stored post, so both 'vf=h' rows take 649.5 and 12.
    QCOMPARE(PayScales::changeGradeRate(testDb(), QStringLiteral(" vf=x= "),
                                        QStringLiteral(" 711 "), QStringLiteral("16")),
             1);
    QCOMPARE(PayScales::changeGradeRate(testDb(), QStringLiteral("vf=h"), QStringLiteral("649.5"),
                                        QStringLiteral("12")),
             2);
    // An emptied count box fails, and neither value changes.
    QCOMPARE(failureOf([] {
                 PayScales::changeGradeRate(testDb(), QStringLiteral("vf=h"), QStringLiteral("1"),
                                            QString());
             }),
             QStringLiteral("Type mismatch"));
    // Rate '1' was not stored either, so the count is checked before either value is written.
    const QList<PayScales::GradeRow> after = PayScales::gradeRates(testDb());
    QCOMPARE(after[0].rate, QStringLiteral("711"));
    QCOMPARE(after[0].maxSteps, QStringLiteral("16"));
    for (int i : {1, 2}) {
        QCOMPARE(after[i].rate, QStringLiteral("649.5"));
        QCOMPARE(after[i].maxSteps, QStringLiteral("12"));
    }
}

void TestPayScales::gradeRatesOfANewInstallation() {
    // Before the staff register first opens, the step-count column does not exist.
    TestEnv env;
    // Without upgradeAll the nGradeMax column is absent, yet gradeRates still lists the default
    // rows, with an empty step count, instead of failing.
    QVERIFY(!testDb().columnExists(QStringLiteral("tbl_GradeScale"), QStringLiteral("nGradeMax")));
    const QList<PayScales::GradeRow> rows = PayScales::gradeRates(testDb());
    QVERIFY(!rows.isEmpty());
    QCOMPARE(rows[0].maxSteps, QString());
}

void TestPayScales::gradeRateBackToOutdatedAmountIsCaught() {
    TestEnv env;
    env.upgradeAll();
    const QString post = QStringLiteral("vf=gf=d=lg=");
    QCOMPARE(Maintenance::gradeScaleMistake(testDb()), QString());
    // Writing back the outdated amount for this post makes Maintenance report a mistake, and
    // setting a different rate clears it again.
    PayScales::changeGradeRate(testDb(), post, NumberText(GetOutdatedGradeAmount(post)),
                               QStringLiteral("4"));
    QVERIFY(Maintenance::gradeScaleMistake(testDb()).startsWith(
        QStringLiteral("Mistake Grade Entry of ")));
    PayScales::changeGradeRate(testDb(), post, QStringLiteral("1422"), QStringLiteral("4"));
    QCOMPARE(Maintenance::gradeScaleMistake(testDb()), QString());
}

void TestPayScales::reliefAmountRange_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<bool>("usable");
    // The usable range is 0 to 32767 inclusive, with fractions allowed. 32767.01 already falls
    // outside it.
    QTest::newRow("zero") << 0.0 << true;
    QTest::newRow("largest") << 32767.0 << true;
    QTest::newRow("too large") << 32768.0 << false;
    QTest::newRow("negative") << -1.0 << false;
    QTest::newRow("paisa") << 900.5 << true;
    QTest::newRow("paisa past the largest") << 32767.01 << false;
}

void TestPayScales::reliefAmountRange() {
    QFETCH(double, amount);
    QFETCH(bool, usable);
    QCOMPARE(PayScales::isUsableReliefAmount(amount), usable);
}

void TestPayScales::reliefChangeStoresAndRefuses() {
    TestEnv env;
    env.upgradeAll();
    testDb().execute(QStringLiteral("INSERT INTO tbl_RahatMaster VALUES (?, ?)"),
                     {QStringLiteral(" ;xfos "), 700});
    const QList<PayScales::ReliefRow> rows = PayScales::reliefAmounts(testDb());
    QVERIFY(!rows.isEmpty());
    // The list starts with a row the upgrade put there, not with the row just inserted.
    QCOMPARE(rows.first().rank, QStringLiteral("vf=d=lg="));
    QCOMPARE(rows.first().amount, QStringLiteral("20565"));

    // The largest usable amount is stored, the rank is matched with its blanks, and one row
    // changes.
    QCOMPARE(PayScales::changeReliefAmount(testDb(), QStringLiteral(" ;xfos "), 32767), 1);
    QCOMPARE(GetRahatAmount(testDb(), QStringLiteral(" ;xfos ")), 32767.0);
    // An amount out of range throws with the range message, and the row keeps its 1377.
    QCOMPARE(
        failureOf([] { PayScales::changeReliefAmount(testDb(), QStringLiteral("vf=h"), 32768); }),
        PayScales::reliefRangeMessage());
    QCOMPARE(GetRahatAmount(testDb(), QStringLiteral("vf=h")), 1377.0);
    // An unknown rank changes nothing and returns 0 rather than failing.
    QCOMPARE(PayScales::changeReliefAmount(testDb(), QStringLiteral("gone"), 10), 0);

    // The staff register's upgrade turns every 835 into 865 each time it runs.
    PayScales::changeReliefAmount(testDb(), QStringLiteral("vf=h"), 835);
    SchemaUpgrade::RunStaffFormUpgrade(testDb());
    QCOMPARE(GetRahatAmount(testDb(), QStringLiteral("vf=h")), 865.0);
}

QTEST_GUILESS_MAIN(TestPayScales)
#include "tst_payscales.moc"
