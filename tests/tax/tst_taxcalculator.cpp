/*
 * Tests the tax calculator and its save against a fresh database per test. A Fixture wires a
 * TaxCalculator to a MapTaxForm and a MapStaffEntry, presets the worked example's boxes and may
 * insert staff record 7, shown in row 2 of a MapTaxTarget list. Each test drives the calculator
 * through setCheck, setBoxText, lostFocus, compute, refresh and open, then reads back the boxes,
 * messages and focus. For saves it compares snapshots of tbl_TaxDetail and the staff tax columns
 * taken before and after. Data-driven tests feed salaries, options and changes to boxes or the
 * slab table, and check named boxes against worked figures.
 */
#include "../staff/MapStaffEntry.h"
#include "MapTaxForm.h"
#include "TestEnv.h"
#include "TestRows.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "platform/Settings.h"
#include "salary/MonthOptions.h"
#include "salary/PayRun.h"
#include "salary/PaySheet.h"
#include "store/TaxSettingTable.h"
#include "tax/TaxCalculator.h"
#include "tax/TaxSave.h"

#include <QtTest>

using F = StaffField;

namespace {

// One calculator over a fresh database, the register showing one employee.
struct Fixture {
    // env is declared first because members are built in declaration order: the database must
    // exist before calc takes env.db().
    TestEnv env;
    MapTaxForm form;
    MapStaffEntry staff;
    TaxCalculator calc{env.db(), form, staff};

    Db& db() { return env.db(); }

    Fixture() {
        // Every upgrade runs, so each column the calculator and the save write exists. The
        // dearness table is emptied, so only rows a test inserts are read.
        env.upgradeAll();
        testDb().execute(QStringLiteral("DELETE FROM tbl_MahangiBhatta"));
        // The register side: its name, post and number match the calculator boxes that example()
        // presets. It has no ration and a citizen fund percent of 13.
        staff.preset(F::Name, QStringLiteral("gfd"));
        staff.preset(F::Post, QStringLiteral("vf=h"));
        staff.preset(F::PersonalNo, QStringLiteral("1001"));
        staff.preset(F::RationAmt, QStringLiteral("0"));
        staff.preset(F::NaLaPercentage, QStringLiteral("13"));
    }

    // The worked examples' employee: a single person on the default slabs,
    // festival and tailoring counted, nothing else.
    void example(double salary, double grade, bool couple = false) {
        // The slab table, with its default row, must exist before a press reads it.
        TaxSettingTable::create(testDb());
        staff.preset(F::SalaryScale, NumberText(salary));
        staff.preset(F::NewGrade, NumberText(grade));
        form.preset(QStringLiteral("txtName"), QStringLiteral("gfd"));
        form.preset(QStringLiteral("txtRank"), QStringLiteral("vf=h"));
        form.preset(QStringLiteral("txtPFNum"), QStringLiteral("1001"));
        form.preset(QStringLiteral("txtSalary"), NumberText(salary));
        form.preset(QStringLiteral("txtGrade"), NumberText(grade));
        // A citizen fund percent of 0, so the worked figures carry no fund deduction.
        form.preset(QStringLiteral("txtNaLaPercentage"), QStringLiteral("0"));
        // setCheck runs each option's rule, unlike form.setCheckValue. Festival fills
        // txtDashainKharcha with salary plus grade, and tailoring fills txtSilai with 2000.
        calc.setCheck(QStringLiteral("chkDashainKharcha"), 1);
        calc.setCheck(QStringLiteral("chkSilai"), 1);
        calc.setCheck(QStringLiteral("chkCouple"), couple ? 1 : 0);
    }

    // Employee 1001 as staff record 7, in row 2 of the register's list.
    MapTaxTarget list{3};
    // Personal number 1001, staff record 7, list row 2.
    TaxEmployee opened{QStringLiteral("1001"), 7, 2};
    void chooseStaffRecord() {
        // Record 7 carries personal number 1001, and column 9 of list row 2 holds its id, as the
        // register's list would show it.
        insertStaffRow(7, QStringLiteral("vf=h"), QStringLiteral("zfvf"),
                       {{"nPersonalNumber", 1001}});
        list.cells[2][9] = QStringLiteral("7");
    }
    // The two-slab example, computed and saved for that employee.
    void saveTwoSlabExample() {
        chooseStaffRecord();
        // Salary 30000 and grade 2000 give the two-slab figures: 538.33 a month, split into 291.67
        // and 246.67.
        example(30000, 2000);
        calc.compute();
        // Stops the run rather than failing one check, since every test built on this saved row
        // depends on it.
        if (TaxSave::save(db(), form, staff, list, opened, EntryShown::Opened) !=
            TaxSave::Result::Saved)
            qFatal("the example was not saved");
    }

    QString box(const char* name) const { return form.text(QLatin1String(name)); }
    void set(const char* name, const QString& text) { form.preset(QLatin1String(name), text); }

    // A Null result reads as 0.
    int count(const QString& sql) { return testDb().scalar(sql).toInt(); }
};

using Boxes = QMap<QString, QString>;

// Every text box of a calculator, as "name=text".
QStringList allBoxes(const MapTaxForm& form) {
    // Names come in TaxBoxes order, so two snapshots of a form are equal only when every box holds
    // the same text.
    QStringList out;
    for (int i = 0; i < TaxBoxes::TextBoxCount; ++i) {
        const QString name = QLatin1String(TaxBoxes::TextBoxes[i].name);
        out << name + QLatin1Char('=') + form.text(name);
    }
    return out;
}

// What a save may change in the database: the stored computations and the
// staff records' tax parts.
QStringList stored(Db& db) {
    QStringList out;
    // Both queries order their rows, so two snapshots are equal only when the stored data is,
    // whatever order it was written in. The tbl_TaxDetail rows come before the staff rows.
    for (const char* sql : {"SELECT * FROM tbl_TaxDetail ORDER BY PFNumber",
                            "SELECT nId, nParishramikKar, nOnePercentTax, nFifteenPercentTax, "
                            "nTFPercentTax FROM tbl_StaffInformation ORDER BY nId"}) {
        for (ResultSet rs = db.query(QLatin1String(sql)); !rs.eof(); rs.next()) {
            QStringList row;
            for (int i = 0; i < rs.columnCount(); ++i)
                row << rs.text(i);
            // Each row becomes one string, its columns joined by '|'.
            out << row.join(QLatin1Char('|'));
        }
    }
    return out;
}

// The first two parts a save hands the register of a finished
// computation, "one/fifteen"; empty without one.
QString handed(const MapTaxForm& form) {
    // Without a finished computation the result is empty, as the data rows' "" expects.
    if (!form.computed())
        return QString();
    // A ticked chkKarGananaNagarne hands 0 as the first part, whatever txtOnePer holds.
    const double one = form.checkValue(QStringLiteral("chkKarGananaNagarne")) == 1
                           ? 0
                           : Val(form.text(QStringLiteral("txtOnePer")));
    // NumberText drops trailing zeros, so 262.50 and 1500.00 give "262.5/1500", and 0 gives "0".
    return NumberText(one) + QLatin1Char('/') +
           NumberText(Val(form.text(QStringLiteral("txtFiftPer"))));
}

qint64 paisa(const QString& amount) {
    // An amount in whole paisa, rounded, so sums compare exactly: "1500.01" gives 150001.
    return std::llround(Val(amount) * 100);
}

// Builds the expected box map from literal pairs. A repeated key keeps its last value.
Boxes boxes(std::initializer_list<std::pair<const char*, const char*>> list) {
    Boxes out;
    for (const auto& [k, v] : list)
        out.insert(QLatin1String(k), QLatin1String(v));
    return out;
}

} // namespace

// Each private slot is one test. A slot ending in _data supplies the rows for the slot of the same
// name.
class TestTaxCalculator : public QObject {
    Q_OBJECT
private slots:
    void computation_data();
    void computation();
    void slabTableMissingOrEmpty();
    void insuranceCaps_data();
    void insuranceCaps();
    void optionRules();
    void facilityRules();
    void refreshKeepsTypedDeductions();
    void citizenFundPercentCheck();
    void openingWithoutSavedComputation();
    void unreadableSavedComputationStopsTheOpening();
    void saveStoresEveryColumnAndReopens();
    void saveRefusals();
    void failedInsertKeepsOldRow();
    void pressRefusesTypedValues_data();
    void pressRefusesTypedValues();
    void savedCitizenFundPercentAboveTheRegisters();
    void refusedSaveChangesNothing_data();
    void refusedSaveChangesNothing();
    void womanIsDeductedTheShownTax();
    void womanPartsAddUpToTheShownTax();
    void womanWorkedCases_data();
    void womanWorkedCases();
    void noTaxIsNegative_data();
    void noTaxIsNegative();
    void everyBoxChangedSinceThePressRefusesTheSave();
};

