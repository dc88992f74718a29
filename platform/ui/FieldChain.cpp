/*
 * An event filter on each registered field drives two hash tables keyed by widget. m_idle
 * recolours the field's Base palette on focus in and out. m_enter runs an action on Return or
 * Enter and swallows the key. enter(from, to) and chain build those actions from moveFocus, and
 * the last field of a chain goes to save, or to change while save is disabled. setCancelButton
 * adds a window-wide Escape shortcut instead of a filter.
 */
#include "platform/ui/FieldChain.h"

#include "controls/VbColor.h"
#include "controls/XPButton.h"
#include "platform/ui/Prompts.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

FieldChain::FieldChain(QWidget* window) : QObject(window), m_window(window) {}

QColor FieldChain::focusColour() {
    return vbColor(0xFFC0C0);
}

QColor FieldChain::windowBackground() {
    return vbColor(0x80000005);
}

// Only the Base role changes, the background of editable fields; the text colour stays.
void FieldChain::setBackColour(QWidget* field, const QColor& colour) {
    QPalette p = field->palette();
    p.setColor(QPalette::Base, colour);
    field->setPalette(p);
}

QColor FieldChain::backColour(const QWidget* field) {
    return field->palette().color(QPalette::Base);
}

QString FieldChain::cannotFocusText() {
    return QStringLiteral("The field cannot take the focus: it is disabled or hidden.");
}

// Visibility is judged against the field's own window, so a field in a window not yet shown passes
// if it would show. A NoFocus policy also refuses.
bool FieldChain::moveFocus(QWidget* to) {
    if (!to || !to->isEnabled() || !to->isVisibleTo(to->window()) ||
        to->focusPolicy() == Qt::NoFocus) {
        prompts().message(cannotFocusText());
        return false;
    }
    to->setFocus(Qt::OtherFocusReason);
    return true;
}

void FieldChain::watch(QWidget* field) {
    field->installEventFilter(this);
}

// Giving a field again replaces its idle colour.
FieldChain& FieldChain::colourOnFocus(std::initializer_list<QWidget*> fields, const QColor& idle) {
    for (QWidget* f : fields) {
        m_idle.insert(f, idle);
        watch(f);
    }
    return *this;
}

FieldChain& FieldChain::enter(QWidget* from, QWidget* to) {
    // Through the QPointer, an Enter after `to` is deleted passes null to moveFocus, which then
    // shows the cannot-focus message.
    QPointer<QWidget> target(to);
    return enter(from, [target] { moveFocus(target); });
}

// A later enter for the same field replaces its earlier action.
FieldChain& FieldChain::enter(QWidget* from, std::function<void()> action) {
    m_enter.insert(from, std::move(action));
    watch(from);
    return *this;
}

FieldChain& FieldChain::enterToSave(QWidget* from) {
    return enter(from, [this] { toSave(); });
}

// Example: {a, b, c} makes Enter in a go to b, in b to c, and in c to toSave. A single field goes
// straight to save, and an empty list adds nothing.
FieldChain& FieldChain::chain(std::initializer_list<QWidget*> fields) {
    QWidget* previous = nullptr;
    for (QWidget* f : fields) {
        if (previous)
            enter(previous, f);
        previous = f;
    }
    if (previous)
        enterToSave(previous);
    return *this;
}

FieldChain& FieldChain::setSaveButtons(QWidget* save, QWidget* change) {
    m_save = save;
    m_change = change;
    return *this;
}

void FieldChain::toSave() {
    // When save is missing or disabled, the focus goes to change; if that is null too, moveFocus
    // shows its message.
    moveFocus(m_save && m_save->isEnabled() ? m_save : m_change);
}

FieldChain& FieldChain::setCancelButton(QWidget* cancel, std::function<void()> press) {
    // The shortcut is parented to the window with a window context, so Escape works from any child
    // of that window.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), m_window);
    esc->setContext(Qt::WindowShortcut);
    QPointer<QWidget> button(cancel);
    connect(esc, &QShortcut::activated, this, [button, press] {
        // A deleted or disabled cancel button ignores Escape.
        if (!button || !button->isEnabled())
            return;
        if (press)
            press();
        else if (auto* xp = qobject_cast<XPButton*>(button.data()))
            emit xp->Click();
        else if (auto* b = qobject_cast<QAbstractButton*>(button.data()))
            b->click();
    });
    return *this;
}

bool FieldChain::eventFilter(QObject* watched, QEvent* e) {
    switch (e->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        const auto it = m_idle.constFind(watched);
        if (it != m_idle.constEnd()) {
            // An invalid idle colour means the window background, looked up at each focus change.
            const QColor idle = it->isValid() ? *it : windowBackground();
            setBackColour(static_cast<QWidget*>(watched),
                          e->type() == QEvent::FocusIn ? focusColour() : idle);
        }
        break;
    }
    case QEvent::KeyPress: {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            break;
        const auto it = m_enter.constFind(watched);
        if (it == m_enter.constEnd())
            break;
        // Running the stored action in place could leave it dangling if the action calls enter
        // again and rehashes m_enter. Returning true consumes the key, so the field never sees it.
        const std::function<void()> action = *it; // the action may rebuild the chain
        action();
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, e);
}
