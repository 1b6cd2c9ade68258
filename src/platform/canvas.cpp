#include "canvas.h"

#include <QPen>
#include <QStaticText>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace platform {

int pointsToPixels(int points)
{
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

TCanvas::TCanvas(QImage *target) : target_(target)
{
    font_.setFamily(QStringLiteral("Verdana"));
    font_.setPixelSize(pointsToPixels(fontPoints_));
}

TCanvas::~TCanvas() = default;

void TCanvas::release()
{
    painter_.reset();
}

QPainter &TCanvas::painter()
{
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(target_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        penDirty_ = brushDirty_ = fontDirty_ = true;
    }
    if (penDirty_)
        applyPen();
    if (brushDirty_)
        applyBrush();
    if (fontDirty_) {
        painter_->setFont(font_);
        fontDirty_ = false;
    }
    return *painter_;
}

void TCanvas::applyPen()
{
    QPen pen{QColor(penColor_)};
    pen.setWidth(penWidth_);
    // Flat ends: a line covers its start point but not its end point.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_->setPen(pen);
    penDirty_ = false;
}

void TCanvas::applyBrush()
{
    if (brushStyle_ == BrushStyle::Clear)
        painter_->setBrush(Qt::NoBrush);
    else
        painter_->setBrush(QColor(brushColor_));
    brushDirty_ = false;
}

void TCanvas::setPenWidth(int width)
{
    if (width != penWidth_) {
        penWidth_ = width;
        penDirty_ = true;
    }
}

void TCanvas::setPenColor(QRgb color)
{
    if (color != penColor_) {
        penColor_ = color;
        penDirty_ = true;
    }
}

void TCanvas::setBrushColor(QRgb color)
{
    brushColor_ = color;
    brushStyle_ = BrushStyle::Solid;
    brushDirty_ = true;
}

void TCanvas::setBrushStyle(BrushStyle style)
{
    brushStyle_ = style;
    brushDirty_ = true;
}

void TCanvas::setFontName(const QString &name)
{
    if (font_.family() != name) {
        font_.setFamily(name);
        fontDirty_ = true;
        metrics_.reset();
    }
}

void TCanvas::setFontStyle(bool bold, bool italic)
{
    if (font_.bold() != bold || font_.italic() != italic) {
        font_.setBold(bold);
        font_.setItalic(italic);
        fontDirty_ = true;
        metrics_.reset();
    }
}

void TCanvas::setFontSize(int points)
{
    if (points != fontPoints_) {
        fontPoints_ = points;
        font_.setPixelSize(std::max(1, pointsToPixels(points)));
        fontDirty_ = true;
        metrics_.reset();
    }
}

void TCanvas::setCopyMode(CopyMode mode)
{
    copyMode_ = mode;
}

const QFontMetrics &TCanvas::metrics()
{
    if (!metrics_)
        metrics_.emplace(font_);
    return *metrics_;
}

static void andLine(QRgb *__restrict dst, const QRgb *__restrict src, int n)
{
    for (int i = 0; i < n; ++i)
        dst[i] &= src[i];
}

void TCanvas::Draw(int x, int y, const QImage &picture)
{
    if (target_->isNull() || picture.isNull())
        return;
    if (copyMode_ == CopyMode::SrcCopy && x == 0 && y == 0 && picture.width() >= target_->width()
        && picture.height() >= target_->height() && picture.format() == target_->format()) {
        // A picture that covers the whole surface: straight into the pixels, row by row where
        // the picture is the wider.
        const qsizetype row = target_->bytesPerLine();
        if (picture.bytesPerLine() == row) {
            std::memcpy(target_->bits(), picture.constBits(), static_cast<size_t>(target_->sizeInBytes()));
        } else {
            uchar *const bits = target_->bits();
            const qsizetype used = qsizetype(target_->width()) * 4;
            for (int ty = 0; ty < target_->height(); ++ty)
                std::memcpy(bits + ty * row, picture.constScanLine(ty), static_cast<size_t>(used));
        }
    } else if (copyMode_ == CopyMode::SrcAnd && picture.format() == target_->format()
               && (picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32)) {
        // AND the picture in, clipped to the surface: a plain loop beats the painter's
        // general raster-operation path by far, and counters are drawn many times a frame.
        const QRect area = QRect(QPoint(x, y), picture.size()).intersected(target_->rect());
        uchar *const bits = target_->bits();
        const qsizetype stride = target_->bytesPerLine();
        for (int ty = area.top(); ty <= area.bottom(); ++ty) {
            andLine(reinterpret_cast<QRgb *>(bits + ty * stride) + area.left(),
                    reinterpret_cast<const QRgb *>(picture.constScanLine(ty - y)) + (area.left() - x), area.width());
        }
    } else {
        QPainter &p = painter();
        p.setCompositionMode(copyMode_ == CopyMode::SrcAnd ? QPainter::RasterOp_SourceAndDestination
                                                           : QPainter::CompositionMode_Source);
        p.drawImage(QPoint(x, y), picture);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    if (onChange)
        onChange();
}

// The shape's outline runs along the pixels of its box less the right and bottom edges.
static QRect shapeBox(int x1, int y1, int x2, int y2)
{
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                 QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight)
{
    if (target_->isNull())
        return;
    const QRect box = shapeBox(x1, y1, x2, y2);
    if (box.width() < 1 || box.height() < 1)
        return;
    // QRect's width is one less than the pixels it spans when drawn as an outline.
    const QRectF path(box.left(), box.top(), box.width() - 1, box.height() - 1);
    painter().drawRoundedRect(path, cornerWidth / 2.0, cornerHeight / 2.0);
}

namespace {

// An outlined, filled ellipse rasterised once and kept as runs of one colour per row: every
// counter of every frame is the same disc, and filling its runs costs a fraction of rasterising
// it again.
struct EllipseSprite {
    struct Run {
        int row;
        int left;
        int length;
        QRgb colour;
    };
    QSize size;
    QRgb pen;
    QRgb brush;
    std::vector<Run> runs;
};

const EllipseSprite &ellipseSprite(QSize size, QRgb pen, QRgb brush)
{
    static std::vector<EllipseSprite> sprites;
    for (const EllipseSprite &s : sprites)
        if (s.size == size && s.pen == pen && s.brush == brush)
            return s;
    if (sprites.size() >= 8)
        sprites.erase(sprites.begin());
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        QPen outline{QColor(pen)};
        outline.setWidth(1);
        outline.setCapStyle(Qt::FlatCap);
        p.setPen(outline);
        p.setBrush(QColor(brush));
        p.drawEllipse(QRect(0, 0, size.width() - 1, size.height() - 1));
    }
    EllipseSprite sprite{size, pen, brush, {}};
    for (int y = 0; y < size.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < size.width();) {
            if (qAlpha(line[x]) == 0) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < size.width() && line[end] == line[x])
                ++end;
            sprite.runs.push_back({y, x, end - x, line[x] | 0xFF000000u});
            x = end;
        }
    }
    sprites.push_back(std::move(sprite));
    return sprites.back();
}

} // namespace

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    if (target_->isNull())
        return;
    const QRect box = shapeBox(x1, y1, x2, y2);
    if (box.width() < 1 || box.height() < 1)
        return;
    if (penWidth_ != 1 || brushStyle_ != BrushStyle::Solid || target_->format() != QImage::Format_RGB32
        || box.width() > 256 || box.height() > 256) {
        painter().drawEllipse(QRect(box.left(), box.top(), box.width() - 1, box.height() - 1));
        return;
    }
    const EllipseSprite &sprite = ellipseSprite(box.size(), penColor_, brushColor_);
    uchar *const bits = target_->bits();
    const qsizetype stride = target_->bytesPerLine();
    const int W = target_->width(), H = target_->height();
    for (const EllipseSprite::Run &run : sprite.runs) {
        const int y = box.top() + run.row;
        if (y < 0 || y >= H)
            continue;
        const int left = std::max(0, box.left() + run.left);
        const int right = std::min(W, box.left() + run.left + run.length);
        if (left < right)
            std::fill(reinterpret_cast<QRgb *>(bits + y * stride) + left,
                      reinterpret_cast<QRgb *>(bits + y * stride) + right, run.colour);
    }
}

