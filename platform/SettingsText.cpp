/*
 * Parses an INI-style settings text held as bytes into values keyed "section/name", keeping each
 * value's byte range so that one value can be changed in place without touching any other line.
 * read() splits the bytes into numbered lines and readLine() decodes each, follows the current
 * heading and stores its value; the first line that cannot be read is kept by refuse() while
 * reading goes on. setValue() edits m_bytes and then rereads it whole, so every stored offset
 * always matches the bytes. Beside this, a second reader models how the settings library reads the
 * same bytes (nextLibraryLine, libraryValue), and readOtherwise() lists the keys whose values the
 * two readings disagree on, with the lines involved.
 */
#include "platform/SettingsText.h"

#include <QDataStream>
#include <QIODevice>
#include <QStringDecoder>
#include <QVariant>
#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// Bytes a file may start with; read() and libraryLines() both skip them before counting lines, and
// setValue() treats a file holding only them as empty.
const QByteArray kMark = "\xef\xbb\xbf";
// libraryText() escapes this unit where it is a value's first character.
constexpr char16_t kByteOrderMark = 0xFEFF;

// Only space and tab: line ends never reach readLine(), since read() has already split the lines
// at them.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Gives the digit's value or -1, so callers stop a run of digits at the first result below zero;
// e.g. 'b' and 'B' both give 11.
int hexOf(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

int octOf(char16_t c) {
    return c >= u'0' && c <= u'7' ? c - u'0' : -1;
}

// A key or section name as the library writes it: "\" stands for "/",
// "%XX" and "%UXXXX" for the character of that code.
QString keyOf(const QString& text) {
    const qsizetype size = text.size();
    QString key;
    qsizetype i = 0;
    while (i < size) {
        const QChar c = text.at(i);
        if (c == u'\\') {
            key += u'/';
            ++i;
            continue;
        }
        // A '%' that is the text's last character is kept as it stands.
        if (c != u'%' || i == size - 1) {
            key += c;
            ++i;
            continue;
        }
        // "%U" takes four hex digits after the U, any other '%' takes two; e.g. "%41" and "%U0041"
        // both give 'A'.
        const int digits = text.at(i + 1) == u'U' ? 4 : 2;
        const qsizetype first = digits == 4 ? i + 2 : i + 1;
        bool ok = false;
        // Too few characters left, or digits that toUShort rejects, leave ok false, so the '%' is
        // kept literally and scanning resumes at the character after it.
        const ushort code = first + digits > size ? 0 : text.mid(first, digits).toUShort(&ok, 16);
        if (!ok) {
            key += u'%';
            ++i;
            continue;
        }
        key += QChar(code);
        i = first + digits;
    }
    return key;
}

// A key or section name written as the library writes it.
QString keyText(const QString& key) {
    // The inverse of keyOf(): letters, digits, '_', '-' and '.' stay, others become upper-case
    // codes; e.g. a space (0x20) gives "%20", and a code above 0xFF gives "%U" with four digits.
    QString text;
    for (const QChar c : key) {
        const char16_t ch = c.unicode();
        if (ch == u'/')
            text += u'\\';
        else if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') ||
                 (ch >= u'0' && ch <= u'9') || ch == u'_' || ch == u'-' || ch == u'.')
            text += c;
        else if (ch <= 0xFF)
            text += QStringLiteral("%%1").arg(uint(ch), 2, 16, QLatin1Char('0')).toUpper();
        else
            text += QStringLiteral("%U%1").arg(uint(ch), 4, 16, QLatin1Char('0')).toUpper();
    }
    return text;
}

