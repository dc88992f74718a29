#include "platform/SettingsText.h"

#include <QDataStream>
#include <QIODevice>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <utility>

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

int hexOf(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int octOf(char c) {
    return c >= '0' && c <= '7' ? c - '0' : -1;
}

// One line of the text as the library splits it: a line break inside quotes
// or after a backslash goes on; ";" at a line's start makes a comment line,
// elsewhere outside quotes it ends the line. Places in the whole text; equals
// is the first "=" outside quotes, -1 for none.
struct Line {
    qsizetype start = 0;
    qsizetype size = 0;
    qsizetype equals = -1;
};

bool nextLine(const QByteArray& text, qsizetype& at, Line* line) {
    const qsizetype end = text.size();
    bool quoted = false;
    qsizetype equals = -1;
    qsizetype start = at;
    while (start < end && isSpace(text.at(start)))
        ++start;
    qsizetype i = start;
    while (i < end) {
        const char c = text.at(i++);
        if (c == '=') {
            if (!quoted && equals < 0)
                equals = i - 1;
        } else if (c == '\n' || c == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!quoted) {
                --i;
                break;
            }
        } else if (c == '\\') {
            if (i < end) {
                const char next = text.at(i++);
                // A line end of two characters is one.
                if (i < end &&
                    ((next == '\n' && text.at(i) == '\r') || (next == '\r' && text.at(i) == '\n')))
                    ++i;
            }
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ';') {
            if (i == start + 1) {
                while (i < end && text.at(i) != '\n' && text.at(i) != '\r')
                    ++i;
                while (i < end && isSpace(text.at(i)))
                    ++i;
                start = i;
            } else if (!quoted) {
                --i;
                break;
            }
        }
    }
    at = i;
    *line = {start, i - start, equals};
    return line->size > 0;
}

