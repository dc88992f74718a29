/*
 * Checks the monthly tax report and its slab settings against a test database. TaxSettings turns
 * form boxes into checked numbers with typedValue, checks that the slab limits run upwards with
 * orderRefusal, and stores one settings row with save. The Month fixture seeds staff and salary
 * records. TaxReport::fetch turns them into report rows. grid puts those rows under the captions,
 * and fillReport or exportReport lays that grid into the template workbook. Each report test calls
 * fetch, then grid, then sheet or export, so the workbook only ever sees what fetch listed.
 */
#include "ExportFixture.h"
#include "TestEnv.h"
#include "TestRows.h"
#include "WorkbookReadBack.h"

#include "platform/Db.h"
#include "platform/GridSnapshot.h"
#include "platform/LegacyText.h"
#include "platform/Settings.h"
#include "platform/TemplateWorkbook.h"
#include "platform/TypedValue.h"
#include "store/Lookups.h"
#include "tax/TaxReport.h"
#include "tax/TaxSettings.h"

#include <QDir>
#include <QJsonObject>
#include <QtTest>

namespace {

// Reads the first column of the first result row as an int; the tests use it to count the rows of
// tbl_TaxSetting.
int count(const QString& sql) {
    return testDb().scalar(sql).toInt();
}

// A month with stored records: the listed staff and those left out.
struct Month : ExportFixture {
    // Seeds seven staff rows. Four are listed: 1, 2, 5 and 7. Staff 3 has no name, staff 4 has
    // skaj 2 and staff 6 has a null skaj. It also stores salary records under 207603 for 1001,
    // 1005 and 1007, and one under 207604 for 1002.
    Month() {
        // The header cell is expected to pad the first line with five blanks on each side, keep
        // the second line as it is, and add the office name and address joined by a comma.
        Settings::setValue(Settings::ReportHeaderLines, QStringLiteral("g]kfn ;/sf/\nljefu"));
        // The "@#$" in the stored office name is expected to come out as a single apostrophe in
        // the header cell.
        testDb().execute(QStringLiteral("INSERT INTO tblAccountantInfo (tOfficeName, tAddress) "
                                        "VALUES (?, ?)"),
                         {QStringLiteral("n]vf@#$ sfof{no"), QStringLiteral("sf7df8f}")});
        // Builds each staff row from shared defaults, so the remuneration always comes from the
        // same three fields. The expected 261.67 equals 246.67 + 12 + 3: the "12abc" text counts
        // as 12. A staff member whose field is "x" gets 246.67 + 3 = 249.67.
        auto staff = [](int id, const QVariantMap& changes) {
            QVariantMap row{{"tPanNo", QStringLiteral("30%1").arg(id)},
                            {"nOnePercentTax", 291.67},
                            {"nFifteenPercentTax", 246.67},
                            {"nTFPercentTax", "12abc"},
                            {"nSawariNibash", 3}};
            // Each change replaces a default. A QVariant() change stores NULL in place of the
            // default.
            for (auto it = changes.cbegin(); it != changes.cend(); ++it)
                row.insert(it.key(), it.value());
            insertStaffRow(id, QStringLiteral("vf=h"), QStringLiteral("zfvf"), row);
        };
        // The reports expect this name back as "xl/'", with the "@#$" shown as an apostrophe.
        staff(1, {{"tName", QStringLiteral("xl/@#$")}});
        // skaj "1" keeps this staff member listed. The "x" in nTFPercentTax drops the 12 from the
        // remuneration.
        staff(2, {{"skaj", "1"}, {"nTFPercentTax", "x"}}); // no stored record
        staff(3, {{"tName", QString()}});                  // not listed
        staff(4, {{"skaj", "2"}});                         // came in: not listed
        // Still listed. The null one-percent amount shows as "0.00" and the null PAN as an empty
        // cell.
        staff(5, {{"nOnePercentTax", QVariant()}, {"tPanNo", QVariant()}});
        staff(6, {{"skaj", QVariant()}}); // no flag: not listed
        // Listed with an empty marker even though 1007 is stored for the month, because the
        // personal number to match is null.
        staff(7, {{"nPersonalNumber", QVariant()}});
        // Records for the month 207603. reportRows expects 1001 and 1005 to mark staff 1 and 5.
        for (const char* pf : {"1001", "1005", "1007"})
            insertRow(QStringLiteral("tbl_SalaryRecord"),
                      {{"pfnumber", QLatin1String(pf)}, {"dtrange", "207603"}});
        // Stored under the next month's key, so staff 2 gets no marker for the month the tests
        // fetch.
        insertRow(QStringLiteral("tbl_SalaryRecord"),
                  {{"pfnumber", "1002"}, {"dtrange", "207604"}});
    }
    // Lays out the captions row, then one row of seven texts for each report row, in the same
    // order as texts().
    GridSnapshot grid(const std::vector<TaxReport::Row>& rows) const {
        QList<QStringList> cells{TaxReport::captions()};
        for (const auto& r : rows)
            cells << QStringList{r.serial,     r.post,         r.name,  r.pan,
                                 r.onePercent, r.remuneration, r.marker};
        // With no rows it adds one blank row of ColumnCount cells, so the sheet still frames a
        // data row; workbookModel checks this at row 8.
        if (rows.empty())
            cells << QStringList(TaxReport::ColumnCount);
        return GridSnapshot(cells);
    }
    // Opens karkatti.xls, stops the test if the template cannot be opened, fills it from the grid
    // and returns the sheet in memory without saving a file.
    Workbook sheet(const GridSnapshot& g, const QString& year, const QString& month) {
        TemplateWorkbook run(FailureMode::StopWithMessage, recorder(), &opener);
        if (!run.OpenTemplate(QStringLiteral("karkatti.xls")))
            qFatal("template missing");
        TaxReport::fillReport(testDb(), run, g, year, month);
        return run.sheet();
    }
};

// The boxes as the settings form reads them.
TaxSettings::Values values(const TaxSettings::Texts& boxes) {
    // Converts every box through typedValue in column order, so one refused box throws
    // InputRefused out of this helper before any save.
    TaxSettings::Values out{};
    for (int i = 0; i < TaxSettingTable::ColumnCount; ++i)
        out[i] = TaxSettings::typedValue(i, boxes[i]);
    return out;
}

// Same column order as the grid rows, so expected rows can be written as plain string lists.
QStringList texts(const TaxReport::Row& r) {
    return {r.serial, r.post, r.name, r.pan, r.onePercent, r.remuneration, r.marker};
}

} // namespace

