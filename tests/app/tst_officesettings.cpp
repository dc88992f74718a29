/*
 * Tests the office settings: the branch list in tbl_Dept, the row counts kept per list by
 * PageSums, and the single office record that OfficeInfo saves, loads and pushes into staff
 * records. init builds a new TestEnv and runs upgradeAll before each test, and cleanup drops it,
 * so every test starts from empty tables. The OfficeTestRows helpers add staff rows, read them
 * back and force a failure on one staff row, which lets tests prove that writes spanning several
 * tables are undone together. User refusals come back as an Outcome carrying ok, message and
 * plain; badly typed numbers throw InputRefused, and database failures throw DbError.
 */
#include "TestEnv.h"
#include "platform/ProgramError.h"
#include "tests/app/OfficeTestRows.h"

#include "office/Branches.h"
#include "office/OfficeInfo.h"
#include "office/PageSums.h"
#include "platform/TypedValue.h"
#include "store/SchemaUpgrade.h"

#include <QtTest>

using namespace OfficeTestRows;

namespace {

// Formats each branch as "id=name" in list order, so one comparison checks both ids and names.
QStringList branchNames() {
    QStringList names;
    for (const Branches::Branch& b : Branches::list(testDb()))
        names << b.idText + QLatin1Char('=') + b.name;
    return names;
}

// Holds padded and apostrophe-bearing texts so that save's trimming and escaping show; the numbers
// 45.5, 500 and 250 are checked after saving.
OfficeInfo::Record sampleRecord() {
    OfficeInfo::Record r;
    r.accountantName = QStringLiteral(" xl/'k|;fb ");
    r.accountantPost = QStringLiteral("n]vf clws'd");
    r.officeName = QStringLiteral("sfof{no'");
    r.officeAddress = QStringLiteral("sf7df8f}+");
    r.engOfficeName = QStringLiteral(" O'Brien Office ");
    r.engOfficeAddress = QStringLiteral("Kathmandu");
    r.officeCode = QStringLiteral("0421");
    r.email = QStringLiteral("office@example.org");
    r.contactNo = QStringLiteral("01-4200000");
    r.rationScale = QStringLiteral("45.5");
    r.bimaAmount = QStringLiteral("500");
    // Contains a line break, which load gives back unchanged.
    r.bimaBankDetail = QStringLiteral("g]kfn a}+s'\nsf7df8f}+");
    r.incharge = QStringLiteral("k|d'v");
    r.sabadhikBimaCode = QStringLiteral("B-12");
    r.inchargeDarja = QStringLiteral("clws't");
    r.mahangiBhatta = QStringLiteral("250");
    return r;
}

} // namespace

class TestOfficeSettings : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void branchIdsAndNames();
    void branchRenameCarriesIntoStaffRows();
    void branchRenameIsAllOrNothing();
    void branchCommandsNeedNameAndPick_data();
    void branchCommandsNeedNameAndPick();
    void branchIdBeyondSixteenBitsFails();

    void pageSumRows();
    void pageSumCommandsRefuse_data();
    void pageSumCommandsRefuse();

    void officeSaveStoresAndPushes();
    void officeSaveWritesWhatChanged_data();
    void officeSaveWritesWhatChanged();
    void recordsWithoutRateFollowTheOffice_data();
    void recordsWithoutRateFollowTheOffice();
    void officeNumbersTakeTheLeadingNumber_data();
    void officeNumbersTakeTheLeadingNumber();
    void officeSaveNeedsAName();
    void officeSaveFailureChangesNothing();
    void officeLoadOnAnOlderFile();

private:
    // Built by init and released by cleanup around every test.
    std::unique_ptr<TestEnv> m_env;
};

void TestOfficeSettings::init() {
    m_env = std::make_unique<TestEnv>();
    m_env->upgradeAll();
}

void TestOfficeSettings::cleanup() {
    m_env.reset();
}

