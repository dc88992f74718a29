/*
 * Drives the office's windows through their controls against one seeded database and checks that
 * the figures they show are the ones they store, pay and export. Each test builds an Office, which
 * upgrades the schema, points exports and workbook opening at the test's own folder and recorder,
 * and seeds the office, the year, HUMLA's rate and four employees. Its destructor unloads every
 * window, so no window crosses into the next test. The helpers press, type and choose act on
 * controls found by object name, while cellOf, stored and staffRates read results back from grids
 * and the database. ScriptedPrompts both answers the windows' questions and records what they
 * said, so each test checks the words as well as the stored figures.
 */
#include "GuiControls.h"
#include "GuiTestEnv.h"
#include "TestRows.h"
#include "WorkbookReadBack.h"
#include "tests/staff/RecordingOpener.h"

#include "app/ui/Openers.h"
#include "controls/XPButton.h"
#include "office/ui/frmaccountantInfo.h"
#include "platform/Settings.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/ui/WindowRegistry.h"
#include "ration/RationSheet.h"
#include "ration/RationSplitStore.h"
#include "ration/ui/frmDisplayMultipleRationInfo.h"
#include "ration/ui/frmRasanBhuktani.h"
#include "ration/ui/frmRationInformat.h"
#include "ration/ui/frmRationMaster.h"
#include "salary/PaySheet.h"
#include "salary/ui/frmTolvanemark.h"
#include "staff/StaffRegister.h"
#include "staff/ui/frmPersonalSalaryCriteria.h"
#include "store/TaxSettingTable.h"
#include "tax/ui/frmTaxSetting.h"
#include "welfare/ui/WelfareHeader.h"
#include "welfare/ui/frmKalyanContribution.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The windows other than the staff register store and hand out the figures
// they show, on one small office: a ration rate of 60 and an insurance amount
// of 500, HUMLA at 157 a day, the year 2083 (Mangsir of 29 days, Paush of 30),
// and four employees: one at the office, one whose Mangsir is split between
// HUMLA and the office, one paid ration arrears at a rate of his own of 0, and
// one deputed to HUMLA. The tax slabs are the program's own.

