/*
 * Draws a push button that paints its own face into an offscreen image and reports mouse, key and
 * click events through signals, using the old toolkit's numbering for buttons, shift states and
 * key codes. Each state change goes through Redraw, which repaints the image for the current
 * enabled, pressed, hovering and focus state, cuts the four corner pixels out of the widget's mask
 * and schedules an update. paintEvent only copies that image, repainting it first when the size or
 * pixel ratio has changed. A click comes from a left press released inside the mask, from an Enter
 * or Space release, or from the Alt access key taken from the caption. Hover is followed by a poll
 * that stops once the cursor leaves, and each emit is followed by a check so that a handler
 * deleting the button ends the method.
 */
#include "controls/XPButton.h"

#include "platform/ui/OldKeys.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <cmath>

namespace {

// These are the values the key handlers compare vbKeyCode's result against.
constexpr int VkEnter = 13;
constexpr int VkSpace = 32;
constexpr int VkLeft = 37;
constexpr int VkUp = 38;
constexpr int VkRight = 39;
constexpr int VkDown = 40;

// The old toolkit's timer could not tick faster than this, whatever the
// interval asked for, so the hover check keeps that pace.
constexpr int HoverPollMs = 15;

// The running colour of a gradient: after each row it darkens by a fixed step
// for as long as its blue part has not yet fallen below a floor.
struct Rgb {
    int r, g, b;
    QColor colour() const { return QColor(r, g, b); }
    // A step is applied only while blue is at or above the floor, so the last step can take blue
    // one below the floor, after which the colour holds.
    void step(int blueFloor, int dr, int dg, int db) {
        if (b >= blueFloor) {
            r -= dr;
            g -= dg;
            b -= db;
        }
    }
};

// Maps one Qt button to the old numbering, with left as 1, right as 2 and middle as 4; any other
// button gives 0.
int vbButton(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

// ORs together every held button, so left and right held together give 3.
int vbButtons(Qt::MouseButtons bs) {
    return (bs & Qt::LeftButton ? 1 : 0) | (bs & Qt::RightButton ? 2 : 0) |
           (bs & Qt::MiddleButton ? 4 : 0);
}

// One-pixel line on row y over columns a..b inclusive.
void hline(QPainter& p, int y, int a, int b, const QColor& c) {
    // When b < a nothing is drawn, so a button too narrow for W - 2 to reach the start draws no
    // line instead of a reversed one.
    if (b >= a)
        p.fillRect(a, y, b - a + 1, 1, c);
}

void pixel(QPainter& p, int x, int y, const QColor& c) {
    p.fillRect(x, y, 1, 1, c);
}

const QColor FrameColour(0, 60, 116);
const QColor CornerOuter(122, 149, 168);
const QColor CornerInner(37, 87, 131);
const QColor HotCaption(0, 0, 200);

} // namespace

XPButton::XPButton(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Mouse tracking makes moves arrive with no button held, which the hover detection in
    // mouseMoveEvent depends on.
    setMouseTracking(true);
    m_HoverTimer = new QTimer(this);
    m_HoverTimer->setObjectName(QStringLiteral("HoverTimer"));
    m_HoverTimer->setInterval(HoverPollMs);
    connect(m_HoverTimer, &QTimer::timeout, this, &XPButton::HoverTimerTick);
    // The default caption is made from the name, which is set after construction.
    connect(this, &QObject::objectNameChanged, this, [this] {
        // Runs only while no caption has been set, because only the default caption follows the
        // name.
        if (!m_CaptionSet) {
            Redraw(0);
            SetAccessKey();
        }
    });
    m_ClientRect = rect();
    SetAccessKey();
}

QString XPButton::caption() const {
    if (m_CaptionSet)
        return m_Caption;
    // The default is "Command" followed by the name from its ninth character on, so "XPButton1"
    // gives "Command1"; names of eight characters or fewer give plain "Command".
    return QStringLiteral("Command") + objectName().mid(8);
}

void XPButton::setCaption(const QString& caption) {
    m_Caption = caption;
    // Any caption set here, even an empty one, stops the caption from following the object name.
    m_CaptionSet = true;
    Redraw(0);
    SetAccessKey();
}

QColor XPButton::foreColor() const {
    // An invalid colour means the palette's ButtonText is used; resetForeColor stores an invalid
    // colour to return to that.
    return m_ForeColor.isValid() ? m_ForeColor : palette().color(QPalette::ButtonText);
}

void XPButton::setForeColor(const QColor& colour) {
    m_ForeColor = colour;
    Redraw(0);
}

void XPButton::resetForeColor() {
    setForeColor(QColor());
}

void XPButton::setForeHover(const QColor& colour) {
    m_ForeHover = colour;
}

void XPButton::setEnabled(bool enabled) {
    // m_Enabled is set before the base call, so the EnabledChange event that call raises finds it
    // already equal and does not redraw a second time.
    m_Enabled = enabled;
    QWidget::setEnabled(enabled);
    Redraw(0);
}

QSize XPButton::sizeHint() const {
    const QFontMetrics fm(font());
    // The width measures the caption with its ampersands removed; the hint is at least 81 by 25
    // and otherwise the text plus 16 by 10 of padding.
    const int textWidth = fm.horizontalAdvance(QString(caption()).remove(QLatin1Char('&')));
    return QSize(qMax(81, textWidth + 16), qMax(25, fm.height() + 10));
}

// The result is lowercased. "&Save" gives 's', "Fish && &Chips" gives 'c', and "Save&" gives
// nothing because its ampersand has no following character.
QChar XPButton::accessKeyOf(const QString& caption) {
    const qsizetype n = caption.size();
    if (n < 2)
        return {};
    const qsizetype p = caption.indexOf(QLatin1Char('&'));
    if (p < 0 || p == n - 1)
        return {};
    if (caption[p + 1] != QLatin1Char('&'))
        return caption[p + 1].toLower();
    // "&&" is a literal ampersand; only one more "&" is looked at.
    const qsizetype q = caption.indexOf(QLatin1Char('&'), p + 2);
    if (q < 0 || q == n - 1 || caption[q + 1] == QLatin1Char('&'))
        return {};
    return caption[q + 1].toLower();
}

void XPButton::SetAccessKey() {
    // The old shortcut is released first, so each button holds at most one Alt shortcut and a
    // caption change moves it.
    if (m_ShortcutId != 0) {
        releaseShortcut(m_ShortcutId);
        m_ShortcutId = 0;
    }
    m_AccessKey = accessKeyOf(caption());
    if (m_AccessKey.isNull())
        return;
    // Qt key codes for letters and digits equal their uppercase character codes, which is why the
    // upper form is used.
    const auto key = Qt::Key(m_AccessKey.toUpper().unicode());
    m_ShortcutId = grabShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, key)));
}

