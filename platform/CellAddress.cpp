/*
 * Parses and prints sheet addresses, refusing anything outside the sheet with a ProgramError
 * carrying the CellAddress code. Text goes through parseCell, which splits the letters from the
 * digits and reads the letters with columnNumber. CellRef, CellRange and ColumnSpan build on it,
 * and each range is kept with first holding the smaller row and column. columnLetters and
 * columnNumber convert both ways in base 26 without a zero digit.
 */
#include "platform/CellAddress.h"

#include "platform/CellStyle.h"
#include "platform/ProgramError.h"
#include "platform/WorkbookCode.h"

#include <QStringList>
#include <algorithm>

namespace {

[[noreturn]] void badAddress(const QString& what, const QString& text) {
    throw ProgramError(QStringLiteral("\"%1\" is not a %2.").arg(text, what),
                       codeOf(WorkbookCode::CellAddress));
}

// Both bounds are inclusive: row 1 to MaxRow, column 1 to MaxColumn.
void checkCell(int row, int col) {
    if (row < 1 || row > CellAddress::MaxRow || col < 1 || col > CellAddress::MaxColumn)
        throw ProgramError(
            QStringLiteral("Row %1, column %2 is outside the sheet.").arg(row).arg(col),
            codeOf(WorkbookCode::CellAddress));
}

// Letters then digits, the row without leading zeros. False when the text is
// not of that form or leaves the sheet.
bool parseCell(const QString& text, int& row, int& col) {
    // Only ASCII letters count as column letters.
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isLetter() && text.at(i).unicode() < 128)
        ++i;
    // Refuses text with no letters ("12"), no row ("AB") and a row with a leading zero ("A05",
    // "A0").
    if (i == 0 || i == text.size() || text.at(i) == QLatin1Char('0'))
        return false;
    col = CellAddress::columnNumber(text.left(i));
    if (col == 0)
        return false;
    row = 0;
    for (qsizetype j = i; j < text.size(); ++j) {
        const QChar c = text.at(j);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        row = row * 10 + (c.unicode() - '0');
        // Testing after each digit keeps the int from overflowing: "A9999999999" is refused at its
        // seventh digit.
        if (row > CellAddress::MaxRow)
            return false;
    }
    return true;
}

} // namespace

namespace CellAddress {

// Taking 1 before each step makes 26 give "Z" rather than two letters. For 28: rest 1 gives 'B',
// column becomes 1, rest 0 gives 'A', so the result is "AB". A column of 0 or less gives empty
// text.
QString columnLetters(int column) {
    QString letters;
    while (column > 0) {
        const int rest = (column - 1) % 26;
        letters.prepend(QLatin1Char(char('A' + rest)));
        column = (column - 1) / 26;
    }
    return letters;
}

// More than three letters are refused before summing, so n cannot overflow, and lowercase is
// accepted. "XFD" is 24*676 + 6*26 + 4 = 16384, the last column allowed.
int columnNumber(const QString& letters) {
    if (letters.isEmpty() || letters.size() > 3)
        return 0;
    int n = 0;
    for (const QChar c : letters) {
        const char u = c.toUpper().toLatin1();
        if (u < 'A' || u > 'Z')
            return 0;
        n = n * 26 + (u - 'A' + 1);
    }
    return n <= MaxColumn ? n : 0;
}

} // namespace CellAddress

CellRef::CellRef(int row, int col) : row(row), col(col) {
    checkCell(row, col);
}

// parseCell writes row and col directly, and a failure throws before the object can be used.
CellRef::CellRef(const QString& name) {
    if (!parseCell(name, row, col))
        badAddress(QStringLiteral("cell address"), name);
}

QString CellRef::name() const {
    return CellAddress::columnLetters(col) + QString::number(row);
}

// The corners may be given in any order: B6 and A2 make A2:B6.
CellRange::CellRange(const CellRef& a, const CellRef& b)
    : first(std::min(a.row, b.row), std::min(a.col, b.col)),
      last(std::max(a.row, b.row), std::max(a.col, b.col)) {}

// The members start at (1,1) only to be constructed and are replaced at the end. "A:D" takes every
// row through ColumnSpan, which throws its own "column range" error for text such as "A:B2".
CellRange::CellRange(const QString& text) : first(1, 1), last(1, 1) {
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() > 2)
        badAddress(QStringLiteral("range"), text);
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    if (parseCell(parts.first(), r1, c1)) {
        if (parts.size() == 1) {
            r2 = r1;
            c2 = c1;
        } else if (!parseCell(parts.last(), r2, c2)) {
            badAddress(QStringLiteral("range"), text);
        }
    } else if (parts.size() == 2) {
        const ColumnSpan cols(text);
        r1 = 1;
        r2 = CellAddress::MaxRow;
        c1 = cols.first;
        c2 = cols.last;
    } else {
        badAddress(QStringLiteral("range"), text);
    }
    *this = CellRange(CellRef(r1, c1), CellRef(r2, c2));
}

// Whole columns print as "A:D", so the text reads back through the text constructor to the same
// range.
QString CellRange::name() const {
    if (first == last)
        return first.name();
    if (first.row == 1 && last.row == CellAddress::MaxRow)
        return CellAddress::columnLetters(first.col) + QLatin1Char(':') +
               CellAddress::columnLetters(last.col);
    return first.name() + QLatin1Char(':') + last.name();
}

bool CellRange::contains(int row, int col) const {
    return row >= first.row && row <= last.row && col >= first.col && col <= last.col;
}

bool CellRange::intersects(const CellRange& o) const {
    return first.row <= o.last.row && o.first.row <= last.row && first.col <= o.last.col &&
           o.first.col <= last.col;
}

// A cell of a one-column range gets both LeftEdge and RightEdge. In A6:G6, cell B6 gets TopEdge |
// BottomEdge, which is 10.
int CellRange::outerEdges(int row, int col) const {
    return (col == first.col ? LeftEdge : 0) | (col == last.col ? RightEdge : 0) |
           (row == first.row ? TopEdge : 0) | (row == last.row ? BottomEdge : 0);
}

// Row 1 is passed only so that checkCell tests the columns.
ColumnSpan::ColumnSpan(int a, int b) : first(std::min(a, b)), last(std::max(a, b)) {
    checkCell(1, first);
    checkCell(1, last);
}

// No checkCell here: columnNumber already gives 0 for any column outside the sheet. "AH" alone
// gives a == b.
ColumnSpan::ColumnSpan(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(':'));
    const int a = CellAddress::columnNumber(parts.first());
    const int b = parts.size() == 2 ? CellAddress::columnNumber(parts.last()) : a;
    if (parts.size() > 2 || a == 0 || b == 0)
        badAddress(QStringLiteral("column range"), text);
    first = std::min(a, b);
    last = std::max(a, b);
}
