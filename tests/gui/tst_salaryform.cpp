/*
 * Tests the salary window frmTolvanemark on a freshly upgraded database. Fetching a month fills
 * the grid with the pay run's sheet and stores the month in tbl_SalaryRecord, and loading the
 * window restores the options a fetch stored. Office rates, typed options, years and failed writes
 * are refused with exact messages while stored data stays as it was. Each test builds a Fixture,
 * which seeds an office with a ration rate of 74.7 and insurance of 200 and unloads every window
 * when it is destroyed. The helpers read back what was stored: records counts a month by its key,
 * year then two-digit month, for example "207603". storedByFetch takes a sorted snapshot of the
 * four tables a fetch writes, and sheetRows and cellList turn pay run output into lists that can
 * be compared.
 */
#include "FileSizeLimit.h"
#include "GuiControls.h"
#include "GuiTestEnv.h"
#include "ReadOnlyFolder.h"
#include "ReadOnlyOpen.h"
#include "tests/staff/RecordingOpener.h"

#include "controls/XPButton.h"
#include "platform/BsDateConverter.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "platform/Settings.h"
#include "platform/WorkbookOpener.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/ui/WindowRegistry.h"
#include "salary/MonthOptions.h"
#include "salary/PayRun.h"
#include "salary/ui/frmPrintReceipt.h"
#include "salary/ui/frmTolvanemark.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

using namespace PaySheet;

namespace {

// For year 2076 this index gives the month key "207603": the index plus 1, padded to two digits,
// after the year. filledRationDaysFollowTheYear builds keys the same way.
const int Ashar = 2; // index of "c;f/" in the month list

// A database at the current schema with the office's ration rate and
// insurance amount, and the salary window loaded on it.
struct Fixture {
    // The destructor body runs before members are destroyed, so the windows unload while the
    // database environment and the prompts still exist.
    GuiTestEnv env;
    ScriptedPrompts prompts;
    // Counts calls to addStaff. It gives each row its nId, a personal number of 1000 + count
    // (1001, 1002, ...), and nOrder count x 10, which keeps the rows in call order.
    int staff = 0;

    Fixture() {
        env.upgradeAll();
        db().execute(QStringLiteral("INSERT INTO tblAccountantInfo (tOfficeCode, tRasanScale, "
                                    "bimaamt) VALUES ('27', '74.7', '200')"));
    }
    ~Fixture() { WindowRegistry::unloadAll(); }

    // A staff row in register order; an empty name is a vacant post.
    void addStaff(const QString& branch, const QString& name, double salary = 20680) {
        ++staff;
        db().execute(
            QStringLiteral("INSERT INTO tbl_StaffInformation (nId, nPersonalNumber, tName, tPost, "
                           "tDept, nOrder, nSalaryScale, nOldGrade, nNewGrade, nDays, "
                           "sarbadhikbimarakam, BimaNo, skaj, RationDay, tEngName, tBankAccount) "
                           "VALUES (?, ?, ?, 'vf=;=x', ?, ?, ?, 0, 1378, 30, '200', '10', '0', "
                           "'30', ?, '0012')"),
            {staff, 1000 + staff, name, branch, staff * 10, salary,
             QStringLiteral("Employee %1").arg(staff)});
    }

