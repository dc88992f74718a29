/*
 * Drives the ration windows end to end through a fresh database and checks what they show, store
 * and refuse: the payment sheet, its split detail view, the per-employee split window, and the
 * per-place rate master. Each test opens a window through WindowRegistry, types into named child
 * controls, presses buttons and compares prompts, grid cells and database rows. ScriptedPrompts
 * collects every message box, so a test can assert the exact prompts and see that an unexpected
 * one never appeared. init seeds the office scale, default year, one place rate and three staff
 * rows. cleanup must unload every window before the environment is dropped.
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
#include "ration/RationSheet.h"
#include "ration/RationSplitStore.h"
#include "ration/ui/frmDisplayMultipleRationInfo.h"
#include "ration/ui/frmRasanBhuktani.h"
#include "ration/ui/frmRationInformat.h"
#include "ration/ui/frmRationMaster.h"
#include "staff/RationSplitFields.h"
#include "staff/ui/frmPersonalSalaryCriteria.h"
#include "store/Lookups.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace RationSheet;

namespace {

// The text a month combo shows once AsharIndex is chosen; it is compared as it stands, never
// interpreted.
const QString Ashar = QStringLiteral("c;f/");
// Combo index used for the month in every test; the split rows written after choosing it are then
// read back under month "03".
constexpr int AsharIndex = 2;

QLineEdit* box(QWidget* w, const QString& name) {
    return control<QLineEdit>(w, name);
}

// Some checks need real keyboard focus, such as hasFocus and the text selected on a refused box,
// so the window is made active first.
void activate(QWidget* w) {
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// The button is clicked at its centre with a real mouse event, so it takes the focus first;
// splitRefusesTypedValues emits Click directly when a save must run while focus stays in a box.
void click(XPButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// The grid's handlers read the current row and column, so both are set before DblClick is emitted;
// emitting the signal skips any hit-testing on screen.
void doubleClick(FlexGrid* g, int row, int col) {
    g->setRow(row);
    g->setCol(col);
    emit g->DblClick();
}

// Stands in for the register's boxes that the split window reads and writes. amt starts empty, so
// an empty amt after a save proves nothing was written back. days starts at "30", which the window
// uses for the office row.
struct Fields : RationSplitFields {
    QString code = QStringLiteral("501");
    QString pf = QStringLiteral("1001");
    QString days = QStringLiteral("30");
    QString amt;
    QString computerCode() const override { return code; }
    QString personalNo() const override { return pf; }
    QString rationDays() const override { return days; }
    void setRationAmt(const QString& t) override { amt = t; }
    void setRationDays(const QString& t) override { days = t; }
};

// Writes one split row for employee 501 in month "03" of 2081, the same keys that
// RationSplitStore::byComputerCode is queried with. rate times days is that place's share, e.g.
// 190 and 5 give 950.
void addSplitRow(const QString& place, double rate, double days, const QString& pf = "1001") {
    insertRow(QStringLiteral("tbl_RationInformation"), {{"compcode", "501"},
                                                        {"place", place},
                                                        {"vmonth", "03"},
                                                        {"vyear", "2081"},
                                                        {"rationdaily", rate},
                                                        {"rationday", days},
                                                        {"pfnumber", pf}});
}

} // namespace

class TestRationWindows : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void paymentSheet();
    void detailViewRefills();
    void splitWindow();
    void splitWindowKeepsOpenOnFailure();
    void splitWindowClosesOnAnUnreadableLoad();
    void rateMaster();
    void openedFromTheRegister();
    void rateMasterRefuses_data();
    void rateMasterRefuses();
    void paymentSheetRefuses_data();
    void paymentSheetRefuses();
    void splitRefusesTypedValues();

private:
    QStringList exported() const;

    // Rebuilt in each init, so every test starts on its own database and exports folder.
    std::unique_ptr<GuiTestEnv> m_env;
    // Reset in each init, because saves in earlier tests write amt and days into it.
    Fields m_fields;
    // Records every workbook an export asks to open; paymentSheetRefuses asserts that nothing was
    // recorded.
    RecordingOpener m_opener;
};

// Lists the files in the exports folder that init points Settings at, so an empty list means no
// workbook was written.
QStringList TestRationWindows::exported() const {
    return QDir(QDir(m_env->dir()).filePath("exports")).entryList(QDir::Files);
}

void TestRationWindows::init() {
    m_env = std::make_unique<GuiTestEnv>();
    m_env->upgradeAll();
    // 175 is the office's daily rate. It becomes the amount for staff who are not deputed and the
    // rate of the split window's office row (row 3).
    db().execute(QStringLiteral("INSERT INTO tblAccountantInfo (tOfficeCode, tOfficeName, "
                                "tRasanScale) VALUES ('27', 'sfof{no', '175')"));
    // Supplies 2081, the year every window fills into its year box on load.
    db().execute(QStringLiteral("INSERT INTO tbl_DefaultYear (YEARVALUE) VALUES ('2081')"));
    // Gives KALIKOT a rate of 150 that differs from the office's 175, so a deputed row and a typed
    // place visibly take the place's rate.
    db().execute(QStringLiteral("UPDATE tbl_RationMaster SET rationamt = 150 "
                                "WHERE district = 'KALIKOT'"));
    // Three staff rows. The first carries computer code 501, the code Fields reports. The second
    // is the one the sheet reports as deputed at KALIKOT. The third has 20 ration days, which
    // yields 3500 = 175 × 20 in detailViewRefills.
    insertStaffRow(1, QStringLiteral("kb"), QStringLiteral("zfvf"), {{"Computer_Code", 501}});
    insertStaffRow(2, QStringLiteral("kb"), QStringLiteral("zfvf"),
                   {{"skaj", "1"}, {"tdarbandi", "KALIKOT"}});
    insertStaffRow(3, QStringLiteral("kb"), QStringLiteral("zfvf"), {{"RationDay", "20"}});
    m_fields = Fields();
    // The split window asks this source for the register's fields; the lambda hands back the
    // member, so assertions read what the window wrote.
    frmRationInformat::setFieldsSource([this] { return &m_fields; });
    m_opener.opened.clear();
    WorkbookOpener::setCurrent(&m_opener);
    // Exports go inside the test directory, so exported() sees only this test's files and they
    // vanish with m_env.
    Settings::setValue(Settings::ExportsFolder, QDir(m_env->dir()).filePath("exports"));
}

void TestRationWindows::cleanup() {
    // Detached first, so no window still alive can call back into m_fields after this point.
    frmRationInformat::setFieldsSource({});
    // unloadAll must succeed; a window that refuses to close would otherwise survive into the next
    // test.
    QVERIFY(WindowRegistry::unloadAll());
    // Windows are deleted later; flushing the deferred deletes destroys them now, while the
    // database they may touch on close still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowRegistry::clearStates();
    // The opener is unhooked before m_env is released, so nothing left over records into an object
    // that the next init clears.
    WorkbookOpener::setCurrent(nullptr);
    m_env.reset();
}

// Month, fetch, the hidden personal number, the deputation message.
void TestRationWindows::paymentSheet() {
    ScriptedPrompts sp;
    // The year comes from tbl_DefaultYear. The personal-number column has a width until a fetch
    // runs, and the deputation filter stays hidden at this point.
    auto* w = WindowRegistry::show<frmRasanBhuktani>();
    QCOMPARE(box(w, "txt_Year")->text(), QStringLiteral("2081"));
    FlexGrid* g = control<FlexGrid>(w, "MSFlexGrid1");
    QCOMPARE(g->cols(), int(ColCount));
    QCOMPARE(g->textMatrix(0, ColAmount), QStringLiteral("hDdf /sd"));
    QVERIFY(g->colWidth(ColPfNumber) > 0);
    QVERIFY(!control<QRadioButton>(w, "optKajAeko")->isVisible());

    // Fetching before a month is chosen is refused, and the grid keeps only its header and one
    // empty row (2 rows).
    click(control<XPButton>(w, "cmdjGetEmp"));
    QCOMPARE(sp.messages(), QStringList{"Please enter valid month"});
    QCOMPARE(g->rows(), 2);

    // The month gives its days; an unusable year leaves them.
    auto* month = control<QComboBox>(w, "cmbEngMonth");
    // Choosing the month sets days to 31. After the year is cleared, choosing another month leaves
    // 31 unchanged because the year cannot be used.
    month->setCurrentIndex(AsharIndex);
    QCOMPARE(box(w, "txtRationDays")->text(), QStringLiteral("31"));
    box(w, "txt_Year")->setText(QString());
    month->setCurrentIndex(1);
    QCOMPARE(box(w, "txtRationDays")->text(), QStringLiteral("31"));
    box(w, "txt_Year")->setText(QStringLiteral("2081"));
    month->setCurrentIndex(AsharIndex);

    sp.clear();
    // Three staff give rows 1 to 3 after the header. Row 1 matches 175 × 30 = 5250.00 at the
    // office rate. Row 2 is deputed and matches 150 × 30 = 4500.00 at KALIKOT's rate, with the
    // place in a different font. After a fetch the personal-number column is hidden (width 0) but
    // still holds 1003 for row 3.
    click(control<XPButton>(w, "cmdjGetEmp"));
    QVERIFY(sp.messages().isEmpty());
    QCOMPARE(g->rows(), 4);
    QCOMPARE(g->colWidth(ColPfNumber), 0);
    QCOMPARE(g->textMatrix(1, ColAmount), QStringLiteral("5250.00"));
    QCOMPARE(g->textMatrix(2, ColAmount), QStringLiteral("4500.00"));
    QCOMPARE(g->textMatrix(2, ColPlace), QStringLiteral("KALIKOT"));
    QCOMPARE(g->cellFontName(2, ColPlace), QStringLiteral("Times New Roman"));
    QCOMPARE(g->cellFontName(1, ColName), QStringLiteral("Preeti"));
    QCOMPARE(g->textMatrix(3, ColPfNumber), QStringLiteral("1003"));

    // Outside the amount column nothing; on a deputed employee, his station.
    doubleClick(g, 2, ColDays);
    // Row 0 is the header, so a double-click there shows nothing, just like one outside the amount
    // column.
    doubleClick(g, 0, ColAmount);
    QVERIFY(sp.shown().isEmpty());
    // For a deputed row the sheet shows a message instead of opening the split view.
    doubleClick(g, 2, ColAmount);
    QCOMPARE(sp.messages(),
             QStringList{"Staff is in Deputation(Kaj) at KALIKOT[RATION SCALE: RS.150]."});
    QVERIFY(!WindowRegistry::isLoaded<frmDisplayMultipleRationInfo>());

    // Gone on deputation only.
    control<QRadioButton>(w, "optKajGaeko")->setChecked(true);
    // With the gone-on-deputation option only the deputed employee (1002) is listed.
    click(control<XPButton>(w, "cmdjGetEmp"));
    QCOMPARE(g->rows(), 2);
    QCOMPARE(g->textMatrix(1, ColPfNumber), QStringLiteral("1002"));
}

// The view opened from the payment sheet shows that row's split, and a
// second opening fills it for the new row.
void TestRationWindows::detailViewRefills() {
    ScriptedPrompts sp;
    addSplitRow(QStringLiteral("JUMLA"), 190, 5);
    addSplitRow(QStringLiteral("HUMLA"), 200, 7);
    auto* w = WindowRegistry::show<frmRasanBhuktani>();
    control<QComboBox>(w, "cmbEngMonth")->setCurrentIndex(AsharIndex);
    // Days are set to 30 so the office row gets the remainder. Here 30 − 5 − 7 = 18, and the grand
    // total is 190 × 5 + 200 × 7 + 175 × 18 = 950 + 1400 + 3150 = 5500.
    box(w, "txtRationDays")->setText(QStringLiteral("30"));
    click(control<XPButton>(w, "cmdjGetEmp"));
    FlexGrid* g = control<FlexGrid>(w, "MSFlexGrid1");
    doubleClick(g, 1, ColAmount);
    auto* view = WindowRegistry::loaded<frmDisplayMultipleRationInfo>();
    QVERIFY(view && view->isVisible());
    QCOMPARE(box(view, "txt_Year")->text(), QStringLiteral("2081"));
    QCOMPARE(control<QComboBox>(view, "cmbEngMonth")->currentText(), Ashar);
    QCOMPARE(control<QComboBox>(view, "cmbPlaces(0)")->currentText(), QStringLiteral("JUMLA"));
    QCOMPARE(box(view, "txtRationScale(1)")->text(), QStringLiteral("200"));
    QCOMPARE(box(view, "txtRationDays(3)")->text(), QStringLiteral("18"));
    QCOMPARE(box(view, "txtGrandDays")->text(), QStringLiteral("30"));
    QCOMPARE(box(view, "txtGrandTotal(4)")->text(), QStringLiteral("5500"));
    // The view only displays; its days boxes are read-only.
    QVERIFY(box(view, "txtRationDays(0)")->isReadOnly());

    // Row 3 has no split: only the office row, with that row's days.
    doubleClick(g, 3, ColAmount);
    QCOMPARE(WindowRegistry::loaded<frmDisplayMultipleRationInfo>(), view);
    QCOMPARE(control<QComboBox>(view, "cmbPlaces(0)")->currentText(), QString());
    QCOMPARE(box(view, "txtRationDays(3)")->text(), QStringLiteral("20"));
    QCOMPARE(box(view, "txtTotalRation(3)")->text(), QStringLiteral("3500"));
    QCOMPARE(box(view, "txtGrandTotal(4)")->text(), QString());
    QVERIFY(sp.messages().isEmpty());
}

// Opened from the register: the month, a place typed, save into the register.
void TestRationWindows::splitWindow() {
    ScriptedPrompts sp;
    addSplitRow(QStringLiteral("HUMLA"), 600, 4);
    auto* w = WindowRegistry::show<frmRationInformat>();
    QVERIFY(control<QFrame>(w, "Frame1")->isVisible());
    QCOMPARE(box(w, "txtSelectYear")->text(), QStringLiteral("2081"));
    // Before a month is chosen the office row takes the register's 30 days at 175, giving 5250.
    QCOMPARE(box(w, "txtRationScale(3)")->text(), QStringLiteral("175"));
    QCOMPARE(box(w, "txtTotalRation(3)")->text(), QStringLiteral("5250"));
    auto* select = control<QComboBox>(w, "cmbSelectMonth");
    // The month is applied on activated, not on the index change, so the test sets the index and
    // then emits the signal as a user pick would. The panel then hides, the stored HUMLA split for
    // 4 days loads, and the office row gets 31 − 4 = 27.
    select->setCurrentIndex(AsharIndex);
    emit select->activated(AsharIndex);
    QVERIFY(!control<QFrame>(w, "Frame1")->isVisible());
    QCOMPARE(control<QComboBox>(w, "cmbEngMonth")->currentText(), Ashar);
    QCOMPARE(control<QComboBox>(w, "cmbPlaces(0)")->currentText(), QStringLiteral("HUMLA"));
    QCOMPARE(box(w, "txtRationDays(3)")->text(), QStringLiteral("27"));

    // A second place typed; its rate comes from the rate table.
    control<QComboBox>(w, "cmbPlaces(1)")->setEditText(QStringLiteral("kalikot"));
    // Typing a place fills its rate from the rate table, and matching ignores case, since
    // "kalikot" gives KALIKOT's 150.
    QCOMPARE(box(w, "txtRationScale(1)")->text(), QStringLiteral("150"));
    QTest::keyClicks(box(w, "txtRationDays(1)"), QStringLiteral("30"));
    // 30 more days would exceed the 27 left, so they are refused, the box is cleared and the
    // office row keeps 27.
    QTest::keyClick(box(w, "txtRationDays(1)"), Qt::Key_Return);
    QCOMPARE(sp.messages(), QStringList{"Invalid No of Days"});
    QCOMPARE(box(w, "txtRationDays(1)")->text(), QString());
    QCOMPARE(box(w, "txtRationDays(3)")->text(), QStringLiteral("27"));
    QTest::keyClicks(box(w, "txtRationDays(1)"), QStringLiteral("3"));
    // With 3 days, the office row drops to 31 − 4 − 3 = 24. The grand total becomes 600 × 4 + 150
    // × 3 + 175 × 24 = 2400 + 450 + 4200 = 7050.
    QCOMPARE(box(w, "txtRationDays(3)")->text(), QStringLiteral("24"));
    QCOMPARE(box(w, "txtGrandTotal(4)")->text(), QStringLiteral("7050"));

    click(control<XPButton>(w, "cmdThikCha"));
    // The save writes the month's 31 days and the daily average back to the register. It then
    // closes the window, and the two places are stored in the split table.
    QCOMPARE(m_fields.days, QStringLiteral("31"));
    // (2400 + 450 + 4200) / 31, to the decimals at which 31 days pay 7050.00
    QCOMPARE(m_fields.amt, QStringLiteral("227.4194"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!WindowRegistry::isLoaded<frmRationInformat>());
    QCOMPARE(RationSplitStore::byComputerCode(db(), "501", "03", "2081").size(), 2);
}

// A failing save shows its description and keeps the window and the register.
void TestRationWindows::splitWindowKeepsOpenOnFailure() {
    ScriptedPrompts sp;
    auto* w = WindowRegistry::show<frmRationInformat>();
    auto* select = control<QComboBox>(w, "cmbSelectMonth");
    select->setCurrentIndex(AsharIndex);
    emit select->activated(AsharIndex);
    control<QComboBox>(w, "cmbPlaces(0)")->setEditText(QStringLiteral("JUMLA"));
    box(w, "txtRationDays(0)")->setText(QStringLiteral("2"));
    control<QComboBox>(w, "cmbPlaces(1)")->setEditText(QStringLiteral("jumla "));
    box(w, "txtRationDays(1)")->setText(QStringLiteral("3"));
    click(control<XPButton>(w, "cmdThikCha"));
    // "JUMLA" and "jumla " count as the same place, so comparison ignores case and trailing
    // spaces. The message names the trimmed text, while the box keeps what was typed.
    QCOMPARE(sp.messages(), QStringList{"The place \"jumla\" is given twice: each place may be "
                                        "given once in a month."});
    // The focus goes to the second giving, its text selected.
    auto* twice = control<QComboBox>(w, "cmbPlaces(1)");
    QCOMPARE(w->focusWidget(), twice);
    QCOMPARE(twice->lineEdit()->selectedText(), QStringLiteral("jumla "));
    QVERIFY(WindowRegistry::isLoaded<frmRationInformat>());
    // Nothing reaches the register or the split table when the save is refused.
    QVERIFY(m_fields.amt.isEmpty());
    QVERIFY(RationSplitStore::byComputerCode(db(), "501", "03", "2081").isEmpty());

    // The register moved on: refused.
    sp.clear();
    // The window was opened for 501; once the register reports 502, the window refuses to act for
    // a different employee.
    m_fields.code = QStringLiteral("502");
    click(control<XPButton>(w, "XPButton1"));
    QCOMPARE(sp.messages(), QStringList{RationSplitStore::OtherEmployeeMessage});
}

// Held by another program at its load, the split window has neither the
// places nor the office's rate: it tells why and does not stay, so no save
// stores a split worked out without them; once the file is free it opens.
void TestRationWindows::splitWindowClosesOnAnUnreadableLoad() {
    ScriptedPrompts sp;
    const int timeout = Db::busyTimeout();
    // A short busy timeout makes the locked load fail quickly instead of waiting. The old timeout
    // is restored before any check, so a failing check cannot leave it changed.
    Db::setBusyTimeout(100);
    {
        std::unique_ptr<Db> other = Db::open(m_env->dbPath(), Settings::databasePassword());
        // An exclusive transaction on a second connection keeps the window's load from reading the
        // database. Rolling it back and leaving the block closes that connection before the second
        // show.
        other->execute(QStringLiteral("BEGIN EXCLUSIVE"));
        WindowRegistry::show<frmRationInformat>();
        other->execute(QStringLiteral("ROLLBACK"));
    }
    Db::setBusyTimeout(timeout);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Exactly one message is shown, and it ends with the error number text. After the deferred
    // deletes the window is no longer loaded.
    QCOMPARE(sp.messages().size(), 1);
    QVERIFY2(sp.messages().first().endsWith(QLatin1String(" (error 5)")),
             qPrintable(sp.messages().first()));
    QVERIFY(!WindowRegistry::isLoaded<frmRationInformat>());

    sp.clear();
    // With the lock gone the same window opens without a prompt and fills the year.
    auto* w = WindowRegistry::show<frmRationInformat>();
    QCOMPARE(sp.messages(), QStringList());
    QCOMPARE(box(w, "txt_Year")->text(), QStringLiteral("2081"));
}

// Rates per place: click, update, the fresh window; a long name refused.
void TestRationWindows::rateMaster() {
    ScriptedPrompts sp;
    auto* w = WindowRegistry::show<frmRationMaster>();
    FlexGrid* g = control<FlexGrid>(w, "MSFlexGrid1");
    QCOMPARE(g->textMatrix(0, 3), QStringLiteral("Nepali Name"));
    // Nothing chosen yet.
    control<QPushButton>(w, "cmdChange")->click();
    QCOMPARE(sp.messages(), QStringList{"Please select place"});

    // Typing in the search box moves the grid's current row to the first match; "kat" lands on
    // KATHMANDU. The click copies that row into the edit boxes and locks the district box.
    box(w, "txtDistrictSearch")->setText(QStringLiteral("kat"));
    const int r = g->row();
    QCOMPARE(g->textMatrix(r, 1), QStringLiteral("KATHMANDU"));
    emit g->Click();
    QCOMPARE(box(w, "cmbDistrict")->text(), QStringLiteral("KATHMANDU"));
    QCOMPARE(box(w, "txtRationAmt")->text(), QStringLiteral("175"));
    QVERIFY(box(w, "cmbDistrict")->isReadOnly());

    sp.clear();
    // Forty quote characters are refused with one message that mentions 100.
    box(w, "txtNepaliName")->setText(QString(40, QLatin1Char('\'')));
    control<QPushButton>(w, "cmdChange")->click();
    QCOMPARE(sp.messages().size(), 1);
    QVERIFY(sp.messages().at(0).contains(QStringLiteral("100")));

    sp.clear();
    box(w, "txtRationAmt")->setText(QStringLiteral("180"));
    box(w, "txtNepaliName")->setText(QStringLiteral("sf7df8f}+"));
    // A successful change replaces the window with a fresh, empty one once deferred deletes run.
    // The new rate and name show in its grid and are returned by GetRationAmount.
    control<QPushButton>(w, "cmdChange")->click();
    QCOMPARE(sp.messages(), QStringList{"Successful"});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* fresh = WindowRegistry::loaded<frmRationMaster>();
    QVERIFY(fresh && fresh->isVisible());
    QCOMPARE(box(fresh, "cmbDistrict")->text(), QString());
    g = control<FlexGrid>(fresh, "MSFlexGrid1");
    box(fresh, "txtDistrictSearch")->setText(QStringLiteral("KATHMANDU"));
    QCOMPARE(g->textMatrix(g->row(), 2), QStringLiteral("180"));
    QCOMPARE(g->textMatrix(g->row(), 3), QStringLiteral("sf7df8f}+"));
    QCOMPARE(GetRationAmount(db(), QStringLiteral("KATHMANDU")), 180.0);
}

// The register's ration button opens the split for the register's record,
// and the save writes the register's boxes.
void TestRationWindows::openedFromTheRegister() {
    ScriptedPrompts sp;
    // Not strict, so prompts that the register window may raise while it loads and runs do not
    // fail the test.
    sp.setStrict(false);
    // With no source set, the split window reads and writes the register window's own boxes
    // instead of m_fields.
    frmRationInformat::setFieldsSource({});
    auto* reg = WindowRegistry::show<frmPersonalSalaryCriteria>();
    QVERIFY(reg);
    box(reg, "txtComputerCode")->setText(QStringLiteral("777"));
    box(reg, "txtPersonalNo")->setText(QStringLiteral("0777"));
    box(reg, "txtRationDays")->setText(QStringLiteral("30"));
    reg->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    auto* w = WindowRegistry::loaded<frmRationInformat>();
    QVERIFY(w && w->isVisible());
    QCOMPARE(box(w, "txtRationDays(3)")->text(), QStringLiteral("30"));
    auto* select = control<QComboBox>(w, "cmbSelectMonth");
    select->setCurrentIndex(AsharIndex);
    emit select->activated(AsharIndex);
    // KALIKOT for 2 days at 150 gives 300, and the office row gets 29 days at 175 = 5075. The sum
    // is 5375 over the month's 31 days.
    control<QComboBox>(w, "cmbPlaces(0)")->setEditText(QStringLiteral("KALIKOT"));
    box(w, "txtRationDays(0)")->setText(QStringLiteral("2"));
    click(control<XPButton>(w, "cmdThikCha"));
    // (300 + 5075) / 31, to the decimals at which 31 days pay 5375.00
    QCOMPARE(box(reg, "txtRationAmt")->text(), QStringLiteral("173.387"));
    QCOMPARE(box(reg, "txtRationDays")->text(), QStringLiteral("31"));
    // The split row is stored under computer code 777, and its pfnumber reads back as "777" rather
    // than the typed "0777".
    QCOMPARE(
        db().scalar("SELECT pfnumber FROM tbl_RationInformation WHERE compcode = '777'").toString(),
        QStringLiteral("777"));
}

void TestRationWindows::rateMasterRefuses_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString rule = QStringLiteral("The daily ration rate must be a number of 0 or more: ");
    QTest::newRow("negative") << "-50" << rule + "\"-50\".";
    QTest::newRow("letters") << "abc" << rule + "\"abc\".";
    // "1e999" overflows a double and is refused with the same rule as letters. The last row is
    // refused by a separate upper-limit message.
    QTest::newRow("overflow") << "1e999" << rule + "\"1e999\".";
    QTest::newRow("past the limit")
        << "1000000000000001"
        << "The daily ration rate must not be more than 9,999,999,999.99: "
           "\"1000000000000001\".";
}

// A rate the program cannot use is refused by name, with the focus on its
// box; the place keeps its rate and the window stays as it was.
void TestRationWindows::rateMasterRefuses() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    ScriptedPrompts sp;
    auto* w = WindowRegistry::show<frmRationMaster>();
    activate(w);
    FlexGrid* g = control<FlexGrid>(w, "MSFlexGrid1");
    // Searching for KALIKOT and clicking selects it, so the change targets a place whose stored
    // rate of 150 can be checked as unchanged.
    box(w, "txtDistrictSearch")->setText(QStringLiteral("KALIKOT"));
    emit g->Click();
    box(w, "txtRationAmt")->setText(typed);
    control<QPushButton>(w, "cmdChange")->click();
    QCOMPARE(sp.messages(), QStringList{message});
    QVERIFY(box(w, "txtRationAmt")->hasFocus());
    // The refused text stays in the box, fully selected, and the same window stays loaded with its
    // place still chosen.
    QCOMPARE(box(w, "txtRationAmt")->selectedText(), typed);
    QCOMPARE(
        db().scalar("SELECT rationamt FROM tbl_RationMaster WHERE district = 'KALIKOT'").toDouble(),
        150.0);
    QCOMPARE(WindowRegistry::loaded<frmRationMaster>(), w);
    QCOMPARE(box(w, "cmbDistrict")->text(), QStringLiteral("KALIKOT"));
}

void TestRationWindows::paymentSheetRefuses_data() {
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString days =
        QStringLiteral("The ration days must be a whole number of days from 0 to 31: ");
    const QString year =
        QStringLiteral("The year must be a year of four digits from 2000 to 2083: ");
    QTest::newRow("days: letters") << "txtRationDays"
                                   << "abc" << days + "\"abc\".";
    QTest::newRow("days: negative") << "txtRationDays"
                                    << "-10" << days + "\"-10\".";
    QTest::newRow("days: past the month") << "txtRationDays"
                                          << "32" << days + "\"32\".";
    QTest::newRow("days: a fraction") << "txtRationDays"
                                      << "30.5" << days + "\"30.5\".";
    QTest::newRow("year: letters") << "txt_Year"
                                   << "20x7" << year + "\"20x7\".";
    QTest::newRow("year: exponent") << "txt_Year"
                                    << "1e99" << year + "\"1e99\".";
    // An empty year gets its own message, ending in "; the box is empty." instead of quoting the
    // text.
    QTest::newRow("year: empty") << "txt_Year"
                                 << ""
                                 << QStringLiteral("The year must be a year of four digits "
                                                   "from 2000 to 2083; the box is empty.");
}

// A refused year or days box lists nobody and writes no workbook; the
// year is read again by the export.
void TestRationWindows::paymentSheetRefuses() {
    QFETCH(QString, boxName);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    ScriptedPrompts sp;
    auto* w = WindowRegistry::show<frmRasanBhuktani>();
    activate(w);
    control<QComboBox>(w, "cmbEngMonth")->setCurrentIndex(AsharIndex);
    // Choosing the month first fills days with 31, so only the box under test holds a bad value.
    QCOMPARE(box(w, "txtRationDays")->text(), QStringLiteral("31"));
    box(w, boxName)->setText(typed);
    click(control<XPButton>(w, "cmdjGetEmp"));
    QCOMPARE(sp.messages(), QStringList{message});
    QVERIFY(box(w, boxName)->hasFocus());
    FlexGrid* g = control<FlexGrid>(w, "MSFlexGrid1");
    // The grid keeps only its header and one empty row, with no amount.
    QCOMPARE(g->rows(), 2);
    QVERIFY(g->textMatrix(1, ColAmount).isEmpty());
    // The preview reads the year again rather than reusing the fetch's value, so it refuses with
    // the same message. A bad days box is not re-read there, so that check applies only to the
    // year.
    if (boxName == QLatin1String("txt_Year")) {
        sp.clear();
        click(control<XPButton>(w, "cmdPreview"));
        QCOMPARE(sp.messages(), QStringList{message});
    }
    // Neither refusal writes a workbook or asks the opener to open one.
    QVERIFY(exported().isEmpty());
    QVERIFY(m_opener.opened.isEmpty());
}

// The split window: days typed as letters are refused by name and cleared;
// a year the calendar does not hold keeps the month panel; a rate typed over
// is read by the save, which then stores nothing.
void TestRationWindows::splitRefusesTypedValues() {
    ScriptedPrompts sp;
    auto* w = WindowRegistry::show<frmRationInformat>();
    activate(w);
    // A year that fails the rule keeps the month panel showing and puts the focus in the year box.
    box(w, "txtSelectYear")->setText(QStringLiteral("20x7"));
    auto* select = control<QComboBox>(w, "cmbSelectMonth");
    select->setCurrentIndex(AsharIndex);
    emit select->activated(AsharIndex);
    QCOMPARE(sp.messages(), QStringList{"The year must be a year of four digits from 2000 to "
                                        "2083: \"20x7\"."});
    QVERIFY(control<QFrame>(w, "Frame1")->isVisible());
    QVERIFY(box(w, "txtSelectYear")->hasFocus());

    sp.clear();
    box(w, "txtSelectYear")->setText(QStringLiteral("2081"));
    select->setCurrentIndex(AsharIndex);
    emit select->activated(AsharIndex);
    QVERIFY(!control<QFrame>(w, "Frame1")->isVisible());
    control<QComboBox>(w, "cmbPlaces(0)")->setEditText(QStringLiteral("JUMLA"));
    // Letters typed: one message, when the box is left.
    QLineEdit* typed = box(w, "txtRationDays(0)");
    typed->setFocus();
    // Letters give no message while being typed. The check runs when focus leaves the box, then
    // clears it, and the office row falls back to the full 31 days: 175 × 31 = 5425.
    QTest::keyClicks(typed, QStringLiteral("ab"));
    QVERIFY(sp.messages().isEmpty());
    box(w, "txtRationScale(1)")->setFocus(Qt::TabFocusReason);
    const QString days =
        QStringLiteral("The ration days of place 1 must be a whole number of days from 0 to 31: ");
    QCOMPARE(sp.messages(), QStringList{days + "\"ab\"."});
    QCOMPARE(typed->text(), QString());
    QCOMPARE(box(w, "txtRationDays(3)")->text(), QStringLiteral("31"));
    QCOMPARE(box(w, "txtGrandTotal(4)")->text(), QStringLiteral("5425"));
    typed->setFocus();
    // Leaving the now-empty box again raises no second message.
    box(w, "txtRationScale(1)")->setFocus(Qt::TabFocusReason); // left again: nothing new
    QCOMPARE(sp.messages().size(), 1);

    // Or when the split is saved with the box still in hand (the save's
    // button pressed without taking the focus): one message, nothing stored.
    sp.clear();
    typed->setFocus();
    QTest::keyClicks(typed, QStringLiteral("xy"));
    // Emitting Click does not move the focus, so the box is never left and the save itself must
    // check the days. It refuses, clears the box and stores nothing.
    emit control<XPButton>(w, "cmdThikCha")->Click();
    QCOMPARE(sp.messages(), QStringList{days + "\"xy\"."});
    QCOMPARE(typed->text(), QString());
    QVERIFY(WindowRegistry::isLoaded<frmRationInformat>());
    QVERIFY(m_fields.amt.isEmpty());

    sp.clear();
    QTest::keyClicks(box(w, "txtRationDays(0)"), QStringLiteral("2"));
    // A rate typed over the one the place filled is read by the save. A negative rate is refused
    // and focused, and the register's days stay at the original "30".
    box(w, "txtRationScale(0)")->setText(QStringLiteral("-50"));
    click(control<XPButton>(w, "cmdThikCha"));
    QCOMPARE(sp.messages(), QStringList{"The daily ration rate of place 1 must be a number of 0 "
                                        "or more: \"-50\"."});
    QVERIFY(box(w, "txtRationScale(0)")->hasFocus());
    QVERIFY(WindowRegistry::isLoaded<frmRationInformat>());
    QVERIFY(m_fields.amt.isEmpty());
    QCOMPARE(m_fields.days, QStringLiteral("30"));
    QVERIFY(RationSplitStore::byComputerCode(db(), "501", "03", "2081").isEmpty());

    // A total typed over is read by the save as well.
    sp.clear();
    box(w, "txtRationScale(0)")->setText(QStringLiteral("263"));
    // After the rate is made valid, an overflowing total typed into the grand-total box is refused
    // by the save in the same way.
    box(w, "txtGrandTotal(4)")->setText(QStringLiteral("1e999"));
    click(control<XPButton>(w, "cmdThikCha"));
    QCOMPARE(sp.messages(), QStringList{"The total ration amount must be a number of 0 or more: "
                                        "\"1e999\"."});
    QVERIFY(box(w, "txtGrandTotal(4)")->hasFocus());
    QVERIFY(RationSplitStore::byComputerCode(db(), "501", "03", "2081").isEmpty());
    QVERIFY(m_fields.amt.isEmpty());
}

QTEST_MAIN(TestRationWindows)
#include "tst_rationwindows.moc"
