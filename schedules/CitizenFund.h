#pragma once

#include "platform/GridSnapshot.h"
#include "platform/TemplateWorkbook.h"

#include <QList>
#include <QString>
#include <QStringList>

class Db;

// The citizen-investment-fund schedule (frmNagarikLaganiKosh) and its
// workbook "NalaKoshBharpai" with a total at the end of each page.
namespace CitizenFund {

enum Column { ColSerial = 0, ColPost, ColName, ColAccount, ColAmount, ColRemarks, ColumnCount };
// The grid's columns at load, of which the first six carry captions.
inline constexpr int LoadColumnCount = 19;

QStringList captions();

// Appends, so the rows read before a failure stay in `rows`.
// The fund's members in register order, leaving out the staff come in on
// deputation (skaj '2', and no state at all): serial, post, name and account
// number as typed, the month's contribution (percent of salary and grades,
// "####0.00") and an empty remark. No row count limit.
void fetchRows(Db& db, QList<QStringList>& rows);

inline constexpr int FirstDataRow = 17;
inline const QString PageTotalCaption = QStringLiteral("o; kfgfsf] hDdf");
inline const QString GrandTotalCaption = QStringLiteral("s'n hDdf");
inline const QString SignatureLine = QStringLiteral("_________________");

// The export, skip-and-go-on: a failing step is passed over without a
// message (a template that cannot be read is still reported). Page totals
// close a page before each grid row whose serial is one of the page numbers
// of tbl_PageSumNumber ('NALAKOSH', ascending); when they cannot be read the
// list has no page totals but the last. Returns the written file.
QString exportSchedule(Db& db, const GridSnapshot& grid,
                       const TemplateWorkbook::FailureReport& report);

struct Signature {
    QString post, name;
};
// Everything between opening the template and writing the file.
void fillSchedule(TemplateWorkbook& run, const GridSnapshot& grid, const QList<double>& pageNumbers,
                  const Signature& accountant);

} // namespace CitizenFund
