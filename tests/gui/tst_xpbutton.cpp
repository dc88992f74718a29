/*
 * A Qt Test suite for XPButton and the vbColor conversion. Window builds a fixed layout: an 80 by
 * 30 button at (10, 10), created between two line edits so the tab order runs before, button,
 * after. It uses a bold font drawn without antialiasing, so pixel checks can demand exact colours.
 * Recorder logs every button signal as text in arrival order. enterFace puts the button into a
 * named face, and the tests then read single pixels of the grabbed button or count caption pixels.
 * init and cleanup park the cursor far off screen, so no test starts with the button hovered.
 */
#include "controls/VbColor.h"
#include "controls/XPButton.h"
#include "ui_XPButtonForm.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QtTest>

#include <memory>

namespace {

// The default test button: 80 x 30 at (10, 10), between two line edits in tab order.
struct Window {
    // Owns the line edits and the button as children, so destroying the fixture destroys them.
    QWidget top;
    QLineEdit* before;
    XPButton* btn;
    QLineEdit* after;
    // The mouse button still held down, kept current by press and release, so the destructor can
    // let it go.
    Qt::MouseButton held = Qt::NoButton;

    // Creation order sets the default tab order, so before and after sit on either side of the
    // button for the arrow-key tests.
    explicit Window(const QString& caption = QString(), QSize size = QSize(80, 30)) {
        top.resize(260, 120);
        before = new QLineEdit(&top);
        before->setGeometry(150, 10, 90, 24);
        btn = new XPButton(&top);
        // Face coordinates in the tests assume this origin and the given size.
        btn->setGeometry(QRect(QPoint(10, 10), size));
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(14);
        f.setBold(true);
        // Solid glyphs, so caption pixels carry the caption colour exactly.
        f.setStyleStrategy(QFont::NoAntialias);
        btn->setFont(f);
        btn->setCaption(caption);
        after = new QLineEdit(&top);
        after->setGeometry(150, 50, 90, 24);
        top.show();
        if (!QTest::qWaitForWindowActive(&top))
            qWarning("window did not become active");
        // Focus starts on the line edit, so the button shows no focus face until a test gives it
        // focus.
        before->setFocus();
        // Moves to where the last one ended are dropped, so start away from the button.
        QTest::mouseMove(handle(), QPoint(top.width() - 1, top.height() - 1));
    }

    // Without this release, a button pressed in one test would still count as held in the next
    // window.
    ~Window() {
        // The test library remembers held buttons across windows.
        if (held != Qt::NoButton)
            QTest::mouseRelease(handle(), held, {}, inTop(centre()));
    }

    // Mouse events go to the top-level's native window, so Qt delivers them to the widget under
    // the point as it would real input, including enter and leave.
    QWindow* handle() { return top.windowHandle(); }
    void press(Qt::MouseButton b, QPoint local) {
        held = b;
        QTest::mousePress(handle(), b, {}, inTop(local));
    }
    void release(Qt::MouseButton b, QPoint local) {
        held = Qt::NoButton;
        QTest::mouseRelease(handle(), b, {}, inTop(local));
    }
    // Maps a point on the button into the top widget's coordinates.
    QPoint inTop(QPoint local) const { return btn->mapTo(&top, local); }
    QPoint centre() const { return QPoint(btn->width() / 2, btn->height() / 2); }

