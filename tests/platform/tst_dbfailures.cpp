/*
 * Drives the database layer, the single-instance lock and the settings store into failures, and
 * checks both the message a user would get and the state left behind. Conditions come from scoped
 * helpers such as FileSizeLimit and ReadOnlyFolder, from a second Db connection that holds the
 * file, from damaged copies of the file's bytes, or from lock files naming an ended process. After
 * a refused write, cases check that no transaction is left open and that a later write is stored.
 * The busy timeout and the lock-wait notifier are static: initTestCase shortens the timeout, and
 * lockWaitsAreTold raises it and puts both back before it ends.
 */
#include "FileSizeLimit.h"
#include "LeftLock.h"
#include "ReadOnlyFolder.h"
#include "ReadOnlyOpen.h"
#include "TestEnv.h"

#include "platform/Db.h"
#include "platform/InstanceLock.h"
#include "platform/PasswordHash.h"
#include "platform/Paths.h"
#include "platform/ProgramError.h"
#include "platform/Settings.h"
#include "store/ProgramDatabase.h"

#include <QFile>
#include <QLockFile>
#include <QRandomGenerator>
#include <QtTest>
#include <sqlite3.h>

namespace {

// Counts tbl_User rows with exactly this name through a bound parameter; used to prove which
// writes reached the file.
int usersNamed(Db& d, const char* name) {
    return d
        .scalar(QStringLiteral("SELECT count(*) FROM tbl_User WHERE UserName = ?"),
                {QLatin1String(name)})
        .toInt();
}

// Writes one user with a fixed UserPassword value. Outside a Transaction the write commits on its
// own.
void addUser(Db& d, const char* name) {
    d.execute(QStringLiteral("INSERT INTO tbl_User (UserName, UserPassword) VALUES (?, 'x')"),
              {QLatin1String(name)});
}

// Returns the DbError description of a failed open, or an empty string when the open succeeds;
// other exception types pass through.
QString openFailure(const QString& path, const QString& password) {
    try {
        Db::open(path, password);
    } catch (const DbError& e) {
        return e.description();
    }
    return QString();
}

// Replaces the file's whole content. If the open fails, QVERIFY records a test failure and returns
// from this helper only, so the calling case goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

// Several cases change process-wide state, such as the busy timeout, the lock-wait notifier and
// the instance lock, and set it back before they end.
class TestDbFailures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void refusedCommitLeavesNoTransaction();
    void fullDiskUndoesTheWholeChange();
    void readOnlyFileIsNamed();
    void readOnlyFolderIsNamed();
    void openNamesTheCause_data();
    void openNamesTheCause();
    void fileLockedByAnotherProgram();
    void lockWaitsAreTold_data();
    void lockWaitsAreTold();
    void missingDatabaseNamesTheDataFolder();
    void lockFileThatCannotBeMade();
    void lockLeftByAnEndedRun();
    void strictNumbersRefuseNonFinite_data();
    void strictNumbersRefuseNonFinite();
    void permissionPasswordInClearTextIsHashed();
    void filesAreOwnerOnly();
};

// Runs once before the first case; the timeout is static, so it holds for every case that follows.
void TestDbFailures::initTestCase() {
    // Another program's lock is given up on quickly, so the refusals show fast.
    Db::setBusyTimeout(200);
}

