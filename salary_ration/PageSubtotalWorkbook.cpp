/*
 * Writes the older pay sheet into the pay-sheet template page by page. fill puts the title in
 * place and clears tbl_SumTotalData inside a transaction. It reads the SALARY page breaks and
 * drives a Writer, which copies the grid lines and closes a page before each line whose index is a
 * break and again after the last line, storing each page's sums as it closes it. The transaction
 * is committed only when every step succeeded. The Writer then lists every stored page row with
 * the grand total below it, and the year and month folders are made last. The Writer's m_base is
 * the shared row cursor: every row it writes is m_base + 7.
 */
#include "salary_ration/PageSubtotalWorkbook.h"

#include "platform/CellAddress.h"
#include "platform/Db.h"
#include "platform/GridSnapshot.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "salary_ration/OlderPaySheet.h"
#include "store/StoredForms.h"

#include "platform/ProgramError.h"
#include <QDir>
#include <QRegularExpression>
#include <array>
#include <optional>

using namespace OlderPaySheet;

namespace PageSubtotalWorkbook {

namespace {

using CellAddress::column;

// Sheet column and the grid column copied into it; -1 for a bordered cell
// without a value.
struct Mapping {
    // Sheet column number, as CellAddress::column gives it.
    int sheet;
    // Index of the grid column copied in, or -1 when only the frame is drawn.
    int grid;
};
// One entry for each sheet column from A to V, so each staff line is framed across all 22 columns;
// I, M and V are framed but left empty.
constexpr std::array<Mapping, 22> kColumns = {{
    {column("A"), ColSerial},
    {column("B"), ColPost},
    {column("C"), ColName},
    {column("D"), ColSalaryScale},
    {column("E"), ColOldGrade},
    {column("F"), ColNewGrade},
    {column("G"), ColPf},
    {column("H"), ColPoshak},
    {column("I"), -1},
    {column("J"), ColDashain},
    {column("K"), ColMahangi},
    {column("L"), ColGross},
    {column("M"), -1},
    {column("N"), ColPfLoan},
    {column("O"), ColParishramikKar},
    {column("P"), ColKarmachariKar},
    {column("Q"), ColSports},
    {column("R"), ColAtiriktaKar},
    {column("S"), ColNaLaKosh},
    {column("T"), ColPfWithAddition},
    {column("U"), ColTotalDeduction},
    {column("V"), -1},
}};

// The sixteen summed sheet columns, in the order of the stored page row.
constexpr std::array<int, 16> kSummed = {column("D"), column("E"), column("F"), column("G"),
                                         column("H"), column("J"), column("K"), column("L"),
                                         column("N"), column("O"), column("P"), column("Q"),
                                         column("R"), column("S"), column("T"), column("U")};
// Column names in tbl_SumTotalData, matched index for index with kSummed: kSummed[i] is stored as
// kStoredColumns[i]. For example, sheet column L at index 7 goes to nProvAddition.
const char* const kStoredColumns[16] = {
    "nSalaryScale",    "nOldGrade",      "nNewGrade",    "nPfund",
    "nFestExp",        "nIncExp",        "nTotSalExp",   "nProvAddition",
    "nParishramikKar", "nKarmachariKar", "nSportsKosh",  "nAtiriktaKar",
    "nNaLaKosh",       "nTotalKatti",    "nSumPfSapati", "nRemainining"};

using Sums = std::array<double, 16>;

// Linear search that maps a sheet column to its place in the sums, or to -1 for a column that is
// not summed (A to C, I, M and V).
int summedIndex(int sheetColumn) {
    for (int i = 0; i < 16; ++i)
        if (kSummed[i] == sheetColumn)
            return i;
    return -1;
}

// Holds the row cursor, the running page number and the page and grand sums while fill walks the
// grid; every write goes through the run's steps, and ok() turns false once the run has stopped.
class Writer {
public:
    Writer(Db& db, TemplateWorkbook& run) : m_db(db), m_run(run) {}

    bool ok() const { return !m_run.stopped(); }