    // After WindowRegistry::unload, the next call yields a window whose load runs again and
    // re-reads the stored settings; loadRestoresSettings relies on this.
    frmTolvanemark* form() {
        frmTolvanemark* f = WindowRegistry::window<frmTolvanemark>();
        f->showNormal();
        return f;
    }
};

// Types over the selection so the box's edit handlers fire as they would for a user. An empty year
// cannot be typed, so Delete removes the selected text instead.
void setYear(QWidget* form, const QString& year) {
    auto* box = control<QLineEdit>(form, "txt_Year");
    box->selectAll();
    QTest::keyClicks(box, year);
    if (year.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
}

void fetch(QWidget* form) {
    QTest::mouseClick(control<XPButton>(form, "cmdjGetEmp"), Qt::LeftButton);
}

// Gives "DEFAULTVALUE/MANVALUE" for a setting. For example "1/" is a switch that is on with no
// manual value.
QString setting(const char* key) {
    ResultSet rs = db().query(QStringLiteral("SELECT DEFAULTVALUE, MANVALUE FROM tbl_DefaultValue "
                                             "WHERE SIRSHAK = ?"),
                              {QString::fromLatin1(key)});
    // Reads the first row only; the tests assume that each key has one row.
    return rs.text(0) + QLatin1Char('/') + rs.text(1);
}

double storedDearness() {
    return db().scalar(QStringLiteral("SELECT MahangiBhatta FROM tbl_MahangiBhatta")).toDouble();
}

int records(const QString& monthKey) {
    return db()
        .scalar(QStringLiteral("SELECT count(*) FROM tbl_SalaryRecord WHERE dtrange = ?"),
                {monthKey})
        .toInt();
}

// A copy of the cells as a QStringList, so a sheet row can be compared with gridRow's output.
QStringList cellList(const Cells& cells) {
    return QStringList(cells.begin(), cells.end());
}

// Every row of a table, each as its cells joined, in a fixed order.
QStringList tableRows(const QString& table) {
    QStringList rows;
    // The rows are joined with '|' and sorted, so two snapshots compare equal whatever order the
    // database returns rows in.
    ResultSet rs = db().query(QStringLiteral("SELECT * FROM %1").arg(table));
    for (; !rs.eof(); rs.next()) {
        QStringList cells;
        for (int c = 0; c < rs.columnCount(); ++c)
            cells << rs.text(c);
        rows << cells.join(QLatin1Char('|'));
    }
    rows.sort();
    return rows;
}

// What a fetch stores: the month's records and the settings it keeps.
QStringList storedByFetch() {
    QStringList all;
    // Each table's name goes before its rows, so a row that moved from one table to another still
    // shows up as a difference.
    for (const char* table :
         {"tbl_SalaryRecord", "tbl_DefaultYear", "tbl_MahangiBhatta", "tbl_DefaultValue"})
        all << QLatin1String(table) << tableRows(QLatin1String(table));
    return all;
}

QList<QStringList> sheetRows(const PayRun::Result& r) {
    QList<QStringList> rows;
    for (const Row& row : r.rows)
        rows << cellList(row.cells);
    return rows;
}

// What keeps the database from being written.
enum class Blocker { ReadOnlyFile, FullDisk, ReadOnlyFolder, Locked };

} // namespace

// Needed so that QTest::addColumn<Blocker> can carry the enum in test data.
Q_DECLARE_METATYPE(Blocker)

class TestSalaryForm : public QObject {
    Q_OBJECT
private slots:
    void fetchFillsGridAndStoresMonth();
    void loadRestoresSettings();
    void loadStopsAtFailure();
    void unusableOfficeRationRateStopsTheMonth_data();
    void unusableOfficeRationRateStopsTheMonth();
    void monthChecks_data();
    void monthChecks();
    void optionHandlers();
    void filledRationDaysFollowTheYear();
    void refusedIncentiveTakesTheFocus();
    void storeFailureIsShown();
    void readOnlyFileAndFullDiskAreTold_data();
    void readOnlyFileAndFullDiskAreTold();
    void exportButtonsWriteWorkbooks();
    void typedOptionsRefused_data();
    void typedOptionsRefused();
    void yearIsReadWhereItIsUsed();
};

// The fetch shows the sheet the pay run computes and stores the month as the
// grid shows it.
void TestSalaryForm::fetchFillsGridAndStoresMonth() {
    Fixture f;
    f.addStaff(QStringLiteral("A"), QStringLiteral("/fd"));
    f.addStaff(QStringLiteral("A"), QStringLiteral("l;tf"), 30000);
    // An empty name is a vacant post. It gets a grid row and a serial number but no stored record:
    // 4 staff give 3 records.
    f.addStaff(QStringLiteral("A"), QString());
    f.addStaff(QStringLiteral("B"), QStringLiteral("xl/"));
    frmTolvanemark* form = f.form();
    setYear(form, QStringLiteral("2076"));
    form->cmbEngMonth()->setCurrentIndex(Ashar);
    // Picking the month fills the days from the calendar for the typed year, 31 here.
    QCOMPARE(control<QLineEdit>(form, "txtRationDays")->text(), QStringLiteral("31"));
    control<QCheckBox>(form, "chkMahangiBhatta")->setChecked(true);
    QTest::keyClicks(control<QLineEdit>(form, "txtMahangiBhatta"), QStringLiteral("2000"));
    control<QCheckBox>(form, "chkPrintPoshakBhatta")->setChecked(true);
    QTest::keyClicks(control<QLineEdit>(form, "txtPoshakBhatta"), QStringLiteral("500"));
    fetch(form);
    QCOMPARE(f.prompts.messages(), QStringList());

    FlexGrid* g = form->MSFlexGrid1();
    QCOMPARE(g->cols(), int(ColCount));
    // Seven rows: the header row, then branch heading A, its two employees and the vacant post,
    // then branch heading B and its employee.
    QCOMPARE(g->rows(), 7); // header, A, 2 employees, vacant, B, employee
    QCOMPARE(g->textMatrix(0, ColNetPay), QStringLiteral("afsL kfpg]"));
    QCOMPARE(g->textMatrix(1, ColName), QStringLiteral("A"));
    // The vacant post still takes serial 3, after the two employees.
    QCOMPARE(g->textMatrix(4, ColSerial), QStringLiteral("3"));
    QCOMPARE(g->textMatrix(4, ColName), QString());
    QCOMPARE(g->textMatrix(5, ColName), QStringLiteral("B"));
    QCOMPARE(g->textMatrix(6, ColName), QStringLiteral("xl/"));
    for (int row : {1, 2, 6})
        QCOMPARE(g->cellFont(row, ColName).family(), QStringLiteral("Preeti"));
    QCOMPARE(g->cellFontName(2, ColStation), QStringLiteral("Times New Roman"));
    QCOMPARE(g->cellFontName(4, ColName), g->fontName());
    QCOMPARE(g->colWidth(ColUniform), 1500);
    // A width of 0 hides the festival and PF number columns; the PF number is still read from them
    // below.
    QCOMPARE(g->colWidth(ColFestival), 0);
    QCOMPARE(g->colWidth(ColPfNumber), 0);

    // The stored month holds the numbers the grid shows.
    QCOMPARE(records(QStringLiteral("207603")), 3);
    for (int row : {2, 3, 6}) {
        // Grid rows 2, 3 and 6 are the three employees. Each is found in the stored month by its
        // PF number cell.
        ResultSet rs = db().query(QStringLiteral("SELECT fullname, salaryscale, poshak, mahangi, "
                                                 "totalsalary, bankipaune FROM tbl_SalaryRecord "
                                                 "WHERE pfnumber = ? AND dtrange = '207603'"),
                                  {g->textMatrix(row, ColPfNumber)});
        QVERIFY(!rs.eof());
        QCOMPARE(rs.text(0), g->textMatrix(row, ColName));
        const int cols[] = {ColSalary, ColUniform, ColDearness, ColGross, ColNetPay};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(rs.text(i + 1), NumberText(Val(g->textMatrix(row, cols[i]))));
    }
    QCOMPARE(g->textMatrix(3, ColSalary), QStringLiteral("30000.00"));
    QCOMPARE(g->textMatrix(2, ColUniform), QStringLiteral("500.00"));
    QCOMPARE(g->textMatrix(2, ColDearness), QStringLiteral("2000"));

    // Cell for cell what the core computes for the options on the window.
    const PayRun::Result expected = PayRun::run(db(), form->monthOptions());
    // The grid has one row more than the pay run: its header row.
    QCOMPARE(int(expected.rows.size()), g->rows() - 1);
    QCOMPARE(gridRow(g, 0), cellList(expected.headers));
    for (int i = 0; i < int(expected.rows.size()); ++i)
        QCOMPARE(gridRow(g, i + 1), cellList(expected.rows[size_t(i)].cells));

    // A second month with fewer staff leaves no row of the first behind.
    db().execute(QStringLiteral("DELETE FROM tbl_StaffInformation WHERE tDept = 'A'"));
    form->cmbEngMonth()->setCurrentIndex(Ashar + 1);
    fetch(form);
    QCOMPARE(g->rows(), 3);
    QCOMPARE(g->cellFontName(2, ColStation), QStringLiteral("Times New Roman"));
    QCOMPARE(g->cellFontName(1, ColStation), g->fontName());
    QCOMPARE(records(QStringLiteral("207604")), 1);
    // Storing the next month leaves the earlier month's records untouched.
    QCOMPARE(records(QStringLiteral("207603")), 3);
}

void TestSalaryForm::loadRestoresSettings() {
    Fixture f;
    // SthaniyaBhatta is NULL, and the load must still finish without a message.
    db().execute(QStringLiteral("INSERT INTO tbl_DefaultPrint (KasamSapati, SportsKosh, "
                                "MahangiBhatta, AtiriktaKar, PoshakBhatta, DashainKharcha, "
                                "BrittiBikash, EkPratiKar, KalyanKista, Awash, Bidhut, "
                                "SthaniyaBhatta, KalyanKosh, nNirbrittibharan) "
                                "VALUES (1, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0, NULL, 1, 1)"));
    db().execute(QStringLiteral("INSERT INTO tbl_DefaultYear (YEARVALUE) VALUES ('2078')"));
    db().execute(QStringLiteral("INSERT INTO tbl_MahangiBhatta (MahangiBhatta) VALUES (1500)"));
    // A stored switch is on: the dearness box must be ticked, its amount shown and still stored as
    // 1500.
    db().execute(QStringLiteral(
        "UPDATE tbl_DefaultValue SET DEFAULTVALUE = 1 WHERE SIRSHAK = 'MAHANGIBHATTA'"));
    db().execute(QStringLiteral("UPDATE tbl_DefaultValue SET DEFAULTVALUE = 1, MANVALUE = '10' "
                                "WHERE SIRSHAK = 'SPORTSPER'"));
    db().execute(
        QStringLiteral("UPDATE tblAccountantInfo SET tRasanScale = '74.70', bimaamt = 250"));
    frmTolvanemark* form = f.form();
    QCOMPARE(f.prompts.messages(), QStringList());

    QStringList ticked;
    for (QCheckBox* box : form->findChildren<QCheckBox*>())
        if (box->isChecked())
            ticked << box->objectName();
    ticked.sort();
    // Exactly these ten boxes: any box the load ticks or leaves unticked beyond them fails the
    // test.
    QCOMPARE(ticked, (QStringList{"chkBima", "chkDashainKharcha", "chkKalyanSanchayaKosh",
                                  "chkMahangiBhatta", "chkNirbrittibharan", "chkPrintEkPratiKar",
                                  "chkPrintKasamSapati", "chkPrintPoshakBhatta", "chkRasan",
                                  "chkSportsKar"}));
    QCOMPARE(form->txt_Year()->text(), QStringLiteral("2078"));
    auto* dearness = control<QLineEdit>(form, "txtMahangiBhatta");
    QVERIFY(dearness->isVisible());
    QCOMPARE(dearness->text(), QStringLiteral("1500"));
    QCOMPARE(storedDearness(), 1500.0);
    QCOMPARE(setting("MAHANGIBHATTA"), QStringLiteral("1/"));
    auto* percent = control<QLineEdit>(form, "txtSportsPer");
    QVERIFY(percent->isVisible());
    QCOMPARE(percent->text(), QStringLiteral("10"));
    // The stored "74.70" is shown as "74.7".
    QCOMPARE(control<QLineEdit>(form, "txtDarbandiRasan")->text(), QStringLiteral("74.7"));
    QCOMPARE(control<QLineEdit>(form, "txtBima")->text(), QStringLiteral("250"));

    // What the fetch stores comes back at the next load.
    WindowRegistry::unload<frmTolvanemark>();
    form = f.form();
    setYear(form, QStringLiteral("2079"));
    form->cmbEngMonth()->setCurrentIndex(Ashar);
    // Unticking the incentive before the fetch stores the switch as off. After the reload the
    // percent box is hidden and holds 0.
    control<QCheckBox>(form, "chkSportsKar")->setChecked(false);
    fetch(form);
    WindowRegistry::unload<frmTolvanemark>();
    form = f.form();
    QCOMPARE(form->txt_Year()->text(), QStringLiteral("2079"));
    QVERIFY(!control<QCheckBox>(form, "chkSportsKar")->isChecked());
    QVERIFY(!control<QLineEdit>(form, "txtSportsPer")->isVisible());
    QCOMPARE(control<QLineEdit>(form, "txtSportsPer")->text(), QStringLiteral("0"));
}

// A load that fails shows the lookup's message and the failure, and keeps the
// design values of everything after it.
void TestSalaryForm::loadStopsAtFailure() {
    Fixture f;
    db().execute(QStringLiteral("UPDATE tblAccountantInfo SET tRasanScale = NULL, bimaamt = 350"));
    db().execute(QStringLiteral("INSERT INTO tbl_DefaultYear (YEARVALUE) VALUES ('2080')"));
    frmTolvanemark* form = f.form();
    // The load shows the rate lookup's message, then the failure. The year, read before the rate,
    // is loaded. The insurance box keeps 200 although the row holds 350, because the load stopped
    // before reading it.
    QCOMPARE(f.prompts.messages(),
             (QStringList{"Fix Rasan Scale. Tools->Options->Accountant Information",
                          "Invalid use of Null"}));
    QCOMPARE(form->txt_Year()->text(), QStringLiteral("2080"));
    QCOMPARE(control<QLineEdit>(form, "txtDarbandiRasan")->text(), QString());
    QCOMPARE(control<QLineEdit>(form, "txtBima")->text(), QStringLiteral("200"));
}

void TestSalaryForm::unusableOfficeRationRateStopsTheMonth_data() {
    // The rate is stored as text ("Inf", "NaN", "1e999") or as a double. toldAtLoad is empty where
    // the load should say nothing.
    QTest::addColumn<QVariant>("rate");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("toldAtLoad");
    QTest::addColumn<QString>("toldAtFetch");
    const QString office = QStringLiteral(
        " in the office's daily ration rate: it holds \"%1\". Mend it in the office window "
        "(Accountant/Office Information), then run the month again.");
    QTest::newRow("Inf") << QVariant("Inf") << "Inf"
                         << "Overflow" + office.arg("Inf") << "Overflow" + office.arg("Inf");
    QTest::newRow("NaN") << QVariant("NaN") << "NaN"
                         << "Type mismatch" + office.arg("NaN")
                         << "Type mismatch" + office.arg("NaN");
    QTest::newRow("1e999") << QVariant("1e999") << "1e999"
                           << "Overflow" + office.arg("1e999") << "Overflow" + office.arg("1e999");
    // 1.7e308 reads as a number, so the load is silent, but the fetch reports an overflow and
    // shows the rate as "1.7E+308".
    QTest::newRow("1.7E+308") << QVariant(1.7e308) << "1.7E+308" << QString()
                              << "Overflow" + office.arg("1.7E+308");
}

// An office rate stored by another program that the month cannot pay ration
// at: the load tells it (and still reads the insurance), the box shows it as
// held, and the fetch stops naming it with nothing stored.
void TestSalaryForm::unusableOfficeRationRateStopsTheMonth() {
    QFETCH(QVariant, rate);
    QFETCH(QString, shown);
    QFETCH(QString, toldAtLoad);
    QFETCH(QString, toldAtFetch);
    Fixture f;
    f.addStaff(QStringLiteral("A"), QStringLiteral("/fd"));
    f.addStaff(QStringLiteral("A"), QStringLiteral("l;tf"));
    frmTolvanemark* form = f.form();
    form->cmbEngMonth()->setCurrentIndex(Ashar);
    // The first fetch stores two records at the fixture's good rate.
    fetch(form);
    QCOMPARE(records(QStringLiteral("207603")), 2);
    WindowRegistry::unload<frmTolvanemark>();

    db().execute(QStringLiteral("UPDATE tblAccountantInfo SET tRasanScale = ?, bimaamt = 250"),
                 {rate});
    // Raising every salary means a fetch that stored anything would be visible in
    // tbl_SalaryRecord.
    db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET nSalaryScale = 30000"));
    f.prompts.clear();
    form = f.form();
    QCOMPARE(f.prompts.messages(), toldAtLoad.isEmpty() ? QStringList() : QStringList{toldAtLoad});
    QCOMPARE(control<QLineEdit>(form, "txtDarbandiRasan")->text(), shown);
    QCOMPARE(control<QLineEdit>(form, "txtBima")->text(), QStringLiteral("250"));

    f.prompts.clear();
    const QStringList before = storedByFetch();
    form->cmbEngMonth()->setCurrentIndex(Ashar);
    fetch(form);
    QCOMPARE(f.prompts.messages(), QStringList{toldAtFetch});
    // The refused fetch stored nothing: the records, the year, the dearness and the settings are
    // all unchanged.
    QCOMPARE(storedByFetch(), before);

    // A month that pays no ration does not use the rate.
    f.prompts.clear();
    control<QCheckBox>(form, "chkRasan")->setChecked(false);
    fetch(form);
    QCOMPARE(f.prompts.messages(), QStringList());
    // With the ration off, the same fetch stores both records at the new salary of 30000.
    QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM tbl_SalaryRecord "
                                        "WHERE salaryscale = '30000'"))
                 .toInt(),
             2);
}

