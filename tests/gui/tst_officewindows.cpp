/*
 * GUI tests for the office windows: the branch list, the page-sum counts and the office record,
 * plus a data-driven check that several windows opened by name refuse to stay when their load is
 * blocked by another connection. init builds a fresh GuiTestEnv with every upgrade run, and
 * cleanup unloads every window and flushes deferred deletes before dropping it, so no window
 * outlives its database. Buttons, boxes and grid cells are driven through helpers that look the
 * window up in WindowRegistry on every call, because many commands reload their window.
 * ScriptedPrompts, built in each test, records every message shown and supplies queued answers to
 * questions.
 */
#include "GuiControls.h"
#include "GuiTestEnv.h"
#include "tests/app/OfficeTestRows.h"

#include "app/ui/Openers.h"
#include "controls/XPButton.h"
#include "office/Branches.h"
#include "office/PageSums.h"
#include "office/ui/frmOptionPageSum.h"
#include "office/ui/frmUnitInformation.h"
#include "office/ui/frmaccountantInfo.h"
#include "platform/Settings.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/ui/WindowRegistry.h"
#include "staff/StaffRegister.h"
#include "store/TaxSettingTable.h"
#include "tax/ui/frmTaxSetting.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QtTest>

using namespace OfficeTestRows;

namespace {

// The window as it is loaded now: commands reload their window.
template <class W> W* current() {
    // QVERIFY only returns from a void function, so a helper returning a pointer cannot use it;
    // qFatal ends the whole run instead of passing on a null window.
    W* w = WindowRegistry::loaded<W>();
    if (!w)
        qFatal("window not loaded");
    return w;
}

// Clicks the button's centre with no modifiers, so the click lands inside the button whatever its
// size.
template <class W> void click(const char* button) {
    XPButton* b = control<XPButton>(current<W>(), button);
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

// Clears the box and then sends real keystrokes, so the box's own key handling and change signals
// run as they would for a user, which setText would skip.
template <class W> void type(const char* box, const QString& text) {
    auto* e = control<QLineEdit>(current<W>(), box);
    e->clear();
    QTest::keyClicks(e, text);
}

// Forwards to the FlexGrid overload once the grid is found in the window as it is loaded now.
template <class W> void clickCell(const char* grid, int row, int col) {
    clickCell(control<FlexGrid>(current<W>(), grid), row, col);
}

// Exact message texts; the tests compare whole strings, so a changed wording fails them.
const QString Inserted = QStringLiteral("Department Name Inserted Successfully");
const QString Updated = QStringLiteral("Department Name Updated Successfully");
const QString Deleted = QStringLiteral("Department Name Deleted Successfully");
const QString PageSumSet = QStringLiteral("Successfully set");

// The office window opened and saved with a rate of 45, an insurance amount of
// 500 and a dearness allowance of 250; the staff's own rates take it too.
void saveOffice(ScriptedPrompts& sp) {
    using W = frmaccountantInfo;
    // The save asks a question when the staff's rates differ from the office's; the queued Yes
    // answers it, and zero pending answers proves it was asked.
    WindowRegistry::show<W>();
    type<W>("txtName", QStringLiteral("xl/"));
    type<W>("txtRationScale", QStringLiteral("45"));
    type<W>("txtBimaRakam", QStringLiteral("500"));
    type<W>("txtMahangiBhatta", QStringLiteral("250"));
    sp.answer(Prompts::Answer::Yes);
    click<W>("cmdChange");
    QCOMPARE(sp.pendingAnswers(), 0);
}

// The window of that name while it is loaded, else null.
QWidget* openWindowNamed(const QString& name) {
    // Matches on objectName, so a window can be found from the name string the data rows give,
    // without its type; that relies on the object name being the class name, which
    // officeSaveOnANewDatabase checks for frmaccountantInfo.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

} // namespace

class TestOfficeWindows : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void branchAddRenameDelete();
    void branchChangeNeedsAPickInThisWindow();
    void pageSumsStoreAndReload();
    void pageSumPicksBelongToTheirFrame();
    void pageSumRowNumberRefused_data();
    void pageSumRowNumberRefused();
    void officeSaveAndReopen();
    void officeAmountsRefused_data();
    void officeAmountsRefused();
    void officeSaveFailureLeavesEveryRow();
    void officeSaveOnANewDatabase();
    void lockedLoadLeavesNothingToSave_data();
    void lockedLoadLeavesNothingToSave();

private:
    std::unique_ptr<GuiTestEnv> m_env;
};

void TestOfficeWindows::init() {
    // Every upgrade is run here; officeSaveOnANewDatabase replaces this environment with one that
    // has none.
    m_env = std::make_unique<GuiTestEnv>();
    m_env->upgradeAll();
}

void TestOfficeWindows::cleanup() {
    // Deferred deletes are flushed after the unload so that closed windows are really destroyed
    // before their states are cleared and the database goes away.
    QVERIFY(WindowRegistry::unloadAll());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowRegistry::clearStates();
    m_env.reset();
}

void TestOfficeWindows::branchAddRenameDelete() {
    using W = frmUnitInformation;
    ScriptedPrompts sp;
    // Staff 1 and 3 share one stored department name and staff 2 has another, so a rename can be
    // shown to reach only its own rows.
    addStaff(1, QStringLiteral("k@#$/fgf"));
    addStaff(2, QStringLiteral("Lekh"));
    addStaff(3, QStringLiteral("k@#$/fgf"));

    WindowRegistry::show<W>();
    QCOMPARE(current<W>()->pos(), QPoint(0, 0));
    type<W>("txtUnitName", QStringLiteral("k'/fgf"));
    click<W>("cmdSave");
    type<W>("txtUnitName", QStringLiteral("Lekh"));
    click<W>("cmdSave");
    // Each save gives its own message, with an Information icon.
    QCOMPARE(sp.messages(), QStringList({Inserted, Inserted}));
    QCOMPARE(sp.shown().at(0).icon, Prompts::Icon::Information);

    auto* grid = control<FlexGrid>(current<W>(), "MSFlexGrid1");
    QCOMPARE(grid->rows(), 3);
    // The third column is kept in the grid but hidden with a width of 0; the box is emptied after
    // each save.
    QCOMPARE(gridRow(grid, 1), QStringList({"1", "k'/fgf", "1"}));
    QCOMPARE(gridRow(grid, 2), QStringList({"2", "Lekh", "2"}));
    QCOMPARE(grid->colWidth(2), 0);
    QVERIFY(control<QLineEdit>(current<W>(), "txtUnitName")->text().isEmpty());

    // Picking a row fills the box; the new name reaches every staff row of it.
    clickCell<W>("MSFlexGrid1", 1, 1);
    QCOMPARE(control<QLineEdit>(current<W>(), "txtUnitName")->text(), QStringLiteral("k'/fgf"));
    type<W>("txtUnitName", QStringLiteral("gof'"));
    click<W>("cmdChange");
    QCOMPARE(sp.messages().last(), Updated);
    // The staff rows hold the name in their own stored form, which differs from the grid's text
    // for the same name; staff 2's other branch is untouched.
    QCOMPARE(staffText(1, "tDept"), QStringLiteral("gof@#$"));
    QCOMPARE(staffText(3, "tDept"), QStringLiteral("gof@#$"));
    QCOMPARE(staffText(2, "tDept"), QStringLiteral("Lekh"));
    // The grid is looked up again because cmdChange reloaded the window, and the earlier pointer
    // may point at a deleted grid.
    grid = control<FlexGrid>(current<W>(), "MSFlexGrid1");
    QCOMPARE(grid->textMatrix(1, 1), QStringLiteral("gof'"));

    // Deleting leaves the staff rows with the old name.
    clickCell<W>("MSFlexGrid1", 2, 1);
    click<W>("cmdDelete");
    QCOMPARE(sp.messages().last(), Deleted);
    grid = control<FlexGrid>(current<W>(), "MSFlexGrid1");
    // One branch row is left; deleting a branch does not rewrite the staff rows that named it.
    QCOMPARE(grid->rows(), 2);
    QCOMPARE(gridRow(grid, 1), QStringList({"1", "gof'", "1"}));
    QCOMPARE(staffText(2, "tDept"), QStringLiteral("Lekh"));

    // XPButton2 closes the window; the deferred delete must run before the registry reports it
    // unloaded.
    click<W>("XPButton2");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!WindowRegistry::isLoaded<W>());
}