    // Puts the cursor at a point of the button and lets the move arrive there.
    void moveTo(QPoint local) {
        // The global cursor moves as well as the synthetic event, so anything that reads
        // QCursor::pos sees the same point.
        QCursor::setPos(btn->mapToGlobal(local));
        QTest::mouseMove(handle(), inTop(local));
    }
    void moveAway() {
        // 20 pixels past the right edge: with the button at x 10 and 80 wide, that is x 110 in the
        // window, still inside the 260-wide top.
        const QPoint outside(btn->width() + 20, btn->height() / 2);
        QCursor::setPos(btn->mapToGlobal(outside));
        QTest::mouseMove(handle(), inTop(outside));
    }
    // RGB32 drops alpha, so pixelColor compares just the colour.
    QImage face() const { return btn->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

// Every signal of the button, in the order raised.
struct Recorder {
    // Entries read "name button shift x y" for mouse signals, "name code shift" for KeyDown and
    // KeyUp, and the bare name otherwise.
    QStringList log;
    explicit Recorder(XPButton* b) {
        auto mouse = [this](const char* name) {
            // Coordinates pass through arg(double), so a whole value such as 40.0 is logged as
            // "40".
            return [this, name](int button, int shift, float x, float y) {
                log << QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(QLatin1String(name))
                           .arg(button)
                           .arg(shift)
                           .arg(double(x))
                           .arg(double(y));
            };
        };
        auto key = [this](const char* name) {
            return [this, name](int code, int shift) {
                log << QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(code).arg(shift);
            };
        };
        QObject::connect(b, &XPButton::Click, [this] { log << QStringLiteral("Click"); });
        QObject::connect(b, &XPButton::MouseDown, mouse("MouseDown"));
        QObject::connect(b, &XPButton::MouseMove, mouse("MouseMove"));
        QObject::connect(b, &XPButton::MouseUp, mouse("MouseUp"));
        QObject::connect(b, &XPButton::KeyPress,
                         [this](int c) { log << QStringLiteral("KeyPress %1").arg(c); });
        QObject::connect(b, &XPButton::KeyDown, key("KeyDown"));
        QObject::connect(b, &XPButton::KeyUp, key("KeyUp"));
        QObject::connect(b, &XPButton::MouseOver, [this] { log << QStringLiteral("MouseOver"); });
        QObject::connect(b, &XPButton::MouseOut, [this] { log << QStringLiteral("MouseOut"); });
    }
    // Counts entries starting with the prefix, so "Mouse" would match all the mouse signals.
    int count(const QString& prefix) const {
        int n = 0;
        for (const QString& s : log)
            n += s.startsWith(prefix) ? 1 : 0;
        return n;
    }
    // Drops entries starting with any of the prefixes and keeps the rest in order.
    QStringList without(const QStringList& prefixes) const {
        QStringList out;
        for (const QString& s : log) {
            bool drop = false;
            for (const QString& p : prefixes)
                drop = drop || s.startsWith(p);
            if (!drop)
                out << s;
        }
        return out;
    }
};

// Compares only the low 24 bits, ignoring alpha on both sides.
int countColour(const QImage& img, QRgb c) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += (img.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF) ? 1 : 0;
    return n;
}

// The union of all pixels of the colour. It stays an empty rectangle when none match.
QRect inkRect(const QImage& img, QRgb c) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF))
                r |= QRect(x, y, 1, 1);
    return r;
}

// The fill of the pressed face's later bands. Reading it at (5, 9) tells the pressed face from the
// normal one, whose pixel there is 249,249,247.
const QColor PressedLater(225, 224, 217);

// Brings the fixture's button into one of its faces.
void enterFace(Window& w, const QString& face) {
    // focusHover sets both focus and hover, and pressedHover hovers before pressing. "normal"
    // matches no branch and changes nothing.
    if (face == QLatin1String("focus") || face == QLatin1String("focusHover")) {
        w.btn->setFocus();
        QVERIFY(w.btn->hasFocus());
    }
    if (face == QLatin1String("hover") || face == QLatin1String("focusHover") ||
        face == QLatin1String("pressedHover"))
        w.moveTo(w.centre());
    if (face == QLatin1String("pressed") || face == QLatin1String("pressedHover"))
        w.press(Qt::LeftButton, w.centre());
    if (face == QLatin1String("disabled"))
        w.btn->setEnabled(false);
}

} // namespace

class TestXPButton : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void colourValues_data();
    void colourValues();
    void accessKeyFromCaption_data();
    void accessKeyFromCaption();
    void newInstanceCaptionFromName();
    void usableFromDesignerForm();

    void mouseButtons_data();
    void mouseButtons();
    void doubleClickClicksOnce();
    void keys_data();
    void keys();
    void heldSpaceClicksOnce();
    void arrowsMoveFocus_data();
    void arrowsMoveFocus();
    void accessKeyClicks();
    void disabledTakesNoInput();
    void hoverTracking();

    void faces_data();
    void faces();
    void captionColour_data();
    void captionColour();
    void captionWrapsAndCentres();
    void regionCutsCorners_data();
    void regionCutsCorners();
};

void TestXPButton::init() {
    // Far off screen, so no window starts under the cursor.
    QCursor::setPos(QPoint(5000, 5000));
}

void TestXPButton::cleanup() {
    // Leave no button held for the next test.
    QCursor::setPos(QPoint(5000, 5000));
}

void TestXPButton::colourValues_data() {
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QColor>("expected");
    const QPalette pal = QGuiApplication::palette();
    // Plain values hold red in the low byte and blue in the high byte. For example 0x00FFC0C0
    // gives red 0xC0 = 192, green 0xC0 = 192 and blue 0xFF = 255.
    QTest::newRow("blue is the high byte") << 0x00FF0000u << QColor(0, 0, 255);
    QTest::newRow("red is the low byte") << 0x000000FFu << QColor(255, 0, 0);
    QTest::newRow("focus colour") << 0x00FFC0C0u << QColor(192, 192, 255);
    QTest::newRow("16711680") << 16711680u << QColor(0, 0, 255);
    QTest::newRow("black") << 0u << QColor(0, 0, 0);
    // Values with the 0x80000000 bit set pick a colour from the application palette, as each row
    // name says. An index with no mapping gives black.
    QTest::newRow("window background") << 0x80000005u << pal.color(QPalette::Base);
    QTest::newRow("button text") << 0x80000012u << pal.color(QPalette::ButtonText);
    QTest::newRow("button face") << 0x8000000Fu << pal.color(QPalette::Button);
    QTest::newRow("tooltip background") << 0x80000018u << pal.color(QPalette::ToolTipBase);
    QTest::newRow("window text") << 0x80000008u << pal.color(QPalette::Text);
    QTest::newRow("unknown system index") << 0x800000FFu << QColor(0, 0, 0);
}

