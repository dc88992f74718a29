#pragma once

#include "platform/SettingsText.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Settings of the installation that cannot or should not live in the database:
// the database password, the other passwords and keys, programs to start, the
// exports folder. Kept in an INI file beside the database, readable by its owner
// only, read and written by platform/SettingsText. A missing file or key gives
// the default. The file is read without following a link or waiting on a
// pipe: one that is no ordinary file, cannot be read, or has a line that
// cannot be read, is refused with a ProgramError naming it (and the line).
namespace Settings {

// Keys and their defaults.
inline constexpr const char* DatabasePassword = "Database/Password";
inline constexpr const char* DatabasePasswordDefault = "Qorvat+5m";
inline constexpr const char* AdminDefaultPassword = "Users/AdminDefaultPassword";
inline constexpr const char* AdminDefaultPasswordDefault = "tirom";
inline constexpr const char* PermissionPassword = "Staff/PermissionPassword";
inline constexpr const char* PermissionPasswordDefault = "velmar5860";
inline constexpr const char* SheetPassword = "Workbooks/SheetPassword";
inline constexpr const char* SheetPasswordDefault = "fim@zo";
inline constexpr const char* ExportsFolder = "Workbooks/ExportsFolder";
// The organisation's two header lines above the office name on the printed
// sheets, legacy-font text, kept as one value with the lines separated by a
// line feed; written by hand, by the two letters "\n".
inline constexpr const char* ReportHeaderLines = "Workbooks/ReportHeaderLines";
inline constexpr const char* ReportHeaderLinesDefault = "g]kfn ;/sf/\n";
inline constexpr const char* CalculatorProgram = "Programs/Calculator";
inline constexpr const char* CharacterMapProgram = "Programs/CharacterMap";
// The organisation's contact texts that the code-number list and the
// retirement-fund list put into their messages; no built-in values.
inline constexpr const char* TemplateUpdateAddress = "Organisation/TemplateUpdateAddress";
inline constexpr const char* SanketLookupAddress = "Organisation/SanketLookupAddress";
inline constexpr const char* SanketMailAddress = "Organisation/SanketMailAddress";
inline constexpr const char* SupportLine = "Organisation/SupportLine";

// The data folder's settings file as read; the same read from another
// settings file (an earlier version's, one in another data folder).
const SettingsText& text();
SettingsText textIn(const QString& file);

QString value(const char* key, const QString& def = {});
// The same from another settings file (an earlier version's, one in another
// data folder), read the same way.
QString valueIn(const QString& file, const char* key, const QString& def = {});
// Changes the key's own line alone (or adds it), and writes the file whole
// under a passing name before it has its own, owner-only. Throws ProgramError
// naming the file when it cannot be read or written.
void setValue(const char* key, const QString& value);

// The settings of a settings file's bytes. Throws ProgramError naming the
// file and the first line that cannot be read.
SettingsText read(const QString& file, const QByteArray& bytes);

// For passwords that are only checked, never used as keys: the file keeps a
// salted hash; while the key is missing the default is the password. A
// password written into the file as plain text is accepted, and kept as its
// hash from then on; where the hash cannot be written the answer is right
// all the same, and hashNotWritten says why (a later right answer writes it).
bool checkSecret(const char* key, const QString& def, const QString& input,
                 QString* hashNotWritten = nullptr);
void setSecret(const char* key, const QString& password);

QString databasePassword();
QString sheetPassword();
// Default: a Tolvanemark folder under the user's documents folder. "~" and
// "~/..." are the home folder's; a folder that does not start from "/" is
// refused with a ProgramError naming the setting and the file.
QString exportsFolder();
// Always two lines; a missing second line is empty text.
QStringList reportHeaderLines();

// Drops the cached file so the next read sees a changed data folder.
void reload();

} // namespace Settings