void TestSalaryForm::monthChecks_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<bool>("additionalTax");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("gridReset");
    // Index -1 leaves no month picked. That check comes first, so the grid keeps its earlier rows.
    QTest::newRow("no month") << -1 << "2076" << false << "Please enter valid month" << false;
    QTest::newRow("additional tax without amount")
        << Ashar << "2076" << true << "Please keep atirikta kar" << true;
    QTest::newRow("no year") << Ashar << "" << false << "Please enter Year" << true;
}

// A refused fetch stores nothing; past the month check it leaves the grid
// with its header and one empty row.
void TestSalaryForm::monthChecks() {
    QFETCH(int, month);
    QFETCH(QString, year);
    QFETCH(bool, additionalTax);
    QFETCH(QString, message);
    QFETCH(bool, gridReset);
    Fixture f;
    f.addStaff(QStringLiteral("A"), QStringLiteral("/fd"));
    frmTolvanemark* form = f.form();
    form->cmbEngMonth()->setCurrentIndex(Ashar);
    fetch(form);
    // Three rows: the header, branch heading A and its employee.
    QCOMPARE(form->MSFlexGrid1()->rows(), 3);
    // A salary of 1 would show in a stored record if the refused fetch wrote anything.
    db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET nSalaryScale = 1"));

    form->cmbEngMonth()->setCurrentIndex(month);
    setYear(form, year);
    control<QCheckBox>(form, "chkAtiriktaKar")->setChecked(additionalTax);
    // With insurance unticked, a reset grid leaves txtBima empty, and otherwise it still shows
    // 200.
    control<QCheckBox>(form, "chkBima")->setChecked(false);
    fetch(form);
    QCOMPARE(f.prompts.messages(), QStringList{message});
    QCOMPARE(form->MSFlexGrid1()->rows(), gridReset ? 2 : 3);
    QCOMPARE(form->MSFlexGrid1()->textMatrix(1, ColName), gridReset ? QString() : "A");
    QCOMPARE(control<QLineEdit>(form, "txtBima")->text(), gridReset ? QString() : "200");
    QCOMPARE(records(QStringLiteral("207603")), 1);
    QCOMPARE(db().scalar(QStringLiteral("SELECT salaryscale FROM tbl_SalaryRecord")).toString(),
             QStringLiteral("20680"));
    // The year stays 2076, so a refused fetch does not store the year it was given either.
    QCOMPARE(db().scalar(QStringLiteral("SELECT YEARVALUE FROM tbl_DefaultYear")).toString(),
             QStringLiteral("2076"));
}

