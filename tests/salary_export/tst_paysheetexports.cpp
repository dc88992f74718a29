/*
 * Exercises the pay-sheet exports: the receipt sheet in its current and older layouts, the salary
 * and bank payment lists, the stored print options, the cached receipt lookups and the written
 * xlsx file. Fixture fills one month with a header setting, an office record, four staff rows over
 * two branches including a vacant post, and two tax details, then runs the pay run and keeps the
 * result as a GridSnapshot. receipt() and list() open a template in a TemplateWorkbook, run the
 * fill against that snapshot or a test's own, and return the sheet model so cells, fonts, edges
 * and widths can be checked without writing a file. Failures reach f.reports through the recorder.
 * One Fixture is shared across read-only tests through month(), and tests that change the database
 * drop it first.
 */
#include "ExportFixture.h"
#include "ProgramTemplates.h"
#include "TestEnv.h"
#include "TestRows.h"
#include "WorkbookReadBack.h"

#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "platform/Settings.h"
#include "platform/TemplateWorkbook.h"
#include "salary/MonthOptions.h"
#include "salary/PayRun.h"
#include "salary/SalaryFormSettings.h"
#include "salary_export/PaySheetSnapshot.h"
#include "salary_export/PaymentList.h"
#include "salary_export/PrintOptions.h"
#include "salary_export/ReceiptLookups.h"
#include "salary_export/ReceiptSheet.h"
#include "store/Lookups.h"
#include "store/StoredForms.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>
#include <memory>

using namespace PaySheet;
using Layout = ReceiptSheet::Layout;

// Lets PrintOptions and Layout travel as QTest data columns and come back through QFETCH.
Q_DECLARE_METATYPE(PrintOptions)
Q_DECLARE_METATYPE(ReceiptSheet::Layout)

namespace {

// Month text set in both MonthOptions and PrintOptions; the header test expects it unchanged in
// A4.
const QString Ashar = QStringLiteral("c;f/");
// Branch names that appear as heading rows. Branch1 is each staff row's default branch, and
// Branch2 is set per row.
const QString Branch1 = QStringLiteral("k|zf;g zfvf");
const QString Branch2 = QStringLiteral("n]vf zfvf");
const QString KnownPost = QStringLiteral("vf=d=lg="); // shipped, "Rank 1"
const QString UnknownPost = QStringLiteral("gofF kb");

// Staff ids count up from 1 within one fixture. Fixture's constructor and the lookup test reset
// the counter so ids start again at 1.
int nextId = 0;

// Every staff row starts with KnownPost in Branch1; the fields override those and set any other
// column.
void addStaff(const QVariantMap& fields) {
    insertStaffRow(++nextId, KnownPost, Branch1, fields);
}

// isCouple and BoolMahila are given as 0 or 1. The receipt turns them into the couple and gender
// labels checked in C9 and D13.
void addTaxDetail(const QString& pf, int couple, int woman) {
    testDb().execute(
        QStringLiteral(
            "INSERT INTO tbl_TaxDetail (PFNumber, isCouple, BoolMahila) VALUES (?, ?, ?)"),
        {pf, couple, woman});
}

// A month with two branches and a vacant post, as the window's grid shows it:
//   1 heading Branch1, 2 employee 1, 3 vacant post (serial 2),
//   4 heading Branch2, 5 employee 3 (no account), 6 employee 4 (last row).
struct Fixture : ExportFixture {
    // The pay run's grid: caption row 0, then the six rows listed above.
    GridSnapshot grid;

