#include "store/DataFolder.h"

#include "platform/Db.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/ProgramError.h"
#include "platform/Settings.h"
#include "platform/SpokenList.h"
#include "store/EarlierCarry.h"
#include "store/EarlierData.h"
#include "store/EarlierLock.h"
#include "store/EarlierMove.h"
#include "store/SettingsReadings.h"
#include "store/StartFiles.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

namespace {

using namespace StartFiles;

QString newDatabaseText(const QString& dataDir) {
    return QStringLiteral("A new, empty database was made in the data folder '%1'. If the "
                          "office's data lives in another folder, end the program and start it "
                          "with --data-dir FOLDER, or with the environment variable %2 set to "
                          "that folder.")
        .arg(dataDir, QLatin1String(Paths::DataDirVariable));
}

// The program never starts on an empty database while the office's earlier
// one stands beside it: one that does not open stops the start, before
// anything is carried or moved.
void checkOpens(const QString& dataDir, const QString& earlierDb,
                const EarlierCarry::Password& password) {
    try {
        Db::open(earlierDb, password.value);
    } catch (const DbError& e) {
        throw DbError(DbError::General,
                      QStringLiteral("The data folder '%1' has no database yet, and the database "
                                     "of an earlier version beside the program cannot be moved "
                                     "there: %2 %3 It is left where it is. Once it opens (or is "
                                     "moved away) start the program again.")
                          .arg(dataDir, e.description(),
                               SettingsReadings::databasePasswordTried(
                                   password.file, Settings::textIn(password.file))),
                      e.code());
    }
}

// Copies the shipped empty database in, never as a second name: the office's
// writes would reach the shipped file.
void copyShipped(const QString& dataDir, const QString& shippedDb) {
    const QString database = in(dataDir, kDatabase);
    const QString part = database + QStringLiteral(".part");
    FileSystem::Outcome o{FileSystem::clearPassingName(part)};
    if (!o)
        o = FileSystem::copyToDisk(shippedDb, part);
    if (!o)
        o.error = FileSystem::giveName(part, database);
    if (o) {
        FileSystem::clearPassingName(part);
        const StepFailed f = writeFailed(database, o.error);
        // The file that cannot be read is the program's, not the data folder's.
        const QString why =
            o.reading ? QStringLiteral("the shipped empty database '%1' cannot be read, because %2")
                            .arg(shippedDb, FileSystem::causeOfReading(o.error))
            : f.what == StepFailed::InTheWay ? stepText(f)
                                             : FileSystem::causeOf(o.error);
        throw ProgramError(QStringLiteral("The new database '%1' cannot be made in the data "
                                          "folder: %2.")
                               .arg(database, why),
                           o.error);
    }
    // An empty database lost to a power cut is made again by the next start.
    FileSystem::syncFolder(dataDir);
}

} // namespace

