#include "store/EarlierMove.h"

#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/ProgramError.h"
#include "platform/Settings.h"
#include "platform/SpokenList.h"
#include "store/EarlierData.h"
#include "store/EarlierLock.h"
#include "store/StagingFolder.h"
#include "store/StartFiles.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

namespace {

using FileSystem::Entry;
using FileSystem::Kind;
using FileSystem::Step;
using namespace StartFiles;

const QString kStaging = QLatin1String(EarlierMove::StagingName);
const QString kSealed = QStringLiteral("sealed");
// Inside the data folder: what a move that is over has still to tell.
const QString kTold = QStringLiteral(".Tolvanemark-moved");
// The record's first line: this mark and the digest of the rest.
const QByteArray kSealMark = "Tolvanemark move record 2";
constexpr qint64 kSealLimit = 4 << 20;

QString keeps() {
    return QStringLiteral("the copies of a move under way");
}

QString joined(const QString& text, const QString& more) {
    return more.isEmpty() ? text : text + QLatin1Char(' ') + more;
}

// One earlier file the move copied: its name under the earlier folder (the
// same in the data folder), what it was when copied, and which file its copy is.
struct Copied {
    QString name;
    quint64 dev = 0;
    quint64 ino = 0;
    qint64 size = 0;
    qint64 mtime = 0;
    quint64 copyDev = 0;
    quint64 copyIno = 0;
};

// An earlier file the move does not take, and why (kStayedKinds).
struct Stayed {
    QString name;
    QString why;
};

struct Seal {
    QString earlierDir;
    bool backupsFolder = false; // the earlier backups folder goes once emptied
    std::vector<Copied> files;
    std::vector<Stayed> stayed;
    // Every name was given and the start told the move: what is left is to
    // remove the earlier files or sync their folder.
    bool named = false;
};

// The names a move may give and remove: the database, the settings file and
// a backup in the backups folder, nothing above or beside them.
bool movableName(const QString& name) {
    if (name == kDatabase || name == kSettings)
        return true;
    if (!name.startsWith(kBackups + QLatin1Char('/')))
        return false;
    const QString file = name.mid(kBackups.size() + 1);
    return !file.isEmpty() && !file.contains(QLatin1Char('/')) && file != QLatin1String(".") &&
           file != QLatin1String("..") && !file.contains(QChar(0));
}

// The words the record keeps for what an earlier file that stays is; "own"
// for one the data folder has its own of.
const std::pair<Kind, QLatin1String> kStayedKinds[] = {
    {Kind::Link, QLatin1String("link")},     {Kind::Pipe, QLatin1String("pipe")},
    {Kind::Socket, QLatin1String("socket")}, {Kind::Device, QLatin1String("device")},
    {Kind::Folder, QLatin1String("folder")}, {Kind::File, QLatin1String("own")}};

QString reasonOf(Kind kind) {
    for (const auto& [k, word] : kStayedKinds)
        if (k == kind)
            return word;
    return QStringLiteral("device");
}

// For the backups folder: the data folder's own is no folder (a link, which
// is never written through), so the earlier backups stay.
const QString kBarred = QStringLiteral("barred");

// Kind::None for a word the record does not keep.
Kind kindOf(const QString& reason) {
    for (const auto& [k, word] : kStayedKinds)
        if (word == reason)
            return k;
    return Kind::None;
}

QByteArray sealBytes(const Seal& seal) {
    QJsonArray files;
    for (const Copied& c : seal.files)
        files.append(QJsonObject{{QStringLiteral("name"), c.name},
                                 {QStringLiteral("dev"), QString::number(c.dev)},
                                 {QStringLiteral("ino"), QString::number(c.ino)},
                                 {QStringLiteral("size"), QString::number(c.size)},
                                 {QStringLiteral("mtime"), QString::number(c.mtime)},
                                 {QStringLiteral("copyDev"), QString::number(c.copyDev)},
                                 {QStringLiteral("copyIno"), QString::number(c.copyIno)}});
    QJsonObject record{{QStringLiteral("earlier"), seal.earlierDir},
                       {QStringLiteral("backupsFolder"), seal.backupsFolder},
                       {QStringLiteral("files"), files}};
    if (seal.named)
        record.insert(QStringLiteral("named"), true);
    if (!seal.stayed.empty()) {
        QJsonArray stayed;
        for (const Stayed& s : seal.stayed)
            stayed.append(
                QJsonObject{{QStringLiteral("name"), s.name}, {QStringLiteral("why"), s.why}});
        record.insert(QStringLiteral("stayed"), stayed);
    }
    const QByteArray body = QJsonDocument(record).toJson(QJsonDocument::Compact);
    return kSealMark + ' ' + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() +
           '\n' + body;
}

// A record that is not one the program wrote, and why.
struct NotOurs {
    QString why;
};

Seal readSeal(const QString& file) {
    const Entry found = FileSystem::look(file);
    if (found.kind == Kind::Link)
        throw NotOurs{QStringLiteral("it is a symbolic link")};
    if (found.kind != Kind::File || !found.own || found.size > kSealLimit)
        throw NotOurs{QStringLiteral("it is not an ordinary file of this user")};
    QByteArray bytes;
    if (const int error = FileSystem::readWhole(file, &bytes))
        throw StepFailed{StepFailed::Read, file, error};
    const qsizetype end = bytes.indexOf('\n');
    const QByteArray head = bytes.left(end);
    const QByteArray body = end < 0 ? QByteArray() : bytes.mid(end + 1);
    if (end < 0 || head != kSealMark + ' ' +
                               QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex())
        throw NotOurs{QStringLiteral("it is damaged or was changed")};
    const QJsonObject o = QJsonDocument::fromJson(body).object();
    Seal seal;
    seal.earlierDir = o.value(QStringLiteral("earlier")).toString();
    seal.backupsFolder = o.value(QStringLiteral("backupsFolder")).toBool();
    seal.named = o.value(QStringLiteral("named")).toBool();
    QStringList names;
    bool valid = !seal.earlierDir.isEmpty();
    for (const QJsonValue& v : o.value(QStringLiteral("files")).toArray()) {
        const QJsonObject f = v.toObject();
        const auto number = [&](const char* key, bool* ok) {
            return f.value(QLatin1String(key)).toString().toULongLong(ok);
        };
        bool ok[6] = {};
        Copied c;
        c.name = f.value(QStringLiteral("name")).toString();
        c.dev = number("dev", &ok[0]);
        c.ino = number("ino", &ok[1]);
        c.size = qint64(number("size", &ok[2]));
        c.mtime = qint64(number("mtime", &ok[3]));
        c.copyDev = number("copyDev", &ok[4]);
        c.copyIno = number("copyIno", &ok[5]);
        valid = valid && movableName(c.name) && !names.contains(c.name) &&
                std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; });
        names << c.name;
        seal.files.push_back(c);
    }
    for (const QJsonValue& v : o.value(QStringLiteral("stayed")).toArray()) {
        const Stayed s{v.toObject().value(QStringLiteral("name")).toString(),
                       v.toObject().value(QStringLiteral("why")).toString()};
        valid =
            valid && ((s.name == kBackups && s.why == kBarred) ||
                      ((s.name == kBackups || movableName(s.name)) && kindOf(s.why) != Kind::None));
        seal.stayed.push_back(s);
    }
    if (!valid)
        throw NotOurs{QStringLiteral("it names files a move does not copy")};
    return seal;
}

