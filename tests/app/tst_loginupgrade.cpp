// The login's upgrade lists run once per database file, their data
// corrections at every login, and a database another program holds costs the
// login one wait and changes nothing.
#include "TestEnv.h"

#include "platform/Db.h"
#include "platform/Settings.h"
#include "store/SchemaUpgrade.h"

#include <QtTest>

class TestLoginUpgrade : public QObject {
    Q_OBJECT
private slots:
    void listsRunOnceCorrectionsEveryLogin();
    void heldDatabaseCostsOneWait_data();
    void heldDatabaseCostsOneWait();
};

namespace {
int count(const QString& sql) {
    return testDb().scalar(sql).toInt();
}
} // namespace

void TestLoginUpgrade::listsRunOnceCorrectionsEveryLogin() {
    TestEnv env;
    QCOMPARE(SchemaUpgrade::AppliedLoginUpgrade(testDb()), 0);
    SchemaUpgrade::RunLoginUpgrade(testDb());
    QVERIFY(SchemaUpgrade::AppliedLoginUpgrade(testDb()) > 0);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_RationMaster")), 96);
    // The new posts' grade rows are in after the first login already.
    QCOMPARE(
        count(QStringLiteral("SELECT count(*) FROM tbl_GradeScale WHERE tPost = 'vf=sf=;= 5'")), 1);

    // Seed rows an office removed are not put back: the lists do not run again.
    testDb().execute(QStringLiteral("DELETE FROM tbl_RationMaster"));
    testDb().execute(QStringLiteral("DELETE FROM tbl_TaxSetting"));
    // The corrections do.
    testDb().execute(
        QStringLiteral("INSERT INTO tbl_StaffInformation (nId, skaj) VALUES (1, '2')"));
    testDb().execute(QStringLiteral("UPDATE tbl_GradeScale SET nGradeMax = 99 WHERE nId = 12"));
    SchemaUpgrade::RunLoginUpgrade(testDb());
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_RationMaster")), 0);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_TaxSetting")), 0);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_StaffInformation WHERE skaj = '2'")),
             0);
    QCOMPARE(count(QStringLiteral("SELECT nGradeMax FROM tbl_GradeScale WHERE nId = 12")), 20);

    // A main window opened without the login finds the lists done and changes nothing.
    testDb().execute(
        QStringLiteral("INSERT INTO tbl_StaffInformation (nId, skaj) VALUES (2, '2')"));
    SchemaUpgrade::RunPendingLoginUpgrade(testDb());
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_StaffInformation WHERE skaj = '2'")),
             1);
}

void TestLoginUpgrade::heldDatabaseCostsOneWait_data() {
    QTest::addColumn<bool>("upgraded");
    QTest::newRow("first login") << false;
    QTest::newRow("later login") << true;
}

void TestLoginUpgrade::heldDatabaseCostsOneWait() {
    QFETCH(bool, upgraded);
    TestEnv env;
    // What the login changes: the first one makes the ration places, later
    // ones delete the staff come in on deputation.
    if (upgraded) {
        SchemaUpgrade::RunLoginUpgrade(testDb());
        testDb().execute(
            QStringLiteral("INSERT INTO tbl_StaffInformation (nId, skaj) VALUES (1, '2')"));
    }
    const auto untouched = [&] {
        if (upgraded)
            return count(QStringLiteral(
                       "SELECT count(*) FROM tbl_StaffInformation WHERE skaj = '2'")) == 1;
        return !testDb().tableExists(QStringLiteral("tbl_RationMaster"));
    };
    const int level = SchemaUpgrade::AppliedLoginUpgrade(testDb());

    auto other = Db::open(env.dbPath(), Settings::databasePassword());
    other->execute(QStringLiteral("BEGIN IMMEDIATE"));
    int waits = 0;
    Db::setLockWaitNotifier([&](const Db::LockWait& w) {
        if (w.stage == Db::LockWait::Stage::GaveUp)
            ++waits;
    });
    const int timeout = Db::busyTimeout();
    Db::setBusyTimeout(200);
    QString failure;
    bool lockRefusal = false;
    try {
        SchemaUpgrade::RunLoginUpgrade(testDb());
    } catch (const Failure& e) {
        failure = e.description();
        lockRefusal = Db::isLockRefusal(e);
    }
    Db::setBusyTimeout(timeout);
    Db::setLockWaitNotifier(nullptr);
    QVERIFY2(lockRefusal, qPrintable(failure));
    QVERIFY2(failure.contains(QFileInfo(env.dbPath()).absoluteFilePath()), qPrintable(failure));
    QCOMPARE(waits, 1);
    other->execute(QStringLiteral("ROLLBACK"));
    QCOMPARE(SchemaUpgrade::AppliedLoginUpgrade(testDb()), level);
    QVERIFY(untouched());

    // Once the other program lets go, the same login goes through.
    SchemaUpgrade::RunLoginUpgrade(testDb());
    QVERIFY(!untouched());
    QVERIFY(SchemaUpgrade::AppliedLoginUpgrade(testDb()) > 0);
}

QTEST_GUILESS_MAIN(TestLoginUpgrade)
#include "tst_loginupgrade.moc"
