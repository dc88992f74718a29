/*
 * Checks the database layout the program ships and how the SchemaUpgrade lists and repair calls
 * change it. Each test builds a TestEnv and then works on testDb(). It reads column lists through
 * columnsOf, runs named upgrade lists through runLists, and compares whole-database snapshots from
 * dump to show that a second run changes nothing. Repairs that react to errors get real DbError
 * values caught by failureOf, so each repair is tested against the error number the database
 * itself raises. Data-driven slots pair with their _data functions, which QtTest calls first to
 * supply one row per case.
 */
#include "TestEnv.h"

#include "platform/Db.h"
#include "platform/ProgramError.h"
#include "platform/Settings.h"
#include "store/Schema.h"
#include "store/SchemaUpgrade.h"

#include <QtTest>
#include <sqlite3.h>

namespace {

// LIMIT 0 returns no rows, but the result set still reports the table's columns in declared order,
// so the list shows layout only and works on empty tables too.
QStringList columnsOf(const QString& table) {
    ResultSet rs =
        testDb().query(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" LIMIT 0"));
    QStringList names;
    for (int i = 0; i < rs.columnCount(); ++i)
        names << rs.columnName(i);
    return names;
}

// Returns the first column of the first row as an int, so it also reads single values, not only
// counts. A NULL or absent result becomes 0 through QVariant::toInt.
int count(const QString& sql, const QVariantList& params = {}) {
    return testDb().scalar(sql, params).toInt();
}

// Runs the named lists in order: A main window, B1/B2 staff form, C office
// form, D insurance schedule.
void runLists(const QString& names) {
    // Names are split on spaces and empty pieces are skipped, so doubled spaces are harmless. An
    // unknown name stops the whole run through qFatal, so a mistyped data row fails instead of
    // passing with nothing done.
    for (const QString& n : names.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (n == QLatin1String("A"))
            SchemaUpgrade::RunMainWindowUpgrade(testDb());
        else if (n == QLatin1String("B1"))
            SchemaUpgrade::RunStaffFormDefaults(testDb());
        else if (n == QLatin1String("B2"))
            SchemaUpgrade::RunStaffFormUpgrade(testDb());
        else if (n == QLatin1String("C"))
            SchemaUpgrade::RunOfficeFormUpgrade(testDb());
        else if (n == QLatin1String("D"))
            SchemaUpgrade::RunInsuranceListUpgrade(testDb());
        else
            qFatal("unknown list %s", qPrintable(n));
    }
}

// Every table's definition and every row, in storage order.
QStringList dump() {
    // Collects each table's CREATE statement first and then every row. The snapshot therefore
    // changes when a column or default is added and when a row is added, removed or edited. Tables
    // are taken by name and rows by rowid, so two dumps of the same content compare equal.
    QStringList tables;
    QStringList out;
    for (ResultSet rs = testDb().query(QStringLiteral(
             "SELECT name, sql FROM sqlite_master WHERE type='table' ORDER BY name"));
         !rs.eof(); rs.next()) {
        tables << rs.text(0);
        out << rs.text(1);
    }
    for (const QString& t : tables) {
        for (ResultSet rs = testDb().query(QStringLiteral("SELECT * FROM ") + t +
                                           QStringLiteral(" ORDER BY rowid"));
             !rs.eof(); rs.next()) {
            QStringList row{t};
            for (int i = 0; i < rs.columnCount(); ++i)
                row << (rs.isNull(i) ? QStringLiteral("<null>") : rs.text(i));
            // Each row starts with its table name and joins its fields with '|', so rows of
            // different tables never look alike.
            out << row.join(QLatin1Char('|'));
        }
    }
    return out;
}

// Runs a statement that must fail and returns the DbError it raised, so repair functions get the
// same error number the database produces. If the statement succeeds, the test run stops through
// qFatal.
DbError failureOf(const QString& sql) {
    try {
        testDb().execute(sql);
    } catch (const DbError& e) {
        return e;
    }
    qFatal("statement ran: %s", qPrintable(sql));
}

} // namespace

// Each private slot is one QtTest case. A slot ending in _data fills the table that its namesake
// reads with QFETCH, and the namesake runs once per row.
class TestSchema : public QObject {
    Q_OBJECT
private slots:
    void shippedTablesAndColumns_data();
    void shippedTablesAndColumns();
    void staffBaseColumnsKeepTheirPositions();
    void requiredRows();
    void shippedTablesDeclareNoKeys();