// A section really named "general" in any case is written "%General", so that readLine() reads it
// back as "General/" rather than as the empty section.
QString sectionText(const QString& section) {
    if (section.isEmpty())
        return QStringLiteral("General");
    if (section.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("%General");
    return keyText(section);
}

// Each escape letter with the character it stands for, searched by letter when reading and by
// character when writing.
constexpr std::pair<char16_t, char16_t> kEscapes[] = {
    {u'a', u'\a'}, {u'b', u'\b'}, {u'f', u'\f'}, {u'n', u'\n'},  {u'r', u'\r'}, {u't', u'\t'},
    {u'v', u'\v'}, {u'"', u'"'},  {u'?', u'?'},  {u'\'', u'\''}, {u'\\', u'\\'}};

// The escape after a "\" at i, as the library reads it; i moves past it.
// False for one it does not know.
bool readEscape(const QString& s, qsizetype& i, QString& out) {
    if (i >= s.size())
        return false;
    const char16_t e = s.at(i++).unicode();
    const auto* named = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                     [e](const auto& p) { return p.first == e; });
    if (named != std::end(kEscapes)) {
        out += QChar(named->second);
        return true;
    }
    // Not a named escape: only "\x" followed by at least one hex digit, or an octal digit, starts
    // a number.
    const bool hex = e == u'x';
    if (!hex && octOf(e) < 0)
        return false;
    if (hex && (i >= s.size() || hexOf(s.at(i).unicode()) < 0))
        return false;
    // Octal starts from the letter's own digit and hex from zero; every following digit is taken
    // with no length limit, shifting 3 or 4 bits and keeping the low 16; e.g. "\101" and "\x41"
    // both give 'A'.
    char16_t code = hex ? 0 : char16_t(octOf(e));
    for (int digit = 0;
         i < s.size() && (digit = hex ? hexOf(s.at(i).unicode()) : octOf(s.at(i).unicode())) >= 0;
         ++i)
        code = char16_t((code << (hex ? 4 : 3)) + digit);
    out += QChar(code);
    return true;
}

// A text the library marked: "@@x" is "@x", "@String(x)" is x.
QString unmarked(const QString& s) {
    // "@@x" loses its first '@'; "@String(x)" loses its eight-letter prefix and the closing ')'.
    if (s.startsWith(QLatin1String("@@")))
        return s.mid(1);
    if (s.startsWith(QLatin1String("@String(")) && s.endsWith(u')'))
        return s.mid(8).chopped(1);
    return s;
}

// What the library writes for a text: marked where it starts with "@" or
// holds a null, escaped, in double quotes where it holds ";", "," or "=" or
// starts or ends with a blank.
QString libraryText(const QString& value) {
    // Marking first makes unmarked() undo it on reading; e.g. "@home" is written "@@home".
    const QString s = value.contains(QChar(0)) ? QStringLiteral("@String(%1)").arg(value)
                      : value.startsWith(u'@') ? u'@' + value
                                               : value;
    QString text;
    bool quoted = false;
    // After "\0" or "\x..", a hex digit is escaped too, so as not to join it.
    bool hexNext = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        const char16_t ch = c.unicode();
        // These characters stay unescaped; any one of them makes the whole text quoted at the end.
        if (ch == u';' || ch == u',' || ch == u'=')
            quoted = true;
        // A hex digit right after a numeric escape would join that number when read, so it gets an
        // escape of its own; e.g. a null then '1' is written "\0\x31", and hexNext stays set for a
        // run of such digits.
        if (hexNext && hexOf(ch) >= 0) {
            text += QStringLiteral("\\x") + QString::number(ch, 16);
            continue;
        }
        hexNext = false;
        // The library drops a value's first U+FEFF when it reads it, as a
        // byte order mark: escaped, it reads back.
        if (i == 0 && ch == kByteOrderMark) {
            text += QStringLiteral("\\xfeff");
            hexNext = true;
            continue;
        }
        // '?' and '\'' need no escape when written; other characters with a letter get a backslash
        // and that letter, e.g. a tab as "\t" and '\' as "\\".
        const auto* named = ch == u'?' || ch == u'\''
                                ? std::end(kEscapes)
                                : std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                               [ch](const auto& p) { return p.second == ch; });
        if (ch == 0) {
            text += QStringLiteral("\\0");
            hexNext = true;
        } else if (named != std::end(kEscapes)) {
            text += u'\\';
            text += QChar(named->first);
        } else if (ch <= 0x1F) {
            // Other control codes below 0x20 become "\x" with lower-case hex, e.g. 0x1B gives
            // "\x1b".
            text += QStringLiteral("\\x") + QString::number(ch, 16);
            hexNext = true;
        } else {
            text += c;
        }
    }
    // Quotes keep a leading or trailing space from being trimmed away on reading.
    if (quoted || text.startsWith(u' ') || text.endsWith(u' '))
        return u'"' + text + u'"';
    return text;
}

