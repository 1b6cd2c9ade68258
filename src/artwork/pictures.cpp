// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

#include "artwork.h"

namespace artwork {

namespace {

platform::Rgb rgb(const Rgb &c)
{
    // Packs the channels as 0xRRGGBB. Since byte() rounds and clamps each to 0..255, none can
    // spill into its neighbour: {255, 127.6, -3} gives 0xFF8000.
    return platform::Rgb{byte(c.r)} << 16 | platform::Rgb{byte(c.g)} << 8 | byte(c.b);
}

platform::Image fromIndices(int size, double ratio, const std::vector<int> &index, const std::vector<platform::Rgb> &palette)
{
    platform::Image picture(size, size, ratio);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            picture.line(y)[x] = platform::opaque(palette[std::size_t(index[std::size_t(y * size + x)])]);
    return picture;
}

} // namespace

platform::Image woodPicture(double ratio)
{
    // The size must match what makeWood uses for this ratio, because fromIndices reads size * size
    // entries unchecked.
    return fromIndices(woodTileSize(ratio), ratio, makeWood(ratio),
                       std::vector<platform::Rgb>(kWoodColours.begin(), kWoodColours.end()));
}

platform::Image counterPicture(double ratio)
{
    const int size = platform::toDevice(60, ratio);
    // White comes first: makeCounter gives 0 outside the disc and 1..43 on it, so brass step k has
    // to sit at entry k + 1.
    std::vector<platform::Rgb> palette{platform::clWhite};
    for (const Rgb &step : brassSteps())
        palette.push_back(rgb(step));
    return fromIndices(size, ratio, makeCounter(size), palette);
}

} // namespace artwork