// Each row gives the monthly salary and grade and an option string that is matched by contains, so
// "member+ladies" sets both. It gives changes applied before the press: keys starting txt preset a
// text box, chk set a check without its rule, and any other key updates that tbl_TaxSetting
// column. It also gives the boxes expected afterwards, the parts handed and the one message
// expected, if any.
void TestTaxCalculator::computation_data() {
    QTest::addColumn<double>("salary");
    QTest::addColumn<double>("grade");
    QTest::addColumn<QString>("option");      // couple, ladies, member, member+ladies
    QTest::addColumn<QVariantMap>("changes"); // slab row columns or boxes changed first
    QTest::addColumn<Boxes>("expected");
    QTest::addColumn<QString>("handed"); // "one/fifteen", or empty without a finished computation
    QTest::addColumn<QString>("message");

    // 20000 a month. Income of 286000 a year less 48000 of deductions leaves 238000, all in the
    // first slab at 1 %: 2380 a year and 198.33 a month. A third of the income is 286000 / 3 =
    // 95333.33.
    QTest::newRow("within first slab") << 20000.0 << 0.0 << "" << QVariantMap()
                                       << boxes({{"txtGrandRationAmdani", "286000"},
                                                 {"txtGrandChut", "48000"},
                                                 {"txtOneThirdAmdani", "95333.33"},
                                                 {"txtRationRemaining", "238000"},
                                                 {"txtTwoLakh", "238000.00"},
                                                 {"txtAnnualKar", "2380.00"},
                                                 {"txtTwoLakhOnePercent", "2380.00"},
                                                 {"txtMonthlyKar", "198.33"},
                                                 {"txtOnePer", "198.33"},
                                                 {"txtFiftPer", "0.00"},
                                                 {"txtSpecialAmtTax", "0.00"},
                                                 {"txtRemainedFifteenPercent", ""}})
                                       << "198.33/0"
                                       << "";
    // Taxable income is 456400 - 76800 = 379600. The first 350000 at 1 % gives 3500, and the 29600
    // above it at 10 % gives 2960, for 6460 a year. The month's 538.33 splits into 3500 / 12 =
    // 291.67 and 2960 / 12 = 246.67.
    QTest::newRow("two slabs") << 30000.0 << 2000.0 << "" << QVariantMap()
                               << boxes({{"txtGrandRationAmdani", "456400"},
                                         {"txtGrandChut", "76800"},
                                         {"txtRationRemaining", "379600"},
                                         {"txtTwoLakhOnePercent", "3500"},
                                         {"txtTwoLakhRemained", "29600.00"},
                                         {"txtRemainedFifteenPercent", "2960.00"},
                                         {"txtAnnualKar", "6460.00"},
                                         {"txtMonthlyKar", "538.33"},
                                         {"txtOnePer", "291.67"},
                                         {"txtFiftPer", "246.67"},
                                         {"txtSpecialAmtTax", "0.00"}})
                               << "291.67/246.67"
                               << "";
    // Taxable income is 627400. 350000 at 1 % gives 3500, the next 200000 at 10 % gives 20000 and
    // the 77400 left at 20 % gives 15480, for 38980 a year and 3248.33 a month. The third part is
    // 15480 / 12 = 1290.
    const Boxes threeSlabs = boxes({{"txtGrandRationAmdani", "754600"},
                                    {"txtGrandChut", "127200"},
                                    {"txtRationRemaining", "627400"},
                                    {"txtTwoLakhOnePercent", "3500"},
                                    {"txtTwoLakhRemained", "200000"},
                                    {"txtRemainedFifteenPercent", "20000.00"},
                                    {"txtSpecialRl", "77400.00"},
                                    {"txtSpecialAmt", "15480.00"},
                                    {"txtAnnualKar", "38980.00"},
                                    {"txtMonthlyKar", "3248.33"},
                                    {"txtOnePer", "291.67"},
                                    {"txtFiftPer", "1666.67"},
                                    {"txtSpecialAmtTax", "1290.00"}});
    QTest::newRow("three slabs") << 50000.0 << 3000.0 << "" << QVariantMap() << threeSlabs
                                 << "291.67/1666.67"
                                 << "";
    // A woman's monthly tax and parts are 90 % of a single person's: 3248.33 gives 2923.50, 291.67
    // gives 262.50, 1666.67 gives 1500.00 and 1290 gives 1161. The yearly box keeps the unreduced
    // 38980.
    QTest::newRow("three slabs, woman") << 50000.0 << 3000.0 << "ladies" << QVariantMap()
                                        << boxes({{"txtMonthlyKar", "2923.50"},
                                                  {"txtOnePer", "262.50"},
                                                  {"txtFiftPer", "1500.00"},
                                                  {"txtAnnualKar", "38980.00"},
                                                  {"txtSpecialAmtTax", "1161.00"}})
                                        << "262.5/1500"
                                        << "";
    // A couple's first slab takes 400000 at 1 %, which is 4000. Of the 227400 left, 200000 at 10 %
    // gives 20000 and 27400 at 20 % gives 5480, for 29480 a year. The first part is 4000 / 12 =
    // 333.33.
    QTest::newRow("three slabs, couple") << 50000.0 << 3000.0 << "couple" << QVariantMap()
                                         << boxes({{"txtTwoLakhOnePercent", "4000"},
                                                   {"txtSpecialRl", "27400.00"},
                                                   {"txtSpecialAmt", "5480.00"},
                                                   {"txtAnnualKar", "29480.00"},
                                                   {"txtMonthlyKar", "2456.67"},
                                                   {"txtOnePer", "333.33"},
                                                   {"txtTaxTwoLakhPercentage", "1"}})
                                         << "333.33/1666.67"
                                         << "";
    // Each rupee in txtNirbrittibharan adds one to the savings in txtJammaAwakash: 24000 gives
    // 103200, above a third of income, 95333.33. The press stops with no tax, shows the one-third
    // message and focuses the percent box.
    QTest::newRow("one third exceeded")
        << 20000.0 << 0.0 << ""
        << QVariantMap{{"txtNaLaPercentage", "13"}, {"txtNirbrittibharan", "24000"}}
        << boxes({{"txtJammaAwakash", "103200"},
                  {"txtOneThirdAmdani", "95333.33"},
                  {"txtAnnualKar", ""},
                  {"txtMonthlyKar", ""}})
        << "" << TaxCalculator::oneThirdMessage();
    // Savings of exactly one third pass; one paisa more is refused.
    QTest::newRow("savings at one third")
        << 20000.0 << 0.0 << ""
        << QVariantMap{{"txtNaLaPercentage", "13"}, {"txtNirbrittibharan", "16133.33"}}
        << boxes({{"txtJammaAwakash", "95333.33"},
                  {"txtOneThirdAmdani", "95333.33"},
                  {"txtRationRemaining", "190666.67"},
                  {"txtAnnualKar", "1906.67"},
                  {"txtMonthlyKar", "158.89"}})
        << "158.89/0"
        << "";
    // 16133.34 raises the savings to 95333.34, one paisa above the limit, so the press is refused
    // as above.
    QTest::newRow("savings a paisa above one third")
        << 20000.0 << 0.0 << ""
        << QVariantMap{{"txtNaLaPercentage", "13"}, {"txtNirbrittibharan", "16133.34"}}
        << boxes({{"txtJammaAwakash", "95333.34"},
                  {"txtOneThirdAmdani", "95333.33"},
                  {"txtAnnualKar", ""},
                  {"txtMonthlyKar", ""}})
        << "" << TaxCalculator::oneThirdMessage();
    // A member is not charged the one-percent part: the save hands it on as 0.
    QTest::newRow("member within two slabs")
        << 30000.0 << 2000.0 << "member" << QVariantMap()
        << boxes({{"txtOnePer", "0"}, {"txtMonthlyKar", "246.67"}, {"txtAnnualKar", "6460.00"}})
        << "0/246.67"
        << "";
    // A member's monthly tax is the other two parts: 1666.67 + 1290 = 2956.67.
    QTest::newRow("member within three slabs")
        << 50000.0 << 3000.0 << "member" << QVariantMap()
        << boxes({{"txtOnePer", "0"}, {"txtMonthlyKar", "2956.67"}}) << "0/1666.67"
        << "";
    // A woman member pays 90 % of those two parts: 1500 + 1161 = 2661.00.
    QTest::newRow("member within three slabs, woman")
        << 50000.0 << 3000.0 << "member+ladies" << QVariantMap()
        << boxes({{"txtOnePer", "0"}, {"txtMonthlyKar", "2661.00"}}) << "0/1500"
        << "";
    // Taxable income 238000 against first-slab limits around it.
    QTest::newRow("T = L: the fixed 0.01 only")
        << 20000.0 << 0.0 << "" << QVariantMap{{"SingleLevel1Amount", 238000}}
        << boxes({{"txtTwoLakh", "238000.00"},
                  {"txtAnnualKar", "2380.00"},
                  {"txtRemainedFifteenPercent", ""}})
        << "198.33/0"
        << "";
    // A first-slab limit of 237999 leaves 1 of the 238000 above it, taxed at 10 %. That gives
    // 2379.99 + 0.10 = 2380.09 a year, and the second part of 0.10 / 12 shows as 0.01.
    QTest::newRow("T = L + 1: both percents")
        << 20000.0 << 0.0 << "" << QVariantMap{{"SingleLevel1Amount", 237999}}
        << boxes({{"txtTwoLakh", "237999"},
                  {"txtTwoLakhOnePercent", "2379.99"},
                  {"txtTwoLakhRemained", "1.00"},
                  {"txtRemainedFifteenPercent", "0.10"},
                  {"txtAnnualKar", "2380.09"}})
        << "198.33/0.01"
        << "";
    // A second slab exactly as wide as the 29600 above the first keeps all of it at 10 %: no
    // third-slab amount and no third part.
    QTest::newRow("R = W: still the second slab")
        << 30000.0 << 2000.0 << "" << QVariantMap{{"txtsecondlevelrange", "29600"}}
        << boxes({{"txtTwoLakhRemained", "29600.00"},
                  {"txtSpecialAmt", ""},
                  {"txtSpecialAmtTax", "0.00"},
                  {"txtAnnualKar", "6460.00"}})
        << "291.67/246.67"
        << "";
    // Provident fund at 80 % and a 1000000 insurance fund claim 2508800 of deductions. That leaves
    // taxable income of -746400, and every tax shows 0.00, never a negative amount.
    QTest::newRow("claim above the cap") << 50000.0 << 3000.0 << ""
                                         << QVariantMap{{"txtKaSamPercentage", "80"},
                                                        {"txtBimaKosh", "1000000"},
                                                        {"txtDurgamChut", "1000"}}
                                         << boxes({{"txtGrandChut", "2508800"},
                                                   {"txtSubstractChut", "2501000"},
                                                   {"txtRationRemaining", "-746400"},
                                                   {"txtAnnualKar", "0.00"},
                                                   {"txtMonthlyKar", "0.00"},
                                                   {"txtOnePer", "0.00"}})
                                         << "0/0"
                                         << "";
    // Each amount at its cap passes; the investment premium's cap holds the
    // insurance fund addition too (16000 + 2 x 12000 = 40000).
    QTest::newRow("deductions at their caps") << 50000.0 << 3000.0 << ""
                                              << QVariantMap{{"chkBima", 1},
                                                             {"txtBima", "16000"},
                                                             {"txtBimaKosh", "12000"},
                                                             {"chkBhawanBima", 1},
                                                             {"txtBhawanBima", "10000"},
                                                             {"chkSwasthyaBima", 1},
                                                             {"txtSwasthyaBima", "20000"},
                                                             {"txtSantatiSichya", "25000"}}
                                              << boxes({{"txtGrandRationAmdani", "766600"},
                                                        {"txtGrandChut", "222200"},
                                                        {"txtSubstractChut", "222200"},
                                                        {"txtRationRemaining", "544400"},
                                                        {"txtAnnualKar", "22940.00"}})
                                              << "291.67/1620"
                                              << "";
    // A relief of 1000 left in its box lowers income from 286000 to 285000 and taxable income to
    // 237000. The first part becomes 2370 / 12 = 197.5.
    QTest::newRow("relief left in its box is subtracted")
        << 20000.0 << 0.0 << "" << QVariantMap{{"txtRahat", "1000"}}
        << boxes({{"txtGrandRationAmdani", "285000"}, {"txtRationRemaining", "237000"}})
        << "197.5/0"
        << "";
    // An empty name still fills the slab display (txtTwoLakh 350000), but the press stops before
    // any amount, with no message and nothing handed.
    QTest::newRow("empty name ends silently after the slab read")
        << 20000.0 << 0.0 << "" << QVariantMap{{"txtName", ""}}
        << boxes({{"txtTwoLakh", "350000"}, {"txtGrandSalary", ""}}) << ""
        << "";
}

