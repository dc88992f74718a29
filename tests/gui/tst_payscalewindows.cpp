/*
 * Exercises frmTalabScaleFix, frmGradeFix, frmRahatMaster, frmNewGradeCalculator and
 * frmGradeAchieverAlert through clicks and typing against a freshly upgraded database. Each test
 * creates an Env, seeds tbl_SalaryScale, tbl_GradeScale or staff rows, and shows the window
 * through WindowRegistry. It then checks the messages caught by ScriptedPrompts, the stored rows
 * and the listed grid. A successful change closes and reopens its window, so tests flush
 * DeferredDelete events before taking the new instance from WindowRegistry::loaded. A refused
 * value leaves the same instance open. The calculator and alert tests host the register window in
 * a QMdiArea, which Env detaches at the end.
 */
#include "GuiControls.h"
#include "GuiTestEnv.h"

#include "controls/XPButton.h"
#include "platform/Db.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/ui/WindowRegistry.h"
#include "staff/NewGradeFields.h"
#include "staff/PayScales.h"
#include "staff/StaffRegister.h"
#include "staff/ui/frmGradeAchieverAlert.h"
#include "staff/ui/frmGradeFix.h"
#include "staff/ui/frmNewGradeCalculator.h"
#include "staff/ui/frmPersonalSalaryCriteria.h"
#include "staff/ui/frmRahatMaster.h"
#include "staff/ui/frmTalabScaleFix.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// One post text shared by the calculator test's post, scale, grade and staff rows, so they all
// refer to the same post.
const QString kPost = QStringLiteral("k|=lg=");

