// The pay of the record's days: the post's scale, grades, a salary of its
// own, the retirement fund, the synchronisation and the pay run.

#include "StaffRegisterGui.h"

using namespace StaffRegister;
using namespace StaffRegisterGui;

class TestStaffRegisterPay : public QObject {
    Q_OBJECT
private slots:
    void newEmployeeOfFifteenDaysWithGradeSteps_data();
    void newEmployeeOfFifteenDaysWithGradeSteps();
    void salaryBoxEnteredGivesTheScaleOfTheDays_data();
    void salaryBoxEnteredGivesTheScaleOfTheDays();
    void synchronisationKeepsTheScaleOfEachRecordsDays();
    void synchronisationKeepsSixPercentOfTheNewPay_data();
    void synchronisationKeepsSixPercentOfTheNewPay();
    void payRunPaysTheDaysOfTheFullMonth();
    void newGradeCalculatorWritesOnlyForItsEmployee();
    void newGradeCalculatorsGradeIsTaken_data();
    void newGradeCalculatorsGradeIsTaken();
    void pickKnowsAFigureStoredUnderEitherDayRule_data();
    void pickKnowsAFigureStoredUnderEitherDayRule();
    void handSalaryIsAFullMonthFigure_data();
    void handSalaryIsAFullMonthFigure();
    void postWithoutAScaleKeepsItsOwnSalary_data();
    void postWithoutAScaleKeepsItsOwnSalary();
    void retirementFundFollowsThePay_data();
    void retirementFundFollowsThePay();
};

void TestStaffRegisterPay::newEmployeeOfFifteenDaysWithGradeSteps_data() {
    QTest::addColumn<bool>("daysFirst");
    QTest::newRow("steps, then days") << false;
    QTest::newRow("days, then steps") << true;
}

// A new employee of the post of 30000 and 1000 a step: two steps are 2000 a
// month, 15 days of it 15 x 66.67.
void TestStaffRegisterPay::newEmployeeOfFifteenDaysWithGradeSteps() {
    QFETCH(bool, daysFirst);
    Gui g;
    g.typeNewEmployee(QStringLiteral("gog"), QStringLiteral("Gopal"), QStringLiteral("2002"),
                      QStringLiteral("S-2"));
    if (daysFirst)
        g.type(QStringLiteral("txtDays"), QStringLiteral("15"));
    g.type(QStringLiteral("txtGradeCount"), QStringLiteral("2"));
    if (!daysFirst) {
        QCOMPARE(g.find(QStringLiteral("txtNewGrade"))->text(), QStringLiteral("2000"));
        g.type(QStringLiteral("txtDays"), QStringLiteral("15"));
    }
    QCOMPARE(g.find(QStringLiteral("txtNewGrade"))->text(), QStringLiteral("1000.05"));
    g.press(QStringLiteral("cmdUpdate"));
    QCOMPARE(g.prompts.messages(), QStringList{"SUCCESSFUL"});
    QCOMPARE(storedNumber("nSalaryScale", 2), 15000.0);
    QCOMPARE(storedNumber("nNewGrade", 2), 1000.05);
    QCOMPARE(storedNumber("gradecount", 2), 2.0);
    QCOMPARE(storedNumber("nDays", 2), 15.0);
}

void TestStaffRegisterPay::salaryBoxEnteredGivesTheScaleOfTheDays_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<QString>("scale");  // shown while the user is in the box
    QTest::addColumn<QString>("salary"); // for the days, once the box is left
    QTest::newRow("15 days, clicked") << kFifteenDays << false << "21330"
                                      << "10665";
    QTest::newRow("15 days, by Enter") << kFifteenDays << true << "21330"
                                       << "10665";
    QTest::newRow("1 day, clicked") << kOneDay << false << "31570"
                                    << "1052.33";
    QTest::newRow("30 days, by Enter") << kThirtyDays << true << "36610"
                                       << "36610";
}

