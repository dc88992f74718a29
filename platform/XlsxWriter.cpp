#include "platform/XlsxWriter.h"

#include "platform/DbError.h"
#include "platform/WorkbookCode.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <map>
#include <xlsxwriter.h>

namespace {

[[noreturn]] void fail(const QString& description, WorkbookCode code = WorkbookCode::WriteFailed) {
    throw DbError(DbError::General, description, codeOf(code));
}

void check(lxw_error err, const QString& what) {
    if (err != LXW_NO_ERROR)
        fail(QStringLiteral("The workbook could not be written (%1): %2.")
                 .arg(what, QString::fromUtf8(lxw_strerror(err))));
}

uint8_t horizontal(HAlign a) {
    switch (a) {
    case HAlign::Left:
        return LXW_ALIGN_LEFT;
    case HAlign::Center:
        return LXW_ALIGN_CENTER;
    case HAlign::Right:
        return LXW_ALIGN_RIGHT;
    case HAlign::General:
        break;
    }
    return LXW_ALIGN_NONE;
}

uint8_t vertical(VAlign a) {
    switch (a) {
    case VAlign::Top:
        return LXW_ALIGN_VERTICAL_TOP;
    case VAlign::Center:
        return LXW_ALIGN_VERTICAL_CENTER;
    case VAlign::Bottom:
        break;
    }
    return LXW_ALIGN_VERTICAL_BOTTOM;
}

} // namespace

