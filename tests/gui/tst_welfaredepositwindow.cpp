/*
 * Exercises the welfare deposit window and the home loan window's export through the shared
 * welfare fixture: fetching staff into the grid, marking rows, previewing to a workbook, and
 * refusing header or deposit values the program cannot use. Each test builds a Fixture, adds staff
 * with addStaff, opens the window from the registry, a menu or the toolbar, fills the header and
 * presses buttons by name. The fixture's prompts record every message and its opener records each
 * file handed on for viewing, so refusals and exports are checked without dialogs. The data-driven
 * tests feed one bad value per row and expect a single message naming it with the focus on the
 * offending box.
 */
#include "WelfareWindowFixture.h"

#include "controls/XPButton.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FieldChain.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "welfare/DepositList.h"
#include "welfare/ui/WelfareHeader.h"
#include "welfare/ui/frmHomeLoan.h"
#include "welfare/ui/frmKalyanContribution.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace WelfareWindowFixture;

namespace {

const int Sawan = 3; // index of ";fpg" in the month list

// Sets the month, office code and first bank, the header values a fetch needs; without the month a
// fetch refuses with "Please enter valid month".
void fillDepositHeader(frmKalyanContribution* w) {
    WelfareHeader* h = w->header();
    h->cmbEngMonth()->setCurrentIndex(Sawan);
    h->txtKaryalayaCode()->setText(QStringLiteral("27-301"));
    h->cmbBankName()->setCurrentIndex(0);
}

bool marked(frmKalyanContribution* w, int row) {
    const FlexGrid* g = w->MSFlexGrid1();
    // A row counts as marked when its first cell shows the same pixmap as the window's checked
    // picture, compared by cache key.
    const bool picture = g->cellPicture(row, 0).cacheKey() == w->checkedPicture().cacheKey();
    const bool text = g->textMatrix(row, 6) == QLatin1String("1");
    // The picture and the text "1" in column 6 must agree; qFatal is used because QVERIFY cannot
    // return a bool, and it ends the whole run.
    if (picture != text)
        qFatal("picture and mark text disagree in row %d", row);
    return picture;
}

} // namespace

class tst_WelfareDepositWindow : public QObject {
    Q_OBJECT
private slots:
    void depositFetchMarksAndExports();
    void depositRefusalsAndStaleRow();
    void depositRefreshReopens();
    void headerBankPicks();
    void headerDateBoxesAdvance();
    void headerSearch();
    void depositRefusesTypedValues_data();
    void depositRefusesTypedValues();
    void homeLoanExportRefusesHeader_data();
    void homeLoanExportRefusesHeader();
};

namespace {

QStringList exported(const Fixture& f) {
    // The files written to the exports folder under the environment's directory.
    return QDir(QDir(f.env.dir()).filePath("exports")).entryList(QDir::Files);
}

} // namespace

