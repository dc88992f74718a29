/*
 * Exercises the parts the list windows are built from, each placed on a bare window rather than
 * inside a real list window. init gives every test a fresh environment and a non-strict
 * ScriptedPrompts whose recorded messages and icons the tests compare, and cleanup tears them down
 * after the window. window() builds a new empty window with a horizontal layout for each test.
 * Tests that check where the focus lands first show and activate the window, because focus is only
 * reported on an active window.
 */
#include "TestEnv.h"

#include "controls/XPButton.h"
#include "platform/Settings.h"
#include "platform/ui/CalculatorButton.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/DepositDateBoxes.h"
#include "platform/ui/FieldChain.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/ui/TickMarks.h"
#include "platform/ui/TickedList.h"
#include "platform/ui/Twips.h"
#include "platform/ui/YearMonthBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

// The pieces the list windows are built from, each on a bare window.
class TestListWindowKit : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void calculatorButton_data();
    void calculatorButton();
    void yearAndMonth();
    void yearRefusedOnUse();
    void depositDateMovesOn_data();
    void depositDateMovesOn();
    void depositDateRead();
    void ticksFollowTheListing();
    void listingNobodyTakesNoTicks();
    void columnsWidenToWhatTheyShow();

private:
    // A window shown and active, so that the focus can be seen.
    QWidget* window();

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<QWidget> m_window;
};

void TestListWindowKit::init() {
    m_env = std::make_unique<TestEnv>(false);
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_prompts->setStrict(false);
}

void TestListWindowKit::cleanup() {
    // The window goes first, so its widgets are destroyed while the prompts and the environment
    // they were made with still exist.
    m_window.reset();
    m_prompts.reset();
    m_env.reset();
}

QWidget* TestListWindowKit::window() {
    // Replacing m_window destroys any earlier window and every widget parented to it; the layout
    // made next becomes the window's own, so later code can reach it through m_window->layout().
    m_window = std::make_unique<QWidget>();
    new QHBoxLayout(m_window.get());
    return m_window.get();
}

void TestListWindowKit::calculatorButton_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QStringList>("messages");
    // Of the three rows, only a button that starts something and has no program to start may show
    // a message; a button made to do nothing stays silent even with the same missing program.
    const QStringList none;
    const QStringList told{QStringLiteral("No calculator program could be started. Name one as "
                                          "Programs/Calculator in Tolvanemark.conf.")};
    const QString missing = QStringLiteral("/nonexistent/tolvanemark-calculator");
    // The program "true" is the usual shell command that starts and exits at once, so the press
    // succeeds and says nothing.
    QTest::newRow("starts") << "true" << true << none;
    QTest::newRow("none starts: said in a plain box") << missing << true << told;
    QTest::newRow("a button that only stands there") << missing << false << none;
}

void TestListWindowKit::calculatorButton() {
    QFETCH(QString, program);
    QFETCH(bool, starts);
    QFETCH(QStringList, messages);
    Settings::setValue(Settings::CalculatorProgram, program);
    XPButton* b = CalculatorButton::create(window(), 12,
                                           starts ? CalculatorButton::Press::Starts
                                                  : CalculatorButton::Press::DoesNothing);
    m_window->layout()->addWidget(b);
    m_window->show();
    QCOMPARE(b->objectName(), QStringLiteral("cmdCalc"));
    // 1695 twips is the least width the button may take; the check allows anything wider.
    QVERIFY(b->minimumWidth() >= Twips::toPixels(1695));
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(m_prompts->messages(), messages);
    // Every message shown must carry no icon, which is what the row name means by a plain box.
    for (const ScriptedPrompts::Shown& shown : m_prompts->shown())
        QCOMPARE(shown.icon, Prompts::Icon::None);
}

