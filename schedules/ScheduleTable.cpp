/*
 * Holds a schedule's grid as plain text rows, row 0 being the captions. fromCells copies any
 * rows-by-cols grid through a callback, withCaptions builds the table from captions and fetched
 * rows, and text reads a cell back.
 */
#include "schedules/ScheduleTable.h"

ScheduleTable::ScheduleTable(QList<QStringList> rows) : m_rows(std::move(rows)) {}

ScheduleTable ScheduleTable::fromCells(int rows, int cols,
                                       const std::function<QString(int, int)>& text) {
    QList<QStringList> out;
    out.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        row.reserve(cols);
        for (int c = 0; c < cols; ++c)
            row << text(r, c);
        out << row;
    }
    return ScheduleTable(std::move(out));
}

ScheduleTable ScheduleTable::withCaptions(const QStringList& captions,
                                          const QList<QStringList>& rows) {
    QList<QStringList> out;
    out.reserve(rows.size() + 2);
    out << captions;
    // With no rows, one empty row follows the captions, so the table always has at least two rows,
    // as the grid does.
    if (rows.isEmpty())
        out << QStringList();
    else
        out << rows;
    return ScheduleTable(std::move(out));
}

// Any cell outside the table reads as empty text: row 5 of a three-row table, a negative column,
// or a column past a short row.
QString ScheduleTable::text(int row, int col) const {
    if (row < 0 || row >= m_rows.size())
        return QString();
    const QStringList& cells = m_rows.at(row);
    return col >= 0 && col < cells.size() ? cells.at(col) : QString();
}
