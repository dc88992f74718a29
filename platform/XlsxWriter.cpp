/*
 * Writes a Workbook to an .xlsx file through libxlsxwriter. write() sets the column widths and
 * formats first, then walks the rows in order: each row's height, its plain cells, then the merged
 * areas that start on it. After that it writes page setup and protection, and closes the file.
 * Output owns the libxlsxwriter workbook and caches formats, both by style and by a packed
 * per-cell key, so equal styles share one format. writeNew() picks and claims a fresh numbered
 * name in the exports folder, writes there, removes the file if writing throws, and leaves a
 * finished export readable by its owner only.
 */
#include "platform/XlsxWriter.h"

#include "platform/ProgramError.h"
#include "platform/WorkbookCode.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <map>
#include <xlsxwriter.h>

namespace {

// Every failure in this file leaves through here as a ProgramError; the code is WriteFailed unless
// the caller gives another, as writeNew does for folder problems.
[[noreturn]] void fail(const QString& description, WorkbookCode code = WorkbookCode::WriteFailed) {
    throw ProgramError(description, codeOf(code));
}

// The message joins what was being written (a cell name, a column, "print titles" or the path)
// with libxlsxwriter's own text for the error.
[[noreturn]] void failWriting(lxw_error err, const QString& what) {
    fail(QStringLiteral("The workbook could not be written (%1): %2.")
             .arg(what, QString::fromUtf8(lxw_strerror(err))));
}

void check(lxw_error err, const QString& what) {
    if (err != LXW_NO_ERROR)
        failWriting(err, what);
}

// The same for a cell: its name is made only for the message.
void checkCell(lxw_error err, int row, int col) {
    if (err != LXW_NO_ERROR)
        failWriting(err, CellRef(row, col).name());
}

// HAlign::General maps to LXW_ALIGN_NONE, but format() never calls this for General, so the
// workbook's default alignment is left in place.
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

// Bottom falls through to LXW_ALIGN_VERTICAL_BOTTOM; format() skips Bottom anyway, so only Top and
// Center are ever set.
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
// Streamed, it keeps one row at a time, in a temporary file beside the
// workbook, and the rows must come in order.
class XlsxWriter::Output {
public:
    // The temporary folder is the target's own folder, so streamed row data stays beside the
    // workbook; m_tmpdir is a member so the buffer options.tmpdir points to lives as long as this
    // Output.
    Output(const QString& path, bool streamed)
        : m_tmpdir(QFile::encodeName(QFileInfo(path).absolutePath())) {
        lxw_workbook_options options{};
        options.constant_memory = streamed ? LXW_TRUE : LXW_FALSE;
        options.tmpdir = m_tmpdir.data();
        m_wb = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        if (!m_wb)
            fail(QStringLiteral("The workbook \"%1\" could not be created.")
                     .arg(QDir::toNativeSeparators(path)));
    }
    // Frees a workbook that close() never reached, for example after an exception mid-write;
    // close() nulls m_wb first, so nothing is freed twice.
    ~Output() {
        if (m_wb)
            lxw_workbook_free(m_wb);
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    lxw_workbook* book() { return m_wb; }

    // libxlsxwriter formats belong to the workbook, so each distinct CellStyle adds one format and
    // later equal styles reuse it. Only non-default properties are set: a "General" number format,
    // General alignment and Bottom alignment are left unset.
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
        // format_set_align is called a second time for the vertical part; the horizontal value set
        // above stays.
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

    // m_wb is cleared before the call, so the destructor leaves the workbook alone even when
    // check() throws.
    void close(const QString& path) {
        lxw_workbook* wb = m_wb;
        m_wb = nullptr; // workbook_close frees it, whatever it returns
        check(workbook_close(wb), QDir::toNativeSeparators(path));
    }

    // The written format of a cell held by the book: cells of one column
    // with one format, border and wrap share one, found without building
    // their style again.
    lxw_format* format(const Workbook& book, int col, const Workbook::Slot* cell) {
        // The key packs the column into the low 16 bits, the line-break flag into bit 16, the
        // edges from bit 17 and the format index from bit 21. Example: format 2, edges 5, no line
        // break, column 3 gives (2<<21)|(5<<17)|3 = 4849667. A column-wide default (no cell) sets
        // bit 63 instead.
        const quint64 key = cell ? (quint64(cell->format) << 21) | (quint64(cell->edges) << 17) |
                                       (quint64(book.hasLineBreak(*cell)) << 16) | quint64(col)
                                 : quint64(col) | (quint64(1) << 63);
        if (const auto it = m_cellFormats.constFind(key); it != m_cellFormats.constEnd())
            return it.value();
        lxw_format* f = format(book.styleOf(col, cell));
        m_cellFormats.insert(key, f);
        return f;
    }

private:
    QByteArray m_tmpdir;
    lxw_workbook* m_wb = nullptr;
    QHash<CellStyle, lxw_format*> m_formats;
    QHash<quint64, lxw_format*> m_cellFormats;
};

namespace {

// Rows and columns are 1-based here and 0-based in libxlsxwriter. A double becomes a number, any
// other valid value becomes its string, and an invalid one becomes a blank that still carries the
// format, so its borders show.
void writeValue(lxw_worksheet* ws, int row, int col, const QVariant& value, lxw_format* f) {
    const lxw_row_t r = lxw_row_t(row - 1);
    const lxw_col_t c = lxw_col_t(col - 1);
    if (value.typeId() == QMetaType::Double)
        checkCell(worksheet_write_number(ws, r, c, value.toDouble(), f), row, col);
    else if (value.isValid())
        checkCell(worksheet_write_string(ws, r, c, value.toString().toUtf8().constData(), f), row,
                  col);
    else
        checkCell(worksheet_write_blank(ws, r, c, f), row, col);
}

// Only what the page setup gives is written; anything else keeps libxlsxwriter's defaults.
// fitToWidth means one page wide and any number of pages tall (the 0).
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
    // The outline starts with every edge of the top-left cell. Each cell then adds its edges that
    // lie on the area's border. Example: in B2:D2, a bottom edge on C2 alone puts a bottom border
    // under B2, C2 and D2, so the line runs the whole width.
    int outline = book.cellEdges(m.first);
    for (int r = m.first.row; r <= m.last.row; ++r) {
        for (int c = m.first.col; c <= m.last.col; ++c) {
            outline |= book.cellEdges(CellRef(r, c)) & m.outerEdges(r, c);
        }
    }
    // The merge's own format carries no border; the borders come from the per-cell formats written
    // below.
    CellStyle base = book.cellStyle(m.first);
    base.edges = NoEdge;
    // The merge is written with an empty string; the loop below then rewrites every cell of the
    // area with its value or a blank and its share of the outline.
    check(worksheet_merge_range(ws, lxw_row_t(m.first.row - 1), lxw_col_t(m.first.col - 1),
                                lxw_row_t(m.last.row - 1), lxw_col_t(m.last.col - 1), "",
                                out.format(base)),
          m.name());
    for (int r = m.first.row; r <= m.last.row; ++r) {
        for (int c = m.first.col; c <= m.last.col; ++c) {
            CellStyle s = base;
            s.edges = outline & m.outerEdges(r, c);
            const bool first = r == m.first.row && c == m.first.col;
            // Only the top-left cell keeps the value; the rest are blanks, formatted so that the
            // outline is drawn.
            writeValue(ws, r, c, first ? book.GetCell(m.first) : QVariant(), out.format(s));
        }
    }
}

void XlsxWriter::write(const Workbook& book, const QString& path) {
    // Streamed row by row, so that a sheet of 100,000 employees is not held a
    // second time; a merged area over several rows needs the whole sheet.
    const QList<CellRange>& merges = book.mergedRanges();
    // With no merged areas, all_of is true and the sheet is streamed.
    const bool streamed = std::all_of(merges.begin(), merges.end(),
                                      [](const CellRange& m) { return m.first.row == m.last.row; });
    Output out(path, streamed);
    lxw_worksheet* ws = workbook_add_worksheet(out.book(), book.sheetName().toUtf8().constData());
    if (!ws)
        fail(QStringLiteral("The sheet \"%1\" could not be added.").arg(book.sheetName()));

    for (const auto& [col, column] : book.columns()) {
        lxw_row_col_options opt{};
        opt.hidden = column.hidden ? 1 : 0;
        // A column gets a default format only when it names one; the null cell selects the
        // column-wide cache key.
        lxw_format* f = column.format.isEmpty() ? nullptr : out.format(book, col, nullptr);
        const lxw_error err =
            worksheet_set_column_opt(ws, lxw_col_t(col - 1), lxw_col_t(col - 1),
                                     column.width.value_or(Workbook::DefaultColumnWidth), f, &opt);
        if (err != LXW_NO_ERROR)
            failWriting(err, QStringLiteral("column ") + CellAddress::columnLetters(col));
    }

    // Rows in order: each row's height, its cells, then the merged areas
    // that start on it.
    std::multimap<int, CellRange> mergesByRow;
    // m_rows is indexed by row number from 1, so its last row is size - 1. lastRow then grows to
    // cover the last merge start and the last row height, so those rows are visited too.
    int lastRow = int(book.m_rows.size()) - 1;
    for (const CellRange& m : merges) {
        mergesByRow.emplace(m.first.row, m);
        lastRow = std::max(lastRow, m.first.row);
    }
    const std::map<int, double>& heights = book.rowHeights();
    if (!heights.empty())
        lastRow = std::max(lastRow, heights.rbegin()->first);
    auto height = heights.begin();
    auto merge = mergesByRow.begin();
    for (int row = 1; row <= lastRow; ++row) {
        // heights is ordered by row and its iterator advances with the loop, so each height is set
        // once, in the row order streaming needs.
        if (height != heights.end() && height->first == row) {
            check(worksheet_set_row(ws, lxw_row_t(row - 1), height->second, nullptr),
                  QStringLiteral("row ") + QString::number(row));
            ++height;
        }
        if (size_t(row) < book.m_rows.size()) {
            for (const Workbook::Slot& cell : book.m_rows[size_t(row)]) {
                if (cell.isBlank())
                    continue;
                const int col = cell.col;
                // Cells inside any merged area are left to writeMerge; this scans every merge for
                // each cell.
                if (std::any_of(merges.begin(), merges.end(),
                                [&](const CellRange& m) { return m.contains(row, col); }))
                    continue;
                lxw_format* f = out.format(book, col, &cell);
                const lxw_row_t r = lxw_row_t(row - 1);
                const lxw_col_t c = lxw_col_t(col - 1);
                // Slots that isBlank() reports were skipped above; an Empty slot that reaches here
                // is written as a formatted blank.
                switch (cell.kind) {
                case Workbook::Slot::Number:
                    checkCell(worksheet_write_number(ws, r, c, cell.number, f), row, col);
                    break;
                case Workbook::Slot::Text:
                    checkCell(
                        worksheet_write_string(ws, r, c, book.textOf(cell).toUtf8().constData(), f),
                        row, col);
                    break;
                case Workbook::Slot::Empty:
                    checkCell(worksheet_write_blank(ws, r, c, f), row, col);
                    break;
                }
            }
        }
        // A row's merged areas come after its cells; mergesByRow is ordered by first row, so each
        // one is written exactly once.
        for (; merge != mergesByRow.end() && merge->first == row; ++merge)
            writeMerge(ws, out, book, merge->second);
    }

    writePage(ws, book.pageSetup());
    if (book.ProtectContents()) {
        // All options off: libxlsxwriter then locks drawing objects and
        // scenarios along with the contents (its flags mean "allow").
        lxw_protection opt{};
        // An empty password protects the sheet without one.
        const QByteArray pw = book.m_password.toUtf8();
        worksheet_protect(ws, pw.isEmpty() ? nullptr : pw.constData(), &opt);
    }
    // Errors from closing are reported with the target path.
    out.close(path);
}

QString XlsxWriter::writeNew(const Workbook& book, const QString& folder) {
    const QString shownFolder = QDir::toNativeSeparators(folder);
    // The folder is made owner-only only when this call creates it; an existing folder's
    // permissions are not touched.
    if (!QFileInfo(folder).isDir()) {
        if (!QDir().mkpath(folder))
            fail(QStringLiteral("The exports folder \"%1\" could not be created.").arg(shownFolder),
                 WorkbookCode::ExportsFolder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
    }
    const QDir dir(folder);
    // Names run <template>-<stamp>-<n>.xlsx with n counting up from 1. If "-1" is taken, "-2" is
    // tried next, and so on.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString path;
    for (int n = 1; path.isEmpty(); ++n) {
        const QString candidate =
            dir.filePath(book.templateName() + QLatin1Char('-') + stamp + QLatin1Char('-') +
                         QString::number(n) + QStringLiteral(".xlsx"));
        const QFileInfo info(candidate);
        // isSymLink also catches a link whose target is missing, which exists() reports as absent.
        if (info.exists() || info.isSymLink())
            continue;
        // Claimed before writing, so two exports can never share a name.
        QFile claim(candidate);
        // NewOnly fails if the file appeared since the check above; the next n is then tried. Any
        // other failure ends the export.
        if (!claim.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (QFileInfo::exists(candidate))
                continue;
            fail(QStringLiteral("No file could be made in the exports folder \"%1\": %2.")
                     .arg(shownFolder, claim.errorString()),
                 WorkbookCode::ExportsFolder);
        }
        // The empty claimed file is closed when claim leaves scope; write() then writes the
        // workbook over it at the same path.
        claim.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        path = candidate;
    }
    try {
        write(book, path);
    } catch (...) {
        // A failed write leaves no partial or empty export behind; the original error is rethrown.
        QFile::remove(path);
        throw;
    }
    // A finished export is left readable by its owner only.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    return path;
}
