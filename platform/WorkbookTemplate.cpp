/*
 * Reads a JSON template into a Workbook and decides which template file to read. The readers in
 * the anonymous namespace check every object's keys and every value's type, and throw Invalid with
 * a path to the bad setting such as "cells[3].font.size". loadFile turns that, or any Failure
 * raised by the Workbook calls, into one ProgramError with the TemplateInvalid code that names the
 * file. fileFor chooses between the office's own copy, a program copy named in the data folder's
 * held record, and the program's template. Digests in the installed and shipped records tell
 * whether an own copy is only a program version.
 */
#include "platform/WorkbookTemplate.h"

#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/ProgramError.h"
#include "platform/Settings.h"
#include "platform/WorkbookCode.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cerrno>
#include <cmath>

namespace {

// Thrown inside the reader; becomes one ProgramError naming the file.
struct Invalid {
    // The message without the file name; loadFile adds the file name in front and a full stop
    // after it.
    QString detail;
};

// Being noreturn lets callers such as choice end on this call with no return statement after it.
[[noreturn]] void invalid(const QString& detail) {
    throw Invalid{detail};
}

// Only unknown keys are rejected, so a misspelt setting is reported instead of being silently
// ignored. Missing keys are not checked here; each reader tests contains() itself.
void checkKeys(const QJsonObject& o, const QStringList& allowed, const QString& where) {
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!allowed.contains(it.key()))
            invalid(QStringLiteral("%1: \"%2\" is not a setting here").arg(where, it.key()));
}

// This and the typed readers below accept exactly one JSON type. A JSON null or an absent key (an
// undefined value) fails with the "must be" message for that path.
QJsonObject object(const QJsonValue& v, const QString& where) {
    if (!v.isObject())
        invalid(QStringLiteral("%1 must be an object").arg(where));
    return v.toObject();
}

QJsonArray array(const QJsonValue& v, const QString& where) {
    if (!v.isArray())
        invalid(QStringLiteral("%1 must be a list").arg(where));
    return v.toArray();
}

QString text(const QJsonValue& v, const QString& where) {
    if (!v.isString())
        invalid(QStringLiteral("%1 must be a text").arg(where));
    return v.toString();
}

// Text is never turned into a number: "size": "12" fails here, while "size": 12 passes.
double number(const QJsonValue& v, const QString& where) {
    if (!v.isDouble())
        invalid(QStringLiteral("%1 must be a number").arg(where));
    return v.toDouble();
}

bool flag(const QJsonValue& v, const QString& where) {
    if (!v.isBool())
        invalid(QStringLiteral("%1 must be true or false").arg(where));
    return v.toBool();
}

// Matching is exact and case-sensitive, so "Center" fails where the names are "center". The first
// pair whose name matches gives the value.
template <class T>
T choice(const QJsonValue& v, const QString& where,
         const std::initializer_list<std::pair<const char*, T>>& names) {
    const QString s = text(v, where);
    for (const auto& [name, value] : names)
        if (s == QLatin1String(name))
            return value;
    invalid(QStringLiteral("%1: \"%2\" is not one of the known values").arg(where, s));
}

