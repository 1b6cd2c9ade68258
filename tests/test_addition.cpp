// SPDX-License-Identifier: GPL-3.0-or-later
// Addition: every counter of the right half crosses along its row into the next free slot of the
// left half, rows 1 to 7 from the units up, with a carry pass at the start of each row, after
// every crossing and once at the end; the run ends by itself once the thousands line holds six.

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
using testing_support::RecordingHost;
using namespace testing_support;

namespace {

// "X<row>" for a crossing, "E<row>" for a carry out of a row, "?" for anything else.
QString describe(const Step &s)
{
    for (int r = 1; r <= 7; ++r)
        if (s.exit[r][rightHalf] != s.entry[r][rightHalf])
            return QStringLiteral("X%1").arg(r);
    for (int r = 1; r <= 6; ++r)
        if (s.exit[r][leftHalf] != s.entry[r][leftHalf])
            return s.exit[r][leftHalf] == 0 ? QStringLiteral("E%1").arg(r) : QStringLiteral("?");
    return QStringLiteral("?");
}

bool noFullRow(const Board &b)
{
    for (int r = 1; r <= 6; ++r)
        if (b[r][leftHalf] == rowCapacity(r))
            return false;
    return true;
}

} // namespace

class TestAddition : public QObject {
    Q_OBJECT
private slots:
    // Columns: the board before and after the run; its animations in order ("X<row>" a crossing,
    // "E<row>" a carry out of that row, ":<n>" its frame count where it matters); how many rows
    // the loop worked before it ended; and the frame at which a stop click arrives (-1: none).
    void additionRun_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("rowsWorked");
        QTest::addColumn<int>("stopAtFrame");

