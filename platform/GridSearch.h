#pragma once

#include <QString>
#include <functional>

namespace GridSearch {

// The grids' search: the first row from 1 whose cell, cut to the length of the
// text as typed, equals the text trimmed of blanks, letter case not counting
// (so a typed text with trailing blanks never matches). -1 when none does.
int findPrefix(int rowCount, const std::function<QString(int row)>& cell, const QString& typed);

} // namespace GridSearch
