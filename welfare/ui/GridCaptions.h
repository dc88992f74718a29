#pragma once

class FlexGrid;

namespace GridCaptions {

// Widens every shown column whose heading (row 0) does not fit its width, so
// that each caption reads whole in whatever font draws it; hidden columns
// stay hidden.
void fitWidths(FlexGrid* grid);

} // namespace GridCaptions
