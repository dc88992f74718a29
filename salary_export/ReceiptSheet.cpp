/*
 * Writes the month's salary receipt sheet from a pay-sheet snapshot into one of two workbook
 * templates. exportSheet checks the snapshot has lines, stores the print options, opens the
 * layout's template and calls fill, which writes the title cells, one sheet row per grid row, a
 * totals row, and last hides the columns of unticked print options. Each layout is a static table
 * of ColumnSpec entries saying which grid column or lookup each sheet column gets and how it is
 * styled, so both layouts share the writing code. Every write runs as a run.step, so the
 * workbook's failure mode decides whether a failure stops the export or is passed over.
 */
#include "salary_export/ReceiptSheet.h"

#include "platform/LegacyText.h"
#include "salary/PaySheet.h"
#include "salary_export/PaySheetSnapshot.h"
#include "salary_export/PrintOptions.h"
#include "salary_export/ReceiptLookups.h"
#include "store/Lookups.h"

#include "platform/ProgramError.h"
#include <vector>

using namespace PaySheet;

namespace ReceiptSheet {

namespace {

// Turns spreadsheet column letters into a 1-based number, base 26 with no zero digit: "A" is 1,
// "Z" 26, and "AK" is 1 * 26 + 11 = 37.
constexpr int col(const char* letters) {
    int n = 0;
    for (; *letters; ++letters)
        n = n * 26 + (*letters - 'A' + 1);
    return n;
}

const char* const TimesNewRoman = "Times New Roman";
const char* const Preeti = "Preeti";
const char* const Fontasy = "FONTASY_ HIMALI_ TT";

enum class Source { Grid, SanketNo, CoupleLabel, GenderLabel, PanNo };

// One sheet column of an employee row.
struct ColumnSpec {
    int col = 0;
    int grid = -1; // the grid column copied, for Source::Grid
    Source source = Source::Grid;
    const char* font = nullptr; // nullptr: the template's
    double size = 0;            // 0: the template's
    bool bold = false;
    bool fontBeforeBorder = false;
    bool asNumber = false;     // the leading number of the text, as a number
    bool totalled = false;     // read back and added to the column's total
    bool whenNotEmpty = false; // only when the grid cell is not empty; no border
};

// totals is indexed by column minus firstTotal, so every totalled column must lie between
// firstTotal and lastTotal, and every column in that span gets a total cell. In the current layout
// the span is H (8) to AK (37), 30 columns; in the older one D (4) to AE (31), 28.
struct LayoutSpec {
    std::vector<ColumnSpec> columns;
    int labelCol;   // the totals row's label
    int firstTotal; // the totalled columns, first to last
    int lastTotal;
    CellRef reliefHeading; // the heading cell of the additional-tax / relief column
};

// Lays the given grid columns on consecutive sheet columns starting at `first`, each totalled and
// in `font`; for example "H" with nine grid columns fills H through P.
std::vector<ColumnSpec> gridColumns(const char* first, std::initializer_list<int> grid,
                                    const char* font = nullptr) {
    std::vector<ColumnSpec> out;
    int c = col(first);
    for (int g : grid)
        out.push_back({.col = c++, .grid = g, .font = font, .totalled = true});
    return out;
}

// Built once on first use. B, C, D and G come from the lookups rather than the grid; the nine
// amounts from H and the 21 from Q fill H to AK exactly, matching the totals span, and bank
// account, station and start date take AL, AM and AN, their font set before the border.
const LayoutSpec& currentLayout() {
    static const LayoutSpec spec = [] {
        LayoutSpec s{{}, col("G"), col("H"), col("AK"), CellRef(6, col("Y"))};
        auto& c = s.columns;
        c.push_back({.col = col("A"), .grid = ColSerial});
        c.push_back(
            {.col = col("B"), .source = Source::SanketNo, .font = TimesNewRoman, .bold = true});
        c.push_back({.col = col("C"), .source = Source::CoupleLabel});
        c.push_back({.col = col("D"), .source = Source::GenderLabel});
        c.push_back({.col = col("E"), .grid = ColPost});
        c.push_back({.col = col("F"), .grid = ColName, .font = Preeti, .size = 13});
        c.push_back({.col = col("G"), .source = Source::PanNo});
        for (const ColumnSpec& a :
             gridColumns("H",
                         {ColSalary, ColTechnicalGrade, ColGrade, ColProvidentFund, ColInsurance,
                          ColUniform, ColFestival, ColDearness, ColLocalAllowance},
                         Fontasy))
            c.push_back(a);
        for (const ColumnSpec& a : gridColumns("Q", {ColRation,
                                                     ColIncentive,
                                                     ColPension,
                                                     ColGross,
                                                     ColProvidentFundDeduction,
                                                     ColOnePercentTax,
                                                     ColRemunerationTax,
                                                     ColWelfareFund,
                                                     ColAdditionalTax,
                                                     ColCitizenFund,
                                                     ColProvidentFundLoan,
                                                     ColWelfareLoan,
                                                     ColCareerDevelopment,
                                                     ColHousing,
                                                     ColElectricity,
                                                     ColMemorialTrust,
                                                     ColSpecialLoan,
                                                     ColInsuranceDeduction,
                                                     ColPensionDeduction,
                                                     ColTotalDeductions,
                                                     ColNetPay}))
            c.push_back(a);
        int next = col("AL");
        for (int g : {ColBankAccount, ColStation, ColStartDate})
            c.push_back(
                {.col = next++, .grid = g, .font = TimesNewRoman, .fontBeforeBorder = true});
        return s;
    }();
    return spec;
}

// Has no lookup columns. D, E and F are totalled one by one, with E and F written as the leading
// number of their text; the 25 amounts from G fill G to AE, so the totals span D to AE is covered.
const LayoutSpec& olderLayout() {
    static const LayoutSpec spec = [] {
        LayoutSpec s{{}, col("C"), col("D"), col("AE"), CellRef(6, col("T"))};
        auto& c = s.columns;
        c.push_back({.col = col("A"), .grid = ColSerial});
        c.push_back({.col = col("B"), .grid = ColPost});
        c.push_back({.col = col("C"), .grid = ColName, .font = Preeti, .size = 13});
        c.push_back({.col = col("D"), .grid = ColSalary, .totalled = true});
        c.push_back(
            {.col = col("E"), .grid = ColTechnicalGrade, .asNumber = true, .totalled = true});
        c.push_back({.col = col("F"), .grid = ColGrade, .asNumber = true, .totalled = true});
        for (const ColumnSpec& a : gridColumns("G", {ColProvidentFund,
                                                     ColInsurance,
                                                     ColUniform,
                                                     ColFestival,
                                                     ColDearness,
                                                     ColLocalAllowance,
                                                     ColRation,
                                                     ColIncentive,
                                                     ColGross,
                                                     ColProvidentFundDeduction,
                                                     ColOnePercentTax,
                                                     ColRemunerationTax,
                                                     ColWelfareFund,
                                                     ColAdditionalTax,
                                                     ColCitizenFund,
                                                     ColProvidentFundLoan,
                                                     ColWelfareLoan,
                                                     ColCareerDevelopment,
                                                     ColHousing,
                                                     ColElectricity,
                                                     ColMemorialTrust,
                                                     ColSpecialLoan,
                                                     ColInsuranceDeduction,
                                                     ColTotalDeductions,
                                                     ColNetPay}))
            c.push_back(a);
        c.push_back({.col = col("AF"),
                     .grid = ColBankAccount,
                     .font = TimesNewRoman,
                     .fontBeforeBorder = true});
        // AG takes the station and AH the start date; both are written only when the grid cell has
        // text, without a border, in bold 9-point Times New Roman.
        for (const char* letters : {"AG", "AH"})
            c.push_back({.col = col(letters),
                         .grid = col(letters) == col("AG") ? ColStation : ColStartDate,
                         .font = TimesNewRoman,
                         .size = 9,
                         .bold = true,
                         .whenNotEmpty = true});
        return s;
    }();
    return spec;
}

const LayoutSpec& specOf(Layout layout) {
    return layout == Layout::Current ? currentLayout() : olderLayout();
}

// The columns each print option narrows to nothing when it is unticked, in
// the order they are narrowed.
std::vector<std::pair<bool, std::vector<const char*>>> hiding(Layout layout,
                                                              const PrintOptions& o) {
    // Additional tax and relief share one column, so it stays visible when either is ticked. An
    // entry whose flag is false hides every column it lists, chkBima hiding two; only the current
    // layout has an entry for chkNirbrittibharan, hiding AI.
    const bool taxOrRelief = o.chkPrintAtiriktaKar || o.chkRahatChanda;
    if (layout == Layout::Current)
        return {{o.chkPrabidhikGrade, {"I"}},      {o.chkPrintPoshakBhatta, {"M"}},
                {o.chkDashainKharcha, {"N"}},      {o.chkPrintMahangi, {"O"}},
                {o.chkPrintSthaniyaBhatta, {"P"}}, {o.chkRasan, {"Q"}},
                {o.chkPrintEkPratiKar, {"V"}},     {o.chkKalyanSanchayaKosh, {"X"}},
                {o.chkPrintSportsKar, {"R"}},      {taxOrRelief, {"Y"}},
                {o.chkPrintKasamSapati, {"AA"}},   {o.chkKalyan, {"AB"}},
                {o.chkPrintBrittiBikash, {"AC"}},  {o.chkPrintAwash, {"AD"}},
                {o.chkPrintBidhut, {"AE"}},        {o.chkBima, {"L", "AH"}},
                {o.chkSmarakGuthi, {"AF"}},        {o.chkNirbrittibharan, {"AI"}}};
    return {{o.chkPrabidhikGrade, {"E"}},      {o.chkPrintPoshakBhatta, {"I"}},
            {o.chkDashainKharcha, {"J"}},      {o.chkPrintMahangi, {"K"}},
            {o.chkPrintSthaniyaBhatta, {"L"}}, {o.chkRasan, {"M"}},
            {o.chkPrintSportsKar, {"N"}},      {o.chkPrintEkPratiKar, {"Q"}},
            {o.chkKalyanSanchayaKosh, {"S"}},  {taxOrRelief, {"T"}},
            {o.chkPrintKasamSapati, {"V"}},    {o.chkKalyan, {"W"}},
            {o.chkPrintBrittiBikash, {"X"}},   {o.chkPrintAwash, {"Y"}},
            {o.chkPrintBidhut, {"Z"}},         {o.chkBima, {"H", "AC"}},
            {o.chkSmarakGuthi, {"AA"}}};
}

// Row 4 gets the trimmed year and month followed by a fixed caption; row 1 the office name and
// address, read inside the step so a failed read follows the step's failure mode; and, only when
// chkRahatChanda is ticked, the layout's relief heading cell in row 6 gets the relief caption.
void writeSheetHeader(Db& d, TemplateWorkbook& run, Layout layout, const PrintOptions& o) {
    run.step([&](Workbook& b) {
        b.PutCell(CellRef(4, 1), Trim(o.txt_Year) + QLatin1Char(' ') + Trim(o.cmbEngMonth) +
                                     QStringLiteral(" dlxgfsf] tnaL ekf{O{ "));
    });
    run.step([&](Workbook& b) {
        b.PutCell(CellRef(1, 1),
                  officeHeaderText(GetOfficeName(d).text(), GetOfficeAddress(d).text()));
    });
    if (o.chkRahatChanda)
        run.step([&](Workbook& b) {
            b.PutCell(specOf(layout).reliefHeading, QStringLiteral("/fxt /sd"));
        });
}

// Bold and size are applied only with a font; a spec without a font keeps the template's styling
// entirely.
void setFont(TemplateWorkbook& run, const CellRef& at, const ColumnSpec& c) {
    if (!c.font)
        return;
    run.step(
        [&](Workbook& b) { b.SetCellFont(at, FontAttribute::Name, QString::fromLatin1(c.font)); });
    if (c.bold)
        run.step([&](Workbook& b) { b.SetCellFont(at, FontAttribute::Bold, true); });
    if (c.size > 0)
        run.step([&](Workbook& b) { b.SetCellFont(at, FontAttribute::Size, c.size); });
}

void frame(TemplateWorkbook& run, const CellRef& at) {
    run.step([&](Workbook& b) { b.FrameCell(at); });
}

// A branch heading writes only its name, in column C whatever the layout, styled Preeti bold
// underlined 13-point; it is neither framed nor added to the totals.
void writeHeadingRow(TemplateWorkbook& run, const GridSnapshot& grid, int r, int sheetRow) {
    const CellRef at(sheetRow, col("C"));
    run.step([&](Workbook& b) { b.PutCell(at, Trim(grid.cell(r, ColName))); });
    run.step([&](Workbook& b) { b.SetCellFont(at, FontAttribute::Name, QLatin1String(Preeti)); });
    run.step([&](Workbook& b) { b.SetCellFont(at, FontAttribute::Bold, true); });
    run.step([&](Workbook& b) { b.SetCellFont(at, FontAttribute::Underline, true); });
    run.step([&](Workbook& b) { b.SetCellFont(at, FontAttribute::Size, 13); });
}

// Writes each ColumnSpec of the layout in turn into sheetRow; lookup columns are keyed by the
// row's ColPfNumber cell, and the lookups object is shared across rows so each looked-up column is
// read from the database at most once per export.
void writeEmployeeRow(TemplateWorkbook& run, const LayoutSpec& spec, const GridSnapshot& grid,
                      int r, int sheetRow, ReceiptLookups& lookups, std::vector<double>& totals) {
    for (const ColumnSpec& c : spec.columns) {
        const CellRef at(sheetRow, c.col);
        if (c.whenNotEmpty) {
            bool present = false;
            // The test runs as a step, so a failing grid read leaves present false and the cell is
            // skipped like an empty one.
            run.step([&](Workbook&) { present = !grid.cell(r, c.grid).isEmpty(); });
            if (!present)
                continue;
        }
        run.step([&](Workbook& b) {
            switch (c.source) {
            case Source::Grid:
                if (c.asNumber)
                    b.PutCell(at, Val(Trim(grid.cell(r, c.grid))));
                else
                    b.PutCell(at, Trim(grid.cell(r, c.grid)));
                break;
            case Source::SanketNo:
                b.PutCell(at, lookups.sanketNo(grid.cell(r, ColPfNumber)));
                break;
            case Source::CoupleLabel:
                b.PutCell(at, lookups.coupleLabel(grid.cell(r, ColPfNumber)));
                break;
            case Source::GenderLabel:
                b.PutCell(at, lookups.genderLabel(grid.cell(r, ColPfNumber)));
                break;
            case Source::PanNo:
                b.PutCell(at, lookups.panNo(grid.cell(r, ColPfNumber)));
                break;
            }
        });
        // Conditional cells get their font but no border; fontBeforeBorder cells get the font and
        // then the frame; all others are framed first and then styled.
        if (c.whenNotEmpty) {
            setFont(run, at, c);
        } else if (c.fontBeforeBorder) {
            setFont(run, at, c);
            frame(run, at);
        } else {
            frame(run, at);
            setFont(run, at, c);
        }
        // addCellTo reads the written cell back into its column's total; in the current layout
        // column I (9) adds to totals[9 - 8], that is totals[1].
        if (c.totalled)
            run.addCellTo(totals[c.col - spec.firstTotal], at);
    }
}

// Writes the label into labelCol and one formatted total into every column from firstTotal to
// lastTotal, each set not bold and framed, all in the given sheet row.
void writeTotalsRow(TemplateWorkbook& run, const LayoutSpec& spec,
                    const std::vector<double>& totals, int sheetRow) {
    auto put = [&](int column, const std::function<QString()>& value) {
        const CellRef at(sheetRow, column);
        run.step([&](Workbook& b) { b.PutCell(at, value()); });
        run.step([&](Workbook& b) { b.SetCellFont(at, FontAttribute::Bold, false); });
        frame(run, at);
    };
    put(spec.labelCol, [] { return QStringLiteral("s'n hDdf"); });
    for (int c = spec.firstTotal; c <= spec.lastTotal; ++c)
        put(c, [&] { return FormatAmount(totals[c - spec.firstTotal]); });
}

// The rule until the first grid row: the current layout reports a failure and
// ends, the older one passes over every failure.
FailureMode failureModeOf(Layout layout) {
    return layout == Layout::Current ? FailureMode::StopWithMessage : FailureMode::SkipFailedStep;
}

} // namespace

QString templateFile(Layout layout) {
    return layout == Layout::Current ? QStringLiteral("salarynew.xls")
                                     : QStringLiteral("salary_receipt_old.xls");
}

// The layout's failure mode covers only the sheet header; from the first grid row the mode becomes
// SkipFailedStep, set again on each pass. run.stopped() is checked per row, so a current-layout
// header failure ends the fill before any row, the totals row or the hiding.
void fill(Db& d, TemplateWorkbook& run, Layout layout, const GridSnapshot& grid,
          const PrintOptions& options) {
    const LayoutSpec& spec = specOf(layout);
    run.setMode(failureModeOf(layout));
    writeSheetHeader(d, run, layout, options);

    ReceiptLookups lookups(d);
    std::vector<double> totals(spec.lastTotal - spec.firstTotal + 1, 0.0);
    const int n = grid.rowCount();
    // s advances with r even for heading rows and skipped rows, so grid row r always lands on
    // sheet row r + FirstDataRow - 1.
    int s = 1;
    for (int r = 1; r < n; ++r, ++s) {
        // From the first row on, a failing step is passed over.
        run.setMode(FailureMode::SkipFailedStep);
        if (run.stopped())
            return;
        const int sheetRow = s + FirstDataRow - 1;
        bool heading = false;
        // When the serial read's step reports failure the row is skipped; the continue still
        // advances s, leaving that sheet row blank.
        if (!run.step([&](Workbook&) { heading = grid.cell(r, ColSerial).isEmpty(); }))
            continue;
        if (heading)
            writeHeadingRow(run, grid, r, sheetRow);
        else
            writeEmployeeRow(run, spec, grid, r, sheetRow, lookups, totals);
    }
    // The totals row follows the last grid row at once and is written even when some rows' steps
    // failed.
    writeTotalsRow(run, spec, totals, s + FirstDataRow - 1);

    // Hiding comes after all values are written, and each hidden column is its own step.
    for (const auto& [printed, columns] : hiding(layout, options))
        if (!printed)
            for (const char* letters : columns)
                run.step([&](Workbook& b) { b.HideColumn(ColumnSpan(letters)); });
}

QString exportSheet(Db& d, Layout layout, const GridSnapshot& grid, const PrintOptions& options,
                    const TemplateWorkbook::FailureReport& report) {
    if (!PaySheetSnapshot::hasLines(grid)) {
        report(ProgramError(PaySheetSnapshot::nothingToExportMessage()));
        return QString();
    }
    // With the current layout a failed store is reported and nothing is written; with the older
    // one it is passed over and the export goes on.
    const FailureMode mode = failureModeOf(layout);
    // The options are stored first, whatever fails later.
    try {
        StorePrintOptions(d, options);
    } catch (const Failure& e) {
        if (mode == FailureMode::StopWithMessage) {
            report(e);
            return QString();
        }
    }
    TemplateWorkbook run(mode, report);
    // A template that cannot be opened ends the export with empty text.
    if (!run.OpenTemplate(templateFile(layout)))
        return QString();
    fill(d, run, layout, grid, options);
    return run.ReleaseWorkbook();
}

} // namespace ReceiptSheet
