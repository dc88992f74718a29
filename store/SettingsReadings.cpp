#include "store/SettingsReadings.h"

#include "platform/FileSystem.h"
#include "platform/PasswordHash.h"
#include "platform/Settings.h"
#include "store/StartFiles.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSet>

namespace {

using namespace StartFiles;

// Inside the data folder: a line "salt <hex>", then a salted digest of each
// sentence a start has shown, without the file's name. A sentence never
// holds a password's letters, so neither does its digest.
const QString kTold = QStringLiteral(".Tolvanemark-told-readings");

// Found by toTell(), recorded by shown(), with the salt of their digests.
QStringList g_pending;
QByteArray g_salt;

// Who read the file otherwise: not always the version just before this one,
// which read it as written too.
const QString kLibraryVersions = QStringLiteral(
    "the program's earlier versions that read the settings file with the settings library");

bool isPassword(const QString& key) {
    return key.endsWith(QLatin1String("Password"));
}

QString letters(qsizetype count) {
    return count == 1 ? QStringLiteral("1 letter") : QStringLiteral("%1 letters").arg(count);
}

// A reading in quotes, its line breaks as the file writes them.
QString quoted(QString text) {
    text.replace(QLatin1Char('\r'), QLatin1String("\\r"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// "line 7 (Workbooks/SheetPassword)", or "line 7 of 'file' (...)" where the
// file is named: by number and what stands there, never its text.
QString lineText(const SettingsText::NamedLine& line, const QString& file = {}) {
    const QString number =
        file.isEmpty() ? QStringLiteral("line %1").arg(line.number)
                       : QStringLiteral("line %1 of '%2'").arg(QString::number(line.number), file);
    if (line.name.isEmpty())
        return number;
    if (line.name.startsWith(QLatin1Char('[')))
        return QStringLiteral("%1 (the heading %2)").arg(number, line.name);
    return QStringLiteral("%1 (%2)").arg(number, line.name);
}

QString linesText(const QList<SettingsText::NamedLine>& lines) {
    QStringList texts;
    for (const SettingsText::NamedLine& line : lines)
        texts << lineText(line);
    if (texts.size() > 1)
        return texts.mid(0, texts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
               texts.last();
    return texts.value(0);
}

// Where a sentence's setting stands: the setting and its file named, the
// file whose lines it numbers (empty: the one named), and where its line is
// written (empty: there).
struct Where {
    QString setting;
    QString linesOf;
    QString writtenIn;
};

// A library line and the lines it ran into: ", which they ran into line 5
// (Welfare/FundName) below it"; nothing where it ran into none.
QString ranIntoText(const SettingsText::LibraryRead& l, const QString& which) {
    if (l.ranInto.isEmpty())
        return {};
    return QStringLiteral(", %1 ran into %2 below it").arg(which, linesText(l.ranInto));
}

// A library line that holds lines below it: "which they ran into the lines
// below it", naming the setting it read where that is not what stands on
// its line here, and its name stands on that line alone: a name read over
// more lines holds their text, which may be passwords.
QString ranOnText(const SettingsText::LibraryRead& l) {
    if (l.setting.isEmpty() || l.setting == l.line.name || !l.nameOnItsLine())
        return QStringLiteral("which they ran into the lines below it");
    return QStringLiteral("which they read as the setting %1 and ran into the lines below it")
        .arg(l.setting);
}

// The setting a library line read: by its name where that stands on the
// line alone, else by the lines the name was read from.
QString settingRead(const SettingsText::LibraryRead& l) {
    if (l.nameOnItsLine())
        return QStringLiteral("the setting %1").arg(l.setting);
    return QStringLiteral("the name of a setting, with the lines below it to %1")
        .arg(lineText(l.nameEnd));
}

// Whether the library read the setting from its own line, and from it alone:
// only then is its reading the line's own text, which may be quoted.
bool readFromItsLine(const SettingsText::ReadOtherwise& r) {
    return r.readFrom && r.readFrom->line.number == r.line && r.readFrom->ranInto.isEmpty();
}

// What the library read: a reading of another line than the setting's own,
// or of more lines than its own, is never quoted (those lines may hold
// passwords), nor a password's letters; a setting is named as the library
// read it.
QString before(const SettingsText::ReadOtherwise& r, bool password, const Where& where) {
    const QString line =
        where.linesOf.isEmpty()
            ? QStringLiteral("line %1").arg(r.line)
            : QStringLiteral("line %1 of '%2'").arg(QString::number(r.line), where.linesOf);
    const SettingsText::LibraryRead& own = r.lineRead;
    const bool partOfAbove = own.line.number != r.line;
    if (!r.readFrom) {
        if (partOfAbove)
            return QStringLiteral("read its line, %1, as part of %2, %3, and took the setting's "
                                  "default")
                .arg(line, lineText(own.line), ranOnText(own));
        if (!own.setting.isEmpty())
            return QStringLiteral("read its line, %1, as %2%3, and took this setting's default")
                .arg(line, settingRead(own), ranIntoText(own, QStringLiteral("which they")));
        return QStringLiteral("did not read that line as the setting, and took its default");
    }
    const SettingsText::LibraryRead& from = *r.readFrom;
    if (from.line.number == r.line && !from.ranInto.isEmpty())
        return QStringLiteral("ran its line, %1, into %2 below it, and read %3 as part of its "
                              "value")
            .arg(line, linesText(from.ranInto),
                 from.ranInto.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"));
    if (from.line.number != r.line) {
        QString ownLine;
        if (partOfAbove)
            ownLine = own.line.number == from.line.number
                          ? QStringLiteral(", which they read as part of it")
                          : QStringLiteral(", which they read as part of %1, %2")
                                .arg(lineText(own.line), ranOnText(own));
        else if (own.setting.isEmpty())
            ownLine = QStringLiteral(", which they did not read as a setting");
        else if (own.setting != r.key)
            ownLine = QStringLiteral(", which they read as %1%2")
                          .arg(settingRead(own), ranIntoText(own, QStringLiteral("and")));
        // The file is named once, with the line read.
        return QStringLiteral("read it from %1%2, not from its line, line %3%4")
            .arg(lineText(from.line, where.linesOf),
                 ranIntoText(from, QStringLiteral("which they")), QString::number(r.line), ownLine);
    }
    if (r.before->isEmpty())
        return QStringLiteral("read it as empty text");
    return password ? QStringLiteral("read it as %1").arg(letters(r.before->size()))
                    : QStringLiteral("read it as %1").arg(quoted(*r.before));
}

// How to write the line for what the library read; never a password
// emptied, nor a reading of other lines advised.
QString advice(const SettingsText::ReadOtherwise& r, bool password, const Where& where) {
    const auto asTheyStand = [](const SettingsText::LibraryRead& l) {
        return l.ranInto.size() == 1
                   ? QStringLiteral("This version reads that line as it stands.")
                   : QStringLiteral("This version reads each of those lines as it stands.");
    };
    if (r.readFrom && !readFromItsLine(r)) {
        if (r.readFrom->line.number != r.line)
            return QStringLiteral("This version reads the setting from its own line, as it "
                                  "stands.");
        return asTheyStand(*r.readFrom);
    }
    if (!r.readFrom && r.lineRead.line.number != r.line)
        return QStringLiteral("This version reads it as a setting of its own.");
    if (!r.readFrom && !r.lineRead.setting.isEmpty())
        return r.lineRead.nameOnItsLine()
                   ? QStringLiteral("This version reads it as the setting it stands under.")
                   : asTheyStand(r.lineRead);
    const QString there =
        where.writtenIn.isEmpty() ? QString() : QStringLiteral(" in '%1'").arg(where.writtenIn);
    if (!r.readFrom)
        return QStringLiteral("If the default is meant, remove the line%1.").arg(there);
    if (r.before->isEmpty())
        return password ? QString()
                        : QStringLiteral("If empty text is meant, write nothing after the '='%1.")
                              .arg(there);
    return QStringLiteral("If the earlier reading is the one meant, write only that after the "
                          "'='%1.")
        .arg(there);
}

QString sentence(const Where& where, const SettingsText::ReadOtherwise& r) {
    const bool password = isPassword(r.key);
    const QString now = password ? QStringLiteral("as all the %1 written after its '=', to the "
                                                  "end of its line")
                                       .arg(letters(r.now.size()))
                                 : QStringLiteral("as %1, all that is written after its '=' to "
                                                  "the end of its line")
                                       .arg(quoted(r.now));
    QString text = QStringLiteral("%1 is read %2; %3 %4.")
                       .arg(where.setting, now, kLibraryVersions, before(r, password, where));
    if (password)
        text += QStringLiteral(" (A password's letters are not shown.)");
    if (const QString a = advice(r, password, where); !a.isEmpty())
        text += QLatin1Char(' ') + a;
    return text;
}

Where settingOf(const QString& key, const QString& file) {
    return {QStringLiteral("The setting %1 of the settings file '%2'").arg(key, file), {}, {}};
}

// The permission password's hash, whole, as the version before wrote it:
// unquoted. That version read the file as written, and so read every line
// as this one does; no other setting shows it.
bool writtenAsItReads(const SettingsText& text) {
    const QString key = QLatin1String(Settings::PermissionPassword);
    return text.contains(key) && text.asWritten(key) && PasswordHash::isWholeHash(text.value(key));
}

// The readings worth telling: none where the file holds a hash the program
// wrote as it reads it, and never the database password's, which the
// database opened with.
QList<SettingsText::ReadOtherwise> worthTelling(const SettingsText& text) {
    QList<SettingsText::ReadOtherwise> told;
    if (writtenAsItReads(text))
        return told;
    for (const SettingsText::ReadOtherwise& r : text.readOtherwise())
        if (r.key != QLatin1String(Settings::DatabasePassword))
            told << r;
    return told;
}

struct Record {
    QByteArray salt;
    QSet<QByteArray> digests;
};

Record recordOf(const QString& dataDir) {
    QByteArray bytes;
    FileSystem::readWhole(in(dataDir, kTold), &bytes);
    Record r;
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.startsWith("salt "))
            r.salt = QByteArray::fromHex(line.mid(5));
        else if (!line.isEmpty())
            r.digests.insert(line);
    }
    if (r.salt.isEmpty()) {
        r.salt.resize(16);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(r.salt.data()),
                                              r.salt.size() / 4);
        r.digests.clear();
    }
    return r;
}

void write(const QString& dataDir, const Record& record) {
    QByteArray bytes = "salt " + record.salt.toHex() + '\n';
    for (const QByteArray& d : std::as_const(record.digests))
        bytes += d + '\n';
    FileSystem::writeToDisk(in(dataDir, kTold), bytes);
}

// The sentence, as shown in any data folder.
QByteArray digest(const QByteArray& salt, const SettingsText::ReadOtherwise& r) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(salt);
    hash.addData(sentence(settingOf(r.key, QString()), r).toUtf8());
    return hash.result().toHex();
}

// How the version before recorded it: a digest of both readings, a
// password's among them. Only compared, never kept.
QByteArray earlierDigest(const QByteArray& salt, const SettingsText::ReadOtherwise& r) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(salt);
    for (const QString& part : {r.key, r.now})
        hash.addData(part.toUtf8() + '\0');
    hash.addData(r.before ? '1' + r.before->toUtf8() : QByteArray("0"));
    return hash.result().toHex();
}

} // namespace

