/*
 * Checks the salary-record queries against a fresh database for each test: lookup by month key and
 * personal number, the text each receipt and detail box gets, month bounds, history lines and
 * totals over a text range, the grid's prefix search, and two pay-sheet helpers. init builds a
 * TestEnv and upgrades it before every test function, and cleanup drops it, so rows added by one
 * test never reach the next. Rows go in through addRecord and addMonth. collect runs a field
 * function over a found record and turns its box and text calls into a hash, failing the test if a
 * box is written twice.
 */
#include "TestEnv.h"
#include "TestRows.h"
#include "platform/GridSearch.h"

#include "platform/Db.h"
#include "salary/PaySheetGrid.h"
#include "salary/SalaryRecords.h"

#include <QtTest>

using namespace SalaryRecords;

namespace {

// Prefix expected in front of every amount box; an amount whose column is Null shows this prefix
// and nothing after it.
const QString Rupee = QStringLiteral("?=");

// A stored record: the given columns, every other column Null.
void addRecord(const QVariantMap& fields) {
    // The map keys are column names of tbl_SalaryRecord and the values are stored as given, so
    // each test controls whether a column holds text or a number.
    insertRow(QStringLiteral("tbl_SalaryRecord"), fields);
}

// A month of one employee with amounts that tell the columns apart.
void addMonth(const QString& pf, const QString& year, const QString& month, double gross,
              double deductions) {
    // dtrange is the year and month strung together, the key that find and history match on: 2076
    // and 03 give 207603. Net pay is gross less deductions, so 100 and 10 store 90.
    addRecord({{"pfnumber", pf},
               {"distyear", year},
               {"distmonth", month},
               {"dtrange", year + month},
               {"fullname", QStringLiteral("xl/ k@#$=")},
               {"totalsalary", QString::number(gross)},
               {"jammakatti", QString::number(deductions)},
               {"bankipaune", QString::number(gross - deductions)}});
}

// fields is one of the record's box functions (receiptFields or detailFields); it calls the sink
// lambda once per box with the box name and its text.
QHash<QString, QString> collect(void (*fields)(const Record&, const FieldSink&), const Record& r) {
    QHash<QString, QString> out;
    fields(r, [&](const QString& box, const QString& text) {
        // QVERIFY2 inside the lambda records the failure and leaves only the lambda, so collect
        // still returns what it gathered; the message names the repeated box.
        QVERIFY2(!out.contains(box), qPrintable(box));
        out.insert(box, text);
    });
    return out;
}

} // namespace

// QtTest runs each private slot as one test function; a slot with the _data suffix supplies rows
// for the slot of the same name, which then runs once per row.
class TestSalaryRecords : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void findTrimsAndMisses();
    void recordFormsShowStoredTexts();
    void recordFormsEdgeValues_data();
    void recordFormsEdgeValues();
    void monthBounds_data();
    void monthBounds();
    void historyRange_data();
    void historyRange();
    void historyLinesAndTotals();
    void prefixSearch_data();
    void prefixSearch();
    void deputationMessage();
    void receiptMonthKey();

private:
    // Owned per test function: created in init, reset in cleanup, never shared between tests.
    std::unique_ptr<TestEnv> m_env;
};

void TestSalaryRecords::init() {
    m_env = std::make_unique<TestEnv>();
    // upgradeAll brings the schema up so tbl_SalaryRecord and the staff tables exist before any
    // insert.
    m_env->upgradeAll();
}

void TestSalaryRecords::cleanup() {
    m_env.reset();
}

// One stored month, 207603 for 1001. Blanks around both keys are ignored, another personal number
// misses, the bare year is not taken as the month key, and an empty personal number finds nothing.
void TestSalaryRecords::findTrimsAndMisses() {
    addMonth("1001", "2076", "03", 100, 10);
    QVERIFY(find(testDb(), " 207603 ", " 1001 "));
    QVERIFY(!find(testDb(), "207603", "1002"));
    QVERIFY(!find(testDb(), "2076", "1001"));
    QVERIFY(!find(testDb(), "207603", ""));
}

