/*
 * Qt Test suite that drives the schedule windows through the main MDI form's menu actions and
 * toolbar buttons, fills their grids from staff rows, exports them and checks prompts, focus,
 * ticks and written files. init builds a fresh environment for every test: default year 2079,
 * office info and three staff rows, a non-strict scripted prompt set, and a recording workbook
 * opener. cleanup takes this down in the reverse order. Tests reach widgets by object name through
 * child, grid and press, and read back exports from the folder that init configures.
 */
#include "GuiControls.h"
#include "GuiTestEnv.h"
#include "TestRows.h"
#include "tests/staff/RecordingOpener.h"

#include "app/ui/MDIForm1.h"
#include "controls/XPButton.h"
#include "platform/Settings.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FieldChain.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/ui/TickMarks.h"
#include "platform/ui/WindowRegistry.h"
#include "schedules/CodeNumbers.h"
#include "schedules/ui/frmBimaKatti.h"
#include "schedules/ui/frmNagarikLaganiKosh.h"
#include "schedules/ui/frmNirbrittibharan.h"
#include "schedules/ui/frmProvidentFundPhantWari.h"
#include "schedules/ui/frmSanketNo.h"
#include "schedules/ui/frmSapatKatti.h"
#include "store/StoredForms.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScreen>
#include <QtTest>

