#pragma once
// A drawing surface in the manner of a classic window toolkit: a pen, a brush, a font and a copy
// mode that stay in force from one call to the next, over a QPainter on a 32-bit QImage.
//
// Rules the board drawing relies on:
//  - assigning a brush colour makes a clear brush solid again;
//  - RoundRect and Ellipse cover their box from (x1, y1) to (x2, y2) with the right and bottom
//    edges left out; LineTo leaves out its end point;
//  - Draw combines the picture with what is there by the copy mode: SRCCOPY copies,
//    SRCAND stores destination AND source, bit by bit.

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace platform {

enum class CopyMode { SrcCopy, SrcAnd };
enum class BrushStyle { Solid, Clear };

// The standard colours the program uses, as RGB.
inline constexpr QRgb clBlack = 0x000000;
inline constexpr QRgb clWhite = 0xFFFFFF;
inline constexpr QRgb clNavy = 0x000080;
inline constexpr QRgb clWindowText = 0x000000;
inline constexpr QRgb clBtnFace = 0xF0F0F0;

// Font sizes in points become pixel heights at 96 dots per inch (20 pt = 27 px, 12 pt = 16 px).
int pointsToPixels(int points);

class TCanvas {
public:
    // Draws on *target, which must outlive the canvas and keep its size while the canvas lives.
    explicit TCanvas(QImage *target);
    ~TCanvas();
    TCanvas(const TCanvas &) = delete;
    TCanvas &operator=(const TCanvas &) = delete;

    void setPenWidth(int width);
    void setPenColor(QRgb color);
    void setBrushColor(QRgb color); // also makes the brush solid
    void setBrushStyle(BrushStyle style);
    void setFontName(const QString &name);
    void setFontStyle(bool bold, bool italic);
    void setFontSize(int points);
    void setCopyMode(CopyMode mode);

    int penWidth() const { return penWidth_; }
    QRgb penColor() const { return penColor_; }
    QRgb brushColor() const { return brushColor_; }
    BrushStyle brushStyle() const { return brushStyle_; }
    CopyMode copyMode() const { return copyMode_; }
    const QFont &font() const { return font_; }

    // The picture at its own size with its top left corner at (x, y), combined by the copy mode.
    void Draw(int x, int y, const QImage &picture);
    void RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
    void Ellipse(int x1, int y1, int x2, int y2);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // Text with its top left corner at (x, y), in the font colour; on a solid brush the text's
    // box is filled with the brush colour first.
    void TextOut(int x, int y, const QString &text);
    int TextWidth(const QString &text);
    int TextHeight(const QString &text);

    // Ends painting, so that the image may be swapped or replaced; the next drawing call begins
    // again with the same pen, brush, font and copy mode.
    void release();

    // Called after every Draw, so a surface that shows the image can schedule its display.
    std::function<void()> onChange;

private:
    QPainter &painter();
    void applyPen();
    void applyBrush();
    const QFontMetrics &metrics();

    QImage *target_;
    std::unique_ptr<QPainter> painter_;
    int penWidth_ = 1;
    QRgb penColor_ = clBlack;
    QRgb brushColor_ = clWhite;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    CopyMode copyMode_ = CopyMode::SrcCopy;
    QFont font_;
    int fontPoints_ = 8;
    std::optional<QFontMetrics> metrics_;
    QPoint penPos_{0, 0};
    bool penDirty_ = true;
    bool brushDirty_ = true;
    bool fontDirty_ = true;
};

// A 32-bit off-screen bitmap with a canvas of its own.
class TBitmap {
public:
    TBitmap() = default;
    TBitmap(int width, int height);
    void setWidth(int width);
    void setHeight(int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    TCanvas &Canvas();
    const QImage &image() const { return image_; }
    // Exchanges the pixels with another image of the same size and format.
    void swapImage(QImage &other);

private:
    void resize(int width, int height);
    int width_ = 0;
    int height_ = 0;
    QImage image_;
    std::unique_ptr<TCanvas> canvas_;
};

} // namespace platform