    Fixture() {
        nextId = 0;
        // Two header lines separated by a newline. The receipt pads the first with five blanks on
        // each side, keeps the second as is, and adds the office name and address after them.
        Settings::setValue(Settings::ReportHeaderLines, QStringLiteral("g]kfn ;/sf/\nljefu"));
        testDb().execute(QStringLiteral("INSERT INTO tblAccountantInfo (tOfficeName, tAddress, "
                                        "tRasanScale) VALUES (?, ?, '74.7')"),
                         {QStringLiteral("n]vf@#$ sfof{no"), QStringLiteral("sf7df8f}")});
        // Staff 1 has an account with blanks around it, written trimmed as 0012345, plus an
        // English name, code, PAN, station, start date and a retirement fund of 1000.125. That
        // half-cent later tests rounding in the totals.
        addStaff({{"tBankAccount", " 0012345 "},
                  {"tEngName", "Ram Thapa"},
                  {"tSanketNo", "S-1"},
                  {"tPanNo", "301"},
                  {"tdarbandi", "KATHMANDU"},
                  {"dStartDate", "2070.01.15"},
                  {"nNirbrittibharan", 1000.125}});
        // Staff 2 has no name and an unknown post; it becomes the vacant-post line with serial 2.
        addStaff({{"tName", QString()}, {"tPost", UnknownPost}});
        // Staff 3 is in Branch2 with an account of blanks only, so it is left out of the bank
        // list. It has PAN 303 and no tax detail.
        addStaff({{"tDept", Branch2},
                  {"tBankAccount", "   "},
                  {"tPanNo", "303"},
                  {"nSalaryScale", 31570}});
        // Staff 4 is Branch2's last row, with an unknown post, a real account and a retirement
        // fund of 500.
        addStaff({{"tDept", Branch2},
                  {"tPost", UnknownPost},
                  {"tBankAccount", "ACC-4"},
                  {"tEngName", "Sita Rai"},
                  {"tSanketNo", "S-4"},
                  {"tPanNo", "304"},
                  {"nNirbrittibharan", 500}});
        // Tax details exist for 1001 (couple) and 1004 (woman); the other two employees have none.
        addTaxDetail(QStringLiteral("1001"), 1, 0);
        addTaxDetail(QStringLiteral("1004"), 0, 1);

        // Pay-run inputs: the month, the ration rate, and the dearness allowance and retirement
        // fund both switched on.
        MonthOptions m;
        m.cmbEngMonth = Ashar;
        m.txtDarbandiRasan = QStringLiteral("74.7");
        m.chkMahangiBhatta = true;
        m.txtMahangiBhatta = QStringLiteral("2000");
        m.chkNirbrittibharan = true;
        const PayRun::Result r = PayRun::run(testDb(), m);
        // Without a computed, stored result every test would read a broken grid, so the whole run
        // stops here.
        if (!r.computed || !r.storeError.isEmpty())
            qFatal("pay run failed");
        grid = PaySheetSnapshot::fromPayRun(r);
    }
    // The sheet a receipt export fills, kept for inspection instead of written.
    Workbook receipt(Layout layout, const PrintOptions& options, const GridSnapshot* g = nullptr) {
        // The current layout stops at the first failure with a message. The older one skips a
        // failed step and goes on, which receiptHeader checks by dropping the office table.
        TemplateWorkbook run(layout == Layout::Current ? FailureMode::StopWithMessage
                                                       : FailureMode::SkipFailedStep,
                             recorder(), &opener);
        // qFatal ends the run because no check in this file can work without the template.
        if (!run.OpenTemplate(ReceiptSheet::templateFile(layout)))
            qFatal("template missing");
        // A test's own snapshot, when given, replaces the fixture grid.
        ReceiptSheet::fill(testDb(), run, layout, g ? *g : grid, options);
        return run.sheet();
    }
    // fill gets the workbook and the grid; a list always stops at its first failure.
    Workbook list(const std::function<void(TemplateWorkbook&, const GridSnapshot&)>& fill,
                  const QString& file, const GridSnapshot* g = nullptr) {
        TemplateWorkbook run(FailureMode::StopWithMessage, recorder(), &opener);
        if (!run.OpenTemplate(file))
            qFatal("template missing");
        fill(run, g ? *g : grid);
        return run.sheet();
    }
};

// Binds the test database so the bank list fits list()'s two-argument fill.
void fillBank(TemplateWorkbook& run, const GridSnapshot& grid) {
    PaymentList::fillBankList(testDb(), run, grid);
}

// True only when all four edges are set; a cell with one or two edges counts as unframed.
bool framed(const Workbook& b, const CellRef& at) {
    return b.cellEdges(at) == AllEdges;
}

// The sheet's columns among the first `count` that have width 0.
QStringList zeroWidthColumns(const Workbook& b, int count) {
    QStringList out;
    // Walks columns 1 to count in order, so the letters come out left to right, as the expected
    // lists give them.
    for (int c = 1; c <= count; ++c)
        if (b.ColumnWidth(c) == 0)
            out << CellAddress::columnLetters(c);
    return out;
}

// Sets all 18 print flags except chkRahatChanda, which tests switch on separately.
PrintOptions allTicked() {
    PrintOptions o;
    o.chkPrintKasamSapati = o.chkPrintSportsKar = o.chkPrintMahangi = o.chkPrintAtiriktaKar =
        o.chkPrintPoshakBhatta = o.chkDashainKharcha = o.chkPrintBrittiBikash = o.chkKalyan =
            o.chkPrintAwash = o.chkPrintBidhut = o.chkPrintEkPratiKar = o.chkPrintSthaniyaBhatta =
                o.chkKalyanSanchayaKosh = o.chkPrabidhikGrade = o.chkNirbrittibharan = o.chkRasan =
                    o.chkBima = o.chkSmarakGuthi = true;
    return o;
}

// Reads the 13 flags of each tbl_DefaultPrint row in this column order and flattens them. With one
// row, index 8 is Awash and index 9 is Bidhut.
QList<int> storedOptions() {
    ResultSet rs = testDb().query(QStringLiteral(
        "SELECT KasamSapati, SportsKosh, MahangiBhatta, AtiriktaKar, PoshakBhatta, "
        "DashainKharcha, BrittiBikash, KalyanKista, Awash, Bidhut, EkPratiKar, SthaniyaBhatta, "
        "KalyanKosh FROM tbl_DefaultPrint"));
    QList<int> out;
    for (; !rs.eof(); rs.next())
        for (int i = 0; i < 13; ++i)
            out << rs.field(i).toInt();
    return out;
}

} // namespace

// Test functions run in declaration order and share m_month. A test that changes tables must drop
// it, or later tests would see its changes.
class TestPaySheetExports : public QObject {
    Q_OBJECT

    // The month most tests read without changing it, made once; a test that
    // changes the database drops it and makes its own.
    std::unique_ptr<Fixture> m_month;
    // Builds the month on first use and clears its reports, so each test starts without messages
    // left by an earlier one.
    Fixture& month() {
        if (!m_month)
            m_month = std::make_unique<Fixture>();
        m_month->reports.clear();
        return *m_month;
    }
    void dropMonth() { m_month.reset(); }

private slots:
    // Releases the shared month, and with it the fixture's environment, after the last test.
    void cleanupTestCase() { dropMonth(); }
    void receiptHeader();
    void receiptRowsCurrent();
    void receiptRowsOlder();
    void receiptTotals_data();
    void receiptTotals();
    void receiptCaptionOnlyGrid();
    void hiddenColumns_data();
    void hiddenColumns();
    void receiptLookupsMatchSingleQueries();
    void printOptionsStoredInOneTransaction();
    void storedOptionsComeBackToTheirBoxes();
    void receiptExportStoresOptionsFirst();
    void salaryList();
    void salaryListBeforeFetch();
    void nothingToExportWritesNothing();
    void bankList();
    void bankListWithoutAccounts();
    void roundTrip_data();
    void roundTrip();
};

// Builds its own month because it deletes and then drops tblAccountantInfo. A4 is the trimmed
// year, the month text and a fixed title. A1 holds the padded header lines, then the office name
// and address joined by a comma, with the office name coming back converted.
void TestPaySheetExports::receiptHeader() {
    dropMonth();
    Fixture f;
    for (Layout layout : {Layout::Current, Layout::Older}) {
        PrintOptions o;
        o.txt_Year = QStringLiteral(" 2076 ");
        o.cmbEngMonth = Ashar;
        Workbook b = f.receipt(layout, o);
        QCOMPARE(cellText(b, "A4"), QStringLiteral("2076 c;f/ dlxgfsf] tnaL ekf{O{ "));
        QCOMPARE(cellText(b, "A1"), QStringLiteral("     g]kfn ;/sf/     \nljefu\n"
                                                   "n]vf' sfof{no,sf7df8f}"));
        // The relief heading sits in Y on the current layout and in T on the older one. It shows
        // one heading normally and another when chkRahatChanda is on.
        const CellRef relief = layout == Layout::Current ? CellRef("Y6") : CellRef("T6");
        QCOMPARE(cellText(b, relief), QStringLiteral("cltl/St s/"));

        o.cmbEngMonth.clear();
        o.chkRahatChanda = true;
        b = f.receipt(layout, o);
        // With no month, the blanks on both sides of the empty month text stay.
        QCOMPARE(cellText(b, "A4"), QStringLiteral("2076  dlxgfsf] tnaL ekf{O{ "));
        QCOMPARE(cellText(b, relief), QStringLiteral("/fxt /sd"));
        // The relief heading has its own column; S keeps its own heading.
        QVERIFY(cellText(b, "S6") != QStringLiteral("/fxt /sd"));
    }
    // Without an office record the two header lines stand alone.
    testDb().execute(QStringLiteral("DELETE FROM tblAccountantInfo"));
    // One header line and no office record: the second line is empty, and the comma has nothing on
    // either side.
    Settings::setValue(Settings::ReportHeaderLines, QStringLiteral("one"));
    const Workbook b = f.receipt(Layout::Current, PrintOptions());
    QCOMPARE(cellText(b, "A1"), QStringLiteral("     one     \n\n,"));
    QVERIFY(f.reports.isEmpty());

    // A header that cannot be read: before the first row the current layout
    // reports it and ends; the older layout passes over it.
    testDb().execute(QStringLiteral("DROP TABLE tblAccountantInfo"));
    // One report, and not even A1 is written: the current layout ends before its first cell.
    const Workbook stopped = f.receipt(Layout::Current, PrintOptions());
    QCOMPARE(f.reports.size(), 1);
    QVERIFY(!stopped.GetCell("A1").isValid());
    QVERIFY(!stopped.GetCell("C8").isValid());
    f.reports.clear();
    // The older layout passes over the unreadable header, so the branch heading still lands in C8
    // and the totals label in C14.
    const Workbook older = f.receipt(Layout::Older, PrintOptions());
    QVERIFY(f.reports.isEmpty());
    QCOMPARE(cellText(older, "C8"), Branch1);
    QCOMPARE(cellText(older, "C14"), QStringLiteral("s'n hDdf"));
}

