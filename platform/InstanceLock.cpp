/*
 * Keeps the instance lock's state in file-local globals that outlive each call: the held lock, the
 * path last asked for, why writing failed, and the holder that refused the start. acquire() makes
 * the lock file's folder, then hands the taking to LockFile::acquire, which fills the holder.
 * refusal() only reads these globals, so its text matches the last acquire() call. release() and
 * setRemoveFile() pass straight through to LockFile.
 */
#include "platform/InstanceLock.h"

#include "platform/FileSystem.h"

#include <QFileInfo>
#include <QStringList>

namespace {

// Its path lets a repeated acquire() of the held file answer Acquired without taking the lock
// again.
LockFile::Held g_held;
// Named in refusal() whenever the holder names no file.
QString g_lockFile;
QString g_cannotWriteCause;
LockFile::Holder g_refusedBy;

} // namespace

namespace InstanceLock {

Result acquire(const QString& lockFile) {
    // Returns before the globals are reset, so refusedBy() and cannotWriteCause() keep what the
    // earlier call left.
    if (g_held.isHeld() && g_held.path() == lockFile)
        return Result::Acquired;
    g_lockFile = lockFile;
    // Reset so that a refusal found by an earlier call is never told for this one.
    g_refusedBy = {};
    g_cannotWriteCause.clear();
    // The folder must stand before the lock file can be made in it; failing here answers
    // CannotWrite without reaching LockFile.
    if (const int error = FileSystem::makeFolder(QFileInfo(lockFile).absolutePath())) {
        g_cannotWriteCause = FileSystem::causeOf(error);
        return Result::CannotWrite;
    }
    int error = 0;
    const Result r = LockFile::acquire(lockFile, &g_held, &g_refusedBy, &error);
    // Only a CannotWrite answer turns the error number into words; the other answers leave the
    // cause empty.
    if (r == Result::CannotWrite)
        g_cannotWriteCause = FileSystem::causeOf(error);
    return r;
}

QString cannotWriteCause() {
    return g_cannotWriteCause;
}

Holder refusedBy() {
    return g_refusedBy;
}

void release() {
    g_held.release();
}

void setRemoveFile(RemoveFile remove) {
    LockFile::setRemoveFile(remove);
}

QString refusal(Result lock) {
    const Holder& holder = g_refusedBy;
    // The holder's file when it names one, else the path last given to acquire().
    const QString file = holder.file.isEmpty() ? g_lockFile : holder.file;
    switch (lock) {
    case Result::Acquired:
        return {};
    case Result::Running: {
        // The time the file was written, to the second; an invalid time leaves this part out.
        const QString when =
            holder.written.isValid()
                ? QStringLiteral(", written %1")
                      .arg(holder.written.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                : QString();
        // The order of these tests picks the text: not judged, then held by an unnamed process,
        // then no table of locks, then another program, then another machine, then a running copy;
        // the first flag set wins.
        if (holder.unjudged)
            return QStringLiteral("Already Running: the file '%1' of the user '%2'%3 is taken for "
                                  "the lock of a running copy of the program, since neither it "
                                  "nor the system's table of locks can be read by this user. Once "
                                  "no copy runs on this folder, that user or an administrator may "
                                  "delete it.")
                .arg(file, holder.user, when);
        if (holder.unnamed)
            return QStringLiteral("Already Running: the file '%1' of the user '%2'%3 is held by a "
                                  "process that the system's table of locks does not name here "
                                  "(one in another process namespace, a container say).")
                .arg(file, holder.user, when);
        if (holder.noTable)
            return QStringLiteral("Already Running: the file '%1' of the user '%2'%3 is held by a "
                                  "process that cannot be named, since the system's table of "
                                  "locks cannot be read here%4.")
                .arg(file, holder.user, when,
                     holder.writtenBy > 0
                         ? QStringLiteral("; the file names process %1, which may have ended "
                                          "since")
                               .arg(holder.writtenBy)
                         : QString());
        // Parts joined by spaces: pid 4021 and user 'clerk' on no named machine give "process 4021
        // of the user 'clerk'"; without a pid the user reads "the user 'clerk'".
        QStringList who;
        if (holder.pid > 0)
            who << QStringLiteral("process %1").arg(holder.pid);
        if (!holder.user.isEmpty())
            who << (holder.pid > 0 ? QStringLiteral("of the user '%1'")
                                   : QStringLiteral("the user '%1'"))
                       .arg(holder.user);
        if (!holder.machine.isEmpty())
            who << QStringLiteral("on the machine '%1'").arg(holder.machine);
        if (holder.otherProgram)
            return QStringLiteral("The program cannot start: the file '%1', where it marks its "
                                  "running copy, is held by another program, '%2' (%3), not by a "
                                  "copy of this program. Once that program lets it go (or ends), "
                                  "start the program again.")
                .arg(file, holder.program, who.join(QLatin1Char(' ')));
        if (holder.otherMachine)
            return QStringLiteral("Already Running: the file '%1' was written by a copy of the "
                                  "program on another machine (%2%3), which cannot be asked from "
                                  "here whether it still runs. Once that machine no longer runs "
                                  "the program on this folder (a folder copied from it keeps its "
                                  "lock), delete the file and start the program again.")
                .arg(file, who.join(QLatin1Char(' ')), when);
        return QStringLiteral("Already Running: the file '%1' is held by a running copy of the "
                              "program (%2%3).")
            .arg(file, who.join(QLatin1Char(' ')), when);
    }
    case Result::LeftBehind:
        return QStringLiteral("The program is not running, but the file '%1', left by an "
                              "earlier run that did not end properly, cannot be removed. Delete "
                              "that file (its owner or an administrator may have to) and start "
                              "the program again.")
            .arg(file);
    case Result::NotAFile:
        return QStringLiteral("The program cannot start: '%1', where it marks its running copy, "
                              "is %2, not an ordinary file. Remove it (its owner or an "
                              "administrator may have to) and start the program again.")
            .arg(file, holder.notAFile);
    // Leaves the switch for the text below, which names the lock file's folder and the cause
    // acquire() stored.
    case Result::CannotWrite:
        break;
    }
    return QStringLiteral("Cannot write in the data folder '%1': %2, so the file '%3' that marks "
                          "the running program cannot be made.")
        .arg(QFileInfo(g_lockFile).absolutePath(), g_cannotWriteCause, g_lockFile);
}

} // namespace InstanceLock
