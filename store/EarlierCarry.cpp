#include "store/EarlierCarry.h"

#include "platform/FileSystem.h"
#include "platform/FontInstall.h"
#include "platform/Paths.h"
#include "platform/ProgramError.h"
#include "platform/Settings.h"
#include "store/EarlierData.h"
#include "store/StagingFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSettings>
#include <QVariant>
#include <cerrno>

namespace {

using FileSystem::Entry;
using FileSystem::Kind;

const QString kSettings = QLatin1String(Paths::SettingsName);
const QString kTemplates = QStringLiteral("templates");
// Inside the data folder: its templates folder while it is filled.
const QString kTemplatesStaging = QStringLiteral(".Tolvanemark-templates");
// Inside the data folder: the settings files while they are read and while
// settings are added to the data folder's own.
const QString kSettingsStaging = QStringLiteral(".Tolvanemark-settings");
// Inside the data folder: what was carried into it, to be told once the move
// is done: a line "text <sentence>" for each thing to tell.
const QString kCarried = QStringLiteral(".Tolvanemark-carried");
const char* const kFonts[] = {FontInstall::PreetiFile, FontInstall::FontasyFile};

// A file that could not be read or written, and why.
struct Failed {
    bool reading;
    QString file;
    int error;
};

QString in(const QString& dir, const QString& name) {
    return QDir(dir).filePath(name);
}

QString quoted(const QStringList& names) {
    return QLatin1Char('\'') + names.join(QStringLiteral("', '")) + QLatin1Char('\'');
}

QByteArray readWhole(const QString& path) {
    QByteArray bytes;
    if (const int error = FileSystem::readWhole(path, &bytes))
        throw Failed{true, path, error};
    return bytes;
}

void syncFolder(const QString& dir) {
    if (const int error = FileSystem::syncFolder(dir))
        throw Failed{false, dir, error};
}

// Whole on disk under a passing name first, then under its own, owner-only.
void writeWhole(const QString& path, const QByteArray& bytes) {
    if (const int error = FileSystem::writeToDisk(path, bytes))
        throw Failed{false, path, error};
    syncFolder(QFileInfo(path).absolutePath());
}

QString noun(const QStringList& names, const char* one) {
    return QLatin1String(one) + (names.size() == 1 ? QString() : QStringLiteral("s"));
}

QString verb(const QStringList& names) {
    return names.size() == 1 ? QStringLiteral("was") : QStringLiteral("were");
}

// Why a file beside the program that is no ordinary file is not carried.
QString notCarried(const QString& path, Kind kind) {
    return kind == Kind::Link
               ? QStringLiteral("The file '%1' beside the program is not carried into the data "
                                "folder: it is a link, which the program does not follow.")
                     .arg(path)
               : QStringLiteral("The file '%1' beside the program is not carried into the data "
                                "folder: it is %2, not an ordinary file.")
                     .arg(path, FileSystem::kindText(kind));
}

QString templatesKeeps() {
    return QStringLiteral("the templates while it copies them");
}

// The settings folder inside the data folder, made anew while this lives and
// removed after.
class SettingsFolder {
public:
    explicit SettingsFolder(const QString& dataDir)
        : m_dataDir(dataDir), m_path(in(dataDir, kSettingsStaging)) {
        if (const int error = StagingFolder::renew(dataDir, kSettingsStaging, keeps()))
            throw Failed{false, m_path, error};
    }
    ~SettingsFolder() { FileSystem::removeFolder(m_path); }
    SettingsFolder(const SettingsFolder&) = delete;
    SettingsFolder& operator=(const SettingsFolder&) = delete;

