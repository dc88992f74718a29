#pragma once

#include <QString>

// Puts the legacy fonts in the user's font folder at login: the old HIMALI files
// go, FONTASY.TTF and preeti.ttf come from the data folder when missing.
namespace FontInstall {

// The legacy font files an office keeps in its data folder.
inline constexpr const char* PreetiFile = "preeti.ttf";
inline constexpr const char* FontasyFile = "FONTASY.TTF";

// The user's font folder (~/.local/share/fonts).
QString userFontsDir();

struct Result {
    bool preetiCopied = false; // only then is the installation announced
};
Result run(const QString& dataDir, const QString& fontsDir);

} // namespace FontInstall
