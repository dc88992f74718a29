#pragma once

#include "platform/Workbook.h"

#include <QString>

// Reads a template (the fixed headings, fonts, widths, page setup and
// protection of one export's sheet) from templates/<base name>.json in the
// data folder, else beside the program; the format is described in templates/README.md. Any fault
// is a ProgramError whose description names the file.
class WorkbookTemplate {
public:
    // "salarynew.xls", "salarynew.xlsx" and "salarynew" all give
    // templates/salarynew.json. Names with anything but letters, digits, "_"
    // and "-" are refused: a template name never becomes another path.
    static QString fileFor(const QString& templateFileName);
    static QString baseNameOf(const QString& templateFileName);

    static Workbook load(const QString& templateFileName);
    // The same from a given file; the book is named after `baseName`.
    static Workbook loadFile(const QString& path, const QString& baseName);
};
