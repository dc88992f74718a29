#include "salary/DbPayLookups.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "store/Lookups.h"
#include "store/StoredSettings.h"

#include <algorithm>

namespace {

// The key as the database's text comparison sees it: the text columns compare
// without case, and SQLite folds only the ASCII letters.
QChar folded(QChar c) {
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? QChar(c.unicode() + ('a' - 'A')) : c;
}

QString folded(const QString& text) {
    return Db::noCaseKey(text);
}

// Written into a buffer kept by the caller: it is made for every employee.
void writeDaysKey(const QString& personalNumber, const QString& post, QString& key) {
    key.resize(personalNumber.size() + 1 + post.size());
    QChar* out = std::copy(personalNumber.begin(), personalNumber.end(), key.data());
    *out++ = QChar(0x1f);
    std::transform(post.begin(), post.end(), out, [](QChar c) { return folded(c); });
}

// The first row of each key in the table's order, which is the row a query
// "WHERE key = ?" finds first. A row without a key (Null) matches nothing.
template <class Key, class Value, class KeyOf, class ValueOf>
QHash<Key, Value> firstRowByKey(ResultSet rs, KeyOf keyOf, ValueOf valueOf) {
    QHash<Key, Value> rows;
    for (; !rs.eof(); rs.next()) {
        const std::optional<Key> key = keyOf(rs);
        if (key && !rows.contains(*key))
            rows.insert(*key, valueOf(rs));
    }
    return rows;
}

std::optional<QString> foldedFirstField(const ResultSet& rs) {
    if (rs.isNull(0))
        return std::nullopt;
    return folded(rs.text(0));
}

template <class Value>
std::optional<Value> found(const QHash<QString, Value>& rows, const QString& key) {
    const auto it = rows.constFind(key);
    if (it == rows.constEnd())
        return std::nullopt;
    return *it;
}

template <class Value, class Read>
Value remembered(QHash<QString, Value>& cache, const QString& key, Read read) {
    const auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    const Value v = read();
    cache.insert(key, v);
    return v;
}

} // namespace

int DbPayLookups::thirtyDaysRule() {
    if (!m_thirtyDaysRule)
        m_thirtyDaysRule = GetThirtyDaysRule(m_db);
    return *m_thirtyDaysRule;
}

double DbPayLookups::salaryScale(const QString& post) {
    return remembered(m_salaryScales, post, [&] { return GetSalaryScale(m_db, post); });
}

std::optional<double> DbPayLookups::festivalScale(const QString& storedPost) {
    return remembered(m_festivalScales, storedPost, [&]() -> std::optional<double> {
        ResultSet rs =
            m_db.query(QStringLiteral("SELECT nSalaryScale FROM tbl_SalaryScale WHERE tPost = ?"),
                       {storedPost});
        if (rs.eof())
            return std::nullopt;
        return rs.isNull(0) ? 0.0 : Val(rs.text(0));
    });
}

namespace {

// Calls each(rs) for every staff row with a personal number and a post, in
// the table's order, with key holding the row's key.
template <class Each> void forEachDaysKey(Db& d, QString& key, Each each) {
    ResultSet rs = d.query(QStringLiteral(
        "SELECT nPersonalNumber, tPost, nDays FROM tbl_StaffInformation ORDER BY rowid"));
    QString number;
    QString post;
    for (; !rs.eof(); rs.next()) {
        if (!rs.textInto(0, number) || !rs.textInto(1, post))
            continue;
        writeDaysKey(number, post, key);
        each(rs);
    }
}

} // namespace

std::optional<double> DbPayLookups::salaryDays(const StoredText& personalNumber,
                                               const StoredText& storedPost) {
    // As "WHERE nPersonalNumber = ? AND tPost = ?" finds them.
    if (!m_salaryDays) {
        QHash<QString, double> days;
        days.reserve(staffCount());
        QString dayText;
        forEachDaysKey(m_db, m_key, [&](const ResultSet& rs) {
            if (!days.contains(m_key))
                days.insert(QString(m_key.constData(), m_key.size()),
                            rs.textInto(2, dayText) ? Val(dayText) : 0.0);
        });
        m_salaryDays = std::move(days);
    }
    if (!personalNumber || !storedPost)
        return std::nullopt;
    writeDaysKey(*personalNumber, *storedPost, m_key);
    return found(*m_salaryDays, m_key);
}

