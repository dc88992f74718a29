/*
 * Exercises the staff register's save, change, blank, delete and reorder commands, and the form
 * rules that recalculate pay boxes as fields are typed, all against one shared test database. A
 * Fixture ties a MapStaffEntry to StaffFormRules and a StaffFormState, so typing through setText
 * or setCheckValue runs the rules, and choose copies a register row into the form the way a grid
 * click does. initTestCase builds the database and its lookup lists once; init opens a transaction
 * and cleanup rolls it back, so each test starts from those lists with an empty staff table. The
 * data-driven tests pair typed field maps with the exact single message the command must show, and
 * check what reached the table through raw column reads.
 */
#include "FileSizeLimit.h"
#include "MapStaffEntry.h"
#include "ReadOnlyOpen.h"
#include "TestEnv.h"
#include "platform/GridSearch.h"
#include "platform/NumberText.h"
#include "platform/PasswordHash.h"
#include "platform/ProgramError.h"
#include "platform/Settings.h"

#include "platform/Db.h"
#include "platform/Settings.h"
#include "salary/MonthOptions.h"
#include "salary/PayRun.h"
#include "staff/StaffCommands.h"
#include "staff/StaffFormRules.h"
#include "staff/StaffFormState.h"
#include "staff/StaffRecalc.h"
#include "staff/StaffRegister.h"
#include "staff/StaffStore.h"
#include "store/Schema.h"
#include "store/StoredForms.h"

#include <QtTest>

using F = StaffField;
using C = StaffCheck;

namespace {

// initTestCase lists this post under post id 40 and gives it a salary scale and a grade scale, so
// records carrying it pass the post check and the post rule can fill the salary from it.
const QString kPost = QStringLiteral("k|=lg=");       // scale 30000, grade rate 1000
// Has no row in any list, so salaryBoxEntered on it reports that no scale is fixed and leaves the
// salary box as it was.
const QString kNoScalePost = QStringLiteral("vf=l;"); // a post name without a scale
// Inserted as department 1 in tbl_Dept; a save or change passes the department check only for a
// listed name such as this one.
const QString kBranch = QStringLiteral("k|zf;g");

// The fields the tables below name.
F fieldNamed(const QString& name) {
    // Built once, on the first call; the short keys are the ones the data tables use. A key not in
    // the map gives a value-initialised StaffField, because QHash::value returns a default value
    // for a missing key.
    static const QHash<QString, F> map = {
        {"name", F::Name},
        {"eng", F::EngName},
        {"sanket", F::SanketNo},
        {"pf", F::PersonalNo},
        {"code", F::ComputerCode},
        {"post", F::Post},
        {"dept", F::Dept},
        {"sy", F::StartYear},
        {"sm", F::StartMonth},
        {"sd", F::StartDay},
        {"jy", F::JoinYear},
        {"jm", F::JoinMonth},
        {"jd", F::JoinDay},
        {"place", F::Place},
        {"awas", F::Awas},
        {"salary", F::SalaryScale},
        {"days", F::Days},
        {"percent", F::NaLaPercentage},
        {"official", F::OfficialNo},
        {"ration", F::RationDays},
        {"tax", F::ParishramikKar},
        {"home", F::Home},
        {"gradecount", F::GradeCount},
        {"taxdays", F::OnePercentDays},
        {"taxdays15", F::FifteenPercentDays},
        {"rationamt", F::RationAmt},
        {"special", F::SpecialLoan},
        {"onetax", F::OnePercentTax},
    };
    return map.value(name);
}

// Reads one column of one staff record straight from the table, bypassing the register's display
// formatting, so tests see the raw stored type and text. The column name is spliced into the SQL
// text, so only fixed column names are passed; the id is bound as a parameter.
QVariant stored(const QString& column, double id) {
    return testDb().scalar(
        QStringLiteral("SELECT %1 FROM tbl_StaffInformation WHERE nId = ?").arg(column), {id});
}

// Counts every staff record, so a refused save can be shown to have inserted nothing.
int staffCount() {
    return testDb().scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_StaffInformation")).toInt();
}

// Builds an INSERT with one placeholder per map entry. Names, placeholders and values are appended
// in the same iteration, so they stay aligned; columns the map does not give are left to the
// table's defaults.
void insertStaff(const QVariantMap& values) {
    QStringList names;
    QStringList marks;
    QVariantList params;
    for (auto it = values.begin(); it != values.end(); ++it) {
        names << it.key();
        marks << QStringLiteral("?");
        params << it.value();
    }
    testDb().execute(QStringLiteral("INSERT INTO tbl_StaffInformation (%1) VALUES (%2)")
                         .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                     params);
}

// Writes the stored setting the proration rules read: 1 for the 30-day rule, 0 for the daily rate
// worked out over 365 days, as the rows of dayProrationFromTheList_data trace. The change is
// rolled back with the test's transaction.
void setThirtyDayRule(bool on) {
    testDb().execute(QStringLiteral("UPDATE tbl_DefaultValue SET DEFAULTVALUE = ? "
                                    "WHERE SIRSHAK = 'THIRTYDAYSRULE'"),
                     {on ? 1 : 0});
}

// The entry fields wired to the rules, on the test's register (see init()).
struct Fixture {
    MapStaffEntry e;
    StaffFormState state;
    // Declared after e and state because members are built in declaration order and the rules take
    // both by reference at construction.
    StaffFormRules rules{e, state, testDb()};

    Fixture() {
        // Hooks the rules into the entry so typed changes run them; preset fills a box without the
        // rules reacting, which is why tests call salaryBoxEntered by hand after presetting the
        // post.
        e.rules = &rules;
        // The form starts on the next free id, as the window does when it opens on the current
        // table.
        loadWindow();
    }

    // nextStaffId reads the table when called, so tests call this again after inserting rows and
    // before typing a record or choosing one.
    void loadWindow() { state.load(StaffStore::nextStaffId(testDb())); }

    // A complete new record as typed, before any rule runs.
    void typeRecord(const QString& name, const QString& eng, const QString& pf,
                    const QString& sanket) {
        // The name, numbers, department and dates are preset so no rule fires on them; only the
        // post and the salary are typed.
        e.preset(F::Name, name);
        e.preset(F::EngName, eng);
        e.preset(F::PersonalNo, pf);
        e.preset(F::SanketNo, sanket);
        // Through their rules: the post gives the salary it stands for.
        e.setText(F::Post, kPost);
        e.preset(F::Dept, kBranch);
        // Promotion date 2075/04/01 and enrolment date 2070/01/15, both inside the 2000 to 2083
        // range the checks accept; the refusal messages quote these parts whenever a row changes
        // only one of them.
        e.preset(F::StartYear, QStringLiteral("2075"));
        e.preset(F::StartMonth, QStringLiteral("04"));
        e.preset(F::StartDay, QStringLiteral("01"));
        e.preset(F::JoinYear, QStringLiteral("2070"));
        e.preset(F::JoinMonth, QStringLiteral("01"));
        e.preset(F::JoinDay, QStringLiteral("15"));
        // Typed after the post, through its rule, with the same 30000 the post's scale gives, so
        // the salary box and everything worked out from it agree.
        e.setText(F::SalaryScale, QStringLiteral("30000"));
    }

    QStringList registerRow(double id) {
        // Looks the id up by the text QString::number gives, so an id of 7.0 matches the cell "7";
        // returns an empty list when no row matches.
        const QVector<QStringList> rows = StaffRegister::load(testDb());
        for (const QStringList& r : rows)
            if (r.at(StaffRegister::ColId) == QString::number(id))
                return r;
        return {};
    }

    // The grid click on the record with this id.
    void choose(double id) {
        // The register is reloaded on each call, so a choose after an insert or a save sees the
        // new rows.
        const QVector<QStringList> rows = StaffRegister::load(testDb());
        // Rows are passed with their 1-based grid position, i + 1, which is what dblSelectedRow
        // then holds; an id with no row copies nothing and leaves the form as it was.
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].at(StaffRegister::ColId) == QString::number(id))
                rules.copyRow(rows[i], i + 1);
    }
};

// An employee already in the register: id 1, PF 1001, code 555, sanket "S-1".
void insertHari() {
    // Its provident-fund number, computer code and sanket number are the values the duplicate rows
    // of saveChecks_data collide with; the Nepali name holds the marker the register shows as an
    // apostrophe.
    insertStaff({{"nId", 1},
                 {"nOrder", 1},
                 {"tName", "hari@#$s"},
                 {"tEngName", "Hari"},
                 {"nPersonalNumber", 1001},
                 {"Computer_Code", 555},
                 {"tSanketNo", "S-1"},
                 {"tPost", kPost},
                 {"tDept", kBranch}});
}

// A second employee, Gopal (id 2), with his promotion date and whatever else
// the test gives.
void insertGopal(const QVariantMap& more) {
    // Order 6 places this record after the id-1 record in the register; the start date and days
    // make it a complete record that a change accepts once the form is filled from it.
    QVariantMap values{{"nId", 2},
                       {"nOrder", 6},
                       {"tName", "gog"},
                       {"tEngName", "Gopal"},
                       {"tPost", kPost},
                       {"tDept", kBranch},
                       {"dStartDate", "2075.04.01"},
                       {"nDays", 30}};
    // Entries in more replace these defaults as well as add columns, since QVariantMap assignment
    // overwrites an existing key.
    for (auto it = more.begin(); it != more.end(); ++it)
        values[it.key()] = it.value();
    insertStaff(values);
}

} // namespace

// One database for the whole run, with its lists, one office with a daily
// ration rate of 150 and a post of scale 30000 and grade rate 1000; each test
// runs inside a transaction that is rolled back after it.
class TestStaffCore : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> m_env;

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void registerLoadsInOrder();
    void registerLoadsBeforeTheStaffUpgrade();
    void prefixSearch_data();
    void prefixSearch();
    void saveChecks_data();
    void saveOnAReadOnlyFileOrAFullDisk_data();
    void saveOnAReadOnlyFileOrAFullDisk();
    void saveChecks();
    void saveStoresEachColumn();
    void changeChecks_data();
    void changeChecks();
    void changeRewritesTheChosenRecord();
    void datesAreStoredPadded_data();
    void datesAreStoredPadded();
    void amountsAtTheLimitSaveAgain_data();
    void amountsAtTheLimitSaveAgain();
    void typedBoxRefusalsNameTheBox_data();
    void typedBoxRefusalsNameTheBox();
    void refusedEntriesLeaveThePayRun_data();
    void refusedEntriesLeaveThePayRun();
    void nothingChosenWritesNothing();
    void blankKeepsPostAndPlace();
    void deleteAsksThePermissionPassword_data();
    void deleteAsksThePermissionPassword();
    void anOfficeSetsItsOwnPermissionPassword();
    void setOrderIsAllOrNothing();
    void dayProrationFromTheList_data();
    void dayProrationFromTheList();
    void typedGradesAreFullMonthGrades_data();
    void typedGradesAreFullMonthGrades();
    void membershipBoxes();
    void deputationAndPlaces();
    void postScaleAndGradeCount();
    void rowCopy_data();
    void rowCopy();
    void rowCopyOfTheEmptyRowFails();
    void editsAfterTheCopyStillRecalculate();
    void changeKeepsARateLeftToTheOffice_data();
    void changeKeepsARateLeftToTheOffice();
};

