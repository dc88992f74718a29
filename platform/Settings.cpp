#include "platform/Settings.h"

#include "platform/PasswordHash.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <memory>

namespace {
std::unique_ptr<QSettings> g_settings;

QSettings& store() {
    const QString file = Paths::settingsFile();
    if (!g_settings || g_settings->fileName() != file)
        g_settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
    return *g_settings;
}

void save() {
    QSettings& s = store();
    s.sync();
    QFile::setPermissions(s.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
} // namespace

namespace Settings {

QString value(const char* key, const QString& def) {
    const QVariant v = store().value(QLatin1String(key));
    return v.isValid() ? v.toString() : def;
}

void setValue(const char* key, const QString& value) {
    store().setValue(QLatin1String(key), value);
    save();
}

bool checkSecret(const char* key, const QString& def, const QString& input) {
    const QVariant v = store().value(QLatin1String(key));
    if (!v.isValid())
        return !input.isEmpty() && input == def;
    return PasswordHash::verify(v.toString(), input);
}

void setSecret(const char* key, const QString& password) {
    setValue(key, PasswordHash::hash(password));
}

QString databasePassword() { return value(DatabasePassword, QLatin1String(DatabasePasswordDefault)); }

QString sheetPassword() { return value(SheetPassword, QLatin1String(SheetPasswordDefault)); }

QString exportsFolder() {
    QString dir = value(ExportsFolder);
    if (dir.isEmpty()) {
        QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (docs.isEmpty())
            docs = QDir::homePath();
        dir = QDir(docs).filePath(QStringLiteral("Tolvanemark"));
    }
    return dir;
}

QStringList reportHeaderLines() {
    QStringList lines =
        value(ReportHeaderLines, QLatin1String(ReportHeaderLinesDefault)).split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    while (lines.size() < 2)
        lines << QString();
    return lines.mid(0, 2);
}

QString firstOnPath(const QStringList& candidates) {
    for (const QString& c : candidates) {
        const QString found = QStandardPaths::findExecutable(c);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

QString calculatorProgram() {
    const QString set = value(CalculatorProgram);
    if (!set.isEmpty())
        return set;
    return firstOnPath({QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                        QStringLiteral("galculator"), QStringLiteral("mate-calc"),
                        QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")});
}

void reload() { g_settings.reset(); }

} // namespace Settings
