/*
 * Tests the welfare deposit flow against a test database, from the typed header values to the pay
 * sheet. DepositList::fetch checks the month, office, bank, amount and counts, marks the listed
 * staff as contributors and stores the entered values as settings. Its rows go through gridOf into
 * a GridSnapshot, which DepositWorkbook fills into a template workbook. StoredHeader reads those
 * settings back, and PayRun deducts the stored amount from contributors. The file-scope helpers
 * insert staff rows and read tbl_DefaultValue and tbl_StaffInformation directly, so each test can
 * check what was written and what was left alone.
 */
#include "ExportFixture.h"
#include "ProgramTemplates.h"
#include "TestEnv.h"
#include "TestRows.h"
#include "WorkbookReadBack.h"

#include "platform/GridSnapshot.h"
#include "platform/LegacyText.h"
#include "platform/TemplateWorkbook.h"
#include "platform/TypedValue.h"
#include "salary/MonthOptions.h"
#include "salary/PayRun.h"
#include "welfare/DepositList.h"
#include "welfare/DepositWorkbook.h"
#include "welfare/StoredHeader.h"

#include <QDir>
#include <QJsonObject>
#include <QtTest>

using namespace DepositList;

namespace {

// The fetch input and the pay run in payRunDeductsStoredAmount both get this month text.
const QString Month = QStringLiteral(";fpg");
const QString KnownPost = QStringLiteral("vf=d=lg="); // shipped, "Rank 1"

// Every field passes the checks. The count and the voucher number carry surrounding blanks, so
// settingsInsertThenUpdate can see them stored trimmed as "40" and "V-12". The amount defaults to
// "500".
Input validInput(const QString& amount = QStringLiteral("500")) {
    Input in;
    in.month = Month;
    in.officeCode = QStringLiteral("27-301");
    in.bankCode = QStringLiteral("1");
    in.amount = amount;
    in.darbandiCount = QStringLiteral(" 40 ");
    in.khaliCount = QStringLiteral("3");
    in.voucherNo = QStringLiteral(" V-12 ");
    return in;
}

// A staff row with an English name, a computer code and a code number.
void addStaff(int id, const QVariantMap& changes = {}) {
    // Defaults per id, e.g. id 3 gives "Employee 3", code 5003 and "003". nContribution starts at
    // 0, so a fetch that marks the employee shows as 1.
    QVariantMap row{{"tEngName", QStringLiteral("Employee %1").arg(id)},
                    {"Computer_Code", 5000 + id},
                    {"tSanketNo", QStringLiteral("00%1").arg(id)},
                    {"nContribution", 0}};
    // Each entry in changes replaces the default with the same key. A null QVariant is inserted as
    // a value, so that column carries a null rather than its default.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        row.insert(it.key(), it.value());
    // Every row gets KnownPost unless changes supply tPost, as staff 6 in listsBySkajAndName does.
    insertStaffRow(id, KnownPost, QStringLiteral("k|zf;g"), row);
}

// The column name is spliced into the SQL text because identifiers cannot be bound; the SIRSHAK
// key is bound as a parameter.
QVariant setting(const char* key, const char* column = "MANVALUE") {
    return testDb().scalar(QStringLiteral("SELECT %1 FROM tbl_DefaultValue WHERE SIRSHAK = ?")
                               .arg(QLatin1String(column)),
                           {QLatin1String(key)});
}

// Counting rows lets a test tell a setting that was never inserted from one that was inserted
// twice.
int settingRows(const char* key) {
    return testDb()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_DefaultValue WHERE SIRSHAK = ?"),
                {QLatin1String(key)})
        .toInt();
}

// Reads the contributor flag that fetch sets to 1 for each listed employee.
QVariant contribution(int id) {
    return testDb().scalar(
        QStringLiteral("SELECT nContribution FROM tbl_StaffInformation WHERE nId = ?"), {id});
}

