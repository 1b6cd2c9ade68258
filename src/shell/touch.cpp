// SPDX-License-Identifier: GPL-3.0-or-later
#include "touch.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace shell {

TouchRecogniser::TouchRecogniser(HoldTimer timer, PressHandler press)
    : timer_(std::move(timer)), press_(std::move(press))
{
}

void TouchRecogniser::began(int id, double x, double y)
{
    // The same finger down again means its lift never came: what was on the board is gone, and
    // this finger begins a touch of its own.
    if (std::find(down_.begin(), down_.end(), id) != down_.end())
        down_.clear();
    const bool first = down_.empty();
    down_.push_back(id);
    if (!first) {
        voidPress();
        return;
    }
    touchId_ = id;
    startX_ = x;
    startY_ = y;
    mayPress_ = true;
    timer_.start(holdMs);
}

void TouchRecogniser::moved(int id, double x, double y)
{
    if (mayPress_ && id == touchId_ && std::hypot(x - startX_, y - startY_) > moveThreshold)
        voidPress();
}

void TouchRecogniser::ended(int id, double x, double y)
{
    if (!lift(id) || !mayPress_ || id != touchId_)
        return;
    // The lift may come from further away than the last move reported.
    moved(id, x, y);
    if (!mayPress_)
        return;
    // The state is settled before the press, whose handler may pump and bring the next touch.
    voidPress();
    press_(Press::Left, static_cast<int>(std::floor(startX_)), static_cast<int>(std::floor(startY_)));
}

void TouchRecogniser::cancelled(int id)
{
    if (lift(id))
        voidPress();
}

void TouchRecogniser::cancelled()
{
    down_.clear();
    voidPress();
}

void TouchRecogniser::holdElapsed()
{
    // An expiry that no waiting touch stands for (one reported after a stop) is ignored.
    if (!mayPress_)
        return;
    // The timer has run out by itself: nothing to stop.
    mayPress_ = false;
    press_(Press::Right, static_cast<int>(std::floor(startX_)), static_cast<int>(std::floor(startY_)));
}

void TouchRecogniser::voidPress()
{
    if (!mayPress_)
        return;
    mayPress_ = false;
    timer_.stop();
}

bool TouchRecogniser::lift(int id)
{
    const auto it = std::find(down_.begin(), down_.end(), id);
    if (it == down_.end())
        return false;
    down_.erase(it);
    return true;
}

} // namespace shell
