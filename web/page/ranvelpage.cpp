// SPDX-License-Identifier: GPL-3.0-or-later
#include "ranvelpage.h"

#include "browser/text.h"

#include <algorithm>
#include <cmath>
#include <string>

using animation::Button;

namespace {

// The page's buttons carry the ids 1 to 5 of Button1 to Button5.
int controlOf(Button b)
{
    return static_cast<int>(b) + 1;
}

} // namespace

// The page ships no pictures: the wood tile and the counter are drawn from their formulas for the
// screen's ratio.
RanvelPage::RanvelPage()
    : Shell(std::nullopt, web::browserTypesetter(), web::pagePump()),
      touch_({web::startHoldTimer, web::stopHoldTimer}, [this](shell::TouchRecogniser::Press p, int x, int y) {
          press(p == shell::TouchRecogniser::Press::Right ? 2 : 0, x, y);
      })
{
    // With a seed in the page's address the examples come out the same on every load.
    if (const auto seed = web::requestedSeed())
        seedRandom(*seed);
}

RanvelPage::~RanvelPage() = default;

void RanvelPage::dispatch(const web::Event &event)
{
    switch (event.kind) {
    case web::EventKind::Resize:
        resize(static_cast<int>(event.x), static_cast<int>(event.y), event.ratio);
        break;
    case web::EventKind::Press:
        press(event.control, event.x, event.y);
        break;
    case web::EventKind::Click:
        click(event.control);
        break;
    case web::EventKind::TouchBegan:
        touch_.began(event.control, event.x, event.y);
        break;
    case web::EventKind::TouchMoved:
        touch_.moved(event.control, event.x, event.y);
        break;
    case web::EventKind::TouchEnded:
        touch_.ended(event.control, event.x, event.y);
        break;
    case web::EventKind::TouchCancelled:
        touch_.cancelled(event.control);
        break;
    case web::EventKind::HoldElapsed:
        touch_.holdElapsed();
        break;
    }
}

void RanvelPage::resize(int availableWidth, int availableHeight, double ratio)
{
    const int width = std::max(minWidth, availableWidth);
    const int height = std::max(minHeight, availableHeight);
    if (!(ratio > 0))
        ratio = 1.0;
    if (shown_ && width == W_ && height == H_ && ratio == ratio_)
        return;
    W_ = width;
    H_ = height;
    ratio_ = ratio;
    adResize();
    if (!shown_) {
        shown_ = true;
        Formshow();
    }
    // A new size repaints the board, as a paint box does.
    Paintbox1Paint();
}

void RanvelPage::press(int button, double x, double y)
{
    // Points on the board in whole logical pixels, as the desktop's mouse events give them.
    const int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(y));
    if (!shown_ || px < 0 || py < 0 || px >= W_ || py >= H_)
        return;
    paintbox1MD(button == 2   ? editing::MouseButton::Right
                : button == 1 ? editing::MouseButton::Middle
                              : editing::MouseButton::Left,
                px, py);
}

void RanvelPage::click(int control)
{
    if (!shown_ || control < 1 || control > 5 || !visible_[control - 1])
        return;
    const std::int64_t start = web::pagePump().now();
    const int framesBefore = frames_;
    ++clickDepth_;
    Shell::click(static_cast<Button>(control - 1));
    --clickDepth_;
    if (clickDepth_ == 0)
        web::noteClick(control, start, web::pagePump().now(), frames_ - framesBefore);
}

RanvelPage::Surface RanvelPage::surface() const
{
    return {W_, H_, ratio_, W_};
}

void RanvelPage::showPicture(platform::Rect changed)
{
    const platform::Image &screen = boardPicture();
    if (screen.isNull())
        return;
    if (screen.bits() != screenPixels_ || screen.width() != screenWidth_ || screen.height() != screenHeight_) {
        // A new picture (a new size or ratio): the canvas takes it whole.
        screenPixels_ = screen.bits();
        screenWidth_ = screen.width();
        screenHeight_ = screen.height();
        web::setScreen({const_cast<std::uint32_t *>(screenPixels_), screenWidth_, screenHeight_, screenWidth_}, W_,
                       H_);
        return;
    }
    if (!changed.isEmpty())
        web::showRect({changed.left, changed.top, changed.width, changed.height});
}

void RanvelPage::showSum(countingboard::Half half, int left, const char *caption)
{
    web::setSumLabel(half, left, caption);
}

// The board and the sums in words, for screen readers.
void RanvelPage::tableChanged(const shell::BoardWords &words)
{
    web::setBoardDescription(words.board.c_str());
    web::setSumName(countingboard::leftHalf, words.sums[countingboard::leftHalf].c_str());
    web::setSumName(countingboard::rightHalf, words.sums[countingboard::rightHalf].c_str());
}

void RanvelPage::showButton(Button b, const shell::ButtonWords &words)
{
    if (words.caption)
        web::setButtonCaption(controlOf(b), words.caption);
    web::setButtonDescription(controlOf(b), words.description);
}

void RanvelPage::setButtonVisible(Button b, bool visible)
{
    visible_[static_cast<std::size_t>(controlOf(b) - 1)] = visible;
    web::setButtonVisible(controlOf(b), visible);
}

void RanvelPage::frame(int x, int y)
{
    ++frames_;
    web::noteFrame(x, y);
    Shell::frame(x, y);
}
