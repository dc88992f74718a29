/*
 * Reads the text of a line edit or a combo box and hands it to TypedValue's parser for the kind of
 * value wanted. An InputRefused from a parser goes to refuse, which shows its message, focuses the
 * box and selects its text, marks the refusal told and throws it again. readBox wraps every
 * single-box reader this way. bsDate instead reads year and month again on their own to decide
 * which of its three boxes takes the focus.
 */
#include "platform/ui/TypedInput.h"

#include "platform/ui/Prompts.h"

#include <QComboBox>
#include <QLineEdit>

namespace TypedInput {

QString text(const QWidget* box) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(box))
        return edit->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(box))
        return combo->currentText();
    // Any other widget, and a null one, reads as empty text, so the parser's Empty rule then
    // decides what happens.
    return {};
}

void refuse(QWidget* box, InputRefused& refusal) {
    prompts().message(refusal.message());
    // With no box the message still shows and the refusal is still thrown; only the focus step is
    // skipped.
    if (box) {
        box->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(box))
            edit->selectAll();
        else if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit())
            combo->lineEdit()->selectAll();
    }
    refusal.markTold();
    throw refusal;
}

namespace {

template <class Read> auto readBox(QWidget* box, Read&& read) {
    try {
        // Control never falls out of the catch below, because refuse always throws.
        return read(text(box));
    } catch (InputRefused& refusal) {
        refuse(box, refusal);
    }
}

} // namespace

double amount(QWidget* box, const QString& role, Empty empty, bool signedAdjustment) {
    return readBox(box, [&](const QString& t) {
        return TypedValue::amount(t, role, empty, signedAdjustment);
    });
}

int days(QWidget* box, const QString& role, int monthDays, Empty empty) {
    return readBox(box,
                   [&](const QString& t) { return TypedValue::days(t, role, monthDays, empty); });
}

double percent(QWidget* box, const QString& role, Empty empty) {
    return readBox(box, [&](const QString& t) { return TypedValue::percent(t, role, empty); });
}

int year(QWidget* box, const QString& role) {
    return readBox(box, [&](const QString& t) { return TypedValue::year(t, role); });
}

int month(QWidget* box, const QString& role) {
    return readBox(box, [&](const QString& t) { return TypedValue::month(t, role); });
}

int count(QWidget* box, const QString& role, int minimum, Empty empty) {
    return readBox(box,
                   [&](const QString& t) { return TypedValue::count(t, role, minimum, empty); });
}

TypedValue::BsDate bsDate(QWidget* yearBox, QWidget* monthBox, QWidget* dayBox, const QString& role,
                          Empty empty) {
    try {
        return TypedValue::bsDate(text(yearBox), text(monthBox), text(dayBox), role, empty);
    } catch (InputRefused& refusal) {
        // The day box is blamed unless year or month fails on its own. Example: "2080", "13", "5"
        // makes bsDate refuse; the year reads, the month does not, the year reads again, so the
        // focus goes to the month box. The message shown is always the one from bsDate.
        QWidget* wrong = dayBox;
        try {
            TypedValue::year(text(yearBox), role);
            TypedValue::month(text(monthBox), role);
        } catch (const InputRefused&) {
            wrong = monthBox;
            try {
                TypedValue::year(text(yearBox), role);
            } catch (const InputRefused&) {
                wrong = yearBox;
            }
        }
        refuse(wrong, refusal);
    }
}

} // namespace TypedInput
