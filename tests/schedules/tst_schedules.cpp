/*
 * Tests the schedule exports, from the staff-register rows each schedule lists to the workbooks
 * filled from them. The fetchers of the provident fund, loan, citizen fund, insurance, retirement
 * fund and code number schedules read rows through testDb() into string grids. The fill and export
 * functions write such grids into template workbooks, which are then read back as JSON or
 * inspected in memory. Each test builds an Env first, which prepares a fresh database and exports
 * folder, records the paths exports open and gathers export failures as numbered text. The last
 * test checks how database, program and workbook failures carry their numbers.
 */
#include "ProgramTemplates.h"
#include "TestEnv.h"
#include "TestRows.h"
#include "WorkbookReadBack.h"
#include "tests/staff/RecordingOpener.h"

#include "office/PageSums.h"
#include "platform/DbError.h"
#include "platform/LegacyText.h"
#include "platform/Paths.h"
#include "platform/ProgramError.h"
#include "platform/Settings.h"
#include "platform/TemplateWorkbook.h"
#include "platform/WorkbookCode.h"
#include "schedules/CitizenFund.h"
#include "schedules/CodeNumbers.h"
#include "schedules/Insurance.h"
#include "schedules/ProvidentFund.h"
#include "schedules/RetirementFund.h"
#include "schedules/ScheduleCommon.h"
#include "store/StoredForms.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// Given to every row staff() inserts; the provident fund, loan, retirement and code number rows
// show it converted, while citizen fund and insurance rows carry it unchanged, as the comparisons
// with Post show.
const QString Post = QStringLiteral("vf=d=lg="); // shipped, "Rank 1"
// Stored on every inserted staff row; no comparison here reads it back.
const QString Branch = QStringLiteral("k|zf;g zfvf");

// The value of a cell as read back; invalid for a cell without one.
QVariant cellOf(const QJsonObject& book, const QString& cell) {
    // Each missing key gives an undefined value and then an empty object, so an absent cell or
    // sheet never throws and simply yields no value.
    const QJsonValue v = book.value(QStringLiteral("cells"))
                             .toObject()
                             .value(cell)
                             .toObject()
                             .value(QStringLiteral("value"));
    // Null and undefined both become an invalid QVariant, so tests can check for an empty cell
    // with isValid().
    return v.isNull() || v.isUndefined() ? QVariant() : v.toVariant();
}

// A text cell's text, or a number cell's plain text.
QString shown(const Workbook& b, const QString& cell) {
    const QVariant v = b.GetCell(CellRef(cell));
    if (!v.isValid())
        return QString();
    // Doubles print with up to 15 significant digits in 'g' form, so 1500.0 shows as "1500" and
    // 333.33 as "333.33", letting numeric and text cells be compared as strings.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// A test data folder with the export plumbing pointed at it.
struct Env {
    // Owns the test folder and database; as the first member it is destroyed last, after the
    // opener and reports.
    TestEnv env;
    // Collects every path an export hands to the workbook opener, read back through opened.
    RecordingOpener opener;
    // Filled by the callback report() returns; most tests require it to stay empty.
    QStringList reports;

    Env() {
        env.upgradeAll();
        // Exports land in the test folder's exports subfolder, whose file count codeNumberWorkbook
        // checks.
        Settings::setValue(Settings::ExportsFolder, QDir(env.dir()).filePath("exports"));
        // Installs the recorder as the current opener so exported files are recorded instead of
        // opened.
        WorkbookOpener::setCurrent(&opener);
        // The shipped templates, copied beside the database so a test may change one.
        QDir().mkpath(QDir(env.dir()).filePath("templates"));
        // Every .json template from the build is copied, so a test may edit its copy without
        // touching the build's files.
        for (const QString& name : QDir(buildPath("templates")).entryList({"*.json"}))
            QFile::copy(QDir(buildPath("templates")).filePath(name),
                        QDir(env.dir()).filePath("templates/" + name));
    }
    // Clears the current opener in the destructor body, before the opener member is destroyed, so
    // no pointer to it outlives the Env.
    ~Env() { WorkbookOpener::setCurrent(nullptr); }
    // The callback captures this, so the Env must outlive every TemplateWorkbook or export given
    // it; each failure is kept as its numbered text, for example a description followed by "
    // (error 1)".
    TemplateWorkbook::FailureReport report() {
        return [this](const Failure& e) { reports << e.numberedText(); };
    }
    Db& d() { return env.db(); }
};

// Inserts staff row id with the shared post and branch; fields supply the remaining columns, a
// null QVariant giving a NULL column.
void staff(int id, const QVariantMap& fields) {
    insertStaffRow(id, Post, Branch, fields);
}

// Runs a fetcher against testDb() into a fresh list so tests can compare the fetched rows
// directly.
QList<QStringList> rowsOf(void (*fetch)(Db&, QList<QStringList>&)) {
    QList<QStringList> rows;
    fetch(testDb(), rows);
    return rows;
}

} // namespace

// QtTest runs each private slot as a test case; a slot ending in _data supplies the table rows for
// the slot of the same name.
class TestSchedules : public QObject {
    Q_OBJECT
private slots:
    void providentFundRows();
    void loanRows();
    void citizenFundRows();
    void citizenFundLongRegister();
    void insuranceRows();
    void retirementRows();
    void codeNumberRefusal();
    void codeNumberList();
    void amountText_data();
    void amountText();
    void pageTotals_data();
    void pageTotals();
    void pageNumbersRead();
    void contributionWorkbook();
    void specialLoanWorkbook();
    void citizenFundWorkbook();
    void insuranceWorkbook();
    void insuranceMissingColumns();
    void retirementWorkbook();
    void codeNumberWorkbook();
    void protectedTemplateRefused();
    void failureNumbers();
};

// Of seven staff only three are listed: zero or null personal numbers, skaj "2" and a null skaj
// are left out, while skaj "1" is kept.
void TestSchedules::providentFundRows() {
    Env e;
    staff(1, {{"tEngName", "Ram Thapa"},
              {"nSalaryScale", 20000},
              {"nNewGrade", 1500},
              {"nOldGrade", QVariant()},
              {"Computer_Code", 77},
              {"nOrder", 2}});
    staff(2, {{"tEngName", "No Number"}, {"nPersonalNumber", 0}});
    staff(3, {{"tEngName", "Null Number"}, {"nPersonalNumber", QVariant()}});
    staff(4, {{"tEngName", "Came In"}, {"skaj", "2"}});
    staff(5, {{"tEngName", "No State"}, {"skaj", QVariant()}});
    staff(6, {{"tEngName", ""}, {"nOrder", 1}}); // listed, serial and post only
    staff(7, {{"tEngName", "Gone Out"},
              {"skaj", "1"},
              {"nSalaryScale", QVariant()},
              {"nNewGrade", QVariant()},
              {"nOrder", 99}});
    // Rows come in nOrder order (1, 2, 99), and serial numbers count listed rows rather than ids.
    const auto rows = rowsOf(ProvidentFund::fetchRows);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0], (QStringList{"1", "Rank 1", "", "", "", "", "", ""}));
    // The amounts fit 20000 + 1500 = 21500 with a null old grade adding nothing: 4300.00 is a
    // fifth of 21500, shown as two equal halves of 2150.00.
    QCOMPARE(rows[1], (QStringList{"2", "Rank 1", "Ram Thapa", "1001", "4300.00", "2150.00",
                                   "2150.00", "77"}));
    // Null salary and grade still list the row, with every amount 0.00; the last column is not
    // compared.
    QCOMPARE(rows[2].mid(0, 7),
             (QStringList{"3", "Rank 1", "Gone Out", "1007", "0.00", "0.00", "0.00"}));
}

