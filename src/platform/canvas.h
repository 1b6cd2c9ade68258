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
// sharp. Each platform supplies the shapes and the text in device pixels (makeCanvas below).

#include "image.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class CopyMode { SrcCopy, SrcAnd };
enum class BrushStyle { Solid, Clear };

// Font sizes in points become pixel heights at 96 dots per inch (20 pt = 27 px, 12 pt = 16 px).
int pointsToPixels(int points);

struct Font {
    std::string name = "Verdana";
    bool bold = false;
    bool italic = false;
    int points = 8;

    int pixelSize() const { return std::max(1, pointsToPixels(points)); }
    bool operator==(const Font &) const = default;
};

class TCanvas {
public:
    // Draws on target, which must outlive the canvas and keep its size while the canvas lives.
    explicit TCanvas(Image &target);
    virtual ~TCanvas();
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

protected:
    // The platform's shapes and text, in device pixels of the target; pen widths at least 1.
    // fill is null for a clear brush. Boxes are those of the logical rules above, mapped.
    virtual void drawLine(Point from, Point to, int penWidth, Rgb colour) = 0;
    virtual void drawRoundRect(Rect box, int cornerWidth, int cornerHeight, int penWidth, Rgb pen, const Rgb *fill) = 0;
    virtual void drawEllipse(Rect box, int penWidth, Rgb pen, const Rgb *fill) = 0;
    // Text in clWindowText with its top left at a device point, at a device pixel size.
    virtual void drawText(Point at, std::string_view text, const Font &font, int pixelSize) = 0;
    // Logical metrics of the font at its own pixel size.
    virtual int textAdvance(std::string_view text, const Font &font) = 0;
    virtual int textLineHeight(const Font &font) = 0;

    double ratio() const { return target_.ratio(); }
    int devicePen() const;

private:
    // One ellipse as rasterised by drawEllipse, kept as runs of one colour per row.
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

// A canvas on target, drawn by the platform the program is built for.
std::unique_ptr<TCanvas> makeCanvas(Image &target);

} // namespace platform
