/*
 * Builds paths inside a folder and turns a failed file step of the start into a readable clause.
 * writeFailed() sorts a failed whole-file write into its kind, and stepText() then words each
 * kind, ending in the system's cause for the error number.
 */
#include "store/StartFiles.h"

#include "platform/FileSystem.h"

#include <QDir>

namespace StartFiles {

QString in(const QString& dir, const QString& name) {
    return QDir(dir).filePath(name);
}

// Read failures take their cause from causeOfReading, and every other kind takes it from causeOf.
QString stepText(const StepFailed& f) {
    switch (f.what) {
    case StepFailed::Read:
        return QStringLiteral("the file '%1' cannot be read, because %2")
            .arg(f.file, FileSystem::causeOfReading(f.error));
    case StepFailed::Write:
        return QStringLiteral("the file '%1' cannot be copied there, because %2")
            .arg(f.file, FileSystem::causeOf(f.error));
    case StepFailed::Name:
        return QStringLiteral("the copy '%1' cannot be given its name, because %2")
            .arg(f.file, FileSystem::causeOf(f.error));
    case StepFailed::Make:
        return QStringLiteral("the folder '%1' cannot be made, because %2")
            .arg(f.file, FileSystem::causeOf(f.error));
    case StepFailed::Sync:
        return QStringLiteral("what was written in '%1' cannot be made to reach the disk, "
                              "because %2")
            .arg(f.file, FileSystem::causeOf(f.error));
    // For InTheWay, f.file is the passing name, so chopping its five characters ".part" gives the
    // file being written: "d/x.part" gives "d/x".
    case StepFailed::InTheWay:
        return QStringLiteral("'%1', where the program writes '%2' whole before giving it its "
                              "name, is a folder, which the program does not remove: move it out "
                              "of the way")
            .arg(f.file, f.file.chopped(5));
    }
    // Reached only when what holds a value outside the enum, and it then gives empty text.
    return {};
}

StepFailed writeFailed(const QString& path, int error) {
    const QString part = path + QStringLiteral(".part");
    // A folder at the passing name is reported as in the way rather than as a plain write failure,
    // because the program will not remove it; the error number is kept in both cases.
    if (FileSystem::look(part).kind == FileSystem::Kind::Folder)
        return {StepFailed::InTheWay, part, error};
    return {StepFailed::Write, path, error};
}

} // namespace StartFiles
