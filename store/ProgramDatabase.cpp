#include "store/ProgramDatabase.h"

#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QFileInfo>

namespace ProgramDatabase {

std::unique_ptr<Db> open() {
    if (!QFileInfo::exists(Paths::databaseFile())) {
        throw DbError(DbError::General,
                      QStringLiteral("Could not find the database file %1 in the data folder '%2'.")
                          .arg(QLatin1String(Paths::DatabaseName), Paths::dataDir()));
    }
    return Db::open(Paths::databaseFile(), Settings::databasePassword());
}

} // namespace ProgramDatabase