void TestXPButton::colourValues() {
    QFETCH(quint32, value);
    QFETCH(QColor, expected);
    QCOMPARE(vbColor(value), expected);
}

void TestXPButton::accessKeyFromCaption_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("key");
    // The character after a single ampersand is the key, returned in lower case.
    QTest::newRow("first letter") << "&Exit"
                                  << "e";
    QTest::newRow("inside a word") << "l/k&m]|;"
                                   << "m";
    // A caption with no character after a single ampersand gives no key.
    QTest::newRow("one character") << "x" << QString();
    QTest::newRow("ampersand alone") << "&" << QString();
    QTest::newRow("ampersand last") << "ab&" << QString();
    QTest::newRow("no ampersand") << "Save" << QString();
    // A doubled ampersand is a literal, not a marker.
    QTest::newRow("one doubled pair") << "a&&b" << QString();
    QTest::newRow("pair then single") << "a&&b&c"
                                      << "c";
    QTest::newRow("pair then single at end") << "a&&b&" << QString();
    QTest::newRow("two pairs then single") << "&&a&&b&c" << QString();
    QTest::newRow("lower case") << "E&Xit"
                                << "x";
    QTest::newRow("lower case after a pair") << "&&B&C"
                                             << "c";
}

void TestXPButton::accessKeyFromCaption() {
    QFETCH(QString, caption);
    QFETCH(QString, key);
    const QChar got = XPButton::accessKeyOf(caption);
    // A null QChar becomes an empty string so it can be compared with the rows that expect no key.
    QCOMPARE(got.isNull() ? QString() : QString(got), key);
}

void TestXPButton::newInstanceCaptionFromName() {
    XPButton b;
    b.setObjectName(QStringLiteral("XPButton3"));
    // A fresh button takes its caption from its object name, so the digit in "XPButton3" reappears
    // in "Command3".
    QCOMPARE(b.caption(), QStringLiteral("Command3"));
    QVERIFY(b.enabledValue());
    QCOMPARE(b.foreColor(), b.palette().color(QPalette::ButtonText));
    // Once set, the caption no longer follows the name.
    b.setCaption(QStringLiteral("&Go"));
    b.setObjectName(QStringLiteral("XPButton4"));
    QCOMPARE(b.caption(), QStringLiteral("&Go"));
    QCOMPARE(b.accessKey(), QLatin1Char('g'));
}

void TestXPButton::usableFromDesignerForm() {
    QWidget form;
    Ui::XPButtonForm ui;
    // The button's properties come from the form's own settings, so this checks that they reach
    // the widget.
    ui.setupUi(&form);
    QCOMPARE(ui.cmdSave->caption(), QStringLiteral("&Save"));
    QCOMPARE(ui.cmdSave->accessKey(), QLatin1Char('s'));
    QCOMPARE(ui.cmdSave->foreColor(), QColor(255, 0, 0));
    QCOMPARE(ui.cmdSave->foreHover(), QColor(0, 0, 255));
    QVERIFY(ui.cmdSave->font().bold());
    QVERIFY(!ui.cmdExit->enabledValue());
    QVERIFY(!ui.cmdExit->isEnabled());

    int saves = 0;
    int exits = 0;
    connect(ui.cmdSave, &XPButton::Click, [&] { ++saves; });
    connect(ui.cmdExit, &XPButton::Click, [&] { ++exits; });
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Alt+S clicks the save button. The exit button is disabled, so Alt+X adds no click.
    QTest::keyClick(&form, Qt::Key_S, Qt::AltModifier);
    QTest::keyClick(&form, Qt::Key_X, Qt::AltModifier);
    QCOMPARE(saves, 1);
    QCOMPARE(exits, 0);
}

void TestXPButton::mouseButtons_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("releaseInside");
    QTest::addColumn<QStringList>("expected");
    // Whether the press shows the pressed face, read at the pixel PressedLater marks.
    QTest::addColumn<bool>("pressedFace");
    QTest::newRow("left") << Qt::LeftButton << true
                          << QStringList{"MouseDown 1 0 40 15", "MouseUp 1 0 40 15", "Click"}
                          << true;
    QTest::newRow("left released outside")
        << Qt::LeftButton << false << QStringList{"MouseDown 1 0 40 15", "MouseUp 1 0 100 15"}
        << true;
    QTest::newRow("right") << Qt::RightButton << true
                           << QStringList{"MouseDown 2 0 40 15", "MouseUp 2 0 40 15"} << false;
    QTest::newRow("middle") << Qt::MiddleButton << true
                            << QStringList{"MouseDown 4 0 40 15", "MouseUp 4 0 40 15"} << false;
}

