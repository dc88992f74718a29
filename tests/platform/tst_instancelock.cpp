// One copy of the program at a time: starts racing over a lock left behind, a
// lock naming a process that is not the program, locks cut short or unreadable,
// and locks of another machine.
#include "LeftLock.h"
#include "ReadOnlyFolder.h"

#include "platform/FileSystem.h"
#include "platform/InstanceLock.h"
#include "platform/LockFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace {

// The lines a run writes into its lock file.
QByteArray lockText(qint64 pid, const QByteArray& host, const QByteArray& machine,
                    const QByteArray& boot) {
    return QByteArray::number(pid) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n' +
           host + '\n' + machine + '\n' + boot + '\n';
}

bool writeRaw(const QString& path, const QByteArray& bytes, int minutesAgo) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        return false;
    f.close();
    const time_t then = time(nullptr) - minutesAgo * 60;
    const utimbuf times{then, then};
    return utime(QFile::encodeName(path).constData(), &times) == 0;
}

qint64 pidIn(const QString& lockFile) {
    QFile f(lockFile);
    return f.open(QIODevice::ReadOnly) ? f.readLine().trimmed().toLongLong() : 0;
}

bool ageFile(const QString& path, int minutes) {
    const time_t then = time(nullptr) - minutes * 60;
    const utimbuf times{then, then};
    return utime(QFile::encodeName(path).constData(), &times) == 0;
}

// Whether the lock file's name leads to the file open as fd.
bool namesFileOpen(const QString& lockFile, int fd) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 &&
           ::stat(QFile::encodeName(lockFile).constData(), &named) == 0 &&
           named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

// The answer every flock of the file system gives, and what the table of
// locks is read from.
int g_flockError = 0;
int failFlock(FileSystem::Step step, const QString&) {
    return step == FileSystem::Step::Lock ? g_flockError : 0;
}
int unreadableLockTable(FileSystem::Step step, const QString& path) {
    return step == FileSystem::Step::Read && path == QLatin1String("/proc/locks") ? EACCES : 0;
}

// What another start does once it judged the lock file left behind and
// removed it under its flock: it puts its own there, and holds it.
int putOwnLock(const QString& lockFile) {
    const QByteArray lock = QFile::encodeName(lockFile);
    ::unlink(lock.constData());
    const int fd = ::open(lock.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    const QByteArray text = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                            QCoreApplication::applicationName().toUtf8() + '\n' +
                            QSysInfo::machineHostName().toUtf8() + '\n' +
                            QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
    if (fd < 0 || ::write(fd, text.constData(), size_t(text.size())) < 0 ||
        ::flock(fd, LOCK_EX | LOCK_NB) != 0)
        qFatal("the other start cannot put its lock there");
    return fd;
}

// Another start that acts while this one removes a lock left behind: just
// before the removal, the other (having made that file and paused before
// its flock) takes the lock's flock; or, as this one takes that flock for
// the removal, the other has put a lock of its own in its place and holds it.
struct {
    QString lock;
    bool replace = false;
    bool guardTaken = false;
    bool acted = false;
    int held = -1; // the other start's descriptor, while it holds the flock
} g_other;

int otherStartMeanwhile(FileSystem::Step step, const QString& path) {
    if (g_other.acted)
        return 0;
    const QByteArray lock = QFile::encodeName(g_other.lock);
    if (step == FileSystem::Step::Create && path == g_other.lock + QStringLiteral(".rmlock")) {
        g_other.guardTaken = true;
    } else if (step == FileSystem::Step::Remove && path == g_other.lock && !g_other.replace) {
        g_other.acted = true;
        g_other.held = ::open(lock.constData(), O_RDONLY | O_CLOEXEC);
        if (::flock(g_other.held, LOCK_EX | LOCK_NB) != 0) {
            ::close(g_other.held);
            g_other.held = -1;
        }
    } else if (step == FileSystem::Step::Lock && path == g_other.lock && g_other.guardTaken &&
               g_other.replace) {
        g_other.acted = true;
        g_other.held = putOwnLock(g_other.lock);
    }
    return 0;
}

// Another start that judged the lock file this start has just made left
// behind (this start stalled before its flock): it holds that file's flock
// from this start's first try on and, with replace, removes it as this
// start next looks at the lock (or would remove it), and puts its own there.
struct {
    QString lock;
    bool replace = false;
    int holding = -1; // this start's file, which the other holds
    int own = -1;     // the other's own lock, once put there
} g_judge;

int anotherStartHoldsTheNewFile(FileSystem::Step step, const QString& path) {
    if (path != g_judge.lock)
        return 0;
    if (step == FileSystem::Step::Lock && g_judge.holding < 0) {
        g_judge.holding = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (g_judge.holding < 0 || ::flock(g_judge.holding, LOCK_EX | LOCK_NB) != 0)
            qFatal("the other start cannot hold the new lock file");
    } else if ((step == FileSystem::Step::Remove || step == FileSystem::Step::Open) &&
               g_judge.replace && g_judge.holding >= 0 && g_judge.own < 0) {
        g_judge.own = putOwnLock(path);
    }
    return 0;
}

// The holder of the lock that lets it go as the start looks at the system's
// table of locks, and another start that takes the lock at once.
struct {
    QString lock;
    int held = -1;
    QProcess* next = nullptr;
    bool acted = false;
} g_letGo;

int holderLetsGoMeanwhile(FileSystem::Step step, const QString& path) {
    if (step != FileSystem::Step::Read || path != QLatin1String("/proc/locks") || g_letGo.acted)
        return 0;
    g_letGo.acted = true;
    ::close(g_letGo.held);
    g_letGo.held = -1;
    QByteArray said;
    if (!holdLock(*g_letGo.next, g_letGo.lock, &said))
        qFatal("the next start did not take the lock: %s", said.constData());
    return 0;
}

// Another start that holds the guard this start has just made, from this
// start's first try at its flock on.
struct {
    QString guard;
    int held = -1;
} g_guard;

int anotherStartHoldsTheNewGuard(FileSystem::Step step, const QString& path) {
    if (step == FileSystem::Step::Lock && path == g_guard.guard && g_guard.held < 0) {
        g_guard.held = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (g_guard.held < 0 || ::flock(g_guard.held, LOCK_EX | LOCK_NB) != 0)
            qFatal("the other start cannot hold the new guard");
    }
    return 0;
}

// At a test's end: the lock, the seam and the other start's guard let go.
auto letGoOfTheGuard() {
    return qScopeGuard([] {
        InstanceLock::release();
        FileSystem::setFault(nullptr);
        if (g_guard.held >= 0)
            ::close(g_guard.held);
        g_guard = {};
    });
}

} // namespace

