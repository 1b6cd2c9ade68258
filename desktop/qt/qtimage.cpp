// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtimage.h"

#include <cstring>

namespace platform {

QImage qtView(const Image &picture)
{
    // Wraps the pixels without copying; rows are width * 4 bytes with no padding.
    QImage view(reinterpret_cast<const uchar *>(picture.bits()), picture.width(), picture.height(),
                qsizetype(picture.width()) * 4, QImage::Format_RGB32);
    view.setDevicePixelRatio(picture.ratio());
    return view;
}

Image fromQImage(const QImage &image, double ratio)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Image picture(rgb.width(), rgb.height(), ratio);
    // Copied row by row, since the two images need not pad their rows alike.
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(picture.line(y), rgb.constScanLine(y), static_cast<std::size_t>(picture.width()) * 4);
    return picture;
}

Image loadPicture(const QString &path)
{
    // An unreadable path gives a null QImage and so a picture of 0 x 0.
    return fromQImage(QImage(path));
}

} // namespace platform
