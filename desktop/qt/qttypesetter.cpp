// SPDX-License-Identifier: GPL-3.0-or-later
#include "qttypesetter.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStaticText>

#include <optional>
#include <vector>

namespace platform {

namespace {

class QtTypesetter final : public Typesetter {
public:
    // The point is the top left corner of the text, not its baseline. Both it and pixelSize count
    // the picture's own pixels, since the wrapped image is given no device ratio.
    void drawText(Image &target, Point at, std::string_view text, const Font &font, int pixelSize) override
    {
        // Shares target's memory, so the painter writes straight into the picture.
        QImage wrapped(reinterpret_cast<uchar *>(target.bits()), target.width(), target.height(),
                       qsizetype(target.width()) * 4, QImage::Format_RGB32);
        QPainter p(&wrapped);
        const QFont f = qtFont(font, pixelSize);
        p.setFont(f);
        p.setPen(QColor(font.color));
        p.drawStaticText(QPoint(at.x, at.y), laidOut(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), f));
    }

    int textAdvance(std::string_view text, const Font &font) override
    {
        // Measured at the font's own pixelSize(), whereas drawText uses the size it is handed.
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

    const QFontMetrics &metrics(const Font &font)
    {
        // Metrics of one font are kept; asking for two fonts in turn rebuilds them each time.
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
        // At 64 entries the one added first goes, however often it is used, so the linear search
        // above stays short.
        if (laidOut_.size() >= 64)
            laidOut_.erase(laidOut_.begin());
        QStaticText laid(text);
        // Otherwise QStaticText guesses the format, and a text that looks like markup would be
        // read as such.
        laid.setTextFormat(Qt::PlainText);
        // Prepared for an untransformed painter with the same font, as drawText uses; with
        // another, Qt would lay it out again while drawing.
        laid.prepare(QTransform(), font);
        laidOut_.push_back({text, font, laid});
        return laid;
    }

    struct LaidOut {
        QString text;
        // The pixel size is part of the comparison, so one text at two sizes takes two entries.
        QFont font;
        QStaticText laid;
    };

    Font metricsFont_;
    std::optional<QFontMetrics> metrics_;
    std::vector<LaidOut> laidOut_;
};

} // namespace

Typesetter &qtTypesetter()
{
    static QtTypesetter typesetter;
    return typesetter;
}

} // namespace platform
