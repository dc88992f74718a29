/*
 * GUI tests for the three loan-statement windows, each opened from the toolbar through a fresh
 * Fixture whose prompts and opener record what the windows do. headerBankPicks checks how the
 * shared header fills the bank code from the stored default or from the bank picked. headerSearch
 * checks that typing in the search box moves the grid row on one window only.
 * loanStatementsFetchAndExport fetches the qualifying staff into each grid, checks their cells,
 * and exports them, with each export counted in f.opener.opened. It then clears every staff row's
 * loan fields and refetches, which leaves one blank row.
 */
#include "WelfareWindowFixture.h"

#include "controls/XPButton.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FlexGrid.h"
#include "welfare/ui/WelfareHeader.h"
#include "welfare/ui/frmBisheshRin.h"
#include "welfare/ui/frmHomeLoan.h"
#include "welfare/ui/frmKalyanKatti.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace WelfareWindowFixture;

class tst_LoanWindows : public QObject {
    Q_OBJECT
private slots:
    void headerBankPicks();
    void headerSearch();
    void loanStatementsFetchAndExport();
};

// On the welfare-loan window the stored default fills the code box, which stays read-only, until a
// bank pick writes its own code. The special-loan window shows no code at first, and its index 1
// gives "2" where the welfare-loan window gives "N".
void tst_LoanWindows::headerBankPicks() {
    Fixture f;
    // The stored code shows on the welfare-loan window until a bank is picked.
    db().execute(
        QStringLiteral("UPDATE tbl_DefaultValue SET MANVALUE = '2' WHERE SIRSHAK = 'BANKCODE'"));
    auto* k = f.openFromToolbar<frmKalyanKatti>(8);
    QCOMPARE(k->header()->txtBankCode()->text(), QStringLiteral("2"));
    QVERIFY(k->header()->txtBankCode()->isReadOnly());
    k->header()->cmbBankName()->setCurrentIndex(0);
    QCOMPARE(k->header()->txtBankCode()->text(), QStringLiteral("R"));
    k->header()->cmbBankName()->setCurrentIndex(1);
    QCOMPARE(k->header()->txtBankCode()->text(), QStringLiteral("N"));
    // The special-loan window restores nothing.
    auto* s = f.openFromToolbar<frmBisheshRin>(9);
    QCOMPARE(s->header()->txtBankCode()->text(), QString());
    QCOMPARE(s->header()->txt_Year()->text(), QStringLiteral("2075"));
    s->header()->cmbBankName()->setCurrentIndex(1);
    QCOMPARE(s->header()->txtBankCode()->text(), QStringLiteral("2"));
}

void tst_LoanWindows::headerSearch() {
    Fixture f;
    addSearchStaff();
    auto* w = f.openFromToolbar<frmKalyanKatti>(8);
    click(w, "cmdjGetEmp");
    checkHeaderSearch(w->MSFlexGrid1(), w->header()->txtFind());
    // Failures inside checkHeaderSearch do not return from this function, so the test stops here
    // rather than carry on from a failed state.
    if (QTest::currentTestFailed())
        return;

    // The special-loan window's search box searches nothing.
    auto* s = f.openFromToolbar<frmBisheshRin>(9);
    click(s, "cmdjGetEmp");
    // The row is set first so that an unmoved cursor can be told apart after the name is typed.
    s->MSFlexGrid1()->setRow(1);
    s->header()->txtFind()->setText(QStringLiteral("Employee 3"));
    QCOMPARE(s->MSFlexGrid1()->row(), 1);
}

void tst_LoanWindows::loanStatementsFetchAndExport() {
    Fixture f;
    addStaff(1);
    // Staff 2 has all three loan fields zeroed and qualifies for none, so each grid holds a header
    // and staff 1 and 3, and row 2 carries staff 3 with serial "2".
    addStaff(2, {{"nKalyanKista", 0}, {"tSpecialKalyanLoan", "0"}, {"homeloanbookno", "0"}});
    addStaff(3);
    auto* k = f.openFromToolbar<frmKalyanKatti>(8);
    auto* s = f.openFromToolbar<frmBisheshRin>(9);
    auto* h = f.openFromToolbar<frmHomeLoan>(10);
    QCOMPARE(k->windowTitle(), QStringLiteral("Kalyan Katti"));
    QCOMPARE(s->windowTitle(), QStringLiteral("Bishesh Rin"));
    QCOMPARE(h->windowTitle(), QStringLiteral("Home Loan"));
    // Before the fetch the special-loan grid has 8 columns and a hidden XPButton1; after the fetch
    // every grid has 7.
    QCOMPARE(s->MSFlexGrid1()->cols(), 8);
    QVERIFY(!control<XPButton>(s, "XPButton1")->isVisible());
    // The home loan's period needs its month.
    h->header()->cmbEngMonth()->setCurrentIndex(3);

    // The special-loan grid puts the amount and the code one column left of the other two, and
    // each window shows its own amount for staff 3.
    const struct {
        LoanStatementWindow* window;
        int amountCol;
        QString secondAmount;
        int codeCol;
    } cases[] = {{k, 5, "300.00", 6}, {s, 4, "600.00", 5}, {h, 5, "900.00", 6}};
    for (const auto& c : cases) {
        click(c.window, "cmdjGetEmp");
        FlexGrid* g = c.window->MSFlexGrid1();
        QCOMPARE(g->cols(), 7);
        QCOMPARE(g->rows(), 3);
        QCOMPARE(g->textMatrix(2, 0), QStringLiteral("2"));
        QCOMPARE(g->textMatrix(2, 3), QStringLiteral("Employee 3"));
        QCOMPARE(g->textMatrix(2, c.amountCol), c.secondAmount);
        // The code number is text, aligned as text.
        QCOMPARE(g->textMatrix(2, c.codeCol), QStringLiteral("003"));
        QVERIFY(shownAlignment(g, 2, c.codeCol) & Qt::AlignLeft);
        click(c.window, "cmdPreview");
    }
    // The messages are joined into the failure text so that an unexpected prompt is printed.
    QVERIFY2(f.prompts.messages().isEmpty(), qPrintable(f.prompts.messages().join('\n')));
    QCOMPARE(f.opener.opened.size(), 3);
    // Called directly rather than clicked; it adds a fourth opened export to the three previews.
    s->XPButton1_Click();
    QCOMPARE(f.opener.opened.size(), 4);

    // Nobody qualifies any more: no row of the earlier fetch is left.
    db().execute(QStringLiteral("UPDATE tbl_StaffInformation SET nKalyanKista = 0, "
                                "tSpecialKalyanLoan = '', homeloanbookno = '0'"));
    // Each element is cast to the base type so the braced list has one element type.
    for (LoanStatementWindow* w :
         {static_cast<LoanStatementWindow*>(k), static_cast<LoanStatementWindow*>(s),
          static_cast<LoanStatementWindow*>(h)}) {
        click(w, "cmdjGetEmp");
        // An empty fetch leaves one blank body row, not zero rows, so stale text from the earlier
        // fetch would show in row 1.
        QCOMPARE(w->MSFlexGrid1()->rows(), 2);
        for (int c = 0; c < w->MSFlexGrid1()->cols(); ++c)
            QCOMPARE(w->MSFlexGrid1()->textMatrix(1, c), QString());
    }
}

QTEST_MAIN(tst_LoanWindows)
#include "tst_loanwindows.moc"
