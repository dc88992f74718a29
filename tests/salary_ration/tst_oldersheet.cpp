/*
 * Qt Test cases for the older pay sheet. They check the column arithmetic of `employeeRow` under
 * each option, the order of the form's refusals, the branch headings and stored default year that
 * `compute` produces, and the two workbooks built from a grid snapshot: the receipt sheet and the
 * page-subtotal sheet. `Fixture` upgrades a test register to the current schema and inserts staff
 * rows. From those rows it builds the grid the way the window holds it. `RecordedRun` opens a
 * template workbook and gathers each failure report in a list instead of showing it, so the
 * workbook tests can check both the cells and the reports. The export tests set the global
 * workbook opener and exports folder, and clear the opener again before checking results.
 */
#include "TestEnv.h"
#include "TestRows.h"
#include "WorkbookReadBack.h"
#include "platform/ProgramError.h"
#include "tests/staff/RecordingOpener.h"

#include "platform/Db.h"
#include "platform/Settings.h"
#include "platform/TemplateWorkbook.h"
#include "platform/TypedValue.h"
#include "salary/SalaryFormSettings.h"
#include "salary_export/PaySheetSnapshot.h"
#include "salary_ration/OlderPaySheet.h"
#include "salary_ration/OlderReceiptSheet.h"
#include "salary_ration/PageSubtotalWorkbook.h"
#include "store/SchemaUpgrade.h"
#include "store/StoredForms.h"

#include <QJsonObject>
#include <QtTest>

using namespace OlderPaySheet;

namespace {

const QString Member = KatneWord::Member;

// The worked example's employee: scale 20680, no technical grade, grade
// 1378, provident-fund loan 1000, citizen-fund member at 10 %.
StaffFields example() {
    StaffFields s;
    s.nPersonalNumber = 1001.0;
    s.tName = QStringLiteral("gfd");
    s.tPost = QStringLiteral("vf=;=x");
    s.nSalaryScale = 20680.0;
    s.tLaganiKosh = Member;
    s.nOldGrade = 0.0;
    s.nNewGrade = 1378.0;
    s.nNaLaPercentage = 10.0;
    s.nKasamSapati = 1000.0;
    s.tDept = QStringLiteral("zfvf");
    return s;
}

// A register at the current schema, with the given rows.
struct Fixture {
    // Each test builds its own Fixture, so no register rows or tables carry over from one test to
    // the next.
    TestEnv env;
    // The upgrade runs before any row is inserted, so `insertStaffRow` and `insertRow` write into
    // the current table layout.
    Fixture() { env.upgradeAll(); }
    // Pre-incremented by `staff`, so the first staff row gets id 1 and each later row gets the
    // next id.
    int nextId = 0;
    // Every row gets the same post; only the branch and the given column changes differ between
    // rows.
    void staff(const QString& branch, const QVariantMap& changes = {}) {
        insertStaffRow(++nextId, QStringLiteral("vf=;=x"), branch, changes);
    }
    // Returns only the sheet rows that `compute` builds from the register, without the header row.
    QList<QStringList> sheet(const Options& o) {
        QList<QStringList> rows;
        compute(env.db(), o, rows);
        return rows;
    }
    // The grid as the window holds it: the header row, then the sheet (one
    // empty row when the register is empty).
    GridSnapshot grid(const Options& o) {
        // A header row with no sheet rows after it means the register was empty. The blank row
        // added below then stands in for the sheet, as the window shows it.
        QList<QStringList> rows{headerTexts()};
        rows << sheet(o);
        if (rows.size() == 1)
            rows << QStringList(ColCount, QString());
        return GridSnapshot(rows);
    }
};

// Reduces the rows to one token each, so a whole sheet can be compared as one string. A row with
// an empty serial is a heading, written "H:" plus its name cell. Any other row is its serial, with
// "v" appended when the name is empty. For example, a heading for branch A, then employee 2, then
// a vacant row 3 gives "H:A 2 3v".
QString shape(const QList<QStringList>& rows) {
    QStringList out;
    for (const QStringList& r : rows)
        out << (r[ColSerial].isEmpty() ? QStringLiteral("H:") + r[ColName]
                                       : r[ColSerial] + (r[ColName].isEmpty() ? "v" : ""));
    return out.join(QLatin1Char(' '));
}

// A workbook run that keeps what it reports instead of showing it.
struct RecordedRun {
    // `opener` and `reports` are declared before `run`, so both exist when `run` is built with
    // them and are destroyed after it.
    RecordingOpener opener;
    QStringList reports;
    // With `StopWithMessage`, each failure reaches the lambda, which appends its description to
    // `reports` for the test to check.
    TemplateWorkbook run{FailureMode::StopWithMessage,
                         [this](const Failure& e) { reports << e.description(); }, &opener};
};

// Options with a year typed in, so the missing-year refusal shown in `refusalsComeInOrder` does
// not stop `compute` or `employeeRow`.
Options withYear() {
    Options o;
    o.txt_Year = QStringLiteral("2076");
    return o;
}

} // namespace

// Each private slot runs as one test case. A slot ending in `_data` supplies the table rows for
// the slot of the same name without that suffix.
class TestOlderSheet : public QObject {
    Q_OBJECT
private slots:
    void employeeRowColumns_data();
    void employeeRowColumns();
    void formsNumbersAreTheOnesUsed();
    void vacantPostsKeepOnlySerialAndRank();
    void refusalsComeInOrder();
    void sheetOpensAHeadingAtEveryBranchChange();
    void defaultYearIsTheTypedNumber();
    void receiptSheetCopiesTheGridWithTotals();
    void receiptSheetKeepsTheSalaryFormsOptions();
    void pageSubtotals_data();
    void pageSubtotals();
    void pageSubtotalSummaryAndFolders();
    void pageSubtotalsStoredWholeOrNotAtAll();
    void writtenWorkbooksReadBack();
    void receiptSheetOfNoSheetWritesNothing();
};

