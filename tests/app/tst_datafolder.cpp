// Where the office's data lives, and how it gets there on the first start: the
// shipped database into an empty data folder, or the earlier version's data
// moved from beside the program; an existing database is never replaced. A
// move that fails or is cut short loses nothing, and the next start finishes it.
#include "FileSizeLimit.h"
#include "LeftLock.h"
#include "PipeWatch.h"
#include "TestEnv.h"
#include "TestFiles.h"

#include "app/StartBeforeDatabase.h"
#include "platform/Db.h"
#include "platform/FileSystem.h"
#include "platform/InstanceLock.h"
#include "platform/Paths.h"
#include "platform/ProgramError.h"
#include "platform/Settings.h"
#include "store/DataFolder.h"
#include "store/EarlierData.h"
#include "store/Schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// The files the system was really asked to put on disk, while recording:
// every fsync of the process passes here.
namespace {
bool g_recordSyncs = false;
QStringList g_synced;
} // namespace

extern "C" int fsync(int fd) {
    if (g_recordSyncs) {
        char target[4096];
        const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
        const ssize_t size = ::readlink(link.constData(), target, sizeof target);
        if (size > 0)
            g_synced << QFile::decodeName(QByteArray(target, int(size)));
    }
    return int(::syscall(SYS_fsync, fd));
}

namespace {

const QString kDb = QStringLiteral("Tolvanemarkdb.db");
const QString kConf = QStringLiteral("Tolvanemark.conf");
const QString kBackups = QStringLiteral("BackupData");
const QString kStaging = QStringLiteral(".Tolvanemark-moving");
// The office's own database password, not the program's default.
const QString kPassword = QStringLiteral("Office'Key 9");
const QByteArray kConfBytes =
    "[Database]\nPassword=\"Office'Key 9\"\n[Workbooks]\nExportsFolder=/x\n";
// Enough staff that the database is copied in several writes.
constexpr int kStaff = 2000;
const QStringList kBackupNames{QStringLiteral("TolvanemarkDb01022024_101010.db"),
                               QStringLiteral("TolvanemarkDb03042024_111111.db")};

QByteArray digest(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Every file under dir, by its path there, with its digest.
QMap<QString, QByteArray> filesUnder(const QString& dir) {
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        files.insert(QDir(dir).relativeFilePath(f), digest(f));
    }
    return files;
}

// With the sticky bit, of the file itself (not what a link points to).
int fullModeOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return int(st.st_mode & 07777);
}

// A database as an office leaves it: a user and its staff.
void makeOfficeDatabase(const QString& path, const QString& password, const QString& user) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    Schema::makeShippedDatabase(path, password);
    auto db = Db::open(path, password);
    db->execute(QStringLiteral("INSERT INTO tbl_User (UserName, UserPassword) VALUES (?, ?)"),
                {user, QStringLiteral("pw")});
    db->begin();
    for (int id = 1; id <= kStaff; ++id)
        db->execute(QStringLiteral("INSERT INTO tbl_StaffInformation (nId, tName) VALUES (?, ?)"),
                    {id, QStringLiteral("Staff %1").arg(id)});
    db->commit();
}

QString userOf(const QString& path, const QString& password) {
    auto db = Db::open(path, password);
    return db->scalar(QStringLiteral("SELECT UserName FROM tbl_User")).toString();
}

QStringList staffOf(const QString& path, const QString& password) {
    auto db = Db::open(path, password);
    QStringList rows;
    ResultSet rs =
        db->query(QStringLiteral("SELECT nId, tName FROM tbl_StaffInformation ORDER BY nId"));
    for (; !rs.eof(); rs.next())
        rows << rs.text(0) + QLatin1Char(' ') + rs.text(1);
    return rows;
}

// The fault seam's state: steps counted, and the one that fails or is recorded.
// With copy, the data folder is taken to be on another disk: no file can be
// given a second name there, so each is copied.
struct {
    bool copy = false;
    int steps = 0;
    int failAt = 0;
    int error = 0;
    int databaseWrites = 0;
    QStringList record;
    // A step (its name and path) and the error it fails with.
    QMap<QString, int> failing;
    // Put under this name just before the move gives it.
    QString takeName;
    QString stagingMode;
    QString earlierStarted;
} g_seam;

QString stepName(DataFolder::Step step, const QString& path) {
    static const char* names[] = {"make",         "copy",   "write",  "sync", "seal",
                                  "rename",       "remove", "link",   "read", "lock",
                                  "plain rename", "mode",   "create", "open"};
    return QLatin1String(names[int(step)]) + QLatin1Char(' ') + path;
}

int onAnotherDisk(DataFolder::Step step) {
    return g_seam.copy && step == DataFolder::Step::Link ? EXDEV : 0;
}

int failAtStep(DataFolder::Step step, const QString& path) {
    if (++g_seam.steps != g_seam.failAt)
        return onAnotherDisk(step);
    g_seam.record << stepName(step, path);
    return g_seam.error;
}

// The disk fills up in the middle of the database's copy.
int fullDuringTheDatabase(DataFolder::Step step, const QString& path) {
    if (step == DataFolder::Step::Link)
        return EXDEV;
    if (step == DataFolder::Step::Write && path.endsWith(kDb) && ++g_seam.databaseWrites == 2)
        return ENOSPC;
    return 0;
}

int readOnlyDisk(DataFolder::Step step, const QString&) {
    return step == DataFolder::Step::Copy || step == DataFolder::Step::Link ? EROFS : 0;
}

int anotherDisk(DataFolder::Step step, const QString&) {
    return step == DataFolder::Step::Link ? EXDEV : 0;
}

int recordSteps(DataFolder::Step step, const QString& path) {
    g_seam.record << stepName(step, path);
    return onAnotherDisk(step);
}

// Named steps fail; the others are recorded.
int failNamedSteps(DataFolder::Step step, const QString& path) {
    const QString name = stepName(step, path);
    g_seam.record << name;
    return g_seam.failing.value(name, onAnotherDisk(step));
}

// What befalls the settings file while the start reads it: another file put
// at its name once it is open, a named pipe put there as it is opened, a
// read that fails.
struct {
    QString file;
    QString meanwhile;
    QString other; // the file put at its name
} g_settings;

int settingsMeanwhile(DataFolder::Step step, const QString& path) {
    if (path != g_settings.file)
        return 0;
    const QByteArray name = QFile::encodeName(path);
    if (step == DataFolder::Step::Read && g_settings.meanwhile == QLatin1String("replaced")) {
        ::rename(QFile::encodeName(g_settings.other).constData(), name.constData());
    } else if (step == DataFolder::Step::Open && g_settings.meanwhile == QLatin1String("pipe")) {
        ::unlink(name.constData());
        ::mkfifo(name.constData(), 0600);
    } else if (step == DataFolder::Step::Read && g_settings.meanwhile == QLatin1String("fails")) {
        return EIO;
    }
    return 0;
}

// Both at the same time, to the nanosecond.
void sameTimes(const QString& file) {
    const timespec times[2] = {{1700000000, 123456789}, {1700000000, 123456789}};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0) == 0);
}

} // namespace

class TestDataFolder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void dataFolderIsNamed_data();
    void dataFolderIsNamed();
    void optionWithoutFolderIsRefused();
    void firstStartCopiesTheShippedDatabase();
    void shippedDatabaseThatCannotBeReadIsNamed();
    void dataFolderThatCannotBeMadeIsNamed();
    void dataFolderLinkThatLeadsNowhere_data();
    void dataFolderLinkThatLeadsNowhere();
    void startsAtOnceOnALinkToNoFolder();
    void existingDatabaseIsNeverReplaced_data();
    void existingDatabaseIsNeverReplaced();
    void earlierDataIsCarriedOverOnce();
    void earlierDatabaseThatDoesNotOpenIsLeft();
    void moveWithoutRoomLeavesTheEarlierFiles_data();
    void moveWithoutRoomLeavesTheEarlierFiles();
    void moveKilledAtEachStepIsFinished_data();
    void moveKilledAtEachStepIsFinished();
    void moveFailedAtEachStepIsFinished_data();
    void moveFailedAtEachStepIsFinished();
    void moveNamesTheDatabaseLastAndRemovesOnlyThen_data();
    void moveNamesTheDatabaseLastAndRemovesOnlyThen();
    void settingsInTheDataFolderAreKept_data();
    void settingsInTheDataFolderAreKept();
    void earlierVersionRunningStopsTheMove();
    void lockIsTakenBeforeAnyMove();
    void startTightensOnlyTheProgramsFolder_data();
    void startTightensOnlyTheProgramsFolder();
    void linksAreNeverFollowed();
    void refusedStartStillTightens_data();
    void refusedStartStillTightens();
    void nameTakenKeepsBothAndNamesThem_data();
    void nameTakenKeepsBothAndNamesThem();
    void laterFilesAtEarlierPathsAreKept_data();
    void laterFilesAtEarlierPathsAreKept();
    void foreignStagingOrRecordRemovesNothing_data();
    void foreignStagingOrRecordRemovesNothing();
    void lineBreakInABackupNameIsOneName();
    void earlierVersionIsHeldOffDuringTheMove();
    void earlierVersionRunningStopsFinishingAMove();
    void moveSyncsBeforeItRelies_data();
    void moveSyncsBeforeItRelies();
    void interruptedAndShortWritesCopyWhole();
    void takeBackThatFailsIsTold();
    void backupTheDataFolderHasStaysBeside();
    void newFoldersAreOwnerOnly();
    void moveMessages_data();
    void moveMessages();
    void unreadableBackupIsNamed();
    void sameDiskMoveNeedsNoRoom();
    void killedAfterNamingStillTellsWhere();
    void readOnlyProgramFolderSaysOneThing();
    void earlierFileThatIsNoFileStopsTheMove_data();
    void earlierFileThatIsNoFileStopsTheMove();
    void earlierLockThatIsNoFileStopsTheMove_data();
    void earlierLockThatIsNoFileStopsTheMove();
    void fileSystemWithoutSecondNames_data();
    void fileSystemWithoutSecondNames();
    void linkInTheMiddleOfAnEarlierPathIsNotFollowed();
    void backupsThatAreNoFilesStayAndAreNamed_data();
    void backupsThatAreNoFilesStayAndAreNamed();
    void secondStartDuringAMoveIsToldTheProgramMoves();
    void killedOnceTheRecordIsGoneStillTellsWhere();
    void everyCopyReachesTheDisk_data();
    void everyCopyReachesTheDisk();
    void dataFolderReachedThroughALink_data();
    void dataFolderReachedThroughALink();
    void programsFolderUnderAnotherNameIsItsOwn_data();
    void programsFolderUnderAnotherNameIsItsOwn();
    void moveIsToldUntilAStartShowedIt();
    void sameInodeOnAnotherDiskIsAnotherFolder();
    void settingsFileIsReadAsItself_data();
    void settingsFileIsReadAsItself();

private:
    QString data() const { return m_root.filePath(QStringLiteral("data/Tolvanemark")); }
    QString earlier() const { return m_root.filePath(QStringLiteral("build")); }
    QString shipped() const { return m_root.filePath(QStringLiteral("build/shipped/") + kDb); }
    QString inData(const QString& name) const { return QDir(data()).filePath(name); }
    QString inEarlier(const QString& name) const { return QDir(earlier()).filePath(name); }

    QStringList start() { return start(data()); }
    QStringList start(const QString& dataDir);
    // A start that ends before it shows what it found (its database does not
    // open, it is killed).
    QStringList startUntold(const QString& dataDir);
    // An earlier version's data beside the program: the office's database
    // (with its own password), its settings and two backups, readable by all.
    void makeEarlierData();
    QStringList officeNamesInData() const;
    // The earlier files, byte for byte, and no trace of the move.
    void checkNothingMoved(const QMap<QString, QByteArray>& earlierBefore);
    // Every staff row, the settings and every backup in the data folder, owner
    // only, and nothing left beside the program.
    void checkMoved(const QMap<QString, QByteArray>& earlierBefore);
    QString starter(const char* name) const;
    void holdLock(QProcess& copy, const QString& lockFile);
    int stepOf(const QString& step);
    void killAt(int step);
    // The description of the failure the start throws, or empty text.
    QString refusalOfStart();

    QTemporaryDir m_root;
    QTemporaryDir m_template;
};

void TestDataFolder::initTestCase() {
    QVERIFY(m_template.isValid());
    makeOfficeDatabase(m_template.filePath(kDb), kPassword, QStringLiteral("ram"));
    QVERIFY(QFileInfo(m_template.filePath(kDb)).size() > 2 * 65536);
    Schema::makeShippedDatabase(m_template.filePath(QStringLiteral("shipped.db")),
                                QLatin1String(Settings::DatabasePasswordDefault));
}

