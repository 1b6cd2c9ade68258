// SPDX-License-Identifier: GPL-3.0-or-later
// The further species of the reckoning master's edition, frame by frame: Duplation doubles the
// left half in place from the thousands line down, laying each row's counters once more and
// carrying a row as soon as it is full; Mediation shares the left half into the empty right half,
// exchanging a counter left over into the row below; Multiplikation takes up the marked line's
// counters and lays the right half once for each, its units on that line. Every frame keeps each
// row within sight, a stop ends the run once the row under way is finished with an exactly known
// board, and the run control is that of the classic runs.

#include "animation/runs.h"
#include "animation/species.h"
#include "animation/stages.h"
#include "boardtext.h"
#include "seed.h"
#include "speciescheck.h"
#include "stephost.h"

#include <QList>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace countingboard;
using animation::Button;
using animation::Point;
using namespace testing_support;

namespace {

// How far a 25-frame slide to the right has gone at frames 1 to 25.
constexpr std::array<int, 25> slideRightDistance{3,  6,  8,  11, 14, 17, 20, 22, 25, 28, 31, 34, 36,
                                                 39, 42, 45, 48, 50, 53, 56, 59, 62, 64, 67, 70};

// One animation named by what it did to the table: "N<row>" a counter laid into a row of the left
// half ("N7x5" five at once on the thousands line), "U<row>" one taken up from it, "S<row>" one
// crossing from the left half to the right, "E<row>" a carry out of a row, "B<row>" an exchange
// of one counter of a row into the row below; "?" anything else.
QString describe(const Step &s)
{
    std::vector<std::pair<int, int>> left; // rows whose left count changed, with the change
    for (int r = firstRow; r <= lastRow; ++r) {
        const int dr = s.exit[r][rightHalf] - s.entry[r][rightHalf];
        const int dl = s.exit[r][leftHalf] - s.entry[r][leftHalf];
        if (dr != 0)
            return dr == 1 && dl == -1 ? QStringLiteral("S%1").arg(r) : QStringLiteral("?");
        if (dl != 0)
            left.emplace_back(r, dl);
    }
    if (left.size() == 1) {
        const auto [r, d] = left.front();
        if (d == 1)
            return QStringLiteral("N%1").arg(r);
        if (d == 5 && r == lastRow)
            return QStringLiteral("N%1x5").arg(r);
        if (d == -1)
            return QStringLiteral("U%1").arg(r);
    }
    if (left.size() == 2 && left[1].first == left[0].first + 1) {
        const auto [lower, dLower] = left[0];
        const auto [upper, dUpper] = left[1];
        // A space's carry takes its first counter off the table before the animation begins.
        if (dUpper == 1 && dLower == (isLineRow(lower) ? -5 : -1))
            return QStringLiteral("E%1").arg(lower);
        if (dUpper == -1 && dLower == (isLineRow(lower) ? 5 : 2))
            return QStringLiteral("B%1").arg(upper);
    }
    return QStringLiteral("?");
}

// While a run animates, its own button alone shows, reading "Stopp", until a stop click hides it.
bool buttonsWhileRunning(const RecordingHost &h, Button own, bool stopped)
{
    for (int i = 0; i < 8; ++i) {
        const auto b = static_cast<Button>(i);
        if (h.isVisible(b) != (b == own && !stopped))
            return false;
    }
    return h.caption(own, "Stopp") && h.elevIdle == 1 && h.calcIdle == (stopped ? 1 : 0);
}

const Frame &frameOf(const RecordingHost &host, const Step &s, int f)
{
    return host.frames[static_cast<std::size_t>(s.firstFrame + f - 1)];
}

// Frames first .. first + n - 1 of a step form a straight stage of n frames from `from` to `to`:
// each within half a pixel of the exact point, the last one on the target.
void checkStraightStage(const RecordingHost &host, const Step &s, int first, int n, Point from, Point to)
{
    for (int f = 1; f <= n; ++f) {
        const Frame &fr = frameOf(host, s, first + f - 1);
        QVERIFY2(onPath(fr.x, from.x, to.x, f, n) && onPath(fr.y, from.y, to.y, f, n),
                 qPrintable(QStringLiteral("frame %1 of %2 at (%3, %4) off the way from (%5, %6) to (%7, %8)")
                                .arg(f)
                                .arg(n)
                                .arg(fr.x)
                                .arg(fr.y)
                                .arg(from.x)
                                .arg(from.y)
                                .arg(to.x)
                                .arg(to.y)));
    }
    QCOMPARE(frameOf(host, s, first + n - 1).x, to.x);
    QCOMPARE(frameOf(host, s, first + n - 1).y, to.y);
}

// Frames first .. first + 24 of a step form a slide of one slot pitch to the right from xs on row r.
void checkSlideRight(const RecordingHost &host, const Step &s, int first, int xs, int r)
{
    for (int f = 1; f <= 25; ++f) {
        const Frame &fr = frameOf(host, s, first + f - 1);
        QCOMPARE(fr.y, rowY(r, startRowHeight));
        QCOMPARE(fr.x, xs + slideRightDistance[static_cast<std::size_t>(f - 1)]);
    }
}

int left(int row, int j)
{
    return slotX(leftHalf, row, j, startWidth);
}

int right(int row, int j)
{
    return slotX(rightHalf, row, j, startWidth);
}

int y(int row)
{
    return rowY(row, startRowHeight);
}

} // namespace