bool XPButton::IsMouseOver() const {
    // What lies over the button, and its cut corners, count as outside.
    return QApplication::widgetAt(QCursor::pos()) == this;
}

void XPButton::Refresh() {
    update();
}

// ---------------------------------------------------------------- events

bool XPButton::event(QEvent* e) {
    // A grabbed Alt shortcut clicks as a left press would. The event is reported as handled even
    // when the button is disabled.
    if (e->type() == QEvent::Shortcut) {
        if (isEnabled()) {
            m_PressButton = 1;
            ClickDone();
        }
        return true;
    }
    return QWidget::event(e);
}

void XPButton::changeEvent(QEvent* e) {
    switch (e->type()) {
    case QEvent::EnabledChange: {
        // QWidget::setEnabled reached through a base pointer or setDisabled.
        const bool explicitEnabled = !testAttribute(Qt::WA_ForceDisabled);
        // WA_ForceDisabled is set only when this widget itself is disabled, so a button greyed
        // through a disabled parent keeps m_Enabled true and keeps its enabled face.
        if (explicitEnabled != m_Enabled) {
            m_Enabled = explicitEnabled;
            Redraw(0);
        }
        break;
    }
    case QEvent::FontChange:
    case QEvent::PaletteChange:
        Redraw(0);
        break;
    default:
        break;
    }
    QWidget::changeEvent(e);
}

void XPButton::resizeEvent(QResizeEvent* e) {
    // m_ClientRect sizes every drawing routine, so it is updated before the redraw.
    m_ClientRect = rect();
    Redraw(0);
    QWidget::resizeEvent(e);
}

