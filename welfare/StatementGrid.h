#pragma once

#include <QList>
#include <QStringList>
#include <functional>

// A welfare statement's grid as its exports read it: row 0 the captions, then
// the data rows, each cell the text the grid shows. The window copies its grid
// into one of these when an export is pressed; exports read cells only.
class StatementGrid {
public:
    StatementGrid() = default;
    explicit StatementGrid(QList<QStringList> rows) : m_rows(std::move(rows)) {}

    static StatementGrid fromCells(int rows, int cols,
                                   const std::function<QString(int row, int col)>& text);

    int rowCount() const { return int(m_rows.size()); }
    // Empty text for a cell the row does not have.
    QString text(int row, int col) const;

private:
    QList<QStringList> m_rows;
};
