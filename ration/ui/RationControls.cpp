/*
 * Creates the ration windows' labels, boxes, buttons and grid under the given parent, so the Qt
 * parent owns each one. Each widget gets the object name passed in and the legacy font asked for.
 */
#include "ration/ui/RationControls.h"

#include "controls/XPButton.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/LegacyFont.h"

#include <QLabel>
#include <QLineEdit>

namespace RationControls {

QLabel* label(QWidget* parent, const char* name, const QString& caption, const QString& family,
              double points, bool bold) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    LegacyFont::setLabel(l, caption, family, points, bold);
    return l;
}

QLineEdit* box(QWidget* parent, const char* name, const QString& family, double points, bool bold) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setFont(LegacyFont::font(family, points, bold));
    return b;
}

XPButton* button(QWidget* parent, const char* name, const QString& caption, double points) {
    auto* b = new XPButton(parent);
    b->setObjectName(QLatin1String(name));
    LegacyFont::setCaption(b, caption, LegacyFont::fontasy(), points, true);
    // Set after the caption, so the button never shrinks below its caption's size hint.
    b->setMinimumSize(b->sizeHint());
    return b;
}

FlexGrid* grid(QWidget* parent) {
    auto* g = new FlexGrid(parent);
    // Every grid made here has the same object name.
    g->setObjectName(QStringLiteral("MSFlexGrid1"));
    return g;
}

} // namespace RationControls
