#pragma once

#include "platform/GridSnapshot.h"
#include "platform/TemplateWorkbook.h"

#include <QList>
#include <QString>
#include <QStringList>

class Db;

// The provident-fund schedule (frmProvidentFundPhantWari, "contribution") and
// the provident-fund loan schedule (frmSapatKatti, "pfloan"), both read
// from the staff register (not the stored pay months) and exported from the
// grid as it stands. Nothing here stores anything.
namespace ProvidentFund {

// Grid columns of the provident-fund schedule.
enum Column {
    ColSerial = 0,
    ColPost,
    ColName,
    ColPf,
    ColTotal,    // twice the share
    ColEmployee, // the share
    ColEmployer, // the share again
    ColComputerCode,
    ColumnCount
};
// Grid columns of the loan schedule: serial, post, name and number as above.
enum LoanColumn { ColInstalment = 4, LoanColumnCount };

QStringList captions();
QStringList loanCaptions();

// Appends, so the rows read before a failure stay in `rows`.
// Everyone in register order with a personal number, leaving out the staff
// come in on deputation (skaj '2', and no state at all): the serial, the
// English post and, when the English name is there, name, number, the fund
// share of a tenth of salary and grades twice and once for each side, and the
// computer code. A row without an English name keeps its serial and post only.
void fetchRows(Db& db, QList<QStringList>& rows);

// The same staff with a loan instalment above 0: serial, English post and,
// with an English name, name, number and the instalment.
void fetchLoanRows(Db& db, QList<QStringList>& rows);

// The period of the sheet: characters 3 and 4 of the year, then the month's
// number ("2076", "c;f/" -> "7603").
QString period(const QString& year, const QString& monthName);

inline constexpr int FirstDataRow = 16;

// The exports into their templates, stop-and-report: the first failure goes
// to `report` and ends the export. They return the written file, or empty
// text when nothing was written.
QString exportContribution(Db& db, const GridSnapshot& grid, const QString& year,
                           const QString& monthName, const QString& depositDate,
                           const TemplateWorkbook::FailureReport& report);
QString exportSpecialLoan(Db& db, const GridSnapshot& grid, const QString& depositDate,
                          const TemplateWorkbook::FailureReport& report);

// Everything between opening the template and writing the file; the office
// texts are read before.
struct OfficeTexts {
    QString code, engName, email, contact;
};
OfficeTexts readOffice(Db& db, bool withContacts);
void fillContribution(TemplateWorkbook& run, const GridSnapshot& grid, const OfficeTexts& office,
                      const QString& year, const QString& monthName, const QString& depositDate);
void fillSpecialLoan(TemplateWorkbook& run, const GridSnapshot& grid, const OfficeTexts& office,
                     const QString& depositDate);

} // namespace ProvidentFund
