// The settings file as an office writes it by hand, in clear text and in the
// legacy font, and as the program and the settings library wrote it before:
// every value read through the start as it was meant, a line the program
// cannot read named, and a write that changes its own line alone.
#include "TestFiles.h"

#include "app/StartBeforeDatabase.h"
#include "platform/Failure.h"
#include "platform/InstanceLock.h"
#include "platform/PasswordHash.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/SettingsText.h"
#include "store/ProgramDatabase.h"
#include "store/Schema.h"
#include "store/SettingsReadings.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kDb = QStringLiteral("Tolvanemarkdb.db");
// The heading's two lines as the receipt sheets take them, a line feed between.
const QString kHeading = QStringLiteral("(heading lines)");
const QString kExports = QStringLiteral("(exports folder)");

QByteArray bytesOf(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the settings library writes for these settings.
QByteArray libraryWrites(const QList<std::pair<QString, QVariant>>& settings) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("written.conf"));
    {
        QSettings out(file, QSettings::IniFormat);
        for (const auto& [key, value] : settings)
            out.setValue(key, value);
    }
    return bytesOf(file);
}

// Each key of the bytes with the text the settings library reads for it,
// from a file of its own: the library keeps what it read of a file name.
QHash<QString, QString> libraryReading(const QByteArray& bytes) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("read.conf"));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    f.close();
    QSettings in(file, QSettings::IniFormat);
    QHash<QString, QString> values;
    for (const QString& key : in.allKeys())
        values.insert(key, in.value(key).toString());
    return values;
}

// The keys two readings read otherwise, with both readings.
QString differences(const QHash<QString, QString>& model, const QHash<QString, QString>& library) {
    QStringList keys = model.keys() + library.keys();
    keys.sort();
    keys.removeDuplicates();
    QString text;
    for (const QString& key : keys)
        // A name the library cannot be asked for: it reads "a//b" as "a/b".
        if (!key.contains(QLatin1String("//")) && !key.startsWith(u'/') && !key.endsWith(u'/') &&
            model.value(key, QStringLiteral("(none)")) !=
                library.value(key, QStringLiteral("(none)")))
            text += QStringLiteral("%1: [%2] [%3]\n")
                        .arg(key, model.value(key, QStringLiteral("(none)")),
                             library.value(key, QStringLiteral("(none)")));
    return text;
}

// A settings file of `lines` lines made of what the settings library runs
// lines on with: headings written more than once, keys written twice, note
// lines and key names with a quote, passwords ("Zq<line>Secret") among
// them. Each other value starts with "v<line>_", so that a reading of it
// tells which line the library read.
QByteArray generatedSettings(QRandomGenerator& random, int lines) {
    const QList<QByteArray> headings{"[Workbooks]", "[Database]", "[Organisation]", "[Staff]"};
    const QList<QByteArray> keys{"ExportsFolder", "ReportHeaderLines", "SupportLine", "Name",
                                 "Ti\"tle"};
    const QList<QByteArray> passwords{"SheetPassword", "Password", "AdminDefaultPassword",
                                      "PermissionPassword"};
    const QList<QByteArray> pieces{"a", " ", "\"", "\\", ";", ",", "x", "=", "#", "@"};
    const auto somePieces = [&](QByteArray& text) {
        for (int i = int(random.bounded(5)); i > 0; --i)
            text += pieces.at(int(random.bounded(pieces.size())));
    };
    QByteArray text;
    for (int line = 1; line <= lines; ++line) {
        const int kind = int(random.bounded(8));
        if (kind == 0) {
            text += headings.at(int(random.bounded(headings.size())));
        } else if (kind == 1) {
            text += passwords.at(int(random.bounded(passwords.size()))) + "=Zq" +
                    QByteArray::number(line) + "Secret";
        } else if (kind == 2) {
            text += random.bounded(2) ? "# paper 8.5\" " : "; ";
            somePieces(text);
        } else {
            text +=
                keys.at(int(random.bounded(keys.size()))) + "=v" + QByteArray::number(line) + '_';
            somePieces(text);
        }
        text += '\n';
    }
    return text;
}

// All that can be told of a settings file's readings: of each setting as
// carried, and of the database password as tried.
QStringList everythingTold(const SettingsText& settings) {
    return SettingsReadings::carried(QStringLiteral("/earlier.conf"), settings,
                                     QStringLiteral("/own.conf"), settings.keys()) +
           QStringList{
               SettingsReadings::databasePasswordTried(QStringLiteral("/own.conf"), settings)};
}

// "key=value" for each, the value as the program reads it.
QStringList pairs(const QList<std::pair<QString, QString>>& settings) {
    QStringList all;
    for (const auto& [key, value] : settings)
        all << key + u'=' + value;
    return all;
}

QString valueOf(const QString& key) {
    if (key == kHeading)
        return Settings::reportHeaderLines().join(u'\n');
    if (key == kExports)
        return Settings::exportsFolder();
    return Settings::value(qPrintable(key), QStringLiteral("(none)"));
}

} // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void valuesReadAsMeant_data();
    void valuesReadAsMeant();
    void lineItCannotReadStopsTheStart_data();
    void lineItCannotReadStopsTheStart();
    void writeChangesItsOwnLineAlone_data();
    void writeChangesItsOwnLineAlone();
    void permissionPasswordFirstRightAnswer_data();
    void permissionPasswordFirstRightAnswer();
    void hashThatCannotBeWrittenLeavesTheAnswerRight_data();
    void hashThatCannotBeWrittenLeavesTheAnswerRight();
    void libraryReadingAsTheLibraryReads_data();
    void libraryReadingAsTheLibraryReads();
    void libraryReadingOfManyFiles();
    void readingsToldOnceForTheLineAsItStands();
    void readingsToldTruthfully_data();
    void readingsToldTruthfully();
    void noReadingToldShowsAPassword();
    void readingsToldNameWhatTheLibraryRead();
    void toldRecordHoldsNoPassword();
    void databasePasswordItOpensWithIsNotTold();
    void fileOver64KiB();

private:
    QString data() const { return m_root.filePath(QStringLiteral("data")); }
    QString conf() const { return Paths::settingsFile(); }
    // The start as the login's: the data folder readied, then its database
    // opened with the password setting. The failure's description, or empty.
    QString start();

    QTemporaryDir m_root;
};

