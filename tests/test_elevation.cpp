// SPDX-License-Identifier: GPL-3.0-or-later
// The protocol around the three animated runs (start click, stop click, end steps) and the
// Elevation run itself: which rows it carries in which pass, what the table holds while each
// frame is drawn, where every animation lands, and what it does with the table when a stop click
// or a press on the board arrives in the middle of it.

#include "animation/runs.h"
#include "animation/stages.h"
#include "boardtext.h"
#include "operations.h"
#include "recordinghost.h"

#include <QList>
#include <QTest>

#include <functional>
#include <numeric>
#include <optional>
#include <vector>

using animation::Button;
using countingboard::Board;
using countingboard::leftHalf;
using countingboard::rightHalf;
using testing_support::boardText;
using testing_support::parseBoard;
using testing_support::click;
using testing_support::Op;
using testing_support::RecordingHost;

namespace {

// What run control shows at one moment: both flags, which of the five buttons are visible, in
// the order Elevation, Addition, Neu, Subtraktion, Beispiel ("10000": Elevation alone), and the
// caption of the operation's own button.
struct Controls {
    int elevIdle = -1;
    int calcIdle = -1;
    QString visible;
    QString caption;
};

Controls controlsOf(const RecordingHost &h, Op op)
{
    Controls c;
    c.elevIdle = h.elevIdle;
    c.calcIdle = h.calcIdle;
    for (bool v : h.visible)
        c.visible += v ? QLatin1Char('1') : QLatin1Char('0');
    c.caption = QString::fromStdString(h.captions[static_cast<std::size_t>(testing_support::buttonOf(op))]);
    return c;
}

constexpr int startHeight = 630;
constexpr int rh = countingboard::rowHeight(startHeight); // 73

int rowOfY(int y, int rowHeight)
{
    return 8 - (y - 20) / rowHeight;
}

// Without edits by the mouse, every carry's last frame stands on the next free slot of the row
// above the elevated one, as the table still counts it while that frame is drawn.
void verifyEveryAnimationLandsOnItsTargetSlot(const RecordingHost &h)
{
    for (int a = 0; a < h.animations; ++a) {
        const testing_support::Frame *first = nullptr;
        const testing_support::Frame *last = nullptr;
        for (const auto &f : h.frames) {
            if (f.animation != a)
                continue;
            if (!first)
                first = &f;
            last = &f;
        }
        QVERIFY2(first, "an animation without frames");
        const int r = rowOfY(first->y, rh);
        QCOMPARE(countingboard::rowY(r, rh), first->y);
        const int n = last->board[r + 1][leftHalf];
        QCOMPARE(last->x, countingboard::slotX(leftHalf, r + 1, n + 1, h.width));
        QCOMPARE(last->y, countingboard::rowY(r + 1, rh));
    }
}

} // namespace

namespace {

void opsColumns()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<QString>("board");
}

} // namespace

class TestElevation : public QObject {
    Q_OBJECT

private slots:
    // ---- Run control ----

