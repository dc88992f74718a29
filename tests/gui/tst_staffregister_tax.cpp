// The tax calculator on the register's employee: what it computes, and what
// its save stores.

#include "StaffRegisterGui.h"

using namespace StaffRegister;
using namespace StaffRegisterGui;

class TestStaffRegisterTax : public QObject {
    Q_OBJECT
private slots:
    void newEntryStartsWithNoTax_data();
    void newEntryStartsWithNoTax();
    void taxCalculatorActsOnlyForItsEmployee();
    void taxIsOfTheFullMonthWhateverTheDays_data();
    void taxIsOfTheFullMonthWhateverTheDays();
    void pickKeepsTheFullMonthTax_data();
    void pickKeepsTheFullMonthTax();
    void taxReadsThePostAtThePress_data();
    void taxReadsThePostAtThePress();
    void pressTakesTheRegistersFundPercentWhenItChanges();
    void newEmployeesPartMonthThenAFullMonth_data();
    void newEmployeesPartMonthThenAFullMonth();
    void nextMonthStartsFromEachPartsFullMonth_data();
    void nextMonthStartsFromEachPartsFullMonth();
    void taxSavedOnlyForTheFiguresItWasComputedFrom_data();
    void taxSavedOnlyForTheFiguresItWasComputedFrom();
    void taxReachesTheRecordOnlyThroughASave_data();
    void taxReachesTheRecordOnlyThroughASave();
    void taxSavedAfterTheRegisterIsLoadedAgain_data();
    void taxSavedAfterTheRegisterIsLoadedAgain();
    void remunerationTaxIsTheSumOfTheParts_data();
    void remunerationTaxIsTheSumOfTheParts();
};

void TestStaffRegisterTax::newEntryStartsWithNoTax_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("refresh") << "refresh";
    QTest::newRow("reopened") << "reopen";
    QTest::newRow("after a change") << "change";
    QTest::newRow("blanked") << "blank";
}

// The employee picked last has a one-percent tax of 195.16; the employee
// entered next (or the record blanked) has none, whatever the days, and the
// tax and new-grade calculators opened from the one before act on neither.
void TestStaffRegisterTax::newEntryStartsWithNoTax() {
    QFETCH(QString, way);
    Gui g;
    addPayFixture(g);
    g.clickCell(g.rowOf(kThirtyDays), ColName);
    QCOMPARE(g.find(QStringLiteral("txtonepercenttax"))->text(), QStringLiteral("195.16"));
    frmTax* tax = g.openTaxCalculator();
    g.find<QPushButton>(QStringLiteral("cmdNewGradeCalculator"))->click();
    frmNewGradeCalculator* grade = WindowRegistry::loaded<frmNewGradeCalculator>();
    grade->txtOldGrade->setText(QStringLiteral("3660"));
    QCOMPARE(grade->txtGradeFinal->text(), QStringLiteral("3660"));
    // Each says what happened to the entry it was opened for.
    auto calculatorsRefuse = [&](EntryShown shown) {
        g.prompts.clear();
        g.pressIn(tax, "cmdjGetEmp");
        QTest::mouseClick(grade->cmdThikCha, Qt::LeftButton, {},
                          grade->cmdThikCha->rect().center());
        QCOMPARE(g.prompts.messages(),
                 (QStringList{TaxSave::notShownComputeMessage(shown, {QString(), kThirtyDays}),
                              frmNewGradeCalculator::notShownMessage(shown, {kThirtyDays})}));
        g.prompts.clear();
    };
    if (way == QLatin1String("refresh") || way == QLatin1String("reopen")) {
        g.loadAgain(way);
    } else if (way == QLatin1String("change")) {
        g.press(QStringLiteral("cmdChange"));
    } else {
        g.prompts.answer(Prompts::Answer::Yes);
        g.press(QStringLiteral("cmdKhali"));
        calculatorsRefuse(EntryShown::Blanked);
        g.type(QStringLiteral("txtDays"), QStringLiteral("15"));
        QCOMPARE(g.find(QStringLiteral("txtonepercenttax"))->text(), QStringLiteral("0"));
        QCOMPARE(g.find(QStringLiteral("txtparishramikKar"))->text(), QStringLiteral("0"));
        QCOMPARE(g.find(QStringLiteral("txtNewGrade"))->text(), QStringLiteral("0"));
        return;
    }
    calculatorsRefuse(EntryShown::LoadedAgain);
    QCOMPARE(g.find(QStringLiteral("txtNewGrade"))->text(), QString());
    g.typeNewEmployee(QStringLiteral("gog"), QStringLiteral("Gopal"), QStringLiteral("2999"),
                      QStringLiteral("S-9"));
    g.type(QStringLiteral("txtDays"), QStringLiteral("15"));
    QCOMPARE(g.find(QStringLiteral("txtonepercenttax"))->text(), QStringLiteral("0"));
    QCOMPARE(g.find(QStringLiteral("txtFifteenPercent"))->text(), QStringLiteral("0"));
    QCOMPARE(g.find(QStringLiteral("txtparishramikKar"))->text(), QStringLiteral("0"));
    g.press(QStringLiteral("cmdUpdate"));
    QCOMPARE(g.prompts.messages(), QStringList{"SUCCESSFUL"});
    const double id =
        db().scalar(QStringLiteral("SELECT nId FROM tbl_StaffInformation WHERE tEngName = 'Gopal'"))
            .toDouble();
    QCOMPARE(storedNumber("nOnePercentTax", id), 0.0);
    QCOMPARE(storedNumber("nParishramikKar", id), 0.0);
    QCOMPARE(storedNumber("nNewGrade", id), 0.0);
    QCOMPARE(storedNumber("nSalaryScale", id), 15000.0);
}

