/*
 * Drives the salary record windows through their controls against a database seeded afresh for
 * each test, and checks what they show against the rows that PayRun stores. init builds a new
 * GuiTestEnv and inserts three staff, a ration rate and accountant settings. Each test then stores
 * one or more months with runMonth, opens a window through WindowRegistry, fills boxes and clicks
 * buttons. It compares the boxes and grid cells with storedRecord's copy of the same row.
 * ScriptedPrompts records every message a window raises, so a test can require that no message
 * appears or that one exact message does. cleanup closes and deletes every window before the
 * environment goes.
 */
#include "GuiControls.h"
#include "GuiTestEnv.h"

#include "controls/XPButton.h"
#include "platform/Db.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/ui/WindowRegistry.h"
#include "ration/ui/frmDisplayMultipleRationInfo.h"
#include "ration/ui/frmRasanBhuktani.h"
#include "salary/MonthOptions.h"
#include "salary/PayRun.h"
#include "salary/ui/frmPrintReceipt.h"
#include "salary/ui/frmSalaryRecords.h"
#include "salary/ui/frmTolvanemark.h"
#include "salary/ui/frm_SalaryDetail.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace PaySheet;

namespace {

// Month names as the combo boxes list them, kept in the stored text form; tests select months by
// these strings or compare grid cells and boxes with them.
const QString Baisakh = QStringLiteral("a}zfv");
const QString Ashar = QStringLiteral("c;f/");
const QString Shrawan = QStringLiteral(";fpg");
const QString Chaitra = QStringLiteral("r}t");
// Positions in the salary window's month list. Selecting index 2 gives the month key 207603 for
// year 2076, as receiptShowsStoredMonth checks.
const int AsharIndex = 2;
const int ShrawanIndex = 3;

// The post and name as the staff register stores them: apostrophes escaped.
const QString StoredPost = QStringLiteral("k@#$=c=");
const QString StoredName = QStringLiteral("xl/ k@#$=");

// A staff row paid as the pay run's worked example.
void addStaff(int id, const QString& storedName, const QString& engName,
              const QString& branch = QStringLiteral("zfvf"), const QString& skaj = "0",
              const QString& station = QStringLiteral("KATHMANDU")) {
    // Personal number is 1000 + id, so staff 1 is 1001, and nOrder is the id itself, which the
    // sheet's serial search relies on. Scale, grade, days and the remaining amounts are fixed for
    // every row; only the name, branch, skaj and station vary.
    db().execute(
        QStringLiteral("INSERT INTO tbl_StaffInformation (nId, nPersonalNumber, tName, tEngName, "
                       "tPost, tDept, nOrder, skaj, tdarbandi, nSalaryScale, nOldGrade, nNewGrade, "
                       "nDays, sarbadhikbimarakam, BimaNo, RationDay, nKasamSapati, "
                       "nFifteenPercentTax) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 20680, 0, 1378, 30, "
                       "'200', '10', '30', 1000, 250)"),
        {id, 1000 + id, storedName, engName, StoredPost, branch, id, skaj, station});
}

// Stores one month of year 2076 for every staff row. The ration scale 74.7 matches the accountant
// row that init inserts. The dearness amount is switchable so that two stored months can be told
// apart.
PayRun::Result runMonth(const QString& month, const QString& dearness = QStringLiteral("2000")) {
    MonthOptions o;
    o.txt_Year = QStringLiteral("2076");
    o.cmbEngMonth = month;
    o.txtDarbandiRasan = QStringLiteral("74.7");
    o.chkMahangiBhatta = true;
    o.txtMahangiBhatta = dearness;
    // A failed or unstored run aborts the whole test binary, because every later comparison would
    // read an empty record.
    PayRun::Result r = PayRun::run(db(), o);
    if (!r.computed || !r.storeError.isEmpty())
        qFatal("pay run failed: %s", qPrintable(r.messages.join(';') + r.storeError));
    return r;
}

// Every column of a stored record as text, read apart from the windows.
QHash<QString, QString> storedRecord(const QString& pf, const QString& monthKey) {
    // Reads only the row the result set stands on. When no record matches, eof holds at once and
    // the hash stays empty, which the tests check with isEmpty.
    QHash<QString, QString> row;
    ResultSet rs = db().query(
        QStringLiteral("SELECT * FROM tbl_SalaryRecord WHERE pfnumber = ? AND dtrange = ?"),
        {pf, monthKey});
    for (int i = 0; !rs.eof() && i < rs.columnCount(); ++i)
        row.insert(rs.columnName(i), rs.text(i));
    return row;
}

// Text of the named line edit in `window`; the receipt and detail tests compare it field by field
// with the stored record.
QString box(QWidget* window, const QString& name) {
    return control<QLineEdit>(window, name)->text();
}

// Clicks at the button's centre with no modifiers, so the press lands inside the button and fires
// it.
void click(XPButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// The salary window after a fetch of the month at `monthIndex` of its list
// (-1: none chosen, which fetches nothing).
frmTolvanemark* salaryWindow(int monthIndex) {
    // Takes the registry's salary window, shows it, and sets year 2076 and the month index. Index
    // -1 leaves no month chosen and skips the fetch.
    frmTolvanemark* f = WindowRegistry::window<frmTolvanemark>();
    f->showNormal();
    f->txt_Year()->setText(QStringLiteral("2076"));
    f->cmbEngMonth()->setCurrentIndex(monthIndex);
    if (monthIndex >= 0) {
        click(control<XPButton>(f, "cmdjGetEmp"));
        // A fetched sheet has exactly ColCount columns; any other count means the fetch did not
        // run, and the test aborts.
        if (f->MSFlexGrid1()->cols() != ColCount)
            qFatal("the salary window did not fetch");
    }
    return f;
}

// The grid row whose English name is `name`; -1 for none.
int rowOf(const FlexGrid* g, const QString& name) {
    // Starts at row 1 because row 0 holds the column headings.
    for (int r = 1; r < g->rows(); ++r)
        if (g->textMatrix(r, ColEngName) == name)
            return r;
    return -1;
}

} // namespace

// Each slot runs between init and cleanup, so every test starts with an empty database and no
// windows loaded. The _data slots feed their named slot one row at a time.
class TestSalaryRecordForms : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void receiptShowsStoredMonth();
    void receiptPrintsToPdf();
    void receiptButtonWithoutMonth();
    void receiptNumberNobodyHas_data();
    void receiptNumberNobodyHas();
    void detailShowsStoredMonth();
    void historyListsMonthsAndOpensDetail();
    void historyNotFound();
    void historyYearsAreRead_data();
    void historyYearsAreRead();
    void historyShowsTheNameAsStored();
    void sheetSearches_data();
    void sheetSearches();
    void rationDoubleClick();

private:
    // Owns the test environment for one test; init replaces it and cleanup resets it last.
    std::unique_ptr<GuiTestEnv> m_env;
};

