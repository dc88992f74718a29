#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class XPButton;

// The login window: admits a user of tbl_User, puts the legacy fonts in place
// and opens the main window. The start refuses a second running instance
// before it (StartUpToLogin).
class frmLogon : public QWidget {
    Q_OBJECT
public:
    frmLogon();
    void cmdLogin_Click();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QLabel* lblUserName;
    QLineEdit* txtUserName;
    QLabel* lblPassword;
    QLineEdit* txtPassword;
    XPButton* cmdChange;
    XPButton* cmdLogin;
    XPButton* cmdExit;
    QPushButton* Command1;
    bool m_leftForMessage = false;
};
