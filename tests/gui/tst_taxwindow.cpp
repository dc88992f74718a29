/*
 * Drives the tax calculator, the slab settings and the remuneration tax report through the staff
 * register in a real main window, checking boxes, prompts, database rows and the month's pay run.
 * Each test builds its own Gui, which seeds a fresh database with one post, one department and two
 * employees, shows the MDI host and opens the register. The calculator is reached only by
 * selecting a register row and pressing the register's button, so the selected row decides whose
 * figures it loads and whom a save may write. ScriptedPrompts collects every message a window
 * would show, which lets the tests assert on the exact refusal and on how many were shown. The
 * Gui's destructor closes the host, so no window outlives its test.
 */
#include "GuiControls.h"
#include "GuiTestEnv.h"
#include "MdiHost.h"
#include "UnderRealBox.h"
#include "platform/ui/WindowRegistry.h"
#include "staff/StaffFormState.h"

#include "controls/XPButton.h"
#include "platform/Db.h"
#include "platform/Settings.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/ui/WindowRegistry.h"
#include "salary/MonthOptions.h"
#include "salary/PayRun.h"
#include "staff/StaffRegister.h"
#include "staff/ui/frmPersonalSalaryCriteria.h"
#include "store/TaxSettingTable.h"
#include "tax/TaxCalculator.h"
#include "tax/TaxSave.h"
#include "tax/ui/frmParishramikKar.h"
#include "tax/ui/frmTax.h"
#include "tax/ui/frmTaxSetting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QtTest>

using namespace StaffRegister;

namespace {

const QString kPost = QStringLiteral("k|=lg=");
const QString kBranch = QStringLiteral("k|zf;g");

// The main window with the staff register open, holding two employees; the
// first is the worked example's 30000 + 2000.
struct Gui {
    // Members are built in declaration order and destroyed in reverse, so the environment exists
    // before the main window and is torn down only after it.
    GuiTestEnv env;
    ScriptedPrompts prompts;
    QMainWindow main;

    Gui() {
        env.upgradeAll();
        Db& d = db();
        d.execute(QStringLiteral("INSERT INTO tbl_Dept (nDeptId, tDept) VALUES (1, ?)"), {kBranch});
        d.execute(QStringLiteral("INSERT INTO tblAccountantInfo (tOfficeCode, tEngOfficeName, "
                                 "tRasanScale) VALUES ('123', 'Test Office', '0')"));
        d.execute(QStringLiteral("INSERT INTO tbl_PostNames (tPostName, nPostId) VALUES (?, 40)"),
                  {kPost});
        d.execute(
            QStringLiteral("INSERT INTO tbl_SalaryScale (tPost, nSalaryScale) VALUES (?, 30000)"),
            {kPost});
        d.execute(QStringLiteral("DELETE FROM tbl_MahangiBhatta"));
        // Two employees with the same salary 30000 and grade 2000; nOrder equals nId, so grid row
        // 1 is employee 1 with personal number 1001 and row 2 is employee 2 with 1002.
        for (int id : {1, 2})
            d.execute(QStringLiteral("INSERT INTO tbl_StaffInformation (nId, nOrder, tName, "
                                     "tEngName, nPersonalNumber, tPost, tDept, dStartDate, "
                                     "nSalaryScale, nNewGrade, nOldGrade, nDays, skaj, BimaNo, "
                                     "nNaLaPercentage) VALUES (?, ?, ?, 'Hari', ?, ?, ?, "
                                     "'2074.03.02', 30000, 2000, 0, 30, '0', '0', 0)"),
                      {id, id, QStringLiteral("xl/ %1").arg(id), 1000 + id, kPost, kBranch});
        // The slab tests read the defaults this table starts with, such as the married first slab
        // percentage 1 and the single first slab limit 350000.
        TaxSettingTable::create(d);

        // QVERIFY only returns from the constructor on failure, so the register is then not shown,
        // but the failure is already recorded for the test.
        QVERIFY(showMdiHost(main, {1366, 768}));
        WindowRegistry::show<frmPersonalSalaryCriteria>();
    }