void TestDbFailures::refusedCommitLeavesNoTransaction() {
    TestEnv env;
    Db& d = env.db();
    // A second connection to the same file stands for the other program.
    auto reader = Db::open(env.dbPath(), Settings::databasePassword());
    {
        // A reader in the middle of its rows keeps the file from being written.
        ResultSet held = reader->query(QStringLiteral("SELECT tPostName FROM tbl_PostNames"));
        // eof being false means the statement has stepped into its rows, so it holds a read lock
        // for as long as held lives.
        QVERIFY(!held.eof());
        Transaction t(d);
        addUser(d, "lost");
        try {
            // addUser succeeded inside the transaction, and only the commit has to write the file.
            // The reader blocks that write until the 200 ms busy timeout runs out.
            t.commit();
            QFAIL("a commit refused by the reader was taken for done");
        } catch (const DbError& e) {
            QVERIFY2(e.description().contains(QLatin1String("locked by another program")),
                     qPrintable(e.description()));
        }
        // Both the Db's own flag and the engine's autocommit state must show no open transaction;
        // otherwise later writes would join the refused one.
        QVERIFY(!d.inTransaction());
        QVERIFY(sqlite3_get_autocommit(d.handle()));
    }
    // The next write is really stored, and the refused one is not.
    {
        Transaction t(d);
        addUser(d, "kept");
        t.commit();
    }
    // A plain write outside any Transaction must also reach the file.
    addUser(d, "plain");
    // A new connection reads what is on disk, not the writing connection's state.
    auto fresh = Db::open(env.dbPath(), Settings::databasePassword());
    QCOMPARE(usersNamed(*fresh, "kept"), 1);
    QCOMPARE(usersNamed(*fresh, "plain"), 1);
    QCOMPARE(usersNamed(*fresh, "lost"), 0);
}

void TestDbFailures::fullDiskUndoesTheWholeChange() {
    TestEnv env;
    Db& d = env.db();
    // Each row carries 3000 characters, so the inserts must add pages to the file.
    const QString big(3000, QLatin1Char('x'));
    // A small cache writes pages out in the middle of the change, where the
    // engine then gives the whole transaction up.
    d.execute(QStringLiteral("PRAGMA cache_size = 2"));
    try {
        Transaction outer(d);
        addUser(d, "first");
        {
            // The limit is the file's present size, so any growth fails. The limit lasts until
            // this block ends, which happens during unwinding, before the catch runs.
            FileSizeLimit full(QFileInfo(env.dbPath()).size());
            // Pages to journal and to write: the disk runs out on the way.
            for (int i = 0; i < 200; ++i) {
                try {
                    d.execute(QStringLiteral("INSERT INTO tbl_User VALUES (?, ?)"),
                              {QString::number(i), big});
                } catch (const DbError&) {
                    // Skipped as a settings statement is; the next statement
                    // or the commit must tell.
                }
            }
            // An inner Transaction nested in outer; its commit and the outer commit are where the
            // refusals swallowed above must come out.
            Transaction inner(d);
            inner.commit();
            outer.commit();
        }
        QFAIL("a change the disk had no room for was taken for stored");
    } catch (const DbError& e) {
        // The limit is no full disk, and is not called one.
        QVERIFY2(e.description().contains(QLatin1String("cannot grow: the file would pass the "
                                                        "size limit set for this user's files")),
                 qPrintable(e.description()));
        QVERIFY(!e.description().contains(QLatin1String("savepoint")));
    }
    QVERIFY(!d.inTransaction());
    QVERIFY(sqlite3_get_autocommit(d.handle()));
    // first was written before the limit was set and is gone as well: the whole outer transaction
    // was undone.
    QCOMPARE(usersNamed(d, "first"), 0);
    // With room again the program goes on writing.
    addUser(d, "after");
    auto fresh = Db::open(env.dbPath(), Settings::databasePassword());
    QCOMPARE(usersNamed(*fresh, "after"), 1);
}

void TestDbFailures::readOnlyFileIsNamed() {
    TestEnv env;
    // openReadOnlyFile gives a connection, opened with the right password, on a file this user
    // cannot write.
    const std::unique_ptr<Db> readOnly =
        openReadOnlyFile(env.dbPath(), Settings::databasePassword());
    Db& d = *readOnly;
    try {
        Transaction t(d);
        addUser(d, "x");
        t.commit();
        QFAIL("a write into a read-only file was taken for done");
    } catch (const DbError& e) {
        QVERIFY2(e.description().contains(QLatin1String("cannot be written")),
                 qPrintable(e.description()));
    }
    // The refused write leaves no transaction behind and stores nothing.
    QVERIFY(!d.inTransaction());
    QCOMPARE(usersNamed(d, "x"), 0);
}

