// SPDX-License-Identifier: GPL-3.0-or-later
#include "runs.h"
#include "species.h"

#include "stages.h"
#include "steps.h"

#include <algorithm>
#include <cstdlib>

namespace animation {

using countingboard::isLineRow;
using countingboard::leftHalf;
using countingboard::rightHalf;
using countingboard::rowHeight;

namespace steps {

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

// A full space of two gathers in slot 1; a space laid fuller gathers its last two.
void elevateSpace(RunHost &host, int r, RunValues rv)
{
    const int c = host.board[r][leftHalf];
    host.board[r][leftHalf] = c - 1;
    host.beginAnimation();
    slideLeft(host, rv.leftSlot(r, c), rv.y(r));
    host.board[r][leftHalf] = c - 2;
    const int n = host.board[r + 1][leftHalf];
    computedStage(host, {rv.leftSlot(r, c - 1), rv.y(r)}, {rv.leftSlot(r + 1, n + 1), rv.y(r + 1)}, climbFrames);
    host.board[r + 1][leftHalf] += 1;
    host.endAnimation();
}

// A full line of five gathers into slot 1, the counters it passes dropping out of the table one
// by one; a line laid fuller gathers its last five.
void elevateLine(RunHost &host, int r, RunValues rv)
{
    const int c = host.board[r][leftHalf];
    host.beginAnimation();
    for (int k = c - 1; k >= c - 4; --k) {
        host.board[r][leftHalf] -= 1;
        slideLeft(host, rv.leftSlot(r, k + 1), rv.y(r));
    }
    host.board[r][leftHalf] = c - 5;
    const int n = host.board[r + 1][leftHalf];
    computedStage(host, {rv.leftSlot(r, c - 4), rv.y(r)}, {rv.leftSlot(r + 1, n + 1), rv.y(r + 1)}, climbFrames);
    host.board[r + 1][leftHalf] += 1;
    host.endAnimation();
}

namespace {

// The row's last right counter travels along the row to a slot of the left half, whose count then
// changes by leftChange: into the next free slot to add it (moveAcross), or onto the last counter
// there to cancel both (cancelPair).
void crossRow(RunHost &host, int row, RunValues rv, int leftTargetSlot, int leftChange)
{
    const int R = host.board[row][rightHalf];
    host.beginAnimation();
    const int x0 = rv.rightSlot(row, R);
    host.board[row][rightHalf] = R - 1;
    const int x1 = rv.leftSlot(row, leftTargetSlot);
    computedStage(host, {x0, rv.y(row)}, {x1, rv.y(row)}, crossingFrames(x1 - x0));
    host.board[row][leftHalf] += leftChange;
    if (leftChange < 0)
        host.movingCounterGone();
    host.endAnimation();
}

} // namespace

void moveAcross(RunHost &host, int row, RunValues rv)
{
    crossRow(host, row, rv, host.board[row][leftHalf] + 1, +1);
}

void cancelPair(RunHost &host, int row, RunValues rv)
{
    crossRow(host, row, rv, host.board[row][leftHalf], -1);
}

void moveToRight(RunHost &host, int row, RunValues rv)
{
    const int L = host.board[row][leftHalf];
    host.beginAnimation();
    const int x0 = rv.leftSlot(row, L);
    host.board[row][leftHalf] = L - 1;
    const int x1 = rv.rightSlot(row, host.board[row][rightHalf] + 1);
    computedStage(host, {x0, rv.y(row)}, {x1, rv.y(row)}, crossingFrames(x1 - x0));
    host.board[row][rightHalf] += 1;
    host.endAnimation();
}

// One counter of line row `row` breaks into two counters of the space below.
void borrowLine(RunHost &host, int row, RunValues rv)
{
    const int c = host.board[row][leftHalf];
    host.beginAnimation();
    host.board[row][leftHalf] = c - 1;
    computedStage(host, {rv.leftSlot(row, c), rv.y(row)}, {rv.leftSlot(row - 1, 1), rv.y(row - 1)}, climbFrames);
    host.board[row - 1][leftHalf] = 1;
    slideRight(host, rv.leftSlot(row - 1, 1), rv.y(row - 1));
    host.board[row - 1][leftHalf] = 2;
    host.endAnimation();
}

// One counter of space row `row` breaks into five counters of the line below.
void borrowSpace(RunHost &host, int row, RunValues rv)
{
    const int c = host.board[row][leftHalf];
    host.beginAnimation();
    host.board[row][leftHalf] = c - 1;
    computedStage(host, {rv.leftSlot(row, c), rv.y(row)}, {rv.leftSlot(row - 1, 1), rv.y(row - 1)}, climbFrames);
    for (int m = 1; m <= 4; ++m) {
        host.board[row - 1][leftHalf] += 1;
        slideRight(host, rv.leftSlot(row - 1, m), rv.y(row - 1));
    }
    host.board[row - 1][leftHalf] = 5;
    host.endAnimation();
}

// The further species' buttons that a run must still hide or show: those of the host, apart from
// the running one and those the run names itself.
template <typename Act>
void forSpeciesButtons(RunHost &host, Button own, std::initializer_list<Button> named, Act act)
{
    if (!host.hasSpeciesButtons())
        return;
    for (Button b : speciesButtons)
        if (b != own && std::find(named.begin(), named.end(), b) == named.end())
            act(b);
}

void startSteps(RunHost &host, Button own, std::uint8_t &flag, std::initializer_list<Button> others,
                bool captionAfterPump)
{
    if (!captionAfterPump)
        host.setButtonCaption(own, "Stopp");
    flag = 0;
    for (Button b : others)
        if (b != own)
            host.setButtonVisible(b, false);
    forSpeciesButtons(host, own, others, [&](Button b) { host.setButtonVisible(b, false); });
    host.pump();
    if (captionAfterPump)
        host.setButtonCaption(own, "Stopp");
}

void restoreButtons(RunHost &host, Button own, const char *caption, std::uint8_t &flag,
                    std::initializer_list<Button> showOrder)
{
    flag = 1;
    host.setButtonCaption(own, caption);
    for (Button b : showOrder)
        host.setButtonVisible(b, true);
    forSpeciesButtons(host, own, showOrder, [&](Button b) { host.setButtonVisible(b, true); });
}

bool stopClick(RunHost &host, Button own, std::uint8_t &flag)
{
    if (flag != 0)
        return false;
    flag = 1;
    host.setButtonVisible(own, false);
    return true;
}

} // namespace steps

using namespace steps;

namespace {

void additionLoop(RunHost &host)
{
    const RunValues rv = takeRunValues(host);
    for (int row = 1;; ) {
        carryPasses(host);
        host.pump();
        // Once a row has begun, all of its right counters move, stop request or not.
        while (host.board[row][rightHalf] >= 1) {
            moveAcross(host, row, rv);
            carryPasses(host);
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

} // namespace

void carryPasses(RunHost &host)
{
    const RunValues rv = takeRunValues(host);
    for (int pass = 1;; ) {
        for (int row = 6; row >= 1; --row) {
            const int n = host.board[row][leftHalf];
            if (isLineRow(row) && n == 5)
                elevateLine(host, row, rv);
            else if (!isLineRow(row) && n == 2)
                elevateSpace(host, row, rv);
        }
        host.pump();
        ++pass;
        if (host.elevIdle != 0 || pass > 5)
            return;
    }
}

void clickElevation(RunHost &host)
{
    if (stopClick(host, Button::Elevation, host.elevIdle))
        return;
    startSteps(host, Button::Elevation, host.elevIdle,
               {Button::Addition, Button::Neu, Button::Subtraktion, Button::Beispiel});
    host.announce(startAnnouncement(Button::Elevation));
    carryPasses(host);
    // A stop click set the flag back to 1 before the five passes were done.
    const bool stopped = host.elevIdle != 0;
    // End steps: no repaint; the screen shows the last frame, which is the table.
    restoreButtons(host, Button::Elevation, "Elevation", host.elevIdle,
                   {Button::Elevation, Button::Addition, Button::Neu, Button::Subtraktion, Button::Beispiel});
    host.announce(endAnnouncement(Button::Elevation, host.board, stopped));
}

void clickAddition(RunHost &host)
{
    if (stopClick(host, Button::Addition, host.calcIdle))
        return;
    // An Addition that ended by itself still shows "Stopp" during its last carry pass; a click on
    // it then starts nothing.
    if (host.additionActive)
        return;
    host.additionActive = true;
    startSteps(host, Button::Addition, host.calcIdle,
               {Button::Elevation, Button::Neu, Button::Subtraktion, Button::Beispiel}, true);
    host.announce(startAnnouncement(Button::Addition));
    additionLoop(host);
    // Stopped: by a click, not by the thousands line that ends the run by itself.
    const bool stopped = host.calcIdle != 0 && host.board[7][leftHalf] < 6;
    // End steps.
    carryPasses(host);
    restoreButtons(host, Button::Addition, "Addition", host.calcIdle,
                   {Button::Addition, Button::Elevation, Button::Neu, Button::Subtraktion, Button::Beispiel});
    host.announce(endAnnouncement(Button::Addition, host.board, stopped));
    host.additionActive = false;
}

void clickSubtraction(RunHost &host)
{
    if (stopClick(host, Button::Subtraktion, host.calcIdle))
        return;
    startSteps(host, Button::Subtraktion, host.calcIdle,
               {Button::Addition, Button::Neu, Button::Elevation, Button::Beispiel});
    host.announce(startAnnouncement(Button::Subtraktion));
    subtractionLoop(host);
    const bool stopped = host.calcIdle != 0;
    // End steps.
    carryPasses(host);
    host.pump();
    host.repaintBoard();
    restoreButtons(host, Button::Subtraktion, "Subtraktion", host.calcIdle,
                   {Button::Subtraktion, Button::Addition, Button::Neu, Button::Elevation, Button::Beispiel});
    host.announce(endAnnouncement(Button::Subtraktion, host.board, stopped));
}

} // namespace animation