// Entering the salary box reloads the post's scale, a full month's, which the
// box shows while the user is in it; left, it shows the scale for the days
// beside it, and a change then stores the record as it was.
void TestStaffRegisterPay::salaryBoxEnteredGivesTheScaleOfTheDays() {
    QFETCH(int, id);
    QFETCH(bool, byEnter);
    Gui g;
    addPayFixture(g);
    const QStringList before = wholeRegister();
    g.clickCell(g.rowOf(id), ColName);
    QLineEdit* salary = g.find(QStringLiteral("txtsalaryscale"));
    salary->setText(QStringLiteral("1")); // so a reload shows
    if (byEnter) {
        QLineEdit* loan = g.find(QStringLiteral("txtKaSamSapati"));
        loan->setFocus();
        QTest::keyClick(loan, Qt::Key_Return);
    } else {
        QTest::mouseClick(salary, Qt::LeftButton, {}, salary->rect().center());
    }
    QVERIFY(salary->hasFocus());
    QTEST(salary->text(), "scale");
    QTest::keyClick(salary, Qt::Key_Tab);
    QTEST(salary->text(), "salary");
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    QCOMPARE(wholeRegister(), before);
}

// With the scales as they are, the scale window's synchronisation leaves
// every record of 30, 15 and 1 days as it stands.
void TestStaffRegisterPay::synchronisationKeepsTheScaleOfEachRecordsDays() {
    Gui g;
    addPayFixture(g);
    db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET nSalaryScale = 1"));
    frmTalabScaleFix* w = WindowRegistry::show<frmTalabScaleFix>();
    QTest::mouseClick(w->cmdSynchronize, Qt::LeftButton, {}, w->cmdSynchronize->rect().center());
    QCOMPARE(g.prompts.messages(), QStringList{"Updated Successfully"});
    QCOMPARE(storedNumber("nSalaryScale", 1), 30000.0);
    QCOMPARE(storedNumber("nSalaryScale", kThirtyDays), 36610.0);
    QCOMPARE(storedNumber("nSalaryScale", kFifteenDays), 10665.0);
    QCOMPARE(storedNumber("nSalaryScale", kOneDay), 1052.33);
    WindowRegistry::unload<frmTalabScaleFix>();
}

void TestStaffRegisterPay::synchronisationKeepsSixPercentOfTheNewPay_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("steps"); // as Gui::act takes them, then a change
    QTest::addColumn<double>("ticked");     // the contribution stored by the change
    QTest::addColumn<double>("synchronised");
    QTest::addColumn<double>("fifteenDays"); // picked again and put on 15 days
    // 6 % of 36610 + 2440 is 2343; of 40000 + 2440, 2546.40; for 15 days, of
    // 20000 + 1219.95.
    QTest::newRow("6 % of the pay")
        << kThirtyDays << QStringList{"tick"} << 2343.0 << 2546.4 << 1273.2;
    // On 15 days already: 6 % of 10665 + 591.75 + 1066.5, then of 20000 +
    // 591.75 + 1066.5.
    QTest::newRow("a technical grade in the pay, 15 days")
        << kFifteenDays << QStringList{"tick"} << 739.4 << 1299.5 << 1299.5;
    QTest::newRow("an amount typed")
        << kThirtyDays << QStringList{"tick", "retirement:2000"} << 2000.0 << 2000.0 << 1000.0;
}

// A member's 6 % follows the pay the scale window's synchronisation gives
// him: the officer's and the assistant's posts raised to 40000, each record
// holds 6 % of its new pay for its days, and a pick takes it for 6 %, not for
// an amount typed, so his 15 days pay 6 % of the pay of 15 days. An amount
// typed stays as typed.
void TestStaffRegisterPay::synchronisationKeepsSixPercentOfTheNewPay() {
    QFETCH(int, id);
    QFETCH(QStringList, steps);
    Gui g;
    addPayFixture(g);
    g.pickAndAct(id, steps);
    g.press(QStringLiteral("cmdChange"));
    QTEST(storedNumber("nNirbrittibharan", id), "ticked");

    frmTalabScaleFix* w = WindowRegistry::show<frmTalabScaleFix>();
    for (int r = 1; r < w->MSFlexGrid1->rows(); ++r) {
        const QString post = w->MSFlexGrid1->textMatrix(r, 1);
        if (post != kOfficer && post != kAssistant)
            continue;
        clickCell(w->MSFlexGrid1, r, 1);
        w->txtSalaryScale->setText(QStringLiteral("40000"));
        QTest::mouseClick(w->cmdChange, Qt::LeftButton, {}, w->cmdChange->rect().center());
        w = WindowRegistry::loaded<frmTalabScaleFix>();
    }
    g.prompts.clear();
    QTest::mouseClick(w->cmdSynchronize, Qt::LeftButton, {}, w->cmdSynchronize->rect().center());
    WindowRegistry::unload<frmTalabScaleFix>();
    QCOMPARE(g.prompts.messages(), QStringList{"Updated Successfully"});
    QTEST(storedNumber("nNirbrittibharan", id), "synchronised");

    g.press(QStringLiteral("cmdRefresh"));
    g.clickCell(g.rowOf(id), ColName);
    QTEST(g.find(QStringLiteral("txtNirbrittibharan"))->text().toDouble(), "synchronised");
    g.setDays(QStringLiteral("15"));
    g.prompts.clear();
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    QTEST(storedNumber("nNirbrittibharan", id), "fifteenDays");

    // The pay run pays what the register stores, and deducts it twice.
    const PayRun::Result r = asharPay();
    const QString eng = QStringLiteral("Name%1").arg(id);
    QTEST(payCell(r, eng, PaySheet::ColPension), "fifteenDays");
    QCOMPARE(payCell(r, eng, PaySheet::ColPensionDeduction),
             2 * storedNumber("nNirbrittibharan", id));
    QCOMPARE(payCell(r, eng, PaySheet::ColSalary), 20000.0);
}

