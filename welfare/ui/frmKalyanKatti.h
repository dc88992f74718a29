#pragma once

#include "welfare/ui/LoanStatementWindow.h"

// The welfare-loan statement "Kalyan Katti": the month's welfare-loan
// instalments of the staff register and their workbook. A window of its own,
// shown maximised.
class frmKalyanKatti : public LoanStatementWindow {
    Q_OBJECT
public:
    frmKalyanKatti();

protected:
    void exportGrid(const GridSnapshot& grid) override;
};
