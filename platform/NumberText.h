#pragma once

#include <QString>

// The plain text of a number as the old runtime wrote it: up to 15 significant
// digits, no trailing zeros, no grouping ("1250", "0.5", "-3.25", "1E+15").
QString NumberText(double value);
