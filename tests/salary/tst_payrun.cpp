/*
 * Tests the monthly pay run against a freshly upgraded test database. Each case builds a Fixture,
 * adds staff rows through addStaff, runs PayRun::run with options built from asharOptions, and
 * checks both the returned sheet (rows, headers, widths, messages) and what reached
 * tbl_SalaryRecord and the settings tables. records and stored read the salary table back, and
 * shape reduces the sheet to a short string. The failure cases first store a good month with
 * runGopalAndOne, then spoil one field with storeForGopal; expectStopAtGopal then checks that the
 * run throws, names the field, and leaves the earlier month stored with no transaction open. Other
 * cases compare the batched answers of DbPayLookups with the single-query functions.
 */
#include "TestEnv.h"
#include "TestRows.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "platform/TypedValue.h"
#include "salary/DbPayLookups.h"
#include "salary/MonthOptions.h"
#include "salary/PayRow.h"
#include "salary/PayRun.h"
#include "salary/SalaryFormSettings.h"
#include "salary/StaffRecord.h"
#include "store/Lookups.h"
#include "store/SchemaUpgrade.h"
#include "store/StoredForms.h"

#include <QtTest>

using namespace PaySheet;

namespace {

// The month value the runs use; with the year 2076 the tests expect it to give the month key
// 207603 and the stored distmonth 03.
const QString Ashar = QStringLiteral("c;f/");

// Source of staff ids for addStaff. The tests expect the first added row's record under pfnumber
// 1001, the second under 1002, and so on.
int nextId = 0;

// A database at the current schema, as after a login and the staff register.
struct Fixture {
    // Members are built before the constructor body runs, so the upgrades below run after the
    // environment is in place.
    TestEnv env;
    Fixture() {
        // Reset per fixture so that each test case numbers its staff from 1, whatever earlier
        // cases added.
        nextId = 0;
        // Run in this order, the three upgrades bring every table the pay run reads or writes to
        // the current schema before any staff row is inserted.
        SchemaUpgrade::RunMainWindowUpgrade(testDb());
        SchemaUpgrade::RunStaffFormDefaults(testDb());
        SchemaUpgrade::RunStaffFormUpgrade(testDb());
    }
};

// A staff row: the worked example's employee with the given changes.
void addStaff(const QVariantMap& fields) {
    // The post and branch are fixed for every row. In failedInsertKeepsStoredMonth the branch text
    // shows up as the only heading, and the post shows up as the stored rank. fields overrides any
    // other column of the inserted row.
    insertStaffRow(++nextId, QStringLiteral("vf=;=x"), QStringLiteral("zfvf"), fields);
}

// Year 2076 with the Ashar month, an office ration rate of 74.7, and sports and dearness switched
// on with 2000. In the worked example the stored ration amount 2241 is 30 times this rate, and the
// dearness cell shows this 2000.
MonthOptions asharOptions() {
    MonthOptions o;
    o.txt_Year = QStringLiteral("2076");
    o.cmbEngMonth = Ashar;
    o.txtDarbandiRasan = QStringLiteral("74.7");
    o.chkSportsKar = true;
    o.chkMahangiBhatta = true;
    o.txtMahangiBhatta = QStringLiteral("2000");
    return o;
}

// Counts the stored records of one month key, whatever their pfnumber, so leftover or duplicate
// records change the count.
int records(const QString& monthKey) {
    return testDb()
        .scalar(QStringLiteral("SELECT count(*) FROM tbl_SalaryRecord WHERE dtrange = ?"),
                {monthKey})
        .toInt();
}

// column is spliced into the SQL text, so it must be a real column name; only constants from these
// tests are passed. The key values are bound as parameters.
QString stored(const QString& column, const QString& pf, const QString& monthKey) {
    ResultSet rs = testDb().query(
        QStringLiteral("SELECT %1 FROM tbl_SalaryRecord WHERE pfnumber = ? AND dtrange = ?")
            .arg(column),
        {pf, monthKey});
    return rs.eof() ? QStringLiteral("<none>") : rs.text(0);
}

// The sheet's rows in short: "H:branch" for a heading, the serial number for
// an employee, the serial number and "v" for a vacant post.
QString shape(const PayRun::Result& r) {
    // One token per sheet row, joined by single spaces. For example, branches A, A and B give "H:A
    // 1 2 H:B 3".
    QStringList out;
    for (const Row& row : r.rows) {
        // A heading carries its branch only in the name cell; every other kind is told apart by
        // its serial, with "v" added for a vacant row.
        if (row.kind == RowKind::Heading)
            out << QStringLiteral("H:") + row.cells[ColName];
        else
            out << row.cells[ColSerial] + (row.kind == RowKind::Vacant ? "v" : "");
    }
    return out.join(QLatin1Char(' '));
}

// A month of two employees, the second Gopal, with the ration paid.
PayRun::Result runGopalAndOne() {
    // A default row: the first record, 1001.
    addStaff({});
    addStaff({{"tEngName", "Gopal"}, {"nContribution", 1}});
    MonthOptions o = asharOptions();
    o.chkRasan = true;
    return PayRun::run(testDb(), o);
}

// Changes only the row whose English name matches; the second row added by runGopalAndOne is the
// one holding it. The value is bound as a parameter, so a double and a text reach the statement as
// different types. That difference matters to the infinity and NaN cases.
void storeForGopal(const QString& column, const QVariant& value) {
    testDb().execute(
        QStringLiteral("UPDATE tbl_StaffInformation SET %1 = ? WHERE tEngName = 'Gopal'")
            .arg(column),
        {value});
}

// The month run again stops naming Gopal and what he holds, and the month
// stored before stands.
void expectStopAtGopal(const PayRun::Result& before, const QString& description,
                       const QString& told) {
    MonthOptions o = asharOptions();
    o.chkRasan = true;
    QString message;
    // Only Failure is caught here; any other exception leaves the test function and fails the
    // case.
    try {
        PayRun::run(testDb(), o);
    } catch (const Failure& e) {
        message = e.numberedText();
    }
    // The message is expected to read: the description, then the register wording, then the
    // personal number, the name in brackets with what the field holds, and the request to mend it.
    QVERIFY2(message.startsWith(description +
                                QLatin1String(" in the register record of personal number ")),
             qPrintable(message));
    QVERIFY2(message.contains(QLatin1String("(Gopal): ") + told + QLatin1String(". Mend it")),
             qPrintable(message));
    // Two records mean the earlier month was neither cleared nor extended by the stopped run.
    QCOMPARE(records("207603"), 2);
    // Still the gross the earlier sheet showed, written the way NumberText writes numbers. A
    // partly replaced month would differ here.
    QCOMPARE(stored("totalsalary", "1002", "207603"),
             NumberText(before.rows.at(2).cells[ColGross].toDouble()));
    // The throw must leave no open transaction behind, or later statements on the test database
    // would join it.
    QVERIFY(!testDb().inTransaction());
}

} // namespace

// A Qt Test class: each slot is one test, and a slot ending in _data supplies the rows for the
// slot of the same name without that suffix.
class TestPayRun : public QObject {
    Q_OBJECT
private slots:
    void checks_data();
    void checks();
    void layoutFollowsOptions();
    void sheetLayout_data();
    void sheetLayout();
    void storesAndReplacesMonth();
    void recordsStoreWhatTheSheetShows();
    void typedBoxesAreReadOnce();
    void failedInsertKeepsStoredMonth();
    void emptyRegisterClearsMonth();
    void storesSettings();
    void missingOfficeRateIsReported();
    void lookupsMatchSingleQueries();
    void rowLookupsMatchKeyLookups_data();
    void rowLookupsMatchKeyLookups();
    void ownRowsHeldOnlyForAskedKeys_data();
    void ownRowsHeldOnlyForAskedKeys();
    void sheetRowsMatchRowsComputedAlone_data();
    void sheetRowsMatchRowsComputedAlone();
    void storedNonNumberNamesEmployeeAndField_data();
    void storedNonNumberNamesEmployeeAndField();
    void nonFiniteNumberStopsTheRun_data();
    void nonFiniteNumberStopsTheRun();
    void nonFiniteSpellingsStopTheRun_data();
    void nonFiniteSpellingsStopTheRun();
    void officeRationRatePastTheLimitNamesTheOffice_data();
    void officeRationRatePastTheLimitNamesTheOffice();
    void unusableStoredOfficeRationRateStopsTheMonth_data();
    void unusableStoredOfficeRationRateStopsTheMonth();
};