void tst_WelfareDepositWindow::depositFetchMarksAndExports() {
    Fixture f;
    for (int id = 1; id <= 3; ++id)
        addStaff(id, id == 2 ? QVariantMap{{"tSanketNo", QStringLiteral("KA-2")}} : QVariantMap{});
    auto* w = f.openFromMenu<frmKalyanContribution>("mnucontributiondeposit");
    QCOMPARE(w->windowTitle(), QStringLiteral("Kalyan Deposit"));
    FlexGrid* g = w->MSFlexGrid1();
    QCOMPARE(g->cols(), 9);
    QCOMPARE(g->textMatrix(0, 5), QStringLiteral("Deducted Amount"));
    QCOMPARE(control<QLineEdit>(w, "txtDepositedAmtPerPerson")->text(), QStringLiteral("500"));

    fillDepositHeader(w);
    click(w, "cmdjGetEmp");
    QVERIFY(f.prompts.messages().isEmpty());
    // A heading row plus the three employees.
    QCOMPARE(g->rows(), 4);
    QCOMPARE(g->textMatrix(2, 4), QStringLiteral("Employee 2"));
    QCOMPARE(g->textMatrix(3, 1), QStringLiteral("3"));
    for (int r = 1; r <= 3; ++r)
        QVERIFY(marked(w, r));
    // Code numbers are text: digits or letters, they align alike.
    QCOMPARE(g->textMatrix(2, DepositList::ColSanketNo), QStringLiteral("KA-2"));
    for (int r = 1; r <= 3; ++r)
        QVERIFY(shownAlignment(g, r, DepositList::ColSanketNo) & Qt::AlignLeft);

    // A click in the mark column toggles; elsewhere it changes nothing.
    g->setRow(2);
    g->setCol(0);
    // With column 0 current, each click toggles row 2's mark.
    w->MSFlexGrid1_Click();
    QVERIFY(!marked(w, 2));
    w->MSFlexGrid1_Click();
    QVERIFY(marked(w, 2));
    // With column 3 current, the click leaves the mark alone.
    g->setCol(3);
    w->MSFlexGrid1_Click();
    QVERIFY(marked(w, 2));
    // The pictures beside the search change the current row.
    g->setRow(3);
    // The checked picture clears the current row's mark and the unchecked picture sets it.
    w->picChecked_Click();
    QVERIFY(!marked(w, 3));
    w->picUnchecked_Click();
    QVERIFY(marked(w, 3));

    auto* all = control<QCheckBox>(w, "chkAll");
    // Clearing or setting chkAll changes every row's mark at once.
    all->setChecked(false);
    for (int r = 1; r <= 3; ++r)
        QVERIFY(!marked(w, r));
    all->setChecked(true);
    for (int r = 1; r <= 3; ++r)
        QVERIFY(marked(w, r));
    all->setChecked(false);
    click(w, "cmdjGetEmp"); // a new fetch marks everybody
    for (int r = 1; r <= 3; ++r)
        QVERIFY(marked(w, r));

    click(w, "cmdPreview");
    QVERIFY2(f.prompts.messages().isEmpty(), qPrintable(f.prompts.messages().join('\n')));
    // The preview writes one workbook with the .xlsx extension and hands it to the opener.
    QCOMPARE(f.opener.opened.size(), 1);
    QVERIFY(f.opener.opened[0].endsWith(QLatin1String(".xlsx")));
}

void tst_WelfareDepositWindow::depositRefusalsAndStaleRow() {
    Fixture f;
    addStaff(1);
    auto* w = WindowRegistry::show<frmKalyanContribution>();
    FlexGrid* g = w->MSFlexGrid1();
    click(w, "cmdjGetEmp");
    // Fetching before the header is filled is refused by month.
    QCOMPARE(f.prompts.messages(), QStringList{"Please enter valid month"});

    fillDepositHeader(w);
    click(w, "cmdjGetEmp");
    QCOMPARE(g->textMatrix(1, 4), QStringLiteral("Employee 1"));

    // Nobody left to list: the one data row is empty, picture and all.
    db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET skaj = '2'"));
    click(w, "cmdjGetEmp");
    // The grid keeps one blank data row, with no picture in its mark cell.
    QCOMPARE(g->rows(), 2);
    for (int c = 0; c < g->cols(); ++c)
        QCOMPARE(g->textMatrix(1, c), QString());
    QVERIFY(g->cellPicture(1, 0).isNull());

    // The computer-code refusal also leaves no earlier employee shown.
    db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET skaj = '0'"));
    click(w, "cmdjGetEmp");
    QCOMPARE(g->textMatrix(1, 4), QStringLiteral("Employee 1"));
    // Employee 2 has computer code 0, which makes the fetch refuse by name.
    addStaff(2, {{"Computer_Code", 0}});
    f.prompts.clear();
    click(w, "cmdjGetEmp");
    QCOMPARE(f.prompts.messages(), QStringList{"PLEASE ENTER COMPUTER CODE FOR EMPLOYEE 2."});
    // After that refusal the grid no longer shows employee 1 from the earlier fetch.
    QCOMPARE(g->textMatrix(1, 4), QString());
}

