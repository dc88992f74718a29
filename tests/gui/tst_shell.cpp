/*
 * Drives the program's windows end to end through Qt Test, checking the windows loaded, the
 * messages the scripted prompts recorded, and the database rows and files left behind. Each test
 * gets a fresh environment from init, with the administrator and one user, "ram", and logs in or
 * starts the program by typing, clicking or triggering menu and toolbar actions. Program ends go
 * to a counting handler instead of quitting the process, so a test can check that an end happened
 * and then carry on. Start-up tests call StartUpToLogin::enter directly, against data folders,
 * lock files and settings files set up to fail in one particular way each. cleanup unloads every
 * window and releases the instance lock, so each test starts with no window loaded.
 */
#include "GuiControls.h"
#include "GuiTestEnv.h"
#include "LeftLock.h"
#include "ReadOnlyFolder.h"
#include "TestFiles.h"
#include "tests/staff/RecordingOpener.h"

#include "app/Users.h"
#include "app/ui/MDIForm1.h"
#include "app/ui/Openers.h"
#include "app/ui/ProgramEnd.h"
#include "app/ui/StartUpToLogin.h"
#include "app/ui/frmChangePassword.h"
#include "app/ui/frmLogon.h"
#include "app/ui/frmUserSetup.h"
#include "controls/VbColor.h"
#include "controls/XPButton.h"
#include "platform/Db.h"
#include "platform/FontInstall.h"
#include "platform/InstanceLock.h"
#include "platform/PasswordHash.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FieldChain.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/ui/WindowRegistry.h"
#include "staff/StaffRegister.h"
#include "staff/ui/frmPersonalSalaryCriteria.h"
#include "store/DataFolder.h"
#include "store/Schema.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

namespace {

// Delivers the pending deleteLater deletions, so a window that was just closed is really gone
// before the registry is asked whether it is loaded; without this, checks made right after a
// logout or unload could still find the old object.
void flush() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Reads the stored password column as text; the tests use it to check that a hash was stored and
// that it matches the typed password, not the typed text itself.
QString storedPassword(const QString& user) {
    return db()
        .scalar(QStringLiteral("SELECT UserPassword FROM tbl_User WHERE UserName=?"), {user})
        .toString();
}

// The table name is joined into the statement, not bound, because a placeholder cannot stand for a
// table name; callers pass only fixed table names.
int rowCount(const QString& table) {
    return db().scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
}

// A file that cannot be opened reads as an empty array, so a later contains() check fails instead
// of the helper throwing.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns bare file names of regular files only, because QDir::Files leaves out folders; a folder
// that does not exist gives an empty list, which the backup tests read as "no backup made".
QStringList filesIn(const QString& dir) {
    return QDir(dir).entryList(QDir::Files);
}

// Lines an office wrote at the end of the settings file, read from now on.
void appendSettings(const QByteArray& lines) {
    // Append mode keeps everything GuiTestEnv already wrote, so the added sections come after it;
    // a key written twice is read from its later line.
    QFile file(Paths::settingsFile());
    // On failure, QVERIFY returns only from this helper, and the calling test goes on running
    // after the failure is recorded.
    QVERIFY(file.open(QIODevice::Append));
    file.write(lines);
    file.close();
    // Reloading makes the appended lines visible to the next start or settings read without
    // restarting the process.
    Settings::reload();
}

} // namespace

// Runs every private slot as one test; init builds and cleanup tears down the per-test
// environment, prompts and instance lock around each slot.
class TestShell : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loginDecidesAdministratorEntries_data();
    void loginDecidesAdministratorEntries();
    void wrongPasswordIsRefused();
    void lockedDatabaseIsNoWrongPassword();
    void cancelAndEscEndTheProgram();
    void secondInstanceIsRefused();
    void unwritableDataFolderIsNamed_data();
    void unwritableDataFolderIsNamed();
    void lockLeftBehindNamesTheFile();
    void preetiAnnouncedOnlyWhenCopied();
    void fontsCarriedAreLoadedByThatStart();
    void moveIsToldAfterADatabaseThatDidNotOpen();
    void dataFolderFileThatIsNoFileIsNamed_data();
    void dataFolderFileThatIsNoFileIsNamed();
    void settingsAsTheOfficeLeftThem();
    void settingsTheVersionBeforeWroteAreNotTold();
    void readingRunIntoOtherLinesShowsNoPassword_data();
    void readingRunIntoOtherLinesShowsNoPassword();
    void databasePasswordRefusalSaysWhichWasTried_data();
    void databasePasswordRefusalSaysWhichWasTried();
    void lockAndLogInAgain();
    void menuExitLeavesOwnWindowsOpen();
    void createUserAndChangePassword();
    void adminCreatedFromTheLoginOnce();
    void everyEntryOpens_data();
    void everyEntryOpens();
    void openerTableKnowsEveryWindow();
    void dayRuleMarks();
    void informationChecksGradeScale();
    void toolbarExitMakesOneBackup();
    void failedBackupKeepsTheProgram();
    void firstLoginHoldsEveryColumn();

private:
    // Shows the login window through the registry and waits for it to become active, because
    // logIn's key clicks depend on focus.
    frmLogon* showLogin();
    // Logs in through the window: the name and password typed, Enter in the password box.
    MDIForm1* logIn(const QString& name, const QString& password);
    // Fires a main-window action, where "#n" picks toolbar button n and any other text is a
    // QAction's object name; a failed QVERIFY here returns from this helper only.
    void trigger(const QString& entry);
    // One employee in the register, and the register's print template in the
    // data folder; the workbooks it opens are recorded in opener.
    void officeWithOneEmployee(RecordingOpener& opener);
    // The staff register opened, its employee picked, and Delete answered.
    QStringList deleteTheEmployee(const QString& answer);

    // Home folder for the whole run, set once in initTestCase, so the Desktop launcher and "~/"
    // export folders are created inside it and not in the real home.
    QTemporaryDir m_home;
    // Rebuilt in init and reset last in cleanup, so each test gets its own database and data
    // folder.
    std::unique_ptr<GuiTestEnv> m_env;
    // Records every message the program shows and answers its questions; created after the
    // environment in init and dropped before it in cleanup.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    // Number of times the program asked to end since init; a test compares it to tell an exit
    // apart from staying open.
    int m_ends = 0;
};

// Runs once before all tests; the end handler lambda captures this, which stays valid because the
// test object outlives every slot.
void TestShell::initTestCase() {
    keepUserFoldersIn(m_home.path());
    // Ending the program only bumps the counter, so an exit button does not stop the test process
    // and its window can still be checked afterwards.
    ProgramEnd::setHandler([this](int) { ++m_ends; });
}

// The environment is made first, so the users below go into its fresh database; a lock left by a
// previous test's start is released before any start runs.
void TestShell::init() {
    m_env = std::make_unique<GuiTestEnv>();
    InstanceLock::release();
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_ends = 0;
    // The administrator is created with the default password that the admin logins below type;
    // ram's password holds an apostrophe, so every login as ram also passes a quote through the
    // whole path from login to match.
    QVERIFY(Users::createAdmin(db()).ok);
    QVERIFY(Users::createUser(db(), QStringLiteral("ram"), QStringLiteral("Ram'pw"),
                              QStringLiteral("Ram'pw"))
                .ok);
    // Programs that exist everywhere and do nothing.
    Settings::setValue(Settings::CalculatorProgram, QStringLiteral("true"));
    Settings::setValue(Settings::CharacterMapProgram, QStringLiteral("true"));
}

// Windows are unloaded and flushed before their stored states are cleared, and the prompts are
// dropped before the environment they were recording.
void TestShell::cleanup() {
    WindowRegistry::unloadAll();
    flush();
    WindowRegistry::clearStates();
    m_prompts.reset();
    InstanceLock::release();
    m_env.reset();
}

// Returns null when the registry could not show the window; callers check this.
frmLogon* TestShell::showLogin() {
    frmLogon* w = WindowRegistry::show<frmLogon>();
    if (w) {
        w->activateWindow();
        // The wait's result is ignored, because a window that never became active makes logIn's
        // focus check fail with its own null result.
        [[maybe_unused]] bool active = QTest::qWaitForWindowActive(w);
    }
    return w;
}

// Returns null at whichever step fails: no login window, or Enter in the name box did not move the
// focus to the password box. After the password's Enter, flush deletes the closed login window,
// and the result is the main window the registry now holds, null when the login was refused.
MDIForm1* TestShell::logIn(const QString& name, const QString& password) {
    frmLogon* w = showLogin();
    if (!w)
        return nullptr;
    control<QLineEdit>(w, "txtUserName")->setFocus();
    QTest::keyClicks(control<QLineEdit>(w, "txtUserName"), name);
    QTest::keyClick(control<QLineEdit>(w, "txtUserName"), Qt::Key_Return);
    // Enter in the name box moves on like Tab; if it did not, typing the password would go into
    // the wrong box.
    if (QApplication::focusWidget() != control<QLineEdit>(w, "txtPassword"))
        return nullptr;
    QTest::keyClicks(control<QLineEdit>(w, "txtPassword"), password);
    QTest::keyClick(control<QLineEdit>(w, "txtPassword"), Qt::Key_Return);
    flush();
    return WindowRegistry::loaded<MDIForm1>();
}