// A value read from its text (blanks around it dropped); a problem where
// it cannot be read.
struct Read {
    // The value as read; only meaningful while problem is empty.
    QString text;
    // Empty when the value reads; otherwise a phrase such as "has more after the closing..." that
    // readLine() passes on to refuse().
    QString problem;
};

// A value wholly in double quotes, as the library reads it; after the
// closing quote only a ";" comment may stand.
Read quoted(const QString& written) {
    QString text;
    // Starts at 1 to step past the opening quote.
    qsizetype i = 1;
    while (i < written.size()) {
        const QChar c = written.at(i++);
        if (c == u'"') {
            const QString after = written.mid(i).trimmed();
            // Unlike after a heading, a '#' comment after the closing quote is refused.
            if (!after.isEmpty() && !after.startsWith(u';'))
                return {{}, QStringLiteral("has more after the closing '\"' of its value")};
            return {unmarked(text), {}};
        }
        if (c != u'\\') {
            text += c;
        } else if (!readEscape(written, i, text)) {
            return {{},
                    QStringLiteral("has a value in double quotes where a '\\' starts no escape "
                                   "(inside double quotes, '\\\\' stands for '\\')")};
        }
    }
    // Quotes never span lines here, since each line is read on its own.
    return {{}, QStringLiteral("opens its value with '\"' but does not close it")};
}

Read valueOf(const QString& written) {
    if (written.startsWith(u'"'))
        return quoted(written);
    // Exactly what the library writes for another text: that text.
    if (written.contains(u'\\') || written.startsWith(u'@')) {
        QString text;
        bool known = true;
        for (qsizetype i = 0; known && i < written.size();) {
            const QChar c = written.at(i++);
            if (c == u'\\')
                known = readEscape(written, i, text);
            else
                text += c;
        }
        if (known && libraryText(unmarked(text)) == written)
            return {unmarked(text), {}};
    }
    // Anything else, a ';' after the value included, is the value exactly as written.
    return {written, {}};
}

// How the settings library reads a file, which versions before this one
// read it with; modelled on what it does, so that a setting this version
// reads otherwise can be told.

