#pragma once

#include "platform/Failure.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class Db;

// The monthly ration payment sheet: every listed employee's ration days,
// daily rate and amount of one month, in register order, as the payment
// window's grid shows them and its workbook copies them.
namespace RationSheet {

enum Column {
    ColSerial,
    ColPost,
    ColName,
    ColComputerCode,
    ColBranch,
    ColPlace,
    ColDays,
    ColRate,
    ColAmount,
    ColPfNumber, // hidden in the grid after the first fetch
    ColCount
};

// Row 0 of the grid.
QStringList captions();

// Who is listed: every named employee, or those gone on deputation, or
// those come in on deputation (the window offers the first two).
enum class Listing { All, GoneOut, CameIn };

struct Request {
    QString year;         // the year read from its box
    QString monthName;    // a month name of the list
    double monthDays = 0; // the days box as the typed-value reader gave it
    Listing listing = Listing::All;
};

struct Row {
    std::array<QString, ColCount> cells;
    // The place is shown by its English key, in a Latin font.
    bool placeByKey = false;
};

struct Result {
    QList<Row> rows; // those filled before a failure stay
    // Set when a row could not be made; the rows before it are kept.
    std::optional<Failure> failure;
    // The office's rate is unset: its lookup has said so once, and the fetch
    // ended where the rate was first needed.
    bool officeRateUnset = false;
};

// The refusal of a fetch without a month, or nothing.
std::optional<QString> refusal(const Request& request);

Result fetch(Db& db, const Request& request);

// The days of a month of the year typed, from the calendar; nothing when the
// year is no 16-bit number or the calendar does not hold the month.
std::optional<int> monthDays(const QString& year, const QString& monthName);

} // namespace RationSheet
