#include "platform/ui/LockWaitNotice.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

namespace {

bool g_cursorSet = false;
QPointer<QLabel> g_notice;
// What was put in a status bar, so that only that is taken away again.
QPointer<QStatusBar> g_bar;
QString g_barText;
// Tells a notice's timer apart from a later text's.
int g_generation = 0;

QStatusBar* shownStatusBar() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* main = qobject_cast<QMainWindow*>(top);
        if (!main || !main->isVisible() || main->isMinimized())
            continue;
        auto* bar = main->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
        if (bar && bar->isVisible())
            return bar;
    }
    return nullptr;
}

// The window the user is at: the active one, else any window shown.
QWidget* shownWindow() {
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible())
        return active;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = top->windowType();
        if (top->isVisible() && !top->isMinimized() && (type == Qt::Window || type == Qt::Dialog))
            return top;
    }
    return nullptr;
}

// A band across the foot of the window. A window of its own would be drawn
// only once the event loop runs again, after the wait; a part of a window on
// the screen is drawn at once.
QLabel* notice(QWidget* window) {
    if (g_notice && g_notice->parentWidget() != window)
        delete g_notice;
    if (!g_notice) {
        g_notice = new QLabel(window);
        g_notice->setObjectName(QStringLiteral("LockWaitNotice"));
        g_notice->setForegroundRole(QPalette::ToolTipText);
        g_notice->setBackgroundRole(QPalette::ToolTipBase);
        g_notice->setAutoFillBackground(true);
        g_notice->setFrameShape(QFrame::Box);
        g_notice->setMargin(6);
        g_notice->setWordWrap(true);
        g_notice->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return g_notice;
}

void clearText() {
    if (g_bar && g_bar->currentMessage() == g_barText)
        g_bar->clearMessage();
    g_bar = nullptr;
    g_barText.clear();
    if (g_notice)
        g_notice->hide();
}

// The statement is still running: what is shown is drawn at once, without
// the event loop, which must not run other handlers in the middle of it.
void putText(const QString& text, int keepMs) {
    const int generation = ++g_generation;
    if (QStatusBar* bar = shownStatusBar()) {
        if (g_notice)
            g_notice->hide();
        g_bar = bar;
        g_barText = text;
        bar->showMessage(text, keepMs);
        bar->repaint();
        return;
    }
    QWidget* window = shownWindow();
    if (!window)
        return; // nothing on the screen yet: the busy cursor tells
    QLabel* label = notice(window);
    label->setText(text);
    const int margin = 4;
    const int width = window->width() - 2 * margin;
    const int height = std::min(label->heightForWidth(width), window->height() - 2 * margin);
    label->setGeometry(margin, window->height() - margin - height, width, height);
    label->show();
    label->raise();
    label->repaint();
    if (keepMs > 0)
        QTimer::singleShot(keepMs, label, [label, generation] {
            if (generation == g_generation)
                label->hide();
        });
}

void setBusyCursor(bool busy) {
    if (busy == g_cursorSet)
        return;
    g_cursorSet = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

QString seconds(int ms) {
    return QString::number((ms + 500) / 1000);
}

} // namespace

namespace LockWaitNotice {

void install() {
    Db::setLockWaitNotifier([](const Db::LockWait& wait) { show(wait); });
}

QString waitingText(const Db::LockWait& wait) {
    return QStringLiteral("Waiting for another program to let go of the database file '%1' "
                          "(%2 s)...")
        .arg(wait.file, seconds(wait.waitedMs));
}

QString gaveUpText(const Db::LockWait& wait) {
    return QStringLiteral("The database file '%1' is in use by another program: gave up waiting "
                          "after %2 s, and the step was not done.")
        .arg(wait.file, seconds(wait.waitedMs));
}

void show(const Db::LockWait& wait) {
    switch (wait.stage) {
    case Db::LockWait::Stage::Waiting:
        setBusyCursor(true);
        putText(waitingText(wait), 0);
        break;
    case Db::LockWait::Stage::Ended:
        setBusyCursor(false);
        clearText();
        break;
    case Db::LockWait::Stage::GaveUp:
        setBusyCursor(false);
        putText(gaveUpText(wait), GaveUpShownMs);
        break;
    }
}

} // namespace LockWaitNotice
