// SPDX-License-Identifier: GPL-3.0-or-later
// A frame's drawing work with the moving counter on a full board (every row of both halves at
// capacity) at the start size: what the window's frame does apart from its pause, that is the
// board view brought up to the table with the moving counter one step further along a climb, and
// the changed area handed to the paint box. Against a plain copy of a frame-sized buffer measured
// in the same run; the target is a quarter of that copy at most.
//
// A second figure takes the changed area on to the screen as well: the paint that the frame's
// pump then dispatches.

#include "animation/stages.h"
#include "qt/qttypesetter.h"
#include "countingboard/boardview.h"
#include "ratios.h"
#include "testwindow.h"

#include <QApplication>

#include <optional>

using namespace countingboard;

namespace {

testing_support::TestWindow *window = nullptr;

Board fullBoard()
{
    Board b;
    for (int r = 1; r <= 7; ++r)
        b[r][leftHalf] = b[r][rightHalf] = rowCapacity(r);
    return b;
}

// The moving counter along the climb from the V space to the X line, one step a frame.
struct Climb {
    animation::ComputedStage stage{{140, 458}, {110, 385}, animation::climbFrames};
    int frame = 0;
    platform::Point next()
    {
        frame = frame % animation::climbFrames + 1;
        const animation::Point p = stage.at(frame);
        return {p.x, p.y};
    }
};

void frames(benchmark::State &state, bool toTheScreen)
{
    testing_support::TestWindow &w = *window;
    const Board board = fullBoard();
    w.setTable(board);
    QWidget *box = w.paintBox();
    const double ratio = w.paintBox()->ratio();
    // A view of its own, as the window keeps one; the board's layer is drawn before the first frame.
    BoardView view([&w](double) { return w.pictures(); }, platform::qtTypesetter());
    view.show(board, box->width(), box->height(), ratio, w.panel4Width(), std::nullopt);
    Climb climb;
    for (auto _ : state) {
        const platform::Rect changed =
            view.show(board, box->width(), box->height(), ratio, w.panel4Width(), climb.next());
        w.paintBox()->showChanged(changed);
        if (toTheScreen)
            QCoreApplication::processEvents();
        benchmark::DoNotOptimize(view.screen().bits());
        benchmark::ClobberMemory();
    }
}

void BM_FrameDrawingWork(benchmark::State &state)
{
    frames(state, false);
}

void BM_FrameWithItsPaint(benchmark::State &state)
{
    frames(state, true);
}

} // namespace

using bench_support::BM_PlainCopy;
BENCHMARK(BM_PlainCopy);
BENCHMARK(BM_FrameDrawingWork);
BENCHMARK(BM_FrameWithItsPaint);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing_support::TestWindow w;
    w.show();
    if (!QTest::qWaitForWindowExposed(&w) || w.paintBox()->size() != QSize(1008, 630)) {
        std::fprintf(stderr, "the window did not show at its start size\n");
        return 1;
    }
    window = &w;
    return bench_support::runBenchmarks(argc, argv);
}
