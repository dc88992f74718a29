#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString g_programDir;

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

QStringList databaseFolders() {
    if (!g_programDir.isEmpty())
        return {g_programDir};
    return {installDir(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
}

QString programDir() {
    if (!g_programDir.isEmpty())
        return g_programDir;
    const QString exeDir = installDir();
    if (QFileInfo::exists(join(exeDir, QStringLiteral("Tolvanemarkdb.db"))))
        return exeDir;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void setProgramDir(const QString& dir) {
    g_programDir = dir;
}

QString databaseFile() {
    return join(programDir(), QStringLiteral("Tolvanemarkdb.db"));
}
QString settingsFile() {
    return join(programDir(), QStringLiteral("Tolvanemark.conf"));
}
QString backupDir() {
    return join(programDir(), QStringLiteral("BackupData"));
}
QString templatesDir() {
    return QFileInfo(shippedFile(QStringLiteral("templates"))).filePath();
}
QString calendarFile() {
    return shippedFile(QStringLiteral("bs_calendar.csv"));
}
QString lockFile() {
    return join(programDir(), QStringLiteral("Tolvanemark.lock"));
}

QString shippedFile(const QString& name) {
    const QString own = join(programDir(), name);
    if (QFileInfo::exists(own))
        return own;
    return join(installDir(), name);
}

} // namespace Paths
