#include "platform/ui/WindowRegistry.h"

#include "platform/ui/PromptWait.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>
#include <vector>

WindowRegistry& WindowRegistry::self() {
    // Never destroyed: windows may still go away while the program shuts down.
    static auto* registry = new WindowRegistry;
    return *registry;
}

QWidget* WindowRegistry::find(std::type_index type) const {
    const auto it = m_entries.find(type);
    return it == m_entries.end() ? nullptr : it->second.widget.data();
}

QWidget* WindowRegistry::obtain(std::type_index type, bool mdiChild,
                                const std::function<QWidget*()>& make,
                                const std::function<void(QWidget*)>& load) {
    if (QWidget* w = find(type))
        return w;
    QWidget* w = make();
    Entry e;
    e.widget = w;
    e.loading = true;
    if (mdiChild && m_area) {
        e.sub = m_area->addSubWindow(w);
        e.sub->setAttribute(Qt::WA_DeleteOnClose);
        e.sub->installEventFilter(this); // its deletion takes the window with it
    } else {
        w->setAttribute(Qt::WA_DeleteOnClose);
    }
    w->installEventFilter(this);
    connect(w, &QObject::destroyed, this, [this, w] { forget(w); });
    m_entries[type] = e;

    try {
        load(w);
    } catch (...) {
        forget(w);
        delete (e.sub ? static_cast<QWidget*>(e.sub.data()) : w);
        throw;
    }
    const auto it = m_entries.find(type);
    if (it == m_entries.end() || it->second.widget != w)
        return nullptr;
    it->second.loading = false;
    if (it->second.unloadAsked) {
        closeEntry(it->second);
        return find(type);
    }
    return w;
}

void WindowRegistry::present(QWidget* w) {
    for (const auto& [type, e] : m_entries) {
        if (e.widget != w)
            continue;
        if (e.sub) {
            e.sub->show();
            w->show();
            if (e.sub->isMinimized())
                e.sub->showNormal();
            if (m_area)
                m_area->setActiveSubWindow(e.sub);
        } else {
            if (w->isMinimized())
                w->showNormal();
            w->show();
            w->raise();
            w->activateWindow();
        }
        return;
    }
}

bool WindowRegistry::closeEntry(const Entry& e) {
    QWidget* top = e.sub ? static_cast<QWidget*>(e.sub.data()) : e.widget.data();
    return !top || top->close();
}

bool WindowRegistry::unloadType(std::type_index type) {
    const auto it = m_entries.find(type);
    if (it == m_entries.end())
        return true;
    if (it->second.loading) {
        // A load that unloads its own window: done when the load returns.
        it->second.unloadAsked = true;
        return true;
    }
    return closeEntry(it->second);
}

bool WindowRegistry::unloadMdiChildren() {
    std::vector<Entry> children;
    for (const auto& [type, e] : m_entries)
        if (e.sub)
            children.push_back(e);
    bool all = true;
    for (const Entry& e : children)
        all = closeEntry(e) && all;
    return all;
}

bool WindowRegistry::unloadAll() {
    WindowRegistry& r = self();
    bool all = r.unloadMdiChildren();
    std::vector<Entry> rest;
    for (const auto& [type, e] : r.m_entries)
        rest.push_back(e);
    for (const Entry& e : rest)
        all = r.closeEntry(e) && all;
    return all;
}

// Also drops entries whose widget is gone already (a destroyed window's
// guarded pointer is cleared before its destroyed() signal).
void WindowRegistry::forget(QWidget* w) {
    std::erase_if(m_entries, [w](const auto& item) {
        return item.second.widget.isNull() || item.second.widget == w;
    });
}

void WindowRegistry::setMdiArea(QMdiArea* area) {
    WindowRegistry& r = self();
    if (r.m_mainWindow)
        r.m_mainWindow->removeEventFilter(&r);
    r.m_area = area;
    r.m_mainWindow = area ? area->window() : nullptr;
    if (r.m_mainWindow)
        r.m_mainWindow->installEventFilter(&r);
}

QMdiArea* WindowRegistry::mdiArea() {
    return self().m_area;
}

// A close of a loaded window or of the main window comes here first: the main
// window takes its MDI children with it, and a window whose own closeEvent
// accepts is unloaded at once, so that the next use creates it afresh.
bool WindowRegistry::eventFilter(QObject* watched, QEvent* e) {
    // A window closed while one of its handlers waits on a prompt is deleted
    // once the prompt has returned and the handler has ended.
    if (e->type() == QEvent::DeferredDelete && PromptWait::waiting()) {
        PromptWait::deleteAfterPrompts(watched);
        return true;
    }
    if (e->type() != QEvent::Close || qobject_cast<QMdiSubWindow*>(watched))
        return QObject::eventFilter(watched, e);
    auto* w = static_cast<QWidget*>(watched);
    if (w == m_mainWindow && !unloadMdiChildren()) {
        e->ignore();
        return true;
    }
    static_cast<QObject*>(w)->event(e);
    if (!e->isAccepted())
        return true;
    QPointer<QMdiSubWindow> sub;
    for (const auto& [type, entry] : m_entries)
        if (entry.widget == w)
            sub = entry.sub;
    forget(w);
    if (sub)
        sub->close(); // the frame goes with the window it holds
    return true;
}