void TestDbFailures::readOnlyFolderIsNamed() {
    TestEnv env;
    Db& d = env.db();
    {
        // The file may be written, but no journal can be made beside it.
        ReadOnlyFolder folder(env.dir());
        const QString refusal =
            QStringLiteral("The data folder '%1' cannot be written").arg(env.dir());
        // Runs one write that must fail with the folder named. e.code() is SQLite's extended
        // result code, whose low 8 bits hold the primary code, here SQLITE_CANTOPEN.
        const auto check = [&](const std::function<void()>& write) {
            try {
                write();
                QFAIL("a write in a read-only folder was taken for done");
            } catch (const DbError& e) {
                QVERIFY2(e.description().startsWith(refusal), qPrintable(e.description()));
                QCOMPARE(e.code() & 0xff, SQLITE_CANTOPEN);
            }
            QVERIFY(!d.inTransaction());
        };
        // A lone write and a write inside a Transaction must both fail the same way and leave no
        // transaction open.
        check([&] { addUser(d, "x"); });
        check([&] {
            Transaction t(d);
            addUser(d, "x");
            t.commit();
        });
    }
    // Once the block ends the folder is writable again: nothing named x was stored, and the next
    // write succeeds.
    QCOMPARE(usersNamed(d, "x"), 0);
    addUser(d, "after");
    QCOMPARE(usersNamed(d, "after"), 1);
}

void TestDbFailures::openNamesTheCause_data() {
    // The cause as the message begins it; %1 stands for the file.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("cause");
    // damaged stops at the opening parenthesis, so only the start of the message is fixed; the
    // cause written inside the parentheses is not checked.
    const QString damaged = QStringLiteral("The database file '%1' is damaged (");
    // Each damage keyword is parsed in openNamesTheCause; a number after it is a byte count, or a
    // page index for zero.
    QTest::newRow("wrong password") << "password"
                                    << "Not a valid password, or the file is damaged: the "
                                       "database file '%1' cannot be read";
    QTest::newRow("empty file") << "empty"
                                << "The database file '%1' is empty";
    QTest::newRow("random bytes, not whole pages") << "random 5000"
                                                   << "The database file '%1' is damaged or is "
                                                      "not a database";
    // Without the password's check, noise cannot be told from another key.
    QTest::newRow("random bytes, whole pages")
        << "random 8192"
        << "Not a valid password, or the file is damaged: the database file '%1'";
    QTest::newRow("cut short") << "truncate" << damaged;
    QTest::newRow("first 8 KiB only") << "head 8192" << damaged;
    QTest::newRow("damaged in the middle") << "middle" << damaged;
    QTest::newRow("first page zeroed") << "zero 0" << damaged;
    QTest::newRow("second page zeroed") << "zero 1" << damaged;
    QTest::newRow("middle page zeroed") << "zero middle" << damaged;
    QTest::newRow("plain database") << "plain"
                                    << "The database file '%1' is not encrypted";
}

