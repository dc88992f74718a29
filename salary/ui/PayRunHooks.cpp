#include "salary/ui/PayRunHooks.h"

#include "platform/ui/DataStore.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Prompts.h"
#include "salary/ui/PaySheetHandlers.h"
#include "salary/ui/frmTolvanemark.h"
#include "salary_export/GridTable.h"
#include "salary_export/PaymentList.h"
#include "salary_export/PrintOptions.h"
#include "salary_export/ReceiptSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace PayRunHooks {

// ---- salary records and ration windows ----------------------------------------

void openReceipt(frmTolvanemark& form) {
    PaySheetHandlers::openReceipt(form.txt_Year()->text(), form.cmbEngMonth()->currentText());
}

void openRationPayment(frmTolvanemark&) {
    PaySheetHandlers::openRationPayment();
}

void searchGrid(frmTolvanemark& form, int column, const QString& text) {
    PaySheetHandlers::search(*form.MSFlexGrid1(), column, text);
}

void explainRation(frmTolvanemark& form) {
    PaySheetHandlers::explainRation(*form.MSFlexGrid1(), form.txt_Year()->text(),
                                    form.cmbEngMonth()->currentText());
}

// ---- pay sheet workbooks --------------------------------------------------------

namespace {

GridTable gridOf(frmTolvanemark& form) {
    const FlexGrid& g = *form.MSFlexGrid1();
    return GridTable::fromCells(g.rows(), g.cols(),
                                [&](int r, int c) { return g.textMatrix(r, c); });
}

PrintOptions optionsOf(frmTolvanemark& form) {
    return PrintOptions::fromBoxes(
        [&](const QString& name) {
            const QCheckBox* box = form.checkBox(name);
            return box && box->isChecked();
        },
        form.txt_Year()->text(), form.cmbEngMonth()->currentText());
}

} // namespace

void exportReceiptSheet(frmTolvanemark& form) {
    ReceiptSheet::exportSheet(db(), ReceiptSheet::Layout::Current, gridOf(form), optionsOf(form),
                              showFailure);
}

void exportOlderReceiptSheet(frmTolvanemark& form) {
    ReceiptSheet::exportSheet(db(), ReceiptSheet::Layout::Older, gridOf(form), optionsOf(form),
                              showFailure);
}

void exportPaymentList(frmTolvanemark& form) {
    PaymentList::exportSalaryList(gridOf(form), showFailure);
}

void exportBankList(frmTolvanemark& form) {
    PaymentList::exportBankList(db(), gridOf(form), showFailure);
}

} // namespace PayRunHooks