// ---- The register's figures are one function of its final boxes.

// The tax calculator opened from one employee computes and saves nothing
// while the register shows another; opened again from that one, it works
// for him, from his figures as they stand.
void TestStaffRegisterTax::taxCalculatorActsOnlyForItsEmployee() {
    Gui g;
    addPayFixture(g);
    g.clickCell(g.rowOf(kThirtyDays), ColName);
    frmTax* first = g.openTaxCalculator();
    QCOMPARE(control<QLineEdit>(first, QStringLiteral("txtPFNum"))->text(), QStringLiteral("2002"));

    // Another employee, on 15 days and with no tax: the press refuses.
    g.clickCell(g.rowOf(kFifteenDays), ColName);
    g.pressIn(first, "cmdjGetEmp");
    const TaxEmployee officer{QStringLiteral("2002"), kThirtyDays, 0};
    QCOMPARE(g.prompts.messages(),
             QStringList{TaxSave::notShownComputeMessage(EntryShown::AnotherEmployee, officer)});
    QCOMPARE(control<QLineEdit>(first, QStringLiteral("txtMonthlyKar"))->text(), QString());
    g.pressIn(first, "cmdThikCha");
    QCOMPARE(g.prompts.messages().last(),
             TaxSave::notShownMessage(EntryShown::AnotherEmployee, officer));
    QCOMPARE(g.find(QStringLiteral("txtonepercenttax"))->text(), QStringLiteral("0"));
    g.setDays(QStringLiteral("15"));
    g.prompts.clear();
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    QCOMPARE(storedNumber("nOnePercentTax", kFifteenDays), 0.0);
    QCOMPARE(storedNumber("nParishramikKar", kFifteenDays), 0.0);

    // Opened from him, the calculator is his: computed on his full month,
    // saved into his record for his 15 days, and the first employee keeps
    // his tax.
    g.clickCell(g.rowOf(kFifteenDays), ColName);
    frmTax* his = g.openTaxCalculator();
    QCOMPARE(control<QLineEdit>(his, QStringLiteral("txtPFNum"))->text(), QStringLiteral("2003"));
    QCOMPARE(control<QLineEdit>(his, QStringLiteral("txtSalary"))->text(), QStringLiteral("21330"));
    g.pressIn(his, "cmdjGetEmp");
    const double month = Val(control<QLineEdit>(his, QStringLiteral("txtOnePer"))->text());
    QVERIFY(month > 0);
    // The register takes the tax at the save alone.
    QCOMPARE(g.find(QStringLiteral("txtonepercenttax"))->text(), QStringLiteral("0"));
    g.pressIn(his, "cmdThikCha");
    QTRY_VERIFY(!WindowRegistry::isLoaded<frmTax>());
    const double part = StaffRecalc::taxForDays(month, 15);
    QCOMPARE(g.find(QStringLiteral("txtonepercenttax"))->text(), NumberText(part));
    QCOMPARE(storedNumber("nOnePercentTax", kFifteenDays), part);
    QCOMPARE(storedNumber("nOnePercentTax", kThirtyDays), 195.16);
}

void TestStaffRegisterTax::taxIsOfTheFullMonthWhateverTheDays_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("thirtyDayRule");
    QTest::addColumn<QString>("salary"); // the month's, which the calculator shows
    QTest::addColumn<QString>("grade");  // grade and technical grade of the month
    QTest::newRow("two steps, thirty-day rule") << kThirtyDays << true << "36610"
                                                << "2440";
    QTest::newRow("a technical grade, stored for 15 days") << kFifteenDays << true << "21330"
                                                           << "3333";
    QTest::newRow("stored for 1 day") << kOneDay << true << "31570"
                                      << "900";
    QTest::newRow("two steps, 12/365 rule") << kThirtyDays << false << "36610"
                                            << "2440";
    QTest::newRow("a technical grade, 12/365 rule") << kFifteenDays << false << "21330"
                                                    << "3333";
}

