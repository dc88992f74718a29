/*
 * Carries the date converter window's text boxes to BsDateConverter and back. Gregorian text is
 * read by readAdDate and Bikram Sambat parts are joined by bsDateText. Either step, or the
 * converter, throws ProgramError.
 */
#include "platform/DateConvertText.h"

#include "platform/BsDateConverter.h"
#include "platform/LegacyText.h"
#include "platform/ProgramError.h"

#include <QRegularExpression>

namespace DateConvertText {

QDate readAdDate(const QString& text) {
    // Month and day take one or two digits and the year four. Captures 1 and 2 are the month and
    // the day.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QString t = text.trimmed();
    const QRegularExpressionMatch m = form.match(t);
    const QDate date =
        m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt())
                     : QDate();
    // QDate also refuses impossible days such as 2/30/2023, which get the same message.
    if (!date.isValid())
        throw ProgramError(QStringLiteral("\"%1\" is not a date. Type the English date as "
                                          "month/day/year, for example 4/28/2023.")
                               .arg(t));
    return date;
}

QString adDateText(const QDate& date) {
    return date.toString(QStringLiteral("M/d/yyyy"));
}

QString bsDateText(const QString& year, const QString& month, const QString& day) {
    return Trim(year) + QLatin1Char('/') + Trim(month) + QLatin1Char('/') + Trim(day);
}

QString bsToAdText(const QString& year, const QString& month, const QString& day) {
    return adDateText(BsDateConverter::BsToAd(bsDateText(year, month, day)));
}

// This relies on AdToBs always giving ten characters: "2080/01/15" is split at positions 0, 5 and
// 8 into "2080", "01" and "15".
BsParts adToBsParts(const QString& adText) {
    const QString bs = BsDateConverter::AdToBs(readAdDate(adText));
    return {bs.mid(0, 4), bs.mid(5, 2), bs.mid(8, 2)};
}

} // namespace DateConvertText
