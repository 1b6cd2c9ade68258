// SPDX-License-Identifier: GPL-3.0-or-later
// Subtraction: row by row from the units up, the right half's counters cancel in pairs against
// the left half's; a row that runs short borrows one counter from the nearest row above, which
// breaks into two or five counters of the row below it, one row per borrow step.

#include "animation/runs.h"
#include "boardtext.h"
#include "countingboard/board.h"
#include "seed.h"
#include "stephost.h"

#include <QTest>

#include <array>
#include <cstdlib>
#include <random>
#include <vector>

using namespace countingboard;
using animation::Button;
using testing_support::boardText;
using testing_support::parseBoard;
using testing_support::Frame;
using testing_support::RecordingHost;
using namespace testing_support;

namespace {

// How far a 25-frame slide to the right has gone at frames 1 to 25.
constexpr std::array<int, 25> slideRightDistance{3,  6,  8,  11, 14, 17, 20, 22, 25, 28, 31, 34, 36,
                                                 39, 42, 45, 48, 50, 53, 56, 59, 62, 64, 67, 70};

// "C<row>" for a cancel, "B<row>" for a borrow from that row, "E<row>" for a carry out of it.
QString describe(const Step &s)
{
    for (int r = 1; r <= 7; ++r)
        if (s.exit[r][rightHalf] != s.entry[r][rightHalf])
            return QStringLiteral("C%1").arg(r);
    int lo = 0;
    int hi = 0;
    for (int r = 1; r <= 7; ++r)
        if (s.exit[r][leftHalf] != s.entry[r][leftHalf]) {
            if (lo == 0)
                lo = r;
            hi = r;
        }
    if (lo == 0)
        return QStringLiteral("?");
    if (s.exit[lo][leftHalf] == 0 && s.entry[lo][leftHalf] > 0)
        return QStringLiteral("E%1").arg(lo);
    if (s.exit[hi][leftHalf] == s.entry[hi][leftHalf] - 1)
        return QStringLiteral("B%1").arg(hi);
    return QStringLiteral("?");
}

QString leftText(const Board &b)
{
    return boardText(b).section(QLatin1Char('|'), 0, 0).trimmed();
}

const Frame &frameOf(const RecordingHost &host, const Step &s, int f)
{
    return host.frames[static_cast<std::size_t>(s.firstFrame + f - 1)];
}

// A borrow from row j with c left counters: one counter leaves row j at once and descends in 70
// frames from slot c to slot 1 of the row below; then the row below fills by slides of 25 frames
// to the right, one on a space (to two counters), four on a line (to five).
void checkBorrow(const RecordingHost &host, const Step &s, int j)
{
    const int c = s.entry[j][leftHalf];
    const bool fromLine = isLineRow(j);
    const int slides = fromLine ? 1 : 4;
    QCOMPARE(s.entry[j - 1][leftHalf], 0);
    QCOMPARE(s.frameCount, 70 + 25 * slides);

    const int xs = slotX(leftHalf, j, c, startWidth);
    const int ys = rowY(j, startRowHeight);
    const int xt = slotX(leftHalf, j - 1, 1, startWidth);
    const int yt = rowY(j - 1, startRowHeight);
    Board during = s.entry;
    during[j][leftHalf] = c - 1;
    for (int f = 1; f <= 70; ++f) {
        const Frame &fr = frameOf(host, s, f);
        QVERIFY2(onPath(fr.x, xs, xt, f, 70) && onPath(fr.y, ys, yt, f, 70),
                 qPrintable(QStringLiteral("descent frame %1 at (%2, %3)").arg(f).arg(fr.x).arg(fr.y)));
        QCOMPARE(boardText(fr.board), boardText(during));
    }
    QCOMPARE(frameOf(host, s, 70).x, xt);
    QCOMPARE(frameOf(host, s, 70).y, yt);
    for (int m = 1; m <= slides; ++m) {
        during[j - 1][leftHalf] = m;
        for (int f = 1; f <= 25; ++f) {
            const Frame &fr = frameOf(host, s, 70 + 25 * (m - 1) + f);
            QCOMPARE(fr.y, yt);
            QCOMPARE(fr.x, xt + 70 * (m - 1) + slideRightDistance[static_cast<std::size_t>(f - 1)]);
            QCOMPARE(boardText(fr.board), boardText(during));
        }
    }
    during[j - 1][leftHalf] = fromLine ? 2 : 5;
    QCOMPARE(boardText(s.exit), boardText(during));
}

} // namespace

