#pragma once

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class XPButton;

// "Accountant/Office Information": the office record and the dearness
// allowance. A save that changes the ration rate or the insurance amount also
// gives it to the staff records, asking before it replaces a ration rate of
// an employee's own.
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