    void listsRunTwiceChangeNothing_data();
    void listsRunTwiceChangeNothing();
    void staffColumnsByPositionAfterEveryList();
    void seedPlacesAndRelief();
    void correctionsReappliedEveryRun_data();
    void correctionsReappliedEveryRun();
    void newPostsAndRenames();
    void rationInformationKey();
    void failingStatementIsSkipped();
    void repairsFireOnTheirErrorNumbers();
    void taxSettingIsCreatedOnceWithOneRow();
    void loginMakesWhatEveryWindowNeeds();
    void salaryRecordsIndexedByMonth();
};

// One row per shipped table with its full column list in order. The test compares the whole list,
// so an added, removed or reordered column fails it.
void TestSchema::shippedTablesAndColumns_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("named settings")
        << "tbl_DefaultValue" << QStringList{"SIRSHAK", "DEFAULTVALUE", "MANVALUE"};
    QTest::newRow("year") << "tbl_DefaultYear" << QStringList{"YEARVALUE"};
    QTest::newRow("dearness") << "tbl_MahangiBhatta" << QStringList{"MahangiBhatta"};
    QTest::newRow("print options")
        << "tbl_DefaultPrint"
        << QStringList{"KasamSapati",    "SportsKosh",   "MahangiBhatta",   "AtiriktaKar",
                       "KarmachariKar",  "PoshakBhatta", "DashainKharcha",  "BrittiBikash",
                       "KalyanKista",    "Awash",        "Bidhut",          "EkPratiKar",
                       "SthaniyaBhatta", "KalyanKosh",   "nNirbrittibharan"};
    QTest::newRow("office") << "tblAccountantInfo"
                            << QStringList{"tAccountantName", "tPostName",      "tOfficeName",
                                           "tAddress",        "tEngOfficeName", "tEngAddress",
                                           "tOfficeCode"};
    QTest::newRow("posts") << "tbl_PostNames"
                           << QStringList{"tPostName", "nPostId", "tEngPostName"};
    QTest::newRow("salary scale") << "tbl_SalaryScale"
                                  << QStringList{"nId", "tPost", "nSalaryScale"};
    QTest::newRow("grade scale") << "tbl_GradeScale" << QStringList{"nId", "tPost", "nGradeScale"};
    QTest::newRow("branches") << "tbl_Dept" << QStringList{"nDeptId", "tDept"};
    QTest::newRow("users") << "tbl_User" << QStringList{"UserName", "UserPassword"};
    QTest::newRow("page sums") << "tbl_PageSumNumber" << QStringList{"tFlag", "nPageNo"};
}

void TestSchema::shippedTablesAndColumns() {
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    TestEnv env;
    QCOMPARE(columnsOf(table), columns);
}

// Pins the base staff columns at fixed positions, counted from 0. The list test further down reads
// the same positions after every upgrade.
void TestSchema::staffBaseColumnsKeepTheirPositions() {
    TestEnv env;
    const QStringList cols = columnsOf(QStringLiteral("tbl_StaffInformation"));
    QCOMPARE(cols.size(), 30);
    QCOMPARE(cols.at(0), QStringLiteral("nId"));
    QCOMPARE(cols.at(2), QStringLiteral("tName"));
    QCOMPARE(cols.at(9), QStringLiteral("nNewGrade"));
    QCOMPARE(cols.at(11), QStringLiteral("tNaLaNo"));
    QCOMPARE(cols.at(12), QStringLiteral("tDept"));
    QCOMPARE(cols.at(14), QStringLiteral("nNaLaPercentage"));
    QCOMPARE(cols.at(17), QStringLiteral("tEngName"));
    QCOMPARE(cols.at(26), QStringLiteral("tBankAccount"));
    QCOMPARE(cols.at(27), QStringLiteral("nSthaniyaBhatta"));
    QCOMPARE(cols.at(28), QStringLiteral("tdarbandi"));
    QCOMPARE(cols.at(29), QStringLiteral("nPost"));
    // The two reserved columns take rows that leave them empty.
    testDb().execute(
        QStringLiteral("INSERT INTO tbl_StaffInformation (nId, tName) VALUES (1, 'x')"));
    ResultSet rs = testDb().query(QStringLiteral("SELECT * FROM tbl_StaffInformation"));
    QVERIFY(rs.isNull(10));
    QVERIFY(rs.isNull(13));
}