namespace {

// Post value shared by all three staff rows inserted in init.
const QString Post = QStringLiteral("vf=d=lg=");

// Delivers pending deferred deletes, so a window closed by a button or unloaded is really
// destroyed before the next lookup by name; refreshGivesAFreshWindow and the close checks rely on
// this.
void flush() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Finds a descendant by object name and returns null when there is none; callers that dereference
// the result straight away depend on the name existing in that window.
template <class T> T* child(QWidget* w, const char* name) {
    return w->findChild<T*>(QLatin1String(name));
}

// Every schedule window lists its staff in a grid with this object name; row 0 is the header.
FlexGrid* grid(QWidget* w) {
    return child<FlexGrid>(w, "MSFlexGrid1");
}

// A missing button fails the test with its name as the message, but QVERIFY2 only returns from
// this helper, so the caller's next line still runs.
void press(QWidget* w, const char* button) {
    auto* b = child<XPButton>(w, button);
    QVERIFY2(b, button);
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace

// One private slot per behaviour; each _data slot supplies the rows for the data-driven slot of
// the same name, and init and cleanup run around every row.
class TestScheduleWindows : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensFetchesAndExports_data();
    void opensFetchesAndExports();
    void monthIsRequired();
    void search_data();
    void search();
    void dateBoxesAdvance();
    void refreshGivesAFreshWindow();
    void insuranceTicksAndStaleRows();
    void codeNumberTicks();
    void fitsTheScreen();
    void exportReadsYearMonthAndDate_data();
    void exportReadsYearMonthAndDate();
    void codeNumbersWithNothingTicked();

private:
    // File names in the exports folder set in init; an empty list means no export was written.
    QStringList exported() const;
    // Opens the main form and fires a menu action or toolbar button, returning null when either is
    // missing.
    MDIForm1* trigger(const QString& entry);

    // Recreated for each test, so every test starts from an empty store and fresh settings.
    std::unique_ptr<GuiTestEnv> m_env;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    // Collects the paths of workbooks handed to it instead of opening them; init clears it before
    // each test.
    RecordingOpener m_opener;
};

void TestScheduleWindows::init() {
    m_env = std::make_unique<GuiTestEnv>();
    // Upgrading before any insert gives the tables the rows below are written into.
    m_env->upgradeAll();
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_prompts->setStrict(false);
    m_opener.opened.clear();
    // Routes every export's opening of the written workbook to m_opener, so a test can count and
    // inspect the paths.
    WorkbookOpener::setCurrent(&m_opener);
    Settings::setValue(Settings::ExportsFolder, QDir(m_env->dir()).filePath("exports"));
    Settings::setValue(Settings::CalculatorProgram, QStringLiteral("true"));
    // The default year that each schedule window shows in txt_Year when it opens.
    db().execute("INSERT INTO tbl_DefaultYear (YEARVALUE) VALUES ('2079')");
    insertRow("tblAccountantInfo", {{"tOfficeCode", "12"}, {"tEngOfficeName", "Office"}});
    // Only this staff row has nNirbrittibharan set, which is why the retirement fund lists 1 row
    // while the other windows list 3.
    insertStaffRow(1, Post, "k|zf;g",
                   {{"tEngName", "Ram Thapa"},
                    {"tSanketNo", "805"},
                    {"Computer_Code", 101},
                    {"nNirbrittibharan", 1500}});
    // The names of rows 1 to 3 (Ram Thapa, sita, Sita Ram) are what the search cases are matched
    // against.
    insertStaffRow(2, Post, "k|zf;g",
                   {{"tEngName", "sita"}, {"tSanketNo", "S-2"}, {"tName", "l;tf"}});
    insertStaffRow(3, Post, "k|zf;g", {{"tEngName", "Sita Ram"}, {"tSanketNo", "7"}});
}

void TestScheduleWindows::cleanup() {
    // Windows are unloaded and actually deleted before the opener is detached and the environment
    // destroyed, so no window outlives the store it reads.
    WindowRegistry::unloadAll();
    flush();
    WindowRegistry::clearStates();
    WorkbookOpener::setCurrent(nullptr);
    m_prompts.reset();
    m_env.reset();
}

QStringList TestScheduleWindows::exported() const {
    return QDir(QDir(m_env->dir()).filePath("exports")).entryList(QDir::Files);
}

// An entry starting with '#' picks a toolbar button by number, for example "#7" calls
// toolbarButton(7); any other entry is an action's object name.
MDIForm1* TestScheduleWindows::trigger(const QString& entry) {
    MDIForm1* main = WindowRegistry::show<MDIForm1>();
    if (!main)
        return nullptr;
    if (entry.startsWith(QLatin1Char('#'))) {
        QAction* button = main->toolbarButton(entry.mid(1).toInt());
        if (!button)
            return nullptr;
        button->trigger();
    } else {
        auto* action = main->findChild<QAction*>(entry);
        if (!action)
            return nullptr;
        action->trigger();
    }
    // Lets deletions queued by the action finish before the caller looks windows up.
    flush();
    return main;
}

// One row per schedule window: the entry that opens it, the window's object name, whether it opens
// inside the MDI area, how many staff rows it lists, and the prompt text expected after export.
void TestScheduleWindows::opensFetchesAndExports_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("inMain");
    QTest::addColumn<int>("rows"); // listed after the fetch
    QTest::addColumn<QString>("messageAfterExport");
    QTest::newRow("provident fund") << "mnuProvidentFundPhantWari"
                                    << "frmProvidentFundPhantWari" << false << 3 << "";
    QTest::newRow("loan") << "#7"
                          << "frmSapatKatti" << false << 3 << "";
    QTest::newRow("citizen fund") << "mnuNagarikLaganiKosh"
                                  << "frmNagarikLaganiKosh" << false << 3 << "";
    QTest::newRow("insurance") << "mnuBimaKatti"
                               << "frmBimaKatti" << false << 3 << "";
    QTest::newRow("retirement fund") << "#2"
                                     << "frmNirbrittibharan" << false << 1 << "";
    // Only this window opens as an MDI subwindow; the others are top-level windows.
    QTest::newRow("code numbers") << "mnusanketno"
                                  << "frmSanketNo" << true << 3
                                  << ""; // no mail address stored: nothing to send to
}

