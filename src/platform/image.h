// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures as the program keeps them: 32-bit pixels of its own, in device pixels, with the ratio of
// device pixels to the logical pixels that the board's layout is measured in. Plain C++, so that
// every platform can draw into them and show them.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform {

// A colour as 0xRRGGBB; a pixel holds it as 0xFFRRGGBB.
using Rgb = std::uint32_t;

inline constexpr Rgb clBlack = 0x000000;
inline constexpr Rgb clWhite = 0xFFFFFF;
inline constexpr Rgb clNavy = 0x000080;
inline constexpr Rgb clWindowText = 0x000000;
inline constexpr Rgb clBtnFace = 0xF0F0F0;

constexpr std::uint32_t opaque(Rgb colour) { return 0xFF000000u | colour; }

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point &) const = default;
};

// The pixels from (left, top) on, width across and height down; empty when either is 0 or less.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width; } // one past the last column
    int bottom() const { return top + height; } // one past the last row
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const Rect &) const = default;

    // The smallest rectangle holding both; an empty one adds nothing.
    Rect united(const Rect &o) const
    {
        if (isEmpty())
            return o;
        if (o.isEmpty())
            return *this;
        const int l = std::min(left, o.left), t = std::min(top, o.top);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    Rect intersected(const Rect &o) const
    {
        const int l = std::max(left, o.left), t = std::max(top, o.top);
        const int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        return r > l && b > t ? Rect{l, t, r - l, b - t} : Rect{};
    }
};

// Logical pixels to device pixels at a ratio, to the nearest pixel; exact at ratio 1.
inline int toDevice(int v, double ratio)
{
    return ratio == 1.0 ? v : static_cast<int>(std::floor(v * ratio + 0.5));
}
inline Rect toDevice(const Rect &r, double ratio)
{
    const int l = toDevice(r.left, ratio), t = toDevice(r.top, ratio);
    return {l, t, toDevice(r.right(), ratio) - l, toDevice(r.bottom(), ratio) - t};
}
// The logical rectangle that covers a device rectangle.
inline Rect toLogical(const Rect &r, double ratio)
{
    if (ratio == 1.0)
        return r;
    const int l = static_cast<int>(std::floor(r.left / ratio)), t = static_cast<int>(std::floor(r.top / ratio));
    return {l, t, static_cast<int>(std::ceil(r.right() / ratio)) - l, static_cast<int>(std::ceil(r.bottom() / ratio)) - t};
}

// A 32-bit picture, width x height device pixels, rows one after the other without padding.
class Image {
public:
    Image() = default;
    // White, like a new bitmap.
    Image(int width, int height, double ratio = 1.0);

    int width() const { return width_; }
    int height() const { return height_; }
    double ratio() const { return ratio_; }
    bool isNull() const { return pixels_.empty(); }
    Rect rect() const { return {0, 0, width_, height_}; }

    std::uint32_t *line(int y) { return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_); }
    const std::uint32_t *line(int y) const
    {
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    std::uint32_t *bits() { return pixels_.data(); }
    const std::uint32_t *bits() const { return pixels_.data(); }
    // The colour at (x, y), without the opaque top byte.
    Rgb pixel(int x, int y) const { return line(y)[x] & 0xFFFFFFu; }

    void fill(Rgb colour);
    bool operator==(const Image &) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    double ratio_ = 1.0;
    std::vector<std::uint32_t> pixels_;
};

// Copies the pixels of area (device pixels, clipped to both pictures) from one picture to the same
// place in another.
void copyArea(Image &to, const Image &from, Rect area);

} // namespace platform