    ~Gui() { closeMdiHost(); }

    frmPersonalSalaryCriteria* reg() const {
        return WindowRegistry::loaded<frmPersonalSalaryCriteria>();
    }
    frmTax* tax() const { return WindowRegistry::loaded<frmTax>(); }
    template <class T = QLineEdit> T* in(QWidget* w, const QString& name) const {
        return control<T>(w, name);
    }
    QString regText(const char* name) const { return in(reg(), QLatin1String(name))->text(); }
    QString taxText(const char* name) const { return in(tax(), QLatin1String(name))->text(); }
    FlexGrid* grid() const { return in<FlexGrid>(reg(), QStringLiteral("MSFlexGrid1")); }

    // Clicking the name column selects that employee in the register, which is what the calculator
    // later loads.
    void clickRow(int row) const { clickCell(grid(), row, ColName); }
    void press(QWidget* w, const char* name) const {
        XPButton* b = in<XPButton>(w, QLatin1String(name));
        // A real mouse event at the button's centre, so the button's own press handling runs as it
        // would for a user.
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }
    void openCalculator() const {
        in<QPushButton>(reg(), QStringLiteral("cmdParishramiKar"))->click();
    }
    // The calculator of the employee in a row, active so that focus can be seen.
    frmTax* activeCalculator(int row) const {
        clickRow(row);
        openCalculator();
        frmTax* t = tax();
        t->activateWindow();
        // qFatal rather than QVERIFY, because QVERIFY returns without a value and cannot be used
        // in a function that returns a pointer; it ends the whole run.
        if (!QTest::qWaitForWindowActive(t))
            qFatal("the calculator did not become active");
        return t;
    }
    // Replaces a box's text as a user would.
    void type(QWidget* w, const char* name, const QString& text) const {
        QLineEdit* box = in(w, QLatin1String(name));
        // Selecting all and deleting before typing sends real key events, so the box's edit
        // handlers run, unlike setText.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    // The stored computation of the first employee and its staff record's tax.
    QStringList storedTax() const {
        // Seven values: the count and two maxima over tbl_TaxDetail, then the four tax columns of
        // employee 1; with nothing saved the tests expect "0" followed by six empty texts.
        QStringList out;
        for (const char* sql :
             {"SELECT count(*), max(NetTotalTax), max(RemainedAmtTax) FROM tbl_TaxDetail",
              "SELECT nParishramikKar, nOnePercentTax, nFifteenPercentTax, nTFPercentTax FROM "
              "tbl_StaffInformation WHERE nId = 1"}) {
            ResultSet rs = db().query(QLatin1String(sql));
            for (int i = 0; i < rs.columnCount(); ++i)
                out << rs.text(i);
        }
        return out;
    }
};

} // namespace

class TestTaxWindow : public QObject {
    Q_OBJECT
private slots:
    void computeSaveAndPayRun();
    void oneWindowRaisedAgain();
    void refusedInsuranceTakesTheFocusBack();
    void slabSettingsAndReport();
    void refusedComputationIsNotSaved();
    void typedValueRefusedAtThePress();
    void savesWhatThePressComputedForTheOpenedEmployee();
    void slabSettingRefusesLetters();
    void closedUnderItsOwnMessage();
    void closesOnAnUnreadableSavedComputation();
};

void TestTaxWindow::computeSaveAndPayRun() {
    Gui g;
    // Row 1 is employee 1, and the personal number box proves the register moved to that record.
    g.clickRow(1);
    QCOMPARE(g.regText("txtPersonalNo"), QStringLiteral("1001"));
    g.openCalculator();
    frmTax* t = g.tax();
    QVERIFY(t);
    QVERIFY(t->isVisible());
    QVERIFY(t->isWindow());
    QCOMPARE(t->windowTitle(), QStringLiteral("Tax Calculator"));
    QCOMPARE(g.taxText("txtPFNum"), QStringLiteral("1001"));
    QCOMPARE(g.taxText("txtSalary"), QStringLiteral("30000"));
    QCOMPARE(g.taxText("txtGrade"), QStringLiteral("2000"));
    // 32000 is one month's salary 30000 plus grade 2000.
    QCOMPARE(g.taxText("txtDashainKharcha"), QStringLiteral("32000"));
    QCOMPARE(g.taxText("txtSilai"), QStringLiteral("2000"));

    // The worked example: a single person, no ration.
    g.in<QCheckBox>(t, QStringLiteral("chkCouple"))->click();
    g.in<QCheckBox>(t, QStringLiteral("chkRashan"))->click();
    QCOMPARE(g.taxText("txtTaxTwoLakhPercentage"), QStringLiteral("1"));
    g.press(t, "cmdjGetEmp");
    QCOMPARE(g.taxText("txtRationRemaining"), QStringLiteral("379600"));
    // The annual 6460 splits into 3500, which is 1 percent of the single first slab 350000, and
    // 2960; each part over 12 rounds to 291.67 and 246.67.
    QCOMPARE(g.taxText("txtAnnualKar"), QStringLiteral("6460.00"));
    QCOMPARE(g.taxText("txtMonthlyKar"), QStringLiteral("538.33"));
    QCOMPARE(g.taxText("txtOnePer"), QStringLiteral("291.67"));
    QCOMPARE(g.taxText("txtFiftPer"), QStringLiteral("246.67"));
    // Only a save hands the parts to the register.
    QCOMPARE(WindowRegistry::windowState<StaffFormState>().onePercentTax.month, 0.0);
    QCOMPARE(g.regText("txtonepercenttax"), QStringLiteral("0"));
    QVERIFY(g.prompts.messages().isEmpty());

    // TM_SHOT names a file to keep the picture in, for a look at the layout.
    const QString shot = qEnvironmentVariableIsSet("TM_SHOT")
                             ? qEnvironmentVariable("TM_SHOT")
                             : QDir(g.env.dir()).filePath(QStringLiteral("frmTax.png"));
    QVERIFY(t->grab().save(shot));
    // The calculator must fit within the 1366 by 768 host the Gui was shown at.
    QVERIFY(t->frameGeometry().width() <= 1366 && t->frameGeometry().height() <= 768);

    // The save closes the calculator; QTRY_VERIFY waits, because the window may go only after
    // queued events run.
    g.press(t, "cmdThikCha");
    QTRY_VERIFY(!g.tax());
    QVERIFY(g.prompts.messages().isEmpty());

    // The register's fields, captions and list row; the remuneration tax is
    // the sum of the parts.
    QCOMPARE(g.regText("txtparishramikKar"), QStringLiteral("538.34"));
    QCOMPARE(g.regText("txtonepercenttax"), QStringLiteral("291.67"));
    QCOMPARE(g.regText("txtFifteenPercent"), QStringLiteral("246.67"));
    QCOMPARE(g.regText("txtTwentyFivePercent"), QStringLiteral("0"));
    QCOMPARE(g.in<QLabel>(g.reg(), QStringLiteral("Label20"))->text(), QStringLiteral("10 k|ltzt"));
    QCOMPARE(g.grid()->textMatrix(1, ColParishramikKar), QStringLiteral("538.34"));
    QCOMPARE(g.grid()->textMatrix(1, ColOnePercentTax), QStringLiteral("291.67"));
    QCOMPARE(g.grid()->textMatrix(1, ColFifteenPercentTax), QStringLiteral("246.67"));
    QCOMPARE(g.grid()->textMatrix(1, ColTFPercentTax), QStringLiteral("0"));
    // Employee 2 was never computed, so its row stays blank.
    QCOMPARE(g.grid()->textMatrix(2, ColParishramikKar), QString());

    // The stored computation and the staff record.
    ResultSet rs = db().query(QStringLiteral("SELECT PFNumber, NetTotalTaxyr, NetTotalTax, "
                                             "isCouple, rationenable FROM tbl_TaxDetail"));
    // isCouple and rationenable are stored as 0, matching the two boxes cleared before the press.
    QCOMPARE(QStringList({rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4)}),
             QStringList({"1001", "6460", "538.33", "0", "0"}));
    rs = db().query(QStringLiteral("SELECT nParishramikKar, nOnePercentTax, nFifteenPercentTax, "
                                   "nTFPercentTax FROM tbl_StaffInformation WHERE nId = 1"));
    QCOMPARE(QStringList({rs.text(0), rs.text(1), rs.text(2), rs.text(3)}),
             QStringList({"538.34", "291.67", "246.67", "0"}));
    // The save touched only the opened employee; employee 2's column is still NULL.
    rs = db().query(QStringLiteral("SELECT count(*) FROM tbl_StaffInformation WHERE nId = 2 AND "
                                   "nParishramikKar IS NULL"));
    QCOMPARE(rs.text(0), QStringLiteral("1"));
    rs.close();