// Each table row lists only the fields and options it changes, and only the columns it checks.
// Every other column goes unchecked in that row.
void TestOlderSheet::employeeRowColumns_data() {
    QTest::addColumn<QVariantMap>("staff");    // changes to the example employee
    QTest::addColumn<QVariantMap>("options");  // the form's options
    QTest::addColumn<QVariantMap>("expected"); // column -> text

    // Worked base case. Column 6 is 10% of scale plus grade: 10% of 22058 is 2205.80. The gross in
    // column 10 is 20680 + 0 + 1378 + 2205.80 = 24263.80. Column 11 is twice column 6, 4411.60.
    // The deductions in column 18 are 4411.60 + 1000 + 2205.80 = 7617.40. The net in column 19 is
    // 24263.80 − 7617.40 = 16646.40.
    QTest::newRow("member, no options")
        << QVariantMap{} << QVariantMap{}
        << QVariantMap{{"3", "20680.00"}, {"4", "0.00"},     {"5", "1378.00"},  {"6", "2205.80"},
                       {"7", ""},         {"8", ""},         {"9", ""},         {"10", "24263.80"},
                       {"11", "4411.60"}, {"12", "1000.00"}, {"13", "0.00"},    {"14", ""},
                       {"15", ""},        {"16", ""},        {"17", "2205.80"}, {"18", "7617.40"},
                       {"19", "16646.40"}};
    // A Null percentage makes column 17 zero, so column 18 loses its 2205.80: 4411.60 + 1000 =
    // 5411.60.
    QTest::newRow("member without percentage counts 0")
        << QVariantMap{{"nNaLaPercentage", QVariant()}} << QVariantMap{}
        << QVariantMap{{"17", "0.00"}, {"18", "5411.60"}};
    // A non-member gets "0" in column 17 with no decimals, unlike the "0.00" of a member without a
    // percentage.
    QTest::newRow("not a member") << QVariantMap{{"tLaganiKosh", KatneWord::NotMember}}
                                  << QVariantMap{} << QVariantMap{{"17", "0"}};
    // With all three options, column 8 repeats the scale, 20680. The gross becomes 24263.80 + 500
    // + 20680 + 2000 = 47443.80.
    QTest::newRow("festival, dearness and uniform")
        << QVariantMap{}
        << QVariantMap{{"chkDashainKharcha", true},
                       {"chkMahangiBhatta", true},
                       {"txtMahangiBhatta", "2000"},
                       {"chkPrintPoshakBhatta", true},
                       {"txtPoshakBhatta", "500"}}
        << QVariantMap{{"7", "500.00"}, {"8", "20680.00"}, {"9", "2000.00"}, {"10", "47443.80"}};
    // A ticked option with an empty box counts as 0.00 and leaves the gross at 24263.80.
    QTest::newRow("dearness ticked with an empty box")
        << QVariantMap{} << QVariantMap{{"chkMahangiBhatta", true}}
        << QVariantMap{{"9", "0.00"}, {"10", "24263.80"}};
    // A typed box is read by the typed-value reader alone.
    QTest::newRow("uniform that is no number is refused")
        << QVariantMap{} << QVariantMap{{"chkPrintPoshakBhatta", true}, {"txtPoshakBhatta", "abc"}}
        << QVariantMap{{"refused", "The uniform allowance must be a number of 0 or more"}};
    QTest::newRow("dearness with a plus sign is refused")
        << QVariantMap{} << QVariantMap{{"chkMahangiBhatta", true}, {"txtMahangiBhatta", "+5"}}
        << QVariantMap{{"refused", "The dearness allowance must be a number of 0 or more"}};
    // Blanks around the number are accepted, so the gross is 24263.80 + 500 = 24763.80.
    QTest::newRow("uniform typed with blanks")
        << QVariantMap{}
        << QVariantMap{{"chkPrintPoshakBhatta", true}, {"txtPoshakBhatta", " 500 "}}
        << QVariantMap{{"7", "500.00"}, {"10", "24763.80"}};
    // The boxes hold text that would be refused, but their options are off. The row is still
    // built, with columns 9 and 15 left empty.
    QTest::newRow("box of an option that is off is not read")
        << QVariantMap{} << QVariantMap{{"txtMahangiBhatta", "abc"}, {"txtSportsPer", "-1"}}
        << QVariantMap{{"9", ""}, {"15", ""}};
    // 1% of the scale alone is 206.80, not 1% of the gross. Column 18 becomes 7617.40 + 206.80 =
    // 7824.20.
    QTest::newRow("sports fund on the scale alone")
        << QVariantMap{} << QVariantMap{{"chkSportsKar", true}, {"txtSportsPer", "1"}}
        << QVariantMap{{"15", "206.80"}, {"18", "7824.20"}};
    // The scale is 20000, with no grade and an empty fund word. Column 6 still adds 2000, so the
    // gross is 22000 and 10% of it is 2200. Column 16 is written without decimals.
    QTest::newRow("additional tax, 10 percent of the gross")
        << QVariantMap{{"nSalaryScale", 20000}, {"nNewGrade", 0}, {"tLaganiKosh", ""}}
        << QVariantMap{{"chkAtiriktaKar", true}, {"txtAtiriktaKar", "10"}, {"optPercentage", true}}
        << QVariantMap{{"10", "22000.00"}, {"16", "2200"}};
    // The amount goes into column 16 as typed, and column 18 rises by it: 7617.40 + 150.5 =
    // 7767.90.
    QTest::newRow("additional tax as an amount")
        << QVariantMap{}
        << QVariantMap{{"chkAtiriktaKar", true}, {"txtAtiriktaKar", "150.5"}, {"optRakam", true}}
        << QVariantMap{{"16", "150.5"}, {"18", "7767.90"}};
    // With `chkAtiriktaKar` ticked but neither option button set, column 16 stays empty and the
    // deductions stay 7617.40.
    QTest::newRow("additional tax with neither option")
        << QVariantMap{} << QVariantMap{{"chkAtiriktaKar", true}, {"txtAtiriktaKar", "10"}}
        << QVariantMap{{"16", ""}, {"18", "7617.40"}};
    // 1% of scale plus grade, 22058, is 220.58. This tax is filled only when the remuneration tax
    // is 0.
    QTest::newRow("staff tax only without remuneration tax")
        << QVariantMap{{"nParishramikKar", 0}}
        << QVariantMap{{"chkDefaultTax", true}, {"txtDefTax", "1"}}
        << QVariantMap{{"14", "220.58"}};
    // A non-zero remuneration tax, 300, takes column 13 and leaves the staff tax in column 14
    // empty.
    QTest::newRow("staff tax left out beside remuneration tax")
        << QVariantMap{{"nParishramikKar", 300}}
        << QVariantMap{{"chkDefaultTax", true}, {"txtDefTax", "1"}}
        << QVariantMap{{"13", "300.00"}, {"14", ""}};
    // Gross is 1000 + 100 = 1100. Deductions are 2 × 100 + 1100 = 1300, so the net is written
    // negative, −200.00, not clamped to zero.
    QTest::newRow("deductions above the gross")
        << QVariantMap{{"nSalaryScale", 1000},
                       {"nNewGrade", 0},
                       {"nKasamSapati", 1100},
                       {"tLaganiKosh", ""}}
        << QVariantMap{} << QVariantMap{{"10", "1100.00"}, {"18", "1300.00"}, {"19", "-200.00"}};
    // With no scale, column 6 is 10% of the grade alone, 137.80.
    QTest::newRow("a Null scale leaves its cell empty")
        << QVariantMap{{"nSalaryScale", QVariant()}} << QVariantMap{}
        << QVariantMap{{"3", ""}, {"6", "137.80"}};
}