void TestSalaryRecordForms::init() {
    m_env = std::make_unique<GuiTestEnv>();
    // Runs before any insert, since the inserts below need the tables ready.
    m_env->upgradeAll();
    addStaff(1, StoredName, QStringLiteral("Hari Prasad"));
    addStaff(2, QStringLiteral("/fd"), QStringLiteral("Ram"));
    // Staff 3 is the only row with skaj "1", a branch other than the default and station POKHARA.
    // rationDoubleClick depends on it to reach the deputation message.
    addStaff(3, QStringLiteral("gfd 3"), QStringLiteral("Staff 3"), QStringLiteral("jg"), "1",
             QStringLiteral("POKHARA"));
    // Rate for staff 3's station. The deputation message shows it as 152.5, trailing zero dropped.
    db().execute(QStringLiteral("INSERT INTO tbl_RationMaster (district, rationamt) VALUES (?, ?)"),
                 {"POKHARA", "152.50"});
    // One accountant row, whose ration scale 74.7 agrees with runMonth's and whose bima amount is
    // 200.
    db().execute(QStringLiteral("INSERT INTO tblAccountantInfo (tOfficeCode, tRasanScale, "
                                "bimaamt) VALUES ('27', '74.7', '200')"));
}

void TestSalaryRecordForms::cleanup() {
    // Fails the test if any window refuses to unload.
    QVERIFY(WindowRegistry::unloadAll());
    // Deferred deletes run now, so no unloaded window is still alive when the states are cleared
    // and the environment is destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowRegistry::clearStates();
    m_env.reset();
}