// A fresh database with every upgrade run, scripted prompts, and every window
// gone at the end.
struct Env {
    GuiTestEnv env;
    ScriptedPrompts prompts;
    Env() { env.upgradeAll(); }
    // Windows go before the MDI area is detached, and posted deletions are flushed so no window of
    // this test survives into the next.
    ~Env() {
        WindowRegistry::unloadAll();
        WindowRegistry::setMdiArea(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Clicks the centre of the button with the left mouse button.
void press(XPButton* b) {
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

// Selecting first makes the keys replace the box's text. Typing an empty string sends no key, so
// Delete removes the selection instead, which is how the tests empty a box.
void type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
}

// Runs the query and returns its first column as text, one entry per row, in the order the query
// returns them.
QStringList storedColumn(const QString& sql) {
    QStringList out;
    for (ResultSet rs = db().query(sql); !rs.eof(); rs.next())
        out << rs.text(0);
    return out;
}

// Replaces every scale row with the given posts and scales in list order. An empty list leaves the
// table empty.
void setScales(const QList<std::pair<QString, double>>& rows) {
    db().execute(QStringLiteral("DELETE FROM tbl_SalaryScale"));
    for (const auto& [post, scale] : rows)
        db().execute(
            QStringLiteral("INSERT INTO tbl_SalaryScale (tPost, nSalaryScale) VALUES (?, ?)"),
            {post, scale});
}

// Scales in nId order, as text.
QStringList storedScales() {
    return storedColumn(QStringLiteral("SELECT nSalaryScale FROM tbl_SalaryScale ORDER BY nId"));
}

} // namespace

// Each private slot is one test. Each _data slot feeds rows to the slot of the same name, which
// runs once per row.
class TestPayScaleWindows : public QObject {
    Q_OBJECT
private slots:
    void scaleChangeIsStoredAndListed();
    void scaleChangeRefusals();
    void raiseAndLowerEveryScale_data();
    void raiseAndLowerEveryScale();
    void synchroniseIntoTheStaffRows();
    void emptyScaleTable();
    void gradeRateChangeIsStoredAndListed();
    void reliefAmountChangeIsStoredAndListed_data();
    void reliefAmountChangeIsStoredAndListed();
    void newGradeCalculatorWritesIntoTheRegister_data();
    void newGradeCalculatorWritesIntoTheRegister();
    void newGradeCalculatorOnTypedAmount();
    void gradeAlertSearchAndDoubleClick();
    void gradeRateAtTheLimitChangesAgain();
    void typedValuesRefused_data();
    void typedValuesRefused();
    void newGradeCalculatorRefusesWhatTheRegisterCannotStore();
};

void TestPayScaleWindows::scaleChangeIsStoredAndListed() {
    Env e;
    // The second post is stored with blanks around it; the change still finds it.
    setScales({{QStringLiteral("vf=x="), 20000},
               {QStringLiteral(" vf=h "), 25270},
               {QStringLiteral("c@#$f"), 30000}});
    frmTalabScaleFix* w = WindowRegistry::show<frmTalabScaleFix>();
    QCOMPARE(w->windowTitle(), QStringLiteral("Talab Scale Fix"));
    QCOMPARE(gridColumn(w->MSFlexGrid1, 0), (QStringList{"1", "2", "3"}));
    // The list shows the second post trimmed and the third in a different form from the one
    // stored.
    QCOMPARE(gridColumn(w->MSFlexGrid1, 1), (QStringList{"vf=x=", "vf=h", "c'f"}));
    QCOMPARE(gridColumn(w->MSFlexGrid1, 2), (QStringList{"20000", "25270", "30000"}));
    QCOMPARE(w->MSFlexGrid1->textMatrix(0, 2), QStringLiteral("tna :s]n"));

    // Clicking row 2 copies its post and scale into the boxes.
    clickCell(w->MSFlexGrid1, 2, 1);
    QCOMPARE(w->cmbPost->text(), QStringLiteral("vf=h"));
    QCOMPARE(w->txtSalaryScale->text(), QStringLiteral("25270"));
    type(w->txtSalaryScale, QStringLiteral("26100.5"));
    press(w->cmdChange);
    QCOMPARE(e.prompts.messages(), QStringList{"Successful"});

    // Closed and shown again: a fresh list with the new scale, empty boxes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmTalabScaleFix* again = WindowRegistry::loaded<frmTalabScaleFix>();
    QVERIFY(again && again->isVisible());
    QCOMPARE(gridColumn(again->MSFlexGrid1, 2), (QStringList{"20000", "26100.5", "30000"}));
    // The reopened window starts with empty boxes.
    QCOMPARE(again->cmbPost->text(), QString());
    QCOMPARE(again->txtSalaryScale->text(), QString());
    QCOMPARE(storedScales(), (QStringList{"20000", "26100.5", "30000"}));
    // Posts keep their stored form, blanks and all; only the scale changed.
    QCOMPARE(storedColumn(QStringLiteral("SELECT tPost FROM tbl_SalaryScale ORDER BY nId")),
             (QStringList{"vf=x=", " vf=h ", "c@#$f"}));

    // An escaped post is found by its stored form.
    clickCell(again->MSFlexGrid1, 3, 2);
    type(again->txtSalaryScale, QStringLiteral("31000"));
    press(again->cmdChange);
    QCOMPARE(storedScales(), (QStringList{"20000", "26100.5", "31000"}));
}

void TestPayScaleWindows::scaleChangeRefusals() {
    Env e;
    setScales({{QStringLiteral("vf=x="), 20000}});
    frmTalabScaleFix* w = WindowRegistry::show<frmTalabScaleFix>();
    press(w->cmdChange); // nothing chosen yet
    clickCell(w->MSFlexGrid1, 1, 1);
    // An emptied box gets the older prompt, while a box of blanks gets the range message saying
    // the box is empty.
    type(w->txtSalaryScale, QString());
    press(w->cmdChange);
    type(w->txtSalaryScale, QStringLiteral("   "));
    press(w->cmdChange);
    QCOMPARE(e.prompts.messages(),
             (QStringList{"Please enter appropriate post", "Please enter salary for this post",
                          "The salary scale must be a number of 0 or more; the box is empty."}));
    // The window stays as it is and the row is unchanged.
    QCOMPARE(WindowRegistry::loaded<frmTalabScaleFix>(), w);
    // The blanks stay in the box as typed.
    QCOMPARE(w->txtSalaryScale->text(), QStringLiteral("   "));
    QCOMPARE(storedScales(), QStringList{"20000"});

    // A post gone from the table since it was listed changes nothing, and says so.
    db().execute(QStringLiteral("DELETE FROM tbl_SalaryScale"));
    e.prompts.clear();
    type(w->txtSalaryScale, QStringLiteral("21000"));
    press(w->cmdChange);
    QCOMPARE(e.prompts.messages(), QStringList{PayScales::noRowChangedMessage()});
}

void TestPayScaleWindows::raiseAndLowerEveryScale_data() {
    QTest::addColumn<int>("choice"); // -1 nothing chosen, 0 percentage, 1 amount
    QTest::addColumn<bool>("raise");
    QTest::addColumn<QStringList>("scales");
    // Scales 20000 and 25270 change by 10. With nothing chosen the 10 is added, giving 20010 and
    // 25280. Plus 10 % gives 22000 and 27797, minus 10 % gives 18000 and 22743, and minus 10 gives
    // 19990 and 25260.
    QTest::newRow("raise, nothing chosen") << -1 << true << QStringList{"20010", "25280"};
    QTest::newRow("raise by percentage") << 0 << true << QStringList{"22000", "27797"};
    QTest::newRow("lower by percentage") << 0 << false << QStringList{"18000", "22743"};
    QTest::newRow("lower by amount") << 1 << false << QStringList{"19990", "25260"};
}

void TestPayScaleWindows::raiseAndLowerEveryScale() {
    QFETCH(int, choice);
    QFETCH(bool, raise);
    QFETCH(QStringList, scales);
    Env e;
    setScales({{QStringLiteral("vf=x="), 20000}, {QStringLiteral("vf=h"), 25270}});
    frmTalabScaleFix* w = WindowRegistry::show<frmTalabScaleFix>();
    // The change-by choice starts unselected and is unselected again after the reopen.
    QCOMPARE(w->cmbSelect->currentIndex(), -1);
    clickCell(w->MSFlexGrid1, 1, 1); // the chosen row plays no part
    w->cmbSelect->setCurrentIndex(choice);
    type(w->txtIncrement, QStringLiteral("10"));
    press(raise ? w->cmdIncrement : w->cmdDecrement);
    QCOMPARE(e.prompts.messages(), QStringList{raise ? QStringLiteral("Incremented Successfully")
                                                     : QStringLiteral("Decremented Successfully")});
    QCOMPARE(storedScales(), scales);
    // A successful raise or lower reopens the window, which lists the new scales.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmTalabScaleFix* again = WindowRegistry::loaded<frmTalabScaleFix>();
    QCOMPARE(gridColumn(again->MSFlexGrid1, 2), scales);
    QCOMPARE(again->cmbSelect->currentIndex(), -1);
}

void TestPayScaleWindows::synchroniseIntoTheStaffRows() {
    Env e;
    setScales({{QStringLiteral("vf=x="), 21330}, {QStringLiteral("vf=h"), 19480}});
    const QString insert =
        QStringLiteral("INSERT INTO tbl_StaffInformation (nId, nOrder, tName, tPost, "
                       "nSalaryScale, nDays, nNirbrittibharan) VALUES (?, ?, 'gfd', ?, ?, ?, ?)");
    // Record 1 has 30 days and a fund of 6, which is 6 % of its pay of 100. Record 2 has 15 days
    // and a fund of 15, not 6 % of 200. Record 3's post has no scale row.
    db().execute(insert, {1, 1, QStringLiteral("vf=x="), 100, 30, 6});
    db().execute(insert, {2, 2, QStringLiteral("vf=h"), 200, 15, 15}); // not 6 %: typed
    db().execute(insert, {3, 3, QStringLiteral("vf=p="), 300, 30, 18});
    frmTalabScaleFix* w = WindowRegistry::show<frmTalabScaleFix>();
    // Expected: record 1 gets 21330 and 6 % of it, 1279.8. Record 2 gets half of 19480, which is
    // 9740, and keeps 15. Record 3 keeps 300 and 18.
    press(w->cmdSynchronize);
    QCOMPARE(e.prompts.messages(), QStringList{"Updated Successfully"});
    // Every record of a listed post holds the scale for its days (half of it
    // for 15 days), and a retirement fund of 6 % of the pay 6 % of the new
    // pay; an amount typed, and a post without a scale row, keep their values.
    QCOMPARE(storedColumn(QStringLiteral(
                 "SELECT nSalaryScale || ' ' || nNirbrittibharan FROM tbl_StaffInformation "
                 "ORDER BY nId")),
             (QStringList{"21330.0 1279.8", "9740.0 15.0", "300.0 18.0"}));
    QCOMPARE(WindowRegistry::loaded<frmTalabScaleFix>(), w); // not reloaded
}

void TestPayScaleWindows::emptyScaleTable() {
    Env e;
    setScales({});
    frmTalabScaleFix* w = WindowRegistry::show<frmTalabScaleFix>();
    // An empty table lists the heading and one empty row, and clicking that row fills no post.
    QCOMPARE(w->MSFlexGrid1->rows(), 2);
    QCOMPARE(gridColumn(w->MSFlexGrid1, 1), QStringList{QString()});
    clickCell(w->MSFlexGrid1, 1, 1);
    QCOMPARE(w->cmbPost->text(), QString());
    // Change is refused for want of a post, synchronise says nothing, and increment reports
    // success with no rows to change.
    press(w->cmdChange);
    press(w->cmdSynchronize); // nothing to copy, nothing said
    press(w->cmdIncrement);
    QCOMPARE(e.prompts.messages(),
             (QStringList{"Please enter appropriate post", "Incremented Successfully"}));
}

void TestPayScaleWindows::gradeRateChangeIsStoredAndListed() {
    Env e;
    // Only the two rows below are present, the second post stored with blanks around it.
    db().execute(QStringLiteral("DELETE FROM tbl_GradeScale"));
    const QString insert = QStringLiteral(
        "INSERT INTO tbl_GradeScale (tPost, nGradeScale, nGradeMax) VALUES (?, ?, ?)");
    db().execute(insert, {QStringLiteral("vf=x="), 711, 15});
    db().execute(insert, {QStringLiteral(" vf=h "), 649, 15});
    frmGradeFix* w = WindowRegistry::show<frmGradeFix>();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(w->windowTitle(), QStringLiteral("Grade Scale Fix"));
    // cmdUpdate starts disabled, posts are listed as stored with their blanks, and column 3 is 500
    // wide.
    QVERIFY(!w->cmdUpdate->isEnabled());
    QCOMPARE(gridColumn(w->MSFlexGrid1, 1), (QStringList{"vf=x=", " vf=h "})); // as stored
    QCOMPARE(w->MSFlexGrid1->colWidth(3), 500);

    // Pressed with no row chosen, change asks for a post.
    w->cmdChange->click();
    clickCell(w->MSFlexGrid1, 2, 1);
    QCOMPARE(w->cmbPost->text(), QStringLiteral(" vf=h "));
    QCOMPARE(w->txGradeScale->text(), QStringLiteral("649"));
    QCOMPARE(w->txtMaxGrade->text(), QStringLiteral("15"));
    // Return in the post box moves the focus to the grade rate box.
    QTest::keyClick(w->cmbPost, Qt::Key_Return);
    QVERIFY(w->txGradeScale->hasFocus());
    type(w->txtMaxGrade, QString());
    w->cmdChange->click(); // an empty count is no number: nothing changes
    type(w->txGradeScale, QStringLiteral("700"));
    type(w->txtMaxGrade, QStringLiteral("16"));
    w->cmdChange->click();
    QCOMPARE(e.prompts.messages(),
             (QStringList{"Please enter appropriate post",
                          "The highest grade count must be a whole number of 0 or more; the box "
                          "is empty.",
                          "Successful"}));

    // After the change, the window reopens with the new rate and count listed and its boxes empty.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmGradeFix* again = WindowRegistry::loaded<frmGradeFix>();
    QCOMPARE(gridColumn(again->MSFlexGrid1, 2), (QStringList{"711", "700"}));
    QCOMPARE(gridColumn(again->MSFlexGrid1, 3), (QStringList{"15", "16"}));
    QCOMPARE(again->txGradeScale->text(), QString());
    // The stored rate and count come back as reals, so the concatenation shows 711.0 and 15.0.
    QCOMPARE(storedColumn(QStringLiteral("SELECT tPost || '|' || nGradeScale || '|' || nGradeMax "
                                         "FROM tbl_GradeScale ORDER BY nId")),
             (QStringList{"vf=x=|711.0|15.0", " vf=h |700.0|16.0"}));
}

void TestPayScaleWindows::reliefAmountChangeIsStoredAndListed_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");
    // Builds the range message, which quotes the typed text with its blanks trimmed.
    const auto refused = [](const char* typed) {
        return QStringLiteral("The relief amount must be a number from 0 to 32767: \"%1\".")
            .arg(QLatin1String(typed));
    };
    // Every row starts from the amount 1377 stored for rank vf=h, and every refused row leaves
    // 1377 stored.
    QTest::newRow("whole amount") << "1500"
                                  << "Successful"
                                  << "1500";
    QTest::newRow("blanks around") << " 900 "
                                   << "Successful"
                                   << "900";
    QTest::newRow("paisa") << "1500.50"
                           << "Successful"
                           << "1500.5";
    // Blanks are trimmed before the check, so only the letters cause the refusal.
    QTest::newRow("blanks and letters") << " 900abc " << refused("900abc") << "1377";
    QTest::newRow("letters only") << "abc" << refused("abc") << "1377";
    QTest::newRow("1e999") << "1e999" << refused("1e999") << "1377";
    QTest::newRow("largest") << "32767"
                             << "Successful"
                             << "32767";
    // The limit is 32767 itself; 32767.01 is already past it.
    QTest::newRow("just past the largest") << "32767.01" << refused("32767.01") << "1377";
    QTest::newRow("too large") << "40000" << refused("40000") << "1377";
    QTest::newRow("past every amount")
        << "10000000000000000" << refused("10000000000000000") << "1377";
    QTest::newRow("negative") << "-5" << refused("-5") << "1377";
    // Blanks alone count as an empty box for the range message, while a truly empty box gets the
    // older grade prompt below.
    QTest::newRow("blanks only") << "  "
                                 << "The relief amount must be a number from 0 to 32767; the "
                                    "box is empty."
                                 << "1377";
    QTest::newRow("emptied") << ""
                             << "Please enter grade for this post"
                             << "1377";
}

void TestPayScaleWindows::reliefAmountChangeIsStoredAndListed() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    Env e;
    frmRahatMaster* w = WindowRegistry::show<frmRahatMaster>();
    QCOMPARE(w->windowTitle(), QStringLiteral("Rahat Setting"));
    // The rank's row is found by its text. The +1 skips the heading, and a missing rank gives 0,
    // which the check below rejects.
    const QStringList ranks = gridColumn(w->MSFlexGrid1, 1);
    const int row = int(ranks.indexOf(QStringLiteral("vf=h"))) + 1;
    QVERIFY(row > 0);
    clickCell(w->MSFlexGrid1, row, 1);
    QCOMPARE(w->txtdonationamt->text(), QStringLiteral("1377"));
    type(w->txtdonationamt, typed);
    QTest::mouseClick(w->cmdChange, Qt::LeftButton);
    QCOMPARE(e.prompts.messages(), QStringList{message});
    const QString amount = db().scalar(QStringLiteral("SELECT donationamt FROM tbl_RahatMaster "
                                                      "WHERE rank = 'vf=h'"))
                               .toString();
    QCOMPARE(amount, stored);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmRahatMaster* now = WindowRegistry::loaded<frmRahatMaster>();
    QCOMPARE(now->MSFlexGrid1->textMatrix(row, 2), stored);
    QCOMPARE(now == w, message != QLatin1String("Successful")); // reopened after a change
    // A refused amount is left in its box, ready to be mended.
    if (now == w && !typed.isEmpty()) {
        QCOMPARE(w->focusWidget(), w->txtdonationamt);
        QCOMPARE(w->txtdonationamt->text(), typed);
    }
}

