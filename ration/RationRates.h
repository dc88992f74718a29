#pragma once

#include <QList>
#include <QString>
#include <optional>

class Db;

// The daily ration rate of every place (tbl_RationMaster) and its name in the
// legacy font. Places are fixed; only their rate and name change.
namespace RationRates {

struct Place {
    QString district;   // the English key
    QString rate;       // the rate as plain number text
    QString nepaliName; // unescaped
};

// Every place in the table's stored order.
QList<Place> list(Db& db);

// The longest stored (escaped) legacy-font name.
inline constexpr int NameLength = 100;

// What the rate box is called when a typed rate is refused.
inline const QString RateRole = QStringLiteral("the daily ration rate");

// The refusal of an update, or nothing when it may be stored: an empty place,
// an empty amount, a name too long for its column.
std::optional<QString> refusal(const QString& place, const QString& amount,
                               const QString& nepaliName);

// Sets the daily rate and the escaped name of the place. Call after refusal()
// gave nothing, with the rate as the typed-value reader gave it.
void update(Db& db, const QString& place, double rate, const QString& nepaliName);

} // namespace RationRates
