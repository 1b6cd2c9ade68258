// SPDX-License-Identifier: GPL-3.0-or-later
// How closely the animations keep their pace, and what they cost the processor, in the real
// window shown off screen at the start size. Not a test: it prints figures to read.
//
//  1. "Elevation" on a full V space: one carry of 100 frames of 4 ms (0.4 s at the least) and
//     five passes, timed from the click to its return, several times.
//  2. The frame pause alone: 250 pauses of 4 ms, their wall time and processor time.
//  3. The steps of a frame one by one, 300 frames on a full board with the moving counter along
//     a climb: the board view brought up to date, the pause, the changed area handed to the paint
//     box, the pump that paints it.
//  4. Elevation runs from the button on 5,1,4,1,4,1,0 for about five seconds: processor time of
//     the whole process as a share of one core.
//  5. The tempo: the carry of (1) at tempo 1 and at tempo 3 (the key < twice), against its floor
//     of 100 x tempo x 4 ms; the frames are the same 100 at either tempo.

#include "animation/pacing.h"
#include "qt/qtpump.h"
#include "qt/qttypesetter.h"
#include "animation/stages.h"
#include "boardtext.h"
#include "countingboard/boardview.h"
#include "testwindow.h"

#include <QApplication>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <optional>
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

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing_support::TestWindow w;
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return 1;
    QTest::qWait(100);
    std::printf("paint box %dx%d\n", w.paintBox()->width(), w.paintBox()->height());
    QPushButton *elevation = w.button(animation::Button::Elevation);

    // 1. One carry of a space.
    {
        std::vector<double> carries;
        double cpu = 0;
        for (int i = 0; i < 10; ++i) {
            w.setTable(testing_support::parseBoard(QStringLiteral("0,2,0,0,0,0,0")));
            const double c0 = cpuSeconds();
            const auto t0 = Clock::now();
            QTest::mouseClick(elevation, Qt::LeftButton);
            carries.push_back(seconds(Clock::now() - t0));
            cpu += cpuSeconds() - c0;
        }
        std::sort(carries.begin(), carries.end());
        const double floor = 100 * animation::framePause / 1000.0;
        const double median = carries[carries.size() / 2];
        std::printf("space carry, 100 frames: min %.4f s, median %.4f s, max %.4f s; floor %.3f s; "
                    "median %.1f %% over the floor; cpu %.1f %% of one core\n",
                    carries.front(), median, carries.back(), floor, (median / floor - 1) * 100,
                    cpu / std::accumulate(carries.begin(), carries.end(), 0.0) * 100);
    }

    // 2. The pause alone.
    {
        animation::Pacer pacer(platform::qtPump());
        const double c0 = cpuSeconds();
        const auto t0 = Clock::now();
        for (int i = 0; i < 250; ++i)
            pacer.pause(animation::framePause);
        const double wall = seconds(Clock::now() - t0);
        const double cpu = cpuSeconds() - c0;
        std::printf("250 pauses of 4 ms: %.4f s, %.3f ms each; cpu %.1f %% of one core\n", wall, wall / 250 * 1000,
                    cpu / wall * 100);
    }

    // 3. Where a frame's time goes.
    {
        countingboard::Board full;
        for (int r = 1; r <= 7; ++r)
            full[r][countingboard::leftHalf] = full[r][countingboard::rightHalf] = countingboard::rowCapacity(r);
        w.setTable(full);
        QWidget *box = w.paintBox();
        const double ratio = w.paintBox()->ratio();
        countingboard::BoardView view([&w](double) { return w.pictures(); }, platform::qtTypesetter());
        view.show(full, box->width(), box->height(), ratio, w.panel4Width(), std::nullopt);
        const animation::ComputedStage climb({140, 458}, {110, 385}, animation::climbFrames);
        animation::Pacer pacer(platform::qtPump());
        double draw = 0, pause = 0, hand = 0, pump = 0;
        const int frames = 300;
        const double c0 = cpuSeconds();
        const auto start = Clock::now();
        for (int f = 0; f < frames; ++f) {
            const animation::Point p = climb.at(f % animation::climbFrames + 1);
            const auto t0 = Clock::now();
            const platform::Rect changed =
                view.show(full, box->width(), box->height(), ratio, w.panel4Width(), platform::Point{p.x, p.y});
            const auto t1 = Clock::now();
            pacer.pause(animation::framePause);
            const auto t2 = Clock::now();
            w.paintBox()->showChanged(changed);
            const auto t3 = Clock::now();
            QCoreApplication::processEvents();
            const auto t4 = Clock::now();
            draw += seconds(t1 - t0);
            pause += seconds(t2 - t1);
            hand += seconds(t3 - t2);
            pump += seconds(t4 - t3);
        }
        const double wall = seconds(Clock::now() - start);
        const double cpu = cpuSeconds() - c0;
        std::printf("frame steps, ms a frame: board view %.3f, pause %.3f, hand to the paint box %.3f, pump %.3f; "
                    "total %.3f; cpu %.1f %% of one core\n",
                    draw / frames * 1000, pause / frames * 1000, hand / frames * 1000, pump / frames * 1000,
                    wall / frames * 1000, cpu / wall * 100);
    }

    // 4. Elevation runs for about five seconds.
    {
        int runs = 0;
        const long long framesBefore = w.frames;
        const double c0 = cpuSeconds();
        const auto t0 = Clock::now();
        while (seconds(Clock::now() - t0) < 5.0) {
            w.setTable(testing_support::parseBoard(QStringLiteral("5,1,4,1,4,1,0")));
            QTest::mouseClick(elevation, Qt::LeftButton);
            ++runs;
        }
        const double wall = seconds(Clock::now() - t0);
        const double cpu = cpuSeconds() - c0;
        const long long frames = w.frames - framesBefore;
        std::printf("elevation runs on 5,1,4,1,4,1,0: %d runs (%lld frames) in %.3f s, %.3f ms a frame; "
                    "cpu %.3f s = %.1f %% of one core\n",
                    runs, frames, wall, wall / static_cast<double>(frames) * 1000, cpu, cpu / wall * 100);
    }
    // 5. The tempo.
    for (const int tempo : {1, 3}) {
        for (int k = 1; k < tempo; ++k)
            QTest::keyClick(&w, Qt::Key_Less);
        std::vector<double> carries;
        long long frames = 0;
        for (int i = 0; i < 7; ++i) {
            w.setTable(testing_support::parseBoard(QStringLiteral("0,2,0,0,0,0,0")));
            const long long before = w.frames;
            const auto t0 = Clock::now();
            QTest::mouseClick(elevation, Qt::LeftButton);
            carries.push_back(seconds(Clock::now() - t0));
            frames = w.frames - before;
        }
        for (int k = 1; k < tempo; ++k)
            QTest::keyClick(&w, Qt::Key_Greater);
        std::sort(carries.begin(), carries.end());
        const double floor = static_cast<double>(frames) * tempo * animation::framePause / 1000.0;
        const double median = carries[carries.size() / 2];
        std::printf("tempo %d: space carry of %lld frames, median %.4f s (min %.4f, max %.4f) against a floor of "
                    "%.3f s: %.1f %% over\n",
                    tempo, frames, median, carries.front(), carries.back(), floor, (median / floor - 1) * 100);
    }
    return 0;
}
