// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The page's own drawing of the board's shapes into a 32-bit pixel buffer: lines, rounded
// rectangles and ellipses, pixel for pixel as the desktop draws them with Qt's painter
// (antialiasing off, flat caps, mitred joins).
//
// All coordinates are device pixels. Everything is clipped to the surface, and any coordinates
// are safe, also far outside it. Colours are 0xRRGGBB and are stored as 0xFFRRGGBB.

#include <cstdint>

namespace raster {

struct Surface {
    std::uint32_t *pixels;
    int width;
    int height;
    int stride; // pixels from one row to the next
};

// A straight line from (x0, y0) towards (x1, y1) with a pen of penWidth pixels: the start point
// is drawn, the end point is not (flat ends). A width below 1 draws nothing.
void line(Surface &surface, int x0, int y0, int x1, int y1, int penWidth, std::uint32_t colour);

// A rectangle with rounded corners whose outline runs along the box's outermost pixels: the box
// is left, top, right, bottom inclusive; the corners are ellipse quarters of cornerW x cornerH.
// A box smaller than one pixel draws nothing; a pen below 1 pixel draws only the fill.
void roundRect(Surface &surface, int left, int top, int right, int bottom, int cornerW, int cornerH,
               int penWidth, std::uint32_t penColour, bool fill, std::uint32_t fillColour);

// The ellipse inscribed in the box (left, top, right, bottom inclusive), as roundRect.
void ellipse(Surface &surface, int left, int top, int right, int bottom, int penWidth,
             std::uint32_t penColour, bool fill, std::uint32_t fillColour);

} // namespace raster
