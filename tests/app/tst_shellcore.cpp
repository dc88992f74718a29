/*
 * Exercises user accounts, maintenance actions, font copying and status-bar text against a fresh
 * database for each test. Every test builds its own TestEnv before touching testDb(), so rows from
 * one test never reach another, and tests needing the full schema call upgradeAll() first.
 * Data-driven tests pair a _data method that declares columns and adds rows with a body that
 * fetches them by the same names and types. storedPassword reads the raw UserPassword column, so a
 * test can tell whether a password was kept as typed or rewritten as a hash.
 */
#include "TestEnv.h"

#include "app/Maintenance.h"
#include "app/StatusBarText.h"
#include "app/Users.h"
#include "platform/FontInstall.h"
#include "platform/PasswordHash.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QtTest>

class TestShellCore : public QObject {
    Q_OBJECT
private slots:
    void loginTrimsAndIgnoresCase_data();
    void loginTrimsAndIgnoresCase();
    void administratorIsWhomTheLoginLetsIn_data();
    void administratorIsWhomTheLoginLetsIn();
    void oldClearTextPasswordIsRewrittenAsHash();
    void createUserChecksInOrder_data();
    void createUserChecksInOrder();
    void changePassword();
    void adminCreatedOnce();
    void dayRuleToggles();
    void refreshDataRecreatesMissingPayTable();
    void refreshBimaFollowsDays();
    void gradeScaleCheck();
    void backupWhileOpen();
    void shortcutWrittenOnce();
    void fontInstall();
    void statusPanels_data();
    void statusPanels();

private:
    // Reads the column directly rather than through Users, so tests see exactly what was stored.
    static QString storedPassword(const QString& user) {
        return testDb()
            .scalar(QStringLiteral("SELECT UserPassword FROM tbl_User WHERE UserName=?"), {user})
            .toString();
    }
};

// Rows show that login trims blanks around both fields and ignores letter case in both the name
// and the password.
void TestShellCore::loginTrimsAndIgnoresCase_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("admitted");
    QTest::newRow("exact") << "ram"
                           << "Secret'1" << true;
    QTest::newRow("blanks around") << "  ram "
                                   << " Secret'1  " << true;
    QTest::newRow("name in capitals") << "RAM"
                                      << "Secret'1" << true;
    QTest::newRow("password in other case") << "ram"
                                            << "secret'1" << true;
    QTest::newRow("wrong password") << "ram"
                                    << "Secret'2" << false;
    QTest::newRow("unknown user") << "sita"
                                  << "Secret'1" << false;
    // Quotes and an OR clause in name and password must admit nobody; the name has to equal a
    // stored user's name.
    QTest::newRow("quote in name") << "ram' OR '1'='1"
                                   << "x' OR '1'='1" << false;
}

void TestShellCore::loginTrimsAndIgnoresCase() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(bool, admitted);
    // A new TestEnv per row means ram is the only user each row sees.
    TestEnv env;
    QVERIFY(Users::createUser(testDb(), QStringLiteral("ram"), QStringLiteral("Secret'1"),
                              QStringLiteral("Secret'1"))
                .ok);
    QCOMPARE(Users::authenticate(testDb(), name, password), admitted);
}

// Rows show which spellings count as the administrator: spaces are stripped and ASCII case is
// ignored, nothing more.
void TestShellCore::administratorIsWhomTheLoginLetsIn_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("administrator");
    QTest::newRow("admin") << "admin" << true;
    QTest::newRow("Admin") << "Admin" << true;
    QTest::newRow("ADMIN") << "ADMIN" << true;
    QTest::newRow("blanks around") << "  aDmIn " << true;
    // A tab is not stripped the way spaces are, so a leading tab leaves the name unequal to admin.
    QTest::newRow("tab before") << "\tadmin" << false;
    QTest::newRow("dotted capital I") << QString::fromUtf8("ADM\u0130N") << false;
    QTest::newRow("dotless i") << QString::fromUtf8("adm\u0131n") << false;
    QTest::newRow("longer") << "admins" << false;
    QTest::newRow("another user") << "ram" << false;
}