// The receipt reads the month key at each fetch, finds the typed number with
// blanks around it, and keeps the last receipt when a fetch finds nothing.
void TestSalaryRecordForms::receiptShowsStoredMonth() {
    // Only Shrawan goes through PayRun here, with dearness 2500, so that its receipt at key 207604
    // can be told from the Ashar one by txtmahangi.
    runMonth(Shrawan, QStringLiteral("2500"));
    ScriptedPrompts sp;
    frmTolvanemark* form = salaryWindow(AsharIndex);
    // The fetch of Ashar raises no message.
    QVERIFY(sp.shown().isEmpty());
    click(control<XPButton>(form, "cmdReceipt"));
    // Key = year + two-digit month: 2076 and index 2 give 207603.
    QCOMPARE(shared().strMonthKey, QStringLiteral("207603"));
    auto* w = WindowRegistry::loaded<frmPrintReceipt>();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Print Receipt"));
    QCOMPARE(control<QLabel>(w, "lblFieldLabel(19)")->text(), QStringLiteral("/fxt"));
    // Opening the receipt fills no amount until a number is fetched.
    QCOMPARE(box(w, "txtbankipaune"), QString()); // nothing fetched yet

    // The blanks around 1001 are typed on purpose; the fetch must still find personal number 1001.
    QTest::keyClicks(control<QLineEdit>(w, "txtPf"), QStringLiteral(" 1001 "));
    click(control<XPButton>(w, "cmdjGetEmp"));
    const auto rec = storedRecord("1001", "207603");
    QVERIFY(!rec.isEmpty());
    // The post and name shown differ from the StoredPost and StoredName texts in the register, so
    // this compares with the display form, not the stored one.
    QCOMPARE(box(w, "txtfullname"), QStringLiteral("k'=c= xl/ k'="));
    QCOMPARE(box(w, "txtpfnumber"), QStringLiteral("1001"));
    QCOMPARE(box(w, "txtdistmonth"), QStringLiteral("2076.c;f/"));
    const QList<std::pair<const char*, const char*>> amounts{{"txtbankipaune", "bankipaune"},
                                                             {"txtsalaryscale", "salaryscale"},
                                                             {"txtgrade", "grade"},
                                                             {"txtpfamt", "pfamt"},
                                                             {"txtmahangi", "mahangi"},
                                                             {"txtRation", "rationamt"},
                                                             {"txttotalsalary", "totalsalary"},
                                                             {"txtpfsapati", "pfsapati"},
                                                             {"txtBimaKThap", "bima"},
                                                             {"txtjammakatti", "jammakatti"}};
    // Each amount box shows the "?=" prefix followed by the stored column's text, unrounded.
    for (const auto& [field, column] : amounts)
        QCOMPARE(box(w, field), QStringLiteral("?=") + rec.value(column));
    // Fixed values as well as agreement with the record, so a record holding wrong amounts cannot
    // pass by matching itself.
    QCOMPARE(box(w, "txtBimaK"), QStringLiteral("?=200"));
    QCOMPARE(box(w, "txtBimaKThap"), QStringLiteral("?=400"));
    QCOMPARE(box(w, "txtDay"), rec.value("rationday"));
    // Guards against an empty stored bankipaune, which would make the loop above compare "?=" with
    // "?=".
    QVERIFY(box(w, "txtbankipaune") != QStringLiteral("?="));

    // No record: the receipt shown stays (the message: receiptNumberNobodyHas).
    control<QLineEdit>(w, "txtPf")->setText(QStringLiteral("4711"));
    // 4711 is nobody's number; the boxes keep staff 1001's receipt.
    click(control<XPButton>(w, "cmdjGetEmp"));
    QCOMPARE(box(w, "txtpfnumber"), QStringLiteral("1001"));
    // Exactly one message for the failed fetch; its wording is checked in receiptNumberNobodyHas.
    QCOMPARE(sp.messages().size(), 1);
    sp.clear();

    // The history's month key is taken at the next fetch.
    shared().strMonthKey = QStringLiteral("207604");
    control<QLineEdit>(w, "txtPf")->setText(QStringLiteral("1002"));
    click(control<XPButton>(w, "cmdjGetEmp"));
    QCOMPARE(box(w, "txtdistmonth"), QStringLiteral("2076.;fpg"));
    QCOMPARE(box(w, "txtfullname"), QStringLiteral("k'=c= /fd"));
    // 2500 is the dearness Shrawan was run with, so this proves the 207604 record was read.
    QCOMPARE(box(w, "txtmahangi"), QStringLiteral("?=2500"));
    QVERIFY(sp.shown().isEmpty());

    // The button again only brings the receipt forward with what it shows.
    click(control<XPButton>(form, "cmdReceipt"));
    // The same window object is returned, not a fresh one.
    QCOMPARE(WindowRegistry::loaded<frmPrintReceipt>(), w);
    QCOMPARE(box(w, "txtdistmonth"), QStringLiteral("2076.;fpg"));
}

