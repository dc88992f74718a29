#pragma once

#include "platform/WorkbookTemplate.h"

#include <QString>
#include <QStringList>

// What a version before the data folder leaves beside the program, besides
// what the move and the carry take: a database in the data folder that is
// only the shipped empty copy gives way to it, and the note a move leaves
// there names the data folder the office's data went to, for a later start
// that finds none.
namespace EarlierData {

// Beside the program's templates: the digest of each template the build put
// there, one "<sha256>  <name>" line each (tools/InstallTemplates.cmake).
inline constexpr const char* TemplateRecord = WorkbookTemplate::InstalledRecord;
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

// Once the move has put the database into the data folder: leaves the note
// beside the program (a program folder that cannot take it goes without).
void leaveNote(const QString& dataDir, const QString& earlierDir);

// True when the data folder's database opens with the password of the data
// folder's settings and holds no user: nobody can log in to it.
bool hasNoUser(const QString& dataDir);

// For a start that finds no office data in the data folder: a sentence
// (with a space before it) naming the data folder an earlier move took the
// office's data to, and how to use it; empty when there is none.
QString movedDataText(const QString& dataDir, const QString& earlierDir);

} // namespace EarlierData