// The administrator's entries follow the comparison that admits the user:
// with the administrator's password, a name is let in exactly when it is the
// administrator's.
void TestShellCore::administratorIsWhomTheLoginLetsIn() {
    QFETCH(QString, name);
    QFETCH(bool, administrator);
    TestEnv env;
    QVERIFY(Users::createAdmin(testDb()).ok);
    QVERIFY(Users::createUser(testDb(), QStringLiteral("ram"), QStringLiteral("pw"),
                              QStringLiteral("pw"))
                .ok);
    // createAdmin used the default password from Settings, so every row logs in with it.
    const QString password = QLatin1String(Settings::AdminDefaultPasswordDefault);
    QCOMPARE(Users::isAdministrator(name), administrator);
    // Both checks must agree on every row; ram is refused because its own password differs from
    // the administrator's.
    QCOMPARE(Users::authenticate(testDb(), name, password), administrator);
}

// A clear-text row is checked before and after a successful login rewrites it as a hash.
void TestShellCore::oldClearTextPasswordIsRewrittenAsHash() {
    TestEnv env;
    testDb().execute(
        QStringLiteral("INSERT INTO tbl_User (UserName, UserPassword) VALUES ('hari', 'Old')"));
    // A failed login leaves the clear text untouched; only a successful one rewrites it.
    QVERIFY(!Users::authenticate(testDb(), QStringLiteral("hari"), QStringLiteral("wrong")));
    QCOMPARE(storedPassword(QStringLiteral("hari")), QStringLiteral("Old"));
    // Clear-text comparison ignores case as well: stored Old accepts old.
    QVERIFY(Users::authenticate(testDb(), QStringLiteral("hari"), QStringLiteral("old")));
    const QString stored = storedPassword(QStringLiteral("hari"));
    QVERIFY(PasswordHash::isHash(stored));
    // The hashed form keeps the case-insensitive match, so OLD still logs in.
    QVERIFY(Users::authenticate(testDb(), QStringLiteral("hari"), QStringLiteral("OLD")));
}

// Rows fix the order of checks: missing name, then missing password, then a confirmation that
// differs even only in case, then a name already taken in any case.
void TestShellCore::createUserChecksInOrder_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("message");
    QTest::newRow("no name") << ""
                             << "a"
                             << "a"
                             << "Please enter username";
    QTest::newRow("no password") << "x"
                                 << ""
                                 << ""
                                 << "Please enter password";
    QTest::newRow("confirm in other case") << "x"
                                           << "abc"
                                           << "ABC"
                                           << "Confirm Password does not match with password value";
    QTest::newRow("existing in other case") << "RAM"
                                            << "a"
                                            << "a"
                                            << "Already Created User";
    // Name and password are trimmed before storing: " gita " is stored as gita and "pw " logs in
    // as pw.
    QTest::newRow("created") << " gita "
                             << "pw "
                             << "pw "
                             << "User gita Successfully Created";
}

void TestShellCore::createUserChecksInOrder() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, confirm);
    QFETCH(QString, message);
    TestEnv env;
    // ram exists before every row so the duplicate check has a name to hit; its outcome is not
    // checked.
    Users::createUser(testDb(), QStringLiteral("ram"), QStringLiteral("p"), QStringLiteral("p"));
    const Users::Outcome out = Users::createUser(testDb(), name, password, confirm);
    QCOMPARE(out.message, message);
    // No message may echo the password typed.
    QVERIFY(!out.message.contains(QStringLiteral("pw")));
    // Only the created row gets here with ok set.
    if (out.ok) {
        QVERIFY(PasswordHash::isHash(storedPassword(QStringLiteral("gita"))));
        QVERIFY(Users::authenticate(testDb(), QStringLiteral("gita"), QStringLiteral("pw")));
    }
}

