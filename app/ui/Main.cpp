#include "app/ui/Main.h"

#include "office/OfficeInfo.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/ui/DataStore.h"

#include <QFileInfo>

void Main() {
    SharedState& s = shared();
    if (!QFileInfo::exists(Paths::databaseFile())) {
        // Named where it was looked for: the program folder first.
        const QStringList folders = Paths::databaseFolders();
        QString text = QStringLiteral("Could not find the database file Tolvanemarkdb.db in the "
                                      "program folder '%1'")
                           .arg(folders.value(0));
        for (qsizetype i = 1; i < folders.size(); ++i)
            text += QStringLiteral(" nor in '%1'").arg(folders.at(i));
        throw DbError(DbError::General, text + QLatin1Char('.'));
    }
    s.cnDatabase = Db::open(Paths::databaseFile(), Settings::databasePassword());
    const OfficeInfo::Identity office = OfficeInfo::identity(*s.cnDatabase);
    s.strOfficeCode = office.officeCode;
    s.strEngOfficeName = office.engOfficeName;
}
