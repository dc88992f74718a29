/*
 * Tests StoredSettings on one TestEnv shared by the whole run: initTestCase creates it, init
 * empties the three settings tables and drops the refuse trigger before each test, and
 * cleanupTestCase destroys it. A setting is a tbl_DefaultValue row keyed by SIRSHAK, holding a
 * switch in DEFAULTVALUE and a value in MANVALUE, while tbl_DefaultYear and tbl_MahangiBhatta are
 * tables the store code keeps to one row. The helpers read raw rows back, NULLs included, so each
 * test checks exactly what was written.
 */
#include "TestEnv.h"

#include "platform/Db.h"
#include "store/StoredSettings.h"

#include <QtTest>
#include <functional>
#include <memory>

using StoredSettings::Key;

namespace {

// The rows of a single-row table, in storage order.
QStringList rowsOf(const QString& table) {
    // Ordering by rowid returns rows in insertion order, and only the first column is collected.
    QStringList rows;
    for (ResultSet rs =
             testDb().query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
         !rs.eof(); rs.next())
        rows << rs.text(0);
    return rows;
}

// A setting's row as "switch|value", Null as <null>; empty without a row.
QString settingRow(const QString& key) {
    ResultSet rs = testDb().query(QStringLiteral("SELECT ifnull(DEFAULTVALUE, '<null>'), "
                                                 "ifnull(MANVALUE, '<null>') FROM "
                                                 "tbl_DefaultValue WHERE SIRSHAK = ?"),
                                  {key});
    // Several rows for one key are joined with a space, so a doubled row would show as two
    // entries.
    QStringList rows;
    for (; !rs.eof(); rs.next())
        rows << rs.text(0) + QLatin1Char('|') + rs.text(1);
    return rows.join(QLatin1Char(' '));
}

using Store = std::function<void(const QString&)>;

} // namespace

// Registers the function type so singleRowTablesRewrittenWhole_data can use it as a column.
Q_DECLARE_METATYPE(Store)

class TestStoredSettings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void keysAsStored_data();
    void keysAsStored();
    void readTellsMissingNullAndValue();
    void writesChangeOnlyAnExistingRow();
    void insertLeavesOutWhatIsNotGiven();
    void defaultYearAsTyped_data();
    void defaultYearAsTyped();
    void singleRowTablesRewrittenWhole_data();
    void singleRowTablesRewrittenWhole();
    void dearnessAllowanceTellsEmptyNullAndValue();

private:
    // Held for the whole run so testDb() stays open between tests.
    std::unique_ptr<TestEnv> m_env;
};

void TestStoredSettings::initTestCase() {
    m_env = std::make_unique<TestEnv>();
}

void TestStoredSettings::init() {
    // Clearing runs in one transaction, committed only after every table is emptied.
    Transaction clear(testDb());
    for (const char* table : {"tbl_DefaultValue", "tbl_DefaultYear", "tbl_MahangiBhatta"})
        testDb().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    // singleRowTablesRewrittenWhole creates this trigger; dropping it keeps inserts in later tests
    // working.
    testDb().execute(QStringLiteral("DROP TRIGGER IF EXISTS refuse"));
    clear.commit();
}

void TestStoredSettings::cleanupTestCase() {
    m_env.reset();
}

void TestStoredSettings::keysAsStored_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("name");
    QTest::newRow("30 days") << int(Key::ThirtyDaysRule) << "THIRTYDAYSRULE";
    QTest::newRow("dearness") << int(Key::MahangiBhatta) << "MAHANGIBHATTA";
    QTest::newRow("incentive") << int(Key::SportsPer) << "SPORTSPER";
    QTest::newRow("welfare deposit") << int(Key::WelfareDeposit) << "WELFAREDEPOSIT";
    QTest::newRow("sanctioned posts") << int(Key::DarbandiCount) << "DARBANDICOUNT";
    QTest::newRow("vacant posts") << int(Key::KhaliCount) << "KHALICOUNT";
    QTest::newRow("voucher") << int(Key::VoucherNo) << "VOUCHERNO";
    QTest::newRow("bank code") << int(Key::BankCode) << "BANKCODE";
    QTest::newRow("retirement fund") << int(Key::Nirbrittibharan) << "NIRBRITTIBHARAN";
}

