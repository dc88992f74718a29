/*
 * Tests the database layer against the encrypted file the program ships with. It covers opening
 * with the right key, a wrong key or a missing file, error numbers, bound parameters, reading text
 * and Null back from result sets, prepared statements, transactions, text comparison, strict
 * number parsing, backups and the cipher settings a file is written with. Most cases build a
 * TestEnv for the file's path and folder and work through the connection testDb() returns. Two
 * helpers key a raw SQLite connection by hand, so a file's cipher settings can be checked apart
 * from Db::open.
 */
#include "TestEnv.h"

#include "office/OfficeInfo.h"
#include "platform/Db.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

// Qt Test runs each private slot as one case. A slot ending in _data fills the rows, and the slot
// of the same name without it then runs once per row.
class TestDb : public QObject {
    Q_OBJECT
private slots:
    void shippedFileIsEncrypted();
    void wrongPasswordAndMissingFileStopStartUp();
    void startUpReadsOfficeRecord();
    void errorNumbers_data();
    void errorNumbers();
    void boundParametersAreNeverSql();
    void boundTextComesBackAsBound_data();
    void boundTextComesBackAsBound();
    void preparedStatementBindsOneValueAtATime();
    void transactionIsAllOrNothing();
    void textComparesWithoutCase();
    void strictNumberRefusesText();
    void backupIsConsistentAndKeyed();
    void fileUsesThePinnedCipherSettings();
    void fileOfTheLibraryDefaultsStillOpens();
};

namespace {

// A connection keyed by hand: with `settings`, or with nothing but the key
// (the library's own defaults). Whether a first read succeeds.
bool readsWith(const QString& path, const QByteArray& key, const QByteArray& settings = {}) {
    // The open flags lack SQLITE_OPEN_CREATE, so a missing path is not made into a new file.
    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    // The key is not checked here; the first read below is where a wrong key shows.
    sqlite3_key(raw, key.constData(), int(key.size()));
    // The settings statements run after the key and before the first read, so the first page is
    // decrypted with them. An empty array leaves the library's defaults in force.
    if (!settings.isEmpty())
        sqlite3_exec(raw, settings.constData(), nullptr, nullptr, nullptr);
    // Reading sqlite_master needs the first page. So ok is false both for a wrong key and for
    // settings that differ from those the file was written with.
    const bool ok = sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr,
                                 nullptr) == SQLITE_OK;
    sqlite3_close_v2(raw);
    return ok;
}

QByteArray settingsSql(const CipherSettings& c) {
    return QStringLiteral("PRAGMA cipher = '%1'; PRAGMA kdf_iter = %2; "
                          "PRAGMA cipher_use_hmac = %3; PRAGMA cipher_page_size = %4;")
        .arg(QLatin1String(c.cipher))
        .arg(c.kdfIterations)
        .arg(c.hmac ? QLatin1String("ON") : QLatin1String("OFF"))
        .arg(c.pageSize)
        .toLatin1();
}

} // namespace