namespace {

// Zero-based indexes into the month combos. storeSplit writes Mangsir as vmonth '08', one past its
// index.
const int Mangsir = 7; // indexes in the month lists
const int Paush = 8;
// The month as the combos show it, compared exactly as it stands. The messages spell the month
// Mangshir instead.
const QString MangsirName = QStringLiteral("d+l;/");
const QString Post = QStringLiteral("vf=d=lg="); // shipped, "Rank 1"
const QString Branch = QStringLiteral("k|zf;g");

// Personal numbers.
const int AtOffice = 1001;
// Each personal number is 1000 plus the employee's nId, which splitRemovedOnlyWhereStored relies
// on when it looks up 1000 + id.
const int Split = 1002;
const int Arrears = 1003;
const int Deputed = 1004;

// Clicks the centre of the named XPButton with the mouse, as a user would, so the window's click
// handling runs.
void press(QWidget* window, const char* button) {
    XPButton* b = control<XPButton>(window, button);
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

// Clears the box first, then types key by key, so the box holds only the new text and the key
// handlers see each character. Empty text leaves the box empty.
void type(QWidget* window, const char* box, const QString& text) {
    auto* e = control<QLineEdit>(window, box);
    e->clear();
    QTest::keyClicks(e, text);
}

// setCurrentIndex emits no activated signal, so handlers tied only to activated do not run.
// splitShownIsStoredAndPaid emits activated itself where it needs them.
void choose(QWidget* window, const char* list, int index) {
    control<QComboBox>(window, list)->setCurrentIndex(index);
}

// A grid's cell in the row of a personal number.
QString cellOf(const FlexGrid* g, int pfColumn, int pf, int column) {
    // Row 0 is the header, so the search starts at 1. The first row whose personal-number column
    // matches wins.
    for (int r = 1; r < g->rows(); ++r)
        if (g->textMatrix(r, pfColumn) == QString::number(pf))
            return g->textMatrix(r, column);
    // A missing row gives a marker text rather than an empty string, so a comparison with any
    // expected figure fails visibly.
    return QStringLiteral("<no row>");
}

// Returns the first value of the query as text, in the database's own formatting, as in '400000.0'
// or '200.0' below.
QString stored(const QString& sql, const QVariantList& params = {}) {
    return db().scalar(sql, params).toString();
}

// One test's world: building it seeds the database and wiring, and destroying it closes every
// window. Each test builds its own.
struct Office {
    GuiTestEnv env;
    ScriptedPrompts prompts;
    RecordingOpener opener;

    Office() {
        env.upgradeAll();
        // Exports go to a folder under the environment's directory, which exported() lists.
        // Workbooks open through the recorder, so a test can count what would have been opened.
        Settings::setValue(Settings::ExportsFolder, exportsFolder());
        WorkbookOpener::setCurrent(&opener);
        // The office rate 60 and insurance 500 are stored as text. The doubled quote in the
        // address is SQL's escape for one quote.
        db().execute(QStringLiteral("INSERT INTO tblAccountantInfo (tAccountantName, tOfficeCode, "
                                    "tOfficeName, tAddress, tContactNo, tRasanScale, bimaamt) "
                                    "VALUES ('xl/', '27', 'sfof{no', 'x'';fd', '01-42', '60', "
                                    "'500')"));
        // rationSheet chooses only a month, so the year it fetches rests on this row.
        db().execute(QStringLiteral("INSERT INTO tbl_DefaultYear (YEARVALUE) VALUES ('2083')"));
        // Rate 157 makes every HUMLA figure derivable: 29 days give 4,553 and 10 days give 1,570.
        db().execute(QStringLiteral("UPDATE tbl_RationMaster SET rationamt = 157 "
                                    "WHERE district = 'HUMLA'"));
        TaxSettingTable::ensure(db());
        // One map per employee in nId order. 1 draws the office's 60 with no days of his own. 2
        // already holds 29 days. 3 has a rate of 0, 45 days and chutrasan set. 4 holds HUMLA's
        // 157, with skaj set and tdarbandi HUMLA.
        const QVariantMap staff[] = {
            {{"RationAmt", "60"}, {"RationDay", "0"}},
            {{"RationAmt", "60"}, {"RationDay", "29"}},
            {{"RationAmt", "0"}, {"RationDay", "45"}, {"chutrasan", 1}},
            {{"RationAmt", "157"}, {"RationDay", "0"}, {"skaj", "1"}, {"tdarbandi", "HUMLA"}},
        };
        // nId runs 1 to 4, so staff[id - 1] picks the map and Computer_Code becomes 501 to 504.
        // The split employee is 502, the code the register shows and storeSplit uses.
        for (int id = 1; id <= 4; ++id) {
            QVariantMap row = staff[id - 1];
            row.insert(QStringLiteral("Computer_Code"), 500 + id);
            row.insert(QStringLiteral("tEngName"), QStringLiteral("Employee %1").arg(id));
            // Every employee starts with insurance 200. A save that rewrites insurance shows as
            // 700 in all four rows, and one that leaves it still shows 200.
            row.insert(QStringLiteral("sarbadhikbimarakam"), QStringLiteral("200"));
            insertStaffRow(id, Post, Branch, row);
        }
    }
    // Windows are unloaded and their deferred deletes flushed before states are cleared and the
    // recorder is detached. The recorder is a member, destroyed right after this body.
    ~Office() {
        WindowRegistry::unloadAll();
        // Widgets released with deleteLater are destroyed only when deferred-delete events are
        // processed, and no event loop runs here to process them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowRegistry::clearStates();
        WorkbookOpener::setCurrent(nullptr);
    }

    QString exportsFolder() const { return QDir(env.dir()).filePath(QStringLiteral("exports")); }
    // Lists files only, so an empty list means no export wrote anything.
    QStringList exported() const { return QDir(exportsFolder()).entryList(QDir::Files); }

    // The split employee's Mangsir as a save of the ration window leaves it:
    // 10 days at HUMLA's 157 and 19 at the office's 60, 2,710 in all.
    void storeSplit() {
        // Only the HUMLA part is stored as a row. The office's 19 days are what remains of
        // Mangsir's 29.
        insertRow(QStringLiteral("tbl_RationInformation"), {{"compcode", "502"},
                                                            {"place", "HUMLA"},
                                                            {"vmonth", "08"},
                                                            {"vyear", "2083"},
                                                            {"rationdaily", 157},
                                                            {"rationday", 10},
                                                            {"pfnumber", "1002"}});
        // The employee's rate becomes the month's average: 2,710 / 29 = 93.4483 to four decimals.
        // staffRates expects that value back unchanged after an office save.
        db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET RationAmt = '93.4483' "
                                    "WHERE nId = 2"));
    }

    // The pay sheet fetched for a month of a year.
    frmTolvanemark* paySheet(int month, const QString& year = QStringLiteral("2083")) {
        // The year is set directly, the month goes through the combo, and the fetch button fills
        // the grid. Callers read the grid right after the call, so the fetch must be done when the
        // click returns.
        auto* w = WindowRegistry::show<frmTolvanemark>();
        w->txt_Year()->setText(year);
        w->cmbEngMonth()->setCurrentIndex(month);
        press(w, "cmdjGetEmp");
        return w;
    }
    // Unlike paySheet, this sets no year, so the window's default year is used.
    frmRasanBhuktani* rationSheet(int month) {
        auto* w = WindowRegistry::show<frmRasanBhuktani>();
        choose(w, "cmbEngMonth", month);
        press(w, "cmdjGetEmp");
        return w;
    }
};

QString paidRation(frmTolvanemark* w, int pf) {
    // Pay-sheet figures come with two decimals, as in '1740.00'.
    return cellOf(w->MSFlexGrid1(), PaySheet::ColPfNumber, pf, PaySheet::ColRation);
}

QString sheetCell(QWidget* w, int pf, int column) {
    return cellOf(control<FlexGrid>(w, "MSFlexGrid1"), RationSheet::ColPfNumber, pf, column);
}

// Rates in nId order, so index id - 1 is employee id. There are four entries after Office's
// seeding.
QStringList staffRates() {
    QStringList rates;
    ResultSet rs =
        db().query(QStringLiteral("SELECT RationAmt FROM tbl_StaffInformation ORDER BY nId"));
    for (; !rs.eof(); rs.next())
        rates << rs.text(0);
    return rates;
}

} // namespace

