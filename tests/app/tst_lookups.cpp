/*
 * Checks the store's lookup functions against a scratch database, one expected result per case.
 * The targets table ties each single-value lookup name to the table, key column and value column
 * it reads, and to a callable that runs it on testDb() and wraps the result in a QVariant.
 * singleValue inserts the case's rows through insert, then calls the lookup and compares type and
 * value; an invalid expected value instead demands a Failure exception. initTestCase runs both
 * schema upgrades and checks every column in needs, and init empties every table in needs before
 * each test so no rows carry over. The lookup messenger feeds m_messages for the whole run, which
 * lets tests check which lookups report a message.
 */
#include "TestEnv.h"

#include "platform/Db.h"
#include "platform/ProgramError.h"
#include "store/EngPostNames.h"
#include "store/Lookups.h"
#include "store/SchemaUpgrade.h"

#include <QtTest>
#include <functional>
#include <memory>

namespace {

// What one single-value lookup reads and how the test calls it.
struct Target {
    // The table singleValue inserts the case's rows into before calling the lookup.
    QString table;
    QString key; // empty: the table's single row
    QString column;
    // Runs the lookup with the case's argument; lookups that take no argument ignore it.
    std::function<QVariant(const QString&)> call;
};

// Adapts a lookup of the form f(Db&, const QString&) to Target::call; QVariant::fromValue keeps
// the return type, so singleValue's typeId check sees, for example, GetRahatAmount's double rather
// than a converted value.
template <typename F> std::function<QVariant(const QString&)> returning(F f) {
    return [f](const QString& arg) { return QVariant::fromValue(f(testDb(), arg)); };
}

// Built once on first use; GetThirtyDaysRule and GetSkaj are wrapped with int() so their results
// compare against QVariant(int), and a name missing here gives a default Target whose empty call
// fails the check in singleValue.
const QHash<QString, Target>& targets() {
    static const QHash<QString, Target> t = {
        {"GetThirtyDaysRule",
         {"tbl_DefaultValue", "SIRSHAK", "DEFAULTVALUE",
          [](const QString&) { return QVariant(int(GetThirtyDaysRule(testDb()))); }}},
        {"GetRahatAmount", {"tbl_RahatMaster", "rank", "donationamt", returning(GetRahatAmount)}},
        {"GetPanNo", {"tbl_StaffInformation", "nPersonalNumber", "tPanNo", returning(GetPanNo)}},
        {"GetSanketNo",
         {"tbl_StaffInformation", "nPersonalNumber", "tSanketNo", returning(GetSanketNo)}},
        {"GetDarbandi",
         {"tbl_StaffInformation", "nPersonalNumber", "tdarbandi", returning(GetDarbandi)}},
        {"GetSkaj",
         {"tbl_StaffInformation", "nPersonalNumber", "skaj",
          [](const QString& a) { return QVariant(int(GetSkaj(testDb(), a))); }}},
        {"GetSalaryScale", {"tbl_SalaryScale", "tPost", "nSalaryScale", returning(GetSalaryScale)}},
        {"GetGradeScale", {"tbl_GradeScale", "tPost", "nGradeScale", returning(GetGradeScale)}},
        {"GetEngPostName",
         {"tbl_PostNames", "tPostName", "tEngPostName", returning(GetEngPostName)}},
        {"GetCoupleLabel", {"tbl_TaxDetail", "PFNumber", "isCouple", returning(GetCoupleLabel)}},
        {"GetGenderLabel", {"tbl_TaxDetail", "PFNumber", "BoolMahila", returning(GetGenderLabel)}},
        {"GetDistrictNep",
         {"tbl_RationMaster", "district", "districtnep", returning(GetDistrictNep)}},
        {"GetRationAmount",
         {"tbl_RationMaster", "district", "rationamt", returning(GetRationAmount)}},
        {"GetBimaAmount",
         {"tblAccountantInfo", "", "bimaamt",
          [](const QString&) { return QVariant(GetBimaAmount(testDb())); }}},
        {"GetMahangiBhatta",
         {"tbl_MahangiBhatta", "", "MahangiBhatta",
          [](const QString&) { return QVariant(GetMahangiBhatta(testDb())); }}},
    };
    return t;
}

// Every table and column the lookups read.
struct Need {
    const char* table;
    const char* column;
};
// Drives both the column check in initTestCase and the table list emptied in init, so a table read
// by a new lookup must be listed here or its rows would survive from one test to the next.
const Need needs[] = {
    {"tbl_DefaultValue", "SIRSHAK"},
    {"tbl_DefaultValue", "DEFAULTVALUE"},
    {"tbl_RahatMaster", "rank"},
    {"tbl_RahatMaster", "donationamt"},
    {"tbl_StaffInformation", "nPersonalNumber"},
    {"tbl_StaffInformation", "tPanNo"},
    {"tbl_StaffInformation", "tSanketNo"},
    {"tbl_StaffInformation", "tdarbandi"},
    {"tbl_StaffInformation", "skaj"},
    {"tbl_SalaryScale", "tPost"},
    {"tbl_SalaryScale", "nSalaryScale"},
    {"tbl_GradeScale", "tPost"},
    {"tbl_GradeScale", "nGradeScale"},
    {"tbl_PostNames", "tPostName"},
    {"tbl_PostNames", "tEngPostName"},
    {"tbl_TaxDetail", "PFNumber"},
    {"tbl_TaxDetail", "isCouple"},
    {"tbl_TaxDetail", "BoolMahila"},
    {"tbl_RationMaster", "district"},
    {"tbl_RationMaster", "districtnep"},
    {"tbl_RationMaster", "rationamt"},
    {"tblAccountantInfo", "tAccountantName"},
    {"tblAccountantInfo", "tPostName"},
    {"tblAccountantInfo", "tOfficeName"},
    {"tblAccountantInfo", "tAddress"},
    {"tblAccountantInfo", "tRasanScale"},
    {"tblAccountantInfo", "bimaamt"},
    {"tbl_MahangiBhatta", "MahangiBhatta"},
    {"tbl_SalaryRecord", "pfnumber"},
    {"tbl_SalaryRecord", "dtrange"},
    {"tbl_RationInformation", "compcode"},
    {"tbl_RationInformation", "place"},
    {"tbl_RationInformation", "vmonth"},
    {"tbl_RationInformation", "vyear"},
    {"tbl_RationInformation", "pfnumber"},
};

// Packs a key and a value into a two-element list; singleValue unpacks it with at(0) and at(1) in
// the same order.
QVariant row(const QVariant& key, const QVariant& value) {
    return QVariantList{key, value};
}

// An expected value that stands for "the lookup fails".
const QVariant Fails;
// A default QVariant like Fails; only its position tells them apart: in a row it is the stored
// NULL, in the expected column it means the call must throw.
const QVariant Null;

} // namespace