    // Start steps, a frame of the running operation and the end steps. The state seen inside the
    // start pump already hides the other four buttons; Addition alone switches its caption to
    // "Stopp" only after that pump. Every pump of the run is counted: the start pump, one per
    // frame (the recorder's frame stands for the pause and the pump after the frame is shown),
    // one after each carry pass and each moved counter, and Subtraction's pump before its closing
    // repaint.
    void runShowsOnlyItsStopButtonUntilItEnds_data()
    {
        opsColumns();
        QTest::addColumn<int>("elevIdle");
        QTest::addColumn<int>("calcIdle");
        QTest::addColumn<QString>("visible");
        QTest::addColumn<QString>("captionInStartPump");
        QTest::addColumn<QString>("idleCaption");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("pumps");
        QTest::addColumn<int>("repaints");
        // Elevation: a carry of row 1 in pass 1 fills row 2, carried in pass 2; 3 empty passes.
        QTest::newRow("Elevation") << Op::Elevation << "5,1,0,0,0,0,0" << 0 << 1 << "10000" << "Stopp"
                                   << "Elevation" << "0,0,1,0,0,0,0 | 0,0,0,0,0,0,0" << 1 + 190 + 100 + 5 << 0;
        // Addition: 1 + 0, one crossing of 111 frames on row 1; a pass and a pump at the start of
        // each of the 7 rows, a pass and a pump after the counter, the end steps' pass.
        QTest::newRow("Addition") << Op::Addition << "0,0,0,0,0,0,0 | 1,0,0,0,0,0,0" << 1 << 0 << "01000"
                                  << "Addition" << "Addition" << "1,0,0,0,0,0,0 | 0,0,0,0,0,0,0"
                                  << 1 + 14 + 111 + 2 + 1 << 0;
        // Subtraction: 1 - 1, one cancel of 111 frames and its pump; the end steps' pass, pump and
        // repaint.
        QTest::newRow("Subtraktion") << Op::Subtraction << "1,0,0,0,0,0,0 | 1,0,0,0,0,0,0" << 1 << 0 << "00010"
                                     << "Stopp" << "Subtraktion" << "0,0,0,0,0,0,0 | 0,0,0,0,0,0,0"
                                     << 1 + 111 + 1 + 1 + 1 << 1;
    }
    void runShowsOnlyItsStopButtonUntilItEnds()
    {
        QFETCH(Op, op);
        QFETCH(QString, board);
        QFETCH(int, elevIdle);
        QFETCH(int, calcIdle);
        QFETCH(QString, visible);
        QFETCH(QString, captionInStartPump);
        QFETCH(QString, idleCaption);
        QFETCH(QString, after);
        QFETCH(int, pumps);
        QFETCH(int, repaints);

        RecordingHost h;
        h.board = parseBoard(board);
        std::optional<Controls> inStartPump;
        std::vector<Controls> atFrames;
        int repaintsAtLastPump = -1;
        h.onPump = [&](RecordingHost &host, int pump) {
            if (pump == 1)
                inStartPump = controlsOf(host, op);
            repaintsAtLastPump = host.repaints;
        };
        h.onFrame = [&](RecordingHost &host, int) { atFrames.push_back(controlsOf(host, op)); };
        click(op, h);

        QVERIFY(inStartPump);
        QCOMPARE(inStartPump->elevIdle, elevIdle);
        QCOMPARE(inStartPump->calcIdle, calcIdle);
        QCOMPARE(inStartPump->visible, visible);
        QCOMPARE(inStartPump->caption, captionInStartPump);
        QVERIFY(!atFrames.empty());
        for (const Controls &c : atFrames) {
            QCOMPARE(c.elevIdle, elevIdle);
            QCOMPARE(c.calcIdle, calcIdle);
            QCOMPARE(c.visible, visible);
            QCOMPARE(c.caption, QStringLiteral("Stopp"));
        }
        QVERIFY(h.allIdle());
        QCOMPARE(controlsOf(h, op).caption, idleCaption);
        QCOMPARE(boardText(h.board), after);
        QCOMPARE(h.pumps, pumps);
        QCOMPARE(h.repaints, repaints);
        // Subtraction pumps once more after its last carry pass and repaints only after that.
        QCOMPARE(repaintsAtLastPump, 0);
        QCOMPARE(h.openAnimations(), 0);
    }