void tst_WelfareDepositWindow::depositRefreshReopens() {
    Fixture f;
    addStaff(1);
    auto* w = WindowRegistry::show<frmKalyanContribution>();
    fillDepositHeader(w);
    control<QLineEdit>(w, "txtDepositedAmtPerPerson")->setText(QStringLiteral("650"));
    w->header()->txtVoucherNo()->setText(QStringLiteral("V-9"));
    click(w, "cmdjGetEmp");
    QPointer<frmKalyanContribution> old(w);
    // XPButton1 replaces the window; flush lets the old one be deleted, and the registry then
    // holds a new one.
    click(w, "XPButton1");
    flush();
    QVERIFY(old.isNull());
    auto* again = WindowRegistry::loaded<frmKalyanContribution>();
    QVERIFY(again);
    // The new window keeps the typed amount 650 and voucher V-9, has bank code 1 with no bank
    // picked, and an empty grid.
    QCOMPARE(control<QLineEdit>(again, "txtDepositedAmtPerPerson")->text(), QStringLiteral("650"));
    QCOMPARE(again->header()->txtVoucherNo()->text(), QStringLiteral("V-9"));
    QCOMPARE(again->header()->txtBankCode()->text(), QStringLiteral("1"));
    QCOMPARE(again->header()->cmbBankName()->currentIndex(), -1);
    QCOMPARE(again->MSFlexGrid1()->textMatrix(1, 4), QString());
}

void tst_WelfareDepositWindow::headerBankPicks() {
    Fixture f;
    auto* d = WindowRegistry::show<frmKalyanContribution>();
    WelfareHeader* h = d->header();
    QCOMPARE(h->txtBankCode()->text(), QString()); // the database holds an empty code
    QCOMPARE(h->lblAcNo()->text(), QString());
    // Picking the second bank fills its code 2 and its account number label.
    h->cmbBankName()->setCurrentIndex(1);
    QCOMPARE(h->txtBankCode()->text(), QStringLiteral("2"));
    QCOMPARE(h->lblAcNo()->text(), QStringLiteral("Current A/C No: 333-444"));
    h->cmbBankName()->setCurrentIndex(0);
    QCOMPARE(h->txtBankCode()->text(), QStringLiteral("1"));
    QCOMPARE(h->lblAcNo()->text(), QStringLiteral("Current A/C No: 111-222"));
}

void tst_WelfareDepositWindow::headerDateBoxesAdvance() {
    Fixture f;
    auto* w = f.openFromMenu<frmKalyanContribution>("mnucontributiondeposit");
    WelfareHeader* h = w->header();
    QLineEdit* year = h->txtStartDate(0);
    QLineEdit* month = h->txtStartDate(1);
    QLineEdit* day = h->txtStartDate(2);
    year->setFocus();
    // Three year characters keep the focus in the year box, which shows the focus colour.
    QTest::keyClicks(year, QStringLiteral("207"));
    QCOMPARE(QApplication::focusWidget(), year);
    QCOMPARE(FieldChain::backColour(year), FieldChain::focusColour());
    // The fourth character moves the focus to the month box and returns the year box to the window
    // background.
    QTest::keyClicks(year, QStringLiteral("9"));
    QCOMPARE(QApplication::focusWidget(), month);
    QCOMPARE(FieldChain::backColour(year), FieldChain::windowBackground());
    // Enter moves on whatever the box holds, letters included.
    QTest::keyClicks(month, QStringLiteral("a"));
    QTest::keyClick(month, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), day);
    QCOMPARE(month->text(), QStringLiteral("a"));
    // The day's second character moves to the fetch button without fetching.
    QTest::keyClicks(day, QStringLiteral("15"));
    QCOMPARE(QApplication::focusWidget(), h->cmdjGetEmp());
    QCOMPARE(w->MSFlexGrid1()->textMatrix(1, 4), QString());
    QVERIFY(f.prompts.messages().isEmpty());
    // Deleting one year character and typing it again moves on again.
    year->setFocus();
    // end(false) puts the cursor at the end without selecting, so Backspace removes one character
    // and leaves three.
    year->end(false);
    QTest::keyClick(year, Qt::Key_Backspace);
    QCOMPARE(QApplication::focusWidget(), year);
    QTest::keyClicks(year, QStringLiteral("9"));
    QCOMPARE(QApplication::focusWidget(), month);
    // Enter in an empty box moves on too.
    day->clear();
    month->setFocus();
    month->clear();
    QTest::keyClick(month, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), day);
}

