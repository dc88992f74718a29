#pragma once

#include "platform/GridSnapshot.h"
#include "platform/TemplateWorkbook.h"

#include <QList>
#include <QString>
#include <QStringList>

class Db;

// The insurance deduction schedule (frmBimaKatti) and its workbook "bima":
// each employee's monthly term-insurance amount, the equal additional amount
// and their total.
namespace Insurance {

enum Column {
    ColSerial = 0,
    ColPost,
    ColName,
    ColCode, // the computer code, under the insurance card's heading
    ColMonthly,
    ColAdditional,
    ColTotal,
    ColCodeHidden,
    ColComputerCodeHidden,
    ColRemarks,
    ColumnCount
};

QStringList captions();

// Everyone in register order with a name, leaving out the staff come in on
// deputation (skaj '2', and no state at all): serial, post, name, computer
// code, the stored amount twice as stored, and twice its number as plain
// text. Appends, so the rows read before a failure stay in `rows`.
void fetchRows(Db& db, QList<QStringList>& rows);

inline constexpr int FirstDataRow = 21;

// The export, stop-and-report; a failure shows its description followed by
// its number (through `report`). Returns the written file.
QString exportSchedule(Db& db, const GridSnapshot& grid, const QString& year,
                       const QString& monthName, const TemplateWorkbook::FailureReport& report);

struct Office {
    bool present = false;
    QString name, address, code, bank;
};
// The office row; its two insurance columns must be there.
Office readOffice(Db& db);
void fillSchedule(TemplateWorkbook& run, const GridSnapshot& grid, const Office& office,
                  const QString& year, const QString& monthName);

} // namespace Insurance
