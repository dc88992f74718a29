#pragma once

#include <QString>

// A folder inside the data folder where the start keeps files until they are
// whole on disk (the copies of a move, a settings file being added to).
// Something the program did not make that stands under its name (a link, a
// file, another user's folder) is never followed, emptied or removed: the
// start is refused, naming it.
namespace StagingFolder {

// True when the program's own folder stands there, false when nothing does.
// Throws ProgramError naming what else stands there; keeps says what the
// program keeps under that name ("the copies of a move under way").
bool inspect(const QString& dataDir, const QString& name, const QString& keeps);

// Makes the folder anew, its owner's only, after inspect(): one left there by
// an earlier start is removed first. Returns 0, or the system's error number.
int renew(const QString& dataDir, const QString& name, const QString& keeps);

} // namespace StagingFolder
