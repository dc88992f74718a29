#pragma once

#include <QString>

// Sheet addresses. Rows and columns count from 1 as the spreadsheet counts them;
// a name is the column letters followed by the row number ("A4", "AK57").
// Anything else is refused with a ProgramError, so a miscomputed address never
// lands in some other cell.
namespace CellAddress {

inline constexpr int MaxRow = 1048576;
inline constexpr int MaxColumn = 16384; // XFD

QString columnLetters(int column);
// 0 when the text is not column letters within the sheet.
int columnNumber(const QString& letters);
// The number of column letters written in the program ("AK" is 37).
constexpr int column(const char* letters) {
    int n = 0;
    for (const char* p = letters; *p; ++p)
        n = n * 26 + (*p - 'A' + 1);
    return n;
}

} // namespace CellAddress

struct CellRef {
    int row = 1;
    int col = 1;

    CellRef(int row, int col);
    CellRef(const QString& name);
    CellRef(const char* name) : CellRef(QString::fromLatin1(name)) {}

    QString name() const;
    bool operator==(const CellRef&) const = default;
};

// A block of cells: "B6", "A6:G6", or whole columns "A:D" (every row).
struct CellRange {
    CellRef first;
    CellRef last;

    CellRange(const CellRef& first, const CellRef& last);
    CellRange(const QString& text);
    CellRange(const char* text) : CellRange(QString::fromLatin1(text)) {}

    QString name() const;
    bool contains(int row, int col) const;
    bool intersects(const CellRange& other) const;
    // The CellEdge flags of the cell's sides that lie on the outline.
    int outerEdges(int row, int col) const;
    bool operator==(const CellRange&) const = default;
};

// Whole columns: "AH" or "A:D".
struct ColumnSpan {
    int first = 1;
    int last = 1;

    ColumnSpan(int first, int last);
    ColumnSpan(const QString& text);
    ColumnSpan(const char* text) : ColumnSpan(QString::fromLatin1(text)) {}
};