void TestDbFailures::openNamesTheCause() {
    QFETCH(QString, damage);
    QFETCH(QString, cause);
    TestEnv env(false);
    {
        // A few pages of rows, so that cutting and damaging hit real data.
        auto d = Db::open(env.dbPath(), Settings::databasePassword());
        Transaction t(*d);
        // 40 rows of 500 characters, 20 000 characters in all, spread the data over several pages.
        for (int i = 0; i < 40; ++i)
            d->execute(QStringLiteral("INSERT INTO tbl_User VALUES (?, ?)"),
                       {QString::number(i), QString(500, QLatin1Char('p'))});
        t.commit();
    }
    QFile f(env.dbPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The whole file is kept in memory, so each damage starts from the intact bytes.
    QByteArray bytes = f.readAll();
    f.close();
    QString password = Settings::databasePassword();
    if (damage == QLatin1String("password")) {
        password = QStringLiteral("not the password");
    } else if (damage == QLatin1String("empty")) {
        writeFile(env.dbPath(), QByteArray());
    } else if (damage.startsWith(QLatin1String("random"))) {
        // mid(7) skips 'random ' and leaves the byte count, e.g. 5000 or 8192.
        QByteArray noise(damage.mid(7).toInt(), Qt::Uninitialized);
        for (char& c : noise)
            c = char(QRandomGenerator::global()->bounded(256));
        writeFile(env.dbPath(), noise);
    } else if (damage == QLatin1String("truncate")) {
        // Half the size, rounded down to whole KiB. For 41 000 bytes: 20 500 / 1024 = 20, which
        // keeps 20 480 bytes.
        writeFile(env.dbPath(), bytes.left(bytes.size() / 2 / 1024 * 1024));
    } else if (damage.startsWith(QLatin1String("head"))) {
        // mid(5) skips 'head ' and keeps that many bytes from the start.
        writeFile(env.dbPath(), bytes.left(damage.mid(5).toInt()));
    } else if (damage.startsWith(QLatin1String("zero"))) {
        const qsizetype page = CipherSettings::Pinned.pageSize;
        const QString which = damage.mid(5);
        // 'middle' picks the page half way through; for example, 9 pages give page 4, starting at
        // 4 × pageSize. Otherwise the number is a page index, 0 being the first page.
        const qsizetype at = which == QLatin1String("middle") ? bytes.size() / page / 2 * page
                                                              : which.toInt() * page;
        // The page is zeroed in place, so the file keeps its length.
        bytes.replace(at, page, QByteArray(page, '\0'));
        writeFile(env.dbPath(), bytes);
    } else if (damage == QLatin1String("middle")) {
        // 100 bytes from the file's midpoint are inverted bit by bit.
        for (qsizetype i = bytes.size() / 2; i < bytes.size() / 2 + 100; ++i)
            bytes[i] = char(~bytes[i]);
        writeFile(env.dbPath(), bytes);
    } else if (damage == QLatin1String("plain")) {
        // The file is made anew with sqlite3_open and no key, so it is an ordinary unencrypted
        // database.
        QFile::remove(env.dbPath());
        sqlite3* plain = nullptr;
        QCOMPARE(sqlite3_open(env.dbPath().toUtf8().constData(), &plain), SQLITE_OK);
        sqlite3_exec(plain, "CREATE TABLE t (a); INSERT INTO t VALUES (1)", nullptr, nullptr,
                     nullptr);
        sqlite3_close(plain);
    }
    // Taken after the damage and before the open.
    const qint64 sizeBefore = QFileInfo(env.dbPath()).size();
    const QString text = openFailure(env.dbPath(), password);
    // cause may hold %1 for the path. The message must begin with the cause and contain the path.
    QVERIFY2(text.startsWith(cause.arg(env.dbPath())), qPrintable(text));
    QVERIFY2(text.contains(env.dbPath()), qPrintable(text));
    QCOMPARE(QFileInfo(env.dbPath()).size(), sizeBefore); // nothing written into it
}

void TestDbFailures::fileLockedByAnotherProgram() {
    TestEnv env(false);
    auto other = Db::open(env.dbPath(), Settings::databasePassword());
    // BEGIN EXCLUSIVE followed by a write keeps the other connection holding the file, so a new
    // open cannot read it.
    other->execute(QStringLiteral("BEGIN EXCLUSIVE"));
    other->execute(QStringLiteral("DELETE FROM tbl_PostNames"));
    const QString text = openFailure(env.dbPath(), Settings::databasePassword());
    QVERIFY2(text.contains(QLatin1String("locked by another program")), qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("Try again")), qPrintable(text));
    other->execute(QStringLiteral("ROLLBACK"));
    // Once ROLLBACK frees the file, the same open succeeds and openFailure returns empty text.
    QVERIFY(openFailure(env.dbPath(), Settings::databasePassword()).isEmpty());
}

