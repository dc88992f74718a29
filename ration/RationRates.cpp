/*
 * Lists, checks and updates the places of tbl_RationMaster. Names are unescaped when read and
 * escaped when written. The name length check counts the escaped form, so it matches what update
 * stores.
 */
#include "ration/RationRates.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"

namespace RationRates {

QList<Place> list(Db& db) {
    ResultSet rs = db.query(QStringLiteral(
        "SELECT district, districtnep, rationamt FROM tbl_RationMaster ORDER BY rowid"));
    QList<Place> places;
    for (; !rs.eof(); rs.next())
        places.append({rs.text(0), rs.text(2), FromEscapedText(rs.text(1))});
    return places;
}

std::optional<QString> refusal(const QString& place, const QString& amount,
                               const QString& nepaliName) {
    if (place.isEmpty())
        return QStringLiteral("Please select place");
    if (amount.isEmpty())
        return QStringLiteral("Please enter ration amount");
    // The length is counted after escaping, because that is the text the column receives.
    if (ToEscapedText(nepaliName).size() > NameLength)
        return QStringLiteral("The Nepali name is too long: it may take at most 100 characters "
                              "(an apostrophe takes three).");
    return std::nullopt;
}

void update(Db& db, const QString& place, double rate, const QString& nepaliName) {
    db.execute(QStringLiteral(
                   "UPDATE tbl_RationMaster SET rationamt = ?, districtnep = ? WHERE district = ?"),
               {rate, ToEscapedText(nepaliName), Trim(place)});
}

} // namespace RationRates