std::optional<double> DbPayLookups::salaryDaysOf(const StaffRecord& row) {
    // When no two rows share a key, the first row with the row's own key is
    // the row itself: its own days answer without a table of every key.
    if (!m_daysKeysUnique)
        checkOwnRows();
    if (!*m_daysKeysUnique)
        return salaryDays(row.nPersonalNumber, row.tPost);
    if (!row.nPersonalNumber || !row.tPost)
        return std::nullopt;
    if (m_noting && m_notedKey >= 0)
        m_ownKeys[size_t(m_notedKey)].asked = true;
    return row.nDays.val();
}

QString DbPayLookups::station(const QString& personalNumber) {
    // GetDarbandi's answer for every personal number: the first row's station,
    // "" for Null or without a row. The argument is still read strictly as a
    // number, failing as GetDarbandi does.
    const double number = Db::strictNumber(personalNumber).toDouble();
    if (!m_stations) {
        m_stations.emplace();
        m_stations->reserve(staffCount());
        ResultSet rs = m_db.query(QStringLiteral("SELECT nPersonalNumber, tdarbandi "
                                                 "FROM tbl_StaffInformation ORDER BY rowid"));
        for (; !rs.eof(); rs.next()) {
            const QVariant field = rs.field(0);
            if (field.typeId() != QMetaType::Double)
                continue; // Null, or text that equals no number
            const double pf = field.toDouble();
            if (!m_stations->contains(pf))
                m_stations->insert(pf, rs.text(1));
        }
    }
    return m_stations->value(number);
}

QString DbPayLookups::stationOf(const StaffRecord& row) {
    // When no two rows hold the same number, the row that holds the row's own
    // number is the row itself: its own station answers, without a table of
    // every number.
    if (!m_personalNumbersUnique)
        checkOwnRows();
    // The number asked for is the one its text reads as; only when that is
    // the stored number itself is the own row the one found.
    const StoredText& pf = row.nPersonalNumber;
    if (*m_personalNumbersUnique && pf.isNumber() && pf.val() == pf.number()) {
        if (m_noting && m_notedNumber >= 0)
            m_ownNumbers[size_t(m_notedNumber)].asked = true;
        return row.tdarbandi.value_or(QString());
    }
    return station(pf.value_or(QString()));
}

namespace {

// A hash of a row's days key (writeDaysKey) made from its parts without
// writing the key. Equal keys hash alike; keys that merely collide only make
// the run take the table of every key.
class KeyHash {
public:
    void add(char16_t c) { m_hash = (m_hash ^ c) * 0x100000001b3ull; }
    void addText(QStringView text) {
        for (const QChar c : text)
            add(c.unicode());
    }
    void addFolded(QStringView text) {
        for (const QChar c : text)
            add(folded(c).unicode());
    }
    quint64 value() const { return m_hash; }

private:
    quint64 m_hash = 0xcbf29ce484222325ull;
};

} // namespace

void DbPayLookups::noteKeys(const double* number, QStringView numberText, const QString* post,
                            bool asked) {
    KeyHash key;
    if (number) {
        m_notedNumber = qsizetype(m_ownNumbers.size());
        m_ownNumbers.push_back({*number, asked});
        char chars[32];
        const qsizetype size = writeNumberText(*number, chars);
        for (qsizetype i = 0; i < size; ++i)
            key.add(char16_t(chars[i]));
    } else {
        key.addText(numberText);
    }
    if (!post)
        return;
    key.add(0x1f);
    key.addFolded(*post);
    m_notedKey = qsizetype(m_ownKeys.size());
    m_ownKeys.push_back({key.value(), asked});
}

void DbPayLookups::compareOwnKeys() {
    // A row's own answer is wrong only when another row holds its key; a key
    // that no row asked about may be held by any number of rows.
    const auto unique = [](auto& values) {
        std::sort(values.begin(), values.end());
        for (auto first = values.begin(); first != values.end();) {
            bool asked = false;
            auto last = first;
            for (; last != values.end() && last->key == first->key; ++last)
                asked = asked || last->asked;
            if (asked && last - first > 1)
                return false;
            first = last;
        }
        return true;
    };
    m_daysKeysUnique = unique(m_ownKeys);
    m_personalNumbersUnique = unique(m_ownNumbers);
    m_ownKeys = {};
    m_ownNumbers = {};
}