void TestPayScaleWindows::newGradeCalculatorWritesIntoTheRegister_data() {
    // The old amount divided by the post's grade rate of 1000 gives the quotient. The grade is
    // that rounded up to whole steps, plus one step when the month is 04 and the day is 15 or
    // less. 3500 in month 03 gives 3.5, so 4 steps, 4000. On 04/10 it gains one more: 5 steps,
    // 5000. 3000 on 04/15 gives 3 plus 1, so 4. 12500 on 04/16 gives 13 with no extra step.
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("quotient");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("count");
    QTest::newRow("remainder") << "3500"
                               << "03"
                               << "10"
                               << "3.5"
                               << "4000"
                               << "4";
    QTest::newRow("promoted 10 Shrawan") << "3500"
                                         << "04"
                                         << "10"
                                         << "3.5"
                                         << "5000"
                                         << "5";
    QTest::newRow("promoted 15 Shrawan") << "3000"
                                         << "04"
                                         << "15"
                                         << "3"
                                         << "4000"
                                         << "4";
    QTest::newRow("exact") << "3000"
                           << ""
                           << ""
                           << "3"
                           << "3000"
                           << "3";
    QTest::newRow("promoted 16 Shrawan") << "12500"
                                         << "04"
                                         << "16"
                                         << "12.5"
                                         << "13000"
                                         << "13";
}