void XPButton::showEvent(QShowEvent* e) {
    Redraw(0);
    QWidget::showEvent(e);
}

void XPButton::focusInEvent(QFocusEvent* e) {
    m_HasFocus = true;
    if (m_Enabled) {
        // Makes left the press state, so the Redraw(1) that Enter or Space triggers in
        // keyPressEvent can draw the pressed face.
        m_PressButton = 1;
        Refresh();
        Redraw(0);
    }
    QWidget::focusInEvent(e);
}

void XPButton::focusOutEvent(QFocusEvent* e) {
    m_HasFocus = false;
    Redraw(0);
    QWidget::focusOutEvent(e);
}

void XPButton::PressDown(int button, int shift, float x, float y) {
    QPointer<XPButton> alive(this);
    // A MouseDown handler may delete the button; alive is then null and no member is touched.
    emit MouseDown(button, shift, x, y);
    if (!alive)
        return;
    // A right press stores 2, which neither the pressed face nor a click accepts.
    m_PressButton = button;
    Refresh();
    Redraw(1);
}

void XPButton::mousePressEvent(QMouseEvent* e) {
    if (!isEnabled())
        return;
    // Remembers which button started the press, so that releasing a different button completes
    // nothing.
    m_ClickButton = e->button();
    const QPointF pos = e->position();
    PressDown(vbButton(e->button()), vbShift(e->modifiers()), float(pos.x()), float(pos.y()));
}

void XPButton::mouseDoubleClickEvent(QMouseEvent* e) {
    // Comes in place of the second press. Its release completes no click, so a
    // double-click clicks once; the press keeps the mouse grabbed till then.
    m_ClickButton = Qt::NoButton;
    // The pressed face is drawn again only when the first press was a left one; the coordinates
    // are reported as 0.
    if (m_PressButton == 1)
        PressDown(1, 0, 0.0f, 0.0f);
}

void XPButton::mouseReleaseEvent(QMouseEvent* e) {
    const QPointF pos = e->position();
    // This is decided before MouseUp is emitted, so handlers that move or reshape the button
    // cannot change the outcome. The point must be inside both the rectangle and any mask.
    const bool completes = e->button() == m_ClickButton && rect().contains(pos.toPoint()) &&
                           (mask().isEmpty() || mask().contains(pos.toPoint()));
    if (e->button() == m_ClickButton)
        m_ClickButton = Qt::NoButton;

    QPointer<XPButton> alive(this);
    emit MouseUp(vbButton(e->button()), vbShift(e->modifiers()), float(pos.x()), float(pos.y()));
    if (!alive)
        return;
    Redraw(0);
    Refresh();
    if (completes && m_PressButton == 1)
        ClickDone();
}

// Click is emitted last, so its handler runs with the normal face already drawn.
void XPButton::ClickDone() {
    Redraw(0);
    Refresh();
    emit Click();
}

void XPButton::mouseMoveEvent(QMouseEvent* e) {
    const int button = vbButtons(e->buttons());
    QPointer<XPButton> alive(this);
    // Only no button or the left button alone takes part in hover; right or middle drags just
    // report MouseMove.
    if (button < 2) {
        if (!IsMouseOver()) {
            // Outside with the latch still set, for example after a left drag out of the button,
            // the normal face is redrawn.
            if (m_InsideLatch == 0)
                return;
            Redraw(0);
        } else {
            // With the latch set, moves inside return before MouseMove. A hover entry clears the
            // latch again at once, while a left drag keeps it set.
            if (m_InsideLatch == 1)
                return;
            m_InsideLatch = 1;
            if (button == 0 && !m_Hovering) {
                m_HoverTimer->start();
                m_Hovering = true;
                m_InsideLatch = 0;
                Redraw(0);
                emit MouseOver();
                if (!alive)
                    return;
            } else if (button == 1) {
                // Hover is raised only for this paint so the caption takes the hover colour over
                // the pressed face, and is cleared so the poll stays off.
                m_Hovering = true;
                Redraw(1);
                m_Hovering = false;
            }
        }
    }
    const QPointF pos = e->position();
    emit MouseMove(button, vbShift(e->modifiers()), float(pos.x()), float(pos.y()));
}