// Three refused runs. laidOut records whether the refusal came after the sheet was laid out: an
// empty month is refused before the layout, while the additional-tax check and the year check come
// after it.
void TestPayRun::checks_data() {
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<bool>("additionalTax");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("laidOut");
    // An empty month with a valid year is refused before the layout is reached.
    QTest::newRow("no month") << ""
                              << "2076" << false << "Please enter valid month" << false;
    // Additional tax switched on with no amount typed is refused after the layout.
    QTest::newRow("additional tax without amount")
        << Ashar << "2076" << true << "Please keep atirikta kar" << true;
    QTest::newRow("no year") << Ashar << "" << false << "Please enter Year" << true;
}

// A refused run stores nothing: settings and the month's records stay.
void TestPayRun::checks() {
    QFETCH(QString, month);
    QFETCH(QString, year);
    QFETCH(bool, additionalTax);
    QFETCH(QString, message);
    QFETCH(bool, laidOut);
    // A good run first stores one record for 207603, and the settings 2076 and 2000. The refused
    // run must leave all three.
    Fixture f;
    addStaff({});
    MonthOptions o = asharOptions();
    QVERIFY(PayRun::run(testDb(), o).computed);
    QCOMPARE(records("207603"), 1);

    // In the no-month case the key would no longer be 207603. In the no-year case the key cannot
    // be formed at all.
    o.cmbEngMonth = month;
    o.txt_Year = year;
    o.chkAtiriktaKar = additionalTax;
    // A dearness differing from the stored 2000, so that any settings write made before the
    // refusal would show in the final check.
    o.txtMahangiBhatta = QStringLiteral("1500");
    // With insurance off, a run that reaches the layout empties the insurance box. That is why
    // txtBima holds a value exactly when laidOut is true.
    o.chkBima = false;
    const PayRun::Result r = PayRun::run(testDb(), o);
    QVERIFY(!r.computed);
    // Exactly one message, the refusal, is expected; no warnings are added alongside it.
    QCOMPARE(r.messages, QStringList{message});
    QCOMPARE(r.laidOut, laidOut);
    QVERIFY(r.rows.empty());
    // The insurance box is emptied only once the layout is reached.
    QCOMPARE(r.txtBima.has_value(), laidOut);
    QCOMPARE(records("207603"), 1);
    QCOMPARE(testDb().scalar(QStringLiteral("SELECT YEARVALUE FROM tbl_DefaultYear")).toString(),
             QStringLiteral("2076"));
    QCOMPARE(
        testDb().scalar(QStringLiteral("SELECT MahangiBhatta FROM tbl_MahangiBhatta")).toDouble(),
        2000.0);
}

// Headers and widths as the run lays them out; the ration columns are hidden
// only by a run that gets past the additional-tax check.
void TestPayRun::layoutFollowsOptions() {
    Fixture f;
    MonthOptions o = asharOptions();
    o.chkRasan = false;
    o.chkBima = false;
    o.chkMahangiBhatta = false;
    o.chkRahatChanda = true;
    o.chkAtiriktaKar = true;
    PayRun::Result r = PayRun::run(testDb(), o);
    QCOMPARE(r.messages, QStringList{QStringLiteral("Please keep atirikta kar")});
    // The additional-tax header text depends on chkAtiriktaKar; the second run expects a different
    // text once the option is off.
    QCOMPARE(r.headers[ColAdditionalTax], QStringLiteral("/fxt /sd"));
    QCOMPARE(r.headers[ColTotalDeductions], QStringLiteral("hDdf s\u00a7L"));
    // The English-name column gets an empty header.
    QCOMPARE(r.headers[ColEngName], QString());
    QCOMPARE(r.widths[ColRation], 1200);
    // With insurance and dearness off, their columns get width 0. The salary column's -1 is
    // compared as the run leaves it.
    QCOMPARE(r.widths[ColInsurance], 0);
    QCOMPARE(r.widths[ColInsuranceDeduction], 0);
    QCOMPARE(r.widths[ColDearness], 0);
    QCOMPARE(r.widths[ColSalary], -1);

    // Past the additional-tax check, ration off now zeroes both ration columns. Insurance and
    // dearness, switched on, get 975 and 1200.
    o.chkAtiriktaKar = false;
    o.chkBima = true;
    o.chkMahangiBhatta = true;
    o.chkRahatChanda = false;
    r = PayRun::run(testDb(), o);
    QVERIFY(r.computed);
    QCOMPARE(r.headers[ColAdditionalTax], QStringLiteral("cltl/St s/"));
    QCOMPARE(r.widths[ColRation], 0);
    QCOMPARE(r.widths[ColRationDays], 0);
    QCOMPARE(r.widths[ColInsurance], 975);
    QCOMPARE(r.widths[ColDearness], 1200);
}

// staff lists "branch/name" entries separated by commas. expected is the shape of the sheet.
// stored is the number of records, which leaves vacant rows out.
void TestPayRun::sheetLayout_data() {
    QTest::addColumn<QString>("staff"); // branch/name per staff record
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("stored");
    QTest::newRow("branches A A B") << "A/ram,A/sita,B/hari"
                                    << "H:A 1 2 H:B 3" << 3;
    // A row whose branch is empty and comes before any branch gets no heading at all.
    QTest::newRow("first branch empty") << "/ram,A/sita"
                                        << "1 H:A 2" << 2;
    // An empty branch that follows a named one does get a heading, which shows as "H:".
    QTest::newRow("empty branch after A") << "A/ram,/sita"
                                          << "H:A 1 H: 2" << 2;
    // Branches are compared with their case, so "A" and "a" start separate headings.
    QTest::newRow("branch compared with case") << "A/ram,a/sita"
                                               << "H:A 1 H:a 2" << 2;
    // The entry "A/" has an empty name, so it becomes a vacant row. It keeps serial 2 but is not
    // stored, which is why three rows give two records.
    QTest::newRow("vacant post between") << "A/ram,A/,A/hari"
                                         << "H:A 1 2v 3" << 2;
}

void TestPayRun::sheetLayout() {
    QFETCH(QString, staff);
    QFETCH(QString, expected);
    QFETCH(int, stored);
    Fixture f;
    // An entry without "/" would leave parts.at(1) out of range; every data row supplies one.
    for (const QString& entry : staff.split(QLatin1Char(','))) {
        const QStringList parts = entry.split(QLatin1Char('/'));
        addStaff({{"tDept", parts.at(0)}, {"tName", parts.at(1)}});
    }
    const PayRun::Result r = PayRun::run(testDb(), asharOptions());
    QVERIFY(r.computed);
    QCOMPARE(shape(r), expected);
    QCOMPARE(r.storedRecords, stored);
    QCOMPARE(records("207603"), stored);
    for (const Row& row : r.rows) {
        // A heading row may hold text only in its name cell.
        if (row.kind == RowKind::Heading) {
            for (int col = 0; col < ColCount; ++col)
                QVERIFY(col == ColName || row.cells[col].isEmpty());
        } else if (row.kind == RowKind::Vacant) {
            // A vacant row shows the register's post. Every cell from ColName to the end must be
            // empty, so no amounts are shown for it.
            QCOMPARE(row.cells[ColPost], QStringLiteral("vf=;=x"));
            for (int col = ColName; col < ColCount; ++col)
                QVERIFY(row.cells[col].isEmpty());
        }
    }
}

