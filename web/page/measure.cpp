// SPDX-License-Identifier: GPL-3.0-or-later
// What one animation frame's drawing costs on the page, measured by the page's own code as it is
// built (the same instrumentation for pausing): the board view bringing the picture of a full
// board up to a moving counter one step on, against a plain copy of a picture of the same size.
// Called by the page's figures (web/bench/figures.mjs) while no run is on the way.

#include "browser/text.h"
#include "countingboard/boardview.h"
#include "shell/pictures.h"

#include <emscripten.h>

#include <cstring>
#include <vector>

namespace {

double results[4];

} // namespace

// At W x H logical pixels and a device ratio, frames steps of a counter crossing the V row of a
// full board from the right half's slot 2 to the left half's slot 1 (4 pixels a frame), and as
// many copies of W x H x 4 device bytes. Returns four doubles: nanoseconds per frame, per copy,
// the device pixels changed per frame, and a checksum that keeps the copies from being left out.
extern "C" EMSCRIPTEN_KEEPALIVE double *web_measure_frame_cost(int W, int H, double ratio, int frames)
{
    countingboard::BoardView view([](double r) { return shell::boardPictures(r, nullptr); }, web::browserTypesetter());
    countingboard::Board board;
    for (int r = countingboard::firstRow; r <= countingboard::lastRow; ++r)
        board[r][countingboard::leftHalf] = board[r][countingboard::rightHalf] = countingboard::rowCapacity(r);
    const int rh = countingboard::rowHeight(H);
    const int y = countingboard::rowY(2, rh);
    const int from = countingboard::slotX(countingboard::rightHalf, 2, 2, W);
    const int to = countingboard::slotX(countingboard::leftHalf, 2, 1, W);
    view.show(board, W, H, ratio, W, platform::Point{from, y});

    double changedPixels = 0;
    int x = from;
    const std::int64_t t0 = web::pagePump().now();
    for (int i = 0; i < frames; ++i) {
        x = x - 4 < to ? from : x - 4;
        const platform::Rect changed = view.show(board, W, H, ratio, W, platform::Point{x, y});
        changedPixels += static_cast<double>(changed.width) * changed.height;
    }
    const std::int64_t t1 = web::pagePump().now();

    const std::size_t bytes = static_cast<std::size_t>(view.screen().width()) * view.screen().height() * 4;
    std::vector<unsigned char> a(bytes, 1), b(bytes, 2);
    double checksum = 0;
    const std::int64_t t2 = web::pagePump().now();
    for (int i = 0; i < frames; ++i) {
        std::memcpy(i % 2 ? a.data() : b.data(), i % 2 ? b.data() : a.data(), bytes);
        checksum += a[static_cast<std::size_t>(i) % bytes];
    }
    const std::int64_t t3 = web::pagePump().now();

    results[0] = static_cast<double>(t1 - t0) / frames;
    results[1] = static_cast<double>(t3 - t2) / frames;
    results[2] = changedPixels / frames;
    results[3] = checksum;
    return results;
}
