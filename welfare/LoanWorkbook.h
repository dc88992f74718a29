#pragma once

#include "platform/TemplateWorkbook.h"

#include <QString>
#include <array>

class Db;
class GridSnapshot;

// The loan statements' workbooks, each filled from its window's grid (row 0 the
// captions, rows 1 on the data rows). Every export reports a failure to
// `report` and ends there, and returns the written file or empty text.
namespace LoanWorkbook {

// Welfare loan ("kalyanKatti"): grid columns 0 to 5 from sheet row 2 in A to F,
// framed; the total of the instalments, as an amount, under column F.
void fillWelfareLoan(TemplateWorkbook& run, const GridSnapshot& grid);

// Special loan ("bisheshrin"): grid columns 0 to 5 from sheet row 2 in A to F,
// framed, the serial numbers and the instalments numbers and the rest text;
// "Total Amount" and the total under D and E.
void fillSpecialLoan(TemplateWorkbook& run, const GridSnapshot& grid);

// The special loan's bulk sheet ("BulkLoanPaymentWithData"): name, computer
// code (both text) and instalment (a number) of every row from sheet row 2 in
// A to C, framed;
// "Total Amount" in D9 and the total of the instalments in E9; the columns
// fitted and the sheet protected with `password`.
void fillBulkLoan(TemplateWorkbook& run, const GridSnapshot& grid, const QString& password);

// The home-loan window's header values as its boxes hold them.
struct HomeLoanHeader {
    QString year;
    QString month; // the month list's text, empty when none is chosen
    QString bankCode;
    QString voucherNo;
    std::array<QString, 3> depositDate; // year, month, day as typed
    QString officeCode;
};

// Home loan ("kalyanLoan"): the header block (period E7, bank code B6,
// voucher B7, deposit date B8, office code E8, the office's English name A4),
// grid columns 0 to 5 from sheet row 12 in A to F and each code number in G
// of its own row, framed; the serial numbers and the instalments numbers, the
// header and the other columns text; "Total Amount" in D6 and the total in E6.
void fillHomeLoan(TemplateWorkbook& run, Db& db, const GridSnapshot& grid,
                  const HomeLoanHeader& header);
// The period "year/MM" of the header.
QString homeLoanPeriod(const HomeLoanHeader& header);

QString exportWelfareLoan(const GridSnapshot& grid, const TemplateWorkbook::FailureReport& report);
QString exportSpecialLoan(const GridSnapshot& grid, const TemplateWorkbook::FailureReport& report);
QString exportBulkLoan(const GridSnapshot& grid, const QString& password,
                       const TemplateWorkbook::FailureReport& report);
QString exportHomeLoan(Db& db, const GridSnapshot& grid, const HomeLoanHeader& header,
                       const TemplateWorkbook::FailureReport& report);

inline constexpr int HomeLoanFirstRow = 12;

} // namespace LoanWorkbook