void TestPaySheetExports::receiptRowsCurrent() {
    Fixture& f = month();
    const GridSnapshot& g = f.grid;
    // A caption row plus six lines. The sheet row is the grid row plus 7, so grid rows 1 to 6 fill
    // sheet rows 8 to 13.
    QCOMPARE(g.rowCount(), 7);
    const Workbook b = f.receipt(Layout::Current, PrintOptions());

    // Branch headings: the name in C only, in the heading font, unframed.
    for (auto [row, branch] : {std::pair{8, Branch1}, std::pair{11, Branch2}}) {
        // Headings go on sheet rows 8 and 11, for grid rows 1 and 4.
        QCOMPARE(cellText(b, CellRef(row, 3)), branch);
        QCOMPARE(b.cellFont(CellRef(row, 3)),
                 (::CellFont{QStringLiteral("Preeti"), 13, true, true}));
        QCOMPARE(b.cellEdges(CellRef(row, 3)), int(NoEdge));
        QVERIFY(!b.GetCell(CellRef(row, 1)).isValid());
        QVERIFY(!b.GetCell(CellRef(row, 8)).isValid());
    }

    // The first employee: grid row 2 on sheet row 9.
    QCOMPARE(cellText(b, "A9"), QStringLiteral("1"));
    QCOMPARE(cellText(b, "B9"), QStringLiteral("S-1"));
    QCOMPARE(b.cellFont("B9").name, QStringLiteral("Times New Roman"));
    QVERIFY(b.cellFont("B9").bold);
    QCOMPARE(cellText(b, "C9"), QStringLiteral("bDktL"));
    QCOMPARE(cellText(b, "D9"), QStringLiteral("k'?if"));
    QCOMPARE(cellText(b, "E9"), KnownPost);
    QCOMPARE(cellText(b, "F9"), QStringLiteral("gfd 1"));
    QCOMPARE(b.cellFont("F9").name, QStringLiteral("Preeti"));
    QCOMPARE(b.cellFont("F9").size, 13.0);
    QCOMPARE(cellText(b, "G9"), QStringLiteral("301"));
    // S carries the retirement fund of 1000.125 and AI twice that, 2000.25; neither is rounded on
    // an employee row.
    QCOMPARE(cellText(b, "S9"), QStringLiteral("1000.125"));
    QCOMPARE(cellText(b, "AI9"), QStringLiteral("2000.25"));
    QCOMPARE(cellText(b, "AL9"), QStringLiteral("0012345")); // kept as text
    QCOMPARE(cellText(b, "AM9"), QStringLiteral("KATHMANDU"));
    QCOMPARE(cellText(b, "AN9"), QStringLiteral("2070.01.15"));
    for (const char* c : {"AL9", "AM9", "AN9"})
        QCOMPARE(b.cellFont(c).name, QStringLiteral("Times New Roman"));
    for (const char* c : {"H9", "P9"})
        QCOMPARE(b.cellFont(c).name, QStringLiteral("FONTASY_ HIMALI_ TT"));
    // Every amount column copies its grid column.
    const int amounts[] = {ColSalary,
                           ColTechnicalGrade,
                           ColGrade,
                           ColProvidentFund,
                           ColInsurance,
                           ColUniform,
                           ColFestival,
                           ColDearness,
                           ColLocalAllowance,
                           ColRation,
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
                           ColNetPay};
    // The 30 amount columns run from H (column 8) to AK (column 37) in the order of amounts. A
    // blank grid cell leaves its sheet cell unwritten rather than writing 0.
    for (int i = 0; i < 30; ++i) {
        const QString grid = Trim(g.cell(2, amounts[i]));
        const QVariant cell = b.GetCell(CellRef(9, 8 + i));
        if (grid.isEmpty())
            QVERIFY(!cell.isValid());
        else
            QCOMPARE(cell.toDouble(), CDbl(grid));
    }

    // The vacant post: serial and post, the lookups of an empty number fail
    // (code and tax payer numbers unwritten) or give empty text; all framed.
    QCOMPARE(cellText(b, "A10"), QStringLiteral("2"));
    QCOMPARE(cellText(b, "E10"), UnknownPost);
    for (const char* c : {"B10", "C10", "D10", "F10", "G10", "H10", "AK10", "AN10"})
        QVERIFY2(!b.GetCell(c).isValid(), c);

    // The last row: no saved tax computation for employee 3, a woman for 4.
    QCOMPARE(cellText(b, "C12"), QString());
    QCOMPARE(cellText(b, "G12"), QStringLiteral("303"));
    QVERIFY(!b.GetCell("B12").isValid()); // Null code number
    QCOMPARE(cellText(b, "A13"), QStringLiteral("4"));
    QCOMPARE(cellText(b, "D13"), QStringLiteral("dlxnf"));
    QCOMPARE(cellText(b, "AK13"), NumberText(CDbl(g.cell(6, ColNetPay))));
    // Every employee and vacant-post row is framed across A to AN (40 columns). Heading rows 8 and
    // 11 are not, and nothing is written after AN.
    for (int row : {9, 10, 12, 13})
        for (int c = 1; c <= 40; ++c)
            QVERIFY2(framed(b, CellRef(row, c)), qPrintable(CellRef(row, c).name()));
    QVERIFY(!b.GetCell("AO13").isValid());
    QVERIFY(f.reports.isEmpty());
}