// Registers LookupValue so officeTexts_data can declare it as a data column and officeTexts can
// QFETCH it.
Q_DECLARE_METATYPE(LookupValue)

class TestLookups : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void singleValue_data();
    void singleValue();
    void officeTexts_data();
    void officeTexts();
    void rasanScaleTellsEmptyNullAndValue();
    void districtNepSwallowsFailures();
    void findSalaryRecord_data();
    void findSalaryRecord();
    void rationInformationBuildsPlaceList();
    void engPostNamesReadOncePerPost();

private:
    // Writes one row; with an empty key only the value column is set and keyValue is ignored.
    void insert(const QString& table, const QString& key, const QString& column,
                const QVariant& keyValue, const QVariant& value);

    // Created in initTestCase and released in cleanupTestCase, after the messenger that captures
    // this object has been removed.
    std::unique_ptr<TestEnv> m_env;
    // Collects every message a lookup sends through the messenger; init empties it so each test
    // sees only its own.
    QStringList m_messages;
};

void TestLookups::initTestCase() {
    m_env = std::make_unique<TestEnv>();
    // The tables and columns made at run time, as the first login and the first
    // opening of the staff register make them.
    SchemaUpgrade::RunMainWindowUpgrade(testDb());
    // Both upgrades must run before the check below, because the needed columns are made by them.
    SchemaUpgrade::RunStaffFormUpgrade(testDb());
    // A missing column fails the case with that column's name as the message.
    for (const Need& n : needs)
        QVERIFY2(testDb().columnExists(QString::fromLatin1(n.table), QString::fromLatin1(n.column)),
                 n.column);
    // The lambda captures this, so cleanupTestCase must clear the messenger before the test object
    // goes away.
    setLookupMessenger([this](const QString& m) { m_messages << m; });
}

void TestLookups::init() {
    // A set, so a table listed under several columns is emptied once.
    QSet<QString> tables;
    for (const Need& n : needs)
        tables.insert(QString::fromLatin1(n.table));
    // All the deletes run inside one transaction and are committed together.
    Transaction clear(testDb());
    for (const QString& t : tables)
        testDb().execute(QStringLiteral("DELETE FROM %1").arg(t));
    clear.commit();
    m_messages.clear();
}