void makeStagingFolder(const QString& dir) {
    if (const int error = FileSystem::makeNewFolder(dir))
        throw StepFailed{StepFailed::Make, dir, error};
}

void syncFolder(const QString& dir) {
    if (const int error = FileSystem::syncFolder(dir))
        throw StepFailed{StepFailed::Sync, dir, error};
}

// A free name beside a copy whose own name is taken:
// Tolvanemarkdb-moved-<date-time>.db.
QString movedName(const QString& path, int n) {
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString name = info.completeBaseName() + QStringLiteral("-moved-") +
                   QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (n > 1)
        name += QLatin1Char('-') + QString::number(n);
    return in(info.path(), name + suffix);
}

// What finishing a move did.
struct Finished {
    // Copies given a name, each as staged path and given path.
    std::vector<std::pair<QString, QString>> given;
    QStringList named;   // under their real names
    QStringList kept;    // under another name
    QStringList texts;   // copies kept under another name, earlier files left
    QStringList failed;  // earlier files that cannot be removed yet
    QStringList removed; // earlier files removed
    int failedError = 0;
    bool earlierDatabaseWaits = false;
    bool done = false;  // the move is over: nothing is left to remove
    QString madeFolder; // the data folder's backups folder, made for the copies
};

// Gives a sealed copy its name; one whose name is taken since (a database or
// settings file put there) is kept under another and said.
void name(const QString& staging, const QString& dataDir, const QString& earlierDir,
          const QString& file, Finished* f) {
    const QString copy = in(staging, file);
    if (!FileSystem::look(copy).exists())
        return; // named at an earlier start
    const QString target = in(dataDir, file);
    int error = FileSystem::giveName(copy, target);
    if (error == 0) {
        f->given.emplace_back(copy, target);
        f->named << file;
        return;
    }
    if (error != EEXIST)
        throw StepFailed{StepFailed::Name, target, error};
    QString kept;
    for (int n = 1; error == EEXIST && n < 100; ++n)
        error = FileSystem::giveName(copy, kept = movedName(target, n));
    if (error)
        throw StepFailed{StepFailed::Name, kept, error};
    f->given.emplace_back(copy, kept);
    f->kept << file;
    f->texts << QStringLiteral("The data folder already had its own '%1', which the program "
                               "uses: the copy of the earlier '%2' was kept beside it as '%3', "
                               "and the earlier one stays beside the program.")
                    .arg(target, in(earlierDir, file), kept);
}