    void copyRow(const GridSnapshot& grid, int r) {
        // m_base starts at 1, so the first line lands on sheet row 8, the template's first data
        // row.
        const int sheetRow = m_base + 7;
        bool heading = false;
        // A line without a serial is a heading, not a staff line; reading it inside a step lets a
        // failure there end the row before anything is written.
        if (!m_run.step([&](Workbook&) { heading = grid.cell(r, ColSerial).isEmpty(); }))
            return;
        // A heading gets only its name text in C, bold and underlined, with no frame and no part
        // in the sums.
        if (heading) {
            const CellRef at(sheetRow, column("C"));
            m_run.step([&](Workbook& b) { b.PutCell(at, Trim(grid.cell(r, ColName))); });
            m_run.step([&](Workbook& b) { b.SetCellFont(at, FontAttribute::Bold, true); });
            m_run.step([&](Workbook& b) { b.SetCellFont(at, FontAttribute::Underline, true); });
            return;
        }
        for (const Mapping& m : kColumns) {
            const CellRef at(sheetRow, m.sheet);
            if (m.grid >= 0)
                m_run.step([&](Workbook& b) { b.PutCell(at, Trim(grid.cell(r, m.grid))); });
            m_run.step([&](Workbook& b) { b.FrameCell(at); });
            // Each summed column feeds its written cell into the page sum through the run, so
            // m_page follows what the sheet holds.
            const int s = summedIndex(m.sheet);
            if (s >= 0)
                m_run.addCellTo(m_page[s], at);
        }
    }

    // A page ends: its sums are stored and written below the lines so far.
    void pageTotal(bool last) {
        // Stored before the number moves on, so the row is labelled with this page's own number.
        m_run.step([&](Workbook&) { storePage(); });
        if (!last)
            ++m_pageNumber;
        const int sheetRow = m_base + 7;
        writeSumsRow(sheetRow, QStringLiteral("o; kfgfsf] hDdf"), m_page, last);
        for (int i = 0; i < 16; ++i)
            m_grand[i] += m_page[i];
        if (last) {
            m_base += 1;
        } else {
            m_page.fill(0);
            m_base += 4;
        }
    }

    void advance(int rows) { m_base += rows; }

    void summary() {
        // All rows are read in one step and written afterwards, so the list holds every row of the
        // table in insertion order, including the pages this run committed.
        std::vector<std::pair<QString, std::array<QVariant, 16>>> pages;
        m_run.step([&](Workbook&) {
            ResultSet rs =
                m_db.query(QStringLiteral("SELECT * FROM tbl_SumTotalData ORDER BY rowid"));
            for (; !rs.eof(); rs.next()) {
                std::array<QVariant, 16> amounts;
                for (int i = 0; i < 16; ++i)
                    amounts[i] = rs.field(QLatin1String(kStoredColumns[i]));
                const QVariant label = rs.field(QStringLiteral("tJammaText"));
                pages.emplace_back(label.isValid() ? label.toString() : QString(), amounts);
            }
        });
        for (const auto& [label, amounts] : pages) {
            if (!ok())
                return;
            const int sheetRow = m_base + 7;
            const CellRef c(sheetRow, column("C"));
            m_run.step([&](Workbook& b) { b.PutCell(c, FromEscapedText(label)); });
            m_run.step([&](Workbook& b) { b.SetCellFont(c, FontAttribute::Bold, false); });
            m_run.step([&](Workbook& b) { b.FrameCell(c); });
            for (int col = column("D"); col <= column("V"); ++col) {
                const CellRef at(sheetRow, col);
                const int s = summedIndex(col);
                if (s >= 0) {
                    const QVariant& v = amounts[s];
                    // Amounts stored as doubles are written through NumberText, other values as
                    // their text, and Null leaves the cell empty.
                    const QString text = !v.isValid() ? QString()
                                         : v.typeId() == QMetaType::Double
                                             ? NumberText(v.toDouble())
                                             : v.toString();
                    m_run.step([&](Workbook& b) { b.PutCell(at, text); });
                }
                m_run.step([&](Workbook& b) { b.FrameCell(at); });
            }
            // Each listed page takes one row; the grand total follows directly below the last one.
            ++m_base;
        }
        writeSumsRow(m_base + 7, QStringLiteral("s'n hDdf"), m_grand, true);
    }

private:
    void storePage() {
        QVariantList values{
            ToEscapedText(QStringLiteral("kfgf g+= ") + QString::number(m_pageNumber))};
        QStringList names{QStringLiteral("tJammaText")};
        for (int i = 0; i < 16; ++i) {
            values << Val(FormatAmount(m_page[i]));
            names << QLatin1String(kStoredColumns[i]);
        }
        // There are seventeen placeholders: one for the label and sixteen for the amounts, in
        // kStoredColumns order.
        m_db.execute(QStringLiteral("INSERT INTO tbl_SumTotalData (%1) VALUES (?%2)")
                         .arg(names.join(QLatin1Char(',')), QStringLiteral(",?").repeated(16)),
                     values);
    }