// Assumes a logged-in main window; after the action, flush deletes any window the action closed.
void TestShell::trigger(const QString& entry) {
    MDIForm1* main = WindowRegistry::loaded<MDIForm1>();
    QVERIFY(main);
    if (entry.startsWith(QLatin1Char('#'))) {
        // "#12" gives mid(1) = "12" and toolbarButton(12); a tail that is not a number converts to
        // 0.
        QAction* button = main->toolbarButton(entry.mid(1).toInt());
        QVERIFY(button);
        button->trigger();
    } else {
        auto* action = main->findChild<QAction*>(entry);
        QVERIFY2(action, qPrintable(entry));
        action->trigger();
    }
    // Without this flush, a window unloaded by the action could still be found by the next
    // isLoaded or windowNamed check.
    flush();
}

// Each row is the typed name and password, the user name expected afterwards, and whether the
// administrator-only entries show.
void TestShell::loginDecidesAdministratorEntries_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("administrator");
    QTest::newRow("admin") << "admin"
                           << "tirom"
                           << "admin" << true;
    // The password is accepted whatever its case.
    QTest::newRow("admin, password in capitals") << "admin"
                                                 << "TIROM"
                                                 << "admin" << true;
    // The administrator is whoever the login let in as "admin".
    QTest::newRow("admin with blanks") << " admin "
                                       << " tirom"
                                       << "admin" << true;
    // The name keeps the case it was typed in, yet any spelling of admin still gets the
    // administrator entries.
    QTest::newRow("admin in capitals") << "ADMIN"
                                       << "tirom"
                                       << "ADMIN" << true;
    QTest::newRow("Admin") << "Admin"
                           << "tirom"
                           << "Admin" << true;
    QTest::newRow("another user") << "ram"
                                  << "Ram'pw"
                                  << "ram" << false;
}

// After a successful login, the main window is shown maximised, the login window is unloaded, and
// the shared user name is set.
void TestShell::loginDecidesAdministratorEntries() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, user);
    QFETCH(bool, administrator);
    MDIForm1* main = logIn(name, password);
    QVERIFY(main);
    QVERIFY(main->isVisible());
    QVERIFY(main->isMaximized());
    QVERIFY(!WindowRegistry::isLoaded<frmLogon>());
    QCOMPARE(shared().strUserName, user);
    QCOMPARE(main->submnurefreshdata->isVisible(), administrator);
    QCOMPARE(main->submnuDaysController->isVisible(), administrator);
    // These four entries are hidden for every user, administrator included.
    for (const char* hidden :
         {"submnuUnitSetup", "submnuRasanSamet", "submnuPageSumSettings", "submnuBackupDatabase"})
        QVERIFY(!main->findChild<QAction*>(QLatin1String(hidden))->isVisible());
    // The status panel text ends in two spaces; the comparison is exact.
    QCOMPARE(main->Panel1->text(), QStringLiteral("Current User:- ") + user + QStringLiteral("  "));
    QVERIFY2(main->Panel2->text().startsWith(QStringLiteral("Logged In Date ")),
             qPrintable(main->Panel2->text()));
    QVERIFY(main->Panel2->text().contains(QStringLiteral("    Time :")));
    QVERIFY(main->Toolbar1->isVisible());
    // Thirteen toolbar actions; other tests rely on #1 opening the staff register, #11 the tools
    // menu, #12 logging out and #13 exiting with a backup.
    QCOMPARE(main->Toolbar1->actions().size(), 13);
    QVERIFY(m_prompts->shown().isEmpty());
    QCOMPARE(m_ends, 0);
}

// Texts are set directly and the button clicked, so the Enter chain plays no part here.
void TestShell::wrongPasswordIsRefused() {
    frmLogon* w = showLogin();
    QVERIFY(w);
    control<QLineEdit>(w, "txtUserName")->setText(QStringLiteral("ram"));
    control<QLineEdit>(w, "txtPassword")->setText(QStringLiteral("Ram'px"));
    QTest::mouseClick(control<XPButton>(w, "cmdLogin"), Qt::LeftButton);
    // The refusal is the only message shown, with no icon, and the same login window stays loaded
    // with both texts kept.
    QCOMPARE(m_prompts->messages(), QStringList{QStringLiteral("Invalid Login")});
    QCOMPARE(m_prompts->shown().first().icon, Prompts::Icon::None);
    QCOMPARE(WindowRegistry::loaded<frmLogon>(), w);
    QCOMPARE(control<QLineEdit>(w, "txtUserName")->text(), QStringLiteral("ram"));
    QCOMPARE(control<QLineEdit>(w, "txtPassword")->text(), QStringLiteral("Ram'px"));
    QVERIFY(!WindowRegistry::isLoaded<MDIForm1>());
    QVERIFY(shared().strUserName.isEmpty());
    QCOMPARE(m_ends, 0);
}

// A login that waits in vain for another program's lock says so, and the
// typed texts stay for the next try.
void TestShell::lockedDatabaseIsNoWrongPassword() {
    // A second connection takes an exclusive transaction, which holds the database lock until the
    // ROLLBACK below.
    auto other = Db::open(m_env->dbPath(), Settings::databasePassword());
    other->execute(QStringLiteral("BEGIN EXCLUSIVE"));
    frmLogon* w = showLogin();
    QVERIFY(w);
    control<QLineEdit>(w, "txtUserName")->setText(QStringLiteral("ram"));
    control<QLineEdit>(w, "txtPassword")->setText(QStringLiteral("Ram'pw"));
    // The busy wait is cut to 300 ms so the login gives up quickly; it is put back right after the
    // click, with no check in between that could return early and skip the restore.
    const int timeout = Db::busyTimeout();
    Db::setBusyTimeout(300);
    QTest::mouseClick(control<XPButton>(w, "cmdLogin"), Qt::LeftButton);
    Db::setBusyTimeout(timeout);
    QCOMPARE(m_prompts->messages().size(), 1);
    QVERIFY2(m_prompts->messages().at(0).contains(QLatin1String("locked by another program")),
             qPrintable(m_prompts->messages().at(0)));
    QCOMPARE(WindowRegistry::loaded<frmLogon>(), w);
    QCOMPARE(control<QLineEdit>(w, "txtPassword")->text(), QStringLiteral("Ram'pw"));
    QVERIFY(!WindowRegistry::isLoaded<MDIForm1>());

    // Once the other program lets go, the same login is admitted.
    other->execute(QStringLiteral("ROLLBACK"));
    m_prompts->clear();
    QTest::mouseClick(control<XPButton>(w, "cmdLogin"), Qt::LeftButton);
    flush();
    QVERIFY(WindowRegistry::isLoaded<MDIForm1>());
    QVERIFY(m_prompts->shown().isEmpty());
}

// The end handler does not close the login window, so the same window can be ended a second time
// with Esc; each end adds one to the counter.
void TestShell::cancelAndEscEndTheProgram() {
    frmLogon* w = showLogin();
    QVERIFY(w);
    QTest::mouseClick(control<XPButton>(w, "cmdExit"), Qt::LeftButton);
    QCOMPARE(m_ends, 1);
    control<QLineEdit>(w, "txtPassword")->setFocus();
    QTest::keyClick(control<QLineEdit>(w, "txtPassword"), Qt::Key_Escape);
    QCOMPARE(m_ends, 2);
    // Focus colours: light blue while in a box, the tooltip colour after.
    control<QLineEdit>(w, "txtUserName")->setFocus();
    // A box with the focus shows the focus colour; once the focus moves to the password box, the
    // name box changes to the colour checked next.
    QCOMPARE(FieldChain::backColour(control<QLineEdit>(w, "txtUserName")),
             FieldChain::focusColour());
    control<QLineEdit>(w, "txtPassword")->setFocus();
    QCOMPARE(FieldChain::backColour(control<QLineEdit>(w, "txtUserName")), vbColor(0x80000018));
    QVERIFY(!WindowRegistry::isLoaded<MDIForm1>());
}

// Each row is whether the data folder path runs through a file, and the message expected, with %1
// filled in by the folder.
void TestShell::unwritableDataFolderIsNamed_data() {
    QTest::addColumn<bool>("underAFile");
    QTest::addColumn<QString>("told");
    QTest::newRow("under a file") << true
                                  << "The data folder '%1' cannot be made: a part of its "
                                     "path is a file, not a folder";
    QTest::newRow("read-only") << false
                               << "Cannot write in the data folder '%1': this user may "
                                  "not write there";
}

