/*
 * Holds one sheet in memory. Cells live in m_rows, one vector per row kept sorted by column. Each
 * Slot stores a kind, a number or an index into m_texts, a format index into m_formats, and its
 * border edges. textId and formatId intern texts and formats, so equal ones share one id. A format
 * change is made by laying the change over a cell's current format and interning the result.
 * Column settings, merges and row heights are kept apart from the cells, and styleOf combines
 * column format, cell format and default font when a style is read. Changes pass
 * requireUnprotected first, block changes requireCellBlock too, and refusals throw ProgramError.
 */
#include "platform/Workbook.h"

#include "platform/NumberText.h"
#include "platform/ProgramError.h"
#include "platform/WorkbookCode.h"
#include "platform/WorkbookTemplate.h"

#include <algorithm>
#include <cmath>

namespace {

// Each refusal of the sheet is thrown as a ProgramError carrying codeOf(code) with its
// description.
[[noreturn]] void fail(WorkbookCode code, const QString& description) {
    throw ProgramError(description, codeOf(code));
}

// A text that reads wholly as a decimal number: blanks around it, a sign, digits
// with at most one point, an exponent. Grouping, currency and dates stay text,
// and so do numbers of more than 15 significant digits (account numbers), which
// a double could not hold without changing them.
std::optional<double> numberOfText(const QString& text) {
    qsizetype b = 0, e = text.size();
    // Only spaces are trimmed, so a tab or line break left around the digits makes the text stay
    // text.
    while (b < e && text.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && text.at(e - 1) == QLatin1Char(' '))
        --e;
    qsizetype i = b;
    auto digit = [&](qsizetype k) {
        return k < e && text.at(k) >= QLatin1Char('0') && text.at(k) <= QLatin1Char('9');
    };
    // The sign is remembered for the fast path; the full parse reads it from the text again.
    const bool negative = i < e && text.at(i) == QLatin1Char('-');
    if (i < e && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    // Significant digits: from the first non-zero digit to the last.
    int digits = 0, sigFirst = -1, sigLast = -1, decimals = 0;
    qint64 whole = 0; // every digit, while there are at most 18
    // Counts digits on both sides of the point together. In "0.00120" there are 6 digits, the
    // first non-zero is digit 3 and the last is digit 4, which gives 2 significant digits.
    auto mantissaDigits = [&] {
        while (digit(i)) {
            if (text.at(i) != QLatin1Char('0')) {
                if (sigFirst < 0)
                    sigFirst = digits;
                sigLast = digits;
            }
            // Past 18 digits `whole` stops growing, and the fast path below then requires digits
            // <= 18, so it never uses a cut value or overflows qint64.
            if (digits < 18)
                whole = whole * 10 + (text.at(i).unicode() - '0');
            ++digits;
            ++i;
        }
    };
    mantissaDigits();
    const int integerDigits = digits;
    const bool point = i < e && text.at(i) == QLatin1Char('.');
    if (point) {
        ++i;
        mantissaDigits();
        decimals = digits - integerDigits;
    }
    // An empty text, or a sign or point with no digit, is not a number.
    if (digits == 0)
        return std::nullopt;
    const bool exponent =
        i < e && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'));
    if (exponent) {
        ++i;
        if (i < e && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
            ++i;
        // An "e" needs at least one digit after its optional sign: "1e" and "1e+" stay text.
        if (!digit(i))
            return std::nullopt;
        while (digit(i))
            ++i;
    }
    if (i != e)
        return std::nullopt;
    // Zeros before the first and after the last non-zero digit are not counted.
    // "1000000000000000000" has 1 significant digit and is a number, while "1234567890123456" has
    // 16 and stays text.
    if (sigFirst >= 0 && sigLast - sigFirst + 1 > 15)
        return std::nullopt;
    // The fast path needs digits before the point and some after it if there is a point, so "1."
    // and ".5" take the full parse. It also needs no exponent, a mantissa within 2^53 and at most
    // 22 decimals. For "12.50": whole 1250, decimals 2, and 1250 / 1e2 gives 12.5.
    if (!exponent && integerDigits > 0 && (!point || decimals > 0) && digits <= 18 &&
        whole <= (qint64(1) << 53) && decimals <= 22) {
        // The plain decimals a sheet is filled with: the digits and the power
        // of ten are both exact doubles, so one division, rounded once, gives
        // the same double as a full parse.
        static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const double v = double(whole) / powers[decimals];
        return v == 0.0 ? 0.0 : (negative ? -v : v); // no negative zero
    }
    bool ok = false;
    // The full parse reads the trimmed text with its sign and exponent; a result that is not read
    // or not finite leaves the text as text.
    const double v = QStringView(text).mid(b, e - b).toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v == 0.0 ? 0.0 : v; // no negative zero
}

// Column width, in characters of the standard font, that shows `chars`
// characters of a font of this size.
double widthFor(qsizetype chars, const CellFont& font) {
    // Scales the character count by font size against size 11, adds a tenth for bold and 0.75 of
    // margin, rounds up to hundredths and caps at 255. Ten characters at size 11 in bold give 10 *
    // 1.1 + 0.75 = 11.75.
    double w = double(chars) * font.size / 11.0 * (font.bold ? 1.1 : 1.0) + 0.75;
    w = std::ceil(w * 100.0) / 100.0;
    return std::min(w, 255.0);
}

CellRange wholeColumns(const ColumnSpan& columns) {
    // Every row of the columns, so that column-wide settings pass the protection check as whole
    // columns.
    return CellRange(CellRef(1, columns.first), CellRef(CellAddress::MaxRow, columns.last));
}

} // namespace

Workbook::Workbook() = default;

Workbook Workbook::OpenTemplate(const QString& templateFileName) {
    return WorkbookTemplate::load(templateFileName);
}

void Workbook::setSheetName(const QString& name) {
    // A name of 1 to 31 characters with none of these seven characters is taken.
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    if (name.isEmpty() || name.size() > 31 ||
        std::any_of(name.begin(), name.end(), [](QChar c) { return forbidden.contains(c); }))
        fail(WorkbookCode::CellFormat, QStringLiteral("\"%1\" cannot be a sheet name.").arg(name));
    m_sheetName = name;
}

void Workbook::setDefaultFont(const QString& name, double size) {
    // The size test is written negated so that a NaN size fails too.
    if (name.isEmpty() || name.size() > 31 || !(size >= 1 && size <= 409))
        fail(WorkbookCode::CellFormat,
             QStringLiteral("\"%1\" size %2 is not a usable font.").arg(name).arg(size));
    m_defaultFont.name = name;
    m_defaultFont.size = size;
}

Workbook::Slot& Workbook::cellAt(const CellRef& cell) {
    // m_rows is indexed by the row number itself and grows to reach the row asked for.
    if (size_t(cell.row) >= m_rows.size())
        m_rows.resize(cell.row + 1);
    RowSlots& row = m_rows[cell.row];
    // Cells are nearly always put left to right: the new one goes at the end.
    if (row.empty() || row.back().col < cell.col) {
        // A new row reserves as many slots as the widest row so far, so rows filled like earlier
        // ones rarely grow again.
        if (row.capacity() == 0)
            row.reserve(m_widestRow);
        Slot& added = row.emplace_back();
        added.col = quint16(cell.col);
        m_widestRow = std::max(m_widestRow, row.size());
        return added;
    }
    // Otherwise a binary search over the sorted columns finds the cell, or the place to insert it
    // that keeps the order.
    auto it = std::lower_bound(row.begin(), row.end(), cell.col,
                               [](const Slot& s, int col) { return s.col < col; });
    if (it == row.end() || it->col != cell.col) {
        it = row.insert(it, Slot());
        it->col = quint16(cell.col);
        m_widestRow = std::max(m_widestRow, row.size());
    }
    return *it;
}

const Workbook::Slot* Workbook::find(const CellRef& cell) const {
    if (size_t(cell.row) >= m_rows.size())
        return nullptr;
    const RowSlots& row = m_rows[cell.row];
    const auto it = std::lower_bound(row.begin(), row.end(), cell.col,
                                     [](const Slot& s, int col) { return s.col < col; });
    return it == row.end() || it->col != cell.col ? nullptr : &*it;
}

// An empty slot reads as an invalid QVariant, the same as GetCell gives for a cell never made.
QVariant Workbook::valueOf(const Slot& slot) const {
    switch (slot.kind) {
    case Slot::Number:
        return QVariant(slot.number);
    case Slot::Text:
        return QVariant(m_texts[slot.text]);
    case Slot::Empty:
        break;
    }
    return QVariant();
}

quint32 Workbook::textId(const QString& text) {
    // Equal texts share one id, so a text written into thousands of cells is held once in m_texts.
    const auto it = m_textIds.constFind(text);
    if (it != m_textIds.constEnd())
        return it.value();
    const quint32 id = quint32(m_texts.size());
    m_texts.push_back(text);
    m_textIds.insert(text, id);
    return id;
}

quint32 Workbook::formatId(const CellFormat& format) {
    const auto it = m_formatIds.constFind(format);
    if (it != m_formatIds.constEnd())
        return it.value();
    const quint32 id = quint32(m_formats.size());
    m_formats.push_back(format);
    m_formatIds.insert(format, id);
    return id;
}

quint32 Workbook::overlaid(quint32 id, const CellFormat& over) {
    // The overlay is made on a copy, so the format with this id stays unchanged for every other
    // cell that uses it.
    CellFormat f = m_formats[id];
    f.overlay(over);
    return formatId(f);
}

bool Workbook::hasLineBreak(const Slot& slot) const {
    return slot.kind == Slot::Text && m_texts[slot.text].contains(QLatin1Char('\n'));
}

// Visits rows in order and each row's slots left to right, including slots whose kind is Empty.
void Workbook::forEachCell(const std::function<void(const CellRef&, const Cell&)>& visit) const {
    for (size_t r = 0; r < m_rows.size(); ++r)
        for (const Slot& slot : m_rows[r])
            visit(CellRef(int(r), slot.col), Cell{valueOf(slot), formatOf(slot), slot.edges});
}

void Workbook::requireUnprotected(const CellRange& area) const {
    // Any change is refused while the sheet is protected, whatever the area; the area only names
    // the cells in the message.
    if (m_protected)
        fail(WorkbookCode::SheetProtected,
             QStringLiteral("The sheet is protected: %1 cannot be changed.").arg(area.name()));
}

// Counts rows times columns in 64 bits; a block of more than MaxBlockCells cells is refused before
// any of its cells is made.
void Workbook::requireCellBlock(const CellRange& range) const {
    // Each cell of a block is held on its own; whole columns take column settings.
    if (qint64(range.last.row - range.first.row + 1) * (range.last.col - range.first.col + 1) >
        MaxBlockCells)
        fail(WorkbookCode::CellBlock,
             QStringLiteral("%1 holds too many cells for cell formatting.").arg(range.name()));
}

void Workbook::PutCell(const CellRef& cell, const QString& text) {
    requireUnprotected(CellRange(cell, cell));
    // The length is checked on the text as given, before CRLF pairs shrink to single line breaks.
    if (text.size() > MaxTextLength)
        fail(WorkbookCode::CellValue,
             QStringLiteral("The text for cell %1 is longer than a cell holds.").arg(cell.name()));
    QString value = text;
    // CRLF and a lone CR both become LF: "a\r\nb\rc" is stored as "a\nb\nc".
    if (value.contains(QLatin1Char('\r'))) {
        value.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        value.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    Slot& c = cellAt(cell);
    // An empty text empties the cell but keeps its format and edges.
    if (value.isEmpty()) {
        c.kind = Slot::Empty;
        return;
    }
    // A cell or column whose number format is "@" keeps digits as text. Otherwise a text that
    // reads wholly as a number is stored as that number, so "0012" becomes 12.
    const std::optional<double> number =
        isTextFormat(cell.col, c) ? std::nullopt : numberOfText(value);
    if (number) {
        c.kind = Slot::Number;
        c.number = *number;
    } else {
        const quint32 id = textId(value);
        // Looked up again: a new text may not move the cell, but stay safe.
        Slot& again = cellAt(cell);
        again.kind = Slot::Text;
        again.text = id;
    }
}

void Workbook::PutCell(const CellRef& cell, double number) {
    requireUnprotected(CellRange(cell, cell));
    if (!std::isfinite(number))
        fail(WorkbookCode::CellValue,
             QStringLiteral("Cell %1 cannot hold a number that is not finite.").arg(cell.name()));
    Slot& c = cellAt(cell);
    c.kind = Slot::Number;
    // A negative zero is stored as 0.
    c.number = number == 0.0 ? 0.0 : number;
}

QVariant Workbook::GetCell(const CellRef& cell) const {
    const Slot* slot = find(cell);
    return slot ? valueOf(*slot) : QVariant();
}

void Workbook::SetCellFont(const CellRef& cell, FontAttribute attribute, const QVariant& value) {
    requireUnprotected(CellRange(cell, cell));
    // Only the one attribute is set in f, so laying it over keeps the cell's other format
    // settings.
    CellFormat f;
    switch (attribute) {
    case FontAttribute::Name: {
        const QString name = value.toString();
        if (name.isEmpty() || name.size() > 31)
            fail(WorkbookCode::CellFormat, QStringLiteral("\"%1\" is not a font name.").arg(name));
        f.fontName = name;
        break;
    }
    case FontAttribute::Size: {
        bool ok = false;
        const double size = value.toDouble(&ok);
        if (!ok || !(size >= 1 && size <= 409))
            fail(WorkbookCode::CellFormat,
                 QStringLiteral("\"%1\" is not a font size.").arg(value.toString()));
        f.fontSize = size;
        break;
    }
    case FontAttribute::Bold:
        f.bold = value.toBool();
        break;
    case FontAttribute::Underline:
        f.underline = value.toBool();
        break;
    }
    // cellAt makes a missing cell first, so a font set on an empty cell still creates a slot that
    // holds the format.
    const quint32 id = overlaid(cellAt(cell).format, f);
    cellAt(cell).format = id;
}

CellFont Workbook::cellFont(const CellRef& cell) const {
    return cellStyle(cell).font;
}

void Workbook::FrameCell(const CellRef& cell) {
    BorderAround(CellRange(cell, cell));
}

void Workbook::BorderAround(const CellRange& range) {
    requireUnprotected(range);
    requireCellBlock(range);
    // Only cells for which outerEdges is non-zero are made or touched, and their edges are added
    // to, not replaced.
    for (int r = range.first.row; r <= range.last.row; ++r)
        for (int c = range.first.col; c <= range.last.col; ++c)
            if (const int edges = range.outerEdges(r, c))
                cellAt(CellRef(r, c)).edges |= quint8(edges);
}

void Workbook::FrameCells(const CellRange& range) {
    requireUnprotected(range);
    requireCellBlock(range);
    // Unlike BorderAround, every cell of the block gets every edge, replacing the edges it had.
    for (int r = range.first.row; r <= range.last.row; ++r)
        for (int c = range.first.col; c <= range.last.col; ++c)
            cellAt(CellRef(r, c)).edges = quint8(AllEdges);
}

// A cell never made reads as NoEdge.
int Workbook::cellEdges(const CellRef& cell) const {
    const Slot* slot = find(cell);
    return slot ? int(slot->edges) : int(NoEdge);
}

void Workbook::SetCellFormat(const CellRange& range, const CellFormat& format) {
    requireUnprotected(range);
    requireCellBlock(range);
    // Most cells of a block share a format: each is laid over once.
    QHash<quint32, quint32> done;
    for (int r = range.first.row; r <= range.last.row; ++r)
        for (int c = range.first.col; c <= range.last.col; ++c) {
            const quint32 id = cellAt(CellRef(r, c)).format;
            auto it = done.constFind(id);
            // For 10,000 cells sharing one format, overlaid runs once and the rest reuse its
            // result.
            if (it == done.constEnd())
                it = done.insert(id, overlaid(id, format));
            cellAt(CellRef(r, c)).format = it.value();
        }
}

void Workbook::SetNumberFormat(const CellRange& range, const QString& format) {
    CellFormat f;
    f.numberFormat = format;
    SetCellFormat(range, f);
}

void Workbook::SetColumnNumberFormat(const ColumnSpan& columns, const QString& format) {
    CellFormat f;
    f.numberFormat = format;
    // The columns take the format, and each of their cells with a number format of its own loses
    // it, so the column's format shows through in styleOf.
    SetColumnFormat(columns, f);
    QHash<quint32, quint32> done;
    for (RowSlots& row : m_rows)
        for (Slot& cell : row) {
            if (cell.col < columns.first || cell.col > columns.last ||
                !m_formats[cell.format].numberFormat)
                continue;
            auto it = done.constFind(cell.format);
            if (it == done.constEnd()) {
                CellFormat without = m_formats[cell.format];
                without.numberFormat.reset();
                // Cells that shared a format share the stripped result as well.
                it = done.insert(cell.format, formatId(without));
            }
            cell.format = it.value();
        }
}

void Workbook::SetColumnFormat(const ColumnSpan& columns, const CellFormat& format) {
    requireUnprotected(wholeColumns(columns));
    for (int c = columns.first; c <= columns.last; ++c)
        m_columns[c].format.overlay(format);
}

bool Workbook::isTextFormat(int col, const Slot& cell) const {
    const CellFormat& format = formatOf(cell);
    // A cell's own number format decides alone; the column's counts only when the cell has none.
    if (format.numberFormat)
        return *format.numberFormat == QLatin1String("@");
    const auto it = m_columns.find(col);
    return it != m_columns.end() && it->second.format.numberFormat &&
           *it->second.format.numberFormat == QLatin1String("@");
}

CellStyle Workbook::styleOf(int col, const Slot* cell) const {
    CellFormat f;
    // The column format goes under the cell's own format, and the default font and fixed defaults
    // fill whatever neither sets.
    if (const auto it = m_columns.find(col); it != m_columns.end())
        f = it->second.format;
    if (cell)
        f.overlay(formatOf(*cell));
    CellStyle s;
    s.font.name = f.fontName.value_or(m_defaultFont.name);
    s.font.size = f.fontSize.value_or(m_defaultFont.size);
    s.font.bold = f.bold.value_or(false);
    s.font.underline = f.underline.value_or(false);
    s.numberFormat = f.numberFormat.value_or(QStringLiteral("General"));
    s.wrap = f.wrap.value_or(false);
    s.align = f.align.value_or(HAlign::General);
    s.valign = f.valign.value_or(VAlign::Bottom);
    s.edges = cell ? int(cell->edges) : int(NoEdge);
    // Several lines in one cell only show as lines when the text wraps.
    if (cell && hasLineBreak(*cell))
        s.wrap = true;
    return s;
}

CellStyle Workbook::cellStyle(const CellRef& cell) const {
    return styleOf(cell.col, find(cell));
}

void Workbook::MergeCells(const CellRange& range) {
    requireUnprotected(range);
    // A single cell is no merge and is passed over, though a protected sheet still refuses it
    // above.
    if (range.first == range.last)
        return;
    requireCellBlock(range);
    // A range overlapping any merge already made is refused, so the merges never overlap one
    // another.
    for (const CellRange& m : std::as_const(m_merges))
        if (m.intersects(range))
            fail(WorkbookCode::CellBlock,
                 QStringLiteral("%1 overlaps the merged cells %2.").arg(range.name(), m.name()));
    m_merges.append(range);
}

void Workbook::SetColumnWidth(const ColumnSpan& columns, double width) {
    requireUnprotected(wholeColumns(columns));
    if (!(width >= 0 && width <= 255))
        fail(WorkbookCode::CellFormat, QStringLiteral("%1 is not a column width.").arg(width));
    for (int c = columns.first; c <= columns.last; ++c) {
        // Width 0 hides the column and leaves any width set before it untouched; ColumnWidth then
        // reads 0.
        if (width == 0)
            m_columns[c].hidden = true;
        else
            m_columns[c].width = width;
    }
}

// A column never set has DefaultColumnWidth.
double Workbook::ColumnWidth(int col) const {
    const auto it = m_columns.find(col);
    if (it == m_columns.end())
        return DefaultColumnWidth;
    return it->second.hidden ? 0.0 : it->second.width.value_or(DefaultColumnWidth);
}

void Workbook::HideColumn(const ColumnSpan& columns) {
    SetColumnWidth(columns, 0);
}

bool Workbook::isColumnHidden(int col) const {
    const auto it = m_columns.find(col);
    return it != m_columns.end() && it->second.hidden;
}

QString Workbook::displayText(const QVariant& value, const CellStyle& style) const {
    // Texts and empty cells are shown as they stand.
    if (value.typeId() != QMetaType::Double)
        return value.toString();
    // Fixed decimals as the number format gives them, else the plain number.
    const QString& fmt = style.numberFormat;
    const qsizetype point = fmt.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        // Counts the 0 and # signs right after the first point: "#,##0.00" gives 2 decimals, so
        // 1234.5 shows as "1234.50".
        int decimals = 0;
        for (qsizetype i = point + 1;
             i < fmt.size() && (fmt.at(i) == QLatin1Char('0') || fmt.at(i) == QLatin1Char('#'));
             ++i)
            ++decimals;
        return QString::number(value.toDouble(), 'f', decimals);
    }
    return NumberText(value.toDouble());
}

void Workbook::AutoFitColumns(const ColumnSpan& columns) {
    requireUnprotected(wholeColumns(columns));
    std::map<int, double> widths;
    for (size_t r = 0; r < m_rows.size(); ++r)
        for (const Slot& cell : m_rows[r]) {
            const int col = cell.col;
            if (col < columns.first || col > columns.last || cell.kind == Slot::Empty)
                continue;
            const int row = int(r);
            // Cells inside any merge are left out of the width.
            if (std::any_of(m_merges.begin(), m_merges.end(),
                            [&](const CellRange& m) { return m.contains(row, col); }))
                continue;
            const CellStyle style = styleOf(col, &cell);
            qsizetype longest = 0;
            // The longest line of the text counts, as shown under the number format: 12.5 under
            // "0.00" is measured as "12.50", 5 characters.
            for (const QString& line : displayText(valueOf(cell), style).split(QLatin1Char('\n')))
                longest = std::max(longest, line.size());
            double& w = widths[col];
            w = std::max(w, widthFor(longest, style.font));
        }
    // A hidden column gets no width and stays hidden; a column with no filled cell in the span
    // keeps its width.
    for (const auto& [col, width] : widths)
        if (!isColumnHidden(col))
            m_columns[col].width = width;
}

void Workbook::AutoFitUsedColumns() {
    if (const auto used = usedRange())
        AutoFitColumns(ColumnSpan(used->first.col, used->last.col));
}

std::optional<CellRange> Workbook::usedRange() const {
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    for (size_t r = 0; r < m_rows.size(); ++r)
        for (const Slot& cell : m_rows[r]) {
            if (cell.isBlank())
                continue;
            const int row = int(r), col = cell.col;
            // r1 stays 0 until the first non-blank cell sets all four bounds to its own row and
            // column.
            if (r1 == 0) {
                r1 = r2 = row;
                c1 = c2 = col;
            }
            r1 = std::min(r1, row);
            r2 = std::max(r2, row);
            c1 = std::min(c1, col);
            c2 = std::max(c2, col);
        }
    if (r1 == 0)
        return std::nullopt;
    return CellRange(CellRef(r1, c1), CellRef(r2, c2));
}

void Workbook::SetRowHeight(int row, double points) {
    const CellRef ref(row, 1); // checks the row
    requireUnprotected(CellRange(ref, CellRef(row, CellAddress::MaxColumn)));
    // A NaN height fails the negated test as well.
    if (!(points >= 0 && points <= 409))
        fail(WorkbookCode::CellFormat, QStringLiteral("%1 is not a row height.").arg(points));
    m_rowHeights[row] = points;
}

std::optional<double> Workbook::rowHeight(int row) const {
    const auto it = m_rowHeights.find(row);
    return it == m_rowHeights.end() ? std::nullopt : std::optional<double>(it->second);
}

void Workbook::Protect(const QString& password) {
    // Protecting an already protected sheet replaces its password.
    m_protected = true;
    m_password = password;
}

void Workbook::Unprotect(const QString& password) {
    if (!m_protected)
        return;
    // A sheet protected with an empty password opens with any password; otherwise only the same
    // password opens it.
    if (!m_password.isEmpty() && password != m_password)
        fail(WorkbookCode::WrongPassword,
             QStringLiteral("The worksheet password is not correct; the sheet stays protected."));
    m_protected = false;
    m_password.clear();
}
