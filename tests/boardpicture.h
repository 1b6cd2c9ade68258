// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's picture of a board, drawn from scratch with the pictures the window uses, and the
// parts of it where text stands: the page edition compares its own picture of the same board with
// this one everywhere else.

#include "qt/qttypesetter.h"
#include "boardtext.h"
#include "shell/pictures.h"
#include "countingboard/rendering.h"
#include "qt/qtimage.h"

#include <QImage>
#include <QList>
#include <QRect>

namespace testing_support {

// The board at W x H logical pixels and a device ratio, as the window draws it.
inline QImage desktopBoardPicture(const countingboard::Board &board, int W, int H, double ratio = 1.0)
{
    static const countingboard::Pictures stored{platform::loadPicture(QStringLiteral(":/assets/wood.bmp")),
                                                platform::loadPicture(QStringLiteral(":/assets/counter.bmp"))};
    const countingboard::Pictures pictures = shell::boardPictures(ratio, &stored);
    platform::Image picture(platform::toDevice(W, ratio), platform::toDevice(H, ratio), ratio);
    countingboard::paintBoard(*platform::makeCanvas(picture), board, W, H, W, pictures);
    return platform::qtView(picture).copy().convertToFormat(QImage::Format_RGB32);
}

// The boxes (logical pixels) of the letter column and the value column, row by row: text comes
// from each platform's fonts, so these are left out of comparisons between platforms. Each box
// reaches from the left edge to the board's frame, or from the frame to the right edge.
inline QList<QRect> textBoxes(int W, int H)
{
    const int rh = countingboard::rowHeight(H);
    QList<QRect> boxes;
    for (int r = countingboard::firstRow; r <= countingboard::lastRow; ++r) {
        const int y = countingboard::rowY(r, rh);
        boxes.append(QRect(0, y - 24, 46, 48));
        boxes.append(QRect(W - 46, y - 16, 46, 32));
    }
    return boxes;
}

} // namespace testing_support
