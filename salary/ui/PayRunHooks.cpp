#include "salary/ui/PayRunHooks.h"

#include "platform/ui/Prompts.h"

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

void openReceipt(frmTolvanemark&) {
    notAvailable(); // NOT AVAILABLE YET: frmPrintReceipt
}

void openRationPayment(frmTolvanemark&) {
    notAvailable(); // NOT AVAILABLE YET: the ration payment window
}

void searchGrid(frmTolvanemark&, int, const QString&) {
    // NOT AVAILABLE YET: the grid searches (runs on every keystroke, so silent)
}

void explainRation(frmTolvanemark&) {
    // NOT AVAILABLE YET: the ration explanation of a row (silent, as a
    // double-click outside the ration column is)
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
