#pragma once

#include "store/TaxSettingTable.h"

#include <QString>
#include <array>
#include <optional>

class Db;

// The tax-slab settings form's stored row: its 22 boxes, each named after its
// column with "txt" in front, in the table's order.
namespace TaxSettings {

using Texts = std::array<QString, TaxSettingTable::ColumnCount>;
using Values = std::array<double, TaxSettingTable::ColumnCount>;

// What the boxes show: each column of the stored row by its name (Null as an
// empty box); the defaults while there is no row or no table yet.
Texts load(Db& db);
// The number typed into a column's box: an amount or a percent. An empty box
// is refused as other text that is no number is: throws InputRefused naming
// the box ("the couple's second slab percent").
double typedValue(int column, const QString& typed);
// The first limit of a half that runs backwards, in the slabs' order (the
// first slab's upper limit, then each slab's lower and upper limit): the
// column to name and the refusal. Nothing when both halves run upwards.
struct OrderRefusal {
    int column;
    QString message;
};
std::optional<OrderRefusal> orderRefusal(const Values& values);
// Replaces the row by the values, all or nothing; a missing table is made
// first. Throws DbError.
void save(Db& db, const Values& values);

QString savedMessage(); // "Tax Setting Updated Successfully"

} // namespace TaxSettings