// Every box shows its own column, with the prefix on amounts only.
void TestSalaryRecords::recordFormsShowStoredTexts() {
    // Each amount column gets its own value, 1000+i followed by .5, so a box that shows the wrong
    // column shows the wrong number. bankipaune at index 0 stores 1000.5, and jammakatti at index
    // 21 stores 1021.5.
    const QStringList amountColumns = {"bankipaune",  "salaryscale",  "grade",          "pfamt",
                                       "poshak",      "dashain",      "mahangi",        "sthaniya",
                                       "totalsalary", "pfthap",       "onepercenttax",  "stafftax",
                                       "sportsfund",  "atiriktakar",  "nalakoshkatti",  "pfsapati",
                                       "kalyankista", "brittibikash", "awash",          "bidhut",
                                       "smarakguthi", "jammakatti",   "kalsanchayakosh"};
    // The other columns also hold distinct values, and several boxes take them from differently
    // named columns, as the expected tables show: bisheshrin's 700 appears in txtHomeLoan, and
    // homeloan's 800 appears in txtkalyankista(1).
    QVariantMap row{{"pfnumber", "1001"},
                    {"distyear", "2076"},
                    {"distmonth", "11"},
                    {"dtrange", "207611"},
                    {"rank", QStringLiteral("k@#$=c=")},
                    {"fullname", QStringLiteral("xl/ k@#$=")},
                    {"fiftpercenttax", "250.5"},
                    {"rationamt", 2241.0},
                    {"rationday", 30.0},
                    {"bisheshrin", 700.0},
                    {"bima", 401.0},
                    {"prabidhikgrade", 0.5},
                    {"homeloan", 800.0},
                    {"protsahanbhatta", 900.25}};
    for (int i = 0; i < amountColumns.size(); ++i)
        row.insert(amountColumns[i], QString::number(1000 + i) + QStringLiteral(".5"));
    addRecord(row);
    const auto r = find(testDb(), "207611", "1001");
    QVERIFY(r);
    // Rebuilds a column's stored text from its index, with the prefix in front; amount("grade") is
    // the prefix followed by 1002.5.
    auto amount = [&](const char* column) {
        return Rupee + QString::number(1000 + amountColumns.indexOf(QLatin1String(column))) +
               QStringLiteral(".5");
    };

    // 29 boxes with no repeats, and the table below lists all 29, so every receipt box is checked.
    // The receipt name puts the rank before the full name with one blank between them. The month
    // box is the year, a dot and the month text, and both stored texts come back converted.
    // txtBimaK's 200.5 is half the stored bima of 401, while txtBimaKThap shows 401 whole. The
    // ration day count has no prefix.
    const auto receipt = collect(receiptFields, *r);
    QCOMPARE(receipt.size(), 29);
    const QHash<QString, QString> expectedReceipt{{"txtfullname", QStringLiteral("k'=c= xl/ k'=")},
                                                  {"txtbankipaune", amount("bankipaune")},
                                                  {"txtpfnumber", "1001"},
                                                  {"txtdistmonth", QStringLiteral("2076.kmfNu'g")},
                                                  {"txtsalaryscale", amount("salaryscale")},
                                                  {"txtgrade", amount("grade")},
                                                  {"txtPrabidhikGrade", "?=0.5"},
                                                  {"txtpfamt", amount("pfamt")},
                                                  {"txtposhak", amount("poshak")},
                                                  {"txtdashain", amount("dashain")},
                                                  {"txtmahangi", amount("mahangi")},
                                                  {"txtProtsahanBhatta", "?=900.25"},
                                                  {"txtRation", "?=2241"},
                                                  {"txtDay", "30"},
                                                  {"txtBimaK", "?=200.5"},
                                                  {"txttotalsalary", amount("totalsalary")},
                                                  {"txtonepercenttax", amount("onepercenttax")},
                                                  {"txtfiftpercenttax", "?=250.5"},
                                                  {"txtAddedPF", amount("pfthap")},
                                                  {"txtatiriktakar", amount("atiriktakar")},
                                                  {"txtnalakoshkatti", amount("nalakoshkatti")},
                                                  {"txtpfsapati", amount("pfsapati")},
                                                  {"txtkalyankista(0)", amount("kalyankista")},
                                                  {"txtsmarakguthi", amount("smarakguthi")},
                                                  {"txtKalyanKosh", amount("kalsanchayakosh")},
                                                  {"txtHomeLoan", "?=700"},
                                                  {"txtkalyankista(1)", "?=800"},
                                                  {"txtBimaKThap", "?=401"},
                                                  {"txtjammakatti", amount("jammakatti")}};
    for (auto it = expectedReceipt.cbegin(); it != expectedReceipt.cend(); ++it)
        QVERIFY2(receipt.value(it.key()) == it.value(),
                 qPrintable(it.key() + ": " + receipt.value(it.key())));

    // The detail form writes 33 boxes, and only the 21 below are checked. Unlike the receipt, it
    // shows the name without the rank, and it shows the month text without the year, which has a
    // box of its own.
    const auto detail = collect(detailFields, *r);
    QCOMPARE(detail.size(), 33);
    const QHash<QString, QString> expectedDetail{{"txtfullname", QStringLiteral("xl/ k'=")},
                                                 {"txtbankipaune", amount("bankipaune")},
                                                 {"txtpfnumber", "1001"},
                                                 {"txtdistmonth", QStringLiteral("kmfNu'g")},
                                                 {"txtdistyear", "2076"},
                                                 {"txtrank", QStringLiteral("k'=c=")},
                                                 {"txtsthaniya", amount("sthaniya")},
                                                 {"txtpfthap", amount("pfthap")},
                                                 {"txtBimaK", "?=200.5"},
                                                 {"txtRation", "?=2241"},
                                                 {"txtfiftpercenttax", "?=250.5"},
                                                 {"txtstafftax", amount("stafftax")},
                                                 {"txtsportsfund", amount("sportsfund")},
                                                 {"txtkalyankista", amount("kalyankista")},
                                                 {"txtbrittibikash", amount("brittibikash")},
                                                 {"txtawash", amount("awash")},
                                                 {"txtbidhut", amount("bidhut")},
                                                 {"txtKalyanKosh", amount("kalsanchayakosh")},
                                                 {"txtBimaKThap", "?=401"},
                                                 {"txtDay", "30"},
                                                 {"txtjammakatti", amount("jammakatti")}};
    for (auto it = expectedDetail.cbegin(); it != expectedDetail.cend(); ++it)
        QVERIFY2(detail.value(it.key()) == it.value(),
                 qPrintable(it.key() + ": " + detail.value(it.key())));
}

