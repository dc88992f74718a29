#include "controls/VbColor.h"

#include <array>

namespace {

struct SystemColour {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Indexed as the desktop's system colours: scroll bar, desktop, active caption,
// inactive caption, menu, window, window frame, menu text, window text, caption
// text, active border, inactive border, application workspace, highlight,
// highlight text, button face, button shadow, grey text, button text, inactive
// caption text, button highlight, 3-D dark shadow, 3-D light, tooltip text,
// tooltip background, (unused), hot-tracking, the two caption gradients, menu
// highlight, menu bar.
constexpr std::array<SystemColour, 31> systemColours{{
    {QPalette::Active, QPalette::Button},
    {QPalette::Active, QPalette::Dark},
    {QPalette::Active, QPalette::Highlight},
    {QPalette::Inactive, QPalette::Highlight},
    {QPalette::Active, QPalette::Window},
    {QPalette::Active, QPalette::Base},
    {QPalette::Active, QPalette::Shadow},
    {QPalette::Active, QPalette::WindowText},
    {QPalette::Active, QPalette::Text},
    {QPalette::Active, QPalette::HighlightedText},
    {QPalette::Active, QPalette::Button},
    {QPalette::Inactive, QPalette::Button},
    {QPalette::Active, QPalette::Dark},
    {QPalette::Active, QPalette::Highlight},
    {QPalette::Active, QPalette::HighlightedText},
    {QPalette::Active, QPalette::Button},
    {QPalette::Active, QPalette::Dark},
    {QPalette::Disabled, QPalette::Text},
    {QPalette::Active, QPalette::ButtonText},
    {QPalette::Inactive, QPalette::HighlightedText},
    {QPalette::Active, QPalette::Light},
    {QPalette::Active, QPalette::Shadow},
    {QPalette::Active, QPalette::Midlight},
    {QPalette::Active, QPalette::ToolTipText},
    {QPalette::Active, QPalette::ToolTipBase},
    {QPalette::Active, QPalette::Button},
    {QPalette::Active, QPalette::Link},
    {QPalette::Active, QPalette::Highlight},
    {QPalette::Inactive, QPalette::Highlight},
    {QPalette::Active, QPalette::Highlight},
    {QPalette::Active, QPalette::Window},
}};

} // namespace

QColor vbColor(quint32 value, const QPalette& palette) {
    if ((value & 0xFF000000u) == 0x80000000u) {
        const quint32 index = value & 0x00FFFFFFu;
        // The desktop answers an unknown index with black.
        if (index >= systemColours.size())
            return QColor(0, 0, 0);
        const SystemColour& c = systemColours[index];
        return palette.color(c.group, c.role);
    }
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QColor vbColor(quint32 value) {
    return vbColor(value, QPalette());
}