// The calculator works out the year from the record's full month whatever
// days the register shows it for: computed at 1, 15, 20 or 30 days it shows
// the month's salary and grades and saves the same full-month tax. The
// register shows each part for the days it shows; the record holds it for
// the days it holds until a change stores the days, and the pay run
// withholds what the record holds.
void TestStaffRegisterTax::taxIsOfTheFullMonthWhateverTheDays() {
    QFETCH(int, id);
    QFETCH(bool, thirtyDayRule);
    QFETCH(QString, salary);
    QFETCH(QString, grade);
    Gui g;
    addPayFixture(g);
    if (!thirtyDayRule) {
        db().execute(QStringLiteral("UPDATE tbl_DefaultValue SET DEFAULTVALUE = 0 "
                                    "WHERE SIRSHAK = 'THIRTYDAYSRULE'"));
        g.press(QStringLiteral("cmdRefresh"));
    }
    QStringList months;
    for (const int days : {1, 15, 20, 30}) {
        g.clickCell(g.rowOf(id), ColName);
        g.setDays(QString::number(days));
        frmTax* tax = g.openTaxCalculator();
        g.pressIn(tax, "cmdjGetEmp");
        auto box = [tax](const char* name) { return control<QLineEdit>(tax, name)->text(); };
        QCOMPARE(box("txtSalary"), salary);
        QCOMPARE(box("txtGrade"), grade);
        QCOMPARE(Val(box("txtGrandSalary")), 12 * Val(salary));
        if (months.isEmpty())
            months = taxParts(tax);
        QCOMPARE(taxParts(tax), months);
        const int held = int(storedNumber("nDays", id));
        g.pressIn(tax, "cmdThikCha");
        QTRY_VERIFY(!WindowRegistry::isLoaded<frmTax>());
        QCOMPARE(g.prompts.messages(), QStringList());
        QCOMPARE(registerTax(g), taxForDays(months, days));
        QCOMPARE(recordTax(id), taxForDays(months, held));
        payRunWithholdsTheRecordsTax(id, QStringLiteral("Name%1").arg(id));
        QCOMPARE(savedTaxParts(QString::number(2000 + id)), months);
        g.press(QStringLiteral("cmdChange"));
        QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
        g.prompts.clear();
        QCOMPARE(recordTax(id), taxForDays(months, days));
        payRunWithholdsTheRecordsTax(id, QStringLiteral("Name%1").arg(id));
    }
}

void TestStaffRegisterTax::pickKeepsTheFullMonthTax_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("before");  // before the compute, as Gui::act takes it
    QTest::addColumn<QString>("between"); // between the save and the change
    QTest::addColumn<int>("oneDays");     // the one-percent part's days then
    QTest::newRow("30 days, then 15, then 30") << kThirtyDays << ""
                                               << "days:15" << 15;
    QTest::newRow("one-percent days typed 10 on 15 days") << kFifteenDays << "onedays:10"
                                                          << "" << 10;
}

// The tax saved, then the record changed for part days and picked again:
// the pick takes the full-month parts the save stored where they give the
// parts stored for the days, also for days typed in a part's own box, which
// are not stored; so a full month again stores the saved parts to the paisa.
void TestStaffRegisterTax::pickKeepsTheFullMonthTax() {
    QFETCH(int, id);
    QFETCH(QString, before);
    QFETCH(QString, between);
    QFETCH(int, oneDays);
    Gui g;
    addPayFixture(g);
    g.clickCell(g.rowOf(id), ColName);
    if (!before.isEmpty())
        g.act(before);
    frmTax* tax = g.openTaxCalculator();
    g.pressIn(tax, "cmdjGetEmp");
    const QStringList months = taxParts(tax);
    g.pressIn(tax, "cmdThikCha");
    QTRY_VERIFY(!WindowRegistry::isLoaded<frmTax>());
    if (!between.isEmpty())
        g.act(between);
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(recordTax(id), taxForDays(months, {oneDays, 15, 15}));
    // Picked on its days and changed: kept.
    g.pickAndAct(id, {});
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(recordTax(id), taxForDays(months, {oneDays, 15, 15}));
    g.pickAndAct(id, {QStringLiteral("days:30")});
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList(3, QStringLiteral("Updated successfully")));
    QCOMPARE(recordTax(id), taxForDays(months, 30));
    payRunWithholdsTheRecordsTax(id, QStringLiteral("Name%1").arg(id));
}

void TestStaffRegisterTax::taxReadsThePostAtThePress_data() {
    QTest::addColumn<bool>("relief");
    QTest::newRow("relief claimed") << true;
    QTest::newRow("no relief") << false;
}

