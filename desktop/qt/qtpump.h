// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's message pump: Qt's event loop, woken at a frame's deadline by a precise alarm.

#include "platform/pump.h"

namespace platform {

// The one pump of the program's user-interface thread.
MessagePump &qtPump();

// The monotonic clock in nanoseconds.
std::int64_t monotonicNow();

} // namespace platform
