/*
 * Converts between Gregorian dates and Bikram Sambat dates, using a table of month lengths that is
 * read from a calendar file on first use. Each table line gives one year's twelve lengths, from
 * AnchorYear on. monthStart turns them into running day counts from AnchorDate. AdToBs
 * binary-searches those counts for a day offset, and BsToAd adds the day to its month's start. The
 * table lives in one global optional, filled by calendar() or replaced by loadCalendar. A
 * malformed table or an input outside the table throws ProgramError through fail.
 */
#include "platform/BsDateConverter.h"

#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/ProgramError.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

constexpr int AnchorYear = 2000;
const QDate AnchorDate(1943, 4, 14); // BS 2000/01/01

struct Calendar {
    // Index 0 is AnchorYear, and each later index is the next year.
    std::vector<std::array<int, 12>> days; // per year from AnchorYear
    // Days from the anchor to the first day of each month, in calendar order,
    // with the day after the last month at the end.
    std::vector<int> monthStart;

    // With 100 years read, the last year is 2000 + 100 - 1 = 2099.
    int lastYear() const { return AnchorYear + int(days.size()) - 1; }
};

// Empty until the first conversion or a call to loadCalendar.
std::optional<Calendar> g_calendar;

[[noreturn]] void fail(const QString& description) {
    throw ProgramError(description);
}

Calendar readCalendar(const QString& file) {
    // Never through a link, never waiting on a pipe.
    QByteArray bytes;
    if (const int error = FileSystem::readWhole(file, &bytes))
        fail(QStringLiteral("The calendar table %1 cannot be read: %2.")
                 .arg(file, FileSystem::causeOfReading(error)));
    Calendar cal;
    int lineNo = 0;
    // Lines are split on '\n' only, and trimming drops a trailing '\r'. A line that starts with
    // "year", in any case, is skipped as a header wherever it appears.
    for (const QByteArray& raw : bytes.split('\n')) {
        ++lineNo;
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("year"), Qt::CaseInsensitive))
            continue;
        const QStringList fields = line.split(QLatin1Char(','));
        const auto malformed = [&](const QString& why) {
            fail(QStringLiteral("The calendar table %1 is malformed at line %2: %3.")
                     .arg(file, QString::number(lineNo), why));
        };
        // A line needs exactly 13 comma-separated fields: the year, then twelve lengths.
        if (fields.size() != 13)
            malformed(QStringLiteral("a line needs the year and twelve month lengths"));
        bool ok = false;
        const int year = fields.at(0).trimmed().toInt(&ok);
        // Years must follow each other with no gap: the n-th data line, counted from 0, must be
        // AnchorYear + n. A table that starts at 2001 fails on its first line.
        const int expected = AnchorYear + int(cal.days.size());
        if (!ok || year != expected)
            malformed(QStringLiteral("year %1 expected").arg(expected));
        std::array<int, 12> months{};
        for (int m = 0; m < 12; ++m) {
            months[m] = fields.at(m + 1).trimmed().toInt(&ok);
            // Any month outside 29 to 32 days, or a length that is no number, fails the whole
            // file.
            if (!ok || months[m] < 29 || months[m] > 32)
                malformed(QStringLiteral("a month has 29 to 32 days"));
        }
        cal.days.push_back(months);
    }
    if (cal.days.empty())
        fail(QStringLiteral("The calendar table %1 holds no year.").arg(file));
    cal.monthStart.reserve(cal.days.size() * 12 + 1);
    // Example: if year 2000 starts with months of 30 and 32 days, monthStart begins 0, 30, 62. Its
    // last entry is the table's total day count, one past the last known offset.
    int total = 0;
    for (const auto& year : cal.days)
        for (int d : year) {
            cal.monthStart.push_back(total);
            total += d;
        }
    cal.monthStart.push_back(total);
    return cal;
}

const Calendar& calendar() {
    // g_calendar is set only after readCalendar returns, so a read that throws leaves it empty and
    // the next call tries again.
    if (!g_calendar)
        g_calendar = readCalendar(Paths::calendarFile());
    return *g_calendar;
}

QString knownRange(const Calendar& cal) {
    return QStringLiteral("BS %1 to %2").arg(AnchorYear).arg(cal.lastYear());
}

QString pad(int n, int width) {
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

[[noreturn]] void outside(const Calendar& cal, const QString& what, const QString& more = {}) {
    fail(QStringLiteral("%1 is outside the calendar this program knows (%2%3).")
             .arg(what, knownRange(cal), more));
}

} // namespace