// Older layout: the post is in B and the name in C, and the amounts shift so D holds the salary
// (20680 for employee 1) and S the welfare fund. The account goes to AF, framed. The station and
// start date go to AG and AH, unframed, in 9-point bold.
void TestPaySheetExports::receiptRowsOlder() {
    Fixture& f = month();
    const Workbook b = f.receipt(Layout::Older, PrintOptions());
    QCOMPARE(cellText(b, "C8"), Branch1);
    QCOMPARE(b.cellFont("C8"), (::CellFont{QStringLiteral("Preeti"), 13, true, true}));
    QCOMPARE(b.cellEdges("C8"), int(NoEdge));

    QCOMPARE(cellText(b, "A9"), QStringLiteral("1"));
    QCOMPARE(cellText(b, "B9"), KnownPost);
    QCOMPARE(cellText(b, "C9"), QStringLiteral("gfd 1"));
    QCOMPARE(b.cellFont("C9").size, 13.0);
    QCOMPARE(cellText(b, "D9"), QStringLiteral("20680"));
    QCOMPARE(cellText(b, "S9"), Trim(f.grid.cell(2, ColWelfareFund)));
    QCOMPARE(cellText(b, "AF9"), QStringLiteral("0012345"));
    QCOMPARE(b.cellFont("AF9").name, QStringLiteral("Times New Roman"));
    for (const char* c : {"AG9", "AH9"}) {
        QCOMPARE(b.cellFont(c), (::CellFont{QStringLiteral("Times New Roman"), 9, true, false}));
        QCOMPARE(b.cellEdges(c), int(NoEdge));
    }
    QCOMPARE(cellText(b, "AG9"), QStringLiteral("KATHMANDU"));

    // The vacant post: E and F are the number 0; no station or date, so AG
    // and AH are not touched.
    QCOMPARE(b.GetCell("E10"), QVariant(0.0));
    QCOMPARE(b.GetCell("F10"), QVariant(0.0));
    QVERIFY(framed(b, "AF10"));
    QVERIFY(!framed(b, "AG10"));
    QCOMPARE(b.cellFont("AG10").bold, false);

    QCOMPARE(cellText(b, "A13"), QStringLiteral("4"));
    QCOMPARE(b.GetCell("F13"), QVariant(1378.0));
    QCOMPARE(cellText(b, "AE13"), NumberText(CDbl(f.grid.cell(6, ColNetPay))));
    // Older rows are framed across 32 columns, A to AF.
    for (int c = 1; c <= 32; ++c)
        QVERIFY2(framed(b, CellRef(13, c)), qPrintable(CellRef(13, c).name()));
    QVERIFY(f.reports.isEmpty());
}

// For each layout: the column with the totals label, the first column in two-decimal format, and
// the sheet columns checked against their grid columns.
void TestPaySheetExports::receiptTotals_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("first");
    QTest::addColumn<QStringList>("columns"); // columns checked with their grid column
    QTest::addColumn<QList<int>>("grid");
    QTest::newRow("current") << Layout::Current << "G" << 8 << QStringList{"H", "S", "AI", "AK"}
                             << QList<int>{ColSalary, ColPension, ColPensionDeduction, ColNetPay};
    QTest::newRow("older") << Layout::Older << "C" << 4 << QStringList{"D", "F", "AE"}
                           << QList<int>{ColSalary, ColGrade, ColNetPay};
}

// The totals row stands right below the last copied row and sums the
// employee rows only, each total brought to two decimals.
void TestPaySheetExports::receiptTotals() {
    QFETCH(Layout, layout);
    QFETCH(QString, label);
    QFETCH(int, first);
    QFETCH(QStringList, columns);
    QFETCH(QList<int>, grid);
    Fixture& f = month();
    const Workbook b = f.receipt(layout, PrintOptions());
    // Totals go on row 14, right below the last employee on row 13. The frame runs from the label
    // column to AK (37) on the current layout or AE (31) on the older one.
    const int row = 14;
    QCOMPARE(cellText(b, CellRef(label + QString::number(row))), QStringLiteral("s'n hDdf"));
    const int last = layout == Layout::Current ? 37 : 31;
    for (int c = CellRef(label + "1").col; c <= last; ++c) {
        const CellRef at(row, c);
        QVERIFY2(framed(b, at), qPrintable(at.name()));
        QVERIFY(!b.cellFont(at).bold);
        if (c >= first)
            QCOMPARE(b.cellStyle(at).numberFormat, QStringLiteral("0.00"));
    }
    QVERIFY(!b.GetCell(CellRef(row, last + 1)).isValid());
    QVERIFY(!b.GetCell(CellRef(row, 1)).isValid());
    for (int i = 0; i < columns.size(); ++i) {
        double sum = 0;
        // Sums grid rows 2, 3, 5 and 6, the employees and the vacant post, and skips heading rows
        // 1 and 4.
        for (int r : {2, 3, 5, 6})
            sum += Val(f.grid.cell(r, grid[i]));
        QCOMPARE(b.GetCell(CellRef(columns[i] + QString::number(row))).toDouble(),
                 CDbl(FormatAmount(sum)));
    }
    if (layout == Layout::Current) {
        // 1000.125 + 500 is written as "1500.13", half away from zero.
        QCOMPARE(b.GetCell("S14").toDouble(), 1500.13);
        QCOMPARE(b.GetCell("AI14").toDouble(), 3000.25);
    }
    // An amount that does not begin with a number counts 0; a negative net pay
    // lowers the total, which keeps its sign.
    QList<QStringList> rows = {QStringList(ColCount, QString()), QStringList(ColCount, QString()),
                               QStringList(ColCount, QString())};
    rows[1][ColSerial] = QStringLiteral("1");
    rows[1][ColNetPay] = QStringLiteral("-150.5");
    rows[1][ColSalary] = QStringLiteral("abc");
    rows[2][ColSerial] = QStringLiteral(" ");
    rows[2][ColNetPay] = QStringLiteral("100");
    const GridSnapshot small(rows);
    const Workbook s = f.receipt(layout, PrintOptions(), &small);
    const int net = layout == Layout::Current ? 37 : 31;
    QCOMPARE(s.GetCell(CellRef(10, net)).toDouble(), -50.5);
    QCOMPARE(s.GetCell(CellRef(10, CellRef(columns[0] + "1").col)).toDouble(), 0.0);
    // A serial of blanks is an employee row with an empty serial.
    QVERIFY(framed(s, "A9"));
    QVERIFY(!s.GetCell("A9").isValid());
}

