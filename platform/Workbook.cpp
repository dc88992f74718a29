#include "platform/Workbook.h"

#include "platform/DbError.h"
#include "platform/NumberText.h"
#include "platform/WorkbookCode.h"
#include "platform/WorkbookTemplate.h"

#include <algorithm>
#include <cmath>

namespace {

[[noreturn]] void fail(WorkbookCode code, const QString& description) {
    throw DbError(DbError::General, description, codeOf(code));
}

// A text that reads wholly as a decimal number: blanks around it, a sign, digits
// with at most one point, an exponent. Grouping, currency and dates stay text,
// and so do numbers of more than 15 significant digits (account numbers), which
// a double could not hold without changing them.
std::optional<double> numberOfText(const QString& text) {
    qsizetype b = 0, e = text.size();
    while (b < e && text.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && text.at(e - 1) == QLatin1Char(' '))
        --e;
    qsizetype i = b;
    auto digit = [&](qsizetype k) {
        return k < e && text.at(k) >= QLatin1Char('0') && text.at(k) <= QLatin1Char('9');
    };
    if (i < e && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    // Significant digits: from the first non-zero digit to the last.
    int digits = 0, sigFirst = -1, sigLast = -1;
    auto mantissaDigits = [&] {
        while (digit(i)) {
            if (text.at(i) != QLatin1Char('0')) {
                if (sigFirst < 0)
                    sigFirst = digits;
                sigLast = digits;
            }
            ++digits;
            ++i;
        }
    };
    mantissaDigits();
    if (i < e && text.at(i) == QLatin1Char('.')) {
        ++i;
        mantissaDigits();
    }
    if (digits == 0)
        return std::nullopt;
    if (i < e && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        ++i;
        if (i < e && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
            ++i;
        if (!digit(i))
            return std::nullopt;
        while (digit(i))
            ++i;
    }
    if (i != e)
        return std::nullopt;
    if (sigFirst >= 0 && sigLast - sigFirst + 1 > 15)
        return std::nullopt;
    bool ok = false;
    const double v = QStringView(text).mid(b, e - b).toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v == 0.0 ? 0.0 : v; // no negative zero
}

// Column width, in characters of the standard font, that shows `chars`
// characters of a font of this size.
double widthFor(qsizetype chars, const CellFont& font) {
    double w = double(chars) * font.size / 11.0 * (font.bold ? 1.1 : 1.0) + 0.75;
    w = std::ceil(w * 100.0) / 100.0;
    return std::min(w, 255.0);
}

CellRange wholeColumns(const ColumnSpan& columns) {
    return CellRange(CellRef(1, columns.first), CellRef(CellAddress::MaxRow, columns.last));
}

} // namespace

Workbook::Workbook() = default;

Workbook Workbook::OpenTemplate(const QString& templateFileName) {
    return WorkbookTemplate::load(templateFileName);
}

void Workbook::setSheetName(const QString& name) {
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    if (name.isEmpty() || name.size() > 31 ||
        std::any_of(name.begin(), name.end(), [](QChar c) { return forbidden.contains(c); }))
        fail(WorkbookCode::CellFormat, QStringLiteral("\"%1\" cannot be a sheet name.").arg(name));
    m_sheetName = name;
}

void Workbook::setDefaultFont(const QString& name, double size) {
    if (name.isEmpty() || name.size() > 31 || !(size >= 1 && size <= 409))
        fail(WorkbookCode::CellFormat,
             QStringLiteral("\"%1\" size %2 is not a usable font.").arg(name).arg(size));
    m_defaultFont.name = name;
    m_defaultFont.size = size;
}

qint64 Workbook::keyOf(const CellRef& cell) {
    return qint64(cell.row) * 32768 + cell.col;
}

CellRef Workbook::refOf(qint64 key) {
    return CellRef(int(key / 32768), int(key % 32768));
}

Workbook::Cell& Workbook::cellAt(const CellRef& cell) {
    return m_cells[keyOf(cell)];
}

void Workbook::requireUnprotected(const CellRange& area) const {
    if (m_protected)
        fail(WorkbookCode::SheetProtected,
             QStringLiteral("The sheet is protected: %1 cannot be changed.").arg(area.name()));
}

void Workbook::requireCellBlock(const CellRange& range) const {
    // Each cell of a block is held on its own; whole columns take column settings.
    if (qint64(range.last.row - range.first.row + 1) * (range.last.col - range.first.col + 1) >
        MaxBlockCells)
        fail(WorkbookCode::CellBlock,
             QStringLiteral("%1 holds too many cells for cell formatting.").arg(range.name()));
}

void Workbook::PutCell(const CellRef& cell, const QString& text) {
    requireUnprotected(CellRange(cell, cell));
    if (text.size() > MaxTextLength)
        fail(WorkbookCode::CellValue,
             QStringLiteral("The text for cell %1 is longer than a cell holds.").arg(cell.name()));
    QString value = text;
    if (value.contains(QLatin1Char('\r'))) {
        value.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        value.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    Cell& c = cellAt(cell);
    if (value.isEmpty()) {
        c.value = QVariant();
        return;
    }
    const std::optional<double> number =
        isTextFormat(cell.col, c) ? std::nullopt : numberOfText(value);
    c.value = number ? QVariant(*number) : QVariant(value);
}

void Workbook::PutCell(const CellRef& cell, double number) {
    requireUnprotected(CellRange(cell, cell));
    if (!std::isfinite(number))
        fail(WorkbookCode::CellValue,
             QStringLiteral("Cell %1 cannot hold a number that is not finite.").arg(cell.name()));
    cellAt(cell).value = QVariant(number == 0.0 ? 0.0 : number);
}

QVariant Workbook::GetCell(const CellRef& cell) const {
    const auto it = m_cells.find(keyOf(cell));
    return it == m_cells.end() ? QVariant() : it->second.value;
}

void Workbook::SetCellFont(const CellRef& cell, FontAttribute attribute, const QVariant& value) {
    requireUnprotected(CellRange(cell, cell));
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
    cellAt(cell).format.overlay(f);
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
    for (int r = range.first.row; r <= range.last.row; ++r)
        for (int c = range.first.col; c <= range.last.col; ++c)
            if (const int edges = range.outerEdges(r, c))
                cellAt(CellRef(r, c)).edges |= edges;
}

void Workbook::FrameCells(const CellRange& range) {
    requireUnprotected(range);
    requireCellBlock(range);
    for (int r = range.first.row; r <= range.last.row; ++r)
        for (int c = range.first.col; c <= range.last.col; ++c)
            cellAt(CellRef(r, c)).edges = AllEdges;
}

int Workbook::cellEdges(const CellRef& cell) const {
    const auto it = m_cells.find(keyOf(cell));
    return it == m_cells.end() ? NoEdge : it->second.edges;
}

void Workbook::SetCellFormat(const CellRange& range, const CellFormat& format) {
    requireUnprotected(range);
    requireCellBlock(range);
    for (int r = range.first.row; r <= range.last.row; ++r)
        for (int c = range.first.col; c <= range.last.col; ++c)
            cellAt(CellRef(r, c)).format.overlay(format);
}

void Workbook::SetNumberFormat(const CellRange& range, const QString& format) {
    CellFormat f;
    f.numberFormat = format;
    SetCellFormat(range, f);
}

void Workbook::SetColumnNumberFormat(const ColumnSpan& columns, const QString& format) {
    CellFormat f;
    f.numberFormat = format;
    SetColumnFormat(columns, f);
    for (auto& [key, cell] : m_cells) {
        const int col = int(key % 32768);
        if (col >= columns.first && col <= columns.last)
            cell.format.numberFormat.reset();
    }
}

void Workbook::SetColumnFormat(const ColumnSpan& columns, const CellFormat& format) {
    requireUnprotected(wholeColumns(columns));
    for (int c = columns.first; c <= columns.last; ++c)
        m_columns[c].format.overlay(format);
}

bool Workbook::isTextFormat(int col, const Cell& cell) const {
    if (cell.format.numberFormat)
        return *cell.format.numberFormat == QLatin1String("@");
    const auto it = m_columns.find(col);
    return it != m_columns.end() && it->second.format.numberFormat &&
           *it->second.format.numberFormat == QLatin1String("@");
}

CellStyle Workbook::styleOf(int col, const Cell* cell) const {
    CellFormat f;
    if (const auto it = m_columns.find(col); it != m_columns.end())
        f = it->second.format;
    if (cell)
        f.overlay(cell->format);
    CellStyle s;
    s.font.name = f.fontName.value_or(m_defaultFont.name);
    s.font.size = f.fontSize.value_or(m_defaultFont.size);
    s.font.bold = f.bold.value_or(false);
    s.font.underline = f.underline.value_or(false);
    s.numberFormat = f.numberFormat.value_or(QStringLiteral("General"));
    s.wrap = f.wrap.value_or(false);
    s.align = f.align.value_or(HAlign::General);
    s.valign = f.valign.value_or(VAlign::Bottom);
    s.edges = cell ? cell->edges : NoEdge;
    // Several lines in one cell only show as lines when the text wraps.
    if (cell && cell->value.typeId() == QMetaType::QString &&
        cell->value.toString().contains(QLatin1Char('\n')))
        s.wrap = true;
    return s;
}

CellStyle Workbook::cellStyle(const CellRef& cell) const {
    const auto it = m_cells.find(keyOf(cell));
    return styleOf(cell.col, it == m_cells.end() ? nullptr : &it->second);
}

void Workbook::MergeCells(const CellRange& range) {
    requireUnprotected(range);
    if (range.first == range.last)
        return;
    requireCellBlock(range);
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
        if (width == 0)
            m_columns[c].hidden = true;
        else
            m_columns[c].width = width;
    }
}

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
    if (value.typeId() != QMetaType::Double)
        return value.toString();
    // Fixed decimals as the number format gives them, else the plain number.
    const QString& fmt = style.numberFormat;
    const qsizetype point = fmt.indexOf(QLatin1Char('.'));
    if (point >= 0) {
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
    for (const auto& [key, cell] : m_cells) {
        const int col = int(key % 32768);
        if (col < columns.first || col > columns.last || !cell.value.isValid())
            continue;
        const int row = int(key / 32768);
        if (std::any_of(m_merges.begin(), m_merges.end(),
                        [&](const CellRange& m) { return m.contains(row, col); }))
            continue;
        const CellStyle style = styleOf(col, &cell);
        qsizetype longest = 0;
        for (const QString& line : displayText(cell.value, style).split(QLatin1Char('\n')))
            longest = std::max(longest, line.size());
        double& w = widths[col];
        w = std::max(w, widthFor(longest, style.font));
    }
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
    for (const auto& [key, cell] : m_cells) {
        if (!cell.value.isValid() && cell.format.isEmpty() && cell.edges == NoEdge)
            continue;
        const int row = int(key / 32768), col = int(key % 32768);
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
    if (!(points >= 0 && points <= 409))
        fail(WorkbookCode::CellFormat, QStringLiteral("%1 is not a row height.").arg(points));
    m_rowHeights[row] = points;
}

std::optional<double> Workbook::rowHeight(int row) const {
    const auto it = m_rowHeights.find(row);
    return it == m_rowHeights.end() ? std::nullopt : std::optional<double>(it->second);
}

void Workbook::Protect(const QString& password) {
    m_protected = true;
    m_password = password;
}

void Workbook::Unprotect(const QString& password) {
    if (!m_protected)
        return;
    if (!m_password.isEmpty() && password != m_password)
        fail(WorkbookCode::WrongPassword,
             QStringLiteral("The worksheet password is not correct; the sheet stays protected."));
    m_protected = false;
    m_password.clear();
}
