#pragma once

#include <QString>
#include <array>

// The twelve months of the Bikram Sambat year as every month list of the
// program holds them: the number stored in the month columns, the
// legacy-font name, the English name and the month's length in the one year
// the program has always known without the calendar (2076).
struct MonthEntry {
    const char* number;
    const char* nepName;
    const char* engName;
    int days2076;
};
const std::array<MonthEntry, 12>& MonthTable();

// The English name of the month a month list shows by its legacy-font name;
// empty for a text that names no month.
QString MonthEngName(const QString& nepName);