// Why an earlier file the move did not take stays where it is.
QString stayedText(const Seal& seal, const QString& dataDir) {
    QStringList texts;
    for (const Stayed& s : seal.stayed) {
        const QString path = in(seal.earlierDir, s.name);
        if (s.name == kBackups && s.why == kBarred)
            texts << QStringLiteral("The data folder's backups folder '%1' is %2, not a folder, "
                                    "and the program does not write through it: the backups in "
                                    "'%3' were not moved and stay beside the program.")
                         .arg(in(dataDir, kBackups),
                              FileSystem::kindText(FileSystem::look(in(dataDir, kBackups)).kind),
                              path);
        else if (s.name == kBackups)
            texts << QStringLiteral("The backups folder '%1' beside the program is a link, which "
                                    "the program does not follow: the backups it leads to were "
                                    "not moved and stay where they are.")
                         .arg(path);
        else if (kindOf(s.why) == Kind::File)
            texts << QStringLiteral("The backup '%1' stays beside the program: the data folder "
                                    "has its own '%2'.")
                         .arg(path, in(dataDir, s.name));
        else if (kindOf(s.why) == Kind::Link)
            texts << QStringLiteral("The backup '%1' is a link, which the program does not "
                                    "follow: it stays beside the program.")
                         .arg(path);
        else
            texts << QStringLiteral("The backup '%1' is %2, not an ordinary file: it stays "
                                    "beside the program.")
                         .arg(path, FileSystem::kindText(kindOf(s.why)));
    }
    return texts.join(QLatin1Char(' '));
}