namespace DataFolder {

bool make(const QString& dataDir) {
    const auto refused = [&](const QString& why, int error) {
        return ProgramError(QStringLiteral("The data folder '%1' %2. Name another folder with "
                                           "--data-dir FOLDER or %3.")
                                .arg(dataDir, why, QLatin1String(Paths::DataDirVariable)),
                            error);
    };
    // Its name goes into the messages and records the start keeps a line
    // each, and into the note beside the program, of which a later start
    // reads the first line.
    if (dataDir.contains(QLatin1Char('\n')))
        throw refused(QStringLiteral("has a line break in its name, which the program does not "
                                     "take for a folder's name"),
                      EINVAL);
    const QFileInfo info(dataDir);
    if (info.exists() && !info.isDir())
        throw refused(QStringLiteral("is a file, not a folder"), ENOTDIR);
    // Twice: a link on its way may lead somewhere between the making and
    // the look at it (its disk mounted that moment).
    for (int look = 0;; ++look) {
        const int error = FileSystem::makeFolder(dataDir);
        if (!error)
            return !info.exists();
        const FileSystem::DeadLink dead = error == ENOENT || error == ELOOP
                                              ? FileSystem::deadLinkOn(dataDir)
                                              : FileSystem::DeadLink{};
        if (!dead.error && error == ENOENT && look == 0)
            continue;
        if (!dead.error)
            throw refused(QStringLiteral("cannot be made: %1").arg(FileSystem::causeOf(error)),
                          error);
        QStringList through;
        for (const QString& link : dead.through)
            through << QLatin1Char('\'') + link + QLatin1Char('\'');
        const QString leads =
            through.isEmpty() ? QStringLiteral("'%1' is a link to '%2'").arg(dead.link, dead.target)
                              : QStringLiteral("'%1' leads through %2 to '%3'")
                                    .arg(dead.link, spokenList(through), dead.target);
        throw refused(dead.error == ELOOP
                          ? QStringLiteral("cannot be used: %1, which leads round in a loop of "
                                           "links")
                                .arg(leads)
                          : QStringLiteral("cannot be used: %1, which does not exist (a folder on "
                                           "a disk that is not mounted, say). The program makes "
                                           "no folder where a link leads: make that folder or "
                                           "mount its disk, then start the program again")
                                .arg(leads),
                      dead.error);
    }
}

QStringList prepare(const QString& dataDir, const QString& earlierDir, const QString& shippedDb) {
    const QString database = in(dataDir, kDatabase);
    const QString earlierDb = in(earlierDir, kDatabase);
    // The program's own folder, whatever name the data folder gives it.
    const bool sameFolder = FileSystem::sameFolder(earlierDir, dataDir);
    EarlierLock earlierLock;
    // Taken before any earlier file is touched, and asked for once.
    const auto holdEarlierLock = [&] {
        const EarlierLock::Result lock = earlierLock.take(in(earlierDir, kLock));
        if (lock == EarlierLock::Result::Running || lock == EarlierLock::Result::NotAFile)
            throw ProgramError(earlierLock.refusal(dataDir, earlierDb));
    };

    QStringList told;
    bool earlierDatabaseWaits = false;
    if (!sameFolder) {
        // Finishing a sealed move removes the earlier files: no earlier
        // version may start on them meanwhile.
        if (EarlierMove::sealedMoveWaits(dataDir))
            holdEarlierLock();
        if (const QString finished =
                EarlierMove::finishLeft(dataDir, earlierDir, earlierLock, &earlierDatabaseWaits);
            !finished.isEmpty())
            told << finished;
    }
    const bool earlierThere = !sameFolder && FileSystem::look(earlierDb).exists();
    const bool dataThere = FileSystem::look(database).exists();
    // The shipped copy, never used, gives way to the office's earlier data.
    const bool moveIn = earlierThere && (!dataThere || EarlierData::isUntouchedCopy(dataDir));
    if (moveIn) {
        EarlierMove::checkEarlierFiles(dataDir, earlierDir);
        holdEarlierLock();
        checkOpens(dataDir, earlierDb, EarlierCarry::earlierPassword(dataDir, earlierDir));
        if (dataThere)
            EarlierData::dropUntouchedCopy(dataDir);
        EarlierCarry::carry(dataDir, earlierDir);
        if (const QString moved = EarlierMove::run(dataDir, earlierDir, earlierLock);
            !moved.isEmpty())
            told << moved;
    } else if (dataThere) {
        // One that waits to be removed was named as such.
        if (earlierThere && !earlierDatabaseWaits)
            told << QStringLiteral("The database '%1' of an earlier version stands beside the "
                                   "program and is not used: the program uses '%2' in the data "
                                   "folder. Move the earlier one away once you have no more use "
                                   "for it.")
                        .arg(earlierDb, database);
        // As long as nobody can log in, the folder the office's data went to is named.
        if (const QString elsewhere = EarlierData::movedDataText(dataDir, earlierDir);
            !elsewhere.isEmpty() && EarlierData::hasNoUser(dataDir))
            told << QStringLiteral("The database '%1' in the data folder has no user yet.%2")
                        .arg(database, elsewhere);
    } else if (FileSystem::look(shippedDb).exists()) {
        copyShipped(dataDir, shippedDb);
        told << newDatabaseText(dataDir) + EarlierData::movedDataText(dataDir, earlierDir);
    }
    // Else the opening names the missing file.
    // Fonts beside the program reach the data folder whichever version moved
    // the data (a move carries them with the rest).
    QStringList fontsFailed;
    if (!sameFolder && !moveIn)
        if (const QString failed = EarlierCarry::fonts(dataDir, earlierDir); !failed.isEmpty())
            fontsFailed << failed;
    if (!sameFolder)
        EarlierCarry::recordHeldTemplates(dataDir, earlierDir);
    return EarlierMove::told(dataDir) + told + EarlierCarry::told(dataDir) + fontsFailed;
}

void forgetTold(const QString& dataDir) {
    EarlierMove::forget(dataDir);
    EarlierCarry::forget(dataDir);
}

void setFault(Fault fault) {
    FileSystem::setFault(fault);
}

} // namespace DataFolder