// One press on the example after the row's changes. Only the expected boxes are compared, so the
// others may hold anything.
void TestTaxCalculator::computation() {
    QFETCH(double, salary);
    QFETCH(double, grade);
    QFETCH(QString, option);
    QFETCH(QVariantMap, changes);
    QFETCH(Boxes, expected);
    QFETCH(QString, handed);
    QFETCH(QString, message);

    Fixture f;
    // The couple option is ticked inside example(), after TaxSettingTable::create, so the
    // slab-table changes below update the default row it made.
    f.example(salary, grade, option == QLatin1String("couple"));
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        if (it.key().startsWith(QLatin1String("txt")))
            f.form.preset(it.key(), it.value().toString());
        else if (it.key().startsWith(QLatin1String("chk")))
            f.form.setCheckValue(it.key(), it.value().toInt());
        else
            f.db().execute(QStringLiteral("UPDATE tbl_TaxSetting SET %1 = ?").arg(it.key()),
                           {it.value()});
    }
    // Ladies is a calculator option ticked through its rule; member is a register check, preset on
    // the staff side.
    if (option.contains(QLatin1String("ladies")))
        f.calc.setCheck(QStringLiteral("optLadies"), 1);
    if (option.contains(QLatin1String("member")))
        f.staff.preset(StaffCheck::Nirbrittibharan, 1);

    f.calc.compute();

    // A failing box names itself and its actual text in the failure message.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(f.form.text(it.key()) == it.value(),
                 qPrintable(it.key() + QStringLiteral(": ") + f.form.text(it.key())));
    QCOMPARE(::handed(f.form), handed);
    QCOMPARE(f.form.messages, message.isEmpty() ? QStringList() : QStringList{message});
    // Every refused press in the data focuses the citizen fund percent box.
    if (!message.isEmpty())
        QCOMPARE(f.form.focus, QStringLiteral("txtNaLaPercentage"));
    // A member's press ticks chkKarGananaNagarne itself, which is why handed() gives 0 as the
    // first part.
    if (option.contains(QLatin1String("member")))
        QCOMPARE(f.form.checkValue(QStringLiteral("chkKarGananaNagarne")), 1);
}

// Covers a slab table that is missing and cannot be made, one that is missing and gets made on the
// first press, and one that is present but empty.
void TestTaxCalculator::slabTableMissingOrEmpty() {
    Fixture f;
    f.example(50000, 3000);
    f.db().execute(QStringLiteral("DROP TABLE tbl_TaxSetting"));
    // A table that cannot be made is said once; the calculator goes on working.
    f.db().execute(QStringLiteral("PRAGMA query_only = 1"));
    // One message, and the table is still absent: a failed make leaves nothing behind.
    f.calc.compute();
    QCOMPARE(f.form.messages.size(), 1);
    QVERIFY(!f.db().tableExists(QStringLiteral("tbl_TaxSetting")));
    // With query_only off again, the next press can write the default row.
    f.db().execute(QStringLiteral("PRAGMA query_only = 0"));
    f.form.messages.clear();
    // A new installation's first press makes the table with its default row
    // and computes with it.
    f.calc.compute();
    QVERIFY(f.form.messages.isEmpty());
    QCOMPARE(f.box("txtAnnualKar"), QStringLiteral("38980.00"));
    QCOMPARE(f.box("txtMonthlyKar"), QStringLiteral("3248.33"));
    QVERIFY(f.form.computed());
    // Exactly one default row, not one per press.
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tbl_TaxSetting")), 1);
    // The next press reads it: the couple's slabs.
    f.calc.setCheck(QStringLiteral("chkCouple"), 1);
    f.calc.compute();
    QCOMPARE(QStringList({f.box("txtTaxTwoLakhPercentage"), f.box("txtRemainedPercentage"),
                          f.box("txtSpecialPer")}),
             QStringList({"1", "10", "20"}));
    QCOMPARE(f.box("txtAnnualKar"), QStringLiteral("29480.00"));
    // The couple press reads the existing row and adds none.
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tbl_TaxSetting")), 1);

    // An empty table computes nothing and says why.
    f.db().execute(QStringLiteral("DELETE FROM tbl_TaxSetting"));
    f.calc.compute();
    // An empty table is not refilled: the press shows noSlabsMessage and leaves the results, even
    // txtGrandSalary, empty. The count of 0 below shows no row was added.
    QCOMPARE(f.form.messages, QStringList{TaxCalculator::noSlabsMessage()});
    QCOMPARE(f.box("txtAnnualKar"), QString());
    QCOMPARE(f.box("txtGrandSalary"), QString());
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tbl_TaxSetting")), 0);
    // The couple box says nothing about it either.
    f.form.messages.clear();
    f.calc.setCheck(QStringLiteral("chkCouple"), 0);
    QVERIFY(f.form.messages.isEmpty());
    // The percent box keeps the 1 shown before; the couple rule writes nothing when there is no
    // row.
    QCOMPARE(f.box("txtTaxTwoLakhPercentage"), QStringLiteral("1"));
}

// Each row gives the option's check (empty for education, which has none), the amount box and its
// text, the insurance fund in txtBimaKoshThap, whether the rule runs on leaving the box or on
// ticking, the expected message and whether the box ends up empty.
void TestTaxCalculator::insuranceCaps_data() {
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("amountBox");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("thap"); // txtBimaKoshThap
    QTest::addColumn<bool>("viaLostFocus");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("emptied"); // a cap empties the box; a refused value stays

    // Caps: house 10000, health 20000, education 25000, and investment 40000 with the fund counted
    // in.
    const QString house = QStringLiteral("You can not have total insurance greater than 10000");
    const QString invest = QStringLiteral("You can not have total insurance greater than 40000");
    QTest::newRow("house at the cap") << "chkBhawanBima"
                                      << "txtBhawanBima"
                                      << "10000"
                                      << "" << false << "" << false;
    QTest::newRow("house above") << "chkBhawanBima"
                                 << "txtBhawanBima"
                                 << "10000.5"
                                 << "" << false << house << true;
    QTest::newRow("house above, leaving the box") << "chkBhawanBima"
                                                  << "txtBhawanBima"
                                                  << "10001"
                                                  << "" << true << house << true;
    QTest::newRow("health above") << "chkSwasthyaBima"
                                  << "txtSwasthyaBima"
                                  << "20001"
                                  << "" << true
                                  << "You can not have total insurance greater than 20000" << true;
    // 25000 of premium plus a fund of 15000 is 40000, exactly the cap.
    QTest::newRow("investment with the fund at the cap") << "chkBima"
                                                         << "txtBima"
                                                         << "25000"
                                                         << "15000" << false << "" << false;
    // 25001 + 15000 = 40001, one rupee over, so the box is emptied.
    QTest::newRow("investment one rupee above") << "chkBima"
                                                << "txtBima"
                                                << "25001"
                                                << "15000" << true << invest << true;
    // The fund alone above the cap is refused even with an empty premium box.
    QTest::newRow("fund alone above") << "chkBima"
                                      << "txtBima"
                                      << ""
                                      << "40001" << false << invest << true;
    QTest::newRow("education at the cap") << ""
                                          << "txtSantatiSichya"
                                          << "25000"
                                          << "" << true << "" << false;
    QTest::newRow("education above")
        << ""
        << "txtSantatiSichya"
        << "25001"
        << "" << true << "You can not have total insurance greater than 25000" << true;
    // A value the reader refuses stays in the box, named in the message.
    QTest::newRow("investment letters, leaving the box")
        << "chkBima"
        << "txtBima"
        << "abc"
        << "" << true << "The investment insurance premium must be a number of 0 or more: \"abc\"."
        << false;
    // A negative number is not a number of 0 or more: it is named in the message and stays in the
    // box.
    QTest::newRow("investment negative, ticking")
        << "chkBima"
        << "txtBima"
        << "-5000"
        << "" << false
        << "The investment insurance premium must be a number of 0 or more: \"-5000\"." << false;
    QTest::newRow("investment overflow, leaving the box")
        << "chkBima"
        << "txtBima"
        << "1e999"
        << "" << true
        << "The investment insurance premium must be a number of 0 or more: \"1e999\"." << false;
    QTest::newRow("education letters")
        << ""
        << "txtSantatiSichya"
        << "12x"
        << "" << true
        << "The children's education deduction must be a number of 0 or more: \"12x\"." << false;
}

