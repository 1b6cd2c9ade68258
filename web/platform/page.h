// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page that the program runs in: its event queue, the board's canvas, the header buttons.
//
// Everything runs on the browser's one thread. Events (button clicks, presses on the board, a new
// window size) are queued by the page and dispatched by processMessages() (platform/pump.h),
// which the page calls when no call into the program is on the way and which a running
// animation calls from its pumps. A pause inside a run yields to the browser; events that
// arrive meanwhile end the pause early and are dispatched on the run's stack.

#include <cstdint>
#include <functional>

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

enum class EventKind : int { Click = 1, Press = 2, Resize = 3 };

// Click: control is the button's id (data-control of the page's <button>).
// Press: control is the mouse button (0 left, 1 middle, 2 right), (x, y) in logical pixels of
//   the board; a tap on a touch screen is a left press, a touch held still a right press.
// Resize: (x, y) is the logical size available to the board, ratio the device pixel ratio.
struct Event {
    EventKind kind = EventKind::Click;
    int control = 0;
    double x = 0;
    double y = 0;
    double ratio = 1;
};

// The one handler that every dispatched event goes to. It may pump and pause (start a run);
// events that arrive then are dispatched inside it.
void setEventHandler(std::function<void(const Event &)> handler);

// Hooks the page's listeners up and queues the first Resize. Call once, from main().
void attachPage();

// The picture shown on the board's canvas: width x height device pixels that stand for
// logicalWidth x logicalHeight logical ones. The view must stay valid until the next setScreen.
// The whole of it is shown anew.
void setScreen(PixelView screen, int logicalWidth, int logicalHeight);

// This part of the screen (device pixels) has changed: it is taken as it is now and put on the
// canvas at the display's next refresh. Several parts shown between two refreshes all appear at
// that refresh, each as last shown.
void showRect(Rect deviceRect);

// The header buttons, by id.
void setButtonCaption(int control, const char *utf8);
void setButtonVisible(int control, bool visible);

// Sleeps until the clock (platform::performanceCounter) reads deadline or later, dispatching
// every event at once as it arrives; dispatches at least once, even for a deadline passed.
// Never spins: it yields to the browser, which wakes it a little before the deadline.
void waitUntil(std::int64_t deadlineNs);

// Yields to the browser until deadline or the next event, whichever comes first. Dispatches
// nothing; returns at once for a deadline passed.
void sleepUntil(std::int64_t deadlineNs);

} // namespace web
