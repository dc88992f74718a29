/*
 * Drives the date converter window. A Bikram Sambat date is typed into three boxes for year, month
 * and day; focus moves on as each box fills, and the full date fills the English box. An English
 * date, on leaving its box, fills the Nepali boxes. A refused date raises one message and leaves
 * focus where the date can be mended. Most tests read the messages from m_prompts, which init
 * clears, and cleanup unloads and deletes every window so each test opens a fresh one. One test
 * uses real message boxes that a timer closes; adDateForm calls DateConvertText directly, without
 * a window.
 */
#include "GuiControls.h"
#include "GuiTestEnv.h"

#include "app/ui/frm_DateConvert.h"
#include "platform/DateConvertText.h"
#include "platform/ProgramError.h"
#include "platform/ui/DialogPrompts.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/ui/WindowRegistry.h"
#include <QMessageBox>
#include <QTimer>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// The date boxes: year, month, day.
QLineEdit* tranDate(QWidget* w, int index) {
    // The boxes are found by the names "txt_TranDate(0)" to "txt_TranDate(2)"; index 0 is the
    // year, 1 the month and 2 the day.
    return control<QLineEdit>(w, QStringLiteral("txt_TranDate(%1)").arg(index));
}

QLineEdit* engDate(QWidget* w) {
    return control<QLineEdit>(w, QStringLiteral("txt_EngDate"));
}

} // namespace

class TestDateConvert : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void typingTheBsDateMovesOnAndConverts();
    void singleDigitMonthWaitsForEnter();
    void refusedBsDateIsReported_data();
    void refusedBsDateIsReported();
    void gregorianDateFillsTheBsBoxes();
    void leavingWithoutADateIsReported_data();
    void leavingWithoutADateIsReported();
    void escClosesAndReopensInPlace();
    void adDateForm_data();
    void adDateForm();
    void typingIntoAFullBoxReplacesIt();
    void conversionsGoOnAfterARefusal();

private:
    frm_DateConvert* open();
    // The focus widget of the whole application, so checks see where typing really goes; it is
    // null when no widget has focus.
    QWidget* focus() const { return QApplication::focusWidget(); }

    // The tests compare the messages and shown lists recorded here, and
    // conversionsGoOnAfterARefusal swaps it out for a while.
    ScriptedPrompts m_prompts;
};

void TestDateConvert::init() {
    m_prompts.clear();
}