// The table is loaded before the month is checked, so a missing table is reported even for month
// 13.
quint8 BsDateConverter::BsDaysInMonth(qint16 year, quint8 month) {
    const Calendar& cal = calendar();
    if (month < 1 || month > 12)
        fail(QStringLiteral("There is no month %1 in the Bikram Sambat calendar.")
                 .arg(QString::number(month)));
    if (year < AnchorYear || year > cal.lastYear())
        outside(cal, QStringLiteral("The year %1").arg(year));
    return quint8(cal.days[year - AnchorYear][month - 1]);
}

QString BsDateConverter::AdToBs(const QDate& date) {
    const Calendar& cal = calendar();
    if (!date.isValid())
        fail(QStringLiteral("There is no date to convert."));
    const qint64 offset = AnchorDate.daysTo(date);
    // Known offsets run from 0 to monthStart.back() - 1. The message gives the AD dates that match
    // those two ends.
    if (offset < 0 || offset >= cal.monthStart.back())
        outside(cal, QStringLiteral("The date %1").arg(date.toString(Qt::ISODate)),
                QStringLiteral(", that is AD %1 to %2")
                    .arg(AnchorDate.toString(Qt::ISODate),
                         AnchorDate.addDays(cal.monthStart.back() - 1).toString(Qt::ISODate)));
    // upper_bound finds the first month that starts after the offset, and the month before it
    // holds the date. With starts 0, 30, 62, offset 30 gives index 1, that is month 2 of 2000, day
    // 30 - 30 + 1 = 1.
    const auto next = std::upper_bound(cal.monthStart.begin(), cal.monthStart.end(), offset);
    const int index = int(next - cal.monthStart.begin()) - 1;
    const int day = int(offset - cal.monthStart[index]) + 1;
    // index / 12 counts years and index % 12 counts months. The year is padded to four digits and
    // the month and day to two, for example 2000/02/01.
    return pad(AnchorYear + index / 12, 4) + QLatin1Char('/') + pad(index % 12 + 1, 2) +
           QLatin1Char('/') + pad(day, 2);
}

QDate BsDateConverter::BsToAd(const QString& bsDate) {
    const Calendar& cal = calendar();
    const QString text = bsDate.trimmed();
    const QStringList parts = text.split(QLatin1Char('/'));
    std::array<int, 3> ymd{};
    // Only the whole text is trimmed. Each part must be 1 to 4 ASCII digits, so "2080 / 01 / 15",
    // signs and other digit scripts are refused before toInt.
    bool wellFormed = parts.size() == 3;
    for (int i = 0; wellFormed && i < 3; ++i) {
        const QString& p = parts.at(i);
        wellFormed = !p.isEmpty() && p.size() <= 4 && std::all_of(p.begin(), p.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
        ymd[i] = wellFormed ? p.toInt() : 0;
    }
    if (!wellFormed)
        fail(QStringLiteral("\"%1\" is not a Bikram Sambat date: write it as year/month/day, "
                            "for example 2080/01/15.")
                 .arg(bsDate));
    const auto [year, month, day] = ymd;
    // The month is checked before the year, and the day is checked against that month's length in
    // the table.
    if (month < 1 || month > 12)
        fail(QStringLiteral("\"%1\" is not a Bikram Sambat date: there is no month %2.")
                 .arg(bsDate, QString::number(month)));
    if (year < AnchorYear || year > cal.lastYear())
        outside(cal, QStringLiteral("The date %1").arg(text));
    const int length = cal.days[year - AnchorYear][month - 1];
    if (day < 1 || day > length)
        fail(QStringLiteral("\"%1\" is not a Bikram Sambat date: month %2 of %3 has %4 days.")
                 .arg(bsDate, pad(month, 2), QString::number(year), QString::number(length)));
    // (year - 2000) * 12 + month - 1 picks the month's start. With starts 0, 30, the date
    // 2000/02/01 gives AnchorDate plus 30 days.
    return AnchorDate.addDays(cal.monthStart[(year - AnchorYear) * 12 + month - 1] + day - 1);
}

QString BsDateConverter::TodayBs() {
    // A current date outside the table throws, like any other date.
    return AdToBs(QDate::currentDate());
}

void BsDateConverter::loadCalendar(const QString& file) {
    // If the read throws, the assignment never happens and the table already loaded stays in use.
    g_calendar = readCalendar(file);
}

// firstYear is fixed and does not load the table; lastYear loads it.
int BsDateConverter::firstYear() {
    return AnchorYear;
}

int BsDateConverter::lastYear() {
    return calendar().lastYear();
}
