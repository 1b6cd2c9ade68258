#pragma once
// Drawing the counting board: wood, frame, lines, crosses, letters, values and counters, all
// through a canvas whose pen, brush, font and copy mode carry over from step to step.

#include "board.h"
#include "platform/canvas.h"

#include <QImage>
#include <QString>

namespace countingboard {

// The two pictures of the board, both 32-bit: the wood tile and the counter, which is pure
// white outside its disc.
struct Pictures {
    QImage wood;
    QImage counter;
};

// Where the two sum labels go and what they read after a paint.
struct SumLabels {
    int left1 = 0;
    QString caption1;
    int left2 = 0;
    QString caption2;
};

// The empty board, at the surface size W x H.
void rechenbrett(platform::TCanvas &canvas, int W, int H, const Pictures &pictures);

// One counter centred at (x, y): a white disc outlined with the current pen, then the picture
// ANDed onto it so that its white corners leave the background as it was.
void drawCounter(platform::TCanvas &canvas, int x, int y, const QImage &counter);

// The empty board and then every counter of both halves, left half first, rows 1 up to 7,
// slots from left to right. Returns the sum labels, placed by the width of their text in the
// canvas's current font; panel4Width is the width of the panel the labels are placed in.
SumLabels paintBoard(platform::TCanvas &canvas, const Board &board, int W, int H, int panel4Width,
                     const Pictures &pictures);

} // namespace countingboard
