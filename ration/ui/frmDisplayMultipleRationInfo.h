#pragma once

#include "ration/RationSplit.h"
#include "salary/ui/RationWindowHooks.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class RationSplitRows;

// "Ration Detail": how one row's ration of one month is made up, read-only:
// the places stored for the employee's month with their stored rates, the
// office row holding the rest of the row's days at today's office rate, and
// the totals. Opened from the pay sheet and the ration payment sheet.
class frmDisplayMultipleRationInfo : public QWidget {
    Q_OBJECT
public:
    frmDisplayMultipleRationInfo();

    // Shows the view for a row, filled afresh for it: an opening while the
    // view is open replaces what it showed.
    static void openFor(const RationWindowHooks::DetailRequest& request);

private:
    void fill(const RationWindowHooks::DetailRequest& request);

    RationSplitRows* m_rows;
    QLineEdit* txt_Year;
    QComboBox* cmbEngMonth;
    RationSplit m_split;
};