void TestLookups::cleanupTestCase() {
    setLookupMessenger({});
    m_env.reset();
}

void TestLookups::insert(const QString& table, const QString& key, const QString& column,
                         const QVariant& keyValue, const QVariant& value) {
    // An empty key marks a single-row table such as tblAccountantInfo, where only the value column
    // is written.
    if (key.isEmpty())
        testDb().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, column),
                         {value});
    else
        testDb().execute(
            QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(table, key, column),
            {keyValue, value});
}

// Rows are inserted in list order, so a case such as "first row of several" depends on that order.
void TestLookups::singleValue_data() {
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<QVariantList>("rows"); // stored in this order: {key, value}
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QVariant>(
        "expected"); // Fails: the lookup fails (a database or a conversion failure)

    const QString man = QStringLiteral("k'?if"); // a legacy-font word with an apostrophe
    // The form kept in the tables for man: each apostrophe becomes @#$, the rule the unescape
    // cases below undo, as "Driver@#$s Mate" turns into "Driver's Mate".
    const QString stored = QStringLiteral("k@#$?if");

    // The day-count rule: a yes/no flag squared.
    QTest::newRow("30 days set") << "GetThirtyDaysRule" << QVariantList{row("THIRTYDAYSRULE", 1)}
                                 << "" << QVariant(1);
    // Squaring makes the sign irrelevant: -1 times -1 gives 1.
    QTest::newRow("30 days set as -1")
        << "GetThirtyDaysRule" << QVariantList{row("THIRTYDAYSRULE", -1)} << "" << QVariant(1);
    QTest::newRow("30 days clear")
        << "GetThirtyDaysRule" << QVariantList{row("THIRTYDAYSRULE", 0)} << "" << QVariant(0);
    // The key is matched without regard to letter case.
    QTest::newRow("30 days key without case")
        << "GetThirtyDaysRule" << QVariantList{row("thirtyDaysRule", 1)} << "" << QVariant(1);
    // A missing key yields 0 rather than a failure, while a NULL value below throws.
    QTest::newRow("30 days missing")
        << "GetThirtyDaysRule" << QVariantList{row("OTHER", 1)} << "" << QVariant(0);
    QTest::newRow("30 days Null") << "GetThirtyDaysRule"
                                  << QVariantList{row("THIRTYDAYSRULE", Null)} << "" << Fails;

    // Relief: a 16-bit whole number, halves to even; the rank is matched as passed.
    QTest::newRow("relief 2.5") << "GetRahatAmount" << QVariantList{row("vf=h", 2.5)} << "vf=h"
                                << QVariant(2.0);
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    QTest::newRow("relief 3.5") << "GetRahatAmount" << QVariantList{row("vf=h", 3.5)} << "vf=h"
                                << QVariant(4.0);
    QTest::newRow("relief 865") << "GetRahatAmount" << QVariantList{row("vf=h", 865)} << "vf=h"
                                << QVariant(865.0);
    // The leading blank is kept, so " vf=h" matches no row and the result is 0.
    QTest::newRow("relief not trimmed")
        << "GetRahatAmount" << QVariantList{row("vf=h", 865)} << " vf=h" << QVariant(0.0);
    QTest::newRow("relief missing")
        << "GetRahatAmount" << QVariantList{} << "vf=h" << QVariant(0.0);
    QTest::newRow("relief Null") << "GetRahatAmount" << QVariantList{row("vf=h", Null)} << "vf=h"
                                 << Fails;
    // 40000 is above 32767, the largest signed 16-bit value, so the conversion fails.
    QTest::newRow("relief overflow")
        << "GetRahatAmount" << QVariantList{row("vf=h", 40000)} << "vf=h" << Fails;

    // Staff columns by personal number, compared as a number.
    QTest::newRow("pan found") << "GetPanNo" << QVariantList{row(12, "301234567")} << " 12 "
                               << QVariant("301234567");
    // "12.0" and 12 are equal as numbers, so the row is found.
    QTest::newRow("pan number form")
        << "GetPanNo" << QVariantList{row(12, "301234567")} << "12.0" << QVariant("301234567");
    QTest::newRow("pan empty value")
        << "GetPanNo" << QVariantList{row(12, "")} << "12" << QVariant("");
    QTest::newRow("pan missing") << "GetPanNo" << QVariantList{row(12, "1")} << "13"
                                 << QVariant("");
    QTest::newRow("pan Null") << "GetPanNo" << QVariantList{row(12, Null)} << "12" << Fails;
    // An empty argument does not count as 0: the row keyed 0 is not reached and the call throws.
    QTest::newRow("pan empty argument") << "GetPanNo" << QVariantList{row(0, "1")} << "" << Fails;
    QTest::newRow("pan text argument") << "GetPanNo" << QVariantList{row(0, "1")} << "abc" << Fails;
    QTest::newRow("sanket found") << "GetSanketNo" << QVariantList{row(7, "A-17")} << "7"
                                  << QVariant("A-17");
    QTest::newRow("sanket Null") << "GetSanketNo" << QVariantList{row(7, Null)} << "7" << Fails;
    // An argument of blanks only fails the number conversion as the empty one does.
    QTest::newRow("sanket blank argument") << "GetSanketNo" << QVariantList{} << "  " << Fails;
    // Both rows share key 0; the first inserted is returned.
    QTest::newRow("darbandi first row of several")
        << "GetDarbandi" << QVariantList{row(0, "KATHMANDU"), row(0, "HUMLA")} << "0"
        << QVariant("KATHMANDU");
    // Unlike GetPanNo and GetSanketNo, a NULL here gives empty text instead of throwing.
    QTest::newRow("darbandi Null")
        << "GetDarbandi" << QVariantList{row(5, Null)} << "5" << QVariant("");
    QTest::newRow("darbandi missing") << "GetDarbandi" << QVariantList{} << "5" << QVariant("");
    // "5a" is not a whole number, so the call throws before any row is read.
    QTest::newRow("darbandi text argument") << "GetDarbandi" << QVariantList{} << "5a" << Fails;
    QTest::newRow("skaj 1") << "GetSkaj" << QVariantList{row(5, "1")} << "5" << QVariant(1);
    // The stored text "2.5" rounds to the even 2.
    QTest::newRow("skaj 2.5 to even")
        << "GetSkaj" << QVariantList{row(5, "2.5")} << "5" << QVariant(2);
    // Only the leading number of "1 x" is taken, giving 1.
    QTest::newRow("skaj leading number")
        << "GetSkaj" << QVariantList{row(5, "1 x")} << "5" << QVariant(1);
    // A NULL, a text that holds no number and a missing row all give 0.
    QTest::newRow("skaj Null") << "GetSkaj" << QVariantList{row(5, Null)} << "5" << QVariant(0);
    QTest::newRow("skaj text") << "GetSkaj" << QVariantList{row(5, "abc")} << "5" << QVariant(0);
    QTest::newRow("skaj missing") << "GetSkaj" << QVariantList{} << "5" << QVariant(0);
    QTest::newRow("skaj empty argument") << "GetSkaj" << QVariantList{} << "" << Fails;

    // Salary scale: the post is escaped before it is compared.
    QTest::newRow("scale escaped post") << "GetSalaryScale" << QVariantList{row(stored, 23500)}
                                        << " " + man + " " << QVariant(23500.0);
    QTest::newRow("scale post stored unescaped")
        << "GetSalaryScale" << QVariantList{row(man, 23500)} << man << QVariant(0.0);
    // The post is compared without regard to letter case, so "VF=H" finds "vf=h".
    QTest::newRow("scale without case")
        << "GetSalaryScale" << QVariantList{row("vf=h", 23500)} << "VF=H" << QVariant(23500.0);
    QTest::newRow("scale Null") << "GetSalaryScale" << QVariantList{row("vf=h", Null)} << "vf=h"
                                << Fails;
    // Empty text fails here, whereas GetRationAmount and GetBimaAmount give 0 for it.
    QTest::newRow("scale empty text")
        << "GetSalaryScale" << QVariantList{row("vf=h", "")} << "vf=h" << Fails;
    // "12abc" fails, whereas GetRationAmount takes its leading 12.
    QTest::newRow("scale not a number")
        << "GetSalaryScale" << QVariantList{row("vf=h", "12abc")} << "vf=h" << Fails;
    QTest::newRow("scale missing") << "GetSalaryScale" << QVariantList{} << "vf=h" << QVariant(0.0);

    // Grade rate: trimmed, not escaped; an exactly empty post never reaches the table.
    QTest::newRow("grade stored apostrophe")
        << "GetGradeScale" << QVariantList{row(man, 230)} << man + " " << QVariant(230.0);
    QTest::newRow("grade not escaped")
        << "GetGradeScale" << QVariantList{row(stored, 230)} << man << QVariant(0.0);
    QTest::newRow("grade empty post")
        << "GetGradeScale" << QVariantList{row("", 500)} << "" << QVariant(0.0);
    // Blanks trim to an empty post that does reach the table and finds the row keyed "", unlike
    // the exactly empty post above.
    QTest::newRow("grade blank post trimmed")
        << "GetGradeScale" << QVariantList{row("", 500)} << "  " << QVariant(500.0);
    QTest::newRow("grade empty text")
        << "GetGradeScale" << QVariantList{row("vf=h", "")} << "vf=h" << Fails;
    QTest::newRow("grade Null") << "GetGradeScale" << QVariantList{row("vf=h", Null)} << "vf=h"
                                << Fails;

    // English post name: trimmed, not escaped; the value is unescaped.
    QTest::newRow("eng post") << "GetEngPostName" << QVariantList{row(man, " Assistant ")}
                              << " " + man << QVariant("Assistant");
    QTest::newRow("eng post value unescaped")
        << "GetEngPostName" << QVariantList{row("vf=h", "Driver@#$s Mate")} << "vf=h"
        << QVariant("Driver's Mate");
    QTest::newRow("eng post not escaped")
        << "GetEngPostName" << QVariantList{row(stored, "Assistant")} << man << QVariant("");
    // A NULL name gives empty text rather than a failure.
    QTest::newRow("eng post Null")
        << "GetEngPostName" << QVariantList{row("vf=h", Null)} << "vf=h" << QVariant("");

    // Pay-sheet labels: the personal number is compared as trimmed text.
    QTest::newRow("couple") << "GetCoupleLabel" << QVariantList{row("12", 1)} << " 12 "
                            << QVariant("bDktL");
    QTest::newRow("single") << "GetCoupleLabel" << QVariantList{row("12", 0)} << "12"
                            << QVariant("Psn");
    QTest::newRow("couple Null") << "GetCoupleLabel" << QVariantList{row("12", Null)} << "12"
                                 << QVariant("Psn");
    // The flag is rounded half to even before it is tested: 0.5 becomes 0 and 1.5 becomes 2, which
    // counts as set.
    QTest::newRow("couple 0.5 to even")
        << "GetCoupleLabel" << QVariantList{row("12", 0.5)} << "12" << QVariant("Psn");
    QTest::newRow("couple 1.5 to even")
        << "GetCoupleLabel" << QVariantList{row("12", 1.5)} << "12" << QVariant("bDktL");
    // As text, "12.0" differs from "12", so no row matches.
    QTest::newRow("couple as text")
        << "GetCoupleLabel" << QVariantList{row("12", 1)} << "12.0" << QVariant("");
    QTest::newRow("couple missing") << "GetCoupleLabel" << QVariantList{} << "12" << QVariant("");
    // An exactly empty argument gives empty text even though a row keyed "" exists; the blank
    // argument below trims to "" and does find it.
    QTest::newRow("couple empty argument")
        << "GetCoupleLabel" << QVariantList{row("", 1)} << "" << QVariant("");
    QTest::newRow("couple blank argument")
        << "GetCoupleLabel" << QVariantList{row("", 1)} << " " << QVariant("bDktL");
    QTest::newRow("woman") << "GetGenderLabel" << QVariantList{row("12", 1)} << "12"
                           << QVariant("dlxnf");
    // A NULL flag counts as clear and gives the text held in man.
    QTest::newRow("man Null") << "GetGenderLabel" << QVariantList{row("12", Null)} << "12"
                              << QVariant(man);
    QTest::newRow("gender empty argument")
        << "GetGenderLabel" << QVariantList{row("", 1)} << "" << QVariant("");

    // Places: matched as passed; the Nepali name is unescaped.
    QTest::newRow("district nep") << "GetDistrictNep"
                                  << QVariantList{row("KATHMANDU", " sf&df08f}+ ")} << "KATHMANDU"
                                  << QVariant("sf&df08f}+");
    // The district is compared without regard to letter case.
    QTest::newRow("district nep without case")
        << "GetDistrictNep" << QVariantList{row("KATHMANDU", "x@#$y")} << "kathmandu"
        << QVariant("x'y");
    // The trailing blank is kept, so no row matches.
    QTest::newRow("district nep not trimmed")
        << "GetDistrictNep" << QVariantList{row("KATHMANDU", "x")} << "KATHMANDU " << QVariant("");
    QTest::newRow("district nep empty place")
        << "GetDistrictNep" << QVariantList{row("", "x")} << "" << QVariant("");
    // A NULL name gives empty text rather than a failure.
    QTest::newRow("district nep Null")
        << "GetDistrictNep" << QVariantList{row("KATHMANDU", Null)} << "KATHMANDU" << QVariant("");
    QTest::newRow("ration rate") << "GetRationAmount" << QVariantList{row("KATHMANDU", 152.5)}
                                 << "KATHMANDU" << QVariant(152.5);
    // Only the leading number of "12abc" is taken, giving 12.0.
    QTest::newRow("ration rate leading number")
        << "GetRationAmount" << QVariantList{row("KATHMANDU", "12abc")} << "KATHMANDU"
        << QVariant(12.0);
    // Empty text and NULL both give 0 here, unlike GetSalaryScale.
    QTest::newRow("ration rate empty text")
        << "GetRationAmount" << QVariantList{row("KATHMANDU", "")} << "KATHMANDU" << QVariant(0.0);
    QTest::newRow("ration rate Null") << "GetRationAmount" << QVariantList{row("KATHMANDU", Null)}
                                      << "KATHMANDU" << QVariant(0.0);
    QTest::newRow("ration rate not trimmed")
        << "GetRationAmount" << QVariantList{row("KATHMANDU", 152.5)} << " KATHMANDU"
        << QVariant(0.0);

    // Single-row settings.
    QTest::newRow("bima") << "GetBimaAmount" << QVariantList{row(Null, "500")} << ""
                          << QVariant(500.0);
    QTest::newRow("bima leading number")
        << "GetBimaAmount" << QVariantList{row(Null, "12.5x")} << "" << QVariant(12.5);
    // Blanks inside are dropped before the leading number is read: " 1 2.5E1x" becomes 12.5E1,
    // which is 125.
    QTest::newRow("bima blanks inside and exponent")
        << "GetBimaAmount" << QVariantList{row(Null, " 1 2.5E1x")} << "" << QVariant(125.0);
    QTest::newRow("bima empty text")
        << "GetBimaAmount" << QVariantList{row(Null, "")} << "" << QVariant(0.0);
    QTest::newRow("bima Null") << "GetBimaAmount" << QVariantList{row(Null, Null)} << ""
                               << QVariant(0.0);
    QTest::newRow("bima no row") << "GetBimaAmount" << QVariantList{} << "" << QVariant(0.0);
    QTest::newRow("mahangi") << "GetMahangiBhatta" << QVariantList{row(Null, 1500)} << ""
                             << QVariant(1500.0);
    // Empty text throws here, whereas GetBimaAmount gives 0; a missing row still gives 0.
    QTest::newRow("mahangi empty text")
        << "GetMahangiBhatta" << QVariantList{row(Null, "")} << "" << Fails;
    QTest::newRow("mahangi Null") << "GetMahangiBhatta" << QVariantList{row(Null, Null)} << ""
                                  << Fails;
    QTest::newRow("mahangi no row") << "GetMahangiBhatta" << QVariantList{} << "" << QVariant(0.0);
}