namespace SettingsReadings {

QStringList toTell(const QString& dataDir) {
    g_pending.clear();
    const QString file = in(dataDir, kSettings);
    const QList<SettingsText::ReadOtherwise> otherwise = worthTelling(Settings::textIn(file));
    const bool recorded = FileSystem::look(in(dataDir, kTold)).exists();
    if (otherwise.isEmpty() && !recorded)
        return {};
    const Record record = recordOf(dataDir);
    g_salt = record.salt;
    // Only the readings that still stand are kept, each in this version's
    // form: a reading shown before and changed back since is told again
    // once it stands again.
    Record standing{record.salt, {}};
    QStringList texts;
    for (const SettingsText::ReadOtherwise& r : otherwise) {
        const QByteArray d = digest(record.salt, r);
        if (record.digests.contains(d) || record.digests.contains(earlierDigest(record.salt, r))) {
            standing.digests.insert(d);
            continue;
        }
        texts << sentence(settingOf(r.key, file), r);
        g_pending << QString::fromLatin1(d);
    }
    if (recorded && standing.digests != record.digests)
        write(dataDir, standing);
    return texts;
}

void shown(const QString& dataDir) {
    if (g_pending.isEmpty())
        return;
    Record record = recordOf(dataDir);
    // A record made since, or none yet: the salt the digests were made with.
    if (record.salt != g_salt)
        record = {g_salt, {}};
    for (const QString& d : std::as_const(g_pending))
        record.digests.insert(d.toLatin1());
    write(dataDir, record);
    g_pending.clear();
}

QStringList carried(const QString& earlier, const SettingsText& text, const QString& own,
                    const QStringList& keys) {
    QStringList texts;
    for (const SettingsText::ReadOtherwise& r : worthTelling(text))
        if (keys.contains(r.key))
            texts << sentence({QStringLiteral("The setting %1, carried from the earlier version's "
                                              "settings file '%2' into the data folder's '%3',")
                                   .arg(r.key, earlier, own),
                               earlier, own},
                              r);
    return texts;
}

QString databasePasswordTried(const QString& file, const SettingsText& text) {
    const QString key = QLatin1String(Settings::DatabasePassword);
    if (!text.contains(key))
        return QStringLiteral("It was tried with the default database password: the settings "
                              "file '%1' sets no %2.")
            .arg(file, key);
    QString tried = QStringLiteral("It was tried with the setting %1 of the settings file '%2', "
                                   "read as all that is written after its '=' to the end of its "
                                   "line.")
                        .arg(key, file);
    for (const SettingsText::ReadOtherwise& r : text.readOtherwise()) {
        if (r.key != key)
            continue;
        QString earlierReading = kLibraryVersions + QLatin1Char(' ') + before(r, true, {});
        earlierReading[0] = earlierReading[0].toUpper();
        tried += QLatin1Char(' ') + earlierReading + QLatin1Char('.');
        if (const QString a = advice(r, true, {}); !a.isEmpty())
            tried += QLatin1Char(' ') + a;
    }
    return tried;
}

} // namespace SettingsReadings
