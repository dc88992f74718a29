// The ration rate the register shows, stores and taxes, on and off arrears.

#include "StaffRegisterGui.h"

using namespace StaffRegister;
using namespace StaffRegisterGui;

class TestStaffRegisterRation : public QObject {
    Q_OBJECT
private slots:
    void pickUnderAnEmptyOfficeRateCompletes();
    void rateTypedIsStored_data();
    void rateTypedIsStored();
    void newEntrysTaxCountsTheRationThePayRunPays();
    void arrearsRationTaxedAsThePayRunPaysIt_data();
    void arrearsRationTaxedAsThePayRunPaysIt();
};

// An office that has no ration rate yet: each pick completes with an empty
// rate box, and a change stores the record picked, nothing of the one before.
void TestStaffRegisterRation::pickUnderAnEmptyOfficeRateCompletes() {
    Gui g;
    addPayFixture(g);
    db().execute(QStringLiteral("UPDATE tblAccountantInfo SET tRasanScale = NULL"));
    const QStringList before = wholeRegister();
    g.clickCell(g.rowOf(kFifteenDays), ColName);
    g.clickCell(g.rowOf(kThirtyDays), ColName);
    QCOMPARE(g.prompts.messages(),
             QStringList(2, "Fix Rasan Scale. Tools->Options->Accountant Information"));
    QCOMPARE(g.find(QStringLiteral("txtRationAmt"))->text(), QString());
    QCOMPARE(g.find(QStringLiteral("txtOfficialNo"))->text(), QStringLiteral("R-2"));
    QCOMPARE(g.find(QStringLiteral("txtBimaNo"))->text(), QStringLiteral("5"));
    g.prompts.clear();
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    QCOMPARE(wholeRegister(), before);
}

void TestStaffRegisterRation::rateTypedIsStored_data() {
    QTest::addColumn<QString>("typed"); // empty: the box left as the pick shows it
    QTest::addColumn<QString>("stored");
    QTest::newRow("the office's rate typed") << "60"
                                             << "60";
    QTest::newRow("another rate typed") << "75"
                                        << "75";
    QTest::newRow("the office's rate left") << ""
                                            << "0";
}

// A record with no rate of its own shows the office's 60; a rate typed into
// the box is the record's own, even the office's.
void TestStaffRegisterRation::rateTypedIsStored() {
    QFETCH(QString, typed);
    Gui g;
    addPayFixture(g);
    g.clickCell(g.rowOf(kFifteenDays), ColName);
    QCOMPARE(g.find(QStringLiteral("txtRationAmt"))->text(), QStringLiteral("60"));
    if (!typed.isEmpty())
        g.type(QStringLiteral("txtRationAmt"), typed);
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages(), QStringList{"Updated successfully"});
    QTEST(stored("RationAmt", kFifteenDays).toString(), "stored");
}

