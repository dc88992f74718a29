#include "platform/ui/ColumnFit.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>

namespace ColumnFit {

namespace {

void widenColumn(FlexGrid* grid, int c, Texts texts) {
    int width = grid->colWidth(c);
    if (width == 0)
        return;
    if (width < 0)
        width = FlexGrid::defaultColWidth;
    int pixels = QFontMetrics(grid->cellFont(0, c)).horizontalAdvance(grid->textMatrix(0, c));
    if (texts == Texts::AllRows) {
        const QFontMetrics metrics(grid->font());
        for (int r = 1; r < grid->rows(); ++r)
            pixels = std::max(pixels, metrics.horizontalAdvance(grid->textMatrix(r, c)));
    }
    pixels += 12;
    if (c >= grid->fixedCols())
        pixels = std::max(pixels,
                          grid->view()->horizontalHeader()->sectionSizeHint(c - grid->fixedCols()));
    const int needed = Twips::fromPixels(pixels);
    if (needed > width)
        grid->setColWidth(c, needed);
}

} // namespace

void widen(FlexGrid* grid, Texts texts, const QList<int>& columns) {
    if (columns.isEmpty()) {
        for (int c = 0; c < grid->cols(); ++c)
            widenColumn(grid, c, texts);
        return;
    }
    for (int c : columns)
        if (c < grid->cols())
            widenColumn(grid, c, texts);
}

} // namespace ColumnFit
