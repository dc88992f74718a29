// One copy of the program at a time: starts racing over a lock left behind,
// and a lock naming a process that is not the program.
#include "LeftLock.h"
#include "ReadOnlyFolder.h"

#include "platform/InstanceLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

class TestInstanceLock : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void racingStartsNeverBothHoldIt();
    void lockOfAnotherProgramIsLeftBehind();
};

void TestInstanceLock::cleanup() {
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

QTEST_GUILESS_MAIN(TestInstanceLock)
#include "tst_instancelock.moc"
