// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Seeds of the random tests. Each test names an environment variable that replays a seed; without
// it a test takes its own fixed seed, or a fresh one where it has none. The seed is always
// printed, so that any run can be replayed exactly.

#include <QString>
#include <QtGlobal>

#include <chrono>
#include <cstdint>
#include <optional>
#include <random>

namespace testing_support {

inline std::uint64_t testSeed(const char *variable, std::optional<std::uint64_t> fixed = std::nullopt)
{
    bool ok = false;
    const std::uint64_t fromEnv = qEnvironmentVariable(variable).toULongLong(&ok);
    std::uint64_t seed = 0;
    if (ok)
        seed = fromEnv;
    else if (fixed)
        seed = *fixed;
    else
        seed = (std::uint64_t{std::random_device{}()} << 24)
            ^ static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    qInfo("seed %llu (replay with %s=%llu)", static_cast<unsigned long long>(seed), variable,
          static_cast<unsigned long long>(seed));
    return seed;
}

} // namespace testing_support
