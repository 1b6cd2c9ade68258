// SPDX-License-Identifier: GPL-3.0-or-later
#include "board.h"

#include <algorithm>
#include <cmath>

namespace countingboard {

std::int32_t halfValue(const Board &board, Half half)
{
    // Wraps like the machine's 32-bit arithmetic instead of overflowing.
    std::uint32_t sum = 0;
    // A negative count works through the unsigned product too: -1 on row 3 adds 2^32 - 10, which
    // reads back as -10.
    for (int r = firstRow; r <= lastRow; ++r)
        sum += static_cast<std::uint32_t>(board[r][half]) * static_cast<std::uint32_t>(rowValue[static_cast<std::size_t>(r)]);
    return static_cast<std::int32_t>(sum);
}

BoardFit fitBoard(int W, int H, double ratio)
{
    BoardFit fit{W, H, ratio};
    // Written as a negation so that a NaN ratio is also returned unchanged, before any division.
    if (W <= 0 || H <= 0 || !(ratio > 0))
        return fit;
    const double scale = std::min({1.0, double(W) / leastBoardWidth, double(H) / leastBoardHeight});
    if (scale < 1.0) {
        // At 420 x 520 and ratio 2 the scale is 0.5: the layout becomes 840 x 1040 at ratio 1,
        // still covering 840 x 1040 device pixels. max() keeps rounding from going under the least
        // board.
        fit.W = std::max(leastBoardWidth, static_cast<int>(std::lround(W / scale)));
        fit.H = std::max(leastBoardHeight, static_cast<int>(std::lround(H / scale)));
        fit.ratio = ratio * W / fit.W;
    }
    const double pixels = double(fit.W) * fit.H * fit.ratio * fit.ratio;
    // Pixels grow with the square of the ratio, hence the root.
    if (pixels > double(maxDevicePixels))
        fit.ratio *= std::sqrt(double(maxDevicePixels) / pixels) * 0.999;
    return fit;
}

int toLayout(int v, int layoutSize, int surfaceSize)
{
    // The early return also avoids dividing by zero.
    if (layoutSize == surfaceSize || surfaceSize <= 0)
        return v;
    // The layout point under the centre of the surface's pixel.
    return static_cast<int>(std::floor((v + 0.5) * layoutSize / surfaceSize));
}

} // namespace countingboard