// QtTest runs the slots in the order declared here. Each _data slot supplies the rows for the slot
// with the same name.
class TestTaxReport : public QObject {
    Q_OBJECT
private slots:
    void settingsLoadAndSave();
    void settingsBoxesRefuseWhatTheyCannotUse_data();
    void settingsBoxesRefuseWhatTheyCannotUse();
    void failedSettingsSaveKeepsTheRow();
    void settingsSlabsRunUpwards_data();
    void settingsSlabsRunUpwards();
    void reportRows();
    void markerMatchesTheRecordLookup_data();
    void markerMatchesTheRecordLookup();
    void listedInRegisterOrder_data();
    void listedInRegisterOrder();
    void workbookModel();
    void workbookRoundTrip();
};

void TestTaxReport::settingsLoadAndSave() {
    TestEnv env;
    // No table yet: the defaults; saving them makes the table with one row.
    TaxSettings::Texts boxes = TaxSettings::load(testDb());
    // Defaults before any row exists: box 0 is 350000, box 6 is 2000000, box 11 is 400000 and box
    // 21 is 30.
    QCOMPARE(boxes[0], QStringLiteral("350000"));
    QCOMPARE(boxes[6], QStringLiteral("2000000"));
    QCOMPARE(boxes[11], QStringLiteral("400000"));
    QCOMPARE(boxes[21], QStringLiteral("30"));
    // The first save creates the table with its single row.
    TaxSettings::save(testDb(), values(boxes));
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_TaxSetting")), 1);
    // An empty table shows the defaults too.
    testDb().execute(QStringLiteral("DELETE FROM tbl_TaxSetting"));
    // A table with no rows loads exactly the same defaults as having no table.
    QCOMPARE(TaxSettings::load(testDb()), boxes);

    // The percent sign is dropped on typing: the column stores 12.5 and the box reloads as "12.5".
    boxes[18] = QStringLiteral("12.5%");
    // Zero is accepted for these two boxes, and the pair passes the order check, since the save
    // below succeeds.
    boxes[0] = QStringLiteral("0");
    boxes[1] = QStringLiteral("0");
    // Saving twice still leaves one row, so save replaces the stored row rather than adding
    // another.
    TaxSettings::save(testDb(), values(boxes));
    TaxSettings::save(testDb(), values(boxes));
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_TaxSetting")), 1);
    QCOMPARE(testDb()
                 .scalar(QStringLiteral("SELECT MarriedLevel1Percentage FROM tbl_TaxSetting"))
                 .toDouble(),
             12.5);
    const TaxSettings::Texts again = TaxSettings::load(testDb());
    QCOMPARE(again[18], QStringLiteral("12.5"));
    QCOMPARE(again[0], QStringLiteral("0"));
    QCOMPARE(again[1], QStringLiteral("0"));
    // A box left untouched keeps its default through save and load.
    QCOMPARE(again[2], QStringLiteral("450000"));
    // A Null column shows an empty box.
    testDb().execute(QStringLiteral("UPDATE tbl_TaxSetting SET SingleLevel4Percentage = NULL"));
    QCOMPARE(TaxSettings::load(testDb())[10], QString());
}

