#pragma once

#include "platform/TemplateWorkbook.h"

#include <QString>
#include <functional>

class Db;

// The register print: the list as it stands, with the office code and name
// above it, copied into the register template and opened for the user.
namespace StaffRegisterPrint {

// The list's text of a cell; row 0 is the header row.
using CellText = std::function<QString(int row, int col)>;

// Fills the sheet: B2 and A3, then list row r in sheet row r + 5 (thirteen of
// its columns, trimmed, each cell framed in its column's font), then the
// widths. One step per cell, so a failure stops where it happened.
void fill(TemplateWorkbook& book, const QString& officeCode, const QString& officeName,
          int rowCount, const CellText& cell);

// Reads the office, fills the template "data.xls" and hands the workbook to
// the opener. Failures go to report; the cells written up to a failure are
// still opened. Returns the written file, empty when none.
QString print(Db& db, int rowCount, const CellText& cell,
              const TemplateWorkbook::FailureReport& report,
              WorkbookOpener* opener = WorkbookOpener::current());

} // namespace StaffRegisterPrint
