/*
 * Builds and reads the copies of a grid that the exports work from, row 0 the captions and the
 * rows after it the listed cells. text() answers an empty string for any cell outside the copy.
 * cell() throws a ProgramError naming the missing row or column, so a pay-sheet export stops where
 * reading the grid itself stopped.
 */
#include "platform/GridSnapshot.h"

#include "platform/ProgramError.h"

GridSnapshot GridSnapshot::fromCells(int rows, int cols,
                                     const std::function<QString(int, int)>& text) {
    QList<QStringList> copy;
    copy.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        row.reserve(cols);
        for (int c = 0; c < cols; ++c)
            row << text(r, c);
        copy << row;
    }
    return GridSnapshot(std::move(copy));
}

GridSnapshot GridSnapshot::withCaptions(const QStringList& captions,
                                        const QList<QStringList>& rows) {
    QList<QStringList> all;
    all.reserve(rows.size() + 2);
    all << captions;
    // With no rows one empty row stands below the captions: rowCount() is then 2 and listsRows()
    // answers false, as for a grid that listed nobody.
    if (rows.isEmpty())
        all << QStringList();
    else
        all << rows;
    return GridSnapshot(std::move(all));
}

const QString& GridSnapshot::text(int row, int col) const {
    // A static empty string, so the reference returned for a missing cell stays valid after the
    // call.
    static const QString none;
    if (row < 0 || row >= m_rows.size())
        return none;
    const QStringList& cells = m_rows.at(row);
    return col >= 0 && col < cells.size() ? cells.at(col) : none;
}

const QString& GridSnapshot::cell(int row, int col) const {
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

bool GridSnapshot::listsRows(int column) const {
    // Starts at 1 to pass over the captions; a cell holding only blanks counts as empty.
    for (int r = 1; r < rowCount(); ++r)
        if (!text(r, column).trimmed().isEmpty())
            return true;
    return false;
}

QString GridSnapshot::nothingListedMessage() {
    return QStringLiteral("Nobody is listed, so there is nothing to export: fetch the list first.");
}
