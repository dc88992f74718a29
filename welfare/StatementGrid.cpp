/*
 * Builds a grid by asking a callback for every cell, row by row, and reads cells with bounds
 * checks that give empty text outside what is stored.
 */
#include "welfare/StatementGrid.h"

StatementGrid StatementGrid::fromCells(int rows, int cols,
                                       const std::function<QString(int, int)>& text) {
    QList<QStringList> all;
    all.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        row.reserve(cols);
        for (int c = 0; c < cols; ++c)
            row << text(r, c);
        all << row;
    }
    return StatementGrid(std::move(all));
}

QString StatementGrid::text(int row, int col) const {
    // Rows may differ in length, so the column is checked against this row's own size.
    if (row < 0 || row >= m_rows.size() || col < 0 || col >= m_rows[row].size())
        return QString();
    return m_rows[row][col];
}
