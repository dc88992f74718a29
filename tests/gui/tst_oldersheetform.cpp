/*
 * Drives the frmRasanSametTalab form through clicks and typing against a freshly upgraded
 * database, and checks what it shows, stores and writes. Each test builds a Fixture. The Fixture
 * routes prompts into ScriptedPrompts, workbook opens into a RecordingOpener and exports into a
 * temporary folder, then opens the form through Openers. Fetching with cmdjGetEmp fills the
 * FlexGrid, and search and both export paths work from that grid, so the tests fetch first except
 * where they check what happens with no sheet. typedOptionsRefused also calls
 * OlderPaySheet::compute directly, to compare the sheet computed from the database before and
 * after a refused fetch.
 */
#include "GuiControls.h"
#include "GuiTestEnv.h"
#include "TestRows.h"
#include "tests/staff/RecordingOpener.h"

#include "app/ui/Openers.h"
#include "controls/XPButton.h"
#include "platform/Settings.h"
#include "platform/WorkbookOpener.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/ui/WindowRegistry.h"
#include "salary/ui/frmTolvanemark.h"
#include "salary_ration/OlderPaySheet.h"
#include "salary_ration/ui/frmRasanSametTalab.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

using namespace OlderPaySheet;

namespace {

// Per-test environment. Members are destroyed in reverse order after the destructor body, so the
// prompt and opener hooks are cleared before the objects they point at go away.
struct Fixture {
    GuiTestEnv env;
    ScriptedPrompts prompts;
    RecordingOpener opener;
    QTemporaryDir exports;
    Fixture() {
        // Runs every database upgrade first, so the tables and default rows the form reads exist
        // before it opens.
        env.upgradeAll();
        setPrompts(&prompts);
        // Workbooks the form would open are recorded in opener.opened instead, which the export
        // tests count.
        WorkbookOpener::setCurrent(&opener);
        // Exports land in the temporary folder, which exportBeforeFetchWritesNothing checks is
        // still empty.
        Settings::setValue(Settings::ExportsFolder, exports.path());
    }
    ~Fixture() {
        // Windows are unloaded while the scripted prompts and the opener are still installed.
        WindowRegistry::unloadAll();
        WorkbookOpener::setCurrent(nullptr);
        setPrompts(nullptr);
    }
    // Opens the form by name through Openers, as the application does, and returns the loaded
    // instance. If the opener is missing, the run ends at once rather than failing later on a null
    // form.
    frmRasanSametTalab* open() {
        if (!Openers::openWindow(QStringLiteral("frmRasanSametTalab")))
            qFatal("no opener");
        auto* f = WindowRegistry::loaded<frmRasanSametTalab>();
        f->showNormal();
        return f;
    }
};

} // namespace

// Each private slot is one test. Each _data slot supplies rows to the slot of the same name
// without the suffix, and QtTest runs that slot once per row.
class TestOlderSheetForm : public QObject {
    Q_OBJECT
private slots:
    void loadRestoresYearAndDearness();
    void fetchSearchAndExport();
    void allowanceOptionsReachTheSheet_data();
    void allowanceOptionsReachTheSheet();
    void typedOptionsRefused_data();
    void typedOptionsRefused();
    void exportBeforeFetchWritesNothing();
};

