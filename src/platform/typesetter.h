// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text is the one thing every edition draws with its own means (the desktop's fonts, the
// browser's): a canvas measures and draws its text through a typesetter.

#include "image.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace platform {

// Font sizes in points become pixel heights at 96 dots per inch (20 pt = 27 px, 12 pt = 16 px).
int pointsToPixels(int points);

struct Font {
    std::string name = "Verdana";
    bool bold = false;
    bool italic = false;
    int points = 8;
    // The colour the text is drawn in.
    Rgb color = clWindowText;

    int pixelSize() const { return std::max(1, pointsToPixels(points)); }
    bool operator==(const Font &) const = default;
};

class Typesetter {
public:
    virtual ~Typesetter() = default;

    // Draws UTF-8 text in the font's colour with the top left of its cell at a device point of
    // target, at a device pixel size, over what is there.
    virtual void drawText(Image &target, Point at, std::string_view text, const Font &font, int pixelSize) = 0;
    // Logical metrics of the font at its own pixel size.
    virtual int textAdvance(std::string_view text, const Font &font) = 0;
    virtual int textLineHeight(const Font &font) = 0;
};

} // namespace platform
