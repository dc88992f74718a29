#include "platform/TextTable.h"

TextTable::TextTable(int cols) : m_cols(cols), m_texts(1) {}

void TextTable::reserve(qsizetype rows, qsizetype texts) {
    m_cells.reserve(size_t(rows) * m_cols);
    m_texts.reserve(size_t(texts) + 1);
}

int TextTable::addRow() {
    const int row = rows();
    m_cells.resize(m_cells.size() + m_cols, Empty);
    return row;
}

TextTable::Index TextTable::add(const QString& text) {
    if (text.isEmpty())
        return Empty;
    m_texts.push_back(text);
    return Index(m_texts.size() - 1);
}