void TestStaffCore::initTestCase() {
    // One environment for the whole run; it owns the database testDb returns.
    m_env = std::make_unique<TestEnv>();
    // The upgrades run before any insert, so the staff table and the lists have every column the
    // commands and the inserts below use.
    m_env->upgradeAll();
    Db& d = testDb();
    // Department 2 is stored with the marker, so the register test can check it shows as an
    // apostrophe.
    d.execute(QStringLiteral("INSERT INTO tbl_Dept (nDeptId, tDept) VALUES (1, ?), (2, ?)"),
              {kBranch, QStringLiteral("ca@#$b")});
    // The office's ration rate of 150 is the rate the rules fall back to for a record without one
    // of its own, as rowCopy and deputationAndPlaces show.
    d.execute(QStringLiteral("INSERT INTO tblAccountantInfo (tOfficeCode, tEngOfficeName, "
                             "tRasanScale) VALUES ('123', 'Test Office', '150')"));
    d.execute(QStringLiteral("INSERT INTO tbl_PostNames (tPostName, nPostId) VALUES (?, 40)"),
              {kPost});
    d.execute(QStringLiteral("INSERT INTO tbl_SalaryScale (tPost, nSalaryScale) VALUES (?, 30000)"),
              {kPost});
    d.execute(QStringLiteral("INSERT INTO tbl_GradeScale (tPost, nGradeScale) VALUES (?, 1000)"),
              {kPost});
}

void TestStaffCore::init() {
    // Every test body runs inside this transaction. A test that must end it, as the read-only save
    // does, opens one again before returning, so cleanup always has a transaction to roll back.
    testDb().begin();
}

void TestStaffCore::cleanup() {
    // Undoes every insert, update and setting change the test made in the database, leaving only
    // the lists initTestCase wrote.
    testDb().rollback();
}

void TestStaffCore::registerLoadsInOrder() {
    Fixture f;
    // An empty table gives no rows; the first id is then 1 and the first order text 1.
    QVERIFY(StaffRegister::load(testDb()).isEmpty());
    QCOMPARE(StaffStore::nextStaffId(testDb()), 1.0);
    QCOMPARE(StaffStore::nextOrderText(testDb()), QStringLiteral("1"));

    insertStaff({{"nId", 1},
                 {"nOrder", 10},
                 {"tName", "ram@#$s"},
                 {"tEngName", "x@#$y"},
                 {"nSalaryScale", 23500},
                 {"dStartDate", "2075.04.01"}});
    insertStaff({{"nId", 2}, {"nOrder", 5}, {"tName", "sita"}});
    insertStaff({{"nId", 41}, {"nOrder", 7}, {"tDept", "ca@#$b"}});
    // Rows come sorted by nOrder (5, 7, 10), so the ids read 2, 41, 1, while the serial column is
    // renumbered 1 to 3 whatever orders are stored.
    const QVector<QStringList> rows = StaffRegister::load(testDb());
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].size(), StaffRegister::ColumnCount);
    QCOMPARE(rows[0].at(StaffRegister::ColId), QStringLiteral("2"));
    QCOMPARE(rows[1].at(StaffRegister::ColId), QStringLiteral("41"));
    QCOMPARE(rows[2].at(StaffRegister::ColId), QStringLiteral("1"));
    for (int r = 0; r < 3; ++r)
        QCOMPARE(rows[r].at(StaffRegister::ColSerial), QString::number(r + 1));
    // The marker in the Nepali name and in the department shows as an apostrophe, while the
    // English name keeps the same characters as typed.
    QCOMPARE(rows[2].at(StaffRegister::ColName), QStringLiteral("ram's"));
    QCOMPARE(rows[2].at(StaffRegister::ColEngName), QStringLiteral("x@#$y"));
    QCOMPARE(rows[2].at(StaffRegister::ColSalary), QStringLiteral("23500"));
    QCOMPARE(rows[1].at(StaffRegister::ColDept), QStringLiteral("ca'b"));
    QCOMPARE(rows[1].at(StaffRegister::ColSalary), QString()); // Null
    QCOMPARE(rows[2].at(StaffRegister::ColOrder), QStringLiteral("10"));
    // The next id is the largest id plus one (41 + 1 = 42) and the next order the largest order
    // plus five (10 + 5 = 15); an empty table gave 1 for both.
    QCOMPARE(StaffStore::nextStaffId(testDb()), 42.0);
    QCOMPARE(StaffStore::nextOrderText(testDb()), QStringLiteral("15"));

    // Exactly the documented columns are in view.
    QList<int> shown;
    // A column with a width of zero is hidden; the check pins the exact set of visible column
    // indexes.
    for (int c = 0; c < StaffRegister::ColumnCount; ++c)
        if (StaffRegister::columns()[c].widthTwips != 0)
            shown << c;
    QCOMPARE(shown, (QList<int>{0, 1, 2, 3, 4, 6, 7, 8, 10, 13, 14, 15, 47, 48}));
}

void TestStaffCore::registerLoadsBeforeTheStaffUpgrade() {
    // A file as shipped: the columns of the staff upgrade are not there yet.
    QTemporaryDir dir;
    // A separate file in a temporary directory, created with only the shipped schema, so the
    // columns added by the staff upgrade are absent.
    auto shipped = Db::create(dir.filePath(QStringLiteral("shipped.db")), QStringLiteral("pw"));
    Schema::createShipped(*shipped);
    shipped->execute(QStringLiteral(
        "INSERT INTO tbl_StaffInformation (nId, nOrder, tName) VALUES (1, 1, 'ram')"));
    // The load still yields rows of the full column count, with empty text for the columns the
    // file lacks.
    const QVector<QStringList> rows = StaffRegister::load(*shipped);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].size(), StaffRegister::ColumnCount);
    QCOMPARE(rows[0].at(StaffRegister::ColName), QStringLiteral("ram"));
    QCOMPARE(rows[0].at(StaffRegister::ColComputerCode), QString());
    QCOMPARE(rows[0].at(StaffRegister::ColJoinDate), QString());
}

void TestStaffCore::prefixSearch_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("row");
    // Row 0 is the header, so an empty search and a search for 1 both land on row 1; -1 means no
    // row matched.
    QTest::newRow("empty matches the first row") << "" << 1;
    QTest::newRow("serial 1 before 10") << "1" << 1;
    QTest::newRow("serial 10") << "10" << 10;
    QTest::newRow("letter case ignored") << "RAM" << 3;
    QTest::newRow("prefix") << "ra" << 3;
    // The trailing blank makes the search want the whole cell, so "ram " skips "Ramesh" in row 3
    // and finds row 11.
    QTest::newRow("trailing blank needs the whole cell") << "ram " << 11;
    QTest::newRow("no match") << "zz" << -1;
}

void TestStaffCore::prefixSearch() {
    QFETCH(QString, typed);
    // Rows 1 to 11; row 3 holds "Ramesh", row 11 "ram".
    QStringList cells = {QString()};
    for (int r = 1; r <= 11; ++r)
        cells << QString::number(r);
    QStringList names = cells;
    names[3] = QStringLiteral("Ramesh");
    names[11] = QStringLiteral("ram");
    // A search starting with a digit, or an empty one, runs over the serial column; anything else
    // runs over the names.
    const bool serial = typed.isEmpty() || typed.at(0).isDigit();
    const QStringList& column = serial ? cells : names;
    // 12 cells cover the header and rows 1 to 11; the lambda gives findPrefix the text of any row
    // it asks for.
    QTEST(GridSearch::findPrefix(
              12, [&](int r) { return column.at(r); }, typed),
          "row");
}