void TestSettingsFile::initTestCase() {
    QVERIFY(m_root.isValid());
    PasswordHash::setCheap(true);
    Schema::makeShippedDatabase(m_root.filePath(QStringLiteral("shipped.db")),
                                QLatin1String(Settings::DatabasePasswordDefault));
}

void TestSettingsFile::init() {
    QDir(data()).removeRecursively();
    QVERIFY(QDir().mkpath(data()));
    Paths::setDataDir(data());
    Settings::reload();
}

void TestSettingsFile::cleanup() {
    InstanceLock::release();
    Paths::setDataDir(QString());
    Settings::reload();
}

QString TestSettingsFile::start() {
    QStringList told;
    try {
        InstanceLock::release();
        if (StartBeforeDatabase::dataFolder(data(), m_root.filePath(QStringLiteral("beside")),
                                            m_root.filePath(QStringLiteral("shipped.db")),
                                            &told) != InstanceLock::Result::Acquired)
            return QStringLiteral("lock refused");
        ProgramDatabase::open();
    } catch (const Failure& e) {
        return e.description();
    }
    return {};
}

void TestSettingsFile::valuesReadAsMeant_data() {
    QTest::addColumn<QByteArray>("text");
    // The database password the data folder's database is made with: the
    // start opens it only when it reads the setting right.
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("values"); // key=value

    const QString legacy = QStringLiteral("s]=f ;+ [s\\b] k\"/ #!, m\\");
    QTest::newRow("written by hand, letters of the legacy font")
        << QByteArray("[Workbooks]\n"
                      "ReportHeaderLines=g]kfn ;/sf/\\nclw{ dGqfno\n"
                      "ExportsFolder=/home/office/Exports, 2081\n"
                      "[Welfare]\n"
                      "Bank2Name=k\"Ao ;f]\n"
                      "FundName=") +
               legacy.toUtf8() +
               "\n"
               "Bank1Name=ab\\cd\n"
               "Bank1Account=12\"34\n"
               "[Database]\n"
               "Password=Nepal;Key,2081 x\n"
               "[Staff]\n"
               "PermissionPassword=velmar,5860\n"
        << QStringLiteral("Nepal;Key,2081 x")
        << pairs({{kHeading, QStringLiteral("g]kfn ;/sf/\nclw{ dGqfno")},
                  {kExports, QStringLiteral("/home/office/Exports, 2081")},
                  {QStringLiteral("Welfare/Bank2Name"), QStringLiteral("k\"Ao ;f]")},
                  {QStringLiteral("Welfare/FundName"), legacy},
                  {QStringLiteral("Welfare/Bank1Name"), QStringLiteral("ab\\cd")},
                  {QStringLiteral("Welfare/Bank1Account"), QStringLiteral("12\"34")},
                  {QStringLiteral("Staff/PermissionPassword"), QStringLiteral("velmar,5860")}});
    // As an office that knew the settings library's rules wrote it.
    QTest::newRow("quoted and escaped by hand")
        << QByteArray("[Database]\n"
                      "Password=\"Office'Key 9\"\n"
                      "[Staff]\n"
                      "PermissionPassword = \"  a;b,c=d \\\" \"  ; a note\n"
                      "[Workbooks]\n"
                      "ReportHeaderLines=\"g]kfn ;/sf/\\nljefu\"\n"
                      "ExportsFolder=/srv/a\\\\b\n"
                      "[Welfare]\n"
                      "FundName=g]kfn /sf/\\tljefu\n"
                      "Bank1Name=@@)*!\n"
                      "Bank2Name=@)*!\n")
        << QStringLiteral("Office'Key 9")
        << pairs({{QStringLiteral("Staff/PermissionPassword"), QStringLiteral("  a;b,c=d \" ")},
                  {kHeading, QStringLiteral("g]kfn ;/sf/\nljefu")},
                  {kExports, QStringLiteral("/srv/a\\b")},
                  {QStringLiteral("Welfare/FundName"), QStringLiteral("g]kfn /sf/\tljefu")},
                  {QStringLiteral("Welfare/Bank1Name"), QStringLiteral("@)*!")},
                  {QStringLiteral("Welfare/Bank2Name"), QStringLiteral("@)*!")}});

    // Every kind of letter, as the library writes it: each reads as itself.
    const QString password = QStringLiteral(" a;b,c=d\"e\\f\t\n ");
    const QList<std::pair<QString, QString>> library{
        {QStringLiteral("Staff/PermissionPassword"),
         QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA")},
        {kHeading, QStringLiteral("@g]kfn\n\u0915")},
        {QStringLiteral("Workbooks/ExportsFolder"), QStringLiteral("/srv/a\\nb \"x\"")},
        {QStringLiteral("Welfare/FundName"), QString::fromUtf16(u"x\0001\u00e9\x1f\x7f", 6)},
        {QStringLiteral("Welfare/Bank1Name"), QStringLiteral("@@k\\")},
        {QStringLiteral("Welfare/Bank2Name"), QStringLiteral("\"g]kfn ;/sf/\"")},
        {QStringLiteral("Odd Section/Key;%1"), QStringLiteral("velmar,5860")}};
    QList<std::pair<QString, QVariant>> written{{QStringLiteral("Database/Password"), password}};
    for (const auto& [key, value] : library)
        written.append({key == kHeading ? QLatin1String(Settings::ReportHeaderLines) : key, value});
    QTest::newRow("written by the settings library")
        << libraryWrites(written) << password << pairs(library);
    // As the earlier versions left it once the first right permission
    // password was hashed: the library wrote the whole file again.
    QTest::newRow("an earlier version's file")
        << QByteArray("[Database]\nPassword=Qorvat+5m\n\n[Staff]\nPermissionPassword=\""
                      "$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA\"\n\n[Workbooks]\n"
                      "ReportHeaderLines=\"g]kfn ;/sf/\\n\"\n")
        << QString::fromLatin1(Settings::DatabasePasswordDefault)
        << pairs({{QStringLiteral("Staff/PermissionPassword"),
                   QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA")},
                  {kHeading, QStringLiteral("g]kfn ;/sf/\n")}});
    QTest::newRow("CRLF, a UTF-8 mark, comments, a key twice")
        << QByteArray("\xef\xbb\xbf; the office's settings\r\n\r\n[Database]\r\n"
                      "  # the database's key\r\n  Password = Nepal;Key \t\r\n"
                      "[Staff] ; deleting staff\r\nPermissionPassword=first\r\n"
                      "PermissionPassword=velmar;5860\r\n;PermissionPassword=commented\r\n"
                      "[Workbooks]\r\nReportHeaderLines=g]kfn ;/sf/\\r\\nclw{\r\n"
                      "[Database]\r\nOther=\u0915\u093e\r\n")
        << QStringLiteral("Nepal;Key")
        << pairs({{QStringLiteral("Staff/PermissionPassword"), QStringLiteral("velmar;5860")},
                  {kHeading, QStringLiteral("g]kfn ;/sf/\nclw{")},
                  {QStringLiteral("Database/Other"), QStringLiteral("\u0915\u093e")}});
    // A letter the library dropped as a byte order mark.
    QTest::newRow("a value starting with U+FEFF")
        << QByteArray("\xef\xbb\xbf[Welfare]\nFundName=\xef\xbb\xbfg]kfn\n")
        << QString::fromLatin1(Settings::DatabasePasswordDefault)
        << pairs({{QStringLiteral("Welfare/FundName"), QStringLiteral("\ufeffg]kfn")}});
    QTest::newRow("names as the library writes them")
        << QByteArray("Top=root\n[General]\nOther=1\n[%General]\nInner=2\n"
                      "[Data%62ase]\nPass%U0077ord=Nepal,Key\n[Workbooks]\nSub\\Key=x/y\n")
        << QStringLiteral("Nepal,Key")
        << pairs({{QStringLiteral("Top"), QStringLiteral("root")},
                  {QStringLiteral("Other"), QStringLiteral("1")},
                  {QStringLiteral("General/Inner"), QStringLiteral("2")},
                  {QStringLiteral("Workbooks/Sub/Key"), QStringLiteral("x/y")}});
}

// Each value as it was meant: one written by hand as written, to the end of
// its line, every letter of the legacy font kept; one the library wrote as
// it reads it. The database opens with the password read.
void TestSettingsFile::valuesReadAsMeant() {
    QFETCH(QByteArray, text);
    QFETCH(QString, password);
    QFETCH(QStringList, values);
    writeFile(conf(), text);
    Schema::makeShippedDatabase(Paths::databaseFile(), password);

    QCOMPARE(start(), QString());
    QCOMPARE(Settings::databasePassword(), password);
    for (const QString& pair : values) {
        const qsizetype equals = pair.indexOf(u'=');
        QCOMPARE(valueOf(pair.left(equals)), pair.mid(equals + 1));
    }
    QCOMPARE(bytesOf(conf()), text);
}

void TestSettingsFile::lineItCannotReadStopsTheStart_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("why");
    QTest::newRow("no '='") << QByteArray("[Staff]\nPermissionPassword velmar\n") << 2
                            << "has no '=' between a setting's name and its value";
    QTest::newRow("a heading not closed")
        << QByteArray("; the office's\n\n[Staff\nPermissionPassword=x\n") << 3
        << "opens a heading with '[' but does not close it with ']'";
    QTest::newRow("more after a heading")
        << QByteArray("[Staff] x\n") << 1 << "has more after its heading's ']'";
    QTest::newRow("a heading with no name")
        << QByteArray("[ ]\nx=1\n") << 1 << "is a heading with no name";
    QTest::newRow("no name") << QByteArray("[Staff]\n = x\n") << 2 << "has no name before its '='";
    QTest::newRow("a quote not closed")
        << QByteArray("[Database]\r\nPassword=\"Nepal\r\n[Staff]\r\nPermissionPassword=x\r\n") << 2
        << "opens its value with '\"' but does not close it";
    QTest::newRow("more after the closing quote")
        << QByteArray("[Workbooks]\nExportsFolder=\"a;b\", c\n") << 2
        << "has more after the closing '\"' of its value";
    QTest::newRow("no escape in quotes")
        << QByteArray("[Database]\nPassword=\"a\\qb\"\n") << 2
        << "has a value in double quotes where a '\\' starts no escape";
    QTest::newRow("not UTF-8") << QByteArray("[Welfare]\n; caf\xe9\nFundName=caf\xe9\n") << 3
                               << "is not UTF-8 text";
}

// A line the program cannot read stops the start, naming the file and the
// line, as a settings file it cannot read does; the file stays as it was.
void TestSettingsFile::lineItCannotReadStopsTheStart() {
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(QString, why);
    writeFile(conf(), text);

    const QString refusal = start();
    QVERIFY2(refusal.startsWith(QStringLiteral("The settings file '%1' cannot be read: its line "
                                               "%2 %3")
                                    .arg(conf())
                                    .arg(line)
                                    .arg(why)),
             qPrintable(refusal));
    // Removing a heading would put the settings below it under the one above.
    const bool heading = text.split('\n').value(line - 1).trimmed().startsWith('[');
    QVERIFY2(refusal.endsWith(heading
                                  ? QStringLiteral("Correct that heading, as '[Name]' on a line "
                                                   "of its own: removed, it would put the "
                                                   "settings below it under the heading "
                                                   "above, where they are not read.")
                                  : QStringLiteral("Correct that line, or remove it to have "
                                                   "the setting's default.")),
             qPrintable(refusal));
    QCOMPARE(bytesOf(conf()), text);
    // Nothing was made before the refusal: the next start, the line mended,
    // makes the new database and says so.
    QVERIFY(!QFile::exists(Paths::databaseFile()));
}

void TestSettingsFile::writeChangesItsOwnLineAlone_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");
    const QByteArray office =
        "\xef\xbb\xbf; the office's\r\n[Staff]\r\n"
        "  PermissionPassword = velmar,5860  \r\n"
        "# kept\r\n\r\n[Workbooks]\r\nReportHeaderLines=g]kfn ;/sf/\\nclw{\r\n";
    // Every value is written as the library writes it.
    QTest::newRow("its own line") << office << "Staff/PermissionPassword"
                                  << "Nepal;Key,2081"
                                  << QByteArray(office).replace("velmar,5860",
                                                                "\"Nepal;Key,2081\"");
    QTest::newRow("the last of a key written twice")
        << QByteArray("[A]\nk=1\n[B]\nk=x\n[A]\nk=2 ; \" \n") << "A/k"
        << "g]kfn ;/sf/" << QByteArray("[A]\nk=1\n[B]\nk=x\n[A]\nk=\"g]kfn ;/sf/\" \n");
    QTest::newRow("added under its section")
        << office << "Staff/Other"
        << "ab\\cd" << QByteArray(office).replace("5860  \r\n", "5860  \r\nOther=ab\\\\cd\r\n");
    QTest::newRow("added after a last line without its line end")
        << QByteArray("[Staff]\nPermissionPassword=x") << "Staff/Other"
        << "y" << QByteArray("[Staff]\nPermissionPassword=x\nOther=y");
    QTest::newRow("a section added")
        << QByteArray("[Staff]\nPermissionPassword=x") << "Workbooks/ExportsFolder"
        << "/home/office/Exports, 2081"
        << QByteArray("[Staff]\nPermissionPassword=x\n\n[Workbooks]\nExportsFolder=\"/home/office/"
                      "Exports, 2081\"\n");
    QTest::newRow("a section named General") << QByteArray("Top=1\n") << "General/Key"
                                             << "v" << QByteArray("Top=1\n\n[%General]\nKey=v\n");
    QTest::newRow("the first setting")
        << QByteArray() << "Staff/PermissionPassword"
        << "velmar;5860" << QByteArray("[Staff]\nPermissionPassword=\"velmar;5860\"\n");
    QTest::newRow("blanks at its ends")
        << office << "Staff/PermissionPassword"
        << " velmar " << QByteArray(office).replace("velmar,5860", "\" velmar \"");
    QTest::newRow("blanks at an end and a line break")
        << office << "Staff/PermissionPassword"
        << " a\nb " << QByteArray(office).replace("velmar,5860", "\" a\\nb \"");
    QTest::newRow("a quote first")
        << office << "Staff/PermissionPassword"
        << "\"ab\"" << QByteArray(office).replace("velmar,5860", "\\\"ab\\\"");
    QTest::newRow("a quote of its own")
        << office << "Staff/PermissionPassword"
        << "k\"Ao" << QByteArray(office).replace("velmar,5860", "k\\\"Ao");
    QTest::newRow("what the library writes for another text")
        << office << "Staff/PermissionPassword"
        << "a\\nb" << QByteArray(office).replace("velmar,5860", "a\\\\nb");
    QTest::newRow("a password's hash")
        << office << "Staff/PermissionPassword"
        << "$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA"
        << QByteArray(office).replace("velmar,5860",
                                      "\"$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA\"");
    QTest::newRow("a byte order mark first")
        << office << "Staff/PermissionPassword" << QStringLiteral("\ufeffgk")
        << QByteArray(office).replace("velmar,5860", "\\xfeffgk");
}