// Each slot is a QtTest case. A slot with a matching _data function runs once for each row that
// function adds.
class TestShownFigures : public QObject {
    Q_OBJECT
private slots:
    void officeSaveLeavesWhatItDidNotChange();
    void officeNewRateAsksFirst_data();
    void officeNewRateAsksFirst();
    void splitShownIsStoredAndPaid_data();
    void splitShownIsStoredAndPaid();
    void splitRemovedOnlyWhereStored_data();
    void splitRemovedOnlyWhereStored();
    void exportOfTheMonthFetched_data();
    void exportOfTheMonthFetched();
    void workbookNamesTheMonthItHolds();
    void taxSlabsRefused_data();
    void taxSlabsRefused();
    void rationMasterSearchChoosesThePlace();
    void dearnessUntickedStaysUnticked();
    void depositExportsTheAmountFetched();
};

// Only the telephone number changed: every employee keeps his rate and his
// insurance, and the month pays what it paid.
void TestShownFigures::officeSaveLeavesWhatItDidNotChange() {
    Office o;
    // With the split stored, the save must also leave its average 93.4483, a rate of the
    // employee's own.
    o.storeSplit();
    auto* office = WindowRegistry::show<frmaccountantInfo>();
    type(office, "txtPhoneNo", QStringLiteral("01-4200000"));
    press(office, "cmdChange");
    // A single notice and no question, since the office rate did not change.
    QCOMPARE(o.prompts.texts(), QStringList{"Saved successfully"});
    QCOMPARE(staffRates(), (QStringList{"60", "93.4483", "0", "157"}));
    QCOMPARE(stored("SELECT group_concat(sarbadhikbimarakam) FROM tbl_StaffInformation"),
             QStringLiteral("200,200,200,200"));
    QCOMPARE(stored("SELECT tContactNo FROM tblAccountantInfo"), QStringLiteral("01-4200000"));

    // Mangsir has 29 days. At the office 29 x 60 = 1,740. The split pays 10 x 157 + 19 x 60 =
    // 2,710. Arrears at rate 0 pay 0.
    frmTolvanemark* pay = o.paySheet(Mangsir);
    QCOMPARE(paidRation(pay, AtOffice), QStringLiteral("1740.00"));
    QCOMPARE(paidRation(pay, Split), QStringLiteral("2710.00"));
    QCOMPARE(paidRation(pay, Arrears), QStringLiteral("0.00"));
    QCOMPARE(paidRation(pay, Deputed), QStringLiteral("4553.00")); // 29 x 157
    auto* sheet = o.rationSheet(Mangsir);
    // The ration sheet shows the deputed employee at HUMLA's rate, with the same 4,553 the pay
    // sheet pays.
    QCOMPARE(sheetCell(sheet, Deputed, RationSheet::ColRate), QStringLiteral("157"));
    QCOMPARE(sheetCell(sheet, Deputed, RationSheet::ColAmount), QStringLiteral("4553.00"));
}

void TestShownFigures::officeNewRateAsksFirst_data() {
    // Carried as an int through the test data and turned back into the enum by the test.
    QTest::addColumn<int>("answerValue"); // a Prompts::Answer
    QTest::addColumn<QString>("officeRate");
    QTest::addColumn<QStringList>("rates");
    // Cancel keeps the office at 60 and every rate. No sets 65 only for the employee on the office
    // rate. Yes sets 65 for all four.
    QTest::newRow("cancel: nothing saved")
        << int(Prompts::Answer::Cancel) << "60" << QStringList{"60", "93.4483", "0", "157"};
    QTest::newRow("no: own rates kept")
        << int(Prompts::Answer::No) << "65" << QStringList{"65", "93.4483", "0", "157"};
    QTest::newRow("yes: own rates replaced")
        << int(Prompts::Answer::Yes) << "65" << QStringList{"65", "65", "65", "65"};
}

// A new office rate goes to the employee who had the earlier one; before it
// replaces the split's average, the arrears rate and the deputation rate the
// window says how many records it would change, and asks.
void TestShownFigures::officeNewRateAsksFirst() {
    QFETCH(int, answerValue);
    const auto answer = Prompts::Answer(answerValue);
    QFETCH(QString, officeRate);
    QFETCH(QStringList, rates);
    Office o;
    o.storeSplit();
    auto* office = WindowRegistry::show<frmaccountantInfo>();
    // Insurance changes too, so each answer also shows whether insurance was saved.
    type(office, "txtRationScale", QStringLiteral("65"));
    type(office, "txtBimaRakam", QStringLiteral("700"));
    // The answer is scripted before the press because the question is asked during it.
    o.prompts.answer(answer);
    press(office, "cmdChange");
    // The first thing shown must be the question, before any notice.
    QCOMPARE(o.prompts.shown().at(0).kind, ScriptedPrompts::Kind::Question);
    // 1 is employee 1 on the earlier 60. The 3 are the split's 93.4483, the arrears 0 and the
    // deputed 157. Yes therefore changes 1 + 3 = 4.
    QCOMPARE(o.prompts.shown().at(0).text,
             QStringLiteral("The office's daily ration rate changes from 60 to 65.\n"
                            "Staff records paid the office's rate (holding the earlier rate, "
                            "or none), which take the new one: 1.\n"
                            "Staff records holding a rate of their own (a ration split's average, "
                            "a deputation place's rate, an arrears rate): 3.\n\n"
                            "Give the new rate to those 3 as well? Yes changes 4 records, No "
                            "changes 1 record and keeps the others' own rates, Cancel saves "
                            "nothing."));
    // Only Cancel saves nothing. No and Yes both save the office row and the new insurance.
    const bool saved = answer != Prompts::Answer::Cancel;
    QCOMPARE(o.prompts.messages(), saved ? QStringList{"Saved successfully"} : QStringList());
    QCOMPARE(stored("SELECT tRasanScale FROM tblAccountantInfo"), officeRate);
    QCOMPARE(staffRates(), rates);
    QCOMPARE(stored("SELECT group_concat(sarbadhikbimarakam) FROM tbl_StaffInformation"),
             saved ? QStringLiteral("700,700,700,700") : QStringLiteral("200,200,200,200"));
}