// The formatting keys shared by column and cell entries.
CellFormat format(const QJsonObject& o, const QString& where) {
    // Only keys that are present are set on f, so a result that isEmpty() means the entry held no
    // formatting keys at all.
    CellFormat f;
    if (o.contains(QLatin1String("font"))) {
        const QString w = where + QStringLiteral(".font");
        const QJsonObject font = object(o.value(QLatin1String("font")), w);
        checkKeys(font,
                  {QStringLiteral("name"), QStringLiteral("size"), QStringLiteral("bold"),
                   QStringLiteral("underline")},
                  w);
        if (font.contains(QLatin1String("name")))
            f.fontName = text(font.value(QLatin1String("name")), w + QStringLiteral(".name"));
        if (font.contains(QLatin1String("size")))
            f.fontSize = number(font.value(QLatin1String("size")), w + QStringLiteral(".size"));
        if (font.contains(QLatin1String("bold")))
            f.bold = flag(font.value(QLatin1String("bold")), w + QStringLiteral(".bold"));
        if (font.contains(QLatin1String("underline")))
            f.underline =
                flag(font.value(QLatin1String("underline")), w + QStringLiteral(".underline"));
        // Both limits are checked after every font key has been read. A name of 0 characters or
        // more than 31 is rejected, and a size must lie within 1 to 409 inclusive, so 0.5 and 410
        // both fail.
        if (f.fontName && (f.fontName->isEmpty() || f.fontName->size() > 31))
            invalid(QStringLiteral("%1.name is not a font name").arg(w));
        if (f.fontSize && !(*f.fontSize >= 1 && *f.fontSize <= 409))
            invalid(QStringLiteral("%1.size must lie between 1 and 409").arg(w));
    }
    if (o.contains(QLatin1String("numberFormat")))
        f.numberFormat =
            text(o.value(QLatin1String("numberFormat")), where + QStringLiteral(".numberFormat"));
    if (o.contains(QLatin1String("wrap")))
        f.wrap = flag(o.value(QLatin1String("wrap")), where + QStringLiteral(".wrap"));
    if (o.contains(QLatin1String("align")))
        f.align = choice<HAlign>(o.value(QLatin1String("align")), where + QStringLiteral(".align"),
                                 {{"general", HAlign::General},
                                  {"left", HAlign::Left},
                                  {"center", HAlign::Center},
                                  {"right", HAlign::Right}});
    if (o.contains(QLatin1String("valign")))
        f.valign = choice<VAlign>(
            o.value(QLatin1String("valign")), where + QStringLiteral(".valign"),
            {{"top", VAlign::Top}, {"center", VAlign::Center}, {"bottom", VAlign::Bottom}});
    return f;
}

// The formatting keys allowed in every column and cell entry; each reader adds its own keys to
// this list.
const QStringList FormatKeys = {QStringLiteral("font"), QStringLiteral("numberFormat"),
                                QStringLiteral("wrap"), QStringLiteral("align"),
                                QStringLiteral("valign")};

// Each entry is applied to the book as soon as it is read, so a later bad entry stops the load
// after the earlier ones have already changed the book. Any failure raised by ColumnSpan or the
// Workbook setters is left to loadFile.
void readColumns(Workbook& book, const QJsonArray& columns) {
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString where = QStringLiteral("columns[%1]").arg(i);
        const QJsonObject o = object(columns.at(i), where);
        checkKeys(o,
                  FormatKeys + QStringList{QStringLiteral("columns"), QStringLiteral("width"),
                                           QStringLiteral("hidden")},
                  where);
        // The "columns" key is required: when it is absent, text() fails with "columns[i].columns
        // must be a text".
        const ColumnSpan span(
            text(o.value(QLatin1String("columns")), where + QStringLiteral(".columns")));
        if (o.contains(QLatin1String("width"))) {
            const double w =
                number(o.value(QLatin1String("width")), where + QStringLiteral(".width"));
            // The comparison is written as a negation, so 0 and 255.5 fail while 255 passes.
            if (!(w > 0 && w <= 255))
                invalid(QStringLiteral("%1.width must lie above 0 and up to 255").arg(where));
            book.SetColumnWidth(span, w);
        }
        // "hidden": false changes nothing, but it must still be a boolean.
        if (o.contains(QLatin1String("hidden")) &&
            flag(o.value(QLatin1String("hidden")), where + QStringLiteral(".hidden")))
            book.HideColumn(span);
        const CellFormat f = format(o, where);
        // Skipped when the entry holds only width or hidden, so SetColumnFormat never receives an
        // empty format.
        if (!f.isEmpty())
            book.SetColumnFormat(span, f);
    }
}

// Both "row" and "height" are required, because an absent key reaches number() as undefined and
// fails there. Any limits on the height itself are left to SetRowHeight.
void readRows(Workbook& book, const QJsonArray& rows) {
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString where = QStringLiteral("rows[%1]").arg(i);
        const QJsonObject o = object(rows.at(i), where);
        checkKeys(o, {QStringLiteral("row"), QStringLiteral("height")}, where);
        const double row = number(o.value(QLatin1String("row")), where + QStringLiteral(".row"));
        // The row must be a whole number from 1 to MaxRow, so 2.5 and 0 are both rejected before
        // the int conversion.
        if (row != std::floor(row) || row < 1 || row > CellAddress::MaxRow)
            invalid(QStringLiteral("%1.row is not a row number").arg(where));
        book.SetRowHeight(
            int(row), number(o.value(QLatin1String("height")), where + QStringLiteral(".height")));
    }
}

