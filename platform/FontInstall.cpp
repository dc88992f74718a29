/*
 * Removes the old HIMALI font files from the given font folder, then copies FONTASY.TTF and then
 * preeti.ttf from the data folder into it when they are not there yet. Only preeti's outcome
 * reaches the caller. Each copy is read whole from the data folder and written through
 * FileSystem::writeToDisk, so no half-written font is left under its name.
 */
#include "platform/FontInstall.h"

#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace FontInstall {

QString userFontsDir() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("fonts"));
}

// True only when the font was copied by this call: a font already present, a source that cannot be
// read whole, a font folder that cannot be made or a failed write all answer false.
static bool copyWhenMissing(const QString& name, const QString& dataDir, const QString& fontsDir) {
    const QString target = QDir(fontsDir).filePath(name);
    if (QFile::exists(target))
        return false;
    // The data folder's file is read without following a link or waiting on
    // a pipe: such a file is not installed.
    QByteArray bytes;
    if (FileSystem::readWhole(QDir(dataDir).filePath(name), &bytes) != 0 ||
        !QDir().mkpath(fontsDir))
        return false;
    return FileSystem::writeToDisk(target, bytes) == 0;
}

Result run(const QString& dataDir, const QString& fontsDir) {
    // A removal that fails is passed over, so the copies below still run.
    for (const char* old : {"HIMALI.ttf", "HIMALI_R.ttf", "HIMALI_4.ttf", "HIMALI_0.ttf"}) {
        const QString path = QDir(fontsDir).filePath(QLatin1String(old));
        if (QFile::exists(path))
            QFile::remove(path);
    }
    // This copy's outcome is dropped; only preeti's sets the result.
    copyWhenMissing(QLatin1String(FontasyFile), dataDir, fontsDir);
    Result r;
    r.preetiCopied = copyWhenMissing(QLatin1String(PreetiFile), dataDir, fontsDir);
    return r;
}

} // namespace FontInstall