    // The month's pay run deducts it.
    MonthOptions o;
    o.txt_Year = QStringLiteral("2076");
    o.cmbEngMonth = QStringLiteral("c;f/");
    o.txtDarbandiRasan = QStringLiteral("0");
    o.chkPrintEkPratiKar = true;
    // The pay run for the chosen month must read the saved parts back from the staff record.
    const PayRun::Result run = PayRun::run(db(), o);
    QVERIFY(run.computed);
    bool found = false;
    for (const auto& row : run.rows) {
        // Column 36 carries the personal number, which picks out employee 1's row; columns 19 and
        // 20 must hold its two parts.
        if (row.cells[36] != QLatin1String("1001"))
            continue;
        found = true;
        QCOMPARE(row.cells[19], QStringLiteral("291.67"));
        QCOMPARE(row.cells[20], QStringLiteral("246.67"));
    }
    QVERIFY(found);
}

void TestTaxWindow::oneWindowRaisedAgain() {
    Gui g;
    g.clickRow(2);
    g.openCalculator();
    frmTax* first = g.tax();
    QVERIFY(first);
    QCOMPARE(g.taxText("txtPFNum"), QStringLiteral("1002"));
    g.in(first, QStringLiteral("txtSantatiSichya"))->setText(QStringLiteral("1500"));
    // Opening again while a calculator is loaded raises that same window, keeping what was typed,
    // here 1500.
    g.openCalculator();
    QCOMPARE(g.tax(), first);
    QCOMPARE(g.taxText("txtSantatiSichya"), QStringLiteral("1500"));

    // The register went on to another employee: the save refuses.
    g.clickRow(1);
    g.press(first, "cmdjGetEmp");
    g.press(first, "cmdThikCha");
    QVERIFY(g.tax());
    QCOMPARE(g.prompts.messages().last(),
             QStringLiteral("Nothing was saved: the staff register now shows another "
                            "employee; open the tax calculator again from that employee."));
    // The refusal wrote nothing to the tax table.
    QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM tbl_TaxDetail")).toInt(), 0);
}

