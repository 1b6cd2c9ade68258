// SPDX-License-Identifier: GPL-3.0-or-later
#include "text.h"

#include <emscripten.h>

// The JavaScript side of these is web/js/text.js.

EM_JS(void, ranvel_measure_text, (const char *text, int length, const char *family, int px, int bold, int italic,
                                  int *out),
      { RanvelPage.measureText(UTF8ToString(text, length), UTF8ToString(family), px, bold !== 0, italic !== 0, out); });
// The script receives pixels as a plain number, an address in the program's memory, and color as a
// signed 32-bit value: opaque black, 0xFF000000, arrives as -16777216.
EM_JS(void, ranvel_draw_text, (std::uint32_t *pixels, int width, int height, int stride, int x, int y,
                               const char *text, int length, const char *family, int px, int bold, int italic,
                               std::uint32_t color),
      {
          RanvelPage.drawText(pixels, width, height, stride, x, y, UTF8ToString(text, length),
                              UTF8ToString(family), px, bold !== 0, italic !== 0, color);
      });

namespace web {

TextExtent measureText(std::string_view utf8, const Font &font)
{
    // Filled by the script before the call returns, width first and then height, so a local array
    // is enough.
    int out[2] = {0, 0};
    // The length goes along because a string_view need not end in a zero byte; family is a
    // std::string, so c_str() ends it.
    ranvel_measure_text(utf8.data(), static_cast<int>(utf8.size()), font.family.c_str(), font.pixelSize,
                        font.bold ? 1 : 0, font.italic ? 1 : 0, out);
    return {out[0], out[1]};
}

void drawText(PixelView target, int x, int y, std::string_view utf8, const Font &font, std::uint32_t color)
{
    // Empty text draws nothing, so the script isn't called; measureText has no such shortcut,
    // because the typesetter measures "" to get a font's line height.
    if (!target.pixels || utf8.empty())
        return;
    ranvel_draw_text(target.pixels, target.width, target.height, target.stride, x, y, utf8.data(),
                     static_cast<int>(utf8.size()), font.family.c_str(), font.pixelSize, font.bold ? 1 : 0,
                     font.italic ? 1 : 0, color);
}

} // namespace web
