/*
 * Drives the welfare deposit, ration rate, ration payment and ration split windows with entries
 * each should refuse, and checks that the month's pay run is unchanged afterwards. The test seeds
 * the office, the default year, a district ration rate and two staff rows. It runs one valid
 * welfare fetch and takes a snapshot of the pay run. Every refused entry must then add exactly one
 * message, in the order tried, to the scripted prompts. Finally it reruns the pay run with the
 * same options and compares every cell, and it checks that the split wrote no amount and that no
 * workbook was opened.
 */
#include "GuiControls.h"
#include "GuiTestEnv.h"
#include "TestRows.h"
#include "tests/staff/RecordingOpener.h"

#include "controls/XPButton.h"
#include "platform/Db.h"
#include "platform/Settings.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/ui/WindowRegistry.h"
#include "ration/ui/frmRasanBhuktani.h"
#include "ration/ui/frmRationInformat.h"
#include "ration/ui/frmRationMaster.h"
#include "salary/MonthOptions.h"
#include "salary/PayRun.h"
#include "staff/RationSplitFields.h"
#include "welfare/ui/WelfareHeader.h"
#include "welfare/ui/frmKalyanContribution.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// The month as text for the pay run's options. It must be the entry at AsharIndex in every
// window's month combo box, because the windows pick the month by index while the pay run is given
// this text.
const QString Ashar = QStringLiteral("c;f/");
constexpr int AsharIndex = 2;

// Clicks the centre of the named XPButton with the mouse, so the button's own mouse handling runs,
// as it would for a user.
void click(QWidget* w, const char* button) {
    auto* b = control<XPButton>(w, button);
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

// Split fields with fixed codes 501 and 1001, which match staff row 1's Computer_Code. Whatever
// the split window writes lands in amt, so an empty amt at the end shows that no refused split was
// taken. Days start at "30".
struct Fields : RationSplitFields {
    QString amt;
    QString days = QStringLiteral("30");
    QString computerCode() const override { return QStringLiteral("501"); }
    QString personalNo() const override { return QStringLiteral("1001"); }
    QString rationDays() const override { return days; }
    void setRationAmt(const QString& t) override { amt = t; }
    void setRationDays(const QString& t) override { days = t; }
};

// Both pay runs use these same options, so any difference between them can only come from stored
// data. The 175 here matches the office's tRasanScale.
MonthOptions ashar() {
    MonthOptions o;
    o.txt_Year = QStringLiteral("2081");
    o.cmbEngMonth = Ashar;
    o.txtRationDays = QStringLiteral("31");
    o.txtDarbandiRasan = QStringLiteral("175");
    o.chkKalyanSanchayaKosh = true;
    return o;
}

// Every cell of every row the pay run computes.
QStringList sheet(const PayRun::Result& r) {
    // Flattens every row into one list, so a single QCOMPARE shows the first cell that differs.
    QStringList cells;
    for (const PaySheet::Row& row : r.rows)
        for (const QString& cell : row.cells)
            cells << cell;
    return cells;
}

} // namespace

// Values the ration and welfare windows refuse leave the month's pay run as
// it was.
class TestRefusedEntries : public QObject {
    Q_OBJECT
private slots:
    void payRunUnchanged();
};