// Only a positive loan with a non-zero personal number is listed: 0, -10 and null amounts are
// dropped, as is the row whose personal number is 0.
void TestSchedules::loanRows() {
    Env e;
    staff(1, {{"tEngName", "A"}, {"nKasamSapati", 1500}});
    staff(2, {{"tEngName", "B"}, {"nKasamSapati", 0}});
    staff(3, {{"tEngName", "C"}, {"nKasamSapati", -10}});
    staff(4, {{"tEngName", "D"}, {"nKasamSapati", QVariant()}});
    staff(5, {{"tEngName", "E"}, {"nKasamSapati", 100}, {"nPersonalNumber", 0}});
    staff(6, {{"tEngName", ""}, {"nKasamSapati", 100}});
    staff(7, {{"tEngName", "G"}, {"nKasamSapati", 2250.5}});
    const auto rows = rowsOf(ProvidentFund::fetchLoanRows);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0], (QStringList{"1", "Rank 1", "A", "1001", "1500.00"}));
    // A row without an English name keeps its serial and post but shows no name, number or amount.
    QCOMPARE(rows[1], (QStringList{"2", "Rank 1", "", "", ""}));
    // The amount 2250.5 is written with two decimals, 2250.50.
    QCOMPARE(rows[2], (QStringList{"3", "Rank 1", "G", "1007", "2250.50"}));
}

// Three of seven rows are listed: a not-member word, the upper-cased member word, skaj "2" and a
// null skaj each leave a row out.
void TestSchedules::citizenFundRows() {
    Env e;
    staff(1, {{"tName", "/fd@#$ yfkf"},
              {"nSalaryScale", 30000},
              {"nOldGrade", 0},
              {"nNewGrade", 1500},
              {"tNaLaNo", "s@#$-12"}});
    staff(2, {{"nNaLaPercentage", QVariant()}});
    staff(3, {{"nNaLaPercentage", 0}});
    staff(4, {{"tLaganiKosh", KatneWord::NotMember}});
    staff(5, {{"tLaganiKosh", KatneWord::Member.toUpper()}}); // a different legacy word
    staff(6, {{"skaj", "2"}});
    staff(7, {{"skaj", QVariant()}});
    const auto rows = rowsOf(CitizenFund::fetchRows);
    QCOMPARE(rows.size(), 3);
    // The post stays in its stored form while "@#$" in the name and number columns comes back as a
    // single quote; 3150.00 is a tenth of 30000 + 0 + 1500 = 31500.
    QCOMPARE(rows[0], (QStringList{"1", Post, "/fd' yfkf", "s'-12", "3150.00", ""}));
    // A null or zero percentage still lists the row, with 0.00.
    QCOMPARE(rows[1].at(4), QStringLiteral("0.00"));
    QCOMPARE(rows[2].at(4), QStringLiteral("0.00"));
}

void TestSchedules::citizenFundLongRegister() {
    // More members than a 16-bit counter holds are all listed.
    Env e;
    // The recursive query inserts ids 1 to 32800 with nOrder equal to the id, each a member with
    // 1000 salary at 10 percent.
    testDb().execute(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
            "32800) INSERT INTO tbl_StaffInformation (nId, tName, tPost, tLaganiKosh, "
            "skaj, nOrder, nSalaryScale, nNaLaPercentage) SELECT i, 'gfd', ?, ?, '0', i, "
            "1000, 10 FROM n"),
        {Post, KatneWord::Member});
    const auto rows = rowsOf(CitizenFund::fetchRows);
    // 32800 is above 32767, so a listing that stopped or wrapped there would fail either count or
    // the last serial.
    QCOMPARE(rows.size(), 32800);
    QCOMPARE(rows.last().at(0), QStringLiteral("32800"));
    // 10 percent of 1000 gives 100.00 on every row.
    QCOMPARE(rows.last().at(4), QStringLiteral("100.00"));
}

void TestSchedules::insuranceRows() {
    Env e;
    staff(1, {{"sarbadhikbimarakam", "500"}, {"Computer_Code", 11}, {"tName", "k|];@#$"}});
    staff(2, {{"sarbadhikbimarakam", "250.25"}});
    staff(3, {{"sarbadhikbimarakam", QVariant()}});
    staff(4, {{"sarbadhikbimarakam", ""}});
    staff(5, {{"tName", ""}});
    staff(6, {{"tName", QVariant()}});
    staff(7, {{"skaj", "2"}});
    staff(8, {{"skaj", QVariant()}});
    staff(9, {{"skaj", "1"}, {"sarbadhikbimarakam", "0"}});
    // Five rows are listed: both rows with an empty or null tName and both with skaj "2" or null
    // are left out, and skaj "1" is kept.
    const auto rows = rowsOf(Insurance::fetchRows);
    QCOMPARE(rows.size(), 5);
    // The amount appears twice and the third column is their sum, 500 + 500 = 1000; insurance
    // amounts keep their stored text rather than two decimals.
    QCOMPARE(rows[0].mid(0, 7), (QStringList{"1", Post, "k|];'", "11", "500", "500", "1000"}));
    // 250.25 + 250.25 gives 500.5, the sum printed without trailing zeros.
    QCOMPARE(rows[1].mid(4, 3), (QStringList{"250.25", "250.25", "500.5"}));
    // A null or empty amount stays blank in both columns while the sum shows 0.
    QCOMPARE(rows[2].mid(4, 3), (QStringList{"", "", "0"}));
    QCOMPARE(rows[3].mid(4, 3), (QStringList{"", "", "0"}));
    // The fifth listed row is numbered 5 even though staff ids 5 to 8 were skipped before it.
    QCOMPARE(rows[4].mid(0, 1), QStringList{"5"});
    QCOMPARE(rows[4].mid(4, 3), (QStringList{"0", "0", "0"}));
}

