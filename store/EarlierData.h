#pragma once

#include <QString>
#include <QStringList>

// What an office kept beside the program in versions before the data folder,
// besides the database, its settings file and backups: the settings its data
// folder's own file lacks, templates it changed there, the legacy fonts. And
// the note a move leaves there, so that a later start that finds no data can
// name the folder the data went to.
namespace EarlierData {

// Beside the program's templates: the digest of each template the build put
// there, one "<sha256>  <name>" line each (tools/InstallTemplates.cmake).
inline constexpr const char* TemplateRecord = ".installed.sha256";
// Beside the program: its first line names the data folder a move took the
// office's data to.
inline constexpr const char* MoveNote = "Tolvanemark-data-folder.txt";

// True when the data folder's database is the shipped empty copy, never put
// to use: it opens with the password of the data folder's settings, nobody
// ever logged in to it, and it holds no user and no staff.
bool isUntouchedCopy(const QString& dataDir);
// Removes that copy, so that the earlier data is moved in as on a first
// start. Throws ProgramError (the file and the cause named) when it stays.
void dropUntouchedCopy(const QString& dataDir);

// Before the earlier database is opened and moved: gives the data folder what
// it lacks of the earlier version's files beside the program, each whole on
// disk before it has its name: the settings keys its own settings file lacks
// (its own keys win), the templates changed beside the program, the fonts
// preeti.ttf and FONTASY.TTF. The files beside the program stay as they are.
// What it did is kept in the data folder for moved() to tell. Throws
// ProgramError (the file and the cause named) when the data folder cannot
// take them.
void carryBeside(const QString& dataDir, const QString& earlierDir);

// Once the move is done: leaves the note beside the program (a program folder
// that cannot take it goes without), and returns what carryBeside() did at
// this start and at those that failed before, each a message of its own.
QStringList moved(const QString& dataDir, const QString& earlierDir);

// For the start that made a new, empty database: a sentence (with a space
// before it) naming the data folder an earlier move took the office's data
// to, and how to use it; empty when there is none.
QString movedDataText(const QString& dataDir, const QString& earlierDir);

} // namespace EarlierData