// A data folder that cannot be made or written is no second instance: the
// refusal names the folder and why, and the start fails.
void TestShell::unwritableDataFolderIsNamed() {
    // The message must hold the folder path; the exit code is 1, where the already-running refusal
    // gives 0.
    QFETCH(bool, underAFile);
    QFETCH(QString, told);
    QString folder = m_env->dir();
    std::unique_ptr<ReadOnlyFolder> readOnly;
    if (underAFile) {
        // The data folder is set to "file/sub" under a regular file, so any attempt to create it
        // must fail on the file.
        QFile blocker(m_env->dir() + QStringLiteral("/file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        folder = blocker.fileName() + QStringLiteral("/sub");
        Paths::setDataDir(folder);
    } else {
        readOnly = std::make_unique<ReadOnlyFolder>(folder);
    }
    int exitCode = 0;
    const bool started = StartUpToLogin::enter(exitCode);
    // The folder's permissions and the data path are restored before any check, so a failed check
    // cannot leave the next test with a read-only folder or a path running through a file.
    readOnly.reset();
    Paths::setDataDir(m_env->dir());
    QVERIFY(!started);
    QCOMPARE(exitCode, 1);
    QCOMPARE(m_prompts->messages().size(), 1);
    const QString text = m_prompts->messages().at(0);
    QVERIFY2(text.contains(told.arg(folder)), qPrintable(text));
    QVERIFY(!WindowRegistry::isLoaded<frmLogon>());
}

// A lock that a killed run left and that cannot be removed is no running
// program: the refusal names the file to delete, and the start fails.
void TestShell::lockLeftBehindNamesTheFile() {
    // A lock file whose process has ended; the start would normally remove it, but the remover is
    // forced to fail.
    QVERIFY(writeLockFile(Paths::lockFile(), endedProcess()));
    InstanceLock::setRemoveFile([](const QString&) { return false; });
    int exitCode = 0;
    const bool started = StartUpToLogin::enter(exitCode);
    // The remover is put back before the checks, for the same reason the data path is restored in
    // the test above.
    InstanceLock::setRemoveFile(nullptr);
    QVERIFY(!started);
    QCOMPARE(exitCode, 1);
    QCOMPARE(m_prompts->messages().size(), 1);
    const QString text = m_prompts->messages().at(0);
    QVERIFY2(
        text.startsWith(
            QStringLiteral("The program is not running, but the file '%1'").arg(Paths::lockFile())),
        qPrintable(text));
    QVERIFY(!WindowRegistry::isLoaded<frmLogon>());
}

// "Already Running", naming the lock file and the process holding it; the
// second copy ends as it always has, before the login window.
void TestShell::secondInstanceIsRefused() {
    // tryLock(0) takes the lock without waiting, so this process is the one holding it and its own
    // pid is what the message must name.
    QLockFile other(Paths::lockFile());
    QVERIFY(other.tryLock(0));
    // Starting at -1 shows that the refused start really writes 0.
    int exitCode = -1;
    QVERIFY(!StartUpToLogin::enter(exitCode));
    QCOMPARE(exitCode, 0);
    QCOMPARE(m_prompts->messages().size(), 1);
    const QString text = m_prompts->messages().at(0);
    QVERIFY2(
        text.startsWith(QStringLiteral("Already Running: the file '%1'").arg(Paths::lockFile())),
        qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("process %1").arg(QCoreApplication::applicationPid())),
             qPrintable(text));
    QCOMPARE(m_prompts->shown().first().icon, Prompts::Icon::Information);
    QVERIFY(!WindowRegistry::isLoaded<frmLogon>());

    // Once the other instance is gone, the program starts, and never refuses itself.
    other.unlock();
    m_prompts->clear();
    QVERIFY(StartUpToLogin::enter(exitCode));
    QVERIFY(WindowRegistry::isLoaded<frmLogon>());
    // The login window from the first start is unloaded before the second start shows a new one.
    WindowRegistry::unload<frmLogon>();
    flush();
    QVERIFY(StartUpToLogin::enter(exitCode));
    QVERIFY(m_prompts->shown().isEmpty());
    QCOMPARE(m_ends, 0);
}

void TestShell::preetiAnnouncedOnlyWhenCopied() {
    // Emptying the user fonts folder makes the font count as not installed, so the next login that
    // finds the file copies it.
    QDir(FontInstall::userFontsDir()).removeRecursively();
    // Without the file beside the program nothing is copied and nothing announced.
    QVERIFY(logIn(QStringLiteral("ram"), QStringLiteral("Ram'pw")));
    QVERIFY(m_prompts->shown().isEmpty());

    // The font file is placed in the data folder; only the copy and its message are checked here.
    QFile font(QDir(Paths::dataDir()).filePath(QStringLiteral("preeti.ttf")));
    QVERIFY(font.open(QIODevice::WriteOnly));
    font.write("not really a font");
    font.close();
    // Toolbar #12 logs out, so the next login runs the font check again.
    trigger(QStringLiteral("#12"));
    QVERIFY(logIn(QStringLiteral("ram"), QStringLiteral("Ram'pw")));
    QCOMPARE(m_prompts->messages(),
             QStringList{QStringLiteral("Required font -Preeti installed successfully")});
    QCOMPARE(m_prompts->shown().first().icon, Prompts::Icon::Information);

    // Installed now: the next login is silent.
    trigger(QStringLiteral("#12"));
    m_prompts->clear();
    QVERIFY(logIn(QStringLiteral("ram"), QStringLiteral("Ram'pw")));
    QVERIFY(m_prompts->shown().isEmpty());
}

// Fonts beside the program that the data folder lacks (its data moved by an
// earlier version) are carried by the start, which loads them too.
void TestShell::fontsCarriedAreLoadedByThatStart() {
    // Any TrueType file stands in for the legacy font file here.
    const QString sample = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (!QFile::exists(sample))
        QSKIP("no TrueType file to stand in for the legacy font");
    QTemporaryDir beside;
    QVERIFY(QFile::copy(sample, beside.filePath(QStringLiteral("preeti.ttf"))));
    // Collects the families of application font ids 0 to 999; an unused id adds nothing, so the
    // list grows by one entry for each family loaded, and ids above 999 are not seen.
    const auto loaded = [] {
        QStringList families;
        for (int id = 0; id < 1000; ++id)
            families << QFontDatabase::applicationFontFamilies(id);
        return families;
    };
    const qsizetype before = loaded().size();
    // Makes the start treat the temporary folder as the data folder of an earlier version; it is
    // cleared straight after the start, before any check.
    Paths::setEarlierDataDir(beside.path());
    int exitCode = 0;
    const bool started = StartUpToLogin::enter(exitCode);
    Paths::setEarlierDataDir(QString());
    QVERIFY(started);
    QVERIFY(QFile::exists(QDir(Paths::dataDir()).filePath(QStringLiteral("preeti.ttf"))));
    QCOMPARE(m_prompts->messages().filter(QLatin1String("The font 'preeti.ttf' was copied")).size(),
             1);
    const QStringList after = loaded();
    // Exactly one new family, and it is the one of the copied file, so the start loaded what it
    // carried.
    QCOMPARE(after.size(), before + 1);
    QCOMPARE(after.last(), QStringLiteral("DejaVu Sans"));
}

// The move's message goes only once a start showed it: the start that moved
// the data but then found no database to open shows that failure alone, and
// the next start says where the data went.
void TestShell::moveIsToldAfterADatabaseThatDidNotOpen() {
    QTemporaryDir beside;
    QTemporaryDir moved;
    QVERIFY(
        QFile::copy(Paths::databaseFile(), beside.filePath(QLatin1String(Paths::DatabaseName))));
    // The fault lambda captures nothing and reaches the database path through this static; it is
    // reassigned on every run of the test.
    static QString database;
    database = moved.filePath(QStringLiteral("data/") + QLatin1String(Paths::DatabaseName));
    // The new data folder is empty while the temporary folder holds a database copy, so the start
    // moves the data across.
    Paths::setDataDir(moved.filePath(QStringLiteral("data")));
    Paths::setEarlierDataDir(beside.path());
    // Puts the fault hook and both paths back on every way out of the test, including a failed
    // check.
    const auto back = qScopeGuard([&] {
        DataFolder::setFault(nullptr);
        Paths::setEarlierDataDir(QString());
        Paths::setDataDir(m_env->dir());
    });
    // The database goes aside once the move is over, before it is opened.
    DataFolder::setFault([](DataFolder::Step step, const QString& path) {
        // When the move removes its temporary ".Tolvanemark-moving" path, the moved database is
        // renamed aside, so the same start then finds no database to open.
        if (step == DataFolder::Step::Remove && path.endsWith(QLatin1String(".Tolvanemark-moving")))
            QFile::rename(database, database + QStringLiteral(".aside"));
        return 0;
    });
    int exitCode = 0;
    QVERIFY(!StartUpToLogin::enter(exitCode));
    DataFolder::setFault(nullptr);
    QCOMPARE(exitCode, 1);
    QCOMPARE(m_prompts->messages().size(), 1);
    QVERIFY2(m_prompts->messages().at(0).startsWith(QLatin1String("Could not find the database")),
             qPrintable(m_prompts->messages().at(0)));

    // Putting the database back lets the next start open it; that start is the first one to say
    // where the data came from.
    QVERIFY(QFile::rename(database + QStringLiteral(".aside"), database));
    m_prompts->clear();
    // Releases any lock the failed start took, so the next start runs as a fresh process would.
    InstanceLock::release();
    QVERIFY(StartUpToLogin::enter(exitCode));
    const QStringList movedTold =
        m_prompts->messages().filter(QLatin1String("The office's database was moved"));
    QCOMPARE(movedTold.size(), 1);
    QVERIFY2(movedTold.at(0).contains(beside.path()), qPrintable(movedTold.at(0)));

    WindowRegistry::unload<frmLogon>();
    flush();
    m_prompts->clear();
    // A third start says nothing more: the move message was shown once and is not repeated.
    QVERIFY(StartUpToLogin::enter(exitCode));
    QCOMPARE(m_prompts->messages(), QStringList());
}

// Each row is the data-folder file replaced, whether it becomes a named pipe or a link, and the
// start of the refusal, with %1 filled in by the path.
void TestShell::dataFolderFileThatIsNoFileIsNamed_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("told");
    QTest::newRow("settings a named pipe")
        << Paths::SettingsName << "pipe"
        << "The settings file '%1' cannot be read: it is a named pipe, not an ordinary file.";
    QTest::newRow("settings a link")
        << Paths::SettingsName << "link"
        << "The settings file '%1' cannot be read: it is a link, which the program does not "
           "follow.";
    QTest::newRow("database a named pipe")
        << Paths::DatabaseName << "pipe"
        << "The database file '%1' is a named pipe, not an ordinary file: it is not a database "
           "of this program.";
    QTest::newRow("database a link")
        << Paths::DatabaseName << "link"
        << "The database file '%1' is a link, which the program does not follow:";
}

