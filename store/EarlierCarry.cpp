#include "store/EarlierCarry.h"

#include "platform/FileSystem.h"
#include "platform/FontInstall.h"
#include "platform/Paths.h"
#include "platform/ProgramError.h"
#include "platform/Settings.h"
#include "platform/WorkbookTemplate.h"
#include "store/EarlierData.h"
#include "store/SettingsReadings.h"
#include "store/StagingFolder.h"
#include "store/StartFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <cerrno>

namespace {

using FileSystem::Entry;
using FileSystem::Kind;
using namespace StartFiles;

// Inside the data folder: its templates folder while it is filled.
const QString kTemplatesStaging = QStringLiteral(".Tolvanemark-templates");
// Inside the data folder: where earlier versions copied the settings files
// to read them.
const QString kSettingsStaging = QStringLiteral(".Tolvanemark-settings");
// Inside the data folder: what was carried into it, to be told until a start
// has shown it: a line "text <sentence>" for each thing to tell, "file
// <name>" for each file the carry puts there (before it is written), "said
// <name>" for each such file a sentence names, "setting <key>" for each
// setting it named. A line break within one is written as a line "more
// <the rest>", so that it reads back whole.
const QString kCarried = QStringLiteral(".Tolvanemark-carried");
const QString kMore = QStringLiteral("more ");
const char* const kFonts[] = {FontInstall::PreetiFile, FontInstall::FontasyFile};

QString quoted(const QStringList& names) {
    return QLatin1Char('\'') + names.join(QStringLiteral("', '")) + QLatin1Char('\'');
}

QByteArray readWhole(const QString& path) {
    QByteArray bytes;
    if (const int error = FileSystem::readWhole(path, &bytes))
        throw StepFailed{StepFailed::Read, path, error};
    return bytes;
}

void syncFolder(const QString& dir) {
    if (const int error = FileSystem::syncFolder(dir))
        throw StepFailed{StepFailed::Sync, dir, error};
}

// Whole on disk under a passing name first, then under its own, owner-only.
void writeWhole(const QString& path, const QByteArray& bytes) {
    if (const int error = FileSystem::writeToDisk(path, bytes))
        throw writeFailed(path, error);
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

QString settingsKept() {
    return QStringLiteral("the copies an earlier version made of the settings files it read");
}

// The settings of a settings file, read by the one reader from its bytes.
SettingsText settingsOf(const QString& file) {
    return Settings::read(file, readWhole(file));
}

// What the carry recorded in the data folder at this start and at those that
// failed after it: the sentences to tell, the files it put there (each
// recorded before it is written), and the settings it named.
struct Record {
    QStringList texts;
    QSet<QString> files;
    QSet<QString> said;
    QSet<QString> settings;
    // A file the carry put there at a start that failed before it said so.
    bool unsaid(const QString& file) const { return files.contains(file) && !said.contains(file); }
};

Record recordOf(const QString& dataDir) {
    QByteArray bytes;
    FileSystem::readWhole(in(dataDir, kCarried), &bytes);
    QStringList entries;
    for (const QByteArray& line : bytes.split('\n')) {
        const QString text = QString::fromUtf8(line);
        if (text.startsWith(kMore) && !entries.isEmpty())
            entries.last() += QLatin1Char('\n') + text.mid(kMore.size());
        else
            entries << text;
    }
    Record r;
    for (const QString& text : std::as_const(entries)) {
        if (text.startsWith(QLatin1String("text ")))
            r.texts << text.mid(5);
        else if (text.startsWith(QLatin1String("file ")))
            r.files.insert(text.mid(5));
        else if (text.startsWith(QLatin1String("said ")))
            r.said.insert(text.mid(5));
        else if (text.startsWith(QLatin1String("setting ")))
            r.settings.insert(text.mid(8));
        // The form of the version before: a sentence to a line.
        else if (!text.isEmpty())
            r.texts << text;
    }
    return r;
}

void record(const QString& dataDir, const QStringList& lines) {
    if (lines.isEmpty())
        return;
    QByteArray bytes;
    FileSystem::readWhole(in(dataDir, kCarried), &bytes);
    QString text;
    for (const QString& line : lines)
        text +=
            QString(line).replace(QLatin1Char('\n'), QLatin1Char('\n') + kMore) + QLatin1Char('\n');
    writeWhole(in(dataDir, kCarried), bytes + text.toUtf8());
}

// What a part of the carry has to tell, the settings and the files it names;
// readings, each told on its own.
struct Carried {
    QString text;
    QStringList settings;
    QStringList said;
    QStringList readings;
};

// Records it, all at once, to be told.
void tell(const QString& dataDir, const Carried& carried) {
    QStringList lines;
    for (const QString& key : carried.settings)
        lines << QStringLiteral("setting ") + key;
    if (!carried.text.isEmpty())
        lines << QStringLiteral("text ") + carried.text;
    for (const QString& reading : carried.readings)
        lines << QStringLiteral("text ") + reading;
    for (const QString& file : carried.said)
        lines << QStringLiteral("said ") + file;
    record(dataDir, lines);
}

QString settingsNoun(const QStringList& keys) {
    return keys.size() == 1 ? QStringLiteral("setting") : QStringLiteral("settings");
}

Carried carrySettings(const QString& dataDir, const QString& earlierDir, const Record& done) {
    const QString own = in(dataDir, kSettings);
    const QString earlier = in(earlierDir, kSettings);
    if (!FileSystem::look(own).exists() || !FileSystem::look(earlier).exists())
        return {};
    const SettingsText from = settingsOf(earlier);
    SettingsText to = settingsOf(own);
    QStringList added;
    // Set otherwise in the data folder's file, and not named at a start before.
    QStringList otherwise;
    for (const QString& key : from.keys()) {
        if (!to.contains(key))
            added << key;
        else if (to.value(key) != from.value(key) && !done.settings.contains(key))
            otherwise << key;
    }
    if (!added.isEmpty()) {
        // Each added on a line of its own, every other line as the office
        // wrote it; the file takes its name once it is whole on disk.
        for (const QString& key : added)
            to.setValue(key, from.value(key));
        writeWhole(own, to.bytes());
        Settings::reload();
    }

    QStringList texts;
    if (!added.isEmpty())
        texts << QStringLiteral("The data folder's settings file '%1' lacked settings that the "
                                "earlier version's settings file '%2' beside the program holds: "
                                "%3 now come from '%2'.")
                     .arg(own, earlier, added.join(QStringLiteral(", ")));
    if (!otherwise.isEmpty())
        texts << QStringLiteral("The %1 %2 of the earlier version's settings file '%3' beside the "
                                "program %4 not used: the data folder's settings file '%5' sets "
                                "%6 otherwise.")
                     .arg(settingsNoun(otherwise), otherwise.join(QStringLiteral(", ")), earlier,
                          otherwise.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"), own,
                          otherwise.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"));
    // The data folder's file keeps them as this version reads them: where
    // the earlier version read one otherwise, that is told as it is of the
    // data folder's own settings.
    return {texts.join(QLatin1Char(' ')),
            otherwise,
            {},
            SettingsReadings::carried(earlier, from, own, added)};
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

// The templates of which the data folder now holds, or has held, a copy of
// the office's own: from then on, removing it gives the program's own
// version, never the file beside the program.
void recordHeld(const QString& dataDir, const QStringList& names) {
    const QString record = in(dataDir, QLatin1String(WorkbookTemplate::HeldRecord));
    QStringList held = WorkbookTemplate::heldIn(dataDir);
    QByteArray added;
    for (const QString& name : names)
        if (!held.contains(name)) {
            held << name;
            added += QFile::encodeName(name) + '\n';
        }
    if (added.isEmpty())
        return;
    QByteArray lines;
    FileSystem::readWhole(record, &lines);
    if (!lines.isEmpty() && !lines.endsWith('\n'))
        lines += '\n';
    writeWhole(record, lines + added);
}

// Only the changed templates: the program finds each template in the data
// folder's templates folder, or else its own.
Carried carryTemplates(const QString& dataDir, const QString& earlierDir, const Record& done) {
    const QString from = in(earlierDir, kTemplates);
    QStringList skipped;
    const QStringList changed = changedTemplates(from, &skipped);
    QStringList texts = skipped;
    const QString to = in(dataDir, kTemplates);
    // Never written through: a link there leads out of the data folder.
    if (const Entry own = FileSystem::look(to);
        !changed.isEmpty() && own.exists() && own.kind != Kind::Folder) {
        texts << QStringLiteral("The %1 changed beside the program (%2) %3 not copied into the "
                                "data folder: its templates folder '%4' is %5, not a folder, and "
                                "the program does not write through it. They stay in '%6'.")
                     .arg(noun(changed, "template"), quoted(changed), verb(changed), to,
                          FileSystem::kindText(own.kind), from);
        return {texts.join(QLatin1Char(' ')), {}, {}, {}};
    }
    // A templates folder the data folder lacks appears whole, once filled.
    const bool fresh = !changed.isEmpty() && !FileSystem::look(to).exists();
    const QString staging = in(dataDir, kTemplatesStaging);
    if (fresh)
        if (const int error = StagingFolder::renew(dataDir, kTemplatesStaging, templatesKeeps()))
            throw StepFailed{StepFailed::Make, staging, error};
    QStringList added;
    QStringList kept;
    for (const QString& name : changed) {
        const QString file = kTemplates + QLatin1Char('/') + name;
        // One the carry put there at a start that failed is told once.
        if (!fresh && FileSystem::look(in(to, name)).exists()) {
            if (!done.files.contains(file))
                kept << name;
            else if (done.unsaid(file))
                added << name;
            continue;
        }
        record(dataDir, {QStringLiteral("file ") + file});
        writeWhole(in(fresh ? staging : to, name), readWhole(in(from, name)));
        added << name;
    }
    if (fresh) {
        syncFolder(staging);
        if (const int error = FileSystem::giveName(staging, to))
            throw StepFailed{StepFailed::Name, to, error};
        syncFolder(dataDir);
    }
    recordHeld(dataDir, added);
    if (!added.isEmpty())
        texts << QStringLiteral("The %1 changed beside the program (%2) %3 copied from '%4' into "
                                "the data folder's templates folder '%5', where the program uses "
                                "%6 in place of its own; it takes every other template from '%4'.")
                     .arg(noun(added, "template"), quoted(added), verb(added), from, to,
                          added.size() == 1 ? QStringLiteral("it") : QStringLiteral("each"));
    if (!kept.isEmpty())
        texts << QStringLiteral("The %1 %2 changed beside the program in '%3' %4 not copied: the "
                                "data folder's templates folder '%5' has its own.")
                     .arg(noun(kept, "template"), quoted(kept), from, verb(kept), to);
    QStringList said;
    for (const QString& name : added)
        said << kTemplates + QLatin1Char('/') + name;
    return {texts.join(QLatin1Char(' ')), {}, said, {}};
}

// Copies the fonts the data folder lacks, each recorded before it is
// written; one a start that failed copied is told as copied. A font that
// cannot be written throws, unless failed is given: then it is told there,
// and the others go on.
Carried carryFonts(const QString& dataDir, const QString& earlierDir, const Record& done,
                   StepFailed* failed = nullptr) {
    QStringList copied;
    QStringList texts;
    for (const char* font : kFonts) {
        const QString name = QLatin1String(font);
        const Entry beside = FileSystem::look(in(earlierDir, name));
        if (FileSystem::look(in(dataDir, name)).exists()) {
            if (done.unsaid(name))
                copied << name;
            continue;
        }
        if (!beside.exists())
            continue;
        if (beside.kind != Kind::File) {
            texts << notCarried(in(earlierDir, name), beside.kind);
            continue;
        }
        try {
            record(dataDir, {QStringLiteral("file ") + name});
            writeWhole(in(dataDir, name), readWhole(in(earlierDir, name)));
            copied << name;
        } catch (const StepFailed& f) {
            if (!failed)
                throw;
            *failed = f;
        }
    }
    if (!copied.isEmpty())
        texts.prepend(QStringLiteral("The %1 %2 %3 copied from the program's folder '%4' into the "
                                     "data folder '%5', from where the login installs %6.")
                          .arg(noun(copied, "font"), quoted(copied), verb(copied), earlierDir,
                               dataDir,
                               copied.size() == 1 ? QStringLiteral("it") : QStringLiteral("them")));
    return {texts.join(QLatin1Char(' ')), {}, copied, {}};
}

[[noreturn]] void refuse(const QString& dataDir, const StepFailed& f) {
    throw ProgramError(QStringLiteral("The earlier version's settings, templates and fonts beside "
                                      "the program cannot be carried into the data folder '%1': "
                                      "%2. The files beside the program are as they were, and "
                                      "the database was not moved. Once the data folder can take "
                                      "them, start the program again.")
                           .arg(dataDir, stepText(f)),
                       f.error);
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
        if (ownThere)
            if (const SettingsText read = settingsOf(own); read.contains(key))
                return {read.value(key), own};
        if (earlierThere)
            if (const SettingsText read = settingsOf(earlier); read.contains(key))
                return {read.value(key), earlier};
    } catch (const StepFailed& f) {
        refuse(dataDir, f);
    }
    return {QLatin1String(Settings::DatabasePasswordDefault), ownThere ? own : earlier};
}

void carry(const QString& dataDir, const QString& earlierDir) {
    // Something the program did not make where it keeps files meanwhile
    // refuses the start before anything is carried.
    const bool settingsLeft = StagingFolder::inspect(dataDir, kSettingsStaging, settingsKept());
    StagingFolder::inspect(dataDir, kTemplatesStaging, templatesKeeps());
    try {
        // What an earlier version left where it copied the settings files goes.
        if (settingsLeft)
            if (const int error = FileSystem::removeFolder(in(dataDir, kSettingsStaging)))
                throw StepFailed{StepFailed::Make, in(dataDir, kSettingsStaging), error};
        const Record done = recordOf(dataDir);
        // Each kept until a start has shown it: a start that fails after this
        // one still tells it, and tells it once.
        tell(dataDir, carrySettings(dataDir, earlierDir, done));
        tell(dataDir, carryTemplates(dataDir, earlierDir, done));
        tell(dataDir, carryFonts(dataDir, earlierDir, done));
    } catch (const StepFailed& f) {
        refuse(dataDir, f);
    }
}

QString fonts(const QString& dataDir, const QString& earlierDir) {
    StepFailed failed{StepFailed::Write, {}, 0};
    try {
        tell(dataDir, carryFonts(dataDir, earlierDir, recordOf(dataDir), &failed));
    } catch (const StepFailed& f) {
        failed = f;
    }
    if (!failed.error)
        return {};
    return QStringLiteral("The fonts beside the program cannot all be copied into the data "
                          "folder '%1': %2. The next start tries again.")
        .arg(dataDir, stepText(failed));
}

void recordHeldTemplates(const QString& dataDir, const QString& earlierDir) {
    const QString from = in(earlierDir, kTemplates);
    const QString to = in(dataDir, kTemplates);
    const Entry own = FileSystem::look(to);
    QStringList held;
    if (own.kind == Kind::Folder)
        for (const QString& name : FileSystem::Folder(to).names())
            if (!name.startsWith(QLatin1Char('.')) && WorkbookTemplate::ownCopy(name, to, from))
                held << name;
    // An earlier version's move copied each template changed beside the
    // program into the data folder without recording it: those changed
    // before the note it left there was written.
    QByteArray note;
    const QString notePath = in(earlierDir, QLatin1String(EarlierData::MoveNote));
    if ((own.kind == Kind::Folder || !own.exists()) &&
        FileSystem::readWhole(notePath, &note) == 0 &&
        FileSystem::sameFolder(QFile::decodeName(note.left(note.indexOf('\n'))), dataDir)) {
        const qint64 moved = FileSystem::look(notePath).mtime;
        QStringList skipped;
        try {
            for (const QString& name : changedTemplates(from, &skipped))
                if (FileSystem::look(in(from, name)).mtime <= moved)
                    held << name;
        } catch (const StepFailed&) {
            // One that cannot be read now is looked at by the next start.
        }
    }
    try {
        recordHeld(dataDir, held);
    } catch (const StepFailed&) {
        // The next start records it.
    }
}

QStringList told(const QString& dataDir) {
    return recordOf(dataDir).texts;
}

void forget(const QString& dataDir) {
    if (FileSystem::look(in(dataDir, kCarried)).exists())
        FileSystem::remove(in(dataDir, kCarried));
}

} // namespace EarlierCarry
