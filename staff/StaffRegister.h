#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>

class Db;

// The register list of the staff window: 49 text columns per record, in
// register order. The column map is shared by the load, the row copy into the
// entry fields, the order command, the tax calculator and the print.
namespace StaffRegister {

constexpr int ColumnCount = 49;

// Columns that code other than the load reads or writes by number.
enum Column {
    ColSerial = 0,
    ColPanaNo = 1,
    ColPost = 2,
    ColName = 3,
    ColSalary = 4,
    ColOldGrade = 5,
    ColNewGrade = 6,
    ColKatne = 7,
    ColStartDate = 8,
    ColId = 9,
    ColPersonalNo = 10,
    ColParishramikKar = 11,
    ColNaLaNo = 12,
    ColDept = 13,
    ColNaLaPercentage = 14,
    ColOrder = 15,
    ColEngName = 17,
    ColOnePercentTax = 23,
    ColFifteenPercentTax = 24,
    ColComputerCode = 29,
    ColTFPercentTax = 30,
    ColSanketNo = 32,
    ColRationAmt = 34,
    ColRationDay = 37,
    ColJoinDate = 48,
};

// The record's three tax parts, in the order one-percent, second slab,
// third slab: the part for its days, its full month, those days, and
// whether they are the part's own (1) or the record's. The last three are
// not in the list.
struct TaxPartColumns {
    const char* part;
    const char* month;
    const char* days;
    const char* ownDays;
};
inline constexpr TaxPartColumns TaxColumns[3] = {
    {"nOnePercentTax", "nOnePercentTaxMonth", "nOnePercentTaxDays", "nOnePercentTaxOwnDays"},
    {"nFifteenPercentTax", "nFifteenPercentTaxMonth", "nFifteenPercentTaxDays",
     "nFifteenPercentTaxOwnDays"},
    {"nTFPercentTax", "nTFPercentTaxMonth", "nTFPercentTaxDays", "nTFPercentTaxOwnDays"}};

struct ColumnSpec {
    const char* header; // row 0's text; nullptr for none
    int widthTwips;     // 0 hides the column; -1 keeps the grid's default
    const char* stored; // the tbl_StaffInformation column; nullptr for the serial
    bool unescaped;     // shown with "@#$" turned back into "'"
};
const std::array<ColumnSpec, ColumnCount>& columns();

// The records in register order, each as its 49 cell texts: the serial number
// from 1, then each stored value as text (Null empty, a number in its plain
// text). A column the table lacks gives empty cells.
QVector<QStringList> load(Db& db);

// Conversions of the row copy into the entry fields.
// The id cell read strictly: an empty or non-number cell throws ProgramError.
double idOf(const QString& cell);
// A flag cell as a check-box value: its leading number (trimmed) rounded, a
// half to even; a value a check box cannot take throws ProgramError.
int checkValueOf(const QString& cell);

} // namespace StaffRegister