void tst_WelfareDepositWindow::headerSearch() {
    Fixture f;
    addSearchStaff();
    auto* w = f.openFromMenu<frmKalyanContribution>("mnucontributiondeposit");
    fillDepositHeader(w);
    click(w, "cmdjGetEmp");
    checkHeaderSearch(w->MSFlexGrid1(), w->header()->txtFind());
}

void tst_WelfareDepositWindow::depositRefusesTypedValues_data() {
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString amount = QStringLiteral("The deposit amount must be a number of 0 or more");
    const QString sanctioned =
        QStringLiteral("The count of sanctioned posts must be a whole number of 0 or more: ");
    const QString vacant =
        QStringLiteral("The count of vacant posts must be a whole number of 0 or more: ");
    // 1e999 is beyond the range of a double, so it is refused rather than read as an amount.
    QTest::newRow("amount: overflow") << "txtDepositedAmtPerPerson"
                                      << "1e999" << amount + ": \"1e999\".";
    QTest::newRow("amount: negative") << "txtDepositedAmtPerPerson"
                                      << "-50" << amount + ": \"-50\".";
    QTest::newRow("amount: letters") << "txtDepositedAmtPerPerson"
                                     << "abc" << amount + ": \"abc\".";
    // Blanks alone get the empty-box ending instead of a quoted value.
    QTest::newRow("amount: blanks") << "txtDepositedAmtPerPerson"
                                    << "   " << amount + "; the box is empty.";
    QTest::newRow("sanctioned: negative") << "txtDarbandiSankhya"
                                          << "-3" << sanctioned + "\"-3\".";
    QTest::newRow("sanctioned: letters") << "txtDarbandiSankhya"
                                         << "abc" << sanctioned + "\"abc\".";
    QTest::newRow("vacant: overflow") << "txtKhaliSankhya"
                                      << "1e999" << vacant + "\"1e999\".";
    // Counts of posts need whole numbers, so 4.5 is refused even though it is a number of 0 or
    // more.
    QTest::newRow("vacant: a fraction") << "txtKhaliSankhya"
                                        << "4.5" << vacant + "\"4.5\".";
}

// A deposit box the program cannot use is refused by name with the focus on
// it: nobody is marked a contributor, no setting changes, nothing is listed.
void tst_WelfareDepositWindow::depositRefusesTypedValues() {
    QFETCH(QString, boxName);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Fixture f;
    // Both start with nContribution 0, so any mark stored by the refused fetch would show as a
    // count above 0.
    addStaff(1, {{"nContribution", 0}});
    addStaff(2, {{"nContribution", 0}});
    auto* w = f.openFromMenu<frmKalyanContribution>("mnucontributiondeposit");
    // Joins every default setting as name=value in name order, so any change to the table gives a
    // different string.
    const QString settings =
        QStringLiteral("SELECT group_concat(SIRSHAK || '=' || ifnull(MANVALUE, ''), ';') FROM "
                       "(SELECT * FROM tbl_DefaultValue ORDER BY SIRSHAK)");
    const QString before = db().scalar(settings).toString();
    fillDepositHeader(w);
    control<QLineEdit>(w, boxName)->setText(typed);
    click(w, "cmdjGetEmp");
    QCOMPARE(f.prompts.messages(), QStringList{message});
    QVERIFY(control<QLineEdit>(w, boxName)->hasFocus());
    QCOMPARE(
        db().scalar("SELECT count(*) FROM tbl_StaffInformation WHERE nContribution = 1").toInt(),
        0);
    QCOMPARE(db().scalar(settings).toString(), before);
    // Two rows mean the heading plus one blank data row: nobody was listed.
    QCOMPARE(w->MSFlexGrid1()->rows(), 2);
    QCOMPARE(w->MSFlexGrid1()->textMatrix(1, 4), QString());
    QVERIFY(exported(f).isEmpty());
}