// The rule runs one of two ways. With viaLostFocus the check is ticked without its rule and
// lostFocus is called on the box; otherwise setCheck runs the tick's own rule over the same
// amount.
void TestTaxCalculator::insuranceCaps() {
    QFETCH(QString, check);
    QFETCH(QString, amountBox);
    QFETCH(QString, amount);
    QFETCH(QString, thap);
    QFETCH(bool, viaLostFocus);
    QFETCH(QString, message);
    QFETCH(bool, emptied);

    Fixture f;
    f.form.preset(QStringLiteral("txtBimaKoshThap"), thap);
    f.form.preset(amountBox, amount);
    if (viaLostFocus) {
        if (!check.isEmpty())
            f.form.setCheckValue(check, 1);
        f.calc.lostFocus(amountBox);
    } else {
        f.calc.setCheck(check, 1);
    }
    // A refusal focuses the amount box; a passing value leaves focus unset. The box is never
    // disabled while its check is ticked.
    QCOMPARE(f.form.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(f.form.text(amountBox), emptied ? QString() : amount);
    QCOMPARE(f.form.focus, message.isEmpty() ? QString() : amountBox);
    QVERIFY(!f.form.disabled.contains(amountBox));

    // Education has no check, so the unticking half does not apply to it.
    if (check.isEmpty())
        return;
    // Unticked, the box is emptied and disabled whatever it held.
    f.form.messages.clear();
    f.form.preset(amountBox, QStringLiteral("500"));
    f.calc.setCheck(check, 0);
    QCOMPARE(f.form.text(amountBox), QString());
    QVERIFY(f.form.disabled.contains(amountBox));
    f.form.preset(amountBox, QStringLiteral("500"));
    // Leaving an unticked box empties any text typed into it, without a message.
    f.calc.lostFocus(amountBox);
    QCOMPARE(f.form.text(amountBox), QString());
    QVERIFY(f.form.messages.isEmpty());
}

void TestTaxCalculator::optionRules() {
    Fixture f;
    // Couple and single percents come from their own columns.
    TaxSettingTable::create(f.db());
    // Couple first-slab percent 2, single second-slab percent 15 and single third-slab percent
    // Null. A Null percent shows as an empty box, and each option's display reads only its own
    // columns.
    f.db().execute(QStringLiteral("UPDATE tbl_TaxSetting SET MarriedLevel1Percentage = 2, "
                                  "SingleLevel2Percentage = 15, SingleLevel3Percentage = NULL"));
    // Single: 1 from the default row, 15 and an empty box.
    f.calc.setCheck(QStringLiteral("chkCouple"), 0);
    QCOMPARE(QStringList({f.box("txtTaxTwoLakhPercentage"), f.box("txtRemainedPercentage"),
                          f.box("txtSpecialPer")}),
             QStringList({"1", "15", ""}));
    // Couple: 2 from its own column, then the couple defaults 10 and 20.
    f.calc.setCheck(QStringLiteral("chkCouple"), 1);
    QCOMPARE(QStringList({f.box("txtTaxTwoLakhPercentage"), f.box("txtRemainedPercentage"),
                          f.box("txtSpecialPer")}),
             QStringList({"2", "10", "20"}));
    QCOMPARE(f.box("txtTwoLakh"), QString()); // amounts untouched

    // Tailoring always shows 2000, also over a typed amount; unticked empties.
    f.form.preset(QStringLiteral("txtSilai"), QStringLiteral("1500"));
    f.calc.setCheck(QStringLiteral("chkSilai"), 1);
    QCOMPARE(f.box("txtSilai"), QStringLiteral("2000"));
    f.calc.setCheck(QStringLiteral("chkSilai"), 0);
    QCOMPARE(f.box("txtSilai"), QString());

    // Festival: salary plus grade.
    f.form.preset(QStringLiteral("txtSalary"), QStringLiteral("25000"));
    f.form.preset(QStringLiteral("txtGrade"), QStringLiteral("3000"));
    f.calc.setCheck(QStringLiteral("chkDashainKharcha"), 1);
    QCOMPARE(f.box("txtDashainKharcha"), QStringLiteral("28000"));

    // Relief: the post's amount; unticked, emptied.
    insertRow(QStringLiteral("tbl_RahatMaster"),
              {{"rank", QStringLiteral("test rank")}, {"donationamt", 2500}});
    f.form.preset(QStringLiteral("txtRank"), QStringLiteral("test rank"));
    // The relief amount is looked up in tbl_RahatMaster by the text of the rank box.
    f.calc.setCheck(QStringLiteral("chkRahat"), 1);
    QCOMPARE(f.box("txtRahat"), QStringLiteral("2500"));
    f.calc.setCheck(QStringLiteral("chkRahat"), 0);
    QCOMPARE(f.box("txtRahat"), QString());

    // One-percent box: ticked sets the member's tax; unticked changes nothing.
    f.form.preset(QStringLiteral("txtOnePer"), QStringLiteral("291.67"));
    f.form.preset(QStringLiteral("txtFiftPer"), QStringLiteral("1666.67"));
    f.form.preset(QStringLiteral("txtSpecialAmtTax"), QStringLiteral("1290.00"));
    // Ticked, the first part becomes 0 and the monthly tax is the other two parts: 1666.67 +
    // 1290.00 = 2956.67.
    f.calc.setCheck(QStringLiteral("chkKarGananaNagarne"), 1);
    QCOMPARE(f.box("txtOnePer"), QStringLiteral("0"));
    QCOMPARE(f.box("txtMonthlyKar"), QStringLiteral("2956.67"));
    // Unticking restores neither the first part nor the total.
    f.calc.setCheck(QStringLiteral("chkKarGananaNagarne"), 0);
    QCOMPARE(f.box("txtMonthlyKar"), QStringLiteral("2956.67"));

    // Family deduction only enables its box.
    f.calc.setCheck(QStringLiteral("chkPariwarikChut"), 1);
    QVERIFY(!f.form.disabled.contains(QStringLiteral("txtPariwarik")));
    f.calc.setCheck(QStringLiteral("chkPariwarikChut"), 0);
    QVERIFY(f.form.disabled.contains(QStringLiteral("txtPariwarik")));
    QVERIFY(f.form.messages.isEmpty());
}

// With salary 25000 and grade 3000 the base of each facility is 12 x 28000 = 336000, and the
// monthly tax starts at 1000.
void TestTaxCalculator::facilityRules() {
    Fixture f;
    f.staff.preset(F::SalaryScale, QStringLiteral("25000"));
    f.staff.preset(F::NewGrade, QStringLiteral("3000"));
    f.staff.preset(F::OldGrade, QStringLiteral("0"));
    f.form.preset(QStringLiteral("txtMonthlyKar"), QStringLiteral("1000"));

    // Residence at 2 %: 6720 a year, 560 a month, and a grand total of 1000 + 560 = 1560.
    f.calc.setCheck(QStringLiteral("chkNibashKar"), 1);
    QCOMPARE(f.box("txtNibaskar"), QStringLiteral("336000"));
    QCOMPARE(f.box("txtGrandNibash"), QStringLiteral("6720"));
    QCOMPARE(f.box("txtTotalNibashKar"), QStringLiteral("560"));
    QCOMPARE(f.box("txtTotallKar"), QStringLiteral("1560"));
    // Vehicle at 0.5 %: 1680 a year and 140 a month. txtTotalKar becomes 1000 + 140 = 1140, and
    // the grand total 1000 + 560 + 140 = 1700.
    f.calc.setCheck(QStringLiteral("chkSawariKar"), 1);
    QCOMPARE(f.box("txtSawariKar"), QStringLiteral("336000"));
    QCOMPARE(f.box("txtGrandSawari"), QStringLiteral("1680"));
    QCOMPARE(f.box("txtTotalSawariKar"), QStringLiteral("140"));
    QCOMPARE(f.box("txtTotalKar"), QStringLiteral("1140"));
    QCOMPARE(f.box("txtTotallKar"), QStringLiteral("1700"));
    // Unticking the vehicle empties its boxes, returns txtTotalKar to 1000 and the grand total to
    // 1560, and disables its percent box.
    f.calc.setCheck(QStringLiteral("chkSawariKar"), 0);
    QCOMPARE(f.box("txtSawariKar"), QString());
    QCOMPARE(f.box("txtTotalSawariKar"), QString());
    QCOMPARE(f.box("txtTotalKar"), QStringLiteral("1000"));
    QCOMPARE(f.box("txtTotallKar"), QStringLiteral("1560"));
    QVERIFY(f.form.disabled.contains(QStringLiteral("txtSawariKarPercentage")));
    QVERIFY(f.form.messages.isEmpty());

    // A percent that is no number: the base is written, the taxes keep their text.
    f.form.preset(QStringLiteral("txtSawariKarPercentage"), QStringLiteral("abc"));
    f.form.preset(QStringLiteral("txtGrandSawari"), QStringLiteral("7"));
    f.calc.setCheck(QStringLiteral("chkSawariKar"), 1);
    QCOMPARE(f.form.messages, QStringList{QStringLiteral("Type mismatch")});
    QCOMPARE(f.box("txtSawariKar"), QStringLiteral("336000"));
    QCOMPARE(f.box("txtGrandSawari"), QStringLiteral("7"));
}

void TestTaxCalculator::refreshKeepsTypedDeductions() {
    Fixture f;
    f.example(30000, 2000);
    f.form.preset(QStringLiteral("txtSantatiSichya"), QStringLiteral("5000"));
    f.calc.setCheck(QStringLiteral("chkBima"), 1);
    f.form.preset(QStringLiteral("txtBima"), QStringLiteral("3000"));
    f.calc.compute();
    // 800 below the example's 6460: the 5000 of education and 3000 of premium come off income
    // taxed at 10 %.
    QCOMPARE(f.box("txtAnnualKar"), QStringLiteral("5660.00"));
    // An office insurance amount of 250 and a register ration rate of 40, both set after the
    // press, so only a refresh can pick them up.
    insertRow(QStringLiteral("tblAccountantInfo"), {{"bimaamt", "250"}});
    f.staff.preset(F::RationAmt, QStringLiteral("40"));

    // Refresh empties every result but keeps typed deductions and ticks. It rereads the register's
    // ration of 40 and the office's 250 a month, which makes 3000 a year in txtBimaKosh and 2 x
    // 3000 = 6000 in txtBimaKoshThap.
    f.calc.refresh();
    for (const char* b : {"txtAnnualKar", "txtMonthlyKar", "txtOnePer", "txtRationRemaining",
                          "txtRemaining", "txtSubstractChut", "txtTwoLakh", "txtTotallKar"})
        QVERIFY2(f.box(b).isEmpty(), b);
    QCOMPARE(f.form.checkValue(QStringLiteral("chkCouple")), 1);
    QCOMPARE(f.box("txtTaxTwoLakhPercentage"), QStringLiteral("1"));
    QCOMPARE(f.box("txtRation"), QStringLiteral("40"));
    QCOMPARE(f.box("txtBimaKosh"), QStringLiteral("3000"));
    QCOMPARE(f.box("txtBimaKoshThap"), QStringLiteral("6000"));
    QCOMPARE(f.box("txtSantatiSichya"), QStringLiteral("5000"));
    QCOMPARE(f.box("txtBima"), QStringLiteral("3000"));
    QCOMPARE(f.form.checkValue(QStringLiteral("chkBima")), 1);
    // Income is worked out again from the register: 456400, as in the two-slab example.
    QCOMPARE(f.box("txtGrandRationAmdani"), QStringLiteral("456400"));
    QCOMPARE(f.box("txtGrade"), QStringLiteral("2000"));
}

// A typed percent that differs from the register's 10 is refused with a message naming 10; the box
// is emptied and marked refused. The register's own value is then taken without a second message.
void TestTaxCalculator::citizenFundPercentCheck() {
    Fixture f;
    f.staff.preset(F::NaLaPercentage, QStringLiteral("10"));
    f.calc.setBoxText(QStringLiteral("txtNaLaPercentage"), QStringLiteral("12"));
    QCOMPARE(f.form.messages,
             QStringList{QStringLiteral("Nagarik Lagani Kosh Percentage mis-match with basic "
                                        "information(Nalagani Kosh Percentage =10 Percentage.)")});
    QCOMPARE(f.box("txtNaLaPercentage"), QString());
    QVERIFY(f.form.refused.contains(QStringLiteral("txtNaLaPercentage")));
    f.calc.setBoxText(QStringLiteral("txtNaLaPercentage"), QStringLiteral("10"));
    QCOMPARE(f.box("txtNaLaPercentage"), QStringLiteral("10"));
    QCOMPARE(f.form.messages.size(), 1);
}

// Opens with no stored computation for three register percents: 15 shows 13, 13 shows 13, and an
// empty one shows 0.
void TestTaxCalculator::openingWithoutSavedComputation() {
    QList<std::pair<QString, QString>> percents = {{"15", "13"}, {"13", "13"}, {"", "0"}};
    for (const auto& [registerPercent, shown] : percents) {
        Fixture f;
        insertRow(QStringLiteral("tblAccountantInfo"), {{"bimaamt", "200"}});
        f.db().execute(
            QStringLiteral("INSERT INTO tbl_MahangiBhatta (MahangiBhatta) VALUES (1500)"));
        f.staff.preset(F::Name, QStringLiteral("  xl/@#$ "));
        // Blanks around the salary are dropped: 30000.
        f.staff.preset(F::SalaryScale, QStringLiteral(" 30000 "));
        // The grade shown is new plus old: 1500 + 500 = 2000, and the festival is salary plus
        // grade, 32000.
        f.staff.preset(F::NewGrade, QStringLiteral("1500"));
        f.staff.preset(F::OldGrade, QStringLiteral("500"));
        // txtNirbrittibharan shows a year of it: 1000 x 12 = 12000.
        f.staff.preset(F::Nirbrittibharan, QStringLiteral("1000"));
        f.staff.preset(F::NaLaPercentage, registerPercent);
        f.calc.open();
        QCOMPARE(f.box("txtNaLaPercentage"), shown);
        QCOMPARE(f.box("txtName"), QStringLiteral("xl/'"));
        QCOMPARE(f.box("txtRank"), QStringLiteral("vf=h"));
        QCOMPARE(f.box("txtPFNum"), QStringLiteral("1001"));
        QCOMPARE(f.box("txtSalary"), QStringLiteral("30000"));
        QCOMPARE(f.box("txtGrade"), QStringLiteral("2000"));
        QCOMPARE(f.box("txtNirbrittibharan"), QStringLiteral("12000"));
        QCOMPARE(f.box("txtDashainKharcha"), QStringLiteral("32000"));
        QCOMPARE(f.box("txtSilai"), QStringLiteral("2000"));
        QCOMPARE(f.box("txtMahangiBhatta"), QStringLiteral("1500"));
        // A new computation counts the office's insurance fund.
        QCOMPARE(f.box("txtBimaKosh"), QStringLiteral("2400"));
        QCOMPARE(f.box("txtBimaKoshThap"), QStringLiteral("4800"));
        // Slab, ration and dearness results stay empty until a press.
        for (const char* b : {"txtTwoLakh", "txtTwoLakhRemained", "txtTaxTwoLakhPercentage",
                              "txtRation", "txtGrandMahangi"})
            QVERIFY2(f.box(b).isEmpty(), b);
        QVERIFY(f.form.messages.isEmpty());
    }
}

// A saved computation that cannot be read while another program holds the
// database is not shown as a new one (which a save would write over it): the
// opening stops with the numbered failure; once the file is free it restores.
void TestTaxCalculator::unreadableSavedComputationStopsTheOpening() {
    Fixture f;
    f.saveTwoSlabExample();
    const QStringList before = stored(f.db());
    const QString monthly = f.box("txtMonthlyKar");
    QVERIFY(Val(monthly) > 0);

    MapTaxForm locked;
    TaxCalculator lockedCalc(f.db(), locked, f.staff);
    QString failure;
    const int timeout = Db::busyTimeout();
    // The busy timeout is cut to 100 ms so the blocked read fails quickly, and it is set back
    // afterwards.
    Db::setBusyTimeout(100);
    {
        // A second connection to the same file. BEGIN EXCLUSIVE blocks the calculator's read until
        // the rollback, so the read fails with SQLite's busy code, 5.
        std::unique_ptr<Db> other = Db::open(f.env.dbPath(), Settings::databasePassword());
        other->execute(QStringLiteral("BEGIN EXCLUSIVE"));
        try {
            lockedCalc.open();
        } catch (const Failure& e) {
            failure = e.numberedText();
        }
        other->execute(QStringLiteral("ROLLBACK"));
    }
    Db::setBusyTimeout(timeout);
    QVERIFY2(failure.endsWith(QLatin1String("(error 5)")), qPrintable(failure));
    // The failed opening wrote nothing.
    QCOMPARE(stored(f.db()), before);

    MapTaxForm again;
    // Once the file is free, a new opening restores the saved monthly tax.
    TaxCalculator(f.db(), again, f.staff).open();
    QCOMPARE(Val(again.text(QStringLiteral("txtMonthlyKar"))), Val(monthly));
}

void TestTaxCalculator::saveStoresEveryColumnAndReopens() {
    Fixture f;
    insertStaffRow(7, QStringLiteral("vf=h"), QStringLiteral("zfvf"), {{"nPersonalNumber", 1001}});
    f.example(50000, 3000);
    f.staff.preset(F::SalaryScale, QStringLiteral("50000"));
    f.staff.preset(F::NewGrade, QStringLiteral("3000"));
    f.form.preset(QStringLiteral("txtName"), QStringLiteral("xl'"));
    // The rank has blanks around it, and it is stored without them.
    f.form.preset(QStringLiteral("txtRank"), QStringLiteral(" vf=h "));
    f.calc.setCheck(QStringLiteral("chkSawariKar"), 1);
    f.calc.setCheck(QStringLiteral("chkBima"), 1);
    f.form.preset(QStringLiteral("txtBima"), QStringLiteral("6000"));
    f.calc.setCheck(QStringLiteral("chkDurgamChut"), 1);
    f.form.preset(QStringLiteral("txtDurgamChut"), QStringLiteral("1000"));
    f.form.preset(QStringLiteral("txtSantatiSichya"), QStringLiteral("2500"));
    // 300 ration days, with ration on.
    f.form.preset(QStringLiteral("txtRationDays"), QStringLiteral("300"));
    f.calc.compute();
    // 3090.00 a month is shown, but the handed parts add up to 291.67 + 1666.67 + 1131.67 =
    // 3090.01, which the list and the staff record keep.
    QCOMPARE(f.box("txtMonthlyKar"), QStringLiteral("3090.00"));

    MapTaxTarget list(3);
    list.cells[2][9] = QStringLiteral("7");
    const TaxEmployee opened{QStringLiteral("1001"), 7, 2};
    QCOMPARE(TaxSave::save(f.db(), f.form, f.staff, list, opened, EntryShown::Opened),
             TaxSave::Result::Saved);

    // The register's fields, captions and list row; the register works its
    // remuneration tax out from the parts, and the list shows their sum.
    QCOMPARE(list.parts, QStringLiteral("291.67/1666.67/1131.67"));
    // The register's remuneration tax field is left empty for the register to work out.
    QCOMPARE(f.staff.text(F::ParishramikKar), QString());
    QCOMPARE(f.staff.text(F::BimaRakam), QStringLiteral("500.00"));
    QCOMPARE(list.secondCaption, QStringLiteral("10 k|ltzt"));
    QCOMPARE(list.thirdCaption, QStringLiteral("20 k|ltzt"));
    // List columns 11, 23, 24 and 30 of row 2: the sum of the parts, then the three parts.
    QCOMPARE(list.cells[2].mid(11, 1) + list.cells[2].mid(23, 2) + list.cells[2].mid(30, 1),
             QStringList({"3090.01", "291.67", "1666.67", "1131.67"}));

    // The stored row, every column.
    ResultSet rs = f.db().query(QStringLiteral("SELECT * FROM tbl_TaxDetail"));
    QStringList stored;
    // Each column as name=text, sorted without case, so the comparison does not depend on the
    // table's column order.
    for (int i = 0; i < rs.columnCount(); ++i)
        stored << rs.columnName(i) + QLatin1Char('=') + rs.text(i);
    // Exactly one stored row.
    rs.next();
    QVERIFY(rs.eof());
    stored.sort(Qt::CaseInsensitive);
    // For example, KasamAmt 10600 is 20 % of 53000 (salary plus grade) and KasamGrandAmt is 12 x
    // 10600 = 127200. SawariSubidhaFinal 3180 is 0.5 % of 636000.
    QStringList expected = {
        "AtiriktaBhatta=0",
        "bimaamt=0",
        "BimaAmount=6000",
        "BoolBimaAmt=1",
        "BoolDurgamChut=1",
        "BoolMahila=0",
        "BoolNibashKar=0",
        "BoolPariwarik=0",
        "BoolSawariSubidha=1",
        "DashainKharcha=53000",
        "donationamt=0",
        "donationenable=0",
        "DurChutAmount=1000",
        "firstlevel=350000",
        "FullName=xl@#$",
        "Grade=3000",
        "GrandGrade=36000",
        "GrandSalary=600000",
        "isCouple=0",
        "KaSamGrand=63600",
        "KaSamKosh=5300",
        "KarGananaNagarne=0",
        "KasamAmt=10600",
        "KasamGrandAmt=127200",
        "KasamPercentage=20",
        "MahangiBhatta=0",
        "NalaAmt=0",
        "NalaGrandAmt=0",
        "NalaKoshPercentage=0",
        "NetTotalTax=3090",
        "NetTotalTaxyr=37080",
        "NibashKar=0",
        "NibashKarFinal=0",
        "NibashKarPer=2",
        "PariwarikChut=0",
        "PFNumber=1001",
        "Rank=vf=h",
        "rationamt=0",
        "rationdays=300",
        "rationenable=1",
        "RemainedAmt=20000",
        "RemainedAmtTax=1666.67",
        "RemainedPer=10",
        "RemainedRl=200000",
        "Salary=50000",
        "SantatiSichya=2500",
        "SawariSubidha=636000",
        "SawariSubidhaFinal=3180",
        "SawariSubidhaPer=0.5",
        "secondlevel=200000",
        "secondlevelrange=200000",
        "SpecialAmt=13580",
        "SpecialAmtTax=1131.67",
        "SpecialPer=20",
        "SpecialRl=67900",
        "SthaniyaBhatta=0",
        "thirdlevel=67900",
        "TotalAmdani=754600",
        "TotalBanki=617900",
        "TotalChut=136700",
        "TotalChutAmt=136700",
        "TwoLakhAmt=3500",
        "TwoLakhAnltax=291.67",
        "TwoLakhPer=1",
        "TwoLakhRl=350000",
    };
    expected.sort(Qt::CaseInsensitive);
    QCOMPARE(stored, expected);

    // The staff record's four tax columns.
    rs = f.db().query(QStringLiteral("SELECT nParishramikKar, nOnePercentTax, "
                                     "nFifteenPercentTax, nTFPercentTax FROM tbl_StaffInformation "
                                     "WHERE nId = 7"));
    QCOMPARE(QStringList({rs.text(0), rs.text(1), rs.text(2), rs.text(3)}),
             QStringList({"3090.01", "291.67", "1666.67", "1131.67"}));
    rs.close();

    // Reopening restores every box the save stored.
    MapTaxForm again;
    TaxCalculator reopened(f.db(), again, f.staff);
    reopened.open();
    // Each restored box must be nonempty and equal in value to what the press showed. Comparing
    // through Val lets "3090" match "3090.00".
    for (const char* b : {"txtPFNum",
                          "txtName",
                          "txtSalary",
                          "txtGrandSalary",
                          "txtGrade",
                          "txtGrandGrade",
                          "txtKasamTen",
                          "txtGrandKasam",
                          "txtGrandRationAmdani",
                          "txtNaLaAmt",
                          "txtGrandNaLaKosh",
                          "txtKaSamPercentage",
                          "txtPFAmountChut",
                          "txtSubstractChut",
                          "txtGrandKaSamKosh",
                          "txtDurgamChut",
                          "txtGrandChut",
                          "txtRationRemaining",
                          "txtTwoLakhOnePercent",
                          "txtOnePer",
                          "txtRemainedFifteenPercent",
                          "txtFiftPer",
                          "txtAnnualKar",
                          "txtMonthlyKar",
                          "txtSpecialAmt",
                          "txtSpecialAmtTax",
                          "txtSantatiSichya",
                          "txtTaxTwoLakhPercentage",
                          "txtRemainedPercentage",
                          "txtSpecialPer"}) {
        const QString name = QLatin1String(b);
        QVERIFY2(Val(again.text(name)) == Val(f.form.text(name)) && !again.text(name).isEmpty(),
                 qPrintable(name + QStringLiteral(": ") + again.text(name) + QStringLiteral(" / ") +
                            f.form.text(name)));
    }
    QCOMPARE(again.text(QStringLiteral("txtRank")), QStringLiteral("vf=h"));
    QCOMPARE(again.text(QStringLiteral("txtBima")), QStringLiteral("6000"));
    QCOMPARE(again.text(QStringLiteral("txtRationDays")), QStringLiteral("300"));
    for (const char* c : {"chkSawariKar", "chkBima", "chkDurgamChut", "chkRashan"})
        QVERIFY2(again.checkValue(QLatin1String(c)) == 1, c);
    for (const char* c : {"chkCouple", "optLadies", "chkKarGananaNagarne", "chkRahat"})
        QVERIFY2(again.checkValue(QLatin1String(c)) == 0, c);
    // The slab display shows the settings again; the facility is worked out afresh.
    QCOMPARE(again.text(QStringLiteral("txtTwoLakh")), QStringLiteral("350000"));
    QCOMPARE(again.text(QStringLiteral("txtTwoLakhRemained")), QStringLiteral("350000"));
    QCOMPARE(again.text(QStringLiteral("txtSawariKar")), QStringLiteral("636000"));
    // The vehicle facility is worked out again on opening: 3180 a year is 265 a month.
    QCOMPARE(again.text(QStringLiteral("txtTotalSawariKar")), QStringLiteral("265"));
    // The fund comes back as the stored 0 (bimaamt=0).
    QCOMPARE(again.text(QStringLiteral("txtBimaKosh")), QStringLiteral("0"));
    QVERIFY(again.messages.isEmpty());

    // Saving again leaves one row with the second values.
    f.calc.setCheck(QStringLiteral("optLadies"), 1);
    f.calc.compute();
    const QString second = f.box("txtMonthlyKar");
    QVERIFY(Val(second) > 0);
    QCOMPARE(TaxSave::save(f.db(), f.form, f.staff, list, opened, EntryShown::Opened),
             TaxSave::Result::Saved);
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tbl_TaxDetail")), 1);
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT NetTotalTax FROM tbl_TaxDetail")).toDouble(),
             Val(second));
    // The list shows the new total.
    QCOMPARE(list.cells[2][11], NumberText(Val(second)));
}