void TestOfficeWindows::branchChangeNeedsAPickInThisWindow() {
    using W = frmUnitInformation;
    ScriptedPrompts sp;
    addStaff(1, QStringLiteral("Lekh"));
    WindowRegistry::show<W>();

    // The one empty row of an empty list is no branch.
    clickCell<W>("MSFlexGrid1", 1, 1);
    // A click on the blank row of an empty grid is refused with "Type mismatch".
    QCOMPARE(sp.messages(), QStringList({"Type mismatch"}));

    // Enter moves on to the save button without saving.
    auto* box = control<QLineEdit>(current<W>(), "txtUnitName");
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("Lekh"));
    // Return only moves the focus to cmdSave; the list still being empty proves that Enter saved
    // nothing, and the click after it does the save.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(current<W>()->focusWidget(), control<XPButton>(current<W>(), "cmdSave"));
    QVERIFY(Branches::list(db()).isEmpty());
    click<W>("cmdSave");

    // The reload forgot the pick: nothing is changed, and nothing claims it was.
    sp.clear();
    type<W>("txtUnitName", QStringLiteral("gof"));
    click<W>("cmdChange");
    click<W>("cmdDelete");
    // Change and delete each refuse once with the no-pick message and no icon, and both the branch
    // and the staff row keep "Lekh".
    QCOMPARE(sp.messages(), QStringList({Branches::noPickMessage(), Branches::noPickMessage()}));
    QCOMPARE(sp.shown().at(0).icon, Prompts::Icon::None);
    QCOMPARE(Branches::list(db()).size(), 1);
    QCOMPARE(Branches::list(db()).at(0).name, QStringLiteral("Lekh"));
    QCOMPARE(staffText(1, "tDept"), QStringLiteral("Lekh"));

    // A second entry of a listed name is refused.
    sp.clear();
    // "LEKH" is refused as a duplicate of "Lekh", so the check ignores case.
    type<W>("txtUnitName", QStringLiteral("LEKH"));
    click<W>("cmdSave");
    QCOMPARE(sp.messages(), QStringList({"Already entered"}));
    QCOMPARE(Branches::list(db()).size(), 1);
}