void DbPayLookups::checkOwnRows() {
    // Both questions in one pass: a run that asks one nearly always asks the other.
    m_ownKeys.reserve(staffCount());
    m_ownNumbers.reserve(staffCount());
    ResultSet rs =
        m_db.query(QStringLiteral("SELECT nPersonalNumber, tPost FROM tbl_StaffInformation"));
    double number = 0;
    QString numberText;
    QString post;
    for (; !rs.eof(); rs.next()) {
        const ResultSet::Kind kind = rs.readInto(0, number, numberText);
        if (kind == ResultSet::Kind::Null)
            continue;
        // Any row may be asked about later.
        noteKeys(kind == ResultSet::Kind::Number ? &number : nullptr, numberText,
                 rs.textInto(1, post) ? &post : nullptr, true);
    }
    compareOwnKeys();
}

void DbPayLookups::assumeOwnRows() {
    m_daysKeysUnique = true;
    m_personalNumbersUnique = true;
    m_noting = true;
    m_ownKeys.reserve(staffCount());
    m_ownNumbers.reserve(staffCount());
}

void DbPayLookups::noteRow(const StaffRecord& row) {
    const StoredText& pf = row.nPersonalNumber;
    m_notedKey = -1;
    m_notedNumber = -1;
    if (!m_noting || !pf)
        return;
    const double number = pf.isNumber() ? pf.number() : 0.0;
    noteKeys(pf.isNumber() ? &number : nullptr, pf.isNumber() ? QStringView() : QStringView(*pf),
             row.tPost ? &*row.tPost : nullptr, false);
}

bool DbPayLookups::ownRowsHeld() {
    if (!m_noting)
        return true;
    m_noting = false;
    compareOwnKeys();
    return *m_daysKeysUnique && *m_personalNumbersUnique;
}

qsizetype DbPayLookups::staffCount() {
    if (m_staffRows < 0)
        m_staffRows =
            m_db.scalar(QStringLiteral("SELECT count(*) FROM tbl_StaffInformation")).toLongLong();
    return m_staffRows;
}

double DbPayLookups::rationRate(const QString& place) {
    return remembered(m_rationRates, place, [&] { return GetRationAmount(m_db, place); });
}

QString DbPayLookups::rationSplitMonth(const QString& personalNumber, const QString& month,
                                       const QString& year) {
    // GetRationInformation's result for every employee of one month: the
    // first split row's vmonth, "" without one.
    if (!m_splitMonths || m_splitMonthOf != qMakePair(month, year)) {
        const QString m = Trim(month);
        const QString y = Trim(year);
        m_splitMonths = firstRowByKey<QString, QString>(
            m_db.query(QStringLiteral("SELECT pfnumber, vmonth FROM tbl_RationInformation "
                                      "WHERE vmonth = ? AND vyear = ? ORDER BY rowid"),
                       {m, y}),
            foldedFirstField, [](const ResultSet& rs) { return rs.text(1); });
        m_splitMonthOf = qMakePair(month, year);
    }
    if (m_splitMonths->isEmpty())
        return QString();
    return m_splitMonths->value(folded(Trim(personalNumber)));
}

std::optional<QString> DbPayLookups::welfareDeposit() {
    if (!m_welfareDeposit)
        m_welfareDeposit.emplace(StoredSettings::value(m_db, StoredSettings::Key::WelfareDeposit));
    return *m_welfareDeposit;
}

std::optional<QVariant> DbPayLookups::reliefClaimed(const QString& personalNumber) {
    // As "WHERE PFNumber = ?" finds it.
    if (!m_reliefClaims)
        m_reliefClaims = firstRowByKey<QString, QVariant>(
            m_db.query(QStringLiteral(
                "SELECT PFNumber, donationenable FROM tbl_TaxDetail ORDER BY rowid")),
            foldedFirstField, [](const ResultSet& rs) { return rs.field(1); });
    return found(*m_reliefClaims, folded(personalNumber));
}

double DbPayLookups::reliefAmount(const QString& rank) {
    return remembered(m_reliefAmounts, rank, [&] { return GetRahatAmount(m_db, rank); });
}