// Gives the sealed copies their names (the database last), then removes the
// earlier files they replace: only those under this program's folder that are
// still what was copied, and whose copy stands under its name, each folder on
// the way opened without following a link. A copy whose name cannot be given
// throws, before anything is removed; an earlier file that cannot be removed
// is kept in the record for the next start.
void finish(const QString& dataDir, const QString& earlierDir, const QString& staging,
            const Seal& seal, EarlierLock& lock, Finished* f) {
    const bool databaseMoves = std::any_of(seal.files.begin(), seal.files.end(),
                                           [](const Copied& c) { return c.name == kDatabase; });
    // The note beside the program is left once the earlier files are gone: a
    // folder at its passing name stops the move before anything is named.
    if (const StepFailed note =
            writeFailed(in(earlierDir, QLatin1String(EarlierData::MoveNote)), EISDIR);
        databaseMoves && note.what == StepFailed::InTheWay)
        throw note;
    bool backups = false;
    for (const Copied& c : seal.files) {
        if (c.name == kDatabase)
            continue;
        if (c.name != kSettings && !backups) {
            backups = true;
            // One put there since the copies were made is not written through either.
            const Entry own = FileSystem::look(in(dataDir, kBackups));
            if (own.exists() && own.kind != Kind::Folder)
                throw StepFailed{StepFailed::Make, in(dataDir, kBackups),
                                 own.kind == Kind::Link ? ELOOP : ENOTDIR};
            if (!own.exists())
                f->madeFolder = in(dataDir, kBackups);
            if (const int error = FileSystem::makeFolder(in(dataDir, kBackups)))
                throw StepFailed{StepFailed::Make, in(dataDir, kBackups), error};
        }
        name(staging, dataDir, seal.earlierDir, c.name, f);
    }
    if (backups)
        syncFolder(in(dataDir, kBackups));
    syncFolder(dataDir);
    name(staging, dataDir, seal.earlierDir, kDatabase, f);
    syncFolder(dataDir);

    const bool beside = FileSystem::sameFolder(seal.earlierDir, earlierDir) &&
                        !FileSystem::sameFolder(dataDir, earlierDir);
    Seal waiting = seal;
    waiting.files.clear();
    for (const Copied& c : seal.files) {
        const QString original = in(seal.earlierDir, c.name);
        int error = 0;
        const Entry now = FileSystem::lookUnder(seal.earlierDir, c.name, &error);
        if (error == ELOOP || error == ENOTDIR) {
            f->texts << QStringLiteral("The earlier file '%1' is left where it is: a folder on "
                                       "its way is a link, which the program does not follow.")
                            .arg(original);
            continue;
        }
        if (!now.exists())
            continue;
        const Entry copy = FileSystem::lookUnder(dataDir, c.name);
        const bool copyStands = copy.exists() && copy.dev == c.copyDev && copy.ino == c.copyIno;
        // A second name of the copy itself loses nothing when it goes.
        const bool asCopied = now.kind == Kind::File && now.dev == c.dev && now.ino == c.ino &&
                              ((now.size == c.size && now.mtime == c.mtime) || now.sameFile(copy));
        if (!beside) {
            f->texts << QStringLiteral("The earlier file '%1' is left where it is: it is not "
                                       "beside this program.")
                            .arg(original);
        } else if (!copyStands) {
            // One kept under another name was said so already.
            if (!f->kept.contains(c.name))
                f->texts << QStringLiteral("The earlier file '%1' is left beside the program: "
                                           "%2 is not its copy.")
                                .arg(original, copy.exists()
                                                   ? QStringLiteral("the data folder's '%1'")
                                                         .arg(in(dataDir, c.name))
                                                   : QStringLiteral("nothing in the data folder"));
        } else if (!asCopied) {
            f->texts << QStringLiteral("The earlier file '%1' is left beside the program: it "
                                       "was changed or replaced after it was copied.")
                            .arg(original);
        } else if (const int removed = FileSystem::removeUnder(seal.earlierDir, c.name);
                   removed && removed != ENOENT) {
            f->failed << original;
            f->failedError = f->failedError ? f->failedError : removed;
            f->earlierDatabaseWaits = f->earlierDatabaseWaits || c.name == kDatabase;
            waiting.files.push_back(c);
        } else {
            f->removed << original;
        }
    }
    if (beside && seal.backupsFolder) {
        const Entry folder = FileSystem::lookUnder(seal.earlierDir, kBackups);
        // One that still holds other files keeps them.
        if (const int error = folder.kind == Kind::Folder
                                  ? FileSystem::removeUnder(seal.earlierDir, kBackups)
                                  : 0;
            error && error != ENOENT && error != ENOTEMPTY) {
            f->failed << in(seal.earlierDir, kBackups);
            f->failedError = f->failedError ? f->failedError : error;
        } else {
            waiting.backupsFolder = false;
        }
    }
    // The data lives in the data folder now: the note beside the program
    // names where it went, before the record that tells it goes.
    if (databaseMoves)
        EarlierData::leaveNote(dataDir, earlierDir);
    // The removals reach the disk: after a power cut a file system that keeps
    // each folder's names apart could bring back an earlier name of a file
    // the data folder now uses.
    int unsynced = 0;
    if (beside) {
        QStringList folders;
        if (FileSystem::lookUnder(seal.earlierDir, kBackups).kind == Kind::Folder)
            folders << in(seal.earlierDir, kBackups);
        for (const QString& folder : folders << seal.earlierDir)
            if (const int error = FileSystem::syncFolder(folder); error && !unsynced) {
                unsynced = error;
                f->texts << QStringLiteral("The removal of the earlier files from beside the "
                                           "program may not outlast a power cut: %1. The next "
                                           "start tries again.")
                                .arg(stepText({StepFailed::Sync, folder, error}));
            }
    }
    // Nothing the earlier version uses is touched from here on.
    lock.release();
    if (waiting.files.empty() && !waiting.backupsFolder && !unsynced) {
        f->done = true;
    } else {
        // The next start tries again with what is still to go, and syncs.
        waiting.stayed.clear();
        waiting.named = true;
        FileSystem::writeToDisk(in(staging, kSealed), sealBytes(waiting));
    }
}

