#include "MapStaffEntry.h"
#include "RulesTaxTarget.h"
#include "SmallOffice.h"
#include "TestEnv.h"
#include "tests/tax/MapTaxForm.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "staff/StaffFormRules.h"
#include "staff/StaffFormState.h"
#include "staff/StaffRecalc.h"
#include "staff/StaffRegister.h"
#include "staff/StaffStore.h"
#include "store/TaxSettingTable.h"
#include "tax/TaxCalculator.h"
#include "tax/TaxSave.h"

#include <QtTest>
#include <memory>

// The staff register's tax on the small office, with the register's rules
// and the tax calculator over plain boxes: the figures the calculator works
// out for each employee, the boxes it reads at the press, and the full
// months the record keeps beside its parts.

using F = StaffField;
using C = StaffCheck;
using namespace SmallOffice;

namespace {

const QString kBranch = QStringLiteral("k|zf;g");

// The register window of the small office, without its widgets.
struct Office {
    TestEnv env;
    StaffFormState state;
    MapStaffEntry e;
    StaffFormRules rules{e, state, env.db()};
    std::unique_ptr<MapTaxForm> form;
    std::unique_ptr<TaxCalculator> calc;
    TaxEmployee opened;

    Office() {
        env.upgradeAll();
        db().execute(QStringLiteral("INSERT INTO tbl_Dept (nDeptId, tDept) VALUES (1, ?)"),
                     {kBranch});
        db().execute(QStringLiteral("INSERT INTO tblAccountantInfo (tOfficeCode, tEngOfficeName, "
                                    "tRasanScale) VALUES ('123', 'Test Office', '150')"));
        TaxSettingTable::ensure(db());
        SmallOffice::add(kBranch);
        e.rules = &rules;
        load();
    }
    Db& db() { return env.db(); }

    // The register loaded, as after a refresh, a save or a change.
    void load() {
        state.load(StaffStore::nextStaffId(db()));
        rules.showNewEntry();
    }
    void pick(int id) {
        const QVector<QStringList> rows = StaffRegister::load(db());
        for (int r = 0; r < rows.size(); ++r)
            if (Val(rows.at(r).at(StaffRegister::ColId)) == id) {
                rules.copyRow(rows.at(r), r + 1);
                return;
            }
        QFAIL("no such record");
    }
    void set(F field, const QString& text) { e.setText(field, text); }

    // The calculator opened from the register, ration counted for a year.
    void openTax() {
        form = std::make_unique<MapTaxForm>();
        calc = std::make_unique<TaxCalculator>(db(), *form, e);
        calc->open();
        opened = {Trim(e.text(F::PersonalNo)), state.chosen ? state.dblCurrentStaffId : 0,
                  int(state.dblSelectedRow)};
    }
    // The compute button: the full-month parts, one-percent, second slab,
    // third slab.
    QStringList compute() {
        calc->computeFromRegister();
        return parts();
    }
    QStringList parts() const {
        QStringList out;
        for (const char* box : {"txtOnePer", "txtFiftPer", "txtSpecialAmtTax"})
            out << NumberText(Val(form->text(QLatin1String(box))));
        return out;
    }
    TaxSave::Result saveTax() {
        RulesTaxTarget target(rules);
        return TaxSave::save(db(), *form, e, target, opened, EntryShown::Opened);
    }
};

} // namespace

class TestRegisterTax : public QObject {
    Q_OBJECT
private slots:
    void taxOfEachEmployeeWhateverTheDays_data();
    void taxOfEachEmployeeWhateverTheDays();
    void pressReadsThePostAndItsRelief_data();
    void pressReadsThePostAndItsRelief();
    void retirementFundIsSixPercentOfTheMonthsPay();
    void saveComparesFiguresByNumber_data();
    void saveComparesFiguresByNumber();
    void pickTakesTheMonthTheRecordKeeps_data();
    void pickTakesTheMonthTheRecordKeeps();
};

void TestRegisterTax::taxOfEachEmployeeWhateverTheDays_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("thirtyDayRule");
    QTest::addColumn<QString>("salary"); // the month's, as the calculator shows it
    QTest::addColumn<QString>("grade");  // grade and technical grade of the month
    QTest::addColumn<QStringList>("parts");
    // A year of 39050 with a 5 % incentive and the festival month, ration of
    // 60 a day, a fifth of the pay into the fund deducted: 506656 taxable,
    // 400000 at 1 % and the rest at 10 %.
    const QStringList anil{"333.33", "888.8", "0"};
    // 24663 a month with a 7 % incentive: 332840.6 taxable, all at 1 %.
    const QStringList chandra{"277.37", "0", "0"};
    // 32470 a month, ration of 45 a day: 401571 taxable.
    const QStringList dipa{"333.33", "13.09", "0"};
    QTest::newRow("Anil, 30 days") << ThirtyDays << true << "36610"
                                   << "2440" << anil;
    QTest::newRow("Chandra, 15 days") << FifteenDays << true << "21330"
                                      << "3333" << chandra;
    QTest::newRow("Dipa, 1 day") << OneDay << true << "31570"
                                 << "900" << dipa;
    QTest::newRow("Anil, 12/365 rule") << ThirtyDays << false << "36610"
                                       << "2440" << anil;
    QTest::newRow("Chandra, 12/365 rule") << FifteenDays << false << "21330"
                                          << "3333" << chandra;
}

