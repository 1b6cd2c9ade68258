#include "rendering.h"

#include <algorithm>

namespace countingboard {

using platform::BrushStyle;
using platform::CopyMode;

namespace {

// The empty board of one size, drawn once. Every paint and every animation frame starts with the
// empty board, and copying it is far cheaper than drawing its tiles, frame, lines and lettering
// again. The picture reaches as far as the last tiles do, so that copying it clipped to any
// canvas gives what drawing it there would.
struct EmptyBoard {
    int W = -1;
    int H = -1;
    qint64 wood = 0;
    QImage picture;
};

// Draws the empty board onto the canvas, step by step.
void drawEmptyBoard(platform::TCanvas &canvas, int W, int H, const Pictures &pictures)
{
    const int rh = rowHeight(H);
    const int xoff = (W / 2 - 50) / 2;

    for (int x = 0; x <= W; x += 125)
        for (int y = 0; y <= H; y += 125)
            canvas.Draw(x, y, pictures.wood);

    canvas.setPenWidth(6);
    canvas.setPenColor(platform::clBlack);
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.RoundRect(50, 20, W - 50, H - 20, 20, 20);

    canvas.setPenWidth(2);
    canvas.MoveTo(W / 2, 50);
    canvas.LineTo(W / 2, H - 50);

    for (int i = 0; i <= 3; ++i) {
        const int y = (2 * i + 1) * rh + 20;
        canvas.MoveTo(70, y);
        canvas.LineTo(W - 70, y);
    }

    canvas.MoveTo(xoff + 30, rh);
    canvas.LineTo(xoff + 70, rh + 40);
    canvas.MoveTo(xoff + 30, rh + 40);
    canvas.LineTo(xoff + 70, rh);
    canvas.MoveTo(W / 2 + xoff - 20, rh);
    canvas.LineTo(W / 2 + xoff + 20, rh + 40);
    canvas.MoveTo(W / 2 + xoff - 20, rh + 40);
    canvas.LineTo(W / 2 + xoff + 20, rh);

    canvas.setFontName(QStringLiteral("Verdana"));
    canvas.setFontStyle(true, false);
    canvas.setFontSize(20);
    for (int i = 1; i <= 7; ++i) {
        const QString s(QChar::fromLatin1(rowLetters[i - 1]));
        canvas.TextOut(25 - canvas.TextWidth(s) / 2, i * rh + 20 - canvas.TextHeight(s) / 2, s);
    }

    canvas.setFontSize(12);
    canvas.setFontStyle(false, false);
    for (int i = 1; i <= 7; ++i) {
        const QString s = QString::number(scaleValue[static_cast<std::size_t>(i)]);
        canvas.TextOut(W - 45, i * rh + 20 - canvas.TextHeight(s) / 2, s);
    }
}

} // namespace

void rechenbrett(platform::TCanvas &canvas, int W, int H, const Pictures &pictures)
{
    static EmptyBoard cache;
    if (cache.W != W || cache.H != H || cache.wood != pictures.wood.cacheKey() || cache.picture.isNull()) {
        const int width = std::max(0, W / 125 + 1) * 125;
        const int height = std::max(0, H / 125 + 1) * 125;
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::white);
        {
            platform::TCanvas draw(&picture);
            drawEmptyBoard(draw, W, H, pictures);
        }
        cache = {W, H, pictures.wood.cacheKey(), picture};
    }
    const CopyMode mode = canvas.copyMode();
    canvas.setCopyMode(CopyMode::SrcCopy);
    canvas.Draw(0, 0, cache.picture);
    canvas.setCopyMode(mode);

    // Leave the canvas as drawing the board on it would have: the pen of the lines and crosses,
    // a clear brush, and the font of the value column.
    canvas.setPenWidth(2);
    canvas.setPenColor(platform::clBlack);
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.setFontName(QStringLiteral("Verdana"));
    canvas.setFontStyle(false, false);
    canvas.setFontSize(12);
    const int xoff = (W / 2 - 50) / 2;
    canvas.MoveTo(W / 2 + xoff + 20, rowHeight(H));
}

void drawCounter(platform::TCanvas &canvas, int x, int y, const QImage &counter)
{
    canvas.setBrushColor(platform::clWhite);
    canvas.Ellipse(x - 30, y - 30, x + 30, y + 29);
    canvas.setCopyMode(CopyMode::SrcAnd);
    canvas.Draw(x - 30, y - 30, counter);
    canvas.setCopyMode(CopyMode::SrcCopy);
}

SumLabels paintBoard(platform::TCanvas &canvas, const Board &board, int W, int H, int panel4Width,
                     const Pictures &pictures)
{
    rechenbrett(canvas, W, H, pictures);
    canvas.setPenWidth(1);

    const int rh = rowHeight(H);
    for (Half half : {leftHalf, rightHalf})
        for (int r = firstRow; r <= lastRow; ++r) {
            // Counters past the right edge would not show; a huge count must not stall the paint.
            const int n = board[r][half];
            for (int j = 1; j <= n && slotX(half, r, j, W) - counterSize / 2 < W; ++j)
                drawCounter(canvas, slotX(half, r, j, W), rowY(r, rh), pictures.counter);
        }

    SumLabels labels;
    labels.caption1 = QString::number(halfValue(board, leftHalf));
    labels.left1 = (panel4Width - 100) / 4 + 50 - canvas.TextWidth(labels.caption1) / 2;
    labels.caption2 = QString::number(halfValue(board, rightHalf));
    labels.left2 = W / 2 + (panel4Width - 100) / 4 - canvas.TextWidth(labels.caption2) / 2;
    return labels;
}

} // namespace countingboard