// Each row gives the stored month and tax, then the expected month and tax texts for both forms.
// Month 13 has no name, so the receipt keeps only the year and the dot. An empty or Null tax is 0
// on the receipt and the bare prefix on the detail. 12.50x reads as 12.5 on the receipt from its
// leading number, while the detail shows the text as stored.
void TestSalaryRecords::recordFormsEdgeValues_data() {
    QTest::addColumn<QString>("month");
    QTest::addColumn<QVariant>("fiftpercenttax");
    QTest::addColumn<QString>("receiptMonth");
    QTest::addColumn<QString>("detailMonth");
    QTest::addColumn<QString>("receiptTax");
    QTest::addColumn<QString>("detailTax");
    QTest::newRow("month out of range, tax empty") << "13" << QVariant(QString()) << "2076."
                                                   << ""
                                                   << "?=0"
                                                   << "?=";
    QTest::newRow("first month, tax Null") << "01" << QVariant() << "2076.a}zfv"
                                           << "a}zfv"
                                           << "?=0"
                                           << "?=";
    QTest::newRow("tax with text after the number")
        << "12" << QVariant(QStringLiteral("12.50x")) << "2076.r}t"
        << "r}t"
        << "?=12.5"
        << "?=12.50x";
}

// Null amounts show the prefix alone; the remuneration tax on the receipt is
// its number, 0 for none.
void TestSalaryRecords::recordFormsEdgeValues() {
    // Only the key columns and the tax are set, so every other column of this record is Null.
    QFETCH(QString, month);
    QFETCH(QVariant, fiftpercenttax);
    addRecord({{"pfnumber", "7"},
               {"distyear", "2076"},
               {"distmonth", month},
               {"dtrange", "2076" + month},
               {"fiftpercenttax", fiftpercenttax}});
    const auto r = find(testDb(), "2076" + month, "7");
    QVERIFY(r);
    const auto receipt = collect(receiptFields, *r);
    const auto detail = collect(detailFields, *r);
    QTEST(receipt.value("txtdistmonth"), "receiptMonth");
    QTEST(detail.value("txtdistmonth"), "detailMonth");
    QTEST(receipt.value("txtfiftpercenttax"), "receiptTax");
    QTEST(detail.value("txtfiftpercenttax"), "detailTax");
    // These four receipt amounts and the detail's txtBimaK are all Null here. The receipt name is
    // the single blank that joins a Null rank to a Null name, and the day box stays empty, with no
    // prefix.
    for (const QString box : {"txtbankipaune", "txtBimaK", "txtBimaKThap", "txtHomeLoan"}) {
        QCOMPARE(receipt.value(box), Rupee);
    }
    QCOMPARE(detail.value("txtBimaK"), Rupee);
    QCOMPARE(receipt.value("txtfullname"), QStringLiteral(" "));
    QCOMPARE(receipt.value("txtDay"), QString());
}

