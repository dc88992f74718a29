#include "store/FolderTightening.h"

#include "platform/FileSystem.h"
#include "platform/FontInstall.h"
#include "platform/Paths.h"
#include "store/StartFiles.h"

#include <QDir>
#include <QStringList>

namespace {

using FileSystem::Kind;

using namespace StartFiles;

// What the program keeps in its data folder; a folder holding nothing else is
// the program's own.
bool programsOwn(const QString& name) {
    static const QStringList names{kBackups,
                                   kTemplates,
                                   QStringLiteral("fonts"),
                                   QStringLiteral("bs_calendar.csv"),
                                   QLatin1String(FontInstall::PreetiFile),
                                   QLatin1String(FontInstall::FontasyFile)};
    // The database, settings and lock with their passing companions
    // (journals, parts, guards) and the start's staging folders and records.
    return names.contains(name) || name.startsWith(QLatin1String("Tolvanemark")) ||
           name.startsWith(QLatin1String(".Tolvanemark"));
}

// Makes a file (or folder) of this user in the folder its owner's only,
// never through a link.
void ownerOnly(const FileSystem::Folder& dir, const QString& name, bool folder) {
    const FileSystem::Entry found = dir.look(name);
    if (!found.own || found.kind != (folder ? Kind::Folder : Kind::File))
        return;
    if (found.mode & 077)
        dir.setMode(name, folder ? 0700 : 0600);
}

} // namespace

namespace FolderTightening {

QString tighten(const QString& dataDir, bool made) {
    const FileSystem::Folder dir(dataDir);
    if (!dir.isOpen())
        return {};
    for (const QString& name : {kDatabase, kSettings})
        ownerOnly(dir, name, false);
    ownerOnly(dir, kBackups, true);
    const FileSystem::Folder backups(dir, kBackups);
    for (const QString& name : backups.names())
        ownerOnly(backups, name, false);

    // Named through a link, it is the folder the link leads to, as the office
    // arranged it.
    const FileSystem::Entry self = dir.self();
    if ((self.mode & 077) == 0)
        return {};
    QStringList others;
    if (!made)
        for (const QString& name : dir.names())
            if (!programsOwn(name))
                others << name;
    others.sort();
    QString why;
    if (!self.own)
        why = QStringLiteral("it belongs to another user");
    else if (self.mode & 01000)
        why = QStringLiteral("it is a shared folder (its sticky bit is set)");
    else if (FileSystem::sameFolder(dataDir, QDir::homePath()))
        why = QStringLiteral("it is the home folder");
    else if (!others.isEmpty())
        why = QStringLiteral("it holds files that are not the program's ('%1'%2)")
                  .arg(others.mid(0, 3).join(QStringLiteral("', '")),
                       others.size() > 3 ? QStringLiteral(", ...") : QString());
    else if (const int error = dir.setOwnMode(0700))
        why = FileSystem::causeOf(error);
    if (why.isEmpty())
        return {};
    return QStringLiteral("The data folder '%1' is left as it was, open to other users, because "
                          "%2. The office's database, settings and backups in it are readable by "
                          "their owner only. To keep the whole folder to yourself, name a folder "
                          "of its own with --data-dir FOLDER or %3.")
        .arg(dataDir, why, QLatin1String(Paths::DataDirVariable));
}

} // namespace FolderTightening
