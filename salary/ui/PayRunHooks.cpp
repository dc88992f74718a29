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
    TypedInput::year(form.txt_Year(), QStringLiteral("the year"));
    return form.txt_Year()->text();
}

} // namespace

// ---- salary records and ration windows ----------------------------------------

void openReceipt(frmTolvanemark& form) {
    guarded(
        [&] { PaySheetHandlers::openReceipt(yearOf(form), form.cmbEngMonth()->currentText()); });
}

void openRationPayment(frmTolvanemark&) {
    PaySheetHandlers::openRationPayment();
}

void searchGrid(frmTolvanemark& form, int column, const QString& text) {
    PaySheetHandlers::search(*form.MSFlexGrid1(), column, text);
}

void explainRation(frmTolvanemark& form) {
    if (form.MSFlexGrid1()->col() != PaySheet::ColRation)
        return;
    guarded([&] {
        // The row is of the month fetched, whatever the boxes show now.
        const FetchedBoxes& fetched = form.fetchedBoxes();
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

GridSnapshot gridOf(frmTolvanemark& form) {
    const FlexGrid& g = *form.MSFlexGrid1();
    return GridSnapshot::fromCells(g.rows(), g.cols(),
                                   [&](int r, int c) { return g.textMatrix(r, c); });
}

PrintOptions optionsOf(frmTolvanemark& form) {
    return PrintOptions::fromBoxes(
        [&](const QString& name) {
            const QCheckBox* box = form.checkBox(name);
            return box && box->isChecked();
        },
        yearOf(form), form.cmbEngMonth()->currentText());
}

} // namespace

// A workbook is of the month it names: after the year or month was changed,
// the sheet shown is another month's, and no workbook is written.
void exportReceiptSheet(frmTolvanemark& form) {
    guarded([&] {
        const GridSnapshot grid = gridOf(form);
        if (!PaySheetHandlers::sheetToExport(grid))
            return;
        const PrintOptions options = optionsOf(form);
        form.fetchedBoxes().checkUnchanged();
        ReceiptSheet::exportSheet(db(), ReceiptSheet::Layout::Current, grid, options, showFailure);
    });
}

void exportOlderReceiptSheet(frmTolvanemark& form) {
    guarded([&] {
        const GridSnapshot grid = gridOf(form);
        if (!PaySheetHandlers::sheetToExport(grid))
            return;
        const PrintOptions options = optionsOf(form);
        form.fetchedBoxes().checkUnchanged();
        ReceiptSheet::exportSheet(db(), ReceiptSheet::Layout::Older, grid, options, showFailure);
    });
}

void exportPaymentList(frmTolvanemark& form) {
    guarded([&] {
        const GridSnapshot grid = gridOf(form);
        if (!PaySheetHandlers::sheetToExport(grid))
            return;
        form.fetchedBoxes().checkUnchanged();
        PaymentList::exportSalaryList(grid, showFailure);
    });
}

void exportBankList(frmTolvanemark& form) {
    guarded([&] {
        const GridSnapshot grid = gridOf(form);
        if (!PaySheetHandlers::sheetToExport(grid))
            return;
        form.fetchedBoxes().checkUnchanged();
        PaymentList::exportBankList(db(), grid, showFailure);
    });
}

} // namespace PayRunHooks