    // Writes the label in C and the sums in the summed columns D to U, and frames C through V;
    // notBold clears bold on the label, otherwise the template's font stays.
    void writeSumsRow(int sheetRow, const QString& label, const Sums& sums, bool notBold) {
        const CellRef c(sheetRow, column("C"));
        m_run.step([&](Workbook& b) { b.PutCell(c, label); });
        if (notBold)
            m_run.step([&](Workbook& b) { b.SetCellFont(c, FontAttribute::Bold, false); });
        m_run.step([&](Workbook& b) { b.FrameCell(c); });
        for (int col = column("D"); col <= column("V"); ++col) {
            const CellRef at(sheetRow, col);
            const int s = summedIndex(col);
            if (s >= 0)
                m_run.step([&](Workbook& b) { b.PutCell(at, FormatAmount(sums[s])); });
            m_run.step([&](Workbook& b) { b.FrameCell(at); });
        }
    }

    Db& m_db;
    TemplateWorkbook& m_run;
    // The number of rows written so far, plus one; see copyRow.
    int m_base = 1;
    int m_pageNumber = 1;
    Sums m_page{};
    Sums m_grand{};
};

} // namespace

QString templateFile() {
    return QStringLiteral("salarybharpaiformat.xls");
}

// mkpath also succeeds when the folders already exist, so running the export again does not fail
// here.
void makeFolders(const QString& base, const QString& year, const QString& month) {
    const QString y = Trim(year);
    // The pattern is anchored: exactly four ASCII digits with nothing before or after, so no
    // separator or dot can reach the path.
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    if (!fourDigits.match(y).hasMatch())
        throw ProgramError(QStringLiteral("No folder was made for the year \"%1\": a year has four "
                                          "digits.")
                               .arg(y));
    const QString engMonth = GetMonthEngName(Trim(month));
    // When GetMonthEngName gives no name for the month, only the year folder is made.
    const QString path = engMonth.isEmpty() ? y : y + QLatin1Char('/') + engMonth;
    if (!QDir(base).mkpath(path))
        throw ProgramError(
            QStringLiteral("Could not make the folder \"%1\".").arg(QDir(base).filePath(path)));
}

void fill(Db& db, TemplateWorkbook& run, const GridSnapshot& grid, const Input& input) {
    run.step([&](Workbook& b) {
        b.PutCell(CellRef(4, 1), Trim(input.txt_Year) + QLatin1Char(' ') + Trim(input.cmbEngMonth) +
                                     QStringLiteral(" dlxgfsf] tnaL ekf{O{ "));
    });
    // The stored pages are replaced whole or not at all: a run that stops on
    // the way keeps the pages stored before it.
    std::optional<Transaction> pages;
    // Opened inside a step so that a failure here is reported like any other; the optional then
    // stays empty and nothing is committed.
    run.step([&](Workbook&) {
        pages.emplace(db);
        db.execute(QStringLiteral("DELETE FROM tbl_SumTotalData"));
    });
    QList<double> breaks;
    run.step([&](Workbook&) {
        for (ResultSet rs = db.query(QStringLiteral("SELECT nPageNo FROM tbl_PageSumNumber "
                                                    "WHERE tFlag = 'SALARY' ORDER BY nPageNo"));
             !rs.eof(); rs.next()) {
            const QVariant v = rs.field(0);
            // Null page numbers are skipped, and text ones are converted with Val.
            if (v.isValid())
                breaks << (v.typeId() == QMetaType::Double ? v.toDouble() : Val(v.toString()));
        }
    });
    Writer w(db, run);
    const int n = grid.rowCount();
    // Grid row 0 is the heading, so lines start at 1; a break equal to i closes the page before
    // line i is written.
    for (int i = 1; i < n && w.ok(); ++i) {
        for (double b : breaks)
            if (b == i)
                w.pageTotal(false);
        w.copyRow(grid, i);
        w.advance(1);
    }
    // The last page's total follows the last line, whatever the sheet holds.
    if (n > 1 && w.ok())
        w.pageTotal(true);
    if (w.ok() && pages)
        run.step([&](Workbook&) { pages->commit(); });
    // Released before the summary reads tbl_SumTotalData, whether or not it was committed.
    pages.reset();
    // Leaves eight empty rows between the last page total and the summary.
    w.advance(8);
    if (w.ok())
        w.summary();
    if (w.ok())
        run.step(
            [&](Workbook&) { makeFolders(input.folderBase, input.txt_Year, input.cmbEngMonth); });
}

// Stops at the first failed step and reports it; a template that cannot be opened ends the export
// with empty text.
QString write(Db& db, const GridSnapshot& grid, const Input& input,
              const TemplateWorkbook::FailureReport& report) {
    TemplateWorkbook run(FailureMode::StopWithMessage, report);
    if (!run.OpenTemplate(templateFile()))
        return QString();
    fill(db, run, grid, input);
    return run.ReleaseWorkbook();
}

} // namespace PageSubtotalWorkbook
