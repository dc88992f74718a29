#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// A window's grid as an export reads it: row 0 the captions, then the listed
// rows, each cell the text the grid shows. The window copies its grid into one
// of these when an export is pressed, so an export never reaches into a window
// and reads the row count once and then single cells.
class GridSnapshot {
public:
    GridSnapshot() = default;
    explicit GridSnapshot(QList<QStringList> rows) : m_rows(std::move(rows)) {}

    // A copy of a grid of `rows` x `cols` cells read through `text(row, col)`
    // (a window's grid: its TextMatrix).
    static GridSnapshot fromCells(int rows, int cols,
                                  const std::function<QString(int row, int col)>& text);
    // The captions, then the listed rows; one empty row when none is listed,
    // as the grid shows it.
    static GridSnapshot withCaptions(const QStringList& captions, const QList<QStringList>& rows);

    int rowCount() const { return int(m_rows.size()); }
    // Empty text for a cell the snapshot does not have.
    const QString& text(int row, int col) const;
    // For the exports that read the pay sheet: a cell the grid does not have
    // (before the first fetch the grid has two columns) fails as reading it
    // from the grid did.
    const QString& cell(int row, int col) const;

    // Whether a row below the captions has text in `column` (a listed row's
    // serial). Before the first fetch, or after one that listed nobody, a list
    // window's grid holds only its one empty row.
    bool listsRows(int column) const;
    // What an export says then, writing nothing.
    static QString nothingListedMessage();

private:
    QList<QStringList> m_rows;
};