// The first 16 bytes are read raw. Then Db::open with the configured password must succeed and see
// the accountant table, so the file is encrypted yet readable.
void TestDb::shippedFileIsEncrypted() {
    TestEnv env(false);
    QFile f(env.dbPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // A plain SQLite file starts with this header; an encrypted one does not.
    QVERIFY(!f.read(16).startsWith("SQLite format 3"));
    auto db = Db::open(env.dbPath(), Settings::databasePassword());
    QVERIFY(db->tableExists(QStringLiteral("tblAccountantInfo")));
}

// A wrong password must throw a DbError that carries a description. Opening a missing file must
// throw as well, naming the file, and must leave no file behind.
void TestDb::wrongPasswordAndMissingFileStopStartUp() {
    TestEnv env(false);
    try {
        Db::open(env.dbPath(), QStringLiteral("not the password"));
        QFAIL("a wrong password opened the database");
    } catch (const DbError& e) {
        QVERIFY(!e.description().isEmpty());
    }
    // Removed so that the open through Paths::databaseFile() below meets a missing file.
    QFile::remove(env.dbPath());
    try {
        Db::open(Paths::databaseFile(), Settings::databasePassword());
        QFAIL("a missing file opened");
    } catch (const DbError& e) {
        QVERIFY(e.description().contains(QStringLiteral("Tolvanemarkdb.db")));
    }
    QVERIFY(!QFile::exists(env.dbPath())); // never created by opening
}

void TestDb::startUpReadsOfficeRecord() {
    TestEnv env;
    // With the table emptied, OfficeInfo::identity gives an empty office code instead of throwing.
    testDb().execute(QStringLiteral("DELETE FROM tblAccountantInfo"));
    QCOMPARE(OfficeInfo::identity(testDb()).officeCode, QString());
    // The second value is an invalid QVariant, stored as Null in tEngOfficeName.
    testDb().execute(QStringLiteral("INSERT INTO tblAccountantInfo (tOfficeCode, tEngOfficeName) "
                                    "VALUES (?, ?)"),
                     {QStringLiteral("27"), QVariant()});
    const OfficeInfo::Identity office = OfficeInfo::identity(testDb());
    QCOMPARE(office.officeCode, QStringLiteral("27"));
    QCOMPARE(office.engOfficeName, QString()); // Null reads as empty text
}

// Each row pairs a statement with the DbError number it must raise. A missing table has its own
// number, while an unknown column (in an insert or in a select) and a syntax error all count as a
// bad statement.
void TestDb::errorNumbers_data() {
    QTest::addColumn<QString>("sql");
    // QFETCH fails unless it names exactly the column's type, hence the qlonglong casts in every
    // row and in errorNumbers.
    QTest::addColumn<qlonglong>("number");
    QTest::newRow("missing table")
        << "SELECT * FROM tbl_Nowhere" << qlonglong(DbError::NoSuchTable);
    QTest::newRow("missing column insert")
        << "INSERT INTO tblAccountantInfo (nNoSuch) VALUES (1)" << qlonglong(DbError::BadStatement);
    QTest::newRow("missing column select")
        << "SELECT nNoSuch FROM tblAccountantInfo" << qlonglong(DbError::BadStatement);
    QTest::newRow("syntax") << "SELEC 1" << qlonglong(DbError::BadStatement);
}

void TestDb::errorNumbers() {
    QFETCH(QString, sql);
    QFETCH(qlonglong, number);
    TestEnv env;
    try {
        testDb().execute(sql);
        QFAIL("statement ran");
    } catch (const DbError& e) {
        QCOMPARE(qlonglong(e.number()), number);
    }
}

void TestDb::boundParametersAreNeverSql() {
    TestEnv env;
    // The text closes a quoted literal and appends a DROP. Spliced into SQL it would delete the
    // table; bound, it must come back unchanged and the table must remain.
    const QString hostile = QStringLiteral("x'); DROP TABLE tblAccountantInfo; --");
    testDb().execute(QStringLiteral("INSERT INTO tblAccountantInfo (tOfficeCode) VALUES (?)"),
                     {hostile});
    QCOMPARE(
        testDb()
            .scalar(QStringLiteral("SELECT tOfficeCode FROM tblAccountantInfo WHERE tOfficeCode=?"),
                    {hostile})
            .toString(),
        hostile);
    QVERIFY(testDb().tableExists(QStringLiteral("tblAccountantInfo")));

    // The same through a row insert by column names, a name holding a quote.
    testDb().execute(QStringLiteral("CREATE TABLE t (\"odd\"\"name\" TEXT, plain REAL)"));
    // The first column was created as odd"name by doubling the quote in SQL. insertRow gets the
    // plain name and must quote it itself for the statement to name that column.
    testDb().insertRow(QStringLiteral("t"), {QStringLiteral("odd\"name"), QStringLiteral("plain")},
                       {hostile, 2.5});
    // SELECT * returns columns in creation order, so index 0 is the odd-named column and index 1
    // the REAL one.
    ResultSet rs = testDb().query(QStringLiteral("SELECT * FROM t"));
    QCOMPARE(rs.text(0), hostile);
    QCOMPARE(rs.field(1).toDouble(), 2.5);
    QVERIFY(testDb().tableExists(QStringLiteral("tblAccountantInfo")));
}

void TestDb::boundTextComesBackAsBound_data() {
    QTest::addColumn<QString>("text");
    // The rows cover a null and an empty QString, punctuation codes, characters beyond ASCII, and
    // 300-character texts, one of which ends in a character beyond ASCII.
    QTest::newRow("null text is empty text") << QString();
    QTest::newRow("empty") << QStringLiteral("");
    QTest::newRow("legacy-font codes") << QStringLiteral("k'?if@#$ gfd");
    QTest::newRow("beyond ASCII") << QStringLiteral("caf\u00e9 \u0928\u0947\u092a\u093e\u0932");
    QTest::newRow("long ASCII") << QString(300, QLatin1Char('x'));
    QTest::newRow("long, beyond ASCII at the end") << QString(300, QLatin1Char('x')) + QChar(0xe9);
}

void TestDb::boundTextComesBackAsBound() {
    QFETCH(QString, text);
    TestEnv env;
    const QString insertSql =
        QStringLiteral("INSERT INTO tblAccountantInfo (tOfficeCode) VALUES (?)");
    // The same text is stored twice, once through execute and once through a PreparedStatement, so
    // both paths must convert it alike.
    testDb().execute(insertSql, {text});
    {
        PreparedStatement insert(testDb(), insertSql);
        insert.run({text});
    }
    // The WHERE compares with = against the bound text, which never matches Null. Finding both
    // rows shows each was stored as text equal to the input.
    ResultSet rs = testDb().query(QStringLiteral("SELECT tOfficeCode, typeof(tOfficeCode) "
                                                 "FROM tblAccountantInfo WHERE tOfficeCode = ?"),
                                  {text});
    // rs.next() in the loop step moves past each of the two expected rows; a third row would fail
    // the eof check after the loop.
    for (int i = 0; i < 2; ++i, rs.next()) {
        QVERIFY(!rs.eof());
        QCOMPARE(rs.text(0), text);
        QCOMPARE(rs.text(1), QStringLiteral("text")); // never Null
    }
    QVERIFY(rs.eof());
}

void TestDb::preparedStatementBindsOneValueAtATime() {
    TestEnv env;
    testDb().execute(QStringLiteral("CREATE TABLE tmBind (a TEXT, b REAL, c TEXT)"));
    {
        PreparedStatement insert(testDb(), QStringLiteral("INSERT INTO tmBind VALUES (?, ?, ?)"));
        // Positions run from 1 to 3. Positions 0 and 4 must throw DbError, for bind and for
        // bindUtf8 alike.
        insert.bind(1, QStringLiteral("caf\u00e9 longer text"));
        insert.bind(2, 2.5);
        // bindUtf8 takes raw UTF-8 bytes and their count, here 4 for 12.5; the value stays text,
        // as typeof shows in the first row.
        insert.bindUtf8(3, "12.5", 4);
        insert.run();
        // Shorter text in the same buffers; a parameter not bound again is Null.
        insert.bind(1, QString());
        insert.bind(2, -1.0);
        insert.run();
        insert.bind(1, QStringLiteral("ab"));
        insert.bindUtf8(3, "x", 1);
        insert.run();
        QVERIFY_THROWS_EXCEPTION(DbError, insert.bind(4, 1.0));
        QVERIFY_THROWS_EXCEPTION(DbError, insert.bind(0, QStringLiteral("x")));
        QVERIFY_THROWS_EXCEPTION(DbError, insert.bindUtf8(4, "x", 1));
    }
    // kept[k] belongs to column 2k, that is a, b and c; textInto overwrites it only when that
    // row's value is text.
    QStringList rows;
    QString kept[3]; // read into row after row
    QStringList copies;
    for (ResultSet rs = testDb().query(QStringLiteral(
             "SELECT a, typeof(a), b, typeof(b), c, typeof(c) FROM tmBind ORDER BY rowid"));
         !rs.eof(); rs.next()) {
        QStringList fields;
        for (int i = 0; i < 6; ++i)
            fields << rs.text(i);
        rows << fields.join(QLatin1Char('|'));
        // Even indexes are the values, odd ones their typeof.
        for (int i = 0; i < 6; i += 2) {
            // Null has no text at all; empty text is text.
            const std::optional<QString> text = rs.textOrNull(i);
            // typeof gives the word null for a Null value.
            const bool isText = rs.text(i + 1) != QLatin1String("null");
            QCOMPARE(text.has_value(), isText);
            QCOMPARE(text.value_or(QString()), rs.text(i));
            const QString before = kept[i / 2];
            // textInto returns false on Null and leaves its target as it was.
            QCOMPARE(rs.textInto(i, kept[i / 2]), isText);
            QCOMPARE(kept[i / 2], isText ? rs.text(i) : before);
            copies << kept[i / 2]; // a copy keeps its text when the next row is read
        }
    }
    // Traced: row 2 has Null in c, so kept[2] still holds 12.5; row 3 has Null in b, so kept[1]
    // still holds -1. Hence 12.5 and -1 reappear where those rows hold nothing.
    QCOMPARE(copies.join(QLatin1Char('|')),
             QStringLiteral("caf\u00e9 longer text|2.5|12.5||-1|12.5|ab|-1|x"));
    QCOMPARE(rows, QStringList({QStringLiteral("caf\u00e9 longer text|text|2.5|real|12.5|text"),
                                QStringLiteral("|text|-1|real||null"),
                                QStringLiteral("ab|text||null|x|text")}));
}

void TestDb::transactionIsAllOrNothing() {
    TestEnv env;
    // The count before any change is the baseline for both checks below.
    const int before =
        testDb().scalar(QStringLiteral("SELECT count(*) FROM tblAccountantInfo")).toInt();
    try {
        Transaction t(testDb());
        testDb().execute(
            QStringLiteral("INSERT INTO tblAccountantInfo (tOfficeCode) VALUES ('a')"));
        // This insert names a missing column and throws, so commit is never reached and t leaves
        // its scope uncommitted. The unchanged count shows the first insert undone with it.
        testDb().execute(QStringLiteral("INSERT INTO tblAccountantInfo (nNoSuch) VALUES (1)"));
        t.commit();
        QFAIL("failing insert went through");
    } catch (const DbError&) {
    }
    QCOMPARE(testDb().scalar(QStringLiteral("SELECT count(*) FROM tblAccountantInfo")).toInt(),
             before);
    {
        // A committed transaction must add exactly one row.
        Transaction t(testDb());
        testDb().execute(
            QStringLiteral("INSERT INTO tblAccountantInfo (tOfficeCode) VALUES ('a')"));
        t.commit();
    }
    QCOMPARE(testDb().scalar(QStringLiteral("SELECT count(*) FROM tblAccountantInfo")).toInt(),
             before + 1);
}

void TestDb::textComparesWithoutCase() {
    TestEnv env;
    // Stored as Admin and looked up as ADMIN with plain =; a count of 1 means this comparison
    // ignores case.
    testDb().execute(
        QStringLiteral("INSERT INTO tblAccountantInfo (tOfficeCode) VALUES ('Admin')"));
    QCOMPARE(
        testDb()
            .scalar(QStringLiteral("SELECT count(*) FROM tblAccountantInfo WHERE tOfficeCode=?"),
                    {QStringLiteral("ADMIN")})
            .toInt(),
        1);
}

void TestDb::strictNumberRefusesText() {
    // Spaces around the number are accepted. A trailing letter or empty text throws DbError rather
    // than giving a partial number or 0.
    QCOMPARE(Db::strictNumber(QStringLiteral(" 12.5 ")).toDouble(), 12.5);
    QVERIFY_THROWS_EXCEPTION(DbError, Db::strictNumber(QStringLiteral("12a")));
    QVERIFY_THROWS_EXCEPTION(DbError, Db::strictNumber(QString()));
}

void TestDb::backupIsConsistentAndKeyed() {
    TestEnv env;
    testDb().execute(QStringLiteral("INSERT INTO tblAccountantInfo (tOfficeCode) VALUES ('b')"));
    const QString copy = env.dir() + QStringLiteral("/copy.db");
    // backupTo copies the file while the connection stays open. The copy must open with the same
    // password, hold the new row and refuse a wrong password, so it carries the same key.
    testDb().backupTo(copy);
    auto other = Db::open(copy, Settings::databasePassword());
    QCOMPARE(
        other
            ->scalar(QStringLiteral("SELECT count(*) FROM tblAccountantInfo WHERE tOfficeCode='b'"))
            .toInt(),
        1);
    QVERIFY_THROWS_EXCEPTION(DbError, Db::open(copy, QStringLiteral("wrong")));
}

// The shipped file is written with the settings pinned in the code, whatever
// the library's defaults: a connection keyed with them by hand reads it, and
// a wrong key is refused.
void TestDb::fileUsesThePinnedCipherSettings() {
    TestEnv env(false);
    const QByteArray key = Settings::databasePassword().toUtf8();
    // Keyed by hand with the pinned settings, the file reads with the right key and not with a
    // wrong one.
    QVERIFY(readsWith(env.dbPath(), key, settingsSql(CipherSettings::Pinned)));
    QVERIFY(!readsWith(env.dbPath(), "not the password", settingsSql(CipherSettings::Pinned)));
    auto db = Db::open(env.dbPath(), Settings::databasePassword());
    // Db::open reports which settings it opened the file with.
    QVERIFY(db->cipherSettings() == CipherSettings::Pinned);
    // The page size is read back through the open connection as a second check, independent of
    // cipherSettings().
    QCOMPARE(db->scalar(QStringLiteral("PRAGMA cipher_page_size")).toInt(),
             CipherSettings::Pinned.pageSize);
    QVERIFY_THROWS_EXCEPTION(DbError, Db::open(env.dbPath(), QStringLiteral("not the password")));

    const QString copy = env.dir() + QStringLiteral("/copy.db");
    // A backup of a pinned file must read with the pinned settings too.
    db->backupTo(copy);
    QVERIFY(readsWith(copy, key, settingsSql(CipherSettings::Pinned)));
}

// An office's database made before the settings were pinned, with the
// library's defaults, opens with its data; a wrong key is still refused, and
// its backup opens like it.
void TestDb::fileOfTheLibraryDefaultsStillOpens() {
    // The file is made in its own temporary folder and keyed without settings statements, so it is
    // written with the library's defaults.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.db"));
    const QByteArray key = Settings::databasePassword().toUtf8();
    {
        sqlite3* raw = nullptr;
        // SQLITE_OPEN_CREATE is given here, unlike in readsWith, because the file does not exist
        // yet.
        QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &raw,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                 SQLITE_OK);
        sqlite3_key(raw, key.constData(), int(key.size()));
        QCOMPARE(sqlite3_exec(raw,
                              "CREATE TABLE tblAccountantInfo (tOfficeCode TEXT);"
                              "INSERT INTO tblAccountantInfo VALUES ('old office');",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close_v2(raw);
    }
    // The defaults are what Legacy says they are.
    QVERIFY(readsWith(path, key, settingsSql(CipherSettings::Legacy)));

    // Db::open gets only the password; reporting Legacy means it recognised the file's settings
    // instead of imposing the pinned ones.
    auto db = Db::open(path, Settings::databasePassword());
    QVERIFY(db->cipherSettings() == CipherSettings::Legacy);
    QCOMPARE(db->scalar(QStringLiteral("SELECT tOfficeCode FROM tblAccountantInfo")).toString(),
             QStringLiteral("old office"));
    // A write through Db, so the copy must hold two rows: the one made by hand and this one.
    db->execute(QStringLiteral("INSERT INTO tblAccountantInfo VALUES ('changed')"));
    QVERIFY_THROWS_EXCEPTION(DbError, Db::open(path, QStringLiteral("not the password")));

    const QString copy = dir.filePath(QStringLiteral("copy.db"));
    db->backupTo(copy);
    QVERIFY(readsWith(copy, key)); // the copy keeps the file's settings
    auto other = Db::open(copy, Settings::databasePassword());
    QCOMPARE(other->scalar(QStringLiteral("SELECT count(*) FROM tblAccountantInfo")).toInt(), 2);
    QVERIFY_THROWS_EXCEPTION(DbError, Db::open(copy, QStringLiteral("not the password")));
}

QTEST_GUILESS_MAIN(TestDb)
#include "tst_db.moc"