void TestPayScaleWindows::newGradeCalculatorWritesIntoTheRegister() {
    QFETCH(QString, old);
    QFETCH(QString, month);
    QFETCH(QString, day);
    QFETCH(QString, quotient);
    QFETCH(QString, grade);
    QFETCH(QString, count);
    Env e;
    // Seeds the post, its scale, a grade rate of 1000, one staff record with personal number 1001,
    // and a 2073 month-03 salary record holding the old grade that the calculator shows.
    db().execute(QStringLiteral("INSERT INTO tbl_PostNames (tPostName, nPostId) VALUES (?, 40)"),
                 {kPost});
    db().execute(QStringLiteral("INSERT INTO tbl_SalaryScale (tPost, nSalaryScale) VALUES (?, "
                                "30000)"),
                 {kPost});
    db().execute(QStringLiteral("INSERT INTO tbl_GradeScale (tPost, nGradeScale) VALUES (?, 1000)"),
                 {kPost});
    db().execute(QStringLiteral("INSERT INTO tbl_StaffInformation (nId, nOrder, tName, tEngName, "
                                "nPersonalNumber, tPost, dStartDate, nSalaryScale, nDays) VALUES "
                                "(1, 1, 'hl/', 'Hari', 1001, ?, '2073.04.01', 30000, 30)"),
                 {kPost});
    db().execute(QStringLiteral("INSERT INTO tbl_SalaryRecord (pfnumber, distyear, distmonth, "
                                "grade, rationday) VALUES ('1001', '2073', '03', ?, 30)"),
                 {old});
    // The register is shown as a child of the MDI area set on the registry, inside a shown main
    // window.
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    WindowRegistry::setMdiArea(area);
    main.resize(1400, 950);
    main.show();
    auto* reg = WindowRegistry::show<frmPersonalSalaryCriteria>();
    // Selects the staff record, then sets the promotion month and day boxes that the calculator
    // reads.
    clickCell(reg->findChild<FlexGrid*>(QStringLiteral("MSFlexGrid1")), 1, 3);
    reg->setText(StaffField::StartMonth, month);
    reg->setText(StaffField::StartDay, day);

    reg->findChild<QPushButton*>(QStringLiteral("cmdNewGradeCalculator"))->click();
    frmNewGradeCalculator* calc = WindowRegistry::loaded<frmNewGradeCalculator>();
    QVERIFY(calc && calc->isVisible());
    QCOMPARE(calc->txtOldGrade->text(), old);
    QCOMPARE(calc->txtNewGrade->text(), QStringLiteral("1000"));
    // The label shows the old amount, the division sign U+00F7 and the rate.
    QCOMPARE(calc->lblCalculation->text(), old + QChar(0x00F7) + QStringLiteral("1000"));
    QCOMPARE(calc->txtGradeF->text(), quotient);
    press(calc->cmdThikCha);
    // Month 04 with a day of 15 or less adds a step and prompts once.
    const bool promoted = month == QLatin1String("04") && day.toInt() <= 15;
    QCOMPARE(e.prompts.messages(),
             promoted ? QStringList{"Need to add one more grade due to new grade addition"}
                      : QStringList());
    QCOMPARE(reg->text(StaffField::NewGrade), grade);
    QCOMPARE(reg->text(StaffField::GradeCount), count);
    // Confirming writes the grade and count into the register's boxes and unloads the calculator.
    QVERIFY(!WindowRegistry::isLoaded<frmNewGradeCalculator>());
}

