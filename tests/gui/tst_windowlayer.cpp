/*
 * A Qt Test suite for the window layer. WindowRegistry is checked for how it creates, loads, shows
 * and unloads windows, including closes that are refused and MDI children. ScriptedPrompts stands
 * in behind prompts() so that messages and answers are recorded instead of shown. FieldChain,
 * TypedInput with guarded handlers, PrintWindow, LegacyFont and LockWaitNotice are each driven
 * through real widgets. The registry, its window states, the stubborn-window flag and the load
 * counter are shared across tests, and cleanup must reset them after each test in a set order.
 */
#include "TestEnv.h"

#include "controls/XPButton.h"
#include "platform/Settings.h"
#include "platform/ui/FieldChain.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/LockWaitNotice.h"
#include "platform/ui/PrintWindow.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/ui/TypedInput.h"
#include "platform/ui/WindowRegistry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Counts calls of frmPlain::load. Tests compare it to tell a reused window from a freshly loaded
// one, and cleanup sets it back to 0.
int g_loads = 0;

// A window-level value that outlives the window.
struct SelectedRecord {
    // Defaults to 0. windowStateSurvivesUnload stores 17 here and expects to read 17 back after
    // the window has been unloaded and shown again.
    double id = 0;
};

// Counts its own loads. It also requires that the registry already returns this very object while
// load is still running, so the registry must record a window before it calls load.
class frmPlain : public QWidget {
public:
    void load() {
        ++g_loads;
        // Using the window inside its own load reaches the same window.
        QCOMPARE(WindowRegistry::window<frmPlain>(), this);
    }
};

// Rejects every close event while refuse is true. Both unload and the MDI main window's close must
// then report failure and keep the window.
class frmStubborn : public QWidget {
public:
    // Static, so frmStubbornChild shares it. cleanup clears it before unloading everything and
    // sets it back to true afterwards, so each test starts with stubborn windows refusing.
    static inline bool refuse = true;

protected:
    void closeEvent(QCloseEvent* e) override { e->setAccepted(!refuse); }
};

class frmChild : public QWidget {
public:
    // Marks the type for placement in the MDI area given to setMdiArea. frmPlain lacks it and
    // shows as a window of its own.
    static constexpr bool mdiChild = true;
};

class frmStubbornChild : public frmStubborn {
public:
    // Both an MDI child and a refuser, so one child can block the main window's close.
    static constexpr bool mdiChild = true;
};

class frmGoneAtLoad : public QWidget {
public:
    // Unloads itself while it is being loaded. window<frmGoneAtLoad>() must then return null and
    // leave nothing registered.
    void load() { WindowRegistry::unload<frmGoneAtLoad>(); }
};

} // namespace

// Each private slot is one test. A slot ending in _data supplies rows to the slot of the same
// name, and cleanup runs after every test.
class TestWindowLayer : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void scriptedPromptsAnswerAndRecord();
    void scriptedPromptsReportUnscriptedPrompts_data();
    void scriptedPromptsReportUnscriptedPrompts();
    void registryCreatesOnceAndUnloads();
    void windowStateSurvivesUnload();
    void refusedCloseKeepsTheWindow();
    void mdiChildrenGoWithTheMainWindow();
    void focusColourAndEnterChain();
    void enterToADisabledFieldIsReported();
    void escPressesTheCancelButton();
    void refusedTypedValueStopsTheHandler();
    void printsAWindowToPdf();
    void labelCaptions_data();
    void labelCaptions();
    void legacyTextAndFontFiles();
    void lockWaitsAreShown_data();
    void lockWaitsAreShown();
};

void TestWindowLayer::cleanup() {
    // Stubborn windows must accept their close, or unloadAll would fail on them.
    frmStubborn::refuse = false;
    // The area set in mdiChildrenGoWithTheMainWindow belongs to a local main window that no longer
    // exists once that test ends.
    WindowRegistry::setMdiArea(nullptr);
    QVERIFY(WindowRegistry::unloadAll());
    // Closed windows are deleted later. Flushing the deferred deletes here removes them before the
    // next test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowRegistry::clearStates();
    // Restores the refusing default for the next test.
    frmStubborn::refuse = true;
    g_loads = 0;
}