// Hari (id 1) is in the register; the typed record below differs from him in
// every key unless a row changes it.
void TestStaffCore::saveChecks_data() {
    QTest::addColumn<QVariantMap>("typed");
    QTest::addColumn<bool>("onDeputation");
    QTest::addColumn<QString>("message");

    // Only this message means the insert happened; saveChecks counts the records on it.
    const QString ok = QStringLiteral("SUCCESSFUL");
    QTest::newRow("valid") << QVariantMap{} << false << ok;
    // On deputation the place is required; the row leaves the place box empty.
    QTest::newRow("on deputation without a place")
        << QVariantMap{} << true << "Please enter deputation(kaj) place";
    QTest::newRow("no name") << QVariantMap{{"name", ""}} << false << "Name not entered";
    // Each date is read as a day of the calendar (2083: Baishakh 31 days,
    // Asar 32, Mangsir 29); the refusal names the date and quotes it.
    const QString promotion =
        QStringLiteral("The promotion date must be a day of the Bikram Sambat calendar from "
                       "2000 to 2083: \"%1\".");
    const QString enrolment =
        QStringLiteral("The enrolment date must be a day of the Bikram Sambat calendar from "
                       "2000 to 2083: \"%1\".");
    // The refusal quotes the date as year/month/day from the three boxes as typed, so month 13
    // shows as 2075/13/01.
    QTest::newRow("month 13") << QVariantMap{{"sm", "13"}} << false << promotion.arg("2075/13/01");
    QTest::newRow("day 33") << QVariantMap{{"sd", "33"}} << false << promotion.arg("2075/04/33");
    // In 2083 month 3 has 32 days, so day 32 passes there while month 1 and month 8 refuse it.
    QTest::newRow("day 32 of a month of 32")
        << QVariantMap{{"sy", "2083"}, {"sm", "03"}, {"sd", "32"}} << false << ok;
    QTest::newRow("day 32 of a month of 31")
        << QVariantMap{{"sy", "2083"}, {"sm", "01"}, {"sd", "32"}} << false
        << promotion.arg("2083/01/32");
    QTest::newRow("day 30 of a month of 29")
        << QVariantMap{{"sy", "2083"}, {"sm", "08"}, {"sd", "30"}} << false
        << promotion.arg("2083/08/30");
    QTest::newRow("enrolment day 32 of a month of 31")
        << QVariantMap{{"jy", "2083"}, {"jm", "02"}, {"jd", "32"}} << false
        << enrolment.arg("2083/02/32");
    // Month 00, a negative month and day 00 are outside the calendar even though they parse as
    // numbers.
    QTest::newRow("month 00") << QVariantMap{{"sm", "00"}} << false << promotion.arg("2075/00/01");
    QTest::newRow("month -1") << QVariantMap{{"sm", "-1"}} << false << promotion.arg("2075/-1/01");
    QTest::newRow("day 00") << QVariantMap{{"sd", "00"}} << false << promotion.arg("2075/04/00");
    QTest::newRow("enrolment month 00")
        << QVariantMap{{"jm", "00"}} << false << enrolment.arg("2070/00/15");
    // Letters anywhere in a date part refuse the date, quoted as typed.
    QTest::newRow("letters in the month")
        << QVariantMap{{"sm", "1a"}} << false << promotion.arg("2075/1a/01");
    QTest::newRow("letters in the day")
        << QVariantMap{{"sd", "1x"}} << false << promotion.arg("2075/04/1x");
    QTest::newRow("enrolment letters")
        << QVariantMap{{"jd", "ab"}} << false << enrolment.arg("2070/01/ab");
    QTest::newRow("year after the calendar")
        << QVariantMap{{"sy", "2084"}} << false << promotion.arg("2084/04/01");
    QTest::newRow("enrolment year before the calendar")
        << QVariantMap{{"jy", "1999"}} << false << enrolment.arg("1999/01/15");
    // With all three boxes blank the quoted date is just the two slashes; a save needs an
    // enrolment date, while a change does not.
    QTest::newRow("no enrolment date")
        << QVariantMap{{"jy", ""}, {"jm", ""}, {"jd", ""}} << false << enrolment.arg("//");
    // A number box that holds something else names itself.
    QTest::newRow("personal number NaN")
        << QVariantMap{{"pf", "NaN"}} << false
        << "The provident fund number must be a number of 0 or more: \"NaN\".";
    // inf and NaN parse as doubles but are refused, naming the box and quoting the text.
    QTest::newRow("personal number inf")
        << QVariantMap{{"pf", "inf"}} << false
        << "The provident fund number must be a number of 0 or more: \"inf\".";
    // 1e308 is refused with the general number message, while the sixteen-digit salary two rows
    // below gets the limit message.
    QTest::newRow("amount 1e308")
        << QVariantMap{{"awas", "1e308"}} << false
        << "The housing deduction must be a number of 0 or more: \"1e308\".";
    QTest::newRow("salary 1e308") << QVariantMap{{"salary", "1e308"}} << false
                                  << "The salary scale must be a number of 0 or more: \"1e308\".";
    // The limit shown is 9,999,999,999.99, the largest amount amountsAtTheLimitSaveAgain shows
    // stored and taken again.
    QTest::newRow("salary past the amount limit")
        << QVariantMap{{"salary", "9999999999999999"}} << false
        << "The salary scale must not be more than 9,999,999,999.99: \"9999999999999999\".";
    QTest::newRow("negative salary") << QVariantMap{{"salary", "-5"}} << false
                                     << "The salary scale must be a number of 0 or more: \"-5\".";
    QTest::newRow("salary with letters")
        << QVariantMap{{"salary", "12x"}} << false
        << "The salary scale must be a number of 0 or more: \"12x\".";
    QTest::newRow("tax inf") << QVariantMap{{"tax", "inf"}} << false
                             << "The remuneration tax must be a number of 0 or more: \"inf\".";
    QTest::newRow("days NaN")
        << QVariantMap{{"days", "NaN"}} << false
        << "The salary days must be a whole number of days from 0 to 32: \"NaN\".";
    // Days run from 0 to 32 inclusive; 33 is the first refused value.
    QTest::newRow("days 33")
        << QVariantMap{{"days", "33"}} << false
        << "The salary days must be a whole number of days from 0 to 32: \"33\".";
    QTest::newRow("percent 101")
        << QVariantMap{{"percent", "101"}} << false
        << "The citizen investment fund percent must be a number from 0 to 100: \"101\".";
    QTest::newRow("negative instalment")
        << QVariantMap{{"home", "-500"}} << false
        << "The home loan instalment must be a number of 0 or more: \"-500\".";
    QTest::newRow("ration days 1e16")
        << QVariantMap{{"ration", "1e16"}} << false
        << "The ration days must be a whole number of days from 0 to 32: \"1e16\".";
    // A count must be whole, so 2.5 is refused even though it is a valid number.
    QTest::newRow("grade count with a fraction")
        << QVariantMap{{"gradecount", "2.5"}} << false
        << "The grade count must be a whole number of 0 or more: \"2.5\".";
    // The one-percent tax days keep the 0 to 32 range even when the salary days are set to 30.
    QTest::newRow("tax days past a month")
        << QVariantMap{{"days", "30"}, {"taxdays", "40"}} << false
        << "The days of the one-percent tax must be a whole number of days from 0 to 32: \"40\".";
    // A trailing percent sign is accepted and stripped before storing, as saveStoresEachColumn
    // checks.
    QTest::newRow("percent with its sign") << QVariantMap{{"percent", "12.5%"}} << false << ok;
    QTest::newRow("blank number boxes read as 0") << QVariantMap{{"home", "  "}} << false << ok;
    // A year must have four digits and a day at most two, while a one-digit month or day, or one
    // after a blank, passes and is padded when stored.
    QTest::newRow("three-digit year")
        << QVariantMap{{"sy", "207"}} << false << promotion.arg("207/04/01");
    QTest::newRow("five-digit year")
        << QVariantMap{{"sy", "20755"}} << false << promotion.arg("20755/04/01");
    QTest::newRow("three-digit day")
        << QVariantMap{{"sd", "001"}} << false << promotion.arg("2075/04/001");
    QTest::newRow("one-digit month") << QVariantMap{{"sm", "1"}} << false << ok;
    QTest::newRow("one-digit enrolment day") << QVariantMap{{"jd", "5"}} << false << ok;
    QTest::newRow("month after a blank") << QVariantMap{{"sm", " 1"}} << false << ok;
    QTest::newRow("post not in the list")
        << QVariantMap{{"post", "gof"}} << false << "Invalid Post, Please choose from list";
    QTest::newRow("branch not in the list")
        << QVariantMap{{"dept", "gof"}} << false
        << "Invalid Department, Please choose department from list";
    // An apostrophe typed in the department matches the listed name stored with the marker.
    QTest::newRow("branch with an apostrophe") << QVariantMap{{"dept", "ca'b"}} << false << ok;
    // A number already held is refused with the holder's English name.
    QTest::newRow("provident-fund number held")
        << QVariantMap{{"pf", "1001"}} << false << "Already Assigned Provident Fund No. to Hari.";
    // The same English name in another letter case is taken as the same person, so the number may
    // be shared.
    QTest::newRow("same English name may share")
        << QVariantMap{{"pf", "1001"}, {"eng", "HARI"}} << false << ok;
    QTest::newRow("computer code held")
        << QVariantMap{{"code", "555"}} << false << "Already Assigned Computer Code to Hari.";
    // Sanket numbers are compared without regard to letter case, so s-1 collides with S-1.
    QTest::newRow("sanket number held")
        << QVariantMap{{"sanket", "s-1"}} << false << "Already Assigned Sanket No to Hari.";
    // A provident-fund number of 0 is never checked for duplicates.
    QTest::newRow("provident-fund number 0 never tested")
        << QVariantMap{{"pf", "0"}} << false << ok;
}

void TestStaffCore::saveChecks() {
    QFETCH(QVariantMap, typed);
    QFETCH(bool, onDeputation);
    QFETCH(QString, message);
    Fixture f;
    insertHari();
    // Reloaded after the insert, so the typed record takes the next id, 2.
    f.loadWindow();
    // An empty provident-fund number and sanket S-2 keep this record clear of every duplicate
    // unless the row overrides them.
    f.typeRecord(QStringLiteral("gog"), QStringLiteral("Gopal"), QString(), QStringLiteral("S-2"));
    for (auto it = typed.begin(); it != typed.end(); ++it)
        f.e.setText(fieldNamed(it.key()), it.value().toString());
    // Preset ticks deputation without running its rule, so the place box stays empty for the place
    // check.
    f.e.preset(C::Deputation, onDeputation ? 1 : 0);

    const bool saved = StaffCommands::save(f.e, f.state, testDb());
    // Every save shows exactly one message, the refusal or the success.
    QCOMPARE(f.e.messageTexts(), QStringList{message});
    QCOMPARE(saved, message == QLatin1String("SUCCESSFUL"));
    QCOMPARE(staffCount(), saved ? 2 : 1);
    // After a duplicate refusal the search box holds the holder's name as the register shows it.
    if (message.startsWith(QLatin1String("Already")))
        QCOMPARE(f.e.text(F::Find), QStringLiteral("hari's")); // the search shows Hari
}

void TestStaffCore::saveOnAReadOnlyFileOrAFullDisk_data() {
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("cause");
    QTest::newRow("read-only file") << true << "cannot be written";
    QTest::newRow("full disk") << false << "cannot grow";
}

void TestStaffCore::saveOnAReadOnlyFileOrAFullDisk() {
    QFETCH(bool, readOnly);
    QFETCH(QString, cause);
    Fixture f;
    f.typeRecord(QStringLiteral("gog"), QStringLiteral("Gopal"), QString(), QStringLiteral("S-2"));
    std::unique_ptr<Db> readOnlyDb;
    std::unique_ptr<FileSizeLimit> full;
    if (readOnly) {
        // The shared connection's open transaction would keep the read-only connection from
        // reading the file.
        testDb().rollback(); // the test's own transaction would hold the file
        readOnlyDb = openReadOnlyFile(testDb().path(), Settings::databasePassword());
    } else {
        // The size cap lives only until the reset below, so the checks after the save can write
        // again.
        full = std::make_unique<FileSizeLimit>(1024);
    }
    // The save must fail on both routes, through the read-only connection or the capped shared
    // one.
    QVERIFY(!StaffCommands::save(f.e, f.state, readOnlyDb ? *readOnlyDb : testDb()));
    full.reset();
    if (readOnlyDb) {
        // The read-only connection is closed before a transaction is opened again on the shared
        // connection.
        readOnlyDb.reset();
        testDb().begin();
    }
    QCOMPARE(f.e.messages.size(), 1);
    // The single message names the cause; the failing text is printed when the check fails.
    QVERIFY2(f.e.messageTexts().at(0).contains(cause), qPrintable(f.e.messageTexts().at(0)));
    // The failure ends the test's transaction as well; a fresh one shows nothing stored.
    testDb().rollback();
    testDb().begin();
    QCOMPARE(staffCount(), 0);
}