void TestShellCore::changePassword() {
    TestEnv env;
    Users::createUser(testDb(), QStringLiteral("ram"), QStringLiteral("one"),
                      QStringLiteral("one"));
    // A wrong old password sets wrongOld even though the new values match each other.
    auto wrong = Users::changePassword(testDb(), QStringLiteral("ram"), QStringLiteral("two"),
                                       QStringLiteral("n"), QStringLiteral("n"));
    QVERIFY(wrong.wrongOld);
    QCOMPARE(wrong.message, QStringLiteral("Wrong UserName/Password"));
    // Unlike login, the confirmation must match in case too; after the refusal the old password
    // still works.
    auto mismatch = Users::changePassword(testDb(), QStringLiteral("ram"), QStringLiteral("one"),
                                          QStringLiteral("n"), QStringLiteral("N"));
    QCOMPARE(mismatch.message, QStringLiteral("Please re-confirm your password"));
    QVERIFY(Users::authenticate(testDb(), QStringLiteral("ram"), QStringLiteral("one")));
    // An empty or blank new password would let the login in with none.
    const QString before = storedPassword(QStringLiteral("ram"));
    // A null QString and a blank string are both refused as empty, the stored value stays the same
    // and the blank cannot log in.
    for (const QString& blank : {QString(), QStringLiteral("  ")}) {
        auto empty = Users::changePassword(testDb(), QStringLiteral("ram"), QStringLiteral("one"),
                                           blank, blank);
        QVERIFY(!empty.ok);
        QCOMPARE(empty.message, QStringLiteral("Please enter password"));
        QCOMPARE(storedPassword(QStringLiteral("ram")), before);
        QVERIFY(!Users::authenticate(testDb(), QStringLiteral("ram"), blank));
    }
    // " ram" finds ram after trimming, and " new " matches the confirmation "new" after trimming
    // too.
    auto ok = Users::changePassword(testDb(), QStringLiteral(" ram"), QStringLiteral("one"),
                                    QStringLiteral(" new "), QStringLiteral("new"));
    QCOMPARE(ok.message, QStringLiteral("Updated Successfully"));
    QVERIFY(!Users::authenticate(testDb(), QStringLiteral("ram"), QStringLiteral("one")));
    QVERIFY(Users::authenticate(testDb(), QStringLiteral("ram"), QStringLiteral("new")));
    QVERIFY(PasswordHash::isHash(storedPassword(QStringLiteral("ram"))));
}

void TestShellCore::adminCreatedOnce() {
    TestEnv env;
    auto first = Users::createAdmin(testDb());
    QVERIFY(first.ok);
    // The success message must not reveal the default password.
    QVERIFY(!first.message.contains(QLatin1String(Settings::AdminDefaultPasswordDefault)));
    QVERIFY(Users::authenticate(testDb(), QStringLiteral("admin"), QStringLiteral("tirom")));
    // A second call is refused and adds no row, leaving exactly one user.
    QCOMPARE(Users::createAdmin(testDb()).message, QStringLiteral("You already have admin user."));
    QCOMPARE(testDb().scalar(QStringLiteral("SELECT count(*) FROM tbl_User")).toInt(), 1);

    // A second TestEnv gives a new database; a password setting changed before createAdmin becomes
    // the admin's password, and the built-in default stops working.
    TestEnv other;
    Settings::setValue(Settings::AdminDefaultPassword, QStringLiteral("office-pw"));
    QVERIFY(Users::createAdmin(testDb()).ok);
    QVERIFY(Users::authenticate(testDb(), QStringLiteral("admin"), QStringLiteral("office-pw")));
    QVERIFY(!Users::authenticate(testDb(), QStringLiteral("admin"), QStringLiteral("tirom")));
}

// The annual and thirty-days rules share the one stored THIRTYDAYSRULE switch.
void TestShellCore::dayRuleToggles() {
    TestEnv env;
    env.upgradeAll();
    auto stored = [] {
        return testDb()
            .scalar(QStringLiteral(
                "SELECT DEFAULTVALUE FROM tbl_DefaultValue WHERE SIRSHAK='THIRTYDAYSRULE'"))
            .toInt();
    };
    // In this sequence each call flips the stored switch, whichever rule is asked for, and the
    // marks follow the new value: 0 marks annual, 1 marks thirty.
    Maintenance::DayRuleMarks marks;
    Maintenance::applyAnnualRule(testDb(), marks);
    QCOMPARE(stored(), 0);
    QVERIFY(marks.annual && !marks.thirty);
    Maintenance::applyAnnualRule(testDb(), marks);
    QCOMPARE(stored(), 1);
    QVERIFY(marks.thirty && !marks.annual);
    Maintenance::applyThirtyDaysRule(testDb(), marks);
    QCOMPARE(stored(), 0);
    QVERIFY(marks.annual && !marks.thirty);
}

