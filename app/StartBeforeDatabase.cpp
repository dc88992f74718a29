#include "app/StartBeforeDatabase.h"

#include "platform/Paths.h"
#include "store/DataFolder.h"
#include "store/FolderTightening.h"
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
        if (lock == InstanceLock::Result::Acquired)
            prepared = DataFolder::prepare(dataDir, earlierDir, shippedDb);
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
}

} // namespace StartBeforeDatabase
