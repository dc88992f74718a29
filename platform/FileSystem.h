#pragma once

#include <QByteArray>
#include <QString>

// Small file-system steps whose failures are told with their cause, and the
// steps of putting files on disk whole, for a move that must lose nothing.
// None of them follows a symbolic link where it makes, names or removes.
namespace FileSystem {

// Why a file or folder could not be made, written or read, in words an
// accountant can act on ("the disk is full"), from the system's error number.
QString causeOf(int error);
// The same for a file that could not be read: a refusal is this user's right
// to read it, not to write.
QString causeOfReading(int error);

// Makes the folder, and the folders above it that are missing; the folder
// itself is made readable by its owner only. The folder above each one made
// is synced, so the new folder outlasts a power cut. Returns 0, or the system
// error number of the step that failed (ENOTDIR when it or a folder above it
// is a file).
int makeFolder(const QString& dir);

// For tests: stands in for the system's answer at each step below. Returns 0
// to let the step run, or the system error number it fails with; for Write,
// ShortWrite makes the write put only a part of what it was given.
enum class Step { MakeFolder, Copy, Write, Sync, Seal, Rename, Remove, Link, Read };
inline constexpr int ShortWrite = -1;
using Fault = int (*)(Step step, const QString& path);
// nullptr: every step runs.
void setFault(Fault fault);
// The stand-in's answer (0 without one).
int injected(Step step, const QString& path);

// A step's outcome: 0, or the error number; reading tells that the source
// could not be read (rather than the copy written).
struct Outcome {
    int error = 0;
    bool reading = false;
    explicit operator bool() const { return error != 0; }
};

// Puts a copy of the file at a new path, whole on disk (the new name not yet
// synced into its folder). On the same disk, for a file of this user with no
// other name, the copy is a second name of the same file: no room is needed,
// and linked says so. Else a new owner-only file is written. A failed copy
// leaves what it wrote.
Outcome placeCopy(const QString& from, const QString& to, bool* linked);
// Copies the file into a new owner-only file, whole on disk.
Outcome copyToDisk(const QString& from, const QString& to);
// Writes a new file whole under a passing name, then gives it its name
// (replacing a file of that name).
int writeToDisk(const QString& path, const QByteArray& bytes);
// Writes all bytes, again after an interruption and after a short write.
int writeAll(int fd, const char* bytes, qint64 size, const QString& path);
// Makes what was written into the folder (names given, files removed) reach
// the disk.
int syncFolder(const QString& dir);
// Gives a file a new name, never over a file already there: EEXIST when the
// name is taken.
int giveName(const QString& from, const QString& to);
// Removes a file, or an empty folder (ENOTEMPTY when it is not).
int remove(const QString& path);
// Removes the folder and all in it; a link in it is removed, never followed.
// ENOTDIR when the path itself is not a folder (a link to one included).
int removeFolder(const QString& dir);

} // namespace FileSystem
