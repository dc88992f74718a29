#pragma once

#include "platform/TypedValue.h"

#include <QString>
#include <array>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

// The deposit date of the list windows, typed into three boxes: a four-digit
// year, a two-digit month and a two-digit day, under the label
// "l*kf]lh^ ldlt". A box typed to its length moves the focus on to the next,
// the last to the window's fetch button; a box or button that cannot take
// the focus is passed over in silence. The texts are read, and refused,
// only when a handler uses the date.
class DepositDateBoxes {
public:
    enum class Habits {
        AdvanceOnly, // the move by length only
        Full         // also Enter moves on, and the boxes show the focus colour
    };

    // `names` holds "%1" for the box's index; `then` is where the day moves on.
    DepositDateBoxes(QWidget* parent, const QString& names, QWidget* then, Habits habits);

    QLabel* label() const { return m_label; }
    QLineEdit* box(int index) const { return m_boxes.at(size_t(index)); }
    // The label, then the three boxes.
    void addTo(QBoxLayout* row) const;

    // The date as a day of the calendar; the empty date while all three boxes
    // are empty. A refusal is told and throws InputRefused.
    TypedValue::BsDate date() const;

private:
    QLabel* m_label;
    std::array<QLineEdit*, 3> m_boxes{};
};
