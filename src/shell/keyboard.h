// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board by keyboard, the same in both editions: which key does what, where the cursor that
// marks one row of one half may go, which press a key stands for at that row, and what a screen
// reader hears on every move of the cursor and every change made by a key.

#include "animation/runhost.h"
#include "countingboard/boardview.h"
#include "editing/editing.h"
#include "lesson.h"

#include <optional>
#include <string>

namespace shell {

// What a key does to the board or to the header's buttons.
enum class BoardKeyAction {
    None,
    CursorUp,    // Up: one row up, towards the thousands line
    CursorDown,  // Down: one row down, towards the units line
    CursorLeft,  // Left: to the left half
    CursorRight, // Right: to the right half
    Lay,         // Enter, Insert: a left press on the row's next free slot
    Take,        // Delete, Backspace: a left press on the row's last counter
    RightPress,  // Shift+F10, the context-menu key: a right press on the row's last counter
    Stop,        // Escape: a click on "Stopp" while a run goes
    Click,       // Alt+letter: a click on that letter's button
};

struct BoardKeyCommand {
    BoardKeyAction action = BoardKeyAction::None;
    animation::Button button = animation::Button::Elevation; // the button of Click
    bool operator==(const BoardKeyCommand &) const = default;
};

// The letter of each button's shortcut, Alt+letter: one letter per button over every button of
// either edition, and none of the lesson's keys (S, T).
struct ButtonShortcut {
    animation::Button button;
    char32_t letter;
};
inline constexpr ButtonShortcut buttonShortcuts[] = {
    {animation::Button::Elevation, U'E'},   {animation::Button::Addition, U'A'},
    {animation::Button::Neu, U'N'},         {animation::Button::Subtraktion, U'U'},
    {animation::Button::Beispiel, U'B'},    {animation::Button::Duplation, U'D'},
    {animation::Button::Mediation, U'M'},   {animation::Button::Multiplikation, U'L'},
};

// The meaning of a key for the board and the buttons; None for a key that means nothing here,
// among them every key of a lesson (see keyAction). The cursor keys, Enter, Insert, Delete and
// Backspace repeat while held down; a button's shortcut, Escape and the right press do not, so
// that a key held down cannot start a run and stop it again.
BoardKeyCommand boardKeyCommand(const KeyPress &press);

// One row of one half, where the keyboard's cursor stands.
using countingboard::CursorPlace;

// The cursor after a move: up and down within rows 1 to 7, left and right between the halves;
// at an edge it stays.
CursorPlace moveCursor(CursorPlace cursor, BoardKeyAction move);

// The press that Lay, Take or RightPress stands for at the cursor's row: the button and the slot
// (counted as editing::hitTest counts them) of the row's next free slot or its last counter. None
// where the row has no counter to press on.
struct RowPress {
    editing::MouseButton button;
    int slot;
};
std::optional<RowPress> rowPress(BoardKeyAction action, const countingboard::Board &board, CursorPlace cursor);

// A row's name with its letter: "Einerlinie I", "Fünferspatium V", ... "Tausenderlinie M".
std::string rowName(int row);

// What the cursor stands on: "Linke Hälfte, Zehnerlinie X: 3 Rechenpfennige".
std::string cursorWords(const countingboard::Board &board, CursorPlace cursor);

// What a key changed: each half that changed, the cursor's first, with its changed rows and its
// new sum, e.g. "Linke Hälfte, Zehnerlinie X: 4 Rechenpfennige; Summe 40."; where the key changed
// nothing, the cursor's row with "unverändert". Hidden sums read "verdeckt".
std::string changeWords(const countingboard::Board &before, const countingboard::Board &after, CursorPlace cursor,
                        bool sumsHidden);

} // namespace shell