    // A second click on the running button, arriving from the pump of the first frame, hides it
    // at once and leaves no button visible; the animation in progress plays to its end, and for
    // Addition and Subtraction the end steps' carry pass still runs (Subtraction still repaints).
    // All five buttons come back only when the run has ended.
    void stopClickHidesEverythingUntilTheRunEnds_data()
    {
        opsColumns();
        QTest::addColumn<QString>("after");
        QTest::addColumn<QList<int>>("framesPerAnimation");
        QTest::addColumn<int>("repaints");
        // Without the stop, pass 2 would carry the two counters of row 2.
        QTest::newRow("Elevation") << Op::Elevation << "5,1,0,0,0,0,0" << "0,2,0,0,0,0,0 | 0,0,0,0,0,0,0"
                                   << QList<int>{190} << 0;
        // 999 + 1: the crossing and its carry pass run, the loop ends after row 1 and the end
        // steps' pass carries row 2.
        QTest::newRow("Addition") << Op::Addition << "4,1,4,1,4,1,0 | 1,0,0,0,0,0,0"
                                  << "0,0,5,1,4,1,0 | 0,0,0,0,0,0,0" << QList<int>{41, 190, 100} << 0;
        // The cancel runs, the loop ends after row 1 and the end steps' pass carries row 2.
        QTest::newRow("Subtraktion") << Op::Subtraction << "1,2,0,0,0,0,0 | 1,0,0,0,0,0,0"
                                     << "0,0,1,0,0,0,0 | 0,0,0,0,0,0,0" << QList<int>{111, 100} << 1;
    }
    void stopClickHidesEverythingUntilTheRunEnds()
    {
        QFETCH(Op, op);
        QFETCH(QString, board);
        QFETCH(QString, after);
        QFETCH(QList<int>, framesPerAnimation);
        QFETCH(int, repaints);

        RecordingHost h;
        h.board = parseBoard(board);
        std::optional<Controls> afterStop;
        std::vector<Controls> later;
        h.onFrame = [&](RecordingHost &host, int frame) {
            if (frame == 0) {
                click(op, host);
                afterStop = controlsOf(host, op);
            } else {
                later.push_back(controlsOf(host, op));
            }
        };
        click(op, h);

        QVERIFY(afterStop);
        QCOMPARE(afterStop->elevIdle, 1);
        QCOMPARE(afterStop->calcIdle, 1);
        QCOMPARE(afterStop->visible, QStringLiteral("00000"));
        QCOMPARE(afterStop->caption, QStringLiteral("Stopp"));
        QVERIFY(!later.empty());
        for (const Controls &c : later)
            QCOMPARE(c.visible, QStringLiteral("00000"));
        const std::vector<int> counts = h.framesPerAnimation();
        QCOMPARE(QList<int>(counts.begin(), counts.end()), framesPerAnimation);
        QCOMPARE(boardText(h.board), after);
        QCOMPARE(h.repaints, repaints);
        QVERIFY(h.allIdle());
    }

    // A second click that arrives already in the pump of the start steps is a stop click:
    // Elevation makes a single pass, Addition and Subtraction end at their loop's first test of
    // the flag, after row 1, which they still work to its end.
    void stopClickInTheStartPumpEndsAtTheFirstTest_data()
    {
        opsColumns();
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("animations");
        QTest::addColumn<int>("repaints");
        // One pass carries row 1 into row 2, which then waits for a pass that never comes.
        QTest::newRow("Elevation") << Op::Elevation << "5,1,4,1,4,1,0" << "0,2,4,1,4,1,0 | 0,0,0,0,0,0,0" << 1 << 0;
        QTest::newRow("Addition") << Op::Addition << "0,0,0,0,0,0,0 | 1,1,0,0,0,0,0"
                                  << "1,0,0,0,0,0,0 | 0,1,0,0,0,0,0" << 1 << 0;
        QTest::newRow("Addition, two counters on row 1") << Op::Addition << "0,0,0,0,0,0,0 | 2,1,0,0,0,0,0"
                                                         << "2,0,0,0,0,0,0 | 0,1,0,0,0,0,0" << 2 << 0;
        QTest::newRow("Subtraktion") << Op::Subtraction << "1,1,0,0,0,0,0 | 1,1,0,0,0,0,0"
                                     << "0,1,0,0,0,0,0 | 0,1,0,0,0,0,0" << 1 << 1;
        QTest::newRow("Subtraktion, three on row 1") << Op::Subtraction << "3,0,0,0,0,0,0 | 1,1,0,0,0,0,0"
                                                     << "2,0,0,0,0,0,0 | 0,1,0,0,0,0,0" << 1 << 1;
    }
    void stopClickInTheStartPumpEndsAtTheFirstTest()
    {
        QFETCH(Op, op);
        QFETCH(QString, board);
        QFETCH(QString, after);
        QFETCH(int, animations);
        QFETCH(int, repaints);

        RecordingHost h;
        h.board = parseBoard(board);
        std::optional<Controls> afterStop;
        h.onPump = [&](RecordingHost &host, int pump) {
            if (pump == 1) {
                click(op, host);
                afterStop = controlsOf(host, op);
            }
        };
        click(op, h);

        QVERIFY(afterStop);
        QCOMPARE(afterStop->elevIdle, 1);
        QCOMPARE(afterStop->calcIdle, 1);
        QCOMPARE(afterStop->visible, QStringLiteral("00000"));
        QCOMPARE(boardText(h.board), after);
        QCOMPARE(h.animations, animations);
        QCOMPARE(h.repaints, repaints);
        QVERIFY(h.allIdle());
    }