// Checks the seed rows a fresh database carries: four setting keys once each, twelve grade rows
// numbered 1 to 12, and defaults that fill columns an insert leaves out.
void TestSchema::requiredRows() {
    TestEnv env;
    for (const char* key : {"MAHANGIBHATTA", "SPORTSPER", "VOUCHERNO", "BANKCODE"})
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_DefaultValue WHERE SIRSHAK=?"),
                       {QString::fromLatin1(key)}),
                 1);
    QCOMPARE(
        count(QStringLiteral("SELECT count(*) FROM tbl_GradeScale WHERE nId BETWEEN 1 AND 12")),
        12);
    // Every grade row names a post that has a name and a salary scale, with a
    // rate the main window's grade check accepts.
    QCOMPARE(count(QStringLiteral(
                 "SELECT count(*) FROM tbl_GradeScale g WHERE nGradeScale > 0 "
                 "AND EXISTS (SELECT 1 FROM tbl_PostNames p WHERE p.tPostName = g.tPost) "
                 "AND EXISTS (SELECT 1 FROM tbl_SalaryScale s WHERE s.tPost = g.tPost "
                 "AND s.nSalaryScale > 0)")),
             12);
    // A print-options row inserted with fewer columns leaves the others unticked, not Null.
    testDb().execute(QStringLiteral("INSERT INTO tbl_DefaultPrint (KasamSapati) VALUES (1)"));
    QCOMPARE(
        testDb().scalar(QStringLiteral("SELECT nNirbrittibharan FROM tbl_DefaultPrint")).toInt(),
        0);
    // A new setting row that names only its key gets DEFAULTVALUE 0, read back through toInt.
    testDb().execute(
        QStringLiteral("INSERT INTO tbl_DefaultValue (SIRSHAK) VALUES ('KHALICOUNT')"));
    QCOMPARE(testDb()
                 .scalar(QStringLiteral(
                     "SELECT DEFAULTVALUE FROM tbl_DefaultValue WHERE SIRSHAK='KHALICOUNT'"))
                 .toInt(),
             0);
}

// Writes identical rows twice into tables that declare no keys and expects both copies to stay.
// The user table is written twice as well and only has to accept the second insert.
void TestSchema::shippedTablesDeclareNoKeys() {
    TestEnv env;
    // Duplicates rest on the writers' checks, so the tables themselves accept them.
    for (int i = 0; i < 2; ++i) {
        testDb().execute(QStringLiteral("INSERT INTO tbl_PageSumNumber VALUES ('PF', 20)"));
        testDb().execute(QStringLiteral("INSERT INTO tbl_StaffInformation (nId) VALUES (7)"));
        testDb().execute(QStringLiteral("INSERT INTO tbl_User VALUES ('a', 'b')"));
    }
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_PageSumNumber")), 2);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_StaffInformation")), 2);
    // The scale tables number new rows themselves.
    testDb().execute(
        QStringLiteral("INSERT INTO tbl_SalaryScale (tPost, nSalaryScale) VALUES ('q', 1)"));
    // count() returns the first field, so this reads the new row's nId. The scale table numbers it
    // 13 without being given one.
    QCOMPARE(count(QStringLiteral("SELECT nId FROM tbl_SalaryScale WHERE tPost='q'")), 13);
}

// Each row names upgrade lists that run together. The last row runs the staff lists before the
// main window's, and that order must also settle after one pass.
void TestSchema::listsRunTwiceChangeNothing_data() {
    QTest::addColumn<QString>("lists");
    QTest::newRow("main window") << "A";
    QTest::newRow("staff form") << "B1 B2";
    QTest::newRow("office form") << "C";
    QTest::newRow("insurance schedule") << "D";
    QTest::newRow("staff register before the login") << "B1 B2 A C D";
}

void TestSchema::listsRunTwiceChangeNothing() {
    QFETCH(QString, lists);
    TestEnv env;
    // A staff row gives the lists existing data to correct, so the check covers row updates as
    // well as added columns.
    testDb().execute(QStringLiteral("INSERT INTO tbl_StaffInformation (nId, tName, tPost) "
                                    "VALUES (1, 'x', 'vf=h')"));
    runLists(lists);
    // Only the second pass must change nothing. The first may add columns and rows, and dump then
    // compares definitions and every row.
    const QStringList first = dump();
    runLists(lists);
    QCOMPARE(dump(), first);
}