// Each row gives the year and month text as typed, then the expected bound. The year is trimmed
// and the month text becomes its two-digit number (the second row expects 11). With no month the
// bound is the trimmed year alone; with neither it is empty.
void TestSalaryRecords::monthBounds_data() {
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("bound");
    QTest::newRow("month chosen") << " 2076 " << QStringLiteral("c;f/") << "207603";
    QTest::newRow("eleventh month") << "2076" << QStringLiteral("kmfNu'g") << "207611";
    QTest::newRow("no month") << "2076 "
                              << ""
                              << "2076";
    QTest::newRow("nothing") << ""
                             << ""
                             << "";
}

void TestSalaryRecords::monthBounds() {
    QFETCH(QString, year);
    QFETCH(QString, month);
    QTEST(monthBound(year, month), "bound");
}

// Six months are stored (see historyRange); five belong to 1001 and appear in all in key order.
// The bounds compare as text, so a bare year sorts before its own months. Lower 2076 lets in
// 207601. Upper 2076 shuts out every 2076 month but keeps 207512, because 207512 is less than 2076
// character by character. Likewise 207 is at most 207512 and 207701 is less than 208, which keeps
// all five.
void TestSalaryRecords::historyRange_data() {
    QTest::addColumn<QString>("pf");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QStringList>("keys");
    const QStringList all{"207512", "207601", "207603", "207612", "207701"};
    QTest::newRow("everything") << "1001"
                                << "2075"
                                << "2078" << all;
    QTest::newRow("lower after upper") << "1001"
                                       << "207612"
                                       << "207601" << QStringList();
    QTest::newRow("equal bounds") << "1001"
                                  << "207603"
                                  << "207603" << QStringList{"207603"};
    QTest::newRow("bare lower year starts at its first month")
        << "1001"
        << "2076"
        << "207612" << QStringList{"207601", "207603", "207612"};
    QTest::newRow("bare upper year ends the year before") << "1001"
                                                          << "207501"
                                                          << "2076" << QStringList{"207512"};
    QTest::newRow("short year compares as text") << "1001"
                                                 << "207"
                                                 << "208" << all;
    QTest::newRow("personal number trimmed") << " 1001 "
                                             << "207701"
                                             << "207701" << QStringList{"207701"};
    QTest::newRow("empty personal number") << ""
                                           << "2075"
                                           << "2078" << QStringList();
}