void TestOlderSheet::employeeRowColumns() {
    QFETCH(QVariantMap, staff);
    QFETCH(QVariantMap, options);
    QFETCH(QVariantMap, expected);
    StaffFields s = example();
    for (auto it = staff.cbegin(); it != staff.cend(); ++it) {
        QVariant v = it.value();
        // Table values typed as int, such as 20000 or 0, are turned into doubles, matching the
        // double values the example employee holds.
        if (v.typeId() == QMetaType::Int)
            v = v.toDouble();
        // Only these six fields can be changed by a table row. Any other key fails the test, so a
        // misspelt key cannot leave the example value in place unnoticed.
        if (it.key() == "nSalaryScale")
            s.nSalaryScale = v;
        else if (it.key() == "nNewGrade")
            s.nNewGrade = v;
        else if (it.key() == "nNaLaPercentage")
            s.nNaLaPercentage = v;
        else if (it.key() == "tLaganiKosh")
            s.tLaganiKosh = v;
        else if (it.key() == "nKasamSapati")
            s.nKasamSapati = v;
        else if (it.key() == "nParishramikKar")
            s.nParishramikKar = v;
        else
            QFAIL("unknown field");
    }
    // Options missing from a row's map read as false or empty text, so each row sets only what it
    // names.
    Options o = withYear();
    o.chkDashainKharcha = options.value("chkDashainKharcha").toBool();
    o.chkMahangiBhatta = options.value("chkMahangiBhatta").toBool();
    o.txtMahangiBhatta = options.value("txtMahangiBhatta").toString();
    o.chkPrintPoshakBhatta = options.value("chkPrintPoshakBhatta").toBool();
    o.txtPoshakBhatta = options.value("txtPoshakBhatta").toString();
    o.chkSportsKar = options.value("chkSportsKar").toBool();
    o.txtSportsPer = options.value("txtSportsPer").toString();
    o.chkAtiriktaKar = options.value("chkAtiriktaKar").toBool();
    o.txtAtiriktaKar = options.value("txtAtiriktaKar").toString();
    o.optPercentage = options.value("optPercentage").toBool();
    o.optRakam = options.value("optRakam").toBool();
    o.chkDefaultTax = options.value("chkDefaultTax").toBool();
    o.txtDefTax = options.value("txtDefTax").toString();

    // A refusal is matched on its opening words alone, so text after them may vary.
    if (expected.contains(QStringLiteral("refused"))) {
        try {
            employeeRow(s, o, 7);
            QFAIL("not refused");
        } catch (const InputRefused& e) {
            QVERIFY2(e.message().startsWith(expected.value("refused").toString()),
                     qPrintable(e.message()));
        }
        return;
    }
    // Serial 7 is passed in, and the checks below expect it back in the serial column as text.
    const QStringList row = employeeRow(s, o, 7);
    QCOMPARE(row.size(), int(ColCount));
    QCOMPARE(row[ColSerial], QStringLiteral("7"));
    QCOMPARE(row[ColPost], QStringLiteral("vf=;=x"));
    QCOMPARE(row[ColName], QStringLiteral("gfd"));
    // Column keys are the column indexes as text, so `toInt()` picks the cell to compare.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(row[it.key().toInt()] == it.value().toString(),
                 qPrintable(QStringLiteral("column %1: %2").arg(it.key(), row[it.key().toInt()])));
    QCOMPARE(row[ColSignature], QString());
    QCOMPARE(row[ColRemarks], QString());
}