// Prints a fetched receipt through a scripted printer answer into a temporary PDF file.
void TestSalaryRecordForms::receiptPrintsToPdf() {
    runMonth(Ashar);
    shared().strMonthKey = QStringLiteral("207603");
    auto* w = WindowRegistry::show<frmPrintReceipt>();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    control<QLineEdit>(w, "txtPf")->setText(QStringLiteral("1001"));
    click(control<XPButton>(w, "cmdjGetEmp"));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("receipt.pdf"));
    ScriptedPrompts sp;
    // The next print dialog is answered with a file target at `pdf`.
    sp.answerPrinter(pdf);
    QTest::mouseClick(control<QToolButton>(w, "cmdPrint"), Qt::LeftButton);
    // No answer left unused, so the print dialog really was asked for.
    QCOMPARE(sp.pendingAnswers(), 0);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // "%PDF-" is the header every PDF file begins with; the size check rules out an empty
    // document.
    QVERIFY(file.read(5).startsWith("%PDF-"));
    QVERIFY(file.size() > 1000);
}

// Without a month the key is the year alone, for which nothing is stored.
void TestSalaryRecordForms::receiptButtonWithoutMonth() {
    // Ashar is stored, but the window's key will be "2076" alone, which matches no record.
    runMonth(Ashar);
    frmTolvanemark* form = salaryWindow(-1);
    click(control<XPButton>(form, "cmdReceipt"));
    // With index -1 the key has no month digits.
    QCOMPARE(shared().strMonthKey, QStringLiteral("2076"));
    auto* w = WindowRegistry::loaded<frmPrintReceipt>();
    control<QLineEdit>(w, "txtPf")->setText(QStringLiteral("1001"));
    ScriptedPrompts sp;
    click(control<XPButton>(w, "cmdjGetEmp"));
    // The fetch fills nothing and reports the number instead.
    QCOMPARE(box(w, "txtpfnumber"), QString());
    QCOMPARE(sp.messages(), QStringList{QStringLiteral("No employee has the personal number "
                                                       "\"1001\" in the salary records of this "
                                                       "month.")});
}

// Each row gives what is typed into txtPf and how the message quotes it.
void TestSalaryRecordForms::receiptNumberNobodyHas_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letters") << "abc"
                             << "abc";
    QTest::newRow("negative") << "-1001"
                              << "-1001";
    QTest::newRow("nobody's") << " 4711 "
                              << "4711";
    // An empty box still runs the look-up and quotes an empty number.
    QTest::newRow("empty") << ""
                           << "";
}

// A number that finds no record of the month says so and sends the user back
// to the number; nothing is filled.
void TestSalaryRecordForms::receiptNumberNobodyHas() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    runMonth(Ashar);
    shared().strMonthKey = QStringLiteral("207603");
    auto* w = WindowRegistry::show<frmPrintReceipt>();
    w->activateWindow();
    // The box can only take focus back once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(w));
    auto* pf = control<QLineEdit>(w, "txtPf");
    // Typed key by key so the box holds exactly `typed`.
    QTest::keyClicks(pf, typed);
    ScriptedPrompts sp;
    click(control<XPButton>(w, "cmdjGetEmp"));
    QCOMPARE(sp.messages(),
             QStringList{QStringLiteral("No employee has the personal number \"%1\" in the "
                                        "salary records of this month.")
                             .arg(shown)});
    QCOMPARE(box(w, "txtpfnumber"), QString());
    // Waits, because the focus may return only after the message is dismissed.
    QTRY_VERIFY(pf->hasFocus());
    // The whole typed text is selected, blanks included, so the user can type over it.
    QCOMPARE(pf->selectedText(), typed);
}

