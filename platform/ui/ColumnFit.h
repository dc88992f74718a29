#pragma once

#include <QList>

class FlexGrid;

// Widening a grid's columns to what they show. Only ever wider: a shown
// column that already fits keeps its width, and a hidden one (width 0) stays
// hidden.
namespace ColumnFit {

enum class Texts {
    Captions, // the heading of row 0, in the font that draws it
    AllRows   // the heading and every row's text in the grid's font
};

// Widens each of `columns` (every column when none is given) that cuts its
// texts, so that they read whole; a heading of the top header also gets the
// room its style asks for.
void widen(FlexGrid* grid, Texts texts = Texts::Captions, const QList<int>& columns = {});

} // namespace ColumnFit