    static QString keeps() {
        return QStringLiteral("settings files while it reads and adds to them");
    }
    QString file(const QString& name) const { return in(m_path, name); }

private:
    QString m_dataDir;
    QString m_path;
};

// The settings a settings file holds, read from a copy of its bytes in the
// settings folder; ok is false when it does not read whole as a settings file.
struct Read {
    bool ok = true;
    QStringList keys;
    QHash<QString, QVariant> values;
};

Read settingsOf(const SettingsFolder& folder, const QString& file, const QString& copyName) {
    const QString copy = folder.file(copyName);
    writeWhole(copy, readWhole(file));
    QSettings read(copy, QSettings::IniFormat);
    Read r;
    r.keys = read.allKeys();
    r.ok = read.status() == QSettings::NoError;
    for (const QString& key : r.keys)
        r.values.insert(key, read.value(key));
    return r;
}

QString carrySettings(const QString& dataDir, const QString& earlierDir) {
    const QString own = in(dataDir, kSettings);
    const QString earlier = in(earlierDir, kSettings);
    if (!FileSystem::look(own).exists() || !FileSystem::look(earlier).exists())
        return {};
    const SettingsFolder folder(dataDir);
    const Read from = settingsOf(folder, earlier, QStringLiteral("earlier.conf"));
    const Read to = settingsOf(folder, own, QStringLiteral("own.conf"));
    // A file that does not read whole is never rewritten from what was read.
    if (!from.ok || !to.ok)
        return QStringLiteral("The settings of the earlier version's file '%1' cannot be added to "
                              "the data folder's settings file '%2': '%3' cannot be read as a "
                              "settings file. Both files are as they were; add the settings the "
                              "data folder's file lacks by hand.")
            .arg(earlier, own, from.ok ? own : earlier);
    QStringList added;
    QStringList kept;
    for (const QString& key : from.keys)
        (to.values.contains(key) ? kept : added) << key;
    if (added.isEmpty())
        return {};

    // Written into a copy of the office's own file in a folder of its owner's
    // only, which takes the file's name once it is whole on disk: the
    // settings file is never left half written nor open to others.
    const QString merged = folder.file(kSettings);
    writeWhole(merged, readWhole(folder.file(QStringLiteral("own.conf"))));
    {
        QSettings out(merged, QSettings::IniFormat);
        for (const QString& key : added)
            out.setValue(key, from.values.value(key));
        out.sync();
        if (out.status() != QSettings::NoError)
            throw Failed{false, merged, EIO};
    }
    writeWhole(own, readWhole(merged));
    Settings::reload();

    QString told = QStringLiteral("The data folder's settings file '%1' lacked settings that the "
                                  "earlier version's settings file '%2' beside the program holds: "
                                  "%3 now come from '%2'.")
                       .arg(own, earlier, added.join(QStringLiteral(", ")));
    if (!kept.isEmpty())
        told += QStringLiteral(" The settings both files hold keep the values of '%1': %2.")
                    .arg(own, kept.join(QStringLiteral(", ")));
    return told;
}

// The templates beside the program that differ from what the build put
// there, and those beside them that are no ordinary file (told in skipped).
// Without the build's record none can be told apart: none is taken.
QStringList changedTemplates(const QString& dir, QStringList* skipped) {
    QByteArray record;
    if (FileSystem::readWhole(in(dir, QLatin1String(EarlierData::TemplateRecord)), &record) != 0)
        return {};
    QHash<QString, QByteArray> installed;
    for (const QByteArray& raw : record.split('\n')) {
        const QByteArray line = raw.trimmed();
        const qsizetype gap = line.indexOf("  ");
        if (gap > 0)
            installed.insert(QFile::decodeName(line.mid(gap + 2)), line.left(gap));
    }
    QStringList changed;
    QStringList names = FileSystem::Folder(dir).names();
    names.sort();
    for (const QString& name : names) {
        if (name.startsWith(QLatin1Char('.')))
            continue;
        const Entry found = FileSystem::look(in(dir, name));
        if (found.kind == Kind::Folder)
            continue;
        if (found.kind != Kind::File) {
            *skipped << notCarried(in(dir, name), found.kind);
            continue;
        }
        if (QCryptographicHash::hash(readWhole(in(dir, name)), QCryptographicHash::Sha256)
                .toHex() != installed.value(name))
            changed << name;
    }
    return changed;
}

QString carryTemplates(const QString& dataDir, const QString& earlierDir) {
    const QString from = in(earlierDir, kTemplates);
    QStringList skipped;
    const QStringList changed = changedTemplates(from, &skipped);
    QStringList texts = skipped;
    if (changed.isEmpty())
        return texts.join(QLatin1Char(' '));
    const QString to = in(dataDir, kTemplates);
    if (!FileSystem::look(to).exists()) {
        // The data folder's templates folder is used in place of the
        // program's, so it takes the program's other templates too.
        const QString staging = in(dataDir, kTemplatesStaging);
        if (const int error = StagingFolder::renew(dataDir, kTemplatesStaging, templatesKeeps()))
            throw Failed{false, staging, error};
        QStringList names = FileSystem::Folder(from).names();
        names.sort();
        for (const QString& name : names)
            if (!name.startsWith(QLatin1Char('.')) &&
                FileSystem::look(in(from, name)).kind == Kind::File)
                writeWhole(in(staging, name), readWhole(in(from, name)));
        syncFolder(staging);
        if (const int error = FileSystem::giveName(staging, to))
            throw Failed{false, to, error};
        syncFolder(dataDir);
        texts << QStringLiteral("The %1 changed beside the program (%2) %3 copied with the "
                                "program's other templates from '%4' into the data folder's "
                                "templates folder '%5', which the program uses in place of its "
                                "own.")
                     .arg(noun(changed, "template"), quoted(changed), verb(changed), from, to);
        return texts.join(QLatin1Char(' '));
    }
    QStringList added;
    QStringList kept;
    for (const QString& name : changed) {
        if (FileSystem::look(in(to, name)).exists()) {
            kept << name;
            continue;
        }
        writeWhole(in(to, name), readWhole(in(from, name)));
        added << name;
    }
    if (!added.isEmpty())
        texts << QStringLiteral("The %1 changed beside the program (%2) %3 copied from '%4' into "
                                "the data folder's templates folder '%5', which the program uses "
                                "in place of its own.")
                     .arg(noun(added, "template"), quoted(added), verb(added), from, to);
    if (!kept.isEmpty())
        texts << QStringLiteral("The %1 %2 changed beside the program in '%3' %4 not copied: the "
                                "data folder's templates folder '%5' has its own.")
                     .arg(noun(kept, "template"), quoted(kept), from, verb(kept), to);
    return texts.join(QLatin1Char(' '));
}

QString carryFonts(const QString& dataDir, const QString& earlierDir) {
    QStringList copied;
    QStringList texts;
    for (const char* font : kFonts) {
        const QString name = QLatin1String(font);
        const Entry beside = FileSystem::look(in(earlierDir, name));
        if (FileSystem::look(in(dataDir, name)).exists() || !beside.exists())
            continue;
        if (beside.kind != Kind::File) {
            texts << notCarried(in(earlierDir, name), beside.kind);
            continue;
        }
        writeWhole(in(dataDir, name), readWhole(in(earlierDir, name)));
        copied << name;
    }
    if (!copied.isEmpty())
        texts.prepend(QStringLiteral("The %1 %2 %3 copied from the program's folder '%4' into the "
                                     "data folder '%5', from where the login installs %6.")
                          .arg(noun(copied, "font"), quoted(copied), verb(copied), earlierDir,
                               dataDir,
                               copied.size() == 1 ? QStringLiteral("it") : QStringLiteral("them")));
    return texts.join(QLatin1Char(' '));
}

QString readCause(int error) {
    if (error == EACCES || error == EPERM)
        return QStringLiteral("this user may not read it");
    return FileSystem::causeOfReading(error);
}

[[noreturn]] void refuse(const QString& dataDir, const Failed& f) {
    throw ProgramError(
        QStringLiteral("The earlier version's settings, templates and fonts beside the "
                       "program cannot be carried into the data folder '%1': the file '%2' "
                       "cannot be %3, because %4. The files beside the program are as they "
                       "were, and the database was not moved. Once the data folder can take "
                       "them, start the program again.")
            .arg(dataDir, f.file, f.reading ? QStringLiteral("read") : QStringLiteral("written"),
                 f.reading ? readCause(f.error) : FileSystem::causeOf(f.error)),
        f.error);
}

QString passwordIn(const Read& settings) {
    return settings.values
        .value(QLatin1String(Settings::DatabasePassword),
               QLatin1String(Settings::DatabasePasswordDefault))
        .toString();
}

} // namespace