// Opens the window, checks its default year and empty month, picks the third month, fetches,
// exports once, then opens it again to check that the same instance returns with its rows kept.
void TestScheduleWindows::opensFetchesAndExports() {
    QFETCH(QString, entry);
    QFETCH(QString, window);
    QFETCH(bool, inMain);
    QFETCH(int, rows);
    QFETCH(QString, messageAfterExport);
    MDIForm1* main = trigger(entry);
    QVERIFY(main);
    QWidget* w = windowNamed(window);
    QVERIFY2(w, qPrintable(window));
    QVERIFY(w->isVisible());
    // A window placed in the MDI area has a QMdiSubWindow parent, so a null cast means a top-level
    // window.
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QCOMPARE(sub != nullptr, inMain);
    // Whichever way it is shown, the window must start maximized: the subwindow, or else the
    // window itself.
    QVERIFY(sub ? sub->isMaximized() : w->isMaximized());
    if (auto* year = child<QLineEdit>(w, "txt_Year"))
        QCOMPARE(year->text(), QStringLiteral("2079"));
    if (auto* month = child<QComboBox>(w, "cmbEngMonth")) {
        QCOMPARE(month->count(), 12);
        QCOMPARE(month->currentIndex(), -1);
        month->setCurrentIndex(2);
    }
    if (child<XPButton>(w, "cmdjGetEmp"))
        press(w, "cmdjGetEmp");
    QVERIFY2(m_prompts->messages().isEmpty(), qPrintable(m_prompts->messages().join('|')));
    // rows() includes the header, so three staff give rows() == 4.
    QCOMPARE(grid(w)->rows() - 1, rows);
    QVERIFY(!grid(w)->textMatrix(1, 1).isEmpty());

    press(w, "cmdPreview");
    QCOMPARE(m_prompts->messages().join('|'), messageAfterExport);
    QCOMPARE(m_opener.opened.size(), 1);
    // The opener must have received exactly one path, and that file must exist on disk.
    QVERIFY(QFile::exists(m_opener.opened.first()));
    // Shown again, the same window comes forward with its rows.
    trigger(entry);
    QCOMPARE(windowNamed(window), w);
    QCOMPARE(grid(w)->rows() - 1, rows);
}

// Both fund windows must refuse a fetch while no month is chosen, with one information prompt and
// an empty grid.
void TestScheduleWindows::monthIsRequired() {
    for (const char* entry : {"mnuProvidentFundPhantWari", "mnuNagarikLaganiKosh"}) {
        trigger(QLatin1String(entry));
        QWidget* w = QApplication::activeWindow();
        // entry[3] is 'P' only in "mnuProvidentFundPhantWari", which selects its window; otherwise
        // the citizen fund window.
        w = windowNamed(
            QLatin1String(entry[3] == 'P' ? "frmProvidentFundPhantWari" : "frmNagarikLaganiKosh"));
        QVERIFY(w);
        m_prompts->clear();
        press(w, "cmdjGetEmp");
        QCOMPARE(m_prompts->messages(), QStringList{"Please enter valid month"});
        QCOMPARE(m_prompts->shown().first().icon, Prompts::Icon::Information);
        QVERIFY(grid(w)->textMatrix(1, 0).isEmpty());
    }
}

// Column 2 holds Ram Thapa, sita, Sita Ram in rows 1 to 3; each case types into txtFind with row 2
// selected and gives the row selected afterwards.
void TestScheduleWindows::search_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("row"); // the selected row afterwards; the start is row 2
    QTest::newRow("empty text") << "" << 1;
    QTest::newRow("prefix") << "Sita" << 2;
    QTest::newRow("case") << "SITA R" << 3;
    QTest::newRow("trailing blank, whole cell") << "sita " << 2;
    QTest::newRow("trailing blank, longer cell") << "Ram " << 2;
    QTest::newRow("no match") << "zz" << 2;
}

void TestScheduleWindows::search() {
    QFETCH(QString, typed);
    QFETCH(int, row);
    trigger("mnuProvidentFundPhantWari");
    QWidget* w = windowNamed("frmProvidentFundPhantWari");
    child<QComboBox>(w, "cmbEngMonth")->setCurrentIndex(0);
    press(w, "cmdjGetEmp");
    FlexGrid* g = grid(w);
    QCOMPARE(gridColumn(g, 2), (QStringList{"Ram Thapa", "sita", "Sita Ram"}));
    g->setRow(2);
    g->setCol(3);
    auto* find = child<QLineEdit>(w, "txtFind");
    // Setting a different text first makes the next setText a real change even when typed is
    // empty, so the search handler always runs on it.
    find->setText(QStringLiteral("x")); // no match: nothing moves
    find->setText(typed);
    QCOMPARE(g->row(), row);
    // Whenever the search moved the selection or the text was empty, the whole row is selected,
    // from column 0 through the last column.
    if (row != 2 || typed.isEmpty()) {
        QCOMPARE(g->col(), 0);
        QCOMPARE(g->colSel(), g->cols() - 1);
    }
}