void tst_WelfareDepositWindow::homeLoanExportRefusesHeader_data() {
    QTest::addColumn<QString>("year");
    QTest::addColumn<QStringList>("date");
    QTest::addColumn<int>("wrongBox"); // -1: the year box; 0 to 2: a part of the date
    QTest::addColumn<QString>("message");
    const QString date = QStringLiteral(
        "The deposit date must be a day of the Bikram Sambat calendar from 2000 to 2083: ");
    const QString year =
        QStringLiteral("The year must be a year of four digits from 2000 to 2083: ");
    // Both month 13 and day 45 are wrong, but the focus goes to the month, the first wrong part in
    // date order.
    QTest::newRow("no such month")
        << "2081" << QStringList{"2083", "13", "45"} << 1 << date + "\"2083/13/45\".";
    QTest::newRow("no such day") << "2081" << QStringList{"2081", "03", "32"} << 2
                                 << date + "\"2081/03/32\".";
    QTest::newRow("date's year") << "2081" << QStringList{"20x1", "03", "01"} << 0
                                 << date + "\"20x1/03/01\".";
    // The message joins the parts with slashes, so a missing month reads 2081//01.
    QTest::newRow("a part missing")
        << "2081" << QStringList{"2081", "", "01"} << 1 << date + "\"2081//01\".";
    QTest::newRow("year: exponent")
        << "1e99" << QStringList{"", "", ""} << -1 << year + "\"1e99\".";
    QTest::newRow("year: past the calendar")
        << "2090" << QStringList{"", "", ""} << -1 << year + "\"2090\".";
}

// The home loan's export reads the header's year and deposit date: one that
// the calendar does not hold is refused by name, and no workbook is written.
void tst_WelfareDepositWindow::homeLoanExportRefusesHeader() {
    QFETCH(QString, year);
    QFETCH(QStringList, date);
    QFETCH(int, wrongBox);
    QFETCH(QString, message);
    Fixture f;
    addStaff(1);
    // The home loan window is opened from the toolbar button at position 10.
    auto* w = f.openFromToolbar<frmHomeLoan>(10);
    WelfareHeader* h = w->header();
    // The fetch runs before the header's year and date are filled.
    click(w, "cmdjGetEmp");
    h->txt_Year()->setText(year);
    for (int i = 0; i < 3; ++i)
        h->txtStartDate(i)->setText(date.at(i));
    // No month: the period cannot be written.
    click(w, "cmdPreview");
    QCOMPARE(f.prompts.messages(), QStringList{"Please enter valid month"});
    f.prompts.clear();
    h->cmbEngMonth()->setCurrentIndex(Sawan);
    click(w, "cmdPreview");
    QCOMPARE(f.prompts.messages(), QStringList{message});
    // wrongBox -1 means the year box; otherwise it picks that part of the deposit date.
    QLineEdit* wrong = wrongBox < 0 ? h->txt_Year() : h->txtStartDate(wrongBox);
    QVERIFY(wrong->hasFocus());
    QVERIFY(f.opener.opened.isEmpty());
    QVERIFY(exported(f).isEmpty());
}

QTEST_MAIN(tst_WelfareDepositWindow)
#include "tst_welfaredepositwindow.moc"