class TestInstanceLock : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void racingStartsNeverBothHoldIt();
    void lockOfAnotherProgramIsLeftBehind();
    void lockCutShortOrUnreadableIsLeftBehind_data();
    void lockCutShortOrUnreadableIsLeftBehind();
    void lockBeingWrittenIsHeld();
    void lockOfAnotherMachineIsHeld_data();
    void lockOfAnotherMachineIsHeld();
    void unreadableLockIsJudgedByItsFlock_data();
    void unreadableLockIsJudgedByItsFlock();
    void lockOfAnotherCopyWithoutFlockIsLeftBehind();
    void onlyARegularFileIsALock_data();
    void onlyARegularFileIsALock();
    void withoutFlockALockIsJudgedByItsProcess_data();
    void withoutFlockALockIsJudgedByItsProcess();
    void tableOfLocksIsMatchedByDeviceAndInode_data();
    void tableOfLocksIsMatchedByDeviceAndInode();
    void guardLeftByAKilledStartIsRemoved_data();
    void guardLeftByAKilledStartIsRemoved();
    void anotherLockFileLetsTheFirstGo();
    void lockLeftBehindIsRemovedOnlyWhileHeld_data();
    void lockLeftBehindIsRemovedOnlyWhileHeld();
    void newLockHeldByAnotherStartIsTheirs_data();
    void newLockHeldByAnotherStartIsTheirs();
    void holderIsTheOneTheTableOfLocksGives_data();
    void holderIsTheOneTheTableOfLocksGives();
    void guardAnotherStartHoldsIsTheirs();
    void guardHeldWhenTheLockIsTakenStays();

private:
    // Another running copy of the program, holding lockFile until its input closes.
    void holdLock(QProcess& copy, const QString& lockFile);
};

void TestInstanceLock::holdLock(QProcess& copy, const QString& lockFile) {
    QByteArray said;
    QVERIFY2(::holdLock(copy, lockFile, &said), said.constData());
}

void TestInstanceLock::cleanup() {
    FileSystem::setFault(nullptr);
    LockFile::setLockTable(QString());
    InstanceLock::setRemoveFile(nullptr);
    InstanceLock::release();
}

// Two starts at once, with the lock of a killed run in place: one takes it
// over, the other finds it held. 100 races, the second start a little later
// each time.
void TestInstanceLock::racingStartsNeverBothHoldIt() {
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("Tolvanemark.lock"));
    const QString starter = QDir(QCoreApplication::applicationDirPath())
                                .filePath(QStringLiteral("tolvanemark-lockstarter"));
    QVERIFY2(QFileInfo::exists(starter), qPrintable(starter));
    const qint64 ended = endedProcess();
    QVERIFY(ended > 0);
    for (int race = 0; race < 100; ++race) {
        QVERIFY(writeLockFile(lock, ended));
        QProcess starts[2];
        for (QProcess& p : starts) {
            p.start(starter, {lock});
            QVERIFY(p.waitForStarted());
        }
        for (QProcess& p : starts) {
            QVERIFY(p.waitForReadyRead(30000));
            QCOMPARE(p.readLine().trimmed(), QByteArray("ready"));
        }
        // The second start lags the first by 0 to 198 microseconds, so that
        // every step of the first meets the second's.
        starts[0].write("0\n");
        starts[1].write(QByteArray::number(race % 100 * 2) + '\n');
        for (QProcess& p : starts)
            QVERIFY(p.waitForBytesWritten(30000));
        QStringList results;
        for (QProcess& p : starts) {
            while (!p.canReadLine())
                QVERIFY(p.waitForReadyRead(30000));
            results << QString::fromLatin1(p.readLine().trimmed());
        }
        for (QProcess& p : starts) {
            p.closeWriteChannel();
            QVERIFY(p.waitForFinished(30000));
        }
        QVERIFY2(results.count(QStringLiteral("Acquired")) == 1 &&
                     results.count(QStringLiteral("Running")) == 1,
                 qPrintable(QStringLiteral("race %1: %2").arg(race).arg(results.join(u' '))));
    }
}

