// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a lesson adds to the board, the same in both editions: the keys and what they mean, the
// tempo of the runs, the sums hidden from the class, and the board as a picture to copy or save.

#include "countingboard/board.h"
#include "countingboard/rendering.h"
#include "platform/image.h"
#include "platform/typesetter.h"

#include <cstdint>
#include <string>

namespace shell {

// What a key does wherever the window or the page has the keyboard focus.
enum class KeyAction {
    None,
    ToggleSums,  // S: hide or show both sums
    ToggleSteps, // T: step by step on or off
    Slower,      // <: one tempo step slower
    Quicker,     // >: one tempo step quicker
    GoOn,        // space: the run waiting after a step goes on
    CopyPicture, // Ctrl+C: the board with its sums as shown, to the clipboard
    SavePicture, // Ctrl+S: the same, saved as a PNG file
};

// A key as an edition hands it in: the character it stands for (a letter in either case, "<",
// ">", a space), whether Ctrl is held, whether another modifier that belongs to the system is
// held (Alt, Meta), and whether it is the automatic repeat of a key held down.
//
// Keys that stand for no character come by name, with key 0; Alt and Shift are told apart for the
// board's keys (see keyboard.h): Alt+letter clicks a button, Shift+F10 presses the right button.
enum class NamedKey { None, Up, Down, Left, Right, Enter, Insert, Delete, Backspace, F10, Menu, Escape };
struct KeyPress {
    char32_t key = 0;
    bool control = false;
    bool systemModifier = false;
    bool repeat = false;
    NamedKey named = NamedKey::None;
    bool alt = false;
    bool shift = false;
};

// The meaning of a key. Shift does not matter, so that "S" and "s" toggle alike and ">" works
// where it lies on a shifted key. A repeat only makes the tempo change again: a held key does not
// toggle back and forth, step on, or copy twice.
KeyAction keyAction(const KeyPress &press);

// One tempo step slower or quicker, within quickestTempo..slowestTempo.
int slowerTempo(int tempo);
int quickerTempo(int tempo);
// The pause of every frame at a tempo: tempo x 4 ms.
std::uint32_t framePauseAt(int tempo);

// The name a picture of the board is saved under: the task, as the two halves' values,
// e.g. "ranvel-1439-297.png".
std::string pictureFileName(const countingboard::Board &board);

// The black footer below the board that shows the sums, in logical pixels: its height, and the
// top and the text size of the sums (Verdana, bold, white).
inline constexpr int footerHeight = 72;
inline constexpr int sumTop = 12;
inline constexpr int sumPixelSize = 37;

// The footer drawn from the sums' labels: width device pixels across, footerHeight logical pixels
// high at ratio device pixels per logical pixel, black, with the captions at their places unless
// the sums are hidden. The result carries ratio.
platform::Image footerStrip(int width, double ratio, const countingboard::SumLabels &sums, bool sumsHidden,
                            platform::Typesetter &typesetter);

// The board's picture with the footer's below it, at the board's width; the result carries the
// footer's ratio, the surface's.
platform::Image boardWithFooter(const platform::Image &board, const platform::Image &footer);

} // namespace shell