        QTest::newRow("999 + 1 carries up to one thousand")
            << "4,1,4,1,4,1,0 | 1,0,0,0,0,0,0" << "0,0,0,0,0,0,1 | 0,0,0,0,0,0,0"
            << "X1:41 E1 E2 E3 E4 E5 E6" << 7 << -1;
        QTest::newRow("empty right half: eight passes carry a chain of six")
            << "5,1,4,1,4,1,0 | 0,0,0,0,0,0,0" << "0,0,0,0,0,0,1 | 0,0,0,0,0,0,0"
            << "E1 E2 E3 E4 E5 E6" << 7 << -1;
        QTest::newRow("full rows at the start are carried top down before the first crossing")
            << "5,2,0,0,0,0,0 | 1,0,0,0,0,0,0" << "1,1,1,0,0,0,0 | 0,0,0,0,0,0,0"
            << "E2 E1 X1:111" << 7 << -1;
        QTest::newRow("one counter into an empty row")
            << "0,0,0,0,0,0,0 | 1,0,0,0,0,0,0" << "1,0,0,0,0,0,0 | 0,0,0,0,0,0,0"
            << "X1:111" << 7 << -1;
        QTest::newRow("a crossing that fills a space is carried at once")
            << "0,1,0,0,0,0,0 | 0,1,0,0,0,0,0" << "0,0,1,0,0,0,0 | 0,0,0,0,0,0,0"
            << "X2:93 E2" << 7 << -1;
        QTest::newRow("every row crosses, lowest first")
            << "1,0,1,0,1,0,0 | 2,1,1,1,1,1,1" << "3,1,2,1,2,1,1 | 0,0,0,0,0,0,0"
            << "X1:111 X1:76 X2:111 X3:93 X4:111 X5:93 X6:111 X7:111" << 7 << -1;
        QTest::newRow("stop click in the crossing of 999 + 1 ends after row 1")
            << "4,1,4,1,4,1,0 | 1,0,0,0,0,0,0" << "0,0,5,1,4,1,0 | 0,0,0,0,0,0,0"
            << "X1:41 E1 E2" << 1 << 20;
        QTest::newRow("stop click on the last frame of a row's first crossing still moves the whole row")
            << "0,0,0,0,0,0,0 | 3,0,1,0,0,0,0" << "3,0,0,0,0,0,0 | 0,0,1,0,0,0,0"
            << "X1:146 X1 X1" << 1 << 145;
        QTest::newRow("thousands line reaching six ends the run after its row")
            << "0,0,0,0,0,1,5 | 0,0,0,0,0,1,1" << "0,0,0,0,0,0,6 | 0,0,0,0,0,0,1"
            << "X6:93 E6" << 6 << -1;
        QTest::newRow("five crossings on the thousands line, the last two to the right")
            << "0,0,0,0,0,0,5 | 0,0,0,0,0,0,5" << "0,0,0,0,0,0,10 | 0,0,0,0,0,0,0"
            << "X7:93 X7:58 X7:23 X7:11 X7:46" << 7 << -1;
        QTest::newRow("thousands line already at six: only row 1 is worked")
            << "0,0,0,0,0,0,6 | 1,1,1,0,0,0,0" << "1,0,0,0,0,0,6 | 0,1,1,0,0,0,0"
            << "X1:111" << 1 << -1;
        QTest::newRow("thousands line at six with nothing on row 1: the rest stays")
            << "0,0,0,0,0,0,7 | 0,1,0,0,0,0,1" << "0,0,0,0,0,0,7 | 0,1,0,0,0,0,1"
            << "" << 1 << -1;
    }
    void additionRun()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, steps);
        QFETCH(int, rowsWorked);
        QFETCH(int, stopAtFrame);

        StepHost host;
        host.board = parseBoard(before);
        const std::int32_t total = halfValue(host.board, leftHalf) + halfValue(host.board, rightHalf);
        bool stopped = false;
        bool buttonsRight = true;
        host.onFrame = [&](RecordingHost &h, int frame) {
            // While the run animates only its own button shows, reading "Stopp", until a stop
            // click hides it too.
            const std::array<bool, 5> expectVisible{false, !stopped, false, false, false};
            if (h.visible != expectVisible || !h.caption(Button::Addition, "Stopp"))
                buttonsRight = false;
            if (frame == stopAtFrame) {
                animation::clickAddition(h);
                stopped = true;
                if (h.calcIdle != 1 || h.isVisible(Button::Addition))
                    buttonsRight = false;
            }
        };
        animation::clickAddition(host);

        QCOMPARE(boardText(host.board), boardText(parseBoard(after)));
        const QStringList expected = steps.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QCOMPARE(describeSteps(host.steps, expected, describe), expected);
        QCOMPARE(stopped, stopAtFrame >= 0);
        QVERIFY(buttonsRight);
        // One pump of the start steps, two a row (its carry pass and the loop's), two a crossing
        // (likewise) and the closing carry pass.
        const int crossings = static_cast<int>(expected.filter(QStringLiteral("X")).size());
        QCOMPARE(host.loosePumps(), 1 + 2 * rowsWorked + 2 * crossings + 1);
        for (const Step &s : host.steps) {
            const QString d = describe(s);
            if (d.startsWith(QLatin1Char('X')))
                checkCrossing(host, s, d.mid(1).toInt(), +1);
            if (QTest::currentTestFailed())
                return;
        }
        for (const auto &f : host.frames)
            QVERIFY(rowsZeroAndEightEmpty(f.board));
        QVERIFY(rowsZeroAndEightEmpty(host.board));
        QCOMPARE(halfValue(host.board, leftHalf) + halfValue(host.board, rightHalf), total);
        QCOMPARE(host.openAnimations(), 0);
        QVERIFY(host.allIdle());
        QVERIFY(!host.additionActive);
    }

    // The worked crossing at the start size: from slot 1 of the right half's units line (x 554)
    // to slot 1 of the left half's (x 110), 111 frames of exactly 4 pixels on y 531.
    void crossingWorkedExampleStepsFourPixels()
    {
        RecordingHost host;
        host.board = parseBoard("0,0,0,0,0,0,0 | 1,0,0,0,0,0,0");
        animation::clickAddition(host);
        QCOMPARE(host.framesPerAnimation(), std::vector<int>{111});
        for (int f = 1; f <= 111; ++f) {
            const auto &fr = host.frames[static_cast<std::size_t>(f - 1)];
            QCOMPARE(fr.x, 554 - 4 * f);
            QCOMPARE(fr.y, 531);
            QCOMPARE(fr.board[1][rightHalf], 0);
            QCOMPARE(fr.board[1][leftHalf], 0);
        }
        QCOMPARE(host.frames.back().x, 110);
        QCOMPARE(host.board[1][leftHalf], 1);
    }

    // One frame per 4 pixels of travel, x1 - x0 = 130 + 70 (L - R) - W div 2, on line and space
    // rows alike.
    void crossingFramesFollowTheDistance_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("frames");
        QTest::newRow("L-R -5") << "0,0,0,0,0,0,0 | 5,0,0,0,0,0,0" << 181;
        QTest::newRow("L-R -4") << "0,0,0,0,0,0,0 | 4,0,0,0,0,0,0" << 163;
        QTest::newRow("L-R -3") << "1,0,0,0,0,0,0 | 4,0,0,0,0,0,0" << 146;
        QTest::newRow("L-R -2 in a space") << "0,0,0,0,0,0,0 | 0,2,0,0,0,0,0" << 128;
        QTest::newRow("L-R -1 on the hundreds") << "0,0,0,0,0,0,0 | 0,0,0,0,1,0,0" << 111;
        QTest::newRow("L-R 0 in a space") << "0,0,0,1,0,0,0 | 0,0,0,1,0,0,0" << 93;
        QTest::newRow("L-R 1") << "3,0,0,0,0,0,0 | 2,0,0,0,0,0,0" << 76;
        QTest::newRow("L-R 2") << "3,0,0,0,0,0,0 | 1,0,0,0,0,0,0" << 58;
        QTest::newRow("L-R 3") << "4,0,0,0,0,0,0 | 1,0,0,0,0,0,0" << 41;
        QTest::newRow("L-R 4 on the thousands line") << "0,0,0,0,0,0,5 | 0,0,0,0,0,0,1" << 23;
    }
    void crossingFramesFollowTheDistance()
    {
        QFETCH(QString, before);
        QFETCH(int, frames);
        StepHost host;
        host.board = parseBoard(before);
        animation::clickAddition(host);
        QVERIFY(!host.steps.empty());
        const Step &first = host.steps.front();
        QVERIFY(describe(first).startsWith(QLatin1Char('X')));
        QCOMPARE(first.frameCount, frames);
        checkCrossing(host, first, describe(first).mid(1).toInt(), +1);
    }

    // The run values W and rowHeight are taken once at the start: a window that changes its size
    // during the run leaves the crossings on the rows and slots of the old size.
    void crossingsKeepTheSizeOfTheRunStart()
    {
        StepHost host;
        host.board = parseBoard("0,0,0,0,0,0,0 | 1,1,0,0,0,0,0");
        // Pump 1 is the start steps' own; by pump 2 (after row 1's first carry pass) the loop
        // has taken its run values.
        host.onPump = [](RecordingHost &h, int pump) {
            if (pump == 2) {
                h.width = 1920;
                h.height = 1000;
            }
        };
        animation::clickAddition(host);
        QCOMPARE(boardText(host.board), QStringLiteral("1,1,0,0,0,0,0 | 0,0,0,0,0,0,0"));
        QCOMPARE(host.steps.size(), std::size_t{2});
        checkCrossing(host, host.steps[0], 1, +1);
        checkCrossing(host, host.steps[1], 2, +1);
    }

    // The loop reads the table afresh at every test, and a crossing changes the counts of its
    // row by one down and one up: what the mouse changes meanwhile stays in the table.
    void mouseEditsDuringTheRunStay_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("atFrame");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("half");
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("after");
        QTest::newRow("a right counter laid on the row being worked is moved too")
            << "0,0,0,0,0,0,0 | 2,0,0,0,0,0,0" << 5 << 1 << 1 << 1 << "3,0,0,0,0,0,0 | 0,0,0,0,0,0,0";
        QTest::newRow("a right counter laid on a finished row stays")
            << "0,0,0,0,0,0,0 | 0,1,0,0,0,0,0" << 5 << 1 << 1 << 1 << "0,1,0,0,0,0,0 | 1,0,0,0,0,0,0";
        QTest::newRow("a left counter laid on the crossing's row is kept beside the arrival")
            << "0,0,0,0,0,0,0 | 1,0,0,0,0,0,0" << 5 << 1 << 0 << 1 << "2,0,0,0,0,0,0 | 0,0,0,0,0,0,0";
        QTest::newRow("a right counter taken from the crossing's row is not moved")
            << "0,0,0,0,0,0,0 | 3,0,0,0,0,0,0" << 5 << 1 << 1 << -1 << "2,0,0,0,0,0,0 | 0,0,0,0,0,0,0";
    }
    void mouseEditsDuringTheRunStay()
    {
        QFETCH(QString, before);
        QFETCH(int, atFrame);
        QFETCH(int, row);
        QFETCH(int, half);
        QFETCH(int, change);
        QFETCH(QString, after);
        RecordingHost host;
        host.board = parseBoard(before);
        host.onFrame = [&](RecordingHost &h, int frame) {
            if (frame == atFrame)
                h.board[row][half] += change;
        };
        animation::clickAddition(host);
        QVERIFY(static_cast<int>(host.frames.size()) > atFrame);
        QCOMPARE(boardText(host.board), boardText(parseBoard(after)));
        QVERIFY(host.allIdle());
    }

    // When the thousands line has ended the run by itself, the "Addition" button still shows
    // "Stopp" while the end steps carry; a click on it then must not start a second addition
    // inside the ending one.
    void clickAfterSelfEndedRunStartsNothing()
    {
        const Board start = parseBoard("4,1,0,0,0,0,6 | 1,0,0,0,0,0,1");

        StepHost reference;
        reference.board = start;
        animation::clickAddition(reference);
        // Row 1's crossing fills the units line, its carry fills the fives; the thousands line
        // ends the run, and the closing pass carries the fives.
        QCOMPARE(boardText(reference.board), QStringLiteral("0,0,1,0,0,0,6 | 0,0,0,0,0,0,1"));

        StepHost host;
        host.board = start;
        int clicks = 0;
        bool buttonShown = false;
        int openAtClick = -1;
        host.onPump = [&](RecordingHost &h, int) {
            if (h.calcIdle == 1 && h.additionActive && clicks == 0) {
                buttonShown = h.isVisible(Button::Addition) && h.caption(Button::Addition, "Stopp");
                openAtClick = h.openAnimations();
                ++clicks;
                animation::clickAddition(h);
            }
        };
        animation::clickAddition(host);

        QCOMPARE(clicks, 1);
        QVERIFY(buttonShown);
        // The click came inside the closing pass's carry of the fives.
        QCOMPARE(openAtClick, 1);
        QCOMPARE(boardText(host.board), boardText(reference.board));
        QCOMPARE(host.frames.size(), reference.frames.size());
        QCOMPARE(host.animations, reference.animations);
        QCOMPARE(host.pumps, reference.pumps);
        QVERIFY(host.allIdle());
        QVERIFY(!host.additionActive);
    }

    // Boards laid by hand (lines 0 to 5, spaces 0 to 2, both halves, full rows included) keep
    // their total value; unless the thousands line ended the run early, the left half then holds
    // the whole sum with no full row left among rows 1 to 6. When it did end early, the rows it
    // did not reach keep their right counters.
    void handLaidBoardsEndWithTheirSum()
    {
        std::mt19937_64 rng(testSeed("RANVEL_TEST_SEED", 77031u));
        StepHost host;
        host.keepBoards = false;
        int failures = 0;
        int cutShort = 0;
        for (int i = 0; i < 20000; ++i) {
            host.frames.clear();
            host.steps.clear();
            host.pumps = 0;
            host.board.clear();
            for (int h = 0; h < 2; ++h)
                for (int r = 1; r <= 7; ++r)
                    host.board[r][h] = static_cast<int>(rng() % static_cast<unsigned>(rowCapacity(r) + 1));
            const Board start = host.board;
            const std::int32_t sum = halfValue(start, leftHalf) + halfValue(start, rightHalf);
            animation::clickAddition(host);
            const Board &b = host.board;

            int crossings = 0;
            for (const Step &s : host.steps)
                crossings += describe(s).startsWith(QLatin1Char('X')) ? 1 : 0;
            const int rows = (host.loosePumps() - 2 - 2 * crossings) / 2;
            bool ok = halfValue(b, leftHalf) + halfValue(b, rightHalf) == sum && host.allIdle()
                && rowsZeroAndEightEmpty(b) && rows >= 1 && rows <= 7;
            if (rows == 7) {
                ok = ok && halfValue(b, leftHalf) == sum && rightHalfEmpty(b) && noFullRow(b);
            } else {
                ++cutShort;
                ok = ok && b[7][leftHalf] >= 6;
                for (int r = 1; r <= 7; ++r)
                    ok = ok && b[r][rightHalf] == (r <= rows ? 0 : start[r][rightHalf]);
            }
            if (!ok && ++failures <= 5)
                qWarning("%s ends as %s after %d rows", qPrintable(boardText(start)), qPrintable(boardText(b)), rows);
        }
        QCOMPARE(failures, 0);
        // The sample must reach the early end, or its half of the check would prove nothing.
        QVERIFY(cutShort > 100);
    }
};

QTEST_GUILESS_MAIN(TestAddition)
#include "test_addition.moc"
