/*
 * Keeps the twelve month rows in one static array, built on first use, and finds a month's English
 * name by searching those rows in order for an exact match of the legacy-font name.
 */
#include "platform/MonthTable.h"

const std::array<MonthEntry, 12>& MonthTable() {
    static const std::array<MonthEntry, 12> table = {{
        {"01", "a}zfv", "Baisakh", 31},
        {"02", "h]&", "Jeth", 32},
        {"03", "c;f/", "Ashar", 31},
        {"04", ";fpg", "Sawan", 32},
        {"05", "ebf}", "Bhadra", 31},
        {"06", "c;f]h", "Asoj", 30},
        {"07", "sflQs", "Kattik", 30},
        {"08", "d+l;/", "Mangshir", 30},
        {"09", "k';", "Paush", 29},
        {"10", "df#", "Magh", 29},
        {"11", "kmfNu'g", "Phalgun", 30},
        {"12", "r}t", "Chaitra", 30},
    }};
    return table;
}

QString MonthEngName(const QString& nepName) {
    // The comparison is exact and case-sensitive; the first matching row wins, and a text matching
    // no row gives an empty QString.
    for (const MonthEntry& m : MonthTable())
        if (nepName == QLatin1String(m.nepName))
            return QLatin1String(m.engName);
    return QString();
}
