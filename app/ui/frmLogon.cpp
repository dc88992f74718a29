#include "app/ui/frmLogon.h"

#include "app/Users.h"
#include "app/ui/MDIForm1.h"
#include "app/ui/Openers.h"
#include "app/ui/ProgramEnd.h"
#include "app/ui/ToolbarIcons.h"
#include "controls/VbColor.h"
#include "controls/XPButton.h"
#include "platform/Db.h"
#include "platform/FontInstall.h"
#include "platform/LegacyText.h"
#include "platform/Paths.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FieldChain.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowRegistry.h"
#include "store/SchemaUpgrade.h"

#include <QApplication>
#include <QEventLoopLocker>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

QFont tahoma() {
    return LegacyFont::font(QStringLiteral("Tahoma"), 9.75);
}

} // namespace

frmLogon::frmLogon() {
    setObjectName(QStringLiteral("frmLogon"));
    setWindowTitle(QStringLiteral("Mirovan Sekta - Login"));
    // A fixed border with a title but no control box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Twips::toPixels(6735), Twips::toPixels(2805));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vbColor(0x00C0C0C0));
    setPalette(pal);
    setAutoFillBackground(true);

    const QColor text = vbColor(0x00400040);
    auto makeLabel = [&](const char* name, const QString& caption, const QRect& at) {
        auto* l = new QLabel(caption, this);
        l->setObjectName(QLatin1String(name));
        l->setFont(tahoma());
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, text);
        l->setPalette(p);
        l->move(at.topLeft());
        l->adjustSize();
        return l;
    };
    auto makeBox = [&](const char* name, const QRect& at) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        box->setFont(tahoma());
        box->setGeometry(at);
        QPalette p = box->palette();
        p.setColor(QPalette::Text, text);
        box->setPalette(p);
        FieldChain::setBackColour(box, vbColor(0x00E0E0E0));
        return box;
    };

    lblUserName =
        makeLabel("lblUserName", QStringLiteral("Username:"), Twips::rect(2280, 990, 945, 240));
    txtUserName = makeBox("txtUserName", Twips::rect(3345, 930, 1935, 360));
    lblPassword =
        makeLabel("lblPassword", QStringLiteral("Password:"), Twips::rect(2310, 1440, 900, 240));
    txtPassword = makeBox("txtPassword", Twips::rect(3345, 1410, 1935, 360));
    txtPassword->setEchoMode(QLineEdit::Password);

    // The window's cancel button lies under "Log In", out of sight.
    Command1 = new QPushButton(QStringLiteral("Command1"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(Twips::rect(3585, 2130, 630, 135));
    Command1->setFocusPolicy(Qt::NoFocus);

    cmdChange = FormControls::button(this, "cmdChange", QStringLiteral("Password Manager"),
                                     Twips::rect(1395, 1980, 1845, 405), true);
    cmdLogin = FormControls::button(this, "cmdLogin", QStringLiteral("Log In"),
                                    Twips::rect(3375, 1950, 885, 450), true);
    cmdExit = FormControls::button(this, "cmdExit", QStringLiteral("Cancel"),
                                   Twips::rect(4395, 1950, 885, 450), true);
    Command1->lower();

    setTabOrder(txtUserName, txtPassword);
    setTabOrder(txtPassword, cmdChange);
    setTabOrder(cmdChange, cmdLogin);
    setTabOrder(cmdLogin, cmdExit);

    auto* chain = new FieldChain(this);
    chain->colourOnFocus({txtUserName, txtPassword}, vbColor(0x80000018));
    chain->enter(txtUserName, txtPassword);
    chain->enter(txtPassword, [this] { cmdLogin_Click(); });
    chain->setCancelButton(Command1);

    connect(cmdLogin, &XPButton::Click, this, &frmLogon::cmdLogin_Click);
    connect(cmdExit, &XPButton::Click, this, [] { ProgramEnd::now(); });
    connect(Command1, &QPushButton::clicked, this, [] { ProgramEnd::now(); });
    connect(cmdChange, &XPButton::Click, this,
            [] { Openers::openWindow(QStringLiteral("frmChangePassword")); });

    // Captions in a font wider than the layout's widen the window.
    TextFit::widenToFit(this);
    if (const QScreen* screen = QApplication::primaryScreen()) {
        QRect centred = rect();
        centred.moveCenter(screen->availableGeometry().center());
        move(centred.topLeft());
    }
}

bool frmLogon::event(QEvent* e) {
    // Coming back from one of the program's windows puts the focus in the user
    // name; coming back from a message box leaves it where it was.
    if (e->type() == QEvent::WindowDeactivate)
        m_leftForMessage = QApplication::activeModalWidget() != nullptr;
    if (e->type() == QEvent::WindowActivate && !m_leftForMessage)
        txtUserName->setFocus(Qt::ActiveWindowFocusReason);
    return QWidget::event(e);
}

void frmLogon::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    // The background picture: a soft band with a padlock left of the fields.
    QPainter p(this);
    const int bandWidth = Twips::toPixels(1290);
    QLinearGradient band(0, 0, 0, height());
    band.setColorAt(0, QColor(214, 220, 232));
    band.setColorAt(1, QColor(176, 186, 204));
    p.fillRect(QRect(0, 0, bandWidth, height()), band);
    const int size = Twips::toPixels(1050);
    p.drawPixmap((bandWidth - size) / 2, Twips::toPixels(600), ToolbarIcons::loginPicture(size));
}

void frmLogon::cmdLogin_Click() {
    const QString typedName = txtUserName->text();
    bool admitted = false;
    try {
        admitted = Users::authenticate(db(), typedName, txtPassword->text());
    } catch (const Failure& e) {
        // A failing query counts as no row; another program's lock is no
        // wrong password, and is told as what it is.
        if (Db::isLockRefusal(e)) {
            prompts().message(e.description());
            return;
        }
    }
    if (!admitted) {
        prompts().message(QStringLiteral("Invalid Login"));
        return;
    }
    // Before the main window: a database another program holds is told once,
    // and the user may log in again; any other failure is skipped as within
    // the upgrade lists.
    try {
        SchemaUpgrade::RunLoginUpgrade(db());
    } catch (const Failure& e) {
        if (Db::isLockRefusal(e)) {
            prompts().message(e.description());
            return;
        }
    }
    shared().strUserName = Trim(typedName);

    try {
        if (FontInstall::run(Paths::dataDir(), FontInstall::userFontsDir()).preetiCopied)
            prompts().message(QStringLiteral("Required font -Preeti installed successfully"),
                              Prompts::Icon::Information);
    } catch (...) {
        // The next login tries again.
    }

    // The main window's load closes this window before the main window shows;
    // the program must not take that moment for its end.
    QEventLoopLocker keepRunning;
    // Its first use runs its load (which unloads this window) before the
    // administrator's entries are set.
    MDIForm1* main = WindowRegistry::window<MDIForm1>();
    if (!main)
        return;
    main->setAdministratorEntries(Users::isAdministrator(typedName));
    WindowRegistry::show<MDIForm1>();
    WindowRegistry::unload<frmLogon>();
}
