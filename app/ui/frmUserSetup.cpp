/*
 * Builds a fixed-size window of two group boxes placed in twips: the user name, password and
 * confirmation boxes above, and the Change Password, Create and Exit buttons below. Enter walks
 * the three boxes through to Create, and each box is coloured while it has the focus. Create
 * passes the three texts to Users::createUser on the shared connection and shows the message of
 * the outcome. Exit unloads the window through WindowRegistry; Change Password unloads it and then
 * opens frmChangePassword by name.
 */
#include "app/ui/frmUserSetup.h"

#include "app/Users.h"
#include "app/ui/Openers.h"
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

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace FormControls;

frmUserSetup::frmUserSetup() {
    setObjectName(QStringLiteral("frmUserSetup"));
    setWindowTitle(QStringLiteral("User Setup"));
    setFont(LegacyFont::font(QStringLiteral("MS Sans Serif"), 8.25));
    setFixedSize(Twips::toPixels(3270), Twips::toPixels(2235));

    Frame1 =
        frame(this, "Frame1", QStringLiteral("Enter User Info"), Twips::rect(75, 30, 3195, 1530));
    Label1 = label(Frame1, "Label1", QStringLiteral("User Name"), Twips::rect(525, 375, 855, 300));
    // txtUserName passes false as the last argument of box, where both password boxes pass true.
    txtUserName = box(Frame1, "txtUserName", Twips::rect(1380, 255, 1635, 345), false);
    Label2 = label(Frame1, "Label2", QStringLiteral("Password"), Twips::rect(630, 750, 690, 195));
    txtPassword = box(Frame1, "txtPassword", Twips::rect(1440, 705, 1635, 345), true);
    Label3 = label(Frame1, "Label3", QStringLiteral("Confirm Password"),
                   Twips::rect(60, 1110, 1260, 195));
    txtCPassword = box(Frame1, "txtCPassword", Twips::rect(1440, 1110, 1635, 345), true);

    Frame2 = frame(this, "Frame2", QString(), Twips::rect(75, 1545, 3180, 675));
    cmdCreate =
        button(Frame2, "cmdCreate", QStringLiteral("&Create"), Twips::rect(1425, 210, 750, 390));
    cmdExit = button(Frame2, "cmdExit", QStringLiteral("&Exit"), Twips::rect(2235, 210, 795, 390));
    cmdChangePassword = button(Frame2, "cmdChangePassword", QStringLiteral("&Change Password"),
                               Twips::rect(30, 210, 1380, 390));

    // Within the button row the tab order runs Create, Exit, Change Password, so the leftmost
    // button comes last.
    setTabOrder(txtUserName, txtPassword);
    setTabOrder(txtPassword, txtCPassword);
    setTabOrder(txtCPassword, cmdCreate);
    setTabOrder(cmdCreate, cmdExit);
    setTabOrder(cmdExit, cmdChangePassword);

    auto* chain = new FieldChain(this);
    chain->colourOnFocus({txtUserName, txtPassword, txtCPassword});
    chain->enter(txtUserName, txtPassword);
    chain->enter(txtPassword, txtCPassword);
    chain->enter(txtCPassword, cmdCreate);

    connect(cmdCreate, &XPButton::Click, this, &frmUserSetup::cmdCreate_Click);
    connect(cmdExit, &XPButton::Click, this, [] { WindowRegistry::unload<frmUserSetup>(); });
    // This window is unloaded first, and only then is frmChangePassword opened through Openers.
    connect(cmdChangePassword, &XPButton::Click, this, [] {
        WindowRegistry::unload<frmUserSetup>();
        Openers::openWindow(QStringLiteral("frmChangePassword"));
    });
    // Captions in a font wider than the layout's widen the window.
    TextFit::widenToFit(this);
}

void frmUserSetup::cmdCreate_Click() {
    guarded([&] {
        // The three texts go to createUser as typed, with no trimming; createUser decides whether
        // the user is accepted and supplies the message either way.
        const Users::Outcome out =
            Users::createUser(db(), txtUserName->text(), txtPassword->text(), txtCPassword->text());
        // A success is shown with no icon, and a refusal with the Information icon.
        prompts().message(out.message, out.ok ? Prompts::Icon::None : Prompts::Icon::Information);
    });
}
