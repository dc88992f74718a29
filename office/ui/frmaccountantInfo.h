#pragma once

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class XPButton;

// "Accountant/Office Information": the office record and the dearness
// allowance. Saving also sets every employee's ration rate and, for employees
// with more than 15 days, the insurance amount.
class frmaccountantInfo : public QWidget {
    Q_OBJECT
public:
    frmaccountantInfo();
    void load();

private:
    struct Box;
    struct Columns;
    QLineEdit* addBox(QWidget* group, const Columns& at, const Box& box, int top, int height);
    void cmdChange_Click();

    QLineEdit* txtOfficeName;
    QLineEdit* txtEngOfficeName;
    QLineEdit* txtAddress;
    QLineEdit* txtEngOfficeAddress;
    QLineEdit* txtOfficeCode;
    QLineEdit* txtIncharge;
    QLineEdit* txtInchargeDarja;
    QLineEdit* txtName;
    QLineEdit* txtPost;
    QLineEdit* txtEmail;
    QLineEdit* txtPhoneNo;
    QLineEdit* txtRationScale;
    QLineEdit* txtBimaRakam;
    QPlainTextEdit* txtBimaBank;
    QLineEdit* txtBimaCode;
    QLineEdit* txtMahangiBhatta;
    XPButton* cmdChange;
};