// Each entry is formatted first, then framed, and its value is written last.
void readCells(Workbook& book, const QJsonArray& cells) {
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const QString where = QStringLiteral("cells[%1]").arg(i);
        const QJsonObject o = object(cells.at(i), where);
        checkKeys(o,
                  FormatKeys + QStringList{QStringLiteral("cell"), QStringLiteral("range"),
                                           QStringLiteral("value"), QStringLiteral("border")},
                  where);
        // An entry needs exactly one of the two keys: one holding both, or neither, fails.
        if (o.contains(QLatin1String("cell")) == o.contains(QLatin1String("range")))
            invalid(QStringLiteral("%1 needs either \"cell\" or \"range\"").arg(where));
        const bool single = o.contains(QLatin1String("cell"));
        // A single cell becomes a one-cell range, so the format and border calls below serve both
        // kinds of entry.
        const CellRange range = [&] {
            if (!single)
                return CellRange(
                    text(o.value(QLatin1String("range")), where + QStringLiteral(".range")));
            const CellRef ref(
                text(o.value(QLatin1String("cell")), where + QStringLiteral(".cell")));
            return CellRange(ref, ref);
        }();
        const CellFormat f = format(o, where);
        if (!f.isEmpty())
            book.SetCellFormat(range, f);
        if (o.contains(QLatin1String("border")) &&
            flag(o.value(QLatin1String("border")), where + QStringLiteral(".border")))
            book.FrameCells(range);
        // The value is written after the format, so an entry with "numberFormat": "@" and "value":
        // "007" keeps the text "007" rather than turning it into the number 7.
        if (o.contains(QLatin1String("value"))) {
            if (!single)
                invalid(QStringLiteral("%1: a range takes no value").arg(where));
            const QJsonValue v = o.value(QLatin1String("value"));
            // A JSON number goes in as a double. Any other value must be text, so true or null
            // fails with "must be a text".
            if (v.isDouble())
                book.PutCell(range.first, v.toDouble());
            else
                book.PutCell(range.first, text(v, where + QStringLiteral(".value")));
        }
    }
}

