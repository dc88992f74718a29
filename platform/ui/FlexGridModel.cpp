/*
 * Stores the grid's cells for a Qt table view. Every cell of rows x cols, fixed ones included,
 * lives in one row-major array, while the model's rows and columns cover only the scrolling cells;
 * the fixed cells surface through headerData. Cells hold small indices into pooled lists: m_texts
 * with entry 0 the empty text, and m_styles and m_pictures, each with entry 0 as the default.
 * Texts a cell owns are reused in place or go to a free list; texts shared from a TextTable are
 * only counted when dropped, and the list is compacted later. Between beginFill and endFill no
 * model signal is emitted, and the outermost endFill closes one model reset instead.
 */
#include "platform/ui/FlexGridModel.h"

#include "platform/TextTable.h"

#include <QBrush>
#include <algorithm>

namespace {

// Codes 0 to 8 split as horizontal = code / 3 and vertical = code % 3, so 5 (CenterBottom) gives
// AlignHCenter | AlignBottom. Any other code, General included, right-aligns text that parses as a
// number after trimming (" 12.5") and left-aligns the rest, always centred vertically.
Qt::Alignment alignmentFlags(int code, const QString& text) {
    if (code < 0 || code > 8) {
        bool number = false;
        text.trimmed().toDouble(&number);
        return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    static const Qt::Alignment h[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment v[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return h[code / 3] | v[code % 3];
}

} // namespace

FlexGridModel::FlexGridModel(QObject* parent) : QAbstractTableModel(parent) {
    m_cells.resize(size_t(m_rows) * m_cols);
    m_colAlign.assign(m_cols, DefaultAlignment);
    m_colWidth.assign(m_cols, -1);
    m_rowHeight.assign(m_rows, -1);
    m_styles.append(CellStyle());
    m_pictures.append(QPixmap());
}

// Inside a fill the change is applied bare, because the fill's own reset already covers it.
void FlexGridModel::reset(const std::function<void()>& change) {
    if (filling()) {
        change();
        return;
    }
    beginResetModel();
    change();
    endResetModel();
    emit layoutReset();
}

// Only the outermost begin starts a reset, so nested fills share one.
void FlexGridModel::beginFill() {
    if (m_fillDepth++ == 0)
        beginResetModel();
}

// An unmatched endFill at depth 0 is ignored. fontsChanged is emitted here because setStyle stays
// silent about new formats during a fill.
void FlexGridModel::endFill() {
    if (m_fillDepth == 0 || --m_fillDepth > 0)
        return;
    endResetModel();
    emit layoutReset();
    emit fontsChanged();
}

// Model rows start after the fixed rows. Growing from 5 to 8 rows with 1 fixed inserts model rows
// 4 to 6.
void FlexGridModel::setRows(int n) {
    if (n == m_rows)
        return;
    const bool grow = n > m_rows;
    if (!filling()) {
        if (grow)
            beginInsertRows({}, m_rows - m_fixedRows, n - m_fixedRows - 1);
        else
            beginRemoveRows({}, n - m_fixedRows, m_rows - m_fixedRows - 1);
    }
    // Texts of the dropped rows are released before the resize, while their cells still exist.
    if (!grow)
        dropRows(n, m_rows - 1);
    m_cells.resize(size_t(n) * m_cols);
    m_rowHeight.resize(n, -1);
    m_rows = n;
    reclaimTexts();
    if (!filling()) {
        if (grow)
            endInsertRows();
        else
            endRemoveRows();
    }
}

void FlexGridModel::setCols(int n) {
    if (n == m_cols)
        return;
    const bool grow = n > m_cols;
    if (!filling()) {
        if (grow)
            beginInsertColumns({}, m_cols - m_fixedCols, n - m_fixedCols - 1);
        else
            beginRemoveColumns({}, n - m_fixedCols, m_cols - m_fixedCols - 1);
    }
    // The row-major layout depends on the column count, so the cells are copied into a new array;
    // kept cells keep their text, style and picture indices, and cells in dropped columns release
    // their texts.
    std::vector<Cell> cells(size_t(m_rows) * n);
    const int keep = std::min(n, m_cols);
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < keep; ++c)
            cells[size_t(r) * n + c] = cell(r, c);
        for (int c = keep; c < m_cols; ++c)
            dropText(cell(r, c));
    }
    m_cells = std::move(cells);
    reclaimTexts();
    m_colAlign.resize(n, DefaultAlignment);
    m_colWidth.resize(n, -1);
    m_cols = n;
    if (!filling()) {
        if (grow)
            endInsertColumns();
        else
            endRemoveColumns();
    }
}

void FlexGridModel::setFixedRows(int n) {
    if (n != m_fixedRows)
        reset([&] { m_fixedRows = n; });
}

void FlexGridModel::setFixedCols(int n) {
    if (n != m_fixedCols)
        reset([&] { m_fixedCols = n; });
}

// Maps a span of grid cells to view signals. A fixed row changes the horizontal header. A fixed
// column in a scrolling row changes that row's vertical header, and the rest of the span becomes
// dataChanged. With 1 fixed column, columns 0 to 4 give vertical header r - fixedRows plus data
// columns 0 to 3.
void FlexGridModel::cellChanged(int r, int c0, int c1) {
    if (filling())
        return;
    if (r < m_fixedRows) {
        emit headerDataChanged(Qt::Horizontal, std::max(c0 - m_fixedCols, 0), c1 - m_fixedCols);
        return;
    }
    if (c0 < m_fixedCols) {
        emit headerDataChanged(Qt::Vertical, r - m_fixedRows, r - m_fixedRows);
        c0 = m_fixedCols;
    }
    if (c1 >= c0)
        emit dataChanged(index(r - m_fixedRows, c0 - m_fixedCols),
                         index(r - m_fixedRows, c1 - m_fixedCols));
}

// An empty text needs no entry. A cell's own entry is overwritten in place, while a shared entry
// must not be, so the cell gets a fresh slot: a freed one if any, else a new one at the end.
void FlexGridModel::putText(Cell& x, const QString& text) {
    if (text.isEmpty()) {
        dropText(x);
        return;
    }
    if (x.text != 0 && !x.shared) {
        m_texts[x.text] = text;
        return;
    }
    dropText(x);
    if (m_freeTexts.empty()) {
        m_texts.push_back(text);
        x.text = quint32(m_texts.size() - 1);
    } else {
        x.text = m_freeTexts.back();
        m_freeTexts.pop_back();
        m_texts[x.text] = text;
    }
}

void FlexGridModel::dropText(Cell& x) {
    if (x.text == 0)
        return;
    // Other cells may still point at a shared entry, so it is not freed, only counted toward the
    // next compaction.
    if (x.shared) {
        ++m_leftShared;
    } else {
        m_texts[x.text] = QString();
        m_freeTexts.push_back(x.text);
    }
    x.text = 0;
    x.shared = 0;
}

void FlexGridModel::dropRows(int first, int last) {
    for (int r = first; r <= last; ++r)
        for (int c = 0; c < m_cols; ++c)
            dropText(cell(r, c));
}

void FlexGridModel::reclaimTexts() {
    // Compaction waits until the dropped shared texts reach half the list or 4096, whichever is
    // larger: with 10000 entries it runs at 5000, with 2000 entries at 4096.
    if (m_leftShared < std::max<size_t>(m_texts.size() / 2, 4096))
        return;
    // Each entry still shown moves to a new list, in the order of the cells.
    std::vector<quint32> moved(m_texts.size(), 0);
    std::vector<QString> kept{QString()};
    // moved maps each old index to its new one, so an entry shown by many cells is copied once.
    // Free slots are referenced by no cell and simply vanish, which is why the free list is
    // cleared.
    for (Cell& x : m_cells) {
        if (x.text == 0)
            continue;
        quint32& to = moved[x.text];
        if (to == 0) {
            to = quint32(kept.size());
            kept.push_back(std::move(m_texts[x.text]));
        }
        x.text = to;
    }
    m_texts = std::move(kept);
    m_freeTexts.clear();
    m_leftShared = 0;
}

void FlexGridModel::setText(int r, int c, const QString& text) {
    Cell& x = cell(r, c);
    // Setting the text a cell already shows changes nothing and emits nothing.
    if (m_texts[x.text] == text)
        return;
    putText(x, text);
    reclaimTexts();
    cellChanged(r, c, c);
}

void FlexGridModel::setRowTexts(int r, const QStringList& texts, int firstCol) {
    // Texts past the last column are ignored. With 5 columns, firstCol 3 and 4 texts, only columns
    // 3 and 4 are set.
    const int last = std::min<int>(m_cols, firstCol + int(texts.size())) - 1;
    for (int c = firstCol; c <= last; ++c)
        putText(cell(r, c), texts.at(c - firstCol));
    reclaimTexts();
    if (last >= firstCol)
        cellChanged(r, firstCol, last);
}

// Only the part of the table that fits inside the grid from (r, c) is shown.
void FlexGridModel::setTexts(int r, int c, const TextTable& table) {
    const int rowEnd = std::min(m_rows, r + table.rows());
    const int colEnd = std::min(m_cols, c + table.cols());
    if (r >= rowEnd || c >= colEnd)
        return;
    // The table's entries follow the grid's own; its empty text is the grid's.
    const auto base = quint32(m_texts.size() - 1);
    m_texts.reserve(m_texts.size() + size_t(table.textCount()) - 1);
    for (TextTable::Index i = 1; i < table.textCount(); ++i)
        m_texts.push_back(table.textAt(i));
    for (int row = r; row < rowEnd; ++row) {
        for (int col = c; col < colEnd; ++col) {
            Cell& x = cell(row, col);
            dropText(x);
            // Cells whose table position is Empty keep index 0. The others are marked shared
            // because many cells may show one entry.
            if (const TextTable::Index i = table.index(row - r, col - c); i != TextTable::Empty) {
                x.text = base + i;
                x.shared = 1;
            }
        }
        cellChanged(row, c, colEnd - 1);
    }
    reclaimTexts();
}

void FlexGridModel::insertRow(int r, const QStringList& texts) {
    if (!filling())
        beginInsertRows({}, r - m_fixedRows, r - m_fixedRows);
    // The new row's blank cells go in at row r's offset in the row-major array, and every later
    // row moves down one.
    m_cells.insert(m_cells.begin() + ptrdiff_t(r) * m_cols, size_t(m_cols), Cell());
    m_rowHeight.insert(m_rowHeight.begin() + r, -1);
    ++m_rows;
    const int n = std::min<int>(m_cols, int(texts.size()));
    for (int c = 0; c < n; ++c)
        putText(cell(r, c), texts.at(c));
    if (!filling())
        endInsertRows();
}

void FlexGridModel::removeRow(int r) {
    if (!filling())
        beginRemoveRows({}, r - m_fixedRows, r - m_fixedRows);
    dropRows(r, r);
    const auto first = m_cells.begin() + ptrdiff_t(r) * m_cols;
    m_cells.erase(first, first + m_cols);
    reclaimTexts();
    m_rowHeight.erase(m_rowHeight.begin() + r);
    --m_rows;
    if (!filling())
        endRemoveRows();
}

// Every pool shrinks back to its default entry. The font cache is cleared because style indices
// will be handed out again.
void FlexGridModel::clear() {
    for (Cell& x : m_cells)
        x = Cell();
    m_texts.assign(1, QString());
    m_freeTexts.clear();
    m_leftShared = 0;
    m_styles.resize(1);
    m_pictures.resize(1);
    m_fontCache.clear();
    if (filling())
        return;
    // Fixed cells are header sections, so both headers are refreshed along with all data.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    if (rowCount() > 0)
        emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

void FlexGridModel::setStyle(int r, int c, const CellStyle& s) {
    // Equal formats share one entry. Cells store the index as quint16, so once the list is full a
    // new format is ignored.
    qsizetype i = m_styles.indexOf(s);
    if (i < 0) {
        if (m_styles.size() > 0xffff)
            return; // more distinct formats than any window uses: keep the old one
        m_styles.append(s);
        i = m_styles.size() - 1;
        if (!filling())
            emit fontsChanged();
    }
    Cell& x = cell(r, c);
    if (x.style == i)
        return;
    x.style = quint16(i);
    cellChanged(r, c, c);
}

// A null picture is index 0. Others are matched by cacheKey, so reusing a picture object adds no
// entry.
void FlexGridModel::setPicture(int r, int c, const QPixmap& pixmap) {
    qsizetype i = 0;
    if (!pixmap.isNull()) {
        i = -1;
        for (qsizetype k = 1; k < m_pictures.size(); ++k)
            if (m_pictures.at(k).cacheKey() == pixmap.cacheKey())
                i = k;
        if (i < 0) {
            if (m_pictures.size() > 0xffff)
                return;
            m_pictures.append(pixmap);
            i = m_pictures.size() - 1;
        }
    }
    Cell& x = cell(r, c);
    if (x.picture == i)
        return;
    x.picture = quint16(i);
    cellChanged(r, c, c);
}

// Fonts are built lazily per style index and cached until the base font changes or the grid is
// cleared. An empty family, a size of 0 or less, or a flag below 0 keeps the base font's value.
QFont FlexGridModel::styleFont(quint16 style) const {
    if (style == 0)
        return m_baseFont;
    const auto it = m_fontCache.constFind(style);
    if (it != m_fontCache.constEnd())
        return *it;
    const CellStyle& s = m_styles.at(style);
    QFont f = m_baseFont;
    if (!s.fontName.isEmpty())
        f.setFamily(s.fontName);
    if (s.fontSize > 0)
        f.setPointSizeF(s.fontSize);
    if (s.bold >= 0)
        f.setBold(s.bold);
    if (s.italic >= 0)
        f.setItalic(s.italic);
    if (s.underline >= 0)
        f.setUnderline(s.underline);
    m_fontCache.insert(style, f);
    return f;
}

// Holds the base font and then one font per stored format, in index order. The list can contain
// equal fonts.
QList<QFont> FlexGridModel::usedFonts() const {
    QList<QFont> out{m_baseFont};
    for (qsizetype i = 1; i < m_styles.size(); ++i)
        out.append(styleFont(quint16(i)));
    return out;
}

void FlexGridModel::setColAlignment(int c, int alignment) {
    // at() throws std::out_of_range for a bad column. Only the alignment role of a scrolling
    // column is refreshed, plus its header section.
    m_colAlign.at(c) = alignment;
    if (filling())
        return;
    if (c >= m_fixedCols && rowCount() > 0)
        emit dataChanged(index(0, c - m_fixedCols), index(rowCount() - 1, c - m_fixedCols),
                         {Qt::TextAlignmentRole});
    if (c >= m_fixedCols)
        emit headerDataChanged(Qt::Horizontal, c - m_fixedCols, c - m_fixedCols);
}

void FlexGridModel::setRowHeight(int r, int twips) {
    // Fixed-row heights decide which fixed rows headerData leaves out, so all horizontal sections
    // are refreshed.
    m_rowHeight.at(r) = twips;
    if (r < m_fixedRows && !filling() && columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void FlexGridModel::setBaseFont(const QFont& font) {
    m_baseFont = font;
    m_fontCache.clear();
}

int FlexGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows - m_fixedRows;
}

int FlexGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_cols - m_fixedCols;
}

QVariant FlexGridModel::cellData(int r, int c, int role) const {
    const Cell& x = cell(r, c);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_texts[x.text];
    case Qt::FontRole:
        // The plain style yields no font, so the view's own font applies; invalid colours likewise
        // yield no brush.
        return x.style ? QVariant(styleFont(x.style)) : QVariant();
    case Qt::ForegroundRole: {
        const QColor& fore = m_styles.at(x.style).fore;
        return fore.isValid() ? QVariant(QBrush(fore)) : QVariant();
    }
    case Qt::BackgroundRole: {
        const QColor& back = m_styles.at(x.style).back;
        return back.isValid() ? QVariant(QBrush(back)) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return QVariant(alignmentFlags(m_colAlign[c], m_texts[x.text]));
    case PictureRole:
        return x.picture ? QVariant(m_pictures.at(x.picture)) : QVariant();
    default:
        return {};
    }
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    // Model positions are offset by the fixed counts to reach grid cells.
    return cellData(index.row() + m_fixedRows, index.column() + m_fixedCols, role);
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // A header stands for the fixed cells across it; fixed rows or columns of
    // size 0 are hidden and left out.
    const bool across = orientation == Qt::Horizontal;
    // Horizontally, section s is grid column s + fixedCols, and its text joins the fixed rows'
    // texts with line breaks. With 2 fixed rows and row 0 of height 0, only row 1's text shows.
    const int count = across ? m_fixedRows : m_fixedCols;
    const int line = section + (across ? m_fixedCols : m_fixedRows);
    if (line >= (across ? m_cols : m_rows))
        return {};
    QStringList texts;
    int first = -1;
    for (int k = 0; k < count; ++k) {
        const int r = across ? k : line;
        const int c = across ? line : k;
        if ((across ? m_rowHeight[k] : m_colWidth[k]) == 0)
            continue;
        if (first < 0)
            first = k;
        texts << text(r, c);
    }
    if (first < 0)
        return {};
    if (role == Qt::DisplayRole)
        return texts.join(across ? QLatin1Char('\n') : QLatin1Char(' '));
    // Roles other than display take the format of the first visible fixed cell.
    return cellData(across ? first : line, across ? line : first, role);
}