// Runs every list, some twice and in mixed order. It then checks that the base columns still sit
// where they started and that appended columns carry their defaults.
void TestSchema::staffColumnsByPositionAfterEveryList() {
    TestEnv env;
    runLists(QStringLiteral("A B1 B2 C D A B1 B2"));
    testDb().execute(QStringLiteral("INSERT INTO tbl_StaffInformation (nId, tName, tEngName, "
                                    "nSthaniyaBhatta, skaj) VALUES (1, 'x', 'Ram', 500, '0')"));
    // Positions count from 0, the first column.
    ResultSet rs = testDb().query(QStringLiteral("SELECT * FROM tbl_StaffInformation"));
    // Position 17 is tEngName and 27 is nSthaniyaBhatta in the shipped layout, so these reads show
    // that the lists only append columns.
    QCOMPARE(rs.text(17), QStringLiteral("Ram"));
    QCOMPARE(rs.field(27).toDouble(), 500.0);
    // Columns left out of the insert take their declared defaults: 1 for nContribution and nBima,
    // 0 for atiriktadays, and none, hence NULL, for nSawariNibash.
    QCOMPARE(rs.field(QStringLiteral("nContribution")).toDouble(), 1.0);
    QCOMPARE(rs.field(QStringLiteral("nBima")).toDouble(), 1.0);
    QCOMPARE(rs.field(QStringLiteral("atiriktadays")).toDouble(), 0.0);
    QVERIFY(rs.isNull(QStringLiteral("nSawariNibash")));

    // Widths after all lists: staff 64, which is 34 appended to the 30 base columns; salary
    // records 38; tax details 65; office 15.
    QCOMPARE(columnsOf(QStringLiteral("tbl_StaffInformation")).size(), 64);
    QCOMPARE(columnsOf(QStringLiteral("tbl_SalaryRecord")).size(), 38);
    QCOMPARE(columnsOf(QStringLiteral("tbl_TaxDetail")).size(), 65);
    QCOMPARE(columnsOf(QStringLiteral("tblAccountantInfo")).size(), 15);
    QCOMPARE(columnsOf(QStringLiteral("tbl_RationInformation")),
             (QStringList{"compcode", "place", "vmonth", "vyear", "rationdaily", "rationday",
                          "pfnumber"}));
    QCOMPARE(columnsOf(QStringLiteral("tbl_RahatMaster")), (QStringList{"rank", "donationamt"}));
    // rationdays defaults to 365 when a tax row is inserted with only its PFNumber.
    testDb().execute(QStringLiteral("INSERT INTO tbl_TaxDetail (PFNumber) VALUES ('5')"));
    QCOMPARE(testDb().scalar(QStringLiteral("SELECT rationdays FROM tbl_TaxDetail")).toDouble(),
             365.0);
}

// Runs the main window and staff lists, which seed the ration and relief tables, then checks
// counts, first and last rows and chosen amounts.
void TestSchema::seedPlacesAndRelief() {
    TestEnv env;
    runLists(QStringLiteral("A B1 B2"));
    // 96 ration rows, 3 of them with a zero amount. The first row by rowid is NILAMBAN and the
    // last is ADHYAN KAJ, so the insert order is fixed as well.
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_RationMaster")), 96);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_RationMaster WHERE rationamt = 0")), 3);
    QCOMPARE(testDb()
                 .scalar(QStringLiteral("SELECT district FROM tbl_RationMaster ORDER BY rowid"))
                 .toString(),
             QStringLiteral("NILAMBAN"));
    QCOMPARE(testDb()
                 .scalar(QStringLiteral("SELECT district FROM tbl_RationMaster "
                                        "ORDER BY rowid DESC"))
                 .toString(),
             QStringLiteral("ADHYAN KAJ"));
    const QString rate = QStringLiteral("SELECT rationamt FROM tbl_RationMaster WHERE district=?");
    QCOMPARE(testDb().scalar(rate, {QStringLiteral("BAGLUNG, MATHILLO BHEG")}).toDouble(), 260.0);
    QCOMPARE(testDb().scalar(rate, {QStringLiteral("DHADING,MATHILLO BHEG")}).toDouble(), 463.0);
    QCOMPARE(testDb().scalar(rate, {QStringLiteral("HUMLA, MATHILLO BHEG")}).toDouble(), 751.0);
    QCOMPARE(testDb().scalar(rate, {QStringLiteral("KATHMANDU")}).toDouble(), 175.0);
    // No seeded row fills districtnep.
    QVERIFY(testDb()
                .scalar(QStringLiteral("SELECT count(*) FROM tbl_RationMaster WHERE "
                                       "districtnep IS NOT NULL"))
                .toInt() == 0);

    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_RahatMaster")), 14);
    const QString relief = QStringLiteral("SELECT donationamt FROM tbl_RahatMaster WHERE rank=?");
    QCOMPARE(testDb().scalar(relief, {QStringLiteral(";o;")}).toDouble(), 865.0); // 835 corrected
    QCOMPARE(testDb().scalar(relief, {QStringLiteral("vtdjg")}).toDouble(), 1377.0);
    QCOMPARE(testDb().scalar(relief, {QStringLiteral("vf=d=lg=")}).toDouble(), 20565.0);

    // A second seeding adds nothing and keeps what the user changed.
    testDb().execute(QStringLiteral("UPDATE tbl_RationMaster SET rationamt = 200 "
                                    "WHERE district = 'KATHMANDU'"));
    testDb().execute(
        QStringLiteral("UPDATE tbl_RahatMaster SET donationamt = 900 WHERE rank = 'vf=h'"));
    // Seeding again must neither duplicate rows nor overwrite the two edited amounts, 200 and 900.
    runLists(QStringLiteral("A B1 B2"));
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_RationMaster")), 96);
    QCOMPARE(testDb().scalar(rate, {QStringLiteral("KATHMANDU")}).toDouble(), 200.0);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_RahatMaster")), 14);
    // 900 is left alone; the corrections test below shows the amount 835 on this rank being
    // rewritten to 865.
    QCOMPARE(testDb().scalar(relief, {QStringLiteral("vf=h")}).toDouble(), 900.0);
}

