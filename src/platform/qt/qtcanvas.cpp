// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas on the desktop: Qt's painter, antialiasing off, straight on the picture's pixels.

#include "platform/canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QStaticText>

#include <optional>

namespace platform {

namespace {

class QtCanvas final : public TCanvas {
public:
    explicit QtCanvas(Image &target) : TCanvas(target) {}

protected:
    void drawLine(Point from, Point to, int penWidth, Rgb colour) override
    {
        QPainter &p = painter();
        p.setPen(pen(penWidth, colour));
        p.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
    }

    void drawRoundRect(Rect box, int cornerWidth, int cornerHeight, int penWidth, Rgb penColour, const Rgb *fill) override
    {
        QPainter &p = shapePainter(penWidth, penColour, fill);
        // A rectangle spans one pixel more than its width when it is outlined.
        p.drawRoundedRect(QRectF(box.left, box.top, box.width - 1, box.height - 1), cornerWidth / 2.0,
                          cornerHeight / 2.0);
    }

    void drawEllipse(Rect box, int penWidth, Rgb penColour, const Rgb *fill) override
    {
        shapePainter(penWidth, penColour, fill).drawEllipse(QRect(box.left, box.top, box.width - 1, box.height - 1));
    }

    void drawText(Point at, std::string_view text, const Font &font, int pixelSize) override
    {
        QPainter &p = painter();
        const QFont f = qtFont(font, pixelSize);
        p.setFont(f);
        p.setPen(QColor(clWindowText));
        p.drawStaticText(QPoint(at.x, at.y), laidOut(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), f));
    }

    int textAdvance(std::string_view text, const Font &font) override
    {
        return metrics(font).horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }

    int textLineHeight(const Font &font) override { return metrics(font).height(); }

private:
    static QFont qtFont(const Font &font, int pixelSize)
    {
        QFont f;
        f.setFamily(QString::fromStdString(font.name));
        f.setBold(font.bold);
        f.setItalic(font.italic);
        f.setPixelSize(pixelSize);
        return f;
    }

    static QPen pen(int width, Rgb colour)
    {
        QPen p{QColor(colour)};
        p.setWidth(width);
        // Flat ends: a line covers its start point but not its end point.
        p.setCapStyle(Qt::FlatCap);
        p.setJoinStyle(Qt::MiterJoin);
        return p;
    }

    // The painter on the picture's own pixels, begun again if the picture has been replaced.
    QPainter &painter()
    {
        Image &target = image();
        if (!painter_ || wrapped_.constBits() != reinterpret_cast<const uchar *>(target.bits())
            || wrapped_.width() != target.width() || wrapped_.height() != target.height()) {
            painter_.reset();
            wrapped_ = QImage(reinterpret_cast<uchar *>(target.bits()), target.width(), target.height(),
                              qsizetype(target.width()) * 4, QImage::Format_RGB32);
            painter_.emplace(&wrapped_);
            painter_->setRenderHint(QPainter::Antialiasing, false);
        }
        return *painter_;
    }

    QPainter &shapePainter(int penWidth, Rgb penColour, const Rgb *fill)
    {
        QPainter &p = painter();
        p.setPen(pen(penWidth, penColour));
        p.setBrush(fill ? QBrush(QColor(*fill)) : QBrush(Qt::NoBrush));
        return p;
    }

    const QFontMetrics &metrics(const Font &font)
    {
        if (!metrics_ || metricsFont_ != font) {
            metricsFont_ = font;
            metrics_.emplace(qtFont(font, font.pixelSize()));
        }
        return *metrics_;
    }

    // The board's letters and values are the same few strings in every picture: laying a string
    // out once and keeping it saves most of the cost of drawing it; the pixels are the same.
    QStaticText laidOut(const QString &text, const QFont &font)
    {
        for (const LaidOut &l : laidOut_)
            if (l.text == text && l.font == font)
                return l.laid;
        if (laidOut_.size() >= 64)
            laidOut_.erase(laidOut_.begin());
        QStaticText laid(text);
        laid.setTextFormat(Qt::PlainText);
        laid.prepare(QTransform(), font);
        laidOut_.push_back({text, font, laid});
        return laid;
    }

    struct LaidOut {
        QString text;
        QFont font;
        QStaticText laid;
    };

    QImage wrapped_;
    std::optional<QPainter> painter_;
    Font metricsFont_;
    std::optional<QFontMetrics> metrics_;
    std::vector<LaidOut> laidOut_;
};

} // namespace

std::unique_ptr<TCanvas> makeCanvas(Image &target)
{
    return std::make_unique<QtCanvas>(target);
}

} // namespace platform
