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

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QSettings& store() {
    const QString file = Paths::settingsFile();
    if (!g_settings || g_settings->fileName() != file) {
        // The file holds the database password: one that others can read
        // (copied in, or made by hand) is tightened before it is read.
        if (QFile::exists(file) && (QFile::permissions(file) &
                                    ~(OwnerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser)))
            QFile::setPermissions(file, OwnerOnly);
        g_settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
    }
    return *g_settings;
}

void save() {
    QSettings& s = store();
    // Made owner-only before the first write; later writes keep its permissions.
    if (!QFile::exists(s.fileName())) {
        QFile f(s.fileName());
        f.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerOnly);
    }
    s.sync();
    QFile::setPermissions(s.fileName(), OwnerOnly);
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
    const QString stored = v.toString();
    if (PasswordHash::isHash(stored))
        return PasswordHash::verify(stored, input);
    // An office sets the password by writing it into the file in clear text;
    // the first right answer replaces it with its hash.
    if (input.isEmpty() || input != stored)
        return false;
    setSecret(key, input);
    return true;
}

void setSecret(const char* key, const QString& password) {
    setValue(key, PasswordHash::hash(password));
}

QString databasePassword() {
    return value(DatabasePassword, QLatin1String(DatabasePasswordDefault));
}

QString sheetPassword() {
    return value(SheetPassword, QLatin1String(SheetPasswordDefault));
}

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

void reload() {
    g_settings.reset();
}

} // namespace Settings