// The post changed in the register after the calculator was opened: the
// press reads it, and the relief that follows it, as it reads the salary,
// so the tax saved is the one a calculator opened after the change computes.
void TestStaffRegisterTax::taxReadsThePostAtThePress() {
    QFETCH(bool, relief);
    Gui g;
    addPayFixture(g);
    for (const auto& [post, amount] : {std::pair{kAssistant, 1467}, std::pair{kOfficer, 9820}})
        db().execute(
            QStringLiteral("INSERT INTO tbl_RahatMaster (rank, donationamt) VALUES (?, ?)"),
            {post, amount});
    g.clickCell(g.rowOf(kFifteenDays), ColName);
    frmTax* tax = g.openTaxCalculator();
    auto box = [&tax](const char* name) { return control<QLineEdit>(tax, name)->text(); };
    if (relief) {
        control<QCheckBox>(tax, QStringLiteral("chkRahat"))->click();
        QCOMPARE(box("txtRahat"), QStringLiteral("1467"));
    }
    g.act(QStringLiteral("post:") + kOfficer);
    g.pressIn(tax, "cmdjGetEmp");
    QCOMPARE(box("txtRank"), kOfficer);
    QCOMPARE(box("txtSalary"), QStringLiteral("36610"));
    QCOMPARE(box("txtRahat"), relief ? QStringLiteral("9820") : QString());
    const QStringList computed = taxParts(tax);
    g.pressIn(tax, "cmdThikCha");
    QTRY_VERIFY(!WindowRegistry::isLoaded<frmTax>());
    QCOMPARE(db().scalar(QStringLiteral("SELECT Rank FROM tbl_TaxDetail")).toString(), kOfficer);
    QCOMPARE(db().scalar(QStringLiteral("SELECT donationamt FROM tbl_TaxDetail")).toDouble(),
             relief ? 9820.0 : 0.0);
    // Opened now, on the post as changed: the same tax.
    QCOMPARE(computedNow(g), computed);
}

// A calculator's typed citizen investment fund percent stays over a press
// while the register's percent is as the calculator took it; once the
// register's changes, the press takes it.
void TestStaffRegisterTax::pressTakesTheRegistersFundPercentWhenItChanges() {
    Gui g;
    addPayFixture(g);
    g.pickAndAct(kThirtyDays, {QStringLiteral("fund")});
    frmTax* tax = g.openTaxCalculator();
    QLineEdit* percent = control<QLineEdit>(tax, QStringLiteral("txtNaLaPercentage"));
    QCOMPARE(percent->text(), QStringLiteral("10"));
    percent->setText(QStringLiteral("5"));
    g.pressIn(tax, "cmdjGetEmp");
    QCOMPARE(percent->text(), QStringLiteral("5"));
    QCOMPARE(control<QLineEdit>(tax, QStringLiteral("txtNaLaAmt"))->text(),
             NumberText((36610 + 2440) * 0.05));
    g.find(QStringLiteral("txtNaLaPercentage"))->setText(QStringLiteral("8"));
    g.pressIn(tax, "cmdjGetEmp");
    QCOMPARE(percent->text(), QStringLiteral("8"));
    QCOMPARE(control<QLineEdit>(tax, QStringLiteral("txtNaLaAmt"))->text(),
             NumberText((36610 + 2440) * 0.08));
    g.pressIn(tax, "cmdThikCha");
    QTRY_VERIFY(!WindowRegistry::isLoaded<frmTax>());
    QCOMPARE(g.prompts.messages(), QStringList());
    QCOMPARE(db().scalar(QStringLiteral("SELECT NalaKoshPercentage FROM tbl_TaxDetail")).toDouble(),
             8.0);
}

void TestStaffRegisterTax::newEmployeesPartMonthThenAFullMonth_data() {
    QTest::addColumn<bool>("entryFirst"); // the entry saved while its calculator is open
    QTest::newRow("the tax saved, then the entry") << false;
    QTest::newRow("the entry saved while its calculator is open") << true;
}