void TestWindowLayer::scriptedPromptsAnswerAndRecord() {
    // The outer seam lets the test check that the inner one restores it when it goes out of scope.
    ScriptedPrompts outer;
    {
        ScriptedPrompts p;
        QCOMPARE(&prompts(), &p);
        // The queued answers are used in order: Yes for the question, the text for the first input
        // box, and a cancel for the second input box, which comes back as nullopt.
        p.answer(Prompts::Answer::Yes).answerText(QStringLiteral("secret")).answerCancel();
        prompts().message(QStringLiteral("SUCCESSFUL"), Prompts::Icon::Information);
        QCOMPARE(prompts().question(QStringLiteral("Are you sure to blank this row"),
                                    Prompts::Buttons::YesNo),
                 Prompts::Answer::Yes);
        QCOMPARE(prompts().inputBox(QStringLiteral("Please enter the password to delete data"),
                                    QStringLiteral("Permission Password"), {}, true),
                 std::optional<QString>(QStringLiteral("secret")));
        QCOMPARE(prompts().inputBox(QStringLiteral("again")), std::nullopt);
        prompts().message(QStringLiteral("Record Not Found"));

        QCOMPARE(p.messages(), QStringList({"SUCCESSFUL", "Record Not Found"}));
        // Five prompts were shown: two messages, one question and two input boxes. messages()
        // keeps only the message texts.
        QCOMPARE(p.shown().size(), 5);
        QCOMPARE(p.shown().at(0).icon, Prompts::Icon::Information);
        // A message given no icon is recorded with Icon::None.
        QCOMPARE(p.shown().at(4).icon, Prompts::Icon::None);
        QCOMPARE(p.shown().at(1).kind, ScriptedPrompts::Kind::Question);
        const ScriptedPrompts::Shown& input = p.shown().at(2);
        QVERIFY(input.masked);
        QCOMPARE(input.title, QStringLiteral("Permission Password"));
        // What was typed into a masked box is recorded nowhere.
        QVERIFY(!p.texts().contains(QStringLiteral("secret")));
        // All three queued answers were used.
        QCOMPARE(p.pendingAnswers(), 0);
    }
    // The inner seam put the outer one back.
    QCOMPARE(&prompts(), &outer);
}

void TestWindowLayer::scriptedPromptsReportUnscriptedPrompts_data() {
    // A value of 3, used only by the last row, scripts Ok, a button that the YesNo question does
    // not offer.
    QTest::addColumn<int>("scripted"); // 0 none, 1 a text, 2 a button
    QTest::addColumn<int>("prompt");   // 0 question, 1 input box, 2 printer
    QTest::newRow("question with no answer") << 0 << 0;
    QTest::newRow("question answered with a text") << 1 << 0;
    QTest::newRow("input box answered with a button") << 2 << 1;
    QTest::newRow("printer with no answer") << 0 << 2;
    QTest::newRow("question answered with a button it lacks") << 3 << 0;
}

void TestWindowLayer::scriptedPromptsReportUnscriptedPrompts() {
    QFETCH(int, scripted);
    QFETCH(int, prompt);
    ScriptedPrompts p;
    // With strict mode off, a missing or mismatched answer is counted in errors(). The prompt
    // still returns a default: No for the question, nullopt for the input box and false for the
    // printer.
    p.setStrict(false);
    if (scripted == 1)
        p.answerText(QStringLiteral("x"));
    if (scripted == 2)
        p.answer(Prompts::Answer::Yes);
    if (scripted == 3)
        p.answer(Prompts::Answer::Ok);
    if (prompt == 0) {
        QCOMPARE(prompts().question(QStringLiteral("Delete?"), Prompts::Buttons::YesNo),
                 Prompts::Answer::No);
    } else if (prompt == 1) {
        QCOMPARE(prompts().inputBox(QStringLiteral("Name?")), std::nullopt);
    } else {
        QPrinter printer;
        QVERIFY(!prompts().choosePrinter(printer));
    }
    QCOMPARE(p.errors().size(), 1);
}