void TestLookups::singleValue() {
    QFETCH(QString, lookup);
    QFETCH(QVariantList, rows);
    QFETCH(QString, argument);
    QFETCH(QVariant, expected);
    const Target& t = targets().value(lookup);
    // A lookup name missing from targets leaves call empty, and the case fails with that name.
    QVERIFY2(t.call, qPrintable(lookup));
    for (const QVariant& r : rows) {
        const QVariantList kv = r.toList();
        insert(t.table, t.key, t.column, kv.at(0), kv.at(1));
    }
    // An invalid expected value is Fails: the call must throw Failure, and nothing more is
    // checked.
    if (!expected.isValid()) {
        QVERIFY_THROWS_EXCEPTION(Failure, t.call(argument));
        return;
    }
    const QVariant actual = t.call(argument);
    // The types are compared first so that a result of a different type, such as an int against an
    // expected double of the same value, cannot pass.
    QCOMPARE(actual.typeId(), expected.typeId());
    QCOMPARE(actual, expected);
}

void TestLookups::officeTexts_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("hasRow");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<LookupValue>("expected");

    // Every case expects a LookupValue holding text; only the "no row" case expects the Empty
    // kind.
    const auto value = [](const char* s) { return LookupValue::of(QString::fromLatin1(s)); };
    for (const char* column : {"tPostName", "tAccountantName", "tOfficeName", "tAddress"}) {
        QTest::addRow("%s unescaped", column)
            << column << true << QVariant(" k@#$?if ") << value("k'?if");
        // A NULL column still counts as a value and gives empty text, while a missing row below
        // gives LookupValue::empty().
        QTest::addRow("%s Null is empty text", column) << column << true << Null << value("");
        QTest::addRow("%s no row is Empty", column)
            << column << false << Null << LookupValue::empty();
    }
}

