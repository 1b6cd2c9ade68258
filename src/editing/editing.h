// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Changing the board by hand: the mouse on the board, a new board and a random example.
// Pure functions of the table, the layout and the press.

#include "countingboard/board.h"

#include <cstdint>
#include <functional>

namespace editing {

enum class MouseButton { Left, Middle, Right };

// What lies under a point of the drawing surface: a row (only 1..7 are rows), a half and a
// slot number k counted from 1 at the row's first slot (0 in the left margin).
struct Hit {
    int row = 0;
    countingboard::Half half = countingboard::leftHalf;
    int slot = 0;
};

// The inverse of the board layout for a surface W x H. Undefined for rowHeight(H) < 1, which
// press() never asks for.
Hit hitTest(int x, int y, int W, int H);

// Applies one press to the board: left and middle presses take the row's last counter away or
// lay one down in its next free slot, within the row's capacity; a right press carries a full
// row of the left half one row up, or moves a counter of the right half across. A press
// outside the rows, or on a surface under 48 pixels high, changes nothing.
void press(countingboard::Board &board, MouseButton button, int x, int y, int W, int H);

// The rules of a press on row 1..7 of a half at slot k (as hitTest counts slots): a press on a
// slot past the row's last counter is one on a free place, any other one on a counter. press()
// applies these after its hit test; the keyboard applies them at the cursor's row. Other rows
// change nothing.
void pressRow(countingboard::Board &board, MouseButton button, countingboard::Half half, int row, int slot);

// Returns a uniformly distributed integer in 0 .. n-1.
using RandomSource = std::function<std::int32_t(std::int32_t n)>;

// Empties the board, rows 0 to 8 of both halves.
void newBoard(countingboard::Board &board);

// Lays one number (0..9999) into a half with the fewest counters: per decimal digit d,
// d mod 5 counters on its line and d div 5 in the space above; thousands on the top line.
void layNumber(countingboard::Board &board, countingboard::Half half, std::int32_t number);

// Clears the board and lays out a random exercise: a from 0..1999, then b from 0..999; the
// larger goes into the left half, the other into the right half.
void example(countingboard::Board &board, const RandomSource &random);

} // namespace editing
