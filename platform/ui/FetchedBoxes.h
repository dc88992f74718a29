#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;
class QLineEdit;
class QWidget;

// What a window's list was fetched for: the boxes whose values its fetch used
// (the year, the month, an amount). The window notes them when a fetch fills
// its list; its exports check them first and are refused, naming the box,
// while one shows another value than the list was fetched for, so that a
// workbook is always of the month its list holds. Before the first fetch
// there is nothing to compare, and the window's own rules apply.
class FetchedBoxes {
public:
    void addYear(QLineEdit* box);
    // Told by the month's English name.
    void addMonth(QComboBox* list);
    void addBox(QLineEdit* box, const QString& role);

    // The list now holds what the boxes show.
    void noteFetch();
    bool fetched() const { return m_fetched.has_value(); }
    // What the box showed at the last fetch; its text now before any.
    QString fetchedText(const QWidget* box) const;

    // Throws InputRefused (told, the focus on the box) when a box shows
    // another value than at the last fetch.
    void checkUnchanged() const;

private:
    struct Box {
        QWidget* widget;
        QString role;
        bool month = false;
    };
    QString textOf(const Box& box) const;

    QList<Box> m_boxes;
    std::optional<QStringList> m_fetched;
};