void TestTaxWindow::refusedInsuranceTakesTheFocusBack() {
    Gui g;
    frmTax* t = g.activeCalculator(1);
    g.in<QCheckBox>(t, QStringLiteral("chkBhawanBima"))->click();
    QLineEdit* house = g.in(t, QStringLiteral("txtBhawanBima"));
    house->setFocus();
    // 12000 exceeds the 10000 insurance total the message names.
    QTest::keyClicks(house, QStringLiteral("12000"));
    // Moving the focus away makes the box run its leave check; QTRY_COMPARE waits for the message,
    // which may come from a queued event.
    g.in(t, QStringLiteral("txtSantatiSichya"))->setFocus();
    QTRY_COMPARE(g.prompts.messages(), QStringList{QStringLiteral(
                                           "You can not have total insurance greater than 10000")});
    // The refused value is cleared and the focus is handed back to the box.
    QCOMPARE(house->text(), QString());
    QTRY_VERIFY(house->hasFocus());
}

void TestTaxWindow::slabSettingsAndReport() {
    Gui g;
    frmTaxSetting* settings = WindowRegistry::show<frmTaxSetting>();
    QVERIFY(settings);
    QLineEdit* percent = g.in(settings, QStringLiteral("txtMarriedLevel1Percentage"));
    QCOMPARE(percent->text(), QStringLiteral("1"));
    // "2%" is accepted and stored as the number 2, so a trailing percent sign is tolerated.
    percent->setText(QStringLiteral("2%"));
    g.press(settings, "cmdThikCha");
    QCOMPARE(g.prompts.messages(), QStringList{QStringLiteral("Tax Setting Updated Successfully")});
    QCOMPARE(db().scalar(QStringLiteral("SELECT MarriedLevel1Percentage FROM tbl_TaxSetting"))
                 .toDouble(),
             2.0);
    // Still one row: the save updates the settings row rather than adding one.
    QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM tbl_TaxSetting")).toInt(), 1);

    // Seeds employee 1 as if a computation had been saved, so the report has figures to list.
    db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET nOnePercentTax = 291.67, "
                                "nFifteenPercentTax = 246.67, tPanNo = '301' WHERE nId = 1"));
    frmParishramikKar* report = WindowRegistry::show<frmParishramikKar>();
    QVERIFY(report);
    FlexGrid* grid = g.in<FlexGrid>(report, QStringLiteral("MSFlexGrid1"));
    // Eight columns before the fetch, seven after it.
    QCOMPARE(grid->cols(), 8);
    g.in(report, QStringLiteral("txt_Year"))->setText(QStringLiteral("2076"));
    g.in<QComboBox>(report, QStringLiteral("cmbEngMonth"))->setCurrentIndex(2);
    g.press(report, "cmdjGetEmp");
    QCOMPARE(grid->cols(), 7);
    // A heading row plus the two employees.
    QCOMPARE(grid->rows(), 3);
    QStringList first;
    for (int c = 0; c < 6; ++c)
        first << grid->textMatrix(1, c);
    QCOMPARE(first, QStringList({"1", kPost, "xl/ 1", "301", "291.67", "246.67"}));
    QCOMPARE(grid->cellFontName(1, 2), QStringLiteral("Preeti"));
    // The one message is the settings confirmation, so the fetch added none.
    QCOMPARE(g.prompts.messages().size(), 1);

    // A mistyped year is refused once, and the list stays as it was.
    QLineEdit* year = g.in(report, QStringLiteral("txt_Year"));
    year->setText(QStringLiteral("207b"));
    g.press(report, "cmdjGetEmp");
    // Letting queued events run first means a second copy of the refusal would have shown by now,
    // so a count of 2 proves it was shown once.
    QCoreApplication::processEvents();
    QCOMPARE(g.prompts.messages().size(), 2);
    QVERIFY(g.prompts.messages().last().startsWith(QLatin1String("The year must be a year")));
    QTRY_VERIFY(year->hasFocus());
    // The refused fetch left the earlier list, figures included.
    QCOMPARE(grid->rows(), 3);
    QCOMPARE(grid->textMatrix(1, 4), QStringLiteral("291.67"));
    if (qEnvironmentVariableIsSet("TM_SHOT")) {
        settings->grab().save(qEnvironmentVariable("TM_SHOT") + QStringLiteral(".setting.png"));
        report->grab().save(qEnvironmentVariable("TM_SHOT") + QStringLiteral(".report.png"));
    }
}