void TestTaxReport::settingsBoxesRefuseWhatTheyCannotUse_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected"); // the value, or the refusal

    // A plain amount comes back unchanged, as QString::number prints it.
    QTest::newRow("amount") << 0 << "350000"
                            << "350000";
    // An empty box is refused with "the box is empty" wording instead of quoting the text.
    QTest::newRow("empty amount")
        << 4 << ""
        << "The single person's second slab upper limit must be a number of 0 or more; the box is "
           "empty.";
    // A single blank also counts as empty.
    QTest::newRow("empty percent")
        << 19 << " "
        << "The couple's second slab percent must be a number from 0 to 100; the box is empty.";
    // A trailing percent sign is accepted and stripped.
    QTest::newRow("percent with its sign") << 18 << "12.5%"
                                           << "12.5";
    QTest::newRow("letters in an amount")
        << 0 << "abc"
        << "The single person's first slab upper limit must be a number of 0 or more: \"abc\".";
    // Limits must be 0 or more, so a negative value is refused and quoted.
    QTest::newRow("negative upper limit")
        << 16 << "-700000"
        << "The couple's third slab upper limit must be a number of 0 or more: \"-700000\".";
    QTest::newRow("letters in a percent")
        << 8 << "ten"
        << "The single person's second slab percent must be a number from 0 to 100: \"ten\".";
    // Percentages are capped at 100.
    QTest::newRow("percent above 100")
        << 21 << "130"
        << "The couple's fourth slab percent must be a number from 0 to 100: \"130\".";
    // 1e999 overflows a double and is refused with the same wording as letters.
    QTest::newRow("overflow") << 13 << "1e999"
                              << "The couple's third slab lower limit must be a number of 0 or "
                                 "more: \"1e999\".";
}

void TestTaxReport::settingsBoxesRefuseWhatTheyCannotUse() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QString got;
    try {
        // On success the typed value is printed back to text so it can be compared with the
        // expected string; on refusal the message is compared instead.
        got = QString::number(TaxSettings::typedValue(column, typed));
    } catch (const InputRefused& e) {
        got = e.message();
    }
    QCOMPARE(got, expected);
}

