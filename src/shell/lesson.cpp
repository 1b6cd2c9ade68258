// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson.h"

#include "animation/pacing.h"
#include "options.h"

#include <algorithm>

namespace shell {

// The checks run in a fixed order: system modifier, Ctrl, the tempo keys, then the rest. A key
// rejected early never reaches a later switch.
KeyAction keyAction(const KeyPress &press)
{
    if (press.systemModifier)
        return KeyAction::None;
    // Only a to z are folded to capitals. Any other character, such as "<" or key 0 of a named
    // key, passes unchanged.
    const char32_t key = press.key >= U'a' && press.key <= U'z' ? press.key - U'a' + U'A' : press.key;
    // This branch returns in every case, so Ctrl+T or Ctrl+< does not fall through to the plain
    // keys below.
    if (press.control) {
        if (press.repeat)
            return KeyAction::None;
        switch (key) {
        case U'C': return KeyAction::CopyPicture;
        case U'S': return KeyAction::SavePicture;
        default: return KeyAction::None;
        }
    }
    // The tempo keys stand before the repeat check, so that holding one down keeps changing the
    // tempo.
    switch (key) {
    case U'<': return KeyAction::Slower;
    case U'>': return KeyAction::Quicker;
    default: break;
    }
    if (press.repeat)
        return KeyAction::None;
    switch (key) {
    case U'S': return KeyAction::ToggleSums;
    case U'T': return KeyAction::ToggleSteps;
    case U' ': return KeyAction::GoOn;
    default: return KeyAction::None;
    }
}

int slowerTempo(int tempo)
{
    // Clamping the sum holds the tempo at its end: 10 + 1 = 11 comes back as 10.
    return std::clamp(tempo + 1, quickestTempo, slowestTempo);
}

int quickerTempo(int tempo)
{
    return std::clamp(tempo - 1, quickestTempo, slowestTempo);
}

std::uint32_t framePauseAt(int tempo)
{
    // The clamp comes before the cast, since a negative tempo would turn into a huge unsigned
    // pause.
    return animation::framePause * static_cast<std::uint32_t>(std::clamp(tempo, quickestTempo, slowestTempo));
}

std::string pictureFileName(const countingboard::Board &board)
{
    return "ranvel-" + std::to_string(countingboard::halfValue(board, countingboard::leftHalf)) + "-"
        + std::to_string(countingboard::halfValue(board, countingboard::rightHalf)) + ".png";
}

platform::Image footerStrip(int width, double ratio, const countingboard::SumLabels &sums, bool sumsHidden,
                            platform::Typesetter &typesetter)
{
    platform::Image footer(width, platform::toDevice(footerHeight, ratio), ratio);
    footer.fill(platform::clBlack);
    // Hidden sums still give a black strip of full height, so the picture keeps its size.
    if (sumsHidden || footer.isNull())
        return footer;
    platform::Font font;
    font.name = "Verdana";
    font.bold = true;
    font.color = platform::clWhite;
    for (const auto &[left, caption] : {std::pair{sums.left1, &sums.caption1}, std::pair{sums.left2, &sums.caption2}})
        typesetter.drawText(footer, {platform::toDevice(left, ratio), platform::toDevice(sumTop, ratio)}, *caption, font,
                            platform::toDevice(sumPixelSize, ratio));
    return footer;
}

platform::Image boardWithFooter(const platform::Image &board, const platform::Image &footer)
{
    platform::Image picture(board.width(), board.height() + footer.height(), footer.ratio());
    if (picture.isNull())
        return picture;
    picture.fill(platform::clBlack); // where a narrower footer leaves room
    platform::copyArea(picture, board, board.rect());
    // Copied row by row because the widths may differ; a wider footer is cut off at the board's
    // width.
    for (int y = 0; y < footer.height(); ++y)
        std::copy(footer.line(y), footer.line(y) + std::min(footer.width(), picture.width()),
                  picture.line(board.height() + y));
    return picture;
}

} // namespace shell