void TestDataFolder::init() {
    // The build runs the suite in parts (TM_TEST_PART=i/n), each taking
    // every n-th test row: the rows of the longest tests fall apart.
    // A test that calls init() itself stays in its row.
    static int row = -1;
    static QByteArray last;
    const QByteArray now = QByteArray(QTest::currentTestFunction()) + '/' +
                           QByteArray(QTest::currentDataTag() ? QTest::currentDataTag() : "");
    if (now != last) {
        last = now;
        ++row;
    }
    const QStringList part = qEnvironmentVariable("TM_TEST_PART").split(u'/');
    if (part.size() == 2 && row % part.at(1).toInt() != part.at(0).toInt() - 1)
        QSKIP("run by another part of the suite");
    QVERIFY(m_root.isValid());
    QDir(m_root.path()).removeRecursively();
    QDir().mkpath(m_root.path());
    Paths::setDataDir(data());
    Settings::reload();
    QDir().mkpath(QFileInfo(shipped()).absolutePath());
    QVERIFY(QFile::copy(m_template.filePath(QStringLiteral("shipped.db")), shipped()));
    g_seam = {};
}

void TestDataFolder::cleanup() {
    DataFolder::setFault(nullptr);
    InstanceLock::release();
    Paths::setDataDir(QString());
    Settings::reload();
}

QStringList TestDataFolder::start(const QString& dataDir) {
    QStringList told = startUntold(dataDir);
    // Shown, as the login's start shows it.
    if (!told.join(u' ').contains(QLatin1String("lock refused")))
        StartBeforeDatabase::shown(dataDir);
    return told;
}

QStringList TestDataFolder::startUntold(const QString& dataDir) {
    QStringList told;
    const InstanceLock::Result lock =
        StartBeforeDatabase::dataFolder(dataDir, earlier(), shipped(), &told);
    if (lock != InstanceLock::Result::Acquired)
        told << QStringLiteral("lock refused: %1").arg(int(lock));
    return told;
}

void TestDataFolder::makeEarlierData() {
    QDir().mkpath(earlier());
    QVERIFY(QFile::copy(m_template.filePath(kDb), inEarlier(kDb)));
    writeFile(inEarlier(kConf), kConfBytes);
    for (const QString& name : kBackupNames)
        writeFile(inEarlier(kBackups + QLatin1Char('/') + name), "backup " + name.toUtf8());
    for (const QString& f : {kDb, kConf, kBackups + QLatin1Char('/') + kBackupNames.at(0)})
        QFile::setPermissions(inEarlier(f), QFileDevice::Permissions(0x6644));
}

QStringList TestDataFolder::officeNamesInData() const {
    QStringList there;
    for (const QString& name : {kDb, kConf, kBackups, kStaging})
        if (QFileInfo::exists(inData(name)))
            there << name;
    return there;
}

void TestDataFolder::checkNothingMoved(const QMap<QString, QByteArray>& earlierBefore) {
    QCOMPARE(filesUnder(earlier()), earlierBefore);
    QCOMPARE(officeNamesInData().join(u' '), QString());
}

void TestDataFolder::checkMoved(const QMap<QString, QByteArray>& earlierBefore) {
    QCOMPARE(officeNamesInData(), (QStringList{kDb, kConf, kBackups}));
    // Byte for byte: every staff row, and everything else the database holds.
    QCOMPARE(digest(inData(kDb)), earlierBefore.value(kDb));
    QCOMPARE(digest(inData(kConf)), earlierBefore.value(kConf));
    for (const QString& name : kBackupNames) {
        const QString backup = kBackups + QLatin1Char('/') + name;
        QCOMPARE(digest(inData(backup)), earlierBefore.value(backup));
        QCOMPARE(modeOf(inData(backup)), 0600);
    }
    QCOMPARE(modeOf(data()), 0700);
    QCOMPARE(modeOf(inData(kDb)), 0600);
    QCOMPARE(modeOf(inData(kConf)), 0600);
    QCOMPARE(modeOf(inData(kBackups)), 0700);
    // Only the shipped database, a file of the program, stays beside it, with
    // the note naming where the data went.
    QStringList beside = filesUnder(earlier()).keys();
    beside.removeOne(QLatin1String(EarlierData::MoveNote));
    QCOMPARE(beside, QStringList{QStringLiteral("shipped/") + kDb});
    QCOMPARE(Settings::databasePassword(), kPassword);
}

QString TestDataFolder::starter(const char* name) const {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(name));
}

// Another running copy, holding the lock file until its input closes.
void TestDataFolder::holdLock(QProcess& copy, const QString& lockFile) {
    QByteArray said;
    QVERIFY2(::holdLock(copy, lockFile, &said), said.constData());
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
    Paths::setDataDir(QString());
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
    const QStringList found{Paths::dataDir(), Paths::databaseFile(), Paths::settingsFile(),
                            Paths::backupDir()};
    qputenv(Paths::DataDirVariable, oldVariable);
    const QString dir = root + expected;
    QCOMPARE(found, (QStringList{dir, dir + QLatin1Char('/') + kDb, dir + QLatin1Char('/') + kConf,
                                 dir + QLatin1Char('/') + kBackups}));
}

void TestDataFolder::optionWithoutFolderIsRefused() {
    QString error;
    QVERIFY(!Paths::useDataDirOption({QStringLiteral("--data-dir")}, &error));
    QVERIFY2(error.contains(QLatin1String("--data-dir")), qPrintable(error));
    QVERIFY(!Paths::useDataDirOption({QStringLiteral("--data-dir=")}, &error));
    QCOMPARE(Paths::dataDir(), data());
}

// The start that makes a new, empty database says so once, naming the folder
// and how to name another: an office whose data lives elsewhere learns it at
// once, not at a refused login.
void TestDataFolder::firstStartCopiesTheShippedDatabase() {
    const QStringList told = start();
    QCOMPARE(told.size(), 1);
    for (const QString& named :
         QStringList{QStringLiteral("'%1'").arg(data()), QStringLiteral("--data-dir"),
                     QLatin1String(Paths::DataDirVariable)})
        QVERIFY2(told.at(0).contains(named), qPrintable(told.at(0)));
    const QString copy = inData(kDb);
    QCOMPARE(digest(copy), digest(shipped()));
    QCOMPARE(modeOf(copy), 0600);
    QCOMPARE(modeOf(data()), 0700);
    QVERIFY(Db::open(copy, Settings::databasePassword()));
    QVERIFY(!QFileInfo::exists(copy + QStringLiteral(".part")));
    QCOMPARE(start(), QStringList());
}

// A user who may not read the shipped empty database (the build's owner
// keeps it to itself) is told that file, not the data folder's database.
void TestDataFolder::shippedDatabaseThatCannotBeReadIsNamed() {
    DataFolder::setFault([](DataFolder::Step step, const QString& path) {
        return step == DataFolder::Step::Read && path.endsWith(QLatin1String("shipped/") + kDb)
                   ? EACCES
                   : 0;
    });
    const QString refusal = refusalOfStart();
    DataFolder::setFault(nullptr);
    QVERIFY2(refusal.startsWith(QStringLiteral("The new database '%1' cannot be made in the data "
                                               "folder: the shipped empty database '%2' cannot "
                                               "be read, because this user may not read it")
                                    .arg(inData(kDb), shipped())),
             qPrintable(refusal));
    QVERIFY(!QFileInfo::exists(inData(kDb)));
    QVERIFY(!QFileInfo::exists(inData(kDb) + QStringLiteral(".part")));
}

void TestDataFolder::dataFolderThatCannotBeMadeIsNamed() {
    writeFile(m_root.filePath(QStringLiteral("afile")), "x");
    makeEarlierData();
    const QMap<QString, QByteArray> before = filesUnder(earlier());
    const struct {
        QString folder;
        QString cause;
    } cases[] = {
        {m_root.filePath(QStringLiteral("afile")), QStringLiteral("is a file, not a folder")},
        {m_root.filePath(QStringLiteral("afile/sub")),
         QStringLiteral("a part of its path is a file")},
        // Its name would be cut at the line break in the note beside the
        // program, and lead a later start to another folder.
        {m_root.filePath(QStringLiteral("office\ndata")),
         QStringLiteral("has a line break in its name")},
    };
    for (const auto& c : cases) {
        try {
            start(c.folder);
            QFAIL("started without a data folder");
        } catch (const ProgramError& e) {
            QVERIFY2(e.description().contains(QStringLiteral("The data folder '%1'").arg(c.folder)),
                     qPrintable(e.description()));
            QVERIFY2(e.description().contains(c.cause), qPrintable(e.description()));
        }
        QCOMPARE(filesUnder(earlier()), before);
    }
    QVERIFY(!QFileInfo::exists(m_root.filePath(QStringLiteral("office\ndata"))));
}

void TestDataFolder::dataFolderLinkThatLeadsNowhere_data() {
    QTest::addColumn<QString>("linked");  // the data folder itself, or ~/.local/share
    QTest::addColumn<QString>("leadsTo"); // under the root; "loop": to itself
    QTest::addColumn<QString>("told");    // %1 the data folder, %2 the link and where it leads
    const QString missing = QStringLiteral(
        "The data folder '%1' cannot be used: %2, which does not exist (a folder on a disk that "
        "is not mounted, say). The program makes no folder where a link leads: make that folder "
        "or mount its disk, then start the program again.");
    for (const char* linked : {"itself", "above"}) {
        // The disk's mount point stands, empty.
        QTest::addRow("%s, a disk not mounted", linked)
            << linked << "media/usb/Tolvanemark" << missing;
        QTest::addRow("%s, no folder above either", linked)
            << linked << "media/disk/new" << missing;
        // To media/chain, a relative link to usb/Tolvanemark.
        QTest::addRow("%s, a chain of links", linked) << linked << "chain" << missing;
        QTest::addRow("%s, a loop", linked)
            << linked << "loop"
            << "The data folder '%1' cannot be used: %2, which leads round in a loop of links.";
    }
}

// The data folder, or ~/.local/share, named through a link to no folder (an
// unmounted disk's empty mount point, say): the start is refused, naming the
// link and where it leads, a chain of links as it stands, and nothing is made
// there: no folder, no lock, no empty database for the office to fill.
void TestDataFolder::dataFolderLinkThatLeadsNowhere() {
    QFETCH(QString, linked);
    QFETCH(QString, leadsTo);
    QFETCH(QString, told);
    const QString home = m_root.filePath(QStringLiteral("home"));
    const QString dataDir = home + QStringLiteral("/.local/share/Tolvanemark");
    const QString link = linked == QLatin1String("itself") ? dataDir : QFileInfo(dataDir).path();
    const QString mountPoint = m_root.filePath(QStringLiteral("media/usb"));
    QVERIFY(QDir().mkpath(QFileInfo(link).path()));
    QVERIFY(QDir().mkpath(mountPoint));
    QString target = m_root.filePath(leadsTo);
    QString leads = QStringLiteral("'%1' is a link to '%2'").arg(link, target);
    if (leadsTo == QLatin1String("loop")) {
        target = link;
        leads = QStringLiteral("'%1' is a link to '%1'").arg(link);
    } else if (leadsTo == QLatin1String("chain")) {
        target = m_root.filePath(QStringLiteral("media/chain"));
        QVERIFY(::symlink("usb/Tolvanemark", QFile::encodeName(target).constData()) == 0);
        leads = QStringLiteral("'%1' leads through '%2' to '%3'")
                    .arg(link, target, m_root.filePath(QStringLiteral("media/usb/Tolvanemark")));
    }
    QVERIFY(QFile::link(target, link));
    QStringList said;
    try {
        said = start(dataDir);
    } catch (const ProgramError& e) {
        said << e.description();
    }
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.at(0).startsWith(told.arg(dataDir, leads)), qPrintable(said.at(0)));
    QVERIFY(QDir(mountPoint)
                .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
    QVERIFY(!QFileInfo::exists(m_root.filePath(QStringLiteral("media/disk"))));
    QVERIFY(QFileInfo(link).isSymLink());
}