// A write changes its own line alone, or adds one, and leaves every other
// byte as the office wrote it; the file is owner-only, with no passing file
// left, and the value reads back as itself.
void TestSettingsFile::writeChangesItsOwnLineAlone() {
    QFETCH(QByteArray, before);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    if (!before.isEmpty())
        writeFile(conf(), before);
    QFile::setPermissions(conf(), QFileDevice::Permissions(0x6644));

    Settings::setValue(qPrintable(key), value);
    QCOMPARE(bytesOf(conf()), after);
    QCOMPARE(modeOf(conf()), 0600);
    QCOMPARE(QDir(data()).entryList(QDir::Files | QDir::Hidden), QStringList{Paths::SettingsName});
    QCOMPARE(Settings::value(qPrintable(key)), value);
    Settings::reload();
    QCOMPARE(Settings::value(qPrintable(key)), value);
    // The version before, reading with the library, reads it the same, and
    // every other key it read before.
    const QHash<QString, QString> library = libraryReading(bytesOf(conf()));
    QCOMPARE(library.value(key, QStringLiteral("(none)")), value);
    for (const QString& other : libraryReading(before).keys())
        QVERIFY2(library.contains(other), qPrintable(other));
}

void TestSettingsFile::permissionPasswordFirstRightAnswer_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("cut"); // as the library read it
    QTest::newRow("a comma") << "velmar,5860"
                             << "";
    QTest::newRow("a semicolon") << "velmar;5860"
                                 << "velmar";
    QTest::newRow("a backslash") << "ab\\cd"
                                 << "abd";
    QTest::newRow("legacy font") << "g]kfn ;/sf/"
                                 << "g]kfn";
}

