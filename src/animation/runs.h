// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three animated operations and the protocol around them. A click on an operation's button
// either starts its run and returns when the run has ended (a start click), or, entered again from
// the run's own message pump, asks the run to stop and returns at once (a stop click).

#include "runhost.h"

namespace animation {

// "Elevation": up to five carry passes over the left half; a second click stops after the pass.
void clickElevation(RunHost &host);
// "Addition": moves the right half into the left half, carrying after every counter.
void clickAddition(RunHost &host);
// "Subtraktion": cancels the right half against the left half, borrowing from above.
void clickSubtraction(RunHost &host);

// Carry passes over the left half, rows 6 down to 1: five counters on a line become one in the
// space above, two in a space one on the line above. Makes one pass when elevIdle is 1 on entry
// or becomes 1 during a pass, otherwise up to five.
void carryPasses(RunHost &host);

} // namespace animation
