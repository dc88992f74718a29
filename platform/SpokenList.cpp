/*
 * Joins all items but the last with commas, then adds " and " and the last item.
 */
#include "platform/SpokenList.h"

QString spokenList(const QStringList& items) {
    // A single item comes back alone, and an empty list gives empty text through value(0).
    if (items.size() < 2)
        return items.value(0);
    return items.first(items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           items.last();
}
