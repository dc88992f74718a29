/*
 * An event filter, owned by its box as QObject parent, that runs on each key press. For a
 * printable key without Ctrl or Alt, it selects all the text of an editable, full box that has
 * nothing selected, so the key replaces that text.
 */
#include "platform/ui/FullBoxTyping.h"

#include <QKeyEvent>
#include <QLineEdit>

FullBoxTyping::FullBoxTyping(QLineEdit* box, int fullLength)
    : QObject(box), m_fullLength(fullLength) {}

void FullBoxTyping::install(QLineEdit* box, int fullLength) {
    box->installEventFilter(new FullBoxTyping(box, fullLength));
}

bool FullBoxTyping::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* box = static_cast<QLineEdit*>(watched);
    auto* key = static_cast<QKeyEvent*>(e);
    const QString typed = key->text();
    const bool inserts = !typed.isEmpty() && typed.at(0).isPrint() &&
                         !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (inserts && !box->isReadOnly() && !box->hasSelectedText() &&
        box->text().size() >= m_fullLength)
        box->selectAll();
    // The filter always returns false, so the box still handles the key after any selection.
    return false;
}