// Checks the three date boxes: the first moves on at four characters but not at five, Return
// advances, and the last box passes focus to the fetch button.
void TestScheduleWindows::dateBoxesAdvance() {
    trigger("mnuProvidentFundPhantWari");
    QWidget* w = windowNamed("frmProvidentFundPhantWari");
    w->activateWindow();
    // Focus assertions need an active window; without this wait focusWidget may not reflect the
    // key clicks.
    QVERIFY(QTest::qWaitForWindowActive(w));
    QLineEdit* box[3];
    for (int i = 0; i < 3; ++i)
        box[i] = child<QLineEdit>(w, qPrintable(QStringLiteral("txtStartDate(%1)").arg(i)));
    box[0]->setFocus();
    QCOMPARE(FieldChain::backColour(box[0]), FieldChain::focusColour());
    // Three characters keep focus in the first box; the fourth ("6") moves it on and resets the
    // box's colour.
    QTest::keyClicks(box[0], "207");
    QCOMPARE(QApplication::focusWidget(), box[0]);
    QTest::keyClicks(box[0], "6");
    QCOMPARE(QApplication::focusWidget(), box[1]);
    QCOMPARE(FieldChain::backColour(box[0]), FieldChain::windowBackground());
    box[0]->setFocus();
    box[0]->setText("20765"); // a paste of five stays
    QCOMPARE(QApplication::focusWidget(), box[0]);
    QTest::keyClick(box[0], Qt::Key_Backspace); // back to four moves on
    QCOMPARE(QApplication::focusWidget(), box[1]);
    QTest::keyClick(box[1], Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), box[2]);
    // "1" plus Return moves from the last box to the fetch button.
    QTest::keyClicks(box[2], "1");
    QTest::keyClick(box[2], Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), child<XPButton>(w, "cmdjGetEmp"));
    box[2]->setFocus();
    // The last box now holds "15"; two characters are enough to move focus to the fetch button
    // without Return.
    QTest::keyClicks(box[2], "5");
    QCOMPARE(QApplication::focusWidget(), child<XPButton>(w, "cmdjGetEmp"));
    QVERIFY(m_prompts->messages().isEmpty()); // nothing fetched, no month asked for
}

// XPButton1 replaces the loan window with a new instance that has default values, and cmdExit
// closes it.
void TestScheduleWindows::refreshGivesAFreshWindow() {
    trigger("#7");
    QWidget* w = windowNamed("frmSapatKatti");
    child<QLineEdit>(w, "txt_Year")->setText("2070");
    press(w, "cmdjGetEmp");
    // Header plus three staff rows, even with the year changed to 2070.
    QCOMPARE(grid(w)->rows(), 4);
    child<QLineEdit>(w, "txtStartDate(0)")->setText("20");
    press(w, "XPButton1");
    flush();
    QWidget* fresh = windowNamed("frmSapatKatti");
    QVERIFY(fresh);
    QCOMPARE(child<QLineEdit>(fresh, "txt_Year")->text(), QStringLiteral("2079"));
    QVERIFY(child<QLineEdit>(fresh, "txtStartDate(0)")->text().isEmpty());
    // A fresh window's grid has the header and a single empty row.
    QCOMPARE(grid(fresh)->rows(), 2);
    QVERIFY(grid(fresh)->textMatrix(1, 0).isEmpty());
    press(fresh, "cmdExit");
    flush();
    QVERIFY(!windowNamed("frmSapatKatti"));
}