// Staff entered for a full month and put on fewer days in the register are
// paid those days of the month: the day rule's share of the scale and grades,
// of a salary of their own or typed by hand, and of the retirement fund.
void TestStaffRegisterPay::payRunPaysTheDaysOfTheFullMonth() {
    Gui g;
    addPayFixture(g);
    auto setDays = [&g](int id, const char* days, bool retirementFund = false) {
        g.clickCell(g.rowOf(id), ColName);
        g.find(QStringLiteral("txtDays"))->clear();
        g.type(QStringLiteral("txtDays"), QLatin1String(days));
        if (retirementFund)
            g.find<QCheckBox>(QStringLiteral("chkNirbrittibharan"))->click();
        g.press(QStringLiteral("cmdChange"));
    };
    // All on a full month first, then put on their days through the boxes.
    for (int id : {kFifteenDays, kOneDay, kOwnSalary})
        setDays(id, "30");
    QCOMPARE(storedNumber("nSalaryScale", kFifteenDays), 21330.0);
    QCOMPARE(storedNumber("nNewGrade", kOneDay), 900.0);
    QCOMPARE(storedNumber("nSalaryScale", kOwnSalary), 21330.0);
    for (const auto& [id, days] : {std::pair{kFifteenDays, "15"}, std::pair{kOneDay, "1"},
                                   std::pair{kOwnSalary, "15"}, std::pair{kHandSalary, "15"}})
        setDays(id, days);
    setDays(kThirtyDays, "15", true);
    QCOMPARE(g.prompts.messages(), QStringList(8, "Updated successfully"));

    const PayRun::Result r = asharPay();
    struct Expected {
        const char* eng;
        double salary, technicalGrade, grade, retirementFund;
    };
    // 15 days: 15 x 36610 / 30 and 15 x 81.33, 6 % of them (1171.497) to
    // the paisa; 15 x 21330 / 30, technical grade 15 x 39.45 (by 365 days),
    // grade 15 x 71.10. 1 day: 31570 / 30 and 900 / 30. 15 days of an own
    // 21330 and of 40000 typed by hand, one step of 1220: 15 x 40.67.
    const Expected expected[] = {{"Name2", 18305, 0, 1219.95, 1171.5},
                                 {"Name3", 10665, 591.75, 1066.5, 0},
                                 {"Name4", 1052.33, 0, 30, 0},
                                 {"Name5", 10665, 0, 0, 0},
                                 {"Name6", 20000, 0, 610.05, 0}};
    for (const Expected& e : expected) {
        const QString eng = QLatin1String(e.eng);
        QCOMPARE(payCell(r, eng, PaySheet::ColSalary), e.salary);
        QCOMPARE(payCell(r, eng, PaySheet::ColTechnicalGrade), e.technicalGrade);
        QCOMPARE(payCell(r, eng, PaySheet::ColGrade), e.grade);
        const double pf = payCell(r, eng, PaySheet::ColProvidentFund);
        QVERIFY(qAbs(pf - (e.salary + e.technicalGrade + e.grade) / 10) < 0.01);
        QCOMPARE(payCell(r, eng, PaySheet::ColPension), e.retirementFund);
        QCOMPARE(payCell(r, eng, PaySheet::ColPensionDeduction), 2 * e.retirementFund);
    }
}