// Two starts at once on a data folder named through a link to no folder:
// neither makes it, so neither is told that it does not exist while the
// other's stands. The first is held at its first file step until the second
// has ended.
void TestDataFolder::startsAtOnceOnALinkToNoFolder() {
    const QString mountPoint = m_root.filePath(QStringLiteral("media/usb"));
    QVERIFY(QDir().mkpath(mountPoint));
    const QString link = m_root.filePath(QStringLiteral("dlink"));
    QVERIFY(QFile::link(mountPoint + QStringLiteral("/Tolvanemark"), link));
    QProcess first;
    first.start(starter("tolvanemark-movestarter"),
                {link, earlier(), shipped(), QStringLiteral("1"), QStringLiteral("pause")});
    QVERIFY(first.waitForStarted());
    QByteArray firstSaid;
    while (!firstSaid.contains('\n') && first.waitForReadyRead(30000))
        firstSaid += first.readAll();
    QProcess second;
    second.start(starter("tolvanemark-movestarter"),
                 {link, earlier(), shipped(), QStringLiteral("0")});
    QVERIFY(second.waitForFinished(30000));
    if (firstSaid.startsWith("paused"))
        first.write("go\n");
    QVERIFY(first.waitForFinished(30000));
    firstSaid += first.readAllStandardOutput();
    firstSaid.replace("paused\n", "");
    const QString refused =
        QStringLiteral("failed: The data folder '%1' cannot be used: '%1' is a link to '%2', which "
                       "does not exist")
            .arg(link, mountPoint + QStringLiteral("/Tolvanemark"));
    for (const QByteArray& said : {firstSaid, second.readAllStandardOutput()})
        QVERIFY2(QString::fromUtf8(said).startsWith(refused), said.constData());
    QVERIFY(QDir(mountPoint)
                .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
}

void TestDataFolder::existingDatabaseIsNeverReplaced_data() {
    QTest::addColumn<bool>("earlierToo");
    QTest::newRow("shipped beside") << false;
    QTest::newRow("earlier data beside") << true;
}

// Whatever stands beside the program, the office's database, settings and
// backups stay byte for byte as they were, and so does the earlier data,
// which is named as not used. Files that others may read are tightened.
void TestDataFolder::existingDatabaseIsNeverReplaced() {
    QFETCH(bool, earlierToo);
    makeOfficeDatabase(inData(kDb), Settings::databasePassword(), QStringLiteral("office"));
    writeFile(inData(kConf), "[Staff]\nX=1\n");
    writeFile(inData(QStringLiteral("BackupData/b.db")), "backup");
    for (const QString& f : {data(), inData(kDb), inData(kConf), inData(kBackups)})
        QFile::setPermissions(f, QFileDevice::Permissions(0x7755));
    if (earlierToo)
        makeEarlierData();
    const QMap<QString, QByteArray> before = filesUnder(m_root.path());
    const QStringList told = start();
    QMap<QString, QByteArray> after = filesUnder(m_root.path());
    after.remove(QStringLiteral("data/Tolvanemark/Tolvanemark.lock"));
    QCOMPARE(after, before);
    QCOMPARE(userOf(inData(kDb), Settings::databasePassword()), QStringLiteral("office"));
    if (earlierToo) {
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.at(0).contains(QStringLiteral("'%1'").arg(inEarlier(kDb))) &&
                     told.at(0).contains(QStringLiteral("'%1'").arg(inData(kDb))) &&
                     told.at(0).contains(QLatin1String("not used")),
                 qPrintable(told.at(0)));
    } else {
        QCOMPARE(told, QStringList());
    }
    QCOMPARE(modeOf(data()), 0700);
    QCOMPARE(modeOf(inData(kDb)), 0600);
    QCOMPARE(modeOf(inData(kConf)), 0600);
    QCOMPARE(modeOf(inData(kBackups)), 0700);
    QCOMPARE(modeOf(inData(QStringLiteral("BackupData/b.db"))), 0600);
}

// An office that ran an earlier version finds its users, staff, settings and
// backups in the data folder (one that was already there, open to all, is
// made its owner's), is told once where they now live, and the earlier files
// are gone from beside the program.
void TestDataFolder::earlierDataIsCarriedOverOnce() {
    makeEarlierData();
    QDir().mkpath(data());
    QFile::setPermissions(data(), QFileDevice::Permissions(0x7755));
    const QMap<QString, QByteArray> before = filesUnder(earlier());

    const QStringList told = start();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.at(0).contains(QStringLiteral("'%1'").arg(data())), qPrintable(told.at(0)));
    QVERIFY2(told.at(0).contains(QStringLiteral("'%1'").arg(earlier())), qPrintable(told.at(0)));
    checkMoved(before);
    QCOMPARE(userOf(inData(kDb), kPassword), QStringLiteral("ram"));
    QStringList staff;
    for (int id = 1; id <= kStaff; ++id)
        staff << QStringLiteral("%1 Staff %1").arg(id);
    QCOMPARE(staffOf(inData(kDb), kPassword), staff);

    // Told once: the next start finds the data in place.
    const QByteArray after = digest(inData(kDb));
    QCOMPARE(start(), QStringList());
    QCOMPARE(digest(inData(kDb)), after);
}

// The program never starts on an empty database while the office's earlier
// one stands beside it: one that does not open is named and left in place.
void TestDataFolder::earlierDatabaseThatDoesNotOpenIsLeft() {
    const QString earlierDb = inEarlier(kDb);
    makeOfficeDatabase(earlierDb, QStringLiteral("another key"), QStringLiteral("ram"));
    const QByteArray bytes = digest(earlierDb);
    try {
        start();
        QFAIL("started without the earlier database");
    } catch (const DbError& e) {
        QVERIFY2(e.description().contains(earlierDb), qPrintable(e.description()));
        QVERIFY2(e.description().contains(QLatin1String("Not a valid password")),
                 qPrintable(e.description()));
    }
    QVERIFY(!QFileInfo::exists(inData(kDb)));
    QCOMPARE(digest(earlierDb), bytes);
}

void TestDataFolder::moveWithoutRoomLeavesTheEarlierFiles_data() {
    QTest::addColumn<int>("blocker");
    QTest::addColumn<QString>("cause");
    QTest::newRow("full disk") << 0 << "the disk is full";
    QTest::newRow("file-size limit") << 1 << "the size limit set for this user's files";
    QTest::newRow("read-only disk") << 2 << "the disk is read-only";
}

// A move the data folder has no room for leaves the earlier files byte for
// byte as they were and nothing under a real name in the data folder, says
// why and where; the next start with room finishes it.
void TestDataFolder::moveWithoutRoomLeavesTheEarlierFiles() {
    QFETCH(int, blocker);
    QFETCH(QString, cause);
    makeEarlierData();
    const QMap<QString, QByteArray> before = filesUnder(earlier());
    QString refusal;
    {
        std::unique_ptr<FileSizeLimit> limit;
        if (blocker == 1)
            limit = std::make_unique<FileSizeLimit>(QFileInfo(inEarlier(kDb)).size() / 2);
        DataFolder::setFault(blocker == 0   ? fullDuringTheDatabase
                             : blocker == 1 ? anotherDisk
                                            : readOnlyDisk);
        try {
            start();
        } catch (const ProgramError& e) {
            refusal = e.description();
        }
        DataFolder::setFault(nullptr);
    }
    QVERIFY2(refusal.contains(cause), qPrintable(refusal));
    QVERIFY2(refusal.contains(QStringLiteral("data folder '%1'").arg(data())), qPrintable(refusal));
    QVERIFY2(refusal.contains(QLatin1String("Nothing was moved")), qPrintable(refusal));
    checkNothingMoved(before);

    QCOMPARE(start().size(), 1);
    checkMoved(before);
}

void TestDataFolder::moveKilledAtEachStepIsFinished_data() {
    QTest::addColumn<bool>("copy");
    QTest::newRow("same disk") << false;
    QTest::newRow("another disk") << true;
}

// A start killed (or the power cut) at any step of the move: the next start
// finds every staff row, the settings and every backup in the data folder,
// and nothing left beside the program.
void TestDataFolder::moveKilledAtEachStepIsFinished() {
    QFETCH(bool, copy);
    const QString program = starter("tolvanemark-movestarter");
    QVERIFY2(QFileInfo::exists(program), qPrintable(program));
    bool finished = false;
    for (int stopAt = 1; !finished; ++stopAt) {
        init();
        makeEarlierData();
        const QMap<QString, QByteArray> before = filesUnder(earlier());
        QProcess killed;
        QStringList arguments{data(), earlier(), shipped(), QString::number(stopAt)};
        if (copy)
            arguments << QStringLiteral("copy");
        killed.start(program, arguments);
        QVERIFY(killed.waitForFinished(30000));
        const QByteArray output = killed.readAllStandardOutput();
        finished = output.startsWith("done");
        QVERIFY2(
            finished || killed.exitCode() == 9,
            qPrintable(QStringLiteral("step %1: %2").arg(stopAt).arg(QString::fromUtf8(output))));
        QStringList told;
        try {
            told = start();
        } catch (const Failure& e) {
            QFAIL(qPrintable(QStringLiteral("step %1: %2").arg(stopAt).arg(e.description())));
        }
        QVERIFY2(!told.join(u' ').contains(QLatin1String("lock refused")),
                 qPrintable(QStringLiteral("step %1").arg(stopAt)));
        checkMoved(before);
        InstanceLock::release();
        QVERIFY(stopAt < 200);
    }
}

void TestDataFolder::moveFailedAtEachStepIsFinished_data() {
    moveKilledAtEachStepIsFinished_data();
}

// A move that fails at any one of its steps: either it is refused with the
// earlier files as they were and nothing under a real name, or it is done;
// either way the next start leaves everything in the data folder.
void TestDataFolder::moveFailedAtEachStepIsFinished() {
    QFETCH(bool, copy);
    int steps = 0;
    {
        g_seam.copy = copy;
        makeEarlierData();
        DataFolder::setFault(failAtStep);
        start();
        steps = g_seam.steps;
        InstanceLock::release();
    }
    QVERIFY(steps > 10);
    for (int failAt = 1; failAt <= steps; ++failAt) {
        init();
        makeEarlierData();
        const QMap<QString, QByteArray> before = filesUnder(earlier());
        g_seam.copy = copy;
        g_seam.failAt = failAt;
        g_seam.error = EIO;
        DataFolder::setFault(failAtStep);
        bool refused = false;
        try {
            start();
        } catch (const ProgramError& e) {
            refused = true;
            QVERIFY2(e.description().contains(QLatin1String("input/output error")),
                     qPrintable(QStringLiteral("step %1: %2").arg(failAt).arg(e.description())));
        }
        DataFolder::setFault(nullptr);
        if (refused)
            checkNothingMoved(before);
        start();
        // The earlier version's lock, whose removal failed, or whose flock
        // this start never held, stays beside the program as one left behind.
        const QString earlierLock = inEarlier(QStringLiteral("Tolvanemark.lock"));
        if (g_seam.record == QStringList{QStringLiteral("remove ") + earlierLock} ||
            g_seam.record == QStringList{QStringLiteral("lock ") + earlierLock})
            QVERIFY(QFile::remove(earlierLock));
        checkMoved(before);
        InstanceLock::release();
    }
}

// Every copy is whole on disk before any is given its name; the database is
// given its name last (so a database in the data folder always has its
// settings and backups beside it), and the earlier files go only after that.
void TestDataFolder::moveNamesTheDatabaseLastAndRemovesOnlyThen_data() {
    moveKilledAtEachStepIsFinished_data();
}

void TestDataFolder::moveNamesTheDatabaseLastAndRemovesOnlyThen() {
    QFETCH(bool, copy);
    g_seam.copy = copy;
    makeEarlierData();
    const QMap<QString, QByteArray> before = filesUnder(earlier());
    DataFolder::setFault(recordSteps);
    start();
    const QStringList steps = g_seam.record;
    const auto first = [&](const QString& prefix) {
        for (qsizetype i = 0; i < steps.size(); ++i)
            if (steps.at(i).startsWith(prefix))
                return i;
        return qsizetype(-1);
    };
    const auto last = [&](const QString& prefix) {
        for (qsizetype i = steps.size() - 1; i >= 0; --i)
            if (steps.at(i).startsWith(prefix))
                return i;
        return qsizetype(-1);
    };
    const qsizetype seal = first(QStringLiteral("seal"));
    const QString staging = inData(kStaging);
    QVERIFY(seal > last(QStringLiteral("copy ")) && seal > last(QStringLiteral("link ")) &&
            seal > last(QStringLiteral("write ") + staging + QStringLiteral("/B")) &&
            seal > last(QStringLiteral("write ") + staging + QStringLiteral("/T")));
    QVERIFY(first(QStringLiteral("rename ") + data()) > seal);
    QCOMPARE(steps.at(last(QStringLiteral("rename"))), QStringLiteral("rename ") + inData(kDb));
    // The settings, each backup, the database: each by its own name.
    const QStringList named = steps.filter(QRegularExpression(
        QStringLiteral("^rename %1/[^.]").arg(QRegularExpression::escape(data()))));
    QCOMPARE(named.size(), 4);
    QCOMPARE(
        steps.filter(QRegularExpression(copy ? QStringLiteral("^copy ") : QStringLiteral("^link ")))
            .size(),
        4);
    QVERIFY(first(QStringLiteral("remove ") + earlier()) > last(QStringLiteral("rename")));
    checkMoved(before);
}