// The deposit grid as the window shows it after a fetch.
GridSnapshot gridOf(const Result& r) {
    // Row 0 is the header from headers(). Each Row then follows in grid column order: a blank
    // cell, the 1-based serial (the second row gets "2"), code, designation, name, amount, "1", id
    // and sanket number.
    QList<QStringList> rows;
    QStringList head;
    for (int c = 0; c < ColCount; ++c)
        head << QLatin1String(headers()[c]);
    rows << head;
    for (size_t i = 0; i < r.rows.size(); ++i) {
        const Row& w = r.rows[i];
        rows << QStringList{
            QString(), QString::number(i + 1), w.computerCode, w.designation, w.name,
            w.amount,  QStringLiteral("1"),    w.id,           w.sanketNo};
    }
    // With no rows, one blank row of ColCount cells is added. workbookWithoutFetch relies on this
    // for its bordered, empty sheet row 2.
    if (rows.size() == 1)
        rows << QStringList(ColCount, QString());
    return GridSnapshot(rows);
}

// sheet() opens the deposit template through the fixture's opener and sends each failure's
// numbered text into reports. It then fills the template from the grid and the database. qFatal
// stops the whole run if the template cannot be opened.
struct Fixture : ExportFixture {
    Workbook sheet(const GridSnapshot& grid) {
        TemplateWorkbook run(
            FailureMode::StopWithMessage, [this](const Failure& e) { reports << e.numberedText(); },
            &opener);
        if (!run.OpenTemplate(QLatin1String(DepositWorkbook::TemplateFile)))
            qFatal("template missing");
        DepositWorkbook::fill(run, testDb(), grid);
        return run.sheet();
    }
};

} // namespace

class tst_WelfareDeposit : public QObject {
    Q_OBJECT
private slots:
    void checksInOrder_data();
    void checksInOrder();
    void listsBySkajAndName();
    void computerCodeBlocksOnFirstRowOnly();
    void settingsInsertThenUpdate();
    void missingVoucherAndBankRowsStoreNothing();
    void refusedValuesStoreNothing_data();
    void refusedValuesStoreNothing();
    void readValuesStoredPlainly();
    void failedWriteChangesNothing();
    void storedValuesRestoreInOrder();
    void workbookWithoutFetch();
    void workbookOfThreeEmployees();
    void workbookAmountNotANumber();
    void workbookMissingTemplateIsNumbered();
    void workbookRoundTrip();
    void payRunDeductsStoredAmount();
};

// Each case names the field to blank and the one message fetch must return.
void tst_WelfareDeposit::checksInOrder_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    // Each case empties one field and every field after it in the order of the
    // checks, so only the first failure may speak.
    QTest::newRow("month") << "month"
                           << "Please enter valid month";
    QTest::newRow("office") << "office"
                            << "Please enter valid office code";
    QTest::newRow("bank") << "bank"
                          << "Please enter valid bank code";
    QTest::newRow("amount") << "amount"
                            << "Please enter valid deposit amount";
}

void tst_WelfareDeposit::checksInOrder() {
    QFETCH(QString, field);
    QFETCH(QString, message);
    Fixture f;
    addStaff(1);
    Input in = validInput();
    const QStringList order{"month", "office", "bank", "amount"};
    // Blanks the named field and every later one, e.g. "bank" blanks bankCode and amount. Getting
    // the bank message then proves the bank is checked before the amount.
    for (qsizetype i = order.indexOf(field); i < order.size(); ++i) {
        const QString& name = order[i];
        (name == "month"    ? in.month
         : name == "office" ? in.officeCode
         : name == "bank"   ? in.bankCode
                            : in.amount) = QString();
    }
    const Result r = fetch(testDb(), in);
    QCOMPARE(r.message, message);
    // A refused header leaves the grid as it was; it is neither reset nor filled.
    QVERIFY(!r.gridReset);
    QVERIFY(r.rows.empty());
    // Nothing stored.
    QCOMPARE(contribution(1).toInt(), 0);
    QCOMPARE(settingRows("WELFAREDEPOSIT"), 0);
    QCOMPARE(setting("VOUCHERNO").toString(), QString());
}