void TestOfficeSettings::branchIdsAndNames() {
    QVERIFY(Branches::list(testDb()).isEmpty());
    // The apostrophe is stored as @#$, as the SELECT below shows, while the list gives the name
    // back unescaped.
    const Outcome first = Branches::add(testDb(), QStringLiteral("k'/fgf"));
    QVERIFY(first.ok);
    QCOMPARE(first.message, QStringLiteral("Department Name Inserted Successfully"));
    QCOMPARE(testDb().scalar(QStringLiteral("SELECT tDept FROM tbl_Dept")).toString(),
             QStringLiteral("k@#$/fgf"));
    QVERIFY(Branches::add(testDb(), QStringLiteral("Lekh")).ok);
    QVERIFY(Branches::add(testDb(), QStringLiteral("   ")).ok); // blanks pass the test and store ""
    // Ids are given out in the order the branches were added: 1, 2, 3.
    QCOMPARE(branchNames(), QStringList({"1=k'/fgf", "2=Lekh", "3="}));

    // Letter case aside, a name in the list is refused and nothing changes.
    const Outcome again = Branches::add(testDb(), QStringLiteral(" LEKH "));
    QVERIFY(!again.ok);
    QCOMPARE(again.message, QStringLiteral("Already entered"));
    QCOMPARE(Branches::list(testDb()).size(), 3);

    // The largest id plus one: a deleted largest id is given out again.
    QVERIFY(Branches::remove(testDb(), Branches::Pick{3, QString()}, QStringLiteral("x")).ok);
    QVERIFY(Branches::add(testDb(), QStringLiteral("gof")).ok);
    // The next id is the largest plus one: with ids 1 and 2 left, "gof" gets 3.
    QCOMPARE(branchNames(), QStringList({"1=k'/fgf", "2=Lekh", "3=gof"}));
}

void TestOfficeSettings::branchRenameCarriesIntoStaffRows() {
    QVERIFY(Branches::add(testDb(), QStringLiteral("k'/fgf")).ok);
    QVERIFY(Branches::add(testDb(), QStringLiteral("Lekh")).ok);
    addStaff(1, QStringLiteral("k@#$/fgf"));
    addStaff(2, QStringLiteral("Lekh"));
    addStaff(3, QStringLiteral("K@#$/FGF")); // the same branch to the old engine

    // The new name is trimmed to "gof'"; staff rows whose branch matches the old name, letter case
    // aside, take the escaped form "gof@#$".
    const Outcome o = Branches::rename(testDb(), Branches::Pick{1, QStringLiteral("k'/fgf")},
                                       QStringLiteral(" gof'"));
    QVERIFY(o.ok);
    QCOMPARE(o.message, QStringLiteral("Department Name Updated Successfully"));
    QCOMPARE(branchNames(), QStringList({"1=gof'", "2=Lekh"}));
    QCOMPARE(staffText(1, "tDept"), QStringLiteral("gof@#$"));
    QCOMPARE(staffText(2, "tDept"), QStringLiteral("Lekh"));
    QCOMPARE(staffText(3, "tDept"), QStringLiteral("gof@#$"));

    // Another branch's name is accepted; deleting leaves the staff rows alone.
    QVERIFY(Branches::rename(testDb(), Branches::Pick{2, QStringLiteral("Lekh")},
                             QStringLiteral("gof'"))
                .ok);
    // Rename, unlike add, accepts a name another branch already has.
    QCOMPARE(branchNames(), QStringList({"1=gof'", "2=gof'"}));
    QVERIFY(
        Branches::remove(testDb(), Branches::Pick{1, QStringLiteral("gof'")}, QStringLiteral("x"))
            .ok);
    QCOMPARE(branchNames(), QStringList({"2=gof'"}));
    QCOMPARE(staffText(1, "tDept"), QStringLiteral("gof@#$"));
}

void TestOfficeSettings::branchRenameIsAllOrNothing() {
    QVERIFY(Branches::add(testDb(), QStringLiteral("Lekh")).ok);
    addStaff(1, QStringLiteral("Lekh"));
    addStaff(2, QStringLiteral("Lekh"));
    // Makes the update of staff row 2 fail, so the rename throws partway through.
    raiseOnStaffRow(2);
    try {
        Branches::rename(testDb(), Branches::Pick{1, QStringLiteral("Lekh")},
                         QStringLiteral("gof"));
        QFAIL("the rename went through");
    } catch (const DbError& e) {
        QVERIFY(e.description().contains(QStringLiteral("forced failure")));
    }
    // Neither the branch name nor staff row 1 changed, so the whole rename was undone.
    QCOMPARE(branchNames(), QStringList({"1=Lekh"}));
    QCOMPARE(staffText(1, "tDept"), QStringLiteral("Lekh"));
}

