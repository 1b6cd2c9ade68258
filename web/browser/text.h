// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text through the browser's fonts: measured, and drawn into a buffer of the program's own,
// blended by the glyphs' coverage. Sizes and positions are pixels of whatever the text is
// measured for or drawn into.

#include "page.h"
#include "platform/typesetter.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace web {

// A font asked for by name; where the browser has no such font it falls back to DejaVu Sans,
// then to its own sans-serif.
struct Font {
    std::string family = "Verdana";
    int pixelSize = 16;
    bool bold = false;
    bool italic = false;
};

struct TextExtent {
    int width = 0;    // advance of the whole text
    int height = 0;   // the font's ascent plus descent, each rounded up to whole pixels
};

TextExtent measureText(std::string_view utf8, const Font &font);

// Draws the text with the top left of its cell at (x, y) into target: each pixel becomes colour
// over what is there, with the glyph coverage as the alpha. Pixels outside target are left out.
void drawText(PixelView target, int x, int y, std::string_view utf8, const Font &font,
              std::uint32_t color = 0xFF000000u);

// The page's typesetter for the canvas: the functions above.
platform::Typesetter &browserTypesetter();

} // namespace web
