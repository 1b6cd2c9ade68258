// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Figures as ratios: every benchmark is read against a plain copy of a frame-sized buffer
// (1008 x 630 pixels of 4 bytes) measured in the same run, so that the figures say how a piece of
// drawing compares with the least a frame could cost on this machine, whatever its load.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace bench_support {

// The plain copy that every figure is read against.
inline void BM_PlainCopy(benchmark::State &state)
{
    const std::size_t bytes = std::size_t{1008} * 630 * 4;
    std::vector<std::uint32_t> from(bytes / 4, 0x808080u), to(bytes / 4);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// Keeps the best real and processor time per iteration of each benchmark over its repetitions
// (the one least disturbed by other work on the machine) and prints every benchmark as a ratio
// to the plain copy at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Times {
        double realNs = 0;
        double cpuNs = 0;
    };

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0)
                continue;
            const double n = static_cast<double>(run.iterations);
            const Times t{run.real_accumulated_time * 1e9 / n, run.cpu_accumulated_time * 1e9 / n};
            const std::string name = run.benchmark_name();
            const auto it = best_.find(name);
            if (it == best_.end()) {
                best_[name] = t;
                order_.push_back(name);
            } else {
                it->second.realNs = std::min(it->second.realNs, t.realNs);
                it->second.cpuNs = std::min(it->second.cpuNs, t.cpuNs);
            }
        }
    }

    void printRatios(const char *copyName = "BM_PlainCopy") const
    {
        const auto copy = best_.find(copyName);
        if (copy == best_.end())
            return;
        std::printf("\nagainst a plain copy of a 1008 x 630 x 4 buffer (%.1f us real, %.1f us cpu):\n",
                    copy->second.realNs / 1000.0, copy->second.cpuNs / 1000.0);
        for (const std::string &name : order_) {
            if (name == copyName)
                continue;
            const Times &t = best_.at(name);
            std::printf("  %-48s %6.3f copies real, %6.3f copies cpu (%.1f us)\n", name.c_str(),
                        t.realNs / copy->second.realNs, t.cpuNs / copy->second.cpuNs, t.realNs / 1000.0);
        }
    }

private:
    std::map<std::string, Times> best_;
    std::vector<std::string> order_;
};

// Runs the benchmarks chosen on the command line and prints the ratios.
inline int runBenchmarks(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printRatios();
    return 0;
}

} // namespace bench_support