    // With nothing to carry, "Elevation" still makes its five passes, each followed by a pump,
    // with the run's controls showing throughout and not a frame drawn. Full rows of the right
    // half are not carried.
    void elevationWithNothingToCarryMakesFiveEmptyPasses()
    {
        RecordingHost h;
        h.board = parseBoard(QStringLiteral("4,1,4,1,4,1,5 | 5,2,5,2,5,2,5"));
        const Board before = h.board;
        std::vector<Controls> atPumps;
        h.onPump = [&](RecordingHost &host, int) { atPumps.push_back(controlsOf(host, Op::Elevation)); };
        animation::clickElevation(h);

        QCOMPARE(atPumps.size(), std::size_t(1 + 5));
        for (const Controls &c : atPumps) {
            QCOMPARE(c.elevIdle, 0);
            QCOMPARE(c.visible, QStringLiteral("10000"));
            QCOMPARE(c.caption, QStringLiteral("Stopp"));
        }
        QCOMPARE(h.animations, 0);
        QVERIFY(h.frames.empty());
        QCOMPARE(h.repaints, 0);
        QCOMPARE(h.board, before);
        QVERIFY(h.allIdle());
    }

    // ---- Elevation ----

    // The left half before, how the run is called (0: from the "Elevation" button, up to five
    // passes; 1: by Addition or Subtraction with elevIdle 1, one pass), the board after, and the
    // frames of each animation in order (100 for a space, 190 for a line). A pass visits rows 6
    // down to 1, so a carry that fills the row above waits for the next pass.
    void elevationCarriesFullRowsPassByPass_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("elevIdle");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QList<int>>("frames");
        QTest::newRow("999 + 1 needs more carries than five passes make")
            << "5,1,4,1,4,1,0 | 1,2,3,0,0,1,1" << 0 << "0,0,0,0,0,2,0 | 1,2,3,0,0,1,1"
            << QList<int>{190, 100, 190, 100, 190};
        QTest::newRow("a second run carries the 500 space")
            << "0,0,0,0,0,2,0" << 0 << "0,0,0,0,0,0,1 | 0,0,0,0,0,0,0" << QList<int>{100};
        QTest::newRow("space above a full line goes first in the pass")
            << "5,2,0,0,0,0,0" << 1 << "0,1,1,0,0,0,0 | 0,0,0,0,0,0,0" << QList<int>{100, 190};
        QTest::newRow("all rows full, one pass from the top, the thousands line grows to six")
            << "5,2,5,2,5,2,5 | 5,2,5,2,5,2,5" << 0 << "0,1,1,1,1,1,6 | 5,2,5,2,5,2,5"
            << QList<int>{100, 190, 100, 190, 100, 190};
        QTest::newRow("rows over capacity are left alone")
            << "6,3,7,4,9,3,8" << 0 << "6,3,7,4,9,3,8 | 0,0,0,0,0,0,0" << QList<int>{};
        QTest::newRow("a carry into a space over capacity, which stays")
            << "5,3,0,0,0,0,0" << 0 << "0,4,0,0,0,0,0 | 0,0,0,0,0,0,0" << QList<int>{190};
        QTest::newRow("a full space above an over-full line")
            << "6,2,0,0,0,0,0" << 0 << "6,0,1,0,0,0,0 | 0,0,0,0,0,0,0" << QList<int>{100};
        QTest::newRow("negative rows are left alone")
            << "-5,-2,-5,-2,-5,-2,-5" << 0 << "-5,-2,-5,-2,-5,-2,-5 | 0,0,0,0,0,0,0" << QList<int>{};
        QTest::newRow("a full line between negative rows")
            << "0,-2,5,-1,0,0,0" << 0 << "0,-2,0,0,0,0,0 | 0,0,0,0,0,0,0" << QList<int>{190};
        QTest::newRow("a single pass for Addition and Subtraction")
            << "5,1,4,1,4,1,0" << 1 << "0,2,4,1,4,1,0 | 0,0,0,0,0,0,0" << QList<int>{190};
        QTest::newRow("a single pass without carries")
            << "4,1,4,1,4,1,9" << 1 << "4,1,4,1,4,1,9 | 0,0,0,0,0,0,0" << QList<int>{};
    }
    void elevationCarriesFullRowsPassByPass()
    {
        QFETCH(QString, before);
        QFETCH(int, elevIdle);
        QFETCH(QString, after);
        QFETCH(QList<int>, frames);

        RecordingHost h;
        h.board = parseBoard(before);
        if (elevIdle == 0) {
            animation::clickElevation(h);
            QVERIFY(h.allIdle());
        } else {
            h.elevIdle = 1;
            animation::carryPasses(h);
            QCOMPARE(h.pumps, 1 + int(std::accumulate(frames.begin(), frames.end(), 0)));
        }
        QCOMPARE(boardText(h.board), after);
        const std::vector<int> counts = h.framesPerAnimation();
        QCOMPARE(QList<int>(counts.begin(), counts.end()), frames);
        QCOMPARE(h.openAnimations(), 0);
        QCOMPARE(h.repaints, 0);
        verifyEveryAnimationLandsOnItsTargetSlot(h);
    }

    // Each stage of a carry, frame by frame: the table as it stands while the frame is drawn
    // (only the elevated row and the row above may differ from the table at entry), the moving
    // counter's point, and the slot each stage ends on. A space's slide shows one counter left
    // in its row and its climb none; a line's four slides show 4, 3, 2 and 1, then none. The
    // row above is raised only after the last frame.
    void eachStageOfACarryShowsTheTableAndEndsOnASlot_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("above");
        for (int height : {startHeight, 1080 - 27 - 72}) {
            for (int row = 1; row <= 6; ++row) {
                const int maxAbove = row + 1 == 7 ? 5 : countingboard::rowCapacity(row + 1) - 1;
                for (int above = 0; above <= maxAbove; ++above)
                    QTest::addRow("height %d, row %d, %d above", height, row, above) << height << row << above;
            }
        }
    }
    void eachStageOfACarryShowsTheTableAndEndsOnASlot()
    {
        QFETCH(int, height);
        QFETCH(int, row);
        QFETCH(int, above);

        RecordingHost h;
        h.height = height;
        h.board = parseBoard(QStringLiteral("0,0,0,0,0,0,0 | 1,2,3,1,5,2,4"));
        h.board[row][leftHalf] = countingboard::rowCapacity(row);
        h.board[row + 1][leftHalf] = above;
        const Board entry = h.board;
        h.elevIdle = 1;
        animation::carryPasses(h);

        const int rowHeight = countingboard::rowHeight(height);
        const int y = countingboard::rowY(row, rowHeight);
        const int yAbove = countingboard::rowY(row + 1, rowHeight);
        const bool line = countingboard::isLineRow(row);

        struct Stage {
            int leftInRow; // counters the table holds in the row while the stage is drawn
            int frames;
            std::function<animation::Point(int)> at;
            animation::Point lands;
        };
        std::vector<Stage> stages;
        const int firstSlide = line ? 4 : 1;
        for (int k = firstSlide; k >= 1; --k) {
            const int from = countingboard::slotX(leftHalf, row, k + 1, h.width);
            stages.push_back({k, animation::slideLeftFrames,
                              [=](int f) { return animation::Point{animation::slideLeftX(from, f), y}; },
                              {countingboard::slotX(leftHalf, row, k, h.width), y}});
        }
        const animation::Point climbStart{countingboard::slotX(leftHalf, row, 1, h.width), y};
        const animation::Point target{countingboard::slotX(leftHalf, row + 1, above + 1, h.width), yAbove};
        const animation::ComputedStage climb(climbStart, target, animation::climbFrames);
        stages.push_back({0, animation::climbFrames, [=](int f) { return climb.at(f); }, target});

        QCOMPARE(h.animations, 1);
        QCOMPARE(h.framesPerAnimation().front(), line ? 190 : 100);
        std::size_t i = 0;
        for (const Stage &s : stages) {
            Board expected = entry;
            expected[row][leftHalf] = s.leftInRow;
            for (int f = 1; f <= s.frames; ++f, ++i) {
                QVERIFY(i < h.frames.size());
                const testing_support::Frame &fr = h.frames[i];
                QCOMPARE(boardText(fr.board), boardText(expected));
                const animation::Point p = s.at(f);
                QCOMPARE(fr.x, p.x);
                QCOMPARE(fr.y, p.y);
            }
            QCOMPARE(h.frames[i - 1].x, s.lands.x);
            QCOMPARE(h.frames[i - 1].y, s.lands.y);
        }
        QCOMPARE(i, h.frames.size());
        // The first frame of the first slide is 2 pixels on from the slot it leaves.
        QCOMPARE(h.frames.front().x, countingboard::slotX(leftHalf, row, firstSlide + 1, h.width) - 2);

        Board done = entry;
        done[row][leftHalf] = 0;
        done[row + 1][leftHalf] = above + 1;
        QCOMPARE(boardText(h.board), boardText(done));
    }

    // Presses on the board during an animation (the recorder changes the table from a frame's
    // pump, as the real pump would). The row being gathered ends empty whatever the mouse did to
    // it during the slides; the row above is raised by one from the count it has at the end,
    // while the moving counter still lands on the slot fixed when the climb began. A space that
    // the mouse fills to two during a climb into it ends with three and is never carried.
    void pressesDuringACarryActOnTheTableAsItStands_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("atFrame");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("lastX");
        // elevateLine(3): frames 0..119 slides, 120..189 the climb into row 4.
        QTest::newRow("space filled to two during the climb into it")
            << "0,0,5,1,0,0,0" << 150 << 4 << 2 << "0,0,0,3,0,0,0 | 0,0,0,0,0,0,0" << 210;
        QTest::newRow("space emptied during the climb into it")
            << "0,0,5,1,0,0,0" << 150 << 4 << 0 << "0,0,0,1,0,0,0 | 0,0,0,0,0,0,0" << 210;
        QTest::newRow("counter laid on the line being gathered")
            << "0,0,5,0,0,0,0" << 40 << 3 << 4 << "0,0,0,1,0,0,0 | 0,0,0,0,0,0,0" << 140;
        QTest::newRow("line being gathered cleared in its second slide")
            << "0,0,5,0,0,0,0" << 40 << 3 << 0 << "0,0,0,1,0,0,0 | 0,0,0,0,0,0,0" << 140;
        // elevateSpace(2): frames 0..29 the slide.
        QTest::newRow("space being gathered refilled during its slide")
            << "0,2,0,0,0,0,0" << 10 << 2 << 2 << "0,0,1,0,0,0,0 | 0,0,0,0,0,0,0" << 110;
    }
    void pressesDuringACarryActOnTheTableAsItStands()
    {
        QFETCH(QString, before);
        QFETCH(int, atFrame);
        QFETCH(int, row);
        QFETCH(int, count);
        QFETCH(QString, after);
        QFETCH(int, lastX);

        RecordingHost h;
        h.board = parseBoard(before);
        h.onFrame = [&](RecordingHost &host, int frame) {
            if (frame == atFrame)
                host.board[row][leftHalf] = count;
        };
        animation::clickElevation(h);

        QCOMPARE(h.animations, 1);
        QCOMPARE(h.frames.back().x, lastX);
        QCOMPARE(boardText(h.board), after);
        QVERIFY(h.allIdle());
    }

    // The stop request is looked at only after a whole pass: the full rows below the one being
    // carried when "Stopp" is clicked are still carried, and then the run ends, leaving the rows
    // that this pass filled for a later run.
    void stopDuringAPassStillCarriesTheRowsBelow()
    {
        RecordingHost h;
        h.board = parseBoard(QStringLiteral("5,1,5,1,0,2,0"));
        h.onFrame = [](RecordingHost &host, int frame) {
            if (frame == 0)
                animation::clickElevation(host);
        };
        animation::clickElevation(h);

        const std::vector<int> counts = h.framesPerAnimation();
        QCOMPARE(QList<int>(counts.begin(), counts.end()), (QList<int>{100, 190, 190}));
        QCOMPARE(boardText(h.board), QStringLiteral("0,2,0,2,0,0,1 | 0,0,0,0,0,0,0"));
        // One pass: the start pump, a pump per frame and the pass's own pump.
        QCOMPARE(h.pumps, 1 + 480 + 1);
        QVERIFY(h.allIdle());
    }

    // Every left half the mouse can lay (lines 0..5, spaces 0..2, the thousands line 0..5):
    // a full run keeps the left value, never touches the right half, and leaves a full row only
    // for the six halves 5,1,4,1,4,1,x, whose chain of six carries is one longer than the five
    // passes; those end with the 500 space full.
    void fullRunKeepsValueAndLeavesFullRowsOnlyAfterTheLongestChain()
    {
        const Board right = parseBoard(QStringLiteral("0,0,0,0,0,0,0 | 3,1,0,2,5,1,4"));
        QStringList leftFull;
        for (int code = 0; code < 6 * 3 * 6 * 3 * 6 * 3 * 6; ++code) {
            RecordingHost h;
            h.keepBoards = false;
            h.board = right;
            int rest = code;
            for (int r = 1; r <= 7; ++r) {
                const int options = r == 7 ? 6 : countingboard::rowCapacity(r) + 1;
                h.board[r][leftHalf] = rest % options;
                rest /= options;
            }
            const Board before = h.board;
            animation::clickElevation(h);

            if (countingboard::halfValue(h.board, leftHalf) != countingboard::halfValue(before, leftHalf))
                QFAIL(qPrintable(QStringLiteral("value changed: ") + boardText(before)));
            for (int r = 0; r <= 8; ++r) {
                if (h.board[r][rightHalf] != before[r][rightHalf])
                    QFAIL(qPrintable(QStringLiteral("right half changed: ") + boardText(before)));
            }
            if (!h.allIdle())
                QFAIL(qPrintable(QStringLiteral("controls not restored: ") + boardText(before)));
            for (int r = 1; r <= 6; ++r) {
                if (h.board[r][leftHalf] == countingboard::rowCapacity(r)) {
                    leftFull << boardText(before) + QStringLiteral(" -> ") + boardText(h.board);
                    break;
                }
            }
        }
        QStringList expected;
        for (int m = 0; m <= 5; ++m)
            expected << QStringLiteral("5,1,4,1,4,1,%1 | 3,1,0,2,5,1,4 -> 0,0,0,0,0,2,%1 | 3,1,0,2,5,1,4").arg(m);
        QCOMPARE(leftFull, expected);
    }
};

QTEST_GUILESS_MAIN(TestElevation)
#include "test_elevation.moc"
