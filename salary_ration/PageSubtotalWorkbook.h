#pragma once

#include "platform/TemplateWorkbook.h"

#include <QString>

class Db;
class GridSnapshot;

// The older pay sheet written page by page: a page total row wherever the
// office's page breaks for the pay sheet end a printed page, each page's sums
// stored as one row of tbl_SumTotalData, then a summary of the stored pages
// and the grand total below the sheet, and the year and month folders.
namespace PageSubtotalWorkbook {

inline constexpr int FirstDataRow = 8;

QString templateFile();

struct Input {
    QString txt_Year;
    QString cmbEngMonth;
    // Where the year folder and its month folder are made.
    QString folderBase;
};

// Everything between opening the template and writing the file; failures go
// to the run's report and end the work there (what was written so far stays;
// the stored pages are replaced only when every page was stored).
void fill(Db& db, TemplateWorkbook& run, const GridSnapshot& grid, const Input& input);

// The year and month folders under `base`: the year only when its trimmed
// text is four digits (anything else could name a path elsewhere), the month
// folder by its English name when the month is one of the twelve. Throws
// ProgramError when the year is refused or a folder cannot be made.
void makeFolders(const QString& base, const QString& year, const QString& month);

// The whole operation; returns the written file, or empty text.
QString write(Db& db, const GridSnapshot& grid, const Input& input,
              const TemplateWorkbook::FailureReport& report);

} // namespace PageSubtotalWorkbook