QString finishedText(const Finished& f) {
    QStringList texts = f.texts;
    if (!f.failed.isEmpty())
        texts << QStringLiteral("The earlier files %1 cannot be removed from beside the program "
                                "yet, because %2. Their data is in the data folder now; the next "
                                "start removes them.")
                     .arg(QLatin1Char('\'') + f.failed.join(QStringLiteral("', '")) +
                              QLatin1Char('\''),
                          FileSystem::causeOf(f.failedError));
    return texts.join(QLatin1Char(' '));
}

// Once the move is over: its text is kept in the data folder before the
// staging folder (and with it the record) goes, so that a start killed
// meanwhile still tells it. Returns what this start tells at once: nothing
// when the move is over, else the text.
QString endOrWait(const QString& dataDir, const QString& staging, const Finished& f,
                  const QString& text) {
    if (!f.done)
        return text;
    if (text.isEmpty()) {
        FileSystem::removeFolder(staging);
        FileSystem::syncFolder(dataDir);
        return {};
    }
    QByteArray kept;
    FileSystem::readWhole(in(dataDir, kTold), &kept);
    int error = FileSystem::writeToDisk(in(dataDir, kTold), kept + text.toUtf8() + '\n');
    // Told now; the record stays, and the next start finishes the move again,
    // unless what keeps it from ending is in the way.
    if (const StepFailed f = writeFailed(in(dataDir, kTold), error);
        error && f.what == StepFailed::InTheWay)
        return joined(text,
                      QStringLiteral("Each start says this again until the move can be ended: %1.")
                          .arg(stepText(f)));
    if (!error)
        error = FileSystem::syncFolder(dataDir);
    if (error)
        return text;
    FileSystem::removeFolder(staging);
    FileSystem::syncFolder(dataDir);
    return {};
}

// Undoes the names a failed move gave, so that nothing it made stands under
// a real name. Returns the names it cannot take back.
QStringList takeBack(const Finished& f) {
    QStringList stuck;
    for (auto it = f.given.rbegin(); it != f.given.rend(); ++it)
        if (FileSystem::giveName(it->second, it->first) != 0)
            stuck << it->second;
    if (!f.madeFolder.isEmpty())
        FileSystem::remove(f.madeFolder);
    return stuck;
}

QString moveText(const QString& dataDir, const QString& earlierDir, const StepFailed& f,
                 const QStringList& stuck) {
    const QString head = QStringLiteral("The office's database, settings and backups cannot be "
                                        "moved from the program's folder '%1' into the data "
                                        "folder '%2': %3. ")
                             .arg(earlierDir, dataDir, stepText(f));
    if (stuck.isEmpty() && f.what == StepFailed::InTheWay)
        return head + QStringLiteral("Nothing was moved: the files beside the program are as they "
                                     "were. Once it is out of the way, start the program again.");
    if (!stuck.isEmpty())
        return head +
               QStringLiteral("The copies %1 stand in the data folder and cannot be taken "
                              "back; the files beside the program are as they were. Once "
                              "the data folder can be written, start the program again: "
                              "it finishes the move.")
                   .arg(QLatin1Char('\'') + stuck.join(QStringLiteral("', '")) + QLatin1Char('\''));
    return head + QStringLiteral("Nothing was moved: the files beside the program are as they "
                                 "were. Once the data folder can take them (room on its disk, "
                                 "the right to write there), start the program again: it "
                                 "finishes the move. Or name another data folder with "
                                 "--data-dir FOLDER or %1.")
                      .arg(QLatin1String(Paths::DataDirVariable));
}

