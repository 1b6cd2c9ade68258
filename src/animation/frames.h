#pragma once
// The pacing of animation frames.

#include "platform/canvas.h"

#include <QImage>

#include <cstdint>

namespace animation {

// Returns once at least ms milliseconds have passed since the call, dispatching messages all the
// while: at least once, even for 0, and at once whenever one arrives. Waits in the event loop
// rather than spinning. May be entered again from a handler that runs inside it.
void pause(std::uint32_t ms);

// Milliseconds every frame waits after its moving counter is drawn.
constexpr std::uint32_t framePause = 4;

// The moving counter centred at (x, y), drawn exactly like a counter at rest, then the frame's
// pause.
void drawMovingCounter(platform::TCanvas &canvas, int x, int y, const QImage &counter);

} // namespace animation
