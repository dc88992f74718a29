/*
 * Keeps an ordered list of boxes and, at noteFetch, a snapshot of their trimmed texts in the same
 * order. fetchedText and checkUnchanged pair each box with its snapshot entry by position, so
 * every box is added before noteFetch.
 */
#include "platform/ui/FetchedBoxes.h"

#include "platform/LegacyText.h"
#include "platform/MonthTable.h"
#include "platform/TypedValue.h"
#include "platform/ui/TypedInput.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// A month list's text as a message names it: its English name, or the text
// as typed when it names no month.
QString monthNamed(const QString& text) {
    const QString name = MonthEngName(text);
    return name.isEmpty() ? TypedValue::quoted(text) : name;
}

} // namespace

void FetchedBoxes::addYear(QLineEdit* box) {
    m_boxes.append({box, QStringLiteral("the year")});
}

void FetchedBoxes::addMonth(QComboBox* list) {
    m_boxes.append({list, QStringLiteral("the month"), true});
}

void FetchedBoxes::addBox(QLineEdit* box, const QString& role) {
    m_boxes.append({box, role});
}

// Texts are compared trimmed, so "2080 " and "2080" count as the same value.
QString FetchedBoxes::textOf(const Box& box) const {
    return Trim(TypedInput::text(box.widget));
}

void FetchedBoxes::noteFetch() {
    QStringList texts;
    for (const Box& box : m_boxes)
        texts << textOf(box);
    m_fetched = texts;
}

QString FetchedBoxes::fetchedText(const QWidget* box) const {
    for (int i = 0; i < m_boxes.size(); ++i)
        if (m_boxes.at(i).widget == box)
            return m_fetched ? m_fetched->at(i) : textOf(m_boxes.at(i));
    // A widget that was never added yields an empty string.
    return QString();
}

void FetchedBoxes::checkUnchanged() const {
    // Before any fetch there is nothing to compare, so nothing is refused.
    if (!m_fetched)
        return;
    for (int i = 0; i < m_boxes.size(); ++i) {
        const Box& box = m_boxes.at(i);
        const QString now = textOf(box);
        const QString then = m_fetched->at(i);
        if (now == then)
            continue;
        // Empty text is told as "empty"; a month list's text by its English name when one matches,
        // otherwise quoted.
        const auto told = [&box](const QString& text) {
            if (text.isEmpty())
                return QStringLiteral("empty");
            return box.month ? monthNamed(text) : TypedValue::quoted(text);
        };
        // Capitalises the role for the start of the sentence: "the year" becomes "The year".
        QString role = box.role;
        role[0] = role[0].toUpper();
        InputRefused refusal(QStringLiteral("%1 was %2 when the list was fetched and is now %3: "
                                            "fetch again before the export.")
                                 .arg(role, told(then), told(now)));
        // TypedInput::refuse tells the refusal with the focus on this box; boxes are checked in
        // the order they were added.
        TypedInput::refuse(box.widget, refusal);
    }
}
