// Where the office's data lives, and how it gets there on the first start: the
// shipped database into an empty data folder, or the earlier version's data
// moved from beside the program; an existing database is never replaced.
#include "TestEnv.h"

#include "platform/Db.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "store/DataFolder.h"
#include "store/Schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kDb = QStringLiteral("Tolvanemarkdb.db");

QByteArray digest(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A database as an office leaves it: a user and an employee.
void makeOfficeDatabase(const QString& path, const QString& password, const QString& user) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    Schema::makeShippedDatabase(path, password);
    auto db = Db::open(path, password);
    db->execute(QStringLiteral("INSERT INTO tbl_User (UserName, UserPassword) VALUES (?, ?)"),
                {user, QStringLiteral("pw")});
    db->execute(QStringLiteral("INSERT INTO tbl_StaffInformation (nId, tName) VALUES (?, ?)"),
                {7, QStringLiteral("Sita")});
}

QString userOf(const QString& path, const QString& password) {
    auto db = Db::open(path, password);
    return db->scalar(QStringLiteral("SELECT UserName FROM tbl_User")).toString();
}

} // namespace

class TestDataFolder : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dataFolderIsNamed_data();
    void dataFolderIsNamed();
    void optionWithoutFolderIsRefused();
    void firstStartCopiesTheShippedDatabase();
    void existingDatabaseIsNeverReplaced_data();
    void existingDatabaseIsNeverReplaced();
    void earlierDataIsCarriedOverOnce();
    void earlierDatabaseThatDoesNotOpenIsLeft();

private:
    QString data() const { return m_root.filePath(QStringLiteral("data/Tolvanemark")); }
    QString earlier() const { return m_root.filePath(QStringLiteral("build")); }
    QString shipped() const { return m_root.filePath(QStringLiteral("build/shipped/") + kDb); }

    QTemporaryDir m_root;
};

void TestDataFolder::init() {
    QVERIFY(m_root.isValid());
    QDir(m_root.path()).removeRecursively();
    QDir().mkpath(m_root.path());
    Paths::setProgramDir(data());
    Settings::reload();
    QDir().mkpath(QFileInfo(shipped()).absolutePath());
    Schema::makeShippedDatabase(shipped(), QLatin1String(Settings::DatabasePasswordDefault));
}

void TestDataFolder::cleanup() {
    Paths::setProgramDir(QString());
    Settings::reload();
}

void TestDataFolder::dataFolderIsNamed_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("expected"); // under the temporary root
    QTest::newRow("default") << QStringList{} << QString() << "xdg/Tolvanemark";
    QTest::newRow("variable") << QStringList{} << "office"
                              << "office";
    QTest::newRow("option") << QStringList{"--data-dir", "shared"} << "office"
                            << "shared";
    QTest::newRow("option=") << QStringList{"-x", "--data-dir=shared"} << QString() << "shared";
}

void TestDataFolder::dataFolderIsNamed() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, variable);
    QFETCH(QString, expected);
    Paths::setProgramDir(QString());
    const QString root = m_root.path() + QLatin1Char('/');
    const QByteArray oldVariable = qgetenv(Paths::DataDirVariable);
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("xdg")).toUtf8());
    if (variable.isEmpty())
        qunsetenv(Paths::DataDirVariable);
    else
        qputenv(Paths::DataDirVariable, (root + variable).toUtf8());
    for (QString& a : arguments)
        if (a == QLatin1String("shared") || a.endsWith(QLatin1String("=shared")))
            a.replace(QLatin1String("shared"), root + QStringLiteral("shared"));
    QString error;
    QVERIFY(Paths::useDataDirOption(arguments, &error));
    const QStringList found{Paths::programDir(), Paths::databaseFile(), Paths::settingsFile(),
                            Paths::backupDir()};
    qputenv(Paths::DataDirVariable, oldVariable);
    const QString dir = root + expected;
    QCOMPARE(found, (QStringList{dir, dir + QLatin1Char('/') + kDb,
                                 dir + QStringLiteral("/Tolvanemark.conf"),
                                 dir + QStringLiteral("/BackupData")}));
}

void TestDataFolder::optionWithoutFolderIsRefused() {
    QString error;
    QVERIFY(!Paths::useDataDirOption({QStringLiteral("--data-dir")}, &error));
    QVERIFY2(error.contains(QLatin1String("--data-dir")), qPrintable(error));
    QVERIFY(!Paths::useDataDirOption({QStringLiteral("--data-dir=")}, &error));
    QCOMPARE(Paths::programDir(), data());
}

void TestDataFolder::firstStartCopiesTheShippedDatabase() {
    QCOMPARE(DataFolder::prepare(data(), earlier(), shipped()), QString());
    const QString copy = QDir(data()).filePath(kDb);
    QCOMPARE(digest(copy), digest(shipped()));
    QCOMPARE(QFile::permissions(copy) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
             QFileDevice::Permissions());
    QVERIFY(Db::open(copy, Settings::databasePassword()));
    QVERIFY(!QFileInfo::exists(copy + QStringLiteral(".part")));
}

