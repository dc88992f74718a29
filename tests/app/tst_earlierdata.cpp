// An update from a version before the data folder loses nothing the office
// set up beside the program: settings its data folder's own file lacks,
// templates it changed, the legacy fonts; an untouched empty database in the
// data folder gives way to the office's; and once the data has moved, a start
// that finds none names where it went.
#include "TestFiles.h"

#include "app/StartBeforeDatabase.h"
#include "platform/Db.h"
#include "platform/Failure.h"
#include "platform/FontInstall.h"
#include "platform/InstanceLock.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/Workbook.h"
#include "platform/WorkbookTemplate.h"
#include "store/DataFolder.h"
#include "store/EarlierData.h"
#include "store/Schema.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

const QString kDb = QStringLiteral("Tolvanemarkdb.db");
const QString kConf = QStringLiteral("Tolvanemark.conf");
const QString kPassword = QStringLiteral("Office'Key 9");
const QByteArray kPasswordLine = "[Database]\nPassword=\"Office'Key 9\"\n";
constexpr int kStaff = 20;

QByteArray bytesOf(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray sha(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Every file under dir (hidden ones too), by its path there, with its bytes.
QMap<QString, QByteArray> filesUnder(const QString& dir) {
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        files.insert(QDir(dir).relativeFilePath(f), bytesOf(f));
    }
    return files;
}

void makeOfficeDatabase(const QString& path, const QString& password) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    Schema::makeShippedDatabase(path, password);
    auto db = Db::open(path, password);
    db->execute(QStringLiteral("INSERT INTO tbl_User (UserName, UserPassword) VALUES (?, ?)"),
                {QStringLiteral("ram"), QStringLiteral("pw")});
    for (int id = 1; id <= kStaff; ++id)
        db->execute(QStringLiteral("INSERT INTO tbl_StaffInformation (nId, tName) VALUES (?, ?)"),
                    {id, QStringLiteral("Staff %1").arg(id)});
}

int staffIn(const QString& path, const QString& password) {
    return Db::open(path, password)
        ->scalar(QStringLiteral("SELECT count(*) FROM tbl_StaffInformation"))
        .toInt();
}

QString joined(const QStringList& told) {
    return told.join(QLatin1Char('\n'));
}

void setModified(const QString& path, const QDateTime& at) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(at, QFileDevice::FileModificationTime));
}

// A template whose first cell holds the heading.
QByteArray headed(const QByteArray& heading) {
    return "{\"cells\": [{\"cell\": \"A1\", \"value\": \"" + heading + "\"}]}";
}

// The heading the bank payment list is made with.
QString bankListHeading() {
    return Workbook::OpenTemplate(QStringLiteral("bankbhuktani.xls"))
        .GetCell(QStringLiteral("A1"))
        .toString();
}

} // namespace

class TestEarlierData : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void settingsTheDataFolderLacksAreCarried_data();
    void settingsTheDataFolderLacksAreCarried();
    void carriedSettingReadOtherwiseIsTold();
    void carriedReadingShowsNoPassword_data();
    void carriedReadingShowsNoPassword();
    void settingsLineItCannotReadStopsTheCarry_data();
    void settingsLineItCannotReadStopsTheCarry();
    void startAfterAMoveNamesTheDataFolder_data();
    void startAfterAMoveNamesTheDataFolder();
    void untouchedShippedCopyGivesWay_data();
    void untouchedShippedCopyGivesWay();
    void changedTemplatesAndFontsAreCarried_data();
    void changedTemplatesAndFontsAreCarried();
    void dataFolderThatCannotTakeThemLosesNothing();
    void templateNotCopiedIsNotHeld();
    void carryStagingThatIsNotOursRemovesNothing_data();
    void carryStagingThatIsNotOursRemovesNothing();
    void settingsCopiesAnEarlierVersionLeftGo();
    void carriedFileThatIsNoFileIsNamed_data();
    void carriedFileThatIsNoFileIsNamed();
    void refusedStartTellsEachFileOnce_data();
    void fontsBesideTheProgramAreCarriedAtAnyStart_data();
    void fontsBesideTheProgramAreCarriedAtAnyStart();
    void refusedStartTellsEachFileOnce();
    void fontCopiedByARefusedStartIsTold();
    void wayBackLeadsToTheProgramsTemplate();
    void wayBackForEveryOffice_data();
    void wayBackForEveryOffice();
    void partlyWrittenFilesAreMadeNew_data();
    void partlyWrittenFilesAreMadeNew();
    void folderAtAPartlyWrittenFileIsNamed_data();
    void folderAtAPartlyWrittenFileIsNamed();
    void dataFolderLinkIsNotWrittenThrough_data();
    void dataFolderLinkIsNotWrittenThrough();

private:
    QString data() const { return m_root.filePath(QStringLiteral("data/Tolvanemark")); }
    QString earlier() const { return m_root.filePath(QStringLiteral("build")); }
    QString shipped() const { return m_root.filePath(QStringLiteral("build/shipped/") + kDb); }
    QString inData(const QString& name) const { return QDir(data()).filePath(name); }
    QString inEarlier(const QString& name) const { return QDir(earlier()).filePath(name); }
    QStringList start(const QString& dataDir);
    QStringList start() { return start(data()); }
    // The office's database (with its own password) and settings beside the
    // program, as a version before the data folder left them.
    void makeEarlierData(const QByteArray& settings = kPasswordLine);
    // The office's staff are in the data folder, and its database is gone
    // from beside the program.
    void checkMoved();
    // templates/<letter>.json beside the program, changed by the office
    // ("<letter> office") from what the build put there ("<letter> shipped").
    void changeTemplateBeside(const char* letter);
    // The earlier data, with something of each kind the start writes into
    // the data folder: a setting its settings file lacks, a template changed
    // beside the program (the data folder has a templates folder), a font.
    void makeEverythingToWrite();
    // bankbhuktani.json beside the program, its heading changed by the office,
    // with the program's own version ("Bank Payment List") the build keeps.
    void changeBankListBeside(const QByteArray& heading);

    QTemporaryDir m_root;
    QTemporaryDir m_template;
};

void TestEarlierData::initTestCase() {
    QVERIFY(m_template.isValid());
    makeOfficeDatabase(m_template.filePath(kDb), kPassword);
    Schema::makeShippedDatabase(m_template.filePath(QStringLiteral("shipped.db")),
                                QLatin1String(Settings::DatabasePasswordDefault));
}

void TestEarlierData::init() {
    QVERIFY(m_root.isValid());
    QDir(m_root.path()).removeRecursively();
    QDir().mkpath(QFileInfo(shipped()).absolutePath());
    QVERIFY(QFile::copy(m_template.filePath(QStringLiteral("shipped.db")), shipped()));
    Paths::setDataDir(data());
    Settings::reload();
}

void TestEarlierData::cleanup() {
    InstanceLock::release();
    Paths::setTemplatesDir(QString());
    Paths::setDataDir(QString());
    Settings::reload();
}

QStringList TestEarlierData::start(const QString& dataDir) {
    QStringList told;
    InstanceLock::release();
    try {
        if (StartBeforeDatabase::dataFolder(dataDir, earlier(), shipped(), &told) !=
            InstanceLock::Result::Acquired)
            return told << QStringLiteral("lock refused");
    } catch (const Failure& e) {
        return {QStringLiteral("failed: ") + e.description()};
    }
    // Shown, as the login's start shows it.
    StartBeforeDatabase::shown(dataDir);
    return told;
}

void TestEarlierData::makeEarlierData(const QByteArray& settings) {
    QDir().mkpath(earlier());
    QVERIFY(QFile::copy(m_template.filePath(kDb), inEarlier(kDb)));
    writeFile(inEarlier(kConf), settings);
}