void TestListWindowKit::yearAndMonth() {
    YearMonthBoxes::Design d;
    d.year = QStringLiteral("2067");
    d.typedMonth = true;
    const YearMonthBoxes boxes(window(), d);
    QCOMPARE(boxes.yearBox()->objectName(), QStringLiteral("txt_Year"));
    QCOMPARE(boxes.yearBox()->maxLength(), 4);
    QComboBox* month = boxes.monthList();
    QCOMPARE(month->objectName(), QStringLiteral("cmbEngMonth"));
    QCOMPARE(month->count(), 12);
    QCOMPARE(month->itemText(0), QStringLiteral("a}zfv"));
    QCOMPARE(month->itemText(11), QStringLiteral("r}t"));
    // No month starts chosen, so monthText() is empty until one is picked or typed.
    QCOMPARE(month->currentIndex(), -1);
    QCOMPARE(boxes.monthText(), QString());
    // A typed month counts as it is typed.
    month->setEditText(QStringLiteral("c;f/"));
    QCOMPARE(boxes.monthText(), QStringLiteral("c;f/"));

    // A four-digit year shows whole however narrow its design.
    const QFontMetrics metrics(boxes.yearBox()->font());
    QVERIFY(boxes.yearBox()->maximumWidth() > metrics.horizontalAdvance(QStringLiteral("2083")));

    // No stored year keeps the design's; a stored one, even empty, replaces it.
    boxes.showYear(std::nullopt);
    QCOMPARE(boxes.yearBox()->text(), QStringLiteral("2067"));
    boxes.showYear(QString());
    QCOMPARE(boxes.yearBox()->text(), QString());
    boxes.showYear(QStringLiteral("2081"));
    QCOMPARE(boxes.year(), 2081);
}

void TestListWindowKit::yearRefusedOnUse() {
    const YearMonthBoxes boxes(window(), {});
    m_window->layout()->addWidget(boxes.yearBox());
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    boxes.yearBox()->setText(QStringLiteral("20x7"));
    // Reading a year of "20x7" is refused, so guarded() yields false; the refusal shows the year
    // rule with the text quoted and puts the focus back on the year box.
    QVERIFY(!guarded([&] { boxes.year(); }));
    QCOMPARE(m_prompts->messages(),
             QStringList{"The year must be a year of four digits from 2000 to 2083: \"20x7\"."});
    QCOMPARE(QApplication::focusWidget(), boxes.yearBox());
}

void TestListWindowKit::depositDateMovesOn_data() {
    QTest::addColumn<bool>("full");
    QTest::addColumn<bool>("fetchEnabled");
    QTest::newRow("full habits") << true << true;
    QTest::newRow("advance only") << false << true;
    // A disabled widget cannot take the focus, so a filled day box has nowhere to move on to and
    // keeps the focus.
    QTest::newRow("a fetch button that cannot take the focus") << true << false;
}

void TestListWindowKit::depositDateMovesOn() {
    QFETCH(bool, full);
    QFETCH(bool, fetchEnabled);
    QWidget* w = window();
    auto* fetch = new QLineEdit(w);
    fetch->setEnabled(fetchEnabled);
    const DepositDateBoxes date(w, QStringLiteral("txtStartDate(%1)"), fetch,
                                full ? DepositDateBoxes::Habits::Full
                                     : DepositDateBoxes::Habits::AdvanceOnly);
    date.addTo(static_cast<QHBoxLayout*>(w->layout()));
    w->layout()->addWidget(fetch);
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(date.box(1)->objectName(), QStringLiteral("txtStartDate(1)"));
    QCOMPARE(date.label()->objectName(), QStringLiteral("Label4"));

    date.box(0)->setFocus();
    // Three digits do not fill the year part, so the focus stays; the fourth digit in the next
    // step moves it to the month box.
    QTest::keyClicks(date.box(0), QStringLiteral("207"));
    QCOMPARE(QApplication::focusWidget(), date.box(0));
    // The focus colour is painted only with the full habits; with AdvanceOnly the box keeps its
    // usual colour.
    QCOMPARE(FieldChain::backColour(date.box(0)) == FieldChain::focusColour(), full);
    QTest::keyClicks(date.box(0), QStringLiteral("9"));
    QCOMPARE(QApplication::focusWidget(), date.box(1));
    // Enter moves on only with the full habits, whatever the box holds.
    QTest::keyClick(date.box(1), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), full ? date.box(2) : date.box(1));
    date.box(2)->setFocus();
    // Two digits fill the day part, which then hands the focus to the widget given as the fetch,
    // if that widget is enabled.
    QTest::keyClicks(date.box(2), QStringLiteral("15"));
    QCOMPARE(QApplication::focusWidget(),
             fetchEnabled ? static_cast<QWidget*>(fetch) : static_cast<QWidget*>(date.box(2)));
    QVERIFY(m_prompts->messages().isEmpty());
}

