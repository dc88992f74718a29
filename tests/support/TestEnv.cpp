#include "TestEnv.h"

#include "store/Schema.h"
#include "store/SchemaUpgrade.h"
#include "platform/ui/DataStore.h"
#include "platform/PasswordHash.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QDir>

TestEnv::TestEnv(bool openShared) {
    Paths::setProgramDir(m_dir.path());
    Settings::reload();
    PasswordHash::setCheap(true);
    Schema::makeShippedDatabase(dbPath(), Settings::databasePassword());
    if (openShared)
        shared().cnDatabase = Db::open(dbPath(), Settings::databasePassword());
}

TestEnv::~TestEnv() {
    shared() = SharedState();
    Settings::reload();
    Paths::setProgramDir(QString());
}

QString TestEnv::dbPath() const { return QDir(m_dir.path()).filePath(QStringLiteral("Tolvanemarkdb.db")); }

Db& TestEnv::db() { return ::db(); }

QString sourcePath(const QString& relative) { return QDir(QStringLiteral(TM_SOURCE_DIR)).filePath(relative); }
QString buildPath(const QString& relative) { return QDir(QStringLiteral(TM_BINARY_DIR)).filePath(relative); }

void TestEnv::upgradeAll() {
    Db& d = ::db();
    SchemaUpgrade::RunStaffFormDefaults(d);
    SchemaUpgrade::RunStaffFormUpgrade(d);
    SchemaUpgrade::RunMainWindowUpgrade(d);
    SchemaUpgrade::RunOfficeFormUpgrade(d);
    SchemaUpgrade::RunInsuranceListUpgrade(d);
}