// The start reads the data folder's settings and database only as the files
// they are: a named pipe there is never waited on, a link never followed.
// The start is refused, naming the file and what it is.
void TestShell::dataFolderFileThatIsNoFileIsNamed() {
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, told);
    // The real file, if there is one, is renamed aside, and the guard below removes the pipe or
    // link, renames the file back and reloads the settings.
    const QString path = QDir(Paths::dataDir()).filePath(file);
    const QString aside = path + QStringLiteral(".aside");
    QVERIFY(!QFile::exists(path) || QFile::rename(path, aside));
    const auto back = qScopeGuard([&] {
        QFile::remove(path);
        QFile::rename(aside, path);
        Settings::reload();
    });
    // Opening a named pipe for reading blocks until a writer comes, so a start that read it would
    // hang instead of failing.
    if (kind == QLatin1String("pipe"))
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    else
        QVERIFY(QFile::link(QFile::exists(aside) ? aside : Paths::databaseFile(), path));
    Settings::reload();
    int exitCode = 0;
    QVERIFY(!StartUpToLogin::enter(exitCode));
    QCOMPARE(exitCode, 1);
    QCOMPARE(m_prompts->messages().size(), 1);
    QVERIFY2(m_prompts->messages().at(0).startsWith(told.arg(path)),
             qPrintable(m_prompts->messages().at(0)));
    QVERIFY(!WindowRegistry::isLoaded<frmLogon>());
}