// Opens the detail window from the shared key and personal number, with no fetch button involved.
void TestSalaryRecordForms::detailShowsStoredMonth() {
    runMonth(Ashar);
    // Blanks on both shared values; the window must still find 1001 at 207603.
    shared().strMonthKey = QStringLiteral(" 207603");
    shared().strPfNumber = QStringLiteral("1001 ");
    auto* w = WindowRegistry::show<frm_SalaryDetail>();
    QCOMPARE(w->windowTitle(), QStringLiteral("Detail Previous Salary Record"));
    // The name shows in its display form, as on the receipt.
    QCOMPARE(box(w, "txtfullname"), QStringLiteral("xl/ k'="));
    QCOMPARE(box(w, "txtrank"), QStringLiteral("k'=c="));
    QCOMPARE(box(w, "txtdistmonth"), Ashar);
    // Year and month are shown apart, taken from the one key 207603.
    QCOMPARE(box(w, "txtdistyear"), QStringLiteral("2076"));
    const auto rec = storedRecord("1001", "207603");
    QVERIFY(!rec.isEmpty());
    const QList<std::pair<const char*, const char*>> amounts{
        {"txtbankipaune", "bankipaune"}, {"txtsalaryscale", "salaryscale"},
        {"txtpfthap", "pfthap"},         {"txtfiftpercenttax", "fiftpercenttax"},
        {"txtRation", "rationamt"},      {"txttotalsalary", "totalsalary"},
        {"txtjammakatti", "jammakatti"}};
    for (const auto& [field, column] : amounts)
        QCOMPARE(box(w, field), QStringLiteral("?=") + rec.value(column));
    QCOMPARE(box(w, "txtDay"), rec.value("rationday"));
    // Field label set from code; checked as the text stored for that label.
    QCOMPARE(control<QLabel>(w, "lblFieldLabel(21)")->text(), QStringLiteral("cltl/St s/"));

    // Reopened for a month not stored: every box empty, no message.
    ScriptedPrompts sp;
    // The detail must be unloaded and deleted before show, otherwise show would return the old
    // window with its old boxes.
    QVERIFY(WindowRegistry::unload<frm_SalaryDetail>());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    shared().strMonthKey = QStringLiteral("207609");
    w = WindowRegistry::show<frm_SalaryDetail>();
    // Every line edit in the reopened window, not only the amount boxes, must be empty for the
    // unstored month 207609.
    for (const QLineEdit* field : w->findChildren<QLineEdit*>())
        QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName()));
    QVERIFY(sp.shown().isEmpty());
}

// Three stored months list in month order with their totals; a double-click
// on a month's detail cell opens that month.
void TestSalaryRecordForms::historyListsMonthsAndOpensDetail() {
    // Months are run out of calendar order, Shrawan before Baisakh, so the grid's order cannot
    // come from insertion order.
    runMonth(Shrawan, QStringLiteral("2500"));
    runMonth(Baisakh);
    runMonth(Ashar);
    ScriptedPrompts sp;
    auto* w = WindowRegistry::show<frmSalaryRecords>();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->windowTitle(), QStringLiteral("Salary Records"));
    // The years start from the year of the last pay run; the month boxes start with nothing
    // chosen.
    QCOMPARE(control<QLineEdit>(w, "txt_Yearfm")->text(),
             QStringLiteral("2076")); // the last year used
    QCOMPARE(control<QLineEdit>(w, "txt_yearto")->text(), QStringLiteral("2076"));
    QCOMPARE(control<QComboBox>(w, "cmbEngMonthfm")->currentIndex(), -1);
    FlexGrid* g = control<FlexGrid>(w, "MSFlexGrid1");
    // Before any fetch: two fixed rows and one empty body row.
    QCOMPARE(g->rows(), 3);
    QCOMPARE(g->fixedRows(), 2);

    QTest::keyClicks(control<QLineEdit>(w, "txtPf"), QStringLiteral("1001"));
    control<QComboBox>(w, "cmbEngMonthfm")->setCurrentText(Baisakh);
    control<QComboBox>(w, "cmbEngMonthTo")->setCurrentText(Chaitra);
    click(control<XPButton>(w, "cmdjGetEmp"));
    QVERIFY(sp.shown().isEmpty());
    // 2 fixed rows + 3 months + 1 total row = 6.
    QCOMPARE(g->rows(), 6);
    QCOMPARE(g->cols(), 9);
    // Row 0 is hidden at height 0, leaving row 1 as the visible heading.
    QCOMPARE(g->rowHeight(0), 0);
    QCOMPARE(g->textMatrix(1, 2), QStringLiteral("dlxgf"));
    // Column 7 is hidden at width 0.
    QCOMPARE(g->colWidth(7), 0);
    QCOMPARE(control<QLabel>(w, "lblName")->text(), QStringLiteral("gfdM xl/ k'="));
    // The fetch also records the number in the shared state for the detail window.
    QCOMPARE(shared().strPfNumber, QStringLiteral("1001"));
    const QStringList months{Baisakh, Ashar, Shrawan};
    double gross = 0;
    for (int i = 0; i < 3; ++i) {
        // Body rows start at 2, after the two fixed rows.
        const int r = 2 + i;
        // Column 8 holds the two-digit month, so "2076" + it is the record key; for the Ashar row
        // (row 3) that is 207603.
        const auto rec = storedRecord("1001", QStringLiteral("2076") + g->textMatrix(r, 8));
        QCOMPARE(g->textMatrix(r, 0), QString::number(i + 1));
        QCOMPARE(g->textMatrix(r, 2), months[i]);
        QCOMPARE(g->textMatrix(r, 3), rec.value("totalsalary"));
        QCOMPARE(g->textMatrix(r, 5), rec.value("bankipaune"));
        QCOMPARE(g->textMatrix(r, 6), QStringLiteral("lj:t[t"));
        // Sums the shown totals so the total row can be checked against them.
        gross += g->textMatrix(r, 3).toDouble();
    }
    QCOMPARE(g->textMatrix(5, 2), QStringLiteral("hDdf"));
    // The total row (row 5) holds the sum of the three totals, compared as numbers.
    QCOMPARE(g->textMatrix(5, 3).toDouble(), gross);

    // Only the detail column opens the month.
    doubleClickCell(g, 3, 5);
    // Row 3, column 5 is a month's row but not its detail cell, so no detail window opens.
    QVERIFY(!WindowRegistry::isLoaded<frm_SalaryDetail>());
    // Row 3, column 6 is Ashar's detail cell; the double-click sets the key to 207603 and opens
    // the detail.
    doubleClickCell(g, 3, 6);
    QCOMPARE(shared().strMonthKey, QStringLiteral("207603"));
    auto* detail = WindowRegistry::loaded<frm_SalaryDetail>();
    QVERIFY(detail && detail->isVisible());
    QCOMPARE(box(detail, "txtdistmonth"), Ashar);
    QCOMPARE(box(detail, "txttotalsalary"),
             QStringLiteral("?=") + storedRecord("1001", "207603").value("totalsalary"));
    // While it is open, another month only brings it forward unchanged.
    doubleClickCell(g, 4, 6);
    // Row 4 (Shrawan) still sets the key to 207604, but the open detail window keeps Ashar.
    QCOMPARE(shared().strMonthKey, QStringLiteral("207604"));
    QCOMPARE(WindowRegistry::loaded<frm_SalaryDetail>(), detail);
    QCOMPARE(box(detail, "txtdistmonth"), Ashar);

    // A second, shorter fetch replaces the whole grid.
    control<QComboBox>(w, "cmbEngMonthTo")->setCurrentText(Baisakh);
    // With Baisakh to Baisakh, the result is 2 fixed rows, Baisakh and the total: 4 rows, and the
    // old rows are gone.
    click(control<XPButton>(w, "cmdjGetEmp"));
    QCOMPARE(g->rows(), 4);
    QCOMPARE(g->textMatrix(2, 2), Baisakh);
    QCOMPARE(g->textMatrix(3, 2), QStringLiteral("hDdf"));
    QVERIFY(sp.shown().isEmpty());
}

