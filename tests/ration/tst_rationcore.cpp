/*
 * Tests the ration payment sheet, its workbook export, the per-month place split with its store,
 * and the per-place rate list against a fresh test database built for each test. Helpers at the
 * top seed the accountant row, place rates, staff rows and split rows. They also read stored rows
 * back as joined strings, so one comparison checks a whole table state. Each split test drives a
 * RationSplit through openOffice, monthChosen, then place, rate and day changes, and hands it to
 * RationSplitStore::save or remove with a Fields double that logs every write it receives.
 * Messages meant for the user are collected either through the lookup messenger set in init or
 * through a per-call inform callback.
 */
#include "RationCases.h"
#include "TestEnv.h"
#include "TestRows.h"
#include "WorkbookReadBack.h"

#include "platform/Db.h"
#include "platform/DbError.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "platform/ProgramError.h"
#include "platform/Settings.h"
#include "platform/Workbook.h"
#include "platform/WorkbookOpener.h"
#include "ration/RationRates.h"
#include "ration/RationSheet.h"
#include "ration/RationSplit.h"
#include "ration/RationSplitStore.h"
#include "ration/RationWorkbook.h"
#include "staff/RationSplitFields.h"
#include "store/Lookups.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using namespace RationSheet;

namespace {

// The month text used by every request, save and remove below. Saves under it store vmonth 03,
// which is why addSplitRow defaults to that month.
const QString Ashar = QStringLiteral("c;f/");

// Replaces the accountant table with exactly one row, so the office rate read later is
// unambiguous. The rate is bound as a parameter, so an empty QVariant stores NULL and gives the
// unset-rate case. The doubled quote in the address is SQL escaping for one apostrophe, and the
// name and address reappear joined in the workbook header.
void setOfficeRate(const QVariant& rate) {
    testDb().execute(QStringLiteral("DELETE FROM tblAccountantInfo"));
    testDb().execute(QStringLiteral("INSERT INTO tblAccountantInfo (tOfficeCode, tOfficeName, "
                                    "tAddress, tRasanScale) VALUES ('27', 'sfof{no', 'x'';fd', ?)"),
                     {rate});
}

// Sets the daily rate of one district in the place master; a district with no row there changes
// nothing.
void setPlaceRate(const QString& place, double rate) {
    testDb().execute(QStringLiteral("UPDATE tbl_RationMaster SET rationamt = ? WHERE district = ?"),
                     {rate, place});
}

// Inserts one stored split row directly, bypassing RationSplitStore. The defaults put it in the
// month and year that saves under Ashar and 2081 use, so a later save or remove of that month
// replaces or deletes it.
void addSplitRow(const QString& code, const QString& place, const QString& pf, double rate,
                 double days, const QString& month = QStringLiteral("03"),
                 const QString& year = QStringLiteral("2081")) {
    insertRow(QStringLiteral("tbl_RationInformation"), {{"compcode", code},
                                                        {"place", place},
                                                        {"vmonth", month},
                                                        {"vyear", year},
                                                        {"rationdaily", rate},
                                                        {"rationday", days},
                                                        {"pfnumber", pf}});
}

// Builds a sheet request for year 2081 and the test month. The default of 30 days is what
// employees without their own days are paid for: for example, 30 days at the office rate 15 gives
// 450 in the workbook tests.
Request ashar(Listing listing = Listing::All, double days = 30) {
    return {QStringLiteral("2081"), Ashar, days, listing};
}

// The register fields the split works on, as a plain record.
struct Fields : RationSplitFields {
    // The defaults name computer code 501 and personal number 00123, the employee most split tests
    // store under; days start at 30.
    QString code = QStringLiteral("501");
    QString pf = QStringLiteral("00123");
    QString days = QStringLiteral("30");
    QString amt;
    // Every setter and recordStored appends here in call order, so tests can check both which
    // writes happened and that a refused save wrote nothing.
    QStringList writes;
    QString computerCode() const override { return code; }
    QString personalNo() const override { return pf; }
    QString rationDays() const override { return days; }
    void setRationAmt(const QString& t) override {
        amt = t;
        writes << QStringLiteral("amt=") + t;
    }
    void setRationDays(const QString& t) override {
        days = t;
        writes << QStringLiteral("days=") + t;
    }
    // Called when a save or remove also updates a stored staff record. splitSaveStoresTheRecord
    // shows it is not called when no record matches the personal number.
    void recordStored(const QString& id, const QString& a, const QString& d) override {
        writes << QStringLiteral("record %1=%2/%3").arg(id, a, d);
    }
};

// The stored staff record's rate and days.
QString storedRation(int id) {
    // Reads only the first row for the id, joined as rate/days (for example 60/30), so a test can
    // see whether a save or remove reached the staff table.
    ResultSet rs = testDb().query(
        QStringLiteral("SELECT RationAmt, RationDay FROM tbl_StaffInformation WHERE nId = ?"),
        {id});
    return rs.text(0) + QLatin1Char('/') + rs.text(1);
}

// Returns every stored split row for one computer code across all months, oldest insert first.
// Each row is its seven columns joined by '|', so one comparison checks place, month, year, rate,
// days and personal number together.
QStringList storedSplit(const QString& code) {
    QStringList rows;
    ResultSet rs =
        testDb().query(QStringLiteral("SELECT compcode, place, vmonth, vyear, rationdaily, "
                                      "rationday, pfnumber FROM tbl_RationInformation "
                                      "WHERE compcode = ? ORDER BY rowid"),
                       {code});
    for (; !rs.eof(); rs.next()) {
        QStringList cells;
        for (int i = 0; i < 7; ++i)
            cells << rs.text(i);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Stands in for the workbook opener during export so that writing the file opens nothing; open
// always reports success.
class NoOpener : public WorkbookOpener {
public:
    bool open(const QString&) override { return true; }
};

} // namespace

// Each slot runs between init and cleanup, so every test starts from an upgraded database with
// office rate 15 and an empty message list.
class TestRationCore : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void ruleOnTheSheet_data();
    void ruleOnTheSheet();
    void sheetListsAndPlaces();
    void sheetOfficeRateUnset();
    void sheetFailureKeepsRows();
    void monthDays();

    void workbookModel();
    void workbookRoundTrip();

    void splitRules();
    void splitLoadChecks();
    void splitSaveAndReload();
    void splitSaveMessagesInOrder();
    void splitDuplicatePlaceRollsBack();
    void splitSaveReadsTypedValues_data();
    void splitSaveReadsTypedValues();
    void splitZeroDaysStoresNothing();
    void splitOtherEmployeeRefused();
    void splitRemove();
    void splitRateAfterDays_data();
    void splitRateAfterDays();
    void splitSaveStoresTheRecord();

    void ratesListAndUpdate();

private:
    // Owns the temporary database and folders; reset in cleanup so nothing carries over between
    // tests.
    std::unique_ptr<TestEnv> m_env;
    // Messages passed to the lookup messenger, in the order shown; tests compare it to prove that
    // a message was said exactly once.
    QStringList m_shown;
};

void TestRationCore::init() {
    m_env = std::make_unique<TestEnv>();
    // Brings the schema and its seeded tables up to date before any row is inserted;
    // ratesListAndUpdate relies on the seeded place master holding more than 50 rows.
    m_env->upgradeAll();
    setOfficeRate(QStringLiteral("15"));
    m_shown.clear();
    // Routes lookup messages into m_shown instead of to the user. The lambda captures this, so
    // cleanup clears it before the environment is torn down.
    setLookupMessenger([this](const QString& m) { m_shown << m; });
}

void TestRationCore::cleanup() {
    // Cleared first so the messenger never holds a lambda that points at a finished test object.
    setLookupMessenger({});
    m_env.reset();
}

// ---- the payment sheet ----------------------------------------------------------

void TestRationCore::ruleOnTheSheet_data() {
    // Each row is one RationCase with its office rate, station rate, register values and the
    // expected days, rate and amount cells.
    addRationCases();
}

// Each case of the rule, as the payment sheet shows it.
void TestRationCore::ruleOnTheSheet() {
    QFETCH(RationCase, c);
    // The case's office rate is turned into text with NumberText before it is stored.
    setOfficeRate(NumberText(c.officeRate));
    // A negative station rate means the case has no station. The employee's tdarbandi is then
    // NOWHERE, a place the master does not list, and HUMLA keeps its rate.
    if (c.stationRate >= 0)
        setPlaceRate(QStringLiteral("HUMLA"), c.stationRate);
    insertStaffRow(1, QStringLiteral("kb"), QStringLiteral("zfvf"),
                   {{"skaj", c.skaj},
                    {"RationDay", c.rationDay},
                    {"RationAmt", c.rationAmt},
                    {"chutrasan", c.chutrasan},
                    {"Computer_Code", 501},
                    {"tdarbandi", c.stationRate >= 0 ? "HUMLA" : "NOWHERE"}});
    // A split case gives computer code 501 one stored place row in the request's month, 5 days at
    // 200, which the sheet must take into account.
    if (c.split)
        addSplitRow(QStringLiteral("501"), QStringLiteral("JUMLA"), QStringLiteral("1001"), 200, 5);
    // The request's days come from the case, so each case can test a different month length.
    const Result r = fetch(testDb(), ashar(Listing::All, c.monthDays));
    QVERIFY(!r.failure);
    QCOMPARE(r.rows.size(), 1);
    // Only one employee is inserted, so row 0 is the one whose days, rate and amount the case
    // fixes.
    QCOMPARE(r.rows[0].cells[ColDays], c.days);
    QCOMPARE(r.rows[0].cells[ColRate], c.rate);
    QCOMPARE(r.rows[0].cells[ColAmount], c.amount);
}

// What the sheet lists, in which order, and the place column's three sources.
void TestRationCore::sheetListsAndPlaces() {
    // Gives KALIKOT a legacy display name so employee 1's place shows that name rather than its
    // key.
    testDb().execute(QStringLiteral("UPDATE tbl_RationMaster SET districtnep = 'sfnLsf]^' "
                                    "WHERE district = 'KALIKOT'"));
    // The sheet lists in nOrder, not by id. Ids 3, 2, 1 and 4 have orders 10, 20, 30 and 40, which
    // gives the personal-number order checked below.
    insertStaffRow(1, QStringLiteral("kb"), QStringLiteral("zf'vf"),
                   {{"tdarbandi", "KALIKOT"}, {"nOrder", 30}, {"Computer_Code", 11}});
    insertStaffRow(2, QStringLiteral("kb"), QStringLiteral("zfvf"),
                   {{"tdarbandi", "HUMLA"}, {"skaj", "1"}, {"nOrder", 20}});
    // Employee 3 has the key 0 as station and a NULL deputation state. The key shows as an empty
    // place, and the NULL state keeps him out of the GoneOut listing.
    insertStaffRow(3, QStringLiteral("kb"), QStringLiteral("zfvf"),
                   {{"tdarbandi", "0"}, {"RationDay", "20"}, {"skaj", QVariant()}, {"nOrder", 10}});
    // Employee 4 has no station at all, so his place column is built from the split rows of the
    // requested month.
    insertStaffRow(4, QStringLiteral("kb"), QStringLiteral("zfvf"),
                   {{"tdarbandi", QVariant()}, {"RationDay", "20"}, {"nOrder", 40}});
    // Employees 5 and 6 have the lowest orders, but an empty or NULL name keeps both off the
    // sheet, so four rows are expected from six inserts.
    insertStaffRow(5, QStringLiteral("kb"), QStringLiteral("zfvf"),
                   {{"tName", ""}, {"nOrder", 1}}); // a vacant post
    insertStaffRow(6, QStringLiteral("kb"), QStringLiteral("zfvf"),
                   {{"tName", QVariant()}, {"nOrder", 2}});
    // These rows are stored under computer code 4 and feed employee 4's place column; only the two
    // in month 03 are read.
    addSplitRow(QStringLiteral("4"), QStringLiteral("HUMLA"), QStringLiteral("1004"), 600, 5);
    addSplitRow(QStringLiteral("4"), QStringLiteral("JUMLA"), QStringLiteral("1004"), 263, 5);
    // The month 04 row is outside the request and must not appear in the place list.
    addSplitRow(QStringLiteral("4"), QStringLiteral("DOTI"), QStringLiteral("1004"), 263, 5,
                QStringLiteral("04")); // another month

    Result r = fetch(testDb(), ashar());
    QVERIFY(!r.failure);
    QCOMPARE(r.rows.size(), 4);
    QStringList pfs;
    for (const Row& row : r.rows)
        pfs << row.cells[ColPfNumber];
    QCOMPARE(pfs, (QStringList{"1003", "1002", "1001", "1004"}));
    // The serial column counts listed rows from 1; it does not show ids.
    QCOMPARE(r.rows[0].cells[ColSerial], QStringLiteral("1"));
    QCOMPARE(r.rows[2].cells[ColBranch], QStringLiteral("zf'vf"));
    QCOMPARE(r.rows[2].cells[ColComputerCode], QStringLiteral("11"));
    // A key of "0" shows nothing; a key without a legacy name shows itself.
    QCOMPARE(r.rows[0].cells[ColPlace], QString());
    // placeByKey marks a cell that holds a key rather than a legacy name; sheetGrid uses it to
    // choose a Latin font for that cell.
    QVERIFY(r.rows[0].placeByKey);
    QCOMPARE(r.rows[1].cells[ColPlace], QStringLiteral("HUMLA"));
    QVERIFY(r.rows[1].placeByKey);
    QCOMPARE(r.rows[2].cells[ColPlace], QStringLiteral("sfnLsf]^"));
    QVERIFY(!r.rows[2].placeByKey);
    // No station: the split's places, the last read first.
    QCOMPARE(r.rows[3].cells[ColPlace], QStringLiteral("JUMLA,HUMLA,"));

    // Gone on deputation only: a Null state is not listed.
    r = fetch(testDb(), ashar(Listing::GoneOut));
    QCOMPARE(r.rows.size(), 1);
    QCOMPARE(r.rows[0].cells[ColPfNumber], QStringLiteral("1002"));
    // The amount text keeps two decimals even for a whole number.
    QCOMPARE(r.rows[0].cells[ColAmount], QStringLiteral("18000.00"));

    // An empty request is refused with the month message; the full test request has nothing to
    // refuse.
    QCOMPARE(refusal(Request{}), std::optional<QString>("Please enter valid month"));
    QCOMPARE(refusal(ashar()), std::nullopt);
}

// An unset office rate is said once and ends the fetch where it is first
// needed; employees before it keep their rows.
void TestRationCore::sheetOfficeRateUnset() {
    setOfficeRate(QVariant());
    // Employee 1 is deputed to HUMLA and is paid without the office rate, so he is listed.
    // Employee 2 is the first who needs the rate; he ends the fetch, and 3 and 4 are never
    // reached.
    insertStaffRow(1, QStringLiteral("kb"), QStringLiteral("zfvf"),
                   {{"skaj", "1"}, {"tdarbandi", "HUMLA"}});
    for (int id = 2; id <= 4; ++id)
        insertStaffRow(id, QStringLiteral("kb"), QStringLiteral("zfvf"));
    const Result r = fetch(testDb(), ashar());
    // The unset rate is reported through its own flag, not as a failure.
    QVERIFY(r.officeRateUnset);
    QVERIFY(!r.failure);
    QCOMPARE(r.rows.size(), 1);
    QCOMPARE(m_shown, QStringList{QStringLiteral(
                          "Fix Rasan Scale. Tools->Options->Accountant Information")});
}

// A deputed employee without a personal number cannot be looked up: the
// failure ends the fetch and the rows before stay.
void TestRationCore::sheetFailureKeepsRows() {
    // Employee 1 is listed before the failure; employee 3, after it, is never reached.
    insertStaffRow(1, QStringLiteral("kb"), QStringLiteral("zfvf"));
    // Deputed with a NULL personal number, so his lookup cannot run and the fetch fails at him.
    insertStaffRow(2, QStringLiteral("kb"), QStringLiteral("zfvf"),
                   {{"skaj", "1"}, {"nPersonalNumber", QVariant()}});
    insertStaffRow(3, QStringLiteral("kb"), QStringLiteral("zfvf"));
    const Result r = fetch(testDb(), ashar());
    QVERIFY(r.failure);
    QVERIFY(!r.failure->description().isEmpty());
    QCOMPARE(r.rows.size(), 1);
}

void TestRationCore::monthDays() {
    // Days per month come from the year and the month text: 31 in the test month of 2081 and 32 in
    // the other month checked.
    QCOMPARE(RationSheet::monthDays(QStringLiteral("2081"), Ashar), std::optional<int>(31));
    QCOMPARE(RationSheet::monthDays(QStringLiteral("2081"), QStringLiteral("h]&")),
             std::optional<int>(32));
    // The year is trimmed before use.
    QCOMPARE(RationSheet::monthDays(QStringLiteral(" 2081 "), QStringLiteral("a}zfv")),
             std::optional<int>(31));
    QCOMPARE(RationSheet::monthDays(QString(), Ashar), std::nullopt);
    QCOMPARE(RationSheet::monthDays(QStringLiteral("20x1"), Ashar), std::nullopt);
    // Only the month text as the sheet uses it is known; the Latin spelling Ashar gives no answer.
    QCOMPARE(RationSheet::monthDays(QStringLiteral("2081"), QStringLiteral("Ashar")), std::nullopt);
}

// ---- the workbook -----------------------------------------------------------------

namespace {

// Builds the workbook grid: a caption row first, then one row per sheet row. placeFonts is kept
// parallel to rows, so index i gives the font of row i's place cell.
RationWorkbook::Grid sheetGrid(const Result& r) {
    RationWorkbook::Grid g;
    g.rows.append(captions());
    // The caption row's place cell takes the legacy font.
    g.placeFonts.append(QStringLiteral("FONTASY_ HIMALI_ TT"));
    for (const Row& row : r.rows) {
        g.rows.append(QStringList(row.cells.begin(), row.cells.end()));
        // A place shown by its key is Latin text and gets Times New Roman; a legacy name keeps the
        // legacy font.
        g.placeFonts.append(row.placeByKey ? QStringLiteral("Times New Roman")
                                           : QStringLiteral("FONTASY_ HIMALI_ TT"));
    }
    return g;
}

// A year padded with spaces (the title trims it), the test month, and the office name and address
// stored by setOfficeRate; the header joins the last two with a comma.
const RationWorkbook::Title kTitle{QStringLiteral(" 2081 "), Ashar, QStringLiteral("sfof{no"),
                                   QStringLiteral("x';fd")};

} // namespace

// Header, every grid row from sheet row 8 with its formats and fonts, and the
// total of the amounts under the last.
void TestRationCore::workbookModel() {
    // Two header lines separated by a newline. The workbook pads the first with five spaces on
    // each side and keeps the rest as they are.
    Settings::setValue(Settings::ReportHeaderLines, QStringLiteral("g]kfn ;/sf/\ndGqfno"));
    // Employee 1 has chutrasan set and 20 days at 12.5, paid 250. Employees 2 and 3 use the office
    // rate 15, for 30 and 10 days.
    insertStaffRow(
        1, QStringLiteral("kb"), QStringLiteral("zfvf"),
        {{"tdarbandi", "HUMLA"}, {"RationAmt", "12.5"}, {"RationDay", "20"}, {"chutrasan", 1}});
    insertStaffRow(2, QStringLiteral("kb"), QStringLiteral("zfvf"));
    insertStaffRow(3, QStringLiteral("kb"), QStringLiteral("zfvf"), {{"RationDay", "10"}});
    const RationWorkbook::Grid grid = sheetGrid(fetch(testDb(), ashar()));

    // Any failure during the fill fails the test at once with its description.
    TemplateWorkbook run(FailureMode::StopWithMessage,
                         [](const Failure& e) { QFAIL(qPrintable(e.description())); });
    QVERIFY(run.OpenTemplate(QStringLiteral("rationbhuktani.xls")));
    // Writes the title, header and grid into the template. Grid row 0 lands on sheet row 8, so the
    // employees occupy rows 9 to 11.
    RationWorkbook::fill(run, grid, kTitle);
    const Workbook& b = run.sheet();
    QCOMPARE(b.GetCell(CellRef(5, 1)).toString(),
             QStringLiteral("2081 c;f/ dlxgfsf] /fzg ljj/)f "));
    QCOMPARE(b.GetCell(CellRef(1, 1)).toString(),
             QStringLiteral("     g]kfn ;/sf/     \ndGqfno\nsfof{no,x';fd"));
    // The caption row passes unformatted; the total counts it 0.
    QCOMPARE(b.GetCell(CellRef(8, 7)).toString(), QStringLiteral("/fzg lbg"));
    QCOMPARE(b.GetCell(CellRef(8, 10)).toString(), QStringLiteral("b:tvt"));
    // Row 9: 20 days at 12.5 as arrears; the place by its key in a Latin font.
    QCOMPARE(b.GetCell(CellRef(9, 7)).toDouble(), 20.0);
    QCOMPARE(b.GetCell(CellRef(9, 8)).toDouble(), 12.5);
    QCOMPARE(b.GetCell(CellRef(9, 9)).toDouble(), 250.0);
    QCOMPARE(b.GetCell(CellRef(9, 10)).toDouble(), 1001.0);
    QCOMPARE(b.GetCell(CellRef(9, 6)).toString(), QStringLiteral("HUMLA"));
    QCOMPARE(b.cellFont(CellRef(9, 6)).name, QStringLiteral("Times New Roman"));
    // Column 3 is written in Preeti at size 13, whatever fonts the grid names for the place
    // column.
    QCOMPARE(b.cellFont(CellRef(9, 3)).name, QStringLiteral("Preeti"));
    QCOMPARE(b.cellFont(CellRef(9, 3)).size, 13.0);
    QCOMPARE(b.cellFont(CellRef(9, 1)).name, QStringLiteral("FONTASY_ HIMALI_ TT"));
    // The last employee row carries cell edges, so the borders reach the end of the data.
    QVERIFY(b.cellEdges(CellRef(11, 10)) != 0);
    // Three employees: rows 9 to 11, the total in I12.
    QCOMPARE(b.GetCell(CellRef(12, 9)).toDouble(), 250.0 + 30 * 15 + 10 * 15);
    // Only the amount column gets a total, and nothing is written below it.
    QVERIFY(!b.GetCell(CellRef(12, 1)).isValid());
    QVERIFY(!b.GetCell(CellRef(13, 9)).isValid());
}

// The written file opens and holds the cells of the model.
void TestRationCore::workbookRoundTrip() {
    // One employee at HUMLA for 30 days at office rate 15, so both his amount and the total are
    // 450.
    insertStaffRow(1, QStringLiteral("kb"), QStringLiteral("zfvf"), {{"tdarbandi", "HUMLA"}});
    const RationWorkbook::Grid grid = sheetGrid(fetch(testDb(), ashar()));
    // The opener is set globally, so it is cleared right after the export; later tests then never
    // reach this stack object.
    NoOpener opener;
    WorkbookOpener::setCurrent(&opener);
    // Exports go under the test environment's folder rather than a user folder.
    Settings::setValue(Settings::ExportsFolder, QDir(m_env->dir()).filePath("exports"));
    const QString file = RationWorkbook::exportSheet(
        grid, kTitle, [](const Failure& e) { QFAIL(qPrintable(e.description())); });
    WorkbookOpener::setCurrent(nullptr);
    QVERIFY(!file.isEmpty());
    // readXlsx gives the written workbook as JSON: cells keyed by A1 address, each with value,
    // font, numberFormat and border, plus the list of merges.
    const QJsonObject book = readXlsx(file);
    const QJsonObject cells = book.value("cells").toObject();
    auto cell = [&](const char* at) { return cells.value(QLatin1String(at)).toObject(); };
    QCOMPARE(cell("A8").value("value").toString(), QStringLiteral("l;+=g+="));
    QCOMPARE(cell("F9").value("value").toString(), QStringLiteral("HUMLA"));
    QCOMPARE(cell("F9").value("font").toObject().value("name").toString(),
             QStringLiteral("Times New Roman"));
    QCOMPARE(cell("G9").value("value").toDouble(), 30.0);
    // Days are written with a two-decimal format even when whole.
    QCOMPARE(cell("G9").value("numberFormat").toString(), QStringLiteral("0.00"));
    QCOMPARE(cell("I9").value("value").toDouble(), 450.0);
    // I10 is the total row when there is a single employee.
    QCOMPARE(cell("I10").value("value").toDouble(), 450.0);
    QVERIFY(cell("J9").value("border").toObject().value("bottom").toBool());
    QCOMPARE(book.value("merges").toArray().size(), 2);
}

// ---- the split ----------------------------------------------------------------------

// The worked month: 32 days, one place at 190 for 10 days, office at 175.
void TestRationCore::splitRules() {
    QStringList said;
    RationSplit s([&](const QString& m) { said << m; });
    // Before openOffice the split has no office row, so a change runs no rule and says nothing.
    s.daysChanged(0, QStringLiteral("5")); // before the office row: nothing runs
    QVERIFY(said.isEmpty());
    // Clears row 0's days again so nothing typed before the office opens carries into the rules
    // below.
    s.daysChanged(0, QString());
    // Office rate 175 and 30 days give the office row, index 3, 175 × 30 = 5250 and a day limit of
    // 30.
    s.openOffice(QStringLiteral("175"), QStringLiteral("30"));
    QCOMPARE(s.dayLimit(), qint16(30));
    QCOMPARE(s.row(3).amount, QStringLiteral("5250"));
    QCOMPARE(s.grandDays(), QString()); // totals wait for the month
    // Choosing a 32-day month moves the office row to 32 days: 175 × 32 = 5600.
    s.monthChosen(32);
    QCOMPARE(s.row(3).days, QStringLiteral("32"));
    QCOMPARE(s.grandTotal(), QStringLiteral("5600"));
    // Place row 0 at 190 for 10 days pays 1900. The office keeps the rest, 32 − 10 = 22 days,
    // paying 22 × 175 = 3850, and the total is 1900 + 3850 = 5750.
    s.placeChanged(0, QStringLiteral("X"), 190);
    s.daysChanged(0, QStringLiteral("10"));
    QCOMPARE(s.row(0).amount, QStringLiteral("1900"));
    QCOMPARE(s.row(3).days, QStringLiteral("22"));
    QCOMPARE(s.row(3).amount, QStringLiteral("3850"));
    QCOMPARE(s.grandDays(), QStringLiteral("32"));
    QCOMPARE(s.grandTotal(), QStringLiteral("5750"));
    // 32 days at 179.69 would pay 5750.08: the average keeps the decimals
    // that pay the total.
    QCOMPARE(s.registerValues().rationAmt, QStringLiteral("179.6875"));
    // The register days are the grand days, here the whole month.
    QCOMPARE(s.registerValues().rationDays, QStringLiteral("32"));

    // 20 days elsewhere already: 1 is taken, 12 is refused and cleared.
    s.daysChanged(0, QStringLiteral("20"));
    // With row 0 at 20 days, 12 remain; place Y at rate 0 takes 1 day and leaves the office 11.
    s.placeChanged(1, QStringLiteral("Y"), 0);
    s.daysChanged(1, QStringLiteral("1"));
    QCOMPARE(s.row(3).days, QStringLiteral("11"));
    // Another 13 days would make 20 + 13 = 33, past the 32 limit. The box is cleared and the
    // office goes back to 32 − 20 = 12.
    s.daysChanged(1, QStringLiteral("13"));
    QCOMPARE(said, QStringList{"Invalid No of Days"});
    QCOMPARE(s.row(1).days, QString());
    QCOMPARE(s.row(3).days, QStringLiteral("12"));
    // Emptied: asked for, and out of the totals.
    said.clear();
    // Clearing row 0 asks for days and drops the row from the totals, so the office takes all 32.
    s.daysChanged(0, QString());
    QCOMPARE(said, QStringList{"Please type days"});
    QCOMPARE(s.row(3).days, QStringLiteral("32"));
    QCOMPARE(s.grandDays(), QStringLiteral("32"));
    // Days without a place; a place emptied under its days.
    said.clear();
    // Row 2 has no place, so its typed days are cleared with a message.
    s.daysChanged(2, QStringLiteral("4"));
    QCOMPARE(s.row(2).days, QString());
    s.placeChanged(1, QStringLiteral("Y"), 0);
    s.daysChanged(1, QStringLiteral("2"));
    // Removing row 1's place while it has days clears those days too, and the office returns to
    // the full month.
    s.placeChanged(1, QString(), 0);
    QCOMPARE(said, (QStringList{"Please choose place", "Please choose place"}));
    QCOMPARE(s.row(1).days, QString());
    QCOMPARE(s.row(3).days, QStringLiteral("32"));
    // Typed office days stand until a place row changes.
    s.daysChanged(3, QStringLiteral("25"));
    // Typed office days override the remainder, so grand days drop to 25, below the month.
    QCOMPARE(s.grandDays(), QStringLiteral("25"));
    // A place row change recomputes the office as the remainder: 32 − 2 = 30.
    s.placeChanged(0, QStringLiteral("X"), 190);
    s.daysChanged(0, QStringLiteral("2"));
    QCOMPARE(s.row(3).days, QStringLiteral("30"));
    // Days that are no whole number of the month are refused by name and
    // cleared, as days beyond the limit are.
    said.clear();
    // Non-numeric and negative days each give a message naming the box and the 0 to 32 range, and
    // the box is cleared. Clearing the office's days restores its remainder.
    s.daysChanged(0, QStringLiteral("2x"));
    s.daysChanged(3, QStringLiteral("-1"));
    QCOMPARE(said, (QStringList{"The ration days of place 1 must be a whole number of days "
                                "from 0 to 32: \"2x\".",
                                "The office's ration days must be a whole number of days "
                                "from 0 to 32: \"-1\"."}));
    QCOMPARE(s.row(0).days, QString());
    QCOMPARE(s.row(3).days, QStringLiteral("32"));
    // A rate typed over that is no amount stops the rules, naming its box.
    s.placeChanged(1, QStringLiteral("Y"), 0);
    // setRate does not check the text. The next rule run that needs the rate throws Refused with
    // box, row and message instead of calling the messenger.
    s.setRate(1, QStringLiteral("abc"));
    try {
        s.daysChanged(1, QStringLiteral("3"));
        QFAIL("taken");
    } catch (const RationSplit::Refused& r) {
        QCOMPARE(r.box(), RationSplit::Box::Rate);
        QCOMPARE(r.row(), 1);
        QVERIFY(r.message().startsWith("The daily ration rate of place 2 must be"));
    }
    // An average over no days cannot be made.
    RationSplit empty([](const QString&) {});
    QVERIFY_THROWS_EXCEPTION(RationSplit::Refused, empty.registerValues());
}

// The office row needs numbers; an unset office rate is said and fails.
void TestRationCore::splitLoadChecks() {
    RationSplit s([](const QString&) {});
    // Missing office days is a ProgramError rather than a user message, and it leaves the split
    // not ready.
    QVERIFY_THROWS_EXCEPTION(ProgramError, s.openOffice(QStringLiteral("175"), QString()));
    QVERIFY(!s.ready());
    // Office days of 15.5 give a day limit of 16.
    s.openOffice(QStringLiteral("175"), QStringLiteral("15.5"));
    QCOMPARE(s.dayLimit(), qint16(16));
    setOfficeRate(QVariant());
    // Reading the office with a NULL rate shows one message through the lookup messenger and then
    // throws.
    QVERIFY_THROWS_EXCEPTION(ProgramError, RationSplitStore::office(testDb()));
    QCOMPARE(m_shown.size(), 1);
}

// A save stores the complete place rows under the employee and month and
// gives the register the average; opened again, the month shows them.
void TestRationCore::splitSaveAndReload() {
    // The rate lookup ignores case, so kathmandu finds 175; an unknown place gives 0.
    const RationSplitStore::PlaceList places = RationSplitStore::places(testDb());
    QCOMPARE(places.rateOf(QStringLiteral("kathmandu")), 175.0);
    QCOMPARE(places.rateOf(QStringLiteral("NOWHERE")), 0.0);
    QStringList said;
    RationSplit s([&](const QString& m) { said << m; });
    s.openOffice(QStringLiteral("175"), QStringLiteral("30"));
    s.monthChosen(32);
    // JUMLA's listed rate is replaced with 190, so the stored row shows the typed rate.
    s.placeChanged(0, QStringLiteral("JUMLA"), places.rateOf(QStringLiteral("JUMLA")));
    s.setRate(0, QStringLiteral("190"));
    s.daysChanged(0, QStringLiteral("10"));
    // A place at rate 0 is still a complete row and is stored.
    s.placeChanged(1, QStringLiteral("NOWHERE"), places.rateOf(QStringLiteral("NOWHERE")));
    s.daysChanged(1, QStringLiteral("2"));
    // DOTI has a place but no days, so it is incomplete and not stored.
    s.placeChanged(2, QStringLiteral("DOTI"), places.rateOf(QStringLiteral("DOTI")));
    Fields staff;
    // An older row for the same month, which the save must replace.
    addSplitRow(QStringLiteral("501"), QStringLiteral("HUMLA"), QStringLiteral("123"), 600, 4);
    // Passing the chosen Employee makes the save check that the boxes still name 501 and 00123.
    QVERIFY(RationSplitStore::save(testDb(), s, Ashar, QStringLiteral("2081"),
                                   RationSplitStore::Employee{"501", "00123"}, staff,
                                   [&](const QString& m) { said << m; }));
    QVERIFY(said.isEmpty());
    // Only the two complete rows are stored, in row order, with the personal number stored as 123.
    QCOMPARE(storedSplit(QStringLiteral("501")),
             (QStringList{"501|JUMLA|03|2081|190|10|123", "501|NOWHERE|03|2081|0|2|123"}));
    // The office pays 20 × 175 = 3500, so the total is 1900 + 0 + 3500. No staff row is stored
    // here, so recordStored is not called.
    QCOMPARE(staff.writes, (QStringList{"amt=168.75", "days=32"})); // 5400 / 32

    RationSplit again([&](const QString& m) { said << m; });
    // Reopened with 32 office days, fillRows puts the stored rows into place rows 0 and 1, and the
    // office takes 32 − 12 = 20.
    again.openOffice(QStringLiteral("175"), QStringLiteral("32"));
    again.monthChosen(32);
    // byComputerCode trims the code, so " 501 " finds the rows.
    RationSplitStore::fillRows(again,
                               RationSplitStore::byComputerCode(testDb(), QStringLiteral(" 501 "),
                                                                QStringLiteral("03"),
                                                                QStringLiteral("2081")),
                               places);
    QCOMPARE(again.row(0).place, QStringLiteral("JUMLA"));
    QCOMPARE(again.row(0).rate, QStringLiteral("190"));
    QCOMPARE(again.row(1).days, QStringLiteral("2"));
    QCOMPARE(again.row(3).days, QStringLiteral("20"));
    QCOMPARE(again.grandTotal(), QStringLiteral("5400"));
    // The detail view reads the same rows by personal number.
    QCOMPARE(RationSplitStore::byPersonalNumber(testDb(), QStringLiteral("123"),
                                                QStringLiteral("03"), QStringLiteral("2081"))
                 .size(),
             2);
    // A fourth row finds no place row.
    addSplitRow(QStringLiteral("501"), QStringLiteral("DOTI"), QStringLiteral("123"), 1, 1);
    // With DOTI and DANG added the month holds four rows, one more than the three place rows, and
    // fillRows throws.
    addSplitRow(QStringLiteral("501"), QStringLiteral("DANG"), QStringLiteral("123"), 1, 1);
    RationSplit four([](const QString&) {});
    four.openOffice(QStringLiteral("175"), QStringLiteral("32"));
    QVERIFY_THROWS_EXCEPTION(
        ProgramError, RationSplitStore::fillRows(four,
                                                 RationSplitStore::byComputerCode(
                                                     testDb(), QStringLiteral("501"),
                                                     QStringLiteral("03"), QStringLiteral("2081")),
                                                 places));
}

// The save's three checks, each ending it, in this order.
void TestRationCore::splitSaveMessagesInOrder() {
    RationSplit s([](const QString&) {});
    s.openOffice(QStringLiteral("175"), QStringLiteral("30"));
    s.monthChosen(30);
    QStringList said;
    auto inform = [&](const QString& m) { said << m; };
    Fields staff;
    // An empty computer code makes the third check fail once month and year are given.
    staff.code.clear();
    // Each save fills one more field, so the messages show which check comes first. Remove checks
    // the month alone: it refuses an empty month and one it does not know.
    QVERIFY(
        !RationSplitStore::save(testDb(), s, QString(), QString(), std::nullopt, staff, inform));
    QVERIFY(!RationSplitStore::save(testDb(), s, Ashar, QString(), std::nullopt, staff, inform));
    QVERIFY(!RationSplitStore::save(testDb(), s, Ashar, "2081", std::nullopt, staff, inform));
    QVERIFY(!RationSplitStore::remove(testDb(), QString(), "2081", std::nullopt, staff, inform));
    QVERIFY(!RationSplitStore::remove(testDb(), "Ashad", "2081", std::nullopt, staff, inform));
    QCOMPARE(said, (QStringList{"Specify Month", "Please enter year",
                                "Please enter computer code in information entry form",
                                "Invalid month", "Invalid month"}));
    QVERIFY(staff.writes.isEmpty());
    // Without place rows only the month is emptied; the office rate averages.
    staff.code = QStringLiteral("501");
    addSplitRow(QStringLiteral("501"), QStringLiteral("HUMLA"), QStringLiteral("123"), 600, 4);
    QVERIFY(RationSplitStore::save(testDb(), s, Ashar, "2081", std::nullopt, staff, inform));
    QVERIFY(storedSplit(QStringLiteral("501")).isEmpty());
    QCOMPARE(staff.writes, (QStringList{"amt=175.00", "days=30"}));
}

// The same place twice in one month: nothing stored, the month kept as it
// was, the register unwritten.
void TestRationCore::splitDuplicatePlaceRollsBack() {
    // This row must survive the failed save, showing that the save is undone as a whole.
    addSplitRow(QStringLiteral("501"), QStringLiteral("HUMLA"), QStringLiteral("123"), 600, 4);
    RationSplit s([](const QString&) {});
    s.openOffice(QStringLiteral("175"), QStringLiteral("30"));
    s.monthChosen(30);
    s.placeChanged(0, QStringLiteral("JUMLA"), 263);
    s.daysChanged(0, QStringLiteral("3"));
    // Places match without regard to case, so jumla repeats JUMLA.
    s.placeChanged(1, QStringLiteral("jumla"), 263);
    s.daysChanged(1, QStringLiteral("4"));
    Fields staff;
    try {
        // Refused is thrown rather than passed to inform, and the inform lambda fails the test if
        // it is reached.
        RationSplitStore::save(testDb(), s, Ashar, "2081", std::nullopt, staff,
                               [](const QString& m) { QFAIL(qPrintable(m)); });
        QFAIL("the place given twice was taken");
    } catch (const RationSplit::Refused& r) {
        // The second giving is the one named, so that the user is sent to it.
        QCOMPARE(r.box(), RationSplit::Box::Place);
        QCOMPARE(r.row(), 1);
        QCOMPARE(r.message(), QStringLiteral("The place \"jumla\" is given twice: each place "
                                             "may be given once in a month."));
    }
    QCOMPARE(storedSplit(QStringLiteral("501")), QStringList{"501|HUMLA|03|2081|600|4|123"});
    QVERIFY(staff.writes.isEmpty());
}

void TestRationCore::splitSaveReadsTypedValues_data() {
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("box"); // the refused box, or -1 for a message through inform
    QTest::addColumn<QString>("message");
    // Box values are kept as ints so that -1 can mean the refusal came as a message.
    const int year = int(RationSplit::Box::Year);
    const int rate = int(RationSplit::Box::Rate);
    const int place = int(RationSplit::Box::Place);
    // A month not in the list is caught before any value is read, and reported through inform.
    QTest::newRow("a month the list does not hold") << "Ashad"
                                                    << "2081"
                                                    << "JUMLA"
                                                    << "263" << -1 << "Specify Month";
    QTest::newRow("year letters") << Ashar << "20x7"
                                  << "JUMLA"
                                  << "263" << year
                                  << "The year must be a year of four digits from 2000 to 2083: "
                                     "\"20x7\".";
    QTest::newRow("negative rate") << Ashar << "2081"
                                   << "JUMLA"
                                   << "-50" << rate
                                   << "The daily ration rate of place 1 must be a number of 0 or "
                                      "more: \"-50\".";
    // 1e999 overflows a double and gets the same message as a negative rate.
    QTest::newRow("rate overflow") << Ashar << "2081"
                                   << "JUMLA"
                                   << "1e999" << rate
                                   << "The daily ration rate of place 1 must be a number of 0 or "
                                      "more: \"1e999\".";
    // 41 characters exceed the limit of 40; the message quotes the first 40 and then an ellipsis.
    QTest::newRow("place too long")
        << Ashar << "2081" << QString(41, QLatin1Char('P')) << "263" << place
        << "The place \"" + QString(40, QLatin1Char('P')) +
               "…\" is too long: a place may take at most 40 characters.";
}

// The save reads the month, the year and each complete row's rate before it
// stores anything; what it cannot use is refused and nothing changes.
void TestRationCore::splitSaveReadsTypedValues() {
    QFETCH(QString, month);
    QFETCH(QString, year);
    QFETCH(QString, place);
    QFETCH(QString, rate);
    QFETCH(int, box);
    QFETCH(QString, message);
    // This stored row must remain after every refused save.
    addSplitRow(QStringLiteral("501"), QStringLiteral("HUMLA"), QStringLiteral("123"), 600, 4);
    RationSplit s([](const QString&) {});
    s.openOffice(QStringLiteral("175"), QStringLiteral("30"));
    s.monthChosen(30);
    // Each case's place and rate go into row 0 with 3 days, so any refusal names row 0.
    s.placeChanged(0, place, 263);
    s.daysChanged(0, QStringLiteral("3"));
    s.setRate(0, rate);
    Fields staff;
    QStringList said;
    try {
        // A case either returns false with one message or throws Refused; the other branch's
        // checks never run.
        QVERIFY(!RationSplitStore::save(testDb(), s, month, year, std::nullopt, staff,
                                        [&](const QString& m) { said << m; }));
        QCOMPARE(box, -1);
        QCOMPARE(said, QStringList{message});
    } catch (const RationSplit::Refused& r) {
        QCOMPARE(int(r.box()), box);
        QCOMPARE(r.row(), 0);
        QCOMPARE(r.message(), message);
    }
    QCOMPARE(storedSplit(QStringLiteral("501")), QStringList{"501|HUMLA|03|2081|600|4|123"});
    QVERIFY(staff.writes.isEmpty());
    // A bad year also stops remove before anything is deleted, leaving the stored row.
    if (box == int(RationSplit::Box::Year)) {
        QVERIFY_THROWS_EXCEPTION(RationSplit::Refused,
                                 RationSplitStore::remove(testDb(), Ashar, year, std::nullopt,
                                                          staff, [](const QString&) {}));
        QCOMPARE(storedSplit(QStringLiteral("501")).size(), 1);
    }
}

// Total days of 0 cannot be averaged: nothing is stored.
void TestRationCore::splitZeroDaysStoresNothing() {
    addSplitRow(QStringLiteral("501"), QStringLiteral("HUMLA"), QStringLiteral("123"), 600, 4);
    RationSplit s([](const QString&) {});
    s.openOffice(QStringLiteral("175"), QStringLiteral("30"));
    s.monthChosen(30);
    // No place rows and 0 office days give grand days 0, which the save refuses with the GrandDays
    // box.
    s.daysChanged(3, QStringLiteral("0"));
    QCOMPARE(s.grandDays(), QStringLiteral("0"));
    Fields staff;
    try {
        RationSplitStore::save(testDb(), s, Ashar, "2081", std::nullopt, staff,
                               [](const QString&) {});
        QFAIL("saved");
    } catch (const RationSplit::Refused& r) {
        QCOMPARE(r.box(), RationSplit::Box::GrandDays);
        QCOMPARE(r.message(),
                 QStringLiteral("The total ration days must be a whole number of 1 or more: "
                                "\"0\"."));
    }
    QCOMPARE(storedSplit(QStringLiteral("501")).size(), 1);
    QVERIFY(staff.writes.isEmpty());
}

// The register moved to another employee after the month was chosen.
void TestRationCore::splitOtherEmployeeRefused() {
    RationSplit s([](const QString&) {});
    s.openOffice(QStringLiteral("175"), QStringLiteral("30"));
    s.monthChosen(30);
    Fields staff;
    // The employee chosen with the month; staff below stands for the boxes as they are at save
    // time.
    const RationSplitStore::Employee chosen{QStringLiteral("501"), QStringLiteral("00123")};
    QStringList said;
    auto inform = [&](const QString& m) { said << m; };
    addSplitRow(QStringLiteral("502"), QStringLiteral("HUMLA"), QStringLiteral("124"), 600, 4);
    // The boxes now name computer code 502. Save and remove are both refused, and 502's stored row
    // is untouched.
    staff.code = QStringLiteral("502");
    QVERIFY(!RationSplitStore::save(testDb(), s, Ashar, "2081", chosen, staff, inform));
    QVERIFY(!RationSplitStore::remove(testDb(), Ashar, "2081", chosen, staff, inform));
    staff.code = QStringLiteral("501");
    // The same code with personal number 124 instead of 00123 is also refused.
    staff.pf = QStringLiteral("124");
    QVERIFY(!RationSplitStore::save(testDb(), s, Ashar, "2081", chosen, staff, inform));
    QCOMPARE(said, QStringList(3, RationSplitStore::OtherEmployeeMessage));
    QCOMPARE(storedSplit(QStringLiteral("502")).size(), 1);
    QVERIFY(storedSplit(QStringLiteral("501")).isEmpty());
    QVERIFY(staff.writes.isEmpty());
}

// Remove empties the month and gives the register the office rate as stored;
// an unset office rate stops it before anything is deleted.
void TestRationCore::splitRemove() {
    addSplitRow(QStringLiteral("501"), QStringLiteral("HUMLA"), QStringLiteral("123"), 600, 4);
    // A row in month 04, which removing month 03 must keep.
    addSplitRow(QStringLiteral("501"), QStringLiteral("HUMLA"), QStringLiteral("123"), 600, 4,
                QStringLiteral("04"));
    Fields staff;
    // With the office rate NULL, remove throws before deleting, so both rows stay.
    setOfficeRate(QVariant());
    QVERIFY_THROWS_EXCEPTION(ProgramError,
                             RationSplitStore::remove(testDb(), Ashar, "2081", std::nullopt, staff,
                                                      [](const QString&) {}));
    QCOMPARE(storedSplit(QStringLiteral("501")).size(), 2);
    setOfficeRate(QStringLiteral("175.5"));
    // The year is trimmed. Only month 03's row goes, and the register gets 175.5 as stored, with
    // no days write.
    QVERIFY(RationSplitStore::remove(testDb(), Ashar, " 2081 ", std::nullopt, staff,
                                     [](const QString&) {}));
    QCOMPARE(storedSplit(QStringLiteral("501")), QStringList{"501|HUMLA|04|2081|600|4|123"});
    QCOMPARE(staff.writes, QStringList{"amt=175.5"});

    // The month removed again holds no split: told, and nothing written.
    staff.writes.clear();
    QStringList said;
    // Nothing is left for the month, so remove is refused with noSplitMessage and the other
    // month's row stays.
    QVERIFY(!RationSplitStore::remove(testDb(), Ashar, "2081", std::nullopt, staff,
                                      [&](const QString& m) { said << m; }));
    QCOMPARE(said, QStringList{RationSplitStore::noSplitMessage(Ashar, "2081")});
    QVERIFY(staff.writes.isEmpty());
    QCOMPARE(storedSplit(QStringLiteral("501")).size(), 1);
}

void TestRationCore::splitRateAfterDays_data() {
    QTest::addColumn<bool>("rateFirst");
    QTest::newRow("days, then the rate") << false;
    QTest::newRow("the rate, then the days") << true;
}

// A place row's amount and the totals follow its rate and days, whichever
// was typed first.
void TestRationCore::splitRateAfterDays() {
    QFETCH(bool, rateFirst);
    // Any message fails the test, so no step here may produce one.
    RationSplit s([](const QString& m) { QFAIL(qPrintable(m)); });
    // Office rate 60 and 29 days in a 29-day month, with HUMLA listed at 157.
    s.openOffice(QStringLiteral("60"), QStringLiteral("29"));
    s.monthChosen(29);
    s.placeChanged(0, QStringLiteral("HUMLA"), 157);
    if (rateFirst) {
        s.rateChanged(0, QStringLiteral("200"));
        s.daysChanged(0, QStringLiteral("10"));
    } else {
        // Days first: HUMLA pays 157 × 10 = 1570 and the office 19 × 60 = 1140, a total of 2710.
        s.daysChanged(0, QStringLiteral("10"));
        QCOMPARE(s.grandTotal(), QStringLiteral("2710"));
        s.rateChanged(0, QStringLiteral("200"));
    }
    // Either order gives 200 × 10 = 2000 and a total of 2000 + 1140 = 3140.
    QCOMPARE(s.row(0).amount, QStringLiteral("2000"));
    QCOMPARE(s.row(3).amount, QStringLiteral("1140"));
    QCOMPARE(s.grandDays(), QStringLiteral("29"));
    QCOMPARE(s.grandTotal(), QStringLiteral("3140"));
    // A rate that reads as no amount leaves its row without one.
    s.rateChanged(0, QStringLiteral("2x"));
    QCOMPARE(s.row(0).amount, QString());
    QCOMPARE(s.grandTotal(), QStringLiteral("1140"));
    // Back at 157 the total returns to 2710, and the average 2710 / 29 = 93.448… is kept to four
    // decimals.
    s.rateChanged(0, QStringLiteral("157"));
    QCOMPARE(s.grandTotal(), QStringLiteral("2710"));
    // 29 days at 93.45 would pay 2710.05.
    QCOMPARE(s.registerValues().rationAmt, QStringLiteral("93.4483"));
}

// The split's rows, the employee's rate and his days are stored together;
// a failure stores none of them.
void TestRationCore::splitSaveStoresTheRecord() {
    setOfficeRate(QStringLiteral("60"));
    // Staff record 7 carries code 501 and personal number 123, matched by the boxes' 00123; its
    // days start at 30.
    insertStaffRow(7, QStringLiteral("kb"), QStringLiteral("zfvf"),
                   {{"Computer_Code", 501}, {"nPersonalNumber", 123}, {"RationAmt", "60"}});
    RationSplit s([](const QString& m) { QFAIL(qPrintable(m)); });
    s.openOffice(QStringLiteral("60"), QStringLiteral("29"));
    s.monthChosen(29);
    s.placeChanged(0, QStringLiteral("HUMLA"), 157);
    s.daysChanged(0, QStringLiteral("10"));
    Fields staff;
    // The trigger aborts any update of the staff table, so the save's record step fails.
    testDb().execute(
        QStringLiteral("CREATE TRIGGER stop_here BEFORE UPDATE ON tbl_StaffInformation "
                       "BEGIN SELECT RAISE(ABORT, 'forced failure'); END"));
    // The DbError escapes save, and the split rows written before it are undone along with it.
    QVERIFY_THROWS_EXCEPTION(DbError,
                             RationSplitStore::save(testDb(), s, Ashar, "2081", std::nullopt, staff,
                                                    [](const QString&) {}));
    QVERIFY(storedSplit(QStringLiteral("501")).isEmpty());
    QCOMPARE(storedRation(7), QStringLiteral("60/30"));
    QVERIFY(staff.writes.isEmpty());

    testDb().execute(QStringLiteral("DROP TRIGGER stop_here"));
    // The same split once the trigger is gone: 1570 + 19 × 60 = 2710 over 29 days gives 93.4483.
    // It goes to the boxes and then to the record, in that order.
    QVERIFY(RationSplitStore::save(testDb(), s, Ashar, "2081", std::nullopt, staff,
                                   [](const QString&) {}));
    QCOMPARE(storedSplit(QStringLiteral("501")), QStringList{"501|HUMLA|03|2081|157|10|123"});
    QCOMPARE(storedRation(7), QStringLiteral("93.4483/29"));
    QCOMPARE(staff.writes, (QStringList{"amt=93.4483", "days=29", "record 7=93.4483/29"}));

    // Removed: the record takes the office's rate again, its days kept.
    staff.writes.clear();
    // Remove writes only the amount, back to the office's 60, and the record keeps its 29 days.
    QVERIFY(RationSplitStore::remove(testDb(), Ashar, "2081", std::nullopt, staff,
                                     [](const QString&) {}));
    QCOMPARE(storedRation(7), QStringLiteral("60/29"));
    QCOMPARE(staff.writes, (QStringList{"amt=60", "record 7=60/29"}));

    // A record the boxes do not name (not stored yet): only the split and
    // the boxes.
    staff.pf = QStringLiteral("999");
    staff.writes.clear();
    // With personal number 999 no record matches, so the record keeps 60/29 and recordStored is
    // not called.
    QVERIFY(RationSplitStore::save(testDb(), s, Ashar, "2081", std::nullopt, staff,
                                   [](const QString&) {}));
    QCOMPARE(storedRation(7), QStringLiteral("60/29"));
    QCOMPARE(staff.writes, (QStringList{"amt=93.4483", "days=29"}));
}

// ---- rates per place ------------------------------------------------------------------

void TestRationCore::ratesListAndUpdate() {
    QList<RationRates::Place> places = RationRates::list(testDb());
    // The seeded place master holds more than 50 districts, listed in table order.
    QVERIFY(places.size() > 50);
    QCOMPARE(
        places[0].district,
        testDb().scalar("SELECT district FROM tbl_RationMaster ORDER BY rowid LIMIT 1").toString());
    // The place is checked before the amount.
    QCOMPARE(RationRates::refusal(QString(), "1", ""),
             std::optional<QString>("Please select place"));
    QCOMPARE(RationRates::refusal("KATHMANDU", QString(), ""),
             std::optional<QString>("Please enter ration amount"));
    // 34 apostrophes take 102 characters stored.
    QVERIFY(RationRates::refusal("KATHMANDU", "180", QString(34, QLatin1Char('\''))));
    // 33 apostrophes take 99 stored characters and pass.
    QCOMPARE(RationRates::refusal("KATHMANDU", "180", QString(33, QLatin1Char('\''))),
             std::nullopt);

    // District and name are trimmed before the update.
    RationRates::update(testDb(), QStringLiteral(" KATHMANDU "), 180,
                        QStringLiteral(" sf7df8f}+ "));
    // The district match ignores case; a rate of 0 is stored and listed as 0.
    RationRates::update(testDb(), QStringLiteral("jumla"), 0, QStringLiteral("h'Dnf"));
    places = RationRates::list(testDb());
    auto find = [&](const QString& d) {
        for (const RationRates::Place& p : places)
            if (p.district == d)
                return p;
        return RationRates::Place{};
    };
    QCOMPARE(find("KATHMANDU").rate, QStringLiteral("180"));
    QCOMPARE(find("KATHMANDU").nepaliName, QStringLiteral("sf7df8f}+"));
    QCOMPARE(find("JUMLA").rate, QStringLiteral("0"));
    QCOMPARE(find("JUMLA").nepaliName, QStringLiteral("h'Dnf"));
    // The apostrophe is stored as three other characters, and list turns them back into an
    // apostrophe; this expansion is what the 102-character check counts.
    QCOMPARE(testDb()
                 .scalar("SELECT districtnep FROM tbl_RationMaster WHERE district = 'JUMLA'")
                 .toString(),
             QStringLiteral("h@#$Dnf"));
}

// Runs the tests without a GUI application, since nothing here shows a window.
QTEST_GUILESS_MAIN(TestRationCore)
#include "tst_rationcore.moc"