void TestLookups::officeTexts() {
    QFETCH(QString, column);
    QFETCH(bool, hasRow);
    QFETCH(QVariant, stored);
    QFETCH(LookupValue, expected);
    // Without a row the table stays empty, as init left it.
    if (hasRow)
        insert(QStringLiteral("tblAccountantInfo"), QString(), column, Null, stored);
    // Maps each column to the lookup that reads it; all four take only the database.
    const QHash<QString, std::function<LookupValue(Db&)>> lookups = {
        {"tPostName", GetAccountantPost},
        {"tAccountantName", GetAccountantName},
        {"tOfficeName", GetOfficeName},
        {"tAddress", GetOfficeAddress},
    };
    const LookupValue actual = lookups.value(column)(testDb());
    // Both the kind and the text must match, so empty text and the Empty kind are told apart.
    QCOMPARE(int(actual.kind()), int(expected.kind()));
    QCOMPARE(actual.text(), expected.text());
    // None of these four lookups sends a message, whatever the row holds.
    QVERIFY(m_messages.isEmpty());
}

void TestLookups::rasanScaleTellsEmptyNullAndValue() {
    // With no row the scale is Empty and no message is sent.
    QVERIFY(GetRasanScale(testDb()).isEmpty());
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(GetRasanScale(testDb()).text(), QString());

    insert(QStringLiteral("tblAccountantInfo"), QString(), QStringLiteral("tRasanScale"), Null,
           Null);
    // A row whose scale is NULL gives the Null kind and sends exactly one message asking the user
    // to fill in the scale.
    const LookupValue null = GetRasanScale(testDb());
    QVERIFY(null.isNull());
    QCOMPARE(m_messages, QStringList{QStringLiteral(
                             "Fix Rasan Scale. Tools->Options->Accountant Information")});
    QCOMPARE(null.text(), QString());
    // Reading the text of a Null value through textNullFails throws ProgramError, while text()
    // gives empty text.
    QVERIFY_THROWS_EXCEPTION(ProgramError, null.textNullFails());

    m_messages.clear();
    testDb().execute(QStringLiteral("UPDATE tblAccountantInfo SET tRasanScale = ?"), {"152.5"});
    const LookupValue rate = GetRasanScale(testDb());
    QVERIFY(rate.hasValue());
    QCOMPARE(rate.value(), QVariant(QStringLiteral("152.5"))); // as stored, unconverted
    QCOMPARE(rate.textNullFails(), QStringLiteral("152.5"));
    QVERIFY(m_messages.isEmpty());
}