void TestSalaryForm::optionHandlers() {
    Fixture f;
    frmTolvanemark* form = f.form();
    auto* rahat = control<QCheckBox>(form, "chkRahatChanda");
    auto* additional = control<QCheckBox>(form, "chkAtiriktaKar");

    // Additional tax cannot join relief; relief can join additional tax.
    QTest::mouseClick(rahat, Qt::LeftButton);
    QTest::mouseClick(additional, Qt::LeftButton);
    QCOMPARE(f.prompts.messages(),
             QStringList{QStringLiteral("Rahat and atirikta kar cannot be true at a time")});
    QVERIFY(!additional->isChecked());
    f.prompts.clear();
    rahat->setChecked(false);
    // In this order, relief joins additional tax without a message.
    additional->setChecked(true);
    rahat->setChecked(true);
    QCOMPARE(f.prompts.messages(), QStringList());

    // Insurance ticked again takes the office's amount back.
    auto* bima = control<QCheckBox>(form, "chkBima");
    auto* bimaAmount = control<QLineEdit>(form, "txtBima");
    // The 999 is overwritten with the office's 200 when the box is ticked again.
    bimaAmount->setText(QStringLiteral("999"));
    bima->setChecked(false);
    QVERIFY(!bimaAmount->isVisible());
    bima->setChecked(true);
    QVERIFY(bimaAmount->isVisible());
    QCOMPARE(bimaAmount->text(), QStringLiteral("200"));

    // The dearness amount is kept at every edit; without its switch it is 0.
    auto* dearnessOn = control<QCheckBox>(form, "chkMahangiBhatta");
    auto* dearness = control<QLineEdit>(form, "txtMahangiBhatta");
    // With the switch off, typing 15 leaves the box at 0, stores 0, and stores the switch as off
    // ("0/").
    QTest::keyClicks(dearness, QStringLiteral("15"));
    QCOMPARE(dearness->text(), QStringLiteral("0"));
    QCOMPARE(storedDearness(), 0.0);
    QCOMPARE(setting("MAHANGIBHATTA"), QStringLiteral("0/"));
    dearnessOn->setChecked(true);
    // Cleared first, so that typing 15 gives exactly 15 and not text added to the earlier value.
    dearness->clear();
    QTest::keyClicks(dearness, QStringLiteral("15"));
    QCOMPARE(storedDearness(), 15.0);
    QCOMPARE(setting("MAHANGIBHATTA"), QStringLiteral("1/"));
    dearnessOn->setChecked(false);
    QVERIFY(!dearness->isVisible());

    // The month's days follow the year typed, before and after the month is
    // picked; a year the calendar does not hold gives none.
    setYear(form, QStringLiteral("2077"));
    // For index 1 of year 2077 the calendar gives 32 days.
    form->cmbEngMonth()->setCurrentIndex(1);
    QCOMPARE(control<QLineEdit>(form, "txtRationDays")->text(), QStringLiteral("32"));
    // A year outside the calendar's range empties the days box, both on the year edit and when the
    // month is picked again, without any message.
    setYear(form, QStringLiteral("2150"));
    QCOMPARE(control<QLineEdit>(form, "txtRationDays")->text(), QString());
    emit form->cmbEngMonth()->activated(1);
    QCOMPARE(control<QLineEdit>(form, "txtRationDays")->text(), QString());
    QCOMPARE(f.prompts.messages(), QStringList());
}