void TestTaxCalculator::saveRefusals() {
    Fixture f;
    insertStaffRow(7, QStringLiteral("vf=h"), QStringLiteral("zfvf"), {{"nPersonalNumber", 1001}});
    insertStaffRow(8, QStringLiteral("vf=h"), QStringLiteral("zfvf"), {{"nPersonalNumber", 1002}});
    f.example(30000, 2000);
    f.calc.compute();
    MapTaxTarget list(3);
    list.cells[2][9] = QStringLiteral("7");
    const TaxEmployee opened{QStringLiteral("1001"), 7, 2};
    auto storedRows = [&f] {
        return f.count(QStringLiteral("SELECT count(*) FROM tbl_TaxDetail"));
    };

    // The register went on to another employee: nothing anywhere.
    f.staff.preset(F::PersonalNo, QStringLiteral("1002"));
    // With the register on another employee the save is refused and nothing is written.
    QCOMPARE(TaxSave::save(f.db(), f.form, f.staff, list, opened, EntryShown::AnotherEmployee),
             TaxSave::Result::OtherEmployee);
    QCOMPARE(f.form.messages,
             QStringList{TaxSave::notShownMessage(EntryShown::AnotherEmployee, opened)});
    QCOMPARE(f.staff.text(F::ParishramikKar), QString());
    QCOMPARE(storedRows(), 0);
    f.staff.preset(F::PersonalNo, QStringLiteral("1001"));
    // Even with the number put back, AnotherEmployee alone makes the save refuse.
    QCOMPARE(TaxSave::save(f.db(), f.form, f.staff, list, opened, EntryShown::AnotherEmployee),
             TaxSave::Result::OtherEmployee);
    // The register shows him, but its personal number box was typed over.
    f.staff.preset(F::PersonalNo, QStringLiteral("1002"));
    f.form.messages.clear();
    // The register shows the opened employee, but its number box reads 1002: refused, and the
    // message names both numbers.
    QCOMPARE(TaxSave::save(f.db(), f.form, f.staff, list, opened, EntryShown::Opened),
             TaxSave::Result::OtherEmployee);
    QCOMPARE(f.form.messages, QStringList{TaxSave::registerPersonalNumberMessage(
                                  QStringLiteral("1002"), QStringLiteral("1001"))});
    QCOMPARE(storedRows(), 0);
    f.staff.preset(F::PersonalNo, QStringLiteral("1001"));

    // Ration counted without days: nothing is stored or handed to the register.
    f.form.preset(QStringLiteral("txtRationDays"), QString());
    f.calc.compute();
    f.form.messages.clear();
    QCOMPARE(TaxSave::save(f.db(), f.form, f.staff, list, opened, EntryShown::Opened),
             TaxSave::Result::NoRationDays);
    QCOMPARE(f.form.messages, QStringList{QStringLiteral("Please enter ration days")});
    QCOMPARE(list.parts, QString());
    QCOMPARE(storedRows(), 0);

    // Without ration the empty days store 0; the member's one-percent field is
    // emptied, the box ticked by the user before the press.
    f.calc.setCheck(QStringLiteral("chkRashan"), 0);
    f.calc.setCheck(QStringLiteral("chkKarGananaNagarne"), 1);
    f.calc.compute();
    QCOMPARE(f.box("txtOnePer"), QStringLiteral("0"));
    QCOMPARE(TaxSave::save(f.db(), f.form, f.staff, list, opened, EntryShown::Opened),
             TaxSave::Result::Saved);
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT rationdays FROM tbl_TaxDetail")).toDouble(), 0.0);
    // Handed: the ticked box's 0, then 246.67 from the second slab and 0 for the empty third slab.
    // List column 23 shows that first 0.
    QCOMPARE(list.parts, QStringLiteral("0/246.67/0"));
    QCOMPARE(list.cells[2][23], QStringLiteral("0"));

    // No record chosen in the register: the computation is stored, the record
    // and the list stay as they were.
    MapTaxTarget none(3);
    // A record id and list row of 0 mean that no record is chosen.
    QCOMPARE(TaxSave::save(f.db(), f.form, f.staff, none, {QStringLiteral("1001"), 0, 0},
                           EntryShown::Opened),
             TaxSave::Result::Saved);
    QCOMPARE(storedRows(), 1);
    QCOMPARE(none.cells[2][11], QString());
}

