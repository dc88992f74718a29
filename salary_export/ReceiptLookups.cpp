/*
 * Answers the receipt sheet's four per-employee lookups from whole columns read once for each
 * ReceiptLookups object. Each Column caches either its key-to-value hash or the failure of its
 * read; loaded() fills it on first use, and staffText and taxLabel choose the table and how keys
 * compare: as numbers in tbl_StaffInformation, as case-folded text in tbl_TaxDetail.
 */
#include "salary_export/ReceiptLookups.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "store/LookupValue.h"

#include <cmath>

namespace {

// A remembered failure is rethrown on every later call without querying again. Rows whose key
// function gives no key are skipped, and only the first row of each key is kept, as a single-row
// lookup in table order would find it.
template <class Key, class KeyOf>
const QHash<Key, QVariant>& loaded(Db& d, std::optional<QHash<Key, QVariant>>& rows,
                                   std::optional<Failure>& error, const QString& sql, KeyOf keyOf) {
    if (error)
        throw *error;
    if (!rows) {
        try {
            QHash<Key, QVariant> found;
            for (ResultSet rs = d.query(sql); !rs.eof(); rs.next()) {
                const std::optional<Key> key = keyOf(rs);
                if (key && !found.contains(*key))
                    found.insert(*key, rs.field(1));
            }
            // The hash is stored only after the whole pass, so a read that fails midway leaves
            // rows unset and records the error instead.
            rows = std::move(found);
        } catch (const Failure& e) {
            error = e;
            throw;
        }
    }
    return *rows;
}

} // namespace

QString ReceiptLookups::staffText(Column<double>& column, const char* name,
                                  const QString& personalNumber) {
    // A personal number compares as a number: a stored text never equals it.
    const double key = Db::strictNumber(personalNumber).toDouble();
    const auto& rows = loaded(m_db, column.rows, column.error,
                              QStringLiteral("SELECT nPersonalNumber, %1 FROM tbl_StaffInformation")
                                  .arg(QLatin1String(name)),
                              [](const ResultSet& rs) -> std::optional<double> {
                                  // Only keys stored as non-NaN doubles enter the hash; text and
                                  // Null keys are dropped, since a number never matches them.
                                  const QVariant v = rs.field(0);
                                  if (v.typeId() != QMetaType::Double || std::isnan(v.toDouble()))
                                      return std::nullopt;
                                  return v.toDouble();
                              });
    // The column is loaded before this test, so a column that cannot be read fails even a
    // non-numeric personal number.
    if (std::isnan(key))
        return QString();
    const auto it = rows.constFind(key);
    return it == rows.constEnd() ? QString() : LookupValue::of(*it).textNullFails();
}

QString ReceiptLookups::taxLabel(Column<QString>& column, const char* name,
                                 const QString& personalNumber, const QString& set,
                                 const QString& clear) {
    if (personalNumber.isEmpty())
        return QString();
    const auto& rows =
        loaded(m_db, column.rows, column.error,
               QStringLiteral("SELECT PFNumber, %1 FROM tbl_TaxDetail").arg(QLatin1String(name)),
               [](const ResultSet& rs) -> std::optional<QString> {
                   if (rs.isNull(0))
                       return std::nullopt;
                   return Db::noCaseKey(rs.text(0));
               });
    const auto it = rows.constFind(Db::noCaseKey(Trim(personalNumber)));
    if (it == rows.constEnd())
        return QString();
    // The flag's leading number, rounded; Null and empty text read 0.
    const QVariant& v = *it;
    // For example a stored "1.6" reads 1.6 and rounds to 2, giving `set`; "0.4" rounds to 0,
    // giving `clear`.
    const double n = v.typeId() == QMetaType::Double    ? v.toDouble()
                     : v.typeId() == QMetaType::QString ? Val(v.toString())
                                                        : 0.0;
    return Round(n) != 0 ? set : clear;
}

QString ReceiptLookups::sanketNo(const QString& personalNumber) {
    return staffText(m_sanketNo, "tSanketNo", personalNumber);
}

QString ReceiptLookups::panNo(const QString& personalNumber) {
    return staffText(m_panNo, "tPanNo", personalNumber);
}

QString ReceiptLookups::coupleLabel(const QString& personalNumber) {
    return taxLabel(m_couple, "isCouple", personalNumber, QStringLiteral("bDktL"),
                    QStringLiteral("Psn"));
}

QString ReceiptLookups::genderLabel(const QString& personalNumber) {
    return taxLabel(m_gender, "BoolMahila", personalNumber, QStringLiteral("dlxnf"),
                    QStringLiteral("k'?if"));
}
