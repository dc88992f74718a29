#include "salary/DbPayLookups.h"

#include "app/LegacyText.h"
#include "app/Lookups.h"
#include "app/data_store.h"
#include "platform/Db.h"

namespace {

// The key as the database's text comparison sees it: the text columns compare
// without case, and SQLite folds only the ASCII letters.
QString folded(const QString& text) {
    QString f = text;
    for (QChar& c : f)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return f;
}

QString daysKey(const QString& personalNumber, const QString& post) {
    return personalNumber + QChar(0x1f) + folded(post);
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
        m_thirtyDaysRule = GetThirtyDaysRule();
    return *m_thirtyDaysRule;
}

double DbPayLookups::salaryScale(const QString& post) {
    return remembered(m_salaryScales, post, [&] { return GetSalaryScale(post); });
}

std::optional<double> DbPayLookups::festivalScale(const QString& storedPost) {
    return remembered(m_festivalScales, storedPost, [&]() -> std::optional<double> {
        ResultSet rs =
            db().query(QStringLiteral("SELECT nSalaryScale FROM tbl_SalaryScale WHERE tPost = ?"),
                       {storedPost});
        if (rs.eof())
            return std::nullopt;
        return rs.isNull(0) ? 0.0 : Val(rs.text(0));
    });
}

std::optional<double> DbPayLookups::salaryDays(const StoredText& personalNumber,
                                               const StoredText& storedPost) {
    if (!m_salaryDays) {
        // The first row of each personal number and post, in the table's order,
        // is the one "WHERE nPersonalNumber = ? AND tPost = ?" finds first.
        QHash<QString, double> days;
        ResultSet rs = db().query(QStringLiteral(
            "SELECT nPersonalNumber, tPost, nDays FROM tbl_StaffInformation ORDER BY rowid"));
        for (; !rs.eof(); rs.next()) {
            if (rs.isNull(0) || rs.isNull(1))
                continue; // Null equals nothing
            const QString key = daysKey(rs.text(0), rs.text(1));
            if (!days.contains(key))
                days.insert(key, rs.isNull(2) ? 0.0 : Val(rs.text(2)));
        }
        m_salaryDays = std::move(days);
    }
    if (!personalNumber || !storedPost)
        return std::nullopt;
    const auto it = m_salaryDays->constFind(daysKey(*personalNumber, *storedPost));
    if (it == m_salaryDays->constEnd())
        return std::nullopt;
    return *it;
}

QString DbPayLookups::station(const QString& personalNumber) {
    // GetDarbandi's answer for every personal number, read in one pass: the
    // first row of the number, its station or "" for Null. The argument is
    // still read strictly as a number, failing as GetDarbandi does.
    const double number = Db::strictNumber(personalNumber).toDouble();
    if (!m_stations) {
        QHash<double, QString> stations;
        ResultSet rs = db().query(QStringLiteral(
            "SELECT nPersonalNumber, tdarbandi FROM tbl_StaffInformation ORDER BY rowid"));
        for (; !rs.eof(); rs.next()) {
            const QVariant pf = rs.field(0);
            if (pf.typeId() == QMetaType::Double && !stations.contains(pf.toDouble()))
                stations.insert(pf.toDouble(), rs.text(1));
        }
        m_stations = std::move(stations);
    }
    return m_stations->value(number);
}

double DbPayLookups::rationRate(const QString& place) {
    return remembered(m_rationRates, place, [&] { return GetRationAmount(place); });
}

QString DbPayLookups::rationSplitMonth(const QString& personalNumber, const QString& month,
                                       const QString& year) {
    // GetRationInformation's result for every employee of one month, read in
    // one pass: the first split row's vmonth, "" without one.
    const QString m = Trim(month);
    const QString y = Trim(year);
    if (!m_splitMonths || m_splitMonthOf != qMakePair(m, y)) {
        QHash<QString, QString> months;
        ResultSet rs = db().query(QStringLiteral("SELECT pfnumber, vmonth FROM "
                                                 "tbl_RationInformation WHERE vmonth = ? AND "
                                                 "vyear = ? ORDER BY rowid"),
                                  {m, y});
        for (; !rs.eof(); rs.next()) {
            if (rs.isNull(0))
                continue;
            const QString key = folded(rs.text(0));
            if (!months.contains(key))
                months.insert(key, rs.text(1));
        }
        m_splitMonths = std::move(months);
        m_splitMonthOf = qMakePair(m, y);
    }
    return m_splitMonths->value(folded(Trim(personalNumber)));
}

std::optional<QString> DbPayLookups::welfareDeposit() {
    if (!m_welfareDeposit) {
        ResultSet rs = db().query(QStringLiteral(
            "SELECT MANVALUE FROM tbl_DefaultValue WHERE SIRSHAK = 'WELFAREDEPOSIT'"));
        m_welfareDeposit = rs.eof() ? std::optional<QString>() : rs.text(0);
    }
    return *m_welfareDeposit;
}

std::optional<QVariant> DbPayLookups::reliefClaimed(const QString& personalNumber) {
    if (!m_reliefClaims) {
        // As "WHERE PFNumber = ?" finds it: the first row of each number.
        QHash<QString, QVariant> claims;
        ResultSet rs = db().query(
            QStringLiteral("SELECT PFNumber, donationenable FROM tbl_TaxDetail ORDER BY rowid"));
        for (; !rs.eof(); rs.next()) {
            if (rs.isNull(0))
                continue;
            const QString key = folded(rs.text(0));
            if (!claims.contains(key))
                claims.insert(key, rs.field(1));
        }
        m_reliefClaims = std::move(claims);
    }
    const auto it = m_reliefClaims->constFind(folded(personalNumber));
    if (it == m_reliefClaims->constEnd())
        return std::nullopt;
    return *it;
}

double DbPayLookups::reliefAmount(const QString& rank) {
    return remembered(m_reliefAmounts, rank, [&] { return GetRahatAmount(rank); });
}
