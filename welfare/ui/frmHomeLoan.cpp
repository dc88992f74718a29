/*
 * The home-loan export. It gathers the header's month, year, bank code, voucher number, deposit
 * date and office code into a HomeLoanHeader. It then checks that the list was fetched under the
 * same period and writes the workbook from the grid.
 */
#include "welfare/ui/frmHomeLoan.h"

#include "platform/ui/DataStore.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Prompts.h"
#include "welfare/LoanWorkbook.h"

#include <QLineEdit>

frmHomeLoan::frmHomeLoan()
    : LoanStatementWindow(LoanStatement::Kind::HomeLoan, WelfareHeader::Form::HomeLoan,
                          "frmHomeLoan", QStringLiteral("Home Loan")) {}

void frmHomeLoan::exportGrid(const GridSnapshot& grid) {
    LoanWorkbook::HomeLoanHeader h;
    h.month = m_header->period().monthText();
    // The month's number goes into the statement's period.
    if (h.month.isEmpty()) {
        // Without a month the export stops here, after the message, and nothing is written.
        prompts().message(QStringLiteral("Please enter valid month"), Prompts::Icon::Information);
        return;
    }
    h.year = QString::number(m_header->period().year());
    h.bankCode = m_header->txtBankCode()->text();
    h.voucherNo = m_header->txtVoucherNo()->text();
    // An empty date leaves the three deposit-date parts as HomeLoanHeader holds them. Otherwise
    // the slashed text is split, and its first three parts fill the parts in order.
    if (const TypedValue::BsDate date = m_header->dateBoxes().date(); !date.empty()) {
        const QStringList parts = date.slashed().split(QLatin1Char('/'));
        for (int i = 0; i < 3; ++i)
            h.depositDate[size_t(i)] = parts.at(i);
    }
    h.officeCode = m_header->txtKaryalayaCode()->text();
    // The statement names the period: the list is of the one it was fetched under.
    m_fetched.checkUnchanged();
    // The period is checked just before this call, so a year or month changed since the fetch is
    // caught before anything is written.
    LoanWorkbook::exportHomeLoan(db(), grid, h, showFailure);
}