// The stored record holds the numbers the sheet shows; a second run of the
// month replaces its records and leaves other months alone.
void TestPayRun::storesAndReplacesMonth() {
    Fixture f;
    // The name holds characters that the sheet cell shows changed ("k'?if") while the record
    // stores them as typed. homeloankista is stored as null.
    addStaff({{"tName", "k@#$?if"}, {"homeloankista", QVariant()}});
    // A welfare instalment of 500 on the second row, 1002.
    addStaff({{"nKalyanKista", 500}});
    // One record in another month must survive. The two records in this month, including 9999,
    // which has no staff row, must both be gone after the run. So the month is cleared as a whole,
    // not record by record.
    testDb().execute(QStringLiteral("INSERT INTO tbl_SalaryRecord (pfnumber, dtrange) VALUES "
                                    "('1001', '207602'), ('1001', '207603'), ('9999', '207603')"));

    const PayRun::Result r = PayRun::run(testDb(), asharOptions());
    QVERIFY(r.computed);
    QVERIFY2(r.storeError.isEmpty(), qPrintable(r.storeError));
    QCOMPARE(r.monthKey, QStringLiteral("207603"));
    QCOMPARE(r.storedRecords, 2);
    QCOMPARE(records("207603"), 2);
    QCOMPARE(records("207602"), 1);

    // The worked example through the real lookups.
    const Row& row = r.rows.at(1);
    QCOMPARE(row.cells[ColName], QStringLiteral("k'?if"));
    // The incentive 2068.00 is a tenth of the 20680 salary scale a default row carries. The ration
    // 2241.00 is 30 times the 74.7 rate.
    QCOMPARE(row.cells[ColIncentive], QStringLiteral("2068.00"));
    QCOMPARE(row.cells[ColDearness], QStringLiteral("2000"));
    QCOMPARE(row.cells[ColRation], QStringLiteral("2241.00"));
    QCOMPARE(row.cells[ColGross], QStringLiteral("30772.80"));

    // The sheet shows two decimals, such as 30772.80. Stored text drops the trailing zeros
    // (30772.8, 2241, 2068), and the month part of the key is kept as "03".
    QCOMPARE(stored("distmonth", "1001", "207603"), QStringLiteral("03"));
    QCOMPARE(stored("distyear", "1001", "207603"), QStringLiteral("2076"));
    QCOMPARE(stored("rank", "1001", "207603"), QStringLiteral("vf=;=x"));
    QCOMPARE(stored("fullname", "1001", "207603"), QStringLiteral("k@#$?if"));
    QCOMPARE(stored("pfamt", "1001", "207603"), QStringLiteral("2205.8"));
    QCOMPARE(stored("totalsalary", "1001", "207603"), QStringLiteral("30772.8"));
    QCOMPARE(stored("stafftax", "1001", "207603"), QStringLiteral("0"));
    QCOMPARE(stored("rationamt", "1001", "207603"), QStringLiteral("2241"));
    QCOMPARE(stored("protsahanbhatta", "1001", "207603"), QStringLiteral("2068"));
    // A null home loan instalment is stored as "0".
    QCOMPARE(stored("homeloan", "1001", "207603"), QStringLiteral("0"));
    QCOMPARE(stored("kalyankista", "1002", "207603"), QStringLiteral("500"));
    // The net pay is stored as the text QString::number gives the cell's number.
    QCOMPARE(stored("bankipaune", "1002", "207603"),
             QString::number(r.rows.at(2).cells[ColNetPay].toDouble()));

    // Raising every scale makes the second run's records distinguishable from the first run's.
    testDb().execute(QStringLiteral("UPDATE tbl_StaffInformation SET nSalaryScale = 30000"));
    const PayRun::Result again = PayRun::run(testDb(), asharOptions());
    QVERIFY(again.storeError.isEmpty());
    QCOMPARE(records("207603"), 2);
    // The new scale is read while the record count stays at 2. The month was replaced, not
    // appended to, and the other month is untouched.
    QCOMPARE(stored("salaryscale", "1001", "207603"), QStringLiteral("30000"));
    QCOMPARE(records("207602"), 1);
}

// Each stored amount is the number its cell shows, in every row of a register
// whose rows share few amounts: records are bound from the numbers the cells
// were made from, and cells made from text are read back from their text.
void TestPayRun::recordsStoreWhatTheSheetShows() {
    Fixture f;
    // A default-value setting switched on with a fractional amount, so the column it feeds carries
    // a fraction in every row.
    testDb().execute(
        QStringLiteral("INSERT INTO tbl_DefaultValue (SIRSHAK, DEFAULTVALUE, MANVALUE) "
                       "VALUES ('WELFAREDEPOSIT', 1, '150.5')"));
    // Amounts grow with i, so few rows share a value. The modulo patterns scatter zeros, nulls and
    // the text "abc" through the fields. RationDay runs from 1 to 31, and nDays alternates between
    // 30 and i % 29 + 1.
    for (int i = 1; i <= 600; ++i) {
        const QVariant none;
        addStaff({{"nSalaryScale", 18000 + i * 37.35},
                  {"nOldGrade", i % 3 ? QVariant(400.5 * i) : QVariant(0)},
                  {"nNewGrade", i * 7.77},
                  {"nKalyanKista", i % 4 ? QVariant(i * 3.3) : none},
                  {"nSthaniyaBhatta", i % 5 ? QVariant(i * 1.5) : none},
                  {"tSpecialKalyanLoan", i % 6 ? QVariant(QString::number(i * 2.25)) : "abc"},
                  {"nFifteenPercentTax", i * 0.01},
                  {"nNirbrittibharan", i % 7 ? QVariant(i * 0.5) : none},
                  {"RationDay", QString::number(i % 31 + 1)},
                  {"nDays", i % 2 ? 30 : i % 29 + 1}});
    }
    // Most optional columns are switched on, and additional tax is taken as 1.5 percent, so that
    // every column in the table below holds a computed number.
    MonthOptions o = asharOptions();
    o.chkSmarakGuthi = true;
    o.txtSmarakGuthi = QStringLiteral("12.5");
    o.chkPrintPoshakBhatta = true;
    // Blanks around the typed amount are accepted: row 1 shows 1250.50 below.
    o.txtPoshakBhatta = QStringLiteral(" 1250.5 ");
    o.chkNirbrittibharan = true;
    o.chkPrintEkPratiKar = true;
    o.chkKalyanSanchayaKosh = true;
    o.chkPrintSthaniyaBhatta = true;
    o.chkAtiriktaKar = true;
    o.optPercentage = true;
    o.txtAtiriktaKar = QStringLiteral("1.5");
    const PayRun::Result r = PayRun::run(testDb(), o);
    QVERIFY2(r.storeError.isEmpty(), qPrintable(r.storeError));
    QCOMPARE(r.storedRecords, 600);

    struct Stored {
        const char* column;
        int cell;
        // For REAL columns the stored double is compared with the number read from the cell. For
        // the others, the stored text is compared with the text NumberText writes for that number.
        bool real; // a REAL column: the number itself, not its text
    };
    // Each stored column paired with the sheet cell it should match. stafftax and kalsanchayakosh
    // both match the welfare fund cell.
    const Stored columns[] = {
        {"salaryscale", ColSalary, false},
        {"grade", ColGrade, false},
        {"pfamt", ColProvidentFund, false},
        {"poshak", ColUniform, false},
        {"mahangi", ColDearness, false},
        {"rationamt", ColRation, true},
        {"rationday", ColRationDays, true},
        {"sthaniya", ColLocalAllowance, false},
        {"totalsalary", ColGross, false},
        {"pfthap", ColProvidentFundDeduction, false},
        {"onepercenttax", ColOnePercentTax, false},
        {"fiftpercenttax", ColRemunerationTax, false},
        {"stafftax", ColWelfareFund, false},
        {"sportsfund", ColPensionDeduction, false},
        {"atiriktakar", ColAdditionalTax, false},
        {"nalakoshkatti", ColCitizenFund, false},
        {"pfsapati", ColProvidentFundLoan, false},
        {"kalyankista", ColWelfareLoan, false},
        {"smarakguthi", ColMemorialTrust, false},
        {"jammakatti", ColTotalDeductions, false},
        {"bankipaune", ColNetPay, false},
        {"kalsanchayakosh", ColWelfareFund, false},
        {"bisheshrin", ColSpecialLoan, true},
        {"bima", ColInsuranceDeduction, true},
        {"prabidhikgrade", ColTechnicalGrade, true},
        {"protsahanbhatta", ColIncentive, true},
    };
    QStringList names;
    for (const Stored& c : columns)
        names << QLatin1String(c.column);
    QHash<QString, QVariantList> records;
    // A single query for all records. The map is keyed by pfnumber text, which is unique here
    // because the 600 rows have distinct ids.
    for (ResultSet rs = testDb().query(QStringLiteral("SELECT pfnumber, %1 FROM tbl_SalaryRecord")
                                           .arg(names.join(QLatin1Char(','))));
         !rs.eof(); rs.next()) {
        QVariantList values;
        // Starts at 1 to skip pfnumber, so values[i] lines up with columns[i].
        for (int i = 1; i < rs.columnCount(); ++i)
            values << rs.field(i);
        records.insert(rs.text(0), values);
    }
    int compared = 0;
    for (const Row& row : r.rows) {
        if (row.kind != RowKind::Employee)
            continue;
        // A record absent for a sheet row gives an empty list, and the size check below fails.
        const QVariantList values = records.value(row.cells[ColPfNumber]);
        QCOMPARE(values.size(), int(std::size(columns)));
        for (int i = 0; i < values.size(); ++i) {
            const Stored& c = columns[i];
            const QString& cell = row.cells[c.cell];
            if (c.real)
                QCOMPARE(values[i].toDouble(), Val(cell));
            else
                QCOMPARE(values[i].toString(), NumberText(Val(cell)));
        }
        ++compared;
    }
    // All 600 register rows must have come out as employee rows and been checked.
    QCOMPARE(compared, 600);
    QCOMPARE(r.rows.at(1).cells[ColUniform], QStringLiteral("1250.50"));
}

