#pragma once

#include "platform/GridSnapshot.h"
#include "platform/TemplateWorkbook.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Db;

// The retirement-fund list (frmNirbrittibharan): everyone paying a monthly
// retirement-fund contribution, exported into the protected "sanketno"
// template that the code-number list also fills.
namespace RetirementFund {

enum Column {
    ColSerial = 0,
    ColComputerCode,
    ColFundNumber,
    ColRank,
    ColName,
    ColAmount,
    ColDouble,
    ColumnCount
};

QStringList captions();
// The sheet's heading row; one word differs from the grid's.
QStringList sheetCaptions();

// Everyone with an English name and a contribution (not Null, not 0), in the
// order the rows were entered: serial, computer code, fund number, English
// post, English name, the amount and twice it as plain number text; nobody in
// a register the staff window has never opened (its columns are not there
// yet). Appends, so the rows read before a failure stay in `rows`.
void fetchRows(Db& db, QList<QStringList>& rows);

inline constexpr int HeadingRow = 2;
inline constexpr int FirstDataRow = 3;

// The refusal of a template copy that is not the protected one, with the
// address where the current template is had.
QString wrongTemplateMessage();

// The export, skip-and-go-on: with nobody listed it reports that and writes
// nothing; a failing step passes in silence; a template that cannot be read
// is reported to `report`; one that is not protected is refused with
// `refuse(wrongTemplateMessage())`. The sheet is left unprotected. Returns
// the written file.
QString exportList(const GridSnapshot& grid, const std::function<void(const QString&)>& refuse,
                   const TemplateWorkbook::FailureReport& report);
void fillList(TemplateWorkbook& run, const GridSnapshot& grid);

} // namespace RetirementFund