void TestDbFailures::lockWaitsAreTold_data() {
    // letGo decides whether the reader frees the file at the first notice. stages is the expected
    // sequence of notices, with repeats collapsed.
    QTest::addColumn<bool>("letGo");
    QTest::addColumn<QString>("stages");
    QTest::newRow("the other program lets go") << true << "Waiting Ended";
    QTest::newRow("it holds on") << false << "Waiting GaveUp";
}

void TestDbFailures::lockWaitsAreTold() {
    QFETCH(bool, letGo);
    QFETCH(QString, stages);
    TestEnv env;
    Db& d = env.db();
    auto reader = Db::open(env.dbPath(), Settings::databasePassword());
    // The open result set holds the reader's lock, which blocks d's commit.
    ResultSet held = reader->query(QStringLiteral("SELECT tPostName FROM tbl_PostNames"));
    QVERIFY(!held.eof());
    QStringList seen;
    QStringList files;
    Db::setLockWaitNotifier([&](const Db::LockWait& wait) {
        // Indexed by int(wait.stage), so the names must follow the order in which the stages are
        // numbered.
        const char* names[] = {"Waiting", "Ended", "GaveUp"};
        // Consecutive notices of the same stage are recorded once.
        if (seen.isEmpty() || seen.last() != QLatin1String(names[int(wait.stage)]))
            seen << QLatin1String(names[int(wait.stage)]);
        files << wait.file;
        // Closing held releases the reader's lock, so the waiting commit can go through and an
        // Ended notice follows.
        if (letGo)
            held.close();
    });
    // A longer timeout leaves room for the wait to be noticed. Both the timeout and the notifier
    // are static, so below they go back to the 200 ms and no notifier that the other cases expect.
    Db::setBusyTimeout(1000);
    QString failure;
    try {
        Transaction t(d);
        addUser(d, "waited");
        t.commit();
    } catch (const DbError& e) {
        failure = e.description();
    }
    Db::setBusyTimeout(200);
    Db::setLockWaitNotifier(nullptr);
    QCOMPARE(seen.join(QLatin1Char(' ')), stages);
    files.removeDuplicates();
    // Every notice must name the database by its absolute path.
    QCOMPARE(files, QStringList{QFileInfo(env.dbPath()).absoluteFilePath()});
    if (letGo) {
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(usersNamed(d, "waited"), 1);
    } else {
        QVERIFY2(failure.contains(QLatin1String("locked by another program, so this step was not "
                                                "done")),
                 qPrintable(failure));
        QCOMPARE(usersNamed(d, "waited"), 0);
    }
}

void TestDbFailures::missingDatabaseNamesTheDataFolder() {
    TestEnv env(false);
    QFile::remove(env.dbPath());
    try {
        // ProgramDatabase::open locates the file itself. With the file removed, the message must
        // name the data folder, and no new file may be left.
        ProgramDatabase::open();
        QFAIL("a missing file opened");
    } catch (const DbError& e) {
        QVERIFY2(e.description().contains(QStringLiteral("in the data folder '%1'").arg(env.dir())),
                 qPrintable(e.description()));
    }
    QVERIFY(!QFile::exists(env.dbPath()));
}

