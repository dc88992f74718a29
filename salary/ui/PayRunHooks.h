#pragma once

#include <QString>

class frmTolvanemark;

// What the salary window's buttons and grid handlers open or export. The
// windows and workbooks behind them are built apart from the window; each
// hook receives the window, whose grid, year, month and option boxes are
// public.
namespace PayRunHooks {

// cmdReceipt: publishes the month key and opens frmPrintReceipt.
void openReceipt(frmTolvanemark& form);
// XPButton1: opens the monthly ration payment window.
void openRationPayment(frmTolvanemark& form);

// txtSNn, txtFind, txtFindEnglish: a change of a search box's text; column is
// the grid column it searches (0, 2 or 35).
void searchGrid(frmTolvanemark& form, int column, const QString& text);
// MSFlexGrid1 DblClick: the ration explanation of the current row.
void explainRation(frmTolvanemark& form);

// btnBharpai: the receipt sheet in its current layout.
void exportReceiptSheet(frmTolvanemark& form);
// cmdPreview1: the receipt sheet in its older layout.
void exportOlderReceiptSheet(frmTolvanemark& form);
// cmdPreview: the salary payment list.
void exportPaymentList(frmTolvanemark& form);
// cmdBankAcc: the bank payment list.
void exportBankList(frmTolvanemark& form);

} // namespace PayRunHooks
