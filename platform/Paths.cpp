/*
 * Works out each file and folder name from three bases: the install folder (the program's folder,
 * or the working folder when no application object exists), the data folder, and overrides kept in
 * file-wide strings that the setters fill. An empty override means none is set, so the getters
 * fall back on every call. Nothing is cached, and a change to the environment or to an override
 * shows at the next call. useDataDirOption has to run before a data-folder path is taken for the
 * option to count.
 */
#include "platform/Paths.h"

#include "platform/FileSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {
QString g_dataDir;
QString g_templatesDir;
QString g_earlierDataDir;

QString join(const QString& dir, const QString& name) {
    return QDir(dir).filePath(name);
}
} // namespace

namespace Paths {

QString installDir() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

// Order of choice: the folder set here, then the environment variable (made absolute against the
// working folder), then the generic data location, else ~/.local/share when that location is
// empty.
QString dataDir() {
    if (!g_dataDir.isEmpty())
        return g_dataDir;
    const QString named = qEnvironmentVariable(DataDirVariable);
    if (!named.isEmpty())
        return QDir(named).absolutePath();
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        data = QDir::home().filePath(QStringLiteral(".local/share"));
    return join(data, QStringLiteral("Tolvanemark"));
}

void setDataDir(const QString& dir) {
    g_dataDir = dir;
}

bool useDataDirOption(const QStringList& arguments, QString* error) {
    const QString option = QLatin1String(DataDirOption);
    // Only the first occurrence of the option decides, and later arguments are not looked at. For
    // example, "--data-dir=" gives an error. With no option at all, dataDir stays as it was and
    // the function returns true.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        QString folder;
        if (a == option) {
            if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty()) {
                if (error)
                    *error =
                        QStringLiteral("The option %1 needs the data folder after it.").arg(option);
                return false;
            }
            folder = arguments.at(i + 1);
        } else if (a.startsWith(option + QLatin1Char('='))) {
            folder = a.mid(option.size() + 1);
            if (folder.isEmpty()) {
                if (error)
                    *error =
                        QStringLiteral("The option %1 needs the data folder after it.").arg(option);
                return false;
            }
        } else {
            continue;
        }
        setDataDir(QDir(folder).absolutePath());
        return true;
    }
    return true;
}

QString shippedDatabase() {
    return join(join(installDir(), QStringLiteral("shipped")), QLatin1String(DatabaseName));
}

QString earlierDataDir() {
    return g_earlierDataDir.isEmpty() ? installDir() : g_earlierDataDir;
}

void setEarlierDataDir(const QString& dir) {
    g_earlierDataDir = dir;
}

QString databaseFile() {
    return join(dataDir(), QLatin1String(DatabaseName));
}
QString settingsFile() {
    return join(dataDir(), QLatin1String(SettingsName));
}
QString backupDir() {
    return join(dataDir(), QLatin1String(BackupsName));
}
QString templatesDir() {
    if (!g_templatesDir.isEmpty())
        return g_templatesDir;
    return join(installDir(), QStringLiteral("templates"));
}
QString ownTemplatesDir() {
    return join(dataDir(), QStringLiteral("templates"));
}
void setTemplatesDir(const QString& dir) {
    g_templatesDir = dir;
}
QString calendarFile() {
    return shippedFile(QStringLiteral("bs_calendar.csv"));
}
QString lockFile() {
    return join(dataDir(), QLatin1String(LockName));
}

QString shippedFile(const QString& name) {
    // Whatever stands there is the data folder's: a link or a pipe is named
    // by its reader, never followed or waited on.
    const QString own = join(dataDir(), name);
    // Whatever stands at that name in the data folder wins, whatever its kind; its reader decides
    // what to do with it.
    if (FileSystem::look(own).exists())
        return own;
    return join(installDir(), name);
}

} // namespace Paths
