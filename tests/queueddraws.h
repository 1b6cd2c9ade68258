// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A random source for "Beispiel" that hands out queued draws and records what it was asked for.

#include "editing/editing.h"

#include <deque>
#include <vector>

namespace testing_support {

struct QueuedDraws {
    std::deque<std::int32_t> draws;
    std::vector<std::int32_t> asked;

    // Valid while this object lives.
    editing::RandomSource source()
    {
        return [this](std::int32_t n) {
            asked.push_back(n);
            const std::int32_t r = draws.front();
            draws.pop_front();
            return r;
        };
    }
};

} // namespace testing_support