// Only a positive amount with a non-empty English name is listed; zero, null and an empty name
// each drop the row.
void TestSchedules::retirementRows() {
    Env e;
    staff(1, {{"tEngName", "A"},
              {"nNirbrittibharan", 1500},
              {"officialno", "NF-9"},
              {"Computer_Code", 5},
              {"nOrder", 50}});
    staff(2, {{"tEngName", "B"}, {"nNirbrittibharan", 0}});
    staff(3, {{"tEngName", "C"}, {"nNirbrittibharan", QVariant()}});
    staff(4, {{"tEngName", ""}, {"nNirbrittibharan", 100}});
    staff(5,
          {{"tEngName", "E"}, {"nNirbrittibharan", 1000.125}, {"nOrder", 1}, {"tPost", "gofF kb"}});
    const auto rows = rowsOf(RetirementFund::fetchRows);
    // In the order the rows were entered, not the register order.
    QCOMPARE(rows.size(), 2);
    // The last column doubles the amount: 1500 gives 3000.
    QCOMPARE(rows[0], (QStringList{"1", "5", "NF-9", "Rank 1", "A", "1500", "3000"}));
    // The second row's code, official number and post come back empty, and 1000.125 doubles to
    // 2000.25 without rounding.
    QCOMPARE(rows[1], (QStringList{"2", "", "", "", "E", "1000.125", "2000.25"}));

    // A register the staff window has never opened lists nobody.
    TestEnv fresh;
    QList<QStringList> none;
    RetirementFund::fetchRows(testDb(), none);
    QVERIFY(none.isEmpty());
}

void TestSchedules::codeNumberRefusal() {
    Env e;
    // The lookup address set here ends the message compared below.
    Settings::setValue(Settings::SanketLookupAddress, QStringLiteral("https://example.org/codes"));
    staff(1, {{"tEngName", "Ram"}, {"tSanketNo", "A1"}});
    staff(2, {{"tEngName", ""}, {"tSanketNo", ""}}); // empty text is a code, not a missing one
    // An empty code text counts as entered, so no message is produced.
    QVERIFY(!CodeNumbers::missingCodeMessage(testDb()));
    staff(3, {{"tEngName", QVariant()}, {"tSanketNo", QVariant()}});
    QVERIFY(!CodeNumbers::missingCodeMessage(testDb())); // the first has no English name
    testDb().execute(QStringLiteral("DELETE FROM tbl_StaffInformation WHERE nId=3"));
    staff(4, {{"tEngName", " sita  kumari "}, {"tSanketNo", QVariant()}});
    staff(5, {{"tEngName", "Hari"}, {"tSanketNo", QVariant()}});
    // The message names the first row lacking a code, its English name upper-cased and trimmed at
    // the ends while the inner double space is kept, with the converted post in front.
    QCOMPARE(*CodeNumbers::missingCodeMessage(testDb()),
             QStringLiteral("PLEASE ENTER SANKET NO FOR Rank 1 SITA  KUMARI in information entry "
                            "form.\r\n You can find sanket no from https://example.org/codes"));
}

// The fetch lists rows in nOrder order, so A (10) comes before B (20); the row with an empty
// English name is left out, while skaj "2" does not exclude a row here.
void TestSchedules::codeNumberList() {
    Env e;
    staff(1, {{"tEngName", "B"}, {"tSanketNo", "805"}, {"Computer_Code", 12}, {"nOrder", 20}});
    staff(2, {{"tEngName", ""}, {"tSanketNo", "9"}});
    staff(3, {{"tEngName", "A"}, {"tSanketNo", QVariant()}, {"nOrder", 10}, {"skaj", "2"}});
    const auto rows = rowsOf(CodeNumbers::fetchRows);
    QCOMPARE(rows.size(), 2);
    // Columns are an empty first cell, serial, computer code, post, name, code and the tick "1"; a
    // null code shows as empty text.
    QCOMPARE(rows[0], (QStringList{"", "1", "", "Rank 1", "A", "", "1"}));
    QCOMPARE(rows[1], (QStringList{"", "2", "12", "Rank 1", "B", "805", "1"}));
}

void TestSchedules::amountText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    // Text that parses wholly as a number is written with two decimals.
    QTest::newRow("whole") << "1500"
                           << "1500.00";
    QTest::newRow("three decimals") << "333.333"
                                    << "333.33";
    QTest::newRow("negative") << "-12"
                              << "-12.00";
    // 1234.505 rounds half up to 1234.51.
    QTest::newRow("half up") << "1234.505"
                             << "1234.51";
    QTest::newRow("empty") << ""
                           << "";
    // Text that is not wholly a number, even one starting with digits like "12ab", comes back
    // unchanged.
    QTest::newRow("letters") << "A-805"
                             << "A-805";
    QTest::newRow("leading number only") << "12ab"
                                         << "12ab";
}

void TestSchedules::amountText() {
    QFETCH(QString, text);
    QFETCH(QString, written);
    QCOMPARE(FormatAmountText(text), written);
}

// A page number p places a page total before the p-th data row; after each page total two rows
// pass before data resumes, the last page always ends with its own page total, the grand total
// follows and the signature line sits three rows below it.
void TestSchedules::pageTotals_data() {
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QList<double>>("pages");
    QTest::addColumn<QStringList>(
        "expected"); // "row:D:E" of each total row, then the signature row
    // The five amounts sum to 1500, the grand total in every case with data.
    const QStringList five{"100.00", "200.00", "300.00", "400.00", "500.00"};
    const QString page = CitizenFund::PageTotalCaption;
    const QString grand = CitizenFund::GrandTotalCaption;
    // Data starts at row 17, so the first two rows (17, 18) total 300 at 19, rows 22 to 24 total
    // 1200 at 25, and the grand total falls at 26.
    QTest::newRow("p=3") << five << QList<double>{3}
                         << QStringList{"19:" + page + ":300", "25:" + page + ":1200",
                                        "26:" + grand + ":1500", "sign:29"};
    // A break before the first row gives a page total of 0 at 17 ahead of any data.
    QTest::newRow("p=1") << five << QList<double>{1}
                         << QStringList{"17:" + page + ":0", "25:" + page + ":1500",
                                        "26:" + grand + ":1500", "sign:29"};
    QTest::newRow("last row") << five << QList<double>{5}
                              << QStringList{"21:" + page + ":1000", "25:" + page + ":500",
                                             "26:" + grand + ":1500", "sign:29"};
    // A repeated page number makes a second, empty page total of 0 three rows after the first.
    QTest::newRow("twice") << five << QList<double>{2, 2}
                           << QStringList{"18:" + page + ":100", "21:" + page + ":0",
                                          "28:" + page + ":1400", "29:" + grand + ":1500",
                                          "sign:32"};
    // The numbers are taken in ascending order and 0 and 2.5 match no row: breaks before rows 2
    // and 4 give 100, 200 + 300 = 500 and 400 + 500 = 900.
    QTest::newRow("unordered, some matching no row")
        << five << QList<double>{4, 0, 2.5, 2}
        << QStringList{"18:" + page + ":100", "23:" + page + ":500", "28:" + page + ":900",
                       "29:" + grand + ":1500", "sign:32"};
    // A page number beyond the last row adds no break, laying out the same as no page numbers at
    // all.
    QTest::newRow("beyond") << five << QList<double>{9}
                            << QStringList{"22:" + page + ":1500", "23:" + grand + ":1500",
                                           "sign:26"};
    QTest::newRow("none") << five << QList<double>{}
                          << QStringList{"22:" + page + ":1500", "23:" + grand + ":1500",
                                         "sign:26"};
    // One empty grid row still takes row 17, so the page total of 0 falls at 18.
    QTest::newRow("empty grid") << QStringList{""} << QList<double>{}
                                << QStringList{"18:" + page + ":0", "19:" + grand + ":0",
                                               "sign:22"};
}

