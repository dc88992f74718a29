#pragma once

#include <QString>
#include <QTime>

// The two panels of the main window's status bar.
namespace StatusBarText {

// "Current User:- " + user + two blanks.
QString userPanel(const QString& userName);
// "Logged In Date " + year/month/day of a "yyyy/mm/dd" date without leading
// zeros + "    Time :" + the time text trimmed. The date is cut as text, so a
// 32nd day shows as it is.
QString datePanel(const QString& bsDate, const QString& timeText);
// The time of day in the system's long time format, without the time zone.
QString timeText(const QTime& time);

} // namespace StatusBarText
