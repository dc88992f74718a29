#pragma once

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class XPButton;

// Changes a user's password, and creates the built-in administrator when
// tbl_User has none.
class frmChangePassword : public QWidget {
    Q_OBJECT
public:
    frmChangePassword();

    void cmdChangePassword_Click();
    void cmdAdminUser_Click();

private:
    QGroupBox* Frame1;
    QLabel* Label1;
    QLineEdit* txtUserName;
    QLabel* Label2;
    QLineEdit* txtPassword;
    QLabel* Label3;
    QLineEdit* txtNewPassword;
    QLabel* Label4;
    QLineEdit* txtCPassword;
    QCheckBox* Check1;
    QGroupBox* Frame2;
    XPButton* cmdChangePassword;
    XPButton* cmdAdminUser;
    XPButton* cmdExit;
};
