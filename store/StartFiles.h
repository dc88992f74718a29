#pragma once

#include "platform/Paths.h"

#include <QString>

// The names the start reads and writes in the data folder and beside the
// program, and the file step of the start that failed.
namespace StartFiles {

inline const QString kDatabase = QLatin1String(Paths::DatabaseName);
inline const QString kSettings = QLatin1String(Paths::SettingsName);
inline const QString kBackups = QLatin1String(Paths::BackupsName);
inline const QString kLock = QLatin1String(Paths::LockName);
inline const QString kTemplates = QStringLiteral("templates");

// The path of a name in a folder.
QString in(const QString& dir, const QString& name);

// A step of the move or the carry that failed, on which file, and the
// system's error number.
// InTheWay: a folder stands at the passing name file (<name>.part) where a
// file is written whole before it has its name.
struct StepFailed {
    enum What { Read, Write, Name, Make, Sync, InTheWay } what;
    QString file;
    int error;
};
// "the file '…' cannot be read, because …"
QString stepText(const StepFailed& f);
// The write of a file whole on disk (FileSystem::writeToDisk) failed with
// error: InTheWay where a folder stands at its passing name, which the
// program does not remove; else Write.
StepFailed writeFailed(const QString& path, int error);

} // namespace StartFiles