// Ticks in column 0 toggle on each grid click, other columns get no picture, and a fetch that
// finds nobody shrinks the grid back to one empty row.
void TestScheduleWindows::insuranceTicksAndStaleRows() {
    trigger("mnuBimaKatti");
    auto* w = WindowRegistry::loaded<frmBimaKatti>();
    QVERIFY(w);
    press(w, "cmdjGetEmp");
    FlexGrid* g = grid(w);
    // Each staff row shows 400 in column 6, and column 2 uses the Preeti font.
    QCOMPARE(gridColumn(g, 6), (QStringList{"400", "400", "400"}));
    QCOMPARE(g->cellFontName(1, 2), QStringLiteral("Preeti"));
    g->setRow(2);
    g->setCol(0);
    w->MSFlexGrid1_Click();
    QVERIFY(TickMarks::isTicked(g->cellPicture(2, 0)));
    w->MSFlexGrid1_Click();
    QVERIFY(!TickMarks::isTicked(g->cellPicture(2, 0)));
    // An unticked cell still carries a picture; only cells that were never ticked have none.
    QVERIFY(!g->cellPicture(2, 0).isNull());
    w->MSFlexGrid1_Click();
    QVERIFY(TickMarks::isTicked(g->cellPicture(2, 0)));
    QCOMPARE(g->textMatrix(2, 6), QStringLiteral("400"));
    QCOMPARE(g->row(), 2);
    g->setCol(3);
    w->MSFlexGrid1_Click();
    // A click outside column 0 puts no picture in that cell.
    QVERIFY(g->cellPicture(2, 3).isNull());

    // Nobody qualifies any more: the grid goes back to its one empty row.
    db().execute("UPDATE tbl_StaffInformation SET skaj='2'");
    press(w, "cmdjGetEmp");
    // The rows and tick picture from the earlier fetch are cleared, not left in place.
    QCOMPARE(g->rows(), 2);
    QVERIFY(g->textMatrix(1, 2).isEmpty());
    QVERIFY(g->cellPicture(1, 0).isNull());
}

// Column 6 holds a hidden "1"/"0" flag that mirrors the tick picture in column 0; the row click,
// both pictures and chkAll all keep the two in step.
void TestScheduleWindows::codeNumberTicks() {
    trigger("mnusanketno");
    auto* w = WindowRegistry::loaded<frmSanketNo>();
    QVERIFY(w);
    FlexGrid* g = grid(w);
    auto* all = child<QCheckBox>(w, "chkAll");
    // chkAll starts checked and disabled, and is enabled by the first fetch.
    QVERIFY(all->isChecked() && !all->isEnabled());
    // No employee listed: the pictures do nothing.
    w->picUnchecked_Click();
    QVERIFY(g->cellPicture(1, 0).isNull());
    QVERIFY(g->textMatrix(1, 6).isEmpty());

    press(w, "cmdjGetEmp");
    QVERIFY(all->isEnabled());
    QCOMPARE(gridColumn(g, 6), (QStringList{"1", "1", "1"}));
    QVERIFY(TickMarks::isTicked(g->cellPicture(3, 0)));
    // Width 0 hides the flag column while gridColumn can still read it.
    QCOMPARE(g->colWidth(6), 0);
    g->setRow(2);
    g->setCol(0);
    w->MSFlexGrid1_Click();
    QCOMPARE(gridColumn(g, 6), (QStringList{"1", "0", "1"}));
    QVERIFY(!TickMarks::isTicked(g->cellPicture(2, 0)));
    g->setCol(4);
    w->MSFlexGrid1_Click();
    QCOMPARE(gridColumn(g, 6), (QStringList{"1", "0", "1"}));
    g->setRow(3);
    // The checked picture unticks the current row (row 3) and the unchecked one ticks it again.
    w->picChecked_Click();
    QCOMPARE(gridColumn(g, 6), (QStringList{"1", "0", "0"}));
    w->picUnchecked_Click();
    QCOMPARE(gridColumn(g, 6), (QStringList{"1", "0", "1"}));
    // chkAll sets every row's flag to match its own state, so two clicks give all "0" and then all
    // "1".
    all->click();
    QCOMPARE(gridColumn(g, 6), (QStringList{"0", "0", "0"}));
    all->click();
    QCOMPARE(gridColumn(g, 6), (QStringList{"1", "1", "1"}));

    // A missing code number refuses the list and clears it.
    db().execute("UPDATE tbl_StaffInformation SET tSanketNo=NULL WHERE nId=2");
    m_prompts->clear();
    press(w, "cmdjGetEmp");
    QCOMPARE(m_prompts->messages().size(), 1);
    // The message names the staff row whose code number was removed, with its name upper-cased.
    QVERIFY(m_prompts->messages().first().startsWith("PLEASE ENTER SANKET NO FOR Rank 1 SITA in"));
    QCOMPARE(g->rows(), 2);
    QVERIFY(g->textMatrix(1, 6).isEmpty() && g->cellPicture(1, 0).isNull());
    // XPButton2 unloads the window, so after the flush the registry no longer reports it.
    press(w, "XPButton2");
    flush();
    QVERIFY(!WindowRegistry::isLoaded<frmSanketNo>());
}

