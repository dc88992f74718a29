#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// Every window of the program exists at most once and is reached by its type.
// Using a window creates it and runs its load to the end (a member `void
// load()`, when the class has one) before the caller goes on; showing it brings
// it to the front; unloading it destroys the widget. A window class with
// `static constexpr bool mdiChild = true` becomes a subwindow of the main
// window's MDI area while one is set, and every MDI child unloads before the
// main window closes. Other windows are top-level and outlive the main window.
//
// A window unloads when it is closed in any way (its close button, close(),
// unload<T>()); its closeEvent may refuse. Window-level values that must
// survive an unload live in windowState<S>(), outside the widget.
class WindowRegistry : public QObject {
    Q_OBJECT
public:
    template <class T> static T* window() {
        QWidget* w = self().obtain(
            typeid(T), isMdiChild<T>(), [] { return static_cast<QWidget*>(new T()); },
            [](QWidget* created) {
                if constexpr (requires(T & t) { t.load(); })
                    static_cast<T*>(created)->load();
            });
        return static_cast<T*>(w); // nullptr only when its load unloaded it
    }
    // The window if it is loaded, without loading it.
    template <class T> static T* loaded() { return static_cast<T*>(self().find(typeid(T))); }
    template <class T> static bool isLoaded() { return loaded<T>() != nullptr; }
    template <class T> static T* show() {
        T* w = window<T>();
        if (w)
            self().present(w);
        return w;
    }
    // False when the window refused to close; true also when it was not loaded.
    template <class T> static bool unload() { return self().unloadType(typeid(T)); }

    template <class S> static S& windowState() {
        std::shared_ptr<void>& slot = self().m_states[typeid(S)];
        if (!slot)
            slot = std::make_shared<S>();
        return *static_cast<S*>(slot.get());
    }
    // Forgets every window-level value (a fresh run, for tests).
    static void clearStates() { self().m_states.clear(); }

    static void setMdiArea(QMdiArea* area);
    static QMdiArea* mdiArea();
    // Unloads every window, MDI children first; false when one refused.
    static bool unloadAll();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Entry {
        QPointer<QWidget> widget;
        QPointer<QMdiSubWindow> sub;
        bool loading = false;
        bool unloadAsked = false;
    };

    template <class T> static constexpr bool isMdiChild() {
        if constexpr (requires { T::mdiChild; })
            return T::mdiChild;
        else
            return false;
    }

    static WindowRegistry& self();
    QWidget* obtain(std::type_index type, bool mdiChild, const std::function<QWidget*()>& make,
                    const std::function<void(QWidget*)>& load);
    QWidget* find(std::type_index type) const;
    void present(QWidget* w);
    bool unloadType(std::type_index type);
    bool closeEntry(const Entry& e);
    bool unloadMdiChildren();
    void forget(QWidget* w);

    std::map<std::type_index, Entry> m_entries;
    std::map<std::type_index, std::shared_ptr<void>> m_states;
    QPointer<QMdiArea> m_area;
    QPointer<QWidget> m_mainWindow;
};