void TestOlderSheetForm::loadRestoresYearAndDearness() {
    {
        Fixture f; // no stored year, no dearness row
        // With the MAHANGIBHATTA default row and the stored year both removed, the form falls back
        // to year 2067 and an unticked box, yet the amount box stays visible.
        f.env.db().execute(
            QStringLiteral("DELETE FROM tbl_DefaultValue WHERE SIRSHAK = 'MAHANGIBHATTA'"));
        f.env.db().execute(QStringLiteral("DELETE FROM tbl_DefaultYear"));
        frmRasanSametTalab* form = f.open();
        QCOMPARE(control<QLineEdit>(form, "txt_Year")->text(), QStringLiteral("2067"));
        QVERIFY(!control<QCheckBox>(form, "chkMahangiBhatta")->isChecked());
        QVERIFY(control<QLineEdit>(form, "txtMahangiBhatta")->isVisible());
        // Before any fetch a search finds nothing and says nothing.
        QTest::keyClicks(control<QLineEdit>(form, "txtFind"), QStringLiteral("g"));
        QVERIFY(f.prompts.messages().isEmpty());
    }
    {
        Fixture f;
        // A stored year wins over the fallback. With tbl_DefaultValue left as the upgrades made
        // it, the box starts ticked, and an empty tbl_MahangiBhatta leaves the amount box blank.
        insertRow(QStringLiteral("tbl_DefaultYear"), {{"YEARVALUE", "2079"}});
        f.env.db().execute(QStringLiteral("DELETE FROM tbl_MahangiBhatta"));
        frmRasanSametTalab* form = f.open();
        QCOMPARE(control<QLineEdit>(form, "txt_Year")->text(), QStringLiteral("2079"));
        QVERIFY(control<QCheckBox>(form, "chkMahangiBhatta")->isChecked());
        QVERIFY(control<QLineEdit>(form, "txtMahangiBhatta")->isVisible());
        QCOMPARE(control<QLineEdit>(form, "txtMahangiBhatta")->text(), QString());
        // Unticking the box hides the amount box.
        control<QCheckBox>(form, "chkMahangiBhatta")->click();
        QVERIFY(!control<QLineEdit>(form, "txtMahangiBhatta")->isVisible());
    }
}