// Each row damages data after a full run, then runs one list and reads the repaired value as text.
// The columns are setup, list, check query and expected text.
void TestSchema::correctionsReappliedEveryRun_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("lists");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("expected");
    // The row with skaj '2' is removed and the row with '1' is kept, so only nId 9 is left. CAST
    // makes the id print as 9 whatever its stored type.
    QTest::newRow("staff come in on deputation are deleted")
        << "INSERT INTO tbl_StaffInformation (nId, skaj) VALUES (8, '2'), (9, '1')"
        << "A"
        << "SELECT group_concat(CAST(nId AS INTEGER)) FROM tbl_StaffInformation"
        << "9";
    // A BimaNo of 100 is reset to 0, while 99 is kept.
    QTest::newRow("long incentive percent reset")
        << "INSERT INTO tbl_StaffInformation (nId, BimaNo) VALUES (1, '100'), (2, '99')"
        << "B1"
        << "SELECT group_concat(BimaNo, ' ') FROM tbl_StaffInformation"
        << "0 99";
    QTest::newRow("grade count of row 5 restored")
        << "UPDATE tbl_GradeScale SET nGradeMax = 3 WHERE nId = 5"
        << "B2"
        << "SELECT nGradeMax FROM tbl_GradeScale WHERE nId = 5"
        << "7";
    QTest::newRow("relief of 835 becomes 865")
        << "UPDATE tbl_RahatMaster SET donationamt = 835 WHERE rank = 'vf=h'"
        << "B2"
        << "SELECT donationamt FROM tbl_RahatMaster WHERE rank = 'vf=h'"
        << "865";
}

void TestSchema::correctionsReappliedEveryRun() {
    QFETCH(QString, setup);
    QFETCH(QString, lists);
    QFETCH(QString, check);
    QFETCH(QString, expected);
    TestEnv env;
    // The full run first brings the schema to its final shape, so setup can name columns such as
    // skaj and nGradeMax that the lists add.
    runLists(QStringLiteral("A B1 B2 C D"));
    testDb().execute(setup);
    runLists(lists);
    ResultSet rs = testDb().query(check);
    QCOMPARE(rs.text(0), expected);
}