// A new employee whose first month has 15 days: the tax computed is of the
// full month, stored for the 15 days; the next month of 30 days stores the
// full month's, as computing at 30 days from the start does. Saved in the
// register while its calculator is open, the entry is found as stored: the
// calculator says so, and saves once the record is picked.
void TestStaffRegisterTax::newEmployeesPartMonthThenAFullMonth() {
    QFETCH(bool, entryFirst);
    Gui g;
    addPayFixture(g);
    g.act(QStringLiteral("new"));
    g.act(QStringLiteral("post:") + kOfficer);
    g.act(QStringLiteral("days:15"));
    frmTax* tax = g.openTaxCalculator();
    g.pressIn(tax, "cmdjGetEmp");
    QCOMPARE(control<QLineEdit>(tax, QStringLiteral("txtSalary"))->text(), QStringLiteral("36610"));
    const QStringList months = taxParts(tax);
    auto newRecord = [] {
        return db()
            .scalar(QStringLiteral("SELECT nId FROM tbl_StaffInformation WHERE "
                                   "tEngName = 'Gopal'"))
            .toDouble();
    };
    const int staff = staffCount();
    if (entryFirst) {
        g.press(QStringLiteral("cmdUpdate"));
        QCOMPARE(g.prompts.messages(), QStringList{"SUCCESSFUL"});
        g.prompts.clear();
        g.pressIn(tax, "cmdThikCha");
        QCOMPARE(g.prompts.messages(),
                 QStringList{TaxSave::notShownMessage(EntryShown::StoredSince, {})});
        QVERIFY(!g.prompts.messages().first().contains(QLatin1String("save the entry")));
        QVERIFY(WindowRegistry::isLoaded<frmTax>());
        QVERIFY(savedTaxParts(QStringLiteral("2999")).isEmpty());
        g.prompts.clear();
        g.pickAndAct(newRecord(), {});
        g.pressIn(tax, "cmdThikCha");
        QCOMPARE(g.prompts.messages(), QStringList());
        QTRY_VERIFY(!WindowRegistry::isLoaded<frmTax>());
        QCOMPARE(recordTax(newRecord()), taxForDays(months, 15));
    } else {
        g.pressIn(tax, "cmdThikCha");
        QTRY_VERIFY(!WindowRegistry::isLoaded<frmTax>());
        QCOMPARE(registerTax(g), taxForDays(months, 15));
        g.press(QStringLiteral("cmdUpdate"));
        QCOMPARE(g.prompts.messages(), QStringList{"SUCCESSFUL"});
        g.prompts.clear();
    }
    QCOMPARE(staffCount(), staff + 1);
    QCOMPARE(recordTax(newRecord()), taxForDays(months, 15));
    QCOMPARE(savedTaxParts(QStringLiteral("2999")), months);

    // The next month: 30 days.
    g.pickAndAct(newRecord(), {QStringLiteral("days:30")});
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    QCOMPARE(recordTax(newRecord()), taxForDays(months, 30));
    g.pickAndAct(newRecord(), {});
    QCOMPARE(computedNow(g), months);
    payRunWithholdsTheRecordsTax(newRecord(), QStringLiteral("Gopal"));
}

void TestStaffRegisterTax::nextMonthStartsFromEachPartsFullMonth_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("month");  // as Gui::act takes them, "tax" computes and saves
    QTest::addColumn<QStringList>("stored"); // the parts the change stores for the month
    QTest::addColumn<QStringList>("next");   // the next month's steps
    QTest::addColumn<QStringList>("kept");   // the parts its change stores
    const QStringList anil{"333.33", "706.3", "0"};
    QTest::newRow("a part's own days above the record's")
        << kFifteenDays << QStringList{"onedays:30", "tax"} << QStringList{"259.12", "0", "0"}
        << QStringList{"days:30"} << QStringList{"259.12", "0", "0"};
    QTest::newRow("a part's own days between")
        << kThirtyDays << QStringList{"days:15", "onedays:20", "tax"}
        << QStringList{"222.22", "353.15", "0"} << QStringList{"days:30"} << anil;
    QTest::newRow("a part's own days below the record's")
        << kThirtyDays << QStringList{"onedays:10", "tax"} << QStringList{"111.11", "706.3", "0"}
        << QStringList{"days:30"} << anil;
    // Picked in the next month and changed as it shows: the part of its own
    // days stays, as the register shows it.
    QTest::newRow("a part's own days below, kept")
        << kThirtyDays << QStringList{"onedays:10", "tax"} << QStringList{"111.11", "706.3", "0"}
        << QStringList() << QStringList{"111.11", "706.3", "0"};
    // A part typed by hand is a full month of its own, whatever a saved
    // computation gives for some days.
    QTest::newRow("a part typed beside a saved one")
        << kThirtyDays << QStringList{"tax", "second:353.15", "days:20"}
        << QStringList{"222.22", "235.43", "0"} << QStringList{"days:30"}
        << QStringList{"333.33", "353.15", "0"};
    QTest::newRow("parts typed, then 15, 30 and 20 days")
        << kThirtyDays << QStringList{"one:333.33", "second:615.25", "days:15"}
        << QStringList{"166.67", "307.63", "0"} << QStringList{"days:30", "change", "days:20"}
        << QStringList{"222.22", "410.17", "0"};
}

