/*
 * Builds each test's own data folder and database, and keeps a chain of live environments through
 * g_current and m_previous, so that current() and testDb() always answer the newest one. The
 * constructor points Paths and Settings at the temporary folder, makes the database with the
 * shipped schema and opens it unless told not to. The destructor unwinds that chain and clears the
 * folder setting. handOverConnection lets a subclass move the owned connection elsewhere, while
 * m_db keeps pointing at it.
 */
#include "TestEnv.h"

#include "platform/PasswordHash.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "store/Schema.h"
#include "store/SchemaUpgrade.h"

#include <QDir>

namespace {
// The newest live environment. Each one saves the one before it in m_previous, so nested
// environments unwind in reverse order.
TestEnv* g_current = nullptr;
}

TestEnv::TestEnv(bool open) : m_previous(g_current) {
    Paths::setDataDir(m_dir.path());
    Settings::reload();
    PasswordHash::setCheap(true);
    // Settings are reloaded after the data folder moves, and the database is made with the
    // password they then give.
    Schema::makeShippedDatabase(dbPath(), Settings::databasePassword());
    if (open) {
        m_owned = Db::open(dbPath(), Settings::databasePassword());
        m_db = m_owned.get();
    }
    g_current = this;
}

TestEnv::~TestEnv() {
    g_current = m_previous;
    // The connection closes before the settings are reloaded. The QTemporaryDir member, declared
    // first, is destroyed last, after this body, and removes the folder.
    m_owned.reset();
    Settings::reload();
    Paths::setDataDir(QString());
}

QString TestEnv::dbPath() const {
    return QDir(m_dir.path()).filePath(QStringLiteral("Tolvanemarkdb.db"));
}

Db& TestEnv::db() {
    if (!m_db)
        throw DbError(DbError::General, QStringLiteral("The database is not open."));
    return *m_db;
}

TestEnv& TestEnv::current() {
    if (!g_current)
        qFatal("No test environment is alive.");
    return *g_current;
}

std::unique_ptr<Db> TestEnv::handOverConnection() {
    // After the move m_owned is empty but m_db still points at the connection, so db() stays
    // usable only while the receiver keeps it alive.
    return std::move(m_owned);
}

Db& testDb() {
    return TestEnv::current().db();
}

QString sourcePath(const QString& relative) {
    return QDir(QStringLiteral(TM_SOURCE_DIR)).filePath(relative);
}
QString buildPath(const QString& relative) {
    return QDir(QStringLiteral(TM_BINARY_DIR)).filePath(relative);
}

void TestEnv::upgradeAll() {
    Db& d = db();
    SchemaUpgrade::RunStaffFormDefaults(d);
    SchemaUpgrade::RunStaffFormUpgrade(d);
    SchemaUpgrade::RunMainWindowUpgrade(d);
    SchemaUpgrade::RunOfficeFormUpgrade(d);
    SchemaUpgrade::RunInsuranceListUpgrade(d);
}