// The numbers the form read are the ones the sheet uses; the boxes' texts
// are read again only without them, and a refusal names its box.
void TestOlderSheet::formsNumbersAreTheOnesUsed() {
    Options o = withYear();
    o.chkMahangiBhatta = true;
    o.txtMahangiBhatta = QStringLiteral("2000");
    o.chkPrintPoshakBhatta = true;
    o.txtPoshakBhatta = QStringLiteral("500");
    // With no `amounts` set, the box text "2000" is read.
    QCOMPARE(employeeRow(example(), o, 1)[ColMahangi], QStringLiteral("2000.00"));
    Amounts read;
    read.dearness = 1500;
    read.uniform = 250;
    // Once `amounts` is set, its 1500 and 250 win over the boxes' "2000" and "500".
    o.amounts = read;
    const QStringList row = employeeRow(example(), o, 1);
    QCOMPARE(row[ColMahangi], QStringLiteral("1500.00"));
    QCOMPARE(row[ColPoshak], QStringLiteral("250.00"));

    // After the reset, the box texts are read again, so the sports percentage of 101 is refused.
    o.amounts.reset();
    o.chkSportsKar = true;
    o.txtSportsPer = QStringLiteral("101");
    QString box;
    // The callback receives the box name before the exception leaves `readAmounts`, so the test
    // can check which box was named.
    QVERIFY_THROWS_EXCEPTION(InputRefused, readAmounts(o, [&](const char* b, InputRefused&) {
                                 box = QLatin1String(b);
                             }));
    QCOMPARE(box, QStringLiteral("txtSportsPer"));
}

void TestOlderSheet::vacantPostsKeepOnlySerialAndRank() {
    const Options o = withYear();
    // A personal number of 0 or Null, or a name that is empty or Null, makes the row a vacant
    // post. Each of the four cases is tried alone.
    for (const auto& [pf, name] : {std::pair<QVariant, QVariant>{0.0, QStringLiteral("gfd")},
                                   {QVariant(), QStringLiteral("gfd")},
                                   {1001.0, QString()},
                                   {1001.0, QVariant()}}) {
        StaffFields s = example();
        s.nPersonalNumber = pf;
        s.tName = name;
        const QStringList row = employeeRow(s, o, 3);
        QCOMPARE(row[ColSerial], QStringLiteral("3"));
        QCOMPARE(row[ColPost], QStringLiteral("vf=;=x"));
        // Everything from the name column to the last column is blank on a vacant row, including
        // the computed amounts.
        for (int c = ColName; c < ColCount; ++c)
            QCOMPARE(row[c], QString());
    }
}

void TestOlderSheet::refusalsComeInOrder() {
    Options o;
    o.chkAtiriktaKar = true;
    // The additional tax is checked before the year: an empty tax box is refused even though the
    // year is also missing.
    QCOMPARE(refusal(o), QStringLiteral("Please keep atirikta kar"));
    o.txtAtiriktaKar = QStringLiteral("5");
    QCOMPARE(refusal(o), QStringLiteral("Please enter Year"));
    o.txt_Year = QStringLiteral("  "); // blanks are a year as typed
    QCOMPARE(refusal(o), QString());
}

void TestOlderSheet::sheetOpensAHeadingAtEveryBranchChange() {
    Fixture f;
    // An empty register gives no rows at all, so the shape is the empty string.
    QCOMPARE(shape(f.sheet(withYear())), QString()); // an empty register
    // Expected shape: no heading before the first empty branch. One heading covers both A rows. B
    // then A opens a new heading each time, as does "a" after "A". The empty branch after "a"
    // opens a heading with an empty name, "H:".
    f.staff(QString());
    f.staff(QStringLiteral("A"));
    f.staff(QStringLiteral("A"), {{"tName", QString()}});
    f.staff(QStringLiteral("B"), {{"nPersonalNumber", 0}});
    f.staff(QStringLiteral("A"));
    f.staff(QStringLiteral("a")); // letter case counts
    f.staff(QString());
    QCOMPARE(shape(f.sheet(withYear())), QStringLiteral("1 H:A 2 3v H:B 4v H:A 5 H:a 6 H: 7"));
}

void TestOlderSheet::defaultYearIsTheTypedNumber() {
    Fixture f;
    // Each typed year stores the number its leading digits form, after leading blanks: "20x7"
    // stores 20 and "abc" stores 0.
    for (const auto& [typed, stored] :
         {std::pair{"2067", "2067"}, {" 2067", "2067"}, {"20x7", "20"}, {"abc", "0"}}) {
        Options o;
        o.txt_Year = QLatin1String(typed);
        f.sheet(o);
        // After each of the four runs the table still holds exactly one row, so each run replaces
        // the year rather than adding a row.
        QCOMPARE(f.env.db().scalar(QStringLiteral("SELECT count(*) FROM tbl_DefaultYear")).toInt(),
                 1);
        QCOMPARE(
            f.env.db().scalar(QStringLiteral("SELECT YEARVALUE FROM tbl_DefaultYear")).toString(),
            QLatin1String(stored));
    }
}