// Checks post additions from the main window's list. These are eight posts from id 15 on, the
// English name of post 15 taken from Settings, a scale-only post that gains its name row, and
// renamed staff titles.
void TestSchema::newPostsAndRenames() {
    TestEnv env;
    // Settings supplies the English name that post 15 receives, here Senior Officer.
    Settings::setValue(SchemaUpgrade::EngTitle15, QStringLiteral("Senior Officer"));
    // Present in the scale table only: gets its name row, keeps its scale.
    testDb().execute(QStringLiteral("INSERT INTO tbl_SalaryScale (tPost, nSalaryScale) "
                                    "VALUES ('vf=j=x', 99999)"));
    testDb().execute(QStringLiteral("INSERT INTO tbl_StaffInformation (nId, tPost) VALUES "
                                    "(1, 'vf=k'), (2, 'vf=k='), (3, 'vf=h='), (4, 'vf=sf=;')"));
    runLists(QStringLiteral("A"));
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_PostNames WHERE nPostId >= 15")), 8);
    QCOMPARE(testDb()
                 .scalar(QStringLiteral("SELECT tEngPostName FROM tbl_PostNames WHERE nPostId=15"))
                 .toString(),
             QStringLiteral("Senior Officer"));
    // Post 22 gets the English name ZUV 5, with no setting given for it in this test.
    QCOMPARE(testDb()
                 .scalar(QStringLiteral("SELECT tEngPostName FROM tbl_PostNames WHERE nPostId=22"))
                 .toString(),
             QStringLiteral("ZUV 5"));
    QCOMPARE(testDb()
                 .scalar(QStringLiteral(
                     "SELECT group_concat(CAST(nSalaryScale AS INTEGER)) FROM tbl_SalaryScale "
                     "WHERE tPost='vf=j=x'"))
                 .toString(),
             QStringLiteral("99999"));
    // Rows 1, 2 and 4 end with the same new title, and row 3 loses its trailing '='.
    QCOMPARE(testDb()
                 .scalar(QStringLiteral("SELECT group_concat(tPost, ' ') FROM "
                                        "tbl_StaffInformation ORDER BY nId"))
                 .toString(),
             QStringLiteral("vf=sf=;= vf=sf=;= vf=h vf=sf=;="));

    // The grade rows wait for the grade-count column that the staff register adds.
    const QString newGrades =
        QStringLiteral("SELECT count(*) FROM tbl_GradeScale WHERE tPost LIKE 'vf=sf=;= _' "
                       "OR tPost IN ('vf=j=gf=lg', 'vf=j=x', 'vf=;=x')");
    QCOMPARE(count(newGrades), 0);
    // After the staff lists add the grade-count column, the next main-window run adds the eight
    // grade rows. The post 'vf=sf=;= 3' gets a grade count of 20.
    runLists(QStringLiteral("B1 B2 A"));
    QCOMPARE(count(newGrades), 8);
    QCOMPARE(testDb()
                 .scalar(QStringLiteral("SELECT nGradeMax FROM tbl_GradeScale "
                                        "WHERE tPost='vf=sf=;= 3'"))
                 .toDouble(),
             20.0);
}

// Checks the key that the main window's list gives the ration information table, and its length
// check on text.
void TestSchema::rationInformationKey() {
    TestEnv env;
    runLists(QStringLiteral("A"));
    const QString insert = QStringLiteral(
        "INSERT INTO tbl_RationInformation VALUES (?, ?, '04', '2076', 175, 10, '9')");
    // The first two rows differ only in place, so both are accepted. The third repeats the second
    // and is refused.
    testDb().execute(insert, {QStringLiteral("123"), QStringLiteral("KATHMANDU")});
    testDb().execute(insert, {QStringLiteral("123"), QStringLiteral("HUMLA")});
    QVERIFY_THROWS_EXCEPTION(
        DbError, testDb().execute(insert, {QStringLiteral("123"), QStringLiteral("HUMLA")}));
    // Text longer than its declared length is refused, as the old engine did.
    QVERIFY_THROWS_EXCEPTION(
        DbError, testDb().execute(insert, {QStringLiteral("12345678901"), QStringLiteral("DOTI")}));
    // Neither refused insert left a row behind.
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_RationInformation")), 2);
}

// Breaks tables that a list relies on and checks that the list carries on past the failing
// statements.
void TestSchema::failingStatementIsSkipped() {
    TestEnv env;
    // Without tbl_PostNames the post statements fail, yet the scale row for 'vf=j=x' and the 96
    // ration rows still appear.
    testDb().execute(QStringLiteral("DROP TABLE tbl_PostNames"));
    runLists(QStringLiteral("A"));
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_SalaryScale WHERE tPost='vf=j=x'")), 1);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_RationMaster")), 96);

    // With tbl_GradeScale gone and two staff rows present, the staff list must still add columns,
    // seed relief and create tbl_TaxDetail.
    testDb().execute(QStringLiteral("DROP TABLE tbl_GradeScale"));
    testDb().execute(QStringLiteral("INSERT INTO tbl_StaffInformation (nId) VALUES (1), (2)"));
    // A result set left open by the register's load does not stop the additions.
    ResultSet open = testDb().query(QStringLiteral("SELECT * FROM tbl_StaffInformation"));
    QVERIFY(!open.eof());
    runLists(QStringLiteral("B2"));
    QVERIFY(testDb().columnExists(QStringLiteral("tbl_StaffInformation"),
                                  QStringLiteral("homeloanbookno")));
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_RahatMaster")), 14);
    QVERIFY(testDb().tableExists(QStringLiteral("tbl_TaxDetail")));
}

