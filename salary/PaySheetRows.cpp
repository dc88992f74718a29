/*
 * Builds whole rows on demand from the compact table, and keeps each row's kind in a separate list
 * that grows alongside the table.
 */
#include "salary/PaySheetRows.h"

#include <stdexcept>

using namespace PaySheet;

Row PaySheetRows::operator[](size_t row) const {
    Row r;
    r.kind = m_kinds[row];
    for (int c = 0; c < ColCount; ++c)
        r.cells[c] = m_table.text(int(row), c);
    return r;
}

Row PaySheetRows::at(size_t row) const {
    if (row >= size())
        throw std::out_of_range("pay sheet row");
    return (*this)[row];
}

void PaySheetRows::reserve(qsizetype rows, qsizetype texts) {
    m_table.reserve(rows, texts);
    m_kinds.reserve(size_t(rows));
}

int PaySheetRows::addRow(RowKind kind) {
    // Kinds and table rows are added together, so a row number means the same row in both.
    m_kinds.push_back(kind);
    return m_table.addRow();
}
