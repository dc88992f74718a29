/*
 * Checks the three loan statements: welfare, special and home loan. Each has its own rule for
 * which employees qualify, and fetch turns the qualifying staff rows into rows of text. gridOf
 * puts those rows under the kind's headers. The LoanWorkbook fill functions lay the grid into a
 * template sheet, and the export functions write it to a file that roundTrips reads back. Fixture
 * seeds the staff, and every workbook test fetches first, then builds the grid, then fills or
 * exports it.
 */
#include "ExportFixture.h"
#include "TestEnv.h"
#include "TestRows.h"
#include "WorkbookReadBack.h"

#include "platform/GridSnapshot.h"
#include "platform/NumberText.h"
#include "platform/Settings.h"
#include "platform/TemplateWorkbook.h"
#include "welfare/LoanStatement.h"
#include "welfare/LoanWorkbook.h"
#include "welfare/WelfareSettings.h"

#include <QDir>
#include <QJsonObject>
#include <QtTest>

using LoanStatement::Kind;

Q_DECLARE_METATYPE(LoanStatement::Kind)

namespace {

// Staff whose post is not this stored one show an empty post column, as employee 5 does in
// welfareLoanRows.
const QString KnownPost = QStringLiteral("vf=d=lg="); // shipped, "Rank 1"

// The defaults leave every employee out of all three statements: both instalments are null and the
// home loan book is "0". Code 5000 + id and sign number "00" + id give each row distinct values to
// check.
void addStaff(int id, const QVariantMap& changes = {}) {
    QVariantMap row{{"tEngName", QStringLiteral("Employee %1").arg(id)},
                    {"Computer_Code", 5000 + id},
                    {"tSanketNo", QStringLiteral("00%1").arg(id)},
                    {"nKalyanKista", QVariant()},
                    {"tSpecialKalyanLoan", QVariant()},
                    {"homeloanbookno", "0"}};
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        row.insert(it.key(), it.value());
    insertStaffRow(id, KnownPost, QStringLiteral("k|zf;g"), row);
}

// Takes column 3, the name column, from each fetched row; value() gives an empty string for
// shorter rows.
QStringList names(const QList<QStringList>& rows) {
    QStringList out;
    for (const QStringList& r : rows)
        out << r.value(3);
    return out;
}

// Puts the kind's header row first. An empty result gets one blank row of fetchCols cells, so the
// fill still frames one data row and totals zero.
GridSnapshot gridOf(Kind kind, const QList<QStringList>& rows) {
    QList<QStringList> all{LoanStatement::layout(kind).headers};
    all << rows;
    if (rows.isEmpty())
        all << QStringList(LoanStatement::layout(kind).fetchCols, QString());
    return GridSnapshot(all);
}

// Tells cells stored as text apart from cells stored as Double; the tests use it to check that
// codes keep their leading zeros.
bool isText(const Workbook& b, const CellRef& at) {
    return b.GetCell(at).typeId() == QMetaType::QString;
}

struct Fixture : ExportFixture {
    // Same flow as the tax report helper: open the named template, stop the test if it cannot be
    // opened, run the caller's fill and return the sheet without saving.
    Workbook sheet(const char* templateFile, const std::function<void(TemplateWorkbook&)>& fill) {
        TemplateWorkbook run(FailureMode::StopWithMessage, recorder(), &opener);
        if (!run.OpenTemplate(QLatin1String(templateFile)))
            qFatal("template missing");
        fill(run);
        return run.sheet();
    }

