// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The counting board's table of counters, its row tables and the pixel layout of its rows and
// slots. Plain C++: nothing here knows about windows or drawing.

#include <array>
#include <cstdint>

namespace countingboard {

enum Half : int { leftHalf = 0, rightHalf = 1 };

constexpr int firstRow = 1; // the units line, at the bottom
constexpr int lastRow = 7;  // the thousands line, at the top

// Nine rows by two halves of signed counts, addressed board[row][half].
// Rows 1..7 hold counters (odd rows are lines, even rows spaces); rows 0 and 8 hold none and
// always read 0: only clear() writes them.
struct Board {
    std::array<std::array<std::int32_t, 2>, 9> counts{};

    std::array<std::int32_t, 2> &operator[](int row) { return counts[static_cast<std::size_t>(row)]; }
    const std::array<std::int32_t, 2> &operator[](int row) const { return counts[static_cast<std::size_t>(row)]; }
    void clear() { counts = {}; }
    bool operator==(const Board &) const = default;
};

constexpr bool isLineRow(int row) { return row % 2 != 0; }

// Value of one counter on row 1..7 (index 0 unused); the value column shows text row i, counted
// from the top, as rowValue[8 - i].
constexpr std::array<std::int16_t, 8> rowValue{0, 1, 5, 10, 50, 100, 500, 1000};
// The letter of text row i is rowLetters[i - 1].
constexpr char rowLetters[] = "MDCLXVI";

// How many counters the mouse may lay on a row: 5 on a line, 2 in a space.
constexpr int rowCapacity(int row) { return isLineRow(row) ? 5 : 2; }

// Sum of counts times row values over rows 1..7 of one half; negative counts count too.
std::int32_t halfValue(const Board &board, Half half);

// --- Layout, from the drawing surface's width W and height H in pixels. ---
// Every position on the board, at rest or in an animation, comes from these; the hit test of a
// press is their inverse.

constexpr int slotPitch = 70;   // from one counter's centre to the next one's in a row
constexpr int counterSize = 60; // a counter's width and height

// Distance between neighbouring row centres; 0 or less on a surface under 48 pixels high.
constexpr int rowHeight(int H) { return (H - 40) / 8; }
// Centre y of row r; text row i, counted from the top, is row 8 - i.
constexpr int rowY(int r, int rowHeight) { return (8 - r) * rowHeight + 20; }
// Lines start 30 pixels in, spaces 60.
constexpr int rowIndent(int r) { return isLineRow(r) ? 30 : 60; }
// The centre line between the halves.
constexpr int centreX(int W) { return W / 2; }
// Centre x of slot j (1, 2, ...) of row r in one half. The left half is anchored to the left edge,
// the right half to the centre line.
constexpr int slotX(Half half, int r, int j, int W)
{
    const int first = half == leftHalf ? rowIndent(r) + 80 : centreX(W) + rowIndent(r) + 20;
    return first + (j - 1) * slotPitch;
}
// Centre x of each half, where its cross stands and its sum is anchored.
constexpr int halfCentre(Half half, int W)
{
    return half == leftHalf ? (centreX(W) - 50) / 2 + 50 : centreX(W) + (centreX(W) - 50) / 2;
}

// The left edge of a half's sum label in the footer, a panel panelWidth wide below the board: half
// the width of its text (textWidth) left of the half's centre as the panel's width gives it.
constexpr int sumLeft(Half half, int W, int panelWidth, int textWidth)
{
    const int anchor = half == leftHalf ? (panelWidth - 100) / 4 + 50 : centreX(W) + (panelWidth - 100) / 4;
    return anchor - textWidth / 2;
}
// Where a half's sum label stands after the board area took a new width, until a paint places it
// by its text: a quarter of the width, or three times that quarter.
constexpr int sumLeftByQuarter(Half half, int panelWidth)
{
    return half == leftHalf ? panelWidth / 4 : (panelWidth / 4) * 3;
}

// The board's furniture: the frame from (frameLeft, frameTop) to (W - frameLeft, H - frameTop); the
// centre line from y = centreLineTop to H - centreLineTop; the lines from x = lineLeft to W - lineLeft;
// a cross of crossSize across on the thousands line of each half; the letters centred on
// letterColumnX and the values starting at valueColumnX(W).
constexpr int frameLeft = 50;
constexpr int frameTop = 20;
constexpr int frameCorner = 20;
constexpr int centreLineTop = 50;
constexpr int lineLeft = 70;
constexpr int crossSize = 40;
constexpr int letterColumnX = 25;
constexpr int valueColumnX(int W) { return W - 45; }

// The least surface on which the layout holds as it is meant to: five counters on a line of the
// left half end at the centre line, so every counter stays in its own half; and rows a counter's
// height apart, so that a row's band (rowAt) holds the whole of each of its counters and its line.
constexpr int leastBoardWidth = 2 * (slotX(leftHalf, firstRow, 5, 0) + counterSize / 2);
constexpr int leastBoardHeight = 8 * counterSize + 40;
// The most device pixels a picture of the board may have; past it the board is drawn at a lower
// ratio (the pixels of a 3840 x 2160 surface at ratio 2).
constexpr long long maxDevicePixels = 7680LL * 4320;

// How a surface of W x H logical pixels at a device ratio shows the board: the board is laid out
// at W x H (the layout's logical size) and drawn at ratio device pixels per logical pixel.
// From the least board up it is the surface itself at the surface's ratio. On a surface narrower
// or lower than the least board, the layout takes the surface's shape at the least board's size
// in the tighter direction, and the whole picture is scaled down to the surface: its ratio is the
// surface's times the scale, so that it covers the surface's device pixels. A picture past
// maxDevicePixels is drawn at the ratio that keeps it within.
struct BoardFit {
    int W = 0;
    int H = 0;
    double ratio = 1.0;
    bool operator==(const BoardFit &) const = default;
};
BoardFit fitBoard(int W, int H, double ratio);

// The layout's coordinate under the centre of a surface pixel v (logical pixels of each), for a
// layout of layoutSize shown on a surface of surfaceSize along the same axis.
int toLayout(int v, int layoutSize, int surfaceSize);

// The row under y (only 1..7 are rows): each row reaches from the top of its counters down to the
// top of the counters of the row below. Needs rowHeight(H) >= 1.
constexpr int rowAt(int y, int rowHeight) { return 8 - (y - (rowY(8, rowHeight) - counterSize / 2)) / rowHeight; }
// The slot under x in row r of a half, counted from 1. In the left half a slot owns the gap after
// its counter, and slot 1 the margin before it (0 at the far left); in the right half a slot owns
// the gap before its counter.
constexpr int slotAt(Half half, int r, int x, int W)
{
    const int gap = slotPitch - counterSize;
    const int start = slotX(half, r, 1, W) - counterSize / 2 - (half == leftHalf ? 0 : gap);
    return (x - start) / slotPitch + 1;
}

} // namespace countingboard
