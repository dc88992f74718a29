#pragma once

#include <QRect>

// Sizes and positions in the windows' layouts are given in twips (1/1440 inch);
// at Qt's logical 96 dpi that is 15 twips to the pixel.
namespace Twips {

constexpr int perPixel = 15;

constexpr int toPixels(int twips) {
    return (twips + perPixel / 2) / perPixel;
}
constexpr int fromPixels(int pixels) {
    return pixels * perPixel;
}

// A rectangle given as left, top, width and height in twips.
inline QRect rect(int left, int top, int width, int height) {
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

} // namespace Twips
