#pragma once

#include <QDate>
#include <QString>

// Converts between the Bikram Sambat and the Gregorian calendar. The month
// lengths come from the calendar table beside the program (bs_calendar.csv:
// "year,m1,...,m12", one line per year from BS 2000, whose first day is AD
// 1943-04-14), read at first use; a new year is added by adding its line.
// Any date the table does not hold, and any text that is not a date, is a
// ProgramError with a description for the user; nothing is ever guessed.
class BsDateConverter {
public:
    // Days of a Bikram Sambat month (month 1 to 12).
    static quint8 BsDaysInMonth(qint16 year, quint8 month);
    // "yyyy/mm/dd", always ten characters.
    static QString AdToBs(const QDate& date);
    // "year/month/day" as typed: parts need not be padded ("2080/1/5").
    static QDate BsToAd(const QString& bsDate);
    // Today (local date) in the form of AdToBs.
    static QString TodayBs();

    // Reads the table from a file, replacing the one in use. A file that cannot
    // be read or is malformed throws and leaves the table in use unchanged.
    static void loadCalendar(const QString& file);
    // The years the table in use covers.
    static int firstYear();
    static int lastYear();
};