void TestOfficeSettings::branchCommandsNeedNameAndPick_data() {
    QTest::addColumn<bool>("rename");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("picked");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("plain");
    const QString enter = QStringLiteral("Please enter unit name");
    const QString pick = Branches::noPickMessage();
    // The empty box is checked before the pick: the message asks for a name even though a branch
    // is picked, and plain is false.
    QTest::newRow("rename, empty box") << true << "" << true << enter << false;
    QTest::newRow("delete, empty box") << false << "" << true << enter << false;
    QTest::newRow("rename, nothing picked") << true << "gof" << false << pick << true;
    QTest::newRow("delete, nothing picked") << false << "gof" << false << pick << true;
}

void TestOfficeSettings::branchCommandsNeedNameAndPick() {
    QFETCH(bool, rename);
    QFETCH(QString, typed);
    QFETCH(bool, picked);
    QFETCH(QString, message);
    QFETCH(bool, plain);
    QVERIFY(Branches::add(testDb(), QStringLiteral("Lekh")).ok);
    addStaff(1, QStringLiteral("Lekh"));
    // nullopt stands for nothing picked in the list.
    std::optional<Branches::Pick> pick;
    if (picked)
        pick = Branches::Pick{1, QStringLiteral("Lekh")};
    const Outcome o =
        rename ? Branches::rename(testDb(), pick, typed) : Branches::remove(testDb(), pick, typed);
    QVERIFY(!o.ok);
    QCOMPARE(o.message, message);
    QCOMPARE(o.plain, plain);
    QCOMPARE(branchNames(), QStringList({"1=Lekh"}));
    QCOMPARE(staffText(1, "tDept"), QStringLiteral("Lekh"));
    // Add has its own message for an empty name, different from the one rename and delete give.
    QCOMPARE(Branches::add(testDb(), QString()).message,
             QStringLiteral("Please enter Department name"));
}

void TestOfficeSettings::branchIdBeyondSixteenBitsFails() {
    // 32767 is the largest qint16, so the next id would not fit.
    testDb().execute(
        QStringLiteral("INSERT INTO tbl_Dept (nDeptId, tDept) VALUES (32767, 'Lekh')"));
    // Add throws ProgramError, and the single row shows that nothing was inserted.
    QVERIFY_THROWS_EXCEPTION(ProgramError, Branches::add(testDb(), QStringLiteral("gof")));
    QCOMPARE(Branches::list(testDb()).size(), 1);
}

void TestOfficeSettings::pageSumRows() {
    using namespace PageSums;
    QVERIFY(save(testDb(), Salary, QStringLiteral("26")).ok);
    // The typed count is trimmed, so " 40 " is stored as "40".
    QVERIFY(save(testDb(), Salary, QStringLiteral(" 40 ")).ok);
    QVERIFY(save(testDb(), Salary, QStringLiteral("26")).ok); // stored twice
    QVERIFY(save(testDb(), Pf, QStringLiteral("26")).ok);
    QCOMPARE(save(testDb(), NaLaKosh, QStringLiteral("12")).message,
             QStringLiteral("Successfully set"));
    // Rows are listed in insertion order, and duplicates are kept.
    QCOMPARE(list(testDb(), Salary), QStringList({"26", "40", "26"}));

    // Only the rows of the frame's own list holding the picked count change.
    QVERIFY(update(testDb(), Salary, qint16(26), QStringLiteral("30")).ok);
    QCOMPARE(list(testDb(), Salary), QStringList({"30", "40", "30"}));
    QCOMPARE(list(testDb(), Pf), QStringList({"26"}));
    // The typed "12" only has to pass the empty-box check; the row removed is the picked one.
    QVERIFY(remove(testDb(), NaLaKosh, qint16(12), QStringLiteral("12")).ok);
    QVERIFY(list(testDb(), NaLaKosh).isEmpty());
    QCOMPARE(list(testDb(), Pf), QStringList({"26"}));

    // Any number of rows is listed.
    for (int n = 1; n <= 12; ++n)
        QVERIFY(save(testDb(), Pf, QString::number(n * 10)).ok);
    // Twelve new rows plus the 26 already there make 13.
    QCOMPARE(list(testDb(), Pf).size(), 13);
}

