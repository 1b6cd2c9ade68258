// SPDX-License-Identifier: GPL-3.0-or-later
// The board on surfaces of every size: below the least board the layout keeps the least board's
// size and the picture is scaled to the surface; presses map back through the same scale and land
// in the row and half of what is drawn under them.

#include "countingboard/board.h"
#include "editing/editing.h"

#include <QPoint>
#include <QTest>

#include <cmath>

using namespace countingboard;

Q_DECLARE_METATYPE(BoardFit)

namespace {

// The first and the last surface pixel whose centre shows a layout pixel from first to last, for
// a layout of layoutSize on a surface of surfaceSize.
int firstSurfacePixel(int first, int layoutSize, int surfaceSize)
{
    return static_cast<int>(std::ceil(double(first) * surfaceSize / layoutSize - 0.5));
}
int lastSurfacePixel(int last, int layoutSize, int surfaceSize)
{
    return static_cast<int>(std::floor(double(last + 1) * surfaceSize / layoutSize - 0.5));
}

void sizes()
{
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::addColumn<double>("ratio");
    const struct {
        int W, H;
        double ratio;
    } rows[] = {{840, 520, 1},  {1008, 630, 1},  {3840, 2100, 1}, {1920, 981, 2},  {840, 519, 1},
                {839, 520, 1},  {720, 630, 1},   {640, 252, 2},   {457, 560, 1},   {1008, 360, 1},
                {1008, 246, 1}, {390, 640, 3},   {844, 290, 3},   {1065, 276, 1},  {457, 48, 1},
                {1600, 1000, 8}, {3840, 2160, 2}, {7680, 4320, 2}};
    for (const auto &r : rows)
        QTest::newRow(qPrintable(QStringLiteral("%1x%2 at %3").arg(r.W).arg(r.H).arg(r.ratio))) << r.W << r.H << r.ratio;
}

} // namespace

class TestFit : public QObject {
    Q_OBJECT
private slots:
    void fitsTheSurface_data()
    {
        QTest::addColumn<int>("W");
        QTest::addColumn<int>("H");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<BoardFit>("expected");
        QTest::newRow("start size") << 1008 << 630 << 1.0 << BoardFit{1008, 630, 1.0};
        QTest::newRow("least board") << 840 << 520 << 1.0 << BoardFit{840, 520, 1.0};
        QTest::newRow("large at ratio 2") << 1920 << 981 << 2.0 << BoardFit{1920, 981, 2.0};
        QTest::newRow("narrow") << 720 << 630 << 1.0 << BoardFit{840, 735, 720.0 / 840};
        QTest::newRow("short") << 1008 << 360 << 1.0 << BoardFit{1456, 520, 1008.0 / 1456};
        QTest::newRow("small screen at scale 2") << 640 << 252 << 2.0 << BoardFit{1321, 520, 2.0 * 640 / 1321};
    }
    void fitsTheSurface()
    {
        QFETCH(int, W);
        QFETCH(int, H);
        QFETCH(double, ratio);
        QFETCH(BoardFit, expected);
        const BoardFit fit = fitBoard(W, H, ratio);
        QCOMPARE(fit.W, expected.W);
        QCOMPARE(fit.H, expected.H);
        QVERIFY2(std::abs(fit.ratio - expected.ratio) < 1e-12, qPrintable(QString::number(fit.ratio)));
    }

    // The picture covers the surface's device pixels, within a pixel of rounding, and never
    // more than the budget.
    void pictureCoversTheSurface_data() { sizes(); }
    void pictureCoversTheSurface()
    {
        QFETCH(int, W);
        QFETCH(int, H);
        QFETCH(double, ratio);
        const BoardFit fit = fitBoard(W, H, ratio);
        QVERIFY(fit.W >= leastBoardWidth && fit.H >= leastBoardHeight);
        const double deviceW = std::floor(fit.W * fit.ratio + 0.5), deviceH = std::floor(fit.H * fit.ratio + 0.5);
        QVERIFY(deviceW * deviceH <= double(maxDevicePixels));
        if (double(W) * H * ratio * ratio <= double(maxDevicePixels)) {
            QVERIFY2(std::abs(deviceW - std::floor(W * ratio + 0.5)) <= 1, qPrintable(QString::number(deviceW)));
            QVERIFY2(std::abs(deviceH - std::floor(H * ratio + 0.5)) <= 1, qPrintable(QString::number(deviceH)));
        }
    }

    // Every counter the mouse can lay, five on a line and two in a space, stays inside its own
    // half and inside the frame.
    void everyCounterInsideItsHalf_data() { sizes(); }
    void everyCounterInsideItsHalf()
    {
        QFETCH(int, W);
        QFETCH(int, H);
        QFETCH(double, ratio);
        const BoardFit fit = fitBoard(W, H, ratio);
        for (int r = firstRow; r <= lastRow; ++r) {
            const int last = rowCapacity(r);
            QVERIFY(slotX(leftHalf, r, last, fit.W) + counterSize / 2 <= centreX(fit.W));
            QVERIFY(slotX(leftHalf, r, 1, fit.W) - counterSize / 2 >= frameLeft);
            QVERIFY(slotX(rightHalf, r, 1, fit.W) - counterSize / 2 >= centreX(fit.W));
            QVERIFY(slotX(rightHalf, r, last, fit.W) + counterSize / 2 <= fit.W - frameLeft);
            QVERIFY(rowY(r, rowHeight(fit.H)) + counterSize / 2 <= fit.H - frameTop);
        }
    }

    // A press on a surface pixel that shows a counter (its centre, its top and bottom edges) or
    // the row's line between counters lands in that row and half.
    void pressesLandInTheRowDrawn_data() { sizes(); }
    void pressesLandInTheRowDrawn()
    {
        QFETCH(int, W);
        QFETCH(int, H);
        QFETCH(double, ratio);
        const BoardFit fit = fitBoard(W, H, ratio);
        const int rh = rowHeight(fit.H);
        for (int r = firstRow; r <= lastRow; ++r) {
            for (Half half : {leftHalf, rightHalf}) {
                for (int j = 1; j <= rowCapacity(r); ++j) {
                    // The counter's centre column from its top to its bottom pixel, and the line
                    // in the gap after it (after the last counter of a row the other half begins).
                    const int cx = slotX(half, r, j, fit.W), cy = rowY(r, rh);
                    const int top = cy - counterSize / 2, bottom = cy + counterSize / 2 - 1;
                    const int column = lastSurfacePixel(cx, fit.W, W);
                    QList<QPoint> points{{column, lastSurfacePixel(cy, fit.H, H)},
                                         {column, firstSurfacePixel(top, fit.H, H)},
                                         {column, lastSurfacePixel(bottom, fit.H, H)}};
                    if (j < rowCapacity(r))
                        points.append({lastSurfacePixel(cx + slotPitch / 2, fit.W, W), lastSurfacePixel(cy, fit.H, H)});
                    for (const QPoint &p : points) {
                        const int sx = p.x(), sy = p.y();
                        const editing::Hit hit = editing::hitTest(toLayout(sx, fit.W, W), toLayout(sy, fit.H, H), fit.W, fit.H);
                        QVERIFY2(hit.row == r && hit.half == half,
                                 qPrintable(QStringLiteral("row %1 half %2 slot %3 at layout (%4, %5) lands in row %6 half %7")
                                                .arg(r).arg(half).arg(j).arg(sx).arg(sy).arg(hit.row).arg(hit.half)));
                    }
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestFit)
#include "test_fit.moc"