// keyName gives the upper-case stored name; the row is inserted in lower case to show lookups
// ignore case.
void TestStoredSettings::keysAsStored() {
    QFETCH(int, key);
    QFETCH(QString, name);
    const Key k = Key(key);
    QCOMPARE(StoredSettings::keyName(k), name);
    // A row written by another program in other letter case is the same setting.
    testDb().execute(
        QStringLiteral("INSERT INTO tbl_DefaultValue (SIRSHAK, DEFAULTVALUE, MANVALUE) VALUES "
                       "(?, 1, 'v'), ('OTHER', 0, 'w')"),
        {name.toLower()});
    const auto s = StoredSettings::read(testDb(), k);
    QVERIFY(s);
    QCOMPARE(s->flag.toInt(), 1);
    QCOMPARE(s->value, QStringLiteral("v"));
    // setValue returns the number of rows changed, leaves the switch at 1 and does not touch
    // OTHER.
    QCOMPARE(StoredSettings::setValue(testDb(), k, QStringLiteral("x")), 1);
    QCOMPARE(settingRow(name), QStringLiteral("1|x"));
    QCOMPARE(settingRow(QStringLiteral("OTHER")), QStringLiteral("0|w"));
}

// read gives nothing without a row; a row of NULLs gives an invalid flag and an empty value, and
// value() gives an empty string rather than nothing.
void TestStoredSettings::readTellsMissingNullAndValue() {
    Db& d = testDb();
    QVERIFY(!StoredSettings::read(d, Key::SportsPer));
    QVERIFY(!StoredSettings::exists(d, Key::SportsPer));
    QVERIFY(!StoredSettings::value(d, Key::SportsPer));

    d.execute(QStringLiteral(
        "INSERT INTO tbl_DefaultValue (SIRSHAK, DEFAULTVALUE, MANVALUE) VALUES ('SPORTSPER', "
        "NULL, NULL), ('BANKCODE', -1, '27')"));
    const auto nulls = StoredSettings::read(d, Key::SportsPer);
    QVERIFY(nulls);
    QVERIFY(!nulls->flag.isValid());
    QCOMPARE(nulls->value, QString());
    QCOMPARE(StoredSettings::value(d, Key::SportsPer), std::optional<QString>(QString()));
    const auto stored = StoredSettings::read(d, Key::BankCode);
    QCOMPARE(stored->flag.toInt(), -1);
    QCOMPARE(StoredSettings::value(d, Key::BankCode), std::optional<QString>(QStringLiteral("27")));
}

void TestStoredSettings::writesChangeOnlyAnExistingRow() {
    Db& d = testDb();
    // Without the row nothing is written and nothing inserted.
    QCOMPARE(StoredSettings::setSwitch(d, Key::ThirtyDaysRule, true), 0);
    QCOMPARE(StoredSettings::setValue(d, Key::VoucherNo, QStringLiteral("5")), 0);
    QCOMPARE(StoredSettings::set(d, Key::SportsPer, true, QStringLiteral("10")), 0);
    QCOMPARE(d.scalar(QStringLiteral("SELECT count(*) FROM tbl_DefaultValue")).toInt(), 0);

    // Once rows exist, each write returns 1 for the one row it changed.
    StoredSettings::insert(d, Key::SportsPer, false, QStringLiteral("0"));
    // A null QString is stored as empty text, not NULL, as the "0|" of VOUCHERNO shows.
    StoredSettings::insert(d, Key::VoucherNo, false, QString());
    QCOMPARE(StoredSettings::set(d, Key::SportsPer, true, QStringLiteral("10")), 1);
    QCOMPARE(settingRow(QStringLiteral("SPORTSPER")), QStringLiteral("1|10"));
    // setSwitch changes only DEFAULTVALUE and keeps the value written by set.
    QCOMPARE(StoredSettings::setSwitch(d, Key::SportsPer, false), 1);
    QCOMPARE(settingRow(QStringLiteral("SPORTSPER")), QStringLiteral("0|10"));
    QCOMPARE(settingRow(QStringLiteral("VOUCHERNO")), QStringLiteral("0|"));
}