void TestOfficeWindows::pageSumsStoreAndReload() {
    using W = frmOptionPageSum;
    ScriptedPrompts sp;
    // Eleven provident-fund counts are stored: 5, 10, up to 55.
    for (int n = 1; n <= 11; ++n)
        QVERIFY(PageSums::save(db(), PageSums::Pf, QString::number(n * 5)).ok);

    WindowRegistry::show<W>();
    // Every frame is in view.
    QVERIFY(control<QWidget>(current<W>(), "Frame3")->geometry().bottom() <=
            current<W>()->height());
    type<W>("txtSalary", QStringLiteral("26"));
    click<W>("cmdSaveSalary");
    // The blanks are trimmed, so " 40 " is stored and shown as "40".
    type<W>("txtNaLaKosh", QStringLiteral(" 40 "));
    click<W>("XPButton1");
    QCOMPARE(sp.messages(), QStringList({PageSumSet, PageSumSet}));

    // The salary grid is one row of at least ten columns, each 500 wide; with one count saved only
    // the first cell is filled.
    auto* salary = control<FlexGrid>(current<W>(), "msflxSalaryPageSum");
    QCOMPARE(salary->rows(), 1);
    QCOMPARE(salary->cols(), 10);
    QCOMPARE(salary->colWidth(0), 500);
    QCOMPARE(salary->textMatrix(0, 0), QStringLiteral("26"));
    QCOMPARE(salary->textMatrix(0, 1), QString());
    // More than ten rows: all of them, after the one saved first.
    auto* pf = control<FlexGrid>(current<W>(), "msflxPfPageSum");
    // With eleven counts the grid grows to eleven columns, and the last, column 10, holds 11 × 5 =
    // 55.
    QCOMPARE(pf->cols(), 11);
    QCOMPARE(pf->textMatrix(0, 10), QStringLiteral("55"));
    QCOMPARE(control<FlexGrid>(current<W>(), "MSFlexGrid1")->textMatrix(0, 0),
             QStringLiteral("40"));

    // A picked count shows in the box and is the one updated.
    clickCell<W>("msflxPfPageSum", 0, 2);
    QCOMPARE(control<QLineEdit>(current<W>(), "txtPf")->text(), QStringLiteral("15"));
    type<W>("txtPf", QStringLiteral("16"));
    click<W>("cmdUpdatePf");
    QCOMPARE(PageSums::list(db(), PageSums::Pf).at(2), QStringLiteral("16"));
    // MSFlexGrid1 holds the NaLaKosh count; picking it and pressing XPButton3 deletes it. That
    // makes four messages: two saves, one update, one delete.
    clickCell<W>("MSFlexGrid1", 0, 0);
    click<W>("XPButton3");
    QVERIFY(PageSums::list(db(), PageSums::NaLaKosh).isEmpty());
    QCOMPARE(PageSums::list(db(), PageSums::Salary), QStringList({"26"}));
    QCOMPARE(PageSums::list(db(), PageSums::Pf).size(), 11);
    QCOMPARE(sp.messages().size(), 4);
    QVERIFY(control<FlexGrid>(current<W>(), "MSFlexGrid1")->textMatrix(0, 0).isEmpty());
}

