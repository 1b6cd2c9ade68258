// SPDX-License-Identifier: GPL-3.0-or-later
// Text on the page: the browser's fonts, drawn straight on a picture's pixels.

#include "text.h"

#include <optional>

namespace web {

namespace {

class BrowserTypesetter final : public platform::Typesetter {
public:
    void drawText(platform::Image &target, platform::Point at, std::string_view text, const platform::Font &font,
                  int pixelSize) override
    {
        web::drawText({target.bits(), target.width(), target.height(), target.width()}, at.x, at.y, text,
                      webFont(font, pixelSize), platform::opaque(font.color));
    }

    int textAdvance(std::string_view text, const platform::Font &font) override
    {
        return measureText(text, webFont(font, font.pixelSize())).width;
    }

    int textLineHeight(const platform::Font &font) override
    {
        // The same font is asked again and again (a column of letters, then of values).
        if (!lineHeightFont_ || *lineHeightFont_ != font) {
            lineHeightFont_ = font;
            lineHeight_ = measureText("", webFont(font, font.pixelSize())).height;
        }
        return lineHeight_;
    }

private:
    static Font webFont(const platform::Font &font, int pixelSize)
    {
        return {font.name, pixelSize, font.bold, font.italic};
    }

    std::optional<platform::Font> lineHeightFont_;
    int lineHeight_ = 0;
};

} // namespace

platform::Typesetter &browserTypesetter()
{
    static BrowserTypesetter typesetter;
    return typesetter;
}

} // namespace web
