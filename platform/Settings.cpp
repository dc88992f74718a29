#include "platform/Settings.h"

#include "platform/FileSystem.h"
#include "platform/PasswordHash.h"
#include "platform/Paths.h"
#include "platform/ProgramError.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>

namespace {

// The settings file as last read or written.
struct Read {
    bool done = false;
    QString file;
    SettingsText text;
};
Read g_read;

constexpr int OwnerOnly = 0600;

// The settings file's text, none when it is missing. The file is opened
// without following a link or waiting on a pipe, and its own bytes are read
// from that open file, never from a name: no other file put at its name
// meanwhile, nor one read before, is read in its place. It holds the
// database password: one that others can read (copied in, or made by hand)
// is made its owner's first. Throws ProgramError naming a file that is no
// ordinary file or cannot be read, and a line that cannot be read.
SettingsText readFile(const QString& file) {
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
    QByteArray bytes;
    if ((error = opened.readAll(&bytes)) != 0)
        throw refused(FileSystem::causeOfReading(error), error);
    return Settings::read(file, bytes);
}

const SettingsText& current() {
    const QString file = Paths::settingsFile();
    if (!g_read.done || g_read.file != file)
        g_read = {true, file, readFile(file)};
    return g_read.text;
}

} // namespace

namespace Settings {

const SettingsText& text() {
    return current();
}

SettingsText textIn(const QString& file) {
    return readFile(file);
}

QString value(const char* key, const QString& def) {
    return current().value(QLatin1String(key), def);
}

QString valueIn(const QString& file, const char* key, const QString& def) {
    return readFile(file).value(QLatin1String(key), def);
}

void setValue(const char* key, const QString& value) {
    const QString file = Paths::settingsFile();
    // Never written through a link or into a pipe: such a file is named. The
    // file as it is now, an office's change since the start included.
    SettingsText text = readFile(file);
    text.setValue(QLatin1String(key), value);
    const auto refused = [&](int error) {
        const QString part = file + QStringLiteral(".part");
        const QString why =
            FileSystem::look(part).kind == FileSystem::Kind::Folder
                ? QStringLiteral("'%1', where the program writes it whole before giving it its "
                                 "name, is a folder, which the program does not remove: move it "
                                 "out of the way")
                      .arg(part)
                : FileSystem::causeOf(error);
        return ProgramError(
            QStringLiteral("The settings file '%1' cannot be written: %2.").arg(file, why), error);
    };
    if (const int error = FileSystem::writeToDisk(file, text.bytes()))
        throw refused(error);
    g_read = {true, file, text};
    if (const int error = FileSystem::syncFolder(QFileInfo(file).absolutePath()))
        throw refused(error);
}

SettingsText read(const QString& file, const QByteArray& bytes) {
    SettingsText text(bytes);
    if (text.problemLine() != 0)
        throw ProgramError(
            QStringLiteral("The settings file '%1' cannot be read: its line %2 %3. %4")
                .arg(file)
                .arg(text.problemLine())
                .arg(text.problem(),
                     text.problemIsHeading()
                         ? QStringLiteral("Correct that heading, as '[Name]' on a line of its "
                                          "own: removed, it would put the settings below it "
                                          "under the heading above, where they are not read.")
                         : QStringLiteral("Correct that line, or remove it to have the "
                                          "setting's default.")),
            EINVAL);
    return text;
}

bool checkSecret(const char* key, const QString& def, const QString& input,
                 QString* hashNotWritten) {
    const SettingsText& text = current();
    if (!text.contains(QLatin1String(key)))
        return !input.isEmpty() && input == def;
    const QString stored = text.value(QLatin1String(key));
    if (PasswordHash::isHash(stored))
        return PasswordHash::verify(stored, input);
    // An office sets the password by writing it into the file in clear text;
    // the first right answer replaces it with its hash.
    if (input.isEmpty() || input != stored)
        return false;
    try {
        setSecret(key, input);
    } catch (const ProgramError& e) {
        // The answer is right all the same; a later right answer writes it.
        if (hashNotWritten)
            *hashNotWritten =
                QStringLiteral("%1 The setting %2 stays there as it was written until a right "
                               "answer can replace it with its hash.")
                    .arg(e.description(), QLatin1String(key));
    }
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
    const QString dir = value(ExportsFolder);
    if (dir.isEmpty()) {
        QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (docs.isEmpty())
            docs = QDir::homePath();
        return QDir(docs).filePath(QStringLiteral("Tolvanemark"));
    }
    if (dir == QLatin1String("~"))
        return QDir::homePath();
    if (dir.startsWith(QLatin1String("~/")))
        return QDir::homePath() + dir.mid(1);
    // Taken from the folder the program happened to start in, it would land
    // where nobody looks.
    if (QDir::isRelativePath(dir))
        throw ProgramError(
            QStringLiteral("The setting %1 of the settings file '%2' names the folder '%3', "
                           "which does not start from '/' or from '~/' (the home folder), so the "
                           "program cannot tell where it is. Write the folder's whole name "
                           "there.")
                .arg(QLatin1String(ExportsFolder), Paths::settingsFile(), dir),
            EINVAL);
    return dir;
}

QStringList reportHeaderLines() {
    const SettingsText& text = current();
    const QString key = QLatin1String(ReportHeaderLines);
    QString both = text.value(key, QLatin1String(ReportHeaderLinesDefault));
    // Written by hand on one line of the file, "\n" parts the two.
    if (text.contains(key) && text.asWritten(key))
        both.replace(QLatin1String("\\r\\n"), QLatin1String("\n"))
            .replace(QLatin1String("\\n"), QLatin1String("\n"));
    QStringList lines = both.split(QLatin1Char('\n'));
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
