#include "WelfareWindowFixture.h"

#include "controls/XPButton.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FieldChain.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "welfare/DepositList.h"
#include "welfare/ui/WelfareHeader.h"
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

void fillDepositHeader(frmKalyanContribution* w) {
    WelfareHeader* h = w->header();
    h->cmbEngMonth()->setCurrentIndex(Sawan);
    h->txtKaryalayaCode()->setText(QStringLiteral("27-301"));
    h->cmbBankName()->setCurrentIndex(0);
}

bool marked(frmKalyanContribution* w, int row) {
    const FlexGrid* g = w->MSFlexGrid1();
    const bool picture = g->cellPicture(row, 0).cacheKey() == w->checkedPicture().cacheKey();
    const bool text = g->textMatrix(row, 6) == QLatin1String("1");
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
};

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
    w->MSFlexGrid1_Click();
    QVERIFY(!marked(w, 2));
    w->MSFlexGrid1_Click();
    QVERIFY(marked(w, 2));
    g->setCol(3);
    w->MSFlexGrid1_Click();
    QVERIFY(marked(w, 2));
    // The pictures beside the search change the current row.
    g->setRow(3);
    w->picChecked_Click();
    QVERIFY(!marked(w, 3));
    w->picUnchecked_Click();
    QVERIFY(marked(w, 3));

    auto* all = control<QCheckBox>(w, "chkAll");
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
    QCOMPARE(f.opener.opened.size(), 1);
    QVERIFY(f.opener.opened[0].endsWith(QLatin1String(".xlsx")));
}

void tst_WelfareDepositWindow::depositRefusalsAndStaleRow() {
    Fixture f;
    addStaff(1);
    auto* w = WindowRegistry::show<frmKalyanContribution>();
    FlexGrid* g = w->MSFlexGrid1();
    click(w, "cmdjGetEmp");
    QCOMPARE(f.prompts.messages(), QStringList{"Please enter valid month"});

    fillDepositHeader(w);
    click(w, "cmdjGetEmp");
    QCOMPARE(g->textMatrix(1, 4), QStringLiteral("Employee 1"));

    // Nobody left to list: the one data row is empty, picture and all.
    db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET skaj = '2'"));
    click(w, "cmdjGetEmp");
    QCOMPARE(g->rows(), 2);
    for (int c = 0; c < g->cols(); ++c)
        QCOMPARE(g->textMatrix(1, c), QString());
    QVERIFY(g->cellPicture(1, 0).isNull());

    // The computer-code refusal also leaves no earlier employee shown.
    db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET skaj = '0'"));
    click(w, "cmdjGetEmp");
    QCOMPARE(g->textMatrix(1, 4), QStringLiteral("Employee 1"));
    addStaff(2, {{"Computer_Code", 0}});
    f.prompts.clear();
    click(w, "cmdjGetEmp");
    QCOMPARE(f.prompts.messages(), QStringList{"PLEASE ENTER COMPUTER CODE FOR EMPLOYEE 2."});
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
    click(w, "XPButton1");
    flush();
    QVERIFY(old.isNull());
    auto* again = WindowRegistry::loaded<frmKalyanContribution>();
    QVERIFY(again);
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
    QTest::keyClicks(year, QStringLiteral("207"));
    QCOMPARE(QApplication::focusWidget(), year);
    QCOMPARE(FieldChain::backColour(year), FieldChain::focusColour());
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

QTEST_MAIN(tst_WelfareDepositWindow)
#include "tst_welfaredepositwindow.moc"