void TestWindowLayer::registryCreatesOnceAndUnloads() {
    QVERIFY(!WindowRegistry::isLoaded<frmPlain>());
    // The first request creates the window and runs load once, but leaves the window hidden.
    frmPlain* w = WindowRegistry::window<frmPlain>();
    QVERIFY(w);
    QCOMPARE(g_loads, 1);
    QVERIFY(!w->isVisible());
    // show returns the same instance and does not load it again.
    QCOMPARE(WindowRegistry::show<frmPlain>(), w);
    QCOMPARE(WindowRegistry::window<frmPlain>(), w);
    QCOMPARE(g_loads, 1);
    QVERIFY(w->isVisible());

    // Unload, then use again at once: a fresh window with a fresh load.
    QPointer<frmPlain> old(w);
    QVERIFY(WindowRegistry::unload<frmPlain>());
    QVERIFY(!WindowRegistry::isLoaded<frmPlain>());
    frmPlain* again = WindowRegistry::show<frmPlain>();
    QVERIFY(again != old.data());
    QCOMPARE(g_loads, 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(old.isNull());

    // The window's own close unloads it too.
    again->close();
    QVERIFY(!WindowRegistry::isLoaded<frmPlain>());

    // A load that unloads its own window leaves nothing loaded.
    QCOMPARE(WindowRegistry::window<frmGoneAtLoad>(), nullptr);
    QVERIFY(!WindowRegistry::isLoaded<frmGoneAtLoad>());
}

void TestWindowLayer::windowStateSurvivesUnload() {
    WindowRegistry::show<frmPlain>();
    // The state is keyed by its type, not by the window. It outlives unload and is dropped only by
    // clearStates in cleanup.
    WindowRegistry::windowState<SelectedRecord>().id = 17;
    QVERIFY(WindowRegistry::unload<frmPlain>());
    WindowRegistry::show<frmPlain>();
    QCOMPARE(WindowRegistry::windowState<SelectedRecord>().id, 17.0);
}

void TestWindowLayer::refusedCloseKeepsTheWindow() {
    frmStubborn* w = WindowRegistry::show<frmStubborn>();
    // A refused close makes unload return false, and the window stays registered and visible.
    QVERIFY(!WindowRegistry::unload<frmStubborn>());
    QCOMPARE(WindowRegistry::loaded<frmStubborn>(), w);
    QVERIFY(w->isVisible());
    frmStubborn::refuse = false;
    QVERIFY(WindowRegistry::unload<frmStubborn>());
    QVERIFY(!WindowRegistry::isLoaded<frmStubborn>());
}

void TestWindowLayer::mdiChildrenGoWithTheMainWindow() {
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    main.show();
    // From here on, any type marked mdiChild opens inside this area.
    WindowRegistry::setMdiArea(area);

    frmChild* child = WindowRegistry::show<frmChild>();
    frmPlain* own = WindowRegistry::show<frmPlain>();
    // Only frmChild became a subwindow. frmPlain has no mdiChild mark, so it stays a top-level
    // window.
    QCOMPARE(area->subWindowList().size(), 1);
    QCOMPARE(area->subWindowList().first()->widget(), child);
    QVERIFY(own->isWindow());
    // Showing it again reuses both the window and its frame, so the count stays 1.
    QCOMPARE(WindowRegistry::show<frmChild>(), child);
    QCOMPARE(area->subWindowList().size(), 1);

    // The child's own close takes its frame with it.
    child->close();
    QVERIFY(!WindowRegistry::isLoaded<frmChild>());
    // The frame leaves subWindowList only after deferred deletes are flushed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(area->subWindowList().size(), 0);

    // A child that refuses to go keeps the main window open.
    WindowRegistry::show<frmChild>();
    WindowRegistry::show<frmStubbornChild>();
    // The main window's close fails because frmStubbornChild rejects its close event.
    QVERIFY(!main.close());
    QVERIFY(main.isVisible());
    QVERIFY(WindowRegistry::isLoaded<frmStubbornChild>());

    frmStubborn::refuse = false;
    // Once refusing stops, closing the main window unloads both children. frmPlain, outside the
    // area, stays loaded until cleanup.
    QVERIFY(main.close());
    QVERIFY(!WindowRegistry::isLoaded<frmChild>());
    QVERIFY(!WindowRegistry::isLoaded<frmStubbornChild>());
    QVERIFY(WindowRegistry::isLoaded<frmPlain>()); // a window of its own stays
}

namespace {

// A small entry window: three fields, save and change buttons, a cancel button.
struct EntryWindow : QWidget {
    QLineEdit* a = new QLineEdit(this);
    QLineEdit* b = new QLineEdit(this);
    QComboBox* c = new QComboBox(this);
    XPButton* save = new XPButton(this);
    XPButton* change = new XPButton(this);
    XPButton* cancel = new XPButton(this);
    // Owned by the window. The constructor wires it so that Enter walks a, b, c and then the save
    // button, only a and b change colour on focus, and Esc clicks cancel.
    FieldChain* chain = new FieldChain(this);
    EntryWindow() {
        // Editable so text can be typed into it and read back as its edit text by TypedInput.
        c->setEditable(true);
        auto* layout = new QVBoxLayout(this);
        for (QWidget* w : {static_cast<QWidget*>(a), static_cast<QWidget*>(b),
                           static_cast<QWidget*>(c), static_cast<QWidget*>(save),
                           static_cast<QWidget*>(change), static_cast<QWidget*>(cancel)})
            layout->addWidget(w);
        chain->setSaveButtons(save, change);
        chain->chain({a, b, c});
        chain->colourOnFocus({a, b});
        chain->setCancelButton(cancel);
    }
};

// Focus and key clicks need an active window, so every caller checks the result before sending
// keys.
bool showActive(QWidget& w) {
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

} // namespace

void TestWindowLayer::focusColourAndEnterChain() {
    EntryWindow w;
    QVERIFY(showActive(w));
    // The colour an uncoloured or unfocused field shows, compared against below.
    const QColor idle = FieldChain::windowBackground();
    w.a->setFocus();
    // A field in the colourOnFocus list takes the focus colour, 192,192,255, on focus and drops it
    // again when focus leaves.
    QCOMPARE(FieldChain::backColour(w.a), QColor(192, 192, 255));
    QTest::keyClick(w.a, Qt::Key_Return);
    QVERIFY(w.b->hasFocus());
    QCOMPARE(FieldChain::backColour(w.a), idle);
    QCOMPARE(FieldChain::backColour(w.b), FieldChain::focusColour());
    // The keypad Enter advances just as Return does.
    QTest::keyClick(w.b, Qt::Key_Enter);
    QVERIFY(w.c->hasFocus());
    QCOMPARE(FieldChain::backColour(w.c), idle); // not a coloured field
    // Enter in a typed list moves on without adding the text as an item.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Clerk"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(w.save->hasFocus());
    // A count of 0 shows that Return was consumed before the editable combo box could insert
    // "Clerk" as an item.
    QCOMPARE(w.c->count(), 0);
    QCOMPARE(w.c->currentText(), QStringLiteral("Clerk"));

    // With the save button disabled, the end of the chain is the change button.
    w.save->setEnabled(false);
    w.c->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(w.change->hasFocus());
    // Other keys are typed as usual.
    w.a->setFocus();
    QTest::keyClicks(w.a, QStringLiteral("ab"));
    QCOMPARE(w.a->text(), QStringLiteral("ab"));
}

void TestWindowLayer::enterToADisabledFieldIsReported() {
    // Created first, so the message is recorded instead of shown.
    ScriptedPrompts p;
    EntryWindow w;
    QVERIFY(showActive(w));
    w.b->setEnabled(false);
    w.a->setFocus();
    QTest::keyClick(w.a, Qt::Key_Return);
    // Enter aimed at the disabled next field leaves focus where it was and reports cannotFocusText
    // once.
    QVERIFY(w.a->hasFocus());
    QCOMPARE(p.messages(), QStringList{FieldChain::cannotFocusText()});
}

void TestWindowLayer::escPressesTheCancelButton() {
    EntryWindow w;
    QVERIFY(showActive(w));
    // Counts the cancel button's Click. Esc pressed while a field has focus must emit it once, and
    // not at all when cancel is disabled.
    QSignalSpy pressed(w.cancel, &XPButton::Click);
    w.b->setFocus();
    QTest::keyClick(w.b, Qt::Key_Escape);
    QCOMPARE(pressed.size(), 1);
    w.cancel->setEnabled(false);
    QTest::keyClick(w.b, Qt::Key_Escape);
    QCOMPARE(pressed.size(), 1);
}

void TestWindowLayer::refusedTypedValueStopsTheHandler() {
    EntryWindow w;
    QVERIFY(showActive(w));
    ScriptedPrompts p;
    w.a->setText(QStringLiteral("50"));
    w.b->setText(QStringLiteral("-50"));
    w.save->setFocus();
    bool stored = false;
    double amount = 0;
    // The first box reads, the second refuses: the handler ends before it stores.
    const bool ran = guarded([&] {
        amount = TypedInput::amount(w.a, QStringLiteral("the first amount"));
        TypedInput::amount(w.b, QStringLiteral("the deposit amount"));
        stored = true;
    });
    QVERIFY(!ran);
    QVERIFY(!stored);
    // The first box was read before the refusal stopped the handler, so amount holds 50.
    QCOMPARE(amount, 50.0);
    // The message starts with the field's label, capitalised, and quotes the refused text.
    QCOMPARE(p.messages(), QStringList{QStringLiteral(
                               "The deposit amount must be a number of 0 or more: \"-50\".")});
    QVERIFY(w.b->hasFocus());
    QCOMPARE(w.b->selectedText(), QStringLiteral("-50"));

    // An editable list reads its text; the date's focus goes to the wrong part.
    p.clear();
    // "20x7" is not a year, so TypedInput::year refuses and focus goes to the combo box it read.
    w.c->setEditText(QStringLiteral("20x7"));
    QVERIFY(!guarded([&] { TypedInput::year(w.c, QStringLiteral("the year")); }));
    QVERIFY(w.c->hasFocus());
    p.clear();
    w.a->setText(QStringLiteral("2083"));
    w.b->setText(QStringLiteral("13"));
    w.c->setEditText(QStringLiteral("1"));
    // bsDate reads year, month and day from three fields. Month 13 is refused, so focus lands on
    // b, the month field, with exactly one message.
    QVERIFY(!guarded([&] { TypedInput::bsDate(w.a, w.b, w.c, QStringLiteral("the date")); }));
    QVERIFY(w.b->hasFocus());
    QCOMPARE(p.messages().size(), 1);
    // A refusal raised in core code without a box is shown by the guard.
    p.clear();
    // A refusal thrown with no field attached still has its text shown by the guard.
    QVERIFY(!guarded([] { throw InputRefused(QStringLiteral("The rate must be given.")); }));
    QCOMPARE(p.messages(), QStringList{QStringLiteral("The rate must be given.")});
}

void TestWindowLayer::printsAWindowToPdf() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("window.pdf"));
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    layout->addWidget(new QLabel(QStringLiteral("Office")));
    auto* grid = new FlexGrid;
    grid->setTextMatrix(1, 1, QStringLiteral("23500"));
    layout->addWidget(grid);
    w.resize(500, 300);

    ScriptedPrompts p;
    // The first dialog is cancelled, so nothing is printed and no file appears. The second chooses
    // the PDF path.
    p.answerCancel().answerPrinter(pdf);
    QVERIFY(!PrintWindow::printWithDialog(&w));
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(PrintWindow::printWithDialog(&w));
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // A size above 1000 bytes and the "%PDF-" header show that a real document was written.
    QVERIFY(f.size() > 1000);
    QVERIFY(f.read(5) == "%PDF-");
}

