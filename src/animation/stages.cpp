// SPDX-License-Identifier: GPL-3.0-or-later
#include "stages.h"

#include <cmath>

namespace animation {

namespace {
// Held in extended precision, like every product and sum below.
const long double sevenThirds = 7.0L / 3.0L;
const long double twoPointEight = 2.8L;

int roundToInt(long double v)
{
    // llrintl follows the current rounding mode, by default ties to even: 2.5 gives 2, 3.5 gives
    // 4.
    return static_cast<int>(std::llrintl(v));
}
} // namespace

// Both steps divide by frames, so it must not be 0; each quotient is narrowed to double before
// at() scales it.
ComputedStage::ComputedStage(Point start, Point target, int frames)
    : start_(start),
      stepX_(static_cast<double>(static_cast<long double>(target.x - start.x) / frames)),
      stepY_(static_cast<double>(static_cast<long double>(target.y - start.y) / frames)),
      frames_(frames)
{
}

// Works from the start point each time, so frames can be asked for in any order and rounded
// positions never feed into later ones.
Point ComputedStage::at(int frame) const
{
    const long double f = frame;
    return {roundToInt(static_cast<long double>(start_.x) + f * static_cast<long double>(stepX_)),
            roundToInt(static_cast<long double>(start_.y) + f * static_cast<long double>(stepY_))};
}

int slideLeftX(int xs, int frame)
{
    // From xs = 100, frame 1 gives 97.67, so 98; frame 30 gives 30.
    return roundToInt(static_cast<long double>(xs) - static_cast<long double>(frame) * sevenThirds);
}

int slideRightX(int xs, int frame)
{
    // From xs = 100, frame 1 gives 102.8, so 103; frame 25 gives 170.
    return roundToInt(static_cast<long double>(xs) + static_cast<long double>(frame) * twoPointEight);
}

} // namespace animation
