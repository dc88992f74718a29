#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Db;
class Failure;
class GridSnapshot;
class TemplateWorkbook;

// The monthly remuneration-tax report: every current staff member with post,
// name, tax payer number and the monthly one-percent and remuneration tax that
// stand in the staff record, and whether the month's salary record is stored.
namespace TaxReport {

// One listed employee as the report's grid shows it (columns 0 to 6).
struct Row {
    QString serial;
    QString post;
    QString name; // with its apostrophes back
    QString pan;
    QString onePercent;   // "####0.00"; a missing amount shows 0.00
    QString remuneration; // second- and third-slab parts and the facility tax, "####0.00"
    QString marker;       // the stored record's personal number, "####0.00"; empty when none
};

inline constexpr int ColumnCount = 7;
// Captions of row 0; the last column has none.
QStringList captions();

// The month key of a year as typed and a month name; the year alone for a
// text that is no month name.
QString monthKey(const QString& year, const QString& month);

// Lists the staff in register order, skipping those without a name and those
// who came in on deputation (or have no deputation flag). Each row goes to
// `listed` as soon as it is made, so a failure part-way (thrown as a Failure)
// leaves the rows before it with the caller.
void fetch(Db& db, const QString& year, const QString& month,
           const std::function<void(const Row&)>& listed);
std::vector<Row> fetch(Db& db, const QString& year, const QString& month);

// The workbook "karkatti": the header, the title, grid rows 1 to the last
// (columns 0 to 5) from sheet row 8 on and the two tax totals below them.
// Reports any failure to `report` and ends there; returns the written file,
// or empty text when nothing was written.
QString exportReport(Db& db, const GridSnapshot& grid, const QString& year, const QString& month,
                     const std::function<void(const Failure&)>& report);
// Everything between opening the template and writing the file.
void fillReport(Db& db, TemplateWorkbook& run, const GridSnapshot& grid, const QString& year,
                const QString& month);

inline constexpr int FirstSheetRow = 8;

} // namespace TaxReport