// The days the form filled in for one year follow a new year, so that the
// fetch takes them; days the user typed stay as typed.
void TestSalaryForm::filledRationDaysFollowTheYear() {
    Fixture f;
    f.addStaff(QStringLiteral("A"), QStringLiteral("/fd"));
    // A month shorter in 2000 than in 2076.
    int month = -1;
    // Finds the first month that has fewer days in 2000 than in 2076, so that the days must change
    // when the year changes. month holds its combo index.
    for (int m = 1; m <= 12 && month < 0; ++m)
        if (BsDateConverter::BsDaysInMonth(2000, quint8(m)) <
            BsDateConverter::BsDaysInMonth(2076, quint8(m)))
            month = m - 1;
    QVERIFY(month >= 0);
    const auto days = [month](int year) {
        return QString::number(BsDateConverter::BsDaysInMonth(qint16(year), quint8(month + 1)));
    };
    frmTolvanemark* form = f.form();
    auto* box = control<QLineEdit>(form, "txtRationDays");
    setYear(form, QStringLiteral("2076"));
    form->cmbEngMonth()->setCurrentIndex(month);
    QCOMPARE(box->text(), days(2076));
    setYear(form, QStringLiteral("2000"));
    QCOMPARE(box->text(), days(2000));
    fetch(form);
    QCOMPARE(f.prompts.messages(), QStringList());
    // The key is "2000" followed by the two-digit month number: for index 2 it would be "200003".
    QCOMPARE(records(QStringLiteral("2000%1").arg(month + 1, 2, 10, QLatin1Char('0'))), 1);

    box->selectAll();
    // Days typed by the user stay at 20 when the year changes, and the fetch takes them without a
    // message.
    QTest::keyClicks(box, QStringLiteral("20"));
    setYear(form, QStringLiteral("2076"));
    QCOMPARE(box->text(), QStringLiteral("20"));
    fetch(form);
    QCOMPARE(f.prompts.messages(), QStringList());
}

