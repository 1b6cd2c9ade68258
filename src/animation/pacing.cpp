// SPDX-License-Identifier: GPL-3.0-or-later
#include "pacing.h"

#include "platform/pump.h"

namespace animation {

void Pacer::pause(std::uint32_t ms)
{
    const std::int64_t start = lastEnd_.value_or(platform::performanceCounter());
    const std::int64_t deadline = start + std::int64_t{ms} * (platform::performanceFrequency / 1000);
    std::int64_t now = 0;
    for (;;) {
        platform::processMessages();
        now = platform::performanceCounter();
        if (now >= deadline)
            break;
        platform::waitForMessagesUntil(deadline);
    }
    // A pause entered again from a handler inside this one has moved the mark on; the later end
    // counts.
    if (!lastEnd_ || now > *lastEnd_)
        lastEnd_ = now;
}

} // namespace animation