void TestDateConvert::cleanup() {
    WindowRegistry::unloadAll();
    // Unloaded windows are deleted later; sending the deferred deletes now destroys them before
    // the next test opens its own window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

frm_DateConvert* TestDateConvert::open() {
    frm_DateConvert* w = WindowRegistry::show<frm_DateConvert>();
    w->activateWindow();
    // Key clicks and focusWidget need the window active. The wait's result is ignored, so a window
    // that never becomes active shows up in the focus comparisons that follow.
    [[maybe_unused]] bool active = QTest::qWaitForWindowActive(w);
    return w;
}

void TestDateConvert::typingTheBsDateMovesOnAndConverts() {
    frm_DateConvert* w = open();
    QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
    // Four year digits move focus to the month and two month digits move it to the day. A single
    // day digit "1" waits, and "5" completes "15", so 2080/01/15 converts to "4/28/2023":
    // month/day/year, unpadded, with focus in the English box.
    QCOMPARE(focus(), tranDate(w, 0));
    QTest::keyClicks(focus(), QStringLiteral("2080"));
    QCOMPARE(focus(), tranDate(w, 1));
    QTest::keyClicks(focus(), QStringLiteral("01"));
    QCOMPARE(focus(), tranDate(w, 2));
    QTest::keyClicks(focus(), QStringLiteral("1"));
    QVERIFY(engDate(w)->text().isEmpty());
    QTest::keyClicks(focus(), QStringLiteral("5"));
    QCOMPARE(engDate(w)->text(), QStringLiteral("4/28/2023"));
    QCOMPARE(focus(), engDate(w));
    QVERIFY(m_prompts.shown().isEmpty());

    // Back in a box, its text is selected, so typing replaces it.
    tranDate(w, 1)->setFocus(Qt::TabFocusReason);
    // A tab focus reason selects the box's text, as QLineEdit does on tab focus.
    QCOMPARE(tranDate(w, 1)->selectedText(), QStringLiteral("01"));
}

void TestDateConvert::singleDigitMonthWaitsForEnter() {
    frm_DateConvert* w = open();
    QTest::keyClicks(focus(), QStringLiteral("2080"));
    // One month digit does not move on; Return accepts it as the whole month.
    QTest::keyClicks(focus(), QStringLiteral("1"));
    QCOMPARE(focus(), tranDate(w, 1));
    QTest::keyClick(focus(), Qt::Key_Return);
    QCOMPARE(focus(), tranDate(w, 2));
    QTest::keyClicks(focus(), QStringLiteral("5"));
    QCOMPARE(focus(), tranDate(w, 2));
    QTest::keyClick(focus(), Qt::Key_Return);
    QCOMPARE(engDate(w)->text(), QStringLiteral("4/18/2023")); // "2080/1/5", unpadded
    QCOMPARE(focus(), engDate(w));
    QVERIFY(m_prompts.shown().isEmpty());
}

void TestDateConvert::refusedBsDateIsReported_data() {
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<int>("wrongPart");
    // Each row gives the three typed parts and the index of the box focus must return to: the day
    // for 33, the month for 13, and the year for 2090 or for letters.
    QTest::newRow("day past the month") << QStringList{"2080", "01", "33"} << 2; // 31 days
    QTest::newRow("month 13") << QStringList{"2083", "13", "15"} << 1;
    QTest::newRow("year after the calendar") << QStringList{"2090", "01", "01"} << 0;
    QTest::newRow("letters") << QStringList{"20x7", "01", "01"} << 0;
}

// A day the calendar does not have names the date and leaves the focus on the
// part to mend; nothing is converted.
void TestDateConvert::refusedBsDateIsReported() {
    QFETCH(QStringList, parts);
    QFETCH(int, wrongPart);
    frm_DateConvert* w = open();
    for (const QString& part : parts)
        QTest::keyClicks(focus(), part);
    // Exactly one message, naming the parts joined by slashes, e.g. "2080/01/33" for the first
    // row.
    QCOMPARE(m_prompts.messages(),
             QStringList{QStringLiteral("The Nepali date must be a day of the Bikram Sambat "
                                        "calendar from 2000 to 2083: \"%1\".")
                             .arg(parts.join(QLatin1Char('/')))});
    // The day box keeps what was typed; a refusal clears nothing.
    QCOMPARE(tranDate(w, 2)->text(), parts.at(2));
    QVERIFY(engDate(w)->text().isEmpty());
    QCOMPARE(focus(), tranDate(w, wrongPart)); // left where the date can be mended
    QCOMPARE(tranDate(w, wrongPart)->selectedText(), parts.at(wrongPart));
}

void TestDateConvert::gregorianDateFillsTheBsBoxes() {
    frm_DateConvert* w = open();
    engDate(w)->setFocus();
    // The blanks around the text are trimmed, and padded month and day are accepted.
    QTest::keyClicks(focus(), QStringLiteral(" 04/28/2023 "));
    // The conversion runs on leaving the box, not while typing.
    QTest::keyClick(focus(), Qt::Key_Tab); // leaving the box
    QCOMPARE(tranDate(w, 0)->text(), QStringLiteral("2080"));
    QCOMPARE(tranDate(w, 1)->text(), QStringLiteral("01"));
    QCOMPARE(tranDate(w, 2)->text(), QStringLiteral("15"));
    // The day box's change rule converted back: short form, focus back in the box.
    QCOMPARE(engDate(w)->text(), QStringLiteral("4/28/2023"));
    QCOMPARE(focus(), engDate(w));
    QVERIFY(m_prompts.shown().isEmpty());
}

void TestDateConvert::leavingWithoutADateIsReported_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << "";
    QTest::newRow("not a date") << "abc";
    QTest::newRow("day and month swapped") << "28/04/2023";
    QTest::newRow("no such day") << "2/30/2023";
    QTest::newRow("outside the calendar") << "1/1/1900";
}