void TestOfficeWindows::pageSumPicksBelongToTheirFrame() {
    using W = frmOptionPageSum;
    ScriptedPrompts sp;
    QVERIFY(PageSums::save(db(), PageSums::Salary, QStringLiteral("26")).ok);
    QVERIFY(PageSums::save(db(), PageSums::Pf, QStringLiteral("26")).ok);
    WindowRegistry::show<W>();

    // An empty salary box is refused with its own message before any row-number check.
    type<W>("txtSalary", QString());
    click<W>("cmdSaveSalary");
    QCOMPARE(sp.messages(), QStringList({"Please enter row no to sum up"}));

    // A count picked in the salary grid is no pick for the provident-fund frame.
    clickCell<W>("msflxSalaryPageSum", 0, 0);
    type<W>("txtPf", QStringLiteral("30"));
    click<W>("cmdUpdatePf");
    click<W>("cmdDeletePf");
    // An empty cell leaves the earlier pick in force.
    clickCell<W>("msflxSalaryPageSum", 0, 3);
    QCOMPARE(control<QLineEdit>(current<W>(), "txtSalary")->text(), QString());
    QCOMPARE(sp.messages().mid(1),
             QStringList({PageSums::noPickMessage(), PageSums::noPickMessage(), "Type mismatch"}));
    QCOMPARE(PageSums::list(db(), PageSums::Pf), QStringList({"26"}));

    // A non-number is refused even with a pick in force; "27" then updates the picked salary count
    // and leaves the provident-fund "26" as it was.
    type<W>("txtSalary", QStringLiteral("abc"));
    click<W>("cmdUpdateSalary");
    QCOMPARE(sp.messages().last(),
             QStringLiteral("The row number must be a whole number of 1 or more: \"abc\"."));
    type<W>("txtSalary", QStringLiteral("27"));
    click<W>("cmdUpdateSalary");
    QCOMPARE(sp.messages().last(), PageSumSet);
    QCOMPARE(PageSums::list(db(), PageSums::Salary), QStringList({"27"}));
    QCOMPARE(PageSums::list(db(), PageSums::Pf), QStringList({"26"}));
}

void TestOfficeWindows::pageSumRowNumberRefused_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // Builds the refusal text with the typed value in quotes.
    const auto refusal = [](const char* typed) {
        return QStringLiteral("The row number must be a whole number of 1 or more: \"%1\".")
            .arg(QLatin1String(typed));
    };
    QTest::newRow("save, letters") << "cmdSaveSalary"
                                   << "abc" << refusal("abc");
    // Exponent forms out of range are refused like letters, on both save and update.
    QTest::newRow("save, 1e999") << "cmdSaveSalary"
                                 << "1e999" << refusal("1e999");
    QTest::newRow("save, 0") << "cmdSaveSalary"
                             << "0" << refusal("0");
    // Blanks only get the empty-box wording, so the text is trimmed before it is checked.
    QTest::newRow("save, blanks")
        << "cmdSaveSalary"
        << "  "
        << "The row number must be a whole number of 1 or more; the box is empty.";
    QTest::newRow("update, negative") << "cmdUpdateSalary"
                                      << "-26" << refusal("-26");
    QTest::newRow("update, 1e999") << "cmdUpdateSalary"
                                   << "1e999" << refusal("1e999");
}

