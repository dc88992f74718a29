/*
 * Finds the first grid row below the captions whose cell begins with the typed text.
 */
#include "platform/GridSearch.h"

#include "platform/LegacyText.h"

namespace GridSearch {

int findPrefix(int rowCount, const std::function<QString(int row)>& cell, const QString& typed) {
    const qsizetype n = typed.size();
    const QString wanted = Trim(typed);
    // Row 0 holds the captions, so the search starts at 1.
    for (int r = 1; r < rowCount; ++r)
        if (cell(r).left(n).compare(wanted, Qt::CaseInsensitive) == 0)
            return r;
    return -1;
}

} // namespace GridSearch