// The orientation can only be named "portrait" or "landscape"; Default stays unless the key is
// given. The paper names map to the xlsx codes listed in the code.
void readPage(Workbook& book, const QJsonObject& o) {
    const QString where = QStringLiteral("page");
    checkKeys(o,
              {QStringLiteral("orientation"), QStringLiteral("paper"), QStringLiteral("fitToWidth"),
               QStringLiteral("repeatRows"), QStringLiteral("margins")},
              where);
    PageSetup& p = book.pageSetup();
    if (o.contains(QLatin1String("orientation")))
        p.orientation = choice<PageSetup::Orientation>(
            o.value(QLatin1String("orientation")), where + QStringLiteral(".orientation"),
            {{"portrait", PageSetup::Orientation::Portrait},
             {"landscape", PageSetup::Orientation::Landscape}});
    if (o.contains(QLatin1String("paper")))
        p.paper = choice<int>(o.value(QLatin1String("paper")), where + QStringLiteral(".paper"),
                              {{"Letter", 1}, {"Legal", 5}, {"A3", 8}, {"A4", 9}, {"A5", 11}});
    if (o.contains(QLatin1String("fitToWidth")))
        p.fitToWidth =
            flag(o.value(QLatin1String("fitToWidth")), where + QStringLiteral(".fitToWidth"));
    if (o.contains(QLatin1String("repeatRows"))) {
        const QString rows =
            text(o.value(QLatin1String("repeatRows")), where + QStringLiteral(".repeatRows"));
        // Accepts "6" or "6:7" with no leading zeros. "6" gives rows 6 to 6 and "6:7" gives rows 6
        // to 7.
        static const QRegularExpression re(QStringLiteral("^([1-9][0-9]*)(?::([1-9][0-9]*))?$"));
        const QRegularExpressionMatch m = re.match(rows);
        // When the text does not match, first is 0 and the check below rejects it. A number too
        // large for toInt also yields 0, and then either first < 1 or last < first fails; "7:6"
        // fails on last < first.
        const int first = m.hasMatch() ? m.captured(1).toInt() : 0;
        const int last = m.hasMatch() && m.hasCaptured(2) ? m.captured(2).toInt() : first;
        if (first < 1 || last < first || last > CellAddress::MaxRow)
            invalid(QStringLiteral("%1.repeatRows \"%2\" is not a row range such as \"6:7\"")
                        .arg(where, rows));
        p.repeatFirstRow = first;
        p.repeatLastRow = last;
    }
    if (o.contains(QLatin1String("margins"))) {
        const QString w = where + QStringLiteral(".margins");
        const QJsonObject m = object(o.value(QLatin1String("margins")), w);
        checkKeys(m,
                  {QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("top"),
                   QStringLiteral("bottom")},
                  w);
        // Starts from the struct's defaults, so only the sides that are named change. {"left": 1}
        // gives left 1 and keeps right at 0.7.
        PageSetup::Margins margins;
        for (auto [key, field] : {std::pair{"left", &margins.left},
                                  {"right", &margins.right},
                                  {"top", &margins.top},
                                  {"bottom", &margins.bottom}}) {
            if (!m.contains(QLatin1String(key)))
                continue;
            const double v =
                number(m.value(QLatin1String(key)), w + QLatin1Char('.') + QLatin1String(key));
            // The range is 0 up to, but not including, 50.
            if (!(v >= 0 && v < 50))
                invalid(
                    QStringLiteral("%1.%2 is not a margin in inches").arg(w, QLatin1String(key)));
            *field = v;
        }
        // Set even for an empty "margins" object, which leaves margins holding the defaults rather
        // than nullopt.
        p.margins = margins;
    }
}

// The sections are applied in a fixed order: sheet, font, columns, rows, cells, merges, page and
// then protection. Protection must come last because a protected sheet fails every change.
Workbook read(const QJsonObject& root, const QString& baseName) {
    checkKeys(root,
              {QStringLiteral("sheet"), QStringLiteral("font"), QStringLiteral("columns"),
               QStringLiteral("rows"), QStringLiteral("cells"), QStringLiteral("merges"),
               QStringLiteral("page"), QStringLiteral("protection")},
              QStringLiteral("the template"));
    Workbook book;
    book.setTemplateName(baseName);
    if (root.contains(QLatin1String("sheet")))
        book.setSheetName(text(root.value(QLatin1String("sheet")), QStringLiteral("sheet")));
    if (root.contains(QLatin1String("font"))) {
        const QJsonObject font = object(root.value(QLatin1String("font")), QStringLiteral("font"));
        checkKeys(font, {QStringLiteral("name"), QStringLiteral("size")}, QStringLiteral("font"));
        // A font entry that gives only name or only size keeps the other from the book's current
        // default font.
        const CellFont def = book.defaultFont();
        book.setDefaultFont(
            font.contains(QLatin1String("name"))
                ? text(font.value(QLatin1String("name")), QStringLiteral("font.name"))
                : def.name,
            font.contains(QLatin1String("size"))
                ? number(font.value(QLatin1String("size")), QStringLiteral("font.size"))
                : def.size);
    }
    if (root.contains(QLatin1String("columns")))
        readColumns(book, array(root.value(QLatin1String("columns")), QStringLiteral("columns")));
    if (root.contains(QLatin1String("rows")))
        readRows(book, array(root.value(QLatin1String("rows")), QStringLiteral("rows")));
    if (root.contains(QLatin1String("cells")))
        readCells(book, array(root.value(QLatin1String("cells")), QStringLiteral("cells")));
    if (root.contains(QLatin1String("merges"))) {
        const QJsonArray merges =
            array(root.value(QLatin1String("merges")), QStringLiteral("merges"));
        // Each entry is a range text. Overlapping merges and blocks that are too large are
        // reported by MergeCells and reach loadFile as Failures.
        for (qsizetype i = 0; i < merges.size(); ++i)
            book.MergeCells(CellRange(text(merges.at(i), QStringLiteral("merges[%1]").arg(i))));
    }
    if (root.contains(QLatin1String("page")))
        readPage(book, object(root.value(QLatin1String("page")), QStringLiteral("page")));
    if (root.contains(QLatin1String("protection"))) {
        const QJsonObject prot =
            object(root.value(QLatin1String("protection")), QStringLiteral("protection"));
        checkKeys(prot, {QStringLiteral("protected")}, QStringLiteral("protection"));
        // Protected with the installation's worksheet password, which the
        // template never holds.
        if (prot.contains(QLatin1String("protected")) &&
            flag(prot.value(QLatin1String("protected")), QStringLiteral("protection.protected")))
            book.Protect(Settings::sheetPassword());
    }
    return book;
}