// The run uses the numbers the window read; without them it reads the boxes
// with the same reader, and a box it cannot use stops it before anything is
// stored.
void TestPayRun::typedBoxesAreReadOnce() {
    Fixture f;
    addStaff({});
    MonthOptions o = asharOptions();
    // readAmounts parses the typed boxes. The dearness 2000 comes from txtMahangiBhatta.
    MonthAmounts read = readAmounts(o);
    QCOMPARE(read.dearness, 2000.0);
    // The box still says 2000. Handing in 1500 as already read shows that the run uses o.amounts
    // instead of reading the box again, for both the sheet cell and the stored dearness setting.
    read.dearness = 1500;
    o.amounts = read;
    PayRun::Result r = PayRun::run(testDb(), o);
    QCOMPARE(r.rows.at(1).cells[ColDearness], QStringLiteral("1500"));
    QCOMPARE(GetMahangiBhatta(testDb()), 1500.0);

    // Fresh options carry no amounts, so the run reads the boxes itself, with the same reader.
    o = asharOptions();
    o.txtBima = QStringLiteral("+5");
    QString box;
    // "+5" is refused. The callback receives the name of the refused box before the exception
    // leaves readAmounts.
    QVERIFY_THROWS_EXCEPTION(InputRefused, readAmounts(o, [&](const char* b, InputRefused&) {
                                 box = QLatin1String(b);
                             }));
    QCOMPARE(box, QStringLiteral("txtBima"));
    // Although the dearness box changes to 2500, the refused insurance box stops the run. Neither
    // the setting (still 1500) nor the month's single record changes.
    o.txtMahangiBhatta = QStringLiteral("2500");
    QVERIFY_THROWS_EXCEPTION(InputRefused, PayRun::run(testDb(), o));
    QCOMPARE(GetMahangiBhatta(testDb()), 1500.0);
    QCOMPARE(records(r.monthKey), 1);
    // Switching insurance off means the refused "+5" is no longer read, so the run goes through
    // and shows the typed 2500.
    o.chkBima = false; // a box whose option is off is not read
    QCOMPARE(PayRun::run(testDb(), o).rows.at(1).cells[ColDearness], QStringLiteral("2500"));
}

// A record that cannot be stored leaves the month's earlier records as they
// were, and the caller learns why; the sheet is still complete.
void TestPayRun::failedInsertKeepsStoredMonth() {
    Fixture f;
    addStaff({});
    addStaff({});
    addStaff({});
    // A first run stores three records with the default scale 20680.
    QVERIFY(PayRun::run(testDb(), asharOptions()).storeError.isEmpty());
    QCOMPARE(stored("salaryscale", "1002", "207603"), QStringLiteral("20680"));

    // The trigger aborts only the insert for 1002, so the run fails after 1001's record has been
    // written inside the same store.
    testDb().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tbl_SalaryRecord "
                                    "WHEN NEW.pfnumber = '1002' "
                                    "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    // With the new scale, any record from the failed run would read 30000, not 20680.
    testDb().execute(QStringLiteral("UPDATE tbl_StaffInformation SET nSalaryScale = 30000"));
    const PayRun::Result r = PayRun::run(testDb(), asharOptions());
    QVERIFY(r.computed);
    QVERIFY2(r.storeError.contains(QStringLiteral("disk full")), qPrintable(r.storeError));
    // No records count as stored: the whole write was undone, not just the failing insert.
    QCOMPARE(r.storedRecords, 0);
    // The sheet is still complete, one heading and three employees, and it shows the new scale.
    QCOMPARE(shape(r), QStringLiteral("H:zfvf 1 2 3"));
    QCOMPARE(r.rows.back().cells[ColSalary], QStringLiteral("30000.00"));
    // The three earlier records remain exactly as the first run stored them.
    QCOMPARE(records("207603"), 3);
    for (const char* pf : {"1001", "1002", "1003"})
        QCOMPARE(stored("salaryscale", pf, "207603"), QStringLiteral("20680"));
    QVERIFY(!testDb().inTransaction());
}

void TestPayRun::emptyRegisterClearsMonth() {
    // An empty register produces no sheet rows, yet the run still counts as computed. It removes
    // the month's existing record, leaving zero.
    Fixture f;
    testDb().execute(QStringLiteral("INSERT INTO tbl_SalaryRecord (pfnumber, dtrange) "
                                    "VALUES ('1001', '207603')"));
    const PayRun::Result r = PayRun::run(testDb(), asharOptions());
    QVERIFY(r.computed);
    QVERIFY(r.rows.empty());
    QCOMPARE(records("207603"), 0);
}

void TestPayRun::storesSettings() {
    Fixture f;
    MonthOptions o = asharOptions();
    // Blanks around the year are dropped: the key becomes 207703 and the stored year 2077.
    o.txt_Year = QStringLiteral(" 2077 ");
    o.txtMahangiBhatta = QStringLiteral("1500");
    o.txtSportsPer = QStringLiteral(" 12.50");
    PayRun::Result r = PayRun::run(testDb(), o);
    QCOMPARE(r.monthKey, QStringLiteral("207703"));
    // With dearness on, the run leaves the dearness box alone, so no replacement text comes back.
    QVERIFY(!r.txtMahangiBhatta);
    // Returns the enabled flag and the amount of one setting, joined by "/".
    auto setting = [](const char* key) {
        ResultSet rs = testDb().query(QStringLiteral("SELECT DEFAULTVALUE, MANVALUE FROM "
                                                     "tbl_DefaultValue WHERE SIRSHAK = ?"),
                                      {QString::fromLatin1(key)});
        return rs.text(0) + QLatin1Char('/') + rs.text(1);
    };
    QCOMPARE(testDb().scalar(QStringLiteral("SELECT YEARVALUE FROM tbl_DefaultYear")).toString(),
             QStringLiteral("2077"));
    // The dearness table still holds one row, so the setting replaces its value instead of adding
    // a row.
    QCOMPARE(testDb().scalar(QStringLiteral("SELECT count(*) FROM tbl_MahangiBhatta")).toInt(), 1);
    QCOMPARE(GetMahangiBhatta(testDb()), 1500.0);
    QCOMPARE(setting("MAHANGIBHATTA"), QStringLiteral("1/"));
    // The sports percentage " 12.50" is stored as 12.5, with the flag 1.
    QCOMPARE(setting("SPORTSPER"), QStringLiteral("1/12.5"));

    // Switching both options off stores 0 for their flags, sets the dearness box to "0", stores a
    // dearness of 0, and stores 0 as the sports amount.
    o.chkMahangiBhatta = false;
    o.chkSportsKar = false;
    r = PayRun::run(testDb(), o);
    QCOMPARE(r.txtMahangiBhatta, std::optional<QString>(QStringLiteral("0")));
    QCOMPARE(GetMahangiBhatta(testDb()), 0.0);
    QCOMPARE(setting("MAHANGIBHATTA"), QStringLiteral("0/"));
    QCOMPARE(setting("SPORTSPER"), QStringLiteral("0/0"));
}