// Settings an office wrote by hand for the version before: the start tells
// once each setting read otherwise than that version read it; the staff
// register's delete, answered right while the permission password's hash
// cannot be written (a folder where the settings file is written whole),
// says so and deletes, and the program goes on; a workbook goes into the
// home folder's "~/..." folder, and a relative folder is refused.
void TestShell::officeWithOneEmployee(RecordingOpener& opener) {
    // The post name is bound as a parameter to every insert below, so the department, scales and
    // employee all refer to the same text.
    const QString post = QStringLiteral("k|=lg=");
    // Adds the later columns first, so the inserts below can name them.
    m_env->upgradeAll();
    db().execute(QStringLiteral("INSERT INTO tbl_Dept (nDeptId, tDept) VALUES (1, 'b')"));
    db().execute(QStringLiteral("INSERT INTO tbl_PostNames (tPostName, nPostId) VALUES (?, 40)"),
                 {post});
    db().execute(
        QStringLiteral("INSERT INTO tbl_SalaryScale (tPost, nSalaryScale) VALUES (?, 30000)"),
        {post});
    db().execute(QStringLiteral("INSERT INTO tbl_GradeScale (tPost, nGradeScale) VALUES (?, 1000)"),
                 {post});
    db().execute(QStringLiteral("INSERT INTO tbl_StaffInformation (nId, nOrder, tName, tPost, "
                                "tDept, dStartDate, nSalaryScale, nDays) VALUES (1, 1, 'hari', ?, "
                                "'b', '2074.03.02', 30000, 30)"),
                 {post});
    // Copies the print template from the source tree into the program's own templates folder; the
    // register prints through it.
    writeFile(QDir(Paths::ownTemplatesDir()).filePath(QStringLiteral("data.json")), [] {
        QFile f(sourcePath(QStringLiteral("templates/data.json")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }());
    // Workbooks are recorded instead of opened; the caller must set the current opener back to
    // null before it goes out of scope.
    WorkbookOpener::setCurrent(&opener);
}

// Opens the register with toolbar #1, picks the employee's salary cell, and clicks Delete with the
// password prompt answered by answer; it returns only the messages of the delete.
QStringList TestShell::deleteTheEmployee(const QString& answer) {
    trigger(QStringLiteral("#1"));
    auto* w = WindowRegistry::loaded<frmPersonalSalaryCriteria>();
    // A text marker instead of a failed check, so the caller's comparison shows that the register
    // never opened.
    if (!w)
        return {QStringLiteral("(no register)")};
    clickCell(control<FlexGrid>(w, "MSFlexGrid1"), 1, StaffRegister::ColSalary);
    // Prompts are cleared after the register opens, so only the delete's own messages come back.
    m_prompts->clear();
    m_prompts->answerText(answer);
    auto* remove = control<XPButton>(w, "cmdDelete");
    QTest::mouseClick(remove, Qt::LeftButton, {}, remove->rect().center());
    return m_prompts->messages();
}

void TestShell::settingsAsTheOfficeLeftThem() {
    RecordingOpener opener;
    officeWithOneEmployee(opener);
    const auto back = qScopeGuard([] { WorkbookOpener::setCurrent(nullptr); });

    const QString conf = Paths::settingsFile();
    // The permission password holds ';' and ',', and the heading holds ';' in two places; each is
    // read to the end of its line.
    appendSettings("\n[Staff]\nPermissionPassword=abc;de,f\n[Workbooks]\n"
                   "ExportsFolder=~/Exports 2081\nReportHeaderLines=g]kfn ;/sf/ ; the heading\n");
    // A folder named like the settings file with ".part" added, holding an entry, so writing the
    // settings file through that name fails.
    QVERIFY(QDir().mkpath(conf + QStringLiteral(".part/kept")));
    Settings::reload();
    int exitCode = 0;
    QVERIFY(StartUpToLogin::enter(exitCode));
    const QStringList told = m_prompts->messages().filter(QLatin1String("The setting "));
    // The two readings differ: "abc;de,f" is 8 letters, while the library stopped at the ';',
    // giving 3; the password is given only as counts, the heading in full.
    QCOMPARE(told,
             QStringList({QStringLiteral("The setting Staff/PermissionPassword of the settings "
                                         "file '%1' is read as all the 8 letters written after "
                                         "its '=', to the end of its line; the program's "
                                         "earlier versions that read the settings file with the "
                                         "settings library read it as 3 letters. (A password's "
                                         "letters "
                                         "are not shown.) If the earlier reading is the one "
                                         "meant, write only that after the '='.")
                              .arg(conf),
                          QStringLiteral("The setting Workbooks/ReportHeaderLines of the "
                                         "settings file '%1' is read as 'g]kfn ;/sf/ ; the "
                                         "heading', all that is written after its '=' to the end "
                                         "of its line; the program's earlier versions that "
                                         "read the settings file with the settings library "
                                         "read it as 'g]kfn'. If the earlier reading is the one "
                                         "meant, "
                                         "write only that after the '='.")
                              .arg(conf)}));
    m_prompts->clear();

    QVERIFY(logIn(QStringLiteral("ram"), QStringLiteral("Ram'pw")));
    // The full 8-letter answer is accepted, so the whole-line reading is what the delete compares.
    const QStringList deleted = deleteTheEmployee(QStringLiteral("abc;de,f"));
    auto* w = WindowRegistry::loaded<frmPersonalSalaryCriteria>();
    // First the failed write of the hash, then the success: the employee is deleted and the
    // program goes on.
    QCOMPARE(deleted.size(), 2);
    QVERIFY2(deleted.at(0).startsWith(QStringLiteral("The settings file '%1' cannot be written: "
                                                     "'%1.part', where the program writes it "
                                                     "whole before giving it its name, is a "
                                                     "folder")
                                          .arg(conf)),
             qPrintable(deleted.at(0)));
    QCOMPARE(deleted.at(1), QStringLiteral("Deleted Successfully"));
    QCOMPARE(rowCount(QStringLiteral("tbl_StaffInformation")), 0);
    QVERIFY(WindowRegistry::isLoaded<MDIForm1>());
    QCOMPARE(m_ends, 0);
    // The hash could not be written, so the file still holds the password as written.
    QVERIFY(readFile(conf).contains("PermissionPassword=abc;de,f\n"));

    // The register's print goes into the home folder's "Exports 2081".
    m_prompts->clear();
    auto* print = control<XPButton>(w, "cmdPrint");
    QTest::mouseClick(print, Qt::LeftButton, {}, print->rect().center());
    QCOMPARE(m_prompts->messages(), QStringList());
    QCOMPARE(opener.opened.size(), 1);
    QVERIFY2(opener.opened.first().startsWith(m_home.filePath(QStringLiteral("Exports 2081/"))),
             qPrintable(opener.opened.first()));

    // A folder that does not start from "/" or "~/" is refused, naming the
    // setting; started from a folder of its own, so that a workbook written
    // there by mistake is no later run's.
    writeFile(conf, readFile(conf).replace("~/Exports 2081", "Exports 2081"));
    Settings::reload();
    QTemporaryDir startedIn;
    const QString wasIn = QDir::currentPath();
    QVERIFY(QDir::setCurrent(startedIn.path()));
    const auto backIn = qScopeGuard([&wasIn] { QDir::setCurrent(wasIn); });
    QTest::mouseClick(print, Qt::LeftButton, {}, print->rect().center());
    // Still one workbook, the earlier one: the refused print opened nothing new.
    QCOMPARE(opener.opened.size(), 1);
    QCOMPARE(m_prompts->messages().size(), 1);
    QVERIFY2(m_prompts->messages().first().contains(
                 QStringLiteral("The setting Workbooks/ExportsFolder of the settings file '%1' "
                                "names the folder 'Exports 2081', which does not start from '/'")
                     .arg(conf)),
             qPrintable(m_prompts->messages().first()));
    QVERIFY(!QFileInfo::exists(QDir(startedIn.path()).filePath(QStringLiteral("Exports 2081"))));

    // The next start does not tell again what was shown.
    WindowRegistry::unloadAll();
    flush();
    InstanceLock::release();
    m_prompts->clear();
    QVERIFY(StartUpToLogin::enter(exitCode));
    QCOMPARE(m_prompts->messages().filter(QLatin1String("The setting ")), QStringList());
}

// A data folder whose settings the version before wrote, reading them as
// written: its permission password's hash (unquoted), an exports folder
// with a ',' and a heading with a ';'. The start tells nothing of them, and
// each is used as that version used it.
void TestShell::settingsTheVersionBeforeWroteAreNotTold() {
    RecordingOpener opener;
    officeWithOneEmployee(opener);
    const auto back = qScopeGuard([] { WorkbookOpener::setCurrent(nullptr); });
    // The permission password is written as its hash without quotes; the "\\n" puts a backslash
    // and n into the file, which splits the heading into two lines.
    appendSettings(
        "\n[Staff]\nPermissionPassword=" + PasswordHash::hash(QStringLiteral("Dafa2081")).toUtf8() +
        "\n[Workbooks]\nExportsFolder=~/Salary,Ration 2081\n"
        "ReportHeaderLines=g]kfn ;/sf/\\nclw{ dGqfno\n");
    int exitCode = 0;
    QVERIFY(StartUpToLogin::enter(exitCode));
    QCOMPARE(m_prompts->messages().filter(QLatin1String("setting")), QStringList());
    // The two heading lines come from the one "\n" in the file.
    QCOMPARE(Settings::reportHeaderLines(), QStringList({"g]kfn ;/sf/", "clw{ dGqfno"}));

    QVERIFY(logIn(QStringLiteral("ram"), QStringLiteral("Ram'pw")));
    trigger(QStringLiteral("#1"));
    auto* w = WindowRegistry::loaded<frmPersonalSalaryCriteria>();
    QVERIFY(w);
    auto* print = control<XPButton>(w, "cmdPrint");
    QTest::mouseClick(print, Qt::LeftButton, {}, print->rect().center());
    QCOMPARE(opener.opened.size(), 1);
    QVERIFY2(
        opener.opened.first().startsWith(m_home.filePath(QStringLiteral("Salary,Ration 2081/"))),
        qPrintable(opener.opened.first()));
    // Answering the plain password that was hashed deletes the employee, with no other message.
    QCOMPARE(deleteTheEmployee(QStringLiteral("Dafa2081")), QStringList{"Deleted Successfully"});
}

void TestShell::readingRunIntoOtherLinesShowsNoPassword_data() {
    QTest::addColumn<QByteArray>("lines");  // added to the settings file
    QTest::addColumn<QString>("setting");   // told
    QTest::addColumn<QStringList>("named"); // in what is told of it
    // Both passwords, added below the line under test in most rows, so that a reading that runs on
    // would reach them.
    const QByteArray passwords = "SheetPassword=Sheet-Secret-42\n[Database]\nPassword=" +
                                 QByteArray(Settings::DatabasePasswordDefault) + "\n";
    const QString heading = QStringLiteral("Workbooks/ReportHeaderLines");
    QTest::newRow("a heading with one quote")
        << "\n[Workbooks]\nReportHeaderLines=clw{ dGqfno\"\n" + passwords << heading
        << QStringList{"(Workbooks/SheetPassword)", "(Database/Password)"};
    // Only the sheet password is named here; unlike the quote rows, the database password is not
    // in the expected list.
    QTest::newRow("a heading ending in a backslash")
        << "\n[Workbooks]\nReportHeaderLines=clw{ dGqfno\\\n" + passwords << heading
        << QStringList{"(Workbooks/SheetPassword)"};
    // The key appears twice, so the library's reading and this version's come from different
    // lines.
    QTest::newRow("a key written twice, the first with one quote")
        << "\n[Workbooks]\nExportsFolder=/srv/Salary\"\nSheetPassword=Sheet-Secret-42\n"
           "ExportsFolder=/srv/Pay\n[Database]\nPassword=" +
               QByteArray(Settings::DatabasePasswordDefault) + "\n"
        << QStringLiteral("Workbooks/ExportsFolder")
        << QStringList{"(Workbooks/SheetPassword)", "(Database/Password)", "not from its line"};
    // The same key under two copies of one section, the first with a quote.
    QTest::newRow("a key under two headings, the first with one quote")
        << "\n[Organisation]\nSupportLine=9841\"\n[Workbooks]\n" + passwords +
               "[Organisation]\nSupportLine=9851\n"
        << QStringLiteral("Organisation/SupportLine")
        << QStringList{"(Workbooks/SheetPassword)", "(Database/Password)", "not from its line"};
    // The library read the lines below it to the next quote as the name of
    // one setting: the name is never quoted.
    const QByteArray permission = "[Staff]\nPermissionPassword=Perm-Word-7\n[Report]\n"
                                  "Footer=\"Checked=Ram, Accounts\"\n";
    QTest::newRow("a note line with one quote")
        << "\n# Office settings: paper 8.5\" wide\n[Workbooks]\n" + passwords + permission
        << QStringLiteral("Workbooks/SheetPassword")
        << QStringList{"which they ran into the lines below it, and took the setting's default"};
    QTest::newRow("a key name holding a quote")
        << "\n[Report]\nTi\"tle=abc\n[Workbooks]\n" + passwords + permission
        << QStringLiteral("Report/Ti\"tle")
        << QStringList{"as the name of a setting, with the lines below it to line",
                       "(Workbooks/SheetPassword)", "(Database/Password)"};
}

// A line written by hand with one '"' (a letter of the legacy font), or
// ending in '\', above the sheet and database passwords: the settings
// library ran it into the lines below it, and read a setting from it that
// this version reads from another line. The start names those lines by
// number and key, and shows no letter of either password.
void TestShell::readingRunIntoOtherLinesShowsNoPassword() {
    QFETCH(QByteArray, lines);
    QFETCH(QString, setting);
    QFETCH(QStringList, named);
    appendSettings(lines);
    int exitCode = 0;
    QVERIFY(StartUpToLogin::enter(exitCode));
    // All messages joined into one text, so the secret check covers every message, not only the
    // one told.
    const QString shown = m_prompts->messages().join(u'\n');
    const QStringList told =
        m_prompts->messages().filter(QStringLiteral("The setting %1 ").arg(setting));
    // The setting is told exactly once, and that message holds each expected phrase.
    QCOMPARE(told.size(), 1);
    for (const QString& line : named)
        QVERIFY2(told.first().contains(line), qPrintable(told.first()));
    // Pieces of every password, and the phrase "write only", must not appear in any message, so
    // nothing offers a password's earlier reading to be written back.
    for (const char* secret :
         {"Sheet-", "Secret", "-42", "Qorvat", "+5m", "Perm-", "Word-7", "write only"})
        QVERIFY2(!shown.contains(QLatin1String(secret)), qPrintable(shown));
}

void TestShell::databasePasswordRefusalSaysWhichWasTried_data() {
    // Each row is the lines put above the database password and what the refusal says of the
    // earlier reading.
    QTest::addColumn<QByteArray>("above"); // the settings file's lines above the password's
    QTest::addColumn<QString>("earlier");  // what the refusal says of the earlier reading
    QTest::newRow("a note after it")
        << QByteArray()
        << "read it as 9 letters. If the earlier reading is the one meant, write "
           "only that after the '='.";
    // The library read the lines from the note's to the footer's as the name
    // of one setting.
    QTest::newRow("a note line with one quote above it")
        << QByteArray("# Office settings: paper 8.5\" wide\n[Workbooks]\nSheetPassword=Sheet-"
                      "Secret-42\n")
        << "read its line, line 5, as part of line 1, which they ran into the lines below it, "
           "and took the setting's default. This version reads it as a setting of its own.";
}

// A database password written with a note after it, as the library let an
// office write it: the refusal says which password was tried and why,
// without its letters, nor any other password's.
void TestShell::databasePasswordRefusalSaysWhichWasTried() {
    QFETCH(QByteArray, above);
    QFETCH(QString, earlier);
    const QString conf = Paths::settingsFile();
    // The whole settings file is replaced, not appended to: the password carries a ';' note after
    // it, and the footer is quoted.
    writeFile(conf, above +
                        "[Database]\nPassword=" + QByteArray(Settings::DatabasePasswordDefault) +
                        " ; the office's key\n[Report]\nFooter=\"Checked=Ram, Accounts\"\n");
    Settings::reload();
    int exitCode = 0;
    // The note is part of this version's reading of the password, so the database refuses it and
    // the start fails with exit code 1.
    QVERIFY(!StartUpToLogin::enter(exitCode));
    QCOMPARE(exitCode, 1);
    QCOMPARE(m_prompts->messages().size(), 1);
    const QString refusal = m_prompts->messages().first();
    // The refusal names the setting and the file, and the way each reading took the value, in one
    // sentence fed by conf and the row's text.
    QVERIFY2(refusal.contains(QStringLiteral("It was tried with the setting Database/Password of "
                                             "the settings file '%1', read as all that is written "
                                             "after its '=' to the end of its line. The "
                                             "program's earlier versions that read the settings "
                                             "file with the settings library %2")
                                  .arg(conf, earlier)),
             qPrintable(refusal));
    // Neither the default database password nor any piece of the sheet password appears in the
    // refusal.
    for (const char* secret : {Settings::DatabasePasswordDefault, "Sheet-", "Secret", "-42"})
        QVERIFY2(!refusal.contains(QLatin1String(secret)), qPrintable(refusal));
}

void TestShell::lockAndLogInAgain() {
    // Admin opens one window inside the main window and one of its own before the logout.
    MDIForm1* main = logIn(QStringLiteral("admin"), QStringLiteral("tirom"));
    QVERIFY(main);
    QVERIFY(main->submnurefreshdata->isVisible());
    trigger(QStringLiteral("mnusanketno"));
    trigger(QStringLiteral("submnuSalaryBharpaiFormat"));
    QVERIFY(windowNamed(QStringLiteral("frmSanketNo")));

    // Toolbar #12 unloads the main window and its child windows; a window of its own stays open,
    // and the login window comes back with an empty name.
    trigger(QStringLiteral("#12"));
    QVERIFY(!WindowRegistry::isLoaded<MDIForm1>());
    QVERIFY(!windowNamed(QStringLiteral("frmSanketNo")));
    QVERIFY(windowNamed(QStringLiteral("frmTolvanemark"))); // a window of its own stays
    frmLogon* login = WindowRegistry::loaded<frmLogon>();
    QVERIFY(login && login->isVisible());
    QVERIFY(control<QLineEdit>(login, "txtUserName")->text().isEmpty());

    // The next user's login decides the entries again: ram gets no administrator entries.
    main = logIn(QStringLiteral("ram"), QStringLiteral("Ram'pw"));
    QVERIFY(main);
    QCOMPARE(main->Panel1->text(), QStringLiteral("Current User:- ram  "));
    QVERIFY(!main->submnurefreshdata->isVisible());
    QVERIFY(!main->submnuDaysController->isVisible());
    QCOMPARE(shared().strUserName, QStringLiteral("ram"));
    QCOMPARE(m_ends, 0);
}

void TestShell::menuExitLeavesOwnWindowsOpen() {
    QVERIFY(logIn(QStringLiteral("ram"), QStringLiteral("Ram'pw")));
    trigger(QStringLiteral("submnuSalaryBharpaiFormat"));
    // Unlike toolbar #13, the menu exit neither ends the program nor makes a backup, and a window
    // of its own stays open.
    trigger(QStringLiteral("mnuexit"));
    QVERIFY(!WindowRegistry::isLoaded<MDIForm1>());
    QVERIFY(windowNamed(QStringLiteral("frmTolvanemark")));
    QVERIFY(filesIn(Paths::backupDir()).isEmpty());
    QCOMPARE(m_ends, 0);
}

void TestShell::createUserAndChangePassword() {
    QVERIFY(logIn(QStringLiteral("ram"), QStringLiteral("Ram'pw")));
    trigger(QStringLiteral("submnuUserSetup"));
    frmUserSetup* setup = WindowRegistry::loaded<frmUserSetup>();
    QVERIFY(setup && setup->isVisible());
    setup->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(setup));

    // Enter moves on as Tab would, and the focused box shows the focus colour.
    control<QLineEdit>(setup, "txtUserName")->setFocus();
    // The name is typed with spaces around it; it is stored as "sita", the name the lookups below
    // use.
    QTest::keyClicks(control<QLineEdit>(setup, "txtUserName"), QStringLiteral(" sita "));
    QCOMPARE(FieldChain::backColour(control<QLineEdit>(setup, "txtUserName")),
             FieldChain::focusColour());
    QTest::keyClick(control<QLineEdit>(setup, "txtUserName"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(setup, "txtPassword"));
    QCOMPARE(FieldChain::backColour(control<QLineEdit>(setup, "txtUserName")),
             FieldChain::windowBackground());
    QTest::keyClicks(control<QLineEdit>(setup, "txtPassword"), QStringLiteral("Sita1"));
    QTest::keyClick(control<QLineEdit>(setup, "txtPassword"), Qt::Key_Return);
    // The confirmation differs only in case, and it is refused, so the two passwords are compared
    // case-sensitively.
    QTest::keyClicks(control<QLineEdit>(setup, "txtCPassword"), QStringLiteral("sita1"));
    QTest::keyClick(control<QLineEdit>(setup, "txtCPassword"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), control<XPButton>(setup, "cmdCreate"));
    QTest::mouseClick(control<XPButton>(setup, "cmdCreate"), Qt::LeftButton);
    QCOMPARE(m_prompts->messages().last(),
             QStringLiteral("Confirm Password does not match with password value"));
    QCOMPARE(m_prompts->shown().last().icon, Prompts::Icon::Information);
    // Still the two users from init: the refused create added no row.
    QCOMPARE(rowCount(QStringLiteral("tbl_User")), 2);

    control<QLineEdit>(setup, "txtCPassword")->setText(QStringLiteral("Sita1"));
    QTest::mouseClick(control<XPButton>(setup, "cmdCreate"), Qt::LeftButton);
    QCOMPARE(m_prompts->messages().last(), QStringLiteral("User sita Successfully Created"));
    QCOMPARE(m_prompts->shown().last().icon, Prompts::Icon::None);
    QVERIFY(PasswordHash::isHash(storedPassword(QStringLiteral("sita"))));
    QVERIFY(Users::matches(storedPassword(QStringLiteral("sita")), QStringLiteral("Sita1")));
    QCOMPARE(control<QLineEdit>(setup, "txtUserName")->text(),
             QStringLiteral(" sita ")); // the window keeps its texts

    // Change Password replaces the setup window with the change window.
    QTest::mouseClick(control<XPButton>(setup, "cmdChangePassword"), Qt::LeftButton);
    flush();
    QVERIFY(!WindowRegistry::isLoaded<frmUserSetup>());
    frmChangePassword* change = WindowRegistry::loaded<frmChangePassword>();
    QVERIFY(change && change->isVisible());

    // Fills all four boxes for "sita" and clicks Change; each call sets every box, so a box
    // cleared by a refusal is filled again.
    auto fill = [&](const QString& old, const QString& fresh, const QString& confirm) {
        control<QLineEdit>(change, "txtUserName")->setText(QStringLiteral("sita"));
        control<QLineEdit>(change, "txtPassword")->setText(old);
        control<QLineEdit>(change, "txtNewPassword")->setText(fresh);
        control<QLineEdit>(change, "txtCPassword")->setText(confirm);
        QTest::mouseClick(control<XPButton>(change, "cmdChangePassword"), Qt::LeftButton);
    };
    fill(QStringLiteral("wrong"), QStringLiteral("New2"), QStringLiteral("New2"));
    QCOMPARE(m_prompts->messages().last(), QStringLiteral("Wrong UserName/Password"));
    // A wrong old password empties all four boxes.
    for (QLineEdit* box :
         {control<QLineEdit>(change, "txtUserName"), control<QLineEdit>(change, "txtPassword"),
          control<QLineEdit>(change, "txtNewPassword"), control<QLineEdit>(change, "txtCPassword")})
        QVERIFY(box->text().isEmpty());
    fill(QStringLiteral("Sita1"), QStringLiteral("New2"), QStringLiteral("new2"));
    QCOMPARE(m_prompts->messages().last(), QStringLiteral("Please re-confirm your password"));
    // A mismatched confirmation keeps the typed new password.
    QCOMPARE(control<QLineEdit>(change, "txtNewPassword")->text(), QStringLiteral("New2"));
    fill(QStringLiteral("Sita1"), QStringLiteral("New2"), QStringLiteral("New2"));
    QCOMPARE(m_prompts->messages().last(), QStringLiteral("Updated Successfully"));
    const QString stored = storedPassword(QStringLiteral("sita"));
    QVERIFY(PasswordHash::isHash(stored));
    QVERIFY(Users::matches(stored, QStringLiteral("New2")));
    QVERIFY(!Users::matches(stored, QStringLiteral("Sita1")));
    // No recorded prompt text, including the question texts, holds either the old or the new
    // password.
    for (const QString& text : m_prompts->texts())
        QVERIFY2(!text.contains(QStringLiteral("New2")) && !text.contains(QStringLiteral("Sita1")),
                 qPrintable(text));

    // The mask comes off the three password boxes, never on the user name.
    control<QCheckBox>(change, "Check1")->setChecked(true);
    QCOMPARE(control<QLineEdit>(change, "txtNewPassword")->echoMode(), QLineEdit::Normal);
    QCOMPARE(control<QLineEdit>(change, "txtCPassword")->echoMode(), QLineEdit::Normal);
    control<QCheckBox>(change, "Check1")->setChecked(false);
    QCOMPARE(control<QLineEdit>(change, "txtPassword")->echoMode(), QLineEdit::Password);
    QCOMPARE(control<QLineEdit>(change, "txtUserName")->echoMode(), QLineEdit::Normal);
}

void TestShell::adminCreatedFromTheLoginOnce() {
    // With no users left, the login window offers to create the administrator from the change
    // window.
    db().execute(QStringLiteral("DELETE FROM tbl_User"));
    frmLogon* login = showLogin();
    QVERIFY(login);
    QTest::mouseClick(control<XPButton>(login, "cmdChange"), Qt::LeftButton);
    frmChangePassword* change = WindowRegistry::loaded<frmChangePassword>();
    QVERIFY(change && change->isVisible());
    QVERIFY(WindowRegistry::isLoaded<frmLogon>());

    // The first click creates the administrator with the default password and the second is
    // refused, leaving one row.
    QTest::mouseClick(control<XPButton>(change, "cmdAdminUser"), Qt::LeftButton);
    QTest::mouseClick(control<XPButton>(change, "cmdAdminUser"), Qt::LeftButton);
    QCOMPARE(m_prompts->messages(),
             QStringList({QStringLiteral("Your admin user is created with default password. "
                                         "Please change this password for your security purpose"),
                          QStringLiteral("You already have admin user.")}));
    QCOMPARE(rowCount(QStringLiteral("tbl_User")), 1);
    QVERIFY(PasswordHash::isHash(storedPassword(QStringLiteral("admin"))));

    QTest::mouseClick(control<XPButton>(change, "cmdExit"), Qt::LeftButton);
    flush();
    QVERIFY(!WindowRegistry::isLoaded<frmChangePassword>());
    // The created administrator logs in with the default password.
    QVERIFY(logIn(QStringLiteral("admin"), QStringLiteral("tirom")));
}

void TestShell::everyEntryOpens_data() {
    // Each row is the entry, the window it shows (empty for a command), its title, whether it sits
    // inside the main window, whether it is maximised, the messages in order, and whether the last
    // one has the information icon.
    QTest::addColumn<QString>("entry");  // a menu entry's name, or # and a toolbar index
    QTest::addColumn<QString>("window"); // the window it shows, if any
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("child"); // inside the main window
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("informationIcon");

    // A window row expects no messages.
    auto window = [](const char* entry, const char* name, const char* caption, bool child,
                     bool maximised) {
        QTest::newRow(entry) << entry << name << caption << child << maximised << QStringList()
                             << false;
    };
    // Two entries may open the same window: the unit and branch entries both show
    // frmUnitInformation, and the fee-format entry and toolbar #3 both show frmTolvanemark.
    window("submnuSalaryScaleFix", "frmTalabScaleFix", "Talab Scale Fix", false, false);
    window("submnugrdsclfix", "frmGradeFix", "Grade Scale Fix", false, false);
    window("submnuUnitSetup", "frmUnitInformation", "Branch Information", false, false);
    window("submnuUserSetup", "frmUserSetup", "User Setup", false, false);
    window("submnuBranchInformation", "frmUnitInformation", "Branch Information", false, false);
    window("submnurahat", "frmRahatMaster", "Rahat Setting", false, false);
    window("mnusanketno", "frmSanketNo", "Sanket No List", true, true);
    window("submnurationinfo", "frmRationMaster", "Ration Master", false, false);
    window("submnuSalaryBharpaiFormat", "frmTolvanemark", "TALABI BHARPAI", false, true);
    window("submnuRasanSamet", "frmRasanSametTalab", "Rasan Samet Talab", false, true);
    window("mnuProvidentFundPhantWari", "frmProvidentFundPhantWari", "Sanchaya Kosh Phantwari",
           false, true);
    window("mnuNagarikLaganiKosh", "frmNagarikLaganiKosh", "Nagrik Lagani Kosh Katti Phantwari",
           false, true);
    window("mnucontributiondeposit", "frmKalyanContribution", "Kalyan Deposit", false, true);
    window("mnuBimaKatti", "frmBimaKatti", "Bima Katti", false, true);
    window("submnuViewHistory", "frmSalaryRecords", "Salary Records", false, false);
    window("submnuPageSumSettings", "frmOptionPageSum", "Page Sum Setting", false, false);
    window("sumbnuAccountant", "frmaccountantInfo", "Accountant/Office Information", false, false);
    window("mnuTaxSetting", "frmTaxSetting", "Tax Setting", false, false);
    window("submnudateconvert", "frm_DateConvert", "Date Convertion", false, false);
    window("#1", "frmPersonalSalaryCriteria", "Salary Criteria Entry", true, true);
    window("#2", "frmNirbrittibharan", "Nirbrittibharan Lists", false, true);
    window("#3", "frmTolvanemark", "TALABI BHARPAI", false, true);
    window("#4", "frmProvidentFundPhantWari", "Sanchaya Kosh Phantwari", false, true);
    window("#5", "frmNagarikLaganiKosh", "Nagrik Lagani Kosh Katti Phantwari", false, true);
    window("#6", "frmParishramikKar", "Kar Katti Report", false, true);
    window("#7", "frmSapatKatti", "Sapat Katti", false, true);
    window("#8", "frmKalyanKatti", "Kalyan Katti", false, true);
    window("#9", "frmBisheshRin", "Bishesh Rin", false, true);
    window("#10", "frmHomeLoan", "Home Loan", false, true);

    // A command row shows no window and may show messages; Backup, the calculator, the character
    // map and #11 show none.
    auto command = [](const char* entry, QStringList messages, bool info) {
        QTest::newRow(entry) << entry << QString() << QString() << false << false << messages
                             << info;
    };
    command("submnucreateshortcut", {"Shortcut Created Successfully"}, true);
    command("submnuDaysController", {"Days Refreshed"}, true);
    command("submnurefreshdata", {"Data Cleared Successfully"}, true);
    command("submnurefreshrationdays", {"Ration Days Refreshed"}, false);
    command("submnuRefreshBima", {"Bima Refreshed"}, true);
    command("submnurefreshbhattadays", {"Bhatta Days Refreshed"}, false);
    command("submnuBackupDatabase", {}, false);
    command("submnucalculator", {}, false);
    command("submnucharmap", {}, false);
    command("#11", {}, false);
}

void TestShell::everyEntryOpens() {
    QFETCH(QString, entry);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(bool, child);
    QFETCH(bool, maximised);
    QFETCH(QStringList, messages);
    QFETCH(bool, informationIcon);
    // Runs as administrator, so entries that other users cannot see can still be triggered.
    m_prompts->setStrict(false);
    MDIForm1* main = logIn(QStringLiteral("admin"), QStringLiteral("tirom"));
    QVERIFY(main);
    m_env->upgradeAll(); // the columns the staff register adds at its first load

    trigger(entry);
    // Errors are checked apart from messages, so an error text shows in the failure output.
    QVERIFY2(m_prompts->errors().isEmpty(),
             qPrintable(m_prompts->errors().join(QLatin1Char('\n'))));
    // The messages are joined with '|' and compared as one text, so both their order and their
    // count must match.
    QCOMPARE(m_prompts->messages().join(QLatin1Char('|')), messages.join(QLatin1Char('|')));
    if (!messages.isEmpty())
        QCOMPARE(m_prompts->shown().last().icon,
                 informationIcon ? Prompts::Icon::Information : Prompts::Icon::None);
    QVERIFY(WindowRegistry::isLoaded<MDIForm1>());

    if (!window.isEmpty()) {
        QWidget* w = windowNamed(window);
        QVERIFY2(w, qPrintable(window));
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), caption);
        // A window inside the main window has an MDI subwindow as its parent; a window of its own
        // is a top-level window.
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        QCOMPARE(sub != nullptr, child);
        if (sub) {
            QVERIFY(main->mdiArea->subWindowList().contains(sub));
            QCOMPARE(sub->isMaximized(), maximised);
        } else {
            QVERIFY(w->isWindow());
            QCOMPARE(w->isMaximized(), maximised);
        }
        // Shown again, the same window comes forward.
        trigger(entry);
        QCOMPARE(windowNamed(window), w);
    }
    if (entry == QLatin1String("submnucreateshortcut")) {
        // The launcher goes into the Desktop of the temporary home set in initTestCase.
        QFile launcher(m_home.path() + QStringLiteral("/Desktop/TolvanemarkDesk.desktop"));
        QVERIFY(launcher.open(QIODevice::ReadOnly));
        // Its picture is where it points.
        const QString text = QString::fromUtf8(launcher.readAll());
        // Finds the Icon value: indexOf gives -1 when it is missing, making at 5 and failing the
        // next check; a match at 40 gives at = 46, and the value runs to the next newline, or to
        // the end when none follows.
        const qsizetype at = text.indexOf(QStringLiteral("\nIcon=")) + 6;
        QVERIFY(at > 6);
        QVERIFY(QImage(text.mid(at, text.indexOf(QLatin1Char('\n'), at) - at)).width() > 0);
    }
    if (entry == QLatin1String("submnuBackupDatabase"))
        QCOMPARE(filesIn(Paths::backupDir()).size(), 1);
    if (entry == QLatin1String("submnurefreshdata"))
        QCOMPARE(rowCount(QStringLiteral("tbl_StaffInformation")), 0);
    if (entry == QLatin1String("#11")) {
        QVERIFY(main->mnuTools->isVisible());
        // The tools menu opened by #11 is closed so that it does not stay open.
        main->mnuTools->close();
    }
    QCOMPARE(m_ends, 0);
}

