#pragma once

#include "salary/ui/RecordFieldSheet.h"

#include <QWidget>
#include <memory>

class QToolButton;

// "Detail Previous Salary Record": one stored month of one employee, read once
// when the window loads, for the shared month key and personal number that
// the salary history publishes; printed as displayed.
class frm_SalaryDetail : public QWidget {
    Q_OBJECT
public:
    frm_SalaryDetail();
    ~frm_SalaryDetail() override;

    void load();
    void cmdPrint_Click();

    QToolButton* cmdPrint;

private:
    std::unique_ptr<RecordFieldSheet> m_fields;
};