void TestSchedules::pageTotals() {
    QFETCH(QStringList, amounts);
    QFETCH(QList<double>, pages);
    QFETCH(QStringList, expected);
    Env e;
    QList<QStringList> rows;
    // An empty amount gives an empty row; others get a serial, fixed texts, account "12", the
    // amount and a blank last column.
    for (int i = 0; i < amounts.size(); ++i)
        rows << (amounts[i].isEmpty()
                     ? QStringList()
                     : QStringList{QString::number(i + 1), "kb", "gfd", "12", amounts[i], ""});
    const GridSnapshot grid = GridSnapshot::withCaptions(CitizenFund::captions(), rows);
    // SkipFailedStep reports a failed step and carries on, so any failure shows only in e.reports,
    // checked empty below.
    TemplateWorkbook run(FailureMode::SkipFailedStep, e.report());
    QVERIFY(run.OpenTemplate("NalaKoshBharpai.xls"));
    CitizenFund::fillSchedule(run, grid, pages, {"k|d'v", "/fd"});
    const Workbook& b = run.sheet();
    QStringList found;
    // Scans column D for captions and column E for the signature line; CellRef(r, c) counts
    // columns from 1, so column 4 is D.
    for (int r = CitizenFund::FirstDataRow; r < 60; ++r) {
        const QString d = shown(b, QStringLiteral("D%1").arg(r));
        if (d == CitizenFund::PageTotalCaption || d == CitizenFund::GrandTotalCaption) {
            QVERIFY(b.cellFont(CellRef(r, 4)).bold);
            QVERIFY(b.cellEdges(CellRef(r, 6)) != 0);
            found
                << QStringLiteral("%1:%2:%3").arg(r).arg(d, shown(b, QStringLiteral("E%1").arg(r)));
        }
        if (shown(b, QStringLiteral("E%1").arg(r)) == CitizenFund::SignatureLine) {
            found << QStringLiteral("sign:%1").arg(r);
            QCOMPARE(b.cellFont(CellRef(r, 5)).name, QStringLiteral("Arial"));
            // The two names given to fillSchedule go under the signature line, the first bold and
            // the second in the legacy font at size 15.
            QCOMPARE(shown(b, QStringLiteral("E%1").arg(r + 1)), QStringLiteral("k|d'v"));
            QVERIFY(b.cellFont(CellRef(r + 1, 5)).bold);
            QCOMPARE(shown(b, QStringLiteral("E%1").arg(r + 2)), QStringLiteral("/fd"));
            QCOMPARE(b.cellFont(CellRef(r + 2, 5)).name, QStringLiteral("Preeti"));
            QCOMPARE(b.cellFont(CellRef(r + 2, 5)).size, 15.0);
        }
    }
    QCOMPARE(found, expected);
    QVERIFY(e.reports.isEmpty());
    // Only the p=3 layout is checked cell by cell.
    if (QTest::currentDataTag() == QLatin1String("p=3")) {
        // The data rows around the page total, each framed, the name in Preeti 14.
        for (int r : {17, 18, 22, 23, 24})
            QVERIFY2(b.GetCell(CellRef(r, 1)).isValid(), qPrintable(QString::number(r)));
        // Row 20 follows the page total at 19 and holds no data.
        QVERIFY(!b.GetCell(CellRef(20, 1)).isValid());
        QCOMPARE(b.cellFont(CellRef(17, 3)).name, QStringLiteral("Preeti"));
        QCOMPARE(b.cellFont(CellRef(17, 3)).size, 14.0);
        QVERIFY(b.cellEdges(CellRef(17, 6)) != 0);
        QCOMPARE(shown(b, "D17"), QStringLiteral("12")); // the account number stays text
        // The account number "12" is stored as a string cell rather than converted to a number.
        QCOMPARE(b.GetCell(CellRef("D17")).typeId(), QMetaType::QString);
    }
}

void TestSchedules::pageNumbersRead() {
    Env e;
    for (const auto& [flag, n] : std::initializer_list<std::pair<QString, int>>{
             {"NALAKOSH", 7}, {"PF", 2}, {"NALAKOSH", 3}, {"NALAKOSH", 3}})
        insertRow("tbl_PageSumNumber", {{"tFlag", flag}, {"nPageNo", n}});
    // Only NALAKOSH rows are read, sorted ascending with the duplicate 3 kept, and the PF row is
    // ignored.
    QCOMPARE(PageSums::pageNumbers(testDb(), PageSums::NaLaKosh), (QList<double>{3, 3, 7}));
    // A table that cannot be read: the export runs on without page totals.
    testDb().execute("DROP TABLE tbl_PageSumNumber");
    const GridSnapshot grid = GridSnapshot::withCaptions(CitizenFund::captions(),
                                                         {{"1", "kb", "gfd", "12", "100.00", ""}});
    // With the page number table dropped the export still succeeds and reports nothing, laying out
    // as if no page numbers were stored.
    const QString path = CitizenFund::exportSchedule(testDb(), grid, e.report());
    QVERIFY(!path.isEmpty());
    QVERIFY(e.reports.isEmpty());
    const QJsonObject book = readXlsx(path);
    // One data row at 17 puts the page total at 18 and the grand total at 19.
    QCOMPARE(cellOf(book, "D18").toString(), CitizenFund::PageTotalCaption);
    QCOMPARE(cellOf(book, "E19").toDouble(), 100.0);
}

