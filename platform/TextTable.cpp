/*
 * Keeps every cell as an index into m_texts. Each entry there points either at a QString held in
 * m_kept (add) or at characters copied into fixed blocks of m_store (addCopy, addLatin1).
 * storeRoom makes room and stored records the entry and moves m_free on, so the two are called in
 * that order with the same size. Entry 0 is made by the constructor with no characters and stands
 * for Empty.
 */
#include "platform/TextTable.h"

#include <algorithm>

namespace {

// Characters per block of the store: large enough that blocks are few, small
// enough that the last one wastes little.
constexpr qsizetype kStoreBlock = 16384;

} // namespace

TextTable::TextTable(int cols) : m_cols(cols), m_texts(1) {}

// Built with the other table's column count and then swapped, so the moved-from table ends with no
// rows and a fresh entry 0 but keeps its columns.
TextTable::TextTable(TextTable&& other) : TextTable(other.m_cols) {
    swap(other);
}

TextTable& TextTable::operator=(TextTable&& other) {
    if (this != &other) {
        TextTable taken(std::move(other));
        swap(taken);
    }
    return *this;
}

void TextTable::swap(TextTable& other) noexcept {
    std::swap(m_cols, other.m_cols);
    m_cells.swap(other.m_cells);
    m_texts.swap(other.m_texts);
    m_kept.swap(other.m_kept);
    m_store.swap(other.m_store);
    std::swap(m_free, other.m_free);
    std::swap(m_left, other.m_left);
}

// Reserves one extra text so the constructor's entry 0 does not count against `texts`.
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
    // The string's characters stay where they are while it is kept.
    m_kept.push_back(text);
    m_texts.push_back({reinterpret_cast<const char16_t*>(text.constData()), quint32(text.size()),
                       qint32(m_kept.size() - 1)});
    return Index(m_texts.size() - 1);
}

char16_t* TextTable::storeRoom(qsizetype size) {
    // A text that does not fit the current block starts a new one of at least kStoreBlock
    // characters, and the old block's tail stays unused. A text of 20000 characters gets a block
    // of exactly 20000.
    if (size > m_left) {
        const qsizetype block = std::max(kStoreBlock, size);
        m_store.push_back(std::make_unique_for_overwrite<char16_t[]>(size_t(block)));
        m_free = m_store.back().get();
        m_left = block;
    }
    return m_free;
}

TextTable::Index TextTable::stored(qsizetype size) {
    // kept -1 marks characters of the store, so textAt copies them into a new QString.
    m_texts.push_back({m_free, quint32(size), -1});
    m_free += size;
    m_left -= size;
    return Index(m_texts.size() - 1);
}

TextTable::Index TextTable::addCopy(QStringView text) {
    if (text.isEmpty())
        return Empty;
    std::copy(text.utf16(), text.utf16() + text.size(), storeRoom(text.size()));
    return stored(text.size());
}

TextTable::Index TextTable::addLatin1(const char* text, qsizetype size) {
    if (size == 0)
        return Empty;
    char16_t* const out = storeRoom(size);
    for (qsizetype i = 0; i < size; ++i)
        out[i] = char16_t(static_cast<unsigned char>(text[i]));
    return stored(size);
}

QString TextTable::textAt(Index i) const {
    const Entry& e = m_texts[i];
    // A kept text is returned as the stored QString itself, and entry 0 with no characters gives a
    // null QString.
    if (e.kept >= 0)
        return m_kept[size_t(e.kept)];
    return e.chars ? QString(reinterpret_cast<const QChar*>(e.chars), e.size) : QString();
}