void TestTaxReport::settingsSlabsRunUpwards_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("named"); // the column refused, or -1
    QTest::addColumn<QString>("message");
    // The defaults as they stand raise no refusal; -1 means none is expected.
    QTest::newRow("the defaults") << 0 << 350000.0 << -1 << "";
    // Box 12 at 400000 equals box 11's default upper limit of 400000, so a slab may start exactly
    // where the one before it ends.
    QTest::newRow("a slab starting where the one before ends") << 12 << 400000.0 << -1 << "";
    // Starting above the previous upper limit leaves a gap, which is allowed.
    QTest::newRow("a gap between slabs") << 12 << 450000.0 << -1 << "";
    // Raising box 11 to 500000 leaves box 12's 400000 below it. The refusal names box 12, the
    // later box, not the one that changed.
    QTest::newRow("the couple's first slab past the second's start")
        << 11 << 500000.0 << 12
        << "The couple's second slab lower limit (400000) is below the couple's first slab upper "
           "limit (500000): each slab must start where the slab before it ends or above.";
    // Box 4 at 300000 falls below its own lower limit of 350000, so box 4 itself is named.
    QTest::newRow("an upper limit below its own lower limit")
        << 4 << 300000.0 << 4
        << "The single person's second slab upper limit (300000) is below the single person's "
           "second slab lower limit (350000): each slab must start where the slab before it ends "
           "or above.";
    // Box 17 at 0 falls below its lower limit of 700000.
    QTest::newRow("the fourth slab's upper limit")
        << 17 << 0.0 << 17
        << "The couple's fourth slab upper limit (0) is below the couple's fourth slab lower "
           "limit (700000): each slab must start where the slab before it ends or above.";
}

// Slab limits that run backwards are refused by the box that breaks the order.
void TestTaxReport::settingsSlabsRunUpwards() {
    QFETCH(int, column);
    QFETCH(double, value);
    QFETCH(int, named);
    QFETCH(QString, message);
    // Starts from the table's column defaults rather than from the database, so only the one
    // changed box can break the order.
    TaxSettings::Values v{};
    for (int i = 0; i < TaxSettingTable::ColumnCount; ++i)
        v[i] = TaxSettingTable::Columns[i].defaultValue;
    v[column] = value;
    // An empty result means the order holds; otherwise it carries the refused column and its
    // message.
    const auto refusal = TaxSettings::orderRefusal(v);
    QCOMPARE(refusal ? refusal->column : -1, named);
    QCOMPARE(refusal ? refusal->message : QString(), message);
}

void TestTaxReport::failedSettingsSaveKeepsTheRow() {
    TestEnv env;
    TaxSettings::Texts boxes = TaxSettings::load(testDb());
    // Stores the default row, whose box 0 is 350000.
    TaxSettings::save(testDb(), values(boxes));
    // Makes every insert into the settings table fail.
    testDb().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tbl_TaxSetting "
                                    "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"));
    boxes[0] = QStringLiteral("1");
    // The save is expected to throw DbError because of the trigger, so save writes by inserting.
    QVERIFY_THROWS_EXCEPTION(DbError, TaxSettings::save(testDb(), values(boxes)));
    // The old row must survive the failed save. Anything save removed before the failed insert has
    // to be undone, or the table would be left empty.
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_TaxSetting")), 1);
    QCOMPARE(
        testDb().scalar(QStringLiteral("SELECT SingleLevel1Amount FROM tbl_TaxSetting")).toDouble(),
        350000.0);
}

