// Cost of one animation frame through the real window at the start size, with every row of both
// halves at capacity: the board and its sums drawn into the frame buffer, the moving counter on
// top, and the frame copied to the paint box. The frame's 4 ms pause and its pumps are left out,
// so the figure is the work a frame adds to its pause. Reported next to a plain copy of a buffer
// of the frame's size, measured in the same run; the ratio of the two is printed at the end.

#include "countingboard/rendering.h"
#include "uranvel.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

Tfranvel *window = nullptr;

void BM_PlainCopy(benchmark::State &state)
{
    QImage from(1008, 630, QImage::Format_RGB32), to(1008, 630, QImage::Format_RGB32);
    from.fill(Qt::gray);
    for (auto _ : state) {
        std::memcpy(to.bits(), from.constBits(), static_cast<size_t>(from.sizeInBytes()));
        benchmark::DoNotOptimize(to.constBits());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * from.sizeInBytes());
}
BENCHMARK(BM_PlainCopy);

void BM_Frame(benchmark::State &state)
{
    Tfranvel &w = *window;
    for (int r = 1; r <= 7; ++r)
        w.board[r][countingboard::leftHalf] = w.board[r][countingboard::rightHalf] = countingboard::rowCapacity(r);
    platform::TBitmap buffer;
    buffer.setWidth(w.Paintbox1->Width());
    buffer.setHeight(w.Paintbox1->Height());
    // The moving counter halfway through a climb from the V space to the X line.
    const int x = 125, y = 421;
    for (auto _ : state) {
        w.paintbox1Paintwmf(buffer.Canvas());
        countingboard::drawCounter(buffer.Canvas(), x, y, w.pictures.counter);
        w.Paintbox1->present(buffer);
        benchmark::DoNotOptimize(w.Paintbox1->screen().constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Frame);

// Keeps the best real and processor time per iteration of each benchmark over its repetitions,
// for the ratios at the end. The best time is the one least disturbed by other work on the
// machine.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Times {
        double realNs = 0;
        double cpuNs = 0;
    };
    std::map<std::string, Times> best;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0)
                continue;
            const double n = static_cast<double>(run.iterations);
            const Times t{run.real_accumulated_time * 1e9 / n, run.cpu_accumulated_time * 1e9 / n};
            const std::string name = run.run_name.function_name;
            const auto it = best.find(name);
            if (it == best.end()) {
                best[name] = t;
            } else {
                it->second.realNs = std::min(it->second.realNs, t.realNs);
                it->second.cpuNs = std::min(it->second.cpuNs, t.cpuNs);
            }
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Tfranvel w;
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return 1;
    if (w.Paintbox1->size() != QSize(1008, 630)) {
        std::fprintf(stderr, "unexpected paint box size\n");
        return 1;
    }
    window = &w;

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto copy = reporter.best.find("BM_PlainCopy");
    const auto frame = reporter.best.find("BM_Frame");
    if (copy != reporter.best.end() && frame != reporter.best.end()) {
        std::printf("frame / plain copy, real time: %.2f (%.1f us / %.1f us)\n",
                    frame->second.realNs / copy->second.realNs, frame->second.realNs / 1000.0,
                    copy->second.realNs / 1000.0);
        std::printf("frame / plain copy, cpu time:  %.2f (%.1f us / %.1f us)\n",
                    frame->second.cpuNs / copy->second.cpuNs, frame->second.cpuNs / 1000.0,
                    copy->second.cpuNs / 1000.0);
    }
    return 0;
}
