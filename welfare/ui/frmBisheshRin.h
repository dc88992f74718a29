#pragma once

#include "welfare/ui/LoanStatementWindow.h"

class QLineEdit;

// The special-loan statement "Bishesh Rin": the special-loan instalments of
// the staff register and their workbook. It also holds the bulk payment
// sheet export, whose button stays hidden. A window of its own, shown
// maximised.
class frmBisheshRin : public LoanStatementWindow {
    Q_OBJECT
public:
    frmBisheshRin();

    // The bulk payment sheet, protected with the special-loan sheet password.
    // No control of the window starts it.
    void XPButton1_Click();

protected:
    void exportGrid(const GridSnapshot& grid) override;
    bool restoresHeader() const override { return false; }

private:
    XPButton* m_bulk = nullptr;
};
