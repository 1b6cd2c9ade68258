// Cost of drawing the whole board with every row of both halves at capacity, against a plain
// copy of a buffer of the same size measured in the same run. Read the figures as ratios.

#include "countingboard/rendering.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstring>

using namespace countingboard;

namespace {

const Pictures &pictures()
{
    static const Pictures p = [] {
        Pictures q;
        q.wood = QImage(QStringLiteral(":/assets/wood.bmp")).convertToFormat(QImage::Format_RGB32);
        q.counter = QImage(QStringLiteral(":/assets/counter.bmp")).convertToFormat(QImage::Format_RGB32);
        return q;
    }();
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

void BM_PlainCopy(benchmark::State &state)
{
    const auto W = static_cast<int>(state.range(0)), H = static_cast<int>(state.range(1));
    QImage from(W, H, QImage::Format_RGB32), to(W, H, QImage::Format_RGB32);
    from.fill(Qt::gray);
    for (auto _ : state) {
        std::memcpy(to.bits(), from.constBits(), static_cast<size_t>(from.sizeInBytes()));
        benchmark::DoNotOptimize(to.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainCopy)->Apply(sizes);

void BM_PaintFullBoard(benchmark::State &state)
{
    const auto W = static_cast<int>(state.range(0)), H = static_cast<int>(state.range(1));
    const Board board = fullBoard();
    platform::TBitmap frame(W, H);
    for (auto _ : state) {
        SumLabels labels = paintBoard(frame.Canvas(), board, W, H, W, pictures());
        benchmark::DoNotOptimize(labels);
        benchmark::DoNotOptimize(frame.image().constBits());
    }
}
BENCHMARK(BM_PaintFullBoard)->Apply(sizes);

// The parts of a paint at the start size, for finding where the time goes.
void BM_PartEmptyBoard(benchmark::State &state)
{
    platform::TBitmap frame(1008, 630);
    for (auto _ : state) {
        rechenbrett(frame.Canvas(), 1008, 630, pictures());
        benchmark::DoNotOptimize(frame.image().constBits());
    }
}
BENCHMARK(BM_PartEmptyBoard);

void BM_PartWoodTiles(benchmark::State &state)
{
    platform::TBitmap frame(1008, 630);
    for (auto _ : state) {
        for (int x = 0; x <= 1008; x += 125)
            for (int y = 0; y <= 630; y += 125)
                frame.Canvas().Draw(x, y, pictures().wood);
        benchmark::DoNotOptimize(frame.image().constBits());
    }
}
BENCHMARK(BM_PartWoodTiles);

void BM_Part52Counters(benchmark::State &state)
{
    platform::TBitmap frame(1008, 630);
    for (auto _ : state) {
        for (int i = 0; i < 52; ++i)
            drawCounter(frame.Canvas(), 100 + (i % 13) * 70, 100 + (i / 13) * 70, pictures().counter);
        benchmark::DoNotOptimize(frame.image().constBits());
    }
}
BENCHMARK(BM_Part52Counters);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