void TestShownFigures::splitShownIsStoredAndPaid_data() {
    QTest::addColumn<bool>("rateFirst");
    QTest::newRow("days typed, then the rate") << false;
    QTest::newRow("the rate typed, then the days") << true;
}

// The split opened from the register for the split employee: HUMLA for 10
// days at 200 instead of its 157. The window shows 3,140 whichever box was
// typed first; the save stores that with the rows, the register shows the
// stored rate and days and closes without a word, and the pay sheet pays each
// employee the ration the ration windows show for him.
void TestShownFigures::splitShownIsStoredAndPaid() {
    QFETCH(bool, rateFirst);
    Office o;
    auto* reg = WindowRegistry::show<frmPersonalSalaryCriteria>();
    FlexGrid* list = control<FlexGrid>(reg, "MSFlexGrid1");
    // Register row 2 is the split employee, as the 502 check confirms. A click on the name column
    // loads him into the boxes.
    list->setRow(2);
    list->setCol(StaffRegister::ColName);
    emit list->Click();
    QCOMPARE(control<QLineEdit>(reg, "txtComputerCode")->text(), QStringLiteral("502"));
    // Command2 opens the ration split window for the loaded employee.
    reg->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    auto* split = WindowRegistry::loaded<frmRationInformat>();
    QVERIFY(split);
    auto* month = control<QComboBox>(split, "cmbSelectMonth");
    month->setCurrentIndex(Mangsir);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to run the
    // window's month handler.
    emit month->activated(Mangsir);
    // Setting HUMLA as the place is expected to fill its rate with 157, checked next.
    control<QComboBox>(split, "cmbPlaces(0)")->setEditText(QStringLiteral("HUMLA"));
    QCOMPARE(control<QLineEdit>(split, "txtRationScale(0)")->text(), QStringLiteral("157"));
    auto* rate = control<QLineEdit>(split, "txtRationScale(0)");
    auto* days = control<QLineEdit>(split, "txtRationDays(0)");
    // Both orders must reach the same figures. A total computed only on one box's change would
    // differ between the rows.
    if (rateFirst) {
        rate->setText(QStringLiteral("200"));
        days->setText(QStringLiteral("10"));
    } else {
        days->setText(QStringLiteral("10"));
        // With only the days typed, the rate is still 157: 1,570 + 19 x 60 = 2,710, the total
        // storeSplit stores.
        QCOMPARE(control<QLineEdit>(split, "txtGrandTotal(4)")->text(), QStringLiteral("2710"));
        rate->setText(QStringLiteral("200"));
    }
    // 10 x 200 = 2,000 for HUMLA. The other 29 - 10 = 19 days fall to row 3 at the office's rate,
    // so the total is 2,000 + 1,140 = 3,140.
    QCOMPARE(control<QLineEdit>(split, "txtTotalRation(0)")->text(), QStringLiteral("2000"));
    QCOMPARE(control<QLineEdit>(split, "txtRationDays(3)")->text(), QStringLiteral("19"));
    const QString shownTotal = control<QLineEdit>(split, "txtGrandTotal(4)")->text();
    QCOMPARE(shownTotal, QStringLiteral("3140"));
    // Saving closes the window by a deferred delete, flushed next so isLoaded sees it gone.
    press(split, "cmdThikCha");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!WindowRegistry::isLoaded<frmRationInformat>());

    // The stored rate and days read back with a .0, as 200.0 and 10.0.
    QCOMPARE(stored("SELECT place || '|' || rationdaily || '|' || rationday "
                    "FROM tbl_RationInformation WHERE compcode = '502'"),
             QStringLiteral("HUMLA|200.0|10.0"));
    // 3,140 over 29 days, to the decimals at which the days pay 3,140.00.
    QCOMPARE(stored("SELECT RationAmt || '/' || RationDay FROM tbl_StaffInformation "
                    "WHERE nId = 2"),
             QStringLiteral("108.276/29"));
    // The open register shows the new rate and days in its boxes and its grid row without being
    // reopened.
    QCOMPARE(control<QLineEdit>(reg, "txtRationAmt")->text(), QStringLiteral("108.276"));
    QCOMPARE(control<QLineEdit>(reg, "txtRationDays")->text(), QStringLiteral("29"));
    QCOMPARE(list->textMatrix(2, StaffRegister::ColRationAmt), QStringLiteral("108.276"));
    QCOMPARE(list->textMatrix(2, StaffRegister::ColRationDay), QStringLiteral("29"));
    // unload returning true means the register closed, and the empty prompts show nothing was said
    // on the way.
    QVERIFY(WindowRegistry::unload<frmPersonalSalaryCriteria>());
    QCOMPARE(o.prompts.texts(), QStringList());

    frmTolvanemark* pay = o.paySheet(Mangsir);
    auto* sheet = o.rationSheet(Mangsir);
    // Appending '.00' turns the shown total into the pay sheet's two-decimal form.
    QCOMPARE(paidRation(pay, Split), shownTotal + QStringLiteral(".00"));
    // For every employee, the pay sheet's ration equals the ration sheet's amount, whatever each
    // one is.
    for (const int pf : {AtOffice, Split, Arrears, Deputed})
        QCOMPARE(paidRation(pay, pf), sheetCell(sheet, pf, RationSheet::ColAmount));
    QCOMPARE(sheetCell(sheet, AtOffice, RationSheet::ColAmount), QStringLiteral("1740.00"));
    QCOMPARE(sheetCell(sheet, Arrears, RationSheet::ColAmount), QStringLiteral("0.00"));
}

