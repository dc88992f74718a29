#pragma once

#include "platform/Db.h"

#include <QFile>
#include <QFileInfo>
#include <memory>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

// Opens the database as its user would open a read-only file: the file may be
// read but not written, so the connection refuses every change. As root (who
// may write any file) the file is opened with the rights of an ordinary user.
inline std::unique_ptr<Db> openReadOnlyFile(const QString& path, const QString& password) {
    const QByteArray file = QFile::encodeName(path);
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    struct stat fileStat {};
    struct stat dirStat {};
    stat(file.constData(), &fileStat);
    stat(dir.constData(), &dirStat);
    const bool root = geteuid() == 0;
    const uid_t nobody = 65534;
    chmod(dir.constData(), 0711);
    chmod(file.constData(), 0400);
    if (root) {
        [[maybe_unused]] const int changed = chown(file.constData(), nobody, nobody);
        setfsuid(nobody);
    }
    const auto restore = [&] {
        if (root) {
            setfsuid(0);
            [[maybe_unused]] const int changed =
                chown(file.constData(), fileStat.st_uid, fileStat.st_gid);
        }
        chmod(file.constData(), fileStat.st_mode & 07777);
        chmod(dir.constData(), dirStat.st_mode & 07777);
    };
    std::unique_ptr<Db> db;
    try {
        db = Db::open(path, password);
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return db;
}
