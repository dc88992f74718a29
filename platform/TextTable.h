#pragma once

#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

// A table of text cells held compactly: each cell is the index of its text in
// one list, so a text that many cells show (the same amount on thousands of
// rows) is kept once, and a cell costs four bytes instead of a string. A text
// that only its own cell shows is copied into the table's own character
// store, which costs no allocation of its own.
class TextTable {
public:
    using Index = quint32;
    static constexpr Index Empty = 0; // the empty text, in every table

    explicit TextTable(int cols = 0);
    // The table moved from is left empty, with its columns: its store goes
    // with the rest, so nothing added to it later lands in the new owner's.
    TextTable(TextTable&& other);
    TextTable& operator=(TextTable&& other);

    int rows() const { return m_cols ? int(m_cells.size() / size_t(m_cols)) : 0; }
    int cols() const { return m_cols; }
    void reserve(qsizetype rows, qsizetype texts);

    // A row of empty cells at the end; returns its number.
    int addRow();
    // A text for cells to show, as a new entry of the list; Empty for an
    // empty text. Equal texts are not looked for: callers share what they
    // know to be shown again. add keeps the string itself; addCopy copies its
    // characters into the store, for a text shown once.
    Index add(const QString& text);
    Index addCopy(QStringView text);
    Index addLatin1(const char* text, qsizetype size); // as addCopy
    void set(int row, int col, Index text) { m_cells[size_t(row) * m_cols + col] = text; }

    Index index(int row, int col) const { return m_cells[size_t(row) * m_cols + col]; }
    // Valid as long as the table.
    QStringView view(int row, int col) const { return viewAt(index(row, col)); }
    QStringView viewAt(Index i) const { return {m_texts[i].chars, m_texts[i].size}; }
    // A string of its own, for use beyond the table's life.
    QString text(int row, int col) const { return textAt(index(row, col)); }
    QString textAt(Index i) const;
    // Entries 0 (Empty) to textCount() - 1.
    qsizetype textCount() const { return qsizetype(m_texts.size()); }

private:
    void swap(TextTable& other) noexcept;
    // Room for size characters at m_free, then the entry of what was written there.
    char16_t* storeRoom(qsizetype size);
    Index stored(qsizetype size);

    struct Entry {
        const char16_t* chars = nullptr;
        quint32 size = 0;
        qint32 kept = -1; // the string in m_kept, or -1 for characters of the store
    };
    int m_cols;
    std::vector<Index> m_cells;
    std::vector<Entry> m_texts;
    std::vector<QString> m_kept;
    std::vector<std::unique_ptr<char16_t[]>> m_store;
    char16_t* m_free = nullptr;
    qsizetype m_left = 0;
};