void TestOfficeSettings::pageSumCommandsRefuse_data() {
    QTest::addColumn<int>("command"); // 0 save, 1 update, 2 delete
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("picked");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("refused"); // the message is the typed value's refusal
    const QString enter = QStringLiteral("Please enter row no to sum up");
    // Save has no pick; an empty box gives an Outcome, not an exception.
    QTest::newRow("save, empty box") << 0 << "" << false << enter << false;
    QTest::newRow("update, empty box") << 1 << "" << true << enter << false;
    QTest::newRow("delete, empty box") << 2 << "" << true << enter << false;
    QTest::newRow("update, nothing picked")
        << 1 << "30" << false << PageSums::noPickMessage() << false;
    QTest::newRow("delete, nothing picked")
        << 2 << "30" << false << PageSums::noPickMessage() << false;
    const auto refusal = [](const char* typed) {
        return QStringLiteral("The row number must be a whole number of 1 or more: \"%1\".")
            .arg(QLatin1String(typed));
    };
    // Blanks give their own refusal, which is thrown, while an exactly empty box returns an
    // Outcome.
    QTest::newRow("save, blanks")
        << 0 << "   " << false
        << "The row number must be a whole number of 1 or more; the box is empty." << true;
    QTest::newRow("save, not a number") << 0 << "12abc" << false << refusal("12abc") << true;
    // 1e999 overflows, so it is refused as the other bad counts are.
    QTest::newRow("save, 1e999") << 0 << "1e999" << false << refusal("1e999") << true;
    QTest::newRow("save, 0") << 0 << "0" << false << refusal("0") << true;
    QTest::newRow("save, a fraction") << 0 << "2.5" << false << refusal("2.5") << true;
    QTest::newRow("update, not a number") << 1 << "abc" << true << refusal("abc") << true;
    QTest::newRow("update, negative") << 1 << "-3" << true << refusal("-3") << true;
}

void TestOfficeSettings::pageSumCommandsRefuse() {
    QFETCH(int, command);
    QFETCH(QString, typed);
    QFETCH(bool, picked);
    QFETCH(QString, message);
    QFETCH(bool, refused);
    // The single seeded row holds 26; the last check proves no refused command changed it.
    QVERIFY(PageSums::save(testDb(), PageSums::Salary, QStringLiteral("26")).ok);
    const std::optional<qint16> pick = picked ? std::optional<qint16>(26) : std::nullopt;
    // Every branch returns an Outcome, so the lambda's return type is Outcome.
    const auto run = [&] {
        switch (command) {
        case 0:
            return PageSums::save(testDb(), PageSums::Salary, typed);
        case 1:
            return PageSums::update(testDb(), PageSums::Salary, pick, typed);
        default:
            return PageSums::remove(testDb(), PageSums::Salary, pick, typed);
        }
    };
    // A refused typed value throws InputRefused with the message; the other refusals return an
    // Outcome with ok false.
    if (refused) {
        try {
            run();
            QFAIL("the typed count was taken");
        } catch (const InputRefused& e) {
            QCOMPARE(e.message(), message);
        }
    } else {
        const Outcome o = run();
        QVERIFY(!o.ok);
        QCOMPARE(o.message, message);
    }
    QCOMPARE(PageSums::list(testDb(), PageSums::Salary), QStringList({"26"}));
}