// One staff row is added so the test can see whether refreshData clears staff or keeps them.
void TestShellCore::refreshDataRecreatesMissingPayTable() {
    TestEnv env;
    env.upgradeAll();
    testDb().execute(QStringLiteral("INSERT INTO tbl_StaffInformation (nId) VALUES (1)"));
    testDb().execute(QStringLiteral("DROP TABLE tbl_SalaryRecord"));
    // With tbl_SalaryRecord gone, the first call fails with tryAgain and an error number, yet
    // recreates the table and keeps the staff row.
    auto first = Maintenance::refreshData(testDb());
    QVERIFY(!first.ok);
    QVERIFY(first.tryAgain);
    QVERIFY2(first.message.endsWith(QStringLiteral(" (error 1)")), qPrintable(first.message));
    QVERIFY(testDb().tableExists(QStringLiteral("tbl_SalaryRecord")));
    QCOMPARE(testDb().scalar(QStringLiteral("SELECT count(*) FROM tbl_StaffInformation")).toInt(),
             1);
    // With the table back, the second call clears the staff rows and reports success.
    auto second = Maintenance::refreshData(testDb());
    QVERIFY(second.ok);
    QCOMPARE(second.message, QStringLiteral("Data Cleared Successfully"));
    QCOMPARE(testDb().scalar(QStringLiteral("SELECT count(*) FROM tbl_StaffInformation")).toInt(),
             0);
}

void TestShellCore::refreshBimaFollowsDays() {
    TestEnv env;
    env.upgradeAll();
    // Emptying tblAccountantInfo leaves no office record for the refresh to use.
    testDb().execute(QStringLiteral("DELETE FROM tblAccountantInfo"));
    // Days 15 and 16 sit on either side of the rule, and nId equals the days so the lambda can
    // find each row.
    for (int days : {15, 16})
        testDb().execute(
            QStringLiteral("INSERT INTO tbl_StaffInformation (nId, nDays, sarbadhikbimarakam) "
                           "VALUES (?, ?, 'old')"),
            {days, days});
    Maintenance::refreshBimaAmount(testDb());
    auto bima = [](int id) {
        return testDb()
            .scalar(
                QStringLiteral("SELECT sarbadhikbimarakam FROM tbl_StaffInformation WHERE nId=?"),
                {id})
            .toString();
    };
    // 15 days keeps its old sarbadhikbimarakam, 16 days is rewritten.
    QCOMPARE(bima(15), QStringLiteral("old"));
    QCOMPARE(bima(16), QStringLiteral("0")); // no office record reads as 0
}

void TestShellCore::gradeScaleCheck() {
    TestEnv env;
    env.upgradeAll();
    // A freshly upgraded database has no grade scale to complain about, so the message is empty.
    QCOMPARE(Maintenance::gradeScaleMistake(testDb()), QString());
    // A post with grade scale 0 is reported by its English name, found in tbl_PostNames through
    // tPost.
    testDb().execute(QStringLiteral(
        "INSERT INTO tbl_PostNames (tPostName, tEngPostName) VALUES ('xyz', 'Clerk')"));
    testDb().execute(
        QStringLiteral("INSERT INTO tbl_GradeScale (tPost, nGradeScale) VALUES ('xyz', 0)"));
    const QString message = Maintenance::gradeScaleMistake(testDb());
    QVERIFY2(message.startsWith(QStringLiteral(
                 "Mistake Grade Entry of Clerk.So Please check and update grade "
                 "scale of Clerk.\nSteps: 1)GoTo Setup Menu. \n2.GoTo GradeScale Fix.")),
             qPrintable(message));
    // With no grade rows at all nothing is reported, so posts without a grade row are not flagged.
    testDb().execute(QStringLiteral("DELETE FROM tbl_GradeScale"));
    QCOMPARE(Maintenance::gradeScaleMistake(testDb()), QString());
}

