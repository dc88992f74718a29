#pragma once

#include "platform/GridSnapshot.h"
#include "platform/TemplateWorkbook.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Db;

// The code-number list (frmSanketNo): every employee with an English name and
// the code number, ticked for the export into the protected "sanketno"
// template that is mailed to the organisation.
namespace CodeNumbers {

enum Column {
    ColMark = 0,
    ColSerial,
    ColComputerCode,
    ColDesignation,
    ColName,
    ColCode,
    ColFlag,
    ColumnCount
};

QStringList captions();

inline const QString Ticked = QStringLiteral("1");
inline const QString Unticked = QStringLiteral("0");

// The refusal when the first employee without a code number (in the order the
// rows were entered) has an English name; nothing when the list may be made.
std::optional<QString> missingCodeMessage(Db& db);

// Everyone with an English name, in register order, ticked: an empty mark
// cell, serial, computer code, English post, English name, code number and
// the tick flag. Appends, so the rows read before a failure stay in `rows`.
void fetchRows(Db& db, QList<QStringList>& rows);

inline constexpr int FirstDataRow = 3;

// The closing message with the organisation's mail address and support line.
QString sendMessage();

// Said instead of an export when no row of the list is ticked.
inline const QString NothingTickedMessage =
    QStringLiteral("No employee is ticked, so there is nothing to export.");

// The export, stop-and-report (`report` shows the description followed by the
// number): with no row ticked it says so through `inform` and writes nothing;
// a template that is not protected is refused with the same message as the
// retirement-fund list's; the ticked rows are written with the office's
// English name as it is stored now, and the sheet is protected again.
// `inform` then shows the closing message, when a mail address is stored.
// Returns the written file.
QString exportList(Db& db, const GridSnapshot& grid,
                   const std::function<void(const QString&)>& inform,
                   const TemplateWorkbook::FailureReport& report);
void fillList(TemplateWorkbook& run, const GridSnapshot& grid, const QString& engOfficeName);

} // namespace CodeNumbers