void TestOlderSheet::receiptSheetCopiesTheGridWithTotals() {
    Fixture f;
    f.staff(QStringLiteral("A"));
    f.staff(QStringLiteral("A"), {{"tName", QString()}});
    // A third employee with old grade 100 adds to the grade column (1378 + 100 = 1478 in E11) and
    // puts 250 into the remuneration-tax column.
    f.staff(QStringLiteral("A"), {{"nOldGrade", 100}, {"nParishramikKar", 250}});
    Options so = withYear();
    so.chkPrintPoshakBhatta = true;
    so.txtPoshakBhatta = QStringLiteral("500");
    // The grid holds the header, heading A, two employees and the vacant row between them, which
    // is five rows.
    const GridSnapshot grid = f.grid(so);

    RecordedRun r;
    QVERIFY(r.run.OpenTemplate(OlderReceiptSheet::templateFile()));
    OlderReceiptSheet::Options o;
    // The year is typed with blanks, and the A4 check below expects "2076" without them.
    o.txt_Year = QStringLiteral(" 2076 ");
    o.cmbEngMonth = QStringLiteral("c;f/");
    o.chkPrintPoshakBhatta = true;
    o.chkPrintKasamSapati = true;
    OlderReceiptSheet::fill(r.run, grid, o);
    QVERIFY2(r.reports.isEmpty(), qPrintable(r.reports.join('\n')));
    const Workbook& b = r.run.sheet();

    QCOMPARE(cellText(b, "A4"), QStringLiteral("2076 c;f/ dlxgfsf] tnaL ekf{O{ "));
    // The heading: bold, underlined, without a border.
    QCOMPARE(cellText(b, "C8"), QStringLiteral("A"));
    QVERIFY(b.cellStyle(CellRef("C8")).font.bold);
    QVERIFY(b.cellStyle(CellRef("C8")).font.underline);
    QCOMPARE(b.cellStyle(CellRef("C8")).edges, 0);
    // An employee: E is the two grades added, S the loan from its own column.
    QCOMPARE(cellText(b, "A9"), QStringLiteral("1"));
    QCOMPARE(cellText(b, "E9"), QStringLiteral("1378"));
    QCOMPARE(cellText(b, "G9"), QStringLiteral("500"));
    QCOMPARE(cellText(b, "S9"), QStringLiteral("1000"));
    QCOMPARE(cellText(b, "L9"), QString());
    QVERIFY(b.cellStyle(CellRef("U9")).edges != 0);
    // A vacant post: serial and rank, 0 in E, every cell framed.
    QCOMPARE(cellText(b, "B10"), QStringLiteral("vf=;=x"));
    QCOMPARE(cellText(b, "E10"), QStringLiteral("0"));
    QCOMPARE(cellText(b, "D10"), QString());
    QVERIFY(b.cellStyle(CellRef("T10")).edges != 0);
    QCOMPARE(cellText(b, "E11"), QStringLiteral("1478"));
    // Totals below the last line (row count 5 + 7).
    QCOMPARE(cellText(b, "C12"), QStringLiteral("s'n hDdf"));
    QCOMPARE(cellText(b, "D12"), QStringLiteral("41360")); // 2 x 20680.00, written "41360.00"
    QCOMPARE(b.GetCell(CellRef("D12")).toString().isEmpty(), false);
    // The grade total adds all three rows: 1378 + 0 + 1478 = 2856.
    QCOMPARE(cellText(b, "E12"), QStringLiteral("2856"));
    // Only the third employee has remuneration tax, so the total is 250.
    QCOMPARE(cellText(b, "M12"), QStringLiteral("250"));
    // The vacant row carries no loan, so the loan total is 2 × 1000 = 2000.
    QCOMPARE(cellText(b, "S12"), QStringLiteral("2000"));
    // L always hidden; unticked options hidden; ticked ones shown.
    for (const char* hidden : {"L", "H", "I", "N", "O", "P"})
        QVERIFY2(b.isColumnHidden(CellAddress::columnNumber(QLatin1String(hidden))), hidden);
    for (const char* shown : {"G", "S", "D", "T"})
        QVERIFY2(!b.isColumnHidden(CellAddress::columnNumber(QLatin1String(shown))), shown);
}

void TestOlderSheet::receiptSheetKeepsTheSalaryFormsOptions() {
    Fixture f;
    Db& db = f.env.db();
    // The stored row already has some options set to 1 and `Awash` Null. The check below shows
    // which of them survive a store.
    insertRow(QStringLiteral("tbl_DefaultPrint"), {{"KasamSapati", 0},
                                                   {"BrittiBikash", 1},
                                                   {"KalyanKista", 1},
                                                   {"SthaniyaBhatta", 1},
                                                   {"KalyanKosh", 1},
                                                   {"nNirbrittibharan", 1},
                                                   {"Awash", QVariant()}});
    OlderReceiptSheet::Options o;
    o.chkPrintKasamSapati = true;
    o.chkPrintKarmachariKar = true;
    o.chkDashainKharcha = true;
    o.chkPrintDashain = false;
    // The store leaves one row. Options the receipt form has no box for keep their earlier 1s, and
    // the Null `Awash` is written as 0.
    OlderReceiptSheet::StorePrintOptions(db, o);
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM tbl_DefaultPrint")).toInt(), 1);
    ResultSet rs = db.query(QStringLiteral("SELECT * FROM tbl_DefaultPrint"));
    // `DashainKharcha` is expected to be 1 even though `chkPrintDashain` is false, with only
    // `chkDashainKharcha` ticked.
    const std::pair<const char*, int> expected[] = {
        {"KasamSapati", 1},    {"SportsKosh", 0},   {"MahangiBhatta", 0},   {"AtiriktaKar", 0},
        {"KarmachariKar", 1},  {"PoshakBhatta", 0}, {"DashainKharcha", 1},  {"BrittiBikash", 1},
        {"KalyanKista", 1},    {"Awash", 0},        {"Bidhut", 0},          {"EkPratiKar", 0},
        {"SthaniyaBhatta", 1}, {"KalyanKosh", 1},   {"nNirbrittibharan", 1}};
    for (const auto& [column, value] : expected) {
        QVERIFY2(!rs.isNull(QLatin1String(column)), column);
        QCOMPARE(rs.field(QLatin1String(column)).toInt(), value);
    }
    // The salary form's next load reads every option it restores.
    const SalaryFormSettings s = SalaryFormSettings::load(db);
    QCOMPARE(s.error, QString());
    // Loading the settings after the store reports no error and yields 14 print flags.
    QCOMPARE(int(s.printFlags.size()), 14);
}