bool isLibrarySpace(char c) {
    // Unlike isBlank(), also takes line ends, which the library reader passes over between lines.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A line as the library takes it: from its first letter to a ";" or line
// end outside double quotes (a quote carries it over line ends, a "\" over
// one line end); equals is its first "=" outside quotes, or -1.
struct LibraryLine {
    // Offset of the line's first byte in the data after the mark.
    qsizetype start = 0;
    qsizetype size = 0;
    // An offset in the whole data, not from start; libraryLines() subtracts start itself.
    qsizetype equals = -1;
};

// Leaves at on the ';' or line end that stopped the scan, so that the next call starts from it;
// returns false once nothing but spaces and line ends remains.
bool nextLibraryLine(QByteArrayView data, qsizetype& at, LibraryLine& line) {
    const qsizetype size = data.size();
    bool inQuotes = false;
    line.equals = -1;
    qsizetype start = at;
    while (start < size && isLibrarySpace(data.at(start)))
        ++start;
    qsizetype i = start;
    while (i < size) {
        const char c = data.at(i++);
        if (c == '=') {
            if (!inQuotes && line.equals < 0)
                line.equals = i - 1;
        } else if (c == '\n' || c == '\r') {
            if (i == start + 1)
                ++start;
            else if (!inQuotes) {
                --i;
                break;
            }
        } else if (c == '\\') {
            if (i < size) {
                const char next = data.at(i++);
                if (i < size &&
                    ((next == '\n' && data.at(i) == '\r') || (next == '\r' && data.at(i) == '\n')))
                    ++i;
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == ';') {
            // A ';' as the line's first character is a comment up to the line end, and start moves
            // past it; elsewhere outside quotes it ends the line, and the next call then skips the
            // rest as such a comment.
            if (i == start + 1) {
                while (i < size && data.at(i) != '\n' && data.at(i) != '\r')
                    ++i;
                while (i < size && isLibrarySpace(data.at(i)))
                    ++i;
                start = i;
            } else if (!inQuotes) {
                --i;
                break;
            }
        }
    }
    at = i;
    line.start = start;
    line.size = i - start;
    return line.size > 0;
}

// The number of arguments of "@Rect(1 2 3 4)" and its kind, counted from
// the "(" at open.
qsizetype libraryArguments(const QString& s, qsizetype open) {
    // E.g. "@Rect(1 2 3 4)" with open 5 counts three spaces and one ')', giving 4.
    qsizetype count = 0;
    for (qsizetype i = open + 1; i < s.size(); ++i)
        if (s.at(i) == u' ' || s.at(i) == u')')
            ++count;
    return count;
}

// The text a value the library read as s gives: marked values are read as
// the variant they stand for.
QString libraryVariantText(const QString& s) {
    if (!s.startsWith(u'@'))
        return s;
    if (s.endsWith(u')')) {
        // The contents are taken as bytes and turned to text the way QVariant converts a byte
        // array.
        if (s.startsWith(QLatin1String("@ByteArray(")))
            return QVariant(s.mid(11).chopped(1).toLatin1()).toString();
        if (s.startsWith(QLatin1String("@String(")))
            return s.mid(8).chopped(1);
        const bool dateTime = s.startsWith(QLatin1String("@DateTime("));
        if (dateTime || s.startsWith(QLatin1String("@Variant("))) {
            // The rest after "(" is read with QDataStream at the stream version set for each kind,
            // and the variant's text is returned.
            QByteArray bytes = s.mid(dateTime ? 10 : 9).toLatin1();
            QDataStream stream(&bytes, QIODevice::ReadOnly);
            stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            QVariant value;
            stream >> value;
            return value.toString();
        }
        // A rectangle, size or point gives no text.
        if ((s.startsWith(QLatin1String("@Rect(")) && libraryArguments(s, 5) == 4) ||
            (s.startsWith(QLatin1String("@Size(")) && libraryArguments(s, 5) == 2) ||
            (s.startsWith(QLatin1String("@Point(")) && libraryArguments(s, 6) == 2) ||
            s == QLatin1String("@Invalid()"))
            return {};
    }
    // Other marked texts: "@@" loses one '@', anything else stays as it is.
    return s.startsWith(QLatin1String("@@")) ? s.mid(1) : s;
}

// The text the library reads a value as: its escapes read in double quotes
// and out of them, blanks at its ends dropped outside quotes, a first
// U+FEFF dropped; a "," outside quotes makes it a list, which gives no text.
QString libraryValue(QByteArrayView value) {
    const qsizetype size = value.size();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text;
    bool list = false;
    bool inQuotes = false;
    bool quotedPart = false;
    bool chopAtEnd = true;
    qsizetype i = 0;
    qsizetype limit = 0;
    // limit records the text's length at this point, so chopBlanks() never removes characters
    // added before it, such as blanks from escapes or quotes.
    const auto skipBlanks = [&] {
        while (i < size && (value.at(i) == ' ' || value.at(i) == '\t'))
            ++i;
        limit = text.size();
    };
    const auto chopBlanks = [&] {
        while (text.size() > limit && (text.back() == u' ' || text.back() == u'\t'))
            text.chop(1);
    };
    // "\x.." or "\..." in octal: the code of its digits.
    const auto number = [&](char16_t code, int shift) {
        const auto digit = [&](char c) { return shift == 4 ? hexOf(char16_t(c)) : octOf(c); };
        while (i < size && digit(value.at(i)) >= 0)
            code = char16_t((code << shift) + digit(value.at(i++)));
        text += QChar(code);
        // A number reaching the value's end clears chopAtEnd, which ends the loop and keeps the
        // final blanks unchopped.
        chopAtEnd = i < size;
    };
    skipBlanks();
    while (i < size && chopAtEnd) {
        const char c = value.at(i);
        if (c == '\\') {
            // A backslash as the last byte adds nothing and stops the reading.
            if (++i >= size) {
                chopAtEnd = false;
                break;
            }
            const char e = value.at(i++);
            const auto* named =
                std::find_if(std::begin(kEscapes), std::end(kEscapes),
                             [e](const auto& p) { return p.first == char16_t(uchar(e)); });
            if (named != std::end(kEscapes)) {
                text += QChar(named->second);
            } else if (e == 'x') {
                if (i >= size)
                    chopAtEnd = false;
                else if (hexOf(char16_t(uchar(value.at(i)))) >= 0)
                    number(0, 4);
            } else if (octOf(char16_t(uchar(e))) >= 0) {
                number(char16_t(octOf(char16_t(uchar(e)))), 3);
            } else if ((e == '\n' || e == '\r') && i < size &&
                       (value.at(i) == '\n' || value.at(i) == '\r') && value.at(i) != e) {
                ++i;
            }
            // Protects the escaped character from chopping, so an escaped blank such as "\x20"
            // survives.
            limit = text.size();
        } else if (c == '"') {
            ++i;
            quotedPart = true;
            inQuotes = !inQuotes;
            if (!inQuotes)
                skipBlanks();
        } else if (c == ',' && !inQuotes) {
            if (!quotedPart)
                chopBlanks();
            list = true;
            text.clear();
            quotedPart = false;
            ++i;
            skipBlanks();
        } else {
            qsizetype j = i + 1;
            while (j < size && value.at(j) != '\\' && value.at(j) != '"' && value.at(j) != ',')
                ++j;
            // One decoder serves every run of the value, so only its first U+FEFF is dropped.
            text += utf8(value.sliced(i, j - i));
            i = j;
        }
    }
    if (chopAtEnd && !quotedPart)
        chopBlanks();
    return list ? QString() : libraryVariantText(text);
}

} // namespace

// The bytes are parsed at once; every later edit rereads them.
SettingsText::SettingsText(const QByteArray& bytes) : m_bytes(bytes) {
    read();
}

QString SettingsText::value(const QString& key, const QString& def) const {
    const auto it = m_values.constFind(key);
    return it == m_values.constEnd() ? def : it->text;
}

// True when the value read equals its written text, that is when no quotes, escapes or marks were
// undone.
bool SettingsText::asWritten(const QString& key) const {
    return m_values.value(key).asWritten;
}

QList<SettingsText::LibraryReading> SettingsText::libraryLines() const {
    QByteArrayView data(m_bytes);
    // Offsets are found in the data after the mark and have base added back, so they match
    // m_lineStarts.
    const qsizetype base = data.startsWith(kMark) ? kMark.size() : 0;
    data = data.sliced(base);
    QList<LibraryReading> lines;
    QString section;
    qsizetype at = 0;
    LibraryLine line;
    while (nextLibraryLine(data, at, line)) {
        const QByteArrayView text = data.sliced(line.start, line.size);
        LibraryReading read{
            false, {}, {}, base + line.start, base + line.start + line.size - 1, base + line.start};
        if (text.startsWith('[')) {
            const qsizetype close = text.indexOf(']');
            const QString name =
                QString::fromUtf8(text.first(close < 0 ? text.size() : close).sliced(1).trimmed());
            if (name.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
                section.clear();
            else if (name.compare(QLatin1String("%general"), Qt::CaseInsensitive) == 0)
                section = name.mid(1) + u'/'; // as written, but for its "%"
            else
                section = keyOf(name) + u'/';
        } else if (line.equals >= 0) {
            const qsizetype equals = line.equals - line.start;
            read.setting = true;
            read.key = section + keyOf(QString::fromUtf8(text.first(equals).trimmed()));
            // nameEnd is the name's last byte, found by stepping back over spaces before the '=';
            // the max keeps it within the line for an empty name.
            qsizetype last = line.equals;
            while (last > line.start && isLibrarySpace(data.at(last - 1)))
                --last;
            read.nameEnd = base + std::max(line.start, last - 1);
            read.value = libraryValue(text.sliced(equals + 1));
        }
        lines.append(read);
    }
    return lines;
}

// For a key on several lines, insert() replaces, so the last line's value wins.
QHash<QString, QString> SettingsText::libraryValues() const {
    QHash<QString, QString> values;
    for (const LibraryReading& line : libraryLines())
        if (line.setting)
            values.insert(line.key, line.value);
    return values;
}

// m_lineStarts ascends, so upper_bound counts the starts at or before offset, which is the 1-based
// line number; e.g. starts {0, 10, 25} and offset 12 give 2.
int SettingsText::lineOf(qsizetype offset) const {
    return int(std::upper_bound(m_lineStarts.cbegin(), m_lineStarts.cend(), offset) -
               m_lineStarts.cbegin());
}

QList<SettingsText::ReadOtherwise> SettingsText::readOtherwise() const {
    const auto named = [this](int number) { return NamedLine{number, m_lineNames.value(number)}; };
    // Each library line by its first line number; each line the library
    // read, by the first line of the library line holding it; and the last
    // library line of each key.
    QHash<int, LibraryRead> byFirst;
    QHash<int, int> holding;
    QHash<QString, int> lastOf;
    QHash<QString, QString> library;
    for (const LibraryReading& l : libraryLines()) {
        const int first = lineOf(l.start);
        const int last = lineOf(l.end);
        LibraryRead read{named(first), l.setting ? l.key : QString(), named(lineOf(l.nameEnd)), {}};
        for (int n = first; n <= last; ++n) {
            holding.insert(n, first);
            if (n > first)
                read.ranInto.append(named(n));
        }
        byFirst.insert(first, read);
        if (l.setting) {
            lastOf.insert(l.key, first);
            library.insert(l.key, l.value);
        }
    }
    QList<ReadOtherwise> otherwise;
    // Keys come sorted, so the list comes in a fixed order.
    for (const QString& key : keys()) {
        const auto found = library.constFind(key);
        const int line = lineOf(m_values.value(key).start);
        ReadOtherwise r{key,
                        value(key),
                        found == library.cend() ? std::nullopt : std::optional(*found),
                        line,
                        std::nullopt,
                        byFirst.value(holding.value(line, line),
                                      LibraryRead{named(line), {}, named(line), {}})};
        // Keys both readings agree on are left out; before is empty where the library has no such
        // key.
        if (r.before == r.now)
            continue;
        if (r.before)
            r.readFrom = byFirst.value(lastOf.value(key));
        otherwise.append(r);
    }
    return otherwise;
}

QStringList SettingsText::keys() const {
    QStringList keys = m_values.keys();
    keys.sort();
    return keys;
}

void SettingsText::setValue(const QString& key, const QString& value) {
    // As the library writes it, so that a version that reads the file with
    // the library reads what this one reads.
    const QByteArray text = libraryText(value).toUtf8();
    // Only the value's bytes from start to end are replaced; the name and blanks around it stay,
    // and for a key on several lines the last one is changed.
    if (const auto found = m_values.constFind(key); found != m_values.cend()) {
        m_bytes.replace(found->start, found->end - found->start, text);
        read();
        return;
    }
    // E.g. "Workbooks/ExportsFolder" gives section "Workbooks/" and name "ExportsFolder"; with no
    // '/', slash is -1, so the section is empty and mid(0) is the whole key.
    const qsizetype slash = key.indexOf(u'/');
    const QString section = slash < 0 ? QString() : key.left(slash + 1);
    const QByteArray line = keyText(key.mid(slash + 1)).toUtf8() + '=' + text;
    if (const auto place = m_places.constFind(section); place != m_places.cend()) {
        // The section's last line has no line end only when it ends the file; then the line end
        // goes before the new line, otherwise the new line starts the following line.
        if (place->next == place->end)
            insert(place->end, m_lineEnd + line);
        else
            insert(place->next, line + m_lineEnd);
        return;
    }
    QByteArray added;
    const bool empty = m_bytes.isEmpty() || m_bytes == kMark;
    // A new heading is set off by a blank line, after a line end is added to a file that lacks
    // one.
    if (!empty && !m_bytes.endsWith('\n') && !m_bytes.endsWith('\r'))
        added += m_lineEnd;
    if (!empty)
        added += m_lineEnd;
    // The section without its '/' gives the heading; the empty section becomes "General".
    added += '[' + sectionText(section.chopped(slash < 0 ? 0 : 1)).toUtf8() + ']' + m_lineEnd +
             line + m_lineEnd;
    insert(m_bytes.size(), added);
}

void SettingsText::insert(qsizetype at, const QByteArray& bytes) {
    m_bytes.insert(at, bytes);
    read();
}

void SettingsText::read() {
    m_values.clear();
    m_places.clear();
    m_problemLine = 0;
    m_problem.clear();
    m_problemIsHeading = false;
    // "\n" is kept only for a file with no line end; otherwise the first line end met (CR LF, CR
    // or LF) is used for added lines.
    m_lineEnd = "\n";
    bool lineEndSeen = false;
    const qsizetype size = m_bytes.size();
    qsizetype at = m_bytes.startsWith(kMark) ? kMark.size() : 0;
    QString section;
    m_lineStarts.clear();
    m_lineNames.clear();
    for (int number = 1; at < size; ++number) {
        m_lineStarts.append(at);
        qsizetype end = at;
        while (end < size && m_bytes.at(end) != '\n' && m_bytes.at(end) != '\r')
            ++end;
        qsizetype next = end;
        if (next < size)
            next +=
                m_bytes.at(next) == '\r' && next + 1 < size && m_bytes.at(next + 1) == '\n' ? 2 : 1;
        if (!lineEndSeen && next > end) {
            m_lineEnd = m_bytes.mid(end, next - end);
            lineEndSeen = true;
        }
        readLine(number, {at, end, next}, section);
        at = next;
    }
}

void SettingsText::readLine(int number, const Line& line, QString& section) {
    qsizetype start = line.start;
    qsizetype end = line.end;
    while (start < end && isBlank(m_bytes.at(start)))
        ++start;
    while (end > start && isBlank(m_bytes.at(end - 1)))
        --end;
    if (start == end)
        return;
    // Comment lines get an empty name so that readOtherwise() can still name them.
    if (m_bytes.at(start) == ';' || m_bytes.at(start) == '#') {
        m_lineNames.insert(number, QString());
        return;
    }
    const QByteArrayView bytes(m_bytes.constData() + start, end - start);
    // With ConvertInitialBom a U+FEFF stays a character rather than being dropped, and Stateless
    // reads each line on its own.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (utf8.hasError())
        return refuse(number, QStringLiteral("is not UTF-8 text; save the file as UTF-8"));
    const Place place{line.end, line.next};
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        if (close < 0)
            return refuse(number,
                          QStringLiteral("opens a heading with '[' but does not close it with ']'"),
                          true);
        const QString after = text.mid(close + 1).trimmed();
        if (!after.isEmpty() && !after.startsWith(u';') && !after.startsWith(u'#'))
            return refuse(number, QStringLiteral("has more after its heading's ']'"), true);
        const QString name = text.mid(1, close - 1).trimmed();
        if (name.isEmpty())
            return refuse(number, QStringLiteral("is a heading with no name"), true);
        if (name.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
            section.clear();
        else if (name.compare(QLatin1String("%general"), Qt::CaseInsensitive) == 0)
            section = QStringLiteral("General/");
        else
            section = keyOf(name) + u'/';
        // A heading also records its place, so a section with no settings yet still gets new keys
        // right after its heading.
        m_places.insert(section, place);
        m_lineNames.insert(number, u'[' + name + u']');
        return;
    }
    // The first '=' splits the line, so a name cannot hold '=' while a value can.
    const qsizetype equals = bytes.indexOf('=');
    if (equals < 0)
        return refuse(number, QStringLiteral("has no '=' between a setting's name and its value"));
    const QString name = QString::fromUtf8(bytes.first(equals)).trimmed();
    if (name.isEmpty())
        return refuse(number, QStringLiteral("has no name before its '='"));
    qsizetype valueStart = start + equals + 1;
    while (valueStart < end && isBlank(m_bytes.at(valueStart)))
        ++valueStart;
    // A U+FEFF the value starts with is a letter of it.
    QStringDecoder letters(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                     QStringDecoder::Flag::Stateless);
    const QString written =
        letters(QByteArrayView(m_bytes.constData() + valueStart, end - valueStart));
    Read value = valueOf(written);
    if (!value.problem.isEmpty())
        return refuse(number, value.problem);
    const bool asWritten = value.text == written;
    m_lineNames.insert(number, section + keyOf(name));
    // A later line with the same key replaces an earlier one, so the last wins, as in the
    // library's reading.
    m_values.insert(section + keyOf(name), {std::move(value.text), asWritten, valueStart, end});
    // The section's place moves to its latest line in the file, where setValue() adds new keys.
    m_places.insert(section, place);
}

void SettingsText::refuse(int number, const QString& why, bool heading) {
    // Only the first problem is kept; reading goes on, so later lines' values are still stored.
    if (m_problemLine != 0)
        return;
    m_problemLine = number;
    m_problem = why;
    m_problemIsHeading = heading;
}
