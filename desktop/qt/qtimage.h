// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Our pictures and Qt's: a view of one as the other, and pictures loaded from the resources.

#include "platform/image.h"

#include <QImage>
#include <QString>

namespace platform {

// Qt's view of the picture's pixels, valid while the picture keeps them; its device pixel ratio is
// the picture's.
QImage qtView(const Image &picture);

// A copy of a Qt image as a picture of ours at a device ratio.
Image fromQImage(const QImage &image, double ratio = 1.0);

// A picture from a file or resource (e.g. a BMP of 16 or 256 colours), in 32 bits.
Image loadPicture(const QString &path);

} // namespace platform