// The ration step only warns: the message comes before the year check's, and
// the run goes on.
void TestPayRun::missingOfficeRateIsReported() {
    Fixture f;
    addStaff({});
    // An office row with a code but no ration scale, which the ration step reports through the
    // messenger.
    testDb().execute(QStringLiteral("INSERT INTO tblAccountantInfo (tOfficeCode) VALUES ('27')"));
    QStringList shown;
    // Collects the messages instead of showing them. The lambda holds a reference to the local
    // list.
    setLookupMessenger([&](const QString& m) { shown << m; });
    MonthOptions o = asharOptions();
    // The warning does not stop the run: the month is computed and its record stored.
    QVERIFY(PayRun::run(testDb(), o).computed);
    QCOMPARE(shown, QStringList{
                        QStringLiteral("Fix Rasan Scale. Tools->Options->Accountant Information")});
    QCOMPARE(records("207603"), 1);

    // The run is refused with the year message alone, yet the warning count reaches two. The
    // ration step runs before the year check, and its warning is not added to r.messages.
    o.txt_Year.clear();
    QCOMPARE(PayRun::run(testDb(), o).messages, QStringList{QStringLiteral("Please enter Year")});
    QCOMPARE(shown.size(), 2);
    // With ration off, the ration step does not warn, so the count stays at two.
    o.chkRasan = false;
    PayRun::run(testDb(), o);
    QCOMPARE(shown.size(), 2);
    // Cleared before the list it refers to goes out of scope.
    setLookupMessenger({});
}

// The run reads the staff, split and tax tables once instead of once per
// employee; what it finds must be what the single queries find.
void TestPayRun::lookupsMatchSingleQueries() {
    Fixture f;
    // Two rows share personal number 0 with different stations and days. A third row, 7, has a
    // null station and another post.
    addStaff({{"nPersonalNumber", 0}, {"tdarbandi", "HUMLA"}, {"nDays", 15}});
    addStaff({{"nPersonalNumber", 0}, {"tdarbandi", "JUMLA"}, {"nDays", 20}});
    addStaff({{"nPersonalNumber", 7}, {"tdarbandi", QVariant()}, {"tPost", "vf=h"}});
    // Ration-split rows: two for 7 in month 03 and one for 0 in month 04, so some keys match twice
    // and some not at all.
    testDb().execute(QStringLiteral("INSERT INTO tbl_RationInformation (compcode, place, vmonth, "
                                    "vyear, pfnumber) VALUES ('1', 'HUMLA', '03', '2076', '7'), "
                                    "('1', 'DOLPA', '03', '2076', '7'), ('2', 'HUMLA', '04', "
                                    "'2076', '0')"));
    // Two tax rows for 7, and one for 0 whose flag is null.
    testDb().execute(QStringLiteral("INSERT INTO tbl_TaxDetail (PFNumber, donationenable) VALUES "
                                    "('7', 0), ('7', 1), ('0', NULL)"));

    DbPayLookups lookups(testDb());
    // The keys include 7 padded with blanks and 8, which has no rows. Batched and single answers
    // must agree for all of them.
    for (const char* pf : {"0", " 7 ", "7", "8"}) {
        const QString p = QString::fromLatin1(pf);
        QCOMPARE(lookups.station(p), GetDarbandi(testDb(), p));
        for (const char* month : {"03", "04"})
            QCOMPARE(lookups.rationSplitMonth(p, QString::fromLatin1(month), "2076"),
                     GetRationInformation(testDb(), p, QString::fromLatin1(month), "2076"));
    }
    // An empty personal number throws DbError on both paths.
    QVERIFY_THROWS_EXCEPTION(DbError, lookups.station(QString()));
    QVERIFY_THROWS_EXCEPTION(DbError, GetDarbandi(testDb(), QString()));

    // The post is matched regardless of case, and the answer is the 15 of the first row with
    // number 0.
    QCOMPARE(lookups.salaryDays(QStringLiteral("0"), QStringLiteral("VF=;=X")),
             std::optional<double>(15));
    // 7 holds another post, so it has no days.
    QCOMPARE(lookups.salaryDays(QStringLiteral("7"), QStringLiteral("vf=;=x")),
             std::optional<double>());
    QCOMPARE(lookups.salaryDays(StoredText(), QStringLiteral("vf=;=x")), std::optional<double>());

    // Where two tax rows share the number, 0 is expected, which is the first row's flag. The
    // optional tells "a row holding null" (engaged, null QVariant) apart from "no row" (empty
    // optional).
    QCOMPARE(lookups.reliefClaimed(QStringLiteral("7")), std::optional<QVariant>(0.0));
    QCOMPARE(lookups.reliefClaimed(QStringLiteral("0")), std::optional<QVariant>(QVariant()));
    QCOMPARE(lookups.reliefClaimed(QStringLiteral("8")), std::optional<QVariant>());
}

// A row of the register is answered from itself when no other row shares its
// key; the answers must be those of the lookups by key, shared keys or not.
void TestPayRun::rowLookupsMatchKeyLookups_data() {
    QTest::addColumn<QList<QVariantMap>>("rows");
    const QVariant null;
    // Each number appears once, with null stations, null days, a text number and a null number
    // among them.
    QTest::newRow("keys unique") << QList<QVariantMap>{
        {{"nPersonalNumber", 5}, {"tdarbandi", "HUMLA"}, {"nDays", 15}},
        {{"nPersonalNumber", 6}, {"tdarbandi", null}, {"nDays", null}},
        {{"nPersonalNumber", "7"}, {"tdarbandi", "JUMLA"}},
        {{"nPersonalNumber", null}, {"tdarbandi", "DOLPA"}},
        {{"nPersonalNumber", 8}, {"tPost", null}, {"nDays", 20}}};
    // Three rows share number 5, two of them also sharing the post, so answering any of them from
    // itself alone could differ from the lookup by key.
    QTest::newRow("shared keys") << QList<QVariantMap>{
        {{"nPersonalNumber", 5}, {"tdarbandi", "HUMLA"}, {"nDays", 15}},
        {{"nPersonalNumber", 5}, {"tdarbandi", "JUMLA"}, {"nDays", 20}},
        {{"nPersonalNumber", 5}, {"tPost", "VF=;=X"}, {"nDays", 25}},
        {{"nPersonalNumber", 6}, {"tdarbandi", "DOLPA"}}};
    // The text "5" and the number 5 are the same key.
    QTest::newRow("number and its text")
        << QList<QVariantMap>{{{"nPersonalNumber", "5"}, {"tdarbandi", "HUMLA"}, {"nDays", 15}},
                              {{"nPersonalNumber", 5}, {"tdarbandi", "JUMLA"}, {"nDays", 20}}};
    // 0.1 + 0.2 is the double 0.30000000000000004. Its key differs from 0.3 only past the digits a
    // short text shows.
    QTest::newRow("more digits than its text") << QList<QVariantMap>{
        {{"nPersonalNumber", 0.1 + 0.2}, {"tdarbandi", "HUMLA"}, {"nDays", 15}},
        {{"nPersonalNumber", 0.3}, {"tdarbandi", "JUMLA"}, {"nDays", 20}}};
    // Only the station is shared: the second row's is the first row's.
    QTest::newRow("number shared on other posts") << QList<QVariantMap>{
        {{"nPersonalNumber", 5}, {"tdarbandi", "HUMLA"}, {"nDays", 15}},
        {{"nPersonalNumber", 6}, {"tdarbandi", "DOLPA"}},
        {{"nPersonalNumber", 5}, {"tPost", "vf=h"}, {"tdarbandi", "JUMLA"}, {"nDays", 20}}};
    // Blanked posts, with an empty name and number 0, share a key with each other, and the last
    // row shares number 0 under another post's spelling.
    QTest::newRow("blanked posts") << QList<QVariantMap>{
        {{"nPersonalNumber", 0}, {"tName", ""}, {"tdarbandi", "HUMLA"}, {"nDays", 15}},
        {{"nPersonalNumber", 5}, {"tdarbandi", "JUMLA"}, {"nDays", 20}},
        {{"nPersonalNumber", 0}, {"tName", ""}, {"tdarbandi", "DOLPA"}},
        {{"nPersonalNumber", 0}, {"tPost", "VF=;=X"}, {"tdarbandi", "DOLPA"}, {"nDays", 25}}};
    // The employee's number and post are a blanked post's as well: the
    // blanked post, first, answers for both.
    QTest::newRow("employee on a blanked post's key") << QList<QVariantMap>{
        {{"nPersonalNumber", 0}, {"tName", ""}, {"tdarbandi", "HUMLA"}, {"nDays", 15}},
        {{"nPersonalNumber", 0}, {"tdarbandi", "JUMLA"}, {"nDays", 20}}};
}

