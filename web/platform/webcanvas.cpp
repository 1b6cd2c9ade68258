// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas on the page: the shapes through our own rasteriser, which draws them pixel for pixel
// as the desktop's painter does, and the text through the browser's fonts, all straight on the
// picture's pixels.

#include "platform/canvas.h"
#include "raster.h"
#include "text.h"

#include <optional>

namespace platform {

namespace {

class WebCanvas final : public TCanvas {
public:
    explicit WebCanvas(Image &target) : TCanvas(target) {}

protected:
    void drawLine(Point from, Point to, int penWidth, Rgb colour) override
    {
        raster::Surface s = surface();
        raster::line(s, from.x, from.y, to.x, to.y, penWidth, colour);
    }

    void drawRoundRect(Rect box, int cornerWidth, int cornerHeight, int penWidth, Rgb pen, const Rgb *fill) override
    {
        raster::Surface s = surface();
        raster::roundRect(s, box.left, box.top, box.right() - 1, box.bottom() - 1, cornerWidth, cornerHeight, penWidth,
                          pen, fill != nullptr, fill ? *fill : 0);
    }

    void drawEllipse(Rect box, int penWidth, Rgb pen, const Rgb *fill) override
    {
        raster::Surface s = surface();
        raster::ellipse(s, box.left, box.top, box.right() - 1, box.bottom() - 1, penWidth, pen, fill != nullptr,
                        fill ? *fill : 0);
    }

    void drawText(Point at, std::string_view text, const Font &font, int pixelSize) override
    {
        Image &target = image();
        web::drawText({target.bits(), target.width(), target.height(), target.width()}, at.x, at.y, text,
                      webFont(font, pixelSize), opaque(clWindowText));
    }

    int textAdvance(std::string_view text, const Font &font) override
    {
        return web::measureText(text, webFont(font, font.pixelSize())).width;
    }

    int textLineHeight(const Font &font) override
    {
        // The same font is asked again and again (a column of letters, then of values).
        if (!lineHeightFont_ || *lineHeightFont_ != font) {
            lineHeightFont_ = font;
            lineHeight_ = web::measureText("", webFont(font, font.pixelSize())).height;
        }
        return lineHeight_;
    }

private:
    raster::Surface surface()
    {
        Image &target = image();
        return {target.bits(), target.width(), target.height(), target.width()};
    }

    static web::Font webFont(const Font &font, int pixelSize)
    {
        return {font.name, pixelSize, font.bold, font.italic};
    }

    std::optional<Font> lineHeightFont_;
    int lineHeight_ = 0;
};

} // namespace

std::unique_ptr<TCanvas> makeCanvas(Image &target)
{
    return std::make_unique<WebCanvas>(target);
}

} // namespace platform
