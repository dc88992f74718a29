/*
 * Holds a copy of the pay-sheet grid as rows of cell text for the exports, built either from any
 * cell reader or from a computed pay run. Reads are checked: a row or column outside the copy
 * throws ProgramError with a message naming it, rather than giving empty text.
 */
#include "salary_export/GridTable.h"

#include "platform/ProgramError.h"
#include "salary/PayRun.h"

GridTable::GridTable(QList<QStringList> rows) : m_rows(std::move(rows)) {}

GridTable GridTable::fromCells(int rows, int cols, const std::function<QString(int, int)>& text) {
    QList<QStringList> copy;
    copy.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        row.reserve(cols);
        for (int c = 0; c < cols; ++c)
            row << text(r, c);
        copy << row;
    }
    return GridTable(std::move(copy));
}

GridTable GridTable::fromPayRun(const PayRun::Result& result) {
    auto toList = [](const PaySheet::Cells& cells) {
        QStringList row;
        row.reserve(PaySheet::ColCount);
        for (const QString& c : cells)
            row << c;
        return row;
    };
    QList<QStringList> rows;
    // Room for the captions, one row per run row, and one spare for the empty row added when the
    // run has none.
    rows.reserve(qsizetype(result.rows.size()) + 2);
    rows << toList(result.headers);
    for (size_t r = 0; r < result.rows.size(); ++r) {
        QStringList row;
        row.reserve(PaySheet::ColCount);
        for (int c = 0; c < PaySheet::ColCount; ++c)
            row << result.rows.text(r, c);
        rows << row;
    }
    // An empty run still gets one row of default cells, so the table always has the captions and
    // at least one row below them; hasLines then finds that row's serial empty.
    if (result.rows.empty())
        rows << toList(PaySheet::Cells{});
    return GridTable(std::move(rows));
}

// Starts below the captions; a row with no cells is tested before at(0) so it counts as no line
// instead of reading past its end.
bool GridTable::hasLines() const {
    for (qsizetype r = 1; r < m_rows.size(); ++r)
        if (!m_rows.at(r).isEmpty() && !m_rows.at(r).at(0).isEmpty())
            return true;
    return false;
}

QString GridTable::nothingToExportMessage() {
    return QStringLiteral("There is no pay sheet to export yet: fetch the sheet first.");
}

const QString& GridTable::text(int row, int col) const {
    if (row < 0 || row >= m_rows.size())
        throw ProgramError(QStringLiteral("Grid row %1 does not exist (the pay sheet has %2 rows).")
                               .arg(row)
                               .arg(m_rows.size()));
    const QStringList& cells = m_rows.at(row);
    if (col < 0 || col >= cells.size())
        throw ProgramError(
            QStringLiteral("Grid column %1 does not exist (the pay sheet has not been "
                           "fetched).")
                .arg(col));
    return cells.at(col);
}