// Relief 300000 breaks the one-third rule: the press shows its message and
// empties the tax, and the save that follows keeps the stored tax.
void TestTaxWindow::refusedComputationIsNotSaved() {
    Gui g;
    g.clickRow(1);
    g.openCalculator();
    frmTax* t = g.tax();
    g.in<QCheckBox>(t, QStringLiteral("chkCouple"))->click();
    g.in<QCheckBox>(t, QStringLiteral("chkRashan"))->click();
    g.press(t, "cmdjGetEmp");
    g.press(t, "cmdThikCha");
    QTRY_VERIFY(!g.tax());
    const QStringList saved = g.storedTax();
    // The values read before the refused attempt, used below to prove they did not change.
    QCOMPARE(saved, QStringList({"1", "538.33", "246.67", "538.34", "291.67", "246.67", "0"}));

    g.openCalculator();
    t = g.tax();
    QVERIFY(t);
    // A relief of 300000 breaks the one-third rule named by the message below.
    g.type(t, "txtRahat", QStringLiteral("300000"));
    g.press(t, "cmdjGetEmp");
    QCOMPARE(g.prompts.messages(), QStringList{TaxCalculator::oneThirdMessage()});
    // The refused press empties the monthly tax rather than leaving the earlier result shown.
    QCOMPARE(g.taxText("txtMonthlyKar"), QString());
    g.press(t, "cmdThikCha");
    QCOMPARE(g.prompts.messages().last(), TaxSave::notComputedMessage());
    QCOMPARE(g.tax(), t);
    // Stored rows and the register are exactly as the first save left them.
    QCOMPARE(g.storedTax(), saved);
    QCOMPARE(g.regText("txtparishramikKar"), QStringLiteral("538.34"));
    QCOMPARE(g.grid()->textMatrix(1, ColParishramikKar), QStringLiteral("538.34"));
}