// The "<sha256>  <name>" line of the file, empty when it cannot be read (one
// that is no ordinary file is not read).
QByteArray digestLine(const QString& name, const QString& path) {
    QByteArray bytes;
    if (FileSystem::readWhole(path, &bytes) != 0)
        return {};
    // toHex gives lower-case digits, which matches the pattern heldIn strips.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + "  " +
           QFile::encodeName(name);
}

// Whether anything stands there: one that is no ordinary file is named when
// it is loaded.
bool there(const QString& path) {
    // Any kind of entry counts, not only an ordinary file.
    return FileSystem::look(path).exists();
}

// Whether the list of digests holds the line.
bool listed(const QString& list, const QByteArray& entry) {
    // An empty entry, meaning the file could not be read, is never listed, and neither is anything
    // in a record that cannot be read.
    QByteArray digests;
    if (entry.isEmpty() || FileSystem::readWhole(list, &digests) != 0)
        return false;
    // Lines are trimmed before they are compared, so a record with CRLF line ends or trailing
    // spaces still matches.
    for (const QByteArray& line : digests.split('\n'))
        if (line.trimmed() == entry)
            return true;
    return false;
}

// Whether the file holds a version of the template `name` that the program
// in programDir installed or has shipped. One that cannot be read is the
// office's: using it tells what is wrong with it.
bool isProgramVersion(const QString& name, const QString& path, const QString& programDir) {
    // The installed record is checked first, then the shipped one; both lie in programDir.
    const QByteArray entry = digestLine(name, path);
    for (const char* list : {WorkbookTemplate::InstalledRecord, WorkbookTemplate::ShippedRecord})
        if (listed(QDir(programDir).filePath(QLatin1String(list)), entry))
            return true;
    return false;
}

} // namespace