void TestDataFolder::settingsInTheDataFolderAreKept_data() {
    QTest::addColumn<QByteArray>("earlierSettings"); // empty: none beside the program
    // A move by a version before this one, cut short: the settings (with the
    // office's database password) are in the data folder already.
    QTest::newRow("moved already") << QByteArray();
    QTest::newRow("other settings beside the program")
        << QByteArray("[Database]\nPassword=\"Office'Key 9\"\n");
    // The data folder's password opens the earlier database; the one beside
    // the program is never tried first.
    QTest::newRow("another database password beside the program")
        << QByteArray("[Database]\nPassword=\"not the office's\"\n");
}

// Settings already in the data folder are never replaced, and their database
// password opens the earlier database.
void TestDataFolder::settingsInTheDataFolderAreKept() {
    QFETCH(QByteArray, earlierSettings);
    const bool earlierSettingsToo = !earlierSettings.isEmpty();
    makeEarlierData();
    QDir().mkpath(data());
    const QByteArray own = kConfBytes + "[Staff]\nPermissionPassword=own\n";
    writeFile(inData(kConf), own);
    if (earlierSettingsToo)
        writeFile(inEarlier(kConf), earlierSettings);
    else
        QFile::remove(inEarlier(kConf));
    QMap<QString, QByteArray> before = filesUnder(earlier());
    before.insert(kConf, digest(inData(kConf)));

    // The earlier password, not used, is named (never its value).
    const QStringList told = start();
    const bool otherPassword = earlierSettings.contains("not the office's");
    QCOMPARE(told.size(), otherPassword ? 2 : 1);
    QCOMPARE(told.filter(QStringLiteral("The setting Database/Password of the earlier version's "
                                        "settings file '%1' beside the program is not used")
                             .arg(inEarlier(kConf)))
                 .size(),
             otherPassword ? 1 : 0);
    QVERIFY2(!told.join(u' ').contains(QLatin1String("not the office's")),
             qPrintable(told.join(u' ')));
    QCOMPARE(digest(inData(kConf)), QCryptographicHash::hash(own, QCryptographicHash::Sha256));
    QCOMPARE(staffOf(inData(kDb), kPassword).size(), kStaff);
    QCOMPARE(Settings::databasePassword(), kPassword);
    // The earlier settings were not moved, so they stay where they were.
    QCOMPARE(QFileInfo::exists(inEarlier(kConf)), earlierSettingsToo);
    QVERIFY(!QFileInfo::exists(inEarlier(kDb)));
}

// An earlier version still running beside the program holds its database: it
// is not moved from under it, and the start says to end it first.
void TestDataFolder::earlierVersionRunningStopsTheMove() {
    makeEarlierData();
    const QMap<QString, QByteArray> before = filesUnder(earlier());
    QProcess running;
    holdLock(running, inEarlier(QStringLiteral("Tolvanemark.lock")));

    QString refusal;
    try {
        start();
    } catch (const ProgramError& e) {
        refusal = e.description();
    }
    QVERIFY2(refusal.contains(QLatin1String("End the earlier version first")), qPrintable(refusal));
    QVERIFY2(refusal.contains(inEarlier(QStringLiteral("Tolvanemark.lock"))), qPrintable(refusal));
    QMap<QString, QByteArray> earlierNow = filesUnder(earlier());
    earlierNow.remove(QStringLiteral("Tolvanemark.lock"));
    QCOMPARE(earlierNow, before);
    QCOMPARE(officeNamesInData(), QStringList());

    running.closeWriteChannel();
    QVERIFY(running.waitForFinished(30000));
    QCOMPARE(start().size(), 1);
    checkMoved(before);
}

// Two first starts never move at once: the lock is taken before the move,
// and a start that finds it held moves nothing.
void TestDataFolder::lockIsTakenBeforeAnyMove() {
    makeEarlierData();
    const QMap<QString, QByteArray> before = filesUnder(earlier());
    QDir().mkpath(data());
    QProcess other;
    holdLock(other, inData(QStringLiteral("Tolvanemark.lock")));

    QStringList told;
    QCOMPARE(StartBeforeDatabase::dataFolder(data(), earlier(), shipped(), &told),
             InstanceLock::Result::Running);
    QCOMPARE(told, QStringList());
    checkNothingMoved(before);
    other.closeWriteChannel();
    QVERIFY(other.waitForFinished(30000));
}

void TestDataFolder::startTightensOnlyTheProgramsFolder_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("told"); // empty: the folder becomes its owner's
    QTest::newRow("shared sticky folder, another user's file")
        << "shared" << 01777 << "its sticky bit is set";
    QTest::newRow("folder holding other files") << "other" << 0755 << "('notes.txt')";
    QTest::newRow("the home folder") << "home" << 0755 << "it is the home folder";
    QTest::newRow("the program's own files only") << "own" << 0755 << QString();
}

// The office's database, settings and backups are always made their owner's;
// the folder only when it is the program's own. A folder the program shares
// with others is left as it was, the other files in it untouched, and the
// start says why it is not its owner's only.
void TestDataFolder::startTightensOnlyTheProgramsFolder() {
    QFETCH(QString, folder);
    QFETCH(int, mode);
    QFETCH(QString, told);
    const QString dir = m_root.filePath(folder);
    QDir().mkpath(dir);
    const QString notes = QDir(dir).filePath(QStringLiteral("notes.txt"));
    if (folder != QLatin1String("home") && folder != QLatin1String("own")) {
        writeFile(notes, "another user's notes");
        QFile::setPermissions(notes, QFileDevice::Permissions(0x6644));
        if (geteuid() == 0)
            QVERIFY(::chown(QFile::encodeName(notes).constData(), 65534, 65534) == 0);
    }
    writeFile(QDir(dir).filePath(kConf), "[Staff]\nX=1\n");
    writeFile(QDir(dir).filePath(QStringLiteral("BackupData/b.db")), "backup");
    for (const QString& f : {kConf, kBackups, QStringLiteral("BackupData/b.db")})
        ::chmod(QFile::encodeName(QDir(dir).filePath(f)).constData(), f == kBackups ? 0755 : 0644);
    QVERIFY(::chmod(QFile::encodeName(dir).constData(), mode_t(mode)) == 0);
    const QByteArray home = qgetenv("HOME");
    if (folder == QLatin1String("home"))
        qputenv("HOME", dir.toUtf8());
    const QStringList said = start(dir);
    qputenv("HOME", home);

    const QString all = said.join(QLatin1Char(' '));
    if (told.isEmpty()) {
        QCOMPARE(fullModeOf(dir), 0700);
        QVERIFY2(!all.contains(QLatin1String("open to other users")), qPrintable(all));
    } else {
        QCOMPARE(fullModeOf(dir), mode);
        QVERIFY2(all.contains(QStringLiteral("The data folder '%1' is left as it was").arg(dir)) &&
                     all.contains(told),
                 qPrintable(all));
    }
    if (QFileInfo::exists(notes)) {
        QCOMPARE(fullModeOf(notes), 0644);
        QCOMPARE(digest(notes),
                 QCryptographicHash::hash("another user's notes", QCryptographicHash::Sha256));
    }
    for (const QString& f : {kDb, kConf, QStringLiteral("BackupData/b.db")})
        QCOMPARE(fullModeOf(QDir(dir).filePath(f)), 0600);
    QCOMPARE(fullModeOf(QDir(dir).filePath(kBackups)), 0700);
}

// A link in the data folder is never followed: what it points to, outside the
// folder, keeps its rights.
void TestDataFolder::linksAreNeverFollowed() {
    const QString outside = m_root.filePath(QStringLiteral("outside"));
    const QString backupTarget = QDir(outside).filePath(QStringLiteral("report.db"));
    const QString dbTarget = QDir(outside).filePath(kDb);
    writeFile(backupTarget, "not the program's");
    makeOfficeDatabase(dbTarget, Settings::databasePassword(), QStringLiteral("office"));
    for (const QString& f : {outside, backupTarget, dbTarget})
        ::chmod(QFile::encodeName(f).constData(), f == outside ? 0755 : 0644);
    QDir().mkpath(inData(kBackups));
    QVERIFY(QFile::link(backupTarget, inData(QStringLiteral("BackupData/report.db"))));
    QVERIFY(QFile::link(dbTarget, inData(kDb)));
    writeFile(inData(QStringLiteral("BackupData/b.db")), "backup");
    ::chmod(QFile::encodeName(inData(QStringLiteral("BackupData/b.db"))).constData(), 0644);

    start();
    QCOMPARE(fullModeOf(backupTarget), 0644);
    QCOMPARE(fullModeOf(dbTarget), 0644);
    QCOMPARE(fullModeOf(outside), 0755);
    QVERIFY(QFileInfo(inData(QStringLiteral("BackupData/report.db"))).isSymLink());
    QVERIFY(QFileInfo(inData(kDb)).isSymLink());
    QCOMPARE(fullModeOf(inData(QStringLiteral("BackupData/b.db"))), 0600);
    QCOMPARE(userOf(dbTarget, Settings::databasePassword()), QStringLiteral("office"));
}

void TestDataFolder::refusedStartStillTightens_data() {
    QTest::addColumn<bool>("moveRefused");
    QTest::newRow("another copy holds the lock") << false;
    QTest::newRow("the move is refused") << true;
}

// A start that is refused still keeps the office's files in the data folder
// to their owner, as every start does.
void TestDataFolder::refusedStartStillTightens() {
    QFETCH(bool, moveRefused);
    makeEarlierData();
    QDir().mkpath(data());
    writeFile(inData(kConf), kConfBytes);
    writeFile(inData(QStringLiteral("BackupData/b.db")), "backup");
    for (const QString& f :
         {data(), inData(kConf), inData(kBackups), inData(QStringLiteral("BackupData/b.db"))})
        QFile::setPermissions(f, QFileDevice::Permissions(0x7755));
    QProcess other;
    holdLock(other, moveRefused ? inEarlier(QStringLiteral("Tolvanemark.lock"))
                                : inData(QStringLiteral("Tolvanemark.lock")));
    const auto stop = qScopeGuard([&] {
        other.closeWriteChannel();
        other.waitForFinished(30000);
    });
    bool refused = false;
    try {
        refused = start().join(QLatin1Char(' ')).contains(QLatin1String("lock refused"));
    } catch (const ProgramError&) {
        refused = true;
    }
    QVERIFY(refused);
    QVERIFY(!QFileInfo::exists(inData(kDb)));
    QCOMPARE(fullModeOf(data()), 0700);
    QCOMPARE(fullModeOf(inData(kConf)), 0600);
    QCOMPARE(fullModeOf(inData(kBackups)), 0700);
    QCOMPARE(fullModeOf(inData(QStringLiteral("BackupData/b.db"))), 0600);
}

// A step of a move on the earlier data as makeEarlierData() lays it: its
// place among all steps (from 1), found by a start that records them. The
// data is laid anew after.
int TestDataFolder::stepOf(const QString& step) {
    const bool copy = g_seam.copy;
    init();
    g_seam.copy = copy;
    makeEarlierData();
    DataFolder::setFault(recordSteps);
    start();
    DataFolder::setFault(nullptr);
    InstanceLock::release();
    const int at = int(g_seam.record.indexOf(step)) + 1;
    init();
    g_seam.copy = copy;
    makeEarlierData();
    return at;
}

// A start killed before the given step of its move.
void TestDataFolder::killAt(int step) {
    QVERIFY(step > 0);
    QProcess killed;
    QStringList arguments{data(), earlier(), shipped(), QString::number(step)};
    if (g_seam.copy)
        arguments << QStringLiteral("copy");
    killed.start(starter("tolvanemark-movestarter"), arguments);
    QVERIFY(killed.waitForFinished(30000));
    QCOMPARE(killed.exitCode(), 9);
}

QString TestDataFolder::refusalOfStart() {
    try {
        start();
    } catch (const Failure& e) {
        return e.description();
    }
    return {};
}

// The kept copies beside a file whose name was taken.
QStringList movedCopies(const QString& path) {
    const QFileInfo info(path);
    return QDir(info.path())
        .entryList({info.completeBaseName() + QStringLiteral("-moved-*.") + info.suffix()},
                   QDir::Files | QDir::Hidden);
}

void TestDataFolder::nameTakenKeepsBothAndNamesThem_data() {
    QTest::addColumn<QString>("taken");
    QTest::addColumn<bool>("during");
    QTest::addColumn<bool>("copy");
    // The office restored a backup as the data folder's database after a
    // start was killed with the database not yet named.
    QTest::newRow("database restored after") << kDb << false << false;
    QTest::newRow("database restored after, another disk") << kDb << false << true;
    QTest::newRow("settings written after") << kConf << false << false;
    QTest::newRow("database put there while it is named") << kDb << true << false;
    QTest::newRow("backup put there while it is named")
        << kBackups + u'/' + kBackupNames.at(1) << true << true;
}