// A grid with its caption row only: the totals row is row 8; a grid whose
// only data row is empty gets a heading row and the totals on row 9.
void TestPaySheetExports::receiptCaptionOnlyGrid() {
    Fixture& f = month();
    const GridSnapshot captions(QList<QStringList>{QStringList(ColCount, QStringLiteral("x"))});
    const GridSnapshot blank(
        QList<QStringList>{QStringList(ColCount, QString()), QStringList(ColCount, QString())});
    for (Layout layout : {Layout::Current, Layout::Older}) {
        const QString label = layout == Layout::Current ? "G" : "C";
        Workbook b = f.receipt(layout, PrintOptions(), &captions);
        QCOMPARE(cellText(b, CellRef(label + "8")), QStringLiteral("s'n hDdf"));
        // The totals row's first amount column holds 0: D on the older layout, whose label is in
        // C, and H on the current one.
        QCOMPARE(b.GetCell(CellRef(label + "8").col < 5 ? "D8" : "H8"), QVariant(0.0));
        QVERIFY(b.isColumnHidden(layout == Layout::Current ? 9 : 5)); // hiding still applies
        b = f.receipt(layout, PrintOptions(), &blank);
        // An empty serial makes row 1 a heading, so C8 gets the heading font with no frame and the
        // totals move down to row 9. A serial made of blanks, as in receiptTotals, does not do
        // this.
        QCOMPARE(b.cellFont("C8").name, QStringLiteral("Preeti"));
        QCOMPARE(b.cellEdges("C8"), int(NoEdge));
        QCOMPARE(cellText(b, CellRef(label + "9")), QStringLiteral("s'n hDdf"));
    }
    QVERIFY(f.reports.isEmpty());
}

// The expected hidden letters for each layout and set of options. Design-default options hide 16
// columns on the current layout and 15 on the older, and all ticked hides none. Y (current) or T
// (older) is hidden only when both additional tax and relief are off. Without insurance two
// columns go on each layout; without retirement fund and ration, two go on the current layout and
// one on the older.
void TestPaySheetExports::hiddenColumns_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<PrintOptions>("options");
    QTest::addColumn<QStringList>("hidden");
    const PrintOptions design;
    QTest::newRow("current, as loaded")
        << Layout::Current << design << QStringList{"I", "M",  "N",  "O",  "P",  "R",  "V",  "X",
                                                    "Y", "AA", "AB", "AC", "AD", "AE", "AF", "AI"};
    QTest::newRow("older, as loaded")
        << Layout::Older << design
        << QStringList{"E", "I", "J", "K", "L", "N", "Q", "S", "T", "V", "W", "X", "Y", "Z", "AA"};
    QTest::newRow("current, all ticked") << Layout::Current << allTicked() << QStringList{};
    QTest::newRow("older, all ticked") << Layout::Older << allTicked() << QStringList{};
    PrintOptions o = allTicked();
    o.chkPrintAtiriktaKar = false;
    o.chkRahatChanda = true;
    QTest::newRow("current, relief without additional tax")
        << Layout::Current << o << QStringList{};
    o.chkRahatChanda = false;
    QTest::newRow("current, neither additional tax nor relief")
        << Layout::Current << o << QStringList{"Y"};
    QTest::newRow("older, neither additional tax nor relief")
        << Layout::Older << o << QStringList{"T"};
    o = allTicked();
    o.chkBima = false;
    QTest::newRow("current, no insurance") << Layout::Current << o << QStringList{"L", "AH"};
    QTest::newRow("older, no insurance") << Layout::Older << o << QStringList{"H", "AC"};
    o = allTicked();
    o.chkNirbrittibharan = false;
    o.chkRasan = false;
    QTest::newRow("current, no retirement fund, no ration")
        << Layout::Current << o << QStringList{"Q", "AI"};
    QTest::newRow("older, no retirement fund, no ration") << Layout::Older << o << QStringList{"M"};
}

void TestPaySheetExports::hiddenColumns() {
    QFETCH(Layout, layout);
    QFETCH(PrintOptions, options);
    QFETCH(QStringList, hidden);
    Fixture& f = month();
    const Workbook b = f.receipt(layout, options);
    // A hidden column is one of width 0. The current sheet is checked over 40 columns and the
    // older over 34.
    QCOMPARE(zeroWidthColumns(b, layout == Layout::Current ? 40 : 34), hidden);
}

// The export reads the staff and tax tables once; every answer must be the
// one the single-query lookups give, failures included.
void TestPaySheetExports::receiptLookupsMatchSingleQueries() {
    dropMonth();
    TestEnv env;
    env.upgradeAll();
    nextId = 0;
    addStaff({{"nPersonalNumber", 0}, {"tSanketNo", "first"}, {"tPanNo", QVariant()}});
    addStaff({{"nPersonalNumber", 0}, {"tSanketNo", "second"}, {"tPanNo", "P2"}});
    addStaff({{"nPersonalNumber", 7}, {"tSanketNo", QVariant()}, {"tPanNo", 123.0}});
    addStaff({{"nPersonalNumber", "x12"}, {"tSanketNo", "text number"}});
    addTaxDetail(QStringLiteral("7"), 1, 1);
    addTaxDetail(QStringLiteral("7"), 0, 0);
    addTaxDetail(QStringLiteral("AB"), 0, 1);
    testDb().execute(QStringLiteral("INSERT INTO tbl_TaxDetail (PFNumber, isCouple, BoolMahila) "
                                    "VALUES ('8', NULL, '2.5')"));
    // Built after every insert so its one read of the tables sees all the rows.
    ReceiptLookups cached(testDb());
    const QStringList keys = {"0",   " 0 ", "7",  "7.0", "8",  "ab",  "AB",
                              "x12", "",    "  ", "abc", "99", "1e0", "-0"};
    for (const QString& key : keys) {
        auto both = [&](const char* what, const std::function<QString()>& single,
                        const std::function<QString()>& fromCache) {
            QString a, b;
            bool aFailed = false, bFailed = false;
            try {
                a = single();
            } catch (const Failure&) {
                aFailed = true;
            }
            try {
                b = fromCache();
            } catch (const Failure&) {
                bFailed = true;
            }
            const QByteArray where = QByteArray(what) + " of \"" + key.toUtf8() + '"';
            QVERIFY2(aFailed == bFailed, where.constData());
            QVERIFY2(a == b, (where + ": " + a.toUtf8() + " / " + b.toUtf8()).constData());
        };
        both(
            "code", [&] { return GetSanketNo(testDb(), key); },
            [&] { return cached.sanketNo(key); });
        both(
            "PAN", [&] { return GetPanNo(testDb(), key); }, [&] { return cached.panNo(key); });
        both(
            "couple", [&] { return GetCoupleLabel(testDb(), key); },
            [&] { return cached.coupleLabel(key); });
        both(
            "gender", [&] { return GetGenderLabel(testDb(), key); },
            [&] { return cached.genderLabel(key); });
    }
    // With duplicates the first stored row wins: the code first for 0, and the couple label for 7
    // from its isCouple 1 row.
    QCOMPARE(cached.sanketNo(QStringLiteral("0")), QStringLiteral("first"));
    QCOMPARE(cached.coupleLabel(QStringLiteral("7")), QStringLiteral("bDktL"));
}