// The new-grade calculator opened from the officer (1220 a step) writes
// nothing into the next employee picked; opened from him, it restates his
// grade, a full month's, which the register shows for his 15 days.
void TestStaffRegisterPay::newGradeCalculatorWritesOnlyForItsEmployee() {
    Gui g;
    addPayFixture(g);
    g.clickCell(g.rowOf(kThirtyDays), ColName);
    g.find<QPushButton>(QStringLiteral("cmdNewGradeCalculator"))->click();
    frmNewGradeCalculator* officers = WindowRegistry::loaded<frmNewGradeCalculator>();
    officers->txtOldGrade->setText(QStringLiteral("3660"));
    g.clickCell(g.rowOf(kFifteenDays), ColName);
    QTest::mouseClick(officers->cmdThikCha, Qt::LeftButton, {},
                      officers->cmdThikCha->rect().center());
    QCOMPARE(g.prompts.messages(),
             QStringList{frmNewGradeCalculator::notShownMessage(EntryShown::AnotherEmployee, {})});
    QVERIFY(WindowRegistry::isLoaded<frmNewGradeCalculator>());
    QCOMPARE(g.find(QStringLiteral("txtNewGrade"))->text(), QStringLiteral("1066.5"));
    QCOMPARE(g.find(QStringLiteral("txtGradeCount"))->text(), QStringLiteral("3"));

    g.prompts.clear();
    g.find<QPushButton>(QStringLiteral("cmdNewGradeCalculator"))->click();
    frmNewGradeCalculator* his = WindowRegistry::loaded<frmNewGradeCalculator>();
    QCOMPARE(his->txtOldGrade->text(), QString());
    his->txtOldGrade->setText(QStringLiteral("2133"));
    QCOMPARE(his->txtGradeFinal->text(), QStringLiteral("2133")); // three steps of 711
    // Promoted early in Shrawan: one step more.
    QTest::mouseClick(his->cmdThikCha, Qt::LeftButton, {}, his->cmdThikCha->rect().center());
    QCOMPARE(g.prompts.messages(),
             QStringList{"Need to add one more grade due to new grade addition"});
    g.prompts.clear();
    QVERIFY(!WindowRegistry::isLoaded<frmNewGradeCalculator>());
    QCOMPARE(g.find(QStringLiteral("txtNewGrade"))->text(), QStringLiteral("1422"));
    QCOMPARE(g.find(QStringLiteral("txtGradeCount"))->text(), QStringLiteral("4"));
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    QCOMPARE(storedNumber("nNewGrade", kFifteenDays), 1422.0);
    QCOMPARE(storedNumber("nNewGrade", kThirtyDays), 2440.0);
}

void TestStaffRegisterPay::newGradeCalculatorsGradeIsTaken_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("member");    // the retirement fund ticked first
    QTest::addColumn<QString>("old");    // the old amount typed into the calculator
    QTest::addColumn<QString>("edited"); // its new grade typed over; empty: as computed
    QTest::addColumn<QString>("count");
    QTest::addColumn<double>("grade"); // shown and stored for the record's days
    QTest::addColumn<double>("retirementFund");
    // Each record was promoted early in Shrawan: the save adds one step.
    // Three steps of 711 and one more, 2844 a month: 15 x 47.40.
    QTest::newRow("as computed, 15 days") << kFifteenDays << false << "2133"
                                          << ""
                                          << "4" << 1422.0 << 0.0;
    // 2200 and one step of 711 are 2911 a month: 15 x 97.03, not 4 x 711.
    QTest::newRow("edited, 15 days") << kFifteenDays << false << "2133"
                                     << "2200"
                                     << "4" << 1455.45 << 0.0;
    // 3700 and one step of 1220: 4920, and 6 % of 36610 + 4920.
    QTest::newRow("edited, a member of 30 days") << kThirtyDays << true << "3660"
                                                 << "3700"
                                                 << "4" << 4920.0 << 2491.8;
}

