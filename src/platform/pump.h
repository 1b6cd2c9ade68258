#pragma once
// The message pump and the high-resolution clock of the user-interface thread.

#include <chrono>
#include <cstdint>

namespace platform {

// Dispatches every pending message and returns without waiting.
void processMessages();

// Waits in the event loop for messages and dispatches them; returns once something was
// dispatched or when maxWait has passed, whichever comes first. Never spins the processor.
void waitForMessages(std::chrono::nanoseconds maxWait);

// A monotonic counter and its rate, in ticks per second.
std::int64_t performanceFrequency();
std::int64_t performanceCounter();

} // namespace platform