void TestShownFigures::splitRemovedOnlyWhereStored_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("split");   // Mangsir's split stored for him
    QTest::addColumn<QString>("rate"); // his rate after the remove
    QTest::addColumn<QString>("paid"); // his Mangsir ration
    // Employee 3 has no split stored, so the remove must refuse. Employee 2 has storeSplit's
    // Mangsir row, so the remove deletes it and the office's 60 pays 29 x 60 = 1,740.
    QTest::newRow("arrears at a rate of his own of 0, no split") << 3 << false << "0"
                                                                 << "0.00";
    QTest::newRow("the split employee, Mangsir split") << 2 << true << "60"
                                                       << "1740.00";
}

// The remove pressed for Mangsir from the register: where a split of that
// month is stored it goes, and the employee is paid the office's rate; where
// none is, the window says so and nothing changes: the arrears employee keeps
// his own rate of 0 and is paid no arrears.
void TestShownFigures::splitRemovedOnlyWhereStored() {
    QFETCH(int, id);
    QFETCH(bool, split);
    Office o;
    o.storeSplit();
    // The stored rate before the remove, to show a refusal changed nothing.
    const QString before = staffRates().at(id - 1);
    auto* reg = WindowRegistry::show<frmPersonalSalaryCriteria>();
    FlexGrid* list = control<FlexGrid>(reg, "MSFlexGrid1");
    // Register row id is employee id, as with the data's ids 2 and 3.
    list->setRow(id);
    list->setCol(StaffRegister::ColName);
    emit list->Click();
    auto* rate = control<QLineEdit>(reg, "txtRationAmt");
    // The register box's rate before the remove, to show a refusal leaves the box as it was.
    const QString shown = rate->text();
    reg->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    auto* window = WindowRegistry::loaded<frmRationInformat>();
    auto* month = control<QComboBox>(window, "cmbSelectMonth");
    month->setCurrentIndex(Mangsir);
    // Emitted by hand, as in splitShownIsStoredAndPaid, so the window's month handler runs.
    emit month->activated(Mangsir);
    // XPButton1 is the split window's remove.
    press(window, "XPButton1");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (split) {
        QCOMPARE(o.prompts.texts(), QStringList());
        QCOMPARE(rate->text(), QStringLiteral("60"));
    } else {
        // The message comes from RationSplitStore, built from the month name and year. The
        // startsWith check pins its readable start apart from that builder.
        QCOMPARE(o.prompts.texts(),
                 QStringList{RationSplitStore::noSplitMessage(MangsirName, "2083")});
        QVERIFY(o.prompts.texts().first().startsWith(
            QLatin1String("No ration split of Mangshir 2083 is stored")));
        QCOMPARE(rate->text(), shown);
        QCOMPARE(staffRates().at(id - 1), before);
    }
    // QTEST compares against the row's rate column.
    QTEST(staffRates().at(id - 1), "rate");
    // The other employee's split stays.
    QCOMPARE(stored("SELECT COUNT(*) FROM tbl_RationInformation"),
             QLatin1String(split ? "0" : "1"));
    QVERIFY(WindowRegistry::unload<frmPersonalSalaryCriteria>());
    // 1000 + id is his personal number, read off a fresh Mangsir pay sheet.
    QTEST(paidRation(o.paySheet(Mangsir), 1000 + id), "paid");
}