void TestXPButton::mouseButtons() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, releaseInside);
    QFETCH(QStringList, expected);
    QFETCH(bool, pressedFace);
    Window w(QString(), QSize(80, 30));
    Recorder rec(w.btn);
    w.press(button, QPoint(40, 15));
    // Row 9 lies in a later band of the pressed face, and in the gradient otherwise.
    const QColor shown = w.face().pixelColor(5, 9);
    QCOMPARE(shown == PressedLater, pressedFace);
    w.release(button, QPoint(releaseInside ? 40 : 100, 15));
    // Move and hover signals are left out, since the synthetic press and release may raise them.
    QCOMPARE(rec.without({"MouseMove", "MouseOver", "MouseOut"}), expected);
    // The release always puts the unpressed face back.
    QCOMPARE(w.face().pixelColor(5, 9), QColor(249, 249, 247));
}

void TestXPButton::doubleClickClicksOnce() {
    Window w;
    Recorder rec(w.btn);
    // A double click raises only one Click, from its first press and release.
    QTest::mouseDClick(w.handle(), Qt::LeftButton, {}, w.inTop(QPoint(30, 12)));
    QCOMPARE(rec.without({"MouseMove", "MouseOver", "MouseOut"}),
             (QStringList{"MouseDown 1 0 30 12", "MouseUp 1 0 30 12", "Click", "MouseDown 1 0 0 0",
                          "MouseUp 1 0 30 12"}));
}

void TestXPButton::keys_data() {
    QTest::addColumn<Qt::Key>("down");
    QTest::addColumn<Qt::Key>("up");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("pressedFace");
    QTest::newRow("space") << Qt::Key_Space << Qt::Key_Space << 1 << true;
    QTest::newRow("enter") << Qt::Key_Return << Qt::Key_Return << 1 << true;
    QTest::newRow("keypad enter") << Qt::Key_Enter << Qt::Key_Enter << 1 << true;
    // A release of a different key from the one pressed gives no click, even though the press
    // showed the pressed face.
    QTest::newRow("space down, enter up") << Qt::Key_Space << Qt::Key_Return << 0 << true;
    QTest::newRow("enter down, space up") << Qt::Key_Return << Qt::Key_Space << 0 << true;
    QTest::newRow("letter") << Qt::Key_A << Qt::Key_A << 0 << false;
}

void TestXPButton::keys() {
    QFETCH(Qt::Key, down);
    QFETCH(Qt::Key, up);
    QFETCH(int, clicks);
    QFETCH(bool, pressedFace);
    Window w(QStringLiteral("Go"));
    w.btn->setFocus();
    QVERIFY(w.btn->hasFocus());
    Recorder rec(w.btn);
    QTest::keyPress(w.btn, down);
    QCOMPARE(w.face().pixelColor(5, 9) == PressedLater, pressedFace);
    QTest::keyRelease(w.btn, up);
    QCOMPARE(rec.count("Click"), clicks);
    // Only the matching release repaints; after a mismatched one the pressed face stays.
    QCOMPARE(w.face().pixelColor(5, 9) == PressedLater, pressedFace && clicks == 0);
    if (down == Qt::Key_Return && up == Qt::Key_Return)
        QCOMPARE(rec.log, (QStringList{"KeyDown 13 0", "KeyPress 13", "Click", "KeyUp 13 0"}));
}

void TestXPButton::heldSpaceClicksOnce() {
    Window w;
    w.btn->setFocus();
    Recorder rec(w.btn);
    auto send = [&](QEvent::Type type, bool repeat) {
        // The last argument marks the event as an auto-repeat.
        QKeyEvent e(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), repeat);
        QApplication::sendEvent(w.btn, &e);
    };
    send(QEvent::KeyPress, false);
    for (int i = 0; i < 3; ++i) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    // One first press plus three repeated presses give 4 KeyDown. Only the final, non-repeated
    // release gives KeyUp and the single Click.
    send(QEvent::KeyRelease, false);
    QCOMPARE(rec.count("Click"), 1);
    QCOMPARE(rec.count("KeyDown"), 4);
    QCOMPARE(rec.count("KeyUp"), 1);
}

void TestXPButton::arrowsMoveFocus_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("code");
    // Left and right move focus forward to the after field, up and down back to the before field.
    // KeyDown, with codes 37 to 40, is logged first, and no Click follows.
    QTest::newRow("left") << Qt::Key_Left << true << 37;
    QTest::newRow("right") << Qt::Key_Right << true << 39;
    QTest::newRow("up") << Qt::Key_Up << false << 38;
    QTest::newRow("down") << Qt::Key_Down << false << 40;
}