void TestDataFolder::existingDatabaseIsNeverReplaced_data() {
    QTest::addColumn<bool>("earlierToo");
    QTest::newRow("shipped beside") << false;
    QTest::newRow("earlier data beside") << true;
}

// Whatever stands beside the program, the office's database, settings and
// backups stay byte for byte as they were, and so does the earlier data.
void TestDataFolder::existingDatabaseIsNeverReplaced() {
    QFETCH(bool, earlierToo);
    const QString own = QDir(data()).filePath(kDb);
    makeOfficeDatabase(own, Settings::databasePassword(), QStringLiteral("office"));
    writeFile(QDir(data()).filePath(QStringLiteral("Tolvanemark.conf")), "[Staff]\nX=1\n");
    writeFile(QDir(data()).filePath(QStringLiteral("BackupData/b.db")), "backup");
    if (earlierToo)
        makeOfficeDatabase(QDir(earlier()).filePath(kDb), Settings::databasePassword(),
                           QStringLiteral("earlier"));
    QMap<QString, QByteArray> before;
    const auto all = [](const QString& dir) {
        QMap<QString, QByteArray> files;
        QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            files.insert(f, digest(f));
        }
        return files;
    };
    before = all(m_root.path());
    QCOMPARE(DataFolder::prepare(data(), earlier(), shipped()), QString());
    QCOMPARE(all(m_root.path()), before);
    QCOMPARE(userOf(own, Settings::databasePassword()), QStringLiteral("office"));
}

// An office that ran an earlier version finds its users, staff, settings and
// backups in the data folder, is told once where they now live, and the
// earlier files are gone from beside the program.
void TestDataFolder::earlierDataIsCarriedOverOnce() {
    const QString password = QStringLiteral("Office'Key 9");
    makeOfficeDatabase(QDir(earlier()).filePath(kDb), password, QStringLiteral("ram"));
    writeFile(QDir(earlier()).filePath(QStringLiteral("Tolvanemark.conf")),
              "[Database]\nPassword=\"" + password.toUtf8() + "\"\n");
    writeFile(
        QDir(earlier()).filePath(QStringLiteral("BackupData/TolvanemarkDb01022024_101010.db")),
        "backup bytes");

    const QString told = DataFolder::prepare(data(), earlier(), shipped());
    QVERIFY2(told.contains(QStringLiteral("'%1'").arg(data())), qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("'%1'").arg(earlier())), qPrintable(told));
    QCOMPARE(Settings::databasePassword(), password);
    const QString moved = QDir(data()).filePath(kDb);
    QCOMPARE(userOf(moved, password), QStringLiteral("ram"));
    QCOMPARE(Db::open(moved, password)
                 ->scalar(QStringLiteral("SELECT tName FROM tbl_StaffInformation WHERE nId = 7"))
                 .toString(),
             QStringLiteral("Sita"));
    QFile backup(
        QDir(data()).filePath(QStringLiteral("BackupData/TolvanemarkDb01022024_101010.db")));
    QVERIFY(backup.open(QIODevice::ReadOnly));
    QCOMPARE(backup.readAll(), QByteArray("backup bytes"));
    for (const char* gone : {"Tolvanemarkdb.db", "Tolvanemark.conf", "BackupData"})
        QVERIFY2(!QFileInfo::exists(QDir(earlier()).filePath(QLatin1String(gone))), gone);
    // The shipped file stays a file of the program.
    QVERIFY(QFileInfo::exists(shipped()));

    // Told once: the next start finds the data in place.
    const QByteArray after = digest(moved);
    QCOMPARE(DataFolder::prepare(data(), earlier(), shipped()), QString());
    QCOMPARE(digest(moved), after);
}

// The program never starts on an empty database while the office's earlier
// one stands beside it: one that does not open is named and left in place.
void TestDataFolder::earlierDatabaseThatDoesNotOpenIsLeft() {
    const QString earlierDb = QDir(earlier()).filePath(kDb);
    makeOfficeDatabase(earlierDb, QStringLiteral("another key"), QStringLiteral("ram"));
    const QByteArray bytes = digest(earlierDb);
    try {
        DataFolder::prepare(data(), earlier(), shipped());
        QFAIL("started without the earlier database");
    } catch (const DbError& e) {
        QVERIFY2(e.description().contains(earlierDb), qPrintable(e.description()));
        QVERIFY2(e.description().contains(QLatin1String("Not a valid password")),
                 qPrintable(e.description()));
    }
    QVERIFY(!QFileInfo::exists(QDir(data()).filePath(kDb)));
    QCOMPARE(digest(earlierDb), bytes);
}

QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_datafolder.moc"
