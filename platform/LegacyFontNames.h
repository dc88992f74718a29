#pragma once

#include <QString>

// The families of the office's legacy fonts, as windows draw them and as
// workbook cells name them.
namespace LegacyFontNames {

inline QString preeti() {
    return QStringLiteral("Preeti");
}

inline QString fontasy() {
    return QStringLiteral("FONTASY_ HIMALI_ TT");
}

} // namespace LegacyFontNames
