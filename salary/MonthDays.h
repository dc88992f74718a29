#pragma once

#include <QString>

// The ration days the salary window fills in when a month is picked: the
// calendar's days of that month in the year typed, or, when the calendar
// cannot give them (a year that is no whole number, a year or month it does not
// hold), the fixed month table, which knows 2076 only and gives "" otherwise.
QString RationDaysOfMonth(const QString& yearText, const QString& monthName);