// The lock names a live process of another program (its process id was given
// again): no copy of this program is running. One that can be removed is
// taken over; one that cannot is told as left behind, never as running.
void TestInstanceLock::lockOfAnotherProgramIsLeftBehind() {
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("Tolvanemark.lock"));
    QProcess other;
    other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    QVERIFY(other.waitForStarted());
    const auto stop = qScopeGuard([&] {
        other.kill();
        other.waitForFinished();
    });

    QVERIFY(writeLockFile(lock, other.processId()));
    InstanceLock::setRemoveFile([](const QString&) { return false; });
    QCOMPARE(InstanceLock::acquire(lock), InstanceLock::Result::LeftBehind);
    InstanceLock::setRemoveFile(nullptr);
    QVERIFY(QFile::exists(lock));
    {
        ReadOnlyFolder folder(dir.path());
        QCOMPARE(InstanceLock::acquire(lock), InstanceLock::Result::LeftBehind);
    }
    QVERIFY(QFile::exists(lock));

    QCOMPARE(InstanceLock::acquire(lock), InstanceLock::Result::Acquired);
    InstanceLock::release();
    QVERIFY(!QFile::exists(lock));
}

void TestInstanceLock::lockCutShortOrUnreadableIsLeftBehind_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("unreadable");
    const qint64 own = QCoreApplication::applicationPid();
    // Killed, or the power cut, between making the file and writing it.
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("garbled") << QByteArray("\x7f\x03garbled\xff") << false;
    // Cut after its first line: the process id is this very (running) program's.
    QTest::newRow("cut after the process id") << QByteArray::number(own) + '\n' << false;
    QTest::newRow("of another user, unreadable")
        << lockText(own, QSysInfo::machineHostName().toUtf8(), QSysInfo::machineUniqueId(),
                    QSysInfo::bootUniqueId())
        << true;
    // A run of this very program, before the machine was started again.
    QTest::newRow("before the machine started again")
        << lockText(own, QSysInfo::machineHostName().toUtf8(), QSysInfo::machineUniqueId(),
                    "0123456789abcdef")
        << false;
}

// A lock that names no running copy of the program, however it was left: the
// next start takes it over; one that cannot be removed is told as left behind
// (its file named by the login), never as a running copy.
void TestInstanceLock::lockCutShortOrUnreadableIsLeftBehind() {
    QFETCH(QByteArray, content);
    QFETCH(bool, unreadable);
    QTemporaryDir dir;
    const auto letGo = qScopeGuard([] { InstanceLock::release(); });
    const QString lock = dir.filePath(QStringLiteral("Tolvanemark.lock"));
    const bool root = geteuid() == 0;
    // As root, who reads every file, the start reads and writes as an ordinary user.
    const auto asAnotherUser = [&](auto&& body) {
        if (unreadable && root)
            setfsuid(65534);
        const auto result = body();
        if (unreadable && root)
            setfsuid(0);
        return result;
    };
    QVERIFY(writeRaw(lock, content, 1));
    if (unreadable) {
        QFile::setPermissions(lock, QFileDevice::Permissions());
        ::chmod(QFile::encodeName(dir.path()).constData(), 0777);
    }
    InstanceLock::setRemoveFile([](const QString&) { return false; });
    QCOMPARE(asAnotherUser([&] { return InstanceLock::acquire(lock); }),
             InstanceLock::Result::LeftBehind);
    InstanceLock::setRemoveFile(nullptr);
    QVERIFY(QFile::exists(lock));

    QCOMPARE(asAnotherUser([&] { return InstanceLock::acquire(lock); }),
             InstanceLock::Result::Acquired);
    QCOMPARE(pidIn(lock), QCoreApplication::applicationPid());
}

// A lock cut short that a running start holds (it is writing it this moment)
// is that start's.
void TestInstanceLock::lockBeingWrittenIsHeld() {
    QTemporaryDir dir;
    const auto letGo = qScopeGuard([] { InstanceLock::release(); });
    const QString lock = dir.filePath(QStringLiteral("Tolvanemark.lock"));
    QVERIFY(writeRaw(lock, {}, 1));
    const int fd = ::open(QFile::encodeName(lock).constData(), O_RDONLY);
    QVERIFY(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0);
    QCOMPARE(InstanceLock::acquire(lock), InstanceLock::Result::Running);
    ::close(fd);
    QCOMPARE(InstanceLock::acquire(lock), InstanceLock::Result::Acquired);
}

void TestInstanceLock::lockOfAnotherMachineIsHeld_data() {
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<QByteArray>("machine");
    const QByteArray here = QSysInfo::machineHostName().toUtf8();
    QTest::newRow("another machine") << QByteArray("payroll-pc-2") << QByteArray("0badc0ffee");
    QTest::newRow("another machine of the same name") << here << QByteArray("0badc0ffee");
    // Written before lock files named the machine's id.
    QTest::newRow("another host, older lock") << QByteArray("payroll-pc-2") << QByteArray();
}