void TestPayScaleWindows::newGradeCalculatorOnTypedAmount() {
    Env e;
    // A record of its own, without a stored Ashar 2073, and a post rated 0.
    struct Fields : NewGradeFields {
        QString grade, count;
        QString personalNo() const override { return QStringLiteral("77"); }
        QString post() const override { return postText; }
        QString promotionMonth() const override { return QStringLiteral("04"); }
        QString promotionDay() const override { return QString(); }
        void takeGrade(const QString& g, const QString& c) override {
            grade = g;
            count = c;
        }
        QString postText = QStringLiteral("vf=x=");
    } fields;
    // The calculator reads and writes through fields instead of the register, until the source is
    // reset to empty at the end.
    frmNewGradeCalculator::setFieldsSource([&fields] { return &fields; });
    // A rate of 0 makes the quotient and the final amount 0, whatever is typed.
    db().execute(QStringLiteral("UPDATE tbl_GradeScale SET nGradeScale = 0 WHERE tPost = ?"),
                 {QStringLiteral("vf=x=")});
    frmNewGradeCalculator* calc = WindowRegistry::show<frmNewGradeCalculator>();
    // No salary record exists for personal number 77, so the old grade box starts empty.
    QCOMPARE(calc->txtOldGrade->text(), QString());
    type(calc->txtOldGrade, QStringLiteral("3500"));
    QCOMPARE(calc->txtGradeF->text(), QStringLiteral("0"));
    QCOMPARE(calc->txtGradeFinal->text(), QStringLiteral("0"));
    // An empty promotion day in Shrawan counts as day 0: one more step.
    press(calc->cmdThikCha);
    QCOMPARE(fields.grade, QStringLiteral("0"));
    QCOMPARE(fields.count, QStringLiteral("1"));
    frmNewGradeCalculator::setFieldsSource({});
}