// Of the six staff, only 1 (skaj "1") and 6 (skaj "0") are listed. Staff 2 (skaj "2"), 3 (null
// skaj), 4 (empty name) and 5 (null name) are left out.
void tst_WelfareDeposit::listsBySkajAndName() {
    Fixture f;
    addStaff(1, {{"skaj", "1"}});
    addStaff(2, {{"skaj", "2"}});
    addStaff(3, {{"skaj", QVariant()}});
    addStaff(4, {{"tEngName", QString()}, {"nContribution", 7}});
    addStaff(5, {{"tEngName", QVariant()}});
    // Gives staff 6 a different post, whose English designation comes back empty.
    addStaff(6, {{"skaj", "0"}, {"tPost", QStringLiteral("gofF kb")}});
    const Result r = fetch(testDb(), validInput());
    QVERIFY(r.message.isEmpty());
    QVERIFY(r.gridReset);
    QCOMPARE(int(r.rows.size()), 2);
    QCOMPARE(r.rows[0].name, QStringLiteral("Employee 1"));
    QCOMPARE(r.rows[0].computerCode, QStringLiteral("5001"));
    QCOMPARE(r.rows[0].designation, QStringLiteral("Rank 1"));
    QCOMPARE(r.rows[0].amount, QStringLiteral("500"));
    QCOMPARE(r.rows[0].id, QStringLiteral("1"));
    QCOMPARE(r.rows[0].sanketNo, QStringLiteral("001"));
    QCOMPARE(r.rows[1].name, QStringLiteral("Employee 6"));
    QCOMPARE(r.rows[1].designation, QString()); // a post without an English name
    // Listed staff are marked as contributors; the staff who were left out keep their flag.
    QCOMPARE(contribution(1).toInt(), 1);
    QCOMPARE(contribution(6).toInt(), 1);
    for (int id : {2, 3, 5})
        QCOMPARE(contribution(id).toInt(), 0);
    QCOMPARE(contribution(4).toInt(), 7); // unnamed: left as it was
}

void tst_WelfareDeposit::computerCodeBlocksOnFirstRowOnly() {
    {
        Fixture f;
        addStaff(1);
        // The name is trimmed and upper-cased for the message: "  ram thapa " becomes "RAM THAPA".
        addStaff(2, {{"Computer_Code", 0}, {"tEngName", QStringLiteral("  ram thapa ")}});
        const Result r = fetch(testDb(), validInput());
        QCOMPARE(r.message, QStringLiteral("PLEASE ENTER COMPUTER CODE FOR RAM THAPA."));
        QVERIFY(r.gridReset); // the grid is cut back, nobody listed
        QVERIFY(r.rows.empty());
        // The refusal also stops the marking and the storing, even for staff 1, whose code is
        // valid.
        QCOMPARE(contribution(1).toInt(), 0);
        QCOMPARE(settingRows("WELFAREDEPOSIT"), 0);
    }
    {
        Fixture f;
        // A null code is refused like a code of 0.
        addStaff(1, {{"Computer_Code", QVariant()}, {"tEngName", QStringLiteral("Sita")}});
        QCOMPARE(fetch(testDb(), validInput()).message,
                 QStringLiteral("PLEASE ENTER COMPUTER CODE FOR SITA."));
    }
    {
        // An unnamed 0-code row first: the named one behind it is listed.
        Fixture f;
        addStaff(1, {{"Computer_Code", 0}, {"tEngName", QString()}});
        addStaff(2, {{"Computer_Code", 0}});
        const Result r = fetch(testDb(), validInput());
        QVERIFY(r.message.isEmpty());
        QCOMPARE(int(r.rows.size()), 1);
        QCOMPARE(r.rows[0].computerCode, QStringLiteral("0"));
    }
}