// A copy whose name is taken never replaces the file there, and the earlier
// file it was copied from stays: the start names both and keeps the copy
// under another name. The others are moved as ever.
void TestDataFolder::nameTakenKeepsBothAndNamesThem() {
    QFETCH(QString, taken);
    QFETCH(bool, during);
    QFETCH(bool, copy);
    g_seam.copy = copy;
    makeEarlierData();
    const QString target = inData(taken);
    // A settings file the start reads: its one line a comment.
    const QByteArray theirs = "; the office's own " + taken.toUtf8();
    if (!during) {
        const int at = stepOf(QStringLiteral("rename ") + target);
        killAt(at);
        QVERIFY(!QFileInfo::exists(target));
        writeFile(target, theirs);
    }
    const QMap<QString, QByteArray> before = filesUnder(earlier());
    g_seam.takeName = during ? target : QString();
    g_seam.record.clear();
    DataFolder::setFault([](DataFolder::Step step, const QString& path) {
        if (step == DataFolder::Step::Rename && path == g_seam.takeName)
            writeFile(path,
                      "; the office's own " +
                          QFileInfo(path).fileName().toUtf8().prepend(
                              path.contains(QLatin1String("/BackupData/")) ? "BackupData/" : ""));
        return onAnotherDisk(step);
    });
    const QString told = start().join(u'\n');
    DataFolder::setFault(nullptr);

    QCOMPARE(digest(target), QCryptographicHash::hash(theirs, QCryptographicHash::Sha256));
    const QStringList kept = movedCopies(target);
    QCOMPARE(kept.size(), 1);
    const QString keptPath = QDir(QFileInfo(target).path()).filePath(kept.at(0));
    QCOMPARE(digest(keptPath), before.value(taken));
    QCOMPARE(digest(inEarlier(taken)), before.value(taken));
    for (const QString& named : {target, keptPath, inEarlier(taken)})
        QVERIFY2(told.contains(named), qPrintable(told));
    // Every other file is in the data folder, and gone from beside the program.
    QStringList others{kConf, kDb};
    for (const QString& name : kBackupNames)
        others << kBackups + u'/' + name;
    others.removeOne(taken);
    for (const QString& name : others) {
        QCOMPARE(digest(inData(name)), before.value(name));
        QVERIFY2(!QFileInfo::exists(inEarlier(name)), qPrintable(name));
    }
    QVERIFY(!QFileInfo::exists(inData(kStaging)));
}

void TestDataFolder::laterFilesAtEarlierPathsAreKept_data() {
    QTest::addColumn<QString>("replaced");
    QTest::addColumn<QString>("how"); // another file, written to, or the same bytes and time
    QTest::addColumn<bool>("copy");
    QTest::newRow("another database") << kDb << "another" << false;
    QTest::newRow("another settings file") << kConf << "another" << true;
    QTest::newRow("another backup") << kBackups + u'/' + kBackupNames.at(0) << "another" << false;
    QTest::newRow("the database written to") << kDb << "written to" << true;
    // Another file that keeps the size and the time of the one copied.
    QTest::newRow("a settings file of the same size and time") << kConf << "same" << false;
    QTest::newRow("a backup of the same size and time, another disk")
        << kBackups + u'/' + kBackupNames.at(1) << "same" << true;
}

// A start killed once every copy had its name, before the earlier files went;
// then a file at an earlier path is replaced or changed (another office's
// files at the same paths, an earlier version that ran on). The next start
// removes only what is still what was copied, and names what it leaves.
void TestDataFolder::laterFilesAtEarlierPathsAreKept() {
    QFETCH(QString, replaced);
    QFETCH(QString, how);
    QFETCH(bool, copy);
    g_seam.copy = copy;
    makeEarlierData();
    const QMap<QString, QByteArray> before = filesUnder(earlier());
    killAt(stepOf(QStringLiteral("remove ") + inEarlier(kConf)));
    const QString path = inEarlier(replaced);
    if (how == QLatin1String("written to")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::Append));
        f.write("written after the copy");
    } else if (how == QLatin1String("same")) {
        struct stat was {};
        QVERIFY(::stat(QFile::encodeName(path).constData(), &was) == 0);
        QFile original(path);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray bytes = original.readAll();
        original.close();
        // Kept until the other file stands, so that the other gets another inode.
        const QString aside = path + QStringLiteral(".aside");
        QVERIFY(QFile::rename(path, aside));
        writeFile(path, bytes);
        QVERIFY(QFile::remove(aside));
        const timespec times[2] = {was.st_atim, was.st_mtim};
        QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0);
    } else {
        QVERIFY(QFile::remove(path));
        writeFile(path, "another office's file");
    }
    const QByteArray now = digest(path);

    const QString told = start().join(u'\n');
    QCOMPARE(digest(path), now);
    QVERIFY2(told.contains(QStringLiteral("'%1' is left beside the program").arg(path)),
             qPrintable(told));
    QVERIFY2(told.contains(QLatin1String("is finished")), qPrintable(told));
    QMap<QString, QByteArray> moved = before;
    moved.insert(replaced, QByteArray()); // checked above
    for (auto it = moved.cbegin(); it != moved.cend(); ++it) {
        if (it.key() == replaced || it.key().startsWith(QLatin1String("shipped")))
            continue;
        QCOMPARE(digest(inData(it.key())), it.value());
        QVERIFY2(!QFileInfo::exists(inEarlier(it.key())), qPrintable(it.key()));
    }
    // Told once: the next start has nothing more to say of it.
    QVERIFY(!QFileInfo::exists(inData(kStaging)));
    const QStringList again = start();
    QVERIFY2(!again.join(u' ').contains(QLatin1String("left beside")),
             qPrintable(again.join(u' ')));
}

void TestDataFolder::foreignStagingOrRecordRemovesNothing_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("named"); // in the refusal, under the data folder
    QTest::newRow("staging folder a link") << 0 << kStaging;
    QTest::newRow("staging path a file") << 1 << kStaging;
    QTest::newRow("record a link") << 2 << kStaging + QStringLiteral("/sealed");
    QTest::newRow("record naming another file") << 3 << kStaging + QStringLiteral("/sealed");
    QTest::newRow("record cut short") << 4 << kStaging + QStringLiteral("/sealed");
    // A record of the right form whose check line is not its digest.
    QTest::newRow("record with a wrong check line") << 5 << kStaging + QStringLiteral("/sealed");
}

// A staging folder or record that this program did not write is never
// followed or trusted: the start is refused naming it, and no file is removed
// anywhere, beside the program, in the data folder or where a link points.
void TestDataFolder::foreignStagingOrRecordRemovesNothing() {
    QFETCH(int, kind);
    QFETCH(QString, named);
    makeEarlierData();
    const QString elsewhere = m_root.filePath(QStringLiteral("elsewhere"));
    const QString staging = inData(kStaging);
    const QString record = staging + QStringLiteral("/sealed");
    if (kind > 1)
        killAt(stepOf(QStringLiteral("rename ") + inData(kConf)));
    writeFile(elsewhere + QStringLiteral("/victim.db"), "another user's file");
    if (kind <= 1) {
        QDir().mkpath(data());
        if (kind == 0)
            QVERIFY(QFile::link(elsewhere, staging));
        else
            writeFile(staging, "not a folder");
    } else {
        QVERIFY(QFileInfo::exists(record));
        if (kind == 2) {
            QVERIFY(QFile::rename(record, elsewhere + QStringLiteral("/sealed")));
            QVERIFY(QFile::link(elsewhere + QStringLiteral("/sealed"), record));
        } else if (kind == 3) {
            QVERIFY(QFile::remove(record));
            writeFile(record, QFile::encodeName(elsewhere + QStringLiteral("/victim.db\n") +
                                                inEarlier(kDb)));
        } else if (kind == 4) {
            QFile f(record);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.resize(f.size() / 2));
        } else {
            QFile f(record);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QByteArray bytes = f.readAll();
            f.close();
            const qsizetype digestAt = bytes.indexOf('\n') - 64;
            bytes.replace(
                digestAt, 64,
                QCryptographicHash::hash("another body", QCryptographicHash::Sha256).toHex());
            writeFile(record, bytes);
        }
    }
    // Lock files aside (those a killed start left are the program's own).
    const auto files = [&] {
        QMap<QString, QByteArray> all = filesUnder(m_root.path());
        all.remove(QStringLiteral("data/Tolvanemark/Tolvanemark.lock"));
        all.remove(QStringLiteral("build/Tolvanemark.lock"));
        return all;
    };
    const QMap<QString, QByteArray> everything = files();
    const QString refusal = refusalOfStart();
    QVERIFY2(refusal.contains(inData(named)), qPrintable(refusal));
    QCOMPARE(files(), everything);
}

// A backup whose name holds a line break is one name: it is moved, and a file
// named by a part of it (here in the folder the program was started from) is
// never touched.
void TestDataFolder::lineBreakInABackupNameIsOneName() {
    makeEarlierData();
    const QString odd = QStringLiteral("TolvanemarkDb05062024_121212.db\nvictim.db");
    writeFile(inEarlier(kBackups + u'/' + odd), "odd backup");
    const QString work = m_root.filePath(QStringLiteral("work"));
    writeFile(work + QStringLiteral("/victim.db"), "victim");
    writeFile(inEarlier(QStringLiteral("victim.db")), "victim");
    const QString before = QDir::currentPath();
    QDir::setCurrent(work);
    start();
    QDir::setCurrent(before);
    QCOMPARE(digest(inData(kBackups + u'/' + odd)),
             QCryptographicHash::hash("odd backup", QCryptographicHash::Sha256));
    QVERIFY(!QFileInfo::exists(inEarlier(kBackups)));
    QVERIFY(QFileInfo::exists(work + QStringLiteral("/victim.db")));
    QVERIFY(QFileInfo::exists(inEarlier(QStringLiteral("victim.db"))));
}

// An earlier version started while the move copies, names and removes is
// refused by the lock the move holds beside the program in its own form, so
// it never writes to a database that was copied; once the move is over, the
// lock is gone.
void TestDataFolder::earlierVersionIsHeldOffDuringTheMove() {
    makeEarlierData();
    const QMap<QString, QByteArray> before = filesUnder(earlier());
    g_seam.takeName = inEarlier(QStringLiteral("Tolvanemark.lock"));
    g_seam.earlierStarted.clear();
    static QString program;
    program = starter("tolvanemark-earlierstarter");
    DataFolder::setFault([](DataFolder::Step step, const QString& path) {
        // Before the first copy, the first name and the first removal.
        const bool first = (step == DataFolder::Step::Link && !g_seam.earlierStarted.size()) ||
                           (step == DataFolder::Step::Rename && path.endsWith(kConf)) ||
                           (step == DataFolder::Step::Remove && path.endsWith(kConf));
        if (first) {
            QProcess earlier;
            earlier.start(program, {g_seam.takeName});
            earlier.waitForFinished(30000);
            g_seam.earlierStarted += QString::fromUtf8(earlier.readAllStandardOutput());
        }
        return 0;
    });
    QCOMPARE(start().size(), 1);
    DataFolder::setFault(nullptr);
    QCOMPARE(g_seam.earlierStarted, QStringLiteral("Running\nRunning\nRunning\n"));
    checkMoved(before);
}

// A move cut short after its seal is finished only once no earlier version
// runs beside the program: the earlier files stay as they were meanwhile.
void TestDataFolder::earlierVersionRunningStopsFinishingAMove() {
    makeEarlierData();
    const QMap<QString, QByteArray> before = filesUnder(earlier());
    killAt(stepOf(QStringLiteral("rename ") + inData(kConf)));
    QProcess running;
    holdLock(running, inEarlier(QStringLiteral("Tolvanemark.lock")));
    const QString refusal = refusalOfStart();
    QVERIFY2(refusal.contains(QLatin1String("End the earlier version first")), qPrintable(refusal));
    QMap<QString, QByteArray> earlierNow = filesUnder(earlier());
    earlierNow.remove(QStringLiteral("Tolvanemark.lock"));
    QCOMPARE(earlierNow, before);
    QCOMPARE(officeNamesInData(), QStringList{kStaging});
    running.closeWriteChannel();
    QVERIFY(running.waitForFinished(30000));
    QCOMPARE(start().size(), 1);
    checkMoved(before);
}

void TestDataFolder::moveSyncsBeforeItRelies_data() {
    moveKilledAtEachStepIsFinished_data();
}