// A part stored for days of its own, or for other days than the record's,
// keeps its full month beside it: the next month starts from that month,
// to the paisa, whatever the days each part had.
void TestStaffRegisterTax::nextMonthStartsFromEachPartsFullMonth() {
    QFETCH(int, id);
    QFETCH(QStringList, month);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, next);
    QFETCH(QStringList, kept);
    Gui g;
    addPayFixture(g);
    auto run = [&](const QStringList& steps) {
        for (const QString& step : steps) {
            if (step == QLatin1String("tax")) {
                frmTax* tax = g.openTaxCalculator();
                g.pressIn(tax, "cmdjGetEmp");
                g.pressIn(tax, "cmdThikCha");
                QTRY_VERIFY(!WindowRegistry::isLoaded<frmTax>());
            } else if (step == QLatin1String("change")) {
                g.press(QStringLiteral("cmdChange"));
                g.clickCell(g.rowOf(id), ColName);
            } else if (step.startsWith(QLatin1String("one:"))) {
                g.typeFigure(QStringLiteral("txtonepercenttax"), step.section(':', 1));
            } else if (step.startsWith(QLatin1String("second:"))) {
                g.typeFigure(QStringLiteral("txtFifteenPercent"), step.section(':', 1));
            } else {
                g.act(step);
            }
        }
    };
    g.clickCell(g.rowOf(id), ColName);
    run(month);
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(recordTax(id).mid(0, 3), stored);
    payRunWithholdsTheRecordsTax(id, QStringLiteral("Name%1").arg(id));
    // Picked again, the register shows what the record holds, each part
    // beside its own days.
    g.clickCell(g.rowOf(id), ColName);
    QCOMPARE(registerTax(g).mid(0, 3), stored);
    run(next);
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(recordTax(id).mid(0, 3), kept);
    const QStringList said = g.prompts.messages();
    QCOMPARE(said.count(QStringLiteral("Updated successfully")), said.size());
    payRunWithholdsTheRecordsTax(id, QStringLiteral("Name%1").arg(id));
}

void TestStaffRegisterTax::taxSavedOnlyForTheFiguresItWasComputedFrom_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("before"); // before the compute, as Gui::act takes them
    QTest::addColumn<QString>("edit");       // after the compute, as Gui::act takes it
    QTest::addColumn<QString>("told");       // in the refusal; empty: saved
    // The tax is of the full month: the days it is stored for change nothing.
    QTest::newRow("30 days set to 15") << kThirtyDays << QStringList() << "days:15"
                                       << "";
    QTest::newRow("15 days set to 30") << kFifteenDays << QStringList() << "days:30"
                                       << "";
    QTest::newRow("the post changed")
        << kFifteenDays << QStringList() << QStringLiteral("post:") + kOfficer
        << "its post, its salary from 21330 to 36610";
    QTest::newRow("the new-grade calculator saved first")
        << kFifteenDays << QStringList() << "newgrade:2133"
        << "its grade from 2133 to 2844";
    QTest::newRow("the retirement fund ticked")
        << kThirtyDays << QStringList() << "tick"
        << "its retirement fund from 0 to 2343 and its retirement fund tick from clear to ticked";
    QTest::newRow("the technical grade typed alone") << kThirtyDays << QStringList() << "tech:600"
                                                     << "its technical grade from 0 to 600";
    QTest::newRow("the local allowance typed") << kFifteenDays << QStringList() << "local:5000"
                                               << "its local allowance from 0 to 5000";
    QTest::newRow("the citizen investment fund ticked")
        << kFifteenDays << QStringList() << "fund"
        << "its citizen investment fund percent from 0 to 10";
    // Taken as the percent of the incentive allowance.
    QTest::newRow("the insurance number typed, 60000 by hand")
        << kFifteenDays << QStringList{"more", "salary:60000"} << "insurance:20"
        << "its insurance number from 7 to 20";
    QTest::newRow("the ration rate typed") << kFifteenDays << QStringList() << "ration:45"
                                           << "its ration rate from 60 to 45";
    // Each part is stored as the register shows it for its own days.
    QTest::newRow("its one-percent days typed, 30 days")
        << kThirtyDays << QStringList() << "onedays:15"
        << "";
    QTest::newRow("its one-percent days typed, 15 days")
        << kFifteenDays << QStringList() << "onedays:10"
        << "";
}

