// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The message pump and the high-resolution clock of the user-interface thread, as each platform
// provides them.

#include <cstdint>

namespace platform {

// Dispatches every pending message and returns without waiting.
void processMessages();

// Waits for messages and dispatches them; returns once something was dispatched or when the
// clock reaches deadline, whichever comes first. Never spins the processor.
void waitForMessagesUntil(std::int64_t deadline);

// A monotonic clock in nanoseconds.
std::int64_t performanceCounter();
constexpr std::int64_t performanceFrequency = 1'000'000'000;

} // namespace platform