void TestLookups::districtNepSwallowsFailures() {
    // Renaming the table away makes every query on it fail.
    testDb().execute(QStringLiteral("ALTER TABLE tbl_RationMaster RENAME TO tbl_RationMasterAway"));
    // GetDistrictNep returns empty text instead of throwing, while GetRationAmount below throws
    // DbError.
    const QString name = GetDistrictNep(testDb(), QStringLiteral("KATHMANDU"));
    // The other place lookup reports the same failure.
    bool rateFailed = false;
    try {
        GetRationAmount(testDb(), QStringLiteral("KATHMANDU"));
    } catch (const DbError&) {
        rateFailed = true;
    }
    // The table is renamed back before the checks, so a failing QCOMPARE, which leaves the
    // function, cannot leave it missing for later tests.
    testDb().execute(QStringLiteral("ALTER TABLE tbl_RationMasterAway RENAME TO tbl_RationMaster"));
    QCOMPARE(name, QString());
    QVERIFY(rateFailed);
}

// The expected value is the personal number as stored when both the number and the month match,
// and empty text otherwise.
void TestLookups::findSalaryRecord_data() {
    QTest::addColumn<QString>("personalNumber");
    QTest::addColumn<QString>("monthKey");
    QTest::addColumn<QString>("expected");
    QTest::newRow("stored month") << "12"
                                  << "207604"
                                  << "12";
    // Both arguments are trimmed before they are compared.
    QTest::newRow("trimmed") << " 12 "
                             << " 207604 "
                             << "12";
    QTest::newRow("other month") << "12"
                                 << "207605"
                                 << "";
    // The personal number is compared as text, so "12.0" misses "12".
    QTest::newRow("compared as text") << "12.0"
                                      << "207604"
                                      << "";
    QTest::newRow("empty personal number") << ""
                                           << "207604"
                                           << "";
}