// A row number that is none is told about its box, which keeps the focus;
// nothing is stored and the window is not reloaded.
void TestOfficeWindows::pageSumRowNumberRefused() {
    QFETCH(QString, button);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    using W = frmOptionPageSum;
    ScriptedPrompts sp;
    QVERIFY(PageSums::save(db(), PageSums::Salary, QStringLiteral("26")).ok);
    WindowRegistry::show<W>();
    W* window = current<W>();
    // A pick is made first so that update rows reach the row-number check rather than the no-pick
    // refusal.
    clickCell<W>("msflxSalaryPageSum", 0, 0);
    type<W>("txtSalary", typed);
    click<W>(qPrintable(button));
    QCOMPARE(sp.messages(), QStringList{message});
    // The same window pointer shows that the refusal did not reload the window.
    QCOMPARE(current<W>(), window);
    auto* box = control<QLineEdit>(window, "txtSalary");
    QCOMPARE(window->focusWidget(), box);
    // The whole typed text is selected in the focused box, ready to be typed over.
    QCOMPARE(box->selectedText(), typed);
    QCOMPARE(PageSums::list(db(), PageSums::Salary), QStringList({"26"}));
}

void TestOfficeWindows::officeSaveAndReopen() {
    using W = frmaccountantInfo;
    ScriptedPrompts sp;
    // The two staff rows start with different third arguments, and the results below show each
    // row's own outcome for the insurance amount.
    addStaff(1, QStringLiteral("Lekh"), 15);
    addStaff(2, QStringLiteral("Lekh"), 16);

    WindowRegistry::show<W>();
    type<W>("txtName", QStringLiteral("xl/'k|;fb"));
    // Leading and trailing blanks survive in the boxes after the save but not in the store; the
    // reopened window shows "0421" and "250".
    type<W>("txtOfficeCode", QStringLiteral(" 0421 "));
    type<W>("txtRationScale", QStringLiteral("45.5"));
    type<W>("txtBimaRakam", QStringLiteral("500"));
    type<W>("txtMahangiBhatta", QStringLiteral(" 250 "));
    QTest::keyClicks(control<QPlainTextEdit>(current<W>(), "txtBimaBank"), QStringLiteral("a}+s'"));
    // The staff hold a rate of 10, not the office's (none yet): asked first.
    sp.answer(Prompts::Answer::Yes);
    click<W>("cmdChange");
    // A Yes/No/Cancel question comes first, then the Information message.
    QCOMPARE(sp.shown().at(0).kind, ScriptedPrompts::Kind::Question);
    QCOMPARE(sp.shown().at(0).buttons, Prompts::Buttons::YesNoCancel);
    QCOMPARE(sp.messages(), QStringList({"Saved successfully"}));
    QCOMPARE(sp.shown().at(1).icon, Prompts::Icon::Information);
    // The boxes keep what was typed.
    QCOMPARE(control<QLineEdit>(current<W>(), "txtMahangiBhatta")->text(), QStringLiteral(" 250 "));

    QCOMPARE(staffText(1, "RationAmt"), QStringLiteral("45.5"));
    QCOMPARE(staffText(2, "RationAmt"), QStringLiteral("45.5"));
    // The insurance amount becomes 500 for staff 2 only, while staff 1 keeps 100; both rows take
    // the ration rate 45.5.
    QCOMPARE(staffText(1, "sarbadhikbimarakam"), QStringLiteral("100"));
    QCOMPARE(staffText(2, "sarbadhikbimarakam"), QStringLiteral("500"));
    QCOMPARE(rowsOf("tbl_MahangiBhatta"), QStringList({"250"}));

    // Unloading and showing again makes the boxes read back from the database, not keep what was
    // typed.
    QVERIFY(WindowRegistry::unload<W>());
    WindowRegistry::show<W>();
    QCOMPARE(control<QLineEdit>(current<W>(), "txtName")->text(), QStringLiteral("xl/'k|;fb"));
    QCOMPARE(control<QLineEdit>(current<W>(), "txtOfficeCode")->text(), QStringLiteral("0421"));
    QCOMPARE(control<QLineEdit>(current<W>(), "txtRationScale")->text(), QStringLiteral("45.5"));
    QCOMPARE(control<QLineEdit>(current<W>(), "txtMahangiBhatta")->text(), QStringLiteral("250"));
    QCOMPARE(control<QPlainTextEdit>(current<W>(), "txtBimaBank")->toPlainText(),
             QStringLiteral("a}+s'"));

    // Without a name nothing is stored.
    type<W>("txtName", QString());
    type<W>("txtRationScale", QStringLiteral("60"));
    click<W>("cmdChange");
    QCOMPARE(sp.messages().last(), QStringLiteral("Please enter name"));
    // The refused save leaves the staff rate at 45.5 although 60 was typed.
    QCOMPARE(staffText(1, "RationAmt"), QStringLiteral("45.5"));
}

