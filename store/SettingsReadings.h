#pragma once

#include "platform/SettingsText.h"

#include <QString>
#include <QStringList>

// The settings that this version reads otherwise than the program's earlier
// versions that read the settings file with the settings library: it reads
// a line as written, to its end, where the library took ";" for a comment,
// "," for a list's parts, and a quote or "\" for its own marks. The version
// just before this one read the file as written too.
namespace SettingsReadings {

// A sentence for each setting of the data folder's settings file read
// otherwise, naming it, the file and both readings (a password's letters
// are not shown, nor a reading the library took from other lines than the
// setting's own, which are named instead), but for those a start has shown
// before while their lines stay as they are. Never told: the database
// password (told only when the database does not open with it), a
// password's hash as the program writes it, and nothing at all where the
// permission password's hash stands whole and unquoted, as the version
// before, which read the file as written, wrote it. Drops from the record
// of what was shown what no longer reads otherwise. Throws ProgramError as
// the settings file's reader does.
QStringList toTell(const QString& dataDir);
// Once what toTell() gave was shown: recorded in the data folder, so that
// no later start tells it again. Where it cannot be, the next start tells
// it again.
void shown(const QString& dataDir);

// The same sentences for the settings `keys` that the move carried from an
// earlier version's settings file (`earlier`, read as `text`) into the data
// folder's (`own`), which keeps them as this version reads them.
QStringList carried(const QString& earlier, const SettingsText& text, const QString& own,
                    const QStringList& keys);

// How the database password setting of a settings file's text was read,
// for a database that did not open with it: the setting of that file, or
// the default where it sets none; and where the library read it otherwise,
// that the earlier reading may be the password.
QString databasePasswordTried(const QString& file, const SettingsText& text);

} // namespace SettingsReadings
