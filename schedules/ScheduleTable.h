#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// A schedule window's grid as its export reads it: row 0 the captions, then
// the listed rows, each cell the text the grid shows. The window copies its
// grid into one of these when the export button is pressed, so an export
// never reaches into a window.
class ScheduleTable {
public:
    ScheduleTable() = default;
    explicit ScheduleTable(QList<QStringList> rows);

    // A copy of a grid of `rows` x `cols` cells read through `text(row, col)`.
    static ScheduleTable fromCells(int rows, int cols,
                                   const std::function<QString(int row, int col)>& text);
    // The captions, then the listed rows; one empty row when none is listed,
    // as the grid shows it.
    static ScheduleTable withCaptions(const QStringList& captions, const QList<QStringList>& rows);

    int rowCount() const { return int(m_rows.size()); }
    // Empty text for a cell the table does not have.
    QString text(int row, int col) const;

private:
    QList<QStringList> m_rows;
};
