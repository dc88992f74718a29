#pragma once

#include <QString>

// The desktop programs the windows start: the setting when given, else the
// first usual program found on PATH (empty text when none is).
namespace Programs {

QString calculator();
QString characterMap();

// Starts the calculator, without a shell; false when none was found or it
// could not start.
bool startCalculator();

} // namespace Programs