void TestPayScaleWindows::gradeAlertSearchAndDoubleClick() {
    Env e;
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    WindowRegistry::setMdiArea(area);
    main.show();
    // Two staff records, Gita and Hari, for the register to find when the alert is double-clicked.
    db().execute(QStringLiteral("INSERT INTO tbl_StaffInformation (nId, nOrder, tName, tEngName) "
                                "VALUES (1, 1, 'gfd', 'Gita'), (2, 2, 'gfd', 'Hari')"));
    auto* reg = WindowRegistry::show<frmPersonalSalaryCriteria>();

    frmGradeAchieverAlert* w = WindowRegistry::show<frmGradeAchieverAlert>();
    QCOMPARE(w->windowTitle(), QStringLiteral("Grade Thapieko Message"));
    QCOMPARE(w->MSFlexGrid1->cols(), 7);
    QCOMPARE(w->MSFlexGrid2->cols(), 6);
    QCOMPARE(w->MSFlexGrid1->textMatrix(0, 5), QStringLiteral("c+u|]hL gfd"));
    // Only the first grid is shown at first.
    QVERIFY(w->MSFlexGrid1->isVisible() && !w->MSFlexGrid2->isVisible());
    // Three names are written into column 5 of rows 1 to 3 for the search to match.
    w->MSFlexGrid1->setRows(4);
    const QStringList names{"Ram Bahadur", "Hari", "Harish"};
    for (int r = 1; r <= 3; ++r)
        w->MSFlexGrid1->setTextMatrix(r, 5, names.at(r - 1));

    // Matching ignores case and starts from the beginning of the name: HARIS finds Harish on row
    // 3, and the selection spans columns 0 to 6.
    type(w->txtFind, QStringLiteral("HARIS"));
    QCOMPARE(w->MSFlexGrid1->row(), 3);
    QCOMPARE(w->MSFlexGrid1->col(), 0);
    QCOMPARE(w->MSFlexGrid1->colSel(), 6);
    // With a trailing blank only a name equal to the trimmed text matches.
    type(w->txtFind, QStringLiteral("hari "));
    QCOMPARE(w->MSFlexGrid1->row(), 2);
    type(w->txtFind, QStringLiteral("ram"));
    QCOMPARE(w->MSFlexGrid1->row(), 1);
    // With no match, the previously selected row stays selected.
    type(w->txtFind, QStringLiteral("nobody"));
    QCOMPARE(w->MSFlexGrid1->row(), 1);

    // Double-clicking row 2 puts its name, Hari, into the register's English search box, which
    // selects Hari's record on the register's row 2.
    doubleClickCell(w->MSFlexGrid1, 2, 1);
    QCOMPARE(reg->findChild<QLineEdit*>(QStringLiteral("txtFindEng"))->text(),
             QStringLiteral("Hari"));
    QCOMPARE(reg->findChild<FlexGrid*>(QStringLiteral("MSFlexGrid1"))->row(), 2);

    // The register's exit takes the list with it.
    press(reg->findChild<XPButton*>(QStringLiteral("cmdExit")));
    QVERIFY(!WindowRegistry::isLoaded<frmPersonalSalaryCriteria>());
    QVERIFY(!WindowRegistry::isLoaded<frmGradeAchieverAlert>());
}