void TestStaffCore::saveStoresEachColumn() {
    Fixture f;
    // Nothing typed: the sanket number is asked first, and nothing is filled in.
    QVERIFY(!StaffCommands::save(f.e, f.state, testDb()));
    QCOMPARE(f.e.messageTexts(), QStringList{"Please enter SANKET NO"});
    QCOMPARE(f.e.focus, std::optional<F>(F::SanketNo));
    // The refusal comes before the computer code is filled.
    QCOMPARE(f.e.text(F::ComputerCode), QString());
    f.e.messages.clear();

    // A sanket number alone stops at the name, with the computer code filled.
    f.e.preset(F::SanketNo, QStringLiteral("S-9"));
    QVERIFY(!StaffCommands::save(f.e, f.state, testDb()));
    QCOMPARE(f.e.messageTexts(), QStringList{"Name not entered"});
    // Once the sanket number is there the empty computer code is filled with seven zeros, even
    // though the save stops at the name.
    QCOMPARE(f.e.text(F::ComputerCode), QStringLiteral("0000000"));
    f.e.messages.clear();

    // The blanks around the English name are trimmed when stored, while the official number and
    // the ration days below keep theirs.
    f.typeRecord(QStringLiteral("ram's"), QStringLiteral(" Ram "), QString(),
                 QStringLiteral("S-9"));
    f.e.preset(F::Awas, QStringLiteral("11"));
    f.e.preset(F::Bidhut, QStringLiteral("22"));
    f.e.preset(F::BritiBikash, QStringLiteral("33"));
    f.e.preset(F::Place, QStringLiteral("KATHMANDU")); // not on deputation: not stored
    f.e.preset(F::OfficialNo, QStringLiteral(" R-7 "));
    f.e.preset(F::RationDays, QStringLiteral(" 28"));
    f.e.preset(F::Book, QStringLiteral(" 1.2.30 "));
    f.e.preset(F::NaLaPercentage, QStringLiteral("12.5 %"));
    // The percent sign is stripped from both percent boxes, with or without a blank before it.
    f.e.preset(F::BimaNo, QStringLiteral("10%"));
    f.e.preset(C::Chutrasan, 1);
    f.e.preset(C::NagrikLaganiKosh, 1);
    QVERIFY(StaffCommands::save(f.e, f.state, testDb()));
    QCOMPARE(f.e.messageTexts(), QStringList{"SUCCESSFUL"});
    // The empty boxes were filled in before the insert; the empty days box
    // is stored as a full month and left as it is.
    QCOMPARE(f.e.text(F::PersonalNo), QStringLiteral("0"));
    // Filled for the insert only: the box itself stays empty while 30 is stored.
    QCOMPARE(f.e.text(F::Days), QString());
    QCOMPARE(stored("nDays", 1).toDouble(), 30.0);

    QCOMPARE(stored("nOrder", 1).toDouble(), 1.0);
    QCOMPARE(stored("tName", 1).toString(), QStringLiteral("ram@#$s"));
    QCOMPARE(stored("tEngName", 1).toString(), QStringLiteral("Ram"));
    QCOMPARE(stored("nAwash", 1).toDouble(), 11.0);
    QCOMPARE(stored("nBidhut", 1).toDouble(), 22.0);
    QCOMPARE(stored("nBrittiBikash", 1).toDouble(), 33.0);
    QCOMPARE(stored("nDays", 1).toDouble(), 30.0);
    // Seven zeros are stored as code 0.
    QCOMPARE(stored("Computer_Code", 1).toDouble(), 0.0);
    // skaj stores the deputation tick as text, 0 here, and the place is stored empty.
    QCOMPARE(stored("skaj", 1).toString(), QStringLiteral("0"));
    QCOMPARE(stored("tdarbandi", 1).toString(), QString());
    QCOMPARE(stored("officialno", 1).toString(), QStringLiteral(" R-7 "));
    QCOMPARE(stored("chutrasan", 1).toDouble(), 1.0);
    QCOMPARE(stored("RationDay", 1).toString(), QStringLiteral(" 28"));
    // A book number is a code, kept with its dots; an empty one means none.
    QCOMPARE(stored("homeloanbookno", 1).toString(), QStringLiteral("1.2.30"));
    // An empty special-loan book number is stored as the text 0.
    QCOMPARE(stored("tSpecialKalyanRinBookNo", 1).toString(), QStringLiteral("0"));
    // A percent is stored without its sign.
    QCOMPARE(stored("nNaLaPercentage", 1).toDouble(), 12.5);
    QCOMPARE(stored("BimaNo", 1).toString(), QStringLiteral("10"));
    QCOMPARE(stored("tLaganiKosh", 1).toString(), KatneWord::Member);
    // Dates are stored as year.month.day with dots, and the month and day keep two digits.
    QCOMPARE(stored("dStartDate", 1).toString(), QStringLiteral("2075.04.01"));
    QCOMPARE(stored("JoinDate", 1).toString(), QStringLiteral("2070.01.15"));

    // The next record after the reload: the next id, five orders further.
    f.loadWindow();
    // Cleared so the next save's message stands alone.
    f.e.messages.clear();
    f.typeRecord(QStringLiteral("sita"), QStringLiteral("Sita"), QStringLiteral("77"),
                 QStringLiteral("S-10"));
    f.e.preset(F::ComputerCode, QString());
    f.e.preset(C::Deputation, 1);
    f.e.preset(F::Place, QStringLiteral("HUMLA"));
    QVERIFY(StaffCommands::save(f.e, f.state, testDb()));
    // Order 6 is the first record's order 1 plus 5.
    QCOMPARE(stored("nOrder", 2).toDouble(), 6.0);
    QCOMPARE(stored("skaj", 2).toString(), QStringLiteral("1"));
    QCOMPARE(stored("tdarbandi", 2).toString(), QStringLiteral("HUMLA"));
    // Two records without a computer code may both be saved.
    QCOMPARE(stored("Computer_Code", 2).toDouble(), 0.0);

    // A number box that holds no number stops the save, with the focus on
    // it; nothing is stored.
    f.loadWindow();
    f.e.messages.clear();
    f.typeRecord(QStringLiteral("gita"), QStringLiteral("Gita"), QString(), QStringLiteral("S-11"));
    f.e.preset(F::Awas, QStringLiteral("12x"));
    QVERIFY(!StaffCommands::save(f.e, f.state, testDb()));
    // Refusals of number boxes come before the insert and take the focus to the box.
    QCOMPARE(f.e.messageTexts(),
             QStringList{"The housing deduction must be a number of 0 or more: \"12x\"."});
    QCOMPARE(f.e.focus, std::optional<F>(F::Awas));
    // Still two records: the refused save inserted nothing.
    QCOMPARE(staffCount(), 2);
}

void TestStaffCore::changeChecks_data() {
    QTest::addColumn<QVariantMap>("typed");
    QTest::addColumn<QString>("message");
    // Only this message means the update happened.
    const QString ok = QStringLiteral("Updated successfully");
    const QString promotion =
        QStringLiteral("The promotion date must be a day of the Bikram Sambat calendar from "
                       "2000 to 2083: \"%1\".");
    const QString enrolment =
        QStringLiteral("The enrolment date must be a day of the Bikram Sambat calendar from "
                       "2000 to 2083: \"%1\".");
    QTest::newRow("promotion month") << QVariantMap{{"sm", "13"}} << promotion.arg("2075/13/01");
    // A two-digit year is refused and quoted as typed.
    QTest::newRow("promotion year") << QVariantMap{{"sy", "75"}} << promotion.arg("75/04/01");
    QTest::newRow("promotion day past the month")
        << QVariantMap{{"sy", "2083"}, {"sm", "08"}, {"sd", "30"}} << promotion.arg("2083/08/30");
    QTest::newRow("enrolment day past the month")
        << QVariantMap{{"jy", "2083"}, {"jm", "01"}, {"jd", "32"}} << enrolment.arg("2083/01/32");
    QTest::newRow("enrolment letters") << QVariantMap{{"jm", "1a"}} << enrolment.arg("2070/1a/15");
    QTest::newRow("one-digit enrolment day") << QVariantMap{{"jd", "5"}} << ok;
    // Unlike a save, a change accepts a record with no enrolment date.
    QTest::newRow("no enrolment date") << QVariantMap{{"jy", ""}, {"jm", ""}, {"jd", ""}} << ok;
    // Neither the name nor the sanket number is required on a change.
    QTest::newRow("no name, no sanket number") << QVariantMap{{"name", ""}, {"sanket", ""}} << ok;
    // A change does not check the numbers against other records, so the first record's numbers may
    // be typed.
    QTest::newRow("another employee's numbers")
        << QVariantMap{{"pf", "1001"}, {"code", "555"}, {"sanket", "S-1"}} << ok;
    QTest::newRow("post not in the list")
        << QVariantMap{{"post", "gof"}} << "Invalid Post, Please choose from list";
    QTest::newRow("branch not in the list")
        << QVariantMap{{"dept", "gof"}} << "Invalid Department, Please choose department from list";
    QTest::newRow("a salary that is not a number")
        << QVariantMap{{"salary", "12x"}}
        << "The salary scale must be a number of 0 or more: \"12x\".";
    QTest::newRow("a percent that is not a number")
        << QVariantMap{{"percent", "ten"}}
        << "The citizen investment fund percent must be a number from 0 to 100: \"ten\".";
    QTest::newRow("a negative deduction")
        << QVariantMap{{"awas", "-50"}}
        << "The housing deduction must be a number of 0 or more: \"-50\".";
    // With the Chutrasan tick the ration days count arrears and may exceed 32; without it the 0 to
    // 32 range holds.
    QTest::newRow("ration days of arrears may pass the month")
        << QVariantMap{{"ration", "62"}, {"chutrasan", "1"}} << ok;
    QTest::newRow("ration days of the month")
        << QVariantMap{{"ration", "62"}}
        << "The ration days must be a whole number of days from 0 to 32: \"62\".";
}

void TestStaffCore::changeChecks() {
    QFETCH(QVariantMap, typed);
    QFETCH(QString, message);
    Fixture f;
    insertHari();
    // The stored enrolment date lets a refused change be shown to leave both dates as they were.
    insertGopal({{"JoinDate", "2070.01.15"}});
    f.loadWindow();
    f.choose(2);
    // The copy may leave messages; they are cleared so only what follows is compared.
    f.e.messages.clear();
    for (auto it = typed.begin(); it != typed.end(); ++it) {
        // The only check-box key is applied as a tick; every other key is typed.
        if (it.key() == QLatin1String("chutrasan"))
            f.e.setCheckValue(C::Chutrasan, it.value().toInt());
        else
            f.e.setText(fieldNamed(it.key()), it.value().toString());
    }
    // Typing may post rule messages; clearing again leaves only the change's own message to
    // compare.
    f.e.messages.clear();
    const bool changed = StaffCommands::change(f.e, f.state, testDb());
    QCOMPARE(f.e.messageTexts(), QStringList{message});
    QCOMPARE(changed, message == QLatin1String("Updated successfully"));
    // A refused change leaves both stored dates as they were.
    if (!changed) {
        QCOMPARE(stored("dStartDate", 2).toString(), QStringLiteral("2075.04.01"));
        QCOMPARE(stored("JoinDate", 2).toString(), QStringLiteral("2070.01.15"));
    }
}