void TestOlderSheetForm::fetchSearchAndExport() {
    Fixture f;
    // The first two records share the third argument zfvf, which heads their block in the grid;
    // the third has cGo. The second record is renamed /fd so the search below has a distinct
    // prefix to find.
    insertStaffRow(1, QStringLiteral("vf=;=x"), QStringLiteral("zfvf"));
    insertStaffRow(2, QStringLiteral("vf=;=x"), QStringLiteral("zfvf"),
                   {{"tName", QStringLiteral("/fd")}});
    insertStaffRow(3, QStringLiteral("vf=;=x"), QStringLiteral("cGo"));
    frmRasanSametTalab* form = f.open();
    FlexGrid* grid = form->grid();

    // The additional tax ticked without an amount refuses the press.
    control<QCheckBox>(form, "chkAtiriktaKar")->click();
    QTest::mouseClick(control<XPButton>(form, "cmdjGetEmp"), Qt::LeftButton);
    QCOMPARE(f.prompts.messages(), QStringList{QStringLiteral("Please keep atirikta kar")});
    // The refused fetch leaves only the heading row and one empty row, with every column of the
    // sheet.
    QCOMPARE(grid->rows(), 2);
    QCOMPARE(grid->cols(), int(ColCount));
    // Unticked again so the next fetch is not refused for the same reason.
    control<QCheckBox>(form, "chkAtiriktaKar")->click();

    auto* year = control<QLineEdit>(form, "txt_Year");
    // Selecting first makes the typed year replace the default instead of being appended to it.
    year->selectAll();
    QTest::keyClicks(year, QStringLiteral("2076"));
    QTest::mouseClick(control<XPButton>(form, "cmdjGetEmp"), Qt::LeftButton);
    // Still one message, because the successful fetch adds none.
    QCOMPARE(f.prompts.messages().size(), 1);
    // Heading, two employees, heading, one employee.
    QCOMPARE(grid->rows(), 6);
    // Row 1 is the zfvf block heading, row 2 its first employee with serial 1, and row 4 heads the
    // cGo block.
    QCOMPARE(grid->textMatrix(1, ColName), QStringLiteral("zfvf"));
    QCOMPARE(grid->textMatrix(2, ColSerial), QStringLiteral("1"));
    QCOMPARE(grid->textMatrix(2, ColNetPay), QStringLiteral("16646.40"));
    QCOMPARE(grid->textMatrix(4, ColName), QStringLiteral("cGo"));
    QCOMPARE(grid->textMatrix(0, ColNetPay), QStringLiteral("hDdf tna eQf"));
    // The salary scale column is filled but hidden at width 0.
    QCOMPARE(grid->colWidth(ColSalaryScale), 0);
    // A fetch stores the typed year, which a later load shows, as loadRestoresYearAndDearness
    // checks.
    QCOMPARE(f.env.db().scalar(QStringLiteral("SELECT YEARVALUE FROM tbl_DefaultYear")).toString(),
             QStringLiteral("2076"));

    // The search selects the whole first row whose name starts with the text.
    QTest::keyClicks(control<QLineEdit>(form, "txtFind"), QStringLiteral("/F"));
    // Matching ignores case: /F finds /fd on row 3, and the selection runs to the last column.
    QCOMPARE(grid->row(), 3);
    QCOMPARE(grid->colSel(), int(ColCount) - 1);

    // The export stores the print options and writes the workbook.
    control<QCheckBox>(form, "chkPrintKasamSapati")->click();
    QTest::mouseClick(control<XPButton>(form, "cmdPreview1"), Qt::LeftButton);
    QCOMPARE(f.prompts.messages().size(), 1);
    // Exactly one workbook went to the recording opener, no message was added, and the ticked
    // print option is stored as 1.
    QCOMPARE(f.opener.opened.size(), 1);
    QCOMPARE(f.env.db().scalar(QStringLiteral("SELECT KasamSapati FROM tbl_DefaultPrint")).toInt(),
             1);

    // The operation no control starts: the page-subtotal workbook.
    QTemporaryDir cwd;
    const QString old = QDir::currentPath();
    QDir::setCurrent(cwd.path());
    // Of the month fetched: another month is fetched first.
    control<QComboBox>(form, "cmbEngMonth")->setCurrentIndex(0);
    QTest::mouseClick(control<XPButton>(form, "cmdjGetEmp"), Qt::LeftButton);
    form->WritePageSubtotalWorkbook();
    QDir::setCurrent(old);
    QCOMPARE(f.prompts.messages().size(), 1);
    QCOMPARE(f.opener.opened.size(), 2);
    // The workbook's folder is named by the fetched year and month.
    QVERIFY(QDir(cwd.filePath(QStringLiteral("2076/Baisakh"))).exists());

    // The salary window still loads with the options it had.
    form->SwitchToMainSalaryForm();
    // Switching unloads this form and loads frmTolvanemark without any prompt.
    QVERIFY(!WindowRegistry::isLoaded<frmRasanSametTalab>());
    QVERIFY(WindowRegistry::isLoaded<frmTolvanemark>());
    QCOMPARE(f.prompts.messages().size(), 1);
}

