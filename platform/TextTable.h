#pragma once

#include <QString>
#include <vector>

// A table of text cells held compactly: each cell is the index of its text in
// one list, so a text that many cells show (the same amount on thousands of
// rows) is kept once, and a cell costs four bytes instead of a string.
class TextTable {
public:
    using Index = quint32;
    static constexpr Index Empty = 0; // the empty text, in every table

    explicit TextTable(int cols = 0);

    int rows() const { return int(m_cells.size() / size_t(m_cols ? m_cols : 1)); }
    int cols() const { return m_cols; }
    void reserve(qsizetype rows, qsizetype texts);

    // A row of empty cells at the end; returns its number.
    int addRow();
    // A text for cells to show: a new entry of the list, Empty for an empty
    // text. Equal texts are not looked for: callers share what they know to
    // be shown again.
    Index add(const QString& text);
    void set(int row, int col, Index text) { m_cells[size_t(row) * m_cols + col] = text; }

    Index index(int row, int col) const { return m_cells[size_t(row) * m_cols + col]; }
    const QString& text(int row, int col) const { return m_texts[index(row, col)]; }
    const QString& textAt(Index i) const { return m_texts[i]; }
    // Every text of the list by its index, Empty (an empty text) first.
    const std::vector<QString>& texts() const { return m_texts; }

private:
    int m_cols;
    std::vector<Index> m_cells;
    std::vector<QString> m_texts;
};