void TestEarlierData::checkMoved() {
    QVERIFY(!QFileInfo::exists(inEarlier(kDb)));
    QCOMPARE(staffIn(inData(kDb), Settings::databasePassword()), kStaff);
}

void TestEarlierData::changeTemplateBeside(const char* letter) {
    const QString name = QLatin1String(letter) + QStringLiteral(".json");
    writeFile(inEarlier(QStringLiteral("templates/") + name), QByteArray(letter) + " office");
    writeFile(inEarlier(QStringLiteral("templates/") + QLatin1String(EarlierData::TemplateRecord)),
              sha(QByteArray(letter) + " shipped") + "  " + name.toUtf8() + '\n');
}

void TestEarlierData::makeEverythingToWrite() {
    makeEarlierData();
    writeFile(inData(kConf), "[Staff]\nPermissionPassword=own\n");
    writeFile(inData(QStringLiteral("templates/x.json")), "x own");
    changeTemplateBeside("b");
    writeFile(inEarlier(QStringLiteral("preeti.ttf")), "preeti");
}

void TestEarlierData::changeBankListBeside(const QByteArray& heading) {
    const QString templates = inEarlier(QStringLiteral("templates"));
    Paths::setTemplatesDir(templates);
    writeFile(templates + QStringLiteral("/bankbhuktani.json"), headed(heading));
    writeFile(templates + QStringLiteral("/.program/bankbhuktani.json"),
              headed("Bank Payment List"));
    writeFile(templates + QStringLiteral("/") + QLatin1String(EarlierData::TemplateRecord),
              sha(headed("Bank Payment List")) + "  bankbhuktani.json\n");
}

void TestEarlierData::settingsTheDataFolderLacksAreCarried_data() {
    QTest::addColumn<QByteArray>("own");
    QTest::addColumn<QByteArray>("beside");
    // key=value, every setting the data folder's file then holds
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("carried");
    // the settings of the earlier file that the data folder's file sets otherwise
    QTest::addColumn<QStringList>("otherwise");
    // the data folder's file then, byte for byte (empty: as it was)
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("office's passwords beside the program")
        << kPasswordLine
        << kPasswordLine + "[Staff]\nPermissionPassword=Zq7perm\n[Users]\n"
                           "AdminDefaultPassword=Zq7admin\n"
        << QStringList{"Database/Password=" + kPassword, "Staff/PermissionPassword=Zq7perm",
                       "Users/AdminDefaultPassword=Zq7admin"}
        << QStringList{"Staff/PermissionPassword", "Users/AdminDefaultPassword"} << QStringList{}
        << kPasswordLine + "\n[Staff]\nPermissionPassword=Zq7perm\n\n[Users]\n"
                           "AdminDefaultPassword=Zq7admin\n";
    // The earlier database opens only with the password carried in.
    QTest::newRow("database password beside the program")
        << QByteArray("; the office's own\n[Staff]\nPermissionPassword=Zq7own\n")
        << kPasswordLine + "[Staff]\nPermissionPassword=Zq7perm\n"
        << QStringList{"Database/Password=" + kPassword, "Staff/PermissionPassword=Zq7own"}
        << QStringList{"Database/Password"} << QStringList{"Staff/PermissionPassword"}
        << QByteArray("; the office's own\n[Staff]\nPermissionPassword=Zq7own\n\n[Database]\n"
                      "Password=Office'Key 9\n");
    // Written by hand in both files, in the legacy font: each value carried
    // as read, on a line of its own under its heading, written as the
    // settings library writes it; the office's lines and line ends stay.
    QTest::newRow("written by hand")
        << QByteArray("; the office's own\r\n[Workbooks]\r\nReportHeaderLines=g]kfn ;/sf/\\nclw{"
                      "\r\n\r\n[Staff]\r\nPermissionPassword=Zq7own,2081\r\n")
        << kPasswordLine + "[Workbooks]\nExportsFolder=/home/office/Exports, 2081\n[Welfare]\n"
                           "FundName=s]=f ;+ k\"/\n[Staff]\nPermissionPassword=Zq7own;2081\n"
        << QStringList{"Database/Password=" + kPassword, "Staff/PermissionPassword=Zq7own,2081",
                       "Welfare/FundName=s]=f ;+ k\"/",
                       "Workbooks/ExportsFolder=/home/office/Exports, 2081",
                       "Workbooks/ReportHeaderLines=g]kfn ;/sf/\\nclw{"}
        << QStringList{"Database/Password", "Welfare/FundName", "Workbooks/ExportsFolder"}
        << QStringList{"Staff/PermissionPassword"}
        << QByteArray("; the office's own\r\n[Workbooks]\r\nReportHeaderLines=g]kfn ;/sf/\\nclw{"
                      "\r\nExportsFolder=\"/home/office/Exports, 2081\"\r\n\r\n[Staff]\r\n"
                      "PermissionPassword=Zq7own,2081\r\n\r\n[Database]\r\nPassword=Office'Key 9"
                      "\r\n\r\n[Welfare]\r\nFundName=\"s]=f ;+ k\\\"/\"\r\n");
    QTest::newRow("nothing lacking")
        << kPasswordLine + "[Staff]\nPermissionPassword=Zq7own\n"
        << kPasswordLine
        << QStringList{"Database/Password=" + kPassword, "Staff/PermissionPassword=Zq7own"}
        << QStringList{} << QStringList{} << QByteArray();
    // Nothing lacking, and the earlier password no longer works: it is named.
    QTest::newRow("the data folder's own values")
        << kPasswordLine + "[Staff]\nPermissionPassword=Zq7Eigen77\n[Users]\n"
                           "AdminDefaultPassword=Zq7same\n"
        << kPasswordLine + "[Staff]\nPermissionPassword=Zq7Dafa2081\n[Users]\n"
                           "AdminDefaultPassword=Zq7same\n"
        << QStringList{"Database/Password=" + kPassword, "Staff/PermissionPassword=Zq7Eigen77",
                       "Users/AdminDefaultPassword=Zq7same"}
        << QStringList{} << QStringList{"Staff/PermissionPassword"} << QByteArray();
}