// Letters in the investment insurance: the press names the box and puts the
// focus on it; nothing is computed, and so nothing can be stored.
void TestTaxWindow::typedValueRefusedAtThePress() {
    Gui g;
    frmTax* t = g.activeCalculator(1);
    g.in<QCheckBox>(t, QStringLiteral("chkBima"))->click();
    QLineEdit* premium = g.in(t, QStringLiteral("txtBima"));
    premium->setFocus();
    QTest::keyClicks(premium, QStringLiteral("abc"));
    g.press(t, "cmdjGetEmp");
    const QString named =
        QStringLiteral("The investment insurance premium must be a number of 0 or more: \"abc\".");
    QTRY_VERIFY(!g.prompts.messages().isEmpty());
    QCOMPARE(g.prompts.messages().first(), named);
    QTRY_VERIFY(premium->hasFocus());
    // The click left the box too; its rule and the press say it once.
    QCoreApplication::processEvents();
    QCOMPARE(g.prompts.messages(), QStringList{named});
    QCOMPARE(premium->text(), QStringLiteral("abc"));
    QCOMPARE(g.taxText("txtAnnualKar"), QString());

    g.press(t, "cmdThikCha");
    QCOMPARE(g.prompts.messages().last(), TaxSave::notComputedMessage());
    QCOMPARE(g.tax(), t);
    // No row was saved and the staff record's four tax columns are all still empty.
    QCOMPARE(g.storedTax(), QStringList({"0", "", "", "", "", "", ""}));
    QCOMPARE(g.prompts.messages(), QStringList({named, TaxSave::notComputedMessage()}));
    // The sum of the parts the record holds, none.
    QCOMPARE(g.regText("txtparishramikKar"), QStringLiteral("0"));
    QCOMPARE(g.regText("txtonepercenttax"), QStringLiteral("0"));
}