// A key or section name: "\" stands for "/", "%XX" and "%UXXXX" for the
// character of that code.
QString keyOf(const QByteArray& raw) {
    const QString text = QString::fromUtf8(raw);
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
        if (c != u'%' || i == size - 1) {
            key += c;
            ++i;
            continue;
        }
        const int digits = text.at(i + 1) == u'U' ? 4 : 2;
        const qsizetype first = digits == 4 ? i + 2 : i + 1;
        bool ok = false;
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

// A value's text: quotes kept together, escapes read, blanks around it
// dropped, items at commas outside quotes. True when it is a list (items),
// else the text is one.
bool valueOf(const QByteArray& raw, QString* one, QStringList* items) {
    static const std::pair<char, char> escapes[] = {
        {'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'},
        {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    QString& s = *one;
    const qsizetype end = raw.size();
    qsizetype i = 0;
    bool list = false;
    bool inQuotes = false;
    bool quotedItem = false;
    const auto skipBlanks = [&] {
        while (i < end && (raw.at(i) == ' ' || raw.at(i) == '\t'))
            ++i;
    };
    const auto chopBlanks = [&](qsizetype keep) {
        while (s.size() > keep && (s.back() == u' ' || s.back() == u'\t'))
            s.chop(1);
    };
    const auto done = [&] {
        if (list)
            *items << s;
        return list;
    };
    skipBlanks();
    // Blanks written before this place (escaped, quoted) stay.
    qsizetype keep = 0;
    while (i < end) {
        const char c = raw.at(i);
        if (c == '\\') {
            if (++i >= end)
                return done();
            const char e = raw.at(i++);
            const auto* escape = std::find_if(std::begin(escapes), std::end(escapes),
                                              [e](const auto& p) { return p.first == e; });
            if (escape != std::end(escapes)) {
                s += QLatin1Char(escape->second);
            } else if (e == 'x' || octOf(e) >= 0) {
                const bool hex = e == 'x';
                if (hex && i >= end)
                    return done();
                if (!hex || hexOf(raw.at(i)) >= 0) {
                    char16_t code = hex ? 0 : char16_t(octOf(e));
                    for (int digit = 0;
                         i < end && (digit = hex ? hexOf(raw.at(i)) : octOf(raw.at(i))) >= 0; ++i)
                        code = char16_t((code << (hex ? 4 : 3)) + digit);
                    s += QChar(code);
                    if (i >= end)
                        return done();
                }
            } else if ((e == '\n' || e == '\r') && i < end &&
                       (raw.at(i) == '\n' || raw.at(i) == '\r') && raw.at(i) != e) {
                ++i;
            }
            keep = s.size();
        } else if (c == '"') {
            ++i;
            quotedItem = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
                keep = s.size();
            }
        } else if (c == ',' && !inQuotes) {
            if (!quotedItem)
                chopBlanks(keep);
            if (!list)
                items->clear();
            list = true;
            *items << s;
            s.clear();
            quotedItem = false;
            ++i;
            skipBlanks();
            keep = 0;
        } else {
            qsizetype j = i + 1;
            while (j < end && raw.at(j) != '\\' && raw.at(j) != '"' && raw.at(j) != ',')
                ++j;
            s += QString(fromUtf8(QByteArrayView(raw).sliced(i, j - i)));
            i = j;
        }
    }
    if (!quotedItem)
        chopBlanks(keep);
    return done();
}

// "@Rect(1 2 3 4)": the numbers after the opening bracket at open.
QStringList argumentsOf(const QString& s, qsizetype open) {
    QStringList args;
    QString item;
    for (qsizetype i = open + 1; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == u')' || c == u' ') {
            args << item;
            item.clear();
        } else {
            item += c;
        }
    }
    return args;
}

// A value the library wrote in its "@Type(...)" form as what it stands for;
// "@@" for a text that starts with "@".
QVariant variantOf(const QString& s) {
    if (!s.startsWith(u'@'))
        return s;
    if (s.endsWith(u')')) {
        if (s.startsWith(QLatin1String("@ByteArray(")))
            return s.mid(11).chopped(1).toLatin1();
        if (s.startsWith(QLatin1String("@String(")))
            return s.mid(8).chopped(1);
        if (s.startsWith(QLatin1String("@Variant(")) || s.startsWith(QLatin1String("@DateTime("))) {
            const bool dateTime = s.at(1) == u'D';
            QByteArray bytes = s.mid(dateTime ? 10 : 9).toLatin1();
            QDataStream stream(&bytes, QIODevice::ReadOnly);
            stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            QVariant v;
            stream >> v;
            return v;
        }
        if (s.startsWith(QLatin1String("@Rect("))) {
            if (const QStringList a = argumentsOf(s, 5); a.size() == 4)
                return QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt());
        } else if (s.startsWith(QLatin1String("@Size("))) {
            if (const QStringList a = argumentsOf(s, 5); a.size() == 2)
                return QSize(a[0].toInt(), a[1].toInt());
        } else if (s.startsWith(QLatin1String("@Point("))) {
            if (const QStringList a = argumentsOf(s, 6); a.size() == 2)
                return QPoint(a[0].toInt(), a[1].toInt());
        } else if (s == QLatin1String("@Invalid()")) {
            return {};
        }
    }
    if (s.startsWith(QLatin1String("@@")))
        return s.mid(1);
    return s;
}

QVariant listOf(QStringList items) {
    for (QString& item : items) {
        if (!item.startsWith(u'@'))
            continue;
        if (!item.startsWith(QLatin1String("@@"))) {
            QVariantList values;
            for (const QString& each : std::as_const(items))
                values << variantOf(each);
            return values;
        }
        item.remove(0, 1);
    }
    return items;
}

} // namespace

namespace SettingsText {

QHash<QString, QVariant> read(const QByteArray& bytes) {
    const QByteArray text = bytes.startsWith("\xef\xbb\xbf") ? bytes.mid(3) : bytes;
    QHash<QString, QVariant> values;
    QString section;
    qsizetype at = 0;
    Line line;
    while (nextLine(text, at, &line)) {
        const QByteArray l = text.mid(line.start, line.size);
        if (l.startsWith('[')) {
            qsizetype close = l.indexOf(']');
            if (close < 0)
                close = l.size();
            const QByteArray name = l.mid(1, close - 1).trimmed();
            if (name.compare("general", Qt::CaseInsensitive) == 0) {
                section.clear();
            } else {
                section = name.compare("%general", Qt::CaseInsensitive) == 0
                              ? QString::fromLatin1(name.mid(1))
                              : keyOf(name);
                section += u'/';
            }
            continue;
        }
        // A line without "=" is passed over.
        if (line.equals < 0)
            continue;
        const qsizetype equals = line.equals - line.start;
        QString one;
        QStringList items;
        values.insert(section + keyOf(l.left(equals).trimmed()),
                      valueOf(l.mid(equals + 1), &one, &items) ? listOf(items) : variantOf(one));
    }
    return values;
}

} // namespace SettingsText
