#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace PayRun {
struct Result;
}

// The salary window's pay-sheet grid as an export reads it: row 0 the
// captions, then one row per branch heading and per employee, each cell the
// text the grid shows. The window copies its grid into one of these when an
// export button is pressed; exports read the row count once and then single
// cells and never change it.
class GridTable {
public:
    GridTable() = default;
    explicit GridTable(QList<QStringList> rows);

    // A copy of a grid of `rows` x `cols` cells read through `text(row, col)`
    // (the window's grid: its TextMatrix).
    static GridTable fromCells(int rows, int cols,
                               const std::function<QString(int row, int col)>& text);

    // The grid as the window lays out a run: the captions, then the rows; one
    // empty row when the run found no staff record.
    static GridTable fromPayRun(const PayRun::Result& result);

    int rowCount() const { return int(m_rows.size()); }
    // Whether a row below the captions is an employee's or a vacant post's
    // (its serial number is set): before the first fetch, or after one that
    // found no staff record, there is nothing to export.
    bool hasLines() const;
    // What an export says then, writing nothing.
    static QString nothingToExportMessage();
    // A cell the grid does not have (before the first fetch the grid has two
    // columns) fails as reading it from the grid did.
    const QString& text(int row, int col) const;

private:
    QList<QStringList> m_rows;
};