// Keys the data folder's settings file lacks come from the earlier file
// beside the program, its own keys win, and the start names which key came
// from which file, and which of the earlier file are not used because the
// data folder's file sets them otherwise; never a value.
void TestEarlierData::settingsTheDataFolderLacksAreCarried() {
    QFETCH(QByteArray, own);
    QFETCH(QByteArray, beside);
    QFETCH(QStringList, after);
    QFETCH(QStringList, carried);
    QFETCH(QStringList, otherwise);
    QFETCH(QByteArray, written);
    makeEarlierData(beside);
    writeFile(inData(kConf), own);
    QFile::setPermissions(inData(kConf), QFileDevice::Permissions(0x6644));

    const QStringList told = start();
    checkMoved();
    const SettingsText now = Settings::read(inData(kConf), bytesOf(inData(kConf)));
    QStringList found;
    for (const QString& key : now.keys())
        found << key + QLatin1Char('=') + now.value(key);
    QCOMPARE(found, after);
    QCOMPARE(bytesOf(inData(kConf)), written.isEmpty() ? own : written);
    QCOMPARE(modeOf(inData(kConf)), 0600);
    // The earlier file stays as it was; no passing file is left.
    QCOMPARE(bytesOf(inEarlier(kConf)), beside);
    QCOMPARE(QDir(data()).entryList(QDir::Files | QDir::Hidden).filter(kConf), QStringList{kConf});
    QVERIFY2(!joined(told).contains(QLatin1String("Zq7")), qPrintable(joined(told)));
    QCOMPARE(Settings::databasePassword(), kPassword);

    const QStringList notUsed = told.filter(QLatin1String("otherwise"));
    if (otherwise.isEmpty()) {
        QCOMPARE(notUsed, QStringList());
    } else {
        QCOMPARE(notUsed.size(), 1);
        const bool one = otherwise.size() == 1;
        const QString expected =
            QStringLiteral("The %1 %2 of the earlier version's settings file '%3' beside the "
                           "program %4 not used: the data folder's settings file '%5' sets %6 "
                           "otherwise.")
                .arg(one ? QStringLiteral("setting") : QStringLiteral("settings"),
                     otherwise.join(QStringLiteral(", ")), inEarlier(kConf),
                     one ? QStringLiteral("is") : QStringLiteral("are"), inData(kConf),
                     one ? QStringLiteral("it") : QStringLiteral("them"));
        QVERIFY2(notUsed.first().contains(expected), qPrintable(notUsed.first()));
    }
    const QStringList about = told.filter(QLatin1String("lacked settings"));
    if (carried.isEmpty()) {
        QCOMPARE(about, QStringList());
        QCOMPARE(bytesOf(inData(kConf)), own);
        return;
    }
    QCOMPARE(about.size(), 1);
    const QString text = about.first();
    QVERIFY2(text.contains(QStringLiteral("'%1'").arg(inData(kConf))) &&
                 text.contains(QStringLiteral("'%1'").arg(inEarlier(kConf))),
             qPrintable(text));
    QVERIFY2(text.contains(carried.join(QStringLiteral(", ")) + QStringLiteral(" now come from")),
             qPrintable(text));
}

// A setting carried into the data folder's settings file is written there
// as this version reads it: where the earlier version read it otherwise
// with the settings library, the start tells it as it tells the data
// folder's own settings, once, never with a password's letters.
void TestEarlierData::carriedSettingReadOtherwiseIsTold() {
    makeEarlierData(kPasswordLine +
                    "[Staff]\nPermissionPassword=Dafa2081 ; set by the accountant\n");
    writeFile(inData(kConf), "[Workbooks]\nExportsFolder=/srv/Exports\n");
    const QStringList told = start();
    checkMoved();
    const QString reading =
        QStringLiteral("The setting Staff/PermissionPassword, carried from the earlier version's "
                       "settings file '%1' into the data folder's '%2', is read as all the 32 "
                       "letters written after its '=', to the end of its line; the program's "
                       "earlier versions that read the settings file with the settings library "
                       "read it as 8 letters. (A password's letters are not shown.) If the "
                       "earlier reading is the one meant, write only that after the '=' in '%2'.")
            .arg(inEarlier(kConf), inData(kConf));
    QVERIFY2(told.contains(reading), qPrintable(joined(told)));
    QCOMPARE(told.filter(QLatin1String("The setting ")).size(), 1);
    QVERIFY2(!joined(told).contains(QLatin1String("Dafa")), qPrintable(joined(told)));
    QCOMPARE(start().filter(QLatin1String("The setting ")), QStringList());
}

void TestEarlierData::carriedReadingShowsNoPassword_data() {
    QTest::addColumn<QByteArray>("lines"); // beside the program, below the database password
    QTest::addColumn<QString>("setting");  // told of
    QTest::addColumn<QStringList>("said"); // in what is told of it, its file for %1
    QTest::addColumn<QString>("value");    // as this version reads it after the carry
    const QByteArray permission = "[Staff]\nPermissionPassword=Perm-Word-7\n[Report]\n"
                                  "Footer=\"Checked=Ram, Accounts\"\n";
    // The library read it from the first line, run into the password's.
    QTest::newRow("a key written twice, the first with one quote")
        << QByteArray("[Workbooks]\nExportsFolder=/srv/Salary\"\nSheetPassword=Sheet-Secret-42\n"
                      "ExportsFolder=/srv/Pay\n")
        << "Workbooks/ExportsFolder"
        << QStringList{"read it from line 4 of '%1' (Workbooks/ExportsFolder), which they ran "
                       "into line 5 (Workbooks/SheetPassword) and line 6 "
                       "(Workbooks/ExportsFolder) below it, not from its line, line 6, which they "
                       "read as part of it."}
        << "/srv/Pay";
    // The library read the lines from the note's to the footer's as the
    // name of one setting.
    QTest::newRow("a note line with one quote")
        << "# Office settings: paper 8.5\" wide\n[Workbooks]\nSheetPassword=Sheet-Secret-42\n" +
               permission
        << "Workbooks/SheetPassword"
        << QStringList{"read its line, line 5 of '%1', as part of line 3, which they ran into the "
                       "lines below it, and took the setting's default."}
        << "Sheet-Secret-42";
    QTest::newRow("a key name holding a quote")
        << "[Report]\nTi\"tle=abc\n[Workbooks]\nSheetPassword=Sheet-Secret-42\n" + permission
        << "Report/Ti\"tle"
        << QStringList{"read its line, line 4 of '%1', as the name of a setting, with the lines "
                       "below it to line 10 (Report/Footer), which they ran into line 5 (the "
                       "heading [Workbooks]), line 6 (Workbooks/SheetPassword),"}
        << "abc";
    // A sentence naming it holds a line break: it is told whole.
    QTest::newRow("a key name holding a line break")
        << QByteArray("[Report]\nTi%0Atle=abc ; the title\n") << "Report/Ti\ntle"
        << QStringList{"read it as 'abc'."} << "abc ; the title";
}

// A setting beside the program that the library read otherwise, carried
// into the data folder: what the carry tells of it is one message, which
// names the lines the library read, never their letters.
void TestEarlierData::carriedReadingShowsNoPassword() {
    QFETCH(QByteArray, lines);
    QFETCH(QString, setting);
    QFETCH(QStringList, said);
    QFETCH(QString, value);
    makeEarlierData(kPasswordLine + lines);
    writeFile(inData(kConf), "[Welfare]\nFundName=x\n");
    const QStringList told = start();
    checkMoved();
    const QStringList of = told.filter(QStringLiteral("The setting %1, ").arg(setting));
    QCOMPARE(of.size(), 1);
    for (const QString& part : said)
        QVERIFY2(of.first().contains(part.arg(inEarlier(kConf))), qPrintable(of.first()));
    QVERIFY2(of.first().endsWith(QLatin1Char('.')), qPrintable(of.first()));
    for (const QString& text : told)
        QVERIFY2(text.startsWith(QLatin1String("The ")), qPrintable(joined(told)));
    for (const char* secret : {"Sheet-", "Secret", "-42", "Perm-", "Word-7", "Office'Key"})
        QVERIFY2(!joined(told).contains(QLatin1String(secret)), qPrintable(joined(told)));
    QCOMPARE(Settings::value(qPrintable(setting)), value);
}

void TestEarlierData::settingsLineItCannotReadStopsTheCarry_data() {
    QTest::addColumn<bool>("own"); // in the data folder's file, else in the earlier one
    QTest::newRow("in the earlier file") << false;
    QTest::newRow("in the data folder's file") << true;
}