// Only Ashar is stored for staff 1001.
void TestSalaryRecordForms::historyNotFound() {
    runMonth(Ashar);
    ScriptedPrompts sp;
    auto* w = WindowRegistry::show<frmSalaryRecords>();
    control<QLineEdit>(w, "txtPf")->setText(QStringLiteral("1001"));
    control<QLineEdit>(w, "txt_yearto")->setText(QStringLiteral("2077"));
    // With no month chosen, the year range 2076 to 2077 returns the one stored month: 2 fixed rows
    // + 1 month + total = 4.
    click(control<XPButton>(w, "cmdjGetEmp")); // bare years: all of 2076
    QCOMPARE(control<FlexGrid>(w, "MSFlexGrid1")->rows(), 4);

    // A range whose lower end sorts after its upper end.
    control<QComboBox>(w, "cmbEngMonthfm")->setCurrentText(Shrawan);
    // Shrawan to Ashar runs backwards, so nothing is found.
    control<QComboBox>(w, "cmbEngMonthTo")->setCurrentText(Ashar);
    click(control<XPButton>(w, "cmdjGetEmp"));
    // One information message, not an error.
    QCOMPARE(sp.messages(), QStringList{QStringLiteral("Record Not Found")});
    QCOMPARE(sp.shown().at(0).icon, Prompts::Icon::Information);
    FlexGrid* g = control<FlexGrid>(w, "MSFlexGrid1");
    // The grid is cut back to its empty form: two fixed rows, with row 1 blank in every column.
    QCOMPARE(g->rows(), 2);
    for (int c = 0; c < g->cols(); ++c)
        QCOMPARE(g->textMatrix(1, c), QString());
    // The last fetch that found records still names the employee.
    QCOMPARE(control<QLabel>(w, "lblName")->text(), QStringLiteral("gfdM xl/ k'="));
}

void TestSalaryRecordForms::historyYearsAreRead_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("first year in letters")
        << "txt_Yearfm"
        << "abcd"
        << "The first year must be a year of four digits from 2000 to 2083: \"abcd\".";
    QTest::newRow("last year short") << "txt_yearto"
                                     << "207"
                                     << "The last year must be a year of four digits from 2000 "
                                        "to 2083: \"207\".";
    QTest::newRow("last year emptied")
        << "txt_yearto"
        << ""
        << "The last year must be a year of four digits from 2000 to 2083; the box is empty.";
}

