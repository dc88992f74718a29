#include "store/SettingsReadings.h"

#include "platform/FileSystem.h"
#include "platform/Settings.h"
#include "store/StartFiles.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSet>

namespace {

using namespace StartFiles;

// Inside the data folder: a line "salt <hex>", then a digest of each
// reading a start has shown, never the readings themselves (passwords among
// them).
const QString kTold = QStringLiteral(".Tolvanemark-told-readings");

// Found by toTell(), recorded by shown(), with the salt of their digests.
QStringList g_pending;
QByteArray g_salt;

bool isPassword(const QString& key) {
    return key.endsWith(QLatin1String("Password"));
}

QString letters(qsizetype count) {
    return count == 1 ? QStringLiteral("1 letter") : QStringLiteral("%1 letters").arg(count);
}

QString before(const SettingsText::ReadOtherwise& r, bool password) {
    if (!r.before)
        return QStringLiteral("did not read that line as the setting, and took its default");
    if (r.before->isEmpty())
        return QStringLiteral("read it as empty text");
    return password ? QStringLiteral("read it as %1").arg(letters(r.before->size()))
                    : QStringLiteral("read it as '%1'").arg(*r.before);
}

// How to write the line for what the version before read.
QString advice(const SettingsText::ReadOtherwise& r) {
    if (!r.before)
        return QStringLiteral("If the default is meant, remove the line.");
    if (r.before->isEmpty())
        return QStringLiteral("If empty text is meant (the setting's default, where it has one), "
                              "write nothing after the '='.");
    return QStringLiteral("If the earlier reading is the one meant, write only that after the "
                          "'='.");
}

QString sentence(const QString& file, const SettingsText::ReadOtherwise& r) {
    const bool password = isPassword(r.key);
    const QString now = password ? QStringLiteral("as all the %1 written after its '=', to the "
                                                  "end of its line")
                                       .arg(letters(r.now.size()))
                                 : QStringLiteral("as '%1', all that is written after its '=' to "
                                                  "the end of its line")
                                       .arg(r.now);
    return QStringLiteral("The setting %1 of the settings file '%2' is read %3; the version "
                          "before this one %4.%5 %6")
        .arg(r.key, file, now, before(r, password),
             password ? QStringLiteral(" (A password's letters are not shown.)") : QString(),
             advice(r));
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

QByteArray digest(const QByteArray& salt, const SettingsText::ReadOtherwise& r) {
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
    const QList<SettingsText::ReadOtherwise> otherwise = Settings::textIn(file).readOtherwise();
    if (otherwise.isEmpty())
        return {};
    const Record record = recordOf(dataDir);
    g_salt = record.salt;
    QStringList texts;
    for (const SettingsText::ReadOtherwise& r : otherwise) {
        const QByteArray d = digest(record.salt, r);
        if (record.digests.contains(d))
            continue;
        texts << sentence(file, r);
        g_pending << QString::fromLatin1(d);
    }
    return texts;
}

void shown(const QString& dataDir) {
    if (g_pending.isEmpty())
        return;
    Record record = recordOf(dataDir);
    // A record made since, or none yet: the salt the digests were made with.
    if (record.salt != g_salt)
        record = {g_salt, {}};
    // Only the readings that still stand are kept.
    QSet<QByteArray> standing;
    try {
        for (const SettingsText::ReadOtherwise& r :
             Settings::textIn(in(dataDir, kSettings)).readOtherwise())
            standing.insert(digest(record.salt, r));
    } catch (const std::exception&) {
        return;
    }
    QByteArray bytes = "salt " + record.salt.toHex() + '\n';
    for (const QString& d : std::as_const(g_pending))
        record.digests.insert(d.toLatin1());
    for (const QByteArray& d : std::as_const(record.digests))
        if (standing.contains(d))
            bytes += d + '\n';
    FileSystem::writeToDisk(in(dataDir, kTold), bytes);
    g_pending.clear();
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
    for (const SettingsText::ReadOtherwise& r : text.readOtherwise())
        if (r.key == key)
            tried += QStringLiteral(" The version before this one %1. %2")
                         .arg(before(r, true), advice(r));
    return tried;
}

} // namespace SettingsReadings
