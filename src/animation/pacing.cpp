// SPDX-License-Identifier: GPL-3.0-or-later
#include "pacing.h"

namespace animation {

void Pacer::pause(std::uint32_t ms)
{
    const std::int64_t start = lastEnd_.value_or(pump_.now());
    const std::int64_t deadline = start + std::int64_t{ms} * platform::nanosecondsPerMillisecond;
    pump_.processMessages();
    std::int64_t now = pump_.now();
    // Whatever arrives while waiting is dispatched as it comes; the pause ends on the first look
    // at the clock past the deadline, so that the next one is counted from as close to it as
    // the system's wake-up allows.
    while (now < deadline) {
        pump_.waitForMessagesUntil(deadline);
        now = pump_.now();
    }
    // A pause entered again from a handler inside this one has moved the mark on; the later end
    // counts.
    if (!lastEnd_ || now > *lastEnd_)
        lastEnd_ = now;
}

} // namespace animation
