#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// The text of a settings file, the one reader and writer of Tolvanemark.conf:
// "[Section]" headings, "key=value" lines under them ("Section/key"), blank
// lines, comment lines whose first letter is ";" or "#"; LF or CRLF line
// ends, with a UTF-8 mark or without.
//
// A value is read as written: the text after the first "=" to the end of the
// line, blanks at either end dropped, every letter kept (";", ",", "\", "\""
// and "#" are letters of the legacy font). Two forms the settings library
// (QSettings) writes are read as it reads them, so that a file the program
// wrote before keeps its meaning: a value wholly in double quotes, its "\"
// escapes read ("\"a;b\"" is a;b), and a value that is exactly what the
// library writes for another text ("a\\b" is a\b, "x\ny" holds a line
// break, "@@x" is @x). Where a key stands twice, the last counts, as there.
// A line that is none of these is kept as the problem, with its number.
class SettingsText {
public:
    SettingsText() = default;
    explicit SettingsText(const QByteArray& bytes);

    // The first line that cannot be read, counted from 1, and why ("has no
    // '='"); 0 when every line reads.
    int problemLine() const { return m_problemLine; }
    const QString& problem() const { return m_problem; }
    // Whether that line is a heading: removed, the settings under it would
    // read as the heading's above.
    bool problemIsHeading() const { return m_problemIsHeading; }

    bool contains(const QString& key) const { return m_values.contains(key); }
    // Empty text, or `def`, for a key that is not there.
    QString value(const QString& key, const QString& def = QString()) const;
    // False when the value was read in one of the library's forms.
    bool asWritten(const QString& key) const;
    // Sorted.
    QStringList keys() const;

    // What the settings library, which versions before this one read the
    // file with, reads from the same bytes: each key it reads, with the text
    // its value gives (a list gives none).
    QHash<QString, QString> libraryValues() const;
    // A line of the file by its number, counted from 1, and what stands
    // there: a setting's key, a heading as "[Name]", or empty text (a
    // comment, a blank line).
    struct NamedLine {
        int number = 0;
        QString name;
    };
    // A line as the library read it: the line it starts on, the setting it
    // read there (empty for none: a heading, a line without "="), the line
    // the setting's name ends on (below the first where a quote or "\"
    // carried the name over line ends: it then holds those lines' text), and
    // the lines below it that it ran into and read as part of it (a quote or
    // a "\" of the line's own carried it on).
    struct LibraryRead {
        NamedLine line;
        QString setting;
        NamedLine nameEnd;
        QList<NamedLine> ranInto;
        bool nameOnItsLine() const { return nameEnd.number == line.number; }
    };
    // A setting read here otherwise than the library reads it: what it reads
    // as here, and there (nothing where the library reads no such key), and
    // the line it stands on.
    struct ReadOtherwise {
        QString key;
        QString now;
        std::optional<QString> before;
        int line = 0;
        // The library line it read `before` from, the last of the key's
        // (nothing where it reads no such key): it may be another line than
        // this version reads, and run into other lines.
        std::optional<LibraryRead> readFrom;
        // The library line that holds the setting's own line: it may start
        // above it, or be read as another setting.
        LibraryRead lineRead;
    };
    // In the order of keys().
    QList<ReadOtherwise> readOtherwise() const;

    // The key's own line changed alone, a line added under the last heading
    // of its section, or the section added at the end: every other byte
    // stays. The value is written as the library writes it (quoted where it
    // quotes, escaped as it escapes), which reads back as itself here and
    // there.
    void setValue(const QString& key, const QString& value);
    const QByteArray& bytes() const { return m_bytes; }

private:
    struct Value {
        QString text;
        bool asWritten = true;
        // Where the value stands in the bytes.
        qsizetype start = 0;
        qsizetype end = 0;
    };
    // Where a key is added to a section: after the line that ends at end,
    // whose line end (none at the end of the file) ends at next.
    struct Place {
        qsizetype end = 0;
        qsizetype next = 0;
    };
    // A line of the bytes: its text from start to end, its line end to next.
    struct Line {
        qsizetype start = 0;
        qsizetype end = 0;
        qsizetype next = 0;
    };
    // A line as the library takes it, from its first letter at start to its
    // last at end (offsets into the bytes): a setting of its key and value,
    // or none (a heading, a line without "=").
    struct LibraryReading {
        bool setting = false;
        QString key;
        QString value;
        qsizetype start = 0;
        qsizetype end = 0;
        // The last letter of the setting's name.
        qsizetype nameEnd = 0;
    };
    QList<LibraryReading> libraryLines() const;
    // The number of the line that holds the byte at offset.
    int lineOf(qsizetype offset) const;
    void read();
    void readLine(int number, const Line& line, QString& section);
    void refuse(int number, const QString& why, bool heading = false);
    void insert(qsizetype at, const QByteArray& bytes);

    QByteArray m_bytes;
    QHash<QString, Value> m_values;
    // By section ("" for the keys before any heading), its last place.
    QHash<QString, Place> m_places;
    // Where each line starts, and what stands on each line that is not blank.
    QList<qsizetype> m_lineStarts;
    QHash<int, QString> m_lineNames;
    QByteArray m_lineEnd = "\n";
    int m_problemLine = 0;
    QString m_problem;
    bool m_problemIsHeading = false;
};