void TestDateConvert::leavingWithoutADateIsReported() {
    QFETCH(QString, typed);
    frm_DateConvert* w = open();
    // These texts also let the test check that a refused English date leaves the Nepali boxes
    // untouched.
    for (int i = 0; i < 3; ++i)
        tranDate(w, i)->setText(QStringLiteral("x")); // shorter than full: no rule runs
    engDate(w)->setFocus();
    QTest::keyClicks(focus(), typed);
    // Moving focus by mouse reason out of the English box runs its leave check just as a click
    // elsewhere would.
    tranDate(w, 0)->setFocus(Qt::MouseFocusReason);
    // Every row, the empty one included, gives exactly one message.
    QCOMPARE(m_prompts.messages().size(), 1);
    QVERIFY(!m_prompts.messages().first().isEmpty());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(tranDate(w, i)->text(), QStringLiteral("x"));
    // A refusal does not close or replace the window.
    QCOMPARE(WindowRegistry::loaded<frm_DateConvert>(), w);
    // A date refused takes the focus back, selected for typing over; an
    // empty box lets the user go where he went.
    if (typed.isEmpty()) {
        QCOMPARE(focus(), tranDate(w, 0));
    } else {
        QCOMPARE(focus(), engDate(w));
        // QTRY_COMPARE polls, so a selection made by a later event still passes.
        QTRY_COMPARE(engDate(w)->selectedText(), typed);
    }
}

void TestDateConvert::escClosesAndReopensInPlace() {
    frm_DateConvert* w = open();
    // Opens at 150,150, 220 by 100. After a move and Esc, the reopened window is back there with
    // empty boxes, so neither place nor text survives a close.
    QCOMPARE(w->geometry(), QRect(150, 150, 220, 100));
    w->move(400, 300);
    QTest::keyClick(focus(), Qt::Key_Escape);
    // The closed window is deleted later; flushing the deletes lets the registry no longer list
    // it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!WindowRegistry::isLoaded<frm_DateConvert>());
    w = open();
    QCOMPARE(w->geometry(), QRect(150, 150, 220, 100));
    QVERIFY(tranDate(w, 0)->text().isEmpty());
    // The Exit button closes the window the same way Esc does.
    QTest::mouseClick(control<QPushButton>(w, "btn_Exit"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!WindowRegistry::isLoaded<frm_DateConvert>());
}

void TestDateConvert::adDateForm_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");
    QTest::newRow("padded") << "04/08/2023" << QDate(2023, 4, 8);
    QTest::newRow("single digits") << "4/8/2023" << QDate(2023, 4, 8);
    QTest::newRow("blanks around") << "  12/31/2023 " << QDate(2023, 12, 31);
    // An invalid date in a row means readAdDate must throw ProgramError. Accepted forms are
    // month/day/year, padded or not, with a four-digit year and blanks around it.
    QTest::newRow("two-digit year") << "4/8/23" << QDate();
    QTest::newRow("dashes") << "2023-04-08" << QDate();
    QTest::newRow("month 13") << "13/1/2023" << QDate();
}

void TestDateConvert::adDateForm() {
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    if (!date.isValid()) {
        QVERIFY_THROWS_EXCEPTION(ProgramError, DateConvertText::readAdDate(typed));
        return;
    }
    QCOMPARE(DateConvertText::readAdDate(typed), date);
    // The text form is unpadded: 8 April 2023 gives "4/8/2023".
    QCOMPARE(DateConvertText::adDateText(date),
             QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year()));
}

// After a conversion the boxes are full; a click into the year puts the
// cursor after its text, and typing still replaces it and converts again.
void TestDateConvert::typingIntoAFullBoxReplacesIt() {
    frm_DateConvert* w = open();
    QTest::keyClicks(focus(), QStringLiteral("2080"));
    QTest::keyClicks(focus(), QStringLiteral("01"));
    QTest::keyClicks(focus(), QStringLiteral("01"));
    const QString first = engDate(w)->text();
    QVERIFY(!first.isEmpty());

    QLineEdit* year = tranDate(w, 0);
    // A click near the right edge puts the cursor after the text with nothing selected, unlike a
    // tab into the box.
    QTest::mouseClick(year, Qt::LeftButton, {}, QPoint(year->width() - 3, year->height() / 2));
    QCOMPARE(focus(), year);
    QVERIFY(!year->hasSelectedText());
    // Typing into the full box still replaces its text: four digits give "2079", not an appended
    // text, and focus moves to the month.
    QTest::keyClicks(year, QStringLiteral("2079"));
    QCOMPARE(year->text(), QStringLiteral("2079"));
    QCOMPARE(focus(), tranDate(w, 1));
    QTest::keyClicks(focus(), QStringLiteral("01"));
    QCOMPARE(tranDate(w, 1)->text(), QStringLiteral("01"));
    QTest::keyClicks(focus(), QStringLiteral("01"));
    // Compared with what bsToAdText gives for 2079/01/01, not with a fixed text.
    QCOMPARE(engDate(w)->text(),
             DateConvertText::bsToAdText(QStringLiteral("2079"), QStringLiteral("01"),
                                         QStringLiteral("01")));
    QVERIFY(engDate(w)->text() != first);
    QVERIFY(m_prompts.messages().isEmpty());
}