void XPButton::leaveEvent(QEvent* e) {
    // Answer a leave at once instead of at the next poll.
    if (m_HoverTimer->isActive())
        HoverTimerTick();
    QWidget::leaveEvent(e);
}

void XPButton::HoverTimerTick() {
    // Once the cursor is no longer over the button, the poll stops, clears hover and the latch,
    // and reports MouseOut a single time.
    if (IsMouseOver())
        return;
    m_HoverTimer->stop();
    m_Hovering = false;
    m_InsideLatch = 0;
    Redraw(0);
    emit MouseOut();
}

void XPButton::keyPressEvent(QKeyEvent* e) {
    const int code = vbKeyCode(e->key());
    const int shift = vbShift(e->modifiers());
    // Enter or Space clicks on release only if it was the last key pressed: press Space, press
    // Enter, release Space, and no click follows.
    m_LastKeyDown = code;
    bool handled = true;
    switch (code) {
    case VkSpace:
    case VkEnter:
        Redraw(1);
        break;
    case VkLeft:
    case VkRight:
        // Left and Right both move focus forward, while Up and Down move it backward.
        focusNextPrevChild(true);
        break;
    case VkUp:
    case VkDown:
        focusNextPrevChild(false);
        break;
    default:
        handled = false;
        break;
    }
    QPointer<XPButton> alive(this);
    emit KeyDown(code, shift);
    // KeyPress carries the first character's code, and only if the KeyDown handlers left the
    // button alive.
    if (alive && !e->text().isEmpty())
        emit KeyPress(e->text().at(0).unicode());
    // Keys the button has no use for go on to the window (Esc, for one).
    e->setAccepted(handled);
}

void XPButton::keyReleaseEvent(QKeyEvent* e) {
    // A held key repeats its press; only the real release may click.
    if (e->isAutoRepeat())
        return;
    const int code = vbKeyCode(e->key());
    const int shift = vbShift(e->modifiers());
    QPointer<XPButton> alive(this);
    if ((code == VkEnter || code == VkSpace) && code == m_LastKeyDown) {
        Redraw(0);
        m_PressButton = 1;
        Refresh();
        emit Click();
        if (!alive)
            return;
    }
    emit KeyUp(code, shift);
}

// ---------------------------------------------------------------- painting

void XPButton::paintEvent(QPaintEvent*) {
    const qreal dpr = devicePixelRatioF();
    const QSize wanted = (QSizeF(m_ClientRect.size()) * dpr).toSize();
    // The last press request is reused, so a move to a screen of another pixel ratio keeps the
    // pressed look.
    if (m_Image.size() != wanted || m_Image.devicePixelRatio() != dpr)
        PaintImage(m_LastPressRequest);
    QPainter p(this);
    p.drawImage(0, 0, m_Image);
}

void XPButton::Redraw(int pressRequest) {
    PaintImage(pressRequest);
    ApplyRegion();
    update();
}

void XPButton::PaintImage(int pressRequest) {
    // Kept so that paintEvent can redraw the same state when it has to repaint the image.
    m_LastPressRequest = pressRequest;
    const qreal dpr = devicePixelRatioF();
    const QSize size = (QSizeF(m_ClientRect.size()) * dpr).toSize();
    if (size.isEmpty()) {
        m_Image = QImage();
        return;
    }
    // The image is reallocated only when its size changes; every branch below fills the whole
    // rectangle before drawing.
    if (m_Image.size() != size)
        m_Image = QImage(size, QImage::Format_RGB32);
    m_Image.setDevicePixelRatio(dpr);

    QPainter p(&m_Image);
    if (!m_Enabled) {
        DrawDisabled(p);
    } else if (pressRequest == 1 && m_PressButton == 1) {
        DrawPressed(p);
        DrawBorder(p);
    } else {
        DrawFace(p);
        // When the button is both hovered and focused, the hover rim wins.
        if (m_Hovering) {
            DrawHoverRim(p);
        } else if (m_HasFocus) {
            DrawFocusRim(p);
        }
        DrawBorder(p);
    }
    DrawCaption(p);
}

void XPButton::ClearToBackColour(QPainter& p) {
    p.fillRect(m_ClientRect, palette().color(QPalette::Button));
}

