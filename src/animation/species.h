// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The further species of the reckoning master's edition: Duplation, Mediation and Multiplikation
// as animated runs, counter by counter, with the same stages, frames, start and stop protocol and
// re-reading of the table as the classic runs. They share the flag calcIdle with Addition and
// Subtraction, and a stop is honoured once the row being worked on is finished.

#include "runhost.h"

#include <string>

namespace animation {

// "Duplation": doubles the left half in place, from the thousands line down. Each row's counters
// are laid once more, one at a time, and a row that becomes full is carried at once, upward for
// as long as the row above becomes full too. A second click stops after the row under way.
void clickDuplation(RunHost &host);
// "Mediation": shares the left half into the empty right half, from the thousands line down;
// a counter left over is exchanged into the row below, and on the units line it stays as the
// remainder. A second click stops after the row under way.
void clickMediation(RunHost &host);
// "Multiplikation": multiplies the left half by the right half, which stays in place, line by
// line from the thousands down; for each counter taken up from the marked line the multiplier is
// laid once into the left half, its units on that line. A second click stops after the line.
void clickMultiplication(RunHost &host);

// Whether a button's run can start on this board: nullptr when it can, otherwise why not, in
// German, as the button's tooltip and description say it. The classic five always can.
const char *speciesUnavailable(Button b, const countingboard::Board &board);

// What a further species' button does, in one German sentence for screen readers; nullptr for
// the classic five.
const char *speciesDescription(Button b);

// The caption a button shows while no run uses it.
const char *restingCaption(Button b);

// What screen readers hear when a run of a further species starts ("Duplation beginnt.") and when
// it has ended ("Duplation beendet: links 2878, rechts 0.") or was stopped ("... angehalten: ...").
std::string startAnnouncement(Button b);
std::string endAnnouncement(Button b, const countingboard::Board &board, bool stopped);

} // namespace animation