// A settings file the carry reads, beside the program or in the data folder,
// with a line the program cannot read (here a quote not closed, which the
// settings library read on into the lines after it) stops the start, naming
// the file and the line: nothing is carried or moved.
void TestEarlierData::settingsLineItCannotReadStopsTheCarry() {
    QFETCH(bool, own);
    const QByteArray unreadable = "; the office's\n[Welfare]\nFundName=\"k/ ;f]\n" + kPasswordLine;
    makeEarlierData(own ? kPasswordLine : unreadable);
    writeFile(inData(kConf), own ? unreadable : QByteArray("[Staff]\nPermissionPassword=own\n"));
    const QMap<QString, QByteArray> before = filesUnder(m_root.path());

    const QString refusal = joined(start());
    QVERIFY2(refusal.startsWith(QStringLiteral("failed: The settings file '%1' cannot be read: its "
                                               "line 3 opens its value with '\"' but does not "
                                               "close it.")
                                    .arg(own ? inData(kConf) : inEarlier(kConf))),
             qPrintable(refusal));
    QMap<QString, QByteArray> after = filesUnder(m_root.path());
    after.remove(QStringLiteral("data/Tolvanemark/Tolvanemark.lock"));
    QCOMPARE(after, before);
}

void TestEarlierData::startAfterAMoveNamesTheDataFolder_data() {
    QTest::addColumn<bool>("dataStillThere");
    QTest::newRow("moved data there") << true;
    QTest::newRow("moved data gone since") << false;
}

// After a start with another data folder took the office's data there, the
// next ordinary start makes a new, empty database and names that folder and
// how to use it, while it holds the data.
void TestEarlierData::startAfterAMoveNamesTheDataFolder() {
    QFETCH(bool, dataStillThere);
    makeEarlierData();
    const QString other = m_root.filePath(QStringLiteral("other folder"));
    QCOMPARE(start(other).size(), 1);
    QVERIFY(!QFileInfo::exists(inEarlier(kDb)));
    QCOMPARE(bytesOf(inEarlier(QLatin1String(EarlierData::MoveNote))).split('\n').first(),
             QFile::encodeName(other));
    if (!dataStillThere)
        QVERIFY(QFile::remove(QDir(other).filePath(kDb)));

    const QStringList told = start();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().startsWith(QLatin1String("A new, empty database was made")),
             qPrintable(told.first()));
    const QString named = QStringLiteral("--data-dir '%1', or with %2 set to '%1'")
                              .arg(other, QLatin1String(Paths::DataDirVariable));
    QCOMPARE(told.first().contains(named), dataStillThere);
    QCOMPARE(told.first().contains(other), dataStillThere);

    // Every later start names it, while nobody can log in here.
    for (int again = 0; again < 2; ++again) {
        const QStringList later = start();
        if (!dataStillThere) {
            QCOMPARE(later, QStringList());
            continue;
        }
        QCOMPARE(later.size(), 1);
        QVERIFY2(later.first().startsWith(QStringLiteral("The database '%1' in the data folder "
                                                         "has no user yet.")
                                              .arg(inData(kDb))) &&
                     later.first().contains(named),
                 qPrintable(later.first()));
    }
    Db::open(inData(kDb), Settings::databasePassword())
        ->execute(QStringLiteral("INSERT INTO tbl_User (UserName, UserPassword) VALUES (?, ?)"),
                  {QStringLiteral("admin"), QStringLiteral("x")});
    QCOMPARE(start(), QStringList());
}

void TestEarlierData::fontsBesideTheProgramAreCarriedAtAnyStart_data() {
    QTest::addColumn<bool>("room");
    QTest::newRow("room for them") << true;
    QTest::newRow("the disk full") << false;
}

// An office whose data a version after the data folder moved already: the
// fonts still beside the program are carried at the next start, and told
// once. A data folder that cannot take them is told, and the start goes on.
void TestEarlierData::fontsBesideTheProgramAreCarriedAtAnyStart() {
    QFETCH(bool, room);
    makeOfficeDatabase(inData(kDb), Settings::databasePassword());
    writeFile(inEarlier(QStringLiteral("preeti.ttf")), "preeti");
    writeFile(inEarlier(QStringLiteral("FONTASY.TTF")), "fontasy");
    if (!room)
        DataFolder::setFault([](DataFolder::Step step, const QString& path) {
            return step == DataFolder::Step::Write && path.contains(QLatin1String(".TTF")) ? ENOSPC
                                                                                           : 0;
        });
    const QStringList told = start();
    DataFolder::setFault(nullptr);
    // What was copied, then why the rest was not.
    QCOMPARE(told.size(), room ? 1 : 2);
    if (!room) {
        QVERIFY2(told.first().startsWith(QLatin1String("The font 'preeti.ttf' was copied")),
                 qPrintable(told.first()));
        QVERIFY2(told.last().contains(inData(QStringLiteral("FONTASY.TTF"))) &&
                     told.last().contains(QLatin1String("the disk is full")) &&
                     told.last().contains(QLatin1String("The next start tries again")),
                 qPrintable(told.last()));
        QVERIFY(!QFileInfo::exists(inData(QStringLiteral("FONTASY.TTF"))));
        QVERIFY(!QFileInfo::exists(inData(QStringLiteral("FONTASY.TTF.part"))));
        QCOMPARE(start().filter(QLatin1String("'FONTASY.TTF'")).size(), 1);
    } else {
        QVERIFY2(told.first().contains(QLatin1String("'preeti.ttf', 'FONTASY.TTF'")),
                 qPrintable(told.first()));
    }
    QCOMPARE(bytesOf(inData(QStringLiteral("preeti.ttf"))), "preeti");
    QCOMPARE(bytesOf(inData(QStringLiteral("FONTASY.TTF"))), "fontasy");
    QCOMPARE(bytesOf(inEarlier(QStringLiteral("preeti.ttf"))), "preeti");
    QCOMPARE(start(), QStringList());
}

void TestEarlierData::untouchedShippedCopyGivesWay_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("givesWay");
    QTest::newRow("shipped copy") << "" << true;
    QTest::newRow("shipped copy, own settings") << "own settings" << true;
    QTest::newRow("a user made") << "INSERT INTO tbl_User (UserName, UserPassword) VALUES "
                                    "('admin', 'x')"
                                 << false;
    QTest::newRow("staff entered") << "INSERT INTO tbl_StaffInformation (nId, tName) VALUES "
                                      "(1, 'Sita')"
                                   << false;
    QTest::newRow("logged in once") << "PRAGMA user_version = 1" << false;
    QTest::newRow("another password") << "another password" << false;
}

// The data folder's database, when it is the shipped copy no one ever used,
// counts as none: the office's earlier database is moved in in its place.
// One that was put to use in any way is kept, and the earlier one left.
void TestEarlierData::untouchedShippedCopyGivesWay() {
    QFETCH(QString, change);
    QFETCH(bool, givesWay);
    makeEarlierData(kPasswordLine + "[Staff]\nPermissionPassword=earlier\n");
    // The first start, before the earlier data stood beside the program.
    QDir(earlier()).rename(kDb, QStringLiteral("aside"));
    QCOMPARE(start().size(), 1);
    QDir(earlier()).rename(QStringLiteral("aside"), kDb);
    if (change == QLatin1String("own settings"))
        writeFile(inData(kConf), "[Staff]\nPermissionPassword=own\n");
    else if (change == QLatin1String("another password"))
        writeFile(inData(kConf), "[Database]\nPassword=another\n");
    else if (!change.isEmpty())
        Db::open(inData(kDb), Settings::databasePassword())->execute(change);
    const QByteArray copy = bytesOf(inData(kDb));

    const QStringList told = start();
    if (!givesWay) {
        QCOMPARE(bytesOf(inData(kDb)), copy);
        QVERIFY(QFileInfo::exists(inEarlier(kDb)));
        QCOMPARE(told.filter(QLatin1String("is not used")).size(), 1);
        return;
    }
    QVERIFY2(told.first().contains(QLatin1String("moved from the program's folder")),
             qPrintable(joined(told)));
    checkMoved();
    QCOMPARE(Settings::databasePassword(), kPassword);
    QCOMPARE(Settings::value(Settings::PermissionPassword),
             change.isEmpty() ? QStringLiteral("earlier") : QStringLiteral("own"));
    QCOMPARE(start(), QStringList());
}