void TestSchema::repairsFireOnTheirErrorNumbers() {
    TestEnv env;
    // Refresh Data on a file without the pay-row table.
    const DbError missing = failureOf(QStringLiteral("DELETE FROM tbl_SalaryRecord"));
    QVERIFY(!SchemaUpgrade::RepairDeputationColumn(testDb(), missing));
    QVERIFY(!testDb().columnExists(QStringLiteral("tbl_StaffInformation"), QStringLiteral("skaj")));
    QVERIFY(SchemaUpgrade::RepairSalaryRecordTable(testDb(), missing));
    QStringList cols = columnsOf(QStringLiteral("tbl_SalaryRecord"));
    QCOMPARE(cols.size(), 29);
    QCOMPARE(cols.last(), QStringLiteral("dtrange"));
    // Repeating it with the table in place fails quietly and changes nothing.
    QVERIFY(SchemaUpgrade::RepairSalaryRecordTable(testDb(), missing));
    QCOMPARE(columnsOf(QStringLiteral("tbl_SalaryRecord")), cols);
    // The staff list then widens the table to 38 by appending from position 29 on, starting with
    // kalsanchayakosh.
    runLists(QStringLiteral("B2"));
    cols = columnsOf(QStringLiteral("tbl_SalaryRecord"));
    QCOMPARE(cols.size(), 38);
    QCOMPARE(cols.at(29), QStringLiteral("kalsanchayakosh"));

    // The save of a new record names a column the table lacks.
    TestEnv fresh;
    // In the new environment, naming a missing column gives another error number. The salary and
    // tax-setting repairs decline it and create nothing. The deputation repair accepts it, both
    // times, and adds skaj, after which the same insert succeeds.
    const DbError badInsert =
        failureOf(QStringLiteral("INSERT INTO tbl_StaffInformation (nId, skaj) VALUES (1, '0')"));
    QVERIFY(!SchemaUpgrade::RepairSalaryRecordTable(testDb(), badInsert));
    QVERIFY(!SchemaUpgrade::CreateTaxSettingTable(testDb(), badInsert));
    QVERIFY(!testDb().tableExists(QStringLiteral("tbl_SalaryRecord")));
    QVERIFY(!testDb().tableExists(QStringLiteral("tbl_TaxSetting")));
    QVERIFY(SchemaUpgrade::RepairDeputationColumn(testDb(), badInsert));
    QVERIFY(SchemaUpgrade::RepairDeputationColumn(testDb(), badInsert));
    testDb().execute(
        QStringLiteral("INSERT INTO tbl_StaffInformation (nId, skaj) VALUES (1, '0')"));

    // A failure of the program's own work repairs nothing, whatever its number.
    TestEnv other;
    // The number alone is not enough: NoSuchTable here and SQLITE_BUSY below sit in ProgramError
    // values, and neither a repair nor isLockRefusal reacts to them.
    const ProgramError notTheDatabase(DbError::NoSuchTable, QStringLiteral("Overflow"));
    QVERIFY(!SchemaUpgrade::RepairSalaryRecordTable(testDb(), notTheDatabase));
    QVERIFY(!SchemaUpgrade::CreateTaxSettingTable(testDb(), notTheDatabase));
    QVERIFY(!testDb().tableExists(QStringLiteral("tbl_SalaryRecord")));
    QVERIFY(!Db::isLockRefusal(ProgramError(QStringLiteral("busy"), SQLITE_BUSY)));
}

// Checks that the tax-setting repair creates the table with 22 columns and one default row, and
// adds no row on later calls.
void TestSchema::taxSettingIsCreatedOnceWithOneRow() {
    TestEnv env;
    const DbError missing = failureOf(QStringLiteral("SELECT * FROM tbl_TaxSetting"));
    QVERIFY(SchemaUpgrade::CreateTaxSettingTable(testDb(), missing));
    ResultSet rs = testDb().query(QStringLiteral("SELECT * FROM tbl_TaxSetting"));
    QCOMPARE(rs.columnCount(), 22);
    // Positions count from 0, so column 19 is MarriedLevel2Percentage with the default 10, and the
    // last column, 21, holds 30.
    QCOMPARE(rs.columnName(19), QStringLiteral("MarriedLevel2Percentage"));
    QCOMPARE(rs.field(0).toDouble(), 350000.0);
    QCOMPARE(rs.field(6).toDouble(), 2000000.0);
    QCOMPARE(rs.field(11).toDouble(), 400000.0);
    QCOMPARE(rs.field(19).toDouble(), 10.0);
    QCOMPARE(rs.field(21).toDouble(), 30.0);
    rs.close();

    // A missing table reported for some other table: this one exists, gets no second row.
    QVERIFY(SchemaUpgrade::CreateTaxSettingTable(testDb(), missing));
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_TaxSetting")), 1);
    // An empty table is no failure and is not refilled.
    testDb().execute(QStringLiteral("DELETE FROM tbl_TaxSetting"));
    QVERIFY(SchemaUpgrade::CreateTaxSettingTable(testDb(), missing));
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_TaxSetting")), 0);
}

