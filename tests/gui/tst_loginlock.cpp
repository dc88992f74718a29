// The login as another program or a reused process id meets it: a database
// held by another program's write lock, and a lock file naming a live process
// that is not this program.
#include "GuiControls.h"
#include "GuiTestEnv.h"
#include "LeftLock.h"

#include "app/Users.h"
#include "app/ui/MDIForm1.h"
#include "app/ui/ProgramEnd.h"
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
#include <memory>

class TestLoginLock : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void heldDatabaseIsToldOnceAndLoginTriedAgain();
    void lockOfAnotherProgramNamesTheFile();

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
// and this user may not remove it. No copy is running; the file is named.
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
    const bool shown = WindowRegistry::show<frmLogon>() != nullptr;
    QVERIFY(!shown);
    QCOMPARE(m_prompts->messages().size(), 1);
    const QString text = m_prompts->messages().at(0);
    QVERIFY2(
        text.startsWith(
            QStringLiteral("The program is not running, but the file '%1'").arg(Paths::lockFile())),
        qPrintable(text));
    QCOMPARE(m_ends, 1);
}

QTEST_MAIN(TestLoginLock)
#include "tst_loginlock.moc"