void TestSchedules::contributionWorkbook() {
    Env e;
    insertRow("tblAccountantInfo", {{"tOfficeCode", "0123"},
                                    {"tEngOfficeName", "Dist Office"},
                                    {"tEmail", "a@b.np"},
                                    {"tContactNo", "061-5"}});
    staff(
        1,
        {{"tEngName", "Ram"}, {"nSalaryScale", 20000}, {"nNewGrade", 1500}, {"Computer_Code", 77}});
    staff(2, {{"tEngName", ""}});
    // A name that looks like a formula checks that names are written as literal text.
    staff(3, {{"tEngName", "=SUM(A1:A2)"}, {"nSalaryScale", 10000}, {"nNewGrade", 0}});
    QList<QStringList> rows;
    ProvidentFund::fetchRows(testDb(), rows);
    const GridSnapshot grid = GridSnapshot::withCaptions(ProvidentFund::captions(), rows);
    // Year " 2076", a month word and the date text "20760315" fill the header; the date lands
    // unchanged in B10.
    const QString path =
        ProvidentFund::exportContribution(testDb(), grid, " 2076", "c;f/", "20760315", e.report());
    QVERIFY2(e.reports.isEmpty(), qPrintable(e.reports.join('\n')));
    // A successful export hands exactly its own path to the opener.
    QCOMPARE(e.opener.opened, QStringList{path});
    const QJsonObject book = readXlsx(path);
    const auto v = [&](const char* c) { return cellOf(book, QLatin1String(c)); };
    QCOMPARE(v("B10").toString(), QStringLiteral("20760315"));
    QCOMPARE(v("B6").toString(), QStringLiteral("0123")); // a code stays text
    QCOMPARE(v("A3").toString(), QStringLiteral("Organization: Dist Office"));
    QCOMPARE(v("D6").toString(), QStringLiteral("061-5"));
    QCOMPARE(v("D7").toString(), QStringLiteral("a@b.np"));
    // B8 and B9 both carry the period built from the year and month arguments.
    QCOMPARE(v("B8").toString(), QStringLiteral("7603"));
    QCOMPARE(v("B9").toString(), QStringLiteral("7603"));
    QCOMPARE(v("A16").toDouble(), 1.0);
    QCOMPARE(v("B16").toString(), QStringLiteral("Rank 1"));
    QCOMPARE(v("C16").toString(), QStringLiteral("Ram"));
    QCOMPARE(v("D16").toString(), QStringLiteral("1001"));
    QCOMPARE(v("E16").toString(), QStringLiteral("77"));
    QCOMPARE(v("F16").toDouble(), 4300.0);
    QCOMPARE(v("G16").toDouble(), 2150.0);
    QCOMPARE(v("H16").toDouble(), 2150.0);
    // The row listed without an English name is framed but holds no values.
    QVERIFY(!v("C17").isValid()); // the row without an English name: bordered, empty
    QVERIFY(book["cells"].toObject()["F17"].toObject()["border"].toObject()["left"].toBool());
    QCOMPARE(v("C18").toString(), QStringLiteral("=SUM(A1:A2)")); // literal text
    // Type "s" in the read-back shows a string cell, so nothing evaluates the formula-like name.
    QCOMPARE(book["cells"].toObject()["C18"].toObject()["type"].toString(), QStringLiteral("s"));
    // B7 totals column F: 4300 + 2000 (a fifth of 10000 + 0) = 6300.
    QCOMPARE(v("B7").toDouble(), 6300.0);
    QCOMPARE(book["cells"].toObject()["A16"].toObject()["font"].toObject()["name"].toString(),
             QStringLiteral("Comic Sans MS"));

    // No office row, no listed employee, no month and a short year.
    testDb().execute("DELETE FROM tblAccountantInfo");
    // StopWithMessage is used here; with these inputs the test only needs the fill to finish.
    TemplateWorkbook run(FailureMode::StopWithMessage, e.report());
    QVERIFY(run.OpenTemplate("contribution.xls"));
    // Filled in memory from an empty grid and an office read with no row stored.
    ProvidentFund::fillContribution(run, GridSnapshot::withCaptions(ProvidentFund::captions(), {}),
                                    ProvidentFund::readOffice(testDb(), true), "76", "", "");
    const Workbook& b = run.sheet();
    QCOMPARE(shown(b, "A3"), QStringLiteral("Organization: "));
    QCOMPARE(shown(b, "B6"), QString());
    // An empty grid totals to 0, and the first data row at 16 is still framed.
    QCOMPARE(shown(b, "B7"), QStringLiteral("0"));
    QVERIFY(b.cellEdges(CellRef("H16")) != 0);
    QCOMPARE(shown(b, "B8"), QString());
    QCOMPARE(ProvidentFund::period("207", "c;f/"), QStringLiteral("703"));
    // An empty month leaves only the year's last two digits, 2076 giving 76.
    QCOMPARE(ProvidentFund::period("2076", ""), QStringLiteral("76"));
}

void TestSchedules::specialLoanWorkbook() {
    Env e;
    insertRow("tblAccountantInfo", {{"tOfficeCode", "55"}, {"tEngOfficeName", "Office"}});
    staff(1, {{"tEngName", "A"}, {"nKasamSapati", 1500}});
    staff(2, {{"tEngName", "B"}, {"nKasamSapati", 2250.5}});
    staff(3, {{"tEngName", ""}, {"nKasamSapati", 10}});
    QList<QStringList> rows;
    ProvidentFund::fetchLoanRows(testDb(), rows);
    // An empty date argument leaves B10 without a value.
    const QString path = ProvidentFund::exportSpecialLoan(
        testDb(), GridSnapshot::withCaptions(ProvidentFund::loanCaptions(), rows), "", e.report());
    QVERIFY(e.reports.isEmpty());
    const QJsonObject book = readXlsx(path);
    const auto v = [&](const char* c) { return cellOf(book, QLatin1String(c)); };
    QCOMPARE(v("B6").toString(), QStringLiteral("55"));
    QCOMPARE(v("A3").toString(), QStringLiteral("Organization: Office"));
    QVERIFY(!v("B10").isValid());
    QCOMPARE(v("F16").toDouble(), 1500.0);
    QCOMPARE(v("F17").toDouble(), 2250.5);
    // Column E stays empty on loan rows but keeps its frame.
    QVERIFY(!v("E16").isValid());
    QVERIFY(book["cells"].toObject()["E16"].toObject()["border"].toObject()["top"].toBool());
    // The row listed without an English name shows no amount in F18.
    QVERIFY(!v("F18").isValid());
    // B7 totals the loan amounts: 1500 + 2250.5 = 3750.5.
    QCOMPARE(v("B7").toDouble(), 3750.5);
    // The loan export leaves contact and period cells empty.
    QVERIFY(!v("D6").isValid() && !v("B8").isValid());
}

