#pragma once

#include <QWidget>
#include <algorithm>
#include <cstddef>

// Stands in for a window that is not built yet: the window's caption, a line
// saying it is not available yet, and the window's kind (a window of its own,
// maximised or without a maximise button, or a child of the main window).
class PlaceholderWindow : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Own, OwnNoMaximise, OwnMaximised, MdiChild, MdiMaximised };

    PlaceholderWindow(const QString& name, const QString& caption, Kind kind);

    QString windowName() const { return m_name; }
    Kind kind() const { return m_kind; }
    // Runs after the window has its place (a child of the main window opens
    // maximised only once it is one).
    void load();

    static QString notAvailableText(const QString& name);

private:
    QString m_name;
    Kind m_kind;
};

// A text usable as a template argument, so that each placeholder is a type of
// its own and the window registry keeps it once.
template <std::size_t N> struct FixedName {
    char text[N];
    constexpr FixedName(const char (&s)[N]) { std::copy_n(s, N, text); }
};

template <FixedName Name, FixedName Caption, PlaceholderWindow::Kind K>
class Placeholder : public PlaceholderWindow {
public:
    static constexpr bool mdiChild = K == Kind::MdiChild || K == Kind::MdiMaximised;
    Placeholder()
        : PlaceholderWindow(QString::fromLatin1(Name.text), QString::fromLatin1(Caption.text), K) {}
};