// A run on another machine sharing the folder cannot be looked up from here:
// its lock holds, even when its process id is no process of this machine.
void TestInstanceLock::lockOfAnotherMachineIsHeld() {
    QFETCH(QByteArray, host);
    QFETCH(QByteArray, machine);
    QTemporaryDir dir;
    const auto letGo = qScopeGuard([] { InstanceLock::release(); });
    const QString lock = dir.filePath(QStringLiteral("Tolvanemark.lock"));
    const QByteArray text =
        lockText(endedProcess(), host, machine, machine.isEmpty() ? "" : "0123456789abcdef");
    QVERIFY(writeRaw(lock, text, 60));
    QCOMPARE(InstanceLock::acquire(lock), InstanceLock::Result::Running);
    const InstanceLock::Holder holder = InstanceLock::refusedBy();
    QVERIFY(holder.otherMachine);
    QCOMPARE(holder.machine, QString::fromUtf8(host));
    QCOMPARE(holder.file, lock);
    QFile f(lock);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), text);
}

void TestInstanceLock::unreadableLockIsJudgedByItsFlock_data() {
    QTest::addColumn<int>("folderMode");
    QTest::newRow("folder open to all") << 0777;
    QTest::newRow("shared sticky folder") << 01777;
}

// Another user's copy runs and its lock file is one this user may not read:
// the system's table of locks still shows its flock, so the start finds it
// running, however old the file, and names the file and the process. Once
// that copy ends, the lock is one left behind.
void TestInstanceLock::unreadableLockIsJudgedByItsFlock() {
    QFETCH(int, folderMode);
    QTemporaryDir dir;
    const auto letGo = qScopeGuard([] { InstanceLock::release(); });
    const QString lock = dir.filePath(QStringLiteral("Tolvanemark.lock"));
    ::chmod(QFile::encodeName(dir.path()).constData(), mode_t(folderMode));
    QProcess copy;
    holdLock(copy, lock);
    QVERIFY(::chmod(QFile::encodeName(lock).constData(), 0) == 0);
    const time_t then = time(nullptr) - 3600;
    const utimbuf times{then, then};
    QVERIFY(utime(QFile::encodeName(lock).constData(), &times) == 0);
    // As root, who reads every file, the start looks as an ordinary user.
    const bool root = geteuid() == 0;
    const auto asAnotherUser = [&](auto&& body) {
        if (root)
            setfsuid(65534);
        const auto result = body();
        if (root)
            setfsuid(0);
        return result;
    };
    QVERIFY(asAnotherUser([&] { return ::open(QFile::encodeName(lock).constData(), O_RDONLY); }) <
            0);
    QCOMPARE(asAnotherUser([&] { return InstanceLock::acquire(lock); }),
             InstanceLock::Result::Running);
    const InstanceLock::Holder holder = InstanceLock::refusedBy();
    QCOMPARE(holder.file, lock);
    QCOMPARE(holder.pid, copy.processId());
    QVERIFY(!holder.otherMachine);
    QVERIFY(QFile::exists(lock));

    copy.closeWriteChannel();
    QVERIFY(copy.waitForFinished(30000));
    QVERIFY(writeRaw(lock, "", 60));
    QVERIFY(::chmod(QFile::encodeName(lock).constData(), 0) == 0);
    InstanceLock::setRemoveFile([](const QString&) { return false; });
    QCOMPARE(asAnotherUser([&] { return InstanceLock::acquire(lock); }),
             InstanceLock::Result::LeftBehind);
}

// The lock names a live process that is a copy of the program, of another
// data folder, and nobody holds its flock: the process id was given again
// since the run that wrote it. The lock is taken over.
void TestInstanceLock::lockOfAnotherCopyWithoutFlockIsLeftBehind() {
    QTemporaryDir dir;
    const auto letGo = qScopeGuard([] { InstanceLock::release(); });
    const QString lock = dir.filePath(QStringLiteral("Tolvanemark.lock"));
    QProcess copy;
    holdLock(copy, dir.filePath(QStringLiteral("other/Tolvanemark.lock")));
    const auto stop = qScopeGuard([&] {
        copy.closeWriteChannel();
        copy.waitForFinished(30000);
    });
    const QByteArray text = QByteArray::number(copy.processId()) + "\ntolvanemark-lockstarter\n" +
                            QSysInfo::machineHostName().toUtf8() + '\n' +
                            QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
    QVERIFY(writeRaw(lock, text, 60));
    QCOMPARE(InstanceLock::acquire(lock), InstanceLock::Result::Acquired);
    QCOMPARE(pidIn(lock), QCoreApplication::applicationPid());
}

void TestInstanceLock::onlyARegularFileIsALock_data() {
    QTest::addColumn<QString>("at"); // lock or guard
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("told");
    QTest::newRow("named pipe") << "Tolvanemark.lock"
                                << "fifo"
                                << "a named pipe";
    QTest::newRow("link to a named pipe") << "Tolvanemark.lock"
                                          << "link to fifo"
                                          << "a link";
    QTest::newRow("link to a lock file") << "Tolvanemark.lock"
                                         << "link to file"
                                         << "a link";
    QTest::newRow("folder") << "Tolvanemark.lock"
                            << "folder"
                            << "a folder";
    QTest::newRow("guard a named pipe") << "Tolvanemark.lock.rmlock"
                                        << "fifo"
                                        << "a named pipe";
}