void TestSchedules::citizenFundWorkbook() {
    Env e;
    insertRow("tblAccountantInfo", {{"tPostName", "n]vf k|d'v"}, {"tAccountantName", "/fd@#$"}});
    // One stored page number, 2, puts a page total after the first data row.
    insertRow("tbl_PageSumNumber", {{"tFlag", "NALAKOSH"}, {"nPageNo", 2}});
    staff(1, {{"nNaLaPercentage", 10}, {"nSalaryScale", 30000}, {"nNewGrade", 1500}});
    staff(2, {{"nNaLaPercentage", 10}, {"nSalaryScale", 10000}, {"nNewGrade", 0}});
    QList<QStringList> rows;
    CitizenFund::fetchRows(testDb(), rows);
    const QString path = CitizenFund::exportSchedule(
        testDb(), GridSnapshot::withCaptions(CitizenFund::captions(), rows), e.report());
    QVERIFY(e.reports.isEmpty());
    const QJsonObject book = readXlsx(path);
    const auto v = [&](const char* c) { return cellOf(book, QLatin1String(c)); };
    QCOMPARE(v("A17").toDouble(), 1.0);
    // 3150 is a tenth of 30000 + 1500, the page total at 18 repeating it.
    QCOMPARE(v("E17").toDouble(), 3150.0);
    QCOMPARE(v("D18").toString(), CitizenFund::PageTotalCaption);
    QCOMPARE(v("E18").toDouble(), 3150.0);
    // The second row resumes three rows after the page total, at 21: a tenth of 10000 is 1000, and
    // its page total at 22 is 1000 again.
    QCOMPARE(v("E21").toDouble(), 1000.0);
    QCOMPARE(v("E22").toDouble(), 1000.0);
    QCOMPARE(v("D23").toString(), CitizenFund::GrandTotalCaption);
    // The grand total adds both rows, 3150 + 1000 = 4150.
    QCOMPARE(v("E23").toDouble(), 4150.0);
    QCOMPARE(v("E26").toString(), CitizenFund::SignatureLine);
    QCOMPARE(v("E27").toString(), QStringLiteral("n]vf k|d'v"));
    // The accountant name has "@#$" converted to a single quote, while the post name is written as
    // stored.
    QCOMPARE(v("E28").toString(), QStringLiteral("/fd'"));
    QCOMPARE(book["cells"].toObject()["C17"].toObject()["font"].toObject()["name"].toString(),
             QStringLiteral("Preeti"));
}

void TestSchedules::insuranceWorkbook() {
    Env e;
    insertRow("tblAccountantInfo", {{"tOfficeName", "sfof{no@#$"},
                                    {"tAddress", "7]ufgf"},
                                    {"tSabadhikBimaCode", "0042"},
                                    {"tBimaBankDetail", "a}+s@#$"}});
    // Rows come straight from a grid, including three-decimal amounts and one blank amount.
    const QList<QStringList> rows{
        {"1", "kb", "gfd", "11", "500", "500", "1000", "", "", ""},
        {"2", "kb", "gfd", "12", "333.333", "333.333", "666.666", "", "", ""},
        {"3", "kb", "gfd", "13", "", "", "0", "", "", ""}};
    const QString path =
        Insurance::exportSchedule(testDb(), GridSnapshot::withCaptions(Insurance::captions(), rows),
                                  "2076 ", "c;f/", e.report());
    QVERIFY2(e.reports.isEmpty(), qPrintable(e.reports.join('\n')));
    const QJsonObject book = readXlsx(path);
    const auto v = [&](const char* c) { return cellOf(book, QLatin1String(c)); };
    QCOMPARE(v("C8").toString(), QStringLiteral("sfof{no'"));
    QCOMPARE(v("C9").toString(), QStringLiteral("7]ufgf"));
    QCOMPARE(v("C10").toString(), QStringLiteral("0042"));
    // C11 joins the year and month with one space; with "2076 " and the month word the result is
    // "2076 c;f/", the year's trailing space not doubled.
    QCOMPARE(v("C11").toString(), QStringLiteral("2076 c;f/"));
    QCOMPARE(v("C13").toString(), QStringLiteral("a}+s'"));
    // H8 keeps the year exactly as given, trailing space included.
    QCOMPARE(v("H8").toString(), QStringLiteral("2076 "));
    QCOMPARE(v("H9").toString(), QStringLiteral("03"));
    QCOMPARE(v("A21").toDouble(), 1.0);
    QCOMPARE(v("E21").toDouble(), 500.0);
    QCOMPARE(v("G21").toDouble(), 1000.0);
    // Three-decimal amounts are written rounded to two, 333.333 giving 333.33.
    QCOMPARE(v("E22").toDouble(), 333.33);
    QCOMPARE(v("F22").toDouble(), 333.33);
    // A blank amount leaves its cells empty while the sum column shows 0.
    QVERIFY(!v("E23").isValid());
    QCOMPARE(v("G23").toDouble(), 0.0);
    QCOMPARE(v("D21").toString(), QStringLiteral("11"));
    QCOMPARE(v("E24").toDouble(), 833.33);
    QCOMPARE(v("F24").toDouble(), 833.33);  // 833.333 as the grid holds it
    // The total row rounds the grid's sums: 500 + 333.333 = 833.333 gives 833.33, and 1000 +
    // 666.666 = 1666.666 gives 1666.67.
    QCOMPARE(v("G24").toDouble(), 1666.67); // 1666.666
    // H13 equals E24 + F24, 833.33 twice, giving 1666.66 rather than G24's 1666.67.
    QCOMPARE(v("H13").toDouble(), 1666.66);
    const QJsonObject c21 = book["cells"].toObject()["C21"].toObject();
    QCOMPARE(c21["font"].toObject()["name"].toString(), QStringLiteral("Preeti"));
    QCOMPARE(c21["font"].toObject()["size"].toDouble(), 11.0);
    QVERIFY(book["cells"].toObject()["H21"].toObject()["border"].toObject()["right"].toBool());

    // No office row: the header cells keep the template's; no month: empty H9.
    testDb().execute("DELETE FROM tblAccountantInfo");
    TemplateWorkbook run(FailureMode::StopWithMessage, e.report());
    QVERIFY(run.OpenTemplate("bima.xls"));
    Insurance::fillSchedule(run, GridSnapshot::withCaptions(Insurance::captions(), {}),
                            Insurance::readOffice(testDb()), "2076", "");
    QCOMPARE(shown(run.sheet(), "C8"), QString());
    QCOMPARE(shown(run.sheet(), "A21"), QStringLiteral("1"));
    QCOMPARE(shown(run.sheet(), "E22"), QStringLiteral("0"));
    QCOMPARE(shown(run.sheet(), "H13"), QStringLiteral("0"));
    // An office marked present but with every text empty still makes C11 "2076 " from the year
    // with an empty month.
    Insurance::Office office{true, "", "", "", ""};
    TemplateWorkbook second(FailureMode::StopWithMessage, e.report());
    QVERIFY(second.OpenTemplate("bima.xls"));
    Insurance::fillSchedule(second, GridSnapshot::withCaptions(Insurance::captions(), {}), office,
                            "2076", "");
    QCOMPARE(shown(second.sheet(), "C11"), QStringLiteral("2076 "));
    // No month leaves H9 empty.
    QCOMPARE(shown(second.sheet(), "H9"), QString());
}