    // Three employees with 500, 750.5 and 1000 in the kind's columns.
    void threeEmployees() {
        const double amounts[] = {500, 750.5, 1000};
        for (int i = 0; i < 3; ++i)
            addStaff(i + 1, {{"nKalyanKista", amounts[i]},
                             {"tSpecialKalyanLoan", NumberText(amounts[i])},
                             {"homeloankista", amounts[i]},
                             {"homeloanbookno", QStringLiteral("1%1.5").arg(i)},
                             {"tKalyanRinBookNo", QStringLiteral("2%1.1").arg(i)}});
    }
};

QJsonObject cellOf(const QJsonObject& book, const QByteArray& at) {
    return book["cells"].toObject()[QLatin1String(at)].toObject();
}

// The same three amounts, used by roundTrips to check each exported row.
const double amounts[] = {500, 750.5, 1000};

// As the spreadsheet program reads it: a number, an amount shown with two
// decimals, or a text kept as written.
bool isNumberCell(const QJsonObject& cell, double value, const char* format = nullptr) {
    // Checks three things: the cell type is "n", the value is exact and, when given, the number
    // format matches. The cell is printed first so a failure shows what was read.
    if (cell["type"].toString() != QLatin1String("n") || cell["value"].toDouble() != value ||
        (format && cell["numberFormat"].toString() != QLatin1String(format))) {
        qWarning() << cell;
        return false;
    }
    return true;
}

bool isAmountCell(const QJsonObject& cell, double value) {
    return isNumberCell(cell, value, "0.00");
}

// Type "s" is a stored string, so codes like "001" must arrive with their zeros.
bool isTextCell(const QJsonObject& cell, const QByteArray& text) {
    if (cell["type"].toString() != QLatin1String("s") ||
        cell["value"].toString() != QLatin1String(text)) {
        qWarning() << cell;
        return false;
    }
    return true;
}

} // namespace

// QtTest runs the slots in the order declared here. Each _data slot supplies the rows for the slot
// with the same name.
class tst_LoanStatements : public QObject {
    Q_OBJECT
private slots:
    void welfareLoanRule_data();
    void welfareLoanRule();
    void specialLoanRule_data();
    void specialLoanRule();
    void homeLoanRule_data();
    void homeLoanRule();
    void bookNumbers();
    void welfareLoanRows();
    void specialLoanRows();
    void homeLoanRows();
    void welfareLoanWorkbook();
    void specialLoanWorkbook();
    void bulkWorkbook();
    void homeLoanWorkbook();
    void homeLoanHeaderEdges();
    void emptyGridExports();
    void roundTrips_data();
    void roundTrips();
};

void tst_LoanStatements::welfareLoanRule_data() {
    QTest::addColumn<QVariant>("instalment");
    QTest::addColumn<bool>("listed");
    // Only a null or zero instalment keeps someone out; negative and fractional amounts are
    // listed.
    QTest::newRow("null") << QVariant() << false;
    QTest::newRow("zero") << QVariant(0.0) << false;
    QTest::newRow("negative") << QVariant(-250.0) << true;
    QTest::newRow("amount") << QVariant(1500.0) << true;
    QTest::newRow("fraction") << QVariant(0.5) << true;
}

void tst_LoanStatements::welfareLoanRule() {
    QFETCH(QVariant, instalment);
    QFETCH(bool, listed);
    QCOMPARE(LoanStatement::welfareLoanQualifies(instalment), listed);
}

void tst_LoanStatements::specialLoanRule_data() {
    QTest::addColumn<QVariant>("name");
    QTest::addColumn<QVariant>("instalment");
    QTest::addColumn<bool>("listed");
    const QVariant name(QStringLiteral("Ram"));
    // The instalment is text. Leading blanks still parse, while letters, empty text, null and "0"
    // keep the employee out.
    QTest::newRow("leading blanks") << name << QVariant(" 300") << true;
    QTest::newRow("not a number") << name << QVariant("abc") << false;
    QTest::newRow("empty") << name << QVariant("") << false;
    QTest::newRow("null") << name << QVariant() << false;
    QTest::newRow("zero text") << name << QVariant("0") << false;
    QTest::newRow("negative") << name << QVariant("-250") << true;
    // An empty or null name keeps the employee out even with a valid instalment.
    QTest::newRow("no name") << QVariant("") << QVariant("300") << false;
    QTest::newRow("null name") << QVariant() << QVariant("300") << false;
}

void tst_LoanStatements::specialLoanRule() {
    QFETCH(QVariant, name);
    QFETCH(QVariant, instalment);
    QFETCH(bool, listed);
    QCOMPARE(LoanStatement::specialLoanQualifies(name, instalment), listed);
}

void tst_LoanStatements::homeLoanRule_data() {
    QTest::addColumn<QVariant>("book");
    QTest::addColumn<bool>("listed");
    // Only the exact text "0" or null excludes. "00", " 0" and "" are listed, so the book is
    // compared as text, not as a number.
    QTest::newRow("0") << QVariant("0") << false;
    QTest::newRow("null") << QVariant() << false;
    QTest::newRow("00") << QVariant("00") << true;
    QTest::newRow("blank 0") << QVariant(" 0") << true;
    QTest::newRow("empty") << QVariant("") << true;
    QTest::newRow("15") << QVariant("15") << true;
}

