#pragma once
// The three animated operations and the protocol around them. Each click handler either starts
// its run and returns when the run has ended, or, entered again from the run's own message pump,
// records a stop request and returns at once.

#include "runhost.h"

namespace animation {

// "Elevation": up to five carry passes over the left half; a second click stops after the pass.
void D20C(RunHost &host);
// "Addition": moves the right half into the left half, carrying after every counter.
void D21C(RunHost &host);
// "Subtraktion": cancels the right half against the left half, borrowing from above.
void D23C(RunHost &host);

// Carry passes over the left half, rows 6 down to 1: five counters on a line become one in the
// space above, two in a space one on the line above. Makes one pass when elevIdle is 1 on entry
// or becomes 1 during a pass, otherwise up to five.
void D20Clicka(RunHost &host);

} // namespace animation