void TestDbFailures::lockFileThatCannotBeMade() {
    TestEnv env(false);
    // Released first, so a lock held from earlier in the process does not decide the result.
    InstanceLock::release();
    // A folder that cannot be made (its place is a file), and a full disk.
    const QString blocker = env.dir() + QStringLiteral("/file");
    // A plain file where a folder is needed makes the lock's folder impossible to create.
    writeFile(blocker, "x");
    QCOMPARE(InstanceLock::acquire(blocker + QStringLiteral("/sub/Tolvanemark.lock")),
             InstanceLock::Result::CannotWrite);
    QCOMPARE(InstanceLock::cannotWriteCause(),
             QStringLiteral("a part of its path is a file, not a folder"));
    {
        // A size limit of 0 stops any file from being written while this block lasts.
        FileSizeLimit full(0);
        QCOMPARE(InstanceLock::acquire(env.dir() + QStringLiteral("/Tolvanemark.lock")),
                 InstanceLock::Result::CannotWrite);
    }
    // The cause is still readable after acquire has returned and the limit has ended.
    QVERIFY2(InstanceLock::cannotWriteCause().contains(QLatin1String("size limit")),
             qPrintable(InstanceLock::cannotWriteCause()));
    // With the limit gone, the same path is acquired.
    QCOMPARE(InstanceLock::acquire(env.dir() + QStringLiteral("/Tolvanemark.lock")),
             InstanceLock::Result::Acquired);
    InstanceLock::release();
}

void TestDbFailures::lockLeftByAnEndedRun() {
    TestEnv env(false);
    InstanceLock::release();
    const QString lock = env.dir() + QStringLiteral("/Tolvanemark.lock");
    // endedProcess gives the id of a process that has already ended, so the lock file names no
    // live run.
    const qint64 ended = endedProcess();
    QVERIFY(ended > 0);

    // A lock of another user's run that was killed: this user may not remove it.
    QVERIFY(writeLockFile(lock, ended));
    // Removal is swapped for one that always refuses, as for a lock file another user owns; it is
    // reset to nullptr right after.
    InstanceLock::setRemoveFile([](const QString&) { return false; });
    const InstanceLock::Result refused = InstanceLock::acquire(lock);
    InstanceLock::setRemoveFile(nullptr);
    QCOMPARE(refused, InstanceLock::Result::LeftBehind);
    QVERIFY(QFile::exists(lock));
    {
        // In a read-only folder the lock file cannot be removed either, so the result is the same.
        ReadOnlyFolder folder(env.dir());
        QCOMPARE(InstanceLock::acquire(lock), InstanceLock::Result::LeftBehind);
    }
    QVERIFY(QFile::exists(lock));

    // A running program's lock is a running program's: it holds the file's flock.
    {
        QLockFile running(lock);
        QVERIFY(running.tryLock(0));
        // QLockFile holds the flock on the file, so acquire reports Running.
        QCOMPARE(InstanceLock::acquire(lock), InstanceLock::Result::Running);
    }
    // One naming a running program that holds no flock on it was left
    // behind, whatever that process is now.
    QVERIFY(writeLockFile(lock, QCoreApplication::applicationPid()));
    QCOMPARE(InstanceLock::acquire(lock), InstanceLock::Result::Acquired);
    InstanceLock::release();

    // One that can be removed is taken over.
    QVERIFY(writeLockFile(lock, ended));
    // With removal allowed, the stale lock is taken over, and release then deletes the file.
    QCOMPARE(InstanceLock::acquire(lock), InstanceLock::Result::Acquired);
    InstanceLock::release();
    QVERIFY(!QFile::exists(lock));
}

void TestDbFailures::strictNumbersRefuseNonFinite_data() {
    QTest::addColumn<QString>("text");
    // NaN, the infinities, ±1e308 and 1e16 must all be refused; 1e15 passes in the case itself, so
    // the limit lies between 1e15 and 1e16.
    for (const char* t : {"NaN", "nan", "inf", "-inf", "1e308", "-1e308", "1e16"})
        QTest::newRow(t) << QString::fromLatin1(t);
}

