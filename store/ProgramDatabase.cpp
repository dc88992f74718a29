#include "store/ProgramDatabase.h"

#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QFileInfo>

namespace ProgramDatabase {

std::unique_ptr<Db> open() {
    if (!QFileInfo::exists(Paths::databaseFile())) {
        const QStringList folders = Paths::databaseFolders();
        QString text = QStringLiteral("Could not find the database file Tolvanemarkdb.db in the "
                                      "data folder '%1'")
                           .arg(folders.value(0));
        for (qsizetype i = 1; i < folders.size(); ++i)
            text += QStringLiteral(" nor in '%1'").arg(folders.at(i));
        throw DbError(DbError::General, text + QLatin1Char('.'));
    }
    return Db::open(Paths::databaseFile(), Settings::databasePassword());
}

} // namespace ProgramDatabase