void TestEarlierData::changedTemplatesAndFontsAreCarried_data() {
    QTest::addColumn<bool>("record");
    QTest::addColumn<bool>("ownTemplates");          // and an own preeti.ttf
    QTest::addColumn<QStringList>("templatesAfter"); // name=content in the data folder
    QTest::addColumn<QStringList>("fontsAfter");
    // Only the changed ones: the program takes every other template from its own.
    QTest::newRow("changed templates only")
        << true << false << QStringList{"b.json=b office", "c.json=c office"}
        << QStringList{"FONTASY.TTF=fontasy", "preeti.ttf=preeti"};
    QTest::newRow("data folder's own templates")
        << true << true << QStringList{"b.json=b own", "c.json=c office"}
        << QStringList{"FONTASY.TTF=fontasy", "preeti.ttf=own preeti"};
    // Without the build's record no template can be told changed.
    QTest::newRow("no record") << false << false << QStringList{}
                               << QStringList{"FONTASY.TTF=fontasy", "preeti.ttf=preeti"};
}

// The move takes the templates changed beside the program (those that differ
// from what the build put there, and those it never put there) and the two
// fonts into the data folder, where the program and the login use them; the
// data folder's own files win, and the files beside the program stay.
void TestEarlierData::changedTemplatesAndFontsAreCarried() {
    QFETCH(bool, record);
    QFETCH(bool, ownTemplates);
    QFETCH(QStringList, templatesAfter);
    QFETCH(QStringList, fontsAfter);
    makeEarlierData();
    writeFile(inEarlier(QStringLiteral("templates/a.json")), "a shipped");
    writeFile(inEarlier(QStringLiteral("templates/b.json")), "b office");
    writeFile(inEarlier(QStringLiteral("templates/c.json")), "c office");
    if (record)
        writeFile(
            inEarlier(QStringLiteral("templates/") + QLatin1String(EarlierData::TemplateRecord)),
            sha("a shipped") + "  a.json\n" + sha("b shipped") + "  b.json\n");
    writeFile(inEarlier(QStringLiteral("preeti.ttf")), "preeti");
    writeFile(inEarlier(QStringLiteral("FONTASY.TTF")), "fontasy");
    if (ownTemplates) {
        writeFile(inData(QStringLiteral("templates/b.json")), "b own");
        writeFile(inData(QStringLiteral("preeti.ttf")), "own preeti");
    }
    QMap<QString, QByteArray> besideBefore = filesUnder(earlier());
    besideBefore.remove(kDb);
    besideBefore.remove(kConf);

    const QStringList told = start();
    checkMoved();
    QStringList templates;
    const QMap<QString, QByteArray> inTemplates = filesUnder(inData(QStringLiteral("templates")));
    for (const auto& [name, bytes] : inTemplates.asKeyValueRange())
        templates << name + QLatin1Char('=') + QString::fromUtf8(bytes);
    QCOMPARE(templates, templatesAfter);
    QStringList fonts;
    for (const QString& name : {QStringLiteral("FONTASY.TTF"), QStringLiteral("preeti.ttf")})
        fonts << name + QLatin1Char('=') + QString::fromUtf8(bytesOf(inData(name)));
    QCOMPARE(fonts, fontsAfter);
    QMap<QString, QByteArray> besideAfter = filesUnder(earlier());
    besideAfter.remove(QLatin1String(EarlierData::MoveNote));
    QCOMPARE(besideAfter, besideBefore);
    QVERIFY(!QFileInfo::exists(inData(QStringLiteral(".Tolvanemark-templates"))));

    const QString all = joined(told);
    QCOMPARE(all.contains(QLatin1String("'b.json', 'c.json'")), record && !ownTemplates);
    QCOMPARE(all.contains(QStringLiteral("it takes every other template from '%1'")
                              .arg(inEarlier(QStringLiteral("templates")))),
             record);
    QCOMPARE(all.contains(QLatin1String("'c.json'")), record);
    QCOMPARE(all.contains(QLatin1String("'b.json' changed beside the program")), ownTemplates);
    QVERIFY2(!all.contains(QLatin1String("a.json")), qPrintable(all));
    QCOMPARE(all.contains(QLatin1String("'preeti.ttf'")), !ownTemplates);
    QVERIFY2(all.contains(QLatin1String("'FONTASY.TTF'")), qPrintable(all));

    // The login installs the fonts from the data folder.
    const QString fontsDir = m_root.filePath(QStringLiteral("fonts"));
    QVERIFY(FontInstall::run(data(), fontsDir).preetiCopied);
    QCOMPARE(bytesOf(QDir(fontsDir).filePath(QStringLiteral("FONTASY.TTF"))), "fontasy");
}

// A data folder that cannot take a carried file stops the start naming it;
// the earlier database stays beside the program, and the next start moves it
// and tells all that was carried, at this start and the one that failed.
void TestEarlierData::dataFolderThatCannotTakeThemLosesNothing() {
    makeEarlierData();
    writeFile(inData(kConf), "[Staff]\nPermissionPassword=own\n");
    writeFile(inEarlier(QStringLiteral("FONTASY.TTF")), "fontasy");
    const QByteArray earlierDb = bytesOf(inEarlier(kDb));
    // The disk fills while the font is written.
    DataFolder::setFault([](DataFolder::Step step, const QString& path) {
        return step == DataFolder::Step::Write && path.contains(QLatin1String("FONTASY")) ? ENOSPC
                                                                                          : 0;
    });
    const QString refusal = start().join(QLatin1Char('\n'));
    DataFolder::setFault(nullptr);
    QVERIFY2(refusal.startsWith(QLatin1String("failed: ")) &&
                 refusal.contains(inData(QStringLiteral("FONTASY.TTF"))) &&
                 refusal.contains(QLatin1String("the disk is full")) &&
                 refusal.contains(QLatin1String("the database was not moved")),
             qPrintable(refusal));
    QCOMPARE(bytesOf(inEarlier(kDb)), earlierDb);
    QVERIFY(!QFileInfo::exists(inData(kDb)));
    QVERIFY(!QFileInfo::exists(inData(QStringLiteral("FONTASY.TTF.part"))));

    const QStringList told = start();
    checkMoved();
    QCOMPARE(bytesOf(inData(QStringLiteral("FONTASY.TTF"))), "fontasy");
    QCOMPARE(told.size(), 3);
    QVERIFY2(told.at(1).contains(QLatin1String("Database/Password now come from")),
             qPrintable(told.at(1)));
    QVERIFY2(told.at(2).contains(QLatin1String("'FONTASY.TTF'")), qPrintable(told.at(2)));
    // Told once.
    QCOMPARE(QDir(data()).entryList(QDir::Files | QDir::Hidden).filter(QLatin1String("carried")),
             QStringList());
    QCOMPARE(start(), QStringList());
}

// A changed template the disk had no room for is not recorded as one the
// data folder held: the program goes on using the one beside it, until a
// start copies it.
void TestEarlierData::templateNotCopiedIsNotHeld() {
    makeEarlierData();
    writeFile(inData(kConf), "[Staff]\nPermissionPassword=own\n");
    writeFile(inData(QStringLiteral("templates/x.json")), "x own");
    changeTemplateBeside("b");
    DataFolder::setFault([](DataFolder::Step step, const QString& path) {
        return step == DataFolder::Step::Write && path.contains(QLatin1String("b.json")) ? ENOSPC
                                                                                         : 0;
    });
    const QString refusal = start().join(QLatin1Char('\n'));
    DataFolder::setFault(nullptr);
    QVERIFY2(refusal.contains(QLatin1String("the disk is full")), qPrintable(refusal));
    QVERIFY(!QFileInfo::exists(inData(QStringLiteral("templates/b.json"))));
    QVERIFY(!WorkbookTemplate::heldIn(data()).contains(QStringLiteral("b.json")));

    start();
    QCOMPARE(bytesOf(inData(QStringLiteral("templates/b.json"))), "b office");
    QVERIFY(WorkbookTemplate::heldIn(data()).contains(QStringLiteral("b.json")));
}