// A year that is none names its box instead of finding nothing; the grid keeps
// what it showed.
void TestSalaryRecordForms::historyYearsAreRead() {
    // Each data row names the year box to spoil, its text and the expected message.
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    runMonth(Ashar);
    ScriptedPrompts sp;
    auto* w = WindowRegistry::show<frmSalaryRecords>();
    control<QLineEdit>(w, "txtPf")->setText(QStringLiteral("1001"));
    // A valid fetch first, so the test can show that a bad year leaves its result untouched.
    control<QLineEdit>(w, "txt_yearto")->setText(QStringLiteral("2077"));
    click(control<XPButton>(w, "cmdjGetEmp"));
    FlexGrid* g = control<FlexGrid>(w, "MSFlexGrid1");
    QCOMPARE(g->rows(), 4);
    // Copy of the month row to compare after the failed fetch.
    const QStringList shown = gridRow(g, 2);
    auto* typedBox = control<QLineEdit>(w, box);
    typedBox->setText(typed);
    click(control<XPButton>(w, "cmdjGetEmp"));
    QCOMPARE(sp.messages(), QStringList{message});
    // Focus goes to the box that holds the bad year.
    QCOMPARE(w->focusWidget(), typedBox);
    // Neither the row count nor the row's cells change.
    QCOMPARE(g->rows(), 4);
    QCOMPARE(gridRow(g, 2), shown);
}

// Each row names a search box of the salary window, the text typed and the English name of the row
// it should select.
void TestSalaryRecordForms::sheetSearches_data() {
    QTest::addColumn<QString>("searchBox");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("foundEngName"); // empty: the selection stays
    // "/FD" finds Ram, stored as "/fd", so the name search ignores case.
    QTest::newRow("name in capitals") << "txtFind"
                                      << "/FD"
                                      << "Ram";
    QTest::newRow("English name, hidden column") << "txtFindEnglish"
                                                 << "hari"
                                                 << "Hari Prasad";
    // Serial 2 is Ram's nOrder.
    QTest::newRow("serial") << "txtSNn"
                            << "2"
                            << "Ram";
    QTest::newRow("no match") << "txtFind"
                              << "qq"
                              << "";
}

// The salary window's searches select the whole row found and leave the
// focus in the box.
void TestSalaryRecordForms::sheetSearches() {
    // The sheet's own rows are used; no pay run is needed for the fetch.
    QFETCH(QString, searchBox);
    QFETCH(QString, typed);
    QFETCH(QString, foundEngName);
    ScriptedPrompts sp;
    frmTolvanemark* form = salaryWindow(AsharIndex);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    FlexGrid* sheet = form->MSFlexGrid1();
    // Room for one row under the header, so that a match scrolls.
    sheet->setFixedHeight(3 * sheet->view()->verticalHeader()->defaultSectionSize());
    // Focus is put in the search box before typing and must still be there after each keystroke's
    // search.
    auto* search = control<QLineEdit>(form, searchBox);
    search->setFocus();
    // A known cell to start from, so a failed search can be seen to leave the selection where it
    // was.
    sheet->setRow(2);
    sheet->setCol(5);

    // The search runs while typing; no button is clicked.
    QTest::keyClicks(search, typed);
    QVERIFY(sp.shown().isEmpty());
    QCOMPARE(QApplication::focusWidget(), search);
    // A failed search moves neither row nor column.
    if (foundEngName.isEmpty()) {
        QCOMPARE(sheet->row(), 2);
        QCOMPARE(sheet->col(), 5);
        return;
    }
    // The found row becomes current, with the selection from column 0 to the last column.
    QCOMPARE(sheet->row(), rowOf(sheet, foundEngName));
    QCOMPARE(sheet->col(), 0);
    QCOMPARE(sheet->colSel(), ColCount - 1);
    // The sheet is scrolled so the found row is the top body row.
    QCOMPARE(sheet->topRow(), sheet->row());
}

