#include "welfare/LoanWorkbook.h"

#include "platform/Db.h"
#include "platform/GridSnapshot.h"
#include "platform/LegacyText.h"
#include "store/StoredForms.h"

namespace LoanWorkbook {

namespace {

const QString TotalLabel = QStringLiteral("Total Amount");
const QString TextFormat = QStringLiteral("@");
const QString AmountFormat = QStringLiteral("0.00");

// Set before the rows go in. Codes, book numbers and names stay text as
// typed (leading zeros, slashes); the serial numbers and the amounts are
// numbers, so the sheet can sum them, the amounts shown with two decimals.
void formatColumns(Workbook& b, const QStringList& textColumns, const QString& amountColumn) {
    for (const QString& columns : textColumns)
        b.SetColumnNumberFormat(columns, TextFormat);
    b.SetColumnNumberFormat(amountColumn, AmountFormat);
}

// The total, a number shown as an amount whatever its column holds.
void putTotal(Workbook& b, const CellRef& label, const CellRef& at, double total) {
    b.PutCell(label, TotalLabel);
    b.PutCell(at, total);
    b.SetNumberFormat(CellRange(at, at), AmountFormat);
}

bool putFramed(TemplateWorkbook& run, const CellRef& at, const QString& value) {
    return run.step([&](Workbook& b) {
        b.PutCell(at, value);
        b.FrameCell(at);
    });
}

// Grid rows 1 .. n-1 into sheet rows from `firstRow`, grid column c into sheet
// column `sheetCols[c]`; adds the leading number of each row's `sumCol`
// as the sheet holds it. False when the export ended.
bool copyRows(TemplateWorkbook& run, const GridSnapshot& grid, int firstRow,
              const std::vector<std::pair<int, int>>& gridToSheet, int sumCol, double& total) {
    const int n = grid.rowCount();
    for (int k = 1; k < n; ++k) {
        const int r = firstRow + k - 1;
        for (const auto& [source, column] : gridToSheet)
            if (!putFramed(run, CellRef(r, column), Trim(grid.text(k, source))))
                return false;
        if (!run.step([&](Workbook& b) { total += Val(cellText(b, CellRef(r, sumCol))); }))
            return false;
    }
    return true;
}

std::vector<std::pair<int, int>> firstSix() {
    return {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}};
}

// The serial number leads every statement's row.
QString exportWith(const char* templateFile, const GridSnapshot& grid,
                   const std::function<void(TemplateWorkbook&)>& fill,
                   const TemplateWorkbook::FailureReport& report) {
    if (!listsRowsToExport(grid, 0, report))
        return QString();
    TemplateWorkbook run(FailureMode::StopWithMessage, report);
    if (!run.OpenTemplate(QLatin1String(templateFile)))
        return QString();
    fill(run);
    return run.ReleaseWorkbook();
}

} // namespace

void fillWelfareLoan(TemplateWorkbook& run, const GridSnapshot& grid) {
    double total = 0;
    if (!copyRows(run, grid, 2, firstSix(), 6, total))
        return;
    run.step([&](Workbook& b) { b.PutCell(CellRef(grid.rowCount() + 1, 6), FormatAmount(total)); });
}

void fillSpecialLoan(TemplateWorkbook& run, const GridSnapshot& grid) {
    // Computer code, rank and name; the code number.
    if (!run.step([](Workbook& b) { formatColumns(b, {"B:D", "F"}, "E"); }))
        return;
    double total = 0;
    if (!copyRows(run, grid, 2, firstSix(), 5, total))
        return;
    const int row = grid.rowCount() + 1;
    run.step([&](Workbook& b) { putTotal(b, CellRef(row, 4), CellRef(row, 5), total); });
}

void fillBulkLoan(TemplateWorkbook& run, const GridSnapshot& grid, const QString& password) {
    // Name and computer code.
    if (!run.step([](Workbook& b) { formatColumns(b, {"A:B"}, "C"); }))
        return;
    double total = 0;
    // Name, computer code, instalment.
    if (!copyRows(run, grid, 2, {{3, 1}, {1, 2}, {4, 3}}, 3, total))
        return;
    if (!run.step([&](Workbook& b) {
            putTotal(b, CellRef("D9"), CellRef("E9"), total);
            b.AutoFitColumns("A:AY");
        }))
        return;
    run.step([&](Workbook& b) { b.Protect(password); });
}

QString homeLoanPeriod(const HomeLoanHeader& header) {
    return Trim(header.year) + QStringLiteral("/") + GetMonthNumber(Trim(header.month));
}

void fillHomeLoan(TemplateWorkbook& run, Db& db, const GridSnapshot& grid,
                  const HomeLoanHeader& header) {
    QString officeName;
    if (!run.step([&](Workbook&) {
            const QVariant v =
                db.scalar(QStringLiteral("SELECT tEngOfficeName FROM tblAccountantInfo"));
            officeName = v.isValid() ? v.toString() : QString();
        }))
        return;
    // Computer code, designation, name and book number; the code number. The
    // header cells lie in those columns too, so the period, the date, the
    // bank and office codes and the voucher number stay text ("2079/04" is
    // no date); the office name as well.
    if (!run.step([](Workbook& b) {
            formatColumns(b, {"B:E", "G"}, "F");
            b.SetNumberFormat("A4", TextFormat);
        }))
        return;
    const QString date = header.depositDate[0] + QStringLiteral("/") + header.depositDate[1] +
                         QStringLiteral("/") + header.depositDate[2];
    const std::pair<const char*, QString> cells[] = {
        {"E7", homeLoanPeriod(header)}, {"B6", header.bankCode},
        {"B7", header.voucherNo},       {"B8", date},
        {"E8", header.officeCode},      {"A4", officeName}};
    for (const auto& [at, value] : cells)
        if (!run.step([&](Workbook& b) { b.PutCell(at, value); }))
            return;
    double total = 0;
    std::vector<std::pair<int, int>> columns = firstSix();
    columns.emplace_back(6, 7); // the code number in the employee's own row
    if (!copyRows(run, grid, HomeLoanFirstRow, columns, 6, total))
        return;
    run.step([&](Workbook& b) { putTotal(b, CellRef("D6"), CellRef("E6"), total); });
}

QString exportWelfareLoan(const GridSnapshot& grid, const TemplateWorkbook::FailureReport& report) {
    return exportWith(
        "kalyanKatti.xlsx", grid, [&](TemplateWorkbook& run) { fillWelfareLoan(run, grid); },
        report);
}

QString exportSpecialLoan(const GridSnapshot& grid, const TemplateWorkbook::FailureReport& report) {
    return exportWith(
        "bisheshrin.xlsx", grid, [&](TemplateWorkbook& run) { fillSpecialLoan(run, grid); },
        report);
}

QString exportBulkLoan(const GridSnapshot& grid, const QString& password,
                       const TemplateWorkbook::FailureReport& report) {
    return exportWith(
        "BulkLoanPaymentWithData.xls", grid,
        [&](TemplateWorkbook& run) { fillBulkLoan(run, grid, password); }, report);
}

QString exportHomeLoan(Db& db, const GridSnapshot& grid, const HomeLoanHeader& header,
                       const TemplateWorkbook::FailureReport& report) {
    return exportWith(
        "kalyanLoan.xls", grid, [&](TemplateWorkbook& run) { fillHomeLoan(run, db, grid, header); },
        report);
}

} // namespace LoanWorkbook