void TestListWindowKit::depositDateRead() {
    // No fetch widget is given here, since this test only reads the date and never fills the last
    // box by typing.
    const DepositDateBoxes date(window(), QStringLiteral("txtStartDate_%1"), nullptr,
                                DepositDateBoxes::Habits::Full);
    date.addTo(static_cast<QHBoxLayout*>(m_window->layout()));
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // With all three boxes empty, date() reports an empty date rather than refusing it.
    QVERIFY(date.date().empty());
    for (int i = 0; i < 3; ++i)
        date.box(i)->setText(QStringList{"2081", "04", "15"}.at(i));
    // compact() joins year, month and day without separators: "2081", "04", "15" gives "20810415".
    QCOMPARE(date.date().compact(), QStringLiteral("20810415"));
    // A month of 13 makes the whole date unusable; the refusal quotes it as 2081/13/15 and focuses
    // the month box, the part that is wrong.
    date.box(1)->setText(QStringLiteral("13"));
    QVERIFY(!guarded([&] { date.date(); }));
    QCOMPARE(m_prompts->messages(),
             QStringList{"The deposit date must be a day of the Bikram Sambat calendar from 2000 "
                         "to 2083: \"2081/13/15\"."});
    QCOMPARE(QApplication::focusWidget(), date.box(1));
}

namespace {

// A ticked list's grid of `rows` listed rows: the mark in column 0, the
// serial in column 1, the flag in column 3.
FlexGrid* listed(QWidget* parent, int rows) {
    auto* g = new FlexGrid(parent);
    g->setCols(4);
    // The extra row is the fixed header, so listed rows run from 1 to rows.
    g->setRows(rows + 1);
    g->setFixedRows(1);
    g->setFixedCols(0);
    for (int r = 1; r <= rows; ++r)
        g->setRowTexts(r, {QString(), QString::number(r), QStringLiteral("Name"), QString()});
    return g;
}

QStringList flags(const FlexGrid* g) {
    QStringList out;
    // Row 0 is the header and is skipped, so the list holds one flag per listed row.
    for (int r = 1; r < g->rows(); ++r)
        out << g->textMatrix(r, 3);
    return out;
}

} // namespace

void TestListWindowKit::ticksFollowTheListing() {
    QWidget* w = window();
    FlexGrid* g = listed(w, 3);
    auto* ticks = new TickedList(g, {1, 3, 0});
    auto* all = new QCheckBox(w);
    all->setChecked(true);
    QLabel* picChecked = TickMarks::pictureBox(w, "picChecked", TickMarks::ticked());
    QLabel* picUnchecked = TickMarks::pictureBox(w, "picUnchecked", TickMarks::unticked());
    ticks->pickWith(picChecked, picUnchecked);
    ticks->tickAllWith(all);
    // Because the all-box is already checked, listing ticks every row, and each flag reads "1".
    ticks->tickListed();
    QCOMPARE(flags(g), (QStringList{"1", "1", "1"}));
    QVERIFY(ticks->ticked(3));

    // A click on the mark turns it over and keeps the current cell.
    g->setRow(2);
    g->setCol(0);
    emit g->Click();
    QCOMPARE(flags(g), (QStringList{"1", "0", "1"}));
    QVERIFY(!ticks->ticked(2) && !g->cellPicture(2, 0).isNull());
    QCOMPARE(g->row(), 2);
    // A click on any other column of the same row leaves every flag as it was.
    g->setCol(2);
    emit g->Click();
    QCOMPARE(flags(g), (QStringList{"1", "0", "1"}));

    // The pictures change the current row and make its mark the current cell.
    g->setRow(3);
    // Clicking the ticked picture unticks row 3, the current row (flag "0"), and clicking the
    // unticked one ticks it again.
    QTest::mouseClick(picChecked, Qt::LeftButton);
    QCOMPARE(flags(g), (QStringList{"1", "0", "0"}));
    QCOMPARE(g->col(), 0);
    QTest::mouseClick(picUnchecked, Qt::LeftButton);
    QCOMPARE(flags(g), (QStringList{"1", "0", "1"}));

    // The check box, also when set by the program, ticks or unticks them all
    // and leaves the current cell on the last row's mark.
    g->setRow(1);
    // Setting the check box from code has the same effect as a click: every flag turns to "0", and
    // the current cell ends on row 3, column 0.
    all->setChecked(false);
    QCOMPARE(flags(g), (QStringList{"0", "0", "0"}));
    QCOMPARE(g->row(), 3);
    QCOMPARE(g->col(), 0);
    all->click();
    QCOMPARE(flags(g), (QStringList{"1", "1", "1"}));
}