void TestShownFigures::exportOfTheMonthFetched_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("exports");
    QTest::addColumn<bool>("yearChanged"); // else the month
    const QString month = QStringLiteral(
        "The month was Mangshir when the list was fetched and is now Paush: fetch again before "
        "the export.");
    const QStringList preview{"cmdPreview"};
    // The pay sheet's month row lists all four of its export buttons. The first button of each row
    // is the one pressed again after refetching.
    QTest::newRow("pay sheet, month")
        << "frmTolvanemark" << QStringList{"btnBharpai", "cmdPreview1", "cmdPreview", "cmdBankAcc"}
        << false;
    QTest::newRow("pay sheet, year") << "frmTolvanemark" << QStringList{"btnBharpai"} << true;
    QTest::newRow("ration sheet, month") << "frmRasanBhuktani" << preview << false;
    QTest::newRow("ration sheet, year") << "frmRasanBhuktani" << preview << true;
    QTest::newRow("older pay sheet") << "frmRasanSametTalab" << QStringList{"cmdPreview1"} << false;
    QTest::newRow("tax report") << "frmParishramikKar" << preview << false;
    QTest::newRow("insurance schedule") << "frmBimaKatti" << preview << false;
    QTest::newRow("provident-fund schedule") << "frmProvidentFundPhantWari" << preview << false;
    QTest::newRow("home loan statement") << "frmHomeLoan" << preview << false;
    QTest::newRow("home loan statement, year") << "frmHomeLoan" << preview << true;
    QTest::newRow("welfare deposit") << "frmKalyanContribution" << preview << false;
}

// Fetched for Mangsir 2083, then another month or year chosen: every export
// of the window is refused, naming what changed, and writes nothing; fetched
// again, it writes its workbook.
void TestShownFigures::exportOfTheMonthFetched() {
    QFETCH(QString, window);
    QFETCH(QStringList, exports);
    QFETCH(bool, yearChanged);
    Office o;
    // The tax report lists months already stored, so Mangsir and Paush are fetched on a pay sheet
    // first, and that sheet is closed before the report opens.
    if (window == QLatin1String("frmParishramikKar")) {
        // The report lists the stored months.
        o.paySheet(Mangsir);
        o.paySheet(Paush);
        QVERIFY(WindowRegistry::unload<frmTolvanemark>());
    }
    // Employee 1 gets a home loan, so the statement has a row to export.
    if (window == QLatin1String("frmHomeLoan")) // lists the home loans only
        db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET homeloankista = 300, "
                                    "homeloanbookno = '1.1' WHERE nId = 1"));
    // The ration sheet is shown directly. The others open through Openers by class name, and the
    // QVERIFY fails the row if that name opens nothing.
    if (window == QLatin1String("frmRasanBhuktani"))
        WindowRegistry::show<frmRasanBhuktani>();
    else
        QVERIFY(Openers::openWindow(window));
    QWidget* w = windowNamed(window);
    QVERIFY(w);
    auto* year = control<QLineEdit>(w, "txt_Year");
    year->setText(QStringLiteral("2083"));
    choose(w, "cmbEngMonth", Mangsir);
    // The welfare deposit also needs an office code and a bank before it fetches.
    if (auto* deposit = qobject_cast<frmKalyanContribution*>(w)) {
        deposit->header()->txtKaryalayaCode()->setText(QStringLiteral("27-301"));
        deposit->header()->cmbBankName()->setCurrentIndex(0);
    }
    press(w, "cmdjGetEmp");
    // A fetch with everything set says nothing.
    QCOMPARE(o.prompts.texts(), QStringList());

    QString refusal;
    if (yearChanged) {
        year->setText(QStringLiteral("2082"));
        refusal = QStringLiteral("The year was 2083 when the list was fetched and is now 2082: "
                                 "fetch again before the export.");
    } else {
        choose(w, "cmbEngMonth", Paush);
        refusal = QStringLiteral("The month was Mangshir when the list was fetched and is now "
                                 "Paush: fetch again before the export.");
    }
    // Each export button is pressed once while the choice differs from the fetch.
    for (const QString& button : exports)
        press(w, qPrintable(button));
    // One identical refusal per button, so every button checks the same fetched month or year.
    QCOMPARE(o.prompts.messages(), QStringList(exports.size(), refusal));
    // Neither an opened workbook nor a file in the exports folder.
    QVERIFY(o.opener.opened.isEmpty());
    QVERIFY(o.exported().isEmpty());

    // Cleared, so the second round's messages are checked alone.
    o.prompts.clear();
    press(w, "cmdjGetEmp");
    // Only the first button is tried after refetching. It must open exactly one workbook and say
    // nothing.
    press(w, qPrintable(exports.first()));
    QVERIFY2(o.prompts.messages().isEmpty(), qPrintable(o.prompts.messages().join("|")));
    QCOMPARE(o.opener.opened.size(), 1);
}