// The permission password written by hand is taken as written: its first
// right answer is accepted, and the password is replaced by its hash on its
// own line, every other line as it was; what the library read of it is no
// answer.
void TestSettingsFile::permissionPasswordFirstRightAnswer() {
    QFETCH(QString, password);
    QFETCH(QString, cut);
    const QByteArray before =
        "; set by the office\n[Staff]\nPermissionPassword=" + password.toUtf8() +
        "\n\n[Workbooks]\nReportHeaderLines=g]kfn ;/sf/\\nclw{ dGqfno\n";
    writeFile(conf(), before);
    QCOMPARE(start(), QString());
    const QString def = QLatin1String(Settings::PermissionPasswordDefault);

    for (const QString& wrong : {cut, def, password + u' '})
        QVERIFY(!Settings::checkSecret(Settings::PermissionPassword, def, wrong));
    QCOMPARE(bytesOf(conf()), before);
    QVERIFY(Settings::checkSecret(Settings::PermissionPassword, def, password));
    const QString hash = Settings::value(Settings::PermissionPassword);
    QVERIFY2(PasswordHash::isHash(hash), qPrintable(hash));
    QCOMPARE(bytesOf(conf()),
             QByteArray(before).replace("PermissionPassword=" + password.toUtf8(),
                                        "PermissionPassword=\"" + hash.toUtf8() + '"'));
    // Going back a version, the hash is still the one the library reads.
    QCOMPARE(libraryReading(bytesOf(conf())).value(QLatin1String(Settings::PermissionPassword)),
             hash);

    Settings::reload();
    QVERIFY(Settings::checkSecret(Settings::PermissionPassword, def, password));
    QVERIFY(!Settings::checkSecret(Settings::PermissionPassword, def, cut));
    QCOMPARE(Settings::reportHeaderLines(), QStringList({"g]kfn ;/sf/", "clw{ dGqfno"}));
}

