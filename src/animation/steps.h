// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The animations and the start/stop protocol that every run is built from: carries, crossings,
// exchanges into the row below, and the buttons around a run. Each animation changes the table
// exactly as its comment says and draws one moving counter through the stages of stages.h.
// Internal to the runs; the editions call the click functions of runs.h and species.h.

#include "runhost.h"
#include "stages.h"

#include <initializer_list>

namespace animation::steps {

// Taken once when a run starts; every point of the run's animations follows them, even when the
// window changes its size meanwhile.
struct RunValues {
    int W;
    int rowHeight;

    int y(int row) const { return countingboard::rowY(row, rowHeight); }
    // Slot j of a row in the left half; slot 0 is the margin beside the row's letter.
    int leftSlot(int row, int j) const { return countingboard::slotX(countingboard::leftHalf, row, j, W); }
    int rightSlot(int row, int j) const { return countingboard::slotX(countingboard::rightHalf, row, j, W); }
};

RunValues takeRunValues(const RunHost &host);

// A straight stage of `frames` frames from start to target; none when frames < 1.
void computedStage(RunHost &host, Point start, Point target, int frames);
// Slides of one slot pitch along a row from xs, to the left or to the right.
void slideLeft(RunHost &host, int xs, int y);
void slideRight(RunHost &host, int xs, int y);

// The last two of c >= 2 counters in space row r gather in slot c - 1 and climb to the next free
// slot of the line above: row r ends with c - 2, the row above with one more.
void elevateSpace(RunHost &host, int r, RunValues rv);
// The last five of c >= 5 counters on line row r gather slot by slot into slot c - 4 and climb to
// the next free slot of the space above: row r ends with c - 5, the row above with one more.
void elevateLine(RunHost &host, int r, RunValues rv);

// The row's last right counter crosses into the next free slot of the left half.
void moveAcross(RunHost &host, int row, RunValues rv);
// The row's last right counter crosses onto the row's last left counter, and both go.
void cancelPair(RunHost &host, int row, RunValues rv);
// The row's last left counter crosses into the next free slot of the right half.
void moveToRight(RunHost &host, int row, RunValues rv);

// One counter of line row `row` breaks into two counters of the space below, which must hold
// none in the left half: it ends with exactly two.
void borrowLine(RunHost &host, int row, RunValues rv);
// One counter of space row `row` breaks into five counters of the line below, which must hold
// none in the left half: it ends with exactly five.
void borrowSpace(RunHost &host, int row, RunValues rv);

// The start steps of a run: its button's caption and flag, the other buttons hidden in the given
// order (the running one is skipped where the order names it), then those of the further species
// that the order leaves out, where the host has them; one pump. Addition switches its caption only
// after the pump.
void startSteps(RunHost &host, Button own, std::uint8_t &flag, std::initializer_list<Button> others,
                bool captionAfterPump = false);
// The end steps' last part: the flag back to 1, the caption back, every button shown, in the
// given order and then those of the further species that it leaves out, where the host has them.
void restoreButtons(RunHost &host, Button own, const char *caption, std::uint8_t &flag,
                    std::initializer_list<Button> showOrder);
// A click while the run is active: the flag back to 1 asks the run to stop at its next test, and
// the running button goes. False, doing nothing, when no run holds the flag.
bool stopClick(RunHost &host, Button own, std::uint8_t &flag);

} // namespace animation::steps
