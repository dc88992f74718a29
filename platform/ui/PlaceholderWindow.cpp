#include "platform/ui/PlaceholderWindow.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QVBoxLayout>

PlaceholderWindow::PlaceholderWindow(const QString& name, const QString& caption, Kind kind)
    : m_name(name), m_kind(kind) {
    setObjectName(name);
    setWindowTitle(caption);
    auto* text = new QLabel(notAvailableText(name), this);
    text->setObjectName(QStringLiteral("lblNotAvailable"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    resize(420, 160);
    if (kind == Kind::OwnNoMaximise)
        setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    if (kind == Kind::OwnMaximised)
        setWindowState(Qt::WindowMaximized);
}

void PlaceholderWindow::load() {
    if (m_kind != Kind::MdiMaximised)
        return;
    // Until the window sits in a QMdiSubWindow the cast yields null and load() does nothing.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->setWindowState(Qt::WindowMaximized);
}

QString PlaceholderWindow::notAvailableText(const QString& name) {
    return QStringLiteral("%1 is not available yet.").arg(name);
}