void TestSettingsFile::hashThatCannotBeWrittenLeavesTheAnswerRight_data() {
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("why");
    QTest::newRow("a folder at its passing name")
        << "folder"
        << "where the program writes it whole before giving it its name, is a folder";
    QTest::newRow("a line without '=' written meanwhile")
        << "line"
        << "cannot be read: its line 4 has no '='";
}

// The permission password written by hand is right while its hash cannot
// be written: the answer is taken, the cause told, the file left as it was;
// once the cause is gone, the next right answer writes the hash.
void TestSettingsFile::hashThatCannotBeWrittenLeavesTheAnswerRight() {
    QFETCH(QString, cause);
    QFETCH(QString, why);
    const QByteArray before = "[Staff]\nPermissionPassword=abc;de,f\n";
    writeFile(conf(), before);
    QCOMPARE(start(), QString());
    const QString part = conf() + QStringLiteral(".part");
    QByteArray meanwhile = before;
    if (cause == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(part + QStringLiteral("/kept")));
    else
        writeFile(conf(), meanwhile += "\nPermissionPassword velmar\n");
    const QString def = QLatin1String(Settings::PermissionPasswordDefault);

    QString notWritten;
    QVERIFY(Settings::checkSecret(Settings::PermissionPassword, def, QStringLiteral("abc;de,f"),
                                  &notWritten));
    QVERIFY2(notWritten.contains(why), qPrintable(notWritten));
    QVERIFY2(notWritten.contains(QStringLiteral("The settings file '%1'").arg(conf())),
             qPrintable(notWritten));
    QVERIFY(!notWritten.contains(QLatin1String("abc;de,f")));
    QCOMPARE(bytesOf(conf()), meanwhile);
    QVERIFY(!Settings::checkSecret(Settings::PermissionPassword, def, QStringLiteral("abc")));

    if (cause == QLatin1String("folder"))
        QVERIFY(QDir(part).removeRecursively());
    else
        writeFile(conf(), before);
    notWritten.clear();
    QVERIFY(Settings::checkSecret(Settings::PermissionPassword, def, QStringLiteral("abc;de,f"),
                                  &notWritten));
    QCOMPARE(notWritten, QString());
    QVERIFY(PasswordHash::isHash(Settings::value(Settings::PermissionPassword)));
}

void TestSettingsFile::libraryReadingAsTheLibraryReads_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("comments and lists")
        << QByteArray("[Staff]\nPermissionPassword=Dafa2081 ; set by the accountant\n"
                      "[Workbooks]\nExportsFolder=/srv/Salary, Ration 2081\n"
                      "ReportHeaderLines=g]kfn ;/sf/\\nclw{\n; a comment\n# no comment=1\n");
    QTest::newRow("quotes") << QByteArray(
        "[A]\nq1=\"a;b,c\"\nq2=\"a\" b\nq3= \" a \" \nq4=x\"y;z\"w\nq5=\"a,b\",\"c\"\n"
        "q6=\"open\nnext=1\"\nq7=k\"Ao ;f]\nlast=2\n");
    QTest::newRow("escapes") << QByteArray(
        "[A]\ne1=a\\\\b\\tc\ne2=\\x41\\x4a\\x4g\ne3=\\101\\60\ne4=\\q\\x\ne5=a\\\nb=1\n"
        "e6=trail \\ \ne7=\"\\xfeff\\x41\"\ne8=@@x\ne9=@String(a;b)\ne10=@Invalid()\n"
        "e11=@ByteArray(abc)\ne12=@Rect(1 2 3 4)\ne13=@Size(1 2 3)\ne14=@x\n");
    QTest::newRow("blanks, marks and names") << QByteArray(
        "\xef\xbb\xbftop=1\n[General]\ng= \t a b \t \n[%General]\nh=\xef\xbb\xbfx\n"
        "[Data%62ase]\nPass%U0077ord = y\xef\xbb\xbfz \n[A\\B]\nk\\l=\xe0\xa4\x95\n[T] ; x\nt=1\n"
        "\r\n[C]\r\nc=1\r\nd=\"2\r\n3\"\r\n");
    QTest::newRow("a key written twice, the first run on")
        << QByteArray("[W]\nE=/srv/Salary\"\nS=Sheet\nE=/srv/Pay\n[D]\nP=Key\n");
    QTest::newRow("a key under two headings, the first run on")
        << QByteArray("[O]\nL=9841\"\n[W]\nS=Sheet\n[O]\nL=9851\nM=1\n[W]\nS=Other\n");
    QTest::newRow("a heading run over")
        << QByteArray("[O]\nL=Call \"9841\n[W]\nN=x\"\nName=Pay\\\nS=Sheet\nT=1\n");
}

// The program's model of what the settings library reads, which tells a
// setting read otherwise, reads every key as the library does.
void TestSettingsFile::libraryReadingAsTheLibraryReads() {
    QFETCH(QByteArray, text);
    QCOMPARE(differences(SettingsText(text).libraryValues(), libraryReading(text)), QString());
}

// Files of lines made of the letters that matter to the library, each read
// by the model as by the library.
void TestSettingsFile::libraryReadingOfManyFiles() {
    const QList<QByteArray> pieces{
        "a",  "b",        " ",   "\t", ";",    ",",    "\"",   "\\",       "=",
        "@",  "(",        ")",   "x",  "0",    "7",    "f",    "n",        "[",
        "]",  "#",        "\n",  "\r", "\\\"", "\\\\", "\\x4", "\xc3\xa9", "\xef\xbb\xbf",
        "@@", "@String(", "\\\n"};
    QRandomGenerator random(74);
    for (int file = 0; file < 400; ++file) {
        QByteArray text = "[S" + QByteArray::number(file % 3) + "]\n";
        for (int line = 0; line < 6; ++line) {
            text += 'k' + QByteArray::number(line) + '=';
            const int length = int(random.bounded(12));
            for (int i = 0; i < length; ++i)
                text += pieces.at(int(random.bounded(pieces.size())));
            text += '\n';
        }
        QCOMPARE(differences(SettingsText(text).libraryValues(), libraryReading(text)), QString());
    }
}