// Only letters, digits, underscore and hyphen, with an optional .xls, .xlsx or .json ending in any
// case, are allowed. "salarynew.XLS" gives "salarynew", while "a.b.json" or any name containing a
// slash fails with TemplateName.
QString WorkbookTemplate::baseNameOf(const QString& templateFileName) {
    static const QRegularExpression re(QStringLiteral("^([A-Za-z0-9_-]+)(\\.(xls|xlsx|json))?$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(templateFileName);
    if (!m.hasMatch())
        throw ProgramError(QStringLiteral("\"%1\" is not a template name.").arg(templateFileName),
                           codeOf(WorkbookCode::TemplateName));
    return m.captured(1);
}

bool WorkbookTemplate::ownCopy(const QString& name, const QString& ownDir,
                               const QString& programDir) {
    const QString own = QDir(ownDir).filePath(name);
    const QString program = QDir(programDir).filePath(name);
    // The own copy wins when it exists and either the program has no template of that name or the
    // copy's digest is in neither record. An own copy identical to an installed or shipped version
    // is passed over, so the program's file is read instead.
    return there(own) && (!there(program) || !isProgramVersion(name, own, programDir));
}

// Each line of the held record has a leading 64-digit digest and its two spaces removed; a line
// without one is kept whole. Blank lines are dropped, and a record that cannot be read gives an
// empty list.
QStringList WorkbookTemplate::heldIn(const QString& dataDir) {
    QByteArray lines;
    if (FileSystem::readWhole(QDir(dataDir).filePath(QLatin1String(HeldRecord)), &lines) != 0)
        return {};
    static const QRegularExpression digest(QStringLiteral("^[0-9a-f]{64}  "));
    QStringList names;
    for (const QByteArray& line : lines.split('\n'))
        if (const QString name = QFile::decodeName(line).remove(digest); !name.isEmpty())
            names << name;
    return names;
}

QString WorkbookTemplate::fileFor(const QString& templateFileName) {
    // baseNameOf throws for a bad name, so no path is ever built from one.
    const QString name = baseNameOf(templateFileName) + QStringLiteral(".json");
    if (ownCopy(name, Paths::ownTemplatesDir(), Paths::templatesDir()))
        return QDir(Paths::ownTemplatesDir()).filePath(name);
    // The way back from the data folder leads to the program's own version,
    // never to a change beside the program that the office left behind.
    const QString programs = QDir(Paths::templatesDir())
                                 .filePath(QLatin1String(ProgramCopies) + QLatin1Char('/') + name);
    // The copy under ProgramCopies is used only when it exists and the data folder's held record
    // names it; otherwise the program's templates folder is used.
    if (there(programs) && heldIn(Paths::dataDir()).contains(name))
        return programs;
    return QDir(Paths::templatesDir()).filePath(name);
}

Workbook WorkbookTemplate::load(const QString& templateFileName) {
    // baseNameOf runs twice, once in fileFor and once here; it gives the same result for the same
    // name.
    return loadFile(fileFor(templateFileName), baseNameOf(templateFileName));
}

Workbook WorkbookTemplate::loadFile(const QString& path, const QString& baseName) {
    const QString shown = QDir::toNativeSeparators(path);
    // Looked at before it is opened: a link is not followed, a named pipe
    // never waited on.
    QByteArray bytes;
    // readWhole returns an errno value, 0 on success. ENOENT becomes TemplateNotFound, and every
    // other error becomes TemplateUnreadable with its own reason.
    if (const int error = FileSystem::readWhole(path, &bytes)) {
        if (error == ENOENT)
            throw ProgramError(QStringLiteral("The template file \"%1\" was not found.").arg(shown),
                               codeOf(WorkbookCode::TemplateNotFound));
        // ELOOP is reported as a link and EINVAL as a file of another kind, named from look(); any
        // other error is given its reading cause.
        const QString why =
            error == ELOOP ? QStringLiteral("is a link, which the program does not follow")
            : error == EINVAL
                ? QStringLiteral("is %1, not an ordinary file")
                      .arg(FileSystem::kindText(FileSystem::look(path).kind))
                : QStringLiteral("cannot be read: %1").arg(FileSystem::causeOfReading(error));
        throw ProgramError(QStringLiteral("The template file \"%1\" %2.").arg(shown, why),
                           codeOf(WorkbookCode::TemplateUnreadable));
    }
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    // err.offset is the character position the parser gives, and it is shown in the message.
    if (err.error != QJsonParseError::NoError)
        throw ProgramError(
            QStringLiteral("The template file \"%1\" is not valid JSON: %2 at character %3.")
                .arg(shown, err.errorString())
                .arg(err.offset),
            codeOf(WorkbookCode::TemplateInvalid));
    // Valid JSON whose top level is an array or a single value still fails with TemplateInvalid.
    if (!doc.isObject())
        throw ProgramError(
            QStringLiteral("The template file \"%1\" does not hold a template object.").arg(shown),
            codeOf(WorkbookCode::TemplateInvalid));
    // Both kinds of failure become TemplateInvalid naming the file. The Invalid detail gets a full
    // stop added; the Failure description is used as it stands.
    try {
        return read(doc.object(), baseName);
    } catch (const Invalid& e) {
        throw ProgramError(
            QStringLiteral("The template file \"%1\" is not valid: %2.").arg(shown, e.detail),
            codeOf(WorkbookCode::TemplateInvalid));
    } catch (const Failure& e) {
        throw ProgramError(
            QStringLiteral("The template file \"%1\" is not valid: %2").arg(shown, e.description()),
            codeOf(WorkbookCode::TemplateInvalid));
    }
}