void tst_LoanStatements::homeLoanRule() {
    QFETCH(QVariant, book);
    QFETCH(bool, listed);
    QCOMPARE(LoanStatement::homeLoanQualifies(book), listed);
}

void tst_LoanStatements::bookNumbers() {
    // Each dot becomes a hyphen, and a null book gives empty text.
    QCOMPARE(LoanStatement::bookNumberText("12.5"), QStringLiteral("12-5"));
    QCOMPARE(LoanStatement::bookNumberText("1.2.3"), QStringLiteral("1-2-3"));
    QCOMPARE(LoanStatement::bookNumberText(QString()), QString());
}

void tst_LoanStatements::welfareLoanRows() {
    Fixture f;
    addStaff(1, {{"nKalyanKista", 1500}, {"tKalyanRinBookNo", "12.5"}});
    // Deputation (skaj "2") and a null skaj both keep an employee off the welfare statement,
    // whatever the instalment.
    addStaff(2, {{"nKalyanKista", 900}, {"skaj", "2"}});
    addStaff(3, {{"nKalyanKista", 900}, {"skaj", QVariant()}});
    // A zero instalment is left out.
    addStaff(4, {{"nKalyanKista", 0}});
    // A post other than KnownPost shows as an empty post column, and the negative instalment is
    // listed as "-250.00".
    addStaff(5, {{"nKalyanKista", -250}, {"tPost", QStringLiteral("gofF kb")}});
    // A sign number with leading zeros is kept as written.
    addStaff(6, {{"nKalyanKista", 12500.5}, {"tSanketNo", "0012"}});
    const QList<QStringList> rows = LoanStatement::fetch(testDb(), Kind::WelfareLoan);
    QCOMPARE(names(rows), (QStringList{"Employee 1", "Employee 5", "Employee 6"}));
    // The columns are serial, code, post, name, book with hyphens, amount with two decimals, and
    // sign number. Serials are renumbered, so employee 5 is "2".
    QCOMPARE(rows[0], (QStringList{"1", "5001", "Rank 1", "Employee 1", "12-5", "1500.00", "001"}));
    QCOMPARE(rows[1], (QStringList{"2", "5005", "", "Employee 5", "", "-250.00", "005"}));
    QCOMPARE(rows[2].value(5), QStringLiteral("12500.50"));
    QCOMPARE(rows[2].value(6), QStringLiteral("0012"));
}

void tst_LoanStatements::specialLoanRows() {
    Fixture f;
    addStaff(1, {{"tSpecialKalyanLoan", " 300"}, {"skaj", "2"}}); // deputation is no bar
    // "abc" does not parse, so employee 2 is left out.
    addStaff(2, {{"tSpecialKalyanLoan", "abc"}});
    // An empty name keeps employee 3 out despite a valid instalment.
    addStaff(3, {{"tSpecialKalyanLoan", "500"}, {"tEngName", QString()}});
    addStaff(4, {{"tSpecialKalyanLoan", "-250"}});
    addStaff(5, {{"tSpecialKalyanLoan", "12500.5"}, {"tSanketNo", "0012"}});
    const QList<QStringList> rows = LoanStatement::fetch(testDb(), Kind::SpecialLoan);
    QCOMPARE(names(rows), (QStringList{"Employee 1", "Employee 4", "Employee 5"}));
    // Six columns: the special statement has no book number column.
    QCOMPARE(rows[0], (QStringList{"1", "5001", "Rank 1", "Employee 1", "300.00", "001"}));
    QCOMPARE(rows[1].value(4), QStringLiteral("-250.00"));
    QCOMPARE(rows[2].value(4), QStringLiteral("12500.50"));
    QCOMPARE(rows[2].value(5), QStringLiteral("0012"));
}

