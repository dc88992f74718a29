#pragma once

#include "platform/InstanceLock.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class XPButton;

// The login window: refuses a second running instance, admits a user of
// tbl_User, puts the legacy fonts in place and opens the main window.
class frmLogon : public QWidget {
    Q_OBJECT
public:
    frmLogon();
    // The second-instance check: "Already Running" and the end of the program.
    void load();
    // Tells why the instance lock cannot be had.
    static void tellLockRefused(InstanceLock::Result lock);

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