void TestDbFailures::strictNumbersRefuseNonFinite() {
    QFETCH(QString, text);
    try {
        Db::strictNumber(text);
        QFAIL("taken as a number");
    } catch (const ProgramError& e) {
        // Each refused text gives exactly the description Overflow.
        QCOMPARE(e.description(), QStringLiteral("Overflow"));
    }
    // Checked on every row: numbers within the limit, negative ones included, still pass.
    QCOMPARE(Db::strictNumber(QStringLiteral("1e15")).toDouble(), 1e15);
    QCOMPARE(Db::strictNumber(QStringLiteral("-12.5")).toDouble(), -12.5);
}

void TestDbFailures::permissionPasswordInClearTextIsHashed() {
    TestEnv env(false);
    // The permission password is first stored in clear text.
    Settings::setValue(Settings::PermissionPassword, QStringLiteral("Chosen1"));
    const auto stored = [] { return Settings::value(Settings::PermissionPassword); };
    // Neither the default text nor a case-changed answer passes, because the stored clear text is
    // compared exactly.
    QVERIFY(!Settings::checkSecret(Settings::PermissionPassword,
                                   QLatin1String(Settings::PermissionPasswordDefault),
                                   QStringLiteral("velmar5860")));
    QVERIFY(!Settings::checkSecret(Settings::PermissionPassword,
                                   QLatin1String(Settings::PermissionPasswordDefault),
                                   QStringLiteral("chosen1")));
    QCOMPARE(stored(), QStringLiteral("Chosen1")); // a wrong answer changes nothing
    // The right answer passes, and the stored value is then a hash that no longer holds the clear
    // text.
    QVERIFY(Settings::checkSecret(Settings::PermissionPassword,
                                  QLatin1String(Settings::PermissionPasswordDefault),
                                  QStringLiteral("Chosen1")));
    QVERIFY(PasswordHash::isHash(stored()));
    QVERIFY(!stored().contains(QLatin1String("Chosen1")));
    // After reload, the check runs against the stored hash and still tells the right answer from a
    // wrong one.
    Settings::reload();
    QVERIFY(Settings::checkSecret(Settings::PermissionPassword,
                                  QLatin1String(Settings::PermissionPasswordDefault),
                                  QStringLiteral("Chosen1")));
    QVERIFY(!Settings::checkSecret(Settings::PermissionPassword,
                                   QLatin1String(Settings::PermissionPasswordDefault),
                                   QStringLiteral("Chosen2")));
}

void TestDbFailures::filesAreOwnerOnly() {
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // These are all the group and other bits; every file below must have them clear.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                        QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    TestEnv env;
    // Both the database and its backup must carry no group or other bits.
    QCOMPARE(QFile::permissions(env.dbPath()) & others, QFileDevice::Permissions());
    const QString copy = env.dir() + QStringLiteral("/copy.db");
    env.db().backupTo(copy);
    QCOMPARE(QFile::permissions(copy) & others, QFileDevice::Permissions());

    // A settings file that others can read is tightened when it is read.
    Settings::reload();
    writeFile(Paths::settingsFile(), "[Database]\nPassword=Qorvat+5m\n");
    // Group and others may read the file before the password is asked for.
    QFile::setPermissions(Paths::settingsFile(),
                          ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // Reading the password must return the file's value and also drop those bits.
    QCOMPARE(Settings::databasePassword(), QStringLiteral("Qorvat+5m"));
    QCOMPARE(QFile::permissions(Paths::settingsFile()) & others, QFileDevice::Permissions());
    // A new one is made owner-only.
    QFile::remove(Paths::settingsFile());
    Settings::reload();
    // With no settings file present, setValue creates one, which must already be owner-only.
    Settings::setValue(Settings::ExportsFolder, QStringLiteral("/tmp"));
    QCOMPARE(QFile::permissions(Paths::settingsFile()) & others, QFileDevice::Permissions());
}

// A main without a GUI that runs every slot of TestDbFailures; the .moc include supplies its
// meta-object code.
QTEST_GUILESS_MAIN(TestDbFailures)
#include "tst_dbfailures.moc"