void TestEarlierData::carryStagingThatIsNotOursRemovesNothing_data() {
    QTest::addColumn<QString>("staging");
    QTest::newRow("settings") << ".Tolvanemark-settings";
    QTest::newRow("templates") << ".Tolvanemark-templates";
}

// A link planted at a name where the carry keeps files while it writes them
// is never followed or emptied: the start is refused naming it, and nothing
// is removed, where it leads or anywhere else.
void TestEarlierData::carryStagingThatIsNotOursRemovesNothing() {
    QFETCH(QString, staging);
    makeEarlierData();
    writeFile(inData(kConf), "[Staff]\nPermissionPassword=own\n");
    changeTemplateBeside("b");
    const QString elsewhere = m_root.filePath(QStringLiteral("elsewhere"));
    writeFile(elsewhere + QStringLiteral("/victim.txt"), "another user's file");
    QVERIFY(QFile::link(elsewhere, inData(staging)));
    const QMap<QString, QByteArray> before = filesUnder(m_root.path());

    const QString refusal = joined(start());
    QVERIFY2(refusal.startsWith(QStringLiteral("failed: The data folder '%1' holds '%2', which is "
                                               "a link")
                                    .arg(data(), inData(staging))),
             qPrintable(refusal));
    QMap<QString, QByteArray> after = filesUnder(m_root.path());
    after.remove(QStringLiteral("data/Tolvanemark/Tolvanemark.lock"));
    QCOMPARE(after, before);
    QVERIFY(QFileInfo(inData(staging)).isSymLink());
}

// An earlier version read the settings files from copies in the data
// folder; the copies a start of it cut short left there go at the carry.
void TestEarlierData::settingsCopiesAnEarlierVersionLeftGo() {
    makeEarlierData();
    writeFile(inData(kConf), "[Staff]\nPermissionPassword=own\n");
    writeFile(inData(QStringLiteral(".Tolvanemark-settings/earlier.conf")), kPasswordLine);

    QVERIFY2(!joined(start()).startsWith(QLatin1String("failed")), "the start failed");
    checkMoved();
    QVERIFY(!QFileInfo::exists(inData(QStringLiteral(".Tolvanemark-settings"))));
}

void TestEarlierData::carriedFileThatIsNoFileIsNamed_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::newRow("font a named pipe") << "preeti.ttf"
                                       << "a named pipe";
    QTest::newRow("font a device") << "FONTASY.TTF"
                                   << "a device";
    QTest::newRow("template a named pipe") << "templates/b.json"
                                           << "a named pipe";
    QTest::newRow("template a link") << "templates/b.json"
                                     << "a link";
}

// A named pipe, a device or a link beside the program where the carry reads
// is never waited on or followed: the start goes on, carries the rest, and
// names what it did not carry.
void TestEarlierData::carriedFileThatIsNoFileIsNamed() {
    QFETCH(QString, file);
    QFETCH(QString, kind);
    makeEarlierData();
    changeTemplateBeside("c");
    writeFile(inEarlier(QStringLiteral("FONTASY.TTF")), "fontasy");
    writeFile(inEarlier(QStringLiteral("preeti.ttf")), "preeti");
    const QString path = inEarlier(file);
    QVERIFY(QFile::remove(path) || !QFileInfo::exists(path));
    const QByteArray native = QFile::encodeName(path);
    if (kind == QLatin1String("a named pipe")) {
        QVERIFY(::mkfifo(native.constData(), 0644) == 0);
    } else if (kind == QLatin1String("a link")) {
        writeFile(m_root.filePath(QStringLiteral("elsewhere/b.json")), "not the office's");
        QVERIFY(QFile::link(m_root.filePath(QStringLiteral("elsewhere/b.json")), path));
    } else if (::mknod(native.constData(), S_IFCHR | 0644, makedev(1, 3)) != 0) {
        QSKIP("this user may not make a device");
    }

    const QStringList told = start();
    checkMoved();
    QVERIFY2(told.filter(QStringLiteral("The file '%1' beside the program is not carried into "
                                        "the data folder: it is %2")
                             .arg(path, kind))
                     .size() == 1,
             qPrintable(joined(told)));
    QVERIFY(!QFileInfo::exists(inData(file)));
    QCOMPARE(bytesOf(inData(QStringLiteral("templates/c.json"))), "c office");
    for (const QString& font : {QStringLiteral("FONTASY.TTF"), QStringLiteral("preeti.ttf")})
        if (!file.endsWith(font))
            QVERIFY(QFileInfo::exists(inData(font)));
}

void TestEarlierData::refusedStartTellsEachFileOnce_data() {
    QTest::addColumn<bool>("wrongPassword"); // else the disk fills at the font
    QTest::newRow("wrong password") << true;
    QTest::newRow("full disk") << false;
}

