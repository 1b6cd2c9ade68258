// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard.h"

#include "countingboard/description.h"

#include <algorithm>

namespace shell {

using countingboard::Board;
using countingboard::Half;

// Tests run in order of priority: Ctrl cancels everything, so Ctrl+Alt is never taken for an Alt
// shortcut, then Alt looks up a button, and only then do the named keys count. An empty command
// means the key does nothing here. Cursor actions are meant for moveCursor; Lay, Take and
// RightPress are turned into a mouse press by rowPress.
BoardKeyCommand boardKeyCommand(const KeyPress &press)
{
    using A = BoardKeyAction;
    if (press.control)
        return {};
    if (press.alt) {
        // Folds a to z into capitals, so 'q' finds a 'Q' entry; a lower-case letter in
        // buttonShortcuts would never match.
        const char32_t key = press.key >= U'a' && press.key <= U'z' ? press.key - U'a' + U'A' : press.key;
        if (press.repeat || press.shift)
            return {};
        for (const ButtonShortcut &s : buttonShortcuts)
            if (s.letter == key)
                return {A::Click, s.button};
        // Alt never falls through to the switch, so Alt with an arrow does not move the cursor.
        return {};
    }
    // Meta and the like belong to the system.
    if (press.systemModifier)
        return {};
    // Arrows, Lay and Take accept auto-repeat, so holding the key goes on; the right press and
    // Stop fire once per key press.
    switch (press.named) {
    case NamedKey::Up: return {A::CursorUp};
    case NamedKey::Down: return {A::CursorDown};
    case NamedKey::Left: return {A::CursorLeft};
    case NamedKey::Right: return {A::CursorRight};
    case NamedKey::Enter:
    case NamedKey::Insert: return {A::Lay};
    case NamedKey::Delete:
    case NamedKey::Backspace: return {A::Take};
    case NamedKey::F10: return press.shift && !press.repeat ? BoardKeyCommand{A::RightPress} : BoardKeyCommand{};
    case NamedKey::Menu: return press.repeat ? BoardKeyCommand{} : BoardKeyCommand{A::RightPress};
    case NamedKey::Escape: return press.repeat ? BoardKeyCommand{} : BoardKeyCommand{A::Stop};
    case NamedKey::None: break;
    }
    return {};
}

// Rows count upwards, so Up adds one; both ends clamp rather than wrap. Left and Right name a half
// instead of toggling it, and other actions leave the cursor as it was.
CursorPlace moveCursor(CursorPlace cursor, BoardKeyAction move)
{
    switch (move) {
    case BoardKeyAction::CursorUp: cursor.row = std::min(cursor.row + 1, countingboard::lastRow); break;
    case BoardKeyAction::CursorDown: cursor.row = std::max(cursor.row - 1, countingboard::firstRow); break;
    case BoardKeyAction::CursorLeft: cursor.half = countingboard::leftHalf; break;
    case BoardKeyAction::CursorRight: cursor.half = countingboard::rightHalf; break;
    default: break;
    }
    return cursor;
}

std::optional<RowPress> rowPress(BoardKeyAction action, const Board &board, CursorPlace cursor)
{
    // Must come before the board is indexed with this row.
    if (cursor.row < countingboard::firstRow || cursor.row > countingboard::lastRow)
        return std::nullopt;
    const int count = board[cursor.row][cursor.half];
    switch (action) {
    // One past the present count: 3 counters give 4, and an empty or negative row gives 1.
    case BoardKeyAction::Lay: return RowPress{editing::MouseButton::Left, std::max(count, 0) + 1};
    case BoardKeyAction::Take:
        if (count < 1)
            return std::nullopt;
        // The press lands on the last counter, so 3 counters give 3; an empty row has none to
        // press.
        return RowPress{editing::MouseButton::Left, count};
    case BoardKeyAction::RightPress:
        if (count < 1)
            return std::nullopt;
        return RowPress{editing::MouseButton::Right, count};
    default: return std::nullopt;
    }
}

std::string rowName(int row)
{
    // The empty first entry lets the row number serve as index; the list must reach as far as
    // lastRow.
    static const char *const names[] = {"",
                                        "Einerlinie I",
                                        "Fünferspatium V",
                                        "Zehnerlinie X",
                                        "Fünfzigerspatium L",
                                        "Hunderterlinie C",
                                        "Fünfhunderterspatium D",
                                        "Tausenderlinie M"};
    if (row < countingboard::firstRow || row > countingboard::lastRow)
        return {};
    return names[row];
}

// Indexes the board unchecked, so the cursor's row must be valid.
std::string cursorWords(const Board &board, CursorPlace cursor)
{
    return countingboard::describeHalf(cursor.half) + ", " + rowName(cursor.row) + ": "
        + countingboard::describeCount(board[cursor.row][cursor.half]);
}

std::string changeWords(const Board &before, const Board &after, CursorPlace cursor, bool sumsHidden)
{
    std::string text;
    const Half other = cursor.half == countingboard::leftHalf ? countingboard::rightHalf : countingboard::leftHalf;
    // The cursor's half is reported first. A half without changes is left out, sum included.
    for (Half half : {cursor.half, other}) {
        std::string rows;
        for (int r = countingboard::firstRow; r <= countingboard::lastRow; ++r)
            if (before[r][half] != after[r][half])
                rows += (rows.empty() ? "" : ", ") + rowName(r) + ": " + countingboard::describeCount(after[r][half]);
        if (rows.empty())
            continue;
        text += (text.empty() ? "" : " ") + countingboard::describeHalf(half) + ", " + rows + "; Summe "
            + (sumsHidden ? std::string("verdeckt") : std::to_string(countingboard::halfValue(after, half))) + ".";
    }
    // Equal boards still yield a sentence, so the result is never empty.
    if (text.empty())
        return cursorWords(after, cursor) + ", unverändert.";
    return text;
}

} // namespace shell
