#pragma once

#include "platform/Workbook.h"

#include <QString>

struct lxw_worksheet;

// Turns a Workbook into an .xlsx file with libxlsxwriter: values, fonts,
// borders, number formats, widths, hidden columns, merged cells, page setup and
// protection. Text is always written as text, never as a formula.
class XlsxWriter {
public:
    // Writes to `path`, replacing what is there.
    static void write(const Workbook& book, const QString& path);

    // Writes into a new file in `folder` (made, for its owner only, when
    // missing), named <template>-<yyyyMMdd-hhmmss>-<n>.xlsx with the first
    // free n, so no export ever replaces another. The file is left readable by
    // its owner only and not writable: like the template opened read-only,
    // keeping changes takes a new name. Returns the path.
    static QString writeNew(const Workbook& book, const QString& folder);

private:
    class Output;
    static void writeMerge(lxw_worksheet* ws, Output& out, const Workbook& book,
                           const CellRange& m);
};
