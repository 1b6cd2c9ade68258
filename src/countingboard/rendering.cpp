// SPDX-License-Identifier: GPL-3.0-or-later
#include "rendering.h"

namespace countingboard {

using platform::BrushStyle;
using platform::CopyMode;
using platform::Rect;

void rechenbrett(platform::TCanvas &canvas, int W, int H, const Pictures &pictures)
{
    const int rh = rowHeight(H);

    // Wood tiles, one every 125 pixels across and down, the last ones clipped at the edges.
    for (int x = 0; x <= W; x += 125)
        for (int y = 0; y <= H; y += 125)
            canvas.Draw(x, y, pictures.wood);

    canvas.setPenWidth(6);
    canvas.setPenColor(platform::clBlack);
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.RoundRect(frameLeft, frameTop, W - frameLeft, H - frameTop, frameCorner, frameCorner);

    canvas.setPenWidth(2);
    canvas.MoveTo(centreX(W), centreLineTop);
    canvas.LineTo(centreX(W), H - centreLineTop);

    // The lines of rows 7, 5, 3 and 1, in this order.
    for (int r = lastRow; r >= firstRow; r -= 2) {
        canvas.MoveTo(lineLeft, rowY(r, rh));
        canvas.LineTo(W - lineLeft, rowY(r, rh));
    }

    // A cross on the thousands line of each half, as two strokes.
    const int c = crossSize / 2;
    for (Half half : {leftHalf, rightHalf}) {
        const int x = halfCentre(half, W), y = rowY(lastRow, rh);
        canvas.MoveTo(x - c, y - c);
        canvas.LineTo(x + c, y + c);
        canvas.MoveTo(x - c, y + c);
        canvas.LineTo(x + c, y - c);
    }

    // Letters and values by text row i from the top, which is row 8 - i.
    canvas.setFontName("Verdana");
    canvas.setFontStyle(true, false);
    canvas.setFontSize(20);
    for (int i = 1; i <= 7; ++i) {
        const std::string s(1, rowLetters[i - 1]);
        canvas.TextOut(letterColumnX - canvas.TextWidth(s) / 2, rowY(8 - i, rh) - canvas.TextHeight(s) / 2, s);
    }

    canvas.setFontSize(12);
    canvas.setFontStyle(false, false);
    for (int i = 1; i <= 7; ++i) {
        const std::string s = std::to_string(rowValue[static_cast<std::size_t>(8 - i)]);
        canvas.TextOut(valueColumnX(W), rowY(8 - i, rh) - canvas.TextHeight(s) / 2, s);
    }
}

void drawCounter(platform::TCanvas &canvas, int x, int y, const platform::Image &counter)
{
    canvas.setBrushColor(platform::clWhite);
    // Kept as the program has always had it: the disc is one pixel shorter than the picture.
    canvas.Ellipse(x - counterSize / 2, y - counterSize / 2, x + counterSize / 2, y + counterSize / 2 - 1);
    canvas.setCopyMode(CopyMode::SrcAnd);
    canvas.Draw(x - counterSize / 2, y - counterSize / 2, counter);
    canvas.setCopyMode(CopyMode::SrcCopy);
}

platform::Rect counterBox(int x, int y)
{
    return {x - counterSize / 2, y - counterSize / 2, counterSize, counterSize};
}

void drawCounters(platform::TCanvas &canvas, const Board &board, int W, int H, const platform::Image &counter)
{
    forEachCounter(board, W, H, [&](platform::Point c) { drawCounter(canvas, c.x, c.y, counter); });
}

SumLabels sumLabels(platform::TCanvas &canvas, const Board &board, int W, int panel4Width)
{
    SumLabels labels;
    labels.caption1 = std::to_string(halfValue(board, leftHalf));
    labels.left1 = sumLeft(leftHalf, W, panel4Width, canvas.TextWidth(labels.caption1));
    labels.caption2 = std::to_string(halfValue(board, rightHalf));
    labels.left2 = sumLeft(rightHalf, W, panel4Width, canvas.TextWidth(labels.caption2));
    return labels;
}

Rect rowMarkBox(int r, int H)
{
    // Between the board's left edge and its frame, as high as a counter.
    return {letterColumnX - 20, rowY(r, rowHeight(H)) - counterSize / 2 + 6, 40, counterSize - 12};
}

void drawRowMark(platform::TCanvas &canvas, int r, int H)
{
    constexpr platform::Rgb markColour = 0xFFD84A;
    const Rect box = rowMarkBox(r, H);
    canvas.setPenWidth(2);
    canvas.setPenColor(platform::clNavy);
    canvas.setBrushColor(markColour);
    canvas.RoundRect(box.left, box.top, box.left + box.width, box.top + box.height, 10, 10);
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.setFontName("Verdana");
    canvas.setFontStyle(true, false);
    canvas.setFontSize(20);
    const std::string s(1, rowLetters[lastRow - r]);
    canvas.TextOut(letterColumnX - canvas.TextWidth(s) / 2, rowY(r, rowHeight(H)) - canvas.TextHeight(s) / 2, s);
    canvas.setPenColor(platform::clBlack);
    canvas.setFontStyle(false, false);
    canvas.setFontSize(12);
}

SumLabels paintBoard(platform::TCanvas &canvas, const Board &board, int W, int H, int panel4Width,
                     const Pictures &pictures)
{
    rechenbrett(canvas, W, H, pictures);
    canvas.setPenWidth(1);
    drawCounters(canvas, board, W, H, pictures.counter);
    return sumLabels(canvas, board, W, panel4Width);
}

} // namespace countingboard