void TestStaffCore::changeRewritesTheChosenRecord() {
    Fixture f;
    insertHari();
    insertGopal({{"nSalaryScale", 30000},
                 {"nInsurancePremium", 500},
                 {"skaj", "1"},
                 {"tdarbandi", "HUMLA"}});
    f.loadWindow();
    // The tax calculator left another employee's premium in its box.
    f.e.setText(F::BimaRakam, QStringLiteral("321.00"));
    // Choosing the record replaces the leftover premium with the record's own.
    f.choose(2);
    f.e.messages.clear();
    f.e.setText(F::Awas, QStringLiteral("44"));
    f.e.setText(F::OfficialNo, QStringLiteral(" R-9"));
    f.e.setCheckValue(C::Chutrasan, 1);
    // The record is stored on deputation with a place, so unticking must clear both skaj and the
    // place.
    f.e.setCheckValue(C::Deputation, 0);
    QVERIFY(StaffCommands::change(f.e, f.state, testDb()));
    QCOMPARE(f.e.messageTexts(), QStringList{"Updated successfully"});
    QCOMPARE(stored("nAwash", 2).toDouble(), 44.0);
    QCOMPARE(stored("officialno", 2).toString(), QStringLiteral(" R-9"));
    QCOMPARE(stored("chutrasan", 2).toDouble(), 1.0);
    QCOMPARE(stored("skaj", 2).toString(), QStringLiteral("0"));
    QCOMPARE(stored("tdarbandi", 2).toString(), QString());
    // A record without an enrolment date keeps none.
    QCOMPARE(stored("JoinDate", 2).toString(), QString());
    // The copy fills in the record's own premium, which the change keeps.
    QCOMPARE(stored("nInsurancePremium", 2).toDouble(), 500.0);
    QCOMPARE(stored("nOrder", 2).toDouble(), 6.0);
    // Only the chosen record is rewritten.
    QCOMPARE(stored("tName", 1).toString(), QStringLiteral("hari@#$s")); // untouched
}

void TestStaffCore::datesAreStoredPadded_data() {
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("stored");
    QTest::newRow("two digits") << "03"
                                << "32"
                                << "2083.03.32";
    QTest::newRow("one digit each") << "1"
                                    << "5"
                                    << "2083.01.05";
    QTest::newRow("month after a blank") << " 1"
                                         << "05"
                                         << "2083.01.05";
    QTest::newRow("blanks around") << "12 "
                                   << " 9 "
                                   << "2083.12.09";
}

// A date typed with one digit or a blank is stored in the form every later
// change reads back, so the next change of the record is not refused.
void TestStaffCore::datesAreStoredPadded() {
    QFETCH(QString, month);
    QFETCH(QString, day);
    QFETCH(QString, stored);
    Fixture f;
    f.typeRecord(QStringLiteral("gog"), QStringLiteral("Gopal"), QString(), QStringLiteral("S-2"));
    // Year 2083 for both dates, where month 3 has 32 days.
    for (F year : {F::StartYear, F::JoinYear})
        f.e.preset(year, QStringLiteral("2083"));
    f.e.preset(F::StartMonth, month);
    f.e.preset(F::StartDay, day);
    f.e.preset(F::JoinMonth, month);
    f.e.preset(F::JoinDay, day);
    // The id the save writes, read from the state before saving.
    const double id = f.state.dblNextStaffId;
    QVERIFY(StaffCommands::save(f.e, f.state, testDb()));
    // The leading :: names the helper, since the fetched string in this function is also called
    // stored.
    QCOMPARE(::stored("dStartDate", id).toString(), stored);
    QCOMPARE(::stored("JoinDate", id).toString(), stored);

    f.loadWindow();
    f.choose(id);
    // The form shows the padded month, characters 5 and 6 of the stored text, and the change then
    // takes it back unchanged.
    QCOMPARE(f.e.text(F::StartMonth), stored.mid(5, 2));
    f.e.messages.clear();
    QVERIFY(StaffCommands::change(f.e, f.state, testDb()));
    QCOMPARE(f.e.messageTexts(), QStringList{"Updated successfully"});
    QCOMPARE(::stored("dStartDate", id).toString(), stored);
    QCOMPARE(::stored("JoinDate", id).toString(), stored);
}

void TestStaffCore::amountsAtTheLimitSaveAgain_data() {
    QTest::addColumn<QString>("amount");
    // The limit and the amounts just under it must all survive the save, the copy back and the
    // change.
    QTest::newRow("the limit") << "9999999999.99";
    QTest::newRow("a paisa under") << "9999999999.98";
    QTest::newRow("ten paisa under") << "9999999999.9";
    QTest::newRow("whole rupees") << "9999999999";
    QTest::newRow("every digit") << "1234567890.12";
    QTest::newRow("one paisa") << "0.01";
    // An amount below a paisa: the salary is expected through StaffRecalc::cents, the other boxes
    // as typed.
    QTest::newRow("the smallest") << "0.0001";
}

// Every amount the register takes is stored as typed, shown back in plain
// decimals and taken again by the next change, in each stored form (a
// number, a spelled number, a number's text). The salary is a figure worked
// out for the days: it is taken to paisa.
void TestStaffCore::amountsAtTheLimitSaveAgain() {
    QFETCH(QString, amount);
    // Each form box with the column it is stored in; the columns differ in whether they hold
    // numbers or text.
    const struct {
        const char* box;
        const char* column;
    } boxes[] = {{"salary", "nSalaryScale"},
                 {"awas", "nAwash"},
                 {"home", "homeloankista"},
                 {"rationamt", "RationAmt"},
                 {"special", "tSpecialKalyanLoan"}};
    // Only the salary is worked out to paisa; every other box is expected exactly as typed.
    auto expected = [&amount](const char* box) {
        return QLatin1String(box) == QLatin1String("salary")
                   ? NumberText(StaffRecalc::cents(amount.toDouble()))
                   : amount;
    };
    Fixture f;
    f.typeRecord(QStringLiteral("gog"), QStringLiteral("Gopal"), QString(), QStringLiteral("S-2"));
    for (const auto& b : boxes)
        f.e.setText(fieldNamed(QLatin1String(b.box)), amount);
    const double id = f.state.dblNextStaffId;
    QVERIFY(StaffCommands::save(f.e, f.state, testDb()));
    // The first round checks what the save stored, the second what the change wrote back from the
    // copied form.
    for (int round = 0; round < 2; ++round) {
        for (const auto& b : boxes) {
            const QVariant value = ::stored(QLatin1String(b.column), id);
            // Every column is compared by value, and a column holding text also by its exact
            // spelling.
            QCOMPARE(value.toDouble(), expected(b.box).toDouble());
            if (value.typeId() == QMetaType::QString)
                QCOMPARE(value.toString(), expected(b.box));
        }
        f.loadWindow();
        f.choose(id);
        for (const auto& b : boxes)
            QCOMPARE(f.e.text(fieldNamed(QLatin1String(b.box))), expected(b.box));
        f.e.messages.clear();
        QVERIFY(StaffCommands::change(f.e, f.state, testDb()));
        QCOMPARE(f.e.messageTexts(), QStringList{"Updated successfully"});
    }
}

void TestStaffCore::typedBoxRefusalsNameTheBox_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString days =
        QStringLiteral("The salary days must be a whole number of days from 0 to 32: \"%1\".");
    const QString count =
        QStringLiteral("The grade count must be a whole number of 0 or more: \"%1\".");
    QTest::newRow("days -1") << "days"
                             << "-1" << days.arg("-1");
    QTest::newRow("days in letters") << "days"
                                     << "abc" << days.arg("abc");
    QTest::newRow("days 30.5") << "days"
                               << "30.5" << days.arg("30.5");
    QTest::newRow("grade count -1") << "gradecount"
                                    << "-1" << count.arg("-1");
    QTest::newRow("grade count in letters") << "gradecount"
                                            << "x2" << count.arg("x2");
    QTest::newRow("tax days 30.5")
        << "taxdays"
        << "30.5"
        << "The days of the one-percent tax must be a whole number of days from 0 to 32: "
           "\"30.5\".";
    QTest::newRow("second tax days in letters")
        << "taxdays15"
        << "ab"
        << "The days of the second-slab tax must be a whole number of days from 0 to 32: "
           "\"ab\".";
}

// A days or count box typed key by key leaves the boxes worked out from it
// as they are and says nothing until the change, which names the box typed
// in; choosing another employee leaves no refusal behind.
void TestStaffCore::typedBoxRefusalsNameTheBox() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Fixture f;
    insertHari();
    insertGopal({{"nSalaryScale", 30000}, {"nNewGrade", 2000}, {"nOnePercentTax", 300}});
    f.loadWindow();
    f.choose(2);
    // The boxes the rules fill from days and the grade count, recorded before typing to show they
    // stay put.
    const F derived[] = {F::SalaryScale, F::OldGrade,      F::NewGrade,       F::Pf,
                         F::NaLaAmt,     F::OnePercentTax, F::FifteenPercent, F::ParishramikKar};
    QStringList before;
    for (F d : derived)
        before << f.e.text(d);
    f.e.messages.clear();
    // One prefix at a time, as key presses would type it.
    for (qsizetype n = 1; n <= typed.size(); ++n)
        f.e.setText(fieldNamed(box), typed.left(n));
    // No refusal is shown while typing, even for a prefix that is no number.
    QCOMPARE(f.e.messageTexts(), QStringList());
    // "30.5" was a usable "3" and "30" on the way, and worked out from them.
    if (!typed.at(0).isDigit()) {
        QStringList after;
        for (F d : derived)
            after << f.e.text(d);
        QCOMPARE(after, before);
    }

    // The change names the typed box, puts the focus there and leaves the stored salary and grade
    // alone.
    QVERIFY(!StaffCommands::change(f.e, f.state, testDb()));
    QCOMPARE(f.e.messageTexts(), QStringList{message});
    QCOMPARE(f.e.focus, std::optional<F>(fieldNamed(box)));
    QCOMPARE(::stored("nSalaryScale", 2).toDouble(), 30000.0);
    QCOMPARE(::stored("nNewGrade", 2).toDouble(), 2000.0);

    // A valid third record: choosing it must leave no refusal from the earlier box, so its change
    // succeeds.
    insertStaff({{"nId", 3},
                 {"nOrder", 7},
                 {"tName", "sita"},
                 {"tEngName", "Sita"},
                 {"tPost", kPost},
                 {"tDept", kBranch},
                 {"dStartDate", "2076.01.01"},
                 {"nDays", 30}});
    f.loadWindow();
    f.choose(3);
    f.e.messages.clear();
    QVERIFY(StaffCommands::change(f.e, f.state, testDb()));
    QCOMPARE(f.e.messageTexts(), QStringList{"Updated successfully"});
}

void TestStaffCore::refusedEntriesLeaveThePayRun_data() {
    QTest::addColumn<QVariantMap>("typed");
    QTest::newRow("a day past the month")
        << QVariantMap{{"sy", "2083"}, {"sm", "01"}, {"sd", "32"}};
    QTest::newRow("an enrolment month in letters") << QVariantMap{{"jm", "1a"}};
    // 10000000000 is a paisa past the 9,999,999,999.99 limit.
    QTest::newRow("a salary past the limit") << QVariantMap{{"salary", "10000000000"}};
    QTest::newRow("a ration rate past the limit") << QVariantMap{{"rationamt", "99999999999"}};
    QTest::newRow("days -1") << QVariantMap{{"days", "-1"}};
    QTest::newRow("days in letters") << QVariantMap{{"days", "3x"}};
    QTest::newRow("grade count -1") << QVariantMap{{"gradecount", "-1"}};
    QTest::newRow("tax days 30.5") << QVariantMap{{"taxdays", "30.5"}};
}

