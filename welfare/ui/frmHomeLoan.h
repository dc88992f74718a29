#pragma once

#include "welfare/ui/LoanStatementWindow.h"

// The home-loan statement "Home Loan": the month's home-loan instalments of
// the staff register and their workbook with the header's bank, voucher,
// deposit date, office and period. A window of its own, shown maximised.
class frmHomeLoan : public LoanStatementWindow {
    Q_OBJECT
public:
    frmHomeLoan();

protected:
    void exportGrid(const GridSnapshot& grid) override;
};