void TestOlderSheet::pageSubtotals_data() {
    QTest::addColumn<QList<double>>("breaks");
    QTest::addColumn<QStringList>("labels");        // C of each sheet row from 8, "-" for untouched
    QTest::addColumn<QList<double>>("storedScale"); // nSalaryScale of each stored page

    // Four employees (no branch); rows 1 to 4 of the grid.
    QTest::newRow("no breaks: one page")
        << QList<double>{} << QStringList{"1", "2", "3", "4", "T"} << QList<double>{82720};
    // A page ends before grid row 3. The page total is followed by three untouched rows, then rows
    // 3 and 4 and the last total. Each stored page holds two scales, 2 × 20680 = 41360.
    QTest::newRow("a page ends before row 3")
        << QList<double>{3} << QStringList{"1", "2", "T", "-", "-", "-", "3", "4", "T"}
        << QList<double>{41360, 41360};
    // A repeated break yields an empty page whose total is stored as 0, between the two real
    // pages.
    QTest::newRow("the same break twice")
        << QList<double>{3, 3}
        << QStringList{"1", "2", "T", "-", "-", "-", "T", "-", "-", "-", "3", "4", "T"}
        << QList<double>{41360, 0, 41360};
    // A break before row 1 puts a total first and stores an empty page, 0, before the full one of
    // 4 × 20680 = 82720.
    QTest::newRow("a break before the first row")
        << QList<double>{1} << QStringList{"T", "-", "-", "-", "1", "2", "3", "4", "T"}
        << QList<double>{0, 82720};
    // A break beyond the four grid rows is ignored, leaving one page.
    QTest::newRow("a break past the last row")
        << QList<double>{9} << QStringList{"1", "2", "3", "4", "T"} << QList<double>{82720};
}

void TestOlderSheet::pageSubtotals() {
    QFETCH(QList<double>, breaks);
    QFETCH(QStringList, labels);
    QFETCH(QList<double>, storedScale);
    Fixture f;
    for (int i = 0; i < 4; ++i)
        f.staff(QString());
    // Only rows flagged "SALARY" are page breaks for this sheet.
    for (double p : breaks)
        insertRow(QStringLiteral("tbl_PageSumNumber"), {{"tFlag", "SALARY"}, {"nPageNo", p}});
    // If this "OTHER" row at 2 were read, every case would gain a break before row 2. The expected
    // labels show it never does.
    insertRow(QStringLiteral("tbl_PageSumNumber"), {{"tFlag", "OTHER"}, {"nPageNo", 2}});
    // A leftover page row that `fill` must replace. The check that page 1's label comes first
    // shows it is gone.
    insertRow(QStringLiteral("tbl_SumTotalData"), {{"tJammaText", "stale"}});
    const GridSnapshot grid = f.grid(withYear());

    RecordedRun r;
    QVERIFY(r.run.OpenTemplate(PageSubtotalWorkbook::templateFile()));
    QTemporaryDir folders;
    PageSubtotalWorkbook::fill(f.env.db(), r.run, grid,
                               {QStringLiteral("2076"), QStringLiteral("c;f/"), folders.path()});
    QVERIFY2(r.reports.isEmpty(), qPrintable(r.reports.join('\n')));
    const Workbook& b = r.run.sheet();
    for (int i = 0; i < labels.size(); ++i) {
        // Sheet rows start at 8, matching where the heading and employees land in the other
        // workbook tests.
        const int row = 8 + i;
        const QString a = cellText(b, qPrintable(QStringLiteral("A%1").arg(row)));
        const QString c = cellText(b, qPrintable(QStringLiteral("C%1").arg(row)));
        QString seen = a;
        // A row is a page total when C holds the page-total label, untouched when both A and C are
        // empty, and otherwise is known by its serial in A.
        if (c == QStringLiteral("o; kfgfsf] hDdf"))
            seen = QStringLiteral("T");
        else if (a.isEmpty() && c.isEmpty())
            seen = QStringLiteral("-");
        QCOMPARE(seen, labels[i]);
    }
    Db& db = f.env.db();
    QList<double> stored;
    QStringList pages;
    for (ResultSet rs = db.query(QStringLiteral(
             "SELECT tJammaText, nSalaryScale FROM tbl_SumTotalData ORDER BY rowid"));
         !rs.eof(); rs.next()) {
        pages << rs.text(0);
        stored << rs.field(1).toDouble();
    }
    // Stored totals appear in page order, matching the `rowid` order of the query.
    QCOMPARE(stored, storedScale);
    QCOMPARE(pages.first(), QStringLiteral("kfgf g+= 1"));
}