// The first fetch inserts the WELFAREDEPOSIT, DARBANDICOUNT and KHALICOUNT rows. Only
// WELFAREDEPOSIT gets DEFAULTVALUE 1; KHALICOUNT's flag stays null or 0.
void tst_WelfareDeposit::settingsInsertThenUpdate() {
    Fixture f;
    addStaff(1);
    QCOMPARE(settingRows("WELFAREDEPOSIT"), 0);
    QVERIFY(fetch(testDb(), validInput()).message.isEmpty());
    QCOMPARE(setting("WELFAREDEPOSIT").toString(), QStringLiteral("500"));
    QCOMPARE(setting("WELFAREDEPOSIT", "DEFAULTVALUE").toInt(), 1);
    QCOMPARE(setting("DARBANDICOUNT").toString(), QStringLiteral("40"));
    QCOMPARE(setting("KHALICOUNT").toString(), QStringLiteral("3"));
    QVERIFY(setting("KHALICOUNT", "DEFAULTVALUE").isNull() ||
            setting("KHALICOUNT", "DEFAULTVALUE").toInt() == 0);
    QCOMPARE(setting("VOUCHERNO").toString(), QStringLiteral("V-12"));
    QCOMPARE(setting("BANKCODE").toString(), QStringLiteral("1"));

    // A later fetch changes the values only: the flag and the rows stay.
    testDb().execute(QStringLiteral(
        "UPDATE tbl_DefaultValue SET DEFAULTVALUE = 0 WHERE SIRSHAK = 'WELFAREDEPOSIT'"));
    Input in = validInput(QStringLiteral("750"));
    in.bankCode = QStringLiteral("2");
    in.khaliCount = QStringLiteral("5");
    QVERIFY(fetch(testDb(), in).message.isEmpty());
    QCOMPARE(setting("WELFAREDEPOSIT").toString(), QStringLiteral("750"));
    QCOMPARE(setting("WELFAREDEPOSIT", "DEFAULTVALUE").toInt(), 0);
    QCOMPARE(setting("KHALICOUNT").toString(), QStringLiteral("5"));
    QCOMPARE(setting("BANKCODE").toString(), QStringLiteral("2"));
    // Each key still has one row: the second fetch updated these rows instead of adding more.
    for (const char* key : {"WELFAREDEPOSIT", "DARBANDICOUNT", "KHALICOUNT"})
        QCOMPARE(settingRows(key), 1);
}

// VOUCHERNO and BANKCODE rows are only updated, never created. With both deleted, the fetch still
// succeeds and marks the contributor.
void tst_WelfareDeposit::missingVoucherAndBankRowsStoreNothing() {
    Fixture f;
    addStaff(1);
    testDb().execute(
        QStringLiteral("DELETE FROM tbl_DefaultValue WHERE SIRSHAK IN ('VOUCHERNO', 'BANKCODE')"));
    const Result r = fetch(testDb(), validInput());
    QVERIFY(r.message.isEmpty());
    QCOMPARE(settingRows("VOUCHERNO"), 0);
    QCOMPARE(settingRows("BANKCODE"), 0);
    QCOMPARE(contribution(1).toInt(), 1);
}

void tst_WelfareDeposit::refusedValuesStoreNothing_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // Shared prefix. A blank box ends with "; the box is empty.", and any other value is quoted
    // after a colon.
    const QString amount = QStringLiteral("The deposit amount must be a number of 0 or more");
    QTest::newRow("amount of blanks") << "amount"
                                      << "   " << amount + "; the box is empty.";
    QTest::newRow("negative amount") << "amount"
                                     << "-50" << amount + ": \"-50\".";
    QTest::newRow("letters") << "amount"
                             << "abc" << amount + ": \"abc\".";
    QTest::newRow("overflow") << "amount"
                              << "1e999" << amount + ": \"1e999\".";
    // A valid number above the 9,999,999,999.99 ceiling gets its own message instead of the shared
    // one.
    QTest::newRow("past the limit") << "amount"
                                    << "1000000000000001"
                                    << "The deposit amount must not be more than 9,999,999,999.99: "
                                       "\"1000000000000001\".";
    // Both counts must be whole and not negative, so "-1" and "2.5" are refused.
    QTest::newRow("sanctioned posts")
        << "darbandi"
        << "-1"
        << "The count of sanctioned posts must be a whole number of 0 or more: \"-1\".";
    QTest::newRow("vacant posts")
        << "khali"
        << "2.5"
        << "The count of vacant posts must be a whole number of 0 or more: \"2.5\".";
}

// A value the fetch cannot use is refused by its box's name before anything
// is listed or stored.
void tst_WelfareDeposit::refusedValuesStoreNothing() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Fixture f;
    addStaff(1);
    Input in = validInput();
    (field == "amount"     ? in.amount
     : field == "darbandi" ? in.darbandiCount
                           : in.khaliCount) = typed;
    // A refused value is thrown as InputRefused, not returned in Result.message. Reaching QFAIL
    // means fetch returned normally.
    try {
        fetch(testDb(), in);
        QFAIL("fetched");
    } catch (const InputRefused& r) {
        QCOMPARE(r.message(), message);
    }
    // The refusal comes before any marking or storing, so flags and settings stay empty.
    QCOMPARE(contribution(1).toInt(), 0);
    for (const char* key : {"WELFAREDEPOSIT", "DARBANDICOUNT", "KHALICOUNT"})
        QCOMPARE(settingRows(key), 0);
    QCOMPARE(setting("VOUCHERNO").toString(), QString());
}

