// How closely the animations keep their pace, and what they cost the processor, in the real
// window shown off screen at the start size. Not a test: it prints figures to read.
//
//  1. One carry of the V space (100 frames of at least 4 ms: 0.4 s at the least), timed as one
//     carry pass with elevIdle 1, several times; the pass adds one pump to the carry.
//  2. The frame pause alone: 250 pauses of 4 ms, their wall time and processor time.
//  3. Elevation runs from the button on 5,1,4,1,4,1,0 for about five seconds: processor time of
//     the whole process as a share of one core.

#include "animation/frames.h"
#include "animation/runs.h"
#include "uranvel.h"

#include <QApplication>
#include <QTest>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// User and system time of the process so far, in seconds.
double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec)
        + static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void layLeft(Tfranvel &w, std::initializer_list<int> counts)
{
    w.board.clear();
    int r = 1;
    for (int c : counts)
        w.board[r++][countingboard::leftHalf] = c;
    w.Paintbox1Paint();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Tfranvel w;
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return 1;
    QTest::qWait(100);
    std::printf("paint box %dx%d\n", w.Paintbox1->Width(), w.Paintbox1->Height());

    // 1. One carry of a space.
    std::vector<double> carries;
    double carryCpu = 0;
    for (int i = 0; i < 10; ++i) {
        layLeft(w, {0, 2, 0, 0, 0, 0, 0});
        w.elevIdle = 1;
        const double c0 = cpuSeconds();
        const auto t0 = Clock::now();
        animation::carryPasses(w);
        carries.push_back(seconds(Clock::now() - t0));
        carryCpu += cpuSeconds() - c0;
    }
    std::sort(carries.begin(), carries.end());
    const double floor = 100 * 0.004;
    std::printf("space carry, 100 frames: min %.4f s, median %.4f s, max %.4f s; floor %.3f s; "
                "median %.1f %% over the floor (target at most 10 %%); cpu %.1f %% of one core\n",
                carries.front(), carries[carries.size() / 2], carries.back(), floor,
                (carries[carries.size() / 2] / floor - 1) * 100, carryCpu / std::accumulate(carries.begin(), carries.end(), 0.0) * 100);

    // 2. The pause alone.
    {
        const double c0 = cpuSeconds();
        const auto t0 = Clock::now();
        for (int i = 0; i < 250; ++i)
            animation::pause(animation::framePause);
        const double wall = seconds(Clock::now() - t0);
        const double cpu = cpuSeconds() - c0;
        std::printf("250 pauses of 4 ms: %.4f s, %.3f ms each; cpu %.1f %% of one core\n", wall, wall / 250 * 1000,
                    cpu / wall * 100);
    }

    // Where a frame's time goes: the steps of one frame, taken one by one, 300 frames on a full
    // board with the moving counter along a climb.
    {
        for (int r = 1; r <= 7; ++r)
            w.board[r][countingboard::leftHalf] = w.board[r][countingboard::rightHalf] = countingboard::rowCapacity(r);
        platform::TBitmap buffer;
        buffer.setWidth(w.Paintbox1->Width());
        buffer.setHeight(w.Paintbox1->Height());
        double render = 0, counter = 0, pause = 0, copy = 0, pump = 0;
        const int frames = 300;
        const double c0 = cpuSeconds();
        const auto start = Clock::now();
        for (int f = 0; f < frames; ++f) {
            const auto t0 = Clock::now();
            w.paintbox1Paintwmf(buffer.Canvas());
            const auto t1 = Clock::now();
            countingboard::drawCounter(buffer.Canvas(), 140 - f % 70 * 30 / 70, 458 - f % 70 * 73 / 70, w.pictures.counter);
            const auto t2 = Clock::now();
            animation::pause(animation::framePause);
            const auto t3 = Clock::now();
            w.Paintbox1->present(buffer);
            const auto t4 = Clock::now();
            w.pump();
            const auto t5 = Clock::now();
            render += seconds(t1 - t0);
            counter += seconds(t2 - t1);
            pause += seconds(t3 - t2);
            copy += seconds(t4 - t3);
            pump += seconds(t5 - t4);
        }
        const double wall = seconds(Clock::now() - start);
        const double cpu = cpuSeconds() - c0;
        std::printf("frame steps, ms a frame: render %.3f, moving counter %.3f, pause %.3f, copy %.3f, pump %.3f; "
                    "total %.3f; cpu %.1f %% of one core\n",
                    render / frames * 1000, counter / frames * 1000, pause / frames * 1000, copy / frames * 1000,
                    pump / frames * 1000, wall / frames * 1000, cpu / wall * 100);
    }

    // 3. Elevation runs for about five seconds.
    {
        int runs = 0;
        const double c0 = cpuSeconds();
        const auto t0 = Clock::now();
        while (seconds(Clock::now() - t0) < 5.0) {
            layLeft(w, {5, 1, 4, 1, 4, 1, 0});
            w.D20C();
            ++runs;
        }
        const double wall = seconds(Clock::now() - t0);
        const double cpu = cpuSeconds() - c0;
        std::printf("elevation runs on 5,1,4,1,4,1,0: %d runs (770 frames each) in %.3f s, %.3f ms a frame; "
                    "cpu %.3f s = %.1f %% of one core (target under 35 %%)\n",
                    runs, wall, wall / (runs * 770) * 1000, cpu, cpu / wall * 100);
    }
    return 0;
}