void XPButton::DrawFace(QPainter& p) {
    ClearToBackColour(p);
    const int W = m_ClientRect.width();
    const int H = m_ClientRect.height();
    // Blue falls one per row while it is 230 or more: 24 steps take the colour to (231,231,229),
    // which then fills the remaining rows.
    Rgb c{255, 255, 253};
    for (int y = 3; y <= H - 3; ++y) {
        hline(p, y, 0, W - 2, c.colour());
        c.step(230, 1, 1, 1);
    }
    // The last three rows overwrite the end of the gradient with fixed shading.
    hline(p, H - 2, 0, W - 2, QColor(214, 208, 197));
    hline(p, H - 3, 0, W - 2, QColor(226, 223, 214));
    hline(p, H - 4, 0, W - 2, QColor(236, 235, 230));
}

void XPButton::DrawPressed(QPainter& p) {
    ClearToBackColour(p);
    const int W = m_ClientRect.width();
    const int H = m_ClientRect.height();
    // Bands four pixels wide centred on rows 3, 7, 11, ...
    Rgb c{226, 225, 218};
    // The bands at y = 3 and 7 cover rows 1 to 4 and 5 to 8. Since blue starts at the floor 218,
    // only the first step applies, and every later band is (225,224,217).
    for (int y = 3; y <= H - 2; y += 4) {
        p.fillRect(0, y - 2, W, 4, c.colour());
        c.step(218, 1, 1, 1);
    }
    // Two rows at the top and two at the bottom are drawn over the bands.
    hline(p, 1, 0, W - 2, QColor(209, 204, 192));
    hline(p, 2, 0, W - 2, QColor(220, 216, 207));
    hline(p, H - 3, 0, W - 2, QColor(234, 233, 227));
    hline(p, H - 2, 0, W - 2, QColor(242, 241, 238));
}

void XPButton::DrawHoverRim(QPainter& p) {
    const int W = m_ClientRect.width();
    const int H = m_ClientRect.height();
    hline(p, 1, 2, W - 3, QColor(255, 240, 207));
    hline(p, 2, 1, W - 2, QColor(253, 216, 137));
    // Blue falls by 7 from 154 while it is 49 or more; on a button tall enough, 16 steps end the
    // sides at (238,175,42).
    Rgb outer{254, 223, 154};
    for (int y = 2; y <= H - 3; ++y) {
        pixel(p, 1, y, outer.colour());
        pixel(p, W - 2, y, outer.colour());
        outer.step(49, 1, 3, 7);
    }
    Rgb inner{252, 210, 121};
    for (int y = 3; y <= H - 3; ++y) {
        pixel(p, 2, y, inner.colour());
        pixel(p, W - 3, y, inner.colour());
        inner.step(57, 1, 4, 8);
    }
    // The bottom inner row continues in the inner side's last colour.
    hline(p, H - 3, 3, W - 2, inner.colour());
    hline(p, H - 2, 2, W - 3, QColor(229, 151, 0));
}

void XPButton::DrawFocusRim(QPainter& p) {
    const int W = m_ClientRect.width();
    const int H = m_ClientRect.height();
    hline(p, 1, 2, W - 3, QColor(206, 231, 251));
    hline(p, 2, 1, W - 2, QColor(188, 212, 246));
    // Sides two pixels wide, centred on columns 2 and W - 2.
    Rgb c{186, 211, 246};
    // Blue falls by 1 from 246 while it is 228 or more; a tall enough button ends its sides at
    // (110,154,227), which the row below then uses.
    for (int y = 3; y <= H - 4; ++y) {
        p.fillRect(1, y, 2, 1, c.colour());
        p.fillRect(W - 3, y, 2, 1, c.colour());
        c.step(228, 4, 3, 1);
    }
    hline(p, H - 3, 1, W - 3, c.colour());
    const QColor ends(77, 125, 193);
    pixel(p, 2, H - 2, ends);
    hline(p, H - 2, 3, W - 4, QColor(97, 125, 229));
    pixel(p, W - 3, H - 2, ends);
}

