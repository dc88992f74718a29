#pragma once

#include "salary/ui/RecordFieldSheet.h"

#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QToolButton;
class XPButton;

// "Print Receipt": the stored pay of one employee for the month of the shared
// month key, field by field, printed as displayed. The employee is chosen by
// typing the personal number; the month key is read again at every fetch.
class frmPrintReceipt : public QWidget {
    Q_OBJECT
public:
    frmPrintReceipt();
    ~frmPrintReceipt() override;

    void load();

    // Handlers, public so that the salary window's tests can drive them.
    void cmdjGetEmp_Click();
    void cmdPrint_Click();

private:
    QLineEdit* txtPf;
    XPButton* cmdjGetEmp;
    QToolButton* cmdPrint;
    std::unique_ptr<RecordFieldSheet> m_fields;
};
