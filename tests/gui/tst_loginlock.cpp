// The login as another program or another copy meets it: a database held by
// another program's write lock, and the start's lock file held by another
// user's copy, written on another machine, naming a live process that is not
// this program, or not a file at all.
#include "GuiControls.h"
#include "GuiTestEnv.h"
#include "LeftLock.h"

#include "app/Users.h"
#include "app/ui/MDIForm1.h"
#include "app/ui/ProgramEnd.h"
#include "app/ui/StartUpToLogin.h"
#include "app/ui/frmLogon.h"
#include "controls/XPButton.h"
#include "platform/Db.h"
#include "platform/InstanceLock.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/ui/WindowRegistry.h"
#include "store/SchemaUpgrade.h"

#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

class TestLoginLock : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void heldDatabaseIsToldOnceAndLoginTriedAgain();
    void lockOfAnotherProgramNamesTheFile();
    void refusedStartNamesTheLock_data();
    void refusedStartNamesTheLock();

private:
    QTemporaryDir m_home;
    std::unique_ptr<GuiTestEnv> m_env;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    int m_ends = 0;
};

void TestLoginLock::initTestCase() {
    keepUserFoldersIn(m_home.path());
    ProgramEnd::setHandler([this](int) { ++m_ends; });
}

void TestLoginLock::init() {
    m_env = std::make_unique<GuiTestEnv>();
    InstanceLock::release();
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_ends = 0;
    QVERIFY(Users::createAdmin(db()).ok);
}

void TestLoginLock::cleanup() {
    WindowRegistry::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowRegistry::clearStates();
    InstanceLock::setRemoveFile(nullptr);
    m_prompts.reset();
    InstanceLock::release();
    m_env.reset();
}

