#pragma once

#include <QString>
#include <optional>

class Db;

namespace Ration {

// The message that explains the ration of an employee gone on deputation:
// the station and its daily rate, e.g. "Staff is in Deputation(Kaj) at
// KALIKOT[RATION SCALE: RS.150].". Nothing when the stored deputation state
// (a Null one reads as 0 here) is not 1: the detail view explains it then.
// Throws DbError when the personal number is no number.
std::optional<QString> deputationMessage(Db& db, const QString& personalNumber);

} // namespace Ration