void TestTaxReport::reportRows() {
    Month m;
    const QString ashar = QStringLiteral("c;f/");
    // monthKey joins the year with the month's two-digit key: "2076" with this month gives
    // "207603".
    QCOMPARE(TaxReport::monthKey(QStringLiteral("2076"), ashar), QStringLiteral("207603"));
    const std::vector<TaxReport::Row> rows =
        TaxReport::fetch(testDb(), QStringLiteral("2076"), ashar);
    // Four of the seven rows are listed. Their serials 1 to 4 follow the listing order, not the
    // staff ids.
    QCOMPARE(int(rows.size()), 4);
    QCOMPARE(texts(rows[0]),
             QStringList({"1", "vf=h", "xl/'", "301", "291.67", "261.67", "1001.00"}));
    // Staff 2 has no tName change; "gfd 2" is the name the test expects for it. The marker is
    // empty because 1002 is stored under another month.
    QCOMPARE(texts(rows[1]), QStringList({"2", "vf=h", "gfd 2", "302", "291.67", "249.67", ""}));
    // Staff 5: a null PAN shows as empty and a null one-percent amount as "0.00".
    QCOMPARE(texts(rows[2]), QStringList({"3", "vf=h", "gfd 5", "", "0.00", "261.67", "1005.00"}));
    // For staff 7 only the serial and the marker are checked. The marker is empty because its
    // personal number is null.
    QCOMPARE(texts(rows[3]).mid(0, 1) + texts(rows[3]).mid(6), QStringList({"4", ""}));

    // Another month changes the marker only; a text that is no month lists the same staff.
    const auto april = TaxReport::fetch(testDb(), QStringLiteral("2076"), QStringLiteral("the"));
    QCOMPARE(int(april.size()), 4);
    QCOMPARE(april[0].marker, QString());
    // The first six columns match the first fetch; only the marker column depends on the month.
    QCOMPARE(texts(april[0]).mid(0, 6), texts(rows[0]).mid(0, 6));
}

void TestTaxReport::markerMatchesTheRecordLookup_data() {
    QTest::addColumn<QVariant>("staffNumber");
    QTest::addColumn<QString>("storedNumber");
    QTest::addColumn<QString>("marker");
    // The stored text must equal the personal number's text. A whole number matches its plain
    // digits.
    QTest::newRow("number, stored as its text") << QVariant(1001) << "1001"
                                                << "1001.00";
    QTest::newRow("zero") << QVariant(0) << "0"
                          << "0.00";
    // A leading zero or a leading blank in the stored text stops the match.
    QTest::newRow("leading zero stored") << QVariant(1001) << "01001"
                                         << "";
    // A fraction matches its own text and shows with two decimals.
    QTest::newRow("fraction") << QVariant(1001.5) << "1001.5"
                              << "1001.50";
    QTest::newRow("number as text") << QVariant("1001") << "1001"
                                    << "1001.00";
    // Letters match regardless of case, and the marker shows the stored text as it is, not as an
    // amount.
    QTest::newRow("letters, other case") << QVariant("ab12") << "AB12"
                                         << "AB12";
    QTest::newRow("stored with a blank") << QVariant(1001) << " 1001"
                                         << "";
    // Fifteen digits still match; with sixteen the stored text no longer matches and the marker is
    // empty.
    QTest::newRow("fifteen digits") << QVariant(123456789012345.0) << "123456789012345"
                                    << "123456789012345.00";
    QTest::newRow("sixteen digits") << QVariant(1234567890123456.0) << "1234567890123456"
                                    << "";
}

