#pragma once

#include "platform/TemplateWorkbook.h"

#include <QList>
#include <QString>
#include <QStringList>

// The ration payment sheet copied into the workbook "rationbhuktani": the
// grid from sheet row 8 on, its caption row included, with the amounts'
// total under the last row. It reads the grid, the year and month, and the
// office's name and address; never the staff register.
namespace RationWorkbook {

// The payment window's grid as the export reads it.
struct Grid {
    QList<QStringList> rows; // row 0 the captions; ten cells a row
    QStringList placeFonts;  // the font of each row's place cell
};

struct Title {
    QString year;
    QString monthName;
    QString officeName;
    QString officeAddress;
};

inline constexpr int FirstRow = 8; // the caption row's sheet row

// Everything between opening the template and writing the file.
void fill(TemplateWorkbook& run, const Grid& grid, const Title& title);

// The whole export, stopping at the first failure with its report; with
// nobody listed it says so and writes nothing. Returns the written file, or
// empty text when nothing was written.
QString exportSheet(const Grid& grid, const Title& title,
                    const TemplateWorkbook::FailureReport& report);

} // namespace RationWorkbook