// Copies the earlier database, its settings and backups into the staging
// folder, and seals it once every copy is whole on disk. What the data folder
// already has is not copied; a backup that is no ordinary file, or that the
// data folder has its own of, stays and is recorded as staying.
Seal stage(const QString& dataDir, const QString& earlierDir, const QString& staging) {
    if (const int error = StagingFolder::renew(dataDir, kStaging, keeps()))
        throw StepFailed{StepFailed::Make, staging, error};
    Seal seal;
    seal.earlierDir = QFileInfo(earlierDir).absoluteFilePath();
    const auto copy = [&](const QString& name) {
        const QString from = in(earlierDir, name);
        const Entry original = FileSystem::look(from);
        // Missing settings are no failure: the defaults stand.
        if (!original.exists())
            return;
        if (FileSystem::look(in(dataDir, name)).exists()) {
            if (name.startsWith(kBackups + QLatin1Char('/')))
                seal.stayed.push_back({name, reasonOf(Kind::File)});
            return;
        }
        if (original.kind != Kind::File) {
            seal.stayed.push_back({name, reasonOf(original.kind)});
            return;
        }
        const QString to = in(staging, name);
        bool linked = false;
        if (const FileSystem::Outcome o = FileSystem::placeCopy(from, to, &linked))
            throw StepFailed{o.reading ? StepFailed::Read : StepFailed::Write, from, o.error};
        const Entry placed = FileSystem::look(to);
        seal.files.push_back({name, original.dev, original.ino, original.size, original.mtime,
                              placed.dev, placed.ino});
    };
    copy(kSettings);
    const QString earlierBackups = in(earlierDir, kBackups);
    const Entry backupsFolder = FileSystem::look(earlierBackups);
    const Entry ownBackups = FileSystem::look(in(dataDir, kBackups));
    if (backupsFolder.kind == Kind::Folder && ownBackups.exists() &&
        ownBackups.kind != Kind::Folder) {
        seal.stayed.push_back({kBackups, kBarred});
    } else if (backupsFolder.kind == Kind::Link) {
        seal.stayed.push_back({kBackups, reasonOf(Kind::Link)});
    } else if (backupsFolder.kind == Kind::Folder) {
        makeStagingFolder(in(staging, kBackups));
        QStringList files = FileSystem::Folder(earlierBackups).names();
        files.sort();
        for (const QString& file : files)
            copy(in(kBackups, file));
        syncFolder(in(staging, kBackups));
        seal.backupsFolder = true; // removed once emptied
    }
    copy(kDatabase);
    const QString sealed = in(staging, kSealed);
    if (const int error = FileSystem::injected(Step::Seal, sealed))
        throw StepFailed{StepFailed::Write, sealed, error};
    if (const int error = FileSystem::writeToDisk(sealed, sealBytes(seal)))
        throw StepFailed{StepFailed::Write, sealed, error};
    syncFolder(staging);
    syncFolder(dataDir);
    return seal;
}

// "its settings and its backups": what the move took beside the database.
QString movedBeside(const QStringList& named) {
    QStringList parts{QStringLiteral("database")};
    if (named.contains(kSettings))
        parts << QStringLiteral("its settings");
    if (std::any_of(named.begin(), named.end(),
                    [](const QString& n) { return n.startsWith(kBackups + QLatin1Char('/')); }))
        parts << QStringLiteral("its backups");
    return spokenList(parts);
}

} // namespace