// Opens all five top-level schedule windows, then requires each one's minimum size hint to fit
// 1366 by 700 and every visible button to be at least as wide as its size hint.
void TestScheduleWindows::fitsTheScreen() {
    // Every caption whole at the smallest screen the program supports.
    for (const char* entry :
         {"mnuProvidentFundPhantWari", "#7", "mnuNagarikLaganiKosh", "mnuBimaKatti", "#2"}) {
        trigger(QLatin1String(entry));
        QWidget* w = QApplication::activeWindow();
        Q_UNUSED(w);
    }
    for (const char* name : {"frmProvidentFundPhantWari", "frmSapatKatti", "frmNagarikLaganiKosh",
                             "frmBimaKatti", "frmNirbrittibharan"}) {
        QWidget* w = windowNamed(QLatin1String(name));
        QVERIFY(w);
        QVERIFY2(w->minimumSizeHint().width() <= 1366, name);
        QVERIFY2(w->minimumSizeHint().height() <= 700, name);
        for (auto* b : w->findChildren<XPButton*>())
            QVERIFY2(b->width() >= b->sizeHint().width() || !b->isVisible(),
                     qPrintable(QLatin1String(name) + QLatin1Char(':') + b->objectName()));
    }
}

// Each row fills the year, the three date boxes and optionally the month after a fetch, then
// exports; wrongBox names the box that must be refused with the given message and take the focus.
void TestScheduleWindows::exportReadsYearMonthAndDate_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QStringList>("date");
    QTest::addColumn<bool>("month");
    QTest::addColumn<QString>("wrongBox"); // empty: the export is written
    QTest::addColumn<QString>("message");
    // Refusal messages are this prefix plus the rejected value in quotes, for example date +
    // "\"2083/13/45\".".
    const QString date = QStringLiteral(
        "The deposit date must be a day of the Bikram Sambat calendar from 2000 to 2083: ");
    const QString year =
        QStringLiteral("The year must be a year of four digits from 2000 to 2083: ");
    // Three empty boxes mean no date at all, which is accepted unless another value is refused.
    const QStringList noDate{"", "", ""};
    const QString pf = QStringLiteral("mnuProvidentFundPhantWari");
    QTest::newRow("fund: no such month in the date")
        << pf << "frmProvidentFundPhantWari"
        << "2079" << QStringList{"2083", "13", "45"} << true << "txtStartDate(1)"
        << date + "\"2083/13/45\".";
    QTest::newRow("fund: no such day") << pf << "frmProvidentFundPhantWari"
                                       << "2079" << QStringList{"2081", "3", "32"} << true
                                       << "txtStartDate(2)" << date + "\"2081/3/32\".";
    QTest::newRow("fund: year exponent")
        << pf << "frmProvidentFundPhantWari"
        << "1e99" << noDate << true << "txt_Year" << year + "\"1e99\".";
    QTest::newRow("fund: no month") << pf << "frmProvidentFundPhantWari"
                                    << "2079" << noDate << false << "cmbEngMonth"
                                    << "Please enter valid month";
    QTest::newRow("fund: a real date") << pf << "frmProvidentFundPhantWari"
                                       << "2079" << QStringList{"2081", "3", "31"} << true << ""
                                       << "";
    QTest::newRow("loan: date's year") << "#7"
                                       << "frmSapatKatti"
                                       << "2079" << QStringList{"20x1", "03", "01"} << false
                                       << "txtStartDate(0)" << date + "\"20x1/03/01\".";
    QTest::newRow("loan: a year typed is read, printed or not")
        << "#7"
        << "frmSapatKatti"
        << "1e99" << noDate << false << "txt_Year" << year + "\"1e99\".";
    // The loan export accepts an empty year, while the insurance export refuses one with its own
    // "the box is empty" wording.
    QTest::newRow("loan: an empty year, not printed") << "#7"
                                                      << "frmSapatKatti"
                                                      << "" << noDate << false << ""
                                                      << "";
    QTest::newRow("insurance: a date it does not print")
        << "mnuBimaKatti"
        << "frmBimaKatti"
        << "2079" << QStringList{"2081", "13", "01"} << true << "txtStartDate(1)"
        << date + "\"2081/13/01\".";
    QTest::newRow("insurance: an empty year, printed")
        << "mnuBimaKatti"
        << "frmBimaKatti"
        << "" << noDate << true << "txt_Year"
        << "The year must be a year of four digits from 2000 to 2083; the box is empty.";
    QTest::newRow("insurance: year letters")
        << "mnuBimaKatti"
        << "frmBimaKatti"
        << "20x7" << noDate << true << "txt_Year" << year + "\"20x7\".";
    QTest::newRow("insurance: no month") << "mnuBimaKatti"
                                         << "frmBimaKatti"
                                         << "2079" << noDate << false << "cmbEngMonth"
                                         << "Please enter valid month";
}