// A new employee's ration box shows the office's rate, as a pick of the
// stored record does, and the pay run pays her that rate: her tax counts
// that ration, the same before her first save and after it, and as for
// another employee of the same pay. The save leaves her rate to the office.
void TestStaffRegisterRation::newEntrysTaxCountsTheRationThePayRunPays() {
    Gui g;
    addPayFixture(g);
    QCOMPARE(g.find(QStringLiteral("txtRationAmt"))->text(), QStringLiteral("60"));
    g.act(QStringLiteral("new"));
    g.act(QStringLiteral("post:") + kOfficer);
    g.act(QStringLiteral("count:2"));
    g.act(QStringLiteral("days:15"));
    QCOMPARE(g.find(QStringLiteral("txtRationAmt"))->text(), QStringLiteral("60"));
    frmTax* tax = g.openTaxCalculator(Gui::Ration::Counted);
    g.pressIn(tax, "cmdjGetEmp");
    QCOMPARE(control<QLineEdit>(tax, QStringLiteral("txtRation"))->text(), QStringLiteral("60"));
    // 39050 a month and 21900 of ration a year: 484690 taxable.
    const QStringList months{"333.33", "705.75", "0"};
    QCOMPARE(taxParts(tax), months);
    g.pressIn(tax, "cmdThikCha");
    QTRY_VERIFY(!WindowRegistry::isLoaded<frmTax>());
    g.press(QStringLiteral("cmdUpdate"));
    QCOMPARE(g.prompts.messages(), QStringList{"SUCCESSFUL"});
    g.prompts.clear();
    const double id =
        db().scalar(QStringLiteral("SELECT nId FROM tbl_StaffInformation WHERE tEngName = 'Gopal'"))
            .toDouble();
    QCOMPARE(stored(QStringLiteral("RationAmt"), id).toString(), QStringLiteral("0"));
    QCOMPARE(recordTax(id), taxForDays(months, 15));

    // Picked after her first save: the same rate, the same tax, saved
    // without a word about a changed rate.
    g.pickAndAct(id, {});
    QCOMPARE(g.find(QStringLiteral("txtRationAmt"))->text(), QStringLiteral("60"));
    tax = g.openTaxCalculator(Gui::Ration::Counted);
    g.pressIn(tax, "cmdjGetEmp");
    QCOMPARE(taxParts(tax), months);
    g.pressIn(tax, "cmdThikCha");
    QTRY_VERIFY(!WindowRegistry::isLoaded<frmTax>());
    QCOMPARE(g.prompts.messages(), QStringList());

    // Another employee of the same pay, on the office's rate too.
    g.pickAndAct(kThirtyDays, {QStringLiteral("insurance:0")});
    tax = g.openTaxCalculator(Gui::Ration::Counted);
    g.pressIn(tax, "cmdjGetEmp");
    QCOMPARE(taxParts(tax), months);
    tax->close();

    // The next month of 30 days.
    g.pickAndAct(id, {QStringLiteral("days:30")});
    g.press(QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages().last(), QStringLiteral("Updated successfully"));
    QCOMPARE(recordTax(id), taxForDays(months, 30));
    MonthOptions o;
    o.txt_Year = QStringLiteral("2076");
    o.cmbEngMonth = QStringLiteral("c;f/");
    o.chkRasan = true;
    o.txtDarbandiRasan = QStringLiteral("60");
    o.chkPrintEkPratiKar = true;
    const PayRun::Result r = PayRun::run(db(), o);
    const double days = payCell(r, QStringLiteral("Gopal"), PaySheet::ColRationDays);
    QVERIFY(days > 0);
    QCOMPARE(payCell(r, QStringLiteral("Gopal"), PaySheet::ColRation), 60 * days);
    payRunWithholdsTheRecordsTax(id, QStringLiteral("Gopal"));
}

void TestStaffRegisterRation::arrearsRationTaxedAsThePayRunPaysIt_data() {
    QTest::addColumn<int>("id");            // 0: a new employee; below 0: on arrears
    QTest::addColumn<QString>("own");       // on arrears, the rate of its own it holds
    QTest::addColumn<QStringList>("steps"); // as Gui::act takes them, the record a pick
                                            // chooses checked; "arrears" clicks the box
    QTest::addColumn<QString>("shown");     // the rate box, which the tax counts
    QTest::addColumn<QString>("stored");    // the record's own rate
    QTest::addColumn<double>("paid");       // the month's ration of 10 days
    QTest::newRow("a new employee on arrears")
        << 0 << "" << QStringList{"new", "post:" + kOfficer, "count:2", "days:30", "arrears"}
        << "60"
        << "60" << 600.0;
    QTest::newRow("put on arrears") << kThirtyDays << "" << QStringList{"arrears"} << "60"
                                    << "60" << 600.0;
    QTest::newRow("on arrears without a rate of its own")
        << -kThirtyDays << "0" << QStringList() << "0"
        << "0" << 0.0;
    QTest::newRow("on arrears at a rate of its own")
        << -kFifteenDays << "45" << QStringList() << "45"
        << "45" << 450.0;
    // Off arrears, the pay run pays a record without a rate of its own the
    // office's.
    QTest::newRow("taken off arrears without a rate of its own")
        << -kThirtyDays << "0" << QStringList{"arrears"} << "60"
        << "0" << 600.0;
    // Ticked again, the box shows what it showed before the clearing, and
    // the record stays as it was; a rate typed since stays.
    QTest::newRow("taken off arrears and put on again, without a rate of its own")
        << -kThirtyDays << "0" << QStringList{"arrears", "arrears"} << "0"
        << "0" << 0.0;
    QTest::newRow("taken off arrears and put on again, a rate typed between")
        << -kThirtyDays << "0" << QStringList{"arrears", "ration:60", "arrears"} << "60"
        << "60" << 600.0;
    QTest::newRow("taken off arrears and put on again, a rate of its own typed between")
        << -kThirtyDays << "0" << QStringList{"arrears", "ration:45", "arrears"} << "45"
        << "45" << 450.0;
    // What the box showed before the clearing is the cleared record's alone:
    // another record picked shows and stores its own, and the cleared one
    // picked back shows what it holds.
    QTest::newRow("taken off arrears, another record picked and put on arrears")
        << -kFifteenDays << "0"
        << QStringList{"arrears", "pick:" + QString::number(kThirtyDays), "arrears"} << "60"
        << "60" << 600.0;
    QTest::newRow("taken off arrears, picked back")
        << -kThirtyDays << "0" << QStringList{"arrears", "pick:" + QString::number(kThirtyDays)}
        << "0"
        << "0" << 0.0;
    QTest::newRow("taken off arrears, picked back, taken off arrears and put on again")
        << -kThirtyDays << "0"
        << QStringList{"arrears", "pick:" + QString::number(kThirtyDays), "arrears", "arrears"}
        << "0"
        << "0" << 0.0;
    QTest::newRow("put on arrears and taken off again, without a rate of its own")
        << kThirtyDays << "" << QStringList{"arrears", "arrears"} << "60"
        << "0" << 600.0;
    QTest::newRow("taken off arrears and put on again, at a rate of its own")
        << -kFifteenDays << "45" << QStringList{"arrears", "arrears"} << "45"
        << "45" << 450.0;
    // The clearing put the office's rate in place of the 0 typed: no rate of
    // the record's own, not the one it held.
    QTest::newRow("its own rate typed 0, taken off arrears")
        << -kFifteenDays << "45" << QStringList{"ration:0", "arrears"} << "60"
        << "0" << 600.0;
    QTest::newRow("its own rate typed 0, taken off arrears and put on again")
        << -kFifteenDays << "45" << QStringList{"ration:0", "arrears", "arrears"} << "0"
        << "0" << 0.0;
}