void TestOlderSheetForm::allowanceOptionsReachTheSheet_data() {
    // Each row ticks the named buttons, types into one box and expects the exact text of one
    // column in the employee row. The festival row types nothing.
    QTest::addColumn<QStringList>("ticks");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("cell");
    // Salary scale 20680, grades 0 and 1378: basic 22058, provident fund 2205.80.
    QTest::newRow("uniform") << QStringList{"chkPrintPoshakBhatta"} << "txtPoshakBhatta"
                             << "500" << int(ColPoshak) << "500.00";
    // With the option unticked, the typed 500 leaves the column empty.
    QTest::newRow("uniform off") << QStringList() << "txtPoshakBhatta"
                                 << "500" << int(ColPoshak) << "";
    QTest::newRow("festival: the salary scale") << QStringList{"chkDashainKharcha"} << ""
                                                << "" << int(ColDashain) << "20680.00";
    QTest::newRow("dearness") << QStringList{"chkMahangiBhatta"} << "txtMahangiBhatta"
                              << "250" << int(ColMahangi) << "250.00";
    // Ten percent of the salary scale 20680 is 2068.00.
    QTest::newRow("sports: a percent of the salary scale")
        << QStringList{"chkSportsKar"} << "txtSportsPer"
        << "10" << int(ColSports) << "2068.00";
    // The gross in the row name matches basic 22058 plus provident fund 2205.80, and 10 % of it is
    // 2426.38.
    QTest::newRow("additional tax: a percent of the gross 24263.80")
        << QStringList{"chkAtiriktaKar", "optPercentage"} << "txtAtiriktaKar"
        << "10" << int(ColAtiriktaKar) << "2426.38";
    // An amount is shown as typed, 75, unlike the two-decimal 500.00 of the uniform row.
    QTest::newRow("additional tax: an amount")
        << QStringList{"chkAtiriktaKar", "optRakam"} << "txtAtiriktaKar"
        << "75" << int(ColAtiriktaKar) << "75";
}

// Each allowance and tax option the form offers, ticked and typed in its
// boxes, shows in its column of the employee's row.
void TestOlderSheetForm::allowanceOptionsReachTheSheet() {
    QFETCH(QStringList, ticks);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(int, column);
    QFETCH(QString, cell);
    Fixture f;
    insertStaffRow(1, QStringLiteral("vf=;=x"), QStringLiteral("zfvf"));
    frmRasanSametTalab* form = f.open();
    // Unticked because the upgraded defaults tick it, so only the row's own options affect the
    // sheet.
    control<QCheckBox>(form, "chkMahangiBhatta")->setChecked(false);
    control<QLineEdit>(form, "txt_Year")->setText(QStringLiteral("2076"));
    // QAbstractButton covers both the check boxes and the optPercentage and optRakam choices.
    for (const QString& tick : ticks)
        control<QAbstractButton>(form, qPrintable(tick))->setChecked(true);
    if (!box.isEmpty())
        control<QLineEdit>(form, qPrintable(box))->setText(typed);
    QTest::mouseClick(control<XPButton>(form, "cmdjGetEmp"), Qt::LeftButton);
    // Any prompt fails the row, and the failure prints what was said.
    QVERIFY2(f.prompts.messages().isEmpty(), qPrintable(f.prompts.messages().join('\n')));
    FlexGrid* grid = form->grid();
    QCOMPARE(grid->rows(), 3); // heading, employee
    // Row 2 is the one employee, under the block heading on row 1.
    QCOMPARE(grid->textMatrix(2, column), cell);
}

void TestOlderSheetForm::typedOptionsRefused_data() {
    // Each row names the box to fill, the buttons that make the form read that box, the text to
    // type, and the one message expected.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("ticks"); // the option boxes that put the box to use
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("uniform in letters")
        << "txtPoshakBhatta" << QStringList{"chkPrintPoshakBhatta"} << "abc"
        << "The uniform allowance must be a number of 0 or more: \"abc\".";
    QTest::newRow("sports percent below 0")
        << "txtSportsPer" << QStringList{"chkSportsKar"} << "-5"
        << "The sports percent must be a number from 0 to 100: \"-5\".";
    QTest::newRow("year 20x7")
        << "txt_Year" << QStringList() << "20x7"
        << "The year must be a year of four digits from 2000 to 2083: \"20x7\".";
    // 1e999 lies outside the range of a double, and it gets the same message as text that is not a
    // number.
    QTest::newRow("dearness 1e999")
        << "txtMahangiBhatta" << QStringList{"chkMahangiBhatta"} << "1e999"
        << "The dearness allowance must be a number of 0 or more: \"1e999\".";
    QTest::newRow("additional tax percent in letters")
        << "txtAtiriktaKar" << QStringList{"chkAtiriktaKar", "optPercentage"} << "abc"
        << "The additional tax percent must be a number from 0 to 100: \"abc\".";
    QTest::newRow("additional tax amount below 0")
        << "txtAtiriktaKar" << QStringList{"chkAtiriktaKar", "optRakam"} << "-5"
        << "The additional tax amount must be a number of 0 or more: \"-5\".";
}