// Every row must get the same days and station from the row-based lookup as from the lookups by
// number and post.
void TestPayRun::rowLookupsMatchKeyLookups() {
    QFETCH(QList<QVariantMap>, rows);
    Fixture f;
    for (const QVariantMap& row : rows)
        addStaff(row);
    // Two separate lookup objects, so answers held by one cannot reach the other.
    DbPayLookups byRow(testDb());
    DbPayLookups byKey(testDb());
    ResultSet rs = testDb().query(StaffRecord::selectSql(testDb()));
    const StaffRecord::Columns columns(rs);
    StaffRecord staff;
    for (; !rs.eof(); rs.next()) {
        columns.read(rs, staff);
        QCOMPARE(byRow.salaryDaysOf(staff), byKey.salaryDays(staff.nPersonalNumber, staff.tPost));
        std::optional<QString> expected;
        // The lookup by key throws for a key like an empty number. When it does, the row-based
        // lookup must throw as well rather than return a station.
        try {
            expected = byKey.station(staff.nPersonalNumber.value_or(QString()));
        } catch (const DbError&) {
        }
        if (expected)
            QCOMPARE(byRow.stationOf(staff), *expected);
        else
            QVERIFY_THROWS_EXCEPTION(DbError, byRow.stationOf(staff));
    }
}

// The run takes each row's answers from the row itself and makes the sheet
// again only when a key that a row asked about is held by another row too.
void TestPayRun::ownRowsHeldOnlyForAskedKeys_data() {
    // held is what ownRowsHeld reports after the rows are noted. It is expected false exactly when
    // a key that some employee asked about is also held by another row.
    QTest::addColumn<QList<QVariantMap>>("rows");
    QTest::addColumn<bool>("asksDays");
    QTest::addColumn<bool>("asksStation");
    QTest::addColumn<bool>("held");
    const QVariantMap blanked{{"nPersonalNumber", 0}, {"tName", ""}};
    const QVariantMap five{{"nPersonalNumber", 5}};
    const QVariantMap fiveElsewhere{{"nPersonalNumber", 5}, {"tPost", "vf=h"}};
    const QVariantMap zero{{"nPersonalNumber", 0}};
    // Blanked posts ask nothing, so sharing 0 between them does not count.
    QTest::newRow("blanked posts share 0")
        << QList<QVariantMap>{blanked, five, blanked} << true << true << true;
    // The employee with number 0 shares both number and post with a blanked post, so asking for
    // days gives false.
    QTest::newRow("employee shares 0 with a blanked post")
        << QList<QVariantMap>{blanked, five, zero} << true << false << false;
    // The station is keyed by number alone, so asking for it while 0 is shared also gives false.
    QTest::newRow("employee shares 0, station asked")
        << QList<QVariantMap>{blanked, five, zero} << false << true << false;
    QTest::newRow("employee shares 0, nothing asked")
        << QList<QVariantMap>{blanked, five, zero} << false << false << true;
    // Same number on different posts: days are keyed by number and post and stay apart, while the
    // station, keyed by number, clashes.
    QTest::newRow("number on other posts, days asked")
        << QList<QVariantMap>{five, fiveElsewhere} << true << false << true;
    QTest::newRow("number on other posts, station asked")
        << QList<QVariantMap>{five, fiveElsewhere} << false << true << false;
    QTest::newRow("number and post shared, days asked")
        << QList<QVariantMap>{five, five} << true << false << false;
}

void TestPayRun::ownRowsHeldOnlyForAskedKeys() {
    QFETCH(QList<QVariantMap>, rows);
    QFETCH(bool, asksDays);
    QFETCH(bool, asksStation);
    QFETCH(bool, held);
    Fixture f;
    for (const QVariantMap& row : rows)
        addStaff(row);
    DbPayLookups lookups(testDb());
    // Set before any row is noted, as in the run.
    lookups.assumeOwnRows();
    ResultSet rs = testDb().query(StaffRecord::selectSql(testDb()));
    const StaffRecord::Columns columns(rs);
    StaffRecord staff;
    for (; !rs.eof(); rs.next()) {
        columns.read(rs, staff);
        // Every row is noted, vacant ones included, so a vacant row still counts as a holder of
        // its key.
        lookups.noteRow(staff);
        if (staff.tName.value_or(QString()).isEmpty())
            continue; // a vacant post asks nothing
        if (asksDays)
            lookups.salaryDaysOf(staff);
        if (asksStation)
            lookups.stationOf(staff);
    }
    QCOMPARE(lookups.ownRowsHeld(), held);
}

// The same key layouts as rowLookupsMatchKeyLookups, now run through the whole sheet.
void TestPayRun::sheetRowsMatchRowsComputedAlone_data() {
    rowLookupsMatchKeyLookups_data();
}

// The run answers each row's days and station from the row itself, and
// makes the sheet again when two rows share a key: either way each row is
// what the row computed alone with the lookups by key shows, and every
// record is stored once.
void TestPayRun::sheetRowsMatchRowsComputedAlone() {
    QFETCH(QList<QVariantMap>, rows);
    Fixture f;
    // Every district gets a different daily rate, so a row answered with another row's station
    // shows a different ration amount.
    testDb().execute(QStringLiteral("UPDATE tbl_RationMaster SET rationamt = CASE district "
                                    "WHEN 'HUMLA' THEN 100 WHEN 'JUMLA' THEN 200 ELSE 300 END"));
    for (QVariantMap row : rows) {
        row.insert(QStringLiteral("skaj"), "1"); // on deputation: the station's rate
        // Ration days of 20 against a month typed as 31, so the ration cell depends on the
        // station's rate.
        row.insert(QStringLiteral("RationDay"), "20");
        addStaff(row);
    }
    MonthOptions o = asharOptions();
    o.chkRasan = true;
    o.txtRationDays = QStringLiteral("31");
    const PayRun::Result r = PayRun::run(testDb(), o);
    QVERIFY(r.storeError.isEmpty());

    DbPayLookups byKey(testDb());
    // The test assumes the sheet lists staff in this order.
    ResultSet rs =
        testDb().query(StaffRecord::selectSql(testDb()) + QLatin1String(" ORDER BY nOrder, nId"));
    const StaffRecord::Columns columns(rs);
    StaffRecord staff;
    size_t row = 0;
    int serial = 0;
    int employees = 0;
    // row walks the sheet. A heading before a staff row is passed over by one extra step, which
    // covers at most one heading in front of each staff row.
    for (; !rs.eof(); rs.next(), ++row) {
        columns.read(rs, staff);
        if (r.rows.kind(row) == RowKind::Heading)
            ++row;
        // The serial counts vacant rows too, as the sheet numbers them.
        ++serial;
        if (staff.tName.value_or(QString()).isEmpty()) {
            QCOMPARE(r.rows.kind(row), RowKind::Vacant);
            QCOMPARE(r.rows[row].cells[ColSerial], QString::number(serial));
            continue;
        }
        QCOMPARE(r.rows.kind(row), RowKind::Employee);
        ++employees;
        // PayRow::compute with the lookups by key gives the row as computed alone. Its serial is
        // overwritten because compute does not know the row's place on the sheet.
        Cells expected = PayRow::compute(staff, o, byKey);
        expected[ColSerial] = QString::number(serial);
        QCOMPARE(r.rows[row].cells, expected);
    }
    // No sheet rows are left unchecked at the end.
    QCOMPARE(row, r.rows.size());
    // Vacant rows are not stored, so the records equal the employees.
    QCOMPARE(r.storedRecords, employees);
    QCOMPARE(records(r.monthKey), employees);
}