void TestXPButton::arrowsMoveFocus() {
    QFETCH(Qt::Key, key);
    QFETCH(bool, forward);
    QFETCH(int, code);
    Window w;
    w.btn->setFocus();
    Recorder rec(w.btn);
    QTest::keyClick(w.btn, key);
    QVERIFY((forward ? w.after : w.before)->hasFocus());
    QCOMPARE(rec.log.value(0), QStringLiteral("KeyDown %1 0").arg(code));
    QCOMPARE(rec.count("Click"), 0);
}

void TestXPButton::accessKeyClicks() {
    Window w(QStringLiteral("&Save"));
    Recorder rec(w.btn);
    // Alt with the access letter, typed while a line edit has focus, still reaches the button.
    QTest::keyClick(w.before, Qt::Key_S, Qt::AltModifier);
    QCOMPARE(rec.log, QStringList{"Click"});

    // Changing the caption moves the access key, so S no longer clicks and X now does.
    w.btn->setCaption(QStringLiteral("E&xit"));
    QCOMPARE(w.btn->accessKey(), QLatin1Char('x'));
    QTest::keyClick(w.before, Qt::Key_S, Qt::AltModifier);
    QCOMPARE(rec.count("Click"), 1);
    QTest::keyClick(w.before, Qt::Key_X, Qt::AltModifier);
    QCOMPARE(rec.count("Click"), 2);

    // A doubled ampersand is a literal and gives no key.
    w.btn->setCaption(QStringLiteral("Save && Exit"));
    QVERIFY(w.btn->accessKey().isNull());
    QTest::keyClick(w.before, Qt::Key_S, Qt::AltModifier);
    QTest::keyClick(w.before, Qt::Key_X, Qt::AltModifier);
    QCOMPARE(rec.count("Click"), 2);
}

void TestXPButton::disabledTakesNoInput() {
    Window w(QStringLiteral("&Save"));
    w.btn->setEnabled(false);
    QVERIFY(!w.btn->isEnabled());
    Recorder rec(w.btn);
    // Hover, click, access key, focus and keys on a disabled button raise no signal at all.
    w.moveTo(QPoint(40, 15));
    w.moveTo(QPoint(41, 15));
    QTest::mouseClick(w.handle(), Qt::LeftButton, {}, w.inTop(QPoint(40, 15)));
    QTest::keyClick(w.before, Qt::Key_S, Qt::AltModifier);
    w.btn->setFocus();
    QVERIFY(!w.btn->hasFocus());
    QTest::keyClick(w.btn, Qt::Key_Space);
    QTest::keyClick(w.btn, Qt::Key_Return);
    QCOMPARE(rec.log, QStringList());
    // The disabled fill, read inside the face.
    QCOMPARE(w.face().pixelColor(40, 5), QColor(245, 244, 234));

    // Enabling repaints at once, and the button answers again.
    w.btn->setEnabled(true);
    // The frame pixel shows the enabled frame colour right after enabling, with no extra event
    // processing.
    QCOMPARE(w.face().pixelColor(40, 0), QColor(0, 60, 116));
    QTest::keyClick(w.before, Qt::Key_S, Qt::AltModifier);
    QCOMPARE(rec.count("Click"), 1);

    // Disabling through the base class counts as well.
    static_cast<QWidget*>(w.btn)->setEnabled(false);
    QVERIFY(!w.btn->enabledValue());
    QCOMPARE(w.face().pixelColor(40, 0), QColor(201, 199, 186));
}

void TestXPButton::hoverTracking() {
    Window w;
    Recorder rec(w.btn);
    w.moveTo(QPoint(20, 10));
    // The first move inside raises MouseOver before MouseMove, with button 0 since none is held.
    QCOMPARE(rec.log, (QStringList{"MouseOver", "MouseMove 0 0 20 10"}));
    w.moveTo(QPoint(21, 10));
    QCOMPARE(rec.count("MouseMove"), 2);
    // Once latched, moves inside are swallowed until the cursor has left.
    w.moveTo(QPoint(22, 10));
    w.moveTo(QPoint(23, 11));
    QCOMPARE(rec.count("MouseMove"), 2);
    // Row H-2, here 28, shows the hover face's bottom colour.
    QCOMPARE(w.face().pixelColor(40, 28), QColor(229, 151, 0));

    w.moveAway();
    // QTRY_COMPARE keeps processing events until the MouseOut arrives or the wait times out.
    QTRY_COMPARE(rec.count("MouseOut"), 1);
    QCOMPARE(rec.count("MouseOver"), 1);
    // After leaving, the same pixel shows the normal face's row H-2 colour again.
    QCOMPARE(w.face().pixelColor(40, 28), QColor(214, 208, 197));

    // A covered or cut-off corner counts as outside.
    w.moveTo(QPoint(0, 0));
    // (0, 0) lies in a cut-off corner, so moving there raises no new MouseOver, while (30, 10)
    // does.
    QCOMPARE(rec.count("MouseOver"), 1);
    w.moveTo(QPoint(30, 10));
    QCOMPARE(rec.count("MouseOver"), 2);
}