void TestShell::openerTableKnowsEveryWindow() {
    QVERIFY(logIn(QStringLiteral("ram"), QStringLiteral("Ram'pw")));
    const QStringList names = Openers::windowNames();
    // Twenty-six window names; each must open its window with no message shown.
    QCOMPARE(names.size(), 26);
    for (const QString& name : names) {
        QVERIFY2(Openers::openWindow(name), qPrintable(name));
        QVERIFY2(windowNamed(name), qPrintable(name));
        QVERIFY2(
            m_prompts->shown().isEmpty(),
            qPrintable(name + QLatin1Char(':') + m_prompts->messages().join(QLatin1Char('|'))));
    }
    // An unknown name returns false and shows nothing.
    QVERIFY(!Openers::openWindow(QStringLiteral("frmNoSuchWindow")));
    QVERIFY2(m_prompts->shown().isEmpty(),
             qPrintable(m_prompts->messages().join(QLatin1Char('|'))));
}

void TestShell::dayRuleMarks() {
    // Reads the stored THIRTYDAYSRULE value: 1 when the thirty-day mark is applied, 0 when the
    // annual one is.
    auto stored = [] {
        return db()
            .scalar(QStringLiteral(
                "SELECT DEFAULTVALUE FROM tbl_DefaultValue WHERE SIRSHAK='THIRTYDAYSRULE'"))
            .toInt();
    };
    MDIForm1* main = logIn(QStringLiteral("ram"), QStringLiteral("Ram'pw"));
    QVERIFY(main);
    QVERIFY(!main->submnuapplythirty->isChecked() && !main->submnuapplyannual->isChecked());

    // With neither mark set, annual stores 0 and marks itself; triggering annual again switches to
    // thirty and stores 1; triggering thirty then goes back to annual and stores 0.
    trigger(QStringLiteral("submnuapplyannual"));
    QCOMPARE(stored(), 0);
    QVERIFY(main->submnuapplyannual->isChecked() && !main->submnuapplythirty->isChecked());
    trigger(QStringLiteral("submnuapplyannual"));
    QCOMPARE(stored(), 1);
    QVERIFY(main->submnuapplythirty->isChecked() && !main->submnuapplyannual->isChecked());
    trigger(QStringLiteral("submnuapplythirty"));
    QCOMPARE(stored(), 0);
    QVERIFY(main->submnuapplyannual->isChecked() && !main->submnuapplythirty->isChecked());

    // A new load starts with both marks cleared, whatever is stored.
    trigger(QStringLiteral("#12"));
    main = logIn(QStringLiteral("ram"), QStringLiteral("Ram'pw"));
    QVERIFY(main);
    QVERIFY(!main->submnuapplythirty->isChecked() && !main->submnuapplyannual->isChecked());
    trigger(QStringLiteral("submnuapplythirty"));
    QCOMPARE(stored(), 1);
    QVERIFY(main->submnuapplythirty->isChecked());
    QVERIFY(m_prompts->shown().isEmpty());
}