void TestWindowLayer::labelCaptions_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    // A doubled ampersand shows as one; a single one marks the access key and is dropped,
    // including at the end.
    QTest::newRow("double ampersand is one letter") << "s&&/"
                                                    << "s&/";
    QTest::newRow("access key marker") << "&Save"
                                       << "Save";
    QTest::newRow("three ampersands") << "&&&x"
                                      << "&x";
    QTest::newRow("marker at the end") << "x&"
                                       << "x";
    QTest::newRow("legacy letters kept") << "gfd,y/ <>"
                                         << "gfd,y/ <>";
}

void TestWindowLayer::labelCaptions() {
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    QCOMPARE(LegacyFont::labelCaption(caption), shown);
    QLabel label;
    // Plain text format makes the label show angle brackets and other symbols as written, with no
    // rich-text reading.
    LegacyFont::setLabel(&label, caption, LegacyFont::preeti(), 15);
    QCOMPARE(label.text(), shown);
    QCOMPARE(label.font().family(), QStringLiteral("Preeti"));
    QCOMPARE(label.textFormat(), Qt::PlainText);
}

void TestWindowLayer::legacyTextAndFontFiles() {
    FlexGrid grid;
    grid.setCols(4);
    // setCell stores the text unchanged and sets the cell's own font name and size.
    LegacyFont::setCell(&grid, 1, 3, QStringLiteral("a}zfv"), LegacyFont::preeti(), 15);
    QCOMPARE(grid.textMatrix(1, 3), QStringLiteral("a}zfv"));
    QCOMPARE(grid.cellFontName(1, 3), QStringLiteral("Preeti"));
    QCOMPARE(grid.cellFontSize(1, 3), 15.0);

    XPButton button;
    // The button keeps the ampersand in its caption, and the bold flag reaches its font.
    LegacyFont::setCaption(&button, QStringLiteral("&Exit"), LegacyFont::fontasy(), 11.25, true);
    QCOMPARE(button.caption(), QStringLiteral("&Exit"));
    QCOMPARE(button.font().family(), QStringLiteral("FONTASY_ HIMALI_ TT"));
    QVERIFY(button.font().bold());

    QTemporaryDir dir;
    // An empty directory yields an empty list.
    QCOMPARE(LegacyFont::loadFontFiles(dir.path()), QStringList());
    // Any TrueType file stands in for the legacy font file here.
    const QString sample = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (!QFile::exists(sample))
        QSKIP("no TrueType file to stand in for the legacy font");
    // Two copies of one font give a single family in the result. Loading the same directory again
    // returns the same list.
    QVERIFY(QFile::copy(sample, dir.filePath(QStringLiteral("PREETI.TTF"))));
    QVERIFY(QFile::copy(sample, dir.filePath(QStringLiteral("other.ttf"))));
    const QStringList families = LegacyFont::loadFontFiles(dir.path());
    QCOMPARE(families, QStringList{QStringLiteral("DejaVu Sans")});
    QCOMPARE(LegacyFont::loadFontFiles(dir.path()), families);
}