void TestPaySheetExports::printOptionsStoredInOneTransaction() {
    dropMonth();
    TestEnv env;
    PrintOptions o;
    o.chkPrintKasamSapati = o.chkPrintAtiriktaKar = o.chkKalyanSanchayaKosh = true;
    StorePrintOptions(testDb(), o);
    // Only the three flags set above are on, at positions 0, 3 and 12.
    const QList<int> first = {1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    QCOMPARE(storedOptions(), first);
    StorePrintOptions(testDb(), allTicked());
    QCOMPARE(storedOptions(), QList<int>(13, 1));
    // chkNirbrittibharan is ticked in allTicked, yet nNirbrittibharan stays 0.
    QCOMPARE(testDb().scalar(QStringLiteral("SELECT nNirbrittibharan FROM tbl_DefaultPrint")),
             QVariant(0.0));

    // A refused insert leaves the row that was there.
    testDb().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tbl_DefaultPrint "
                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    QVERIFY_THROWS_EXCEPTION(DbError, StorePrintOptions(testDb(), o));
    QCOMPARE(storedOptions(), QList<int>(13, 1));
    QVERIFY(!testDb().inTransaction());
}

// What a receipt export stores from a box, the salary window's load restores
// into the same box; the boxes that are not stored are read all the same.
void TestPaySheetExports::storedOptionsComeBackToTheirBoxes() {
    dropMonth();
    TestEnv env;
    // Each box is stored alone, and the load must tick exactly that box among its 14 flags.
    // chkNirbrittibharan is skipped because ticking it still stores 0, as the previous test shows.
    for (const auto& option : SalaryFormSettings::printOptions()) {
        const QString box = QLatin1String(option.box);
        if (box == QLatin1String("chkNirbrittibharan"))
            continue;
        StorePrintOptions(testDb(),
                          PrintOptions::fromBoxes([&](const QString& b) { return b == box; },
                                                  QString(), QString()));
        const SalaryFormSettings restored = SalaryFormSettings::load(testDb());
        QCOMPARE(restored.printFlags.size(), size_t(14));
        for (const SalaryFormSettings::Flag& flag : restored.printFlags)
            QVERIFY2(flag.ticked == (flag.box == box), qPrintable(box + " / " + flag.box));
    }
    // fromBoxes takes the box test, the year and the month. A box that is not stored, such as
    // chkRahatChanda, still comes through into the options.
    const PrintOptions month = PrintOptions::fromBoxes(
        [](const QString& b) {
            return b == QLatin1String("chkPrabidhikGrade") ||
                   b == QLatin1String("chkSmarakGuthi") || b == QLatin1String("chkRahatChanda");
        },
        QStringLiteral("2080"), Ashar);
    QVERIFY(month.chkPrabidhikGrade && month.chkSmarakGuthi && month.chkRahatChanda);
    QVERIFY(!month.chkRasan && !month.chkBima && !month.chkNirbrittibharan);
    QCOMPARE(month.txt_Year, QStringLiteral("2080"));
    QCOMPARE(month.cmbEngMonth, Ashar);
}

// Each receipt press stores the options before anything else, also when the
// template is missing; the current layout reports it, the older one too (a
// template that cannot be read is always reported), and neither writes a file.
void TestPaySheetExports::receiptExportStoresOptionsFirst() {
    dropMonth();
    Fixture f;
    PrintOptions o;
    o.chkPrintBidhut = true;
    // A successful export writes the file, hands its path to the opener once and stores the
    // options, with only Bidhut (index 9) on.
    const QString path =
        ReceiptSheet::exportSheet(testDb(), Layout::Current, f.grid, o, f.recorder());
    QVERIFY(QFile::exists(path));
    QCOMPARE(f.opener.opened, QStringList{path});
    QCOMPARE(storedOptions(), (QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));

    // Neither the program nor the data folder has the templates.
    auto none = std::make_unique<ProgramTemplates>();
    // While none lives, the templates cannot be found. Each layout flips Awash and Bidhut so that
    // the stored row must change. The options are stored even though no file is written, and the
    // single report says the template was not found.
    for (Layout layout : {Layout::Current, Layout::Older}) {
        o.chkPrintBidhut = layout == Layout::Older;
        o.chkPrintAwash = layout == Layout::Current;
        f.reports.clear();
        QVERIFY(ReceiptSheet::exportSheet(testDb(), layout, f.grid, o, f.recorder()).isEmpty());
        QCOMPARE(f.reports.size(), 1);
        QVERIFY2(f.reports.first().contains(QStringLiteral("was not found")),
                 qPrintable(f.reports.first()));
        QCOMPARE(storedOptions()[8], int(o.chkPrintAwash));
        QCOMPARE(storedOptions()[9], int(o.chkPrintBidhut));
    }
    // Still only the file from the first export.
    QCOMPARE(f.opener.opened.size(), 1);

    // Options that cannot be stored: the row before stays; the current layout
    // reports it and ends, the older one goes on.
    none.reset();
    // With the templates back, the options insert is now aborted.
    testDb().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tbl_DefaultPrint "
                                    "BEGIN SELECT RAISE(ABORT, 'options refused'); END"));
    const QList<int> before = storedOptions();
    f.reports.clear();
    // Current layout: the storing failure is reported, and nothing is written.
    QVERIFY(ReceiptSheet::exportSheet(testDb(), Layout::Current, f.grid, allTicked(), f.recorder())
                .isEmpty());
    QCOMPARE(f.reports.size(), 1);
    QVERIFY(f.reports.first().contains(QStringLiteral("options refused")));
    f.reports.clear();
    // Older layout: no report, the file is written and opened, and the stored row stays as it was.
    QVERIFY(!ReceiptSheet::exportSheet(testDb(), Layout::Older, f.grid, allTicked(), f.recorder())
                 .isEmpty());
    QVERIFY(f.reports.isEmpty());
    QCOMPARE(storedOptions(), before);
    QCOMPARE(f.opener.opened.size(), 2);
}