// The first employee's calculator: a result typed over after the press, an
// education deduction past its cap set by the program, and another
// employee's personal number in the box are each refused, and nothing is
// stored; the press then computes, and the save stores, what it showed.
void TestTaxWindow::savesWhatThePressComputedForTheOpenedEmployee() {
    Gui g;
    frmTax* t = g.activeCalculator(1);
    g.in<QCheckBox>(t, QStringLiteral("chkCouple"))->click();
    g.in<QCheckBox>(t, QStringLiteral("chkRashan"))->click();
    g.press(t, "cmdjGetEmp");
    QCOMPARE(g.taxText("txtFiftPer"), QStringLiteral("246.67"));
    const QStringList nothing{"0", "", "", "", "", "", ""};

    // Typing over a result after the press: the save compares the box with what the press computed
    // and names the field that differs.
    g.type(t, "txtFiftPer", QStringLiteral("-500"));
    g.press(t, "cmdThikCha");
    QCOMPARE(g.prompts.messages(), QStringList{TaxSave::changedSinceMessage(
                                       QStringLiteral("the monthly second slab tax"))});
    QCOMPARE(g.tax(), t);
    QCOMPARE(g.storedTax(), nothing);

    // Set by the program, so its box's own rule never ran: the press holds it
    // to the cap, says so once and puts the focus on it.
    QLineEdit* education = g.in(t, QStringLiteral("txtSantatiSichya"));
    // setText sends no key or focus events, so only the press can hold this value to its cap.
    education->setText(QStringLiteral("3000000"));
    g.press(t, "cmdjGetEmp");
    QTRY_VERIFY(education->hasFocus());
    QCoreApplication::processEvents();
    // mid(1) skips the earlier save refusal, leaving only the cap message, which must appear once.
    QCOMPARE(g.prompts.messages().mid(1), QStringList{TaxCalculator::capMessage(25000)});
    // The box is cleared but not pressed again, so the save still finds no completed computation.
    education->setText(QString());
    g.press(t, "cmdThikCha");
    QCOMPARE(g.prompts.messages().last(), TaxSave::notComputedMessage());
    QCOMPARE(g.storedTax(), nothing);

    // Another employee's personal number; the press still computes the same 538.33, but the save
    // names the typed 1002 against the opened 1001.
    g.type(t, "txtPFNum", QStringLiteral("1002"));
    g.press(t, "cmdjGetEmp");
    QCOMPARE(g.taxText("txtMonthlyKar"), QStringLiteral("538.33"));
    g.press(t, "cmdThikCha");
    QCOMPARE(g.prompts.messages().last(),
             TaxSave::personalNumberChangedMessage(QStringLiteral("1002"), QStringLiteral("1001")));
    QCOMPARE(g.tax(), t);
    QCOMPARE(g.storedTax(), nothing);
    // No staff record at all gained a remuneration tax from the refused saves.
    QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM tbl_StaffInformation WHERE "
                                        "nParishramikKar IS NOT NULL"))
                 .toInt(),
             0);

    // With the opened employee's number restored, the press and the save go through and store the
    // worked example.
    g.type(t, "txtPFNum", QStringLiteral("1001"));
    g.press(t, "cmdjGetEmp");
    g.press(t, "cmdThikCha");
    QTRY_VERIFY(!g.tax());
    QCOMPARE(g.storedTax(),
             QStringList({"1", "538.33", "246.67", "538.34", "291.67", "246.67", "0"}));
    QCOMPARE(db().scalar(QStringLiteral("SELECT PFNumber FROM tbl_TaxDetail")).toString(),
             QStringLiteral("1001"));
}

