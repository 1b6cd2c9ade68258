// SPDX-License-Identifier: GPL-3.0-or-later
// Where the moving counter stands in every frame of a stage. The points decide pixels on the
// screen, so they are checked exactly, including the frames whose exact value is a half and
// therefore depend on the precision of the sums and on rounding ties to even.

#include "animation/stages.h"

#include <QList>
#include <QTest>

using animation::ComputedStage;
using animation::Point;

Q_DECLARE_METATYPE(animation::Point)

namespace QTest {
template <>
char *toString(const animation::Point &p)
{
    return QTest::toString(QStringLiteral("(%1, %2)").arg(p.x).arg(p.y));
}
} // namespace QTest

class TestStages : public QObject {
    Q_OBJECT

private slots:
    // The climb from slot 1 of the V space to slot 1 of the X line at rowHeight 73. Frame 35 has
    // the exact value y = 421.5: with the step held as a double and the sum formed in extended
    // precision it lands on 421 (double sums would give 422).
    void climbAtRowHeight73HitsTheWorkedPoints_data()
    {
        QTest::addColumn<int>("frame");
        QTest::addColumn<Point>("expected");
        QTest::newRow("frame 1") << 1 << Point{140, 457};
        QTest::newRow("frame 2") << 2 << Point{139, 456};
        QTest::newRow("frame 34") << 34 << Point{125, 423};
        QTest::newRow("frame 35, exact value a half") << 35 << Point{125, 421};
        QTest::newRow("frame 36") << 36 << Point{125, 420};
        QTest::newRow("frame 70 on the target") << 70 << Point{110, 385};
    }
    void climbAtRowHeight73HitsTheWorkedPoints()
    {
        QFETCH(int, frame);
        QFETCH(Point, expected);
        const ComputedStage climb({140, 458}, {110, 385}, animation::climbFrames);
        QCOMPARE(climb.frames(), 70);
        QCOMPARE(climb.at(frame), expected);
    }

    // A crossing of 444 pixels: 111 frames at exactly 4 pixels each, y fixed on the row.
    void crossingOf444PixelsStepsExactlyFourPixels()
    {
        const int frames = animation::crossingFrames(110 - 554);
        QCOMPARE(frames, 111);
        const ComputedStage crossing({554, 531}, {110, 531}, frames);
        for (int f = 1; f <= frames; ++f)
            QCOMPARE(crossing.at(f), (Point{554 - 4 * f, 531}));
    }

    // A crossing of 514 pixels in 128 frames (step -4.015625, exact in binary): frames 32 and 96
    // fall on exact halves and round to the even neighbour.
    void crossingOf514PixelsRoundsTiesToEven_data()
    {
        QTest::addColumn<int>("frame");
        QTest::addColumn<int>("x");
        QTest::newRow("frame 32, 525.5 up to even") << 32 << 526;
        QTest::newRow("frame 64") << 64 << 397;
        QTest::newRow("frame 96, 268.5 down to even") << 96 << 268;
        QTest::newRow("frame 128 on the target") << 128 << 140;
    }
    void crossingOf514PixelsRoundsTiesToEven()
    {
        QFETCH(int, frame);
        QFETCH(int, x);
        const int frames = animation::crossingFrames(140 - 654);
        QCOMPARE(frames, 128);
        const ComputedStage crossing({654, 458}, {140, 458}, frames);
        QCOMPARE(crossing.at(frame), (Point{x, 458}));
    }

    // Every slide covers one slot pitch; the distance travelled after each frame is the same
    // from whichever slot it starts.
    void slidesTravelTheFixedDistances_data()
    {
        QTest::addColumn<bool>("leftward");
        QTest::addColumn<int>("xs");
        QTest::addColumn<QList<int>>("distances");
        const QList<int> left{2,  5,  7,  9,  12, 14, 16, 19, 21, 23, 26, 28, 30, 33, 35,
                              37, 40, 42, 44, 47, 49, 51, 54, 56, 58, 61, 63, 65, 68, 70};
        const QList<int> right{3,  6,  8,  11, 14, 17, 20, 22, 25, 28, 31, 34, 36,
                               39, 42, 45, 48, 50, 53, 56, 59, 62, 64, 67, 70};
        QTest::newRow("left from slot 2 of a space") << true << 210 << left;
        QTest::newRow("left from slot 5 of a line") << true << 390 << left;
        QTest::newRow("right from slot 1 of a space") << false << 140 << right;
        QTest::newRow("right from slot 4 of a line") << false << 320 << right;
    }
    void slidesTravelTheFixedDistances()
    {
        QFETCH(bool, leftward);
        QFETCH(int, xs);
        QFETCH(QList<int>, distances);
        const int frames = leftward ? animation::slideLeftFrames : animation::slideRightFrames;
        QCOMPARE(frames, distances.size());
        for (int f = 1; f <= frames; ++f) {
            const int x = leftward ? animation::slideLeftX(xs, f) : animation::slideRightX(xs, f);
            QCOMPARE(leftward ? xs - x : x - xs, distances[f - 1]);
        }
    }

    // One frame per 4 pixels of travel, truncated, in either direction; nothing under 4.
    void crossingFramesCountFourPixelsEach_data()
    {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("frames");
        QTest::newRow("no travel") << 0 << 0;
        QTest::newRow("3 right") << 3 << 0;
        QTest::newRow("3 left") << -3 << 0;
        QTest::newRow("4 right") << 4 << 1;
        QTest::newRow("4 left") << -4 << 1;
        QTest::newRow("7 left") << -7 << 1;
        QTest::newRow("24 left, shortest at the start size") << -24 << 6;
        QTest::newRow("444 left") << -444 << 111;
        QTest::newRow("514 left") << -514 << 128;
    }
    void crossingFramesCountFourPixelsEach()
    {
        QFETCH(int, dx);
        QFETCH(int, frames);
        QCOMPARE(animation::crossingFrames(dx), frames);
    }
};

QTEST_GUILESS_MAIN(TestStages)
#include "test_stages.moc"
