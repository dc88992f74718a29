#pragma once

#include <QString>

// Puts the legacy fonts in the user's font folder at login: the old HIMALI files
// go, FONTASY.TTF and preeti.ttf come from the data folder when missing.
namespace FontInstall {

// The user's font folder (~/.local/share/fonts).
QString userFontsDir();

struct Result {
    bool preetiCopied = false; // only then is the installation announced
};
Result run(const QString& dataDir, const QString& fontsDir);

} // namespace FontInstall