// One libxlsxwriter workbook being written; freed unwritten if anything fails.
class XlsxWriter::Output {
public:
    explicit Output(const QString& path) : m_wb(workbook_new(QFile::encodeName(path).constData())) {
        if (!m_wb)
            fail(QStringLiteral("The workbook \"%1\" could not be created.")
                     .arg(QDir::toNativeSeparators(path)));
    }
    ~Output() {
        if (m_wb)
            lxw_workbook_free(m_wb);
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    lxw_workbook* book() { return m_wb; }

    lxw_format* format(const CellStyle& s) {
        if (const auto it = m_formats.constFind(s); it != m_formats.constEnd())
            return it.value();
        lxw_format* f = workbook_add_format(m_wb);
        format_set_font_name(f, s.font.name.toUtf8().constData());
        format_set_font_size(f, s.font.size);
        if (s.font.bold)
            format_set_bold(f);
        if (s.font.underline)
            format_set_underline(f, LXW_UNDERLINE_SINGLE);
        if (s.numberFormat != QLatin1String("General"))
            format_set_num_format(f, s.numberFormat.toUtf8().constData());
        if (s.wrap)
            format_set_text_wrap(f);
        if (s.align != HAlign::General)
            format_set_align(f, horizontal(s.align));
        if (s.valign != VAlign::Bottom)
            format_set_align(f, vertical(s.valign));
        if (s.edges & LeftEdge)
            format_set_left(f, LXW_BORDER_THIN);
        if (s.edges & TopEdge)
            format_set_top(f, LXW_BORDER_THIN);
        if (s.edges & RightEdge)
            format_set_right(f, LXW_BORDER_THIN);
        if (s.edges & BottomEdge)
            format_set_bottom(f, LXW_BORDER_THIN);
        m_formats.insert(s, f);
        return f;
    }

    void close(const QString& path) {
        lxw_workbook* wb = m_wb;
        m_wb = nullptr; // workbook_close frees it, whatever it returns
        check(workbook_close(wb), QDir::toNativeSeparators(path));
    }

private:
    lxw_workbook* m_wb;
    QHash<CellStyle, lxw_format*> m_formats;
};

namespace {

void writeValue(lxw_worksheet* ws, int row, int col, const QVariant& value, lxw_format* f,
                const QString& where) {
    if (value.typeId() == QMetaType::Double)
        check(
            worksheet_write_number(ws, lxw_row_t(row - 1), lxw_col_t(col - 1), value.toDouble(), f),
            where);
    else if (value.isValid())
        check(worksheet_write_string(ws, lxw_row_t(row - 1), lxw_col_t(col - 1),
                                     value.toString().toUtf8().constData(), f),
              where);
    else
        check(worksheet_write_blank(ws, lxw_row_t(row - 1), lxw_col_t(col - 1), f), where);
}

void writePage(lxw_worksheet* ws, const PageSetup& p) {
    if (p.orientation == PageSetup::Orientation::Landscape)
        worksheet_set_landscape(ws);
    else if (p.orientation == PageSetup::Orientation::Portrait)
        worksheet_set_portrait(ws);
    if (p.paper > 0)
        worksheet_set_paper(ws, uint8_t(p.paper));
    if (p.fitToWidth)
        worksheet_fit_to_pages(ws, 1, 0);
    if (p.repeatFirstRow > 0)
        check(worksheet_repeat_rows(ws, lxw_row_t(p.repeatFirstRow - 1),
                                    lxw_row_t(p.repeatLastRow - 1)),
              QStringLiteral("print titles"));
    if (p.margins)
        worksheet_set_margins(ws, p.margins->left, p.margins->right, p.margins->top,
                              p.margins->bottom);
}

} // namespace

// A merged area shows as one cell: the top-left cell's value and style, and
// one outline made of the edges set on the area's top-left and border cells.
void XlsxWriter::writeMerge(lxw_worksheet* ws, Output& out, const Workbook& book,
                            const CellRange& m) {
    int outline = book.cellEdges(m.first);
    for (int r = m.first.row; r <= m.last.row; ++r) {
        for (int c = m.first.col; c <= m.last.col; ++c) {
            outline |= book.cellEdges(CellRef(r, c)) & m.outerEdges(r, c);
        }
    }
    CellStyle base = book.cellStyle(m.first);
    base.edges = NoEdge;
    check(worksheet_merge_range(ws, lxw_row_t(m.first.row - 1), lxw_col_t(m.first.col - 1),
                                lxw_row_t(m.last.row - 1), lxw_col_t(m.last.col - 1), "",
                                out.format(base)),
          m.name());
    for (int r = m.first.row; r <= m.last.row; ++r) {
        for (int c = m.first.col; c <= m.last.col; ++c) {
            CellStyle s = base;
            s.edges = outline & m.outerEdges(r, c);
            const bool first = r == m.first.row && c == m.first.col;
            writeValue(ws, r, c, first ? book.GetCell(m.first) : QVariant(), out.format(s),
                       m.name());
        }
    }
}

void XlsxWriter::write(const Workbook& book, const QString& path) {
    Output out(path);
    lxw_worksheet* ws = workbook_add_worksheet(out.book(), book.sheetName().toUtf8().constData());
    if (!ws)
        fail(QStringLiteral("The sheet \"%1\" could not be added.").arg(book.sheetName()));

    for (const auto& [col, column] : book.columns()) {
        lxw_row_col_options opt{};
        opt.hidden = column.hidden ? 1 : 0;
        lxw_format* f = column.format.isEmpty() ? nullptr : out.format(book.styleOf(col, nullptr));
        check(worksheet_set_column_opt(ws, lxw_col_t(col - 1), lxw_col_t(col - 1),
                                       column.width.value_or(Workbook::DefaultColumnWidth), f,
                                       &opt),
              QStringLiteral("column ") + CellAddress::columnLetters(col));
    }
    for (const auto& [row, height] : book.rowHeights())
        check(worksheet_set_row(ws, lxw_row_t(row - 1), height, nullptr),
              QStringLiteral("row ") + QString::number(row));

    const QList<CellRange>& merges = book.mergedRanges();
    for (const CellRange& m : merges)
        writeMerge(ws, out, book, m);

    for (const auto& [key, cell] : book.cells()) {
        const CellRef ref = Workbook::refOf(key);
        if (std::any_of(merges.begin(), merges.end(),
                        [&](const CellRange& m) { return m.contains(ref.row, ref.col); }))
            continue;
        if (!cell.value.isValid() && cell.format.isEmpty() && cell.edges == NoEdge)
            continue;
        writeValue(ws, ref.row, ref.col, cell.value, out.format(book.styleOf(ref.col, &cell)),
                   ref.name());
    }

    writePage(ws, book.pageSetup());
    if (book.ProtectContents()) {
        // All options off: libxlsxwriter then locks drawing objects and
        // scenarios along with the contents (its flags mean "allow").
        lxw_protection opt{};
        const QByteArray pw = book.m_password.toUtf8();
        worksheet_protect(ws, pw.isEmpty() ? nullptr : pw.constData(), &opt);
    }
    out.close(path);
}

QString XlsxWriter::writeNew(const Workbook& book, const QString& folder) {
    const QString shownFolder = QDir::toNativeSeparators(folder);
    if (!QFileInfo(folder).isDir()) {
        if (!QDir().mkpath(folder))
            fail(QStringLiteral("The exports folder \"%1\" could not be created.").arg(shownFolder),
                 WorkbookCode::ExportsFolder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
    }
    const QDir dir(folder);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString path;
    for (int n = 1; path.isEmpty(); ++n) {
        const QString candidate =
            dir.filePath(book.templateName() + QLatin1Char('-') + stamp + QLatin1Char('-') +
                         QString::number(n) + QStringLiteral(".xlsx"));
        const QFileInfo info(candidate);
        if (info.exists() || info.isSymLink())
            continue;
        // Claimed before writing, so two exports can never share a name.
        QFile claim(candidate);
        if (!claim.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (QFileInfo::exists(candidate))
                continue;
            fail(QStringLiteral("No file could be made in the exports folder \"%1\": %2.")
                     .arg(shownFolder, claim.errorString()),
                 WorkbookCode::ExportsFolder);
        }
        claim.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        path = candidate;
    }
    try {
        write(book, path);
    } catch (...) {
        QFile::remove(path);
        throw;
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    return path;
}