// Salary-list rows: the sheet row is the grid row plus 2, with headings on 3 and 6, lines on 4, 5,
// 7 and 8, and the total on 9.
void TestPaySheetExports::salaryList() {
    Fixture& f = month();
    const Workbook b = f.list(PaymentList::fillSalaryList, QStringLiteral("salarybhuktani.xls"));
    // Heading rows: only C filled, all four framed.
    for (int row : {3, 6}) {
        QCOMPARE(cellText(b, CellRef(row, 3)), row == 3 ? Branch1 : Branch2);
        for (int c = 1; c <= 4; ++c) {
            QVERIFY(framed(b, CellRef(row, c)));
            if (c != 3)
                QVERIFY(!b.GetCell(CellRef(row, c)).isValid());
        }
    }
    QCOMPARE(cellText(b, "A4"), QStringLiteral("1"));
    QCOMPARE(cellText(b, "B4"), KnownPost);
    QCOMPARE(cellText(b, "C4"), QStringLiteral("gfd 1"));
    QCOMPARE(b.GetCell("D4").toDouble(), CDbl(f.grid.cell(2, ColNetPay)));
    // The vacant post: serial and post, C and D empty but framed.
    QCOMPARE(cellText(b, "A5"), QStringLiteral("2"));
    QCOMPARE(cellText(b, "B5"), UnknownPost);
    QVERIFY(!b.GetCell("C5").isValid() && framed(b, "C5") && framed(b, "D5"));
    QCOMPARE(cellText(b, "A8"), QStringLiteral("4"));
    // The total row, unframed, in the row after the last.
    QCOMPARE(cellText(b, "C9"), QStringLiteral("hDdf"));
    QCOMPARE(b.cellFont("C9").name, QStringLiteral("Preeti"));
    double sum = 0;
    // Net pays of rows 2, 5 and 6; the vacant post's row 3 has none to add.
    for (int r : {2, 5, 6})
        sum += CDbl(f.grid.cell(r, ColNetPay));
    QCOMPARE(b.GetCell("D9").toDouble(), CDbl(FormatAmount(sum)));
    QCOMPARE(b.cellStyle("D9").numberFormat, QStringLiteral("0.00"));
    QVERIFY(!framed(b, "C9") && !framed(b, "D9"));
    QVERIFY(!b.GetCell("A9").isValid() && !b.GetCell("A10").isValid());
    QVERIFY(f.reports.isEmpty());

    // Net pays of 1000.00, empty and 2500.50 give 3500.50.
    QList<QStringList> rows(4, QStringList(ColCount, QString()));
    rows[1][ColNetPay] = QStringLiteral("1000.00");
    rows[3][ColNetPay] = QStringLiteral("2500.50");
    const GridSnapshot three(rows);
    const Workbook t =
        f.list(PaymentList::fillSalaryList, QStringLiteral("salarybhuktani.xls"), &three);
    QCOMPARE(t.GetCell("D6").toDouble(), 3500.5);
}

// Before any fetch the grid has two columns: A3 and B3 are written, then the
// read of the name fails and the export reports it and ends.
void TestPaySheetExports::salaryListBeforeFetch() {
    Fixture& f = month();
    // As the window copies its grid: TextMatrix cell by cell.
    const GridSnapshot prefetch = GridSnapshot::fromCells(2, 2, [](int, int) { return QString(); });
    const Workbook b =
        f.list(PaymentList::fillSalaryList, QStringLiteral("salarybhuktani.xls"), &prefetch);
    QVERIFY(framed(b, "A3") && framed(b, "B3"));
    QVERIFY(!framed(b, "C3"));
    QCOMPARE(f.reports,
             QStringList{"Grid column 2 does not exist (the pay sheet has not been fetched)."});
    QVERIFY(!b.GetCell("C4").isValid());
}

// A grid without an employee or vacant-post line (before the first fetch, or
// after one over an empty register) is said to hold nothing: no workbook is
// written and the print options are not stored.
void TestPaySheetExports::nothingToExportWritesNothing() {
    Fixture& f = month();
    const QList<int> options = storedOptions();
    const GridSnapshot prefetch = GridSnapshot::fromCells(2, 2, [](int, int) { return QString(); });
    // A default PayRun::Result yields the snapshot of an empty register.
    const GridSnapshot emptyRegister = PaySheetSnapshot::fromPayRun(PayRun::Result{});
    for (const GridSnapshot* grid : {&prefetch, &emptyRegister}) {
        QVERIFY(!PaySheetSnapshot::hasLines(*grid));
        f.reports.clear();
        QVERIFY(
            ReceiptSheet::exportSheet(testDb(), Layout::Current, *grid, allTicked(), f.recorder())
                .isEmpty());
        QVERIFY(ReceiptSheet::exportSheet(testDb(), Layout::Older, *grid, allTicked(), f.recorder())
                    .isEmpty());
        QVERIFY(PaymentList::exportSalaryList(*grid, f.recorder()).isEmpty());
        QVERIFY(PaymentList::exportBankList(testDb(), *grid, f.recorder()).isEmpty());
        // Each of the four exporters reports the same message once per grid.
        QCOMPARE(f.reports, QStringList(4, PaySheetSnapshot::nothingToExportMessage()));
    }
    QVERIFY(PaySheetSnapshot::hasLines(f.grid));
    QCOMPARE(storedOptions(), options);
    QVERIFY(f.opener.opened.isEmpty());
    // The environment's exports folder holds no file.
    QVERIFY(QDir(QDir(f.env.dir()).filePath(QStringLiteral("exports"))).isEmpty());
}

// Employees without an account (a blank one too), vacant posts and headings
// are left out without a gap; the serials are the grid's own.
void TestPaySheetExports::bankList() {
    dropMonth();
    Fixture f;
    const Workbook b = f.list(fillBank, QStringLiteral("bankbhuktani.xls"));
    QCOMPARE(cellText(b, "A3"), QStringLiteral("1"));
    // B is the post's English name, read from tbl_PostNames.
    QCOMPARE(cellText(b, "B3"), QStringLiteral("Rank 1"));
    QCOMPARE(cellText(b, "C3"), QStringLiteral("Ram Thapa"));
    QCOMPARE(cellText(b, "D3"), QStringLiteral("0012345"));
    QCOMPARE(b.GetCell("E3").toDouble(), CDbl(f.grid.cell(2, ColNetPay)));
    QCOMPARE(cellText(b, "A4"), QStringLiteral("4"));
    QVERIFY(!b.GetCell("B4").isValid()); // a post without an English name
    QCOMPARE(cellText(b, "D4"), QStringLiteral("ACC-4"));
    for (int row : {3, 4})
        for (int c = 1; c <= 5; ++c)
            QVERIFY(framed(b, CellRef(row, c)));
    // The Total label goes in D and the sum of the two included net pays in E, on the row after
    // the last line, unframed.
    QCOMPARE(cellText(b, "D5"), QStringLiteral("Total"));
    QCOMPARE(b.GetCell("E5").toDouble(),
             CDbl(FormatAmount(CDbl(f.grid.cell(2, ColNetPay)) + CDbl(f.grid.cell(6, ColNetPay)))));
    QVERIFY(!framed(b, "D5") && !framed(b, "E5"));
    QVERIFY(!b.GetCell("A5").isValid() && !b.GetCell("A6").isValid());
    QVERIFY(f.reports.isEmpty());

    // A failing post lookup ends the export with its message.
    testDb().execute(QStringLiteral("DROP TABLE tbl_PostNames"));
    // A3 is framed before the post lookup fails. Nothing after it is framed or written, and one
    // report is made.
    const Workbook c = f.list(fillBank, QStringLiteral("bankbhuktani.xls"));
    QCOMPARE(f.reports.size(), 1);
    QVERIFY(framed(c, "A3"));
    QVERIFY(!framed(c, "B3") && !c.GetCell("C3").isValid());
}