// What a refused change or save typed reaches no pay: the month's sheet is
// the one it was before.
void TestStaffCore::refusedEntriesLeaveThePayRun() {
    QFETCH(QVariantMap, typed);
    Fixture f;
    insertHari();
    insertGopal({{"nSalaryScale", 30000},
                 {"nNewGrade", 2000},
                 {"nOnePercentTax", 300},
                 {"JoinDate", "2070.01.15"},
                 {"nPersonalNumber", 1002}});
    // The pay run's options: year 2076, a month name from the list, and the ration option off.
    MonthOptions o;
    o.txt_Year = QStringLiteral("2076");
    o.cmbEngMonth = QStringLiteral("c;f/");
    o.chkRasan = false;
    // Flattens the run's rows into one list of cell texts so two runs can be compared whole.
    auto sheet = [&] {
        const PayRun::Result r = PayRun::run(testDb(), o);
        QStringList cells;
        for (size_t row = 0; row < r.rows.size(); ++row)
            for (int col = 0; col < PaySheet::ColCount; ++col)
                cells << r.rows.text(row, col);
        return cells;
    };
    const QStringList before = sheet();
    // An empty sheet would make the comparison below prove nothing.
    QVERIFY(!before.isEmpty());

    f.loadWindow();
    f.choose(2);
    for (auto it = typed.begin(); it != typed.end(); ++it)
        f.e.setText(fieldNamed(it.key()), it.value().toString());
    // The refused change must not write the typed values.
    QVERIFY(!StaffCommands::change(f.e, f.state, testDb()));

    f.loadWindow();
    // Provident-fund number 1003 keeps the new record clear of the stored records' numbers.
    f.typeRecord(QStringLiteral("gita"), QStringLiteral("Gita"), QStringLiteral("1003"),
                 QStringLiteral("S-3"));
    for (auto it = typed.begin(); it != typed.end(); ++it)
        f.e.setText(fieldNamed(it.key()), it.value().toString());
    QVERIFY(!StaffCommands::save(f.e, f.state, testDb()));
    // Still the two inserted records.
    QCOMPARE(staffCount(), 2);

    // Neither refusal changed a single cell of the month's sheet.
    QCOMPARE(sheet(), before);
}

void TestStaffCore::nothingChosenWritesNothing() {
    Fixture f;
    insertHari();
    // The reload clears the choice; setting the current id afterwards mimics an id left from
    // before it.
    f.loadWindow();
    f.state.dblCurrentStaffId = 1; // chosen before the last load
    f.typeRecord(QStringLiteral("x"), QStringLiteral("X"), QStringLiteral("1"),
                 QStringLiteral("S"));
    QVERIFY(!StaffCommands::change(f.e, f.state, testDb()));
    StaffCommands::blank(f.e, f.state, testDb());
    // Even the right password deletes nothing while no row is chosen.
    QVERIFY(!StaffCommands::remove(f.e, f.state, testDb(), QStringLiteral("velmar5860")));
    // Each of the three commands shows the NothingChosen message once.
    QCOMPARE(f.e.messageTexts(), QStringList(3, StaffCommands::NothingChosen));
    QCOMPARE(stored("tName", 1).toString(), QStringLiteral("hari@#$s"));
    QCOMPARE(f.e.text(F::Name), QStringLiteral("x")); // the blank cleared nothing
}

void TestStaffCore::blankKeepsPostAndPlace() {
    Fixture f;
    insertStaff({{"nId", 3},
                 {"nOrder", 12},
                 {"tName", "ram"},
                 {"tEngName", "Ram"},
                 {"tPost", kPost},
                 {"tDept", kBranch},
                 {"nPersonalNumber", 88},
                 {"nSalaryScale", 30000},
                 {"nNewGrade", 1000},
                 {"tLaganiKosh", KatneWord::Member},
                 {"nNaLaPercentage", 10},
                 {"tSanketNo", "S-3"},
                 {"tPanaNo", "12"},
                 {"tKaiphiyat", "note@#$s"},
                 {"skaj", "1"},
                 {"tdarbandi", "HUMLA"},
                 {"RationAmt", "600"},
                 {"officialno", "R-3"},
                 {"nNirbrittibharan", 1800},
                 {"JoinDate", "2070.01.15"},
                 {"Computer_Code", 77},
                 {"nDays", 30}});
    f.loadWindow();
    f.choose(3);
    f.e.messages.clear();
    // Empties the chosen record in the form and in the table, keeping its post, department and the
    // columns the blank does not name.
    StaffCommands::blank(f.e, f.state, testDb());
    QCOMPARE(f.e.text(F::Name), QString());
    QCOMPARE(f.e.text(F::Days), QStringLiteral("30"));
    QCOMPARE(f.e.text(F::NaLaPercentage), QStringLiteral("0"));
    // The fund percent is reset to 0 and its box disabled, since the blank makes the record a
    // non-member.
    QVERIFY(f.e.disabledFields.contains(F::NaLaPercentage));
    QCOMPARE(f.e.text(F::Post), kPost);

    QCOMPARE(stored("tName", 3).toString(), QString());
    QCOMPARE(stored("tPost", 3).toString(), kPost);
    QCOMPARE(stored("tDept", 3).toString(), kBranch);
    // The promotion date becomes VacantBsDate and the fund membership NotMember.
    QCOMPARE(stored("dStartDate", 3).toString(), VacantBsDate);
    QCOMPARE(stored("tLaganiKosh", 3).toString(), KatneWord::NotMember);
    QCOMPARE(stored("nSalaryScale", 3).toDouble(), 0.0);
    QCOMPARE(stored("nPersonalNumber", 3).toDouble(), 0.0);
    QCOMPARE(stored("Computer_Code", 3).toDouble(), 0.0);
    QCOMPARE(stored("nDays", 3).toDouble(), 30.0);
    QCOMPARE(stored("tKaiphiyat", 3).toString(), QStringLiteral("note@#$s"));
    QCOMPARE(stored("tPanaNo", 3).toString(), QStringLiteral("12"));
    // What the blank does not name keeps its stored value.
    QCOMPARE(stored("nOrder", 3).toDouble(), 12.0);
    QCOMPARE(stored("tSanketNo", 3).toString(), QStringLiteral("S-3"));
    QCOMPARE(stored("tdarbandi", 3).toString(), QStringLiteral("HUMLA"));
    QCOMPARE(stored("officialno", 3).toString(), QStringLiteral("R-3"));
    QCOMPARE(stored("nNirbrittibharan", 3).toDouble(), 1800.0);
    QCOMPARE(stored("JoinDate", 3).toString(), QStringLiteral("2070.01.15"));
    QVERIFY(f.e.messages.isEmpty());
}

void TestStaffCore::deleteAsksThePermissionPassword_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("right") << "velmar5860" << true;
    // The comparison keeps letter case, and an empty answer counts as a cancel; both show the same
    // refusal.
    QTest::newRow("other letter case") << "VELMAR5860" << false;
    QTest::newRow("cancelled") << "" << false;
}

void TestStaffCore::deleteAsksThePermissionPassword() {
    QFETCH(QString, typed);
    QFETCH(bool, deleted);
    Fixture f;
    insertHari();
    f.loadWindow();
    f.choose(1);
    f.e.messages.clear();
    // The command is given the answer typed into the password prompt.
    QCOMPARE(StaffCommands::remove(f.e, f.state, testDb(), typed), deleted);
    QCOMPARE(f.e.messageTexts(),
             QStringList{deleted ? "Deleted Successfully" : "Invalid Password"});
    QCOMPARE(staffCount(), deleted ? 0 : 1);
}

// An office writes its own password into the settings file as plain text;
// the first right answer keeps it there as its hash, and the default no longer
// opens.
void TestStaffCore::anOfficeSetsItsOwnPermissionPassword() {
    Fixture f;
    // Written as plain text, as an office would edit the settings file.
    Settings::setValue(Settings::PermissionPassword, QStringLiteral("Kathmandu77"));
    insertHari();
    f.loadWindow();
    f.choose(1);
    f.e.messages.clear();
    // With the office's own password set, the default no longer deletes, nor does an empty answer.
    QVERIFY(!StaffCommands::remove(f.e, f.state, testDb(), QStringLiteral("velmar5860")));
    QVERIFY(!StaffCommands::remove(f.e, f.state, testDb(), QString()));
    // Refusals leave the plain text as it was written.
    QCOMPARE(Settings::value(Settings::PermissionPassword), QStringLiteral("Kathmandu77"));
    QVERIFY(StaffCommands::remove(f.e, f.state, testDb(), QStringLiteral("Kathmandu77")));
    QCOMPARE(staffCount(), 0);
    // After the first right answer the stored value is a hash.
    const QString kept = Settings::value(Settings::PermissionPassword);
    QVERIFY(PasswordHash::isHash(kept));
    // checkSecret, given the default as the fallback, accepts the office's password against the
    // hash and refuses the default.
    QVERIFY(Settings::checkSecret(Settings::PermissionPassword,
                                  QLatin1String(Settings::PermissionPasswordDefault),
                                  QStringLiteral("Kathmandu77")));
    QVERIFY(!Settings::checkSecret(Settings::PermissionPassword,
                                   QLatin1String(Settings::PermissionPasswordDefault),
                                   QStringLiteral("velmar5860")));
}

void TestStaffCore::setOrderIsAllOrNothing() {
    Fixture f;
    insertStaff({{"nId", 1}, {"nOrder", 1}});
    insertStaff({{"nId", 2}, {"nOrder", 6}});
    insertStaff({{"nId", 3}, {"nOrder", 11}});
    // An order that is no whole number names its row; no row changes.
    QVERIFY(!StaffCommands::setOrder(f.e, testDb(),
                                     {{QStringLiteral("10"), QStringLiteral("1")},
                                      {QStringLiteral(" 12abc "), QStringLiteral("2")}}));
    // Rows are counted from 1 and the order is quoted trimmed.
    QCOMPARE(f.e.messageTexts(),
             QStringList{"The register order in row 2 must be a whole number of 0 or more: "
                         "\"12abc\"."});
    // A refusal in any row leaves every row's order as it was, including the valid first pair.
    QCOMPARE(stored("nOrder", 1).toDouble(), 1.0);
    f.e.messages.clear();

    // Each pair is an order text then an id text; blanks around either are trimmed, and a blank
    // order stores 0.
    QVERIFY(StaffCommands::setOrder(f.e, testDb(),
                                    {{QStringLiteral("10"), QStringLiteral("1")},
                                     {QStringLiteral(" 12 "), QStringLiteral("2")},
                                     {QString(), QStringLiteral(" 3 ")}}));
    QCOMPARE(f.e.messageTexts(), QStringList{"successfully set"});
    QCOMPARE(stored("nOrder", 1).toDouble(), 10.0);
    QCOMPARE(stored("nOrder", 2).toDouble(), 12.0);
    QCOMPARE(stored("nOrder", 3).toDouble(), 0.0);
    const QVector<QStringList> rows = StaffRegister::load(testDb());
    // Order 0 now puts id 3 first in the register.
    QCOMPARE(rows[0].at(StaffRegister::ColId), QStringLiteral("3"));

    // An empty id (the empty register's row) fails, and no row keeps a new order.
    f.e.messages.clear();
    QVERIFY(!StaffCommands::setOrder(
        f.e, testDb(),
        {{QStringLiteral("1"), QStringLiteral("1")}, {QStringLiteral("2"), QString()}}));
    // One failure message, and the first pair's new order 1 is not applied: the earlier 10 stays.
    QCOMPARE(f.e.messages.size(), 1);
    QCOMPARE(stored("nOrder", 1).toDouble(), 10.0);
}