// A named pipe, a link or a folder at the lock file's name is never waited
// on, followed or taken: the start is refused naming it, and it stays.
void TestInstanceLock::onlyARegularFileIsALock() {
    QFETCH(QString, at);
    QFETCH(QString, kind);
    QFETCH(QString, told);
    QTemporaryDir dir;
    const auto letGo = qScopeGuard([] { InstanceLock::release(); });
    const QString lock = dir.filePath(QStringLiteral("Tolvanemark.lock"));
    const QString path = dir.filePath(at);
    const QByteArray native = QFile::encodeName(path);
    const QString target = dir.filePath(QStringLiteral("target"));
    if (kind == QLatin1String("fifo")) {
        QVERIFY(::mkfifo(native.constData(), 0644) == 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else {
        if (kind == QLatin1String("link to fifo"))
            QVERIFY(::mkfifo(QFile::encodeName(target).constData(), 0644) == 0);
        else
            QVERIFY(writeRaw(target, lockText(endedProcess(), "here", "", ""), 60));
        QVERIFY(QFile::link(target, path));
    }
    if (at != QLatin1String("Tolvanemark.lock"))
        QVERIFY(writeLockFile(lock, endedProcess()));
    QCOMPARE(InstanceLock::acquire(lock), InstanceLock::Result::NotAFile);
    QCOMPARE(InstanceLock::refusedBy().file, path);
    QCOMPARE(InstanceLock::refusedBy().notAFile, told);
    if (path == lock)
        QVERIFY(!LockFile::heldByRunningCopy(lock));
    QFileInfo still(path);
    QVERIFY(still.exists() || still.isSymLink());
    if (kind.startsWith(QLatin1String("link")))
        QVERIFY(QFileInfo(target).exists() || QFileInfo(target).isSymLink());
}

void TestInstanceLock::withoutFlockALockIsJudgedByItsProcess_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("holder");
    QTest::addColumn<bool>("running");
    const struct {
        const char* name;
        int error;
    } withoutFlock[] = {{"ENOLCK", ENOLCK}, {"EINVAL", EINVAL}, {"EOPNOTSUPP", EOPNOTSUPP}};
    for (const auto& e : withoutFlock) {
        QTest::addRow("%s, a running copy", e.name) << e.error << "running copy" << true;
        QTest::addRow("%s, a run that ended", e.name) << e.error << "ended" << false;
        QTest::addRow("%s, another program", e.name) << e.error << "another program" << false;
    }
    // Any other failure: the system's table of locks is asked.
    QTest::newRow("EINTR, a running copy") << int(EINTR) << "running copy" << true;
    QTest::newRow("EIO, a running copy") << int(EIO) << "running copy" << true;
}

// Where flock fails (NFS without its lock service), a lock holds while the
// process it names runs and is the program that wrote it, however old the
// file; one of a run that ended, or naming another program, is taken over.
// Where flock fails otherwise, the system's table of locks tells.
void TestInstanceLock::withoutFlockALockIsJudgedByItsProcess() {
    QFETCH(int, error);
    QFETCH(QString, holder);
    QFETCH(bool, running);
    QTemporaryDir dir;
    const auto letGo = qScopeGuard([] { InstanceLock::release(); });
    const QString lock = dir.filePath(QStringLiteral("Tolvanemark.lock"));
    QProcess copy;
    const auto stop = qScopeGuard([&] {
        copy.closeWriteChannel();
        copy.kill();
        copy.waitForFinished(30000);
    });
    if (holder == QLatin1String("running copy")) {
        holdLock(copy, lock);
    } else if (holder == QLatin1String("ended")) {
        QVERIFY(writeLockFile(lock, endedProcess()));
    } else {
        copy.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(copy.waitForStarted());
        QVERIFY(writeLockFile(lock, copy.processId()));
    }
    QVERIFY(ageFile(lock, 60));
    g_flockError = error;
    FileSystem::setFault(failFlock);
    const InstanceLock::Result result = InstanceLock::acquire(lock);
    FileSystem::setFault(nullptr);
    if (running) {
        QCOMPARE(result, InstanceLock::Result::Running);
        QCOMPARE(InstanceLock::refusedBy().pid, copy.processId());
        QVERIFY(QFile::exists(lock));
    } else {
        QCOMPARE(result, InstanceLock::Result::Acquired);
        QCOMPARE(pidIn(lock), QCoreApplication::applicationPid());
    }
}

void TestInstanceLock::tableOfLocksIsMatchedByDeviceAndInode_data() {
    QTest::addColumn<QString>("table"); // the table of locks, or how it fails
    QTest::addColumn<bool>("running");
    QTest::newRow("the table unreadable") << "unreadable" << true;
    QTest::newRow("a lock on the same inode of another device") << "other device" << false;
    QTest::newRow("a lock on the same inode of its device") << "its device" << true;
}

// Another user's lock file that this user may not read, in a folder open to
// all (no sticky bit): it is judged by the system's table of locks, by device
// and inode, and the holder it names (here another program) is named. When
// the table cannot be read either, the lock holds: it is never taken over
// unjudged.
void TestInstanceLock::tableOfLocksIsMatchedByDeviceAndInode() {
    QFETCH(QString, table);
    QFETCH(bool, running);
    QTemporaryDir dir;
    const auto letGo = qScopeGuard([] { InstanceLock::release(); });
    QProcess holder;
    holder.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    QVERIFY(holder.waitForStarted());
    const auto stop = qScopeGuard([&] {
        holder.kill();
        holder.waitForFinished();
    });
    const QString lock = dir.filePath(QStringLiteral("Tolvanemark.lock"));
    ::chmod(QFile::encodeName(dir.path()).constData(), 0777);
    QVERIFY(writeRaw(lock, lockText(4242, "here", "", ""), 60));
    struct stat st {};
    QVERIFY(::stat(QFile::encodeName(lock).constData(), &st) == 0);
    QVERIFY(::chmod(QFile::encodeName(lock).constData(), 0) == 0);
    const QString fake = dir.filePath(QStringLiteral("locks"));
    const QString device = table == QLatin1String("its device")
                               ? FileSystem::deviceText(quint64(st.st_dev))
                               : QStringLiteral("ff:7f");
    QVERIFY(writeRaw(fake,
                     QStringLiteral("1: FLOCK  ADVISORY  WRITE %1 %2:%3 0 EOF\n")
                         .arg(holder.processId())
                         .arg(device)
                         .arg(quint64(st.st_ino))
                         .toUtf8(),
                     0));
    if (table == QLatin1String("unreadable"))
        FileSystem::setFault(unreadableLockTable);
    else
        LockFile::setLockTable(fake);
    // As root, who reads every file, the start looks as an ordinary user.
    const bool root = geteuid() == 0;
    if (root)
        setfsuid(65534);
    const InstanceLock::Result result = InstanceLock::acquire(lock);
    if (root)
        setfsuid(0);
    FileSystem::setFault(nullptr);
    LockFile::setLockTable(QString());
    if (!running) {
        QCOMPARE(result, InstanceLock::Result::Acquired);
        return;
    }
    QCOMPARE(result, InstanceLock::Result::Running);
    QVERIFY(QFile::exists(lock));
    const QString told = InstanceLock::refusal(result);
    if (table == QLatin1String("unreadable")) {
        QVERIFY2(told.startsWith(QStringLiteral("Already Running: the file '%1'").arg(lock)) &&
                     told.contains(QLatin1String("nor the system's table of locks can be read")),
                 qPrintable(told));
        return;
    }
    QCOMPARE(InstanceLock::refusedBy().pid, holder.processId());
    QVERIFY2(told.startsWith(QStringLiteral("The program cannot start: the file '%1', where it "
                                            "marks its running copy, is held by another program, "
                                            "'sleep' (process %2 ")
                                 .arg(lock)
                                 .arg(holder.processId())),
             qPrintable(told));
}

void TestInstanceLock::guardLeftByAKilledStartIsRemoved_data() {
    QTest::addColumn<int>("secondsAgo");
    QTest::addColumn<bool>("lockLeft"); // else the guard stands alone
    for (const bool lockLeft : {true, false}) {
        QTest::addRow("just now, %s", lockLeft ? "its lock left" : "alone") << 0 << lockLeft;
        QTest::addRow("ten seconds ago, %s", lockLeft ? "its lock left" : "alone")
            << 10 << lockLeft;
    }
}

// A start killed while it removed a lock left behind leaves its guard empty
// and unheld, with the lock or once that is gone: the next start removes
// what is left and starts.
void TestInstanceLock::guardLeftByAKilledStartIsRemoved() {
    QFETCH(int, secondsAgo);
    QFETCH(bool, lockLeft);
    QTemporaryDir dir;
    const auto letGo = qScopeGuard([] { InstanceLock::release(); });
    const QString lock = dir.filePath(QStringLiteral("Tolvanemark.lock"));
    const QString guard = lock + QStringLiteral(".rmlock");
    if (lockLeft)
        QVERIFY(writeLockFile(lock, endedProcess()));
    QVERIFY(writeRaw(guard, {}, 0));
    const time_t then = time(nullptr) - secondsAgo;
    const utimbuf times{then, then};
    QVERIFY(utime(QFile::encodeName(guard).constData(), &times) == 0);
    QCOMPARE(InstanceLock::acquire(lock), InstanceLock::Result::Acquired);
    QCOMPARE(pidIn(lock), QCoreApplication::applicationPid());
    QVERIFY(!QFile::exists(guard));
}

// The descriptor held is the lock held: taking another lock file lets the
// first go (its file removed, its flock free), and holds the second.
void TestInstanceLock::anotherLockFileLetsTheFirstGo() {
    QTemporaryDir dir;
    const auto letGo = qScopeGuard([] { InstanceLock::release(); });
    const QString first = dir.filePath(QStringLiteral("first/Tolvanemark.lock"));
    const QString second = dir.filePath(QStringLiteral("second/Tolvanemark.lock"));
    QCOMPARE(InstanceLock::acquire(first), InstanceLock::Result::Acquired);
    QCOMPARE(InstanceLock::acquire(second), InstanceLock::Result::Acquired);
    QVERIFY(!QFile::exists(first));
    for (const QString& lock : {first, second}) {
        QProcess copy;
        copy.start(QDir(QCoreApplication::applicationDirPath())
                       .filePath(QStringLiteral("tolvanemark-lockstarter")),
                   {lock});
        QVERIFY(copy.waitForStarted());
        copy.write("0\n");
        QByteArray said;
        while (said.count('\n') < 2 && copy.waitForReadyRead(30000))
            said += copy.readAll();
        copy.closeWriteChannel();
        QVERIFY(copy.waitForFinished(30000));
        QCOMPARE(said.split('\n').value(1), lock == first ? "Acquired" : "Running");
    }
}

void TestInstanceLock::lockLeftBehindIsRemovedOnlyWhileHeld_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("another start takes its flock before the removal") << false;
    QTest::newRow("another start puts its own in its place") << true;
}