// The register takes the grade the new-grade calculator shows, also one
// edited there, as a full month's grade beside the calculator's count; a
// member's 6 % follows it.
void TestStaffRegisterPay::newGradeCalculatorsGradeIsTaken() {
    QFETCH(int, id);
    QFETCH(bool, member);
    QFETCH(QString, old);
    QFETCH(QString, edited);
    Gui g;
    addPayFixture(g);
    g.clickCell(g.rowOf(id), ColName);
    if (member)
        g.act(QStringLiteral("tick"));
    g.find<QPushButton>(QStringLiteral("cmdNewGradeCalculator"))->click();
    frmNewGradeCalculator* c = WindowRegistry::loaded<frmNewGradeCalculator>();
    c->txtOldGrade->setText(old);
    if (!edited.isEmpty())
        c->txtGradeFinal->setText(edited);
    QTest::mouseClick(c->cmdThikCha, Qt::LeftButton, {}, c->cmdThikCha->rect().center());
    QVERIFY(!WindowRegistry::isLoaded<frmNewGradeCalculator>());
    QTEST(g.find(QStringLiteral("txtGradeCount"))->text(), "count");
    QTEST(g.find(QStringLiteral("txtNewGrade"))->text().toDouble(), "grade");
    QTEST(g.find(QStringLiteral("txtNirbrittibharan"))->text().toDouble(), "retirementFund");
    g.prompts.clear();
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    QTEST(storedNumber("nNewGrade", id), "grade");
    QTEST(NumberText(storedNumber("gradecount", id)), "count");
    QTEST(storedNumber("nNirbrittibharan", id), "retirementFund");
}

void TestStaffRegisterPay::pickKnowsAFigureStoredUnderEitherDayRule_data() {
    QTest::addColumn<bool>("thirtyDayRule"); // the office's rule when picked
    QTest::addColumn<QString>("days");
    QTest::addColumn<double>("salary");
    QTest::addColumn<double>("grade");
    // Stored under the thirty-day rule: 21330 x 15 / 30 and 2133 x 15 / 30.
    QTest::newRow("12/365 rule, a full month") << false << "30" << 21330.0 << 2133.0;
    QTest::newRow("12/365 rule, 20 days") << false << "20" << 14025.2 << 1402.6;
    QTest::newRow("12/365 rule, the days kept") << false << "15" << 10665.0 << 1066.5;
    // Stored under the 12/365 rule: 15 x 701.26 and 15 x 70.13.
    QTest::newRow("thirty-day rule, a full month") << true << "30" << 21330.0 << 2133.0;
    QTest::newRow("thirty-day rule, 20 days") << true << "20" << 14220.0 << 1422.0;
    QTest::newRow("thirty-day rule, the days kept") << true << "15" << 10518.9 << 1051.95;
}

// A record stored before the office changed its day rule: the pick takes the
// post's scale and rate x count as the month, as choosing the post again
// does, and the pay run pays what is stored.
void TestStaffRegisterPay::pickKnowsAFigureStoredUnderEitherDayRule() {
    QFETCH(bool, thirtyDayRule);
    QFETCH(QString, days);
    Gui g;
    addPayFixture(g);
    if (thirtyDayRule)
        db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET nSalaryScale = 10518.9, "
                                    "nNewGrade = 1051.95 WHERE nId = ?"),
                     {kFifteenDays});
    else
        db().execute(QStringLiteral("UPDATE tbl_DefaultValue SET DEFAULTVALUE = 0 "
                                    "WHERE SIRSHAK = 'THIRTYDAYSRULE'"));
    g.press(QStringLiteral("cmdRefresh"));
    g.clickCell(g.rowOf(kFifteenDays), ColName);
    g.setDays(days);
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    QTEST(storedNumber("nSalaryScale", kFifteenDays), "salary");
    QTEST(storedNumber("nNewGrade", kFifteenDays), "grade");
    const PayRun::Result r = asharPay();
    QTEST(payCell(r, QStringLiteral("Name%1").arg(kFifteenDays), PaySheet::ColSalary), "salary");
    QTEST(payCell(r, QStringLiteral("Name%1").arg(kFifteenDays), PaySheet::ColGrade), "grade");
}

void TestStaffRegisterPay::handSalaryIsAFullMonthFigure_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("typed");
    QTest::newRow("typed by hand beside the officer's scale") << kThirtyDays << true;
    QTest::newRow("a record's own hand salary") << kHandSalary << false;
}