void TestXPButton::faces_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("at");
    // Rows leave the colour invalid where the button's palette Button colour is expected.
    QTest::addColumn<QColor>("colour"); // invalid: the back colour

    const QSize s(80, 30);
    auto row = [&](const char* name, const char* face, QPoint at, QColor c, QSize size = {}) {
        // Rows give no size to use the default 80 by 30.
        QTest::newRow(name) << QString::fromLatin1(face) << (size.isValid() ? size : s) << at << c;
    };
    const QColor back;
    const QColor frame(0, 60, 116), outer(122, 149, 168), inner(37, 87, 131);

    row("normal: row 1 back colour", "normal", {5, 1}, back);
    row("normal: row 2 back colour", "normal", {40, 2}, back);
    // The gradient drops each channel by 1 per row from row 3: 255,255,253 at row 3, 243 at row 15
    // and 233 at row 25.
    row("normal: gradient start", "normal", {5, 3}, QColor(255, 255, 253));
    row("normal: gradient row 15", "normal", {78, 15}, QColor(243, 243, 241));
    row("normal: gradient row 25", "normal", {5, 25}, QColor(233, 233, 231));
    // The last rows above the frame, H-4 to H-2, have fixed colours whatever the height.
    row("normal: row H-4", "normal", {5, 26}, QColor(236, 235, 230));
    row("normal: row H-3", "normal", {5, 27}, QColor(226, 223, 214));
    row("normal: row H-2", "normal", {5, 28}, QColor(214, 208, 197));
    row("normal: frame top", "normal", {40, 0}, frame);
    row("normal: frame bottom", "normal", {40, 29}, frame);
    row("normal: frame left", "normal", {0, 15}, frame);
    row("normal: frame right", "normal", {79, 15}, frame);
    // Next to each cut corner, the two edge pixels take the outer colour and the diagonal one
    // takes the inner colour.
    row("normal: corner (0,1)", "normal", {0, 1}, outer);
    row("normal: corner (1,0)", "normal", {1, 0}, outer);
    row("normal: corner (1,1)", "normal", {1, 1}, inner);
    row("normal: corner (78,0)", "normal", {78, 0}, outer);
    row("normal: corner (79,1)", "normal", {79, 1}, outer);
    row("normal: corner (78,1)", "normal", {78, 1}, inner);
    row("normal: corner (0,28)", "normal", {0, 28}, outer);
    row("normal: corner (1,29)", "normal", {1, 29}, outer);
    row("normal: corner (1,28)", "normal", {1, 28}, inner);
    row("normal: corner (79,28)", "normal", {79, 28}, outer);
    row("normal: corner (78,29)", "normal", {78, 29}, outer);
    row("normal: corner (78,28)", "normal", {78, 28}, inner);
    // In a 40-high button the gradient reaches 231,231,229 at row 27, that is 255 minus 24 rows,
    // and keeps it down to row 35.
    row("tall: gradient end", "normal", {5, 27}, QColor(231, 231, 229), QSize(80, 40));
    row("tall: gradient keeps end", "normal", {5, 35}, QColor(231, 231, 229), QSize(80, 40));
    // A 5-high button has no room for the gradient, so rows 1 to 3 take the H-4 to H-2 colours.
    row("low: no gradient, row H-4", "normal", {5, 1}, QColor(236, 235, 230), QSize(80, 5));
    row("low: row H-3", "normal", {5, 2}, QColor(226, 223, 214), QSize(80, 5));
    row("low: row H-2", "normal", {5, 3}, QColor(214, 208, 197), QSize(80, 5));
    row("low: frame bottom", "normal", {5, 4}, frame, QSize(80, 5));

    // The hover face draws a warm rim: its top rows, two side columns that darken downwards, and
    // its bottom rows. The face inside keeps the normal gradient.
    row("hover: row 1", "hover", {5, 1}, QColor(255, 240, 207));
    row("hover: row 1 starts at 2", "hover", {2, 1}, QColor(255, 240, 207));
    row("hover: row 2", "hover", {40, 2}, QColor(253, 216, 137));
    row("hover: outer side start", "hover", {1, 2}, QColor(254, 223, 154));
    row("hover: outer side row 3", "hover", {1, 3}, QColor(253, 220, 147));
    row("hover: outer right row 10", "hover", {78, 10}, QColor(246, 199, 98));
    row("hover: outer side reaches end", "hover", {1, 18}, QColor(238, 175, 42));
    row("hover: outer side keeps end", "hover", {1, 27}, QColor(238, 175, 42));
    row("hover: inner side start", "hover", {2, 3}, QColor(252, 210, 121));
    row("hover: inner right row 5", "hover", {77, 5}, QColor(250, 202, 105));
    row("hover: inner side reaches end", "hover", {2, 12}, QColor(243, 174, 49));
    row("hover: row H-3", "hover", {40, 27}, QColor(243, 174, 49));
    row("hover: row H-3 to W-2", "hover", {78, 27}, QColor(243, 174, 49));
    row("hover: row H-2", "hover", {40, 28}, QColor(229, 151, 0));
    row("hover: row H-2 from 2", "hover", {2, 28}, QColor(229, 151, 0));
    row("hover: face inside", "hover", {5, 15}, QColor(243, 243, 241));
    row("hover: frame corner over rim", "hover", {78, 28}, inner);

    // The focus face draws a blue rim the same way, with its own row H-3 stopping before W-3.
    row("focus: row 1", "focus", {5, 1}, QColor(206, 231, 251));
    row("focus: row 2", "focus", {1, 2}, QColor(188, 212, 246));
    row("focus: side start", "focus", {1, 3}, QColor(186, 211, 246));
    row("focus: side start inner column", "focus", {2, 3}, QColor(186, 211, 246));
    row("focus: right side start", "focus", {78, 3}, QColor(186, 211, 246));
    row("focus: side row 10", "focus", {1, 10}, QColor(158, 190, 239));
    row("focus: right side row 10", "focus", {77, 10}, QColor(158, 190, 239));
    row("focus: side reaches end", "focus", {2, 22}, QColor(110, 154, 227));
    row("focus: side last row", "focus", {78, 26}, QColor(110, 154, 227));
    row("focus: row H-3", "focus", {40, 27}, QColor(110, 154, 227));
    row("focus: row H-3 stops at W-3", "focus", {78, 27}, QColor(226, 223, 214));
    row("focus: end pixel left", "focus", {2, 28}, QColor(77, 125, 193));
    row("focus: row H-2", "focus", {40, 28}, QColor(97, 125, 229));
    row("focus: end pixel right", "focus", {77, 28}, QColor(77, 125, 193));
    row("focus: face inside", "focus", {5, 15}, QColor(243, 243, 241));
    // With focus and hover together, the hover rim is drawn.
    row("hover wins over focus", "focusHover", {5, 1}, QColor(255, 240, 207));
    row("hover wins over focus: row H-2", "focusHover", {40, 28}, QColor(229, 151, 0));

    // The pressed face uses flat bands in place of the gradient: a first band on rows 3 and 4,
    // then PressedLater down to row 26.
    row("pressed: row 1", "pressed", {5, 1}, QColor(209, 204, 192));
    row("pressed: row 2", "pressed", {5, 2}, QColor(220, 216, 207));
    row("pressed: first band", "pressed", {5, 3}, QColor(226, 225, 218));
    row("pressed: first band, second row", "pressed", {78, 4}, QColor(226, 225, 218));
    row("pressed: later band", "pressed", {5, 9}, PressedLater);
    row("pressed: last band", "pressed", {5, 26}, PressedLater);
    row("pressed: row H-3", "pressed", {5, 27}, QColor(234, 233, 227));
    row("pressed: row H-2", "pressed", {5, 28}, QColor(242, 241, 238));
    row("pressed: frame", "pressed", {40, 0}, frame);
    row("pressed: corner", "pressed", {1, 1}, inner);

    // The disabled face has a flat fill, its own frame colour, and dark and light pixels around
    // each cut corner.
    const QColor dark(216, 213, 199), light(234, 233, 222), dframe(201, 199, 186);
    row("disabled: fill", "disabled", {5, 5}, QColor(245, 244, 234));
    row("disabled: fill row 1", "disabled", {40, 1}, QColor(245, 244, 234));
    row("disabled: frame top", "disabled", {40, 0}, dframe);
    row("disabled: frame left", "disabled", {0, 15}, dframe);
    row("disabled: frame bottom", "disabled", {40, 29}, dframe);
    for (const QPoint p : {QPoint(0, 1), QPoint(1, 1), QPoint(1, 0), QPoint(78, 0), QPoint(78, 1),
                           QPoint(79, 1), QPoint(0, 28), QPoint(1, 28), QPoint(1, 29),
                           QPoint(79, 28), QPoint(78, 28), QPoint(78, 29)})
        QTest::addRow("disabled: dark corner (%d,%d)", p.x(), p.y())
            << QStringLiteral("disabled") << s << p << dark;
    for (const QPoint p : {QPoint(1, 2), QPoint(2, 1), QPoint(77, 1), QPoint(78, 2), QPoint(1, 27),
                           QPoint(2, 28), QPoint(78, 27), QPoint(77, 28)})
        QTest::addRow("disabled: light corner (%d,%d)", p.x(), p.y())
            << QStringLiteral("disabled") << s << p << light;
}

