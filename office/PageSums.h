#pragma once

#include "platform/Outcome.h"

#include <QString>
#include <QStringList>
#include <optional>

class Db;

// The row counts after which a printed list writes a page subtotal
// (tbl_PageSumNumber), one set per list key.
namespace PageSums {

inline const QString Salary = QStringLiteral("SALARY");
inline const QString Pf = QStringLiteral("PF");
inline const QString NaLaKosh = QStringLiteral("NALAKOSH");

// The counts of one key as stored (Null as empty text), in the table's order.
QStringList list(Db& d, const QString& key);

// The numbers of one key read as numbers, in ascending order, for the
// exports that close a page before each of them.
QList<double> pageNumbers(Db& db, const QString& key);

// Asked for an update or delete before a count of that list is picked.
QString noPickMessage();

// The typed count must be a whole row number of 1 or more, or InputRefused is
// thrown; a count saved twice is stored twice. The delete uses the typed text
// only to see that the box is not empty.
Outcome save(Db& d, const QString& key, const QString& typed);
// Act on the rows of `key` holding the picked count.
Outcome update(Db& d, const QString& key, std::optional<qint16> picked, const QString& typed);
Outcome remove(Db& d, const QString& key, std::optional<qint16> picked, const QString& typed);

} // namespace PageSums
