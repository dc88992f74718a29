// A database that cannot be opened for want of rights is told as such: the
// file that may not be read, and which permission is missing. As root (who may
// read anything) the files belong to other users and the opening runs with
// the rights of an ordinary user.
#include "TestEnv.h"

#include "platform/Db.h"
#include "platform/Settings.h"

#include <QFile>
#include <QtTest>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

class TestOpenRights : public QObject {
    Q_OBJECT
private slots:
    void missingReadRightIsNamed_data();
    void missingReadRightIsNamed();
};

void TestOpenRights::missingReadRightIsNamed_data() {
    QTest::addColumn<bool>("journal");
    QTest::newRow("database file") << false;
    QTest::newRow("journal of another user") << true;
}

void TestOpenRights::missingReadRightIsNamed() {
    QFETCH(bool, journal);
    TestEnv env(false);
    const bool root = geteuid() == 0;
    const uid_t nobody = 65534;
    const uid_t other = 12345;
    const QString database = env.dbPath();
    const QString journalFile = database + QStringLiteral("-journal");
    const QByteArray dir = QFile::encodeName(env.dir());
    const QByteArray db = QFile::encodeName(database);
    const QByteArray jr = QFile::encodeName(journalFile);
    chmod(dir.constData(), 0777);
    // Without the file it names the rights are no cause: a plain journal is rolled back.
    QString refused = database;
    if (journal) {
        QFile f(journalFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(512, 'j'));
        f.close();
        refused = journalFile;
    }
    const QByteArray target = journal ? jr : db;
    if (root) {
        if (journal)
            QCOMPARE(chown(db.constData(), nobody, nobody), 0);
        QCOMPARE(chown(target.constData(), other, other), 0);
        chmod(target.constData(), 0600);
        setfsuid(nobody);
    } else {
        chmod(target.constData(), 0);
    }
    QString told;
    try {
        Db::open(database, Settings::databasePassword());
    } catch (const DbError& e) {
        told = e.description();
    }
    if (root) {
        setfsuid(0);
        [[maybe_unused]] const int a = chown(db.constData(), 0, 0);
    }
    chmod(target.constData(), 0600);
    QFile::remove(journalFile);
    chmod(dir.constData(), 0700);

    QVERIFY2(!told.isEmpty(), "opened");
    QVERIFY2(told.contains(QStringLiteral("'%1'").arg(database)), qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("'%1'").arg(refused)), qPrintable(told));
    QVERIFY2(told.contains(QLatin1String("lacks read permission")), qPrintable(told));
    // With the rights back, the same file opens.
    QVERIFY(Db::open(database, Settings::databasePassword()));
}

QTEST_GUILESS_MAIN(TestOpenRights)
#include "tst_openrights.moc"
