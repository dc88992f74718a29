/*
 * Builds the GridSnapshot the exports read from a computed pay run and tells whether it holds any
 * row worth exporting; an export calls hasLines first and reports nothingToExportMessage when it
 * is false.
 */
#include "salary_export/PaySheetSnapshot.h"

#include "salary/PayRun.h"

namespace PaySheetSnapshot {

GridSnapshot fromPayRun(const PayRun::Result& result) {
    auto toList = [](const PaySheet::Cells& cells) {
        QStringList row;
        row.reserve(PaySheet::ColCount);
        for (const QString& c : cells)
            row << c;
        return row;
    };
    QList<QStringList> rows;
    rows.reserve(qsizetype(result.rows.size()) + 2);
    rows << toList(result.headers);
    for (size_t r = 0; r < result.rows.size(); ++r) {
        QStringList row;
        row.reserve(PaySheet::ColCount);
        for (int c = 0; c < PaySheet::ColCount; ++c)
            row << result.rows.text(r, c);
        rows << row;
    }
    if (result.rows.empty())
        rows << toList(PaySheet::Cells{});
    return GridSnapshot(std::move(rows));
}

// Branch headings leave column 0, the serial, empty, so only employee and vacant-post rows make
// this true.
bool hasLines(const GridSnapshot& grid) {
    for (int r = 1; r < grid.rowCount(); ++r)
        if (!grid.text(r, 0).isEmpty())
            return true;
    return false;
}

QString nothingToExportMessage() {
    return QStringLiteral("There is no pay sheet to export yet: fetch the sheet first.");
}

} // namespace PaySheetSnapshot