// A record of post kPost (scale 30000, grade 1000, technical grade 600) is
// chosen, then the days typed.
void TestStaffCore::dayProrationFromTheList_data() {
    QTest::addColumn<bool>("thirtyDayRule");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("salary");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("technicalGrade");
    QTest::addColumn<QString>("pf");
    QTest::addColumn<QString>("onePercent");
    // 30-day rule, 15 days: salary 30000 / 30 x 15 = 15000; grade 1000 / 30 = 33.33 a day x 15 =
    // 499.95; technical grade 600 x 12 / 365 = 19.73 a day x 15 = 295.95; provident fund 10 % of
    // 15000 + 499.95 + 295.95 = 1579.59; one percent 300 / 30 x 15 = 150.
    QTest::newRow("30-day rule, 15 days") << true << "15"
                                          << "15000"
                                          << "499.95"
                                          << "295.95"
                                          << "1579.59"
                                          << "150";
    // 31 days: grade 33.33 x 31 = 1033.23, technical grade 19.73 x 31 = 611.63, and the provident
    // fund 10 % of 31000 + 1033.23 + 611.63 = 3264.486, unrounded.
    QTest::newRow("30-day rule, 31 days") << true << "31"
                                          << "31000"
                                          << "1033.23"
                                          << "611.63"
                                          << "3264.486"
                                          << "310";
    // 365-day rule: salary 30000 x 12 / 365 = 986.30 a day x 15 = 14794.5, grade 32.88 x 15 =
    // 493.2; the technical grade and the one-percent tax come out as under the 30-day rule.
    QTest::newRow("365-day rule, 15 days") << false << "15"
                                           << "14794.5"
                                           << "493.2"
                                           << "295.95"
                                           << "1558.365"
                                           << "150";
    // 31 days by 365: 986.30 x 31 = 30575.3 and 32.88 x 31 = 1019.28; provident fund 10 % of
    // 32206.21 = 3220.621.
    QTest::newRow("365-day rule, 31 days") << false << "31"
                                           << "30575.3"
                                           << "1019.28"
                                           << "611.63"
                                           << "3220.621"
                                           << "310";
    // At 60 days every amount is exactly twice the month's even with the 365-day rule.
    QTest::newRow("60 days") << false << "60"
                             << "60000"
                             << "2000"
                             << "1200"
                             << "6320"
                             << "600";
}

void TestStaffCore::dayProrationFromTheList() {
    QFETCH(bool, thirtyDayRule);
    QFETCH(QString, days);
    Fixture f;
    // Set before the insert and the copy, inside the test's transaction.
    setThirtyDayRule(thirtyDayRule);
    insertStaff({{"nId", 1},
                 {"nOrder", 1},
                 {"tName", "ram"},
                 {"tPost", kPost},
                 {"nSalaryScale", 30000},
                 {"nNewGrade", 1000},
                 {"nOldGrade", 600},
                 {"nDays", 30},
                 {"nOnePercentTax", 300},
                 {"nNaLaPercentage", 10},
                 {"tLaganiKosh", KatneWord::Member}});
    f.loadWindow();
    f.choose(1);
    // The copy shows the record's stored 30 days before the days are typed.
    QCOMPARE(f.e.text(F::Days), QStringLiteral("30"));
    // Typing the days prorates from the record's monthly amounts.
    f.e.setText(F::Days, days);
    QTEST(f.e.text(F::SalaryScale), "salary");
    QTEST(f.e.text(F::NewGrade), "grade");
    QTEST(f.e.text(F::OldGrade), "technicalGrade");
    QTEST(f.e.text(F::Pf), "pf");
    QTEST(f.e.text(F::OnePercentTax), "onePercent");
    // The one-percent tax days follow the salary days.
    QCOMPARE(f.e.text(F::OnePercentDays), days);
    // The remuneration tax box takes the same figure as the one-percent tax.
    QCOMPARE(f.e.text(F::ParishramikKar), f.e.text(F::OnePercentTax));
    QVERIFY(f.e.messages.isEmpty());
}

void TestStaffCore::typedGradesAreFullMonthGrades_data() {
    QTest::addColumn<bool>("thirtyDayRule");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("technicalGrade");
    // 3000 / 30 = 100 a day; the technical grade by 365 days: 14400 / 365 =
    // 39.45 a day, and so the grade under the 365-day rule: 36000 / 365 = 98.63.
    QTest::newRow("30-day rule") << true << "1500"
                                 << "591.75";
    // Under either rule the technical grade is 39.45 x 15 = 591.75; only the grade changes with
    // the rule.
    QTest::newRow("365-day rule") << false << "1479.45"
                                  << "591.75";
}

// Grades typed by hand, with no grade steps, are the month's: the days give
// their share, and a full month gives them back, whatever was typed on the way.
void TestStaffCore::typedGradesAreFullMonthGrades() {
    QFETCH(bool, thirtyDayRule);
    Fixture f;
    setThirtyDayRule(thirtyDayRule);
    // Grades stored as 0, so the typed grades are the only grades and no grade count gives steps.
    insertGopal({{"nSalaryScale", 30000}, {"nNewGrade", 0}, {"nOldGrade", 0}});
    f.loadWindow();
    f.choose(2);
    f.e.setText(F::NewGrade, QStringLiteral("3000"));
    f.e.setText(F::OldGrade, QStringLiteral("1200"));
    // Typed key by key through a blank and a 1; the figures shown after 15 must not carry anything
    // from these.
    for (const char* typed : {"", "1", "15"})
        f.e.setText(F::Days, QLatin1String(typed));
    QTEST(f.e.text(F::NewGrade), "grade");
    QTEST(f.e.text(F::OldGrade), "technicalGrade");
    // Typing back to 30 restores the typed month figures exactly, so each proration is worked from
    // the month amounts, not from the last shown box.
    for (const char* typed : {"", "3", "30"})
        f.e.setText(F::Days, QLatin1String(typed));
    QCOMPARE(f.e.text(F::NewGrade), QStringLiteral("3000"));
    QCOMPARE(f.e.text(F::OldGrade), QStringLiteral("1200"));
    QCOMPARE(f.e.text(F::SalaryScale), QStringLiteral("30000"));
    QVERIFY(f.e.messages.isEmpty());
}

void TestStaffCore::membershipBoxes() {
    Fixture f;
    // With nothing chosen, a salary of 28200 alone.
    f.e.setText(F::SalaryScale, QStringLiteral("28200"));
    f.e.setCheckValue(C::Nirbrittibharan, 1);
    // The tick puts in 6 % of 28200 = 1692.
    QCOMPARE(f.e.text(F::Nirbrittibharan), QStringLiteral("1692"));
    f.e.setCheckValue(C::Nirbrittibharan, 0);
    QCOMPARE(f.e.text(F::Nirbrittibharan), QString());
    f.e.setText(F::NewGrade, QStringLiteral("940"));
    QCOMPARE(f.e.text(F::OldGrade), QStringLiteral("0")); // filled in by the grade rule
    // The provident fund is 10 % of 28200 + 940 = 2914.
    QCOMPARE(f.e.text(F::Pf), QStringLiteral("2914"));
    f.e.setCheckValue(C::Nirbrittibharan, 1);
    // Ticked again, the box is 6 % of 29140 = 1748.4, now including the grade.
    QCOMPARE(f.e.text(F::Nirbrittibharan), QStringLiteral("1748.4"));
    QVERIFY(!f.e.disabledFields.contains(F::Nirbrittibharan));

    f.e.setCheckValue(C::NagrikLaganiKosh, 1);
    QCOMPARE(f.e.text(F::NaLaPercentage), QStringLiteral("10"));
    // Ticking the fund puts in 10 % and works out 10 % of 29140, shown with two decimals.
    QCOMPARE(f.e.text(F::NaLaAmt), QStringLiteral("2914.00"));
    QVERIFY(!f.e.disabledFields.contains(F::NaLaPercentage));
    f.e.setText(F::NaLaPercentage, QStringLiteral("15"));
    f.e.setCheckValue(C::NagrikLaganiKosh, 0);
    // Unticking resets the percent to 0, whatever was typed, and the amount to 0.00.
    QCOMPARE(f.e.text(F::NaLaPercentage), QStringLiteral("0"));
    QCOMPARE(f.e.text(F::NaLaAmt), QStringLiteral("0.00"));
    QVERIFY(f.e.disabledFields.contains(F::NaLaPercentage));
    QVERIFY(f.e.messages.isEmpty());
}

void TestStaffCore::deputationAndPlaces() {
    Fixture f;
    f.e.setCheckValue(C::Deputation, 1);
    // Deputation enables the place box and disables the ration split button.
    QVERIFY(!f.e.disabledFields.contains(F::Place));
    QVERIFY(f.e.disabledControls.contains(StaffControl::RationSplitButton));
    f.e.setText(F::Place, QStringLiteral("KATHMANDU"));
    // Each place gives its own ration rate.
    QCOMPARE(f.e.text(F::RationAmt), QStringLiteral("175"));
    f.e.setText(F::Place, QStringLiteral("HUMLA"));
    QCOMPARE(f.e.text(F::RationAmt), QStringLiteral("600"));
    f.e.setCheckValue(C::Deputation, 0);
    // Leaving deputation restores the office's rate of 150 and disables the place box again.
    QCOMPARE(f.e.text(F::RationAmt), QStringLiteral("150"));
    QVERIFY(f.e.disabledFields.contains(F::Place));
    QVERIFY(!f.e.disabledControls.contains(StaffControl::RationSplitButton));
    // A place set while not on deputation leaves the rate as it was.
    f.e.setText(F::Place, QStringLiteral("KATHMANDU"));
    // The place rule applies its rate only on deputation.
    QCOMPARE(f.e.text(F::RationAmt), QStringLiteral("150"));

    f.e.setCheckValue(C::KajAeko, 1);
    QVERIFY(f.e.disabledControls.contains(StaffControl::CameInFields));
    f.e.setCheckValue(C::KajAeko, 0);
    // CameInFields stays disabled whether KajAeko is ticked or not.
    QVERIFY(f.e.disabledControls.contains(StaffControl::CameInFields));
}