void TestShellCore::backupWhileOpen() {
    TestEnv env;
    testDb().execute(
        QStringLiteral("INSERT INTO tbl_User (UserName, UserPassword) VALUES ('a', 'b')"));
    // backupFileName writes month, day and four-digit year, then an underscore and hour, minute
    // and second, each zero-padded.
    const QDateTime at(QDate(2024, 3, 5), QTime(14, 7, 9));
    QCOMPARE(Maintenance::backupFileName(at), QStringLiteral("TolvanemarkDb03052024_140709.db"));
    // An open read must not stop a consistent copy.
    ResultSet open = testDb().query(QStringLiteral("SELECT * FROM tbl_User"));
    const QString first = Maintenance::backupCopy(testDb(), at);
    testDb().execute(
        QStringLiteral("INSERT INTO tbl_User (UserName, UserPassword) VALUES ('c', 'd')"));
    // The same time gives the same file name, so the second copy replaces the first and only one
    // file stays in BackupData.
    const QString second = Maintenance::backupCopy(testDb(), at);
    QCOMPARE(first, second);
    QCOMPARE(QDir(env.dir() + QStringLiteral("/BackupData")).entryList(QDir::Files).size(), 1);
    // The copy opens with the live database's password and holds both inserted rows.
    auto copy = Db::open(second, Settings::databasePassword());
    QCOMPARE(copy->scalar(QStringLiteral("SELECT count(*) FROM tbl_User")).toInt(), 2);
}

void TestShellCore::shortcutWrittenOnce() {
    TestEnv env;
    const QString desk = env.dir() + QStringLiteral("/Desktop");
    const QString icon = env.dir() + QStringLiteral("/icons/tolvanemark.png");
    // Called twice on purpose: the second call must overwrite, not add a file.
    Maintenance::createShortcut(QStringLiteral("/opt/tm/tolvanemark"), desk, icon);
    const QString path =
        Maintenance::createShortcut(QStringLiteral("/opt/tm/tolvanemark"), desk, icon);
    // One .desktop file with a fixed name; Exec quotes the program path and Icon holds the icon
    // path on its own line.
    QCOMPARE(QDir(desk).entryList(QDir::Files),
             QStringList{QStringLiteral("TolvanemarkDesk.desktop")});
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    QVERIFY(text.contains(QStringLiteral("Exec=\"/opt/tm/tolvanemark\"")));
    QVERIFY(text.contains(QStringLiteral("\nIcon=") + icon + QLatin1Char('\n')));
}

void TestShellCore::fontInstall() {
    TestEnv env;
    const QString program = env.dir();
    const QString fonts = env.dir() + QStringLiteral("/fonts");
    QDir().mkpath(fonts);
    // A failed QVERIFY inside the lambda returns only from the lambda, but the failure is still
    // recorded against the test.
    auto touch = [](const QString& p) {
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    };
    touch(fonts + QStringLiteral("/HIMALI_R.ttf"));
    touch(program + QStringLiteral("/FONTASY.TTF"));
    // No preeti.ttf in the data folder: nothing to announce.
    QVERIFY(!FontInstall::run(program, fonts).preetiCopied);
    QVERIFY(!QFile::exists(fonts + QStringLiteral("/HIMALI_R.ttf")));
    QVERIFY(QFile::exists(fonts + QStringLiteral("/FONTASY.TTF")));
    touch(program + QStringLiteral("/preeti.ttf"));
    // preetiCopied is set only when preeti.ttf is newly copied, so the next run reports false.
    QVERIFY(FontInstall::run(program, fonts).preetiCopied);
    QVERIFY(!FontInstall::run(program, fonts).preetiCopied); // present now
}

// Leading zeros are dropped from month and day, a 32nd day passes unchanged, the time is trimmed,
// and four spaces separate the date from "Time :".
void TestShellCore::statusPanels_data() {
    QTest::addColumn<QString>("bsDate");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("panel");
    QTest::newRow("leading zeros dropped") << "2080/01/05"
                                           << "9:05:07 AM"
                                           << "Logged In Date 2080/1/5    Time :9:05:07 AM";
    QTest::newRow("32nd day") << "2081/03/32"
                              << "14:00:00"
                              << "Logged In Date 2081/3/32    Time :14:00:00";
    QTest::newRow("time trimmed") << "2080/12/30"
                                  << " 10:00:00 "
                                  << "Logged In Date 2080/12/30    Time :10:00:00";
}

void TestShellCore::statusPanels() {
    QFETCH(QString, bsDate);
    QFETCH(QString, time);
    QFETCH(QString, panel);
    QCOMPARE(StatusBarText::datePanel(bsDate, time), panel);
    // The user panel has no data columns; it ends with two spaces after the name.
    QCOMPARE(StatusBarText::userPanel(QStringLiteral("ram")),
             QStringLiteral("Current User:- ram  "));
}

// Runs with a QCoreApplication only, so no display is needed.
QTEST_GUILESS_MAIN(TestShellCore)
#include "tst_shellcore.moc"