void TestXPButton::faces() {
    QFETCH(QString, face);
    QFETCH(QSize, size);
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);
    Window w(QString(), size);
    enterFace(w, face);
    // An invalid row colour means the button's palette Button colour.
    const QColor expected = colour.isValid() ? colour : w.btn->palette().color(QPalette::Button);
    QCOMPARE(w.face().pixelColor(at), expected);
}

void TestXPButton::captionColour_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<QColor>("colour");
    // fore is the red set through vbColor. The rows expect hot, 0,0,200, while hovering, pressed
    // while hovering, and disabled.
    const QColor fore(255, 0, 0), hot(0, 0, 200);
    QTest::newRow("normal") << "normal" << fore;
    QTest::newRow("focus") << "focus" << fore;
    QTest::newRow("pressed") << "pressed" << fore;
    QTest::newRow("hover") << "hover" << hot;
    QTest::newRow("pressed while hovering") << "pressedHover" << hot;
    QTest::newRow("disabled") << "disabled" << hot;
}

void TestXPButton::captionColour() {
    QFETCH(QString, face);
    QFETCH(QColor, colour);
    Window w(QStringLiteral("HHH"));
    w.btn->setForeColor(vbColor(0x000000FF));
    // The hover colour is kept for the layouts but never drawn.
    w.btn->setForeHover(QColor(0, 255, 0));
    enterFace(w, face);
    const QImage img = w.face();
    // More than 20 pixels carry the expected colour, and none carry either of the other two.
    QVERIFY(countColour(img, colour.rgb()) > 20);
    for (const QColor other : {QColor(255, 0, 0), QColor(0, 0, 200), QColor(0, 255, 0)})
        if (other != colour)
            QCOMPARE(countColour(img, other.rgb()), 0);
}

