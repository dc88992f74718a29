/*
 * Builds the texts of the main window's two status-bar panels from a user name, a date string and
 * a time of day.
 */
#include "app/StatusBarText.h"

#include "platform/LegacyText.h"
#include "platform/NumberText.h"

#include <QLocale>

namespace StatusBarText {

QString userPanel(const QString& userName) {
    return QStringLiteral("Current User:- ") + userName + QStringLiteral("  ");
}

QString datePanel(const QString& bsDate, const QString& timeText) {
    // Cuts fixed positions (year 0–3, month 5–6, day 8–9); Val and then NumberText drop leading
    // zeros, so a month "04" shows as "4".
    const auto part = [&](int from, int length) {
        return NumberText(Val(bsDate.mid(from, length)));
    };
    return QStringLiteral("Logged In Date ") + part(0, 4) + QLatin1Char('/') + part(5, 2) +
           QLatin1Char('/') + part(8, 2) + QStringLiteral("    Time :") + Trim(timeText);
}

QString timeText(const QTime& time) {
    const QLocale locale = QLocale::system();
    QString format = locale.timeFormat(QLocale::LongFormat);
    // Every 't' is removed, which drops the time-zone field; trimming removes the blank it leaves,
    // so "h:mm:ss AP t" becomes "h:mm:ss AP".
    format.remove(QLatin1Char('t'));
    return locale.toString(time, format.trimmed());
}

} // namespace StatusBarText