// Which box typedValuesRefused fills. It is declared as a metatype so QtTest can hold it in a data
// column.
enum class PayBox { Scale, RaisePercent, RaiseAmount, GradeRate, GradeCount };
Q_DECLARE_METATYPE(PayBox)

// A grade rate at the limit is listed back as typed and taken again.
void TestPayScaleWindows::gradeRateAtTheLimitChangesAgain() {
    Env e;
    db().execute(QStringLiteral("DELETE FROM tbl_GradeScale"));
    db().execute(QStringLiteral(
                     "INSERT INTO tbl_GradeScale (tPost, nGradeScale, nGradeMax) VALUES (?, ?, ?)"),
                 {QStringLiteral("vf=x="), 711, 15});
    frmGradeFix* w = WindowRegistry::show<frmGradeFix>();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // The first round types the limit. The second takes it back from the list into the box and
    // changes again, showing the listed text is accepted unchanged.
    for (int round = 0; round < 2; ++round) {
        w = WindowRegistry::show<frmGradeFix>();
        clickCell(w->MSFlexGrid1, 1, 1);
        if (round == 0)
            type(w->txGradeScale, QStringLiteral("9999999999.99"));
        QCOMPARE(w->txGradeScale->text(), QStringLiteral("9999999999.99"));
        w->cmdChange->click();
        QCOMPARE(e.prompts.messages(), QStringList{"Successful"});
        e.prompts.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = WindowRegistry::loaded<frmGradeFix>();
        QCOMPARE(gridColumn(w->MSFlexGrid1, 2), QStringList{"9999999999.99"});
    }
    QCOMPARE(storedColumn(QStringLiteral("SELECT nGradeScale FROM tbl_GradeScale")),
             QStringList{"9999999999.99"});
}

void TestPayScaleWindows::typedValuesRefused_data() {
    QTest::addColumn<PayBox>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // Each row is a value the tables cannot hold: a negative, text, a number out of double range,
    // an amount above 9,999,999,999.99, a percentage above 100, or a grade count with a fraction.
    QTest::newRow("scale in letters") << PayBox::Scale << "abc"
                                      << "The salary scale must be a number of 0 or more: \"abc\".";
    QTest::newRow("scale below 0") << PayBox::Scale << "-5"
                                   << "The salary scale must be a number of 0 or more: \"-5\".";
    QTest::newRow("scale 1e999") << PayBox::Scale << "1e999"
                                 << "The salary scale must be a number of 0 or more: \"1e999\".";
    // RaisePercent and RaiseAmount both type into txtIncrement; the choice in cmbSelect decides
    // which limit applies.
    QTest::newRow("raise by 150 percent")
        << PayBox::RaisePercent << "150"
        << "The percentage to change by must be a number from 0 to 100: \"150\".";
    QTest::newRow("raise by letters")
        << PayBox::RaiseAmount << "ten"
        << "The amount to change by must be a number of 0 or more: \"ten\".";
    QTest::newRow("raise by 1e999")
        << PayBox::RaiseAmount << "1e999"
        << "The amount to change by must be a number of 0 or more: \"1e999\".";
    QTest::newRow("grade rate below 0")
        << PayBox::GradeRate << "-711"
        << "The grade rate must be a number of 0 or more: \"-711\".";
    QTest::newRow("grade rate past the limit")
        << PayBox::GradeRate << "10000000000"
        << "The grade rate must not be more than 9,999,999,999.99: \"10000000000\".";
    QTest::newRow("scale past the limit")
        << PayBox::Scale << "9999999999.991"
        << "The salary scale must not be more than 9,999,999,999.99: \"9999999999.991\".";
    QTest::newRow("grade count with a fraction")
        << PayBox::GradeCount << "2.5"
        << "The highest grade count must be a whole number of 0 or more: \"2.5\".";
    QTest::newRow("grade count 1e999")
        << PayBox::GradeCount << "1e999"
        << "The highest grade count must be a whole number of 0 or more: \"1e999\".";
}

