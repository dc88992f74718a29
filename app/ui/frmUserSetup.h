/*
 * Declares the user setup window, whose fields hold the controls that its constructor creates.
 */
#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class XPButton;

// Creates a user of tbl_User.
class frmUserSetup : public QWidget {
    Q_OBJECT
public:
    frmUserSetup();

    // Public; the constructor connects it to the Click of cmdCreate.
    void cmdCreate_Click();

private:
    QGroupBox* Frame1;
    QLabel* Label1;
    QLineEdit* txtUserName;
    QLabel* Label2;
    QLineEdit* txtPassword;
    QLabel* Label3;
    QLineEdit* txtCPassword;
    QGroupBox* Frame2;
    XPButton* cmdCreate;
    XPButton* cmdExit;
    XPButton* cmdChangePassword;
};
