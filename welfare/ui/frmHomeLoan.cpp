#include "welfare/ui/frmHomeLoan.h"

#include "platform/ui/DataStore.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Prompts.h"
#include "welfare/LoanWorkbook.h"

#include <QLineEdit>

frmHomeLoan::frmHomeLoan()
    : LoanStatementWindow(LoanStatement::Kind::HomeLoan, WelfareHeader::Form::HomeLoan,
                          "frmHomeLoan", QStringLiteral("Home Loan")) {}

void frmHomeLoan::exportGrid(const StatementGrid& grid) {
    LoanWorkbook::HomeLoanHeader h;
    h.year = m_header->txt_Year()->text();
    h.month = m_header->month();
    h.bankCode = m_header->txtBankCode()->text();
    h.voucherNo = m_header->txtVoucherNo()->text();
    for (int i = 0; i < 3; ++i)
        h.depositDate[size_t(i)] = m_header->txtStartDate(i)->text();
    h.officeCode = m_header->txtKaryalayaCode()->text();
    LoanWorkbook::exportHomeLoan(db(), grid, h, showFailure);
}