// Each setting read otherwise than the settings library read it is told, as
// its reading stands: once shown, not again until its line reads otherwise
// again. A list says what the library took; a line the library ran into the
// line below names that line, never quoting what it read.
void TestSettingsFile::readingsToldOnceForTheLineAsItStands() {
    writeFile(conf(), "[Workbooks]\nExportsFolder=/srv/Salary, Ration 2081\n"
                      "[Welfare]\nBank1Name=k\\\nBank2Name=g]kfn\nFundName=same\n");
    const QString told = SettingsReadings::toTell(data()).join(u'\n');
    const QString library = QStringLiteral(
        "the program's earlier versions that read the settings file with the settings library");
    QCOMPARE(told,
             QStringLiteral(
                 "The setting Welfare/Bank1Name of the settings file '%1' is read as 'k\\', all "
                 "that is written after its '=' to the end of its line; %2 ran its line, line 4, "
                 "into line 5 (Welfare/Bank2Name) below it, and read it as part of its value. "
                 "This version reads that line as it stands.\n"
                 "The setting Welfare/Bank2Name of the settings file '%1' is read as 'g]kfn', all "
                 "that is written after its '=' to the end of its line; %2 read its line, line 5, "
                 "as part of line 4 (Welfare/Bank1Name), which they ran into the lines below it, "
                 "and took the setting's default. This version reads it as a setting of its own.\n"
                 "The setting Workbooks/ExportsFolder of the settings file '%1' is read as "
                 "'/srv/Salary, Ration 2081', all that is written after its '=' to the end of its "
                 "line; %2 read it as empty text. If empty text is meant, write nothing after the "
                 "'='.")
                 .arg(conf(), library));
    SettingsReadings::shown(data());
    QCOMPARE(SettingsReadings::toTell(data()), QStringList());
    const QByteArray record =
        bytesOf(QDir(data()).filePath(QStringLiteral(".Tolvanemark-told-readings")));
    QVERIFY(!record.contains("Salary") && !record.contains("g]kfn"));

    // The folder's line changed: told again, and only it.
    writeFile(conf(), "[Workbooks]\nExportsFolder=/srv/Pay Sheets ; the office share\n"
                      "[Welfare]\nBank1Name=k\\\nBank2Name=g]kfn\nFundName=same\n");
    const QStringList again = SettingsReadings::toTell(data());
    QCOMPARE(again.size(), 1);
    QVERIFY2(again.at(0).contains(QLatin1String("read it as '/srv/Pay Sheets'")),
             qPrintable(again.at(0)));
}

