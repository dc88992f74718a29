#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

// The keys and values of a settings file's text, read as the settings library
// (QSettings, IniFormat) reads a file it wrote or one written by hand:
// "[Section]" lines, "key=value" lines under them ("Section/key"), values
// quoted and escaped, a value with a comma outside quotes a list, lines and
// line ends after ";" comments, a line it cannot read passed over. Read from
// the bytes given, so that no file is reached by its name.
namespace SettingsText {

QHash<QString, QVariant> read(const QByteArray& text);

} // namespace SettingsText