// A double-click on the salary window's grid explains a ration amount.
void TestSalaryRecordForms::rationDoubleClick() {
    ScriptedPrompts sp;
    // Loosens the prompt checks for the ration look-ups below.
    sp.setStrict(false);
    frmTolvanemark* form = salaryWindow(AsharIndex);
    FlexGrid* sheet = form->MSFlexGrid1();
    // Sets the current cell and emits the grid's signal directly, as a user double-click would
    // after selecting that cell.
    auto doubleClick = [&](int row, int col) {
        sheet->setRow(row);
        sheet->setCol(col);
        emit sheet->DblClick();
    };

    // Any column but the ration amount: nothing.
    doubleClick(rowOf(sheet, "Staff 3"), ColRationDays);
    // A double-click off the ration column raises nothing.
    QVERIFY(sp.shown().isEmpty());

    // On deputation: the station's rate, whatever the sheet shows.
    doubleClick(rowOf(sheet, "Staff 3"), ColRation);
    // Staff 3's ration comes from the POKHARA rate inserted in init, 152.50 shown as 152.5.
    QCOMPARE(sp.messages(),
             QStringList{"Staff is in Deputation(Kaj) at POKHARA[RATION SCALE: RS.152.5]."});
    QCOMPARE(sp.shown().at(0).icon, Prompts::Icon::Information);
    // The deputation case only informs; it opens no ration view.
    QVERIFY(!WindowRegistry::isLoaded<frmDisplayMultipleRationInfo>());

    // A heading row has no personal number: the look-up's failure is shown.
    sp.clear();
    doubleClick(1, ColRation);
    // Row 1 holds addStaff's default branch value, not a staff name, so it has no personal number
    // to look up.
    QCOMPARE(sheet->textMatrix(1, ColName), QStringLiteral("zfvf"));
    QCOMPARE(sp.messages().size(), 1);
    // The failure text is not pinned, only that exactly one non-empty message appears.
    QVERIFY(!sp.messages().at(0).isEmpty());

    // At the office: the ration view with the window's year and month.
    sp.clear();
    // Ram is at the default branch with skaj "0", so the ration view opens instead of a message.
    doubleClick(rowOf(sheet, "Ram"), ColRation);
    QVERIFY(sp.shown().isEmpty());
    auto* view = WindowRegistry::loaded<frmDisplayMultipleRationInfo>();
    QVERIFY(view && view->isVisible());
    QCOMPARE(control<QLineEdit>(view, "txt_Year")->text(), QStringLiteral("2076"));
    QCOMPARE(control<QComboBox>(view, "cmbEngMonth")->currentText(), Ashar);
    // The view's days box agrees with the sheet's ration-days cell for the same row.
    QCOMPARE(control<QLineEdit>(view, "txtRationDays(3)")->text(),
             sheet->textMatrix(rowOf(sheet, "Ram"), ColRationDays));
    // The row is of the month fetched: a month chosen since does not change
    // what it explains.
    form->cmbEngMonth()->setCurrentIndex(ShrawanIndex);
    doubleClick(rowOf(sheet, "Ram"), ColRation);
    // The open view is reused and keeps Ashar.
    QCOMPARE(WindowRegistry::loaded<frmDisplayMultipleRationInfo>(), view);
    QCOMPARE(control<QComboBox>(view, "cmbEngMonth")->currentText(), Ashar);

    // XPButton1 opens the ration payment window.
    click(control<XPButton>(form, "XPButton1"));
    QVERIFY(WindowRegistry::loaded<frmRasanBhuktani>()->isVisible());
    // No error prompt came up anywhere in the test.
    QVERIFY(sp.errors().isEmpty());
}

// "&" is a letter of the legacy fonts: a stored name shows every one of them.
void TestSalaryRecordForms::historyShowsTheNameAsStored() {
    // Staff 4 gets personal number 1004, and its stored name has single and doubled "&".
    addStaff(4, QStringLiteral("&f&&s"), QStringLiteral("Thakur"));
    runMonth(Ashar);
    ScriptedPrompts sp;
    auto* w = WindowRegistry::show<frmSalaryRecords>();
    QTest::keyClicks(control<QLineEdit>(w, "txtPf"), QStringLiteral("1004"));
    control<QComboBox>(w, "cmbEngMonthfm")->setCurrentText(Baisakh);
    control<QComboBox>(w, "cmbEngMonthTo")->setCurrentText(Chaitra);
    click(control<XPButton>(w, "cmdjGetEmp"));
    // Any prompt text fails the test, and the joined texts are printed as the reason.
    QVERIFY2(sp.texts().isEmpty(), qPrintable(sp.texts().join(QLatin1Char('|'))));
    // The label keeps every "&" of the stored name, so none is taken as a shortcut marker or
    // dropped.
    QCOMPARE(control<QLabel>(w, "lblName")->text(), QStringLiteral("gfdM &f&&s"));
}

// Creates the application object the widgets need and runs every private slot above as a test.
QTEST_MAIN(TestSalaryRecordForms)
#include "tst_salaryrecordforms.moc"