void tst_LoanStatements::homeLoanRows() {
    Fixture f;
    addStaff(1, {{"homeloanbookno", "12.5"}, {"homeloankista", 500}});
    // A book of "0" or null keeps the employee out even with an instalment.
    addStaff(2, {{"homeloanbookno", "0"}, {"homeloankista", 800}});
    addStaff(3, {{"homeloanbookno", QVariant()}, {"homeloankista", 800}});
    // A zero instalment is still listed, as "0.00", because the book alone decides.
    addStaff(4, {{"homeloanbookno", "15"}, {"homeloankista", 0}});
    // Deputation also excludes from the home loan statement.
    addStaff(5, {{"homeloanbookno", "16"}, {"homeloankista", 700}, {"skaj", "2"}});
    const QList<QStringList> rows = LoanStatement::fetch(testDb(), Kind::HomeLoan);
    QCOMPARE(names(rows), (QStringList{"Employee 1", "Employee 4"}));
    QCOMPARE(rows[0], (QStringList{"1", "5001", "Rank 1", "Employee 1", "12-5", "500.00", "001"}));
    QCOMPARE(rows[1].value(5), QStringLiteral("0.00"));
}

void tst_LoanStatements::welfareLoanWorkbook() {
    Fixture f;
    f.threeEmployees();
    const GridSnapshot grid =
        gridOf(Kind::WelfareLoan, LoanStatement::fetch(testDb(), Kind::WelfareLoan));
    const Workbook b = f.sheet(
        "kalyanKatti", [&](TemplateWorkbook& run) { LoanWorkbook::fillWelfareLoan(run, grid); });
    // Data starts at row 2 under the template's heading, so the three employees fill rows 2 to 4.
    QCOMPARE(cellText(b, "A2"), QStringLiteral("1"));
    QCOMPARE(cellText(b, "D3"), QStringLiteral("Employee 2"));
    // Employee 3's book "22.1" is shown as "22-1".
    QCOMPARE(cellText(b, "E4"), QStringLiteral("22-1"));
    // The amount cell reads back through cellText as "750.5".
    QCOMPARE(cellText(b, "F3"), QStringLiteral("750.5"));
    QVERIFY(!b.GetCell("G2").isValid()); // the code number is not exported
    QCOMPARE(b.cellEdges("F4"), int(AllEdges));
    // The total 500 + 750.5 + 1000 = 2250.5 sits right under the last data row, with no border.
    QCOMPARE(b.GetCell("F5").toDouble(), 2250.5);
    QCOMPARE(b.cellEdges("F5"), int(NoEdge));
    QCOMPARE(cellText(b, "A1"), QStringLiteral("S.N.")); // the template's heading
    QVERIFY(f.reports.isEmpty());
}

void tst_LoanStatements::specialLoanWorkbook() {
    Fixture f;
    f.threeEmployees();
    // Gives employee 1 a sign number with two leading zeros, so F2 checks that the zeros survive.
    testDb().execute(
        QStringLiteral("UPDATE tbl_StaffInformation SET tSanketNo = '0012' WHERE nId = 1"));
    const GridSnapshot grid =
        gridOf(Kind::SpecialLoan, LoanStatement::fetch(testDb(), Kind::SpecialLoan));
    const Workbook b = f.sheet(
        "bisheshrin", [&](TemplateWorkbook& run) { LoanWorkbook::fillSpecialLoan(run, grid); });
    QCOMPARE(cellText(b, "F2"), QStringLiteral("0012"));
    QVERIFY(isText(b, "F2"));
    // Serial numbers and instalments are numbers the sheet can sum.
    QCOMPARE(b.GetCell("A3").typeId(), int(QMetaType::Double));
    QCOMPARE(b.GetCell("E3").typeId(), int(QMetaType::Double));
    QCOMPARE(b.GetCell("E3").toDouble(), 750.5);
    QCOMPARE(b.cellStyle("E3").numberFormat, QStringLiteral("0.00"));
    QVERIFY(isText(b, "B3"));
    // The code column is text-formatted ("@"), so codes keep their leading zeros.
    QCOMPARE(b.cellStyle("B2").numberFormat, QStringLiteral("@"));
    // The total caption goes in D and its amount in E, on the row right after the last data row.
    QCOMPARE(cellText(b, "D5"), QStringLiteral("Total Amount"));
    QCOMPARE(b.GetCell("E5").typeId(), int(QMetaType::Double));
    QCOMPARE(b.GetCell("E5").toDouble(), 2250.5);
    QCOMPARE(b.cellStyle("E5").numberFormat, QStringLiteral("0.00"));
    QCOMPARE(b.cellEdges("E5"), int(NoEdge));
}