void TestTaxWindow::slabSettingRefusesLetters() {
    Gui g;
    frmTaxSetting* settings = WindowRegistry::show<frmTaxSetting>();
    settings->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(settings));
    g.type(settings, "txtSingleLevel1Amount", QStringLiteral("abc"));
    // A valid value in another box is not stored either, because the refusal of the first box
    // stops the whole save.
    g.type(settings, "txtMarriedLevel2Percentage", QStringLiteral("12"));
    g.press(settings, "cmdThikCha");
    QCOMPARE(g.prompts.messages(),
             QStringList{QStringLiteral("The single person's first slab upper limit must be a "
                                        "number of 0 or more: \"abc\".")});
    QLineEdit* box = g.in(settings, QStringLiteral("txtSingleLevel1Amount"));
    QTRY_VERIFY(box->hasFocus());
    // The stored row still holds its defaults, 350000.0 and 10.0, so the refused save wrote
    // nothing.
    QCOMPARE(db().scalar(QStringLiteral("SELECT SingleLevel1Amount || '/' || "
                                        "MarriedLevel2Percentage FROM tbl_TaxSetting"))
                 .toString(),
             QStringLiteral("350000.0/10.0"));
    QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM tbl_TaxSetting")).toInt(), 1);
}

// The window manager closes the calculator while its refusal is up: the
// handler that asked ends on a living window, which goes only after it.
void TestTaxWindow::closedUnderItsOwnMessage() {
    Gui g;
    frmTax* t = g.activeCalculator(1);
    g.in<QCheckBox>(t, QStringLiteral("chkBima"))->click();
    QLineEdit* premium = g.in(t, QStringLiteral("txtBima"));
    premium->setFocus();
    QTest::keyClicks(premium, QStringLiteral("abc"));
    // QPointer becomes null once the window is deleted, which the check after the block relies on.
    QPointer<frmTax> calculator = t;
    {
        // The lambda closes the calculator while the refusal's message box is up, and checks the
        // registry no longer lists it.
        UnderRealBox box([&] {
            QVERIFY(calculator->close());
            QVERIFY(!g.tax());
        });
        g.press(t, "cmdjGetEmp");
        // At least one message box was shown, so the lambda had its chance to run.
        QVERIFY(box.boxes() >= 1);
    }
    // Running deferred deletions lets a window closed with deleteLater actually go before the
    // check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!calculator);
    // The next opening makes a new calculator.
    g.openCalculator();
    // The registry no longer holds the closed window, so opening makes a new one.
    QVERIFY(g.tax());
}

// Held by another program at its opening, the calculator cannot read the
// employee's saved computation: it tells why and does not stay, so no save
// writes a fresh computation over the stored one; once the file is free it
// opens.
void TestTaxWindow::closesOnAnUnreadableSavedComputation() {
    Gui g;
    g.clickRow(1);
    const int timeout = Db::busyTimeout();
    // The busy timeout is shortened so the locked read fails quickly; it is restored below so it
    // does not carry into later tests.
    Db::setBusyTimeout(100);
    {
        // A second connection to the same file, opened with the stored password.
        std::unique_ptr<Db> other = Db::open(g.env.dbPath(), Settings::databasePassword());
        // An exclusive transaction on the other connection stops the calculator from reading the
        // saved computation while it opens.
        other->execute(QStringLiteral("BEGIN EXCLUSIVE"));
        g.openCalculator();
        // Rolling back releases the lock before the connection is destroyed at the end of the
        // block.
        other->execute(QStringLiteral("ROLLBACK"));
    }
    Db::setBusyTimeout(timeout);
    // The calculator that gave up is deleted here, so the checks below see it gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(g.prompts.messages().size(), 1);
    // QVERIFY2 prints the message on failure; it must end with the database's error code 5.
    QVERIFY2(g.prompts.messages().first().endsWith(QLatin1String(" (error 5)")),
             qPrintable(g.prompts.messages().first()));
    QVERIFY(!g.tax());

    g.prompts.clear();
    // With the lock gone, the same opening succeeds with no message.
    g.openCalculator();
    QVERIFY(g.tax());
    QCOMPARE(g.prompts.messages(), QStringList());
}

QTEST_MAIN(TestTaxWindow)
#include "tst_taxwindow.moc"
