#include "app/StartBeforeDatabase.h"

#include "platform/Failure.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "store/DataFolder.h"
#include "store/FolderTightening.h"
#include "store/SettingsReadings.h"
#include "store/StartFiles.h"

namespace StartBeforeDatabase {

InstanceLock::Result dataFolder(const QString& dataDir, const QString& earlierDir,
                                const QString& shippedDb, QStringList* told) {
    const bool made = DataFolder::make(dataDir);
    QStringList prepared;
    InstanceLock::Result lock = InstanceLock::Result::CannotWrite;
    try {
        // Held before anything is moved into the data folder, so that two
        // first starts never move at once.
        lock = InstanceLock::acquire(StartFiles::in(dataDir, StartFiles::kLock));
        if (lock == InstanceLock::Result::Acquired) {
            // A settings file that cannot be read stops the start before
            // anything is made: a new database made by a refused start
            // would never be told.
            Settings::textIn(StartFiles::in(dataDir, StartFiles::kSettings));
            prepared = DataFolder::prepare(dataDir, earlierDir, shippedDb);
            // A settings file that cannot be read now is named by the
            // opening of the database, which reads it.
            try {
                prepared << SettingsReadings::toTell(dataDir);
            } catch (const Failure&) {
            }
        }
    } catch (...) {
        // A refused start still keeps the office's files to their owner.
        FolderTightening::tighten(dataDir, made);
        throw;
    }
    *told << prepared;
    if (const QString open = FolderTightening::tighten(dataDir, made); !open.isEmpty())
        *told << open;
    return lock;
}

InstanceLock::Result dataFolder(QStringList* told) {
    return dataFolder(Paths::dataDir(), Paths::earlierDataDir(), Paths::shippedDatabase(), told);
}

void shown(const QString& dataDir) {
    DataFolder::forgetTold(dataDir);
    SettingsReadings::shown(dataDir);
}

} // namespace StartBeforeDatabase