namespace EarlierMove {

void checkEarlierFiles(const QString& dataDir, const QString& earlierDir) {
    for (const QString& name : {kDatabase, kSettings}) {
        const QString path = in(earlierDir, name);
        const Entry found = FileSystem::look(path);
        if (!found.exists() || found.kind == Kind::File)
            continue;
        const QString what =
            found.kind == Kind::Link
                ? QStringLiteral("is a link, which the program does not follow. Nothing was "
                                 "moved. Put the file it leads to there in its place")
                : QStringLiteral("is %1, not an ordinary file. Nothing was moved. Put the "
                                 "office's file there in its place")
                      .arg(FileSystem::kindText(found.kind));
        throw ProgramError(
            QStringLiteral("The office's database and settings cannot be moved from the "
                           "program's folder '%1' into the data folder '%2': '%3' %4, or start "
                           "the program with --data-dir naming the folder that holds the "
                           "office's data (or with %5 set to it).")
                .arg(earlierDir, dataDir, path, what, QLatin1String(Paths::DataDirVariable)),
            found.kind == Kind::Link ? ELOOP : EINVAL);
    }
}

bool sealedMoveWaits(const QString& dataDir) {
    return StagingFolder::inspect(dataDir, kStaging, keeps()) &&
           FileSystem::look(in(in(dataDir, kStaging), kSealed)).exists();
}

QString finishLeft(const QString& dataDir, const QString& earlierDir, EarlierLock& lock,
                   bool* earlierDatabaseWaits) {
    if (!StagingFolder::inspect(dataDir, kStaging, keeps()))
        return {};
    const QString staging = in(dataDir, kStaging);
    const QString sealed = in(staging, kSealed);
    if (!FileSystem::look(sealed).exists()) {
        FileSystem::removeFolder(staging);
        return {};
    }
    Seal seal;
    Finished finished;
    try {
        try {
            seal = readSeal(sealed);
        } catch (const NotOurs& e) {
            throw ProgramError(
                QStringLiteral("The move of the office's data into the data folder '%1', cut "
                               "short at an earlier start, cannot be finished: its record '%2' "
                               "is not one the program wrote (%3), so nothing was named or "
                               "removed. Look at the files in '%4' and move that folder out of "
                               "the data folder; the next start then moves the files beside the "
                               "program again.")
                    .arg(dataDir, sealed, e.why, staging));
        }
        finish(dataDir, earlierDir, staging, seal, lock, &finished);
    } catch (const StepFailed& f) {
        throw ProgramError(
            QStringLiteral("The move of the office's data into the data folder '%1', cut short "
                           "at an earlier start, cannot be finished: %2. The files beside the "
                           "program are kept. Start the program again once the data folder can "
                           "be written.")
                .arg(dataDir, stepText(f)),
            f.error);
    }
    Settings::reload();
    *earlierDatabaseWaits = finished.earlierDatabaseWaits;
    const QString more = joined(stayedText(seal, dataDir), finishedText(finished));
    // An earlier start told the move: this one removes what that start
    // could not, or makes the removals reach the disk; it was cut short by
    // nothing.
    if (seal.named)
        return endOrWait(
            dataDir, staging, finished,
            finished.removed.isEmpty() || !finished.failed.isEmpty()
                ? more
                : joined(QStringLiteral("The earlier files %1 are removed from beside the "
                                        "program now: the office's data lives in the data folder "
                                        "'%2'.")
                             .arg(QLatin1Char('\'') +
                                      finished.removed.join(QStringLiteral("', '")) +
                                      QLatin1Char('\''),
                                  dataDir),
                         more));
    // Told once, by the start that ends the move.
    if (finished.named.isEmpty() && !finished.done)
        return more;
    return endOrWait(dataDir, staging, finished,
                     joined(QStringLiteral("The move of the office's data from the program's "
                                           "folder '%1' to the data folder '%2', cut short at an "
                                           "earlier start, is finished: it now lives in the data "
                                           "folder.")
                                .arg(earlierDir, dataDir),
                            more));
}

QString run(const QString& dataDir, const QString& earlierDir, EarlierLock& lock) {
    const QString staging = in(dataDir, kStaging);
    Finished finished;
    Seal seal;
    try {
        seal = stage(dataDir, earlierDir, staging);
        finish(dataDir, earlierDir, staging, seal, lock, &finished);
    } catch (const StepFailed& f) {
        const QStringList stuck = takeBack(finished);
        // Copies that stay under their names keep the record that finishes them.
        if (stuck.isEmpty())
            FileSystem::removeFolder(staging);
        throw ProgramError(moveText(dataDir, earlierDir, f, stuck), f.error);
    }
    Settings::reload();
    const QString moved = movedBeside(finished.named);
    const bool one = moved == QLatin1String("database");
    const QString told =
        QStringLiteral("The office's %1 %2 moved from the program's folder '%3' to the "
                       "data folder '%4', where %5 now. Builds and updates of the "
                       "program never change that folder.")
            .arg(moved, one ? QStringLiteral("was") : QStringLiteral("were"), earlierDir, dataDir,
                 one ? QStringLiteral("it lives") : QStringLiteral("they live"));
    return endOrWait(dataDir, staging, finished,
                     joined(told, joined(stayedText(seal, dataDir), finishedText(finished))));
}

QStringList told(const QString& dataDir) {
    QByteArray kept;
    FileSystem::readWhole(in(dataDir, kTold), &kept);
    return QString::fromUtf8(kept).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void forget(const QString& dataDir) {
    if (FileSystem::look(in(dataDir, kTold)).exists())
        FileSystem::remove(in(dataDir, kTold));
}

} // namespace EarlierMove
