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

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

using namespace OlderPaySheet;

namespace {

struct Fixture {
    GuiTestEnv env;
    ScriptedPrompts prompts;
    RecordingOpener opener;
    QTemporaryDir exports;
    Fixture() {
        env.upgradeAll();
        setPrompts(&prompts);
        WorkbookOpener::setCurrent(&opener);
        Settings::setValue(Settings::ExportsFolder, exports.path());
    }
    ~Fixture() {
        WindowRegistry::unloadAll();
        WorkbookOpener::setCurrent(nullptr);
        setPrompts(nullptr);
    }
    frmRasanSametTalab* open() {
        if (!Openers::openWindow(QStringLiteral("frmRasanSametTalab")))
            qFatal("no opener");
        auto* f = WindowRegistry::loaded<frmRasanSametTalab>();
        f->showNormal();
        return f;
    }
};

} // namespace

class TestOlderSheetForm : public QObject {
    Q_OBJECT
private slots:
    void loadRestoresYearAndDearness();
    void fetchSearchAndExport();
};

void TestOlderSheetForm::loadRestoresYearAndDearness() {
    {
        Fixture f; // no stored year, no dearness row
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
        insertRow(QStringLiteral("tbl_DefaultYear"), {{"YEARVALUE", "2079"}});
        f.env.db().execute(QStringLiteral("DELETE FROM tbl_MahangiBhatta"));
        frmRasanSametTalab* form = f.open();
        QCOMPARE(control<QLineEdit>(form, "txt_Year")->text(), QStringLiteral("2079"));
        QVERIFY(control<QCheckBox>(form, "chkMahangiBhatta")->isChecked());
        QVERIFY(control<QLineEdit>(form, "txtMahangiBhatta")->isVisible());
        QCOMPARE(control<QLineEdit>(form, "txtMahangiBhatta")->text(), QString());
        control<QCheckBox>(form, "chkMahangiBhatta")->click();
        QVERIFY(!control<QLineEdit>(form, "txtMahangiBhatta")->isVisible());
    }
}

void TestOlderSheetForm::fetchSearchAndExport() {
    Fixture f;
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
    QCOMPARE(grid->rows(), 2);
    QCOMPARE(grid->cols(), int(ColCount));
    control<QCheckBox>(form, "chkAtiriktaKar")->click();

    auto* year = control<QLineEdit>(form, "txt_Year");
    year->selectAll();
    QTest::keyClicks(year, QStringLiteral("2076"));
    QTest::mouseClick(control<XPButton>(form, "cmdjGetEmp"), Qt::LeftButton);
    QCOMPARE(f.prompts.messages().size(), 1);
    // Heading, two employees, heading, one employee.
    QCOMPARE(grid->rows(), 6);
    QCOMPARE(grid->textMatrix(1, ColName), QStringLiteral("zfvf"));
    QCOMPARE(grid->textMatrix(2, ColSerial), QStringLiteral("1"));
    QCOMPARE(grid->textMatrix(2, ColNetPay), QStringLiteral("16646.40"));
    QCOMPARE(grid->textMatrix(4, ColName), QStringLiteral("cGo"));
    QCOMPARE(grid->textMatrix(0, ColNetPay), QStringLiteral("hDdf tna eQf"));
    QCOMPARE(grid->colWidth(ColSalaryScale), 0);
    QCOMPARE(f.env.db().scalar(QStringLiteral("SELECT YEARVALUE FROM tbl_DefaultYear")).toString(),
             QStringLiteral("2076"));

    // The search selects the whole first row whose name starts with the text.
    QTest::keyClicks(control<QLineEdit>(form, "txtFind"), QStringLiteral("/F"));
    QCOMPARE(grid->row(), 3);
    QCOMPARE(grid->colSel(), int(ColCount) - 1);

    // The export stores the print options and writes the workbook.
    control<QCheckBox>(form, "chkPrintKasamSapati")->click();
    QTest::mouseClick(control<XPButton>(form, "cmdPreview1"), Qt::LeftButton);
    QCOMPARE(f.prompts.messages().size(), 1);
    QCOMPARE(f.opener.opened.size(), 1);
    QCOMPARE(f.env.db().scalar(QStringLiteral("SELECT KasamSapati FROM tbl_DefaultPrint")).toInt(),
             1);

    // The operation no control starts: the page-subtotal workbook.
    QTemporaryDir cwd;
    const QString old = QDir::currentPath();
    QDir::setCurrent(cwd.path());
    control<QComboBox>(form, "cmbEngMonth")->setCurrentIndex(0);
    form->WritePageSubtotalWorkbook();
    QDir::setCurrent(old);
    QCOMPARE(f.prompts.messages().size(), 1);
    QCOMPARE(f.opener.opened.size(), 2);
    QVERIFY(QDir(cwd.filePath(QStringLiteral("2076/Baisakh"))).exists());

    // The salary window still loads with the options it had.
    form->SwitchToMainSalaryForm();
    QVERIFY(!WindowRegistry::isLoaded<frmRasanSametTalab>());
    QVERIFY(WindowRegistry::isLoaded<frmTolvanemark>());
    QCOMPARE(f.prompts.messages().size(), 1);
}

QTEST_MAIN(TestOlderSheetForm)
#include "tst_oldersheetform.moc"