// A trigger aborts every insert into tbl_TaxDetail. The save fails with the database's message,
// and the stored row, the staff record and the list keep the first save's values.
void TestTaxCalculator::failedInsertKeepsOldRow() {
    Fixture f;
    f.saveTwoSlabExample();
    MapTaxTarget& list = f.list;
    const TaxEmployee& opened = f.opened;
    list.cells[2][11] = QStringLiteral("old");

    f.db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tbl_TaxDetail "
                                  "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"));
    f.calc.setCheck(QStringLiteral("optLadies"), 1);
    f.calc.compute();
    // 538.33 x 0.9 = 484.50 for a woman.
    QCOMPARE(f.box("txtMonthlyKar"), QStringLiteral("484.50"));
    QCOMPARE(TaxSave::save(f.db(), f.form, f.staff, list, opened, EntryShown::Opened),
             TaxSave::Result::Failed);
    QCOMPARE(f.form.messages.size(), 1);
    QVERIFY(f.form.messages.first().contains(QLatin1String("refused by the test")));
    // The earlier row survives the failed replacement.
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT NetTotalTax FROM tbl_TaxDetail")).toDouble(),
             538.33);
    QCOMPARE(f.db()
                 .scalar(QStringLiteral("SELECT nParishramikKar FROM tbl_StaffInformation "
                                        "WHERE nId = 7"))
                 .toDouble(),
             538.34); // 291.67 + 246.67, the parts stored
    QCOMPARE(list.cells[2][11], QStringLiteral("old"));
}

// Each row gives the box, its typed text, a check ticked first without its rule, the one expected
// message and, when set, the yearly insurance fund.
void TestTaxCalculator::pressRefusesTypedValues_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("tick"); // ticked first, without its rule
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("fund"); // the yearly insurance fund, when set

    // Builds one row; fund defaults to empty, meaning no fund is set.
    auto row = [](const char* name, const char* box, const char* typed, const char* tick,
                  const char* message, const char* fund = "") {
        QTest::newRow(name) << QString::fromLatin1(box) << QString::fromLatin1(typed)
                            << QString::fromLatin1(tick) << QString::fromLatin1(message)
                            << QString::fromLatin1(fund);
    };
    row("vehicle percent empty", "txtSawariKarPercentage", "", "chkSawariKar",
        "The vehicle facility percent must be a number from 0 to 100; the box is empty.");
    row("vehicle percent letters", "txtSawariKarPercentage", "abc", "chkSawariKar",
        "The vehicle facility percent must be a number from 0 to 100: \"abc\".");
    row("residence percent letters", "txtNibashPercentage", "2x", "chkNibashKar",
        "The residence facility percent must be a number from 0 to 100: \"2x\".");
    row("citizen fund percent empty", "txtNaLaPercentage", "", "",
        "The citizen investment fund percent must be a number from 0 to 100; the box is empty.");
    // Ration days must be a whole number from 0 to 366: an overflowing value, 367 and a trailing
    // word are each refused.
    row("ration days overflow", "txtRationDays", "1e999", "",
        "The ration days must be a whole number of days from 0 to 366: \"1e999\".");
    row("ration days past a year", "txtRationDays", "367", "",
        "The ration days must be a whole number of days from 0 to 366: \"367\".");
    row("ration days with a word", "txtRationDays", "300 days", "",
        "The ration days must be a whole number of days from 0 to 366: \"300 days\".");
    row("investment letters", "txtBima", "abc", "chkBima",
        "The investment insurance premium must be a number of 0 or more: \"abc\".");
    row("investment negative", "txtBima", "-5000", "chkBima",
        "The investment insurance premium must be a number of 0 or more: \"-5000\".");
    // A leading plus sign is refused too.
    row("investment plus sign", "txtBima", "+5", "chkBima",
        "The investment insurance premium must be a number of 0 or more: \"+5\".");
    row("investment overflow", "txtBima", "1e999", "",
        "The investment insurance premium must be a number of 0 or more: \"1e999\".");
    row("salary with letters", "txtSalary", "30000x", "",
        "The monthly salary must be a number of 0 or more: \"30000x\".");
    row("salary of blanks", "txtSalary", "   ", "",
        "The monthly salary must be a number of 0 or more; the box is empty.");
    row("provident fund percent above 100", "txtKaSamPercentage", "120", "",
        "The provident fund percent must be a number from 0 to 100: \"120\".");
    row("relief negative", "txtRahat", "-1", "",
        "The relief amount must be a number of 0 or more: \"-1\".");
    row("second slab width letters", "txtsecondlevelrange", "2 lakh", "",
        "The width of the second slab must be a number of 0 or more: \"2 lakh\".");
    // Caps that a value set by the program or restored from an older file
    // never met on leaving its box.
    row("education three million", "txtSantatiSichya", "3000000", "",
        "You can not have total insurance greater than 25000");
    row("education a paisa above its cap", "txtSantatiSichya", "25000.01", "",
        "You can not have total insurance greater than 25000");
    row("house insurance above its cap", "txtBhawanBima", "10000.5", "chkBhawanBima",
        "You can not have total insurance greater than 10000");
    row("health insurance above its cap", "txtSwasthyaBima", "20001", "chkSwasthyaBima",
        "You can not have total insurance greater than 20000");
    row("investment above its cap", "txtBima", "40001", "chkBima",
        "You can not have total insurance greater than 40000");
    // 16000.01 + 2 x 12000 = 40000.01, one paisa above the 40000 cap.
    row("investment with the fund addition above the cap", "txtBima", "16000.01", "chkBima",
        "You can not have total insurance greater than 40000", "12000");
}

// A press reads every typed input before it empties anything.
void TestTaxCalculator::pressRefusesTypedValues() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, tick);
    QFETCH(QString, message);
    QFETCH(QString, fund);

    // A first press succeeds, then the bad value is typed. The second press must show the one
    // message, focus the box, leave every box as it was and drop the computed state.
    Fixture f;
    f.example(30000, 2000);
    f.calc.compute();
    QVERIFY(f.form.computed());
    if (!tick.isEmpty())
        f.form.setCheckValue(tick, 1);
    if (!fund.isEmpty())
        f.set("txtBimaKosh", fund);
    f.form.preset(box, typed);
    const QStringList before = allBoxes(f.form);

    f.calc.compute();
    QCOMPARE(f.form.messages, QStringList{message});
    QCOMPARE(f.form.focus, box);
    // Every box, results included, is as it was before the press: nothing was emptied.
    QCOMPARE(allBoxes(f.form), before);
    // The earlier computation no longer counts as finished.
    QVERIFY(!f.form.computed());
}