void TestLookups::findSalaryRecord() {
    QFETCH(QString, personalNumber);
    QFETCH(QString, monthKey);
    QFETCH(QString, expected);
    // init empties tbl_SalaryRecord before each data row, so only this one row exists.
    testDb().execute(
        QStringLiteral("INSERT INTO tbl_SalaryRecord (pfnumber, dtrange) VALUES (?, ?)"),
        {"12", "207604"});
    QCOMPARE(FindSalaryRecord(testDb(), personalNumber, monthKey), expected);
}

void TestLookups::rationInformationBuildsPlaceList() {
    const QString sql = QStringLiteral("INSERT INTO tbl_RationInformation "
                                       "(compcode, place, vmonth, vyear, pfnumber) "
                                       "VALUES ('77', ?, ?, '2076', '12')");
    // Three rows for month 04 and one for month 05, all for personal number 12 in year 2076.
    testDb().execute(sql, {"JUMLA", "04"});
    testDb().execute(sql, {"KATHMANDU", "04"});
    testDb().execute(sql, {"MUGU", "04"});
    testDb().execute(sql, {"HUMLA", "05"});

    // Preset text shows that the call replaces the list instead of adding to it.
    QString places = QStringLiteral("stale,");
    // All three arguments are trimmed; the call returns the month found, "04".
    QCOMPARE(GetRationInformation(testDb(), QStringLiteral(" 12 "), QStringLiteral(" 04"),
                                  QStringLiteral("2076 "), &places),
             QStringLiteral("04"));
    // The places come in reverse order of insertion, each followed by a comma.
    QCOMPARE(places, QStringLiteral("MUGU,KATHMANDU,JUMLA,"));

    // Each call starts afresh: a month without split rows leaves no places behind.
    QCOMPARE(GetRationInformation(testDb(), QStringLiteral("12"), QStringLiteral("06"),
                                  QStringLiteral("2076"), &places),
             QString());
    QCOMPARE(places, QString());

    QCOMPARE(GetRationInformation(testDb(), QStringLiteral("12"), QStringLiteral("05"),
                                  QStringLiteral("2076"), &places),
             QStringLiteral("05"));
    QCOMPARE(places, QStringLiteral("HUMLA,"));

    // The personal number is compared as text.
    QCOMPARE(GetRationInformation(testDb(), QStringLiteral("12.0"), QStringLiteral("05"),
                                  QStringLiteral("2076"), &places),
             QString());
    QCOMPARE(places, QString());
}

