#include "welfare/ui/GridCaptions.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QFontMetrics>

namespace GridCaptions {

void fitWidths(FlexGrid* grid) {
    for (int c = 0; c < grid->cols(); ++c) {
        int width = grid->colWidth(c);
        if (width == 0)
            continue;
        if (width < 0)
            width = FlexGrid::defaultColWidth;
        const QFontMetrics metrics(grid->cellFont(0, c));
        const int needed =
            Twips::fromPixels(metrics.horizontalAdvance(grid->textMatrix(0, c)) + 12);
        if (needed > width)
            grid->setColWidth(c, needed);
    }
}

} // namespace GridCaptions
