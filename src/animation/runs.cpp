#include "runs.h"

#include "stages.h"

#include <cstdlib>

namespace animation {

using countingboard::isLineRow;
using countingboard::leftHalf;
using countingboard::rightHalf;
using countingboard::rowHeight;
using countingboard::rowIndent;
using countingboard::rowY;

namespace {

// Taken once when a loop starts; every point of the loop's animations follows them, even when
// the window changes its size meanwhile.
struct RunValues {
    int W;
    int rowHeight;
};

RunValues takeRunValues(const RunHost &host)
{
    return {host.paintboxWidth(), rowHeight(host.paintboxHeight())};
}

void computedStage(RunHost &host, Point start, Point target, int frames)
{
    if (frames < 1)
        return;
    const ComputedStage stage(start, target, frames);
    for (int f = 1; f <= frames; ++f) {
        const Point p = stage.at(f);
        host.frame(p.x, p.y);
    }
}

void slideLeft(RunHost &host, int xs, int y)
{
    for (int f = 1; f <= slideLeftFrames; ++f)
        host.frame(slideLeftX(xs, f), y);
}

void slideRight(RunHost &host, int xs, int y)
{
    for (int f = 1; f <= slideRightFrames; ++f)
        host.frame(slideRightX(xs, f), y);
}

// Two counters in space row r gather in slot 1 and climb to the line above.
void elevateSpace(RunHost &host, int r, int rh)
{
    host.board[r][leftHalf] = 1;
    host.beginAnimation();
    slideLeft(host, 210, rowY(r, rh));
    host.board[r][leftHalf] = 0;
    const int n = host.board[r + 1][leftHalf];
    computedStage(host, {140, rowY(r, rh)}, {110 + 70 * n, rowY(r + 1, rh)}, climbFrames);
    host.board[r + 1][leftHalf] += 1;
    host.endAnimation();
}

// Five counters on line row r gather slot by slot into slot 1 and climb to the space above.
void elevateLine(RunHost &host, int r, int rh)
{
    host.beginAnimation();
    for (int k = 4; k >= 1; --k) {
        host.board[r][leftHalf] -= 1;
        slideLeft(host, 110 + 70 * k, rowY(r, rh));
    }
    host.board[r][leftHalf] = 0;
    const int n = host.board[r + 1][leftHalf];
    computedStage(host, {110, rowY(r, rh)}, {140 + 70 * n, rowY(r + 1, rh)}, climbFrames);
    host.board[r + 1][leftHalf] += 1;
    host.endAnimation();
}

// The row's last right counter travels along the row into the left half's next free slot.
void moveAcross(RunHost &host, int row, RunValues rv)
{
    const int ind = rowIndent(row);
    const int R = host.board[row][rightHalf];
    const int L = host.board[row][leftHalf];
    host.beginAnimation();
    const int x0 = ind + 20 + rv.W / 2 + (R - 1) * 70;
    host.board[row][rightHalf] = R - 1;
    const int y = rowY(row, rv.rowHeight);
    const int x1 = ind + 80 + L * 70;
    computedStage(host, {x0, y}, {x1, y}, crossingFrames(x1 - x0));
    host.board[row][leftHalf] += 1;
    host.endAnimation();
}

// The row's last right counter travels onto the row's last left counter, and both go.
void cancelPair(RunHost &host, int row, RunValues rv)
{
    const int ind = rowIndent(row);
    const int R = host.board[row][rightHalf];
    const int L = host.board[row][leftHalf];
    host.beginAnimation();
    const int x0 = ind + 20 + rv.W / 2 + (R - 1) * 70;
    host.board[row][rightHalf] = R - 1;
    const int y = rowY(row, rv.rowHeight);
    const int x1 = ind + 80 + (L - 1) * 70;
    computedStage(host, {x0, y}, {x1, y}, crossingFrames(x1 - x0));
    host.board[row][leftHalf] -= 1;
    host.endAnimation();
}

// One counter of line row `row` breaks into two counters of the space below.
void borrowLine(RunHost &host, int row, RunValues rv)
{
    const int c = host.board[row][leftHalf];
    host.beginAnimation();
    host.board[row][leftHalf] = c - 1;
    const int yBelow = rowY(row - 1, rv.rowHeight);
    computedStage(host, {110 + 70 * (c - 1), rowY(row, rv.rowHeight)}, {140, yBelow}, climbFrames);
    host.board[row - 1][leftHalf] = 1;
    slideRight(host, 140, yBelow);
    host.board[row - 1][leftHalf] = 2;
    host.endAnimation();
}

// One counter of space row `row` breaks into five counters of the line below.
void borrowSpace(RunHost &host, int row, RunValues rv)
{
    const int c = host.board[row][leftHalf];
    host.beginAnimation();
    host.board[row][leftHalf] = c - 1;
    const int yBelow = rowY(row - 1, rv.rowHeight);
    computedStage(host, {140 + 70 * (c - 1), rowY(row, rv.rowHeight)}, {110, yBelow}, climbFrames);
    for (int m = 1; m <= 4; ++m) {
        host.board[row - 1][leftHalf] += 1;
        slideRight(host, 110 + (m - 1) * 70, yBelow);
    }
    host.board[row - 1][leftHalf] = 5;
    host.endAnimation();
}

void additionLoop(RunHost &host)
{
    const RunValues rv = takeRunValues(host);
    for (int row = 1;; ) {
        D20Clicka(host);
        host.pump();
        // Once a row has begun, all of its right counters move, stop request or not.
        while (host.board[row][rightHalf] >= 1) {
            moveAcross(host, row, rv);
            D20Clicka(host);
            host.pump();
        }
        // The thousands line is never carried; once it holds six the run ends by itself.
        if (host.board[7][leftHalf] >= 6)
            host.calcIdle = 1;
        ++row;
        if (row > 7 || host.calcIdle != 0)
            return;
    }
}

// The first row above `row` whose left half holds counters, or 0 when there is none. From row 7
// it looks at row 8 alone, which never holds any.
int borrowSource(const RunHost &host, int row)
{
    for (int j = row + 1;; ++j) {
        if (host.board[j][leftHalf] >= 1)
            return j;
        if (j >= 7)
            return 0;
    }
}

void subtractionLoop(RunHost &host)
{
    const RunValues rv = takeRunValues(host);
    for (int row = 1;; ) {
        while (host.board[row][rightHalf] >= 1 && host.board[row][leftHalf] >= 1) {
            cancelPair(host, row, rv);
            host.pump();
        }
        // A row that runs short borrows one counter's worth from the nearest row above, which
        // breaks it into the row below it; then the row below this one is looked at again, so
        // that after each borrow step the stop request is seen before the row starts over.
        while (host.board[row][rightHalf] >= 1 && host.board[row][leftHalf] == 0) {
            const int j = borrowSource(host, row);
            if (j == 0)
                return;
            if (isLineRow(j))
                borrowLine(host, j, rv);
            else
                borrowSpace(host, j, rv);
            --row;
        }
        ++row;
        if (row > 7 || host.calcIdle != 0)
            return;
    }
}

void hideOthers(RunHost &host, std::initializer_list<Button> buttons)
{
    for (Button b : buttons)
        host.setButtonVisible(b, false);
}

void showAll(RunHost &host, std::initializer_list<Button> order)
{
    for (Button b : order)
        host.setButtonVisible(b, true);
}

} // namespace

void D20Clicka(RunHost &host)
{
    const int rh = rowHeight(host.paintboxHeight());
    for (int pass = 1;; ) {
        for (int row = 6; row >= 1; --row) {
            const int n = host.board[row][leftHalf];
            if (isLineRow(row) && n == 5)
                elevateLine(host, row, rh);
            else if (!isLineRow(row) && n == 2)
                elevateSpace(host, row, rh);
        }
        host.pump();
        ++pass;
        if (host.elevIdle != 0 || pass > 5)
            return;
    }
}

void D20C(RunHost &host)
{
    if (host.elevIdle == 0) {
        host.elevIdle = 1;
        host.setButtonVisible(Button::Button1, false);
        return;
    }
    host.setButtonCaption(Button::Button1, "Stopp");
    host.elevIdle = 0;
    hideOthers(host, {Button::Button2, Button::Button3, Button::Button4, Button::Button5});
    host.pump();
    D20Clicka(host);
    host.setButtonCaption(Button::Button1, "Elevation");
    host.elevIdle = 1;
    showAll(host, {Button::Button1, Button::Button2, Button::Button3, Button::Button4, Button::Button5});
}

void D21C(RunHost &host)
{
    if (host.calcIdle == 0) {
        host.calcIdle = 1;
        host.setButtonVisible(Button::Button2, false);
        return;
    }
    if (host.additionActive)
        return;
    host.additionActive = true;
    host.calcIdle = 0;
    hideOthers(host, {Button::Button1, Button::Button3, Button::Button4, Button::Button5});
    host.pump();
    host.setButtonCaption(Button::Button2, "Stopp");
    additionLoop(host);
    D20Clicka(host);
    host.calcIdle = 1;
    host.setButtonCaption(Button::Button2, "Addition");
    showAll(host, {Button::Button2, Button::Button1, Button::Button3, Button::Button4, Button::Button5});
    host.additionActive = false;
}

void D23C(RunHost &host)
{
    if (host.calcIdle == 0) {
        host.calcIdle = 1;
        host.setButtonVisible(Button::Button4, false);
        return;
    }
    host.calcIdle = 0;
    host.setButtonCaption(Button::Button4, "Stopp");
    hideOthers(host, {Button::Button2, Button::Button3, Button::Button1, Button::Button5});
    host.pump();
    subtractionLoop(host);
    D20Clicka(host);
    host.pump();
    host.repaintBoard();
    host.calcIdle = 1;
    host.setButtonCaption(Button::Button4, "Subtraktion");
    showAll(host, {Button::Button4, Button::Button2, Button::Button3, Button::Button1, Button::Button5});
}

} // namespace animation