// A start that found the lock left behind removes it only while it holds the
// lock's flock itself, and only while the lock's name still leads to the file
// it locked: another start cannot take that lock just before it goes, and one
// that put its own there meanwhile keeps it and runs alone.
void TestInstanceLock::lockLeftBehindIsRemovedOnlyWhileHeld() {
    QFETCH(bool, replace);
    QTemporaryDir dir;
    const auto letGo = qScopeGuard([] {
        InstanceLock::release();
        FileSystem::setFault(nullptr);
        if (g_other.held >= 0)
            ::close(g_other.held);
        g_other = {};
    });
    const QString lock = dir.filePath(QStringLiteral("Tolvanemark.lock"));
    QVERIFY(writeLockFile(lock, endedProcess()));
    g_other.lock = lock;
    g_other.replace = replace;
    FileSystem::setFault(otherStartMeanwhile);
    const InstanceLock::Result result = InstanceLock::acquire(lock);
    FileSystem::setFault(nullptr);
    QVERIFY(g_other.acted);
    QVERIFY(!QFile::exists(lock + QStringLiteral(".rmlock")));
    if (!replace) {
        // The other start found it held, and this one runs alone.
        QCOMPARE(g_other.held, -1);
        QCOMPARE(result, InstanceLock::Result::Acquired);
        return;
    }
    QCOMPARE(result, InstanceLock::Result::Running);
    QVERIFY(namesFileOpen(lock, g_other.held));
}

