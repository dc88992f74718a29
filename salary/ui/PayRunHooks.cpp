/*
 * Connects the salary window's buttons and grid events to the pay sheet handlers and the workbook
 * writers, each hook running inside guarded. Every export goes through
 * PaySheetHandlers::sheetToExport, which snapshots the grid and checks the fetched boxes before a
 * writer gets the snapshot. The receipt sheet also reads its print options at that point.
 */
#include "salary/ui/PayRunHooks.h"

#include "platform/GridSnapshot.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FetchedBoxes.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TypedInput.h"
#include "salary/PaySheet.h"
#include "salary/ui/PaySheetHandlers.h"
#include "salary/ui/frmTolvanemark.h"
#include "salary_export/PaymentList.h"
#include "salary_export/PrintOptions.h"
#include "salary_export/ReceiptSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace PayRunHooks {

namespace {

// The year box as the month's records and workbooks are found and titled by it.
QString yearOf(frmTolvanemark& form) {
    // The year box goes through TypedInput::year before its text is used; the text returned is the
    // box's text as typed.
    TypedInput::year(form.txt_Year(), QStringLiteral("the year"));
    return form.txt_Year()->text();
}

} // namespace

// ---- salary records and ration windows ----------------------------------------

void openReceipt(frmTolvanemark& form) {
    // yearOf runs inside the guarded call, so its check of the year is handled there like any
    // other failure of this handler.
    guarded(
        [&] { PaySheetHandlers::openReceipt(yearOf(form), form.cmbEngMonth()->currentText()); });
}

void openRationPayment(frmTolvanemark&) {
    // Nothing of the window is read; the opener takes no arguments.
    PaySheetHandlers::openRationPayment();
}

void searchGrid(frmTolvanemark& form, int column, const QString& text) {
    PaySheetHandlers::search(*form.MSFlexGrid1(), column, text);
}

void explainRation(frmTolvanemark& form) {
    // Only a double-click on the ration column goes further; other cells return before anything is
    // read.
    if (form.MSFlexGrid1()->col() != PaySheet::ColRation)
        return;
    guarded([&] {
        // The row is of the month fetched, whatever the boxes show now.
        const FetchedBoxes& fetched = form.fetchedBoxes();
        // After a fetch, the grid shows that month, so the texts the boxes held at fetch time are
        // passed. Before one, the current boxes are used and the year is checked.
        if (fetched.fetched())
            PaySheetHandlers::explainRation(*form.MSFlexGrid1(),
                                            fetched.fetchedText(form.txt_Year()),
                                            fetched.fetchedText(form.cmbEngMonth()));
        else
            PaySheetHandlers::explainRation(*form.MSFlexGrid1(), yearOf(form),
                                            form.cmbEngMonth()->currentText());
    });
}

// ---- pay sheet workbooks --------------------------------------------------------

namespace {

PrintOptions optionsOf(frmTolvanemark& form) {
    return PrintOptions::fromBoxes(
        [&](const QString& name) {
            // A box name the form does not hold reads as unticked instead of failing.
            const QCheckBox* box = form.checkBox(name);
            return box && box->isChecked();
        },
        yearOf(form), form.cmbEngMonth()->currentText());
}

// A workbook is of the month it names: after the year or month was changed,
// the sheet shown is another month's, and no workbook is written.
void exportReceipts(frmTolvanemark& form, ReceiptSheet::Layout layout) {
    guarded([&] {
        PrintOptions options;
        // optionsOf is given as readBoxes, so the options are read only once the sheet has lines;
        // with none, options keeps its default and is never used.
        const auto grid = PaySheetHandlers::sheetToExport(*form.MSFlexGrid1(), form.fetchedBoxes(),
                                                          [&] { options = optionsOf(form); });
        if (grid)
            ReceiptSheet::exportSheet(db(), layout, *grid, options, showFailure);
    });
}

template <class Export> void exportList(frmTolvanemark& form, Export&& write) {
    guarded([&] {
        // An empty result means the sheet had no lines, already reported; write runs only on a
        // snapshot.
        if (const auto grid =
                PaySheetHandlers::sheetToExport(*form.MSFlexGrid1(), form.fetchedBoxes()))
            write(*grid);
    });
}

} // namespace

void exportReceiptSheet(frmTolvanemark& form) {
    exportReceipts(form, ReceiptSheet::Layout::Current);
}

void exportOlderReceiptSheet(frmTolvanemark& form) {
    exportReceipts(form, ReceiptSheet::Layout::Older);
}

void exportPaymentList(frmTolvanemark& form) {
    exportList(form,
               [](const GridSnapshot& grid) { PaymentList::exportSalaryList(grid, showFailure); });
}

void exportBankList(frmTolvanemark& form) {
    exportList(form, [](const GridSnapshot& grid) {
        PaymentList::exportBankList(db(), grid, showFailure);
    });
}

} // namespace PayRunHooks
