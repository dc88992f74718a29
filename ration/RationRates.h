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

// The refusal of an update, or nothing when it may be stored: an empty place,
// an empty amount, a name too long for its column.
std::optional<QString> refusal(const QString& place, const QString& amount,
                               const QString& nepaliName);

// Sets the rate (the amount's leading number, 0 without one) and the escaped
// name of the place. Call after refusal() gave nothing.
void update(Db& db, const QString& place, const QString& amount, const QString& nepaliName);

} // namespace RationRates
