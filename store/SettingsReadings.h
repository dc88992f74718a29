#pragma once

#include "platform/SettingsText.h"

#include <QString>
#include <QStringList>

// The settings that this version reads otherwise than the versions before
// it read them with the settings library: it reads a line as written, to
// its end, where the library took ";" for a comment, "," for a list's
// parts, and a quote or "\" for its own marks.
namespace SettingsReadings {

// A sentence for each setting of the data folder's settings file read
// otherwise, naming it, the file and both readings (a password's letters
// are not shown), but for those a start has shown before while their lines
// stay as they are. Throws ProgramError as the settings file's reader does.
QStringList toTell(const QString& dataDir);
// Once what toTell() gave was shown: recorded in the data folder, so that
// no later start tells it again. Where it cannot be, the next start tells
// it again.
void shown(const QString& dataDir);

// How the database password setting of a settings file's text was read,
// for a database that did not open with it: the setting of that file, or
// the default where it sets none; and where the library read it otherwise,
// that the earlier reading may be the password.
QString databasePasswordTried(const QString& file, const SettingsText& text);

} // namespace SettingsReadings