// 40000 a month by hand, put on 15 days, is 20000, not the post's scale.
void TestStaffRegisterPay::handSalaryIsAFullMonthFigure() {
    QFETCH(int, id);
    QFETCH(bool, typed);
    Gui g;
    addPayFixture(g);
    g.clickCell(g.rowOf(id), ColName);
    if (typed) {
        g.find<QCheckBox>(QStringLiteral("chkMore"))->click();
        g.typeFigure(QStringLiteral("txtsalaryscale"), QStringLiteral("40000"));
    }
    g.setDays(QStringLiteral("15"));
    // Entering the salary box leaves a hand salary as it is: the box shows
    // it, a full month's, while the user is in it.
    if (typed) {
        g.find(QStringLiteral("txtsalaryscale"))->setFocus();
        QCOMPARE(g.find(QStringLiteral("txtsalaryscale"))->text(), QStringLiteral("40000"));
        QTest::keyClick(g.find(QStringLiteral("txtsalaryscale")), Qt::Key_Tab);
    }
    QCOMPARE(g.find(QStringLiteral("txtsalaryscale"))->text(), QStringLiteral("20000"));
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(storedNumber("nSalaryScale", id), 20000.0);
}

void TestStaffRegisterPay::postWithoutAScaleKeepsItsOwnSalary_data() {
    QTest::addColumn<QStringList>("days"); // typed in turn, each stored
    QTest::addColumn<double>("salary");
    QTest::newRow("15 retyped") << QStringList{"15"} << 10665.0;
    QTest::newRow("30") << QStringList{"30"} << 21330.0;
    QTest::newRow("30, then 30 retyped") << QStringList{"30", "30"} << 21330.0;
    QTest::newRow("1, then 15") << QStringList{"1", "15"} << 10665.0;
}

// Without a scale row the record's own full-month salary stands: no figure
// is prorated twice, and nothing is said of a missing scale.
void TestStaffRegisterPay::postWithoutAScaleKeepsItsOwnSalary() {
    QFETCH(QStringList, days);
    Gui g;
    addPayFixture(g);
    for (const QString& d : days) {
        g.clickCell(g.rowOf(kOwnSalary), ColName);
        g.setDays(d);
        g.press(QStringLiteral("cmdChange"));
    }
    QCOMPARE(g.prompts.messages(), QStringList(days.size(), "Updated successfully"));
    QTEST(storedNumber("nSalaryScale", kOwnSalary), "salary");
}

void TestStaffRegisterPay::retirementFundFollowsThePay_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("steps"); // as Gui::act takes them
    QTest::addColumn<double>("stored");
    // 6 % of 18305 + 1219.95 is 1171.497.
    QTest::newRow("ticked on 30 days, then 15")
        << kThirtyDays << QStringList{"tick", "days:15"} << 1171.5;
    QTest::newRow("ticked after the days")
        << kThirtyDays << QStringList{"days:15", "tick"} << 1171.5;
    QTest::newRow("15 days ticked, then 30")
        << kFifteenDays << QStringList{"tick", "days:30"} << 1479.78;
    QTest::newRow("1 day ticked, then 30") << kOneDay << QStringList{"tick", "days:30"} << 1948.2;
    QTest::newRow("the count changed after the tick")
        << kThirtyDays << QStringList{"tick", "count:3"} << 2416.2;
    QTest::newRow("the post changed after the tick")
        << kThirtyDays << QStringList{"tick", QStringLiteral("post:") + kAssistant} << 1365.12;
    // An amount typed is a month's, like the rest.
    QTest::newRow("typed, then 15 days")
        << kThirtyDays << QStringList{"tick", "retirement:2000", "days:15"} << 1000.0;
}

// The retirement-fund amount is 6 % of the pay of the days, to the paisa,
// worked out with the other figures whenever they change.
void TestStaffRegisterPay::retirementFundFollowsThePay() {
    QFETCH(int, id);
    QFETCH(QStringList, steps);
    Gui g;
    addPayFixture(g);
    g.pickAndAct(id, steps);
    QTEST(g.find(QStringLiteral("txtNirbrittibharan"))->text().toDouble(), "stored");
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    QTEST(storedNumber("nNirbrittibharan", id), "stored");
}

QTEST_MAIN(TestStaffRegisterPay)
#include "tst_staffregister_pay.moc"