void TestRefusedEntries::payRunUnchanged() {
    GuiTestEnv env;
    env.upgradeAll();
    ScriptedPrompts sp;
    sp.setStrict(false);
    RecordingOpener opener;
    // Made current before any window opens and reset at the end, so every workbook a window tries
    // to open is recorded; the test expects none.
    WorkbookOpener::setCurrent(&opener);
    Settings::setValue(Settings::ExportsFolder, QDir(env.dir()).filePath("exports"));
    Fields fields;
    // The lambda holds fields by reference, so the source is cleared at the end, before fields
    // goes out of scope.
    frmRationInformat::setFieldsSource([&] { return &fields; });
    db().execute(QStringLiteral("INSERT INTO tblAccountantInfo (tOfficeCode, tOfficeName, "
                                "tRasanScale) VALUES ('27', 'sfof{no', '175')"));
    db().execute(QStringLiteral("INSERT INTO tbl_DefaultYear (YEARVALUE) VALUES ('2081')"));
    // The daily rate for KALIKOT, used by employee 2, who is deputed there. It gives the 4500.00
    // ration checked below: 30 days x 150.
    db().execute(QStringLiteral("UPDATE tbl_RationMaster SET rationamt = 150 "
                                "WHERE district = 'KALIKOT'"));
    const QString post = QStringLiteral("vf=d=lg=");
    // Employee 1 has 20 ration days. Employee 2 carries skaj "1" and the KALIKOT station, so the
    // district rate applies to that row.
    insertStaffRow(1, post, QStringLiteral("zfvf"),
                   {{"Computer_Code", 501}, {"tEngName", "Employee 1"}, {"RationDay", "20"}});
    insertStaffRow(2, post, QStringLiteral("zfvf"),
                   {{"Computer_Code", 502},
                    {"tEngName", "Employee 2"},
                    {"skaj", "1"},
                    {"tdarbandi", "KALIKOT"}});

    // The month's deposit, as a valid fetch stores it.
    auto* deposit = WindowRegistry::show<frmKalyanContribution>();
    WelfareHeader* h = deposit->header();
    h->cmbEngMonth()->setCurrentIndex(AsharIndex);
    h->txtKaryalayaCode()->setText(QStringLiteral("27-301"));
    h->cmbBankName()->setCurrentIndex(0);
    click(deposit, "cmdjGetEmp");
    // A valid fetch shows no message. It stores the deposit that puts 500 in the welfare fund
    // cell.
    QVERIFY2(sp.messages().isEmpty(), qPrintable(sp.messages().join('\n')));

    const PayRun::Result before = PayRun::run(db(), ashar());
    QVERIFY(before.computed);
    // Row 2 is employee 2, the deputed employee, whose welfare and ration cells are checked.
    QCOMPARE(before.rows.size(), size_t(3)); // a branch heading and two employees
    QCOMPARE(before.rows[2].cells[PaySheet::ColWelfareFund], QStringLiteral("500"));
    QCOMPARE(before.rows[2].cells[PaySheet::ColRation], QStringLiteral("4500.00")); // 30 x 150
    // Cleared so that the final list holds only the refusals.
    sp.clear();

    // The deposit amount and the counts.
    for (const char* typed : {"-50", "1e999", "abc"}) {
        control<QLineEdit>(deposit, "txtDepositedAmtPerPerson")->setText(QLatin1String(typed));
        click(deposit, "cmdjGetEmp");
    }
    // A valid amount again, so the next fetch refuses only the count of vacant posts.
    control<QLineEdit>(deposit, "txtDepositedAmtPerPerson")->setText(QStringLiteral("500"));
    control<QLineEdit>(deposit, "txtKhaliSankhya")->setText(QStringLiteral("-3"));
    click(deposit, "cmdjGetEmp");

    // The daily rate of the deputed employee's station.
    auto* rates = WindowRegistry::show<frmRationMaster>();
    FlexGrid* g = control<FlexGrid>(rates, "MSFlexGrid1");
    control<QLineEdit>(rates, "txtDistrictSearch")->setText(QStringLiteral("KALIKOT"));
    // Selects the grid row the search leaves, so that cmdChange works on KALIKOT's rate. If a
    // change were taken, the 150 the pay run uses would move.
    emit g->Click();
    for (const char* typed : {"-50", "abc"}) {
        control<QLineEdit>(rates, "txtRationAmt")->setText(QLatin1String(typed));
        control<QPushButton>(rates, "cmdChange")->click();
    }

    // The payment sheet's days.
    auto* sheetWindow = WindowRegistry::show<frmRasanBhuktani>();
    control<QComboBox>(sheetWindow, "cmbEngMonth")->setCurrentIndex(AsharIndex);
    control<QLineEdit>(sheetWindow, "txtRationDays")->setText(QStringLiteral("-10"));
    click(sheetWindow, "cmdjGetEmp");

    // The split: letters for days, a negative rate, the same place twice.
    auto* split = WindowRegistry::show<frmRationInformat>();
    auto* select = control<QComboBox>(split, "cmbSelectMonth");
    select->setCurrentIndex(AsharIndex);
    // setCurrentIndex does not emit QComboBox::activated, so the signal is sent by hand to run the
    // window's month handler.
    emit select->activated(AsharIndex);
    control<QComboBox>(split, "cmbPlaces(0)")->setEditText(QStringLiteral("JUMLA"));
    // Typing "x" and pressing Return runs the check on place 1's days box, which gives the "x"
    // refusal.
    QTest::keyClicks(control<QLineEdit>(split, "txtRationDays(0)"), QStringLiteral("x"));
    QTest::keyClick(control<QLineEdit>(split, "txtRationDays(0)"), Qt::Key_Return);
    // The days are valid now, so the next press of cmdThikCha refuses only the negative rate.
    control<QLineEdit>(split, "txtRationDays(0)")->setText(QStringLiteral("5"));
    control<QLineEdit>(split, "txtRationScale(0)")->setText(QStringLiteral("-50"));
    click(split, "cmdThikCha");
    control<QLineEdit>(split, "txtRationScale(0)")->setText(QStringLiteral("263"));
    // "jumla" differs from place 1's "JUMLA" only in case, and it is still refused as the same
    // place given twice.
    control<QComboBox>(split, "cmbPlaces(1)")->setEditText(QStringLiteral("jumla"));
    control<QLineEdit>(split, "txtRationDays(1)")->setText(QStringLiteral("2"));
    click(split, "cmdThikCha");

    // Every entry refused by name, none taken.
    const QString amount = QStringLiteral("The deposit amount must be a number of 0 or more: ");
    const QString rate = QStringLiteral("The daily ration rate must be a number of 0 or more: ");
    // An exact list: one extra message, a missing one, or a change in order fails the test.
    QCOMPARE(sp.messages(),
             (QStringList{amount + "\"-50\".", amount + "\"1e999\".", amount + "\"abc\".",
                          "The count of vacant posts must be a whole number of 0 or more: \"-3\".",
                          rate + "\"-50\".", rate + "\"abc\".",
                          "The ration days must be a whole number of days from 0 to 31: \"-10\".",
                          "The ration days of place 1 must be a whole number of days from 0 to 31: "
                          "\"x\".",
                          "The daily ration rate of place 1 must be a number of 0 or more: "
                          "\"-50\".",
                          "The place \"jumla\" is given twice: each place may be given once in a "
                          "month."}));
    QVERIFY(fields.amt.isEmpty());
    const PayRun::Result after = PayRun::run(db(), ashar());
    QVERIFY(after.computed);
    // Cell for cell, the pay run after the refusals equals the one before.
    QCOMPARE(sheet(after), sheet(before));
    QVERIFY(opener.opened.isEmpty());

    // Teardown order: clear the fields source, unload the windows, then flush deferred deletes so
    // the windows are gone before their states are cleared and the opener is reset.
    frmRationInformat::setFieldsSource({});
    WindowRegistry::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowRegistry::clearStates();
    WorkbookOpener::setCurrent(nullptr);
}

QTEST_MAIN(TestRefusedEntries)
#include "tst_refusedentries.moc"