void TestShell::informationChecksGradeScale() {
    QVERIFY(logIn(QStringLiteral("ram"), QStringLiteral("Ram'pw")));
    // A post whose grade scale is 0 blocks the register, and the message names the post by its
    // English name.
    db().execute(QStringLiteral(
        "INSERT INTO tbl_PostNames (tPostName, tEngPostName) VALUES ('xyz', 'Clerk')"));
    db().execute(
        QStringLiteral("INSERT INTO tbl_GradeScale (tPost, nGradeScale) VALUES ('xyz', 0)"));
    trigger(QStringLiteral("#1"));
    QCOMPARE(m_prompts->messages().size(), 1);
    QVERIFY(
        m_prompts->messages().first().startsWith(QStringLiteral("Mistake Grade Entry of Clerk.")));
    QCOMPARE(m_prompts->shown().first().icon, Prompts::Icon::None);
    QVERIFY(!windowNamed(QStringLiteral("frmPersonalSalaryCriteria")));

    // A failing check shows its description and leaves the program running.
    db().execute(QStringLiteral("DROP TABLE tbl_GradeScale"));
    m_prompts->clear();
    trigger(QStringLiteral("#1"));
    QCOMPARE(m_prompts->messages().size(), 1);
    QVERIFY2(m_prompts->messages().first().contains(QStringLiteral("tbl_gradeScale"),
                                                    Qt::CaseInsensitive),
             qPrintable(m_prompts->messages().first()));
    QVERIFY(!windowNamed(QStringLiteral("frmPersonalSalaryCriteria")));
    QCOMPARE(m_ends, 0);
}

