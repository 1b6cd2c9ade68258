// SPDX-License-Identifier: GPL-3.0-or-later
#include "ranvelpage.h"

#include "artwork/pictures.h"
#include "countingboard/description.h"
#include "platform/pump.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

using animation::Button;

namespace {

// The page's buttons carry the ids 1 to 5 of Button1 to Button5.
int controlOf(Button b)
{
    return static_cast<int>(b) + 1;
}

// What each button does, for screen readers.
const char *buttonDescription(Button b)
{
    switch (b) {
    case Button::Neu: return "Leert das Rechenbrett.";
    case Button::Beispiel:
        return "Legt eine zufällige Aufgabe: links eine Zahl unter 2000, rechts eine kleinere unter 1000.";
    case Button::Addition:
        return "Schiebt die Rechenpfennige der rechten Hälfte Stein für Stein in die linke und bündelt dabei.";
    case Button::Subtraktion:
        return "Nimmt die rechte Hälfte Stein für Stein von der linken weg und entbündelt, wo eine Reihe "
               "nicht reicht.";
    case Button::Elevation:
        return "Bündelt in der linken Hälfte: fünf Rechenpfennige auf einer Linie werden einer im Spatium "
               "darüber, zwei in einem Spatium einer auf der Linie darüber.";
    }
    return "";
}

const char *const stopDescription = "Hält die laufende Rechnung beim nächsten Schritt an.";

} // namespace

// The wood tile and the counter, drawn from their formulas for the screen's ratio.
RanvelPage::RanvelPage()
    : Shell([](double ratio) {
          return countingboard::Pictures{artwork::woodPicture(ratio), artwork::counterPicture(ratio)};
      })
{
    for (Button b : {Button::Elevation, Button::Addition, Button::Neu, Button::Subtraktion, Button::Beispiel})
        web::setButtonDescription(controlOf(b), buttonDescription(b));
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
    const std::int64_t start = platform::performanceCounter();
    const int framesBefore = frames_;
    ++clickDepth_;
    switch (static_cast<Button>(control - 1)) {
    case Button::Elevation: D20C(); break;
    case Button::Addition: D21C(); break;
    case Button::Neu: D22C(); break;
    case Button::Subtraktion: D23C(); break;
    case Button::Beispiel: D24C(); break;
    }
    --clickDepth_;
    if (clickDepth_ == 0)
        web::noteClick(control, start, platform::performanceCounter(), frames_ - framesBefore);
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
    const bool stop = std::string_view(caption) == "Stopp";
    web::setButtonDescription(controlOf(b), stop ? stopDescription : buttonDescription(b));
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
