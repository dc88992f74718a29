#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

struct MonthOptions;

// The monthly pay sheet: 39 text columns per row. The salary window copies it
// into its grid and the workbook exports read the grid in this layout, so the
// column numbers below are a contract.
namespace PaySheet {

enum Column {
    ColSerial = 0,
    ColPost = 1,
    ColName = 2, // the branch on a heading row
    ColSalary = 3,
    ColTechnicalGrade = 4,
    ColGrade = 5,
    ColProvidentFund = 6,
    ColInsurance = 7,
    ColIncentive = 8,
    ColPension = 9,
    ColUniform = 10,
    ColFestival = 11,
    ColDearness = 12,
    ColRation = 13,
    ColRationDays = 14,
    ColLocalAllowance = 15,
    ColGross = 16,
    ColProvidentFundDeduction = 17,
    ColProvidentFundLoan = 18,
    ColOnePercentTax = 19,
    ColRemunerationTax = 20,
    ColWelfareFund = 21,
    ColPensionDeduction = 22,
    ColAdditionalTax = 23, // or the relief donation
    ColWelfareLoan = 24,
    ColCareerDevelopment = 25,
    ColHousing = 26,
    ColElectricity = 27,
    ColCitizenFund = 28,
    ColMemorialTrust = 29,
    ColSpecialLoan = 30,
    ColInsuranceDeduction = 31,
    ColTotalDeductions = 32,
    ColNetPay = 33,
    ColBankAccount = 34,
    ColEngName = 35,
    ColPfNumber = 36,
    ColStation = 37,
    ColStartDate = 38,
    ColCount = 39
};

using Cells = std::array<QString, ColCount>;

enum class RowKind : quint8 {
    Heading,  // a branch change: only ColName holds text
    Employee, // a full row, stored as the month's record
    Vacant    // a post without a name: serial and post only, not stored
};

struct Row {
    RowKind kind = RowKind::Employee;
    Cells cells;
};

// Row 0 of the grid. Columns without a header hold empty text.
Cells headers(const MonthOptions& options);

// Width in twips of each column after a run's layout; 0 hides a column and -1
// means the grid keeps the width it has. rationChecked tells whether the run
// got as far as the ration step, which hides the ration columns when it is off.
std::array<int, ColCount> columnWidths(const MonthOptions& options, bool rationChecked);

// Cells drawn in another font than the grid's "FONTASY_ HIMALI_ TT".
struct CellFont {
    QString family;
    double pointSize = 0; // 0 keeps the grid's size
};
std::optional<CellFont> cellFont(RowKind kind, int column);

// Columns 0 to 12 are aligned left and top; the others keep the grid's default.
inline bool alignedLeftTop(int column) {
    return column <= ColDearness;
}

} // namespace PaySheet
