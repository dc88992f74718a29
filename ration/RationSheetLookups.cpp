/*
 * Answers the ration sheet's per-employee lookups from memory. Each table is read in one query on
 * the first call that needs it, into an optional hash that stays empty until then, and later calls
 * only search that hash. placeRate and placeName share one read of the place table through
 * readPlaces. An unset office rate is remembered, so later calls throw without asking again.
 */
#include "ration/RationSheetLookups.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "store/Lookups.h"

RationSheetLookups::RationSheetLookups(Db& db, const QString& monthNumber, const QString& year)
    : m_db(db), m_month(Trim(monthNumber)), m_year(Trim(year)) {}

double RationSheetLookups::officeRate() {
    // Once the rate has been found unset, every later call throws straight away, so the lookup is
    // not run a second time.
    if (m_officeRateUnset)
        throw OfficeRateUnset{};
    if (!m_officeRate) {
        const LookupValue rate = GetRasanScale(m_db);
        if (rate.isNull()) {
            m_officeRateUnset = true;
            throw OfficeRateUnset{};
        }
        m_officeRate = Val(rate.text());
    }
    return *m_officeRate;
}

QString RationSheetLookups::station(const QString& personalNumber) {
    // The number is read before the table is, so a personal number that does not read as a number
    // fails even on the first call.
    const double number = Db::strictNumber(personalNumber).toDouble();
    if (!m_stations) {
        // The first row of each number in the table's order answers, as the
        // one-row lookup finds it; a number stored as text matches no number.
        m_stations.emplace();
        ResultSet rs = m_db.query(QStringLiteral(
            "SELECT nPersonalNumber, tdarbandi FROM tbl_StaffInformation ORDER BY rowid"));
        for (; !rs.eof(); rs.next()) {
            const QVariant pf = rs.field(0);
            // Rows whose personal number is stored as text or Null are skipped, so no lookup can
            // match them.
            if (pf.typeId() != QMetaType::Double)
                continue;
            if (!m_stations->contains(pf.toDouble()))
                m_stations->insert(pf.toDouble(), rs.text(1));
        }
    }
    return m_stations->value(number);
}

void RationSheetLookups::readPlaces() {
    if (m_places)
        return;
    m_places.emplace();
    ResultSet rs =
        m_db.query(QStringLiteral("SELECT district, districtnep, rationamt FROM tbl_RationMaster"));
    for (; !rs.eof(); rs.next()) {
        const QString key = Db::noCaseKey(rs.text(0));
        // Keys ignore case, and only the first row of each key is kept, as a one-row lookup would
        // return it.
        if (m_places->contains(key))
            continue;
        const QVariant rate = rs.field(2);
        Place p;
        // A numeric rate is used as stored, a text rate is parsed with Val, and anything else,
        // such as Null, counts 0.
        p.rate = rate.typeId() == QMetaType::Double    ? rate.toDouble()
                 : rate.typeId() == QMetaType::QString ? Val(rate.toString())
                                                       : 0;
        p.name = FromEscapedText(rs.text(1));
        m_places->insert(key, p);
    }
}

double RationSheetLookups::placeRate(const QString& place) {
    readPlaces();
    const auto it = m_places->constFind(Db::noCaseKey(place));
    return it == m_places->constEnd() ? 0 : it->rate;
}

QString RationSheetLookups::placeName(const QString& place) {
    // An empty place answers empty without reading the place table.
    if (place.isEmpty())
        return {};
    readPlaces();
    const auto it = m_places->constFind(Db::noCaseKey(place));
    return it == m_places->constEnd() ? QString() : it->name;
}

std::optional<RationSheetLookups::Split> RationSheetLookups::split(const QString& personalNumber) {
    if (!m_splits) {
        m_splits.emplace();
        ResultSet rs = m_db.query(QStringLiteral("SELECT pfnumber, vmonth, place "
                                                 "FROM tbl_RationInformation "
                                                 "WHERE vmonth = ? AND vyear = ? ORDER BY rowid"),
                                  {m_month, m_year});
        for (; !rs.eof(); rs.next()) {
            // Rows without a personal number are skipped.
            if (rs.isNull(0))
                continue;
            const QString key = Db::noCaseKey(rs.text(0));
            auto it = m_splits->find(key);
            if (it == m_splits->end())
                it = m_splits->insert(key, Split{rs.text(1), QString()});
            // Each later row of the same number goes in front: rows "A" then "B" give "B,A,". The
            // month stays the one from the first row.
            it->places = rs.text(2) + QLatin1Char(',') + it->places;
        }
    }
    // The personal number is trimmed and matched without regard to case, as the stored keys were.
    const auto it = m_splits->constFind(Db::noCaseKey(Trim(personalNumber)));
    if (it == m_splits->constEnd())
        return std::nullopt;
    return *it;
}
