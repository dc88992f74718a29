#include "salary/ui/PayRunHooks.h"

#include "platform/ui/Prompts.h"
#include "salary/ui/PaySheetHandlers.h"
#include "salary/ui/frmTolvanemark.h"

#include <QComboBox>
#include <QLineEdit>

namespace PayRunHooks {

namespace {

// NOT AVAILABLE YET: every body that calls this is a placeholder, to be
// replaced by the window or export it names.
void notAvailable() {
    prompts().message(notAvailableText(), Prompts::Icon::Information);
}

} // namespace

QString notAvailableText() {
    return QStringLiteral("This part of the program is not available yet.");
}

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

void exportReceiptSheet(frmTolvanemark&) {
    notAvailable(); // NOT AVAILABLE YET: receipt sheet, current layout
}

void exportOlderReceiptSheet(frmTolvanemark&) {
    notAvailable(); // NOT AVAILABLE YET: receipt sheet, older layout
}

void exportPaymentList(frmTolvanemark&) {
    notAvailable(); // NOT AVAILABLE YET: salary payment list
}

void exportBankList(frmTolvanemark&) {
    notAvailable(); // NOT AVAILABLE YET: bank payment list
}

} // namespace PayRunHooks