// A month that cannot be stored keeps its earlier records; the user sees why
// and the sheet is still shown.
void TestSalaryForm::storeFailureIsShown() {
    Fixture f;
    f.addStaff(QStringLiteral("A"), QStringLiteral("/fd"));
    f.addStaff(QStringLiteral("A"), QStringLiteral("l;tf"));
    frmTolvanemark* form = f.form();
    form->cmbEngMonth()->setCurrentIndex(Ashar);
    fetch(form);
    // Aborts the insert for personal number 1002, the second staff row. The first row's record of
    // this fetch could go in before the abort.
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tbl_SalaryRecord "
                                "WHEN NEW.pfnumber = '1002' "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    // A new salary, so the refetch would replace both records if the store succeeded.
    db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET nSalaryScale = 30000"));
    fetch(form);
    QCOMPARE(f.prompts.messages().size(), 1);
    QVERIFY2(f.prompts.messages().at(0).contains(QStringLiteral("disk full")),
             qPrintable(f.prompts.messages().at(0)));
    QCOMPARE(form->MSFlexGrid1()->textMatrix(3, ColSalary), QStringLiteral("30000.00"));
    // Both records still hold 20680, so the row already written by the failed store did not stay.
    // The grid still shows the new 30000 above.
    QCOMPARE(records(QStringLiteral("207603")), 2);
    QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM tbl_SalaryRecord "
                                        "WHERE salaryscale = '20680'"))
                 .toInt(),
             2);
}

void TestSalaryForm::readOnlyFileAndFullDiskAreTold_data() {
    QTest::addColumn<Blocker>("blocker");
    // Text that every message in the test case must contain.
    QTest::addColumn<QString>("cause");
    QTest::newRow("read-only file") << Blocker::ReadOnlyFile << "cannot be written";
    QTest::newRow("full disk") << Blocker::FullDisk << "cannot grow";
    QTest::newRow("read-only folder") << Blocker::ReadOnlyFolder << "cannot be written";
    QTest::newRow("locked by another program") << Blocker::Locked << "(error 5)";
}

// The dearness box and the fetch each tell why nothing could be stored, the
// box shows the amount still stored, and the window goes on working once the
// file can be written again.
void TestSalaryForm::readOnlyFileAndFullDiskAreTold() {
    QFETCH(Blocker, blocker);
    QFETCH(QString, cause);
    Fixture f;
    f.addStaff(QStringLiteral("A"), QStringLiteral("/fd"));
    frmTolvanemark* form = f.form();
    form->cmbEngMonth()->setCurrentIndex(Ashar);
    fetch(form);
    QCOMPARE(records(QStringLiteral("207603")), 1);
    auto* dearness = control<QLineEdit>(form, "txtMahangiBhatta");
    control<QCheckBox>(form, "chkMahangiBhatta")->setChecked(true);
    QTest::keyClicks(dearness, QStringLiteral("7"));
    // 7 is stored before any blocker is put in place.
    QCOMPARE(storedDearness(), 7.0);
    f.prompts.clear();

    // The busy timeout is saved here and restored below.
    const int timeout = Db::busyTimeout();
    std::unique_ptr<Db> writable;
    std::unique_ptr<FileSizeLimit> full;
    std::unique_ptr<ReadOnlyFolder> folder;
    std::unique_ptr<Db> other;
    switch (blocker) {
    case Blocker::ReadOnlyFile:
        // Swaps the shared connection for a read-only one. The writable connection is kept so it
        // can be put back.
        writable = std::move(shared().cnDatabase);
        shared().cnDatabase = openReadOnlyFile(f.env.dbPath(), Settings::databasePassword());
        break;
    case Blocker::FullDisk:
        full = std::make_unique<FileSizeLimit>(1024);
        break;
    case Blocker::ReadOnlyFolder:
        folder = std::make_unique<ReadOnlyFolder>(f.env.dir());
        break;
    case Blocker::Locked:
        // A short busy timeout makes the lock fail quickly. The other connection's exclusive
        // transaction keeps this one from writing.
        Db::setBusyTimeout(100);
        other = Db::open(f.env.dbPath(), Settings::databasePassword());
        other->execute(QStringLiteral("BEGIN EXCLUSIVE"));
        break;
    }
    // Typing 5 makes "75", which cannot be stored; the box must fall back to the stored 7.
    QTest::keyClicks(dearness, QStringLiteral("5"));
    const QString shown = dearness->text();
    const QStringList typing = f.prompts.messages();
    f.prompts.clear();
    fetch(form);
    const QStringList fetching = f.prompts.messages();
    // Every blocker is released and the connection restored before the checks, because a failing
    // QCOMPARE returns at once and would leave the shared connection swapped.
    full.reset();
    folder.reset();
    if (other)
        other->execute(QStringLiteral("ROLLBACK"));
    other.reset();
    Db::setBusyTimeout(timeout);
    if (writable)
        shared().cnDatabase = std::move(writable);

    QCOMPARE(typing.size(), 1);
    QVERIFY(!fetching.isEmpty());
    for (const QString& m : typing + fetching) {
        QVERIFY2(m.contains(cause), qPrintable(m));
        // The message must name the cause, not the savepoint used inside the store.
        QVERIFY2(!m.contains(QLatin1String("savepoint")), qPrintable(m));
    }
    QVERIFY(!db().inTransaction());
    QCOMPARE(records(QStringLiteral("207603")), 1);
    QCOMPARE(storedDearness(), 7.0);
    QCOMPARE(shown.toDouble(), 7.0); // what is stored, not the 75 typed

    // Writable again: the next edit and fetch are stored.
    f.prompts.clear();
    // Typing 0 after 7 makes "70", which is now stored, and the month's fetch is taken again.
    QTest::keyClicks(dearness, QStringLiteral("0"));
    fetch(form);
    QCOMPARE(f.prompts.messages(), QStringList());
    QCOMPARE(storedDearness(), 70.0);
    QCOMPARE(records(QStringLiteral("207603")), 1);
}

