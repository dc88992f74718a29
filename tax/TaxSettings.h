#pragma once

#include "store/TaxSettingTable.h"

#include <QString>
#include <array>

class Db;

// The tax-slab settings form's stored row: its 22 boxes, each named after its
// column with "txt" in front, in the table's order.
namespace TaxSettings {

using Texts = std::array<QString, TaxSettingTable::ColumnCount>;

// What the boxes show: each column of the stored row by its name (Null as an
// empty box); the defaults while there is no row or no table yet.
Texts load(Db& db);
// Replaces the row by the boxes' numbers (the leading number of each text, 0
// for none), all or nothing; a missing table is made first. Throws DbError.
void save(Db& db, const Texts& boxes);

QString savedMessage(); // "Tax Setting Updated Successfully"

} // namespace TaxSettings