// Bounds compare as text, both included; lines come in year and month order.
void TestSalaryRecords::historyRange() {
    QFETCH(QString, pf);
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QFETCH(QStringList, keys);
    // Stored out of order, and another employee's months in between.
    addMonth("1001", "2076", "12", 300, 30);
    addMonth("1001", "2077", "01", 400, 40);
    addMonth("1002", "2076", "05", 999, 9);
    addMonth("1001", "2075", "12", 100, 10);
    addMonth("1001", "2076", "03", 250, 25);
    addMonth("1001", "2076", "01", 200, 20);
    // history matches the trimmed personal number and the inclusive text bounds. The key columns
    // of each line rebuild its month key through historyMonthKey, so the list compares directly
    // with the expected keys.
    const History h = history(testDb(), pf, lower, upper);
    QStringList got;
    for (const HistoryLine& line : h.lines)
        got << historyMonthKey(line[HistKeyYear], line[HistKeyMonth]);
    QCOMPARE(got, keys);
    // empty() is true exactly when there are no lines.
    QCOMPARE(h.empty(), keys.isEmpty());
}

void TestSalaryRecords::historyLinesAndTotals() {
    // Two months of employee 55. 207602 has amounts carrying up to three decimals. 207614 has
    // month 14, outside the calendar, and its deductions are the text x.
    addRecord({{"pfnumber", "55"},
               {"distyear", "2076"},
               {"distmonth", "02"},
               {"dtrange", "207602"},
               {"fullname", QStringLiteral("/fd k@#$=")},
               {"totalsalary", "30772.8"},
               {"jammakatti", "5000.125"},
               {"bankipaune", "25772.675"}});
    addRecord({{"pfnumber", "55"},
               {"distyear", "2076"},
               {"distmonth", "14"},
               {"dtrange", "207614"},
               {"fullname", QStringLiteral("other")},
               {"totalsalary", "0.1"},
               {"jammakatti", "x"},
               {"bankipaune", "0.2"}});
    // The range 2076 to 2077, compared as text, takes in both keys. The totals add each money
    // column: gross 30772.8 + 0.1 = 30772.9, deductions 5000.125 + x (counted as 0) = 5000.125,
    // net 25772.675 + 0.2 = 25772.875. The name here is the one from the 207602 record, not other.
    const History h = history(testDb(), "55", "2076", "2077");
    QCOMPARE(h.name, QStringLiteral("/fd k'="));
    QCOMPARE(h.pfNumber, QStringLiteral("55"));
    QCOMPARE(int(h.lines.size()), 2);
    // Line layout: serial, year, month name, gross, deductions, net pay, a further text column,
    // then the year and month kept for the key. The amounts are the stored texts, unchanged.
    const HistoryLine first{"1",         "2076",   "h]&",  "30772.8", "5000.125",
                            "25772.675", "lj:t[t", "2076", "02"};
    QCOMPARE(h.lines[0], first);
    // A month number outside the calendar has no name.
    QCOMPARE(h.lines[1][HistMonth], QString());
    QCOMPARE(h.lines[1][HistSerial], QStringLiteral("2"));
    // The totals line puts its label in the month-name position and blanks everywhere else, so its
    // key is empty and it can never pass for a month.
    const HistoryLine totals{"", "", "hDdf", "30772.9", "5000.125", "25772.875", "", "", ""};
    QCOMPARE(h.totals, totals);
    QCOMPARE(historyMonthKey(h.totals[HistKeyYear], h.totals[HistKeyMonth]), QString());
}

