// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an animated run touches, so that the runs can be driven by the real window or by a
// recorder in the tests. Everything runs on one thread; pump() and frame() dispatch pending
// messages, and whatever arrives there (a stop click, a press on the board) runs re-entrantly
// and may change the board and the flags. The runs therefore read the board afresh after every
// pump and never keep references into it across one.

#include "countingboard/board.h"

#include <cstdint>
#include <string>

namespace animation {

// The buttons of the header: the classic five first, in the order of their components Button1 to
// Button5, then the further species of the reckoning master's edition.
enum class Button { Elevation, Addition, Neu, Subtraktion, Beispiel, Duplation, Mediation, Multiplikation };

// The further species, in the order the edition shows them.
inline constexpr Button speciesButtons[] = {Button::Duplation, Button::Mediation, Button::Multiplikation};

class RunHost {
public:
    virtual ~RunHost() = default;

    countingboard::Board board;
    // 1 while no Elevation run is active; a stop click sets it back to 1 during the run.
    std::uint8_t elevIdle = 1;
    // The same for Addition and Subtraction, which share it.
    std::uint8_t calcIdle = 1;
    // True for the whole of an Addition run, so that its button, still showing "Stopp" after the
    // thousands line ended the run by itself, cannot start a second run inside the first.
    bool additionActive = false;

    // Current size of the drawing surface.
    virtual int paintboxWidth() const = 0;
    virtual int paintboxHeight() const = 0;

    // An animation: its frames, then a last render that brings the sums up to the table.
    virtual void beginAnimation() = 0;
    // One frame: the board from the table, the moving counter centred at (x, y), a 4 ms pause that
    // pumps messages, the frame shown on the screen and one more pump.
    virtual void frame(int x, int y) = 0;
    virtual void endAnimation() = 0;
    // Called before endAnimation where the moving counter ends on a counter of the table and both
    // are gone (a cancelled pair): a rest after the animation then shows the table without it.
    virtual void movingCounterGone() {}

    // Dispatches pending messages.
    virtual void pump() = 0;
    // Draws the board from the table straight to the screen.
    virtual void repaintBoard() = 0;

    virtual void setButtonCaption(Button button, const char *caption) = 0;
    virtual void setButtonVisible(Button button, bool visible) = 0;

    // True where the header also holds the buttons of the further species: the runs then hide
    // and show those together with the classic five. The classic window has none.
    virtual bool hasSpeciesButtons() const { return false; }
    // The row a run works on, to be marked on the board (its letter highlighted), and how many
    // counters of it the run holds in hand beside that letter; row 0 marks none.
    virtual void markRow(int /*row*/, int /*inHand*/) {}
    // Something for screen readers to say now: a run's start, or its end with the result.
    virtual void announce(const std::string & /*text*/) {}
};

} // namespace animation