void TestOfficeWindows::officeAmountsRefused_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // Each row names the box, what is typed, and the whole message expected, which quotes the
    // typed text.
    QTest::newRow("ration rate below 0")
        << "txtRationScale"
        << "-50"
        << "The office's daily ration rate must be a number of 0 or more: \"-50\".";
    QTest::newRow("ration rate 1e999")
        << "txtRationScale"
        << "1e999"
        << "The office's daily ration rate must be a number of 0 or more: \"1e999\".";
    QTest::newRow("insurance in letters")
        << "txtBimaRakam"
        << "abc"
        << "The insurance amount must be a number of 0 or more: \"abc\".";
    // The insurance amount has an upper limit of 9,999,999,999.99 with its own message.
    QTest::newRow("insurance past the limit")
        << "txtBimaRakam"
        << "9999999999999999"
        << "The insurance amount must not be more than 9,999,999,999.99: "
           "\"9999999999999999\".";
    // Trailing letters are refused, so the whole text must be a number, not just its start.
    QTest::newRow("dearness with letters after it")
        << "txtMahangiBhatta"
        << "250abc"
        << "The dearness allowance must be a number of 0 or more: \"250abc\".";
}

// An amount the pay cannot use names its box; the record, the staff rows and
// the dearness amount stay as they were.
void TestOfficeWindows::officeAmountsRefused() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    using W = frmaccountantInfo;
    ScriptedPrompts sp;
    addStaff(1, QStringLiteral("Lekh"), 20);
    // The baseline is 45, 500 and 250; the office row is captured as text so that any change to it
    // fails the compare.
    saveOffice(sp);
    QCOMPARE(sp.messages(), QStringList({"Saved successfully"}));
    const QStringList record = rowsOf("tblAccountantInfo");
    sp.clear();

    type<W>(qPrintable(box), typed);
    click<W>("cmdChange");
    QCOMPARE(sp.messages(), QStringList{message});
    auto* typedBox = control<QLineEdit>(current<W>(), qPrintable(box));
    // The focus goes to the box that was refused.
    QCOMPARE(current<W>()->focusWidget(), typedBox);
    QCOMPARE(rowsOf("tblAccountantInfo"), record);
    QCOMPARE(staffText(1, "RationAmt"), QStringLiteral("45"));
    QCOMPARE(staffText(1, "sarbadhikbimarakam"), QStringLiteral("500"));
    QCOMPARE(rowsOf("tbl_MahangiBhatta"), QStringList({"250"}));
}

