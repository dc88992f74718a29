/*
 * Builds the change-password window from twip positions, chains Enter between its fields, and
 * hands both actions to Users with the shared database. Each click runs inside guarded(), and the
 * outcome's message is shown as an information prompt. Exit unloads the window through
 * WindowRegistry.
 */
#include "app/ui/frmChangePassword.h"

#include "app/Users.h"
#include "controls/XPButton.h"
#include "platform/Failure.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FieldChain.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowRegistry.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace FormControls;

frmChangePassword::frmChangePassword() {
    setObjectName(QStringLiteral("frmChangePassword"));
    setWindowTitle(QStringLiteral("Change Password"));
    setFont(LegacyFont::font(QStringLiteral("MS Sans Serif"), 8.25));
    setFixedSize(Twips::toPixels(3195), Twips::toPixels(3285));

    Frame1 =
        frame(this, "Frame1", QStringLiteral("Enter User Info"), Twips::rect(45, 30, 3105, 2160));
    Label1 = label(Frame1, "Label1", QStringLiteral("User Name"), Twips::rect(525, 375, 855, 300));
    txtUserName = box(Frame1, "txtUserName", Twips::rect(1380, 255, 1635, 345), false);
    Label2 =
        label(Frame1, "Label2", QStringLiteral("Old Password"), Twips::rect(360, 735, 975, 195));
    txtPassword = box(Frame1, "txtPassword", Twips::rect(1425, 660, 1635, 345), true);
    Label3 =
        label(Frame1, "Label3", QStringLiteral("New Password"), Twips::rect(270, 1140, 1065, 195));
    txtNewPassword = box(Frame1, "txtNewPassword", Twips::rect(1440, 1050, 1635, 345), true);
    Label4 = label(Frame1, "Label4", QStringLiteral("Confirm Password"),
                   Twips::rect(75, 1545, 1260, 195));
    txtCPassword = box(Frame1, "txtCPassword", Twips::rect(1440, 1455, 1635, 345), true);
    Check1 = new QCheckBox(QStringLiteral("Remove Mask"), Frame1);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(Twips::rect(1680, 1845, 1335, 285));

    // Frame2's top at 2145 twips lies 45 above Frame1's bottom (30 + 2160 = 2190), so the two
    // frames overlap slightly.
    Frame2 = frame(this, "Frame2", QString(), Twips::rect(30, 2145, 3120, 1095));
    cmdChangePassword = button(Frame2, "cmdChangePassword", QStringLiteral("&Change Password"),
                               Twips::rect(1380, 150, 1605, 390));
    cmdAdminUser = button(Frame2, "cmdAdminUser", QStringLiteral("&Create Admin User"),
                          Twips::rect(1395, 600, 1560, 390));
    cmdExit = button(Frame2, "cmdExit", QStringLiteral("&Exit"), Twips::rect(105, 165, 855, 390));

    // Tab goes through the four fields and the change button, then the mask check box, the admin
    // button and Exit.
    setTabOrder(txtUserName, txtPassword);
    setTabOrder(txtPassword, txtNewPassword);
    setTabOrder(txtNewPassword, txtCPassword);
    setTabOrder(txtCPassword, cmdChangePassword);
    setTabOrder(cmdChangePassword, Check1);
    setTabOrder(Check1, cmdAdminUser);
    setTabOrder(cmdAdminUser, cmdExit);

    // Enter in each field moves to the next one and ends on the change button. The four fields are
    // also coloured while they have the focus.
    auto* chain = new FieldChain(this);
    chain->colourOnFocus({txtUserName, txtPassword, txtNewPassword, txtCPassword});
    chain->enter(txtUserName, txtPassword);
    chain->enter(txtPassword, txtNewPassword);
    chain->enter(txtNewPassword, txtCPassword);
    chain->enter(txtCPassword, cmdChangePassword);

    connect(cmdChangePassword, &XPButton::Click, this, &frmChangePassword::cmdChangePassword_Click);
    connect(cmdAdminUser, &XPButton::Click, this, &frmChangePassword::cmdAdminUser_Click);
    connect(cmdExit, &XPButton::Click, this, [] { WindowRegistry::unload<frmChangePassword>(); });
    // Only the unchecked state keeps the three password boxes masked; checked or partially checked
    // shows their text. The user name box is never masked.
    connect(Check1, &QCheckBox::stateChanged, this, [this](int state) {
        const auto mode = state == Qt::Unchecked ? QLineEdit::Password : QLineEdit::Normal;
        for (QLineEdit* box : {txtPassword, txtNewPassword, txtCPassword})
            box->setEchoMode(mode);
    });
    // Captions in a font wider than the layout's widen the window.
    TextFit::widenToFit(this);
}

void frmChangePassword::cmdChangePassword_Click() {
    guarded([&] {
        // All four texts go unchanged to Users::changePassword, which decides the outcome and
        // writes its message.
        const Users::ChangeOutcome out =
            Users::changePassword(db(), txtUserName->text(), txtPassword->text(),
                                  txtNewPassword->text(), txtCPassword->text());
        prompts().message(out.message, Prompts::Icon::Information);
        // The boxes are cleared only for a wrong old password, and only after the message is
        // shown; any other outcome keeps what was typed.
        if (out.wrongOld)
            for (QLineEdit* box : {txtPassword, txtCPassword, txtNewPassword, txtUserName})
                box->clear();
    });
}

void frmChangePassword::cmdAdminUser_Click() {
    // Only the outcome's message is used here; whatever createAdmin did is told to the user and
    // not acted on further.
    guarded(
        [&] { prompts().message(Users::createAdmin(db()).message, Prompts::Icon::Information); });
}