void TestOlderSheet::pageSubtotalSummaryAndFolders() {
    Fixture f;
    for (int i = 0; i < 3; ++i)
        f.staff(QStringLiteral("A"), {{"nOldGrade", 0.5}});
    // A break before grid row 3: page 1 holds the heading and the first employee, and page 2 holds
    // the other two.
    insertRow(QStringLiteral("tbl_PageSumNumber"), {{"tFlag", "SALARY"}, {"nPageNo", 3}});
    const GridSnapshot grid = f.grid(withYear()); // heading, then three employees

    RecordedRun r;
    QVERIFY(r.run.OpenTemplate(PageSubtotalWorkbook::templateFile()));
    QTemporaryDir folders;
    PageSubtotalWorkbook::fill(f.env.db(), r.run, grid,
                               {QStringLiteral(" 2076 "), QStringLiteral("k';"), folders.path()});
    QVERIFY2(r.reports.isEmpty(), qPrintable(r.reports.join('\n')));
    const Workbook& b = r.run.sheet();
    // Heading 8, employee 9, page total 10, employees 14 and 15, last total 16.
    QCOMPARE(cellText(b, "C8"), QStringLiteral("A"));
    QCOMPARE(cellText(b, "A9"), QStringLiteral("1"));
    QCOMPARE(cellText(b, "C10"), QStringLiteral("o; kfgfsf] hDdf"));
    // Page 1's grade total is the one employee's 0.5.
    QCOMPARE(cellText(b, "E10"), QStringLiteral("0.5"));
    QCOMPARE(cellText(b, "A14"), QStringLiteral("2"));
    QCOMPARE(cellText(b, "A15"), QStringLiteral("3"));
    QCOMPARE(cellText(b, "C16"), QStringLiteral("o; kfgfsf] hDdf"));
    QVERIFY(!b.cellFont(CellRef("C16")).bold);
    // Page 2 holds two employees: 2 × 20680 = 41360, and 2 × 0.5 = 1 for the grades.
    QCOMPARE(cellText(b, "D16"), QStringLiteral("41360"));
    QCOMPARE(cellText(b, "E16"), QStringLiteral("1"));
    // The summary eight rows on: the stored pages in order, then the grand total.
    QCOMPARE(cellText(b, "C25"), QStringLiteral("kfgf g+= 1"));
    QCOMPARE(cellText(b, "E25"), QStringLiteral("0.5"));
    QCOMPARE(cellText(b, "C26"), QStringLiteral("kfgf g+= 2"));
    QCOMPARE(cellText(b, "E26"), QStringLiteral("1"));
    QCOMPARE(cellText(b, "C27"), QStringLiteral("s'n hDdf"));
    // The grand total covers all three employees: 3 × 20680 = 62040, and 1.5 grades.
    QCOMPARE(cellText(b, "D27"), QStringLiteral("62040"));
    QCOMPARE(cellText(b, "E27"), QStringLiteral("1.5"));
    QCOMPARE(cellText(b, "I27"), QString());
    QVERIFY(b.cellStyle(CellRef("V27")).edges != 0);
    // The year " 2076 " is trimmed, and a folder for the month is made inside the year folder.
    QVERIFY(QDir(folders.filePath(QStringLiteral("2076/Paush"))).exists());

    // A month that is none of the twelve makes the year folder only; a year that is
    // not four digits makes nothing and says so.
    PageSubtotalWorkbook::makeFolders(folders.path(), QStringLiteral("2077"), QStringLiteral("x"));
    QVERIFY(QDir(folders.filePath(QStringLiteral("2077"))).exists());
    QCOMPARE(
        QDir(folders.filePath(QStringLiteral("2077"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
        QStringList());
    const QString base = folders.filePath(QStringLiteral("base"));
    // Each bad year throws `ProgramError`, including one holding a path step or separator. Nothing
    // is created, not even the base folder or a folder outside it.
    for (const char* year : {"../x", "20/77", "", "207"})
        QVERIFY_THROWS_EXCEPTION(
            ProgramError,
            PageSubtotalWorkbook::makeFolders(base, QLatin1String(year), QStringLiteral("k';")));
    QVERIFY(!QDir(folders.filePath(QStringLiteral("x"))).exists());
    QVERIFY(!QDir(base).exists());
}

void TestOlderSheet::pageSubtotalsStoredWholeOrNotAtAll() {
    Fixture f;
    for (int i = 0; i < 4; ++i)
        f.staff(QString());
    insertRow(QStringLiteral("tbl_PageSumNumber"), {{"tFlag", "SALARY"}, {"nPageNo", 3}});
    insertRow(QStringLiteral("tbl_SumTotalData"), {{"tJammaText", "kept 1"}, {"nSalaryScale", 1}});
    insertRow(QStringLiteral("tbl_SumTotalData"), {{"tJammaText", "kept 2"}, {"nSalaryScale", 2}});
    // The trigger allows an insert only while the table is empty. If `fill` clears the table
    // first, its first page row goes in and the second aborts.
    Db& db = f.env.db();
    // The second page's row is refused, after the first is stored.
    db.execute(QStringLiteral("CREATE TRIGGER refuse_second BEFORE INSERT ON tbl_SumTotalData "
                              "WHEN (SELECT count(*) FROM tbl_SumTotalData) > 0 "
                              "BEGIN SELECT RAISE(ABORT, 'forced failure'); END"));
    const GridSnapshot grid = f.grid(withYear());
    const auto stored = [&] {
        QStringList rows;
        for (ResultSet rs = db.query(QStringLiteral(
                 "SELECT tJammaText, nSalaryScale FROM tbl_SumTotalData ORDER BY rowid"));
             !rs.eof(); rs.next())
            rows << rs.text(0) + QLatin1Char('=') + rs.text(1);
        return rows;
    };

    RecordedRun r;
    QVERIFY(r.run.OpenTemplate(PageSubtotalWorkbook::templateFile()));
    QTemporaryDir folders;
    PageSubtotalWorkbook::fill(db, r.run, grid,
                               {QStringLiteral("2076"), QStringLiteral("c;f/"), folders.path()});
    QCOMPARE(r.reports.size(), 1);
    QVERIFY2(r.reports.first().contains(QLatin1String("forced failure")),
             qPrintable(r.reports.first()));
    // After the failure, no transaction is left open, and the two earlier rows are still there.
    // The clearing and the first insert were undone together.
    QVERIFY(!db.inTransaction());
    QCOMPARE(stored(), (QStringList{"kept 1=1", "kept 2=2"}));

    // Without the refusal the pages are replaced whole.
    db.execute(QStringLiteral("DROP TRIGGER refuse_second"));
    RecordedRun again;
    QVERIFY(again.run.OpenTemplate(PageSubtotalWorkbook::templateFile()));
    PageSubtotalWorkbook::fill(db, again.run, grid,
                               {QStringLiteral("2076"), QStringLiteral("c;f/"), folders.path()});
    QVERIFY2(again.reports.isEmpty(), qPrintable(again.reports.join('\n')));
    // With the trigger gone, both earlier rows are replaced by the two pages, two employees each:
    // 2 × 20680 = 41360.
    QCOMPARE(stored(), (QStringList{"kfgf g+= 1=41360", "kfgf g+= 2=41360"}));
}

void TestOlderSheet::writtenWorkbooksReadBack() {
    Fixture f;
    f.staff(QStringLiteral("A"));
    f.staff(QStringLiteral("A"));
    QTemporaryDir exports;
    // Both exports write into this temporary folder, so the files are removed with it.
    Settings::setValue(Settings::ExportsFolder, exports.path());
    RecordingOpener opener;
    // The global opener is cleared again before any check can fail, so it never points at this
    // test's stack-local opener after the test returns.
    WorkbookOpener::setCurrent(&opener);
    QStringList reports;
    auto report = [&](const Failure& e) { reports << e.description(); };
    const GridSnapshot grid = f.grid(withYear());
    OlderReceiptSheet::Options o;
    o.txt_Year = QStringLiteral("2076");
    const QString receipt = OlderReceiptSheet::exportSheet(f.env.db(), grid, o, report);
    const QString pages = PageSubtotalWorkbook::write(
        f.env.db(), grid, {QStringLiteral("2076"), QStringLiteral("c;f/"), exports.path()}, report);
    WorkbookOpener::setCurrent(nullptr);
    QVERIFY2(reports.isEmpty(), qPrintable(reports.join('\n')));
    // The receipt sheet's T11 total is twice the example's net, 2 × 16646.40 = 33292.8. The page
    // sheet has a page total in C11 instead.
    for (const auto& [file, checks] :
         {std::pair<QString, QList<std::pair<const char*, QVariant>>>{
              receipt, {{"C8", "A"}, {"D9", 20680}, {"C11", "s'n hDdf"}, {"T11", 33292.8}}},
          {pages, {{"C8", "A"}, {"D9", 20680}, {"C11", "o; kfgfsf] hDdf"}}}}) {
        QVERIFY(QFileInfo::exists(file));
        const QJsonObject cells = readXlsxCells(file);
        QVERIFY(!cells.isEmpty());
        for (const auto& [at, value] : checks)
            QCOMPARE(cells.value(QLatin1String(at)).toObject().value("value").toVariant(), value);
    }
}

// Before a fetch the grid has two empty columns: the export says there is
// nothing to export, and neither stores the options nor writes a workbook.
void TestOlderSheet::receiptSheetOfNoSheetWritesNothing() {
    Fixture f;
    QTemporaryDir exports;
    Settings::setValue(Settings::ExportsFolder, exports.path());
    RecordingOpener opener;
    WorkbookOpener::setCurrent(&opener);
    QStringList reports;
    const GridSnapshot prefetch = GridSnapshot::fromCells(2, 2, [](int, int) { return QString(); });
    OlderReceiptSheet::Options o;
    o.chkPrintKasamSapati = true;
    const QString file = OlderReceiptSheet::exportSheet(
        f.env.db(), prefetch, o, [&](const Failure& e) { reports << e.description(); });
    WorkbookOpener::setCurrent(nullptr);
    // An empty file name is how `exportSheet` signals that nothing was written.
    QVERIFY(file.isEmpty());
    QCOMPARE(reports, QStringList{PaySheetSnapshot::nothingToExportMessage()});
    QVERIFY(opener.opened.isEmpty());
    QVERIFY(QDir(exports.path()).isEmpty());
    // `chkPrintKasamSapati` is ticked, yet no options row is stored, because the export stops
    // before storing options.
    QCOMPARE(f.env.db().scalar(QStringLiteral("SELECT count(*) FROM tbl_DefaultPrint")).toInt(), 0);
}

// Runs the suite without a GUI application object, since none of these tests shows a window.
QTEST_GUILESS_MAIN(TestOlderSheet)
#include "tst_oldersheet.moc"