void TestOfficeWindows::officeSaveFailureLeavesEveryRow() {
    using W = frmaccountantInfo;
    ScriptedPrompts sp;
    addStaff(1, QStringLiteral("Lekh"), 20);
    addStaff(2, QStringLiteral("Lekh"), 20);
    addStaff(3, QStringLiteral("Lekh"), 20);
    saveOffice(sp);
    const QStringList office = rowsOf("tblAccountantInfo");
    const QStringList staff = rowsOf("tbl_StaffInformation");
    const QStringList dearness = rowsOf("tbl_MahangiBhatta");

    // Makes writing staff row 2 fail during the next save.
    raiseOnStaffRow(2);
    type<W>("txtName", QStringLiteral("cGo"));
    type<W>("txtRationScale", QStringLiteral("60"));
    type<W>("txtBimaRakam", QStringLiteral("700"));
    type<W>("txtMahangiBhatta", QStringLiteral("300"));
    click<W>("cmdChange");
    // The failure shows its message with no icon, as the third prompt after the question and
    // success of saveOffice.
    QCOMPARE(sp.messages(), QStringList({"Saved successfully", "forced failure (error 1811)"}));
    QCOMPARE(sp.shown().at(2).icon, Prompts::Icon::None);
    // Neither the office row, nor any staff row, nor the dearness amount changed; staff 1 still
    // holds 45, so no part of the failed save is left behind.
    QCOMPARE(rowsOf("tblAccountantInfo"), office);
    QCOMPARE(rowsOf("tbl_StaffInformation"), staff);
    QCOMPARE(rowsOf("tbl_MahangiBhatta"), dearness);
    QCOMPARE(staffText(1, "RationAmt"), QStringLiteral("45"));
}

// A new office opens this window before any other: the save stores every
// column, the ration rate included.
void TestOfficeWindows::officeSaveOnANewDatabase() {
    using W = frmaccountantInfo;
    // The old environment is dropped before the new one is built, so the two never exist together.
    m_env.reset();
    m_env = std::make_unique<GuiTestEnv>(); // as shipped, no upgrade list run yet
    ScriptedPrompts sp;
    WindowRegistry::show<W>();
    // The object name equals the class name.
    QCOMPARE(current<W>()->objectName(), QStringLiteral("frmaccountantInfo"));
    type<W>("txtName", QStringLiteral("/fd"));
    type<W>("txtRationScale", QStringLiteral("74.7"));
    type<W>("txtBimaRakam", QStringLiteral("250"));
    type<W>("txtEmail", QStringLiteral("office@example.org"));
    click<W>("cmdChange");
    QCOMPARE(sp.messages(), QStringList{"Saved successfully"});
    // Reads the stored columns back directly, so the check does not depend on the window's own
    // reload.
    ResultSet rs = db().query(QStringLiteral(
        "SELECT tAccountantName, tRasanScale, bimaamt, tEmail FROM tblAccountantInfo"));
    QVERIFY(!rs.eof());
    QCOMPARE(rs.text(0), QStringLiteral("/fd"));
    QCOMPARE(rs.text(1), QStringLiteral("74.7"));
    QCOMPARE(rs.text(2), QStringLiteral("250"));
    QCOMPARE(rs.text(3), QStringLiteral("office@example.org"));
    // The typed values are still in the boxes.
    QCOMPARE(control<QLineEdit>(current<W>(), "txtRationScale")->text(), QStringLiteral("74.7"));
}

void TestOfficeWindows::lockedLoadLeavesNothingToSave_data() {
    // Each row names a window to open by name, the control that shows a stored value, and the text
    // it must show once the database is free.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("shown");
    QTest::newRow("office") << "frmaccountantInfo"
                            << "txtRationScale"
                            << "45";
    QTest::newRow("tax slabs") << "frmTaxSetting"
                               << "txtSingleLevel1Amount"
                               << "500000";
    QTest::newRow("salary") << "frmTolvanemark"
                            << "txt_Year"
                            << "2078";
    QTest::newRow("older salary sheet") << "frmRasanSametTalab"
                                        << "txt_Year"
                                        << "2078";
    QTest::newRow("welfare deposit") << "frmKalyanContribution"
                                     << "txtVoucherNo"
                                     << "V-17";
    // The register's grid: the stored employee's name.
    QTest::newRow("staff register") << "frmPersonalSalaryCriteria"
                                    << "MSFlexGrid1"
                                    << "gfd";
}