void TestOfficeSettings::officeSaveStoresAndPushes() {
    // The third argument decides which records take the new insurance: here those given 16 or 30
    // get 500, and those given 15 or none keep 100.
    addStaff(1, QStringLiteral("Lekh"), 15);
    addStaff(2, QStringLiteral("Lekh"), 16);
    addStaff(3, QStringLiteral("Lekh"), QVariant());
    addStaff(4, QStringLiteral("Lekh"), 30);
    // The staff's rate of 10 is their own: the user said to replace it.
    const Outcome o = OfficeInfo::save(testDb(), sampleRecord(), OfficeInfo::OwnRates::Replace);
    QVERIFY(o.ok);
    QCOMPARE(o.message, QStringLiteral("Saved successfully"));

    const QStringList stored = rowsOf("tblAccountantInfo");
    QCOMPARE(stored.size(), 1);
    ResultSet rs = testDb().query(QStringLiteral("SELECT * FROM tblAccountantInfo"));
    // The name is trimmed and its apostrophe escaped; the English office name below is trimmed but
    // keeps its apostrophe.
    QCOMPARE(rs.text("tAccountantName"), QStringLiteral("xl/@#$k|;fb"));
    QCOMPARE(rs.text("tOfficeName"), QStringLiteral("sfof{no@#$"));
    QCOMPARE(rs.text("tEngOfficeName"), QStringLiteral("O'Brien Office"));
    QCOMPARE(rs.text("tBimaBankDetail"), QStringLiteral("g]kfn a}+s@#$\nsf7df8f}+"));
    QCOMPARE(rs.text("tInchargeDarja"), QStringLiteral("clws't"));
    // The numbers are stored as text, and the dearness amount goes into its own table.
    QCOMPARE(rs.text("tRasanScale"), QStringLiteral("45.5"));
    QCOMPARE(rs.text("bimaamt"), QStringLiteral("500"));
    rs.close();
    QCOMPARE(rowsOf("tbl_MahangiBhatta"), QStringList({"250"}));

    for (int id = 1; id <= 4; ++id)
        QCOMPARE(staffText(id, "RationAmt"), QStringLiteral("45.5"));
    QCOMPARE(staffText(1, "sarbadhikbimarakam"), QStringLiteral("100"));
    QCOMPARE(staffText(2, "sarbadhikbimarakam"), QStringLiteral("500"));
    QCOMPARE(staffText(3, "sarbadhikbimarakam"), QStringLiteral("100"));
    QCOMPARE(staffText(4, "sarbadhikbimarakam"), QStringLiteral("500"));

    // Read back as the window shows it; a second save replaces the one row.
    OfficeInfo::Record shown = OfficeInfo::load(testDb());
    QCOMPARE(shown.accountantName, QStringLiteral("xl/'k|;fb"));
    QCOMPARE(shown.bimaBankDetail, sampleRecord().bimaBankDetail);
    QCOMPARE(shown.engOfficeName, QStringLiteral("O'Brien Office"));
    QCOMPARE(shown.mahangiBhatta, QStringLiteral("250"));
    shown.officeCode = QStringLiteral("0999");
    // Saving again replaces the single row in both tables instead of adding one.
    QVERIFY(OfficeInfo::save(testDb(), shown).ok);
    QCOMPARE(rowsOf("tblAccountantInfo").size(), 1);
    QCOMPARE(OfficeInfo::load(testDb()).officeCode, QStringLiteral("0999"));
    QCOMPARE(rowsOf("tbl_MahangiBhatta").size(), 1);
}

void TestOfficeSettings::officeSaveWritesWhatChanged_data() {
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("insurance");
    QTest::addColumn<bool>("replaceOwn");
    // changes, following and own as rationRates counts them before the save.
    QTest::addColumn<QString>("plan"); // changes/following/own
    QTest::addColumn<QStringList>("rates");
    QTest::addColumn<QStringList>("insured");
    // The rates the four records hold; insuredKept is what they hold before any save.
    const QStringList kept = {"60", "93.45", "0", "<null>"};
    const QStringList insuredKept = {"100", "100", "100", "100"};
    QTest::newRow("neither changed") << "60"
                                     << "500" << false << "0/0/0" << kept << insuredKept;
    // " 60.00" equals the stored 60 as a number, so nothing counts as changed and even Replace
    // writes no rate.
    QTest::newRow("the same rate written otherwise")
        << " 60.00"
        << "500" << true << "0/0/0" << kept << insuredKept;
    // Record 1 holds the office's 60 and follows it; the other three hold their own, so only
    // record 1 takes 65.
    QTest::newRow("new rate, own rates kept")
        << "65"
        << "500" << false << "1/1/3" << QStringList{"65", "93.45", "0", "<null>"} << insuredKept;
    QTest::newRow("new rate, own rates replaced")
        << "65"
        << "500" << true << "1/1/3" << QStringList{"65", "65", "65", "65"} << insuredKept;
    // A new insurance alone leaves the rates; records 1 to 3, given 30, take 700, and record 4,
    // given 15, keeps 100.
    QTest::newRow("new insurance")
        << "60"
        << "700" << false << "0/0/0" << kept << QStringList{"700", "700", "700", "100"};
}

