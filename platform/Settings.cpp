#include "platform/Settings.h"

#include "platform/FileSystem.h"
#include "platform/PasswordHash.h"
#include "platform/Paths.h"
#include "platform/ProgramError.h"
#include "platform/SettingsText.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSettings>
#include <QStandardPaths>
#include <cerrno>

namespace {

// The keys and values of the settings file, as last read.
struct Read {
    bool done = false;
    QString file;
    QHash<QString, QVariant> values;
};
Read g_read;

constexpr int OwnerOnly = 0600;

// The settings file's keys and values, none when it is missing. The file is
// opened without following a link or waiting on a pipe, and its own bytes
// are read from that open file, never from a name: no other file put at its
// name meanwhile, nor one read before, is read in its place. It holds the
// database password: one that others can read (copied in, or made by hand)
// is made its owner's first. Throws ProgramError naming a file that is no
// ordinary file or cannot be read.
QHash<QString, QVariant> readFile(const QString& file) {
    const auto refused = [&](const QString& why, int error) {
        return ProgramError(
            QStringLiteral("The settings file '%1' cannot be read: %2.").arg(file, why), error);
    };
    int error = 0;
    const FileSystem::Handle opened = FileSystem::Handle::open(file, &error);
    if (!opened.isOpen()) {
        if (error == ENOENT)
            return {};
        const FileSystem::Entry found = FileSystem::look(file);
        const QString why =
            error == ELOOP
                ? QStringLiteral("it is a link, which the program does not follow. Put the "
                                 "settings file itself there")
            : error == EINVAL
                ? QStringLiteral("it is %1, not an ordinary file. Put the settings file there "
                                 "in its place, or remove it to have the settings' defaults")
                      .arg(FileSystem::kindText(found.kind))
                : FileSystem::causeOfReading(error);
        throw refused(why, error);
    }
    if (const FileSystem::Entry self = opened.look(); self.own && (self.mode & 077))
        opened.setMode(OwnerOnly);
    QByteArray text;
    if ((error = opened.readAll(&text)) != 0)
        throw refused(FileSystem::causeOfReading(error), error);
    return SettingsText::read(text);
}

const QHash<QString, QVariant>& values() {
    const QString file = Paths::settingsFile();
    if (!g_read.done || g_read.file != file) {
        g_read.values = readFile(file);
        g_read.file = file;
        g_read.done = true;
    }
    return g_read.values;
}

} // namespace

namespace Settings {

QString value(const char* key, const QString& def) {
    const QVariant v = values().value(QLatin1String(key));
    return v.isValid() ? v.toString() : def;
}

QString valueIn(const QString& file, const char* key, const QString& def) {
    const QVariant v = readFile(file).value(QLatin1String(key));
    return v.isValid() ? v.toString() : def;
}

void setValue(const char* key, const QString& value) {
    const QString file = Paths::settingsFile();
    // Never written through a link or into a pipe: such a file is named.
    readFile(file);
    {
        // Made owner-only before the first write; later writes keep its permissions.
        QFile(file).open(QIODevice::WriteOnly | QIODevice::NewOnly,
                         QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QSettings write(file, QSettings::IniFormat);
        write.setValue(QLatin1String(key), value);
        write.sync();
    }
    reload();
    values();
}

bool checkSecret(const char* key, const QString& def, const QString& input) {
    const QVariant v = values().value(QLatin1String(key));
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
    g_read = {};
}

} // namespace Settings
