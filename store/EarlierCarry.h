#pragma once

#include <QString>
#include <QStringList>

// The carry of what an office kept beside the program in versions before the
// data folder, besides the database, its settings file and backups (which the
// move takes): the settings its data folder's own file lacks, templates it
// changed there, the legacy fonts. Every file is read without following a
// link or waiting on a pipe, and written whole on disk before it has its
// name; the files beside the program stay as they are. What was carried is
// recorded in the data folder until it is told.
namespace EarlierCarry {

// The database password the earlier database is opened with: that of the
// data folder's settings file when it sets one (a move cut short may have put
// it there already), else that of the settings file beside the program, else
// the default; file names the settings file it comes from.
struct Password {
    QString value;
    QString file;
};
// Throws ProgramError (the file and the cause named) when a settings file,
// or a line of it, cannot be read.
Password earlierPassword(const QString& dataDir, const QString& earlierDir);

// Before the earlier database is moved: gives the data folder the settings
// keys its own settings file lacks (its own keys win, and those it sets
// otherwise are named: each added on a line of its own, every other line
// kept), the templates changed beside the program (only those), the fonts
// preeti.ttf and FONTASY.TTF. Throws ProgramError (the file and the cause
// named) when the data folder cannot take them, or a settings file has a
// line that cannot be read.
void carry(const QString& dataDir, const QString& earlierDir);

// At any start: the fonts beside the program that the data folder lacks,
// whichever version moved the data. What was copied is recorded to be told
// (told()); returns why a font could not be copied (the start goes on).
QString fonts(const QString& dataDir, const QString& earlierDir);

// At any start: records in the data folder each template of which it holds
// a copy of the office's own, and, where an earlier version moved the data
// there, each template that was changed beside the program before that move
// (the move copied it there), so that once the data folder's copy is
// removed, the program's own version is used, never the file beside the
// program. Recorded where it can be; the next start tries again otherwise.
void recordHeldTemplates(const QString& dataDir, const QString& earlierDir);

// What the carry did, at this start and at those that failed after it, each
// a message of its own, each file named once; forget() drops the record once
// a start has shown it.
QStringList told(const QString& dataDir);
void forget(const QString& dataDir);

} // namespace EarlierCarry