namespace EarlierCarry {

Password earlierPassword(const QString& dataDir, const QString& earlierDir) {
    const QString own = in(dataDir, kSettings);
    const QString earlier = in(earlierDir, kSettings);
    const bool ownThere = FileSystem::look(own).exists();
    const bool earlierThere = FileSystem::look(earlier).exists();
    if (!ownThere && !earlierThere)
        return {QLatin1String(Settings::DatabasePasswordDefault), own};
    const QString key = QLatin1String(Settings::DatabasePassword);
    try {
        const SettingsFolder folder(dataDir);
        if (ownThere) {
            const Read read = settingsOf(folder, own, QStringLiteral("own.conf"));
            if (read.values.contains(key))
                return {passwordIn(read), own};
        }
        if (earlierThere) {
            const Read read = settingsOf(folder, earlier, QStringLiteral("earlier.conf"));
            if (read.values.contains(key))
                return {passwordIn(read), earlier};
        }
    } catch (const Failed& f) {
        refuse(dataDir, f);
    }
    return {QLatin1String(Settings::DatabasePasswordDefault), ownThere ? own : earlier};
}

void carry(const QString& dataDir, const QString& earlierDir) {
    // Something the program did not make where it keeps files meanwhile
    // refuses the start before anything is carried.
    StagingFolder::inspect(dataDir, kSettingsStaging, SettingsFolder::keeps());
    StagingFolder::inspect(dataDir, kTemplatesStaging, templatesKeeps());
    const QString pending = in(dataDir, kCarried);
    try {
        for (const auto part : {carrySettings, carryTemplates, carryFonts}) {
            const QString text = part(dataDir, earlierDir);
            // Kept until the move is done: a start that fails after this
            // one still tells it.
            if (!text.isEmpty()) {
                QByteArray record;
                FileSystem::readWhole(pending, &record);
                writeWhole(pending, record + "text " + text.toUtf8() + '\n');
            }
        }
    } catch (const Failed& f) {
        refuse(dataDir, f);
    }
}

QStringList told(const QString& dataDir) {
    QByteArray record;
    FileSystem::readWhole(in(dataDir, kCarried), &record);
    QStringList texts;
    for (const QByteArray& line : record.split('\n')) {
        if (line.startsWith("text "))
            texts << QString::fromUtf8(line.mid(5));
        // The form of the version before: a sentence to a line.
        else if (!line.isEmpty() && !line.startsWith("file "))
            texts << QString::fromUtf8(line);
    }
    return texts;
}

void forget(const QString& dataDir) {
    if (FileSystem::look(in(dataDir, kCarried)).exists())
        FileSystem::remove(in(dataDir, kCarried));
}

} // namespace EarlierCarry
