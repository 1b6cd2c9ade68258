// SPDX-License-Identifier: GPL-3.0-or-later
#include "ranvelpage.h"

#include "boardkeys.h"
#include "browser/text.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>

using animation::Button;

namespace {

// The page's buttons carry the ids 1 to 8 of Button1 to Button8.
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
      }),
      footerTouch_({web::startFooterHoldTimer, web::stopFooterHoldTimer},
                   [this](shell::TouchRecogniser::Press p, int, int) {
                       if (p == shell::TouchRecogniser::Press::Right)
                           toggleSums();
                       else
                           goOn();
                   })
{
    // The lesson in the page's address; a parameter it cannot take is left out with a warning,
    // and the page comes up as if it were absent.
    const shell::AddressOptions lesson = shell::parseAddressQuery(web::addressQuery());
    for (const std::string &warning : lesson.warnings)
        web::warn(warning.c_str());
    setLesson(lesson.options);
    if (hasSpeciesButtons())
        web::showSpeciesButtons();
    web::handBoardKeyNames();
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
        (event.area == web::TouchArea::Footer ? footerTouch_ : touch_).began(event.control, event.x, event.y);
        break;
    case web::EventKind::TouchMoved:
        (event.area == web::TouchArea::Footer ? footerTouch_ : touch_).moved(event.control, event.x, event.y);
        break;
    case web::EventKind::TouchEnded:
        (event.area == web::TouchArea::Footer ? footerTouch_ : touch_).ended(event.control, event.x, event.y);
        break;
    case web::EventKind::TouchCancelled:
        (event.area == web::TouchArea::Footer ? footerTouch_ : touch_).cancelled(event.control);
        break;
    case web::EventKind::HoldElapsed:
        touch_.holdElapsed();
        break;
    case web::EventKind::FooterClick:
        goOn();
        break;
    case web::EventKind::FooterHoldElapsed:
        footerTouch_.holdElapsed();
        break;
    case web::EventKind::Key:
        keyPressed(keyPress(event.control, static_cast<int>(event.x)));
        break;
    }
}

void RanvelPage::resize(int availableWidth, int availableHeight, double ratio)
{
    const int width = std::max(1, availableWidth);
    const int height = std::max(1, availableHeight);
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
    const auto header = headerButtons();
    if (!shown_ || std::find(header.begin(), header.end(), static_cast<Button>(control - 1)) == header.end()
        || !visible_[static_cast<std::size_t>(control - 1)])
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

// The board and the sums in words, for screen readers; and the task in the page's address, so
// that a copy of the address copies the task.
void RanvelPage::tableChanged(const shell::BoardWords &words)
{
    web::setBoardDescription(words.board.c_str());
    web::setSumName(countingboard::leftHalf, words.sums[countingboard::leftHalf].c_str());
    web::setSumName(countingboard::rightHalf, words.sums[countingboard::rightHalf].c_str());
    if (addressFollows_)
        web::followTask(countingboard::halfValue(table(), countingboard::leftHalf),
                        countingboard::halfValue(table(), countingboard::rightHalf));
    addressFollows_ = true;
}

void RanvelPage::showButton(Button b, const shell::ButtonWords &words)
{
    if (words.caption)
        web::setButtonCaption(controlOf(b), words.caption);
    web::setButtonDescription(controlOf(b), words.description);
    web::setButtonUnavailable(controlOf(b), words.unavailable);
    enabled_[static_cast<std::size_t>(controlOf(b) - 1)] = !words.unavailable;
}

bool RanvelPage::buttonShown(Button b) const
{
    const auto header = headerButtons();
    const auto i = static_cast<std::size_t>(controlOf(b) - 1);
    return std::find(header.begin(), header.end(), b) != header.end() && visible_[i] && enabled_[i];
}

void RanvelPage::announce(const std::string &text)
{
    web::announce(text.c_str());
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

namespace {

web::PixelView viewOf(const platform::Image &picture)
{
    return {const_cast<std::uint32_t *>(picture.bits()), picture.width(), picture.height(), picture.width()};
}

} // namespace

void RanvelPage::copyPicture()
{
    web::copyPicture(viewOf(lessonPicture()));
}

void RanvelPage::savePicture()
{
    web::downloadPicture(viewOf(lessonPicture()), pictureFileName().c_str());
}

shell::KeyPress RanvelPage::keyPress(int character, int flags)
{
    shell::KeyPress press;
    press.key = character > 0 ? static_cast<char32_t>(character) : 0;
    // The board's keys that stand for no character come as minus their number.
    press.named = web::namedKeyOf(character);
    press.control = (flags & web::KeyControl) != 0;
    press.alt = (flags & web::KeyAlt) != 0;
    press.shift = (flags & web::KeyShift) != 0;
    press.systemModifier = (flags & (web::KeyAlt | web::KeyMeta)) != 0;
    press.repeat = (flags & web::KeyRepeat) != 0;
    return press;
}

// Whether a key means something to the program, asked by the page as the key goes down, so that
// it keeps the browser's own action (scrolling on space, saving the page on Ctrl+S) from the keys
// the program takes and from those alone. It only looks the key up: it is safe while a run sleeps.
extern "C" EMSCRIPTEN_KEEPALIVE int web_key_used(int character, int flags)
{
    const shell::KeyPress press = RanvelPage::keyPress(character, flags);
    return shell::keyAction(press) != shell::KeyAction::None
            || shell::boardKeyCommand(press).action != shell::BoardKeyAction::None
        ? 1
        : 0;
}