// An export reads the year, the month and the deposit date it writes, when
// it writes them, and refuses a box filled with something unusable even where
// it writes none: the value is refused by name, the focus goes to its box,
// and no workbook is written.
void TestScheduleWindows::exportReadsYearMonthAndDate() {
    QFETCH(QString, entry);
    QFETCH(QString, window);
    QFETCH(QString, year);
    QFETCH(QStringList, date);
    QFETCH(bool, month);
    QFETCH(QString, wrongBox);
    QFETCH(QString, message);
    trigger(entry);
    QWidget* w = windowNamed(window);
    QVERIFY(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    if (month)
        child<QComboBox>(w, "cmbEngMonth")->setCurrentIndex(2);
    // Listed with the boxes as the window opened (the fund's fetch without a
    // month lists nobody).
    press(w, "cmdjGetEmp");
    // Values are typed only after the fetch, so they are read by the export alone.
    child<QLineEdit>(w, "txt_Year")->setText(year);
    for (int i = 0; i < 3; ++i)
        child<QLineEdit>(w, qPrintable(QStringLiteral("txtStartDate(%1)").arg(i)))
            ->setText(date.at(i));
    m_prompts->clear();
    press(w, "cmdPreview");
    if (wrongBox.isEmpty()) {
        QVERIFY2(m_prompts->messages().isEmpty(), qPrintable(m_prompts->messages().join('|')));
        QCOMPARE(exported().size(), 1);
        return;
    }
    QCOMPARE(m_prompts->messages(), QStringList{message});
    // The month is a combo box, so the focus check only covers the line edits.
    if (wrongBox != QLatin1String("cmbEngMonth"))
        QVERIFY(child<QLineEdit>(w, qPrintable(wrongBox))->hasFocus());
    // A refusal must stop the export before any workbook reaches the opener or the folder.
    QVERIFY(m_opener.opened.isEmpty());
    QVERIFY(exported().isEmpty());
}

// With nobody ticked the code-number list says so and writes nothing.
void TestScheduleWindows::codeNumbersWithNothingTicked() {
    trigger("mnusanketno");
    auto* w = WindowRegistry::loaded<frmSanketNo>();
    QVERIFY(w);
    press(w, "cmdPreview"); // before any fetch
    press(w, "cmdjGetEmp");
    auto* all = child<QCheckBox>(w, "chkAll");
    all->click();
    QCOMPARE(gridColumn(grid(w), 6), (QStringList{"0", "0", "0"}));
    press(w, "cmdPreview");
    // Both previews, the one before the fetch and the one after unticking everyone, give the same
    // message, so it appears twice.
    QCOMPARE(m_prompts->messages(), QStringList(2, CodeNumbers::NothingTickedMessage));
    QVERIFY(m_opener.opened.isEmpty());
    QVERIFY(exported().isEmpty());
}

// Creates the application object the widgets need and runs each private slot in turn, with init
// and cleanup around every test and data row.
QTEST_MAIN(TestScheduleWindows)
#include "tst_schedulewindows.moc"