// The month's records are read once for the whole report; each marker is
// still what the lookup of that one employee's record gives.
void TestTaxReport::markerMatchesTheRecordLookup() {
    QFETCH(QVariant, staffNumber);
    QFETCH(QString, storedNumber);
    QFETCH(QString, marker);
    // A new fixture for each data row, so every row starts from one staff member and no records.
    ExportFixture f;
    insertStaffRow(1, QStringLiteral("vf=h"), QStringLiteral("zfvf"),
                   {{"nPersonalNumber", staffNumber}});
    insertRow(QStringLiteral("tbl_SalaryRecord"),
              {{"pfnumber", storedNumber}, {"dtrange", "207603"}});
    // Another employee's record, far from the others: the numbers are too
    // spread out for a bit each, and are searched in order.
    insertRow(QStringLiteral("tbl_SalaryRecord"),
              {{"pfnumber", "900000000000001"}, {"dtrange", "207603"}});
    const std::vector<TaxReport::Row> rows =
        TaxReport::fetch(testDb(), QStringLiteral("2076"), QStringLiteral("c;f/"));
    // Exactly one row: the record under the far number does not produce a second one.
    QCOMPARE(int(rows.size()), 1);
    QCOMPARE(rows[0].marker, marker);
    // The lookup takes the personal number as its field's text.
    ResultSet staff =
        testDb().query(QStringLiteral("SELECT nPersonalNumber FROM tbl_StaffInformation"));
    // Cross-check: looking up this one employee's record directly and formatting the amount must
    // give the same marker that the bulk read produced.
    QCOMPARE(FormatAmountText(FindSalaryRecord(testDb(), staff.text(0), "207603")), marker);
}

void TestTaxReport::listedInRegisterOrder_data() {
    QTest::addColumn<QList<int>>("orders"); // nOrder of the rows stored with nId 3, 1, 2
    QTest::addColumn<QStringList>("names");
    // With orders 30, 10 and 20 on ids 3, 1 and 2, sorting by nOrder gives ids 1, 2, 3.
    QTest::newRow("each its own number")
        << QList<int>{30, 10, 20} << QStringList{"gfd 1", "gfd 2", "gfd 3"};
    // Id 2 (5) comes first. Ids 3 and 1 share 10 and keep their insert order, id 3 before id 1,
    // even though id 1 is lower.
    QTest::newRow("a number shared")
        << QList<int>{10, 10, 5} << QStringList{"gfd 2", "gfd 3", "gfd 1"};
}

// By nOrder, and rows that share one as they were stored, whatever their nId.
void TestTaxReport::listedInRegisterOrder() {
    QFETCH(QList<int>, orders);
    QFETCH(QStringList, names);
    ExportFixture f;
    // Inserted in the order 3, 1, 2, so insert order and nId order differ.
    const int ids[] = {3, 1, 2};
    for (int i = 0; i < 3; ++i)
        insertStaffRow(ids[i], QStringLiteral("vf=h"), QStringLiteral("zfvf"),
                       {{"nOrder", orders[i]}});
    QStringList listed;
    for (const TaxReport::Row& r :
         TaxReport::fetch(testDb(), QStringLiteral("2076"), QStringLiteral("c;f/")))
        listed << r.name;
    QCOMPARE(listed, names);
}