void TestListWindowKit::listingNobodyTakesNoTicks() {
    QWidget* w = window();
    FlexGrid* g = listed(w, 0);
    // listed(w, 0) leaves only the header, so the grid is grown to hold one row with no serial in
    // it.
    g->setRows(2); // the header row and one empty row
    auto* ticks = new TickedList(g, {1, 3, 0});
    g->setRow(1);
    g->setCol(0);
    emit g->Click();
    // Neither the all-box handler nor the picture handler may tick a row that lists nobody.
    ticks->allClick(true);
    ticks->pictureClick(true);
    ticks->tickListed();
    // After all those clicks, the empty row still has no tick picture and an empty flag.
    QVERIFY(g->cellPicture(1, 0).isNull());
    QCOMPARE(flags(g), QStringList{QString()});
}

void TestListWindowKit::columnsWidenToWhatTheyShow() {
    QWidget* w = window();
    auto* g = new FlexGrid(w);
    g->setCols(4);
    g->setRows(3);
    g->setFixedRows(1);
    g->setFixedCols(0);
    const QString caption = QStringLiteral("A caption far wider than its column");
    for (int c = 0; c < 4; ++c)
        g->setTextMatrix(0, c, c == 3 ? QStringLiteral("N") : caption);
    // Widths are in twips: column 0 is too narrow for its caption, column 1 is hidden at zero, and
    // column 2 is already wider than its caption.
    g->setColWidth(0, 300);
    g->setColWidth(1, 0);
    g->setColWidth(2, 9000);
    g->setColWidth(3, 300);
    const QString wide = QStringLiteral("A cell text wider still than the caption above it");
    // This long text sits in a data row, so it does not count when only the captions are measured.
    g->setTextMatrix(2, 3, wide);

    // With no arguments, only captions are measured; column 3 fits its one-letter caption and
    // stays narrower than the long cell text below it.
    ColumnFit::widen(g);
    const int needed =
        Twips::fromPixels(QFontMetrics(g->cellFont(0, 0)).horizontalAdvance(caption));
    QVERIFY2(g->colWidth(0) > needed, qPrintable(QString::number(g->colWidth(0))));
    QCOMPARE(g->colWidth(1), 0);    // hidden stays hidden
    QCOMPARE(g->colWidth(2), 9000); // wide enough stays as it is
    const int captionOnly = g->colWidth(3);
    QVERIFY(captionOnly < Twips::fromPixels(QFontMetrics(g->font()).horizontalAdvance(wide)));

    // Only the columns named widen to their texts, every row's included.
    ColumnFit::widen(g, ColumnFit::Texts::AllRows, {1, 3});
    QVERIFY(g->colWidth(3) > Twips::fromPixels(QFontMetrics(g->font()).horizontalAdvance(wide)));
    QCOMPARE(g->colWidth(1), 0);
}

QTEST_MAIN(TestListWindowKit)

#include "tst_listwindowkit.moc"