// Ration arrears are paid at the record's own rate, for its ration days:
// the rate box shows that rate, so the tax counts the ration the pay run
// pays. A new employee or a record put on arrears stores the office's rate
// the box shows; a record on arrears without a rate of its own shows none,
// and taken off arrears, the office's rate it is paid then.
void TestStaffRegisterRation::arrearsRationTaxedAsThePayRunPaysIt() {
    QFETCH(int, id);
    QFETCH(QString, own);
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    QFETCH(double, paid);
    Gui g;
    addPayFixture(g);
    if (id < 0) {
        id = -id;
        db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET chutrasan = 1, RationDay = "
                                    "'10', RationAmt = ? WHERE nId = ?"),
                     {own, id});
        g.press(QStringLiteral("cmdRefresh"));
    }
    if (id != 0)
        g.clickCell(g.rowOf(id), ColName);
    for (const QString& step : steps) {
        if (step == QLatin1String("arrears")) {
            g.find<QCheckBox>(QStringLiteral("chkchutrasan"))->click();
            g.type(QStringLiteral("txtRationDays"), QStringLiteral("10"));
        } else if (const int picked = g.act(step)) {
            id = picked;
        }
    }
    QCOMPARE(g.find(QStringLiteral("txtRationAmt"))->text(), shown);
    frmTax* tax = g.openTaxCalculator(Gui::Ration::Counted);
    g.pressIn(tax, "cmdjGetEmp");
    QCOMPARE(control<QLineEdit>(tax, QStringLiteral("txtRation"))->text(), shown);
    const QStringList months = taxParts(tax);
    g.pressIn(tax, "cmdThikCha");
    QTRY_VERIFY(!WindowRegistry::isLoaded<frmTax>());
    g.press(id == 0 ? QStringLiteral("cmdUpdate") : QStringLiteral("cmdChange"));
    QCOMPARE(g.prompts.messages().last(),
             id == 0 ? QStringLiteral("SUCCESSFUL") : QStringLiteral("Updated successfully"));
    if (id == 0)
        id = db().scalar(QStringLiteral(
                             "SELECT nId FROM tbl_StaffInformation WHERE tEngName = 'Gopal'"))
                 .toInt();
    QCOMPARE(Val(StaffRegisterGui::stored(QStringLiteral("RationAmt"), id).toString()),
             Val(stored));
    // The tax the record holds is that of the ration the pay run pays.
    g.clickCell(g.rowOf(id), ColName);
    QCOMPARE(g.find(QStringLiteral("txtRationAmt"))->text(), shown);
    tax = g.openTaxCalculator(Gui::Ration::Counted);
    g.pressIn(tax, "cmdjGetEmp");
    QCOMPARE(taxParts(tax), months);
    tax->close();
    MonthOptions o;
    o.txt_Year = QStringLiteral("2076");
    o.cmbEngMonth = QStringLiteral("c;f/");
    o.chkRasan = true;
    o.txtDarbandiRasan = QStringLiteral("60");
    const PayRun::Result r = PayRun::run(db(), o);
    const QString name =
        id == kThirtyDays || id == kFifteenDays ? QStringLiteral("Name%1").arg(id) : "Gopal";
    QCOMPARE(payCell(r, name, PaySheet::ColRationDays), 10.0);
    QCOMPARE(payCell(r, name, PaySheet::ColRation), paid);
}

QTEST_MAIN(TestStaffRegisterRation)
#include "tst_staffregister_ration.moc"