void TCanvas::MoveTo(int x, int y)
{
    penPos_ = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y)
{
    const QPoint to(x, y);
    if (to != penPos_ && !target_->isNull())
        painter().drawLine(penPos_, to);
    penPos_ = to;
}

namespace {

// Every frame draws the same fourteen strings of the board's letter and value columns. Laying a
// string out once and keeping it saves most of the cost of drawing it; the pixels are the same.
const QStaticText &laidOut(const QString &text, const QFont &font)
{
    struct Entry {
        QString text;
        QFont font;
        QStaticText laid;
    };
    static std::vector<Entry> cache;
    for (const Entry &e : cache)
        if (e.text == text && e.font == font)
            return e.laid;
    if (cache.size() >= 64)
        cache.erase(cache.begin());
    QStaticText laid(text);
    laid.setTextFormat(Qt::PlainText);
    laid.prepare(QTransform(), font);
    cache.push_back({text, font, laid});
    return cache.back().laid;
}

} // namespace

void TCanvas::TextOut(int x, int y, const QString &text)
{
    if (target_->isNull())
        return;
    QPainter &p = painter();
    const QFontMetrics &fm = metrics();
    if (brushStyle_ == BrushStyle::Solid)
        p.fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()), QColor(brushColor_));
    p.setPen(QColor(clWindowText));
    p.drawStaticText(QPoint(x, y), laidOut(text, font_));
    penDirty_ = true;
}

int TCanvas::TextWidth(const QString &text)
{
    return metrics().horizontalAdvance(text);
}

int TCanvas::TextHeight(const QString &)
{
    return metrics().height();
}

TBitmap::TBitmap(int width, int height)
{
    resize(width, height);
}

void TBitmap::setWidth(int width)
{
    resize(width, Height());
}

void TBitmap::setHeight(int height)
{
    resize(Width(), height);
}

void TBitmap::resize(int width, int height)
{
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    canvas_.reset();
    // One side of 0 leaves the image empty until the other side is set.
    image_ = width > 0 && height > 0 ? QImage(width, height, QImage::Format_RGB32) : QImage();
    if (!image_.isNull())
        image_.fill(Qt::white);
}

void TBitmap::swapImage(QImage &other)
{
    if (canvas_)
        canvas_->release();
    image_.swap(other);
}

TCanvas &TBitmap::Canvas()
{
    if (!canvas_)
        canvas_ = std::make_unique<TCanvas>(&image_);
    return *canvas_;
}

} // namespace platform