void TestStaffCore::postScaleAndGradeCount() {
    Fixture f;
    f.e.preset(F::Post, kPost);
    // With More unticked, entering the salary box takes the post's scale, and the provident fund
    // follows as 10 % of 30000.
    f.rules.salaryBoxEntered();
    QCOMPARE(f.e.text(F::SalaryScale), QStringLiteral("30000"));
    QCOMPARE(f.e.text(F::Pf), QStringLiteral("3000"));

    f.e.setText(F::GradeCount, QStringLiteral("3"));
    // 3 steps x 1000 = 3000, and the provident fund becomes 10 % of 33000.
    QCOMPARE(f.e.text(F::NewGrade), QStringLiteral("3000"));
    QCOMPARE(f.e.text(F::Pf), QStringLiteral("3300"));
    f.e.setText(F::GradeCount, QString());
    QCOMPARE(f.e.text(F::NewGrade), QStringLiteral("0")); // emptied, then filled by the grade rule
    // A count that is no whole number leaves the grade as it is, with no
    // message while typing; the save names the count.
    f.e.setText(F::GradeCount, QStringLiteral("x"));
    QCOMPARE(f.e.messageTexts(), QStringList());
    // The grade stays as the empty count left it.
    QCOMPARE(f.e.text(F::NewGrade), QStringLiteral("0"));

    f.e.preset(C::More, 1); // typed by hand: the post's scale is not taken
    f.e.preset(F::SalaryScale, QStringLiteral("12345"));
    f.rules.salaryBoxEntered();
    // With More ticked the typed 12345 is kept.
    QCOMPARE(f.e.text(F::SalaryScale), QStringLiteral("12345"));

    f.e.preset(C::More, 0);
    f.e.preset(F::Post, kNoScalePost);
    f.rules.salaryBoxEntered();
    // A post without a scale shows this message and keeps the salary already in the box.
    QCOMPARE(f.e.messageTexts(),
             QStringList{"Salary scale is not fixed yet, Please choose post from list"});
    QCOMPARE(f.e.text(F::SalaryScale), QStringLiteral("12345"));
    f.e.messages.clear();
    f.e.setText(F::GradeCount, QStringLiteral("4")); // no grade rate: nothing happens
    QCOMPARE(f.e.text(F::NewGrade), QStringLiteral("0"));
    QVERIFY(f.e.messages.isEmpty());
}

void TestStaffCore::rowCopy_data() {
    QTest::addColumn<QVariantMap>("row");
    QTest::addColumn<F>("field");
    QTest::addColumn<QString>("expected");
    const QVariantMap member{{"tLaganiKosh", KatneWord::Member}, {"nNaLaPercentage", 15}};
    QTest::newRow("member keeps the stored percent") << member << F::NaLaPercentage << "15";
    // With no stored rate, or 0.00, the office's 150 is shown; a stored rate is shown as a number
    // without trailing zeros.
    QTest::newRow("no ration rate: the office's") << QVariantMap{} << F::RationAmt << "150";
    QTest::newRow("ration rate 0.00: the office's")
        << QVariantMap{{"RationAmt", "0.00"}} << F::RationAmt << "150";
    QTest::newRow("ration rate as a number")
        << QVariantMap{{"RationAmt", "152.50"}} << F::RationAmt << "152.5";
    // A vacant date is shown whole in the year box, with empty month and day.
    QTest::newRow("vacant promotion date")
        << QVariantMap{{"dStartDate", VacantBsDate}} << F::StartYear << VacantBsDate;
    QTest::newRow("vacant date has no month")
        << QVariantMap{{"dStartDate", VacantBsDate}} << F::StartMonth << "";
    QTest::newRow("enrolment date split")
        << QVariantMap{{"JoinDate", "2070.01.15"}} << F::JoinDay << "15";
    // The amounts worked out from other fields show as stored: the tick and
    // the count do not work them out again.
    QTest::newRow("pension as stored, not 6 % of the pay")
        << QVariantMap{{"nNirbrittibharan", 999}} << F::Nirbrittibharan << "999";
    QTest::newRow("grade as stored, not rate x count")
        << QVariantMap{{"gradecount", 2}, {"nNewGrade", 999.9}} << F::NewGrade << "999.9";
    QTest::newRow("insurance premium as stored")
        << QVariantMap{{"nInsurancePremium", 416.67}} << F::BimaRakam << "416.67";
    // A NULL additional-days column is shown as 0.
    QTest::newRow("additional days as a number")
        << QVariantMap{{"atiriktadays", QVariant()}} << F::AtiDays << "0";
}

void TestStaffCore::rowCopy() {
    QFETCH(QVariantMap, row);
    QFETCH(F, field);
    Fixture f;
    // The stored tax amounts 250 and 40 must reach the state's monthly figures.
    QVariantMap values{{"nId", 7},
                       {"nOrder", 1},
                       {"tName", "ram"},
                       {"tPost", kPost},
                       {"nSalaryScale", 30000},
                       {"nDays", 30},
                       {"nOnePercentTax", 250},
                       {"nFifteenPercentTax", 40}};
    for (auto it = row.begin(); it != row.end(); ++it)
        values[it.key()] = it.value();
    insertStaff(values);
    f.loadWindow();
    f.choose(7);
    QTEST(f.e.text(field), "expected");
    // The copy marks id 7 as both current and selected, at grid row 1.
    QCOMPARE(f.state.dblCurrentStaffId, 7.0);
    QCOMPARE(f.state.dblSelectedStaffId, 7.0);
    QCOMPARE(f.state.dblSelectedRow, 1.0);
    QCOMPARE(f.state.onePercentTax.month, 250.0);
    QCOMPARE(f.state.fifteenPercentTax.month, 40.0);
    // Save is disabled after a copy, so a chosen record can only be changed.
    QVERIFY(f.e.disabledControls.contains(StaffControl::SaveButton));
}

void TestStaffCore::rowCopyOfTheEmptyRowFails() {
    Fixture f;
    f.e.preset(F::RationAmt, QStringLiteral("150"));
    f.e.preset(F::Name, QStringLiteral("typed"));
    QStringList empty;
    // A row of empty cells, one for each register column.
    for (int c = 0; c < StaffRegister::ColumnCount; ++c)
        empty << QString();
    // Copying it throws ProgramError.
    QVERIFY_THROWS_EXCEPTION(ProgramError, f.rules.copyRow(empty, 1));
    // The ration box is already cleared when the copy throws, while the name is not, and the state
    // stays unchosen at row 0.
    QCOMPARE(f.e.text(F::RationAmt), QString());
    QCOMPARE(f.e.text(F::Name), QStringLiteral("typed"));
    QVERIFY(!f.state.chosen);
    QCOMPARE(f.state.dblSelectedRow, 0.0);
}

// The copy leaves the stored amounts as they are; an edit after it still
// works them out: the count gives rate x count, the tick 6 % of the pay.
void TestStaffCore::editsAfterTheCopyStillRecalculate() {
    Fixture f;
    insertGopal({{"nSalaryScale", 15000},
                 {"nNewGrade", 999.9},
                 {"gradecount", 2},
                 {"nDays", 15},
                 {"nNirbrittibharan", 999}});
    f.loadWindow();
    f.choose(2);
    QCOMPARE(f.e.text(F::NewGrade), QStringLiteral("999.9"));
    // The stored pension amount ticks the box and enables it, showing 999, not 6 % of the pay.
    QCOMPARE(f.e.checkValue(C::Nirbrittibharan), 1);
    QVERIFY(!f.e.disabledFields.contains(F::Nirbrittibharan));
    QCOMPARE(f.e.text(F::Nirbrittibharan), QStringLiteral("999"));

    // Three steps of 1000 are a month's 3000, 1500 for the record's 15 days.
    f.e.setText(F::GradeCount, QStringLiteral("3"));
    // 1500 is 3000 for 15 of 30 days, so the database starts on the 30-day rule.
    QCOMPARE(f.e.text(F::NewGrade), QStringLiteral("1500"));
    f.e.setCheckValue(C::Nirbrittibharan, 0);
    f.e.setCheckValue(C::Nirbrittibharan, 1);
    // Ticked again, the box is 6 % of 15000 + 1500 = 990.
    QCOMPARE(f.e.text(F::Nirbrittibharan), QStringLiteral("990"));

    // Picked again, the record shows as stored once more.
    f.choose(2);
    // The copy again shows the stored amounts, not the recalculated ones.
    QCOMPARE(f.e.text(F::NewGrade), QStringLiteral("999.9"));
    QCOMPARE(f.e.text(F::Nirbrittibharan), QStringLiteral("999"));
    QVERIFY(f.e.messages.isEmpty());
}

void TestStaffCore::changeKeepsARateLeftToTheOffice_data() {
    QTest::addColumn<QVariantMap>("row");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QVariant>("stored");
    // The stored value is compared as a QVariant, so text 0, text 0.00 and NULL must each stay
    // exactly as they were.
    QTest::newRow("no rate of its own") << QVariantMap{{"RationAmt", "0"}} << "" << QVariant("0");
    QTest::newRow("rate 0.00") << QVariantMap{{"RationAmt", "0.00"}} << "" << QVariant("0.00");
    QTest::newRow("no rate stored at all") << QVariantMap{} << "" << QVariant();
    QTest::newRow("a rate of its own")
        << QVariantMap{{"RationAmt", "152.50"}} << "" << QVariant("152.5");
    // A typed rate is stored.
    QTest::newRow("a rate typed") << QVariantMap{{"RationAmt", "0"}} << "typed" << QVariant("175");
    // Typed 1 then 150: the same rate the box showed, but typed, so it is stored.
    QTest::newRow("the office's rate typed")
        << QVariantMap{{"RationAmt", "0"}} << "office typed" << QVariant("150");
    // A place chosen on deputation puts that place's rate in the box, which the change stores.
    QTest::newRow("a place chosen on deputation")
        << QVariantMap{{"RationAmt", "0"}} << "deputation" << QVariant("175");
    // A record stored on deputation; unticking brings back the office's rate, which the change
    // then stores.
    QTest::newRow("back from deputation to the office's rate")
        << QVariantMap{{"RationAmt", "0"}, {"skaj", "1"}, {"tdarbandi", "HUMLA"}} << "back"
        << QVariant("150");
}

// The office's rate shown for a record without a rate of its own is not
// stored by a change that leaves it: ration arrears pay the stored rate. A
// rate the user's edits put in the box is.
void TestStaffCore::changeKeepsARateLeftToTheOffice() {
    QFETCH(QVariantMap, row);
    QFETCH(QString, edit);
    Fixture f;
    insertGopal(row);
    f.loadWindow();
    f.choose(2);
    if (edit == QLatin1String("typed")) {
        f.e.setText(F::RationAmt, QStringLiteral("175"));
    } else if (edit == QLatin1String("office typed")) {
        // Typed over, key by key, the same rate the box showed.
        f.e.setText(F::RationAmt, QStringLiteral("1"));
        f.e.setText(F::RationAmt, QStringLiteral("150"));
    } else if (edit == QLatin1String("deputation")) {
        f.e.setCheckValue(C::Deputation, 1);
        f.e.setText(F::Place, QStringLiteral("KATHMANDU"));
    } else if (edit == QLatin1String("back")) {
        f.e.setCheckValue(C::Deputation, 0);
    }
    // The change succeeds in every row; only the stored rate differs.
    QVERIFY(StaffCommands::change(f.e, f.state, testDb()));
    QTEST(stored("RationAmt", 2), "stored");
}

// Runs the tests without creating a GUI application object.
QTEST_GUILESS_MAIN(TestStaffCore)
#include "tst_staffcore.moc"
