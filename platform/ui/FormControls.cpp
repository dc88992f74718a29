/*
 * Builds the named controls that windows laid out in code use, and runs their settings commands.
 * Each factory creates its widget as a child of `parent`, so the parent owns and deletes it, and
 * names it from the C string. The rectangle overloads place the widget in pixels. The `points`
 * overloads only set a legacy font and leave the size to the window's layout. run() is the shared
 * way to report a command's result; runAndReload depends on its return value.
 */
#include "platform/ui/FormControls.h"

#include "controls/VbColor.h"
#include "controls/XPButton.h"
#include "platform/Failure.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <algorithm>

namespace FormControls {

// Twips::rect turns the twip position and size into pixels. The place() template forwards here, so
// that conversion sits in one function that is not a template.
void placeWidget(QWidget* control, const char* name, int left, int top, int width, int height) {
    control->setObjectName(QLatin1String(name));
    control->setGeometry(Twips::rect(left, top, width, height));
}

XPButton* legacyButton(QWidget* parent, const char* name, const QString& caption, double points) {
    auto* b = new XPButton(parent);
    b->setObjectName(QLatin1String(name));
    LegacyFont::setCaption(b, caption, LegacyFont::fontasy(), points, true);
    return b;
}

XPButton* legacyButton(QWidget* parent, const char* name, const QString& caption, double points,
                       int widthTwips, int heightTwips) {
    // The first overload has already set the caption and the bold legacy font, so the size hint
    // below measures the caption as it will be drawn.
    XPButton* b = legacyButton(parent, name, caption, points);
    const QSize hint = b->sizeHint();
    // Only a minimum is set, and each side takes the larger of hint and design size. With a hint
    // of 90x30 pixels and a design size of 80x25 pixels, the minimum is 90x30.
    b->setMinimumSize(qMax(hint.width(), Twips::toPixels(widthTwips)),
                      qMax(hint.height(), Twips::toPixels(heightTwips)));
    return b;
}

// A Failure is caught here; any other exception leaves the function. The message is shown even
// when `o.ok` is false.
bool run(const std::function<Outcome()>& command) {
    try {
        const Outcome o = command();
        prompts().message(o.message, o.plain ? Prompts::Icon::None : Prompts::Icon::Information);
        return o.ok;
    } catch (const Failure& e) {
        // A failure counts as no change, so runAndReload does not reload the window.
        showFailure(e);
        return false;
    }
}

QGroupBox* frame(QWidget* parent, const char* name, const QString& caption, const QRect& at) {
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(QLatin1String(name));
    f->setGeometry(at);
    return f;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, const QRect& at) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A caption wider in this font than in the layout's grows to the left,
    // towards the margin, keeping its right edge by the box it names.
    QRect fitted = at;
    // The extra 2 pixels are slack beyond the text's advance. For example, with `at` at left 100
    // and width 60 (right edge 159), a `needed` of 80 gives a left of 80 and keeps the right edge
    // at 159.
    const int needed = l->fontMetrics().horizontalAdvance(caption) + 2;
    if (needed > at.width())
        fitted.setLeft(std::max(0, at.right() + 1 - needed));
    l->setGeometry(fitted);
    return l;
}

QLineEdit* box(QWidget* parent, const char* name, const QRect& at, bool masked) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(at);
    if (masked)
        b->setEchoMode(QLineEdit::Password);
    return b;
}

XPButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& at,
                 bool bold) {
    auto* b = new XPButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setCaption(caption);
    // This font is fixed, whatever the parent's font is.
    b->setFont(LegacyFont::font(QStringLiteral("MS Sans Serif"), 8.25, bold));
    b->setForeColor(vbColor(0x80000012));
    b->setGeometry(at);
    return b;
}

// No geometry is set; the window's layout gives the size.
QLabel* label(QWidget* parent, const char* name, const QString& caption, double points) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    LegacyFont::setLabel(l, caption, LegacyFont::fontasy(), points);
    return l;
}

QLineEdit* box(QWidget* parent, const char* name, double points) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setFont(LegacyFont::font(LegacyFont::fontasy(), points));
    return b;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, double points) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    LegacyFont::setCaption(b, caption, LegacyFont::fontasy(), points);
    return b;
}

} // namespace FormControls
