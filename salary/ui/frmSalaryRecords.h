#pragma once

#include <QWidget>

class FlexGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class XPButton;

// "Salary Records": the stored months of one employee between two months, with
// gross pay, deductions and net pay and their totals. A double-click on a
// month's detail cell opens that month in the month detail window.
class frmSalaryRecords : public QWidget {
    Q_OBJECT
public:
    frmSalaryRecords();

    void load();

    // Handlers, public so that tests can drive them.
    void cmdjGetEmp_Click();
    void MSFlexGrid1_DblClick();

private:
    QLineEdit* txtPf;
    QLineEdit* txt_Yearfm;
    QComboBox* cmbEngMonthfm;
    QLineEdit* txt_yearto;
    QComboBox* cmbEngMonthTo;
    XPButton* cmdjGetEmp;
    QLabel* lblName;
    FlexGrid* MSFlexGrid1;
};