// A list reads each post's English name once: a change while it is made does
// not show, and a post without a row keeps its empty name. The lookup itself
// trims the post, so padded texts find the same row.
void TestLookups::engPostNamesReadOncePerPost() {
    insert(QStringLiteral("tbl_PostNames"), QStringLiteral("tPostName"),
           QStringLiteral("tEngPostName"), QStringLiteral("vf=h"), QStringLiteral("Driver"));
    // Made after the first row is inserted, so it can see only "vf=h".
    EngPostNames names(testDb());
    QCOMPARE(names.of(QStringLiteral("vf=h")), QStringLiteral("Driver"));
    // A post without a row gives empty text, and that empty result is kept.
    QCOMPARE(names.of(QStringLiteral("none")), QString());
    insert(QStringLiteral("tbl_PostNames"), QStringLiteral("tPostName"),
           QStringLiteral("tEngPostName"), QStringLiteral("none"), QStringLiteral("Late"));
    // Changes every row, including the "none" row added after the first read.
    testDb().execute(QStringLiteral("UPDATE tbl_PostNames SET tEngPostName = 'Changed'"));
    QCOMPARE(names.of(QStringLiteral("vf=h")), QStringLiteral("Driver"));
    QCOMPARE(names.of(QStringLiteral("none")), QString());
    // The padded text is not taken from the earlier read of "vf=h" and sees the changed row.
    QCOMPARE(names.of(QStringLiteral(" vf=h ")), QStringLiteral("Changed"));
    // A new object reads the current rows, so "none" now gives "Changed".
    QCOMPARE(EngPostNames(testDb()).of(QStringLiteral("none")), QStringLiteral("Changed"));
}

QTEST_GUILESS_MAIN(TestLookups)
#include "tst_lookups.moc"