// What is read is stored as its plain number; an empty count stays empty.
void tst_WelfareDeposit::readValuesStoredPlainly() {
    Fixture f;
    addStaff(1);
    // " 0500.50 " is read as 500.5 and shown and stored in that shortest form, without blanks or
    // leading or trailing zeros.
    Input in = validInput(QStringLiteral(" 0500.50 "));
    in.darbandiCount = QStringLiteral(" 040");
    in.khaliCount = QString();
    const Result r = fetch(testDb(), in);
    QVERIFY(r.message.isEmpty());
    QCOMPARE(r.rows.at(0).amount, QStringLiteral("500.5"));
    QCOMPARE(setting("WELFAREDEPOSIT").toString(), QStringLiteral("500.5"));
    QCOMPARE(setting("DARBANDICOUNT").toString(), QStringLiteral("40"));
    QCOMPARE(setting("KHALICOUNT").toString(), QString());

    // A sign is refused like any other, and the window learns which box.
    in = validInput(QStringLiteral("+600"));
    QString box;
    // The third argument of fetch is handed the refused box's role and the refusal, and the
    // exception is still thrown. A leading "+" is refused.
    QVERIFY_THROWS_EXCEPTION(
        InputRefused, fetch(testDb(), in, [&](const QString& role, InputRefused&) { box = role; }));
    QCOMPARE(box, AmountRole);
    // The earlier stored amount is untouched by the refused fetch.
    QCOMPARE(setting("WELFAREDEPOSIT").toString(), QStringLiteral("500.5"));
}

void tst_WelfareDeposit::failedWriteChangesNothing() {
    Fixture f;
    addStaff(1);
    addStaff(2);
    // The settings cannot be stored: the contributors marked before stay as they were.
    testDb().execute(QStringLiteral("DROP TABLE tbl_DefaultValue"));
    QVERIFY_THROWS_EXCEPTION(DbError, fetch(testDb(), validInput()));
    // Neither flag stays set after the failed settings write, so the marking does not outlive a
    // failed store.
    QCOMPARE(contribution(1).toInt(), 0);
    QCOMPARE(contribution(2).toInt(), 0);
}

void tst_WelfareDeposit::storedValuesRestoreInOrder() {
    Fixture f;
    addStaff(1);
    QVERIFY(fetch(testDb(), validInput()).message.isEmpty());
    testDb().execute(QStringLiteral("INSERT INTO tbl_DefaultYear (YEARVALUE) VALUES ('2080')"));
    testDb().execute(QStringLiteral("DELETE FROM tbl_DefaultValue WHERE SIRSHAK = 'KHALICOUNT'"));
    QStringList seen;
    using K = StoredHeader::Key;
    // The callback is called once per requested key that has a stored value, in the order given.
    // The deleted KHALICOUNT gets no call, and Year is read from tbl_DefaultYear.
    StoredHeader::load(
        testDb(),
        {K::Year, K::WelfareDeposit, K::BankCode, K::VoucherNo, K::DarbandiCount, K::KhaliCount},
        [&](K key, const QString& v) { seen << QString::number(int(key)) + QLatin1Char('=') + v; });
    // Keys are printed as their int values, so these strings rely on Year through DarbandiCount
    // being 0 to 4.
    QCOMPARE(seen, (QStringList{"0=2080", "1=500", "2=1", "3=V-12", "4=40"}));
}