class TestSubtraction : public QObject {
    Q_OBJECT
private slots:
    // Columns: the board before and after the run; its animations in order ("C<row>" a cancel,
    // "B<row>" a borrow from that row, "E<row>" a carry of the end steps, ":<n>" its frame count
    // where it matters); the left half after each animation (empty: not looked at); and the
    // frame at which a stop click arrives (-1: none).
    void subtractionRun_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("lefts");
        QTest::addColumn<int>("stopAtFrame");

        QTest::newRow("1000 - 1 borrows down six rows, then cancels")
            << "0,0,0,0,0,0,1 | 1,0,0,0,0,0,0" << "4,1,4,1,4,1,0 | 0,0,0,0,0,0,0"
            << "B7:95 B6:170 B5:95 B4:170 B3:95 B2:170 C1:41"
            << QStringList{"0,0,0,0,0,2,0", "0,0,0,0,5,1,0", "0,0,0,2,4,1,0", "0,0,5,1,4,1,0",
                           "0,2,4,1,4,1,0", "5,1,4,1,4,1,0", "4,1,4,1,4,1,0"}
            << -1;
        QTest::newRow("1000 - 999 borrows down six rows and cancels every pair")
            << "0,0,0,0,0,0,1 | 4,1,4,1,4,1,0" << "1,0,0,0,0,0,0 | 0,0,0,0,0,0,0"
            << "B7 B6 B5 B4 B3 B2 C1:93 C1:93 C1:93 C1:93 C2:111 C3:111 C3:111 C3:111 C3:111 C4:111 "
               "C5:111 C5:111 C5:111 C5:111 C6:111"
            << QStringList{} << -1;
        QTest::newRow("12 - 5 borrows a ten into two fives")
            << "2,0,1,0,0,0,0 | 0,1,0,0,0,0,0" << "2,1,0,0,0,0,0 | 0,0,0,0,0,0,0"
            << "B3:95 C2:93" << QStringList{"2,2,0,0,0,0,0", "2,1,0,0,0,0,0"} << -1;
        QTest::newRow("12 - 15 stops on the tens with sums 7 and 10")
            << "2,0,1,0,0,0,0 | 0,1,1,0,0,0,0" << "2,1,0,0,0,0,0 | 0,0,1,0,0,0,0"
            << "B3 C2" << QStringList{} << -1;
        QTest::newRow("3 - 5 has nothing to borrow and leaves the table as it was")
            << "3,0,0,0,0,0,0 | 0,1,0,0,0,0,0" << "3,0,0,0,0,0,0 | 0,1,0,0,0,0,0"
            << "" << QStringList{} << -1;
        QTest::newRow("a right thousand without a left one: nothing above the thousands line")
            << "3,0,0,0,0,0,0 | 1,0,0,0,0,0,1" << "2,0,0,0,0,0,0 | 0,0,0,0,0,0,1"
            << "C1:76" << QStringList{} << -1;
        QTest::newRow("15 - 10: full rows are carried only by the end steps")
            << "5,2,0,0,0,0,0 | 0,0,1,0,0,0,0" << "0,1,1,0,0,0,0 | 0,0,1,0,0,0,0"
            << "E2 E1" << QStringList{"5,0,1,0,0,0,0", "0,1,1,0,0,0,0"} << -1;
        QTest::newRow("a borrow from two rows up comes down one row at a time")
            << "0,0,0,1,0,0,0 | 0,1,0,0,0,0,0" << "0,1,4,0,0,0,0 | 0,0,0,0,0,0,0"
            << "B4:170 B3:95 C2:93" << QStringList{"0,0,5,0,0,0,0", "0,2,4,0,0,0,0", "0,1,4,0,0,0,0"}
            << -1;
        QTest::newRow("stop click in the first borrow step of 1000 - 1")
            << "0,0,0,0,0,0,1 | 1,0,0,0,0,0,0" << "0,0,0,0,0,0,1 | 1,0,0,0,0,0,0"
            << "B7 E6" << QStringList{"0,0,0,0,0,2,0", "0,0,0,0,0,0,1"} << 50;
        QTest::newRow("stop click in the second borrow step of 1000 - 1")
            << "0,0,0,0,0,0,1 | 1,0,0,0,0,0,0" << "0,0,0,0,0,2,0 | 1,0,0,0,0,0,0"
            << "B7 B6 E5" << QStringList{"0,0,0,0,0,2,0", "0,0,0,0,5,1,0", "0,0,0,0,0,2,0"} << 150;
        QTest::newRow("stop click during a row's cancels lets the row finish")
            << "3,0,1,0,0,0,0 | 2,0,1,0,0,0,0" << "1,0,1,0,0,0,0 | 0,0,1,0,0,0,0"
            << "C1:93 C1:93" << QStringList{} << 10;
        QTest::newRow("stop click during a row's cancels still lets one borrow step run")
            << "1,0,1,0,0,0,0 | 2,0,0,0,0,0,0" << "0,0,1,0,0,0,0 | 1,0,0,0,0,0,0"
            << "C1:128 B3:95 E2" << QStringList{"0,0,1,0,0,0,0", "0,2,0,0,0,0,0", "0,0,1,0,0,0,0"} << 10;
    }
    void subtractionRun()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, steps);
        QFETCH(QStringList, lefts);
        QFETCH(int, stopAtFrame);

        StepHost host;
        host.board = parseBoard(before);
        const std::int32_t difference = halfValue(host.board, leftHalf) - halfValue(host.board, rightHalf);
        bool stopped = false;
        bool buttonsRight = true;
        host.onFrame = [&](RecordingHost &h, int frame) {
            // While the run animates only its own button shows, reading "Stopp", until a stop
            // click hides it too.
            const std::array<bool, 5> expectVisible{false, false, false, !stopped, false};
            if (h.visible != expectVisible || !h.caption(Button::Subtraktion, "Stopp") || h.calcIdle != (stopped ? 1 : 0))
                buttonsRight = false;
            if (frame == stopAtFrame) {
                animation::clickSubtraction(h);
                stopped = true;
                if (h.calcIdle != 1 || h.isVisible(Button::Subtraktion))
                    buttonsRight = false;
            }
        };
        animation::clickSubtraction(host);

        QCOMPARE(boardText(host.board), boardText(parseBoard(after)));
        const QStringList expected = steps.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QCOMPARE(describeSteps(host.steps, expected, describe), expected);
        if (!lefts.isEmpty()) {
            QStringList seen;
            for (const Step &s : host.steps)
                seen << leftText(s.exit);
            QCOMPARE(seen, lefts);
        }
        QCOMPARE(stopped, stopAtFrame >= 0);
        QVERIFY(buttonsRight);
        // The start steps' pump, one after every cancel, and the end steps' carry pass and pump.
        const int cancels = static_cast<int>(expected.filter(QStringLiteral("C")).size());
        QCOMPARE(host.loosePumps(), 3 + cancels);
        for (const Step &s : host.steps) {
            const QString d = describe(s);
            const int row = d.mid(1).toInt();
            if (d.startsWith(QLatin1Char('C')))
                checkCrossing(host, s, row, -1);
            else if (d.startsWith(QLatin1Char('B')))
                checkBorrow(host, s, row);
            if (QTest::currentTestFailed())
                return;
        }
        for (const Frame &f : host.frames)
            QVERIFY(rowsZeroAndEightEmpty(f.board));
        QVERIFY(rowsZeroAndEightEmpty(host.board));
        QCOMPARE(halfValue(host.board, leftHalf) - halfValue(host.board, rightHalf), difference);
        QCOMPARE(host.repaints, 1);
        QCOMPARE(host.openAnimations(), 0);
        QVERIFY(host.allIdle());
    }

    // One frame per 4 pixels of travel, x1 - x0 = 60 + 70 (L - R) - W div 2, on line and space
    // rows alike.
    void cancelFramesFollowTheDistance_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("frames");
        QTest::newRow("L-R -4") << "1,0,0,0,0,0,0 | 5,0,0,0,0,0,0" << 181;
        QTest::newRow("L-R -3") << "1,0,0,0,0,0,0 | 4,0,0,0,0,0,0" << 163;
        QTest::newRow("L-R -2") << "2,0,0,0,0,0,0 | 4,0,0,0,0,0,0" << 146;
        QTest::newRow("L-R -1 on the hundreds") << "0,0,0,0,1,0,0 | 0,0,0,0,2,0,0" << 128;
        QTest::newRow("L-R 0") << "1,0,0,0,0,0,0 | 1,0,0,0,0,0,0" << 111;
        QTest::newRow("L-R 0 in a space") << "0,0,0,1,0,0,0 | 0,0,0,1,0,0,0" << 111;
        QTest::newRow("L-R 1 in a space") << "0,2,0,0,0,0,0 | 0,1,0,0,0,0,0" << 93;
        QTest::newRow("L-R 2 on the thousands line") << "0,0,0,0,0,0,3 | 0,0,0,0,0,0,1" << 76;
        QTest::newRow("L-R 3") << "4,0,0,0,0,0,0 | 1,0,0,0,0,0,0" << 58;
        QTest::newRow("L-R 4") << "5,0,0,0,0,0,0 | 1,0,0,0,0,0,0" << 41;
    }
    void cancelFramesFollowTheDistance()
    {
        QFETCH(QString, before);
        QFETCH(int, frames);
        StepHost host;
        host.board = parseBoard(before);
        animation::clickSubtraction(host);
        QVERIFY(!host.steps.empty());
        const Step &first = host.steps.front();
        QVERIFY(describe(first).startsWith(QLatin1Char('C')));
        QCOMPARE(first.frameCount, frames);
        checkCrossing(host, first, describe(first).mid(1).toInt(), -1);
    }

    // A borrow fills the row below by setting its count, so whatever the mouse lays on it or
    // takes from it meanwhile, it ends with exactly two or five counters. The loop reads the
    // table afresh at every test, so a right counter laid on a finished row whose left half is
    // empty is borrowed for on the next step back.
    void mouseEditsDuringTheRun_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("atFrame");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("half");
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QList<int>>("frameCounts"); // of the animations, in order
        QTest::newRow("a counter laid on a space being filled by a borrow is overruled")
            << "0,0,0,0,0,0,1 | 1,0,0,0,0,0,0" << 80 << 6 << 0 << 1 << "4,1,4,1,4,1,0 | 0,0,0,0,0,0,0"
            << QList<int>{95, 170, 95, 170, 95, 170, 41};
        QTest::newRow("a counter taken from a line being filled by a borrow is made good")
            << "0,0,0,0,0,0,1 | 1,0,0,0,0,0,0" << 195 << 5 << 0 << -1 << "4,1,4,1,4,1,0 | 0,0,0,0,0,0,0"
            << QList<int>{95, 170, 95, 170, 95, 170, 41};
        // The cancel lowers the left count by one after its last frame, whatever the mouse left
        // there: the left counter taken away while the right one travels leaves -1.
        QTest::newRow("the left counter taken away during a cancel leaves minus one")
            << "1,0,0,0,0,0,0 | 1,0,0,0,0,0,0" << 50 << 1 << 0 << -1 << "-1,0,0,0,0,0,0 | 0,0,0,0,0,0,0"
            << QList<int>{111};
        QTest::newRow("a right counter laid on a finished empty row is borrowed for on the step back")
            << "0,0,1,0,0,0,0 | 0,1,0,0,0,0,0" << 10 << 1 << 1 << 1 << "4,0,0,0,0,0,0 | 0,0,0,0,0,0,0"
            << QList<int>{95, 170, 41, 111};
    }
    void mouseEditsDuringTheRun()
    {
        QFETCH(QString, before);
        QFETCH(int, atFrame);
        QFETCH(int, row);
        QFETCH(int, half);
        QFETCH(int, change);
        QFETCH(QString, after);
        QFETCH(QList<int>, frameCounts);
        RecordingHost host;
        host.board = parseBoard(before);
        host.onFrame = [&](RecordingHost &h, int frame) {
            if (frame == atFrame)
                h.board[row][half] += change;
        };
        animation::clickSubtraction(host);
        QVERIFY(static_cast<int>(host.frames.size()) > atFrame);
        QCOMPARE(boardText(host.board), boardText(parseBoard(after)));
        const std::vector<int> counts = host.framesPerAnimation();
        QCOMPARE(QList<int>(counts.begin(), counts.end()), frameCounts);
        QVERIFY(host.allIdle());
    }

    // Rows 0 and 8 hold no counters: the search above the thousands line and the look below the
    // units line only read them. Marks in the entries that nothing reads must survive a run that
    // searches past row 7 and steps back to row 0.
    void rowsZeroAndEightAreNeverWritten()
    {
        for (const char *text : {"0,0,0,0,0,0,1 | 4,1,4,1,4,1,0", "2,0,1,0,0,0,0 | 0,1,0,0,0,0,1"}) {
            StepHost host;
            host.board = parseBoard(QString::fromLatin1(text));
            host.board[0][leftHalf] = 7;
            host.board[8][rightHalf] = 7;
            bool intact = true;
            host.onFrame = [&](RecordingHost &h, int) {
                intact = intact && h.board[0][leftHalf] == 7 && h.board[0][rightHalf] == 0
                    && h.board[8][leftHalf] == 0 && h.board[8][rightHalf] == 7;
            };
            animation::clickSubtraction(host);
            QVERIFY(!host.frames.empty());
            QVERIFY2(intact, text);
            QCOMPARE(host.board[0][leftHalf], 7);
            QCOMPARE(host.board[0][rightHalf], 0);
            QCOMPARE(host.board[8][leftHalf], 0);
            QCOMPARE(host.board[8][rightHalf], 7);
        }
    }

    // Boards laid by hand (lines 0 to 5, spaces 0 to 2, both halves), stopped by a click at a
    // random frame or pump or not at all: every step keeps the left value less the right value,
    // and the right half only ever loses counters. Run to its end on a left half without full
    // rows, the run empties the right half exactly when the left value is at least the right.
    void handLaidBoardsKeepTheirDifference()
    {
        std::mt19937_64 rng(testSeed("RANVEL_TEST_SEED", 424242u));
        RecordingHost host;
        host.keepBoards = false;
        int failures = 0;
        int stops = 0;
        int emptied = 0;
        int stuck = 0;
        for (int i = 0; i < 20000; ++i) {
            host.frames.clear();
            host.pumps = 0;
            host.repaints = 0;
            host.board.clear();
            for (int h = 0; h < 2; ++h)
                for (int r = 1; r <= 7; ++r)
                    host.board[r][h] = static_cast<int>(rng() % static_cast<unsigned>(rowCapacity(r) + 1));
            const Board start = host.board;
            const std::int32_t difference = halfValue(start, leftHalf) - halfValue(start, rightHalf);

            const unsigned mode = rng() % 3; // 0: no click, 1: at a frame, 2: at a pump
            const int when = static_cast<int>(rng() % 1500u);
            bool stopped = false;
            auto click = [&](RecordingHost &h) {
                // A click reaches only a button that shows.
                if (!stopped && h.isVisible(Button::Subtraktion)) {
                    animation::clickSubtraction(h);
                    stopped = true;
                }
            };
            host.onFrame = nullptr;
            host.onPump = nullptr;
            if (mode == 1)
                host.onFrame = [&](RecordingHost &h, int frame) { if (frame == when) click(h); };
            else if (mode == 2)
                host.onPump = [&](RecordingHost &h, int pump) { if (pump == when) click(h); };
            animation::clickSubtraction(host);
            const Board &b = host.board;

            bool ok = halfValue(b, leftHalf) - halfValue(b, rightHalf) == difference && host.allIdle()
                && host.repaints == 1 && rowsZeroAndEightEmpty(b);
            for (int r = 1; r <= 7; ++r)
                ok = ok && b[r][rightHalf] >= 0 && b[r][rightHalf] <= start[r][rightHalf];
            bool fullRowAtStart = false;
            for (int r = 1; r <= 6; ++r)
                fullRowAtStart = fullRowAtStart || start[r][leftHalf] == rowCapacity(r);
            if (stopped) {
                ++stops;
            } else if (!fullRowAtStart) {
                ok = ok && rightHalfEmpty(b) == (difference >= 0);
                (difference >= 0 ? emptied : stuck) += 1;
            }
            if (!ok && ++failures <= 5)
                qWarning("%s (click %u at %d) ends as %s", qPrintable(boardText(start)), mode, when,
                         qPrintable(boardText(b)));
        }
        QCOMPARE(failures, 0);
        // Each kind of run must be well represented, or its part of the check proves little.
        QVERIFY(stops > 1000);
        QVERIFY(emptied > 200);
        QVERIFY(stuck > 200);
    }
};

QTEST_GUILESS_MAIN(TestSubtraction)
#include "test_subtraction.moc"