// Saved with a citizen fund percent of 10; the register's percent is then lowered to 5.
void TestTaxCalculator::savedCitizenFundPercentAboveTheRegisters() {
    Fixture f;
    f.example(30000, 2000);
    f.form.preset(QStringLiteral("txtNaLaPercentage"), QStringLiteral("10"));
    f.calc.compute();
    MapTaxTarget list;
    QCOMPARE(TaxSave::save(f.db(), f.form, f.staff, list, {QStringLiteral("1001"), 0, 0},
                           EntryShown::Opened),
             TaxSave::Result::Saved);

    // The register's percent is now lower: the opening empties the box, and
    // the next press says which box it needs.
    f.staff.preset(F::NaLaPercentage, QStringLiteral("5"));
    MapTaxForm again;
    TaxCalculator calc(f.db(), again, f.staff);
    calc.open();
    // The saved 10 is above the register's 5, so the box opens empty with one message.
    QCOMPARE(again.text(QStringLiteral("txtNaLaPercentage")), QString());
    QCOMPARE(again.messages.size(), 1);
    calc.compute();
    QCOMPARE(again.messages.last(),
             QStringLiteral("The citizen investment fund percent must be a number from 0 to 100; "
                            "the box is empty."));
    QCOMPARE(again.focus, QStringLiteral("txtNaLaPercentage"));
    QVERIFY(!again.computed());
    // The refused press leaves the restored annual tax in place.
    QCOMPARE(Val(again.text(QStringLiteral("txtAnnualKar"))), Val(f.box("txtAnnualKar")));
    QVERIFY(!again.text(QStringLiteral("txtAnnualKar")).isEmpty());
}

// Each row names a scenario the test sets up, the save's result as an integer and the one message
// expected.
void TestTaxCalculator::refusedSaveChangesNothing_data() {
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");

    const int notComputed = int(TaxSave::Result::NotComputed);
    QTest::newRow("never computed") << "open" << notComputed << TaxSave::notComputedMessage();
    QTest::newRow("one third exceeded") << "relief" << notComputed << TaxSave::notComputedMessage();
    QTest::newRow("typed value refused")
        << "letters" << notComputed << TaxSave::notComputedMessage();
    QTest::newRow("empty name") << "name" << notComputed << TaxSave::notComputedMessage();
    QTest::newRow("refreshed") << "refresh" << notComputed << TaxSave::notComputedMessage();
    QTest::newRow("amount typed since")
        << "typed" << notComputed
        << TaxSave::changedSinceMessage(QStringLiteral("the investment insurance premium"));
    QTest::newRow("option ticked since")
        << "ticked" << notComputed
        << TaxSave::changedSinceMessage(QStringLiteral("the couple option"));
    // The calculator's number box names 1005, while the opened employee is 1001.
    QTest::newRow("personal number box names another employee")
        << "number" << int(TaxSave::Result::OtherPersonalNumber)
        << TaxSave::personalNumberChangedMessage(QStringLiteral("1005"), QStringLiteral("1001"));
    QTest::newRow("staff record of another personal number")
        << "record" << int(TaxSave::Result::NoStaffRecord)
        << TaxSave::noStaffRecordMessage(QStringLiteral("1005"));
    QTest::newRow("database refuses the insert")
        << "refused" << int(TaxSave::Result::Failed) << "refused by the test (error 1811)";
    QTest::newRow("ration counted without its days")
        << "ration" << int(TaxSave::Result::NoRationDays) << "Please enter ration days";
}

// An employee with a saved tax; a save that is refused leaves the database,
// the register's fields and its list as they were.
void TestTaxCalculator::refusedSaveChangesNothing() {
    QFETCH(QString, scenario);
    QFETCH(int, result);
    QFETCH(QString, message);

    Fixture f;
    f.saveTwoSlabExample();
    // Employee 1005 has a saved computation and a staff record of his own.
    insertStaffRow(8, QStringLiteral("vf=h"), QStringLiteral("zfvf"), {{"nPersonalNumber", 1005}});
    f.db().execute(QStringLiteral("INSERT INTO tbl_TaxDetail (PFNumber, NetTotalTax) "
                                  "VALUES ('1005', 111)"));
    MapTaxTarget& list = f.list;
    TaxEmployee& opened = f.opened;
    const QStringList before = stored(f.db());
    // The snapshot holds the first save's 538.33.
    QVERIFY(before.join(QString()).contains(QLatin1String("538.33")));
    for (F field : {F::ParishramikKar, F::OnePercentTax, F::FifteenPercent, F::TwentyFivePercent})
        f.staff.preset(field, QStringLiteral("kept"));
    list.cells[2][11] = QStringLiteral("kept");
    // The parts are cleared, so any handing-on would show.
    list.parts.clear();
    // A different computation than the stored one, so a save would show.
    f.calc.setCheck(QStringLiteral("optLadies"), 1);
    f.form.messages.clear();

    MapTaxForm reopened;
    // The form the save reads: the fixture's own, or for "open" a freshly opened one that was
    // never pressed.
    MapTaxForm* form = &f.form;
    if (scenario == QLatin1String("open")) {
        // An opening restores the saved boxes but does not count as a finished press.
        TaxCalculator calc(f.db(), reopened, f.staff);
        calc.open();
        form = &reopened;
    } else if (scenario == QLatin1String("relief")) {
        // A relief of 300000 lowers income until the savings exceed a third of it.
        f.form.preset(QStringLiteral("txtRahat"), QStringLiteral("300000"));
        f.calc.compute();
        QCOMPARE(f.form.messages, QStringList{TaxCalculator::oneThirdMessage()});
    } else if (scenario == QLatin1String("letters")) {
        f.form.preset(QStringLiteral("txtBima"), QStringLiteral("abc"));
        f.calc.compute();
    } else if (scenario == QLatin1String("name")) {
        f.form.preset(QStringLiteral("txtName"), QString());
        f.calc.compute();
    } else if (scenario == QLatin1String("ration")) {
        f.calc.setCheck(QStringLiteral("chkRashan"), 1);
        f.form.preset(QStringLiteral("txtRationDays"), QString());
        f.calc.compute();
        // The press itself succeeds; only the save refuses, for the empty days.
        QVERIFY(f.form.computed());
    } else {
        f.calc.compute();
        QCOMPARE(f.box("txtMonthlyKar"), QStringLiteral("484.50"));
        if (scenario == QLatin1String("refresh"))
            f.calc.refresh();
        else if (scenario == QLatin1String("typed"))
            f.form.preset(QStringLiteral("txtBima"), QStringLiteral("5000"));
        else if (scenario == QLatin1String("ticked"))
            f.calc.setCheck(QStringLiteral("chkCouple"), 1);
        else if (scenario == QLatin1String("record")) {
            // The register's personal number was changed and not stored, and
            // the calculator opened on it.
            f.staff.preset(F::PersonalNo, QStringLiteral("1005"));
            // The opened employee becomes 1005 too, so the numbers agree, but record 7, chosen in
            // the list, carries personal number 1001.
            opened.personalNumber = QStringLiteral("1005");
            f.set("txtPFNum", QStringLiteral("1005"));
            f.calc.compute();
        } else if (scenario == QLatin1String("number")) {
            // Another employee's number typed into the calculator's box.
            f.set("txtPFNum", QStringLiteral("1005"));
            f.calc.compute();
            QVERIFY(f.form.computed());
        } else if (scenario == QLatin1String("refused")) {
            f.db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tbl_TaxDetail "
                                          "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"));
        }
    }
    // Messages from the setup are cleared, so only the save's message is compared.
    form->messages.clear();

    // Whatever the scenario, nothing is stored, no register field or list cell changes and no
    // parts are handed.
    QCOMPARE(int(TaxSave::save(f.db(), *form, f.staff, list, opened, EntryShown::Opened)), result);
    QCOMPARE(form->messages, QStringList{message});
    QCOMPARE(stored(f.db()), before);
    for (F field : {F::ParishramikKar, F::OnePercentTax, F::FifteenPercent, F::TwentyFivePercent})
        QCOMPARE(f.staff.text(field), QStringLiteral("kept"));
    QCOMPARE(list.cells[2][11], QStringLiteral("kept"));
    QCOMPARE(list.parts, QString());
}

// The worked case: a woman's pay sheet of a full month deducts the monthly
// tax the calculator shows.
void TestTaxCalculator::womanIsDeductedTheShownTax() {
    // Record 7 is chosen, so the save hands the parts to it and the pay run finds personal number
    // 1001.
    Fixture f;
    f.chooseStaffRecord();
    f.example(50000, 3000);
    f.calc.setCheck(QStringLiteral("optLadies"), 1);
    f.calc.compute();
    QCOMPARE(f.box("txtMonthlyKar"), QStringLiteral("2923.50"));
    QCOMPARE(TaxSave::save(f.db(), f.form, f.staff, f.list, f.opened, EntryShown::Opened),
             TaxSave::Result::Saved);

    // A pay run for one month. The sheet row for 1001 must show the woman's first part, 262.50,
    // and a remuneration tax of 1500.00 + 1161.00 = 2661.00, which together make the 2923.50
    // shown.
    MonthOptions o;
    o.txt_Year = QStringLiteral("2076");
    o.cmbEngMonth = QStringLiteral("c;f/");
    o.txtDarbandiRasan = QStringLiteral("0");
    o.chkPrintEkPratiKar = true;
    const PayRun::Result run = PayRun::run(f.db(), o);
    QVERIFY(run.computed);
    int found = 0;
    for (const auto& row : run.rows) {
        if (row.cells[PaySheet::ColPfNumber] != QLatin1String("1001"))
            continue;
        ++found;
        QCOMPARE(row.cells[PaySheet::ColOnePercentTax], QStringLiteral("262.50"));
        QCOMPARE(row.cells[PaySheet::ColRemunerationTax], QStringLiteral("2661.00"));
    }
    // Exactly one sheet row for the employee.
    QCOMPARE(found, 1);
}

// For a woman the three parts add up to the monthly tax shown, to the paisa,
// in each slab; the third part is 90 % of the unreduced one within 2 paisa.
void TestTaxCalculator::womanPartsAddUpToTheShownTax() {
    // The woman option stays ticked while the couple option and the salary change between presses.
    Fixture f;
    f.example(20000, 0);
    f.calc.setCheck(QStringLiteral("optLadies"), 1);
    for (int couple : {0, 1}) {
        f.calc.setCheck(QStringLiteral("chkCouple"), couple);
        // Salaries from 18000 to 70000 in steps of 1237, first for a single person and then for a
        // couple.
        for (int salary = 18000; salary <= 70000; salary += 1237) {
            f.form.preset(QStringLiteral("txtSalary"), QString::number(salary));
            f.calc.compute();
            const QString at = QStringLiteral("salary %1, couple %2").arg(salary).arg(couple);
            QVERIFY2(f.form.computed(), qPrintable(at));
            // Compared in whole paisa, so rounding in the texts cannot hide a one-paisa gap.
            QVERIFY2(paisa(f.box("txtMonthlyKar")) == paisa(f.box("txtOnePer")) +
                                                          paisa(f.box("txtFiftPer")) +
                                                          paisa(f.box("txtSpecialAmtTax")),
                     qPrintable(at));
            // The unreduced third part is the yearly third-slab amount over 12. 90 % of it may
            // differ from the shown part by the paisa moved onto it.
            const double third = Val(f.box("txtSpecialAmt")) / 12 * 0.9;
            QVERIFY2(std::fabs(Val(f.box("txtSpecialAmtTax")) - third) <= 0.025, qPrintable(at));
        }
    }
}