// Against a stored rate of 60 and insurance of 500: one record follows the
// office's rate, the others hold their own (a split's average, an arrears
// rate of 0, none). Only what was changed reaches the staff records.
void TestOfficeSettings::officeSaveWritesWhatChanged() {
    QFETCH(QString, rate);
    QFETCH(QString, insurance);
    QFETCH(bool, replaceOwn);
    QFETCH(QString, plan);
    QFETCH(QStringList, rates);
    QFETCH(QStringList, insured);
    testDb().execute(QStringLiteral("INSERT INTO tblAccountantInfo (tAccountantName, tRasanScale, "
                                    "bimaamt) VALUES ('xl/', '60', '500')"));
    const QVariant held[] = {"60", "93.45", "0", QVariant()};
    for (int id = 1; id <= 4; ++id) {
        addStaff(id, QStringLiteral("Lekh"), id == 4 ? 15 : 30);
        testDb().execute(QStringLiteral("UPDATE tbl_StaffInformation SET RationAmt = ? "
                                        "WHERE nId = ?"),
                         {held[id - 1], id});
    }
    OfficeInfo::Record r = sampleRecord();
    r.rationScale = rate;
    r.bimaAmount = insurance;
    // Computed from the stored rate and the staff rows before saving; save then writes what this
    // plan describes.
    const OfficeInfo::RationRates p = OfficeInfo::rationRates(testDb(), r);
    QCOMPARE(QStringLiteral("%1/%2/%3").arg(int(p.changes)).arg(p.following).arg(p.own), plan);
    QVERIFY(
        OfficeInfo::save(testDb(), r,
                         replaceOwn ? OfficeInfo::OwnRates::Replace : OfficeInfo::OwnRates::Keep)
            .ok);
    QStringList shownRates;
    QStringList shownInsured;
    ResultSet rs = testDb().query(QStringLiteral(
        "SELECT RationAmt, sarbadhikbimarakam FROM tbl_StaffInformation ORDER BY nId"));
    for (; !rs.eof(); rs.next()) {
        // NULL is shown as "<null>" so it can be told apart from empty text.
        shownRates << (rs.isNull(0) ? QStringLiteral("<null>") : rs.text(0));
        shownInsured << rs.text(1);
    }
    QCOMPARE(shownRates, rates);
    QCOMPARE(shownInsured, insured);
}

void TestOfficeSettings::recordsWithoutRateFollowTheOffice_data() {
    QTest::addColumn<bool>("replaceOwn");
    QTest::addColumn<QString>("plan"); // following/own
    QTest::addColumn<QStringList>("rates");
    QTest::newRow("own rates kept")
        << false << "4/5"
        << QStringList{"65", "93.45", "65", "65", "65", "0", "0", "157", "<null>"};
    QTest::newRow("own rates replaced")
        << true << "4/5" << QStringList{"65", "65", "65", "65", "65", "65", "65", "65", "65"};
}

