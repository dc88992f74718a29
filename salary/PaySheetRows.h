#pragma once

#include "platform/TextTable.h"
#include "salary/PaySheet.h"

#include <iterator>
#include <vector>

// The rows of a computed pay sheet, held compactly: each cell is an index into
// one list of texts, so an amount that thousands of rows show is one string,
// and the grid takes the whole table at once. Rows read back as whole rows
// (copies of their cells) for checks and exports that go row by row.
class PaySheetRows {
public:
    PaySheetRows() : m_table(PaySheet::ColCount) {}

    size_t size() const { return m_kinds.size(); }
    bool empty() const { return m_kinds.empty(); }
    PaySheet::RowKind kind(size_t row) const { return m_kinds[row]; }
    QString text(size_t row, int col) const { return m_table.text(int(row), col); }
    PaySheet::Row operator[](size_t row) const;
    PaySheet::Row at(size_t row) const; // throws std::out_of_range past the last row
    PaySheet::Row back() const { return (*this)[size() - 1]; }

    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = PaySheet::Row;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = PaySheet::Row;
        const_iterator(const PaySheetRows& rows, size_t row) : m_rows(&rows), m_row(row) {}
        PaySheet::Row operator*() const { return (*m_rows)[m_row]; }
        const_iterator& operator++() {
            ++m_row;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_row == other.m_row; }

    private:
        const PaySheetRows* m_rows;
        size_t m_row;
    };
    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, size()}; }

    // The cells, 39 to a row, for the grid.
    const TextTable& table() const { return m_table; }

    // While the sheet is built: room for rows and texts, then row by row.
    void reserve(qsizetype rows, qsizetype texts);
    int addRow(PaySheet::RowKind kind);
    void setKind(int row, PaySheet::RowKind kind) { m_kinds[size_t(row)] = kind; }
    TextTable& table() { return m_table; }

private:
    TextTable m_table;
    std::vector<PaySheet::RowKind> m_kinds;
};