void TestWindowLayer::lockWaitsAreShown_data() {
    // The rows cross two choices: the main window with its status bar or another window, and a
    // lock that is released or one that is waited out.
    QTest::addColumn<bool>("mainWindow");
    QTest::addColumn<bool>("letGo");
    QTest::newRow("status bar, the lock is had") << true << true;
    QTest::newRow("status bar, given up") << true << false;
    QTest::newRow("notice, the lock is had") << false << true;
    QTest::newRow("notice, given up") << false << false;
}

// While a statement waits for another program's lock the cursor is busy and a
// text names the cause; it goes when the wait ends, and a wait given up says so.
void TestWindowLayer::lockWaitsAreShown() {
    QFETCH(bool, mainWindow);
    QFETCH(bool, letGo);
    // The main window with its status bar, else a window of another kind.
    QMainWindow main;
    main.setStatusBar(new QStatusBar(&main));
    QWidget window;
    window.resize(400, 150);
    QWidget& shown = mainWindow ? main : window;
    shown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
    TestEnv env;
    Db& d = env.db();
    // A second connection to the same file keeps a result set open, so the write below has to wait
    // for its lock.
    auto reader = Db::open(env.dbPath(), Settings::databasePassword());
    ResultSet held = reader->query(QStringLiteral("SELECT tPostName FROM tbl_PostNames"));

    // What the screen shows after each stage: the cursor and the text.
    struct Seen {
        Db::LockWait wait;
        bool busyCursor;
        QString text;
    };
    QList<Seen> seen;
    // Prefers the status bar message. Otherwise it returns the LockWaitNotice label in the other
    // window if that label is visible, and otherwise an empty string.
    const auto shownText = [&]() -> QString {
        if (!main.statusBar()->currentMessage().isEmpty())
            return main.statusBar()->currentMessage();
        const auto* notice = window.findChild<QLabel*>(QStringLiteral("LockWaitNotice"));
        return notice && notice->isVisible() ? notice->text() : QString();
    };
    // Called for each stage of a wait. It records the cursor and text right after the notice has
    // updated them.
    Db::setLockWaitNotifier([&](const Db::LockWait& wait) {
        LockWaitNotice::show(wait);
        const QCursor* cursor = QApplication::overrideCursor();
        seen.append({wait, cursor && cursor->shape() == Qt::WaitCursor, shownText()});
        // Releasing on the second report means at least one Waiting report is recorded before the
        // lock goes.
        if (letGo && seen.size() == 2)
            held.close();
    });
    const int timeout = Db::busyTimeout();
    // Bounds the wait so the rows that never release end with a DbError. The old timeout is
    // restored right after, for the tests that follow.
    Db::setBusyTimeout(1200);
    try {
        Transaction t(d);
        d.execute(
            QStringLiteral("INSERT INTO tbl_User (UserName, UserPassword) VALUES ('w', 'x')"));
        t.commit();
        // Reaching the commit is expected only in the rows where the lock is released.
        QVERIFY(letGo);
    } catch (const DbError& e) {
        QVERIFY2(!letGo, qPrintable(e.description()));
    }
    Db::setBusyTimeout(timeout);
    Db::setLockWaitNotifier(nullptr);

    // Every report before the last is a Waiting stage, with a busy cursor and a text naming the
    // database file. The last report comes after the cursor has been restored.
    QVERIFY(seen.size() >= 2);
    for (const Seen& s : seen.mid(0, seen.size() - 1)) {
        QCOMPARE(s.wait.stage, Db::LockWait::Stage::Waiting);
        QVERIFY(s.busyCursor);
        QCOMPARE(s.text, LockWaitNotice::waitingText(s.wait));
        QVERIFY2(s.text.contains(env.dbPath()), qPrintable(s.text));
    }
    const Seen& last = seen.last();
    QVERIFY(!last.busyCursor);
    QVERIFY(!QApplication::overrideCursor());
    if (letGo) {
        QCOMPARE(last.wait.stage, Db::LockWait::Stage::Ended);
        QCOMPARE(last.text, QString());
    } else {
        QCOMPARE(last.wait.stage, Db::LockWait::Stage::GaveUp);
        QCOMPARE(last.text, LockWaitNotice::gaveUpText(last.wait));
        QVERIFY2(last.text.contains(QLatin1String("in use by another program")) &&
                     last.text.contains(QLatin1String("the step was not done")),
                 qPrintable(last.text));
        // It is told for a while, then goes.
        LockWaitNotice::show({Db::LockWait::Stage::Ended, last.wait.file, 0});
        QCOMPARE(shownText(), QString());
    }
}

QTEST_MAIN(TestWindowLayer)
#include "tst_windowlayer.moc"
