// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of drawing the whole board from scratch with every row of both halves at capacity, of its
// parts, and of a repaint after a press (the board view draws its layer again from the empty board
// it keeps and shows the counter that changed), against a plain copy of a frame-sized buffer
// measured in the same run. Read the figures as ratios.

#include "qt/qttypesetter.h"
#include "countingboard/boardview.h"
#include "countingboard/rendering.h"
#include "qt/qtimage.h"
#include "ratios.h"

#include <QGuiApplication>

using namespace countingboard;

namespace {

const Pictures &pictures()
{
    static const Pictures p{platform::loadPicture(QStringLiteral(":/assets/wood.bmp")),
                            platform::loadPicture(QStringLiteral(":/assets/counter.bmp"))};
    return p;
}

Board fullBoard()
{
    Board b;
    for (int r = 1; r <= 7; ++r)
        b[r][leftHalf] = b[r][rightHalf] = rowCapacity(r);
    return b;
}

// Size of the drawing surface: the start size and a maximised full-HD window.
void sizes(benchmark::internal::Benchmark *b)
{
    b->Args({1008, 630})->Args({1920, 1080 - 27 - 72});
}

void BM_PaintFullBoard(benchmark::State &state)
{
    const auto W = static_cast<int>(state.range(0)), H = static_cast<int>(state.range(1));
    const Board board = fullBoard();
    platform::Image frame(W, H);
    auto canvas = platform::makeCanvas(frame);
    for (auto _ : state) {
        SumLabels labels = paintBoard(*canvas, board, W, H, W, pictures());
        benchmark::DoNotOptimize(labels);
        benchmark::DoNotOptimize(frame.bits());
        benchmark::ClobberMemory();
    }
}

// A press takes the last counter of the units line and lays it back, turn about: each repaint
// draws the layer again and puts the changed counter's box on the screen.
void BM_RepaintAfterPress(benchmark::State &state)
{
    const auto W = static_cast<int>(state.range(0)), H = static_cast<int>(state.range(1));
    Board board = fullBoard();
    BoardView view([](double) { return pictures(); }, platform::qtTypesetter());
    view.show(board, W, H, 1.0, W, std::nullopt);
    for (auto _ : state) {
        board[1][leftHalf] ^= 1;
        platform::Rect changed = view.show(board, W, H, 1.0, W, std::nullopt);
        benchmark::DoNotOptimize(changed);
        benchmark::ClobberMemory();
    }
}

// The parts of a paint at the start size, for finding where the time goes.
void BM_PartEmptyBoard(benchmark::State &state)
{
    platform::Image frame(1008, 630);
    auto canvas = platform::makeCanvas(frame);
    for (auto _ : state) {
        rechenbrett(*canvas, 1008, 630, pictures());
        benchmark::DoNotOptimize(frame.bits());
        benchmark::ClobberMemory();
    }
}

void BM_PartWoodTiles(benchmark::State &state)
{
    platform::Image frame(1008, 630);
    auto canvas = platform::makeCanvas(frame);
    for (auto _ : state) {
        for (int x = 0; x <= 1008; x += 125)
            for (int y = 0; y <= 630; y += 125)
                canvas->Draw(x, y, pictures().wood);
        benchmark::DoNotOptimize(frame.bits());
        benchmark::ClobberMemory();
    }
}

void BM_Part52Counters(benchmark::State &state)
{
    platform::Image frame(1008, 630);
    auto canvas = platform::makeCanvas(frame);
    for (auto _ : state) {
        for (int i = 0; i < 52; ++i)
            drawCounter(*canvas, 100 + (i % 13) * 70, 100 + (i / 13) * 70, pictures().counter);
        benchmark::DoNotOptimize(frame.bits());
        benchmark::ClobberMemory();
    }
}

} // namespace

using bench_support::BM_PlainCopy;
BENCHMARK(BM_PlainCopy);
BENCHMARK(BM_PaintFullBoard)->Apply(sizes);
BENCHMARK(BM_RepaintAfterPress)->Apply(sizes);
BENCHMARK(BM_PartEmptyBoard);
BENCHMARK(BM_PartWoodTiles);
BENCHMARK(BM_Part52Counters);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