// The ration sheet fetched for Paush after Mangsir: its workbook's title and
// rows are Paush's. On the pay sheet a month chosen after the fetch does not
// change what a row's ration detail shows: the fetched month's split.
void TestShownFigures::workbookNamesTheMonthItHolds() {
    // Reading the workbook back needs an XLSX reader. Without one, the test is skipped.
    SKIP_WITHOUT_XLSX_READER();
    Office o;
    o.storeSplit();
    frmRasanBhuktani* sheet = o.rationSheet(Mangsir);
    choose(sheet, "cmbEngMonth", Paush);
    // Paush was chosen after a Mangsir fetch, so this export is refused once and writes nothing.
    press(sheet, "cmdPreview");
    QCOMPARE(o.prompts.messages().size(), 1);
    press(sheet, "cmdjGetEmp");
    press(sheet, "cmdPreview");
    // Still one message: the export after the Paush fetch adds none, and opens the only workbook.
    QCOMPARE(o.prompts.messages().size(), 1);
    QCOMPARE(o.opener.opened.size(), 1);
    const QJsonObject cells = readXlsxCells(o.opener.opened.first());
    const auto value = [&](const char* cell) {
        return cells.value(QLatin1String(cell)).toObject().value("value").toVariant();
    };
    // The title cell, compared character for character as the workbook writes it.
    QCOMPARE(value("A5").toString(), QStringLiteral("2083 k'; dlxgfsf] /fzg ljj/)f "));
    QCOMPARE(value("I9").toDouble(), 1800.0); // 30 days at 60

    frmTolvanemark* pay = o.paySheet(Mangsir);
    // The month is changed after the fetch. The detail opened below must still show the fetched
    // Mangsir.
    pay->cmbEngMonth()->setCurrentIndex(Paush);
    FlexGrid* g = pay->MSFlexGrid1();
    // Selects the split employee's row. If several matched, the last one would stay selected.
    for (int r = 1; r < g->rows(); ++r)
        if (g->textMatrix(r, PaySheet::ColPfNumber) == QString::number(Split))
            g->setRow(r);
    g->setCol(PaySheet::ColRation);
    // A double click on the ration cell opens the detail view for that row.
    emit g->DblClick();
    auto* view = WindowRegistry::loaded<frmDisplayMultipleRationInfo>();
    QVERIFY(view);
    QCOMPARE(control<QComboBox>(view, "cmbEngMonth")->currentText(), MangsirName);
    QCOMPARE(control<QComboBox>(view, "cmbPlaces(0)")->currentText(), QStringLiteral("HUMLA"));
    // 2,710 = 10 x 157 + 19 x 60, storeSplit's Mangsir.
    QCOMPARE(control<QLineEdit>(view, "txtGrandTotal(4)")->text(), QStringLiteral("2710"));
}

void TestShownFigures::taxSlabsRefused_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refused"); // the box named
    QTest::addColumn<QString>("message");
    // Emptied boxes are named together with the rule they break. The third row raises the first
    // upper limit to 500,000, above the second slab's lower limit of 400,000, so the refusal names
    // the later box.
    QTest::newRow("the couple's first slab emptied")
        << "txtMarriedLevel1Amt"
        << ""
        << "txtMarriedLevel1Amt"
        << "The couple's first slab upper limit must be a number of 0 or more; the box is empty.";
    QTest::newRow("the couple's second percent emptied")
        << "txtMarriedLevel2Percentage"
        << ""
        << "txtMarriedLevel2Percentage"
        << "The couple's second slab percent must be a number from 0 to 100; the box is empty.";
    QTest::newRow("slabs running backwards")
        << "txtMarriedLevel1Amt"
        << "500000"
        << "txtDoubleLevel2Amount"
        << "The couple's second slab lower limit (400000) is below the couple's first slab "
           "upper limit (500000): each slab must start where the slab before it ends or above.";
}

// A slab the tax cannot use is refused by name and nothing is stored: the
// couple's slabs stay as they were.
void TestShownFigures::taxSlabsRefused() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, refused);
    QFETCH(QString, message);
    Office o;
    auto* w = WindowRegistry::show<frmTaxSetting>();
    // The window must be active for focus to move into the refused box. QTRY_COMPARE then waits
    // for focus to settle there.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    type(w, qPrintable(box), typed);
    press(w, "cmdThikCha");
    QCOMPARE(o.prompts.messages(), QStringList{message});
    QTRY_COMPARE(w->focusWidget(), control<QLineEdit>(w, refused));
    // The couple's program slabs, 400,000, 10 and 400,000, read back unchanged.
    QCOMPARE(stored("SELECT MarriedLevel1Amt || '/' || MarriedLevel2Percentage || '/' || "
                    "DoubleLevel2Amount FROM tbl_TaxSetting"),
             QStringLiteral("400000.0/10.0/400000.0"));
}

