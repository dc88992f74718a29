#pragma once

#include "platform/TypedValue.h"

#include <QString>

class QWidget;

// The one way a window reads a value typed into a box (a line edit, or an
// editable combo box) at the moment it uses it. A value the program cannot use
// shows one message naming the box by its role, puts the focus on the box,
// and throws InputRefused (already told), so the handler stops before it
// stores or writes anything; `guarded` ends the handler quietly.
namespace TypedInput {

using TypedValue::Empty;

QString text(const QWidget* box);

double amount(QWidget* box, const QString& role, Empty empty = Empty::Refused,
              bool signedAdjustment = false);
int days(QWidget* box, const QString& role, int monthDays = 0, Empty empty = Empty::Refused);
double percent(QWidget* box, const QString& role, Empty empty = Empty::Refused);
int year(QWidget* box, const QString& role);
int month(QWidget* box, const QString& role);
int count(QWidget* box, const QString& role, int minimum = 0, Empty empty = Empty::Refused);
// A date typed in three boxes; the focus goes to the part that is wrong.
// With Empty::Zero three empty boxes give the empty date.
TypedValue::BsDate bsDate(QWidget* yearBox, QWidget* monthBox, QWidget* dayBox, const QString& role,
                          Empty empty = Empty::Refused);

// Shows a refusal raised elsewhere for `box` the same way, and rethrows it told.
[[noreturn]] void refuse(QWidget* box, InputRefused& refusal);

} // namespace TypedInput