// Runs the login list alone and checks three things. It must leave every window's columns and the
// tax slabs in place, settle after one more run, and leave emptied slabs empty.
void TestSchema::loginMakesWhatEveryWindowNeeds() {
    TestEnv env;
    SchemaUpgrade::RunLoginUpgrade(testDb());
    // The columns of every window's list, whichever window is opened first.
    for (const auto& [table, column] : {std::pair{"tbl_StaffInformation", "officialno"},
                                        {"tbl_StaffInformation", "homeloanbookno"},
                                        {"tbl_StaffInformation", "nTFPercentTaxDays"},
                                        {"tbl_StaffInformation", "nTFPercentTaxOwnDays"},
                                        {"tbl_StaffInformation", "BimaNo"},
                                        {"tblAccountantInfo", "tSabadhikBimaCode"},
                                        {"tbl_TaxDetail", "BoolMahila"}})
        QVERIFY2(testDb().columnExists(QLatin1String(table), QLatin1String(column)), column);
    // The tax slabs with their default row, so the calculator's first press
    // on a new installation computes.
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_TaxSetting")), 1);
    QCOMPARE(
        testDb().scalar(QStringLiteral("SELECT SingleLevel1Amount FROM tbl_TaxSetting")).toDouble(),
        350000.0);
    QCOMPARE(testDb()
                 .scalar(QStringLiteral("SELECT MarriedLevel4Percentage FROM tbl_TaxSetting"))
                 .toDouble(),
             30.0);

    // The new posts' grade rows wait for the column the staff register's list
    // adds after them, so the second login finds its work done.
    SchemaUpgrade::RunLoginUpgrade(testDb());
    // Snapshot after the second login; the third login must match it exactly.
    const QStringList second = dump();
    SchemaUpgrade::RunLoginUpgrade(testDb());
    QCOMPARE(dump(), second);
    // Slabs the office has emptied are not filled again behind its back.
    testDb().execute(QStringLiteral("DELETE FROM tbl_TaxSetting"));
    SchemaUpgrade::RunLoginUpgrade(testDb());
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_TaxSetting")), 0);
}

// An existing file whose salary records were stored without the month index
// gets it at the next login, keeps its records, and a second run changes
// nothing; the month's delete and the record lookup then search the index.
void TestSchema::salaryRecordsIndexedByMonth() {
    TestEnv env;
    // Builds an older salary table by hand, with only the two columns the month delete and lookup
    // filter on and one record for month 208103.
    testDb().execute(QStringLiteral("CREATE TABLE tbl_SalaryRecord (pfnumber TEXT COLLATE NOCASE, "
                                    "dtrange TEXT COLLATE NOCASE)"));
    testDb().execute(QStringLiteral("INSERT INTO tbl_SalaryRecord VALUES ('7', '208103')"));
    // Counts indexes on tbl_SalaryRecord through sqlite_master, where each index is listed with
    // type 'index'.
    auto indexes = [] {
        return count(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' "
                                    "AND tbl_name = 'tbl_SalaryRecord'"));
    };
    QCOMPARE(indexes(), 0);
    runLists(QStringLiteral("A"));
    QCOMPARE(indexes(), 1);
    // Running the lists again must not add a second index, and the record must still be found by
    // its month.
    runLists(QStringLiteral("A B1 B2"));
    QCOMPARE(indexes(), 1);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_SalaryRecord WHERE dtrange = ?"),
                   {QStringLiteral("208103")}),
             1);
    for (const QString& sql :
         {QStringLiteral("DELETE FROM tbl_SalaryRecord WHERE dtrange = ?"),
          QStringLiteral("SELECT * FROM tbl_SalaryRecord WHERE dtrange = ? AND pfnumber = ?")}) {
        QStringList plan;
        // EXPLAIN QUERY PLAN returns one row per plan step, with its text in the detail column.
        // The statement with one '?' gets the month; the other gets the month and pfnumber '7'.
        for (ResultSet rs =
                 testDb().query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql,
                                sql.count(QLatin1Char('?')) == 1
                                    ? QVariantList{QStringLiteral("208103")}
                                    : QVariantList{QStringLiteral("208103"), QStringLiteral("7")});
             !rs.eof(); rs.next())
            plan << rs.text(QStringLiteral("detail"));
        // A step that searches through an index mentions INDEX in its detail, so a plan without
        // the word would mean a full scan.
        QVERIFY2(plan.join(QLatin1Char(' ')).contains(QLatin1String("INDEX")), qPrintable(sql));
    }
}

// Builds a main that runs every slot under a QCoreApplication with no GUI. The .moc include
// supplies the meta-object code for the Q_OBJECT class defined in this file.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