// The calculator works out the year from the record's full month: at 1, 15,
// 20 or 30 days in the register, under either day rule, it reads the month's
// salary and grades and computes the same full-month parts.
void TestRegisterTax::taxOfEachEmployeeWhateverTheDays() {
    QFETCH(int, id);
    QFETCH(bool, thirtyDayRule);
    QFETCH(QString, salary);
    QFETCH(QString, grade);
    QFETCH(QStringList, parts);
    Office o;
    o.db().execute(QStringLiteral("UPDATE tbl_DefaultValue SET DEFAULTVALUE = ? WHERE SIRSHAK = "
                                  "'THIRTYDAYSRULE'"),
                   {thirtyDayRule ? 1 : 0});
    for (const int days : {1, 15, 20, 30}) {
        o.pick(id);
        o.set(F::Days, QString::number(days));
        o.openTax();
        QCOMPARE(o.compute(), parts);
        QCOMPARE(o.form->text(QStringLiteral("txtSalary")), salary);
        QCOMPARE(o.form->text(QStringLiteral("txtGrade")), grade);
    }
}

void TestRegisterTax::pressReadsThePostAndItsRelief_data() {
    QTest::addColumn<bool>("relief");
    QTest::newRow("relief claimed") << true;
    QTest::newRow("no relief") << false;
}

// The post changed after the calculator was opened: the press reads it, its
// scale and the relief that follows it, as a calculator opened after the
// change does.
void TestRegisterTax::pressReadsThePostAndItsRelief() {
    QFETCH(bool, relief);
    Office o;
    for (const auto& [post, amount] : {std::pair{Assistant, 1467}, std::pair{Officer, 9820}})
        o.db().execute(
            QStringLiteral("INSERT INTO tbl_RahatMaster (rank, donationamt) VALUES (?, ?)"),
            {post, amount});
    o.pick(FifteenDays);
    o.openTax();
    if (relief) {
        o.calc->setCheck(QStringLiteral("chkRahat"), 1);
        QCOMPARE(o.form->text(QStringLiteral("txtRahat")), QStringLiteral("1467"));
    }
    o.set(F::Post, Officer);
    const QStringList parts = o.compute();
    QCOMPARE(o.form->text(QStringLiteral("txtRank")), Officer);
    QCOMPARE(o.form->text(QStringLiteral("txtSalary")), QStringLiteral("36610"));
    // Three steps of the officer's 1220 and the technical grade of 1200.
    QCOMPARE(o.form->text(QStringLiteral("txtGrade")), QStringLiteral("4860"));
    QCOMPARE(o.form->text(QStringLiteral("txtRahat")), relief ? QStringLiteral("9820") : QString());
    // 543998.4 taxable, 400000 at 1 % and the rest at 10 %; the relief
    // comes off the income.
    QCOMPARE(parts, relief ? QStringList({"333.33", "1118.15", "0"})
                           : QStringList({"333.33", "1199.99", "0"}));

    o.openTax();
    if (relief)
        o.calc->setCheck(QStringLiteral("chkRahat"), 1);
    QCOMPARE(o.compute(), parts);
}

// A member's retirement fund counts as 6 % of the month's pay, whatever
// days the register shows it for.
void TestRegisterTax::retirementFundIsSixPercentOfTheMonthsPay() {
    Office o;
    o.pick(FifteenDays);
    o.e.setCheckValue(C::Nirbrittibharan, 1);
    // 6 % of the 15 days' 10665 + 1066.5 + 591.75.
    QCOMPARE(o.e.text(F::Nirbrittibharan), QStringLiteral("739.4"));
    o.openTax();
    o.compute();
    // 6 % of 21330 + 2133 + 1200, twelve times.
    QCOMPARE(o.form->text(QStringLiteral("txtNirbrittibharan")), QStringLiteral("17757.36"));
}
void TestRegisterTax::saveComparesFiguresByNumber_data() {
    QTest::addColumn<int>("field"); // a StaffField
    QTest::addColumn<QString>("computedFrom");
    QTest::addColumn<QString>("savedWith");
    QTest::addColumn<QString>("told"); // empty: saved
    const int local = int(F::SthaniyaBhatta);
    QTest::newRow("empty, then 0") << local << ""
                                   << "0"
                                   << "";
    QTest::newRow("5000, then 5000.00") << local << "5000"
                                        << "5000.00"
                                        << "";
    QTest::newRow("ration rate 60, then 60.0") << int(F::RationAmt) << "60"
                                               << "60.0"
                                               << "";
    QTest::newRow("insurance number 5, then 05") << int(F::BimaNo) << "5"
                                                 << "05"
                                                 << "";
    QTest::newRow("5000, then 5001") << local << "5000"
                                     << "5001"
                                     << "its local allowance from 5000 to 5001";
    // Text that is no number is compared as typed.
    QTest::newRow("5,000, then 5,500") << local << "5,000"
                                       << "5,500"
                                       << "its local allowance from 5,000 to 5,500";
}