void tst_LoanStatements::bulkWorkbook() {
    Fixture f;
    f.threeEmployees();
    const GridSnapshot grid =
        gridOf(Kind::SpecialLoan, LoanStatement::fetch(testDb(), Kind::SpecialLoan));
    const QString password = QStringLiteral("s3cret!");
    const Workbook b = f.sheet("BulkLoanPaymentWithData", [&](TemplateWorkbook& run) {
        LoanWorkbook::fillBulkLoan(run, grid, password);
    });
    // The bulk template's heading sits in row 1 and the names start at A2; the code and amount
    // follow in B and C.
    QCOMPARE(cellText(b, "A1"), QStringLiteral("Name"));
    QCOMPARE(cellText(b, "A2"), QStringLiteral("Employee 1"));
    QCOMPARE(cellText(b, "B2"), QStringLiteral("5001"));
    QCOMPARE(b.GetCell("C2").toDouble(), 500.0);
    QCOMPARE(b.cellStyle("C2").numberFormat, QStringLiteral("0.00"));
    QVERIFY(isText(b, "B2"));
    QCOMPARE(cellText(b, "A4"), QStringLiteral("Employee 3"));
    QCOMPARE(b.cellEdges("C4"), int(AllEdges));
    // Nothing is written below the three data rows.
    QVERIFY(!b.GetCell("A5").isValid());
    // The bulk total sits at the fixed row 9, not right after the data.
    QCOMPARE(cellText(b, "D9"), QStringLiteral("Total Amount"));
    QCOMPARE(b.GetCell("E9").toDouble(), 2250.5);
    // The filled sheet is protected with the password it was given.
    QVERIFY(b.ProtectContents());
    QVERIFY(f.reports.isEmpty());
    // Pins the sheet password the bulk export takes from the settings.
    QCOMPARE(WelfareSettings::specialLoanSheetPassword(), QStringLiteral("%ru!mek#p"));
}

void tst_LoanStatements::homeLoanWorkbook() {
    Fixture f;
    f.threeEmployees();
    // The office's English name is expected at A4 of the home loan sheet.
    testDb().execute(
        QStringLiteral("INSERT INTO tblAccountantInfo (tEngOfficeName) VALUES ('Central Office')"));
    const GridSnapshot grid =
        gridOf(Kind::HomeLoan, LoanStatement::fetch(testDb(), Kind::HomeLoan));
    // The header fields: year (with blanks), month text, two short fields, the date parts and a
    // reference.
    LoanWorkbook::HomeLoanHeader h{" 2079 ", QStringLiteral(";fpg"), "N",
                                   "V-7",    {"2079", "4", "15"},    "27-301"};
    const Workbook b = f.sheet("kalyanLoan", [&](TemplateWorkbook& run) {
        LoanWorkbook::fillHomeLoan(run, testDb(), grid, h);
    });
    // The year is trimmed and joined to the month's two-digit number, "2079/04".
    QCOMPARE(cellText(b, "E7"), QStringLiteral("2079/04"));
    QCOMPARE(cellText(b, "B6"), QStringLiteral("N"));
    QCOMPARE(cellText(b, "B7"), QStringLiteral("V-7"));
    // The date parts are joined with slashes as given, with no zero-padding.
    QCOMPARE(cellText(b, "B8"), QStringLiteral("2079/4/15"));
    QCOMPARE(cellText(b, "E8"), QStringLiteral("27-301"));
    QCOMPARE(cellText(b, "A4"), QStringLiteral("Central Office"));
    // Every header value must be stored as text, so "2079/04" and "27-301" are not read as dates
    // or numbers.
    for (const char* at : {"E7", "B6", "B7", "B8", "E8", "A4"})
        QVERIFY2(isText(b, at), at);
    const double amounts[] = {500, 750.5, 1000};
    for (int k = 1; k <= 3; ++k) {
        // Home loan data rows start at row 12, so employee k is on row 11 + k.
        const int r = 11 + k;
        QCOMPARE(b.GetCell(CellRef(r, 1)).toDouble(), double(k));
        QCOMPARE(b.GetCell(CellRef(r, 1)).typeId(), int(QMetaType::Double));
        QVERIFY(isText(b, CellRef(r, 2)));
        QCOMPARE(cellText(b, CellRef(r, 4)), QStringLiteral("Employee %1").arg(k));
        QCOMPARE(cellText(b, CellRef(r, 5)), QStringLiteral("1%1-5").arg(k - 1));
        QCOMPARE(b.GetCell(CellRef(r, 6)).typeId(), int(QMetaType::Double));
        QCOMPARE(b.GetCell(CellRef(r, 6)).toDouble(), amounts[k - 1]);
        QCOMPARE(b.cellStyle(CellRef(r, 6)).numberFormat, QStringLiteral("0.00"));
        // Each code number in its own row, framed and kept as text.
        QCOMPARE(cellText(b, CellRef(r, 7)), QStringLiteral("00%1").arg(k));
        QVERIFY(isText(b, CellRef(r, 7)));
        QCOMPARE(b.cellEdges(CellRef(r, 7)), int(AllEdges));
    }
    // Nothing is written in the code column after the third data row.
    QVERIFY(!b.GetCell("G15").isValid());
    // The home loan total sits in the header area at D6 and E6, not under the data.
    QCOMPARE(cellText(b, "D6"), QStringLiteral("Total Amount"));
    QCOMPARE(b.GetCell("E6").typeId(), int(QMetaType::Double));
    QCOMPARE(b.GetCell("E6").toDouble(), 2250.5);
    QCOMPARE(b.cellStyle("E6").numberFormat, QStringLiteral("0.00"));
}

