// SPDX-License-Identifier: GPL-3.0-or-later
#include "image.h"

#include <cstring>

namespace platform {

Image::Image(int width, int height, double ratio)
    : width_(std::max(0, width)), height_(std::max(0, height)), ratio_(ratio)
{
    // A picture without area loses both sizes, so 5 x 0 becomes 0 x 0 and rect() agrees with
    // isNull().
    if (width_ == 0 || height_ == 0)
        width_ = height_ = 0;
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), opaque(clWhite));
}

void Image::fill(Rgb colour)
{
    std::fill(pixels_.begin(), pixels_.end(), opaque(colour));
}

void copyArea(Image &to, const Image &from, Rect area)
{
    // Clipping to both pictures keeps each row copy inside its buffer even when their sizes
    // differ. The two must be different pictures, since memcpy does not allow overlap.
    area = area.intersected(to.rect()).intersected(from.rect());
    if (area.isEmpty())
        return;
    const std::size_t bytes = static_cast<std::size_t>(area.width) * sizeof(std::uint32_t);
    for (int y = area.top; y < area.bottom(); ++y)
        std::memcpy(to.line(y) + area.left, from.line(y) + area.left, bytes);
}

} // namespace platform
