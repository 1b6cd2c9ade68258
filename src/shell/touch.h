// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Presses from a touch screen or a whiteboard, where there is no right button: a tap is a left
// press, a touch held still for half a second a right press. Each edition feeds in the raw touch
// points it gets (Qt's touch events, the browser's pointer events) and supplies a single-shot
// timer; the rule itself is the same everywhere.

#include <functional>
#include <vector>

namespace shell {

// Turns the fingers on the board into presses, by one rule:
//  - a touch is the first finger down while no other finger is; it presses at most once, at the
//    point where it began (in whole logical pixels, rounded down);
//  - lifted before holdMs has passed, it is a left press (a tap);
//  - still down when holdMs has passed, it is a right press, and its lift adds nothing;
//  - wandering more than moveThreshold from where it began makes it a stroke: no press at all,
//    also when it comes back;
//  - a second finger, or the system cancelling a finger, makes it a gesture: no press, and none
//    until every finger of it has left the board.
// Wandering up to moveThreshold still taps and still holds.
class TouchRecogniser {
public:
    static constexpr int holdMs = 500;             // held this long, a touch is a right press
    static constexpr double moveThreshold = 10.0;  // logical pixels a touch may wander and still press

    enum class Press { Left, Right };

    // The edition's single-shot timer for the hold. start(ms) (re)starts it; stop() stops it. A
    // stopped or restarted timer never reports the expiry of its earlier start: holdElapsed() is
    // called once per start that runs its full time.
    struct HoldTimer {
        std::function<void(int ms)> start;
        std::function<void()> stop;
    };
    // Where a press goes: which button, and the point where the touch began.
    using PressHandler = std::function<void(Press, int x, int y)>;

    TouchRecogniser(HoldTimer timer, PressHandler press);

    // A finger came down, moved, or was lifted at (x, y) in logical pixels; id tells the fingers
    // apart for as long as they are down. Points of a finger that is not down are ignored.
    void began(int id, double x, double y);
    void moved(int id, double x, double y);
    void ended(int id, double x, double y);
    // The system took a finger over (a scroll, a window that grabbed it): it is gone, and the
    // touch presses nothing. Without an id, every finger is gone.
    void cancelled(int id);
    void cancelled();

    // The hold timer has run its time out.
    void holdElapsed();

    // Whether the hold timer should be running now: a touch is under way that may still press.
    bool holdPending() const { return mayPress_; }

private:
    // The touch under way presses nothing any more; its hold timer is stopped.
    void voidPress();
    // Forgets a finger that has left the board; false if it was not down.
    bool lift(int id);

    HoldTimer timer_;
    PressHandler press_;

    std::vector<int> down_;   // the fingers on the board
    int touchId_ = 0;         // the finger that began the touch under way
    double startX_ = 0;
    double startY_ = 0;
    bool mayPress_ = false;   // the touch under way may still press; its hold timer runs meanwhile
};

} // namespace shell
