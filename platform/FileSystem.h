#pragma once

#include <QString>

// Small file-system steps whose failures are told with their cause.
namespace FileSystem {

// Why a file or folder could not be made, written or read, in words an
// accountant can act on ("the disk is full"), from the system's error number.
QString causeOf(int error);

// Makes the folder, and the folders above it that are missing; the folder
// itself is made readable by its owner only. Returns 0, or the system error
// number of the step that failed (ENOTDIR when it or a folder above it is a
// file).
int makeFolder(const QString& dir);

} // namespace FileSystem