void TestShell::toolbarExitMakesOneBackup() {
    QVERIFY(logIn(QStringLiteral("ram"), QStringLiteral("Ram'pw")));
    // The backup folder is made only when the exit runs.
    QVERIFY(!QFileInfo::exists(Paths::backupDir()));
    // Toolbar #13 ends the program once and leaves exactly one backup, whose name starts
    // "TolvanemarkDb".
    trigger(QStringLiteral("#13"));
    QCOMPARE(m_ends, 1);
    const QStringList files = filesIn(Paths::backupDir());
    QCOMPARE(files.size(), 1);
    QVERIFY(files.first().startsWith(QStringLiteral("TolvanemarkDb")));
    // The copy opens with the password and holds the same rows.
    auto copy =
        Db::open(QDir(Paths::backupDir()).filePath(files.first()), Settings::databasePassword());
    QCOMPARE(copy->scalar(QStringLiteral("SELECT count(*) FROM tbl_User")).toInt(),
             rowCount(QStringLiteral("tbl_User")));
    QVERIFY(m_prompts->shown().isEmpty());
}

void TestShell::failedBackupKeepsTheProgram() {
    MDIForm1* main = logIn(QStringLiteral("ram"), QStringLiteral("Ram'pw"));
    QVERIFY(main);
    // A file where the backup folder should be: the folder cannot be made.
    QFile blocker(Paths::backupDir());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The failed backup shows one message mentioning backup, and neither ends the program nor
    // closes the main window.
    trigger(QStringLiteral("#13"));
    QCOMPARE(m_ends, 0);
    QCOMPARE(m_prompts->messages().size(), 1);
    QVERIFY2(m_prompts->messages().first().contains(QStringLiteral("backup"), Qt::CaseInsensitive),
             qPrintable(m_prompts->messages().first()));
    QVERIFY(WindowRegistry::isLoaded<MDIForm1>());
}

// The first login of a new office adds every column a window writes, so any
// window may be the first one opened (the office window before the register).
void TestShell::firstLoginHoldsEveryColumn() {
    QVERIFY(logIn(QStringLiteral("admin"), QStringLiteral("tirom")));
    // Each query names columns that some window writes; a missing column throws DbError, whose
    // description becomes the failure.
    for (const char* sql :
         {"SELECT tRasanScale, bimaamt, tEmail, tSabadhikBimaCode FROM tblAccountantInfo",
          "SELECT RationAmt, sarbadhikbimarakam, homeloankista, JoinDate, BimaNo, nBima "
          "FROM tbl_StaffInformation",
          "SELECT kalsanchayakosh, bima, protsahanbhatta FROM tbl_SalaryRecord"}) {
        try {
            db().query(QString::fromLatin1(sql));
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.description()));
        }
    }
}

// Creates the application object and runs each private slot in declaration order, with init and
// cleanup around each one.
QTEST_MAIN(TestShell)
#include "tst_shell.moc"