// Another program holds a write lock (readers may still read): the first
// login waits once, says so once naming the file, and stays for another try;
// the try after the other program let go opens the main window and records the
// upgrade, which the next login does not run again.
void TestLoginLock::heldDatabaseIsToldOnceAndLoginTriedAgain() {
    auto other = Db::open(m_env->dbPath(), Settings::databasePassword());
    other->execute(QStringLiteral("BEGIN IMMEDIATE"));
    frmLogon* w = WindowRegistry::show<frmLogon>();
    QVERIFY(w);
    control<QLineEdit>(w, "txtUserName")->setText(QStringLiteral("admin"));
    control<QLineEdit>(w, "txtPassword")->setText(QStringLiteral("tirom"));
    int waits = 0;
    Db::setLockWaitNotifier([&](const Db::LockWait& wait) {
        if (wait.stage == Db::LockWait::Stage::GaveUp)
            ++waits;
    });
    const int timeout = Db::busyTimeout();
    Db::setBusyTimeout(300);
    QTest::mouseClick(control<XPButton>(w, "cmdLogin"), Qt::LeftButton);
    Db::setBusyTimeout(timeout);
    Db::setLockWaitNotifier(nullptr);
    QCOMPARE(waits, 1);
    QCOMPARE(m_prompts->messages().size(), 1);
    const QString told = m_prompts->messages().at(0);
    QVERIFY2(told.contains(QFileInfo(m_env->dbPath()).absoluteFilePath()), qPrintable(told));
    QVERIFY2(told.contains(QLatin1String("locked by another program")), qPrintable(told));
    QCOMPARE(WindowRegistry::loaded<frmLogon>(), w);
    QVERIFY(!WindowRegistry::isLoaded<MDIForm1>());
    QCOMPARE(SchemaUpgrade::AppliedLoginUpgrade(db()), 0);

    other->execute(QStringLiteral("ROLLBACK"));
    m_prompts->clear();
    QTest::mouseClick(control<XPButton>(w, "cmdLogin"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(WindowRegistry::isLoaded<MDIForm1>());
    QVERIFY(m_prompts->shown().isEmpty());
    const int applied = SchemaUpgrade::AppliedLoginUpgrade(db());
    QVERIFY(applied > 0);
    // Seed rows removed since are not put back by the main window's load.
    db().execute(QStringLiteral("DELETE FROM tbl_RationMaster"));
    WindowRegistry::unload<MDIForm1>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = WindowRegistry::show<frmLogon>();
    QVERIFY(w);
    control<QLineEdit>(w, "txtUserName")->setText(QStringLiteral("admin"));
    control<QLineEdit>(w, "txtPassword")->setText(QStringLiteral("tirom"));
    QTest::mouseClick(control<XPButton>(w, "cmdLogin"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(WindowRegistry::isLoaded<MDIForm1>());
    QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM tbl_RationMaster")).toInt(), 0);
    QCOMPARE(SchemaUpgrade::AppliedLoginUpgrade(db()), applied);
}

// A reused process id: the lock names a running program that is not this one,
// and this user may not remove it. No copy is running; the file is named,
// and the start fails.
void TestLoginLock::lockOfAnotherProgramNamesTheFile() {
    QProcess sleeper;
    sleeper.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    QVERIFY(sleeper.waitForStarted());
    const auto stop = qScopeGuard([&] {
        sleeper.kill();
        sleeper.waitForFinished();
    });
    QVERIFY(writeLockFile(Paths::lockFile(), sleeper.processId()));
    InstanceLock::setRemoveFile([](const QString&) { return false; });
    int exitCode = 0;
    QVERIFY(!StartUpToLogin::enter(exitCode));
    QCOMPARE(exitCode, 1);
    QCOMPARE(m_prompts->messages().size(), 1);
    const QString text = m_prompts->messages().at(0);
    QVERIFY2(
        text.startsWith(
            QStringLiteral("The program is not running, but the file '%1'").arg(Paths::lockFile())),
        qPrintable(text));
    QVERIFY(!WindowRegistry::isLoaded<frmLogon>());
}

void TestLoginLock::refusedStartNamesTheLock_data() {
    QTest::addColumn<QString>("lock");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("told");
    // Another user's copy runs (here the test's own process holds the
    // flock), and this user may not read its lock file.
    QTest::newRow("held, unreadable")
        << "held unreadable" << 0
        << QStringList{"Already Running: the file '%1' is held by a running copy", "process %2"};
    // A data folder copied from a machine whose run did not end.
    QTest::newRow("another machine")
        << "other machine" << 0
        << QStringList{"Already Running: the file '%1' was written by a copy of the program on "
                       "another machine",
                       "process 4242 of the user", "on the machine 'payroll-pc-2'", "written 2026-",
                       "delete the file"};
    // Another program holds its flock: no copy runs, and the start fails.
    QTest::newRow("held by another program")
        << "another program" << 1
        << QStringList{"The program cannot start: the file '%1', where it marks its running "
                       "copy, is held by another program, 'flock' (process %2 "};
    QTest::newRow("named pipe") << "fifo" << 1
                                << QStringList{"The program cannot start: '%1'", "a named pipe"};
    QTest::newRow("link to a named pipe")
        << "link to fifo" << 1 << QStringList{"The program cannot start: '%1'", "is a link"};
}

// A start refused by the lock file never reaches the login window; the
// message opens with the system's own "Already Running" when a copy runs (or
// may run, on another machine), names the file, its holder and when it was
// written, and the start ends: as the second copy always has, or as a failed
// start when no copy runs.
void TestLoginLock::refusedStartNamesTheLock() {
    QFETCH(QString, lock);
    QFETCH(int, exitCode);
    QFETCH(QStringList, told);
    const QString file = Paths::lockFile();
    const QByteArray native = QFile::encodeName(file);
    QProcess copy;
    const auto stop = qScopeGuard([&] {
        copy.closeWriteChannel();
        copy.waitForFinished(30000);
    });
    const bool root = geteuid() == 0;
    bool asAnotherUser = false;
    int held = -1;
    const auto letGo = qScopeGuard([&] {
        if (held >= 0)
            ::close(held);
    });
    qint64 holder = 0;
    if (lock == QLatin1String("held unreadable")) {
        QVERIFY(writeLockFile(file, QCoreApplication::applicationPid()));
        held = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(held >= 0 && ::flock(held, LOCK_EX | LOCK_NB) == 0);
        holder = QCoreApplication::applicationPid();
        QVERIFY(::chmod(native.constData(), 0) == 0);
        ::chmod(QFile::encodeName(m_env->dir()).constData(), 0777);
        asAnotherUser = root;
    } else if (lock == QLatin1String("other machine")) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("4242\nTolvanemark\npayroll-pc-2\n0badc0ffee\n0123456789abcdef\n");
        f.close();
        const QDateTime then(QDate(2026, 3, 4), QTime(10, 11, 12));
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(then, QFileDevice::FileModificationTime));
    } else if (lock == QLatin1String("another program")) {
        if (!holdFlockInAnotherProgram(copy, file))
            QSKIP("no flock command here");
        holder = copy.processId();
    } else if (lock == QLatin1String("fifo")) {
        QVERIFY(::mkfifo(native.constData(), 0644) == 0);
    } else {
        const QString pipe = m_env->dir() + QStringLiteral("/pipe");
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0644) == 0);
        QVERIFY(QFile::link(pipe, file));
    }
    int code = -1;
    // As root, who reads every file, the start runs as an ordinary user would.
    if (asAnotherUser)
        setfsuid(65534);
    const bool started = StartUpToLogin::enter(code);
    if (asAnotherUser)
        setfsuid(0);
    QVERIFY(!started);
    QCOMPARE(code, exitCode);
    QCOMPARE(m_prompts->messages().size(), 1);
    const QString text = m_prompts->messages().at(0);
    for (QString part : told) {
        part.replace(QLatin1String("%1"), file)
            .replace(QLatin1String("%2"), QString::number(holder));
        QVERIFY2(text.contains(part), qPrintable(text));
    }
    QVERIFY(!WindowRegistry::isLoaded<frmLogon>());
    QFileInfo still(file);
    QVERIFY(still.exists() || still.isSymLink());
}

QTEST_MAIN(TestLoginLock)
#include "tst_loginlock.moc"
