#pragma once

#include "platform/Workbook.h"

#include <QString>

// Reads a template (the fixed headings, fonts, widths, page setup and
// protection of one export's sheet) from templates/<base name>.json; the
// format is described in templates/README.md. Any fault is a ProgramError
// whose description names the file. Every file is looked at before it is
// opened: one that is no ordinary file (a link, a named pipe) is named, never
// followed, waited on or read.
class WorkbookTemplate {
public:
    // Beside the program's templates, "<sha256>  <name>" lines: what the build
    // installed there, and every version the program has shipped
    // (tools/InstallTemplates.cmake writes both).
    static constexpr const char* InstalledRecord = ".installed.sha256";
    static constexpr const char* ShippedRecord = ".shipped.sha256";
    // Beside the program's templates: the program's own version of each,
    // which no office changes.
    static constexpr const char* ProgramCopies = ".program";
    // In the data folder, a line a name: the templates of which the data
    // folder has held a copy of the office's own. Earlier versions wrote
    // "<sha256>  <name>" lines, for the changed files a move carried there;
    // each names its template as well.
    static constexpr const char* HeldRecord = ".Tolvanemark-carried-templates";

    // "salarynew.xls", "salarynew.xlsx" and "salarynew" all give
    // templates/salarynew.json. Looked up file by file: the data folder's
    // copy when the office has one of its own (ownCopy), else the program's.
    // Once the data folder has held its own copy of a template, removing it
    // gives the program's own version, never a file changed beside the
    // program. Names with anything but letters, digits, "_" and "-" are
    // refused: a template name never becomes another path.
    static QString fileFor(const QString& templateFileName);
    // Whether the file `name` in ownDir (the data folder's templates) is the
    // office's own copy, used in place of the program's in programDir: a
    // copy that holds a version the program has installed or shipped is no
    // office's own while the program has that template (an update brings the
    // program's newer one).
    static bool ownCopy(const QString& name, const QString& ownDir, const QString& programDir);
    // The templates the data folder's HeldRecord names.
    static QStringList heldIn(const QString& dataDir);
    static QString baseNameOf(const QString& templateFileName);

    static Workbook load(const QString& templateFileName);
    // The same from a given file; the book is named after `baseName`.
    static Workbook loadFile(const QString& path, const QString& baseName);
};
