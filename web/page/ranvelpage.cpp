// SPDX-License-Identifier: GPL-3.0-or-later
#include "ranvelpage.h"

#include "browser/text.h"
#include "countingboard/description.h"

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
RanvelPage::RanvelPage() : Shell(std::nullopt, web::browserTypesetter(), web::pagePump())
{
    for (Button b : shell::buttons)
        web::setButtonDescription(controlOf(b), shell::buttonDescription(b, nullptr));
    // With a seed in the page's address the examples come out the same on every load.
    if (const auto seed = web::requestedSeed()) {
        seeded_.seed(*seed);
        setRandomSource([this](std::int32_t n) { return std::uniform_int_distribution<std::int32_t>(0, n - 1)(seeded_); });
    }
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

void RanvelPage::adResize()
{
    web::setSumLabel(0, W_ / 4, nullptr);
    web::setSumLabel(1, (W_ / 4) * 3, nullptr);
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

void RanvelPage::showSums(const countingboard::SumLabels &sums)
{
    web::setSumLabel(0, sums.left1, sums.caption1.c_str());
    web::setSumLabel(1, sums.left2, sums.caption2.c_str());
}

// The board and the sums in words, for screen readers.
void RanvelPage::tableChanged(const countingboard::Board &table)
{
    web::setBoardDescription(countingboard::describeBoard(table).c_str());
    web::setSumName(0, countingboard::describeSum(table, countingboard::leftHalf).c_str());
    web::setSumName(1, countingboard::describeSum(table, countingboard::rightHalf).c_str());
}

void RanvelPage::setButtonCaption(Button b, const char *caption)
{
    web::setButtonCaption(controlOf(b), caption);
    web::setButtonDescription(controlOf(b), shell::buttonDescription(b, caption));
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