// With the real message boxes, each closed as a user would: after any refusal
// the window takes typing again and every conversion works; a date past the
// calendar says so.
void TestDateConvert::conversionsGoOnAfterARefusal() {
    DialogPrompts real;
    // setPrompts returns the prompts it replaces; they are put back at the end.
    Prompts* scripted = setPrompts(&real);
    QStringList shown;
    QTimer closer;
    closer.setInterval(10);
    // Every 10 ms, if a message box is the active modal widget, its text is recorded and the box
    // accepted. The timer still fires inside the box's own event loop.
    connect(&closer, &QTimer::timeout, this, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->accept();
        }
    });
    closer.start();
    frm_DateConvert* w = open();
    // Until the window has the activation and a box the focus again.
    const auto settled = [&] {
        // qWaitFor polls until the window is active and some widget has focus, and returns false
        // when its time runs out.
        return QTest::qWaitFor([&] { return w->isActiveWindow() && focus(); });
    };
    const auto leaveEnglish = [&](const QString& typed) {
        // Click, select all so typing replaces the old date, type, then Tab out so the conversion
        // or refusal runs; the processEvents call lets a message box appear before settled waits.
        QTest::mouseClick(engDate(w), Qt::LeftButton);
        engDate(w)->selectAll();
        QTest::keyClicks(focus(), typed);
        QTest::keyClick(focus(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        return settled();
    };
    const auto bsText = [&] {
        return QStringList{tranDate(w, 0)->text(), tranDate(w, 1)->text(), tranDate(w, 2)->text()}
            .join(QLatin1Char('/'));
    };

    QVERIFY(leaveEnglish(QStringLiteral("02/28/2026")));
    // 28 February 2026 converts to 2082/11/16.
    QCOMPARE(bsText(), QStringLiteral("2082/11/16"));
    // 30 February is refused with one box, and the Nepali boxes keep the last good date.
    QVERIFY(leaveEnglish(QStringLiteral("02/30/2026")));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(focus(), engDate(w)); // back to the refused date
    QCOMPARE(bsText(), QStringLiteral("2082/11/16"));

    QVERIFY(leaveEnglish(QStringLiteral("05/15/2026")));
    QCOMPARE(bsText(), QStringLiteral("2083/02/01"));
    QCOMPARE(engDate(w)->text(), QStringLiteral("5/15/2026"));
    QCOMPARE(shown.size(), 1);

    // 31 December 2030 lies past the calendar's end; the message says so and names 2083.
    QVERIFY(leaveEnglish(QStringLiteral("12/31/2030")));
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown.last().contains(QLatin1String("outside the calendar")),
             qPrintable(shown.last()));
    QVERIFY2(shown.last().contains(QLatin1String("2083")), qPrintable(shown.last()));
    QCOMPARE(bsText(), QStringLiteral("2083/02/01"));

    // A refused Nepali date, then typing goes on in its boxes and converts.
    // The refused English date holds its box until mended.
    QCOMPARE(focus(), engDate(w));
    QVERIFY(leaveEnglish(QStringLiteral("05/15/2026")));
    // The mended date converts with no new message.
    QCOMPARE(shown.size(), 2);
    tranDate(w, 0)->setFocus(Qt::TabFocusReason);
    tranDate(w, 0)->selectAll();
    // 2080/01/33 is refused after the day box fills: a third message, with focus left in the day
    // box and its text selected. Typing "15" there replaces it and converts 2080/01/15 to
    // "4/28/2023" with no further message.
    for (const char* part : {"2080", "01", "33"})
        QTest::keyClicks(focus(), QLatin1String(part));
    QVERIFY(settled());
    QCOMPARE(shown.size(), 3);
    QCOMPARE(focus(), tranDate(w, 2));
    QTest::keyClicks(focus(), QStringLiteral("15"));
    QCOMPARE(engDate(w)->text(), QStringLiteral("4/28/2023"));
    QCOMPARE(shown.size(), 3);
    setPrompts(scripted);
}

QTEST_MAIN(TestDateConvert)
#include "tst_dateconvert.moc"