// A woman's three parts, each 90 % of its own slab's part rounded to the
// paisa, add up to the monthly tax shown; the paisa they miss by go to the
// largest part, and an empty slab's part stays 0.00. What the press shows is
// what the save stores and the register's day proration is given.
void TestTaxCalculator::womanWorkedCases_data() {
    QTest::addColumn<double>("salary");
    QTest::addColumn<bool>("member");
    QTest::addColumn<QStringList>("shown"); // monthly tax, then the three parts
    QTest::addColumn<QString>("handed");

    // Unreduced 2658.73 = 291.67 + 1666.67 + 700.39; reduced, the parts miss
    // 2392.86 by a paisa, which the second part takes.
    QTest::newRow("tax in all three slabs")
        << 50002.0 << false << QStringList{"2392.86", "262.50", "1500.01", "630.35"}
        << "262.5/1500.01";
    // Unreduced 291.71 = 291.67 + 0.05 + 0: the parts are a paisa above the
    // reduced 262.54 (the third part was -0.01 before).
    QTest::newRow("no tax in the third slab, parts a paisa above")
        << 29492.0 << false << QStringList{"262.54", "262.49", "0.05", "0.00"} << "262.49/0.05";
    // Unreduced 295.45 = 291.67 + 3.78 + 0: the parts are a paisa below.
    QTest::newRow("no tax in the third slab, parts a paisa below")
        << 29530.0 << false << QStringList{"265.91", "262.51", "3.40", "0.00"} << "262.51/3.4";
    // The member is not charged the first part: the monthly tax is the other two.
    QTest::newRow("retirement-fund member")
        << 50002.0 << true << QStringList{"2130.36", "0", "1500.01", "630.35"} << "0/1500.01";
}

// Checks the shown total and parts and the handed parts, then saves and reads the staff record's
// and the stored computation's tax columns in a single query.
void TestTaxCalculator::womanWorkedCases() {
    QFETCH(double, salary);
    QFETCH(bool, member);
    QFETCH(QStringList, shown);
    QFETCH(QString, handed);

    Fixture f;
    f.chooseStaffRecord();
    f.example(salary, 0);
    f.calc.setCheck(QStringLiteral("optLadies"), 1);
    if (member)
        f.staff.preset(StaffCheck::Nirbrittibharan, 1);
    f.calc.compute();
    QCOMPARE(QStringList({f.box("txtMonthlyKar"), f.box("txtOnePer"), f.box("txtFiftPer"),
                          f.box("txtSpecialAmtTax")}),
             shown);
    QCOMPARE(::handed(f.form), handed);

    QCOMPARE(TaxSave::save(f.db(), f.form, f.staff, f.list, f.opened, EntryShown::Opened),
             TaxSave::Result::Saved);
    ResultSet rs = f.db().query(
        QStringLiteral("SELECT s.nParishramikKar, s.nOnePercentTax, s.nFifteenPercentTax, "
                       "s.nTFPercentTax, d.NetTotalTax, d.TwoLakhAnltax, d.RemainedAmtTax, "
                       "d.SpecialAmtTax FROM tbl_StaffInformation s, tbl_TaxDetail d "
                       "WHERE s.nId = 7 AND d.PFNumber = '1001'"));
    QVERIFY(!rs.eof());
    // Columns 0 to 3 are the staff record's total and parts, and 4 to 7 the stored computation's.
    // i % 4 pairs each with the shown total or part.
    for (int i = 0; i < 8; ++i)
        QCOMPARE(paisa(rs.text(i)), paisa(shown.at(i % 4)));
    // The shown total is the exact sum of the three parts.
    QCOMPARE(paisa(shown.at(0)), paisa(shown.at(1)) + paisa(shown.at(2)) + paisa(shown.at(3)));
}

// Deductions and amounts the press accepts (each within its cap, or up to
// the largest amount where there is none) can exceed the income; the tax is
// then 0, never below.
void TestTaxCalculator::noTaxIsNegative_data() {
    QTest::addColumn<QString>("option"); // ladies, member
    QTest::addColumn<QVariantMap>("changes");

    const QVariantMap education{{"txtSantatiSichya", "25000"}};
    const QVariantMap remote{{"chkDurgamChut", 1}, {"txtDurgamChut", "9999999999.99"}};
    const QVariantMap premiums{{"chkBima", 1},         {"txtBima", "40000"},
                               {"chkBhawanBima", 1},   {"txtBhawanBima", "10000"},
                               {"chkSwasthyaBima", 1}, {"txtSwasthyaBima", "20000"}};
    QTest::newRow("education at its cap") << "" << education;
    QTest::newRow("education at its cap, woman") << "ladies" << education;
    QTest::newRow("insurance premiums at their caps") << "" << premiums;
    QTest::newRow("remote area at the largest amount") << "" << remote;
    QTest::newRow("remote area at the largest amount, woman member") << "ladies+member" << remote;
    QTest::newRow("insurance fund at the largest amount")
        << "ladies" << QVariantMap{{"txtBimaKosh", "9999999999.99"}};
}

// With a salary of 1000, each accepted deduction makes taxable income negative. Every tax box must
// read 0 without a minus sign, and the save must store 0 in all four staff tax columns.
void TestTaxCalculator::noTaxIsNegative() {
    QFETCH(QString, option);
    QFETCH(QVariantMap, changes);

    Fixture f;
    f.chooseStaffRecord();
    // 1000 a month keeps income small, so each row's deduction alone exceeds it.
    f.example(1000, 0);
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        if (it.key().startsWith(QLatin1String("chk")))
            f.form.setCheckValue(it.key(), it.value().toInt());
        else
            f.set(qPrintable(it.key()), it.value().toString());
    }
    if (option.contains(QLatin1String("ladies")))
        f.calc.setCheck(QStringLiteral("optLadies"), 1);
    if (option.contains(QLatin1String("member")))
        f.staff.preset(StaffCheck::Nirbrittibharan, 1);
    f.calc.compute();

    QCOMPARE(f.form.messages, QStringList());
    QVERIFY(f.form.computed());
    QVERIFY(Val(f.box("txtRationRemaining")) < 0);
    for (const char* tax : {"txtTwoLakhOnePercent", "txtOnePer", "txtRemainedFifteenPercent",
                            "txtFiftPer", "txtSpecialAmt", "txtSpecialAmtTax", "txtAnnualKar",
                            "txtMonthlyKar", "txtTotalKar", "txtTotallKar"})
        QVERIFY2(!f.box(tax).startsWith(QLatin1Char('-')) && Val(f.box(tax)) == 0,
                 qPrintable(QLatin1String(tax) + QStringLiteral(": ") + f.box(tax)));
    QCOMPARE(f.box("txtMonthlyKar"), QStringLiteral("0.00"));
    QCOMPARE(::handed(f.form), QStringLiteral("0/0"));

    QCOMPARE(TaxSave::save(f.db(), f.form, f.staff, f.list, f.opened, EntryShown::Opened),
             TaxSave::Result::Saved);
    // The largest absolute value is 0 only when every column is 0.
    QCOMPARE(f.db()
                 .scalar(QStringLiteral("SELECT max(abs(nParishramikKar), abs(nOnePercentTax), "
                                        "abs(nFifteenPercentTax), abs(nTFPercentTax)) "
                                        "FROM tbl_StaffInformation WHERE nId = 7"))
                 .toDouble(),
             0.0);
}

// After a finished press every box, typed input or result, belongs to the
// computation: any change since (a result typed over, the local or dearness
// allowance, the ration rate, any tick) makes the save refuse and name the
// box, and nothing is written; put back, the computation saves.
void TestTaxCalculator::everyBoxChangedSinceThePressRefusesTheSave() {
    // Starts from a saved two-slab computation, then presses again as a woman, so the pressed
    // figures differ from the stored ones.
    Fixture f;
    f.saveTwoSlabExample();
    f.calc.setCheck(QStringLiteral("optLadies"), 1);
    f.calc.compute();
    QCOMPARE(f.box("txtMonthlyKar"), QStringLiteral("484.50"));
    const QStringList before = stored(f.db());
    // The register's tax before any save, used to check that nothing is written.
    const QString registerTax = f.staff.text(F::ParishramikKar);

    // Returns empty when the save is refused as changed since the press, with the message naming
    // the box's role, and nothing is written. Otherwise it returns a short fault text for the
    // failure message.
    auto refused = [&](const QString& box) {
        f.form.messages.clear();
        if (TaxSave::save(f.db(), f.form, f.staff, f.list, f.opened, EntryShown::Opened) !=
            TaxSave::Result::NotComputed)
            return QStringLiteral("saved");
        if (f.form.messages != QStringList{TaxSave::changedSinceMessage(TaxBoxes::roleOf(box))})
            return f.form.messages.join(QLatin1Char('|'));
        if (stored(f.db()) != before || f.staff.text(F::ParishramikKar) != registerTax)
            return QStringLiteral("written");
        return QString();
    };
    for (int i = 0; i < TaxBoxes::CheckBoxCount; ++i) {
        const QString box = QLatin1String(TaxBoxes::CheckBoxes[i].name);
        const int was = f.form.checkValue(box);
        // Each check is flipped, then put back before the next.
        f.form.setCheckValue(box, 1 - was);
        const QString fault = refused(box);
        QVERIFY2(fault.isEmpty(), qPrintable(box + QStringLiteral(": ") + fault));
        f.form.setCheckValue(box, was);
    }
    for (int i = 0; i < TaxBoxes::TextBoxCount; ++i) {
        const QString box = QLatin1String(TaxBoxes::TextBoxes[i].name);
        const QString was = f.form.text(box);
        // -500, or -501 if the box already holds -500, so the text always changes.
        f.form.preset(box, was == QLatin1String("-500") ? QStringLiteral("-501")
                                                        : QStringLiteral("-500"));
        const QString fault = refused(box);
        QVERIFY2(fault.isEmpty(), qPrintable(box + QStringLiteral(": ") + fault));
        f.form.preset(box, was);
    }
    // With every box back, the computation saves and its second part reaches the staff record.
    QCOMPARE(TaxSave::save(f.db(), f.form, f.staff, f.list, f.opened, EntryShown::Opened),
             TaxSave::Result::Saved);
    QCOMPARE(f.db()
                 .scalar(QStringLiteral("SELECT nFifteenPercentTax FROM tbl_StaffInformation "
                                        "WHERE nId = 7"))
                 .toDouble(),
             Val(f.box("txtFiftPer")));
}

QTEST_GUILESS_MAIN(TestTaxCalculator)
#include "tst_taxcalculator.moc"
