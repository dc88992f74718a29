/*
 * Builds the tLaganiKosh deduction list and writes it into its template. fetchRows turns each
 * matching member of the staff register into a grid row with that member's deduction. fillSchedule
 * copies the grid to the sheet from FirstDataRow, putting a page total before any line whose index
 * equals a stored page number, then writes the last page total, the grand total and the
 * accountant's signature. exportSchedule runs these steps in SkipFailedStep mode, so one failed
 * write does not end the list.
 */
#include "schedules/CitizenFund.h"

#include "office/PageSums.h"
#include "platform/Db.h"
#include "platform/LegacyFontNames.h"
#include "platform/LegacyText.h"
#include "schedules/ScheduleCommon.h"
#include "store/Lookups.h"
#include "store/StoredForms.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace ScheduleCommon;

namespace CitizenFund {

namespace {

// A is sheet column 1, so sheet column c takes grid column c - 1.
enum SheetColumn { A = 1, B, C, D, E, F };

// D the caption in bold, E the sum; D to F framed.
void putTotalRow(TemplateWorkbook& run, int row, const QString& caption, double sum) {
    run.step([&](Workbook& b) { b.PutCell(CellRef(row, D), caption); });
    run.step([&](Workbook& b) { b.SetCellFont(CellRef(row, D), FontAttribute::Bold, true); });
    run.step([&](Workbook& b) { b.PutCell(CellRef(row, E), FormatAmount(sum)); });
    for (int c : {D, E, F})
        frame(run, CellRef(row, c));
}

} // namespace

QStringList captions() {
    return {QStringLiteral("l;+=g+="),
            QStringLiteral("bhf{"),
            QStringLiteral("gfd,y/"),
            QStringLiteral("kl/ro kq g+="),
            QStringLiteral("gf=n=sf]if s§L /sd"),
            QStringLiteral("s}lkmot")};
}

void fetchRows(Db& db, QList<QStringList>& rows) {
    // Serials count from 1 within the rows this call appends, even when rows already holds some.
    const int first = int(rows.size());
    // The member word is a legacy-font key: compared exactly, not without case.
    ResultSet rs = db.query(
        QStringLiteral("SELECT tName, tPost, nSalaryScale, nOldGrade, nNewGrade, tNaLaNo, "
                       "nNaLaPercentage FROM tbl_StaffInformation WHERE tLaganiKosh = ? COLLATE "
                       "BINARY AND skaj <> '2' ORDER BY nOrder, rowid"),
        {KatneWord::Member});
    for (; !rs.eof(); rs.next()) {
        // The deduction is the stored percentage of the scale plus both grades; for example, 20000
        // + 500 + 300 at 10 percent gives 2080.
        const double base = Val(rs.text(2)) + Val(rs.text(3)) + Val(rs.text(4));
        const double amount = Val(rs.text(6)) / 100 * base;
        rows << QStringList{QString::number(rows.size() - first + 1),
                            FromEscapedText(rs.text(1)),
                            FromEscapedText(rs.text(0)),
                            FromEscapedText(rs.text(5)),
                            FormatAmount(amount),
                            QString()};
    }
}

void fillSchedule(TemplateWorkbook& run, const GridSnapshot& grid, const QList<double>& pageNumbers,
                  const Signature& accountant) {
    // In ascending order, so one index moves along with the rows; a number
    // that no row's serial equals closes no page.
    std::vector<double> marks(pageNumbers.begin(), pageNumbers.end());
    // NaN would break the ordering the sort needs, so NaN marks are removed first.
    std::erase_if(marks, [](double p) { return std::isnan(p); });
    std::sort(marks.begin(), marks.end());
    auto mark = marks.cbegin();
    int r = FirstDataRow;
    double pageSum = 0, grandSum = 0;
    for (int i = 1; i < grid.rowCount(); ++i) {
        for (; mark != marks.cend() && *mark <= i; ++mark) {
            if (*mark != i)
                continue;
            putTotalRow(run, r, PageTotalCaption, pageSum);
            grandSum += pageSum;
            pageSum = 0;
            // Moves past the total row and two empty rows before the next line.
            r += 3;
        }
        for (int c = A; c <= E; ++c) {
            const CellRef at(r, c);
            put(run, at, Trim(grid.text(i, c - 1)));
            if (c == C) {
                font(run, at, LegacyFontNames::preeti());
                run.step([&](Workbook& b) { b.SetCellFont(at, FontAttribute::Size, 14); });
            }
            frame(run, at);
            // pageSum follows the cell as it was written.
            if (c == E)
                run.addCellTo(pageSum, at);
        }
        frame(run, CellRef(r, F));
        ++r;
    }
    // The last page total is written whether or not any mark closed a page.
    putTotalRow(run, r, PageTotalCaption, pageSum);
    grandSum += pageSum;
    ++r;
    putTotalRow(run, r, GrandTotalCaption, grandSum);
    r += 3;

    // The signature block starts three rows below the grand total, in column E.
    font(run, CellRef(r, E), QStringLiteral("Arial"));
    put(run, CellRef(r, E), SignatureLine);
    put(run, CellRef(r + 1, E), accountant.post);
    run.step([&](Workbook& b) { b.SetCellFont(CellRef(r + 1, E), FontAttribute::Bold, true); });
    const CellRef name(r + 2, E);
    font(run, name, LegacyFontNames::preeti());
    put(run, name, accountant.name);
    run.step([&](Workbook& b) { b.SetCellFont(name, FontAttribute::Bold, true); });
    run.step([&](Workbook& b) { b.SetCellFont(name, FontAttribute::Size, 15); });
}

QString exportSchedule(Db& db, const GridSnapshot& grid,
                       const TemplateWorkbook::FailureReport& report) {
    if (!listsRowsToExport(grid, ColSerial, report))
        return QString();
    // A failed step is skipped and the rest is still written.
    TemplateWorkbook run(FailureMode::SkipFailedStep, report);
    if (!run.OpenTemplate(QStringLiteral("NalaKoshBharpai.xls")))
        return QString();
    QList<double> pages;
    try {
        // A failure here leaves the list empty, so the sheet gets only the final page total.
        pages = PageSums::pageNumbers(db, PageSums::NaLaKosh);
    } catch (const Failure&) {
        // Without the numbers the list runs on to its one last page total.
    }
    Signature accountant;
    try {
        accountant.post = GetAccountantPost(db).text();
        accountant.name = GetAccountantName(db).text();
    } catch (const Failure&) {
        // The signature line is drawn all the same.
    }
    fillSchedule(run, grid, pages, accountant);
    return run.ReleaseWorkbook();
}

} // namespace CitizenFund