class TestSpecies : public QObject {
    Q_OBJECT

private slots:
    // The limits every frame is held to: at the start size a line takes six counters on either
    // side of the centre line and a space five, before a counter would cross the centre line (left
    // half) or the frame (right half).
    void rowsHoldSixOnALineAndFiveInASpace()
    {
        for (Half h : {leftHalf, rightHalf})
            for (int r = firstRow; r <= lastRow; ++r)
                QCOMPARE(visibleSlots(h, r, startWidth), isLineRow(r) ? 6 : 5);
    }

    // Columns: the species, the board before and after the run, its animations in order (see
    // describe; ":<n>" pins a frame count), the row in whose first frame a stop click arrives (0:
    // none), and what screen readers hear at the end.
    void workedExamples_data()
    {
        QTest::addColumn<Species>("species");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("stopInRow");
        QTest::addColumn<QString>("ending");

        // The thousand becomes two; the four hundreds fill the line with the first new counter,
        // which is carried at once, and three more are laid out of the margin; and so on down.
        QTest::newRow("1439 doubled: 2878")
            << Species::Duplation << "4,1,3,0,4,0,1" << "3,1,2,1,3,1,2 | 0,0,0,0,0,0,0"
            << "N7:25 N5:25 E5:190 N5:25 N5 N5 N3 N3 E3 N3 N2 E2:100 N1 E1 N1 N1 N1" << 0
            << "Duplation beendet: links 2878, rechts 0.";
        QTest::newRow("a full line laid by hand: its sixth counter carries the last five")
            << Species::Duplation << "0,0,5,0,0,0,0" << "0,0,0,0,1,0,0 | 0,0,0,0,0,0,0"
            << "N3:25 E3:190 N3 N3 N3 N3 E3 E4" << 0 << "Duplation beendet: links 100, rechts 0.";
        QTest::newRow("the right half is not touched")
            << Species::Duplation << "0,1,0,0,0,0,0 | 3,0,1,0,0,0,0" << "0,0,1,0,0,0,0 | 3,0,1,0,0,0,0"
            << "N2 E2" << 0 << "Duplation beendet: links 10, rechts 13.";
        QTest::newRow("1439 doubled, stopped in the hundreds: the rows above them doubled")
            << Species::Duplation << "4,1,3,0,4,0,1" << "4,1,3,0,3,1,2 | 0,0,0,0,0,0,0"
            << "N7 N5 E5 N5 N5 N5" << 5 << "Duplation angehalten: links 2839, rechts 0.";

        // The thousand is exchanged into two five hundreds; the tens' leftover goes down after
        // the five has crossed ahead of it, and so does the fives' after the four units.
        QTest::newRow("1439 shared: 720 | 719")
            << Species::Mediation << "4,1,3,0,4,0,1" << "5,1,1,0,2,1,0 | 4,1,1,0,2,1,0"
            << "B7:95 S6:93 S5 S5 S3 S2 B3:95 S1 S1 S1 S1 B2:170" << 0
            << "Mediation beendet: links 720, rechts 719.";
        QTest::newRow("full rows laid by hand are carried first, from the units up")
            << Species::Mediation << "5,2,0,0,0,0,0" << "3,1,0,0,0,0,0 | 2,1,0,0,0,0,0"
            << "E1:190 E2:100 S2 B3 B2 S1 S1" << 0 << "Mediation beendet: links 8, rechts 7.";
        QTest::newRow("an even number leaves no remainder")
            << Species::Mediation << "0,0,2,0,0,0,2" << "0,0,1,0,0,0,1 | 0,0,1,0,0,0,1" << "S7 S3" << 0
            << "Mediation beendet: links 1010, rechts 1010.";
        QTest::newRow("1439 shared, stopped in the tens: both halves still worth 1439")
            << Species::Mediation << "4,1,3,0,4,0,1" << "4,2,1,0,2,1,0 | 0,1,1,0,2,1,0"
            << "B7 S6 S5 S5 S3 S2 B3" << 3 << "Mediation angehalten: links 724, rechts 715.";

        // Tens: two taken up, 42 laid twice with its units on the tens line; units: three taken
        // up, 42 laid three times on the units line; the product rows carried after every copy.
        QTest::newRow("23 x 42: 966")
            << Species::Multiplication << "3,0,2,0,0,0,0 | 2,0,4,0,0,0,0" << "1,1,1,1,4,1,0 | 2,0,4,0,0,0,0"
            << "U3:35 U3:17 N5:251 N5 N5 N5 N3:251 N3 N5 E5 N5 N5 N5 N3 N3 U1:52 U1 U1 N3:41 E3 N3 N3 N3 "
               "N1:111 N1 N3 N3 E3 E4 N3 N3 N1 N1 N3 N3 N3 E3 N3 N1 E1 N1"
            << 0 << "Multiplikation beendet: links 966, rechts 42.";
        QTest::newRow("0 x 42 lays nothing")
            << Species::Multiplication << "0,0,0,0,0,0,0 | 2,0,4,0,0,0,0" << "0,0,0,0,0,0,0 | 2,0,4,0,0,0,0" << ""
            << 0 << "Multiplikation beendet: links 0, rechts 42.";
        QTest::newRow("42 x 0 takes every counter up and lays nothing")
            << Species::Multiplication << "2,0,4,0,0,0,0 | 0,0,0,0,0,0,0" << "0,0,0,0,0,0,0 | 0,0,0,0,0,0,0"
            << "U3:70 U3 U3 U3 U1:35 U1" << 0 << "Multiplikation beendet: links 0, rechts 0.";
        // The five is exchanged into five units on the emptied units line and taken up with them.
        QTest::newRow("15 x 3: the space above a line is exchanged into it")
            << Species::Multiplication << "0,1,1,0,0,0,0 | 3,0,0,0,0,0,0" << "0,1,4,0,0,0,0 | 3,0,0,0,0,0,0"
            << "U3 N3 N3 N3 B2:170 U1:87 U1 U1 U1 U1 N1 N1 N1 N1 N1 E1 N1 N1 N1 N1 N1 E1 E2 N1 N1 N1 N1 N1 E1" << 0
            << "Multiplikation beendet: links 45, rechts 3.";
        // 100 x 50: the copy of the fifty belongs a row above the thousands line; it climbs three
        // rows, crosses, and becomes five thousands.
        QTest::newRow("100 x 50: a copy worth five thousands lands as five")
            << Species::Multiplication << "0,0,0,0,1,0,0 | 0,0,0,1,0,0,0" << "0,0,0,0,0,0,5 | 0,0,0,1,0,0,0"
            << "U5:17 N7x5:421" << 0 << "Multiplikation beendet: links 5000, rechts 50.";
        QTest::newRow("23 x 42, stopped in the tens: 840 above, the units as they were")
            << Species::Multiplication << "3,0,2,0,0,0,0 | 2,0,4,0,0,0,0" << "3,0,4,0,3,1,0 | 2,0,4,0,0,0,0"
            << "U3 U3 N5 N5 N5 N5 N3 N3 N5 E5 N5 N5 N5 N3 N3" << 3
            << "Multiplikation angehalten: links 843, rechts 42.";
    }
    void workedExamples()
    {
        QFETCH(Species, species);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, steps);
        QFETCH(int, stopInRow);
        QFETCH(QString, ending);