// Each copy reaches the disk before the seal; the staging folder and the data
// folder are synced before any name is given, and the names before any
// earlier file goes. A sync that fails stops the move with the earlier files
// as they were. The folders a move makes are owner-only.
void TestDataFolder::moveSyncsBeforeItRelies() {
    QFETCH(bool, copy);
    g_seam.copy = copy;
    makeEarlierData();
    const QMap<QString, QByteArray> before = filesUnder(earlier());
    g_seam.record.clear();
    DataFolder::setFault([](DataFolder::Step step, const QString& path) {
        if ((step == DataFolder::Step::Copy || step == DataFolder::Step::Link) &&
            g_seam.stagingMode.isEmpty())
            g_seam.stagingMode = QString::number(modeOf(QFileInfo(path).path()), 8);
        return recordSteps(step, path);
    });
    start();
    DataFolder::setFault(nullptr);
    const QStringList steps = g_seam.record;
    QCOMPARE(g_seam.stagingMode, QStringLiteral("700"));
    checkMoved(before);
    const QString staging = inData(kStaging);
    const auto at = [&](const QString& step) { return steps.indexOf(step); };
    const qsizetype seal = steps.indexOf(QRegularExpression(QStringLiteral("seal .*")));
    const qsizetype firstName =
        steps.indexOf(QStringLiteral("rename ") + inData(kConf)); // the first name given
    const qsizetype databaseName = at(QStringLiteral("rename ") + inData(kDb));
    const qsizetype firstRemoval = steps.indexOf(QRegularExpression(
        QStringLiteral("remove ") + QRegularExpression::escape(earlier()) + QStringLiteral("/.*")));
    QVERIFY2(seal > 0 && firstName > seal && databaseName > firstName &&
                 firstRemoval > databaseName,
             qPrintable(steps.join(u'\n')));
    QStringList files{kConf, kDb};
    for (const QString& name : kBackupNames)
        files << kBackups + u'/' + name;
    for (const QString& name : files) {
        const QString copyPath = staging + u'/' + name;
        const qsizetype placed =
            at((copy ? QStringLiteral("copy ") : QStringLiteral("link ")) + copyPath);
        const qsizetype synced = at(QStringLiteral("sync ") + copyPath);
        QVERIFY2(placed >= 0 && synced > placed && synced < seal, qPrintable(name));
    }
    const auto syncedBetween = [&](const QString& dir, qsizetype from, qsizetype to) {
        for (qsizetype i = from + 1; i < to; ++i)
            if (steps.at(i) == QStringLiteral("sync ") + dir)
                return true;
        return false;
    };
    QVERIFY(syncedBetween(staging + QStringLiteral("/BackupData"), 0, seal));
    QVERIFY(syncedBetween(staging, seal, firstName));
    QVERIFY(syncedBetween(data(), seal, firstName));
    QVERIFY(syncedBetween(inData(kBackups), firstName, databaseName));
    QVERIFY(syncedBetween(data(), databaseName, firstRemoval));
    // The folder above the new data folder holds its name.
    QVERIFY(syncedBetween(QFileInfo(data()).path(), -1, seal));
    // The program's folder holds the removal of its files, so that no power
    // cut brings back an earlier name of the database the data folder uses.
    const qsizetype lastRemoval = steps.lastIndexOf(QRegularExpression(
        QStringLiteral("remove ") + QRegularExpression::escape(earlier()) +
        QStringLiteral("/(Tolvanemarkdb\\.db|Tolvanemark\\.conf|BackupData.*)")));
    QVERIFY2(lastRemoval > firstRemoval && syncedBetween(earlier(), lastRemoval, steps.size()),
             qPrintable(steps.join(u'\n')));

    // Each of those syncs, failing, stops the move.
    QList<qsizetype> syncs;
    for (qsizetype i = 0; i < firstRemoval; ++i)
        if (steps.at(i).startsWith(QLatin1String("sync ")))
            syncs << i;
    for (const qsizetype i : syncs) {
        init();
        g_seam.copy = copy;
        makeEarlierData();
        g_seam.failing = {{steps.at(i), EIO}};
        g_seam.record.clear();
        DataFolder::setFault(failNamedSteps);
        const QString refusal = refusalOfStart();
        DataFolder::setFault(nullptr);
        QVERIFY2(refusal.contains(QLatin1String("input/output error")),
                 qPrintable(steps.at(i) + u' ' + refusal));
        checkNothingMoved(before);
        InstanceLock::release();
    }

    // The sync of the program's folder after the removals, failing, is told,
    // and the next start syncs it again.
    init();
    g_seam.copy = copy;
    makeEarlierData();
    g_seam.failing = {{QStringLiteral("sync ") + earlier(), EIO}};
    DataFolder::setFault(failNamedSteps);
    const QString told = start().join(u' ');
    QVERIFY2(told.contains(QStringLiteral("The removal of the earlier files from beside the "
                                          "program may not outlast a power cut: what was written "
                                          "in '%1' cannot be made to reach the disk, because the "
                                          "disk could not be read or written (input/output "
                                          "error). The next start tries again.")
                               .arg(earlier())),
             qPrintable(told));
    InstanceLock::release();
    g_seam.failing.clear();
    g_seam.record.clear();
    // Nothing was cut short: once the sync is made, there is nothing to tell.
    QCOMPARE(start(), QStringList());
    DataFolder::setFault(nullptr);
    QVERIFY(g_seam.record.contains(QStringLiteral("sync ") + earlier()));
    checkMoved(before);
}

// Writes cut short or interrupted by a signal are written on: every copy and
// the record are whole.
void TestDataFolder::interruptedAndShortWritesCopyWhole() {
    makeEarlierData();
    const QMap<QString, QByteArray> before = filesUnder(earlier());
    DataFolder::setFault([](DataFolder::Step step, const QString&) {
        if (step == DataFolder::Step::Link)
            return EXDEV;
        if (step != DataFolder::Step::Write)
            return 0;
        static const int answers[] = {FileSystem::ShortWrite, EINTR, 0};
        return answers[g_seam.steps++ % 3];
    });
    QCOMPARE(start().size(), 1);
    DataFolder::setFault(nullptr);
    QVERIFY(g_seam.steps > 20);
    checkMoved(before);
}

// When the names cannot be taken back after a failure, the start says which
// copies stand in the data folder instead of "Nothing was moved"; the earlier
// files stay, and the next start finishes the move.
void TestDataFolder::takeBackThatFailsIsTold() {
    makeEarlierData();
    const QMap<QString, QByteArray> before = filesUnder(earlier());
    g_seam.failing = {{QStringLiteral("rename ") + inData(kDb), EIO},
                      {QStringLiteral("rename ") + inData(kStaging) + u'/' + kConf, EIO}};
    DataFolder::setFault(failNamedSteps);
    const QString refusal = refusalOfStart();
    DataFolder::setFault(nullptr);
    QVERIFY2(!refusal.contains(QLatin1String("Nothing was moved")), qPrintable(refusal));
    QVERIFY2(refusal.contains(QStringLiteral("'%1'").arg(inData(kConf))) &&
                 refusal.contains(QLatin1String("cannot be taken back")),
             qPrintable(refusal));
    QMap<QString, QByteArray> earlierNow = filesUnder(earlier());
    QCOMPARE(earlierNow, before);
    QCOMPARE(start().size(), 1);
    checkMoved(before);
}

// A backup the data folder already has one of the same name for stays beside
// the program with its folder, and that is no failure.
void TestDataFolder::backupTheDataFolderHasStaysBeside() {
    makeEarlierData();
    const QString own = kBackups + u'/' + kBackupNames.at(0);
    writeFile(inData(own), "the data folder's own");
    const QStringList told = start();
    QCOMPARE(told.size(), 1);
    QVERIFY2(!told.at(0).contains(QLatin1String("cannot be removed")), qPrintable(told.at(0)));
    QVERIFY2(told.at(0).contains(QStringLiteral("The backup '%1' stays beside the program: the "
                                                "data folder has its own '%2'.")
                                     .arg(inEarlier(own), inData(own))),
             qPrintable(told.at(0)));
    QCOMPARE(digest(inData(own)),
             QCryptographicHash::hash("the data folder's own", QCryptographicHash::Sha256));
    QVERIFY(QFileInfo::exists(inEarlier(own)));
    QVERIFY(QFileInfo::exists(inData(kBackups + u'/' + kBackupNames.at(1))));
    QVERIFY(!QFileInfo::exists(inEarlier(kBackups + u'/' + kBackupNames.at(1))));
    QVERIFY(!QFileInfo::exists(inData(kStaging)));
}

// Folders the program makes are its user's only, and their names reach the
// disk: the folder above each is synced.
void TestDataFolder::newFoldersAreOwnerOnly() {
    const QString top = m_root.filePath(QStringLiteral("a"));
    const QString folder = top + QStringLiteral("/b/c");
    g_seam.record.clear();
    FileSystem::setFault(recordSteps);
    QCOMPARE(FileSystem::makeFolder(folder), 0);
    FileSystem::setFault(nullptr);
    QCOMPARE(modeOf(folder), 0700);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    QCOMPARE(modeOf(top), int(0777 & ~mask));
    QVERIFY(g_seam.record.indexOf(QStringLiteral("sync ") + top + QStringLiteral("/b")) >
            g_seam.record.indexOf(QStringLiteral("make ") + folder));
}

void TestDataFolder::moveMessages_data() {
    QTest::addColumn<bool>("settings");
    QTest::addColumn<bool>("backups");
    QTest::addColumn<QString>("said");
    QTest::newRow("all") << true << true
                         << "The office's database, its settings and its backups were moved";
    QTest::newRow("no settings") << false << true
                                 << "The office's database and its backups were moved";
    QTest::newRow("no backups") << true << false
                                << "The office's database and its settings were moved";
    QTest::newRow("database alone") << false << false << "The office's database was moved";
}

void TestDataFolder::moveMessages() {
    QFETCH(bool, settings);
    QFETCH(bool, backups);
    QFETCH(QString, said);
    makeEarlierData();
    if (!settings) {
        // Without settings, the database opens with the default password.
        QVERIFY(QFile::remove(inEarlier(kConf)));
        QVERIFY(QFile::remove(inEarlier(kDb)));
        QVERIFY(QFile::copy(m_template.filePath(QStringLiteral("shipped.db")), inEarlier(kDb)));
    }
    if (!backups)
        QVERIFY(QDir(inEarlier(kBackups)).removeRecursively());
    const QStringList told = start();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.at(0).startsWith(said), qPrintable(told.at(0)));
}

// One unreadable earlier file stops the move naming it and the right cause.
void TestDataFolder::unreadableBackupIsNamed() {
    makeEarlierData();
    const QMap<QString, QByteArray> before = filesUnder(earlier());
    const QString backup = inEarlier(kBackups + u'/' + kBackupNames.at(1));
    g_seam.failing = {{QStringLiteral("read ") + backup, EACCES}};
    DataFolder::setFault(failNamedSteps);
    const QString refusal = refusalOfStart();
    DataFolder::setFault(nullptr);
    QVERIFY2(refusal.contains(
                 QStringLiteral("'%1' cannot be read, because this user may not read").arg(backup)),
             qPrintable(refusal));
    QVERIFY2(!refusal.contains(QLatin1String("may not write")), qPrintable(refusal));
    checkNothingMoved(before);
}

// On the same disk the move needs no room for a second copy.
void TestDataFolder::sameDiskMoveNeedsNoRoom() {
    makeEarlierData();
    const QMap<QString, QByteArray> before = filesUnder(earlier());
    {
        FileSizeLimit limit(64 * 1024);
        QCOMPARE(start().size(), 1);
    }
    checkMoved(before);
}

// A start killed once every copy had its name tells the next start's user
// where the data now lives.
void TestDataFolder::killedAfterNamingStillTellsWhere() {
    makeEarlierData();
    const QMap<QString, QByteArray> before = filesUnder(earlier());
    killAt(stepOf(QStringLiteral("remove ") + inEarlier(kConf)));
    const QStringList told = start();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.at(0).contains(QLatin1String("is finished")) &&
                 told.at(0).contains(QStringLiteral("'%1'").arg(data())),
             qPrintable(told.at(0)));
    checkMoved(before);
    QCOMPARE(start(), QStringList());
}

// With a program folder that cannot be written, every start says once that
// the earlier files wait to be removed, and nothing says otherwise; the start
// that can remove them says the move is finished.
void TestDataFolder::readOnlyProgramFolderSaysOneThing() {
    makeEarlierData();
    const QMap<QString, QByteArray> before = filesUnder(earlier());
    DataFolder::setFault([](DataFolder::Step step, const QString& path) {
        return step == DataFolder::Step::Remove && path.startsWith(g_seam.takeName) ? EACCES : 0;
    });
    g_seam.takeName = earlier() + u'/';
    for (int run = 0; run < 2; ++run) {
        const QStringList told = start();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.at(0).contains(QLatin1String("cannot be removed from beside the program")),
                 qPrintable(told.at(0)));
        QVERIFY2(!told.at(0).contains(QLatin1String("not used")), qPrintable(told.at(0)));
        InstanceLock::release();
    }
    DataFolder::setFault(nullptr);
    const QStringList told = start();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.at(0).startsWith(QLatin1String("The earlier files '")) &&
                 told.at(0).contains(QLatin1String("are removed from beside the program now")) &&
                 !told.at(0).contains(QLatin1String("cut short")),
             qPrintable(told.at(0)));
    checkMoved(before);
}

