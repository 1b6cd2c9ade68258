// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drawing surface in the manner of a classic window toolkit: a pen, a brush, a font and a copy
// mode that stay in force from one call to the next, over a picture of our own.
//
// Rules the board drawing relies on:
//  - assigning a brush colour makes a clear brush solid again;
//  - RoundRect and Ellipse cover their box from (x1, y1) to (x2, y2) with the right and bottom
//    edges left out; LineTo leaves out its end point;
//  - Draw combines the picture with what is there by the copy mode: SRCCOPY copies,
//    SRCAND stores destination AND source, bit by bit.
//
// Coordinates, pen widths and font sizes are logical pixels; the canvas draws them at the device
// ratio of its picture, so that a picture with twice the pixels shows the same drawing twice as
// sharp. The shapes come from our own rasteriser (raster.h), the same in every edition; the text
// from the edition's typesetter.

#include "image.h"
#include "typesetter.h"

#include <memory>
#include <string_view>
#include <vector>

namespace platform {

enum class CopyMode { SrcCopy, SrcAnd };
enum class BrushStyle { Solid, Clear };

class TCanvas {
public:
    // Draws on target, which must outlive the canvas and keep its size while the canvas lives;
    // text through typesetter, which must outlive the canvas too.
    TCanvas(Image &target, Typesetter &typesetter);
    ~TCanvas();
    TCanvas(const TCanvas &) = delete;
    TCanvas &operator=(const TCanvas &) = delete;

    void setPenWidth(int width) { penWidth_ = width; }
    void setPenColor(Rgb color) { penColor_ = color; }
    void setBrushColor(Rgb color); // also makes the brush solid
    void setBrushStyle(BrushStyle style) { brushStyle_ = style; }
    void setFontName(std::string_view name) { font_.name = name; }
    void setFontStyle(bool bold, bool italic);
    void setFontSize(int points) { font_.points = points; }
    void setCopyMode(CopyMode mode) { copyMode_ = mode; }

    int penWidth() const { return penWidth_; }
    Rgb penColor() const { return penColor_; }
    Rgb brushColor() const { return brushColor_; }
    BrushStyle brushStyle() const { return brushStyle_; }
    CopyMode copyMode() const { return copyMode_; }
    const Font &font() const { return font_; }
    Image &image() { return target_; }

    // The picture at its own size with its top left corner at (x, y), combined by the copy mode.
    void Draw(int x, int y, const Image &picture);
    void RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
    void Ellipse(int x1, int y1, int x2, int y2);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // Text (UTF-8) with its top left corner at (x, y), in the font colour; on a solid brush the
    // text's box is filled with the brush colour first.
    void TextOut(int x, int y, std::string_view text);
    int TextWidth(std::string_view text);
    int TextHeight(std::string_view text);

    // Every disc of every counter is the same ellipse, so a filled ellipse is rasterised once and
    // then filled from its runs of one colour. Off, every ellipse is drawn as a shape; the
    // pixels are the same either way.
    void setEllipseRuns(bool on) { ellipseRuns_ = on; }

private:
    double ratio() const { return target_.ratio(); }
    int devicePen() const;

    // One ellipse as rasterised, kept as runs of one colour per row.
    struct EllipseRuns {
        struct Run {
            int row;
            int left;
            int length;
            std::uint32_t pixel;
        };
        int width;
        int height;
        int penWidth;
        Rgb pen;
        Rgb brush;
        std::vector<Run> runs;
    };
    const EllipseRuns &ellipseRuns(Rect box);

    Image &target_;
    Typesetter &typesetter_;
    int penWidth_ = 1;
    Rgb penColor_ = clBlack;
    Rgb brushColor_ = clWhite;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    CopyMode copyMode_ = CopyMode::SrcCopy;
    Font font_;
    Point penPos_;
    bool ellipseRuns_ = true;
    // The ellipses drawn so far, by size, pen and brush: a handful at most (the counter's disc).
    std::vector<std::unique_ptr<const EllipseRuns>> ellipses_;
};

} // namespace platform