// Each export button of a fetched month hands one new workbook to the
// spreadsheet program; the bank list leaves out no one with an account.
void TestSalaryForm::exportButtonsWriteWorkbooks() {
    Fixture f;
    Settings::setValue(Settings::ExportsFolder, f.env.dir() + QStringLiteral("/exports"));
    RecordingOpener opener;
    // The current opener is saved so the recording one can be replaced by it afterwards.
    WorkbookOpener* before = WorkbookOpener::current();
    WorkbookOpener::setCurrent(&opener);
    f.addStaff(QStringLiteral("A"), QStringLiteral("/fd"));
    f.addStaff(QStringLiteral("B"), QStringLiteral("xl/"));
    frmTolvanemark* form = f.form();
    setYear(form, QStringLiteral("2076"));
    form->cmbEngMonth()->setCurrentIndex(Ashar);
    fetch(form);
    for (const char* button : {"btnBharpai", "cmdPreview1", "cmdPreview", "cmdBankAcc"})
        QTest::mouseClick(control<XPButton>(form, button), Qt::LeftButton);
    WorkbookOpener::setCurrent(before);
    QVERIFY2(f.prompts.messages().isEmpty(),
             qPrintable(f.prompts.messages().join(QLatin1Char('|'))));
    QCOMPARE(opener.opened.size(), 4);
    for (const QString& path : opener.opened)
        QVERIFY2(QFileInfo(path).size() > 0, qPrintable(path));
    // Four different paths, so no button wrote over another's workbook.
    QCOMPARE(QSet<QString>(opener.opened.begin(), opener.opened.end()).size(), 4);
}

void TestSalaryForm::typedOptionsRefused_data() {
    QTest::addColumn<QString>("box");
    // Empty when the box is used without any switch.
    QTest::addColumn<QStringList>("ticks"); // the option boxes that put the box to use
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const auto year = [](const char* shown) {
        return QStringLiteral("The year must be a year of four digits from 2000 to 2083: \"%1\".")
            .arg(QLatin1String(shown));
    };
    QTest::newRow("year -1") << "txt_Year" << QStringList() << "-1" << year("-1");
    QTest::newRow("year in letters") << "txt_Year" << QStringList() << "abcd" << year("abcd");
    // The box takes four characters.
    QTest::newRow("year 99999") << "txt_Year" << QStringList() << "99999" << year("9999");
    QTest::newRow("ration days 1e16")
        << "txtRationDays" << QStringList() << "1e16"
        << "The ration days must be a whole number of days from 0 to 31: \"1e16\".";
    QTest::newRow("ration days past the month")
        << "txtRationDays" << QStringList() << "32"
        << "The ration days must be a whole number of days from 0 to 31: \"32\".";
    QTest::newRow("insurance 1e999")
        << "txtBima" << QStringList() << "1e999"
        << "The insurance amount must be a number of 0 or more: \"1e999\".";
    QTest::newRow("dearness below 0")
        << "txtMahangiBhatta" << QStringList{"chkMahangiBhatta"} << "-50"
        << "The dearness allowance must be a number of 0 or more: \"-50\".";
    QTest::newRow("incentive percent past 100")
        << "txtSportsPer" << QStringList() << "101"
        << "The incentive percent must be a number from 0 to 100: \"101\".";
    // The same box gives a different refusal depending on whether the percentage or the amount
    // option is ticked.
    QTest::newRow("additional tax percent in letters")
        << "txtAtiriktaKar" << QStringList{"chkAtiriktaKar", "optPercentage"} << "abc"
        << "The additional tax percent must be a number from 0 to 100: \"abc\".";
    QTest::newRow("additional tax amount 1e999")
        << "txtAtiriktaKar" << QStringList{"chkAtiriktaKar", "optRakam"} << "1e999"
        << "The additional tax amount must be a number of 0 or more: \"1e999\".";
    QTest::newRow("memorial trust below 0")
        << "txtSmarakGuthi" << QStringList{"chkSmarakGuthi"} << "-1"
        << "The memorial trust amount must be a number of 0 or more: \"-1\".";
    QTest::newRow("uniform in letters")
        << "txtPoshakBhatta" << QStringList{"chkPrintPoshakBhatta"} << "abc"
        << "The uniform allowance must be a number of 0 or more: \"abc\".";
}