// A box the tax was computed from is the same for the save while it holds
// the same number, however written; changed, it refuses the save.
void TestRegisterTax::saveComparesFiguresByNumber() {
    QFETCH(int, field);
    QFETCH(QString, computedFrom);
    QFETCH(QString, savedWith);
    QFETCH(QString, told);
    Office o;
    o.pick(ThirtyDays);
    o.set(F(field), computedFrom);
    o.openTax();
    o.compute();
    o.set(F(field), savedWith);
    const TaxSave::Result r = o.saveTax();
    if (told.isEmpty()) {
        QCOMPARE(o.form->messages, QStringList());
        QCOMPARE(int(r), int(TaxSave::Result::Saved));
    } else {
        QCOMPARE(int(r), int(TaxSave::Result::RegisterChanged));
        QCOMPARE(o.form->messages.size(), 1);
        QVERIFY2(o.form->messages.first().contains(told), qPrintable(o.form->messages.first()));
    }
}

void TestRegisterTax::pickTakesTheMonthTheRecordKeeps_data() {
    QTest::addColumn<double>("part");    // the one-percent part stored for 15 days
    QTest::addColumn<QVariant>("month"); // kept beside it; Null: stored before it was kept
    QTest::addColumn<QVariant>("days");
    QTest::addColumn<QVariant>("saved");    // the saved computation's part; Null: none
    QTest::addColumn<QString>("shownDays"); // the part's days box after the pick
    QTest::addColumn<double>("fullMonth");
    QTest::newRow("kept for the record's days")
        << 150.0 << QVariant(300.0) << QVariant(15) << QVariant() << "15" << 300.0;
    QTest::newRow("kept for days of its own")
        << 150.0 << QVariant(450.0) << QVariant(10) << QVariant() << "10" << 450.0;
    QTest::newRow("kept for more days than the record's")
        << 300.0 << QVariant(300.0) << QVariant(30) << QVariant(600.0) << "30" << 300.0;
    // Another program changed the part since: the month no longer gives it.
    QTest::newRow("a kept month that no longer gives the part")
        << 150.0 << QVariant(450.0) << QVariant(15) << QVariant() << "15" << 300.0;
    // Stored before the record kept the month: the saved computation's
    // month where it gives the part for the record's days or fewer, else
    // twice the part of 15 days.
    QTest::newRow("stored before, no saved computation")
        << 150.0 << QVariant() << QVariant() << QVariant() << "15" << 300.0;
    QTest::newRow("stored before, saved for its days")
        << 450.0 << QVariant() << QVariant() << QVariant(900.0) << "15" << 900.0;
    QTest::newRow("stored before, saved for fewer days")
        << 300.0 << QVariant() << QVariant() << QVariant(900.0) << "15" << 900.0;
    QTest::newRow("stored before, saved for more days")
        << 600.0 << QVariant() << QVariant() << QVariant(900.0) << "15" << 1200.0;
}

// A pick starts each tax part from the full month the record keeps beside
// it, for the days it keeps, and shows the part stored; the next month's
// days give the month's part.
void TestRegisterTax::pickTakesTheMonthTheRecordKeeps() {
    QFETCH(double, part);
    QFETCH(QVariant, month);
    QFETCH(QVariant, days);
    QFETCH(QVariant, saved);
    QFETCH(QString, shownDays);
    QFETCH(double, fullMonth);
    Office o;
    o.db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET nOnePercentTax = ?, "
                                  "nOnePercentTaxMonth = ?, nOnePercentTaxDays = ? WHERE nId = ?"),
                   {part, month, days, FifteenDays});
    if (saved.isValid())
        o.db().execute(QStringLiteral("INSERT INTO tbl_TaxDetail (PFNumber, TwoLakhAnltax) "
                                      "VALUES ('2003', ?)"),
                       {saved});
    o.pick(FifteenDays);
    QCOMPARE(o.e.text(F::OnePercentDays), shownDays);
    QCOMPARE(o.e.text(F::OnePercentTax), NumberText(part));
    QCOMPARE(o.e.fullMonthText(F::OnePercentTax), NumberText(fullMonth));
    o.set(F::Days, QStringLiteral("30"));
    QCOMPARE(o.e.text(F::OnePercentTax), NumberText(fullMonth));
}

QTEST_GUILESS_MAIN(TestRegisterTax)
#include "tst_registertax.moc"