// The tax calculator saves a tax only for the register's figures it was
// computed from, every box it read among them. Changed since, the save says
// what changed and writes nothing, into the register or the record;
// computed again, it stores what a calculator opened now computes. After the
// save the record holds each part for the days it holds and the register
// shows each for its own days box; the change stores those, and the pay run
// withholds what the record holds.
void TestStaffRegisterTax::taxSavedOnlyForTheFiguresItWasComputedFrom() {
    QFETCH(int, id);
    QFETCH(QStringList, before);
    QFETCH(QString, edit);
    QFETCH(QString, told);
    Gui g;
    addPayFixture(g);
    g.clickCell(g.rowOf(id), ColName);
    for (const QString& step : before)
        g.act(step);
    const QStringList registerBefore = registerTax(g);
    const QStringList recordBefore = recordTax(id);
    frmTax* tax = g.openTaxCalculator();
    g.pressIn(tax, "cmdjGetEmp");
    auto part = [&tax](const char* box) { return Val(control<QLineEdit>(tax, box)->text()); };
    const double computedOne = part("txtOnePer");
    QVERIFY(computedOne > 0);
    g.act(edit);
    const QStringList registerEdited = registerTax(g);
    g.prompts.clear();
    g.pressIn(tax, "cmdThikCha");
    if (!told.isEmpty()) {
        const QStringList said = g.prompts.messages();
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().startsWith(QLatin1String("Nothing was saved: since the tax was "
                                                       "computed, the staff register changed ")) &&
                     said.first().contains(told) &&
                     said.first().contains(QLatin1String("computed again")),
                 qPrintable(said.first()));
        QVERIFY(WindowRegistry::isLoaded<frmTax>());
        QCOMPARE(recordTax(id), recordBefore);
        QCOMPARE(registerTax(g), registerEdited);
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_TaxDetail")).toInt(), 0);
        // Computed again for what the register shows: saved.
        g.prompts.clear();
        g.pressIn(tax, "cmdjGetEmp");
        g.pressIn(tax, "cmdThikCha");
    }
    QTRY_VERIFY(!WindowRegistry::isLoaded<frmTax>());
    QCOMPARE(g.prompts.messages(), QStringList());
    QVERIFY(registerTax(g) != registerBefore);
    // The register shows each full-month part for its own days, 15
    // one-percent days of a part half of it; the record holds each for the
    // days it holds until a change stores the register's. The parts are
    // what a calculator opened now computes.
    std::array<int, 3> days;
    for (int i = 0; i < 3; ++i)
        days[i] = Val(g.find(kTaxDaysBoxes[i])->text());
    if (edit.startsWith(QLatin1String("onedays:")))
        QCOMPARE(days[0], edit.section(QLatin1Char(':'), 1).toInt());
    const QStringList months = computedNow(g);
    QCOMPARE(registerTax(g), taxForDays(months, days));
    QCOMPARE(recordTax(id), taxForDays(months, int(storedNumber("nDays", id))));
    payRunWithholdsTheRecordsTax(id, QStringLiteral("Name%1").arg(id));
    g.prompts.clear();
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages().last(), QStringLiteral("Updated successfully"));
    QCOMPARE(recordTax(id), taxForDays(months, days));
    payRunWithholdsTheRecordsTax(id, QStringLiteral("Name%1").arg(id));
}

void TestStaffRegisterTax::taxReachesTheRecordOnlyThroughASave_data() {
    QTest::addColumn<int>("id"); // 0: a new employee on 15 days
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("then");  // "close" the calculator, or "save" (refused)
    QTest::addColumn<QString>("store"); // "change" or "update", the register's own
    QTest::newRow("computed, the calculator closed") << kFifteenDays << ""
                                                     << "close"
                                                     << "change";
    QTest::newRow("computed, a technical grade typed, the save refused")
        << kFifteenDays << "tech:600"
        << "save"
        << "change";
    QTest::newRow("a member ticked, the save refused") << kThirtyDays << "tick"
                                                       << "save"
                                                       << "change";
    QTest::newRow("ration counted without its days, the save refused")
        << kFifteenDays << "rationdays"
        << "save"
        << "change";
    QTest::newRow("a new employee, a grade step set, the save refused") << 0 << "count:1"
                                                                        << "save"
                                                                        << "update";
    QTest::newRow("the personal number typed, the save refused") << kFifteenDays << "personal:2999"
                                                                 << "save"
                                                                 << "change";
}