// A start refused for a wrong database password carries nothing; one refused
// after it carried a template (the disk full at a font) recorded it. Either
// way the next start tells once that the template was copied, and never that
// the data folder had its own.
void TestEarlierData::refusedStartTellsEachFileOnce() {
    QFETCH(bool, wrongPassword);
    makeEarlierData(wrongPassword ? QByteArray("[Database]\nPassword=wrong\n") : kPasswordLine);
    changeTemplateBeside("b");
    writeFile(inEarlier(QStringLiteral("FONTASY.TTF")), "fontasy");
    if (!wrongPassword)
        DataFolder::setFault([](DataFolder::Step step, const QString& path) {
            return step == DataFolder::Step::Write && path.contains(QLatin1String("FONTASY"))
                       ? ENOSPC
                       : 0;
        });
    const QString refusal = joined(start());
    DataFolder::setFault(nullptr);
    QVERIFY2(refusal.startsWith(QLatin1String("failed: ")), qPrintable(refusal));
    QVERIFY(QFileInfo::exists(inEarlier(kDb)));
    if (wrongPassword) {
        QVERIFY2(refusal.contains(QLatin1String("Not a valid password")), qPrintable(refusal));
        QCOMPARE(QDir(data()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Tolvanemark.lock")});
        writeFile(inEarlier(kConf), kPasswordLine);
    } else {
        QCOMPARE(bytesOf(inData(QStringLiteral("templates/b.json"))), "b office");
    }

    const QStringList told = start();
    checkMoved();
    QCOMPARE(told.filter(QLatin1String("'b.json'")).size(), 1);
    QVERIFY2(told.filter(QLatin1String("'b.json'")).first().contains(QLatin1String("was copied")),
             qPrintable(joined(told)));
    QVERIFY2(!joined(told).contains(QLatin1String("has its own")), qPrintable(joined(told)));
    QCOMPARE(told.filter(QLatin1String("'FONTASY.TTF'")).size(), 1);
    QCOMPARE(bytesOf(inData(QStringLiteral("FONTASY.TTF"))), "fontasy");
    QCOMPARE(start(), QStringList());
}

// A start refused for a full disk after it copied one font: the next start
// tells that font as copied with the other, once.
void TestEarlierData::fontCopiedByARefusedStartIsTold() {
    makeEarlierData();
    writeFile(inEarlier(QStringLiteral("preeti.ttf")), "preeti");
    writeFile(inEarlier(QStringLiteral("FONTASY.TTF")), "fontasy");
    DataFolder::setFault([](DataFolder::Step step, const QString& path) {
        return step == DataFolder::Step::Write && path.contains(QLatin1String("FONTASY")) ? ENOSPC
                                                                                          : 0;
    });
    const QString refusal = joined(start());
    DataFolder::setFault(nullptr);
    QVERIFY2(refusal.startsWith(QLatin1String("failed: ")), qPrintable(refusal));
    QCOMPARE(bytesOf(inData(QStringLiteral("preeti.ttf"))), "preeti");

    const QStringList told = start();
    checkMoved();
    const QStringList fonts = told.filter(QLatin1String("copied from the program's folder"));
    QCOMPARE(fonts.size(), 1);
    QVERIFY2(fonts.first().startsWith(QLatin1String("The fonts 'preeti.ttf', 'FONTASY.TTF' were "
                                                    "copied")),
             qPrintable(fonts.first()));
    QCOMPARE(start(), QStringList());
}

// An office changed bankbhuktani.json beside the program, and the update
// carried it into the data folder. Removing it from there, as the README and
// the build say, brings the program's own heading back, not the changed file
// the build left beside the program, nor one changed there later.
void TestEarlierData::wayBackLeadsToTheProgramsTemplate() {
    makeEarlierData();
    changeBankListBeside("Our Bank List");
    const QString name = QStringLiteral("bankbhuktani.json");
    QCOMPARE(bankListHeading(), QStringLiteral("Our Bank List"));

    QCOMPARE(start().filter(QStringLiteral("'%1'").arg(name)).size(), 1);
    checkMoved();
    QCOMPARE(WorkbookTemplate::fileFor(name), inData(QStringLiteral("templates/") + name));
    QCOMPARE(bankListHeading(), QStringLiteral("Our Bank List"));

    QVERIFY(QFile::remove(inData(QStringLiteral("templates/") + name)));
    QCOMPARE(bankListHeading(), QStringLiteral("Bank Payment List"));

    changeBankListBeside("Changed Beside Later");
    QCOMPARE(start(), QStringList());
    QCOMPARE(bankListHeading(), QStringLiteral("Bank Payment List"));
}

void TestEarlierData::wayBackForEveryOffice_data() {
    // Which version moved the office's data into the data folder, as it left
    // the folders: "changed copied" (the changed templates, nothing recorded,
    // as 8e842c5), "all copied" (every template, nothing recorded, as
    // ce1ab1d), "recorded" (the changed ones and the digest of each, as
    // 6b5e4d3), "elsewhere" (into another data folder), "" (no move).
    QTest::addColumn<QString>("movedBy");
    // The heading of bankbhuktani.json changed beside the program, and
    // whether that was after the move (else before it).
    QTest::addColumn<QByteArray>("beside");
    QTest::addColumn<bool>("changedAfterTheMove");
    // The heading of the data folder's copy when this version starts; none:
    // the office removed it under the earlier version.
    QTest::addColumn<QByteArray>("copy");
    QTest::addColumn<QString>("shownBefore"); // once this version started
    QTest::addColumn<QString>("shownAfter");  // once the copy is removed

    const QByteArray none;
    const QString program = QStringLiteral("Bank Payment List");
    QTest::newRow("changed copied, copy edited there")
        << "changed copied" << QByteArray("Old Office") << false << QByteArray("Edited Copy")
        << "Edited Copy" << program;
    QTest::newRow("changed copied, copy as moved")
        << "changed copied" << QByteArray("Old Office") << false << QByteArray("Old Office")
        << "Old Office" << program;
    QTest::newRow("changed copied, copy removed under the earlier version")
        << "changed copied" << QByteArray("Old Office") << false << none << program << program;
    QTest::newRow("all copied, copy edited there")
        << "all copied" << QByteArray("Old Office") << false << QByteArray("Edited Copy")
        << "Edited Copy" << program;
    QTest::newRow("all copied, copy removed under the earlier version")
        << "all copied" << QByteArray("Old Office") << false << none << program << program;
    QTest::newRow("changed beside the program again while the copy stood")
        << "changed copied" << QByteArray("Changed Beside Later") << true
        << QByteArray("Old Office") << "Old Office" << program;
    QTest::newRow("recorded, changed beside the program again, copy removed")
        << "recorded" << QByteArray("Changed Beside Later") << true << none << program << program;
    QTest::newRow("no move, the office's own copy")
        << "" << QByteArray("Changed Beside") << false << QByteArray("Own Copy") << "Own Copy"
        << program;
    // The data folder never held it: the change beside the program is used.
    QTest::newRow("changed beside the program after the move, never held")
        << "changed copied" << QByteArray("Changed Beside Later") << true << none
        << "Changed Beside Later"
        << "Changed Beside Later";
    QTest::newRow("moved into another data folder")
        << "elsewhere" << QByteArray("Old Office") << false << none << "Old Office"
        << "Old Office";
}

// Once the data folder has held its own copy of a template, removing it
// gives the program's own version, never the changed file beside the
// program, whichever version moved the data and whatever the office did
// since: the folders as each earlier version left them, then this version's
// start. The data folder keeps the record: a later start finds the
// program's version still.
void TestEarlierData::wayBackForEveryOffice() {
    QFETCH(QString, movedBy);
    QFETCH(QByteArray, beside);
    QFETCH(bool, changedAfterTheMove);
    QFETCH(QByteArray, copy);
    QFETCH(QString, shownBefore);
    QFETCH(QString, shownAfter);
    QDir().mkpath(data());
    QVERIFY(QFile::copy(m_template.filePath(kDb), inData(kDb)));
    writeFile(inData(kConf), kPasswordLine);
    changeBankListBeside(beside);
    const QString changed = inEarlier(QStringLiteral("templates/bankbhuktani.json"));
    if (!movedBy.isEmpty()) {
        const QString note = inEarlier(QLatin1String(EarlierData::MoveNote));
        const QString to = movedBy == QLatin1String("elsewhere")
                               ? m_root.filePath(QStringLiteral("elsewhere"))
                               : data();
        writeFile(note, QFile::encodeName(to) + "\nThe office's database...\n");
        const QDateTime at = QDateTime::currentDateTime().addDays(-1);
        setModified(note, at);
        setModified(changed, at.addSecs(changedAfterTheMove ? 3600 : -3600));
    }
    if (movedBy == QLatin1String("all copied")) {
        // The program's own version of another template.
        const QString record =
            inEarlier(QStringLiteral("templates/") + QLatin1String(EarlierData::TemplateRecord));
        writeFile(record, bytesOf(record) + sha(headed("Receipt")) + "  salarynew.json\n");
        writeFile(inEarlier(QStringLiteral("templates/salarynew.json")), headed("Receipt"));
        writeFile(inData(QStringLiteral("templates/salarynew.json")), headed("Receipt"));
    }
    if (movedBy == QLatin1String("recorded"))
        writeFile(inData(QLatin1String(WorkbookTemplate::HeldRecord)),
                  sha(headed("Old Office")) + "  bankbhuktani.json\n");
    const QString own = inData(QStringLiteral("templates/bankbhuktani.json"));
    if (!copy.isNull())
        writeFile(own, headed(copy));

    QCOMPARE(start(), QStringList());
    QCOMPARE(bankListHeading(), shownBefore);
    if (!copy.isNull())
        QVERIFY(QFile::remove(own));
    QCOMPARE(bankListHeading(), shownAfter);
    QCOMPARE(start(), QStringList());
    QCOMPARE(bankListHeading(), shownAfter);
    QVERIFY(WorkbookTemplate::heldIn(data()).count(QStringLiteral("bankbhuktani.json")) <= 1);
    if (movedBy == QLatin1String("all copied"))
        QCOMPARE(WorkbookTemplate::fileFor(QStringLiteral("salarynew")),
                 inEarlier(QStringLiteral("templates/salarynew.json")));
}

void TestEarlierData::partlyWrittenFilesAreMadeNew_data() {
    QTest::addColumn<QString>("planted");
    QTest::newRow("links") << "link";
    QTest::newRow("second names") << "second name";
    // Between the start's look at the passing name and its making the file there.
    QTest::newRow("second names put there as the file is made") << "second name meanwhile";
}

// A link, or a second name of a file elsewhere, put at the name where the
// start writes a file before it has its own name, is removed and never
// written through: the file it leads to stays as it was, and the start
// writes its own. One put there as the start makes the file fails that
// start's write; a later start writes it.
void TestEarlierData::partlyWrittenFilesAreMadeNew() {
    QFETCH(QString, planted);
    makeEverythingToWrite();
    const QStringList parts{
        inData(kConf + QStringLiteral(".part")),
        inData(QStringLiteral(".Tolvanemark-carried.part")),
        inData(QStringLiteral(".Tolvanemark-moved.part")),
        inData(QStringLiteral("templates/b.json.part")),
        inData(QStringLiteral("preeti.ttf.part")),
        inEarlier(QLatin1String(EarlierData::MoveNote) + QStringLiteral(".part"))};
    QStringList victims;
    static QMap<QString, QString> meanwhile;
    meanwhile.clear();
    for (const QString& part : parts) {
        const QString victim =
            m_root.filePath(QStringLiteral("outside/") + QFileInfo(part).fileName());
        writeFile(victim, "another user's file");
        victims << victim;
        if (planted == QLatin1String("second name meanwhile"))
            meanwhile.insert(part, victim);
        else
            QVERIFY(planted == QLatin1String("second name")
                        ? ::link(QFile::encodeName(victim).constData(),
                                 QFile::encodeName(part).constData()) == 0
                        : QFile::link(victim, part));
    }

    QStringList told;
    if (meanwhile.isEmpty()) {
        told = start();
    } else {
        DataFolder::setFault([](DataFolder::Step step, const QString& path) {
            if (step == DataFolder::Step::Open && meanwhile.contains(path))
                ::link(QFile::encodeName(meanwhile.take(path)).constData(),
                       QFile::encodeName(path).constData());
            return 0;
        });
        for (qsizetype run = 0; run <= parts.size(); ++run)
            told += start();
        DataFolder::setFault(nullptr);
        QVERIFY(meanwhile.isEmpty());
        told += start();
    }
    checkMoved();
    for (const QString& victim : victims)
        QCOMPARE(bytesOf(victim), QByteArray("another user's file"));
    for (const QString& part : parts)
        QVERIFY2(!QFileInfo::exists(part) && !QFileInfo(part).isSymLink(), qPrintable(part));
    QCOMPARE(Settings::valueIn(inData(kConf), Settings::DatabasePassword), kPassword);
    QCOMPARE(bytesOf(inData(QStringLiteral("templates/b.json"))), "b office");
    QCOMPARE(bytesOf(inData(QStringLiteral("preeti.ttf"))), "preeti");
    QCOMPARE(bytesOf(inEarlier(QLatin1String(EarlierData::MoveNote))).split('\n').first(),
             QFile::encodeName(data()));
    QVERIFY2(told.filter(QLatin1String("'preeti.ttf'")).size() == 1, qPrintable(joined(told)));
}

void TestEarlierData::folderAtAPartlyWrittenFileIsNamed_data() {
    QTest::addColumn<QString>("file"); // in the data folder, or build/ beside the program
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("empty"); // else the folder holds a file
    const struct {
        const char* name;
        QString file;
        bool refused;
    } files[] = {
        {"the new database", kDb, true},
        {"the settings file", kConf, true},
        {"the record of the carry", ".Tolvanemark-carried", true},
        {"a template", "templates/b.json", true},
        {"a font", "preeti.ttf", true},
        {"the record of the move's end", ".Tolvanemark-moved", false},
        {"the note beside the program", "build/" + QLatin1String(EarlierData::MoveNote), true},
    };
    for (const auto& f : files) {
        QTest::addRow("%s, a folder holding a file", f.name) << f.file << f.refused << false;
        QTest::addRow("%s, an empty folder", f.name) << f.file << f.refused << true;
    }
}

// A folder at the name where the start writes a file whole before giving it
// its name is not removed (it may hold what the office keeps), nor is an
// empty one: the start names it, and what it is, and the folder stays as it
// was.
void TestEarlierData::folderAtAPartlyWrittenFileIsNamed() {
    QFETCH(QString, file);
    QFETCH(bool, refused);
    QFETCH(bool, empty);
    if (file != kDb) {
        makeEverythingToWrite();
    }
    const QString written =
        file.startsWith(QLatin1String("build/")) ? inEarlier(file.mid(6)) : inData(file);
    const QString part = written + QStringLiteral(".part");
    if (empty)
        QVERIFY(QDir().mkpath(part));
    else
        writeFile(part + QStringLiteral("/kept"), "kept");

    const QString told = joined(start());
    QVERIFY2(told.contains(QStringLiteral("'%1', where the program writes '%2' whole before "
                                          "giving it its name, is a folder, which the program "
                                          "does not remove")
                               .arg(part, written)),
             qPrintable(told));
    QCOMPARE(told.startsWith(QLatin1String("failed: ")), refused);
    if (empty)
        QVERIFY(QDir(part).isEmpty());
    else
        QCOMPARE(bytesOf(part + QStringLiteral("/kept")), QByteArray("kept"));
    if (file == kDb)
        QVERIFY(!QFileInfo::exists(inData(kDb)));
    else if (refused)
        QVERIFY(QFileInfo::exists(inEarlier(kDb)));
    else
        checkMoved();
}

void TestEarlierData::dataFolderLinkIsNotWrittenThrough_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("told");
    QTest::newRow("templates") << "templates"
                               << "The template changed beside the program ('b.json') was not "
                                  "copied into the data folder: its templates folder '%1' is "
                                  "a link, not a folder";
    QTest::newRow("backups") << "BackupData"
                             << "The data folder's backups folder '%1' is a link, not a folder";
}

// A link at the data folder's templates or backups folder leads out of it:
// nothing is written through it. The start goes on, names the link, and
// what it would have put there stays beside the program.
void TestEarlierData::dataFolderLinkIsNotWrittenThrough() {
    QFETCH(QString, folder);
    QFETCH(QString, told);
    makeEarlierData();
    changeTemplateBeside("b");
    writeFile(inEarlier(QStringLiteral("BackupData/TolvanemarkDb01022024_101010.db")), "backup");
    const QString elsewhere = m_root.filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(QDir().mkpath(data()));
    QVERIFY(QFile::link(elsewhere, inData(folder)));
    const QMap<QString, QByteArray> beside = filesUnder(inEarlier(folder));

    const QStringList said = start();
    checkMoved();
    QCOMPARE(filesUnder(elsewhere), (QMap<QString, QByteArray>()));
    QVERIFY(QFileInfo(inData(folder)).isSymLink());
    QCOMPARE(filesUnder(inEarlier(folder)), beside);
    const QString text = told.contains(QLatin1String("%1")) ? told.arg(inData(folder)) : told;
    QVERIFY2(said.filter(text).size() == 1 &&
                 said.filter(text).first().contains(QLatin1String("does not write through")),
             qPrintable(joined(said)));
}

QTEST_GUILESS_MAIN(TestEarlierData)
#include "tst_earlierdata.moc"