// Against a stored rate of 60: a record of neither arrears nor deputation
// that holds no rate is paid the office's rate, so it counts with those that
// follow the office and takes the new rate. The rate of an arrears or a
// deputation record, 0 or none included, is its own.
void TestOfficeSettings::recordsWithoutRateFollowTheOffice() {
    QFETCH(bool, replaceOwn);
    QFETCH(QString, plan);
    QFETCH(QStringList, rates);
    testDb().execute(QStringLiteral("INSERT INTO tblAccountantInfo (tAccountantName, tRasanScale, "
                                    "bimaamt) VALUES ('xl/', '60', '500')"));
    struct Held {
        QVariant rate;
        QVariant arrears;
        QVariant deputation;
    };
    const Held held[] = {
        {"60", 0, "0"},              // the office's rate
        {"93.45", 0, "0"},           // a split's average
        {"0", 0, "0"},               // none, as a new entry stores it
        {"", 0, "0"},                // none, empty
        {QVariant(), 0, "0"},        // none, Null
        {"0", 1, "0"},               // an arrears rate of 0
        {"0", 0, "1"},               // a deputation record without a rate
        {"157", 0, "1"},             // a deputation place's rate
        {QVariant(), 0, QVariant()}, // no deputation flag: paid as deputed
    };
    int id = 0;
    for (const Held& h : held) {
        addStaff(++id, QStringLiteral("Lekh"));
        testDb().execute(QStringLiteral("UPDATE tbl_StaffInformation SET RationAmt = ?, "
                                        "chutrasan = ?, skaj = ? WHERE nId = ?"),
                         {h.rate, h.arrears, h.deputation, id});
    }
    OfficeInfo::Record r = sampleRecord();
    r.rationScale = QStringLiteral("65");
    r.bimaAmount = QStringLiteral("500");
    const OfficeInfo::RationRates p = OfficeInfo::rationRates(testDb(), r);
    QCOMPARE(QStringLiteral("%1/%2").arg(p.following).arg(p.own), plan);
    // The question put to the user names how many records follow the office.
    QVERIFY(OfficeInfo::ownRatesQuestion(p).contains(
        QStringLiteral("Staff records paid the office's rate (holding the earlier rate, or "
                       "none), which take the new one: 4.")));
    QVERIFY(
        OfficeInfo::save(testDb(), r,
                         replaceOwn ? OfficeInfo::OwnRates::Replace : OfficeInfo::OwnRates::Keep)
            .ok);
    QStringList shownRates;
    ResultSet rs =
        testDb().query(QStringLiteral("SELECT RationAmt FROM tbl_StaffInformation ORDER BY nId"));
    for (; !rs.eof(); rs.next())
        shownRates << (rs.isNull(0) ? QStringLiteral("<null>") : rs.text(0));
    QCOMPARE(shownRates, rates);
}

void TestOfficeSettings::officeNumbersTakeTheLeadingNumber_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // Each typed text is used for the rate, the insurance and the dearness amount alike.
    QTest::newRow("empty") << ""
                           << "0";
    QTest::newRow("letters") << "abc"
                             << "0";
    QTest::newRow("number then letters") << "250xyz"
                                         << "250";
    // Blanks inside are dropped before the leading number is read: " 2 50" becomes 250.
    QTest::newRow("blanks inside") << " 2 50"
                                   << "250";
    // The number is stored in its shortest form: "12.50" becomes "12.5".
    QTest::newRow("decimals") << "12.50"
                              << "12.5";
}

void TestOfficeSettings::officeNumbersTakeTheLeadingNumber() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    addStaff(1, QStringLiteral("Lekh"), 20);
    OfficeInfo::Record r = sampleRecord();
    r.rationScale = typed;
    r.bimaAmount = typed;
    r.mahangiBhatta = typed;
    // Replace makes the staff rate take the stored value whatever it is.
    QVERIFY(OfficeInfo::save(testDb(), r, OfficeInfo::OwnRates::Replace).ok);
    QCOMPARE(
        testDb().scalar(QStringLiteral("SELECT tRasanScale FROM tblAccountantInfo")).toString(),
        stored);
    QCOMPARE(testDb().scalar(QStringLiteral("SELECT bimaamt FROM tblAccountantInfo")).toString(),
             stored);
    QCOMPARE(staffText(1, "RationAmt"), stored);
    QCOMPARE(staffText(1, "sarbadhikbimarakam"), stored);
    QCOMPARE(rowsOf("tbl_MahangiBhatta"), QStringList({stored}));
}

