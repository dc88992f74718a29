#pragma once

#include <array>

class Db;

// The one row of income-tax slabs, for a single person and for a couple.
// Readers take its columns by name; the order below is still the table's own,
// since the table is created in it.
namespace TaxSettingTable {

inline constexpr int ColumnCount = 22;

struct Column {
    const char* name;
    double defaultValue;
};

inline constexpr std::array<Column, ColumnCount> Columns{{
    {"SingleLevel1Amount", 350000},    {"SingleLevel2Amount", 350000},
    {"SingleLevel3Amount", 450000},    {"SingleLevel4Amount", 650000},
    {"SingleLevel2AmountTo", 450000},  {"SingleLevel3AmountTo", 650000},
    {"SingleLevel4AmountTo", 2000000}, {"SingleLevel1Percentage", 1},
    {"SingleLevel2Percentage", 10},    {"SingleLevel3Percentage", 20},
    {"SingleLevel4Percentage", 30},    {"MarriedLevel1Amt", 400000},
    {"DoubleLevel2Amount", 400000},    {"DoubleLevel3Amount", 500000},
    {"DoubleLevel4Amount", 700000},    {"DoubleLevel2AmountTo", 500000},
    {"DoubleLevel3AmountTo", 700000},  {"DoubleLevel4AmountTo", 2000000},
    {"MarriedLevel1Percentage", 1},    {"MarriedLevel2Percentage", 10},
    {"MarriedLevel3Percentage", 20},   {"MarriedLevel4Percentage", 30},
}};

// Creates the table with its default row, both or neither. Throws DbError when
// the table exists already or cannot be made; never adds a second row.
void create(Db& db);
// Creates it as above when it is missing; returns whether it did. A table
// that exists is left as it is, even without a row. Throws DbError.
bool ensure(Db& db);

} // namespace TaxSettingTable