void TestInstanceLock::newLockHeldByAnotherStartIsTheirs_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("the other holds it") << false;
    QTest::newRow("the other puts its own in its place") << true;
}

// This start made its lock file but stalled before its flock; another start
// judged that file left behind and holds it. The file is never removed from
// here: this start finds the lock held, names the process holding it, and
// whatever the other put at the lock's name stays, so only one runs.
void TestInstanceLock::newLockHeldByAnotherStartIsTheirs() {
    QFETCH(bool, replace);
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("Tolvanemark.lock"));
    const auto letGo = qScopeGuard([] {
        InstanceLock::release();
        FileSystem::setFault(nullptr);
        for (const int fd : {g_judge.holding, g_judge.own})
            if (fd >= 0)
                ::close(fd);
        g_judge = {};
    });
    g_judge.lock = lock;
    g_judge.replace = replace;
    FileSystem::setFault(anotherStartHoldsTheNewFile);
    const InstanceLock::Result result = InstanceLock::acquire(lock);
    FileSystem::setFault(nullptr);
    QVERIFY(g_judge.holding >= 0);
    QCOMPARE(g_judge.own >= 0, replace);
    QCOMPARE(result, InstanceLock::Result::Running);
    const QString told = InstanceLock::refusal(result);
    QVERIFY2(told.startsWith(QStringLiteral("Already Running: the file '%1' is held by a running "
                                            "copy of the program (process %2")
                                 .arg(lock)
                                 .arg(QCoreApplication::applicationPid())),
             qPrintable(told));
    QVERIFY(namesFileOpen(lock, g_judge.own >= 0 ? g_judge.own : g_judge.holding));
}

void TestInstanceLock::holderIsTheOneTheTableOfLocksGives_data() {
    QTest::addColumn<QString>("holder");
    QTest::addColumn<qint64>("named"); // the process the lock file names
    QTest::addColumn<QString>("told"); // %1 the lock file, %2 the holder's process
    const qint64 ended = endedProcess();
    // It removes the lock left behind this moment.
    QTest::newRow("a copy of the program")
        << "copy" << ended
        << "Already Running: the file '%1' is held by a running copy of the program (process %2 "
           "of the user '";
    QTest::newRow("another program")
        << "flock" << ended
        << "The program cannot start: the file '%1', where it marks its running copy, is held by "
           "another program, 'flock' (process %2 of the user '";
    // The holder ends as the table is read, and another start takes the lock.
    QTest::newRow("a holder that lets go meanwhile")
        << "lets go" << ended
        << "Already Running: the file '%1' is held by a running copy of the program (process %2 ";
    // A container's run writes its own number, 1, into the file; the table
    // names it 0, or (newer systems) not at all.
    for (const char* table : {"numbered 0", "not shown"})
        QTest::addRow("another process namespace, %s", table)
            << table << qint64(1)
            << "is held by a process that the system's table of locks does not name here (one "
               "in another process namespace, a container say).";
    QTest::newRow("no table of locks")
        << "no table" << ended
        << "is held by a process that cannot be named, since the system's table of locks cannot "
           "be read here; the file names process " +
               QString::number(ended) + ", which may have ended since.";
}

