// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"

#include "raster.h"

#include <cmath>
#include <cstring>

namespace platform {

int pointsToPixels(int points)
{
    // 96 pixels and 72 points to the inch: 12 points give 16 pixels, 20 points give 27.
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

TCanvas::TCanvas(Image &target, Typesetter &typesetter) : target_(target), typesetter_(typesetter) {}

TCanvas::~TCanvas() = default;

void TCanvas::setBrushColor(Rgb color)
{
    brushColor_ = color;
    // A caller that wants a coloured shape and then text without a box must set the clear style
    // after the colour, as drawRowMark does.
    brushStyle_ = BrushStyle::Solid;
}

void TCanvas::setFontStyle(bool bold, bool italic)
{
    font_.bold = bold;
    font_.italic = italic;
}

namespace {

raster::Surface surfaceOf(Image &image)
{
    // The surface points at the image's own pixels, so drawing on it changes the image directly;
    // it must not outlive them.
    return {image.bits(), image.width(), image.height(), image.width()};
}

// The rasteriser's ellipse in box (right and bottom edges excluded), as every ellipse is drawn.
void drawEllipse(Image &image, Rect box, int penWidth, Rgb pen, const Rgb *fill)
{
    raster::Surface s = surfaceOf(image);
    raster::ellipse(s, box.left, box.top, box.right() - 1, box.bottom() - 1, penWidth, pen, fill != nullptr,
                    fill ? *fill : 0);
}

} // namespace

int TCanvas::devicePen() const
{
    // Never less than one device pixel, or a thin pen would vanish at a small ratio: width 1 at
    // ratio 0.4 rounds to 0 and is raised to 1.
    return std::max(1, toDevice(penWidth_, ratio()));
}

// Every bit of a pixel with the picture's: white leaves the destination as it is.
static void andLine(std::uint32_t *__restrict dst, const std::uint32_t *__restrict src, int n)
{
    // The top byte is ANDed too; it stays 0xFF as long as both pixels are opaque. The __restrict
    // pointers promise that the rows do not overlap, so a picture must not be drawn onto itself.
    for (int i = 0; i < n; ++i)
        dst[i] &= src[i];
}

void TCanvas::Draw(int x, int y, const Image &picture)
{
    if (target_.isNull() || picture.isNull())
        return;
    // Only the position is scaled. The picture's pixels go over one to one, so it has to be made
    // for the target's ratio beforehand.
    const int dx = toDevice(x, ratio()), dy = toDevice(y, ratio());
    const Rect area = Rect{dx, dy, picture.width(), picture.height()}.intersected(target_.rect());
    if (area.isEmpty())
        return;
    const std::size_t bytes = static_cast<std::size_t>(area.width) * sizeof(std::uint32_t);
    for (int ty = area.top; ty < area.bottom(); ++ty) {
        std::uint32_t *to = target_.line(ty) + area.left;
        // Skips the columns clipped off on the left: a picture 125 wide placed at -10 starts at
        // its column 10 and fills 115 columns from column 0.
        const std::uint32_t *from = picture.line(ty - dy) + (area.left - dx);
        if (copyMode_ == CopyMode::SrcAnd)
            andLine(to, from, area.width);
        else
            std::memcpy(to, from, bytes);
    }
}

// The box of a shape in device pixels: the logical box less its right and bottom edges.
static Rect shapeBox(int x1, int y1, int x2, int y2, double ratio)
{
    // The corners may come in either order. Both edges are scaled, not the width, so adjoining
    // boxes still meet after rounding: at ratio 1.5 the spans 0 to 1 and 1 to 2 become 0 to 2 and
    // 2 to 3.
    const int l = std::min(x1, x2), t = std::min(y1, y2);
    return toDevice(Rect{l, t, std::max(x1, x2) - l, std::max(y1, y2) - t}, ratio);
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight)
{
    const Rect box = shapeBox(x1, y1, x2, y2, ratio());
    if (target_.isNull() || box.isEmpty())
        return;
    raster::Surface s = surfaceOf(target_);
    raster::roundRect(s, box.left, box.top, box.right() - 1, box.bottom() - 1, toDevice(cornerWidth, ratio()),
                      toDevice(cornerHeight, ratio()), devicePen(), penColor_, brushStyle_ == BrushStyle::Solid,
                      brushColor_);
}

// Looks up the ellipse by device size, device pen width and both colours, and rasterises it on a
// miss. Position is not part of the key, since the runs are relative to the box. The brush style
// is not either, so this may be called for solid brushes only. The reference holds until a later
// call drops the entry.
const TCanvas::EllipseRuns &TCanvas::ellipseRuns(Rect box)
{
    const int pen = devicePen();
    for (const auto &e : ellipses_)
        if (e->width == box.width && e->height == box.height && e->penWidth == pen && e->pen == penColor_
            && e->brush == brushColor_)
            return *e;
    // Rasterise once on a background of neither colour, with room for a wide pen around the box,
    // then keep what differs from the background.
    const Rgb background = (penColor_ ^ 0x010101u) == brushColor_ ? penColor_ ^ 0x020202u : penColor_ ^ 0x010101u;
    const int margin = pen;
    Image scratch(box.width + 2 * margin, box.height + 2 * margin, ratio());
    scratch.fill(background);
    const Rgb fill = brushColor_;
    drawEllipse(scratch, {margin, margin, box.width, box.height}, pen, penColor_, &fill);
    auto e = std::make_unique<EllipseRuns>(EllipseRuns{box.width, box.height, pen, penColor_, brushColor_, {}});
    for (int y = 0; y < scratch.height(); ++y) {
        const std::uint32_t *line = scratch.line(y);
        for (int x = 0; x < scratch.width();) {
            // The scratch pixels carry the opaque top byte and the background does not, so it is
            // masked off before comparing.
            if ((line[x] & 0xFFFFFFu) == background) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < scratch.width() && line[end] == line[x])
                ++end;
            // Taking the margin off makes row and column relative to the box's corner; pixels the
            // pen sets outside the box get negative values or ones past its size.
            e->runs.push_back({y - margin, x - margin, end - x, line[x]});
            x = end;
        }
    }
    // At most eight entries are kept, and the one added first goes, however recently it was used.
    // Dropping it before the new one is added keeps the returned reference valid.
    if (ellipses_.size() >= 8)
        ellipses_.erase(ellipses_.begin());
    ellipses_.push_back(std::move(e));
    return *ellipses_.back();
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    const Rect box = shapeBox(x1, y1, x2, y2, ratio());
    if (target_.isNull() || box.isEmpty())
        return;
    const Rgb fill = brushColor_;
    // A clear brush has to leave the inside untouched, which the stored runs cannot do as they
    // include the fill. Large ellipses are drawn directly too, so that no big scratch picture or
    // long run list is kept for them.
    if (!ellipseRuns_ || brushStyle_ != BrushStyle::Solid || box.width > 512 || box.height > 512) {
        drawEllipse(target_, box, devicePen(), penColor_, brushStyle_ == BrushStyle::Solid ? &fill : nullptr);
        return;
    }
    for (const EllipseRuns::Run &run : ellipseRuns(box).runs) {
        const int y = box.top + run.row;
        if (y < 0 || y >= target_.height())
            continue;
        // The runs are written straight into the rows, so each is clipped here: one starting at -3
        // with length 10 fills columns 0 to 6.
        const int left = std::max(0, box.left + run.left);
        const int right = std::min(target_.width(), box.left + run.left + run.length);
        if (left < right)
            std::fill(target_.line(y) + left, target_.line(y) + right, run.pixel);
    }
}

void TCanvas::MoveTo(int x, int y)
{
    penPos_ = {x, y};
}

void TCanvas::LineTo(int x, int y)
{
    const Point to{x, y};
    // A line of no length draws nothing, not even a dot.
    if (!(to == penPos_) && !target_.isNull()) {
        raster::Surface s = surfaceOf(target_);
        raster::line(s, toDevice(penPos_.x, ratio()), toDevice(penPos_.y, ratio()), toDevice(x, ratio()),
                     toDevice(y, ratio()), devicePen(), penColor_);
    }
    // The pen moves even when nothing was drawn, so the next LineTo continues from here. The
    // position is kept in logical pixels, so rounding does not add up along a chain of lines.
    penPos_ = to;
}

void TCanvas::TextOut(int x, int y, std::string_view text)
{
    if (target_.isNull())
        return;
    if (brushStyle_ == BrushStyle::Solid) {
        // Clipped to the target because the fill writes to the rows directly; a box wholly outside
        // becomes empty and the loop does not run.
        const Rect box = toDevice(Rect{x, y, TextWidth(text), TextHeight(text)}, ratio()).intersected(target_.rect());
        for (int ty = box.top; ty < box.bottom(); ++ty)
            std::fill(target_.line(ty) + box.left, target_.line(ty) + box.right(), opaque(brushColor_));
    }
    typesetter_.drawText(target_, {toDevice(x, ratio()), toDevice(y, ratio())}, text, font_,
                         std::max(1, toDevice(font_.pixelSize(), ratio())));
}

int TCanvas::TextWidth(std::string_view text)
{
    // Measured without the device ratio, so the layout stays the same in logical pixels at every
    // ratio.
    return typesetter_.textAdvance(text, font_);
}

int TCanvas::TextHeight(std::string_view)
{
    // The height depends on the font alone, so the text passed in makes no difference.
    return typesetter_.textLineHeight(font_);
}

} // namespace platform