void tst_LoanStatements::homeLoanHeaderEdges() {
    Fixture f; // no office record
    const GridSnapshot grid = gridOf(Kind::HomeLoan, {});
    // The month is null and the date parts are empty, so only the separators remain in E7 and B8.
    LoanWorkbook::HomeLoanHeader h{"2079", QString(), "1", "", {"", "", ""}, ""};
    const Workbook b = f.sheet("kalyanLoan", [&](TemplateWorkbook& run) {
        LoanWorkbook::fillHomeLoan(run, testDb(), grid, h);
    });
    QCOMPARE(cellText(b, "E7"), QStringLiteral("2079/"));
    QCOMPARE(cellText(b, "B8"), QStringLiteral("//"));
    // A field that looks like a number, "1", is still stored as text.
    QVERIFY(isText(b, "B6"));
    // Without an office row, A4 stays empty.
    QVERIFY(!b.GetCell("A4").isValid());
    // The empty grid still frames one blank data row at row 12, and the total is 0.
    QCOMPARE(b.cellEdges("A12"), int(AllEdges));
    QCOMPARE(b.GetCell("E6").toDouble(), 0.0);
    QVERIFY(f.reports.isEmpty());
}

void tst_LoanStatements::emptyGridExports() {
    Fixture f;
    const Workbook wl = f.sheet("kalyanKatti", [&](TemplateWorkbook& run) {
        LoanWorkbook::fillWelfareLoan(run, gridOf(Kind::WelfareLoan, {}));
    });
    // The welfare statement frames one blank row at row 2, and its total "0" follows right below
    // it in F3.
    QCOMPARE(wl.cellEdges("A2"), int(AllEdges));
    QVERIFY(!wl.GetCell("A2").isValid());
    QCOMPARE(cellText(wl, "F3"), QStringLiteral("0"));
    const Workbook sl = f.sheet("bisheshrin", [&](TemplateWorkbook& run) {
        LoanWorkbook::fillSpecialLoan(run, gridOf(Kind::SpecialLoan, {}));
    });
    // The special total caption follows the single blank row, at row 3.
    QCOMPARE(cellText(sl, "D3"), QStringLiteral("Total Amount"));
    QCOMPARE(sl.GetCell("E3").toDouble(), 0.0);
}

void tst_LoanStatements::roundTrips_data() {
    QTest::addColumn<QString>("statement");
    QTest::newRow("welfare loan") << "welfare";
    QTest::newRow("special loan") << "special";
    QTest::newRow("bulk") << "bulk";
    QTest::newRow("home loan") << "home";
}

