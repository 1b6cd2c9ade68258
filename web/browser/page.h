// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page that the program runs in: its event queue, the board's canvas, the header buttons, the
// sums in the footer and what screen readers read.
//
// Everything runs on the browser's one thread. Events (button clicks, mouse presses and touch points
// on the board, the touch hold timer, a new window size) are queued by the page and dispatched by
// pagePump().processMessages(),
// which the page calls when no call into the program is on the way and which a running
// animation calls from its pumps. A pause inside a run yields to the browser; events that
// arrive meanwhile end the pause early and are dispatched on the run's stack.

#include "platform/pump.h"

#include <cstdint>
#include <functional>
#include <string>

namespace web {

// 32-bit pixels (0xFFRRGGBB), rows stride pixels apart, in device pixels.
struct PixelView {
    std::uint32_t *pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The kinds of the page's events. They are defined here alone: attachPage() hands them to the
// page's script, which queues its events under them.
enum class EventKind : int {
    Click = 1,
    Press,
    Resize,
    TouchBegan,
    TouchMoved,
    TouchEnded,
    TouchCancelled,
    HoldElapsed,
    FooterClick,
    FooterHoldElapsed,
    Key,
};

// Where a finger is: on the board, or on the black footer below it (its taps and holds are the
// lesson's: going on after a step, hiding the sums).
enum class TouchArea : int { Board = 0, Footer = 1 };

// The modifiers of a Key event, as bits. They are defined here alone: attachPage() hands them to
// the page's script along with the event kinds.
enum KeyFlag : int { KeyControl = 1, KeyAlt = 2, KeyMeta = 4, KeyShift = 8, KeyRepeat = 16 };

// Click: control is the button's id (data-control of the page's <button>, 1 to 8 for Button1 to
//   Button8; 6 to 8 are the further species of the reckoning master's edition).
// Press: a mouse press; control is the button (0 left, 1 middle, 2 right), (x, y) in logical
//   pixels of the board.
// Resize: (x, y) is the logical size available to the board, ratio the device pixel ratio.
// TouchBegan, TouchMoved, TouchEnded, TouchCancelled: a finger on the board as the browser reports
//   it, unrecognised; control is its pointer id, (x, y) where it is in logical pixels of the board.
//   area tells whether it is on the board or on the footer; (x, y) are then logical pixels of
//   the footer.
// HoldElapsed: the hold timer (startHoldTimer) has run out.
// FooterClick: a press of the left mouse button on the black footer.
// FooterHoldElapsed: the footer's hold timer (startFooterHoldTimer) has run out.
// Key: a key went down wherever the page has the keyboard focus; control is the character it
//   stands for (a Unicode code point, 0 for a key that stands for none), x its KeyFlag bits.
struct Event {
    EventKind kind = EventKind::Click;
    int control = 0;
    double x = 0;
    double y = 0;
    double ratio = 1;
    TouchArea area = TouchArea::Board;
};

// The one handler that every dispatched event goes to. It may pump and pause (start a run);
// events that arrive then are dispatched inside it.
void setEventHandler(std::function<void(const Event &)> handler);

// Hooks the page's listeners up, tells the page's script the event kinds, and queues the first
// Resize. Call once, from main().
void attachPage();

// The single-shot timer of a touch's hold: once ms have passed, a HoldElapsed event is queued.
// Starting it again or stopping it voids the earlier start, also when its HoldElapsed is already
// waiting in the queue: every HoldElapsed dispatched stands for the latest start.
void startHoldTimer(int ms);
void stopHoldTimer();
// The same for a touch's hold on the footer: a FooterHoldElapsed event once ms have passed.
void startFooterHoldTimer(int ms);
void stopFooterHoldTimer();

// The picture shown on the board's canvas: width x height device pixels that stand for
// logicalWidth x logicalHeight logical ones. The view must stay valid until the next setScreen.
// The whole of it is shown anew.
void setScreen(PixelView screen, int logicalWidth, int logicalHeight);

// This part of the screen (device pixels) has changed: it is taken as it is now and put on the
// canvas at the display's next refresh. Several parts shown between two refreshes all appear at
// that refresh, each as last shown.
void showRect(Rect deviceRect);

// The header buttons, by id: caption, visibility and what a screen reader says they do.
void setButtonCaption(int control, const char *utf8);
void setButtonVisible(int control, bool visible);
void setButtonDescription(int control, const char *utf8);
// A button that cannot work on the board as it stands is disabled, with why (UTF-8) as its
// tooltip; null enables it again.
void setButtonUnavailable(int control, const char *utf8);
// The reckoning master's edition: the further species' buttons (ids 6 to 8) shown left of the
// five.
void showSpeciesButtons();

// The sums in the footer, by index (0 left, 1 right): the label's left edge in logical pixels
// and its text (null keeps the text); and the name a screen reader gives it.
void setSumLabel(int index, int left, const char *utf8);
void setSumName(int index, const char *utf8);

// The board in words, read out by screen readers when it changes.
void setBoardDescription(const char *utf8);

// The query of the page's address as the browser has it (percent-encoded, with its "?"), for
// the lesson's parser.
std::string addressQuery();
// Writes a line on the browser's console as a warning.
void warn(const char *utf8);
// Puts the task on the board into the page's address as links=L&rechts=R, in place of any
// links and rechts there and keeping the other parameters; no new entry in the history.
void followTask(std::int32_t links, std::int32_t rechts);

// The board's picture in device pixels (with the footer below it), put on the clipboard as a
// PNG image where the browser allows it (a warning on the console where it refuses), or
// offered as a download of a PNG file by that name. The pixels are taken before these return.
void copyPicture(PixelView picture);
void downloadPicture(PixelView picture, const char *fileName);

// For the page's own figures and checks: an animation frame with the moving counter at (x, y)
// (logical pixels) is on the way; a click on an operation's button has been handled, from
// startNs to endNs on the clock, with frames animation frames in between.
void noteFrame(int x, int y);
void noteClick(int control, std::int64_t startNs, std::int64_t endNs, int frames);

// The page's queue and clock: processMessages() dispatches the queued events to the handler.
platform::MessagePump &pagePump();

// Sleeps until the clock (pagePump().now()) reads deadline or later, or until an
// event arrives, whichever comes first. Dispatches nothing; returns at once for a deadline
// passed. Never spins: it yields to the browser, which wakes it a little before the deadline.
void sleepUntil(std::int64_t deadlineNs);

} // namespace web
