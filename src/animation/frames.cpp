/*
 * Draws a moving counter, then holds the frame by alternating message dispatch with a timed wait,
 * so time spent in handlers counts towards the pause.
 */
#include "frames.h"

#include "countingboard/rendering.h"
#include "platform/pump.h"

#include <chrono>

namespace animation {

void pause(std::uint32_t ms)
{
    const std::int64_t freq = platform::performanceFrequency();
    const std::int64_t start = platform::performanceCounter();
    for (;;) {
        platform::processMessages();
        const std::int64_t now = platform::performanceCounter();
        const double elapsed = static_cast<double>(static_cast<long double>(now - start) / freq * 1000.0L);
        if (!(static_cast<long double>(ms) > elapsed))
            return;
        const double remainingMs = static_cast<double>(ms) - elapsed;
        // The cast drops any fraction of a nanosecond, so one is added: 1.5 ms left asks for
        // 1500001 ns, and the request is never zero.
        platform::waitForMessages(std::chrono::nanoseconds(static_cast<std::int64_t>(remainingMs * 1e6) + 1));
    }
}

void drawMovingCounter(platform::TCanvas &canvas, int x, int y, const QImage &counter)
{
    countingboard::drawCounter(canvas, x, y, counter);
    pause(framePause);
}

} // namespace animation