// A window whose load could not read its record while another program held
// the database tells why and does not stay, so no save, fetch or export writes
// its empty or default boxes over the stored record; once the file is free it
// shows it.
void TestOfficeWindows::lockedLoadLeavesNothingToSave() {
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, shown);
    ScriptedPrompts sp;
    // saveOffice stores the rate 45 shown in the office row; the statements below store the values
    // the other rows expect.
    addStaff(1, QStringLiteral("Lekh"), 20);
    saveOffice(sp);
    QVERIFY(WindowRegistry::unload<frmaccountantInfo>());
    // The tax-setting table is made to exist before it is updated.
    TaxSettingTable::ensure(db());
    db().execute(QStringLiteral("UPDATE tbl_TaxSetting SET SingleLevel1Amount = 500000"));
    db().execute(QStringLiteral("INSERT INTO tbl_DefaultYear (YEARVALUE) VALUES ('2078')"));
    db().execute(QStringLiteral("UPDATE tbl_DefaultValue SET MANVALUE = 'V-17' "
                                "WHERE SIRSHAK = 'VOUCHERNO'"));
    db().execute(QStringLiteral("UPDATE tbl_DefaultValue SET DEFAULTVALUE = 1, MANVALUE = '10' "
                                "WHERE SIRSHAK = 'SPORTSPER'"));
    db().execute(QStringLiteral("INSERT INTO tbl_DefaultPrint (KasamSapati, SportsKosh, "
                                "MahangiBhatta, AtiriktaKar, PoshakBhatta, DashainKharcha, "
                                "BrittiBikash, EkPratiKar, KalyanKista, Awash, Bidhut, "
                                "SthaniyaBhatta, KalyanKosh, nNirbrittibharan) "
                                "VALUES (1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)"));
    // Every table a blocked window could write is captured, so any write made after the failed
    // load is caught.
    const char* tables[] = {"tblAccountantInfo", "tbl_StaffInformation", "tbl_MahangiBhatta",
                            "tbl_TaxSetting",    "tbl_DefaultYear",      "tbl_DefaultValue",
                            "tbl_DefaultPrint"};
    QList<QStringList> stored;
    for (const char* t : tables)
        stored << rowsOf(t);
    sp.clear();

    // A 100 ms busy timeout makes the blocked load give up quickly; the old timeout is restored
    // after.
    const int timeout = Db::busyTimeout();
    Db::setBusyTimeout(100);
    {
        // A second connection takes an exclusive transaction, so the window's load cannot read;
        // the inner scope closes that connection before the checks.
        std::unique_ptr<Db> other = Db::open(m_env->dbPath(), Settings::databasePassword());
        other->execute(QStringLiteral("BEGIN EXCLUSIVE"));
        // openWindow still returns true: the open itself runs, and the refusal comes from the
        // window's load.
        QVERIFY(Openers::openWindow(window));
        other->execute(QStringLiteral("ROLLBACK"));
    }
    Db::setBusyTimeout(timeout);
    // The window deletes itself later, so deferred deletes are flushed before checking that it is
    // gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(sp.messages().size(), 1);
    // The one message must end with an error number in brackets.
    static const QRegularExpression numbered(QStringLiteral(" \\(error 5\\)$"));
    QVERIFY2(numbered.match(sp.messages().first()).hasMatch(), qPrintable(sp.messages().first()));
    QVERIFY(!openWindowNamed(window));
    for (int i = 0; i < stored.size(); ++i)
        QCOMPARE(rowsOf(tables[i]), stored.at(i));

    sp.clear();
    // With the database free the same window opens without a message and shows the stored value.
    QVERIFY(Openers::openWindow(window));
    QCOMPARE(sp.messages(), QStringList());
    QWidget* w = openWindowNamed(window);
    QVERIFY(w);
    // The staff register shows its value in the grid's name column on row 1; the others show it in
    // a line edit.
    if (auto* grid = w->findChild<FlexGrid*>(box))
        QCOMPARE(grid->textMatrix(1, StaffRegister::ColName), shown);
    else
        QCOMPARE(control<QLineEdit>(w, qPrintable(box))->text(), shown);
}

QTEST_MAIN(TestOfficeWindows)
#include "tst_officewindows.moc"