// The cells below are row 0 as the header, then 9, empty, 1, 10, abcd, abc and a legacy-text cell.
// The search returns the first data row that matches, or -1 when none does. Case is ignored. A
// blank typed at the end matches only the cell without it (abc, not abcd). A blank typed at the
// start must be present in the cell.
void TestSalaryRecords::prefixSearch_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("row");
    QTest::newRow("empty finds row 1") << "" << 1;
    QTest::newRow("blanks alone find the first empty cell") << "  " << 2;
    QTest::newRow("serial 1 before 10") << "1" << 3;
    QTest::newRow("serial 10") << "10" << 4;
    QTest::newRow("capitals match small letters") << "ABC" << 5;
    QTest::newRow("legacy capitals too") << "KMFN" << 7;
    QTest::newRow("trailing blank needs the exact cell") << "abc " << 6;
    QTest::newRow("leading blank counts in the length") << " ab" << -1;
    QTest::newRow("header row never matches") << "hd" << -1;
}

// Rows from 1 on; row 0 is the header.
void TestSalaryRecords::prefixSearch() {
    // findPrefix takes the row count with the header included, plus a reader per row. It never
    // matches row 0, so hd misses even though hdr starts with it.
    QFETCH(QString, typed);
    const QStringList cells{"hdr", "9", "", "1", "10", "abcd", "abc", QStringLiteral("kmfNu'g")};
    const int found = GridSearch::findPrefix(
        int(cells.size()), [&](int r) { return cells.at(r); }, typed);
    QTEST(found, "row");
}

void TestSalaryRecords::deputationMessage() {
    // nId and nPersonalNumber get the same value. skaj 1 yields a message, while 0 or Null yields
    // none. tdarbandi is the station named in the message.
    auto addStaff = [](int pf, const QVariant& skaj, const QString& station) {
        testDb().execute(QStringLiteral("INSERT INTO tbl_StaffInformation (nId, nPersonalNumber, "
                                        "skaj, tdarbandi) VALUES (?, ?, ?, ?)"),
                         {pf, pf, skaj, station});
    };
    addStaff(1, "1", "POKHARA");
    addStaff(2, "1", "NOWHERE");
    addStaff(3, "0", "POKHARA");
    addStaff(4, QVariant(), "POKHARA");
    // Only POKHARA has a ration amount. Its stored text 152.50 shows as 152.5, and NOWHERE, which
    // has no row, shows RS.0.
    testDb().execute(
        QStringLiteral("INSERT INTO tbl_RationMaster (district, rationamt) VALUES (?, ?)"),
        {"POKHARA", "152.50"});
    QCOMPARE(
        PaySheetGrid::deputationMessage(testDb(), "1"),
        std::optional<QString>("Staff is in Deputation(Kaj) at POKHARA[RATION SCALE: RS.152.5]."));
    // The personal number is trimmed before the lookup.
    QCOMPARE(PaySheetGrid::deputationMessage(testDb(), " 2 "),
             std::optional<QString>("Staff is in Deputation(Kaj) at NOWHERE[RATION SCALE: RS.0]."));
    QCOMPARE(PaySheetGrid::deputationMessage(testDb(), "3"), std::nullopt);
    QCOMPARE(PaySheetGrid::deputationMessage(testDb(), "4"),
             std::nullopt); // Null reads as at the office
    // An unknown personal number gives no message, not an error.
    QCOMPARE(PaySheetGrid::deputationMessage(testDb(), "99"), std::nullopt);
    // A heading row or a vacant post has no personal number to look up.
    QVERIFY_THROWS_EXCEPTION(DbError, PaySheetGrid::deputationMessage(testDb(), ""));
}

void TestSalaryRecords::receiptMonthKey() {
    // The month text turns into its two-digit number after the year; here 2076 gives 207604.
    QCOMPARE(PaySheetGrid::receiptMonthKey("2076", QStringLiteral(";fpg")),
             QStringLiteral("207604"));
    // The year as typed, the month unchecked.
    QCOMPARE(PaySheetGrid::receiptMonthKey(" 2076", QStringLiteral(";fpg")),
             QStringLiteral(" 207604"));
    // An empty month text leaves the year alone, with nothing after it.
    QCOMPARE(PaySheetGrid::receiptMonthKey("2076", ""), QStringLiteral("2076"));
}

// Builds main() with a non-GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSalaryRecords)
#include "tst_salaryrecords.moc"