void TestPayRun::storedNonNumberNamesEmployeeAndField_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("description");
    // The message quotes the stored text: "1e999" is too large for a double, so these rows expect
    // "Overflow".
    const QString overflow = QStringLiteral("\"1e999\"");
    const QString o = QStringLiteral("Overflow");
    QTest::newRow("ration days") << "RationDay" << QVariant("1e999")
                                 << "the ration days (RationDay) holds " + overflow << o;
    QTest::newRow("ration rate") << "RationAmt" << QVariant("1e999")
                                 << "the daily ration rate (RationAmt) holds " + overflow << o;
    QTest::newRow("a tax part") << "nTFPercentTax" << QVariant("1e999")
                                << "the third-slab tax (nTFPercentTax) holds " + overflow << o;
    QTest::newRow("incentive percent")
        << "BimaNo" << QVariant("1e999") << "the incentive percent (BimaNo) holds " + overflow << o;
    QTest::newRow("special loan") << "tSpecialKalyanLoan" << QVariant("1e999")
                                  << "the special loan instalment (tSpecialKalyanLoan) holds " +
                                         overflow
                                  << o;
    QTest::newRow("skaj") << "skaj" << QVariant("1e999")
                          << "the deputation mark (skaj) holds " + overflow << o;
    // Stored before the typed limit was lowered: the gross would pass what
    // the program adds up to the paisa.
    QTest::newRow("a gross past the limit")
        << "nSalaryScale" << QVariant(999999999999999.0)
        << "the salary scale (nSalaryScale) holds \"999999999999999\"" << o;
    // The same for what is taken off: the net pay would no longer be exact.
    QTest::newRow("a deduction past the limit")
        << "nAwash" << QVariant(1e20) << "the housing deduction (nAwash) holds \"1E+20\"" << o;
    // The forms an infinity or a NaN takes (each number field: below).
    QTest::newRow("minus infinity")
        << "nKalyanKista" << QVariant(-std::numeric_limits<double>::infinity())
        << "the welfare loan instalment (nKalyanKista) holds \"-Inf\"" << o;
    // Blanks around the text are dropped in the quote, and the spelled-out infinity is named as it
    // was written.
    QTest::newRow("infinity spelled out")
        << "nOnePercentTax" << QVariant(" -Infinity ")
        << "the one-percent tax (nOnePercentTax) holds \"-Infinity\"" << o;
    // A NaN is reported as a type mismatch rather than an overflow.
    QTest::newRow("nan in small letters")
        << "nFifteenPercentTax" << QVariant("nan")
        << "the second-slab tax (nFifteenPercentTax) holds \"nan\""
        << "Type mismatch";
}

// A stored value the pay row cannot work with still stops the month, with a
// message that names the employee and the field, and the stored month stays.
void TestPayRun::storedNonNumberNamesEmployeeAndField() {
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(QString, told);
    QFETCH(QString, description);
    Fixture f;
    // A good month is stored first so that expectStopAtGopal can check it still stands after the
    // stopped run.
    const PayRun::Result before = runGopalAndOne();
    QCOMPARE(records("207603"), 2);
    storeForGopal(column, value);
    expectStopAtGopal(before, description, told);
}

void TestPayRun::nonFiniteNumberStopsTheRun_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("role");
    // Every field the pay row reads as a number, named as the register names
    // its box.
    const struct {
        const char* column;
        const char* role;
    } fields[] = {
        {"nId", "the record id"},
        {"nPersonalNumber", "the provident fund number"},
        {"nSalaryScale", "the salary scale"},
        {"nOldGrade", "the technical grade"},
        {"nNewGrade", "the grade amount"},
        {"nNaLaPercentage", "the citizen investment fund percent"},
        {"nKasamSapati", "the provident fund loan instalment"},
        {"nKalyanKista", "the welfare loan instalment"},
        {"nBrittiBikash", "the career development deduction"},
        {"nAwash", "the housing deduction"},
        {"nBidhut", "the electricity deduction"},
        {"nOnePercentTax", "the one-percent tax"},
        {"nFifteenPercentTax", "the second-slab tax"},
        {"nSthaniyaBhatta", "the local allowance"},
        {"sarbadhikbimarakam", "the term insurance amount"},
        {"chutrasan", "the ration arrears mark"},
        {"nTFPercentTax", "the third-slab tax"},
        {"nNirbrittibharan", "the retirement fund contribution"},
        {"nSawariNibash", "the vehicle and residence facility tax"},
        {"nContribution", "the welfare fund contributor mark"},
        {"tSpecialKalyanLoan", "the special loan instalment"},
        {"skaj", "the deputation mark"},
        {"RationAmt", "the daily ration rate"},
        {"RationDay", "the ration days"},
        {"BimaNo", "the incentive percent"},
        {"atiriktadays", "the incentive days"},
        {"homeloankista", "the home loan instalment"},
        {"nDays", "the salary days"},
    };
    // One data row per field, named after its column.
    for (const auto& f : fields)
        QTest::newRow(f.column) << f.column << f.role;
}

// An infinity or a NaN another program stored in a number field stops the
// month as a text past any number does. SQLite keeps a NaN only as its
// text, and a text column keeps an infinity as "Inf".
void TestPayRun::nonFiniteNumberStopsTheRun() {
    QFETCH(QString, column);
    QFETCH(QString, role);
    Fixture f;
    const PayRun::Result before = runGopalAndOne();
    QCOMPARE(records("207603"), 2);
    const QString named = QStringLiteral("%1 (%2) holds ").arg(role, column);
    // A double infinity bound as a parameter; the expected message quotes "Inf".
    storeForGopal(column, std::numeric_limits<double>::infinity());
    expectStopAtGopal(before, QStringLiteral("Overflow"), named + QStringLiteral("\"Inf\""));
    // Stops after a failed first check, so a second failure is not reported on top of it.
    if (QTest::currentTestFailed())
        return;
    // NaN is stored as text and reported as a type mismatch.
    storeForGopal(column, QStringLiteral("NaN"));
    expectStopAtGopal(before, QStringLiteral("Type mismatch"), named + QStringLiteral("\"NaN\""));
}

void TestPayRun::nonFiniteSpellingsStopTheRun_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("told");
    const double inf = std::numeric_limits<double>::infinity();
    // A field read for its value alone, one read with its text, one held as
    // a number; each spelling another program may write.
    const struct {
        const char* column;
        const char* role;
    } fields[] = {{"RationAmt", "the daily ration rate"},
                  {"sarbadhikbimarakam", "the term insurance amount"},
                  {"nSalaryScale", "the salary scale"}};
    for (const auto& f : fields) {
        const QString c = QLatin1String(f.column);
        // arg fills %1 and %2 and leaves %3, so each row below can fill in its own spelling with a
        // further arg.
        const QString named = QStringLiteral("Overflow|%1 (%2) holds \"%3\"").arg(f.role, c);
        QTest::addRow("%s -infinity", f.column) << c << QVariant(-inf) << named.arg("-Inf");
        QTest::addRow("%s Infinity", f.column)
            << c << QVariant("Infinity") << named.arg("Infinity");
        QTest::addRow("%s -inf in blanks", f.column)
            << c << QVariant(" -inf  ") << named.arg("-inf");
        // The NaN row builds its own text because its description is "Type mismatch", not
        // "Overflow".
        QTest::addRow("%s +NAN", f.column)
            << c << QVariant("+NAN")
            << QStringLiteral("Type mismatch|%1 (%2) holds \"+NAN\"").arg(f.role, c);
    }
}