void XPButton::DrawBorder(QPainter& p) {
    const int W = m_ClientRect.width();
    const int H = m_ClientRect.height();
    // A one-pixel frame is drawn first, then the corner pixels are softened. The extreme corners
    // are removed by the mask in ApplyRegion.
    hline(p, 0, 0, W - 1, FrameColour);
    hline(p, H - 1, 0, W - 1, FrameColour);
    p.fillRect(0, 0, 1, H, FrameColour);
    p.fillRect(W - 1, 0, 1, H, FrameColour);

    pixel(p, 0, 1, CornerOuter);
    pixel(p, 1, 0, CornerOuter);
    pixel(p, 1, 1, CornerInner);
    pixel(p, W - 2, 0, CornerOuter);
    pixel(p, W - 1, 1, CornerOuter);
    pixel(p, W - 2, 1, CornerInner);
    pixel(p, 0, H - 2, CornerOuter);
    pixel(p, 1, H - 1, CornerOuter);
    pixel(p, 1, H - 2, CornerInner);
    pixel(p, W - 1, H - 2, CornerOuter);
    pixel(p, W - 2, H - 1, CornerOuter);
    pixel(p, W - 2, H - 2, CornerInner);
}

void XPButton::DrawDisabled(QPainter& p) {
    ClearToBackColour(p);
    const int W = m_ClientRect.width();
    const int H = m_ClientRect.height();
    p.fillRect(m_ClientRect, QColor(245, 244, 234));
    const QColor frame(201, 199, 186);
    hline(p, 0, 0, W - 1, frame);
    hline(p, H - 1, 0, W - 1, frame);
    p.fillRect(0, 0, 1, H, frame);
    p.fillRect(W - 1, 0, 1, H, frame);

    const QColor dark(216, 213, 199);
    for (const QPoint pt :
         {QPoint(0, 1), QPoint(1, 1), QPoint(1, 0), QPoint(W - 2, 0), QPoint(W - 2, 1),
          QPoint(W - 1, 1), QPoint(0, H - 2), QPoint(1, H - 2), QPoint(1, H - 1),
          QPoint(W - 1, H - 2), QPoint(W - 2, H - 2), QPoint(W - 2, H - 1)})
        pixel(p, pt.x(), pt.y(), dark);
    const QColor light(234, 233, 222);
    for (const QPoint pt :
         {QPoint(1, 2), QPoint(2, 1), QPoint(W - 3, 1), QPoint(W - 2, 2), QPoint(1, H - 3),
          QPoint(2, H - 2), QPoint(W - 2, H - 3), QPoint(W - 3, H - 2)})
        pixel(p, pt.x(), pt.y(), light);
}

void XPButton::DrawCaption(QPainter& p) {
    const int W = m_ClientRect.width();
    const int H = m_ClientRect.height();
    const QString text = caption();
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;
    // The wrapped caption's height h is centred in H: with H = 25 and h = 16, top is 12.5 - 8 =
    // 4.5, which becomes 4, and bottom is 20.5, which becomes 20, keeping the height at 16.
    const int h = QFontMetrics(font()).boundingRect(QRect(0, 0, W, H), flags, text).height();
    // Halves round to the even neighbour, as the old layout did.
    const int top = int(std::nearbyint(H / 2.0 - h / 2.0));
    const int bottom = int(std::nearbyint(H / 2.0 + h / 2.0));

    p.setFont(font());
    // Disabled and hovered captions both use HotCaption; otherwise foreColor applies.
    p.setPen(!m_Enabled || m_Hovering ? HotCaption : foreColor());
    // Because clipping is off, wrapped text taller than the band still shows.
    p.drawText(QRect(0, top, W, bottom - top), flags | Qt::TextDontClip, text);
}

void XPButton::ApplyRegion() {
    const int W = m_ClientRect.width();
    const int H = m_ClientRect.height();
    QRegion region(0, 0, W, H);
    region -= QRegion(0, 0, 1, 1);
    region -= QRegion(0, H - 1, 1, 1);
    region -= QRegion(W - 1, 0, 1, 1);
    region -= QRegion(W - 1, H - 1, 1, 1);
    // Redraw runs on every state change, so setMask is called only when the size has actually
    // changed the region.
    if (region != m_WindowRegion) {
        m_WindowRegion = region;
        setMask(region);
    }
}