void TestSettingsFile::readingsToldTruthfully_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("told");    // the settings told, in order
    QTest::addColumn<QStringList>("said");    // in what is told
    QTest::addColumn<QStringList>("notSaid"); // nowhere in it
    PasswordHash::setCheap(true);
    const QByteArray hash = PasswordHash::hash(QStringLiteral("Dafa2081")).toUtf8();
    const QByteArray folderAndHeading = "[Workbooks]\nExportsFolder=/srv/Salary,Ration 2081\n"
                                        "ReportHeaderLines=g]kfn ;/sf/\\nclw{ dGqfno\n";
    // The version before read the file as written: its own hash, which it
    // wrote as it reads it, shows it.
    QTest::newRow("written by the version before")
        << "[Staff]\nPermissionPassword=" + hash + "\n" + folderAndHeading << QStringList()
        << QStringList() << QStringList();
    QTest::newRow("the hash as the library writes it")
        << "[Staff]\nPermissionPassword=\"" + hash + "\"\n" + folderAndHeading
        << QStringList{"Workbooks/ExportsFolder", "Workbooks/ReportHeaderLines"}
        << QStringList{"the program's earlier versions that read the settings file with the "
                       "settings library read it as empty text",
                       "read it as 'g]kfn'"}
        << QStringList{"the version before", "default"};
    // An empty password refuses every answer: never advised.
    QTest::newRow("a password read as empty text")
        << QByteArray("[Staff]\nPermissionPassword=velmar,5860\n")
        << QStringList{"Staff/PermissionPassword"} << QStringList{"read it as empty text."}
        << QStringList{"write nothing", "default", "velmar", "5860"};
    // The database opened with it as written: that is its password.
    QTest::newRow("the database password") << QByteArray("[Database]\nPassword=Qorvat;5m\n")
                                           << QStringList() << QStringList() << QStringList();
    QTest::newRow("a heading with one quote above two passwords")
        << QByteArray("[Workbooks]\nReportHeaderLines=clw{ dGqfno\"\nSheetPassword=Sheet-Secret-42"
                      "\n\n[Welfare]\nSpecialLoanSheetPassword=Loan-Key-7\n")
        << QStringList{"Welfare/SpecialLoanSheetPassword", "Workbooks/ReportHeaderLines",
                       "Workbooks/SheetPassword"}
        << QStringList{"ran its line, line 2, into line 3 (Workbooks/SheetPassword), line 4, "
                       "line 5 (the heading [Welfare]) and line 6 "
                       "(Welfare/SpecialLoanSheetPassword) below it",
                       "read its line, line 3, as part of line 2 (Workbooks/ReportHeaderLines)"}
        << QStringList{"Secret", "Loan-Key", "Key-7", "-42", "write only"};
    QTest::newRow("a heading ending in a backslash")
        << QByteArray("[Workbooks]\nReportHeaderLines=clw{ dGqfno\\\nSheetPassword=Sheet-Secret-42"
                      "\n")
        << QStringList{"Workbooks/ReportHeaderLines", "Workbooks/SheetPassword"}
        << QStringList{"ran its line, line 2, into line 3 (Workbooks/SheetPassword) below it"}
        << QStringList{"Secret", "-42", "write only"};
    // The library's reading is of the key's first line, which it ran on;
    // this version reads the last.
    QTest::newRow("a key written twice, the first with one quote, above two passwords")
        << QByteArray("[Workbooks]\nExportsFolder=/srv/Salary\"\nSheetPassword=Sheet-Secret-42\n"
                      "ExportsFolder=/srv/Pay\n[Database]\nPassword=Db-Key-99\n")
        << QStringList{"Workbooks/ExportsFolder", "Workbooks/SheetPassword"}
        << QStringList{"read it from line 2 (Workbooks/ExportsFolder), which they ran into line 3 "
                       "(Workbooks/SheetPassword), line 4 (Workbooks/ExportsFolder), line 5 (the "
                       "heading [Database]) and line 6 (Database/Password) below it, not from its "
                       "line, line 4, which they read as part of it. This version reads the "
                       "setting from its own line, as it stands.",
                       "read its line, line 3, as part of line 2 (Workbooks/ExportsFolder)"}
        << QStringList{"Secret", "-42", "Db-Key", "-99", "write only", "/srv/Salary"};
    QTest::newRow("a key under two headings, the first with one quote")
        << QByteArray("[Organisation]\nSupportLine=9841\"\n[Workbooks]\nSheetPassword=Sheet-"
                      "Secret-42\n[Organisation]\nSupportLine=9851\n")
        << QStringList{"Organisation/SupportLine", "Workbooks/SheetPassword"}
        << QStringList{"read it from line 2 (Organisation/SupportLine), which they ran into line 3 "
                       "(the heading [Workbooks]), line 4 (Workbooks/SheetPassword), line 5 (the "
                       "heading [Organisation]) and line 6 (Organisation/SupportLine) below it, "
                       "not from its line, line 6, which they read as part of it."}
        << QStringList{"Secret", "-42", "write only", "9841"};
    // A heading the library read as part of a line above: it filed the lines
    // below under the heading before it.
    QTest::newRow("lines the library filed under the heading above")
        << QByteArray("[Organisation]\nSupportLine=Call \"9841\n[Workbooks]\nNote=x\"\nName=Pay\\"
                      "\nSheetPassword=Sheet-Secret-42\n")
        << QStringList{"Organisation/SupportLine", "Workbooks/Name", "Workbooks/Note",
                       "Workbooks/SheetPassword"}
        << QStringList{"Workbooks/Name of the settings file",
                       "read its line, line 5, as the setting Organisation/Name, which they ran "
                       "into line 6 (Workbooks/SheetPassword) below it, and took this setting's "
                       "default. This version reads it as the setting it stands under.",
                       "read its line, line 6, as part of line 5 (Workbooks/Name), which they read "
                       "as the setting Organisation/Name and ran into the lines below it"}
        << QStringList{"Secret", "-42", "write only"};
    // A note line with one quote: the library read it and the lines below,
    // to the next quote, as the name of one setting.
    QTest::newRow("a note line with one quote above each password")
        << QByteArray("# Office settings: paper 8.5\" wide\n[Workbooks]\nSheetPassword=Sheet-"
                      "Secret-42\n[Database]\nPassword=Db-Key-99\n[Staff]\nPermissionPassword="
                      "Perm-Word-7\n[Report]\nFooter=\"Checked=Ram, Accounts\"\n")
        << QStringList{"Report/Footer", "Staff/PermissionPassword", "Workbooks/SheetPassword"}
        << QStringList{"read its line, line 3, as part of line 1, which they ran into the lines "
                       "below it, and took the setting's default.",
                       "read its line, line 7, as part of line 1, which they ran into the lines "
                       "below it, and took the setting's default."}
        << QStringList{"Secret", "-42", "Db-Key", "-99", "Perm-Word", "write only", "8.5"};
    QTest::newRow("a key name holding a quote above each password")
        << QByteArray("[Report]\nTi\"tle=abc\n[Workbooks]\nSheetPassword=Sheet-Secret-42\n"
                      "[Database]\nPassword=Db-Key-99\n[Staff]\nPermissionPassword=Perm-Word-7"
                      "\n[Report]\nFooter=\"Checked=Ram, Accounts\"\n")
        << QStringList{"Report/Footer", "Report/Ti\"tle", "Staff/PermissionPassword",
                       "Workbooks/SheetPassword"}
        << QStringList{"read its line, line 2, as the name of a setting, with the lines below "
                       "it to line 10 (Report/Footer), which they ran into line 3 (the heading "
                       "[Workbooks]), line 4 (Workbooks/SheetPassword),",
                       "read its line, line 4, as part of line 2 (Report/Ti\"tle), which they "
                       "ran into the lines below it, and took the setting's default."}
        << QStringList{"Secret", "-42", "Db-Key", "-99", "Perm-Word", "write only"};
    // Only the permission password's hash, whole, shows the version before.
    QTest::newRow("another setting that starts as a hash does")
        << "[Organisation]\nSupportLine=$argon2-hotline\n" + folderAndHeading
        << QStringList{"Workbooks/ExportsFolder", "Workbooks/ReportHeaderLines"} << QStringList()
        << QStringList();
    QTest::newRow("the hash with a note after it")
        << "[Staff]\nPermissionPassword=" + hash + " ; set by the accountant\n" + folderAndHeading
        << QStringList{"Staff/PermissionPassword", "Workbooks/ExportsFolder",
                       "Workbooks/ReportHeaderLines"}
        << QStringList() << QStringList{"$argon2", "accountant"};
}

// What is told of a reading is true of the versions that read the file with
// the settings library, names the setting the library read and the lines it
// ran a line into, never quotes a reading of other lines than the setting's
// own, never shows a password's letters and never advises emptying a
// password; nothing is told where the version before read the file as
// written.
void TestSettingsFile::readingsToldTruthfully() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, told);
    QFETCH(QStringList, said);
    QFETCH(QStringList, notSaid);
    writeFile(conf(), text);
    const QStringList texts = SettingsReadings::toTell(data());
    QCOMPARE(texts.size(), told.size());
    for (int i = 0; i < told.size(); ++i)
        QVERIFY2(texts.at(i).startsWith(QStringLiteral("The setting %1 ").arg(told.at(i))),
                 qPrintable(texts.at(i)));
    const QString all = texts.join(u'\n');
    for (const QString& part : said)
        QVERIFY2(all.contains(part), qPrintable(all));
    for (const QString& part : notSaid)
        QVERIFY2(!all.contains(part), qPrintable(all));
}