void TestSchedules::insuranceMissingColumns() {
    // A database whose office record lacks the insurance columns: the export
    // stops at the office read with the description and its number, and the
    // template is shown unwritten.
    Env e;
    // The office table is recreated with only name and address, so reading the insurance columns
    // fails.
    testDb().execute("DROP TABLE tblAccountantInfo");
    testDb().execute("CREATE TABLE tblAccountantInfo (tOfficeName TEXT, tAddress TEXT)");
    const QStringList listed{"1", "Rank 1", "A", "12", "400", "0", "400"};
    const QString path = Insurance::exportSchedule(
        testDb(), GridSnapshot::withCaptions(Insurance::captions(), {listed}), "2076", "",
        e.report());
    // The export stops at the first failure, so exactly one report is made.
    QCOMPARE(e.reports.size(), 1);
    QVERIFY2(e.reports.first().startsWith("no such column: tSabadhikBimaCode"),
             qPrintable(e.reports.first()));
    QVERIFY(e.reports.first().endsWith(" (error 1)")); // SQLITE_ERROR
    // A path is still returned, and the file it names has no data row written.
    QVERIFY(!path.isEmpty());
    QVERIFY(!cellOf(readXlsx(path), "A21").isValid());
}

void TestSchedules::retirementWorkbook() {
    Env e;
    QStringList refusals;
    // Collects refusal messages, kept apart from failure reports.
    const auto refuse = [&](const QString& m) { refusals << m; };
    const QList<QStringList> rows{{"1", "5", "NF-9", "Rank 1", "A", "1500", "3000"},
                                  {"2", "6", "", "", "B", "1000.125", "2000.25"}};
    const QString path = RetirementFund::exportList(
        GridSnapshot::withCaptions(RetirementFund::captions(), rows), refuse, e.report());
    QVERIFY(refusals.isEmpty());
    QVERIFY(e.reports.isEmpty());
    const QJsonObject book = readXlsx(path);
    const auto v = [&](const char* c) { return cellOf(book, QLatin1String(c)); };
    QCOMPARE(v("G2").toString(), QStringLiteral("Doubled Amount"));
    QCOMPARE(v("C3").toString(), QStringLiteral("NF-9"));
    QCOMPARE(v("B3").toString(), QStringLiteral("5"));
    QCOMPARE(v("F3").toDouble(), 1500.0);
    QCOMPARE(v("G3").toDouble(), 3000.0);
    // 1000.125 is written rounded to two decimals, 1000.13.
    QCOMPARE(v("F4").toDouble(), 1000.13);
    // The total row adds 1500 + 1000.125 = 2500.125 and writes 2500.13; the doubled column sums to
    // 5000.25.
    QCOMPARE(v("F5").toDouble(), 2500.13);
    QCOMPARE(v("G5").toDouble(), 5000.25);
    QCOMPARE(book["protection"].toObject()["sheet"].toBool(), false); // left unprotected

    // Nobody listed: said so, and no workbook written.
    const QString empty = RetirementFund::exportList(
        GridSnapshot::withCaptions(RetirementFund::captions(), {}), refuse, e.report());
    QVERIFY(empty.isEmpty());
    // An empty grid is reported through the failure callback with the nothing-listed message, not
    // as a refusal.
    QCOMPARE(e.reports, QStringList{GridSnapshot::nothingListedMessage()});
    QVERIFY(refusals.isEmpty());
    // Only the first export reached the opener.
    QCOMPARE(e.opener.opened.size(), 1);
}

void TestSchedules::codeNumberWorkbook() {
    Env e;
    Settings::setValue(Settings::SanketMailAddress, QStringLiteral("codes@example.org"));
    Settings::setValue(Settings::SupportLine, QStringLiteral("Support, ext. 42"));
    insertRow("tblAccountantInfo", {{"tEngOfficeName", " District Office "}});
    QStringList informed;
    // The last column is the tick: "0" leaves row B out, while " 1 " with spaces counts as ticked.
    const QList<QStringList> rows{{"", "1", "12", "Rank 1", "A", "805", "1"},
                                  {"", "2", "13", "Rank 1", "B", "1", "0"},
                                  {"", "3", "14", "Rank 1", "C", "S-12", "1"},
                                  {"", "4", "15", "Rank 1", "D", "", " 1 "}};
    const QString path = CodeNumbers::exportList(
        testDb(), GridSnapshot::withCaptions(CodeNumbers::captions(), rows),
        [&](const QString& m) { informed << m; }, e.report());
    QVERIFY2(e.reports.isEmpty(), qPrintable(e.reports.join('\n')));
    // The message joins the stored mail address and the support line with a CRLF.
    QCOMPARE(informed, QStringList{"Please Send This Excel File To email: codes@example.org\r\n"
                                   "Support, ext. 42"});
    const QString password = Settings::sheetPassword();
    const QJsonObject book = readXlsx(path, password);
    const auto v = [&](const char* c) { return cellOf(book, QLatin1String(c)); };
    QCOMPARE(v("A3").toDouble(), 1.0);
    // Written rows keep the grid's serial numbers, so skipping row 2 leaves 1, 3, 4 rather than
    // renumbering.
    QCOMPARE(v("A4").toDouble(), 3.0);
    QCOMPARE(v("A5").toDouble(), 4.0);
    QVERIFY(!v("A6").isValid());
    // A code that parses as a number gets two decimals, 805 giving "805.00"; "S-12" stays as text.
    QCOMPARE(v("E3").toString(), QStringLiteral("805.00"));
    QCOMPARE(v("E4").toString(), QStringLiteral("S-12"));
    // The office name is written trimmed.
    QCOMPARE(v("F3").toString(), QStringLiteral("District Office"));
    QCOMPARE(v("B3").toString(), QStringLiteral("12"));
    QCOMPARE(v("E2").toString(), QStringLiteral("Sanket No")); // the template's row 2 stays
    const QJsonObject protection = book["protection"].toObject();
    QVERIFY(protection["sheet"].toBool());
    QVERIFY(protection["passwordMatches"].toBool());
    // The sheet is protected with the configured password, which never appears in the read-back
    // JSON.
    QVERIFY(!QJsonDocument(book).toJson().contains(password.toUtf8()));

    // The office renamed: the next list carries the new name.
    testDb().execute("UPDATE tblAccountantInfo SET tEngOfficeName='New Office'");
    // The office name is read again on each export, so the rename shows in the next file.
    const QString again = CodeNumbers::exportList(
        testDb(), GridSnapshot::withCaptions(CodeNumbers::captions(), rows),
        [&](const QString& m) { informed << m; }, e.report());
    QCOMPARE(cellOf(readXlsx(again), "F3").toString(), QStringLiteral("New Office"));

    // No mail address stored: the file is written and no address is asked for.
    Settings::setValue(Settings::SanketMailAddress, QStringLiteral("  "));
    informed.clear();
    QVERIFY(!CodeNumbers::exportList(
                 testDb(), GridSnapshot::withCaptions(CodeNumbers::captions(), rows),
                 [&](const QString& m) { informed << m; }, e.report())
                 .isEmpty());
    QVERIFY2(informed.isEmpty(), qPrintable(informed.join('|')));

    // No row ticked: said so, and no workbook written.
    informed.clear();
    const QDir exports(QDir(e.env.dir()).filePath("exports"));
    // Counts the files already exported so the nothing-ticked case can show it wrote none.
    const qsizetype written = exports.entryList(QDir::Files).size();
    const QString none = CodeNumbers::exportList(
        testDb(),
        GridSnapshot::withCaptions(CodeNumbers::captions(), {{"", "1", "", "", "", "", "0"}}),
        [&](const QString& m) { informed << m; }, e.report());
    QVERIFY(none.isEmpty());
    // With no row ticked the message goes to the inform callback and the file count stays the
    // same.
    QCOMPARE(informed, QStringList{CodeNumbers::NothingTickedMessage});
    QCOMPARE(exports.entryList(QDir::Files).size(), written);
}