void TestXPButton::captionWrapsAndCentres() {
    Window w(QString(), QSize(60, 80));
    const QFontMetrics fm(w.btn->font());
    // Two "H" widths plus 12 pixels fit "HH" but not "HH HH", so the caption must break onto two
    // lines.
    const int width = fm.horizontalAdvance(QStringLiteral("HH")) + 12;
    QVERIFY(fm.horizontalAdvance(QStringLiteral("HH HH")) > width);
    w.btn->resize(width, 80);
    w.btn->setForeColor(QColor(255, 0, 0));
    w.btn->setCaption(QStringLiteral("HH HH"));
    const QImage img = w.face();
    const QRect ink = inkRect(img, qRgb(255, 0, 0));
    // Two lines, centred both ways.
    QVERIFY2(ink.height() > fm.height(), qPrintable(QString::number(ink.height())));
    // Ink taller than one line means the caption wrapped. Its centre lies within 2 pixels of 40,
    // half of the 80-pixel height.
    QVERIFY(qAbs(ink.center().y() - 40) <= 2);
    // Glyph bearings and hinting shift the ink a little off the laid-out line.
    QVERIFY(qAbs(ink.left() - (width - 1 - ink.right())) <= 3);

    // Setting the hover colour repaints nothing.
    w.btn->setForeHover(QColor(0, 0, 255));
    // The image is identical pixel for pixel after the hover colour changes.
    QCOMPARE(w.face(), img);
}

void TestXPButton::regionCutsCorners_data() {
    QTest::addColumn<QSize>("first");
    QTest::addColumn<QSize>("resized");
    // The second row shrinks the button to odd sizes.
    QTest::newRow("80x30 to 120x40") << QSize(80, 30) << QSize(120, 40);
    QTest::newRow("81x25 to 33x17") << QSize(81, 25) << QSize(33, 17);
}

void TestXPButton::regionCutsCorners() {
    QFETCH(QSize, first);
    QFETCH(QSize, resized);
    Window w(QString(), first);
    // The mask is checked both at the first size and after a resize, so it must follow the size.
    for (const QSize size : {first, resized}) {
        w.btn->resize(size);
        const int W = size.width(), H = size.height();
        const QRegion mask = w.btn->mask();
        QCOMPARE(mask.boundingRect(), QRect(0, 0, W, H));
        // The window shows its own background where the corners are cut off.
        const QImage img = w.top.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint o = w.btn->pos();
        const QColor background = w.top.palette().color(QPalette::Window);
        for (const QPoint c :
             {QPoint(0, 0), QPoint(W - 1, 0), QPoint(0, H - 1), QPoint(W - 1, H - 1)}) {
            // The four corner pixels are outside the mask and show the window's background, while
            // their edge neighbours stay inside.
            QVERIFY(!mask.contains(c));
            QCOMPARE(img.pixelColor(o + c), background);
        }
        for (const QPoint c :
             {QPoint(1, 0), QPoint(0, 1), QPoint(W - 2, H - 1), QPoint(W - 1, H - 2)})
            QVERIFY(mask.contains(c));
        // The edge pixel next to a corner shows the outer colour, and the frame's midpoints show
        // the frame colour.
        QCOMPARE(img.pixelColor(o + QPoint(1, 0)), QColor(122, 149, 168));
        QCOMPARE(img.pixelColor(o + QPoint(W / 2, 0)), QColor(0, 60, 116));
        QCOMPARE(img.pixelColor(o + QPoint(W - 1, H / 2)), QColor(0, 60, 116));
    }
}

QTEST_MAIN(TestXPButton)
#include "tst_xpbutton.moc"
