#pragma once

#include <QPixmap>

class FlexGrid;
class QLabel;
class QWidget;

// The two pictures of the ticked lists: a ticked box and an empty box, drawn
// by the style, each the same picture object every time so that a cell's
// picture tells which one it shows.
namespace TickMarks {

const QPixmap& ticked();
const QPixmap& unticked();
bool isTicked(const QPixmap& picture);

// A small picture box showing one of them.
QLabel* pictureBox(QWidget* parent, const char* name, const QPixmap& picture);

} // namespace TickMarks