// A tax computed and not saved, or a save refused, leaves the register's tax
// boxes and the record as they were: the register's own change or save
// stores the record's tax, and the pay run withholds it.
void TestStaffRegisterTax::taxReachesTheRecordOnlyThroughASave() {
    QFETCH(int, id);
    QFETCH(QString, edit);
    QFETCH(QString, then);
    QFETCH(QString, store);
    Gui g;
    addPayFixture(g);
    if (id == 0) {
        g.act(QStringLiteral("new"));
        g.act(QStringLiteral("days:15"));
    } else {
        g.clickCell(g.rowOf(id), ColName);
    }
    const QStringList registerBefore = registerTax(g);
    frmTax* tax = g.openTaxCalculator();
    if (edit == QLatin1String("rationdays")) {
        control<QCheckBox>(tax, QStringLiteral("chkRashan"))->click();
        control<QLineEdit>(tax, QStringLiteral("txtRationDays"))->clear();
    }
    g.pressIn(tax, "cmdjGetEmp");
    QVERIFY(Val(control<QLineEdit>(tax, QStringLiteral("txtOnePer"))->text()) > 0);
    QCOMPARE(registerTax(g), registerBefore);
    if (edit != QLatin1String("rationdays"))
        g.act(edit);
    const QStringList registerEdited = registerTax(g);
    g.prompts.clear();
    if (then == QLatin1String("close")) {
        tax->close();
    } else {
        g.pressIn(tax, "cmdThikCha");
        QCOMPARE(g.prompts.messages().size(), 1);
        QVERIFY(WindowRegistry::isLoaded<frmTax>());
        tax->close();
    }
    QCOMPARE(registerTax(g), registerEdited);
    g.prompts.clear();
    g.press(store == QLatin1String("change") ? QStringLiteral("cmdChange")
                                             : QStringLiteral("cmdUpdate"));
    QCOMPARE(g.prompts.messages().last(), store == QLatin1String("change")
                                              ? QStringLiteral("Updated successfully")
                                              : QStringLiteral("SUCCESSFUL"));
    const double stored =
        id != 0 ? id
                : db().scalar(QStringLiteral("SELECT nId FROM tbl_StaffInformation WHERE "
                                             "tEngName = 'Gopal'"))
                      .toDouble();
    const double before = id == kThirtyDays ? 195.16 : 0;
    QCOMPARE(storedNumber("nOnePercentTax", stored), before);
    QCOMPARE(storedNumber("nParishramikKar", stored), before);
    QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_TaxDetail")).toInt(), 0);
    const PayRun::Result r = asharPay();
    const QString eng = id != 0 ? QStringLiteral("Name%1").arg(id) : QStringLiteral("Gopal");
    QCOMPARE(payCell(r, eng, PaySheet::ColOnePercentTax), before);
}

void TestStaffRegisterTax::taxSavedAfterTheRegisterIsLoadedAgain_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("refresh") << "refresh";
    QTest::newRow("closed and opened again") << "reopen";
}

// Loaded again while the calculator is open, the register shows nobody
// picked: the save says so. Picked again with the same figures, the save
// stores the tax computed before.
void TestStaffRegisterTax::taxSavedAfterTheRegisterIsLoadedAgain() {
    QFETCH(QString, way);
    Gui g;
    addPayFixture(g);
    g.clickCell(g.rowOf(kFifteenDays), ColName);
    frmTax* tax = g.openTaxCalculator();
    g.pressIn(tax, "cmdjGetEmp");
    // A full month's, stored for the record's 15 days.
    const double one = StaffRecalc::taxForDays(
        Val(control<QLineEdit>(tax, QStringLiteral("txtOnePer"))->text()), 15);
    QVERIFY(one > 0);
    g.loadAgain(way);
    g.prompts.clear();
    g.pressIn(tax, "cmdThikCha");
    const TaxEmployee opened{QStringLiteral("2003"), kFifteenDays, 0};
    QCOMPARE(g.prompts.messages(),
             QStringList{TaxSave::notShownMessage(EntryShown::LoadedAgain, opened)});
    QVERIFY(g.prompts.messages().first().contains(QLatin1String("loaded again")));
    QCOMPARE(storedNumber("nOnePercentTax", kFifteenDays), 0.0);

    g.prompts.clear();
    g.clickCell(g.rowOf(kFifteenDays), ColName);
    g.pressIn(tax, "cmdThikCha");
    QTRY_VERIFY(!WindowRegistry::isLoaded<frmTax>());
    QCOMPARE(g.prompts.messages(), QStringList());
    QCOMPARE(storedNumber("nOnePercentTax", kFifteenDays), one);
    QCOMPARE(g.find(QStringLiteral("txtonepercenttax"))->text(), NumberText(one));
    QCOMPARE(g.cell(g.rowOf(kFifteenDays), ColOnePercentTax), NumberText(one));
}

void TestStaffRegisterTax::remunerationTaxIsTheSumOfTheParts_data() {
    QTest::addColumn<QString>("taxDays");
    QTest::addColumn<double>("part");
    QTest::newRow("15 days") << "15" << 97.58;
    QTest::newRow("20 days, to the paisa") << "20" << 130.11;
    QTest::newRow("a full month") << "30" << 195.16;
}

// A tax part's own days box changes the part, and the remuneration tax with it.
void TestStaffRegisterTax::remunerationTaxIsTheSumOfTheParts() {
    QFETCH(QString, taxDays);
    Gui g;
    addPayFixture(g);
    g.clickCell(g.rowOf(kThirtyDays), ColName);
    g.type(QStringLiteral("txtonepercentdays"), taxDays);
    QTEST(g.find(QStringLiteral("txtonepercenttax"))->text().toDouble(), "part");
    QTEST(g.find(QStringLiteral("txtparishramikKar"))->text().toDouble(), "part");
    g.press(QStringLiteral("cmdChange"));
    QTEST(storedNumber("nOnePercentTax", kThirtyDays), "part");
    QTEST(storedNumber("nParishramikKar", kThirtyDays), "part");
}

QTEST_MAIN(TestStaffRegisterTax)
#include "tst_staffregister_tax.moc"