void TestDataFolder::earlierFileThatIsNoFileStopsTheMove_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("told");
    QTest::newRow("database a link") << kDb << "link"
                                     << "is a link, which the program does not follow";
    QTest::newRow("settings a link") << kConf << "link"
                                     << "is a link, which the program does not follow";
    QTest::newRow("database a named pipe") << kDb << "pipe"
                                           << "is a named pipe, not an ordinary file";
    QTest::newRow("settings a named pipe") << kConf << "pipe"
                                           << "is a named pipe, not an ordinary file";
}

// An earlier database or settings file that is a link or a pipe is never
// followed or waited on: the start names it and says what to put there, and
// nothing moves; what a link leads to stays as it was.
void TestDataFolder::earlierFileThatIsNoFileStopsTheMove() {
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, told);
    makeEarlierData();
    const QString path = inEarlier(file);
    const QString target = m_root.filePath(QStringLiteral("elsewhere/") + file);
    QDir().mkpath(QFileInfo(target).path());
    QVERIFY(QFile::rename(path, target));
    if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(target, path));
    else
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
    const QByteArray targetBefore = digest(target);
    const QMap<QString, QByteArray> before = filesUnder(earlier());

    const QString refusal = refusalOfStart();
    QVERIFY2(refusal.contains(QStringLiteral("'%1' %2").arg(path, told)), qPrintable(refusal));
    QVERIFY2(refusal.contains(QLatin1String("Nothing was moved")) &&
                 refusal.contains(QLatin1String("Put the")) &&
                 refusal.contains(QLatin1String("--data-dir")),
             qPrintable(refusal));
    QVERIFY2(!refusal.contains(QLatin1String("room on its disk")), qPrintable(refusal));
    checkNothingMoved(before);
    QCOMPARE(digest(target), targetBefore);
    QVERIFY(QFileInfo(path).isSymLink() || QFileInfo(path).exists());
}

void TestDataFolder::earlierLockThatIsNoFileStopsTheMove_data() {
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("kind");
    QTest::newRow("lock a named pipe") << "Tolvanemark.lock"
                                       << "a named pipe";
    QTest::newRow("lock a device") << "Tolvanemark.lock"
                                   << "a device";
    QTest::newRow("guard a named pipe") << "Tolvanemark.lock.rmlock"
                                        << "a named pipe";
    QTest::newRow("guard a device") << "Tolvanemark.lock.rmlock"
                                    << "a device";
}

// The earlier version's lock, or its guard, as a named pipe or a device: it
// is never opened to wait on, and while it cannot be told whether an earlier
// version runs, the move does not run; the start names the file.
void TestDataFolder::earlierLockThatIsNoFileStopsTheMove() {
    QFETCH(QString, at);
    QFETCH(QString, kind);
    makeEarlierData();
    const QString path = inEarlier(at);
    const QByteArray native = QFile::encodeName(path);
    if (kind == QLatin1String("a named pipe"))
        QVERIFY(::mkfifo(native.constData(), 0644) == 0);
    else if (::mknod(native.constData(), S_IFCHR | 0644, makedev(1, 3)) != 0)
        QSKIP("this user may not make a device");
    QMap<QString, QByteArray> before = filesUnder(earlier());

    const QString refusal = refusalOfStart();
    QVERIFY2(refusal.contains(QStringLiteral("'%1'").arg(path)) && refusal.contains(kind) &&
                 refusal.contains(QLatin1String("nothing was moved")),
             qPrintable(refusal));
    QMap<QString, QByteArray> now = filesUnder(earlier());
    now.remove(QStringLiteral("Tolvanemark.lock"));
    before.remove(QStringLiteral("Tolvanemark.lock"));
    QCOMPARE(now, before);
    QCOMPARE(officeNamesInData(), QStringList());
    QVERIFY(QFileInfo::exists(path));

    QVERIFY(QFile::remove(path));
    QCOMPARE(start().size(), 1);
    checkMoved(before);
}

// A file system that has no second names and no naming that never
// overwrites (FUSE: network shares, exFAT, cloud folders).
int g_plainRenameError = 0;
int withoutSecondNames(DataFolder::Step step, const QString& path) {
    if (step == DataFolder::Step::Rename)
        return EINVAL;
    if (step == DataFolder::Step::Link)
        return EPERM;
    if (step == DataFolder::Step::PlainRename && !path.endsWith(QLatin1String("sealed")))
        return g_plainRenameError;
    return 0;
}

void TestDataFolder::fileSystemWithoutSecondNames_data() {
    QTest::addColumn<bool>("earlierData");
    QTest::addColumn<int>("renameError");
    QTest::newRow("new database") << false << 0;
    QTest::newRow("move") << true << 0;
    QTest::newRow("new database, read-only disk") << false << int(EROFS);
    QTest::newRow("move, read-only disk") << true << int(EROFS);
}

// There a new database is made and a move is done all the same, each name
// given once it was found free; a refusal names the real cause.
void TestDataFolder::fileSystemWithoutSecondNames() {
    QFETCH(bool, earlierData);
    QFETCH(int, renameError);
    if (earlierData)
        makeEarlierData();
    const QMap<QString, QByteArray> before = filesUnder(earlier());
    g_plainRenameError = renameError;
    DataFolder::setFault(withoutSecondNames);
    QStringList told;
    QString refusal;
    try {
        told = start();
    } catch (const Failure& e) {
        refusal = e.description();
    }
    DataFolder::setFault(nullptr);
    if (renameError) {
        QVERIFY2(refusal.contains(QLatin1String("the disk is read-only")), qPrintable(refusal));
        QVERIFY2(!refusal.contains(QLatin1String("may not write")), qPrintable(refusal));
        QVERIFY(!QFileInfo::exists(inData(kDb)));
        if (earlierData)
            checkNothingMoved(before);
        return;
    }
    QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
    QCOMPARE(told.size(), 1);
    if (earlierData) {
        checkMoved(before);
        return;
    }
    QVERIFY2(told.at(0).startsWith(QLatin1String("A new, empty database was made")),
             qPrintable(told.at(0)));
    QCOMPARE(digest(inData(kDb)), digest(shipped()));
}

// A start killed before the earlier files went; then the backups folder
// beside the program is moved elsewhere and a link left in its place. No file
// is removed through the link, and the start names what it leaves.
void TestDataFolder::linkInTheMiddleOfAnEarlierPathIsNotFollowed() {
    makeEarlierData();
    const QMap<QString, QByteArray> before = filesUnder(earlier());
    killAt(stepOf(QStringLiteral("remove ") + inEarlier(kConf)));
    const QString elsewhere = m_root.filePath(QStringLiteral("elsewhere"));
    QDir().mkpath(elsewhere);
    QVERIFY(QFile::rename(inEarlier(kBackups), elsewhere + u'/' + kBackups));
    QVERIFY(QFile::link(elsewhere + u'/' + kBackups, inEarlier(kBackups)));

    const QString told = start().join(u'\n');
    for (const QString& name : kBackupNames) {
        const QString backup = kBackups + u'/' + name;
        QCOMPARE(digest(elsewhere + u'/' + backup), before.value(backup));
        QCOMPARE(digest(inData(backup)), before.value(backup));
        QVERIFY2(told.contains(QStringLiteral("The earlier file '%1' is left where it is: a "
                                              "folder on its way is a link")
                                   .arg(inEarlier(backup))),
                 qPrintable(told));
    }
    QVERIFY(QFileInfo(inEarlier(kBackups)).isSymLink());
    QVERIFY(!QFileInfo::exists(inEarlier(kDb)));
    QVERIFY(!QFileInfo::exists(inEarlier(kConf)));
}

void TestDataFolder::backupsThatAreNoFilesStayAndAreNamed_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("moved");
    QTest::newRow("backups folder a link")
        << "folder link"
        << "The backups folder '%1' beside the program is a link, which the program does not "
           "follow: the backups it leads to were not moved and stay where they are."
        << "The office's database and its settings were moved";
    QTest::newRow("a backup a link")
        << "backup link"
        << "The backup '%2' is a link, which the program does not follow: it stays beside the "
           "program."
        << "The office's database, its settings and its backups were moved";
    QTest::newRow("a backup a named pipe")
        << "backup pipe"
        << "The backup '%2' is a named pipe, not an ordinary file: it stays beside the program."
        << "The office's database, its settings and its backups were moved";
}

// A backups folder or a backup beside the program that is a link (or no
// ordinary file) is not taken, and the start says what stayed and why; what
// a link leads to stays as it was.
void TestDataFolder::backupsThatAreNoFilesStayAndAreNamed() {
    QFETCH(QString, kind);
    QFETCH(QString, told);
    QFETCH(QString, moved);
    makeEarlierData();
    const QString elsewhere = m_root.filePath(QStringLiteral("elsewhere"));
    const QString odd = inEarlier(kBackups + QStringLiteral("/TolvanemarkDb09092024_090909.db"));
    QDir().mkpath(elsewhere);
    if (kind == QLatin1String("folder link")) {
        QVERIFY(QFile::rename(inEarlier(kBackups), elsewhere + u'/' + kBackups));
        QVERIFY(QFile::link(elsewhere + u'/' + kBackups, inEarlier(kBackups)));
    } else if (kind == QLatin1String("backup link")) {
        writeFile(elsewhere + QStringLiteral("/report.db"), "not the office's backup");
        QVERIFY(QFile::link(elsewhere + QStringLiteral("/report.db"), odd));
    } else {
        QVERIFY(::mkfifo(QFile::encodeName(odd).constData(), 0644) == 0);
    }
    const QMap<QString, QByteArray> outside = filesUnder(elsewhere);

    const QStringList said = start();
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.at(0).startsWith(moved), qPrintable(said.at(0)));
    told.replace(QLatin1String("%1"), inEarlier(kBackups)).replace(QLatin1String("%2"), odd);
    QVERIFY2(said.at(0).contains(told), qPrintable(said.at(0)));
    QCOMPARE(filesUnder(elsewhere), outside);
    QVERIFY(QFileInfo(odd).exists() || QFileInfo(odd).isSymLink() ||
            kind == QLatin1String("folder link"));
    QVERIFY(!QFileInfo::exists(inEarlier(kDb)));
}

// A second start of this program, with another data folder, while a start
// moves the earlier data: it is told that the program is moving the data,
// not that an earlier version runs, and the move goes on.
void TestDataFolder::secondStartDuringAMoveIsToldTheProgramMoves() {
    makeEarlierData();
    const QMap<QString, QByteArray> before = filesUnder(earlier());
    const int at = stepOf(QStringLiteral("link ") + inData(kStaging) + u'/' + kConf);
    QVERIFY(at > 0);
    QProcess moving;
    moving.start(starter("tolvanemark-movestarter"),
                 {data(), earlier(), shipped(), QString::number(at), QStringLiteral("pause")});
    QByteArray said;
    while (!said.contains("paused") && moving.waitForReadyRead(30000))
        said += moving.readAll();
    QVERIFY2(said.contains("paused"), said.constData());

    QProcess second;
    second.start(starter("tolvanemark-movestarter"), {m_root.filePath(QStringLiteral("other")),
                                                      earlier(), shipped(), QStringLiteral("0")});
    QVERIFY(second.waitForFinished(30000));
    const QString refusal = QString::fromUtf8(second.readAllStandardOutput());
    QVERIFY2(refusal.startsWith(QStringLiteral("failed: The program is moving the office's data "
                                               "from beside it into a data folder this moment "
                                               "(its process %1")
                                    .arg(moving.processId())),
             qPrintable(refusal));
    QVERIFY2(!refusal.contains(QLatin1String("earlier version")), qPrintable(refusal));

    moving.write("go\n");
    QVERIFY(moving.waitForFinished(30000));
    QVERIFY2(moving.readAllStandardOutput().contains("done"), "the move did not go on");
    checkMoved(before);
}

// A start killed once the move's record was gone, before it told anything:
// the next start says where the data went, once, and the note beside the
// program names the folder.
void TestDataFolder::killedOnceTheRecordIsGoneStillTellsWhere() {
    makeEarlierData();
    const QMap<QString, QByteArray> before = filesUnder(earlier());
    const int removal = stepOf(QStringLiteral("remove ") + inData(kStaging));
    QVERIFY(removal > 0);
    killAt(removal + 1);
    QVERIFY(!QFileInfo::exists(inData(kStaging)));
    const QStringList told = start();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.at(0).startsWith(QLatin1String("The office's database, its settings and its "
                                                 "backups were moved")) &&
                 told.at(0).contains(QStringLiteral("'%1'").arg(data())),
             qPrintable(told.at(0)));
    checkMoved(before);
    QCOMPARE(QFile::decodeName([&] {
                 QFile note(inEarlier(QLatin1String(EarlierData::MoveNote)));
                 return note.open(QIODevice::ReadOnly) ? note.readLine().trimmed() : QByteArray();
             }()),
             data());
    InstanceLock::release();
    QCOMPARE(start(), QStringList());
}