void TestTaxReport::workbookModel() {
    Month m;
    const auto rows = TaxReport::fetch(testDb(), QStringLiteral("2076"), QStringLiteral("c;f/"));
    // The year is given with blanks around it; the title cell is expected to show it trimmed.
    const Workbook b = m.sheet(m.grid(rows), QStringLiteral(" 2076 "), QStringLiteral("c;f/"));
    // No failure was reported while the template was filled.
    QVERIFY(m.reports.isEmpty());
    QCOMPARE(cellText(b, CellRef(1, 1)),
             QStringLiteral("     g]kfn ;/sf/     \nljefu\nn]vf' sfof{no,sf7df8f}"));
    QCOMPARE(cellText(b, CellRef(5, 1)),
             QStringLiteral("2076 c;f/ dlxgfsf] ;fdflhs ;/Iff tyf kfl/>lds s/ ljj/)f "));
    QCOMPARE(cellText(b, CellRef(7, 5)), QStringLiteral(";fdflhs ;'/Iff s/"));
    // First and last rows.
    QStringList first, last;
    // Data rows start at row 8, under the captions in row 7, so the four report rows fill rows 8
    // to 11.
    for (int c = 1; c <= 6; ++c) {
        first << cellText(b, CellRef(8, c));
        last << cellText(b, CellRef(11, c));
        // Every cell of the first data row has all four borders.
        QCOMPARE(b.cellEdges(CellRef(8, c)), int(AllEdges));
    }
    QCOMPARE(first, QStringList({"1", "vf=h", "xl/'", "301", "291.67", "261.67"}));
    QCOMPARE(last.first(), QStringLiteral("4"));
    // The name column and the amount column are checked for different fonts.
    QCOMPARE(b.cellFont(CellRef(8, 3)).name, QStringLiteral("Preeti"));
    QCOMPARE(b.cellFont(CellRef(8, 3)).size, 13.0);
    QCOMPARE(b.cellFont(CellRef(8, 5)).name, QStringLiteral("FONTASY_ HIMALI_ TT"));
    // Totals under the last row, as numbers, without a border or caption.
    QCOMPARE(b.GetCell(CellRef(12, 5)).toDouble(), 291.67 * 3);
    // 261.67 × 3 + 249.67 = 1034.68; the remuneration total includes all four rows.
    QCOMPARE(b.GetCell(CellRef(12, 6)).toDouble(), 261.67 + 249.67 + 261.67 + 261.67);
    QCOMPARE(b.cellEdges(CellRef(12, 5)), int(NoEdge));
    // The PAN column stays empty in the totals row, so the totals have no caption.
    QVERIFY(!b.GetCell(CellRef(12, 4)).isValid());

    // Before any fetch: one empty framed row, totals 0.
    const Workbook empty = m.sheet(m.grid({}), QString(), QString());
    QCOMPARE(empty.cellEdges(CellRef(8, 1)), int(AllEdges));
    QVERIFY(!empty.GetCell(CellRef(8, 1)).isValid());
    QCOMPARE(empty.GetCell(CellRef(9, 5)).toDouble(), 0.0);
    QCOMPARE(empty.GetCell(CellRef(9, 6)).toDouble(), 0.0);
}

void TestTaxReport::workbookRoundTrip() {
    Month m;
    const auto rows = TaxReport::fetch(testDb(), QStringLiteral("2076"), QStringLiteral("c;f/"));
    // Writes the report to a file and returns its path. Failures reach the callback, and the path
    // is empty when the export fails.
    const QString path = TaxReport::exportReport(
        testDb(), m.grid(rows), QStringLiteral("2076"), QStringLiteral("c;f/"),
        [&m](const Failure& e) { m.reports << e.description(); });
    // On failure the collected failure descriptions are printed with the test failure.
    QVERIFY2(!path.isEmpty(), qPrintable(m.reports.join(QLatin1Char('\n'))));
    // The opener was asked to open exactly the file that was written, and only once.
    QCOMPARE(m.opener.opened, QStringList{path});

    // Reads the saved file back as one object per cell name, with its value and font.
    const QJsonObject cells = readXlsxCells(path);
    auto cell = [&cells](const char* name) { return cells[QLatin1String(name)].toObject(); };
    QCOMPARE(cell("C8")["value"].toString(), QStringLiteral("xl/'"));
    QCOMPARE(cell("C8")["font"].toObject()["name"].toString(), QStringLiteral("Preeti"));
    QCOMPARE(cell("E8")["value"].toDouble(), 291.67);
    // The PAN is kept as the text "301", while E8 holds a number.
    QCOMPARE(cell("D8")["value"].toString(), QStringLiteral("301"));
    QCOMPARE(cell("A11")["value"].toDouble(), 4.0);
    // The remuneration total is stored in the file as a number, so it compares as a double.
    QCOMPARE(cell("F12")["value"].toDouble(), 261.67 + 249.67 + 261.67 + 261.67);
    QVERIFY(cell("A1")["value"].toString().contains(QLatin1String("ljefu")));
    QCOMPARE(cell("F7")["value"].toString(), QStringLiteral("kfl/>lds s/"));
}

QTEST_GUILESS_MAIN(TestTaxReport)
#include "tst_taxreport.moc"