void TestOfficeSettings::officeSaveNeedsAName() {
    addStaff(1, QStringLiteral("Lekh"), 20);
    OfficeInfo::Record r = sampleRecord();
    r.accountantName.clear();
    // An empty name is refused before anything is written: no office row exists, and the staff
    // rate stays at addStaff's 10.
    const Outcome o = OfficeInfo::save(testDb(), r);
    QVERIFY(!o.ok);
    QCOMPARE(o.message, QStringLiteral("Please enter name"));
    QVERIFY(rowsOf("tblAccountantInfo").isEmpty());
    QCOMPARE(staffText(1, "RationAmt"), QStringLiteral("10"));

    // Blanks pass the test and are stored as an empty name.
    r.accountantName = QStringLiteral("   ");
    QVERIFY(OfficeInfo::save(testDb(), r).ok);
    QCOMPARE(
        testDb().scalar(QStringLiteral("SELECT tAccountantName FROM tblAccountantInfo")).toString(),
        QString());
}

void TestOfficeSettings::officeSaveFailureChangesNothing() {
    addStaff(1, QStringLiteral("Lekh"), 20);
    addStaff(2, QStringLiteral("Lekh"), 20);
    // A first save succeeds; the snapshots below are what the failed save must leave untouched.
    QVERIFY(OfficeInfo::save(testDb(), sampleRecord(), OfficeInfo::OwnRates::Replace).ok);
    const QStringList office = rowsOf("tblAccountantInfo");
    const QStringList staff = rowsOf("tbl_StaffInformation");
    const QStringList dearness = rowsOf("tbl_MahangiBhatta");

    // The next save fails when it reaches staff row 2, after it has started writing.
    raiseOnStaffRow(2);
    OfficeInfo::Record r = sampleRecord();
    r.accountantName = QStringLiteral("cGo");
    r.rationScale = QStringLiteral("60");
    r.mahangiBhatta = QStringLiteral("300");
    try {
        OfficeInfo::save(testDb(), r);
        QFAIL("the save went through");
    } catch (const DbError& e) {
        QVERIFY(e.description().contains(QStringLiteral("forced failure")));
    }
    // All three tables match the snapshots, so the office row, the staff rates and the dearness
    // amount were undone together.
    QCOMPARE(rowsOf("tblAccountantInfo"), office);
    QCOMPARE(rowsOf("tbl_StaffInformation"), staff);
    QCOMPARE(rowsOf("tbl_MahangiBhatta"), dearness);
}

void TestOfficeSettings::officeLoadOnAnOlderFile() {
    // A file from before the office columns: the first load reads nothing and
    // adds them, the next shows the record.
    m_env.reset();
    m_env = std::make_unique<TestEnv>();
    SchemaUpgrade::RunMainWindowUpgrade(testDb());
    SchemaUpgrade::RunStaffFormUpgrade(testDb());
    // Confirms the office columns are missing before the first load.
    QVERIFY(!testDb().columnExists(QStringLiteral("tblAccountantInfo"), QStringLiteral("tEmail")));
    testDb().execute(QStringLiteral("INSERT INTO tblAccountantInfo (tAccountantName, tOfficeCode, "
                                    "tRasanScale) VALUES ('xl/@#$', '0421', '45')"));
    testDb().execute(QStringLiteral("INSERT INTO tbl_MahangiBhatta VALUES (250)"));

    // The first load reads no office texts but still gets the dearness amount from its own table,
    // and it adds the missing columns.
    const OfficeInfo::Record first = OfficeInfo::load(testDb());
    QCOMPARE(first.accountantName, QString());
    QCOMPARE(first.mahangiBhatta, QStringLiteral("250"));
    QVERIFY(testDb().columnExists(QStringLiteral("tblAccountantInfo"), QStringLiteral("tEmail")));

    const OfficeInfo::Record next = OfficeInfo::load(testDb());
    // The stored name is unescaped on load; columns just added, such as the email, read as empty.
    QCOMPARE(next.accountantName, QStringLiteral("xl/'"));
    QCOMPARE(next.officeCode, QStringLiteral("0421"));
    QCOMPARE(next.rationScale, QStringLiteral("45"));
    QCOMPARE(next.email, QString());
}

QTEST_GUILESS_MAIN(TestOfficeSettings)
#include "tst_officesettings.moc"