// A value the tables cannot hold names its box, which keeps the focus; no row
// changes and the window is not reopened.
void TestPayScaleWindows::typedValuesRefused() {
    QFETCH(PayBox, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Env e;
    setScales({{QStringLiteral("vf=x="), 20000}, {QStringLiteral("vf=h"), 25270}});
    const QString grades = QStringLiteral("SELECT tPost || '|' || nGradeScale || '|' || "
                                          "ifnull(nGradeMax, '') FROM tbl_GradeScale ORDER BY nId");
    const QStringList gradesBefore = storedColumn(grades);
    QWidget* window = nullptr;
    QLineEdit* typedBox = nullptr;
    // Grade boxes are tried in frmGradeFix and the others in frmTalabScaleFix, each after choosing
    // the first row.
    if (box == PayBox::GradeRate || box == PayBox::GradeCount) {
        auto* w = WindowRegistry::show<frmGradeFix>();
        clickCell(w->MSFlexGrid1, 1, 1);
        typedBox = box == PayBox::GradeRate ? w->txGradeScale : w->txtMaxGrade;
        type(typedBox, typed);
        w->cmdChange->click();
        window = w;
    } else {
        auto* w = WindowRegistry::show<frmTalabScaleFix>();
        clickCell(w->MSFlexGrid1, 1, 1);
        if (box == PayBox::Scale) {
            typedBox = w->txtSalaryScale;
            type(typedBox, typed);
            press(w->cmdChange);
        } else {
            // Index 0 is percentage and 1 is amount; both are tried with the raise button.
            w->cmbSelect->setCurrentIndex(box == PayBox::RaisePercent ? 0 : 1);
            typedBox = w->txtIncrement;
            type(typedBox, typed);
            press(w->cmdIncrement);
        }
        window = w;
    }
    QCOMPARE(e.prompts.messages(), QStringList{message});
    QCOMPARE(window->focusWidget(), typedBox);
    QCOMPARE(typedBox->selectedText(), typed);
    // The window loaded is still the same one, not a reopened one.
    QVERIFY(WindowRegistry::loaded<frmTalabScaleFix>() == window ||
            WindowRegistry::loaded<frmGradeFix>() == window);
    QCOMPARE(storedScales(), (QStringList{"20000", "25270"}));
    // Grade rows are compared with a null count shown as empty, so no row changed.
    QCOMPARE(storedColumn(grades), gradesBefore);
}

// The calculator writes into the register's boxes only amounts they can store.
void TestPayScaleWindows::newGradeCalculatorRefusesWhatTheRegisterCannotStore() {
    Env e;
    struct Fields : NewGradeFields {
        QString grade, count;
        QString personalNo() const override { return QStringLiteral("77"); }
        QString post() const override { return QStringLiteral("vf=x="); }
        QString promotionMonth() const override { return QStringLiteral("03"); }
        QString promotionDay() const override { return QStringLiteral("10"); }
        void takeGrade(const QString& g, const QString& c) override {
            grade = g;
            count = c;
        }
    } fields;
    frmNewGradeCalculator::setFieldsSource([&fields] { return &fields; });
    frmNewGradeCalculator* calc = WindowRegistry::show<frmNewGradeCalculator>();
    // The first press is refused on the old amount. The second, with a valid old amount, is
    // refused on the negative final amount.
    type(calc->txtOldGrade, QStringLiteral("35x"));
    press(calc->cmdThikCha);
    type(calc->txtOldGrade, QStringLiteral("3500"));
    type(calc->txtGradeFinal, QStringLiteral("-4000"));
    press(calc->cmdThikCha);
    QCOMPARE(e.prompts.messages(),
             (QStringList{"The old grade amount must be a number of 0 or more: \"35x\".",
                          "The new grade amount must be a number of 0 or more: \"-4000\"."}));
    // The focus is left on the last refused box, and the calculator stays loaded. takeGrade is
    // never called, so both strings stay null.
    QCOMPARE(calc->focusWidget(), calc->txtGradeFinal);
    QVERIFY(WindowRegistry::isLoaded<frmNewGradeCalculator>());
    QVERIFY(fields.grade.isNull() && fields.count.isNull());
    frmNewGradeCalculator::setFieldsSource({});
}

QTEST_MAIN(TestPayScaleWindows)
#include "tst_payscalewindows.moc"