void TestStoredSettings::insertLeavesOutWhatIsNotGiven() {
    Db& d = testDb();
    // A nullopt switch is stored as 0, and a value left out stays NULL.
    StoredSettings::insert(d, Key::KhaliCount, std::nullopt, QStringLiteral("3"));
    StoredSettings::insert(d, Key::MahangiBhatta, false);
    QCOMPARE(settingRow(QStringLiteral("KHALICOUNT")), QStringLiteral("0|3"));
    QCOMPARE(settingRow(QStringLiteral("MAHANGIBHATTA")), QStringLiteral("0|<null>"));

    // Only the first of two inserts-if-missing writes; a row is never doubled.
    QVERIFY(StoredSettings::insertIfMissing(d, Key::ThirtyDaysRule, true));
    QVERIFY(!StoredSettings::insertIfMissing(d, Key::ThirtyDaysRule, false));
    // The second call's false is ignored, and the row keeps the first switch.
    QCOMPARE(settingRow(QStringLiteral("THIRTYDAYSRULE")), QStringLiteral("1|<null>"));
}

// The year is trimmed, leading digits are read, and text without a number stores 0.
void TestStoredSettings::defaultYearAsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("year") << "2078"
                          << "2078";
    QTest::newRow("blanks around") << "  2078 "
                                   << "2078";
    QTest::newRow("letters after the number") << "20x7"
                                              << "20";
    QTest::newRow("no number") << "abc"
                               << "0";
    QTest::newRow("empty") << ""
                           << "0";
}

void TestStoredSettings::defaultYearAsTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    // init emptied tbl_DefaultYear, so there is no year until one is stored.
    QVERIFY(!StoredSettings::defaultYear(testDb()));
    StoredSettings::storeDefaultYear(testDb(), typed);
    QCOMPARE(StoredSettings::defaultYear(testDb()), std::optional<QString>(stored));
}

void TestStoredSettings::singleRowTablesRewrittenWhole_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<Store>("store");
    QTest::newRow("default year") << "tbl_DefaultYear" << Store([](const QString& v) {
        StoredSettings::storeDefaultYear(testDb(), v);
    });
    QTest::newRow("dearness allowance") << "tbl_MahangiBhatta" << Store([](const QString& v) {
        StoredSettings::storeDearnessAllowance(testDb(), v.toDouble());
    });
}

void TestStoredSettings::singleRowTablesRewrittenWhole() {
    QFETCH(QString, table);
    QFETCH(Store, store);
    // Two rows beforehand show that storing replaces every row, not only the first.
    testDb().execute(QStringLiteral("INSERT INTO %1 VALUES (1), (2)").arg(table));
    store(QStringLiteral("2079"));
    QCOMPARE(rowsOf(table), QStringList{QStringLiteral("2079")});
    // A refused insert leaves the row that was there.
    testDb().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 "
                                    "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")
                         .arg(table));
    // The trigger makes the insert throw DbError, and the earlier row survives, so the clearing
    // and the insert succeed or fail together.
    QVERIFY_THROWS_EXCEPTION(DbError, store(QStringLiteral("2080")));
    QCOMPARE(rowsOf(table), QStringList{QStringLiteral("2079")});
}

// No row gives an empty result and no text; a NULL row gives a null result and empty text; a
// stored 1500.5 reads back as the number and as the text "1500.5".
void TestStoredSettings::dearnessAllowanceTellsEmptyNullAndValue() {
    Db& d = testDb();
    QVERIFY(StoredSettings::dearnessAllowance(d).isEmpty());
    QVERIFY(!StoredSettings::dearnessAllowanceText(d));
    d.execute(QStringLiteral("INSERT INTO tbl_MahangiBhatta VALUES (NULL)"));
    QVERIFY(StoredSettings::dearnessAllowance(d).isNull());
    QCOMPARE(StoredSettings::dearnessAllowanceText(d), std::optional<QString>(QString()));
    StoredSettings::storeDearnessAllowance(d, 1500.5);
    QCOMPARE(StoredSettings::dearnessAllowance(d).value().toDouble(), 1500.5);
    QCOMPARE(StoredSettings::dearnessAllowanceText(d),
             std::optional<QString>(QStringLiteral("1500.5")));
}

QTEST_GUILESS_MAIN(TestStoredSettings)
#include "tst_storedsettings.moc"