void TestPaySheetExports::bankListWithoutAccounts() {
    dropMonth();
    Fixture f;
    // With accounts cleared and the pay run repeated, no line qualifies. That grid and a bare 2x2
    // one both give only the Total row on 3, with 0, and no report.
    testDb().execute(QStringLiteral("UPDATE tbl_StaffInformation SET tBankAccount = NULL"));
    MonthOptions m;
    m.cmbEngMonth = Ashar;
    m.txtDarbandiRasan = QStringLiteral("74.7");
    const GridSnapshot none = PaySheetSnapshot::fromPayRun(PayRun::run(testDb(), m));
    const GridSnapshot prefetch(QList<QStringList>(2, QStringList(2, QString())));
    for (const GridSnapshot* g : {&none, &prefetch}) {
        const Workbook b = f.list(fillBank, QStringLiteral("bankbhuktani.xls"), g);
        QCOMPARE(cellText(b, "D3"), QStringLiteral("Total"));
        QCOMPARE(b.GetCell("E3"), QVariant(0.0));
        QVERIFY(!b.GetCell("A3").isValid());
    }
    QVERIFY(f.reports.isEmpty());
}

void TestPaySheetExports::roundTrip_data() {
    // Template names, one per export, each opened with OpenTemplate in roundTrip.
    QTest::addColumn<QString>("which");
    QTest::newRow("salarynew") << "salarynew";
    QTest::newRow("salary_receipt_old") << "salary_receipt_old";
    QTest::newRow("salarybhuktani") << "salarybhuktani";
    QTest::newRow("bankbhuktani") << "bankbhuktani";
}

// The written file holds the model's cells: values, fonts, borders, hidden
// columns; the template's page setup comes along.
void TestPaySheetExports::roundTrip() {
    QFETCH(QString, which);
    SKIP_WITHOUT_XLSX_READER();
    Fixture& f = month();
    PrintOptions o;
    o.chkRahatChanda = true;
    // Fills the real template and keeps the sheet model, then writes the file with ReleaseWorkbook
    // and reads it back as JSON holding cells, columns and page.
    TemplateWorkbook run(FailureMode::StopWithMessage, f.recorder(), &f.opener);
    QVERIFY(run.OpenTemplate(which));
    if (which == QLatin1String("salarynew"))
        ReceiptSheet::fill(testDb(), run, Layout::Current, f.grid, o);
    else if (which == QLatin1String("salary_receipt_old"))
        ReceiptSheet::fill(testDb(), run, Layout::Older, f.grid, o);
    else if (which == QLatin1String("salarybhuktani"))
        PaymentList::fillSalaryList(run, f.grid);
    else
        PaymentList::fillBankList(testDb(), run, f.grid);
    const Workbook model = run.sheet();
    const QString path = run.ReleaseWorkbook();
    QVERIFY(f.reports.isEmpty());
    const QJsonObject out = readXlsx(path);
    const QJsonObject cells = out[QStringLiteral("cells")].toObject();
    QVERIFY(!cells.isEmpty());

    int compared = 0;
    // Cells are copied out first so the checks run in the test body; a failing QCOMPARE inside the
    // forEachCell callback would only leave the callback.
    std::vector<std::pair<CellRef, Workbook::Cell>> held;
    model.forEachCell(
        [&](const CellRef& at, const Workbook::Cell& cell) { held.emplace_back(at, cell); });
    for (const auto& [at, cell] : held) {
        const QString name = at.name();
        // Only cells with a value or an edge are compared.
        if (!cell.value.isValid() && cell.edges == NoEdge)
            continue;
        const QJsonObject read = cells[name].toObject();
        QVERIFY2(!read.isEmpty(), qPrintable(name));
        const QJsonValue v = read[QStringLiteral("value")];
        // Doubles compare as numbers and every other value as text. The number format is compared
        // only where a value exists, and of the borders only left and bottom are checked.
        if (cell.value.typeId() == QMetaType::Double)
            QCOMPARE(v.toDouble(), cell.value.toDouble());
        else
            QCOMPARE(v.toString(), cell.value.toString());
        const CellStyle style = model.cellStyle(at);
        const QJsonObject font = read[QStringLiteral("font")].toObject();
        QCOMPARE(font[QStringLiteral("name")].toString(), style.font.name);
        QCOMPARE(font[QStringLiteral("size")].toDouble(), style.font.size);
        QCOMPARE(font[QStringLiteral("bold")].toBool(), style.font.bold);
        QCOMPARE(font[QStringLiteral("underline")].toBool(), style.font.underline);
        const QJsonObject border = read[QStringLiteral("border")].toObject();
        QCOMPARE(border[QStringLiteral("left")].toBool(), bool(style.edges & LeftEdge));
        QCOMPARE(border[QStringLiteral("bottom")].toBool(), bool(style.edges & BottomEdge));
        if (cell.value.isValid())
            QCOMPARE(read[QStringLiteral("numberFormat")].toString(), style.numberFormat);
        ++compared;
    }
    // Makes sure a read-back that matched almost nothing does not pass.
    QVERIFY(compared > 10);
    const QJsonObject columns = out[QStringLiteral("columns")].toObject();
    // Every column the model hides among the first 40 must be marked hidden in the file.
    for (int c = 1; c <= 40; ++c)
        if (model.isColumnHidden(c))
            QVERIFY(columns[CellAddress::columnLetters(c)]
                        .toObject()[QStringLiteral("hidden")]
                        .toBool());
    const QJsonObject page = out[QStringLiteral("page")].toObject();
    // salarynew and salary_receipt_old are the receipts and are expected in landscape; the two
    // lists are portrait, and every sheet fits to page.
    const bool receipt =
        which.startsWith(QLatin1String("salary")) && which != QLatin1String("salarybhuktani");
    QCOMPARE(page[QStringLiteral("orientation")].toString(),
             receipt ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    QVERIFY(page[QStringLiteral("fitToPage")].toBool());
}

QTEST_GUILESS_MAIN(TestPaySheetExports)
#include "tst_paysheetexports.moc"
