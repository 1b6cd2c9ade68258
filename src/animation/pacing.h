// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pause of every animation frame, paced on deadlines.

#include "platform/pump.h"

#include <cstdint>
#include <optional>

namespace animation {

// Milliseconds from the end of one frame's pause to the end of the next one's.
constexpr std::uint32_t framePause = 4;

class Pacer {
public:
    // Waits and dispatches through pump, which must outlive the pacer.
    explicit Pacer(platform::MessagePump &pump) : pump_(pump) {}

    // Dispatches messages until ms milliseconds after the previous pause ended (after this call
    // began, for the first pause since start()): at least once, even when that moment has
    // passed, and at once whenever one arrives. The frame's own work thus lies inside its ms,
    // and a late frame does not shorten the frames after it. Waits in the event loop rather than
    // spinning. May be entered again from a handler that runs inside it.
    void pause(std::uint32_t ms);

    // A new run of frames begins: its first pause counts from when it is entered, however long
    // ago the last pause of an earlier run ended.
    void start() { lastEnd_.reset(); }

private:
    platform::MessagePump &pump_;
    std::optional<std::int64_t> lastEnd_;
};

} // namespace animation
