// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's own rasteriser: lines, rounded rectangles and ellipses drawn into a 32-bit pixel
// buffer. Both editions draw every shape of the board through it (the canvas), so the desktop
// and the page show the same pixels. Its rules:
//  - no antialiasing: a pixel takes the pen's colour, the fill's colour, or keeps its own;
//  - areas (a fill, and the band a pen wider than 1 pixel covers) take the pixels whose centres
//    lie inside them; a 1-pixel pen steps from pixel to pixel along its path;
//  - a pen is centred on the outline; lines have flat ends (nothing beyond the end points) and
//    the corners of wide outlines are mitred;
//  - the pictures are those of Qt's raster painter with these settings, pixel for pixel, which
//    keeps the desktop's board as it always was; the pictures in tests/raster hold it to that.
//
// All coordinates are device pixels. Everything is clipped to the surface: nothing is written
// outside its width x height pixels (a longer stride's spare pixels stay as they are), and any
// coordinates and pen widths are safe, also far outside it. Colours are 0xRRGGBB and are stored
// as 0xFFRRGGBB.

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
// is left, top, right, bottom inclusive; the corners are ellipse quarters of cornerW x cornerH,
// at most the box's own size, and square when either is 0 or less. A box smaller than one pixel
// draws nothing; a pen below 1 pixel draws only the fill.
void roundRect(Surface &surface, int left, int top, int right, int bottom, int cornerW, int cornerH,
               int penWidth, std::uint32_t penColour, bool fill, std::uint32_t fillColour);

// The ellipse inscribed in the box (left, top, right, bottom inclusive), as roundRect.
void ellipse(Surface &surface, int left, int top, int right, int bottom, int penWidth,
             std::uint32_t penColour, bool fill, std::uint32_t fillColour);

} // namespace raster