void tst_WelfareDeposit::workbookWithoutFetch() {
    Fixture f;
    // The flag starts at 0 so the test can see that filling the workbook sets it to 1.
    testDb().execute(
        QStringLiteral("INSERT INTO tbl_DefaultValue (SIRSHAK, DEFAULTVALUE, MANVALUE) "
                       "VALUES ('WELFAREDEPOSIT', 0, '500')"));
    const Workbook b = f.sheet(gridOf(Result{}));
    // The sheet has six columns, while the grid has ColCount. The blank first column, the "1"
    // column and the id column are not written.
    const QStringList heads{"S.N.", "Computer Code",   "Designation",
                            "Name", "Deducted Amount", "Sanket No"};
    for (int c = 0; c < 6; ++c) {
        QCOMPARE(cellText(b, CellRef(1, c + 1)), heads[c]);
        QCOMPARE(b.cellEdges(CellRef(2, c + 1)), int(AllEdges));
        QVERIFY(!b.GetCell(CellRef(2, c + 1)).isValid());
        QCOMPARE(b.cellFont(CellRef(2, c + 1)).name, QStringLiteral("Comic Sans MS"));
    }
    // The total row under the one blank data row holds "0" and has no border.
    QCOMPARE(cellText(b, "E3"), QStringLiteral("0"));
    QCOMPARE(b.cellEdges("E3"), int(NoEdge));
    QCOMPARE(setting("WELFAREDEPOSIT", "DEFAULTVALUE").toInt(), 1);
    QVERIFY(f.reports.isEmpty());
}

void tst_WelfareDeposit::workbookOfThreeEmployees() {
    Fixture f;
    for (int id = 1; id <= 3; ++id)
        addStaff(id);
    const Result r = fetch(testDb(), validInput());
    const Workbook b = f.sheet(gridOf(r));
    // Sheet rows 2 to 4 hold grid rows 1 to 3, so serial and code follow s - 1, e.g. row 4 gives
    // "3" and 5003.
    for (int s = 2; s <= 4; ++s) {
        QCOMPARE(cellText(b, CellRef(s, 1)), QString::number(s - 1));
        QCOMPARE(cellText(b, CellRef(s, 2)), QString::number(5000 + s - 1));
        QCOMPARE(cellText(b, CellRef(s, 3)), QStringLiteral("Rank 1"));
        QCOMPARE(cellText(b, CellRef(s, 4)), QStringLiteral("Employee %1").arg(s - 1));
        QCOMPARE(b.GetCell(CellRef(s, 5)).toDouble(), 500.0);
        // Code numbers stay text with their zeros.
        QCOMPARE(b.GetCell(CellRef(s, 6)).typeId(), int(QMetaType::QString));
        QCOMPARE(cellText(b, CellRef(s, 6)), QStringLiteral("00%1").arg(s - 1));
    }
    // The total under the last data row sums the amounts: 3 × 500 = 1500. Column A of that row is
    // empty.
    QCOMPARE(b.GetCell("E5").toDouble(), 1500.0);
    QVERIFY(!b.GetCell("A5").isValid());
}

void tst_WelfareDeposit::workbookAmountNotANumber() {
    Fixture f;
    // The fetch no longer lists such an amount; a grid may still hold one.
    Result r;
    // Amounts that are not numbers are written as text and add nothing to the total, which stays
    // 0.
    r.rows = {Row{"5001", "Rank 1", "Employee 1", "abc", "1", "001"},
              Row{"5002", "Rank 1", "Employee 2", "abc", "2", "002"}};
    const Workbook b = f.sheet(gridOf(r));
    QCOMPARE(cellText(b, "E2"), QStringLiteral("abc"));
    QCOMPARE(cellText(b, "E3"), QStringLiteral("abc"));
    QCOMPARE(cellText(b, "E4"), QStringLiteral("0"));
    // Pads to two decimals: "12.5" gives "12.50", and an empty text stays empty.
    QCOMPARE(FormatAmountText(QStringLiteral("12.5")), QStringLiteral("12.50"));
    QCOMPARE(FormatAmountText(QString()), QString());
}

void tst_WelfareDeposit::workbookMissingTemplateIsNumbered() {
    Fixture f;
    testDb().execute(
        QStringLiteral("INSERT INTO tbl_DefaultValue (SIRSHAK, DEFAULTVALUE, MANVALUE) "
                       "VALUES ('WELFAREDEPOSIT', 0, '500')"));
    const ProgramTemplates none; // neither the program nor the data folder has it
    Result listed;
    listed.rows.push_back(Row{"5001", "Rank 1", "Employee 1", "500", "1", "001"});
    QStringList reports;
    // With no template found, exportList returns an empty file name and reports one numbered
    // failure naming the template. The flag stays 0 and nothing is opened.
    const QString file = DepositWorkbook::exportList(
        testDb(), gridOf(listed), [&](const Failure& e) { reports << e.numberedText(); });
    QVERIFY(file.isEmpty());
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports[0].contains(QStringLiteral("kalyancontribution")), qPrintable(reports[0]));
    QVERIFY(reports[0].endsWith(QStringLiteral(". (error 30002)"))); // the number after the text
    QCOMPARE(setting("WELFAREDEPOSIT", "DEFAULTVALUE").toInt(), 0);
    QVERIFY(f.opener.opened.isEmpty());
}

