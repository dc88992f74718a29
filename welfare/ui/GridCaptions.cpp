/*
 * Widens grid columns until their row-0 captions fit, measuring each caption in its own cell's
 * font. Widths are compared in twips, the unit the grid keeps column widths in.
 */
#include "welfare/ui/GridCaptions.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>

namespace GridCaptions {

void fitWidths(FlexGrid* grid) {
    for (int c = 0; c < grid->cols(); ++c) {
        int width = grid->colWidth(c);
        // A zero width keeps the column hidden, so it is never widened.
        if (width == 0)
            continue;
        // A negative width is compared as the grid's default width.
        if (width < 0)
            width = FlexGrid::defaultColWidth;
        const QFontMetrics metrics(grid->cellFont(0, c));
        // Adds 12 pixels of room to the text's advance: a caption 88 pixels wide asks for 100.
        int pixels = metrics.horizontalAdvance(grid->textMatrix(0, c)) + 12;
        // A heading of the top header also gets the room its style asks for.
        if (c >= grid->fixedCols())
            pixels = std::max(
                pixels, grid->view()->horizontalHeader()->sectionSizeHint(c - grid->fixedCols()));
        // The pixel need is converted to twips before it is compared with the stored width, so a
        // column is only ever widened, never narrowed.
        const int needed = Twips::fromPixels(pixels);
        if (needed > width)
            grid->setColWidth(c, needed);
    }
}

} // namespace GridCaptions
