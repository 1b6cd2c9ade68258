// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The message pump and the high-resolution clock of the user-interface thread, as each edition
// provides them: the desktop's event loop, the page's queue.

#include <cstdint>

namespace platform {

class MessagePump {
public:
    virtual ~MessagePump() = default;

    // Dispatches every pending message and returns without waiting.
    virtual void processMessages() = 0;
    // Waits for messages and dispatches them; returns once something was dispatched or when the
    // clock reaches deadline, whichever comes first. Never spins the processor.
    virtual void waitForMessagesUntil(std::int64_t deadline) = 0;
    // A monotonic clock in nanoseconds.
    virtual std::int64_t now() const = 0;
};

constexpr std::int64_t nanosecondsPerMillisecond = 1'000'000;

} // namespace platform