// Files of headings written more than once and keys written twice, with
// quotes and backslashes the library runs lines on with, above and below
// passwords: nothing told of them shows a letter of a password.
void TestSettingsFile::noReadingToldShowsAPassword() {
    QRandomGenerator random(80);
    int told = 0;
    for (int file = 0; file < 2000; ++file) {
        const QByteArray text = generatedSettings(random, 9);
        const SettingsText settings(text);
        if (settings.problemLine() != 0)
            continue;
        const QStringList texts = everythingTold(settings);
        told += int(texts.size());
        for (const QString& t : texts)
            QVERIFY2(!t.contains(QLatin1String("Secret")) && !t.contains(QLatin1String("Zq")),
                     qPrintable(QString::fromUtf8(text) + QStringLiteral("\n---\n") + t));
    }
    // Enough of them told something to stand for the kinds of reading.
    QVERIFY(told > 2000);
}

// Of a key written twice the model takes the line the settings library
// read (the last), and what is told names only settings the library read.
void TestSettingsFile::readingsToldNameWhatTheLibraryRead() {
    static const QRegularExpression marker(QStringLiteral("^v(\\d+)_"));
    QRandomGenerator random(83);
    int linesSeen = 0;
    int namesSeen = 0;
    for (int file = 0; file < 600; ++file) {
        const QByteArray text = generatedSettings(random, 10);
        const SettingsText settings(text);
        if (settings.problemLine() != 0)
            continue;
        const QHash<QString, QString> library = libraryReading(text);
        for (const SettingsText::ReadOtherwise& r : settings.readOtherwise()) {
            const QRegularExpressionMatch m = marker.match(library.value(r.key));
            if (!r.readFrom || !m.hasMatch())
                continue;
            QVERIFY2(r.readFrom->nameOnItsLine() &&
                         r.readFrom->line.number == m.captured(1).toInt(),
                     qPrintable(QString::fromUtf8(text) + r.key));
            ++linesSeen;
        }
        const QStringList texts = everythingTold(settings);
        const QString named = QStringLiteral("as the setting ");
        for (const QString& t : texts) {
            for (qsizetype at = t.indexOf(named); at >= 0; at = t.indexOf(named, at + 1)) {
                const QString after = t.mid(at + named.size());
                if (after.startsWith(QLatin1String("it stands under.")))
                    continue;
                const auto isRead = [&after](const QString& key) {
                    return after.size() > key.size() && after.startsWith(key) &&
                           QStringLiteral(", .").contains(after.at(key.size()));
                };
                QVERIFY2(std::any_of(library.keyBegin(), library.keyEnd(), isRead),
                         qPrintable(QString::fromUtf8(text) + QStringLiteral("\n---\n") + t));
                ++namesSeen;
            }
        }
    }
    QVERIFY(linesSeen > 300 && namesSeen > 100);
}

// The record of what was told holds nothing of a password: a password of
// the same length reads as told, and once the file holds only the
// password's hash the record drops what it held. A record the version
// before made is taken as told, and kept in this form.
void TestSettingsFile::toldRecordHoldsNoPassword() {
    const QString record = QDir(data()).filePath(QStringLiteral(".Tolvanemark-told-readings"));
    writeFile(conf(), "[Staff]\nPermissionPassword=Dafa2081 ; set by the accountant\n");
    QCOMPARE(SettingsReadings::toTell(data()).size(), 1);
    SettingsReadings::shown(data());
    const QByteArray told = bytesOf(record);
    QCOMPARE(told.count('\n'), 2);
    writeFile(conf(), "[Staff]\nPermissionPassword=Kiru7319 ; set by the accountant\n");
    QCOMPARE(SettingsReadings::toTell(data()), QStringList());
    QCOMPARE(bytesOf(record), told);

    QCOMPARE(start(), QString());
    QVERIFY(Settings::checkSecret(Settings::PermissionPassword,
                                  QLatin1String(Settings::PermissionPasswordDefault),
                                  QStringLiteral("Kiru7319 ; set by the accountant")));
    QCOMPARE(SettingsReadings::toTell(data()), QStringList());
    QCOMPARE(bytesOf(record), told.left(told.indexOf('\n') + 1));

    // The version before's record: a digest of the salt and both readings.
    writeFile(conf(), "[Staff]\nPermissionPassword=Dafa2081 ; set by the accountant\n");
    const QByteArray salt = QByteArray::fromHex(told.mid(5, told.indexOf('\n') - 5));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(salt);
    hash.addData(QByteArray("Staff/PermissionPassword") + '\0');
    hash.addData(QByteArray("Dafa2081 ; set by the accountant") + '\0');
    hash.addData("1Dafa2081");
    const QByteArray earlier = hash.result().toHex();
    writeFile(record, told.left(told.indexOf('\n') + 1) + earlier + '\n');
    QCOMPARE(SettingsReadings::toTell(data()), QStringList());
    QCOMPARE(bytesOf(record), told);
}

// A database password the database opens with as written is never told
// otherwise, whatever the library read of it.
void TestSettingsFile::databasePasswordItOpensWithIsNotTold() {
    Schema::makeShippedDatabase(QDir(data()).filePath(kDb), QStringLiteral("Qorvat;5m , x"));
    writeFile(conf(), "[Database]\nPassword=Qorvat;5m , x\n");
    QStringList told;
    QCOMPARE(StartBeforeDatabase::dataFolder(data(), m_root.filePath(QStringLiteral("beside")),
                                             m_root.filePath(QStringLiteral("shipped.db")), &told),
             InstanceLock::Result::Acquired);
    QCOMPARE(told, QStringList());
    ProgramDatabase::open();
}

// A file larger than one read of it: the settings after the first 64 KiB
// are read, and a write keeps the whole.
void TestSettingsFile::fileOver64KiB() {
    QByteArray text = "; the office's notes\n";
    while (text.size() <= 70 * 1024)
        text += "; " + QByteArray(60, 'x') + '\n';
    text += "[Welfare]\nFundName=" + QByteArray(70 * 1024, ';') +
            "\n[Staff]\n"
            "PermissionPassword=velmar,5860\n";
    writeFile(conf(), text);
    QCOMPARE(start(), QString());
    QCOMPARE(Settings::value(Settings::PermissionPassword), QStringLiteral("velmar,5860"));
    QCOMPARE(Settings::value("Welfare/FundName"), QString(70 * 1024, u';'));

    Settings::setValue(Settings::ExportsFolder, QStringLiteral("/e"));
    QCOMPARE(bytesOf(conf()), text + "\n[Workbooks]\nExportsFolder=/e\n");
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