void tst_LoanStatements::roundTrips() {
    QFETCH(QString, statement);
    // Skips the row when no xlsx reader is available.
    SKIP_WITHOUT_XLSX_READER();
    Fixture f;
    f.threeEmployees();
    // Collects failure descriptions so an empty file path can report why.
    auto report = [&](const Failure& e) { f.reports << e.description(); };
    QString file;
    if (statement == "welfare") {
        file = LoanWorkbook::exportWelfareLoan(
            gridOf(Kind::WelfareLoan, LoanStatement::fetch(testDb(), Kind::WelfareLoan)), report);
    } else if (statement == "special") {
        file = LoanWorkbook::exportSpecialLoan(
            gridOf(Kind::SpecialLoan, LoanStatement::fetch(testDb(), Kind::SpecialLoan)), report);
    } else if (statement == "bulk") {
        file = LoanWorkbook::exportBulkLoan(
            gridOf(Kind::SpecialLoan, LoanStatement::fetch(testDb(), Kind::SpecialLoan)),
            WelfareSettings::specialLoanSheetPassword(), report);
    } else {
        LoanWorkbook::HomeLoanHeader h{"2079", QStringLiteral(";fpg"), "R",
                                       "12",   {"2079", "4", "15"},    "301"};
        file = LoanWorkbook::exportHomeLoan(
            testDb(), gridOf(Kind::HomeLoan, LoanStatement::fetch(testDb(), Kind::HomeLoan)), h,
            report);
    }
    QVERIFY2(!file.isEmpty(), qPrintable(f.reports.join('\n')));
    QCOMPARE(f.opener.opened, QStringList{file});
    // Reads the file back with the settings password. Only the bulk export is expected to be
    // protected.
    const QJsonObject book = readXlsx(file, WelfareSettings::specialLoanSheetPassword());
    const bool bulk = statement == "bulk";
    QCOMPARE(book["protection"].toObject()["sheet"].toBool(), bulk);
    if (bulk) {
        QVERIFY(book["protection"].toObject()["passwordMatches"].toBool());
        QCOMPARE(cellOf(book, "A3")["value"].toString(), QStringLiteral("Employee 2"));
        // The amount must be stored as a number with the format "0.00", and the code as a string.
        QVERIFY(isAmountCell(cellOf(book, "C3"), 750.5));
        QVERIFY(isTextCell(cellOf(book, "B3"), "5002"));
        // The bulk total is checked at the fixed row 9 in the file too.
        QVERIFY(isAmountCell(cellOf(book, "E9"), 2250.5));
    } else if (statement == "welfare") {
        QCOMPARE(cellOf(book, "D2")["value"].toString(), QStringLiteral("Employee 1"));
        QCOMPARE(cellOf(book, "F5")["value"].toDouble(), 2250.5);
    } else if (statement == "special") {
        // Every amount a number the sheet can sum, every code text with its zeros.
        for (int k = 1; k <= 3; ++k) {
            // The special statement's data rows are 2 to 4.
            const QByteArray r = QByteArray::number(k + 1);
            QVERIFY(isNumberCell(cellOf(book, "A" + r), k));
            QVERIFY(isAmountCell(cellOf(book, "E" + r), amounts[k - 1]));
            // Codes are 5000 + k, stored as text; sign numbers keep their "00" prefix.
            QVERIFY(isTextCell(cellOf(book, "B" + r), "500" + QByteArray::number(k)));
            QVERIFY(isTextCell(cellOf(book, "F" + r), "00" + QByteArray::number(k)));
        }
        // The total is at E5, right under the three data rows, stored as an amount.
        QVERIFY(isAmountCell(cellOf(book, "E5"), 2250.5));
    } else {
        QVERIFY(isTextCell(cellOf(book, "E7"), "2079/04"));
        QVERIFY(isTextCell(cellOf(book, "B8"), "2079/4/15"));
        QVERIFY(isTextCell(cellOf(book, "E8"), "301"));
        QVERIFY(isTextCell(cellOf(book, "B7"), "12"));
        for (int k = 1; k <= 3; ++k) {
            // The home loan data rows are 12 to 14.
            const QByteArray r = QByteArray::number(k + 11);
            QVERIFY(isNumberCell(cellOf(book, "A" + r), k));
            QVERIFY(isAmountCell(cellOf(book, "F" + r), amounts[k - 1]));
            QVERIFY(isTextCell(cellOf(book, "B" + r), "500" + QByteArray::number(k)));
            // The book "1(k-1).5" is written as "1(k-1)-5".
            QVERIFY(isTextCell(cellOf(book, "E" + r), "1" + QByteArray::number(k - 1) + "-5"));
            QVERIFY(isTextCell(cellOf(book, "G" + r), "00" + QByteArray::number(k)));
        }
        QVERIFY(isAmountCell(cellOf(book, "E6"), 2250.5));
        // The heading over the sign number column is in row 11, right above the data.
        QCOMPARE(cellOf(book, "G11")["value"].toString(), QStringLiteral("Sanket No"));
    }
}

QTEST_GUILESS_MAIN(tst_LoanStatements)
#include "tst_loanstatements.moc"