// The search chooses the place it highlights, as a click does: an update
// changes that place. A search that finds none chooses none.
void TestShownFigures::rationMasterSearchChoosesThePlace() {
    Office o;
    auto* w = WindowRegistry::show<frmRationMaster>();
    FlexGrid* g = control<FlexGrid>(w, "MSFlexGrid1");
    // Column 1 holds the district and column 2 its rate. BAGLUNG is chosen by click first, so the
    // search must move the choice away from it.
    for (int r = 1; r < g->rows(); ++r)
        if (g->textMatrix(r, 1) == QLatin1String("BAGLUNG"))
            g->setRow(r);
    emit g->Click();
    QCOMPARE(control<QLineEdit>(w, "cmbDistrict")->text(), QStringLiteral("BAGLUNG"));
    const QString baglung = stored("SELECT rationamt FROM tbl_RationMaster "
                                   "WHERE district = 'BAGLUNG'");

    // Typing JHA is expected to move the grid to JHAPA and load it into the boxes, as a click
    // would.
    QTest::keyClicks(control<QLineEdit>(w, "txtDistrictSearch"), QStringLiteral("JHA"));
    QCOMPARE(g->textMatrix(g->row(), 1), QStringLiteral("JHAPA"));
    QCOMPARE(control<QLineEdit>(w, "cmbDistrict")->text(), QStringLiteral("JHAPA"));
    QCOMPARE(control<QLineEdit>(w, "txtRationAmt")->text(), g->textMatrix(g->row(), 2));
    // Only JHAPA changes to 180. BAGLUNG's earlier value shows the click's choice did not linger.
    type(w, "txtRationAmt", QStringLiteral("180"));
    control<QPushButton>(w, "cmdChange")->click();
    QCOMPARE(o.prompts.messages(), QStringList{"Successful"});
    QCOMPARE(stored("SELECT rationamt FROM tbl_RationMaster WHERE district = 'JHAPA'"),
             QStringLiteral("180"));
    QCOMPARE(stored("SELECT rationamt FROM tbl_RationMaster WHERE district = 'BAGLUNG'"), baglung);

    // Deferred deletes are flushed, and the window and grid are looked up again, so the checks
    // below use the ones loaded now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = WindowRegistry::loaded<frmRationMaster>();
    g = control<FlexGrid>(w, "MSFlexGrid1");
    // Row 1 is chosen first, so the search that finds nothing must clear an existing choice.
    g->setRow(1);
    emit g->Click();
    // XYZ matches no district, so both boxes are expected empty and the update refuses.
    QTest::keyClicks(control<QLineEdit>(w, "txtDistrictSearch"), QStringLiteral("XYZ"));
    QCOMPARE(control<QLineEdit>(w, "cmbDistrict")->text(), QString());
    QCOMPARE(control<QLineEdit>(w, "txtRationAmt")->text(), QString());
    o.prompts.clear();
    control<QPushButton>(w, "cmdChange")->click();
    QCOMPARE(o.prompts.messages(), QStringList{"Please select place"});
}

// Dearness ticked with 500 and fetched, then unticked and the window closed:
// reopened, it is unticked and the next fetch pays none.
void TestShownFigures::dearnessUntickedStaysUnticked() {
    Office o;
    // Ticked and 500 typed before the fetch. paySheet shows this same window, since the checkbox
    // taken here is unticked after it.
    auto* w = WindowRegistry::show<frmTolvanemark>();
    auto* dearness = control<QCheckBox>(w, "chkMahangiBhatta");
    dearness->setChecked(true);
    type(w, "txtMahangiBhatta", QStringLiteral("500"));
    w = o.paySheet(Mangsir);
    QCOMPARE(cellOf(w->MSFlexGrid1(), PaySheet::ColPfNumber, AtOffice, PaySheet::ColDearness),
             QStringLiteral("500"));
    // Unticked after the fetch. Closing the window must store 0 under MAHANGIBHATTA.
    dearness->setChecked(false);
    QVERIFY(WindowRegistry::unload<frmTolvanemark>());
    QCOMPARE(stored("SELECT DEFAULTVALUE FROM tbl_DefaultValue WHERE SIRSHAK = 'MAHANGIBHATTA'"),
             QStringLiteral("0"));

    // Reopened, the window reads the stored 0, so the box starts unticked and the fetch pays 0.
    w = o.paySheet(Mangsir);
    QVERIFY(!control<QCheckBox>(w, "chkMahangiBhatta")->isChecked());
    QCOMPARE(cellOf(w->MSFlexGrid1(), PaySheet::ColPfNumber, AtOffice, PaySheet::ColDearness),
             QStringLiteral("0"));
    QCOMPARE(o.prompts.texts(), QStringList());
}

// Fetched at 500 per person, then 700 typed: the export, which writes the
// list's amounts, is refused until 700 is fetched, and then writes 700.
void TestShownFigures::depositExportsTheAmountFetched() {
    Office o;
    auto* w = WindowRegistry::show<frmKalyanContribution>();
    // No year is set, so the window's default year is used.
    choose(w, "cmbEngMonth", Mangsir);
    w->header()->txtKaryalayaCode()->setText(QStringLiteral("27-301"));
    w->header()->cmbBankName()->setCurrentIndex(0);
    press(w, "cmdjGetEmp");
    // Column 5 holds each employee's deposit, 500 for all four.
    QCOMPARE(gridColumn(w->MSFlexGrid1(), 5), QStringList(4, QStringLiteral("500")));
    // 700 is typed but not fetched, so the export is refused, naming both amounts.
    type(w, "txtDepositedAmtPerPerson", QStringLiteral("700"));
    press(w, "cmdPreview");
    QCOMPARE(o.prompts.messages(),
             QStringList{"The deposit amount was 500 when the list was fetched and is now 700: "
                         "fetch again before the export."});
    QVERIFY(o.exported().isEmpty());

    press(w, "cmdjGetEmp");
    QCOMPARE(gridColumn(w->MSFlexGrid1(), 5), QStringList(4, QStringLiteral("700")));
    press(w, "cmdPreview");
    // Still one message: the export after refetching adds none.
    QCOMPARE(o.prompts.messages().size(), 1);
    QCOMPARE(o.opener.opened.size(), 1);
    // The fetched 700 is kept under WELFAREDEPOSIT.
    QCOMPARE(stored("SELECT MANVALUE FROM tbl_DefaultValue WHERE SIRSHAK = 'WELFAREDEPOSIT'"),
             QStringLiteral("700"));
}

// QTEST_MAIN supplies main and the application object. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestShownFigures)
#include "tst_shownfigures.moc"