// A refused start names the process holding the lock's flock as the system's
// table of locks gives it, never the one the file names when another holds
// the flock (a start removing a lock left behind, another program, a process
// of another namespace), and says what that holder is. A holder that lets go
// meanwhile is looked up again; without the table, what is known is said.
void TestInstanceLock::holderIsTheOneTheTableOfLocksGives() {
    QFETCH(QString, holder);
    QFETCH(qint64, named);
    QFETCH(QString, told);
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("Tolvanemark.lock"));
    QVERIFY(writeLockFile(lock, named));
    QProcess other;
    int held = -1;
    const auto letGo = qScopeGuard([&] {
        InstanceLock::release();
        FileSystem::setFault(nullptr);
        LockFile::setLockTable(QString());
        if (held >= 0)
            ::close(held);
        if (g_letGo.held >= 0)
            ::close(g_letGo.held);
        g_letGo = {};
        other.closeWriteChannel();
        other.waitForFinished(30000);
    });
    qint64 pid = QCoreApplication::applicationPid();
    if (holder == QLatin1String("flock")) {
        if (!holdFlockInAnotherProgram(other, lock))
            QSKIP("no flock command here");
        pid = other.processId();
    } else {
        held = ::open(QFile::encodeName(lock).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(held >= 0 && ::flock(held, LOCK_EX | LOCK_NB) == 0);
    }
    struct stat st {};
    QVERIFY(::stat(QFile::encodeName(lock).constData(), &st) == 0);
    const QString fake = dir.filePath(QStringLiteral("locks"));
    QVERIFY(writeRaw(fake,
                     holder == QLatin1String("numbered 0")
                         ? QStringLiteral("1: FLOCK  ADVISORY  WRITE 0 %1:%2 0 EOF\n")
                               .arg(FileSystem::deviceText(quint64(st.st_dev)))
                               .arg(quint64(st.st_ino))
                               .toUtf8()
                         : QByteArray("1: FLOCK  ADVISORY  WRITE 77 ff:7f:12 0 EOF\n"),
                     0));
    if (holder == QLatin1String("numbered 0") || holder == QLatin1String("not shown"))
        LockFile::setLockTable(fake);
    if (holder == QLatin1String("no table"))
        FileSystem::setFault(unreadableLockTable);
    if (holder == QLatin1String("lets go")) {
        g_letGo = {lock, held, &other, false};
        held = -1;
        FileSystem::setFault(holderLetsGoMeanwhile);
    }
    const InstanceLock::Result result = InstanceLock::acquire(lock);
    FileSystem::setFault(nullptr);
    LockFile::setLockTable(QString());
    if (holder == QLatin1String("lets go")) {
        QVERIFY(g_letGo.acted);
        pid = other.processId();
    }
    QCOMPARE(result, InstanceLock::Result::Running);
    const QString said = InstanceLock::refusal(result);
    told.replace(QLatin1String("%1"), lock).replace(QLatin1String("%2"), QString::number(pid));
    QVERIFY2(said.contains(told), qPrintable(said));
    if (holder != QLatin1String("no table"))
        QVERIFY2(!said.contains(QStringLiteral("process %1 ").arg(named)), qPrintable(said));
}

// This start made the guard to remove a lock left behind, but another start
// holds the guard's flock from this start's first try on: the guard and the
// lock are that start's to remove, and stay; once it is gone, the next start
// removes them both.
void TestInstanceLock::guardAnotherStartHoldsIsTheirs() {
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("Tolvanemark.lock"));
    const QString guard = lock + QStringLiteral(".rmlock");
    const auto letGo = letGoOfTheGuard();
    QVERIFY(writeLockFile(lock, endedProcess()));
    g_guard.guard = guard;
    FileSystem::setFault(anotherStartHoldsTheNewGuard);
    QVERIFY(LockFile::removeLeftBehind(lock));
    FileSystem::setFault(nullptr);
    QVERIFY(g_guard.held >= 0);
    QVERIFY(QFile::exists(lock));
    QVERIFY(namesFileOpen(guard, g_guard.held));

    ::close(g_guard.held);
    g_guard.held = -1;
    QCOMPARE(InstanceLock::acquire(lock), InstanceLock::Result::Acquired);
    QCOMPARE(pidIn(lock), QCoreApplication::applicationPid());
    QVERIFY(!QFile::exists(guard));
}

// A start that has taken the lock removes a guard a killed start left, but
// not one another start holds at that moment: that start is removing a
// lock it judged left behind, and its guard keeps a third start out.
void TestInstanceLock::guardHeldWhenTheLockIsTakenStays() {
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("Tolvanemark.lock"));
    const QString guard = lock + QStringLiteral(".rmlock");
    const auto letGo = letGoOfTheGuard();
    QFile made(guard);
    QVERIFY(made.open(QIODevice::WriteOnly));
    made.close();
    g_guard.guard = guard;
    FileSystem::setFault(anotherStartHoldsTheNewGuard);
    QCOMPARE(InstanceLock::acquire(lock), InstanceLock::Result::Acquired);
    FileSystem::setFault(nullptr);
    QVERIFY(g_guard.held >= 0);
    QVERIFY(namesFileOpen(guard, g_guard.held));
}

QTEST_GUILESS_MAIN(TestInstanceLock)
#include "tst_instancelock.moc"
