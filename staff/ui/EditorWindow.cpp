#include "staff/ui/EditorWindow.h"

#include "platform/DbError.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Prompts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace EditorWindow {

void setWindowFrame(QWidget* window, const QString& caption) {
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint);
    window->setWindowTitle(caption);
}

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

void information(const QString& text) {
    prompts().message(text, Prompts::Icon::Information);
}

void failure(const DbError& e) {
    prompts().message(e.description());
}

} // namespace EditorWindow
