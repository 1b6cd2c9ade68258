// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing the counting board: wood, frame, lines, crosses, letters, values and counters, all
// through a canvas whose pen, brush, font and copy mode carry over from step to step.

#include "board.h"
#include "platform/canvas.h"

#include <string>

namespace countingboard {

// The two pictures of the board, made for the device ratio they are drawn at: the wood tile and
// the counter, which is pure white outside its disc.
struct Pictures {
    platform::Image wood;
    platform::Image counter;
};

// Where the two sum labels go and what they read after a paint.
struct SumLabels {
    int left1 = 0;
    std::string caption1;
    int left2 = 0;
    std::string caption2;
    bool operator==(const SumLabels &) const = default;
};

// The empty board, at the surface size W x H, step by step. Leaves the pen of the lines (2 wide,
// black), a clear brush and the font of the value column on the canvas.
void rechenbrett(platform::TCanvas &canvas, int W, int H, const Pictures &pictures);

// One counter centred at (x, y): a white disc outlined with the current pen, then the picture
// ANDed onto it so that its white corners leave the background as it was.
void drawCounter(platform::TCanvas &canvas, int x, int y, const platform::Image &counter);
// The box a counter centred at (x, y) draws into, in logical pixels.
platform::Rect counterBox(int x, int y);

// Calls place(centre) for every counter of both halves at rest, left half first, rows 1 up to 7,
// slots from left to right, in logical pixels. Counters past the right edge are left out (a huge
// count must not stall the paint).
template <typename Place>
void forEachCounter(const Board &board, int W, int H, Place place)
{
    const int rh = rowHeight(H);
    for (Half half : {leftHalf, rightHalf})
        for (int r = firstRow; r <= lastRow; ++r)
            for (int j = 1; j <= board[r][half] && slotX(half, r, j, W) - counterSize / 2 < W; ++j)
                place(platform::Point{slotX(half, r, j, W), rowY(r, rh)});
}

// Every counter of forEachCounter, with the current pen.
void drawCounters(platform::TCanvas &canvas, const Board &board, int W, int H, const platform::Image &counter);

// The sum labels, placed by the width of their text in the canvas's current font; panel4Width is
// the width of the panel the labels are placed in.
SumLabels sumLabels(platform::TCanvas &canvas, const Board &board, int W, int panel4Width);

// The box of the mark on row r's letter, in logical pixels on a surface H high.
platform::Rect rowMarkBox(int r, int H);
// Marks row r (1..7) as the row a run works on: its letter on a highlighted field. Leaves the
// canvas's pen, brush and font as drawing the empty board left them.
void drawRowMark(platform::TCanvas &canvas, int r, int H);

// The whole picture from scratch: the empty board, then every counter. Returns the sum labels.
SumLabels paintBoard(platform::TCanvas &canvas, const Board &board, int W, int H, int panel4Width,
                     const Pictures &pictures);

} // namespace countingboard
