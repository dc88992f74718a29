#pragma once

#include <QString>
#include <QStringList>

// Desktop programs the windows start.
namespace Programs {

// The first of the programs found on PATH, empty when none is.
QString firstOnPath(const QStringList& candidates);

// The calculator: the setting Programs/Calculator when given, else the first
// usual desktop calculator found on PATH (empty when none).
QString calculator();

} // namespace Programs