        const Button own = buttonOf(species);
        StepHost host;
        host.edition = true;
        host.board = parseBoard(before);
        const Board start = host.board;
        bool stopped = false;
        bool buttonsRight = true;
        QString sight;
        host.onFrame = [&](RecordingHost &h, int) {
            if (sight.isEmpty())
                sight = sightError(h.board, h.frames.back().x, h.frames.back().y, h.width, h.height);
            buttonsRight = buttonsRight && buttonsWhileRunning(h, own, stopped);
            if (!stopped && stopInRow != 0 && h.markedRow == stopInRow) {
                click(species, h);
                stopped = true;
                buttonsRight = buttonsRight && buttonsWhileRunning(h, own, stopped);
            }
        };
        click(species, host);

        QCOMPARE(boardText(host.board), after);
        const QStringList expected = steps.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QCOMPARE(describeSteps(host.steps, expected, describe), expected);
        QVERIFY2(sight.isEmpty(), qPrintable(sight));
        QVERIFY(buttonsRight);
        QCOMPARE(stopped, stopInRow != 0);
        if (stopped)
            QVERIFY2(stopError(species, start, host.board, stopInRow).isEmpty(),
                     qPrintable(stopError(species, start, host.board, stopInRow)));
        else
            QVERIFY2(resultError(species, start, host.board).isEmpty(),
                     qPrintable(resultError(species, start, host.board)));
        QCOMPARE(host.announcements,
                 (std::vector<std::string>{animation::startAnnouncement(own), ending.toStdString()}));
        QCOMPARE(host.openAnimations(), 0);
        QVERIFY(host.allIdle());
    }

    // Duplation's new counter comes out of the row's last counter, or out of the margin beside the
    // letter (slot 0) once a carry has emptied the row, and slides one slot pitch to the right
    // into the next free slot; the table counts it only after its last frame.
    void aNewCounterSlidesOutOfTheRowOrTheMargin()
    {
        StepHost host;
        host.edition = true;
        host.board = parseBoard("0,0,4,0,0,0,0");
        animation::clickDuplation(host);
        QCOMPARE(boardText(host.board), QStringLiteral("0,0,3,1,0,0,0 | 0,0,0,0,0,0,0"));
        QCOMPARE(host.steps.size(), std::size_t{5}); // N3 E3 N3 N3 N3
        for (std::size_t i : {std::size_t{0}, std::size_t{2}, std::size_t{3}}) {
            const Step &s = host.steps[i];
            const int n = s.entry[3][leftHalf];
            QCOMPARE(s.frameCount, 25);
            checkSlideRight(host, s, 1, left(3, n), 3);
            for (int f = 1; f <= 25; ++f)
                QCOMPARE(frameOf(host, s, f).board[3][leftHalf], n);
            QCOMPARE(s.exit[3][leftHalf], n + 1);
        }
        QCOMPARE(host.steps[2].entry[3][leftHalf], 0);
        QCOMPARE(frameOf(host, host.steps[2], 1).x, 43); // out of the margin at x 40
    }

    // Mediation's crossing: the row's last left counter travels along the row into the next free
    // slot of the right half, one frame per 4 pixels; the left count drops before the first frame,
    // the right count rises after the last.
    void aSharedCounterCrossesIntoTheNextFreeSlotOfTheRightHalf()
    {
        StepHost host;
        host.edition = true;
        host.board = parseBoard("0,0,0,0,4,0,0");
        animation::clickMediation(host);
        QCOMPARE(host.steps.size(), std::size_t{2});
        for (int i = 0; i < 2; ++i) {
            const Step &s = host.steps[static_cast<std::size_t>(i)];
            const Point from{left(5, 4 - i), y(5)};
            const Point to{right(5, 1 + i), y(5)};
            QCOMPARE(s.frameCount, std::abs(to.x - from.x) / 4);
            checkStraightStage(host, s, 1, s.frameCount, from, to);
            QCOMPARE(frameOf(host, s, 1).board[5][leftHalf], 3 - i);
            QCOMPARE(frameOf(host, s, s.frameCount).board[5][rightHalf], i);
        }
        QCOMPARE(boardText(host.board), QStringLiteral("0,0,0,0,2,0,0 | 0,0,0,0,2,0,0"));
    }

    // Multiplikation: the marked line's last counter travels along its row into the margin beside
    // the letter (slot 0) and leaves the table before the first frame; a copy of a right counter
    // climbs the right half over its own slot, 70 frames a row, then crosses along its target row
    // into the next free slot of the left half.
    void aCounterIsTakenUpAndTheMultiplierLaidByClimbsAndACrossing()
    {
        StepHost host;
        host.edition = true;
        host.board = parseBoard("0,0,1,0,0,0,0 | 0,2,0,0,0,0,0");
        animation::clickMultiplication(host);
        QCOMPARE(boardText(host.board), QStringLiteral("0,0,0,0,1,0,0 | 0,2,0,0,0,0,0"));
        QCOMPARE(host.steps.size(), std::size_t{4}); // U3 N4 N4 E4

        const Step &up = host.steps[0];
        QCOMPARE(up.frameCount, 17);
        checkStraightStage(host, up, 1, 17, {left(3, 1), y(3)}, {left(3, 0), y(3)});
        QCOMPARE(frameOf(host, up, 1).board[3][leftHalf], 0);

        // The fives' copies belong two rows up, in the fifties: from slot j of row 2 to slot j of
        // row 3, then of row 4, then across.
        for (int j = 1; j <= 2; ++j) {
            const Step &copy = host.steps[static_cast<std::size_t>(j)];
            const int L = copy.entry[4][leftHalf];
            const int across = std::abs(left(4, L + 1) - right(4, j)) / 4;
            QCOMPARE(copy.frameCount, 70 + 70 + across);
            checkStraightStage(host, copy, 1, 70, {right(2, j), y(2)}, {right(3, j), y(3)});
            checkStraightStage(host, copy, 71, 70, {right(3, j), y(3)}, {right(4, j), y(4)});
            checkStraightStage(host, copy, 141, across, {right(4, j), y(4)}, {left(4, L + 1), y(4)});
            QCOMPARE(frameOf(host, copy, copy.frameCount).board[4][leftHalf], L);
            QCOMPARE(copy.exit[4][leftHalf], L + 1);
        }
        QCOMPARE(describe(host.steps[3]), QStringLiteral("E4"));
        QCOMPARE(host.marks, (std::vector<std::pair<int, int>>{{7, 0}, {5, 0}, {3, 0}, {3, 1}, {3, 0}, {1, 0}, {0, 0}}));
    }

    // A copy worth five thousands climbs to the thousands line, crosses, and fills four more slots
    // there by slides of one slot pitch, as an exchange fills a row.
    void aCopyAboveTheThousandsLineBecomesFiveThousands()
    {
        StepHost host;
        host.edition = true;
        host.board = parseBoard("0,0,0,0,0,0,1 | 0,1,0,0,0,0,0");
        animation::clickMultiplication(host);
        QCOMPARE(boardText(host.board), QStringLiteral("0,0,0,0,0,0,5 | 0,1,0,0,0,0,0"));
        QCOMPARE(host.steps.size(), std::size_t{2});
        const Step &copy = host.steps[1];
        const int climbs = 5 * 70;
        const int across = std::abs(left(7, 1) - right(7, 1)) / 4;
        QCOMPARE(copy.frameCount, climbs + across + 4 * 25);
        checkStraightStage(host, copy, climbs + 1, across, {right(7, 1), y(7)}, {left(7, 1), y(7)});
        for (int k = 1; k <= 4; ++k) {
            checkSlideRight(host, copy, climbs + across + 25 * (k - 1) + 1, left(7, k), 7);
            QCOMPARE(frameOf(host, copy, climbs + across + 25 * k).board[7][leftHalf], k);
        }
    }

    // Run control: the species' own button reads "Stopp" and every other button is hidden from the
    // start pump on; a stop click hides it too; the end steps bring all eight back with their
    // captions, unmark the row and tell screen readers the result. The rows are marked from the
    // top down: every row for Duplation and Mediation, the lines for Multiplikation.
    void runControl_data()
    {
        QTest::addColumn<Species>("species");
        QTest::addColumn<QString>("board");
        QTest::addColumn<QList<int>>("markedRows");
        QTest::newRow("Duplation") << Species::Duplation << "1,0,0,0,0,0,0" << QList<int>{7, 6, 5, 4, 3, 2, 1, 0};
        QTest::newRow("Mediation") << Species::Mediation << "2,0,0,0,0,0,0" << QList<int>{7, 6, 5, 4, 3, 2, 1, 0};
        QTest::newRow("Multiplikation") << Species::Multiplication << "1,0,0,0,0,0,0 | 1,0,0,0,0,0,0"
                                        << QList<int>{7, 5, 3, 1, 1, 1, 0};
    }
    void runControl()
    {
        QFETCH(Species, species);
        QFETCH(QString, board);
        QFETCH(QList<int>, markedRows);
        const Button own = buttonOf(species);
        RecordingHost host;
        host.edition = true;
        host.board = parseBoard(board);
        bool startPumpRight = false;
        bool framesRight = true;
        host.onPump = [&](RecordingHost &h, int pump) {
            if (pump == 1)
                startPumpRight = buttonsWhileRunning(h, own, false) && h.announcements.empty();
        };
        host.onFrame = [&](RecordingHost &h, int) { framesRight = framesRight && buttonsWhileRunning(h, own, false); };
        click(species, host);
        QVERIFY(startPumpRight);
        QVERIFY(!host.frames.empty());
        QVERIFY(framesRight);
        QVERIFY(host.allIdle());
        QList<int> rows;
        for (const auto &[row, held] : host.marks)
            rows << row;
        QCOMPARE(rows, markedRows);
        QCOMPARE(host.announcements.size(), std::size_t{2});
        QCOMPARE(host.announcements.front(), animation::startAnnouncement(own));
    }

    // A stop click, arriving at the first frame of a row, lets that row finish with its carries and
    // exchanges and ends the run there: the announcement says it was stopped, and what the board
    // holds follows the exact rule of the species.
    void aStopClickEndsTheRunAfterTheRowUnderWay_data()
    {
        QTest::addColumn<Species>("species");
        QTest::addColumn<QString>("board");
        QTest::addColumn<int>("stopInRow");
        QTest::addColumn<QString>("after");
        QTest::newRow("Duplation in the units: every row doubled") << Species::Duplation << "4,1,3,0,4,0,1" << 1
                                                                   << "3,1,2,1,3,1,2 | 0,0,0,0,0,0,0";
        QTest::newRow("Duplation in the fifties: the tens stay") << Species::Duplation << "0,0,3,1,0,0,0" << 4
                                                                 << "0,0,3,0,1,0,0 | 0,0,0,0,0,0,0";
        QTest::newRow("Mediation in the fives") << Species::Mediation << "3,1,0,0,0,0,0" << 2
                                                << "5,0,0,0,0,0,0 | 3,0,0,0,0,0,0";
        QTest::newRow("Multiplikation in the thousands") << Species::Multiplication << "3,0,0,0,0,0,1 | 2,0,0,0,0,0,0"
                                                         << 7 << "3,0,0,0,0,0,2 | 2,0,0,0,0,0,0";
    }
    void aStopClickEndsTheRunAfterTheRowUnderWay()
    {
        QFETCH(Species, species);
        QFETCH(QString, board);
        QFETCH(int, stopInRow);
        QFETCH(QString, after);
        RecordingHost host;
        host.edition = true;
        host.board = parseBoard(board);
        const Board start = host.board;
        bool stopped = false;
        int markedAtStop = -1;
        host.onFrame = [&](RecordingHost &h, int) {
            if (!stopped && h.markedRow == stopInRow) {
                click(species, h);
                stopped = true;
                markedAtStop = h.markedRow;
            }
        };
        click(species, host);
        QVERIFY(stopped);
        QCOMPARE(markedAtStop, stopInRow);
        QCOMPARE(boardText(host.board), after);
        // No row below the stopped one was marked.
        int lowest = lastRow;
        for (const auto &[row, held] : host.marks)
            if (row != 0)
                lowest = std::min(lowest, row);
        QCOMPARE(lowest, stopInRow);
        QVERIFY2(stopError(species, start, host.board, stopInRow).isEmpty(),
                 qPrintable(stopError(species, start, host.board, stopInRow)));
        const bool lastRowOfTheRun = stopInRow == firstRow;
        QCOMPARE(QString::fromStdString(host.announcements.back()).contains(QStringLiteral(" angehalten: ")),
                 !lastRowOfTheRun);
        QVERIFY(host.allIdle());
    }

    // Why a species cannot start, as its button's tooltip says it: Duplation needs twice the left
    // value to stay under 6000, Mediation an empty right half, Multiplikation a product under 6000.
    // A click then does nothing at all.
    void unavailableBoards_data()
    {
        QTest::addColumn<Species>("species");
        QTest::addColumn<QString>("board");
        QTest::addColumn<QString>("reason");
        const QString twice = QStringLiteral("Das Doppelte der linken Hälfte muss unter 6000 bleiben");
        const QString empty = QStringLiteral("Die rechte Hälfte muss leer sein");
        const QString product = QStringLiteral("Das Produkt der beiden Hälften muss unter 6000 bleiben");
        QTest::newRow("2999 doubles") << Species::Duplation << "4,1,4,1,4,1,2 | 5,2,5,2,5,2,5" << QString();
        QTest::newRow("3000 does not") << Species::Duplation << "0,0,0,0,0,0,3" << twice;
        QTest::newRow("2995 laid with full rows doubles") << Species::Duplation << "5,2,3,1,4,1,2" << QString();
        QTest::newRow("3005 laid with full rows does not") << Species::Duplation << "5,2,4,1,4,1,2" << twice;
        QTest::newRow("an empty right half is shared into") << Species::Mediation << "5,2,5,2,5,2,5" << QString();
        QTest::newRow("one counter on the right is too many") << Species::Mediation << "0,0,0,0,0,0,0 | 0,0,0,0,0,0,1"
                                                              << empty;
        QTest::newRow("1999 x 3 fits") << Species::Multiplication << "4,1,4,1,4,1,1 | 3,0,0,0,0,0,0" << QString();
        QTest::newRow("2000 x 3 does not") << Species::Multiplication << "0,0,0,0,0,0,2 | 3,0,0,0,0,0,0" << product;
        QTest::newRow("0 x 6110 fits") << Species::Multiplication << "0,0,0,0,0,0,0 | 5,1,5,1,5,1,5" << QString();
    }
    void unavailableBoards()
    {
        QFETCH(Species, species);
        QFETCH(QString, board);
        QFETCH(QString, reason);
        const Board b = parseBoard(board);
        const char *why = animation::speciesUnavailable(buttonOf(species), b);
        QCOMPARE(why ? QString::fromUtf8(why) : QString(), reason);
        if (reason.isEmpty())
            return;
        RecordingHost host;
        host.edition = true;
        host.board = b;
        click(species, host);
        QCOMPARE(host.pumps, 0);
        QVERIFY(host.frames.empty());
        QVERIFY(host.announcements.empty());
        QCOMPARE(boardText(host.board), boardText(b));
        QVERIFY(host.allIdle());
    }

    // The classic five are always available and have no species description; the species' texts
    // for buttons and screen readers.
    void wordsOfTheButtons()
    {
        const Board full = parseBoard("5,2,5,2,5,2,9 | 5,2,5,2,5,2,9");
        for (Button b : {Button::Elevation, Button::Addition, Button::Neu, Button::Subtraktion, Button::Beispiel}) {
            QVERIFY(!animation::speciesUnavailable(b, full));
            QVERIFY(!animation::speciesDescription(b));
        }
        QCOMPARE(animation::restingCaption(Button::Duplation), "Duplation");
        QCOMPARE(animation::restingCaption(Button::Mediation), "Mediation");
        QCOMPARE(animation::restingCaption(Button::Multiplikation), "Multiplikation");
        QCOMPARE(animation::restingCaption(Button::Subtraktion), "Subtraktion");
        for (Button b : animation::speciesButtons) {
            const QString d = QString::fromUtf8(animation::speciesDescription(b));
            QVERIFY(d.endsWith(QLatin1Char('.')));
            QCOMPARE(d.count(QLatin1Char('.')), 1); // one sentence
        }
        QCOMPARE(animation::startAnnouncement(Button::Mediation), std::string("Mediation beginnt."));
        QCOMPARE(animation::endAnnouncement(Button::Duplation, parseBoard("3,1,2,1,3,1,2"), false),
                 std::string("Duplation beendet: links 2878, rechts 0."));
        QCOMPARE(animation::endAnnouncement(Button::Multiplikation, parseBoard("0,0,0,0,0,0,0 | 2,0,4,0,0,0,0"), true),
                 std::string("Multiplikation angehalten: links 0, rechts 42."));
    }

    // In the edition the classic runs hide the species' buttons with the other four and bring them
    // back at their end; in the classic window they never touch them.
    void classicRunsHideTheSpeciesInTheEdition_data()
    {
        QTest::addColumn<bool>("edition");
        QTest::newRow("edition") << true;
        QTest::newRow("classic window") << false;
    }
    void classicRunsHideTheSpeciesInTheEdition()
    {
        QFETCH(bool, edition);
        for (auto run : {animation::clickElevation, animation::clickAddition, animation::clickSubtraction}) {
            RecordingHost host;
            host.edition = edition;
            host.board = parseBoard("1,0,0,0,0,0,0 | 1,0,0,0,0,0,0");
            host.board[1][leftHalf] = run == animation::clickElevation ? 5 : 1;
            bool speciesRight = true;
            int frames = 0;
            host.onFrame = [&](RecordingHost &h, int) {
                ++frames;
                speciesRight = speciesRight && h.speciesVisible == std::array<bool, 3>{!edition, !edition, !edition};
            };
            run(host);
            QVERIFY(frames > 0);
            QVERIFY(speciesRight);
            QVERIFY(host.allIdle());
        }
    }

    // The run reads the table afresh: a counter laid by the mouse on a row not yet doubled is
    // doubled with it, and one laid on a row not yet shared is shared.
    void mouseEditsDuringTheRun_data()
    {
        QTest::addColumn<Species>("species");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("atFrame");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("after");
        QTest::newRow("Duplation doubles a unit laid during the tens")
            << Species::Duplation << "0,0,1,0,0,0,0" << 5 << 1 << "2,0,2,0,0,0,0 | 0,0,0,0,0,0,0";
        QTest::newRow("Mediation shares a unit laid during the tens")
            << Species::Mediation << "0,0,2,0,0,0,0" << 5 << 1 << "1,0,1,0,0,0,0 | 0,0,1,0,0,0,0";
    }
    void mouseEditsDuringTheRun()
    {
        QFETCH(Species, species);
        QFETCH(QString, before);
        QFETCH(int, atFrame);
        QFETCH(int, row);
        QFETCH(QString, after);
        RecordingHost host;
        host.edition = true;
        host.board = parseBoard(before);
        host.onFrame = [&](RecordingHost &h, int frame) {
            if (frame == atFrame)
                h.board[row][leftHalf] += 1;
        };
        click(species, host);
        QVERIFY(static_cast<int>(host.frames.size()) > atFrame);
        QCOMPARE(boardText(host.board), after);
        QVERIFY(host.allIdle());
    }

    // Presses on the board arrive during a run as from the pump and change the table the run works
    // on, anywhere and with any button; whatever they do, the run comes to its end with every
    // button back, no row marked, no count below zero and its end announced.
    void pressesDuringARunNeverStrandIt()
    {
        std::mt19937_64 rng(testSeed("RANVEL_TEST_SEED", 5150u));
        CheckingHost host;
        host.checkSight = false;
        int presses = 0;
        int failures = 0;
        host.onFrame = [&](CheckingHost &h) {
            if (rng() % 40 != 0)
                return;
            ++presses;
            const auto button = static_cast<editing::MouseButton>(rng() % 3);
            editing::press(h.board, button, static_cast<int>(rng() % static_cast<unsigned>(h.width)),
                           static_cast<int>(rng() % static_cast<unsigned>(h.height)), h.width, h.height);
        };
        for (int i = 0; i < 300; ++i)
            for (Species s : allSpecies) {
                const Board b = randomBoard(rng, s);
                host.species = s;
                host.reset(b);
                click(s, host);
                bool ok = host.allIdle() && host.announcements.size() == 2;
                for (int r = 0; r <= 8; ++r)
                    for (Half h : {leftHalf, rightHalf})
                        ok = ok && host.board[r][h] >= 0 && ((r != 0 && r != 8) || host.board[r][h] == 0);
                if (!ok && ++failures <= 5)
                    qWarning("%s ends as %s", qPrintable(boardText(b)), qPrintable(boardText(host.board)));
            }
        QCOMPARE(failures, 0);
        QVERIFY(presses > 1000);
    }

    // A seeded sample of hand-laid left halves (full rows included) through Duplation and
    // Mediation, and of pairs through Multiplikation: numbers of the digit rule up to 1999 and 99,
    // and hand-laid halves on both sides, each product under 6000. Every run ends with its result
    // in the shortest form, keeps every row within sight at every frame, and brings the buttons
    // back. (test_species_all runs every such board.)
    void sampledBoardsEndWithTheirResult()
    {
        std::mt19937_64 rng(testSeed("RANVEL_TEST_SEED", 20260601u));
        CheckingHost host;
        int failures = 0;
        int runs = 0;
        auto run = [&](Species s, const Board &b) {
            host.species = s;
            host.reset(b);
            click(s, host);
            ++runs;
            QString why = host.firstError;
            if (why.isEmpty())
                why = resultError(s, b, host.board);
            if (why.isEmpty() && !host.allIdle())
                why = boardText(b) + QStringLiteral(": the buttons did not come back");
            if (!why.isEmpty() && ++failures <= 5)
                qWarning("%s", qPrintable(why));
        };
        for (int i = 0; i < 600; ++i) {
            run(Species::Duplation, randomBoard(rng, Species::Duplation));
            run(Species::Mediation, randomBoard(rng, Species::Mediation));
            run(Species::Multiplication, randomBoard(rng, Species::Multiplication));
            for (;;) {
                const int a = static_cast<int>(rng() % 2000);
                const int b = static_cast<int>(rng() % 100);
                if (a * b <= 5999) {
                    run(Species::Multiplication, digitBoard(a, b));
                    break;
                }
            }
        }
        QCOMPARE(runs, 2400);
        QCOMPARE(failures, 0);
    }

    // Seeded stops: a board of each species run once to count its frames, then again with a stop
    // click at a random frame. The run ends after the row under way (no row below it is marked),
    // and the board holds exactly what the species' stop rule says (stopError).
    void sampledStopsLeaveTheExactValue()
    {
        std::mt19937_64 rng(testSeed("RANVEL_TEST_SEED", 7101u));
        CheckingHost host;
        int failures = 0;
        int beforeTheLastRow = 0;
        for (int i = 0; i < 300; ++i)
            for (Species s : allSpecies) {
                const Board b = randomBoard(rng, s);
                host.species = s;
                host.reset(b);
                click(s, host);
                if (host.frames == 0)
                    continue;
                const long long total = host.frames;
                host.reset(b);
                host.stopAtFrame = static_cast<long long>(rng() % static_cast<unsigned long long>(total));
                click(s, host);
                beforeTheLastRow += host.markedAtStop != firstRow ? 1 : 0;
                QString why = host.firstError;
                if (why.isEmpty() && host.lastMarked != host.markedAtStop)
                    why = boardText(b) + QStringLiteral(": stopped in row %1, went on to row %2")
                                             .arg(host.markedAtStop)
                                             .arg(host.lastMarked);
                if (why.isEmpty())
                    why = stopError(s, b, host.board, host.lastMarked);
                if (why.isEmpty() && !host.allIdle())
                    why = boardText(b) + QStringLiteral(": the buttons did not come back");
                if (!why.isEmpty() && ++failures <= 5)
                    qWarning("%s", qPrintable(why));
            }
        qInfo("%d of %d stops before the last row", beforeTheLastRow, 900);
        QCOMPARE(failures, 0);
        // Most stops must fall before the last row, or the rule would hardly be tried.
        QVERIFY(beforeTheLastRow > 400);
    }
};

QTEST_GUILESS_MAIN(TestSpecies)
#include "test_species.moc"
