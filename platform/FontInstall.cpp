#include "platform/FontInstall.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace FontInstall {

QString userFontsDir() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("fonts"));
}

static bool copyWhenMissing(const QString& name, const QString& dataDir, const QString& fontsDir) {
    const QString target = QDir(fontsDir).filePath(name);
    if (QFile::exists(target))
        return false;
    const QString source = QDir(dataDir).filePath(name);
    if (!QFile::exists(source) || !QDir().mkpath(fontsDir))
        return false;
    return QFile::copy(source, target);
}

Result run(const QString& dataDir, const QString& fontsDir) {
    for (const char* old : {"HIMALI.ttf", "HIMALI_R.ttf", "HIMALI_4.ttf", "HIMALI_0.ttf"}) {
        const QString path = QDir(fontsDir).filePath(QLatin1String(old));
        if (QFile::exists(path))
            QFile::remove(path);
    }
    copyWhenMissing(QLatin1String(FontasyFile), dataDir, fontsDir);
    Result r;
    r.preetiCopied = copyWhenMissing(QLatin1String(PreetiFile), dataDir, fontsDir);
    return r;
}

} // namespace FontInstall
