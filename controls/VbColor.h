#pragma once

#include <QColor>
#include <QPalette>

// Colours in the window layouts are written as &H00BBGGRR (blue in the high byte);
// &H800000nn names the desktop's system colour with index nn, which we take from
// the palette role that plays the same part.
QColor vbColor(quint32 value, const QPalette& palette);
QColor vbColor(quint32 value);