void tst_WelfareDeposit::workbookRoundTrip() {
    SKIP_WITHOUT_XLSX_READER();
    Fixture f;
    // Copies the shipped template into the test environment's templates folder so exportList can
    // find it.
    QDir(f.env.dir()).mkpath(QStringLiteral("templates"));
    QFile::copy(sourcePath("templates/kalyancontribution.json"),
                QDir(f.env.dir()).filePath("templates/kalyancontribution.json"));
    // A name that looks like a formula must reach the file as a shared string of type "s".
    addStaff(1, {{"tEngName", QStringLiteral("=HYPERLINK(\"x\")")}});
    addStaff(2);
    const QString file =
        DepositWorkbook::exportList(testDb(), gridOf(fetch(testDb(), validInput())),
                                    [&](const Failure& e) { f.reports << e.numberedText(); });
    QVERIFY2(!file.isEmpty(), qPrintable(f.reports.join('\n')));
    // The finished file is handed to the opener exactly once.
    QCOMPARE(f.opener.opened, QStringList{file});

    const QJsonObject cells = readXlsxCells(file);
    auto cell = [&](const char* at) { return cells[QLatin1String(at)].toObject(); };
    QCOMPARE(cell("A1")["value"].toString(), QStringLiteral("S.N."));
    QCOMPARE(cell("D2")["value"].toString(), QStringLiteral("=HYPERLINK(\"x\")"));
    QCOMPARE(cell("D2")["type"].toString(), QStringLiteral("s")); // never a formula
    QCOMPARE(cell("E3")["value"].toDouble(), 500.0);
    QCOMPARE(cell("F3")["value"].toString(), QStringLiteral("002"));
    // Two rows of 500 give the total 1000 in E4. F3 keeps its leading zeros as text, and the last
    // data row is bordered while the total is not.
    QCOMPARE(cell("E4")["value"].toDouble(), 1000.0);
    QCOMPARE(cell("B2")["font"].toObject()["name"].toString(), QStringLiteral("Comic Sans MS"));
    QVERIFY(cell("F3")["border"].toObject()["bottom"].toBool());
    QVERIFY(!cell("E4")["border"].toObject()["bottom"].toBool());
}

void tst_WelfareDeposit::payRunDeductsStoredAmount() {
    Fixture f;
    addStaff(1);
    addStaff(2);
    // The fetch stores 500 as the deposit and marks both staff, before employee 2 is unmarked
    // below.
    QVERIFY(fetch(testDb(), validInput()).message.isEmpty());
    QCOMPARE(contribution(1).toInt(), 1);
    // A contributor no longer: the pay run leaves the deduction empty.
    testDb().execute(
        QStringLiteral("UPDATE tbl_StaffInformation SET nContribution = 0 WHERE nId = 2"));

    MonthOptions m;
    m.cmbEngMonth = Month;
    // With this option on, the pay run fills the welfare fund column from the stored deposit for
    // contributors.
    m.chkKalyanSanchayaKosh = true;
    const PayRun::Result run = PayRun::run(testDb(), m);
    QVERIFY(run.computed);
    QMap<QString, QString> welfare;
    // Only employee rows are collected, keyed by English name. Employee 2 still gets an entry,
    // with an empty deduction.
    for (const PaySheet::Row& row : run.rows)
        if (row.kind == PaySheet::RowKind::Employee)
            welfare[row.cells[PaySheet::ColEngName]] = row.cells[PaySheet::ColWelfareFund];
    QCOMPARE(welfare.value(QStringLiteral("Employee 1")), QStringLiteral("500"));
    QVERIFY(welfare.contains(QStringLiteral("Employee 2")));
    QCOMPARE(welfare.value(QStringLiteral("Employee 2")), QString());
}

// Runs the test class without a GUI application object.
QTEST_GUILESS_MAIN(tst_WelfareDeposit)
#include "tst_welfaredeposit.moc"