// A month option or year the pay cannot use names its box and keeps the focus
// there; the month's records and the settings stay as the last run stored
// them, and the pay run computes what it computed before.
void TestSalaryForm::typedOptionsRefused() {
    QFETCH(QString, box);
    QFETCH(QStringList, ticks);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Fixture f;
    f.addStaff(QStringLiteral("A"), QStringLiteral("/fd"));
    f.addStaff(QStringLiteral("B"), QStringLiteral("xl/"), 30000);
    // The incentive percent shows when the incentive was on at the last run.
    db().execute(QStringLiteral("UPDATE tbl_DefaultValue SET DEFAULTVALUE = 1, MANVALUE = '10' "
                                "WHERE SIRSHAK = 'SPORTSPER'"));
    frmTolvanemark* form = f.form();
    setYear(form, QStringLiteral("2076"));
    form->cmbEngMonth()->setCurrentIndex(Ashar);
    fetch(form);
    QCOMPARE(f.prompts.messages(), QStringList());
    // The options, sheet, stored tables and first grid row after a good fetch; each is compared
    // after the refused fetch.
    const MonthOptions before = form->monthOptions();
    const QList<QStringList> sheet = sheetRows(PayRun::run(db(), before));
    const QStringList stored = storedByFetch();
    const QStringList grid = gridRow(form->MSFlexGrid1(), 1);

    for (const QString& tick : ticks)
        control<QAbstractButton>(form, tick)->setChecked(true);
    // A switch is stored as it is shown (the dearness): the refused fetch
    // stores nothing after it.
    const QStringList ticked = storedByFetch();
    auto* typedBox = control<QLineEdit>(form, box);
    typedBox->setFocus();
    typedBox->selectAll();
    QTest::keyClicks(typedBox, typed);
    fetch(form);
    QCOMPARE(f.prompts.messages(), QStringList{message});
    QCOMPARE(form->focusWidget(), typedBox);
    // The refused box keeps the focus with its whole text selected, ready to be typed over.
    QCOMPARE(typedBox->selectedText(), typedBox->text());
    QCOMPARE(storedByFetch(), ticked);
    QCOMPARE(gridRow(form->MSFlexGrid1(), 1), grid); // the sheet shown stays

    // The earlier options still compute the same sheet.
    const PayRun::Result again = PayRun::run(db(), before);
    QCOMPARE(sheetRows(again), sheet);
    QCOMPARE(storedByFetch(), stored);
}

// The incentive switched on here (it was off at the last run): its percent
// shows, and letters in it are refused with the focus in the box.
void TestSalaryForm::refusedIncentiveTakesTheFocus() {
    Fixture f;
    f.addStaff(QStringLiteral("A"), QStringLiteral("/fd"));
    frmTolvanemark* form = f.form();
    // Focus checks need an active window, so the test waits until the window is active.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    auto* percent = control<QLineEdit>(form, "txtSportsPer");
    QVERIFY(!percent->isVisible());
    setYear(form, QStringLiteral("2076"));
    form->cmbEngMonth()->setCurrentIndex(Ashar);
    auto* incentive = control<QCheckBox>(form, "chkSportsKar");
    QTest::mouseClick(incentive, Qt::LeftButton);
    QVERIFY(percent->isVisible());
    percent->setFocus();
    percent->selectAll();
    QTest::keyClicks(percent, QStringLiteral("abc"));
    fetch(form);
    QCOMPARE(f.prompts.messages(),
             QStringList{
                 QStringLiteral("The incentive percent must be a number from 0 to 100: \"abc\".")});
    // QTRY_VERIFY retries until the focus arrives, since it may not be in the box as soon as the
    // fetch returns.
    QTRY_VERIFY(percent->hasFocus());
    QCOMPARE(percent->selectedText(), QStringLiteral("abc"));
    // No record of the month was stored.
    QCOMPARE(records(QStringLiteral("207603")), 0);
    QTest::mouseClick(incentive, Qt::LeftButton);
    QVERIFY(!percent->isVisible());
}

// The receipt and the workbooks find and title the month by its year: one
// that is none is refused, and no workbook is written.
void TestSalaryForm::yearIsReadWhereItIsUsed() {
    Fixture f;
    const QString exports = f.env.dir() + QStringLiteral("/exports");
    Settings::setValue(Settings::ExportsFolder, exports);
    RecordingOpener opener;
    WorkbookOpener* before = WorkbookOpener::current();
    WorkbookOpener::setCurrent(&opener);
    f.addStaff(QStringLiteral("A"), QStringLiteral("/fd"));
    frmTolvanemark* form = f.form();
    setYear(form, QStringLiteral("2076"));
    form->cmbEngMonth()->setCurrentIndex(Ashar);
    fetch(form);
    // A snapshot of the print settings, which none of the refused buttons may change.
    const QStringList print = tableRows(QStringLiteral("tbl_DefaultPrint"));
    setYear(form, QStringLiteral("20x7"));
    for (const char* button : {"btnBharpai", "cmdPreview1", "cmdReceipt"})
        QTest::mouseClick(control<XPButton>(form, button), Qt::LeftButton);
    WorkbookOpener::setCurrent(before);
    const QString refusal =
        QStringLiteral("The year must be a year of four digits from 2000 to 2083: \"20x7\".");
    // One refusal for each of the three buttons, each naming the typed year.
    QCOMPARE(f.prompts.messages(), (QStringList{refusal, refusal, refusal}));
    QCOMPARE(form->focusWidget(), form->txt_Year());
    QVERIFY(opener.opened.isEmpty());
    // The exports folder holds no file.
    QVERIFY(QDir(exports).isEmpty());
    QCOMPARE(tableRows(QStringLiteral("tbl_DefaultPrint")), print);
    // The refused receipt button does not load the receipt window.
    QVERIFY(!WindowRegistry::isLoaded<frmPrintReceipt>());
}

QTEST_MAIN(TestSalaryForm)
#include "tst_salaryform.moc"
