// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing.h"

namespace editing {

using namespace countingboard;

Hit hitTest(int x, int y, int W, int H)
{
    Hit hit;
    hit.row = rowAt(y, rowHeight(H));
    hit.half = x < centreX(W) ? leftHalf : rightHalf;
    hit.slot = slotAt(hit.half, hit.row, x, W);
    return hit;
}

// Five counters on a line are worth one in the space above, two in a space one on the line above.
static void elevateByHand(Board &board, int r, int k)
{
    // The count must match the row's capacity exactly, and the row above needs room; otherwise
    // both rows stay as they are. Row 7 is turned away because no row lies above it to carry into.
    const int cL = board[r][leftHalf];
    if (k > cL || r > 6)
        return;
    if (cL == rowCapacity(r) && board[r + 1][leftHalf] < rowCapacity(r + 1)) {
        board[r][leftHalf] = 0;
        board[r + 1][leftHalf] += 1;
    }
}

static void moveAcrossByHand(Board &board, int r, int k)
{
    if (k > board[r][rightHalf])
        return;
    // A full row on the left takes nothing, so the right counter stays put and none is lost.
    if (board[r][leftHalf] < rowCapacity(r)) {
        board[r][rightHalf] -= 1;
        board[r][leftHalf] += 1;
    }
}

void press(Board &board, MouseButton button, int x, int y, int W, int H)
{
    if (rowHeight(H) < 1)
        return;
    const Hit hit = hitTest(x, y, W, H);
    pressRow(board, button, hit.half, hit.row, hit.slot);
}

void pressRow(Board &board, MouseButton button, Half half, int r, int slot)
{
    if (r <= 0 || r >= 8)
        return;
    if (button == MouseButton::Right) {
        if (half == leftHalf)
            elevateByHand(board, r, slot);
        else
            moveAcrossByHand(board, r, slot);
        return;
    }
    std::int32_t &c = board[r][half];
    // Only the count is stored, so the pressed slot just picks the direction: with 3 counters on a
    // line, slot 1 leaves 2 and slot 5 makes 4. Slot 0 on an empty row ends in the second branch,
    // where the test for 1 keeps the count from going negative.
    if (slot > c) {
        if (c < rowCapacity(r))
            c += 1;
    } else if (c >= 1) {
        c -= 1;
    }
}

void newBoard(Board &board)
{
    board.clear();
}

void layNumber(Board &board, Half half, std::int32_t number)
{
    // For 1987 the rows 1 to 6 get 2, 1, 3, 1, 4, 1, and the remaining 1 goes to row 7.
    for (int i = 1; i <= 3; ++i) {
        const std::int32_t d = number % 10;
        board[2 * i - 1][half] = d % 5;
        board[2 * i][half] = d / 5;
        number /= 10;
    }
    board[7][half] = number;
}

void example(Board &board, const RandomSource &random)
{
    board.clear();
    const std::int32_t a = random(2000);
    const std::int32_t b = random(1000);
    layNumber(board, leftHalf, a >= b ? a : b);
    layNumber(board, rightHalf, a >= b ? b : a);
}

} // namespace editing