// A value the sheet cannot use names its box and keeps the focus there; the
// default year stays, the sheet shows no rows, and the sheet computed from
// the register is what it was before.
void TestOlderSheetForm::typedOptionsRefused() {
    QFETCH(QString, box);
    QFETCH(QStringList, ticks);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Fixture f;
    insertStaffRow(1, QStringLiteral("vf=;=x"), QStringLiteral("zfvf"));
    insertStaffRow(2, QStringLiteral("vf=;=x"), QStringLiteral("zfvf"),
                   {{"tName", QStringLiteral("/fd")}});
    insertRow(QStringLiteral("tbl_DefaultYear"), {{"YEARVALUE", "2076"}});
    frmRasanSametTalab* form = f.open();
    // compute fills before with the sheet rows for these options straight from the database. A
    // refused fetch can then be shown to have changed none of the sheet's inputs.
    Options good;
    good.txt_Year = QStringLiteral("2076");
    QList<QStringList> before;
    compute(f.env.db(), good, before);

    for (const QString& tick : ticks)
        control<QAbstractButton>(form, tick)->setChecked(true);
    auto* typedBox = control<QLineEdit>(form, box);
    typedBox->setFocus();
    typedBox->selectAll();
    QTest::keyClicks(typedBox, typed);
    QTest::mouseClick(control<XPButton>(form, "cmdjGetEmp"), Qt::LeftButton);
    QCOMPARE(f.prompts.messages(), QStringList{message});
    // The refused box keeps the focus, with the typed text selected so it can be retyped at once.
    QCOMPARE(form->focusWidget(), typedBox);
    QCOMPARE(typedBox->selectedText(), typed);
    // The stored year stays 2076, even in the row where the refused text is the year itself.
    QCOMPARE(f.env.db().scalar(QStringLiteral("SELECT YEARVALUE FROM tbl_DefaultYear")).toString(),
             QStringLiteral("2076"));
    // The grid is cleared to the heading and one row of ColCount blank cells.
    QCOMPARE(form->grid()->rows(), 2);
    QCOMPARE(gridRow(form->grid(), 1), QStringList(ColCount, QString()));

    QList<QStringList> after;
    compute(f.env.db(), good, after);
    QCOMPARE(after, before);
}

// Before a fetch there is no sheet: the export says so, stores no print
// options and writes no workbook.
void TestOlderSheetForm::exportBeforeFetchWritesNothing() {
    Fixture f;
    insertStaffRow(1, QStringLiteral("vf=;=x"), QStringLiteral("zfvf"));
    frmRasanSametTalab* form = f.open();
    // The print option is ticked but must not be stored while there is no sheet.
    control<QCheckBox>(form, "chkPrintKasamSapati")->click();
    QTest::mouseClick(control<XPButton>(form, "cmdPreview1"), Qt::LeftButton);
    // Both export paths report the same information message.
    form->WritePageSubtotalWorkbook();
    QCOMPARE(f.prompts.messages(),
             QStringList(
                 2, QStringLiteral("There is no pay sheet to export yet: fetch the sheet first.")));
    QCOMPARE(f.prompts.shown().at(0).icon, Prompts::Icon::Information);
    QVERIFY(f.opener.opened.isEmpty());
    // Nothing was written to the exports folder, and no print options row exists.
    QVERIFY(QDir(f.exports.path()).isEmpty());
    QCOMPARE(f.env.db().scalar(QStringLiteral("SELECT count(*) FROM tbl_DefaultPrint")).toInt(), 0);
}

QTEST_MAIN(TestOlderSheetForm)
#include "tst_oldersheetform.moc"