void TestDataFolder::everyCopyReachesTheDisk_data() {
    moveKilledAtEachStepIsFinished_data();
}

// Each copy is put on disk by the system itself before the move relies on it:
// on another disk the copy, on the same disk the file its second name is.
void TestDataFolder::everyCopyReachesTheDisk() {
    QFETCH(bool, copy);
    g_seam.copy = copy;
    makeEarlierData();
    const QMap<QString, QByteArray> before = filesUnder(earlier());
    QStringList files{kConf, kDb};
    for (const QString& name : kBackupNames)
        files << kBackups + u'/' + name;
    DataFolder::setFault(recordSteps);
    g_synced.clear();
    g_recordSyncs = true;
    start();
    g_recordSyncs = false;
    DataFolder::setFault(nullptr);
    const QString staging = inData(kStaging);
    for (const QString& name : files) {
        const QString path = copy ? staging + u'/' + name : inEarlier(name);
        QVERIFY2(g_synced.contains(path), qPrintable(name + u'\n' + g_synced.join(u'\n')));
    }
    checkMoved(before);
}

void TestDataFolder::dataFolderReachedThroughALink_data() {
    QTest::addColumn<QString>("linked"); // the data folder itself, or a folder above it
    QTest::addColumn<bool>("updating");  // an earlier version's data beside the program
    QTest::newRow("new office, ~/.local/share a link") << "above" << false;
    QTest::newRow("updating office, ~/.local/share a link") << "above" << true;
    QTest::newRow("new office, the data folder a link") << "itself" << false;
    QTest::newRow("updating office, the data folder a link") << "itself" << true;
}

// A home laid out with links, a data folder on a second disk: the data folder
// and the folders above it are followed as the office named them. The first
// start makes the database or moves the earlier data there, and the next start
// finds it.
void TestDataFolder::dataFolderReachedThroughALink() {
    QFETCH(QString, linked);
    QFETCH(bool, updating);
    const QString disk = m_root.filePath(QStringLiteral("second disk"));
    const QString home = m_root.filePath(QStringLiteral("home"));
    QString dataDir;
    QString real;
    if (linked == QLatin1String("above")) {
        QVERIFY(QDir().mkpath(disk + QStringLiteral("/share")));
        QVERIFY(QDir().mkpath(home + QStringLiteral("/.local")));
        QVERIFY(
            QFile::link(disk + QStringLiteral("/share"), home + QStringLiteral("/.local/share")));
        dataDir = home + QStringLiteral("/.local/share/Tolvanemark");
        real = disk + QStringLiteral("/share/Tolvanemark");
    } else {
        real = disk + QStringLiteral("/Tolvanemark");
        QVERIFY(QDir().mkpath(real));
        QVERIFY(QDir().mkpath(home + QStringLiteral("/.local/share")));
        dataDir = home + QStringLiteral("/.local/share/Tolvanemark");
        QVERIFY(QFile::link(real, dataDir));
    }
    QMap<QString, QByteArray> before;
    if (updating) {
        makeEarlierData();
        before = filesUnder(earlier());
    }

    const QStringList told = start(dataDir);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.at(0).startsWith(updating ? QLatin1String("The office's database, its settings "
                                                            "and its backups were moved")
                                            : QLatin1String("A new, empty database was made")) &&
                 told.at(0).contains(QStringLiteral("'%1'").arg(dataDir)),
             qPrintable(told.at(0)));
    const QString database = QDir(real).filePath(kDb);
    QCOMPARE(digest(database), updating ? before.value(kDb) : digest(shipped()));
    QCOMPARE(modeOf(database), 0600);
    QCOMPARE(modeOf(real), 0700);
    if (updating) {
        QVERIFY(!QFileInfo::exists(inEarlier(kDb)));
        QCOMPARE(digest(QDir(real).filePath(kConf)), before.value(kConf));
    }
    QVERIFY(QFileInfo(linked == QLatin1String("above") ? home + QStringLiteral("/.local/share")
                                                       : dataDir)
                .isSymLink());
    InstanceLock::release();
    QCOMPARE(start(dataDir), QStringList());
}

void TestDataFolder::programsFolderUnderAnotherNameIsItsOwn_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("office"); // the office's database there, else a new office
    for (const char* name : {"a link", "a second name", "a bind mount"}) {
        QTest::addRow("%s, the office's database", name) << name << true;
        QTest::addRow("%s, a new office", name) << name << false;
    }
}

// The data folder named as the program's own folder under another name (a
// link to it; its second name /proc/self/fd/N, which no link resolves to its
// path; a bind mount of it, in a mount namespace of its own) is the program's
// folder: the database there is the office's, used and never named as an
// earlier version's, and a new office's second start is not refused.
void TestDataFolder::programsFolderUnderAnotherNameIsItsOwn() {
    QFETCH(QString, name);
    QFETCH(bool, office);
    if (office)
        makeEarlierData();
    QDir().mkpath(earlier());
    const QMap<QString, QByteArray> before = filesUnder(earlier());
    QStringList told;
    if (name == QLatin1String("a bind mount")) {
        // Each start a process of its own, with the program's folder mounted
        // again at another name.
        const QString mounted = m_root.filePath(QStringLiteral("mounted"));
        QVERIFY(QDir().mkpath(mounted));
        for (int run = 0; run < 2; ++run) {
            QProcess start;
            start.start(
                QStringLiteral("unshare"),
                {QStringLiteral("--user"), QStringLiteral("--map-root-user"),
                 QStringLiteral("--mount"), QStringLiteral("sh"), QStringLiteral("-c"),
                 QStringLiteral("mount --bind \"$1\" \"$2\" || exit 77; shift 2; exec \"$@\""),
                 QStringLiteral("sh"), earlier(), mounted, starter("tolvanemark-movestarter"),
                 mounted, earlier(), shipped(), QStringLiteral("0")});
            if (!start.waitForFinished(30000) || start.exitStatus() != QProcess::NormalExit)
                QFAIL("the start did not end");
            if (start.exitCode() != 0 && run == 0)
                QSKIP("no mount namespace of this user's own here");
            const QList<QByteArray> lines = start.readAllStandardOutput().split('\n');
            QCOMPARE(lines.value(0), QByteArray("done"));
            told << QString::number(run);
            for (const QByteArray& line : lines)
                if (line.startsWith("told "))
                    told << QString::fromUtf8(line.mid(5));
        }
    } else {
        QString dataDir = m_root.filePath(QStringLiteral("linked build"));
        int fd = -1;
        if (name == QLatin1String("a link")) {
            QVERIFY(QFile::link(earlier(), dataDir));
        } else {
            fd = ::open(QFile::encodeName(earlier()).constData(), O_PATH | O_DIRECTORY);
            QVERIFY(fd >= 0);
            dataDir = QStringLiteral("/proc/self/fd/%1").arg(fd);
        }
        for (int run = 0; run < 2; ++run) {
            InstanceLock::release();
            told << QString::number(run) << start(dataDir);
        }
        InstanceLock::release();
        if (fd >= 0)
            ::close(fd);
    }
    // The program's folder holds more than the office's files: it stays open to others.
    told = told.filter(QRegularExpression(QStringLiteral("^(?!.*is left as it was, open)")));
    if (office) {
        QCOMPARE(told, (QStringList{"0", "1"}));
        QMap<QString, QByteArray> after = filesUnder(earlier());
        after.remove(QStringLiteral("Tolvanemark.lock"));
        QCOMPARE(after, before);
        return;
    }
    QCOMPARE(told.size(), 3);
    QVERIFY2(told.at(1).startsWith(QLatin1String("A new, empty database was made")),
             qPrintable(told.join(u'\n')));
    QCOMPARE(told.at(2), QStringLiteral("1"));
    QCOMPARE(digest(inEarlier(kDb)), digest(shipped()));
}

// What the move did is told again by every start until one showed it: a start
// whose database then does not open, or one killed before it showed it,
// leaves it to the next.
void TestDataFolder::moveIsToldUntilAStartShowedIt() {
    makeEarlierData();
    writeFile(inEarlier(QStringLiteral("preeti.ttf")), "preeti");
    const QStringList first = startUntold(data());
    QCOMPARE(first.size(), 2);
    QVERIFY2(first.at(0).contains(QLatin1String("were moved")), qPrintable(first.at(0)));
    QVERIFY2(first.at(1).contains(QLatin1String("'preeti.ttf'")), qPrintable(first.at(1)));
    InstanceLock::release();
    QCOMPARE(startUntold(data()), first);
    InstanceLock::release();
    QCOMPARE(start(), first);
    InstanceLock::release();
    QCOMPARE(start(), QStringList());
}

// The program's folder and the data folder are each the first folder of a
// disk of its own (two fresh mounts, in a mount namespace of the start's
// own), and so have the same inode number: they are two folders, and the
// earlier data is moved from the one into the other.
void TestDataFolder::sameInodeOnAnotherDiskIsAnotherFolder() {
    makeEarlierData();
    const QString program = m_root.filePath(QStringLiteral("program disk"));
    const QString dataDisk = m_root.filePath(QStringLiteral("data disk"));
    QVERIFY(QDir().mkpath(program) && QDir().mkpath(dataDisk));
    QProcess start;
    start.start(
        QStringLiteral("unshare"),
        {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
         QStringLiteral("sh"), QStringLiteral("-c"),
         QStringLiteral("mount -t tmpfs none \"$1\" && mount -t tmpfs none \"$2\" || exit 77;"
                        "[ \"$(stat -c %i \"$1\")\" = \"$(stat -c %i \"$2\")\" ] || exit 77;"
                        "cp -a \"$3\"/. \"$1\" || exit 1; shift 3; exec \"$@\""),
         QStringLiteral("sh"), program, dataDisk, earlier(), starter("tolvanemark-movestarter"),
         dataDisk, program, shipped(), QStringLiteral("0")});
    if (!start.waitForFinished(30000) || start.exitStatus() != QProcess::NormalExit)
        QFAIL("the start did not end");
    if (start.exitCode() == 77)
        QSKIP("no mount namespace of this user's own here, or no two disks of one inode number");
    const QByteArray said = start.readAllStandardOutput();
    QCOMPARE(start.exitCode(), 0);
    QVERIFY2(said.startsWith("done\ntold The office's database, its settings and its backups "
                             "were moved"),
             said.constData());
}

void TestDataFolder::settingsFileIsReadAsItself_data() {
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QString>("told"); // the password read, or the refusal
    QTest::newRow("another file of the same size and time") << "same size and time"
                                                            << "other-key";
    QTest::newRow("another file put at its name once it is open") << "replaced"
                                                                  << "first-key";
    QTest::newRow("a named pipe put at its name as it is opened")
        << "pipe"
        << "The settings file '%1' cannot be read: it is a named pipe, not an ordinary file.";
    QTest::newRow("a read that fails")
        << "fails"
        << "The settings file '%1' cannot be read: the disk could not be read or written";
}

// The settings are read from the bytes of the file the start opened: a file
// read before, or one put at its name meanwhile, is never read in its place,
// a named pipe put there is never waited on, and a read that fails stops the
// start, naming the file.
void TestDataFolder::settingsFileIsReadAsItself() {
    QFETCH(QString, meanwhile);
    QFETCH(QString, told);
    const QString file = Paths::settingsFile();
    writeFile(file, "[Database]\nPassword=first-key\n");
    g_settings = {file, meanwhile, m_root.filePath(QStringLiteral("other.conf"))};
    writeFile(g_settings.other, "[Database]\nPassword=other-key\n");
    if (meanwhile == QLatin1String("same size and time")) {
        sameTimes(file);
        QCOMPARE(Settings::databasePassword(), QStringLiteral("first-key"));
        QVERIFY(QFile::remove(file) && QFile::rename(g_settings.other, file));
        sameTimes(file);
        Settings::reload();
    }
    DataFolder::setFault(settingsMeanwhile);
    PipeWatch watch(file);
    QString read;
    try {
        read = Settings::databasePassword();
    } catch (const ProgramError& e) {
        read = e.description();
    }
    watch.back();
    DataFolder::setFault(nullptr);
    QVERIFY(!watch.waited());
    QVERIFY2(read.startsWith(told.contains(QLatin1String("%1")) ? told.arg(file) : told),
             qPrintable(read));
}

QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_datafolder.moc"