void TestSchedules::protectedTemplateRefused() {
    Env e;
    Settings::setValue(Settings::TemplateUpdateAddress, QStringLiteral("https://example.org/t"));
    const QString refusal = QStringLiteral("Wrong Sanket No excel file.Please update excel file "
                                           "first from https://example.org/t.Then Try Again");
    QCOMPARE(RetirementFund::wrongTemplateMessage(), refusal);
    // An unprotected copy of the template.
    const QString file = QDir(Paths::ownTemplatesDir()).filePath("sanketno.json");
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray json = f.readAll();
    f.close();
    json.replace("\"protected\": true", "\"protected\": false");
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(json);
    f.close();

    QStringList said;
    const GridSnapshot codes = GridSnapshot::withCaptions(
        CodeNumbers::captions(), {{"", "1", "12", "Rank 1", "A", "805", "1"}});
    // Both the code number and retirement lists refuse an unprotected template through their
    // message callback, return an empty path and report no failure.
    QVERIFY(CodeNumbers::exportList(
                testDb(), codes, [&](const QString& m) { said << m; }, e.report())
                .isEmpty());
    const GridSnapshot retired = GridSnapshot::withCaptions(
        RetirementFund::captions(), {{"1", "5", "NF-9", "Rank 1", "A", "1500", "3000"}});
    QVERIFY(RetirementFund::exportList(
                retired, [&](const QString& m) { said << m; }, e.report())
                .isEmpty());
    QCOMPARE(said, (QStringList{refusal, refusal}));
    QVERIFY(e.reports.isEmpty());
    // A refused export never reaches the opener.
    QVERIFY(e.opener.opened.isEmpty());

    // A missing template is no wrong copy: both lists report the failure
    // with its number and the file it names.
    QVERIFY(QFile::remove(file));
    const ProgramTemplates none;
    said.clear();
    CodeNumbers::exportList(
        testDb(), codes, [&](const QString& m) { said << m; }, e.report());
    RetirementFund::exportList(
        retired, [&](const QString& m) { said << m; }, e.report());
    // A missing template produces no refusal message; each list reports one failure naming the
    // template, ending with its number.
    QVERIFY(said.isEmpty());
    QCOMPARE(e.reports.size(), 2);
    for (const QString& r : e.reports)
        QVERIFY2(r.contains(QStringLiteral("sanketno")) &&
                     r.endsWith(QStringLiteral(". (error 30002)")),
                 qPrintable(r));
}

void TestSchedules::failureNumbers() {
    Env e;
    // A database failure carries SQLite's extended result code.
    try {
        // An insert naming an unknown column fails with SQLite's generic error code, 1.
        testDb().execute("INSERT INTO tbl_PageSumNumber (nosuch) VALUES (1)");
        QFAIL("no failure");
    } catch (const DbError& err) {
        QCOMPARE(err.code(), 1);
        QCOMPARE(err.number(), DbError::BadStatement);
        // numberedText appends the code in parentheses after the description.
        QCOMPARE(err.numberedText(), err.description() + " (error 1)");
    }
    testDb().execute("CREATE TABLE t_unique (k TEXT PRIMARY KEY)");
    testDb().execute("INSERT INTO t_unique VALUES ('a')");
    try {
        // A duplicate primary key reports the extended constraint code rather than the generic
        // one.
        testDb().execute("INSERT INTO t_unique VALUES ('a')");
        QFAIL("no failure");
    } catch (const DbError& err) {
        QCOMPARE(err.code(), 1555); // SQLITE_CONSTRAINT_PRIMARYKEY
    }
    // A failure without a number shows its description alone.
    QCOMPARE(ProgramError(6, QStringLiteral("Overflow")).numberedText(),
             QStringLiteral("Overflow"));
    // A workbook failure carries one of our codes.
    Workbook b;
    // Once protected, writing a cell fails with the sheet-protected code.
    b.Protect(QStringLiteral("pw"));
    try {
        b.PutCell(CellRef("A1"), QStringLiteral("x"));
        QFAIL("no failure");
    } catch (const ProgramError& err) {
        QCOMPARE(err.code(), codeOf(WorkbookCode::SheetProtected));
    }
    try {
        // A wrong password fails with its own code, and the description never includes the real
        // password.
        b.Unprotect(QStringLiteral("wrong"));
        QFAIL("no failure");
    } catch (const ProgramError& err) {
        QCOMPARE(err.code(), codeOf(WorkbookCode::WrongPassword));
        QVERIFY(!err.description().contains(QStringLiteral("pw")));
    }
    try {
        // An address with the digit before the letter fails as soon as the CellRef is built.
        CellRef bad(QStringLiteral("1A"));
        QFAIL("no failure");
    } catch (const ProgramError& err) {
        QCOMPARE(err.code(), codeOf(WorkbookCode::CellAddress));
    }
}

// Runs the tests with a core application, as no widgets are involved.
QTEST_GUILESS_MAIN(TestSchedules)
#include "tst_schedules.moc"
