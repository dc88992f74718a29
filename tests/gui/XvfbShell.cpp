// Starts the program as main() does, on a real X server (run under xvfb-run),
// and drives it through its event loop: log in, check that the main window
// shows its menus, toolbar and status bar, lock, log in again, and leave by the
// toolbar's Exit. The run fails when the program ends early (a window closing
// at the wrong moment ends a Qt program), when a check fails, or when it does
// not end by itself within a few seconds.

#include "GuiTestEnv.h"
#include "platform/ui/DataStore.h"

#include "app/Users.h"
#include "app/ui/MDIForm1.h"
#include "app/ui/StartUpToLogin.h"
#include "app/ui/frmChangePassword.h"
#include "app/ui/frmLogon.h"
#include "app/ui/frmUserSetup.h"
#include "app/ui/frm_DateConvert.h"
#include "controls/XPButton.h"
#include "platform/InstanceLock.h"
#include "platform/Paths.h"
#include "platform/ui/WindowRegistry.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <cstdio>
#include <functional>

namespace {

// Counts every failed check, from the steps and from the checks after the event loop; main returns
// 1 when it is not zero.
int g_failures = 0;
// Grows only after a step's function has returned, so main can compare it with the number of steps
// and tell a run cut short from one that reached its last step.
int g_stepsDone = 0;

// Prints every check, passed or failed, so the log shows how far the run got; a failure is only
// counted and never stops the run.
void check(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok  " : "FAIL", what);
    if (!ok)
        ++g_failures;
}

// Types the name and password into the loaded login window and clicks its login button. Returns
// the window, or null when no login window is loaded. It does not wait for the main window: the
// next step runs one pause later and checks that.
frmLogon* logIn(const QString& name, const QString& password) {
    frmLogon* login = WindowRegistry::loaded<frmLogon>();
    check(login && login->isVisible(), "the login window is shown");
    if (!login)
        return nullptr;
    // Key clicks reach a window only once it is mapped, so this waits for that first; a failed
    // wait is counted but the typing still goes ahead.
    check(QTest::qWaitForWindowExposed(login), "the login window is on the screen");
    QTest::keyClicks(login->findChild<QLineEdit*>(QStringLiteral("txtUserName")), name);
    QTest::keyClicks(login->findChild<QLineEdit*>(QStringLiteral("txtPassword")), password);
    QTest::mouseClick(login->findChild<QWidget*>(QStringLiteral("cmdLogin")), Qt::LeftButton);
    return login;
}

void checkMainWindow(const QString& user) {
    MDIForm1* main = WindowRegistry::loaded<MDIForm1>();
    check(main && main->isVisible(), "the main window is shown");
    if (!main)
        return;
    check(QTest::qWaitForWindowExposed(main), "the main window is on the screen");
    check(main->windowTitle() == QLatin1String("Tolvanemark Developer"), "its caption");
    check(main->menuBar()->isVisible() && main->menuBar()->actions().size() == 9,
          "the menu bar with its nine entries");
    check(main->Toolbar1->isVisible() && main->Toolbar1->actions().size() == 13,
          "the toolbar with its thirteen buttons");
    bool buttonsShown = true;
    // Each toolbar action needs a button that is visible, has an icon and lies wholly inside the
    // toolbar's rectangle, so a button pushed out of the bar fails too; every failing button's
    // geometry is printed, with -1 where there is no button.
    for (QAction* a : main->Toolbar1->actions()) {
        auto* b = qobject_cast<QToolButton*>(main->Toolbar1->widgetForAction(a));
        const bool shown = b && b->isVisible() && !b->icon().isNull() &&
                           main->Toolbar1->rect().contains(b->geometry());
        if (!shown)
            std::printf("     button \"%s\" at %d,%d %dx%d in a toolbar of %dx%d\n",
                        qPrintable(a->text()), b ? b->x() : -1, b ? b->y() : -1,
                        b ? b->width() : -1, b ? b->height() : -1, main->Toolbar1->width(),
                        main->Toolbar1->height());
        buttonsShown = buttonsShown && shown;
    }
    check(buttonsShown, "every toolbar button is visible, with its picture");
    check(main->StatusBar1->isVisible() && main->Panel1->isVisible() && main->Panel2->isVisible(),
          "the status bar and its two panels");
    // For the user "ram" the expected text is "Current User:- ram" followed by two blanks.
    check(main->Panel1->text() == QStringLiteral("Current User:- ") + user + QStringLiteral("  "),
          "panel 1 names the user");
    check(main->Panel2->text().startsWith(QStringLiteral("Logged In Date ")),
          "panel 2 shows the login date");
    check(!WindowRegistry::isLoaded<frmLogon>(), "the login window is gone");
}

// The pause between steps; TM_XVFB_STEP_MS makes it longer, to look at the screen.
int stepMs() {
    // The function returns 0 when the variable is unset or not a number, so 0 and negative values
    // both fall back to 200 ms.
    const int set = qEnvironmentVariableIntValue("TM_XVFB_STEP_MS");
    return set > 0 ? set : 200;
}

// Runs the steps one after another from the event loop.
void runSteps(QList<std::function<void()>> steps) {
    // Each call schedules only the first step. The timer's lambda holds its own copy of the list,
    // takes the first step off, runs it, counts it and schedules the rest. Steps thus run one at a
    // time, stepMs apart, each after the event loop has handled what the one before started. An
    // empty list ends the chain.
    if (steps.isEmpty())
        return;
    QTimer::singleShot(stepMs(), qApp, [steps]() mutable {
        steps.takeFirst()();
        ++g_stepsDone;
        runSteps(steps);
    });
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    keepUserFoldersIn(home.path());

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvanemark"));
    // On another platform the check fails and is counted, but the run goes on.
    check(QGuiApplication::platformName() == QLatin1String("xcb"), "runs on an X server");
    GuiTestEnv env(false);

    int exitCode = 0;
    // Runs the program's start-up up to the login window; when that fails, the test ends before
    // the event loop starts.
    if (!StartUpToLogin::begin(exitCode)) {
        check(false, "the program starts");
        return 1;
    }
    check(Users::createAdmin(db()).ok &&
              Users::createUser(db(), QStringLiteral("ram"), QStringLiteral("pw"),
                                QStringLiteral("pw"))
                  .ok,
          "users to log in with");

    // Nine steps run in this order. Toolbar button 12 is the Lock, checked one step later. Button
    // 13 is the Exit, which must end the event loop with code 0.
    const QList<std::function<void()>> steps{
        [] {
            frmLogon* login = WindowRegistry::loaded<frmLogon>();
            QTest::mouseClick(login->findChild<QWidget*>(QStringLiteral("cmdChange")),
                              Qt::LeftButton);
            auto* manager = WindowRegistry::loaded<frmChangePassword>();
            check(manager && QTest::qWaitForWindowExposed(manager),
                  "the password manager opens before anyone logs in");
        },
        [] { logIn(QStringLiteral("admin"), QStringLiteral("tirom")); },
        [] { checkMainWindow(QStringLiteral("admin")); },
        [] {
            WindowRegistry::loaded<MDIForm1>()
                ->findChild<QAction*>(QStringLiteral("submnudateconvert"))
                ->trigger();
            frm_DateConvert* converter = WindowRegistry::loaded<frm_DateConvert>();
            check(converter && QTest::qWaitForWindowExposed(converter),
                  "the date converter is on the screen");
            // The same default place and size that tst_dateconvert expects when the window opens.
            check(converter && converter->geometry() == QRect(150, 150, 220, 100),
                  "at 150,150, 220 by 100 pixels");
        },
        [] {
            WindowRegistry::loaded<MDIForm1>()
                ->findChild<QAction*>(QStringLiteral("submnuUserSetup"))
                ->trigger();
            auto* setup = WindowRegistry::loaded<frmUserSetup>();
            check(setup && QTest::qWaitForWindowExposed(setup), "User Setup is on the screen");
        },
        [] { WindowRegistry::loaded<MDIForm1>()->toolbarButton(12)->trigger(); },
        [] {
            // This runs one pause after the Lock, so the main window has had time to unload.
            check(!WindowRegistry::isLoaded<MDIForm1>(), "Lock closes the main window");
            logIn(QStringLiteral("ram"), QStringLiteral("pw"));
        },
        [] { checkMainWindow(QStringLiteral("ram")); },
        [] { WindowRegistry::loaded<MDIForm1>()->toolbarButton(13)->trigger(); },
    };
    runSteps(steps);
    // A watchdog of 20 s plus one pause per step; with nine steps of 200 ms that is 21800 ms. If
    // the loop is still running by then, it counts a failure and leaves with code 3.
    QTimer::singleShot(20000 + int(steps.size()) * stepMs(), &app, [] {
        check(false, "the program ends by itself");
        QCoreApplication::exit(3);
    });

    // exec returns the code passed to exit: 0 is expected from the Exit, 3 comes from the
    // watchdog.
    const int code = app.exec();
    check(code == 0, "the toolbar's Exit ends the program");
    // Fewer steps done than listed means the event loop ended before the last step, for example
    // because a window closed at the wrong moment.
    check(g_stepsDone == steps.size(), "the program ran until its Exit");
    check(QDir(Paths::backupDir()).entryList(QDir::Files).size() == 1,
          "the toolbar's Exit left one backup");
    // home's destructor removes the temporary folder as main returns.
    InstanceLock::release(); // before its folder goes
    std::printf("%d failure(s)\n", g_failures);
    return g_failures == 0 ? 0 : 1;
}