// Whatever the field's type, an infinity or a NaN is found however it is
// spelled, and a text that only starts like one is read as Val reads it.
void TestPayRun::nonFiniteSpellingsStopTheRun() {
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(QString, told);
    Fixture f;
    const PayRun::Result before = runGopalAndOne();
    storeForGopal(column, value);
    // told carries the description and the quoted text separated by "|".
    expectStopAtGopal(before, told.section(QLatin1Char('|'), 0, 0),
                      told.section(QLatin1Char('|'), 1));
    if (QTest::currentTestFailed())
        return;
    // Not one: its leading number, as ever.
    storeForGopal(column, QStringLiteral("12inf"));
    MonthOptions o = asharOptions();
    o.chkRasan = true;
    QVERIFY(PayRun::run(testDb(), o).storeError.isEmpty());
}

void TestPayRun::officeRationRatePastTheLimitNamesTheOffice_data() {
    QTest::addColumn<bool>("ration");
    QTest::addColumn<QString>("rate");
    // 1E+300 is a valid double, but it makes the row's pay too large to add up once ration is paid
    // at it.
    QTest::newRow("ration paid") << true << "1E+300";
    QTest::newRow("ration not paid") << false << "1E+300";
}

// The office's ration rate, not the employee, is named when it makes a
// row's pay too large to add up; a month that pays no ration never uses it.
void TestPayRun::officeRationRatePastTheLimitNamesTheOffice() {
    QFETCH(bool, ration);
    QFETCH(QString, rate);
    Fixture f;
    addStaff({{"tEngName", "Gopal"}});
    MonthOptions o = asharOptions();
    o.chkRasan = true;
    // A good month with ration paid is stored first, giving one record.
    QVERIFY(PayRun::run(testDb(), o).storeError.isEmpty());
    QCOMPARE(records("207603"), 1);

    o.chkRasan = ration;
    // The office rate is given as typed text here, not loaded from the office row.
    o.txtDarbandiRasan = rate;
    QString message;
    try {
        const PayRun::Result r = PayRun::run(testDb(), o);
        QVERIFY(r.computed);
        QCOMPARE(r.storedRecords, 1);
    } catch (const Failure& e) {
        message = e.numberedText();
    }
    // When ration is paid, the Failure names the office and the office window, not an employee.
    // When it is not paid, the run completes, so message stays empty.
    QCOMPARE(message, ration ? QStringLiteral("Overflow in the office's daily ration rate: it "
                                              "holds \"1E+300\". Mend it in the office window "
                                              "(Accountant/Office Information), then run the "
                                              "month again.")
                             : QString());
    // Either way the month keeps one record: the earlier one, or its replacement.
    QCOMPARE(records("207603"), 1);
    QVERIFY(!testDb().inTransaction());
}

void TestPayRun::unusableStoredOfficeRationRateStopsTheMonth_data() {
    QTest::addColumn<QVariant>("rate");
    QTest::addColumn<bool>("ration");
    QTest::addColumn<QString>("toldAtLoad");
    // toldAtLoad is the error SalaryFormSettings::load reports for the stored rate.
    QTest::addColumn<QString>("told"); // by the month; empty: the month is stored
    const QString office = QStringLiteral(
        " in the office's daily ration rate: it holds \"%1\". Mend it in the office window "
        "(Accountant/Office Information), then run the month again.");
    const QString inf = "Overflow" + office.arg("Inf");
    const QString huge = "Overflow" + office.arg("1.7E+308");
    // Inf, minus infinity, NaN and 1e999 are already reported at load, and again by a month that
    // pays ration.
    QTest::newRow("Inf") << QVariant("Inf") << true << inf << inf;
    QTest::newRow("-infinity in blanks")
        << QVariant(" -infinity ") << true << "Overflow" + office.arg("-infinity")
        << "Overflow" + office.arg("-infinity");
    QTest::newRow("NaN") << QVariant("NaN") << true << "Type mismatch" + office.arg("NaN")
                         << "Type mismatch" + office.arg("NaN");
    QTest::newRow("1e999") << QVariant("1e999") << true << "Overflow" + office.arg("1e999")
                           << "Overflow" + office.arg("1e999");
    // Too large only once the month's ration days are paid at it.
    QTest::newRow("1.7E+308") << QVariant(1.7e308) << true << QString() << huge;
    // When ration is not paid, the load still reports an unusable rate, but the month is stored.
    QTest::newRow("Inf, ration not paid") << QVariant("Inf") << false << inf << QString();
    QTest::newRow("1e999, ration not paid")
        << QVariant("1e999") << false << "Overflow" + office.arg("1e999") << QString();
    QTest::newRow("1.7E+308, ration not paid")
        << QVariant(1.7e308) << false << QString() << QString();
    QTest::newRow("usable") << QVariant("74.7") << true << QString() << QString();
}

// The office's rate as stored, reached through the window's load as a fetch
// reaches it: one the rows cannot pay ration at stops a month that pays
// ration before anything (records or settings) is stored.
void TestPayRun::unusableStoredOfficeRationRateStopsTheMonth() {
    QFETCH(QVariant, rate);
    QFETCH(bool, ration);
    QFETCH(QString, toldAtLoad);
    QFETCH(QString, told);
    Fixture f;
    addStaff({{"tEngName", "Gopal"}});
    // Deputation at HUMLA pays the station's rate, so this row does not use the office rate.
    addStaff({{"skaj", "1"}, {"tdarbandi", "HUMLA"}}); // paid at his station's rate
    // An office row with rate 74.7 and insurance 200, which the window's load reads.
    testDb().execute(QStringLiteral("INSERT INTO tblAccountantInfo (tOfficeCode, tRasanScale, "
                                    "bimaamt) VALUES ('27', '74.7', '200')"));
    MonthOptions o = asharOptions();
    o.chkRasan = true;
    QVERIFY(PayRun::run(testDb(), o).storeError.isEmpty());
    QCOMPARE(records("207603"), 2);
    // The first employee's ration, 2241, is 30 days at 74.7.
    QCOMPARE(stored("rationamt", "1001", "207603"), QStringLiteral("2241"));

    // The rate is bound as given, a text or a double, which is how another program could have
    // stored it.
    testDb().execute(QStringLiteral("UPDATE tblAccountantInfo SET tRasanScale = ?"), {rate});
    // The load reports the rate's error but still yields the other settings, such as insurance
    // 200.
    const SalaryFormSettings settings = SalaryFormSettings::load(testDb());
    QCOMPARE(settings.error, toldAtLoad);
    QCOMPARE(settings.insurance, QStringLiteral("200"));
    // The window hands the loaded rate to the month, or empty text when none was loaded.
    o.txtDarbandiRasan = settings.rationRate.value_or(QString());
    o.chkRasan = ration;
    // A new dearness, 1500, is stored only if the month is. After a stop, the records and the
    // setting keep 2000.
    o.txtMahangiBhatta = QStringLiteral("1500");
    QString message;
    try {
        const PayRun::Result r = PayRun::run(testDb(), o);
        QVERIFY(r.computed);
        QVERIFY(r.storeError.isEmpty());
    } catch (const Failure& e) {
        message = e.numberedText();
    }
    QCOMPARE(message, told);
    QCOMPARE(records("207603"), 2);
    // The stored records show whether the month was replaced: the new 1500 if so, the first run's
    // 2000 if the month stopped.
    QCOMPARE(stored("mahangi", "1001", "207603"), told.isEmpty() ? "1500" : "2000");
    QCOMPARE(
        testDb().scalar(QStringLiteral("SELECT MahangiBhatta FROM tbl_MahangiBhatta")).toDouble(),
        told.isEmpty() ? 1500.0 : 2000.0);
    // A stopped month must leave no transaction open.
    QVERIFY(!testDb().inTransaction());
}

// Creates main with a non-GUI application object. The moc output is included because the Q_OBJECT
// class is declared in this source file.
QTEST_GUILESS_MAIN(TestPayRun)
#include "tst_payrun.moc"
