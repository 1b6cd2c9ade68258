// SPDX-License-Identifier: GPL-3.0-or-later
// The board's row tables, the value of a half and the pixel layout of rows and slots.

#include "boardtext.h"
#include "countingboard/board.h"

#include <QTest>

using namespace countingboard;
using testing_support::parseBoard;

// Pins the board's integer arithmetic against figures worked out by hand: what a half is worth,
// and where rows, slots and sum labels sit for a given window size. Most tests are pairs in which
// the _data slot fills a table and Qt Test runs the slot of the same name once per row. QFETCH
// finds its column by name and type, so both sides must change together. The cases share no state.
class TestCountingBoard : public QObject {
    Q_OBJECT
private slots:
    void halfValueSumsRowValues_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::newRow("empty") << "0,0,0,0,0,0,0 | 0,0,0,0,0,0,0" << 0 << 0;
        // 5·1 + 2·5 + 5·10 + 2·50 = 165.
        QTest::newRow("full lower rows") << "5,2,5,2,0,0,0 | 0,0,0,0,0,0,0" << 165 << 0;
        QTest::newRow("every row once") << "1,1,1,1,1,1,1 | 4,1,4,1,4,1,0" << 1666 << 999;
        // Counts are not clamped at zero: -1 on the tens gives -10, and -2 on the thousands gives
        // -2000.
        QTest::newRow("negative count lowers the value") << "0,0,-1,0,0,0,0 | 0,0,0,0,0,0,-2" << -10 << -2000;
        QTest::newRow("thousands line past capacity") << "0,0,0,0,0,0,10 | 0,0,0,0,0,0,0" << 10000 << 0;
    }
    void halfValueSumsRowValues()
    {
        QFETCH(QString, board);
        QFETCH(int, left);
        QFETCH(int, right);
        const Board b = parseBoard(board);
        QCOMPARE(halfValue(b, leftHalf), left);
        QCOMPARE(halfValue(b, rightHalf), right);
    }

    // Rows 0 and 8 can be indexed but carry no value. The zeros expected here also need a new
    // Board to start empty.
    void rowsAndOutsideRowsDoNotCount()
    {
        Board b;
        b[0][leftHalf] = 7;
        b[8][rightHalf] = 7;
        QCOMPARE(halfValue(b, leftHalf), 0);
        QCOMPARE(halfValue(b, rightHalf), 0);
    }

    void rowCentres_data()
    {
        QTest::addColumn<int>("H");
        QTest::addColumn<int>("rowHeight");
        QTest::addColumn<QList<int>>("rowYs"); // rows 1 to 7
        // The figures fit y = 20 + (8 - r) · rowHeight: row 1 lies at 20 + 7·73 = 531, row 7 at 20
        // + 73 = 93.
        QTest::newRow("start size") << 630 << 73 << QList<int>{531, 458, 385, 312, 239, 166, 93};
        QTest::newRow("taller surface") << 800 << 95 << QList<int>{685, 590, 495, 400, 305, 210, 115};
        QTest::newRow("too low: all rows on y 20") << 40 << 0 << QList<int>{20, 20, 20, 20, 20, 20, 20};
    }
    void rowCentres()
    {
        QFETCH(int, H);
        QFETCH(int, rowHeight);
        QFETCH(QList<int>, rowYs);
        // The qualifier is needed because QFETCH has declared a local rowHeight that hides the
        // function. The loop below uses the expected height, so rowY is checked independently of
        // this result.
        QCOMPARE(countingboard::rowHeight(H), rowHeight);
        for (int r = 1; r <= 7; ++r)
            QCOMPARE(rowY(r, rowHeight), rowYs[r - 1]);
    }

    void slotCentres_data()
    {
        QTest::addColumn<int>("W");
        QTest::addColumn<int>("half");
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("xs"); // slots 1, 2, ...
        // Slots are 70 pixels apart, and spaces start 30 further right than lines. Seven slots are
        // checked because a row can hold more counters than fill it.
        QTest::newRow("left line") << 1008 << 0 << 1 << QList<int>{110, 180, 250, 320, 390, 460, 530};
        QTest::newRow("left space") << 1008 << 0 << 2 << QList<int>{140, 210};
        QTest::newRow("right line") << 1008 << 1 << 7 << QList<int>{554, 624, 694, 764, 834};
        QTest::newRow("right space") << 1008 << 1 << 6 << QList<int>{584, 654};
        // 1009 div 2 is still 504, so slot 1 stays at 504 + 50 = 554.
        QTest::newRow("odd width keeps the centre") << 1009 << 1 << 3 << QList<int>{554, 624, 694, 764, 834};
        QTest::newRow("left half ignores the width") << 1920 << 0 << 4 << QList<int>{140, 210};
        QTest::newRow("right half follows the centre") << 1920 << 1 << 5 << QList<int>{1010, 1080};
    }
    void slotCentres()
    {
        QFETCH(int, W);
        QFETCH(int, half);
        QFETCH(int, row);
        QFETCH(QList<int>, xs);
        for (int j = 1; j <= xs.size(); ++j)
            QCOMPARE(slotX(static_cast<Half>(half), row, j, W), xs[j - 1]);
    }

    void halfCentres_data()
    {
        QTest::addColumn<int>("W");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::newRow("start size") << 1008 << 277 << 731;
        // Right centre: 504 + (504 - 50) div 2 = 731, as at 1008.
        QTest::newRow("one pixel wider") << 1009 << 277 << 731;
        QTest::newRow("maximised") << 1920 << 505 << 1415;
    }
    void halfCentres()
    {
        QFETCH(int, W);
        QFETCH(int, left);
        QFETCH(int, right);
        QCOMPARE(halfCentre(leftHalf, W), left);
        QCOMPARE(halfCentre(rightHalf, W), right);
    }

    // A paint puts each sum half its text's width left of its half's centre, as the footer's
    // width gives it; a new size first puts them at a quarter and three times that quarter.
    void sumLabelsStandByTheirHalves_data()
    {
        QTest::addColumn<int>("W");
        QTest::addColumn<int>("textWidth");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("quarterLeft");
        QTest::addColumn<int>("quarterRight");
        QTest::newRow("start size, no text") << 1008 << 0 << 277 << 731 << 252 << 756;
        QTest::newRow("start size, odd text width") << 1008 << 37 << 259 << 713 << 252 << 756;
        // 1011 div 4 = 252 and 3·252 = 756, whereas 3·1011 div 4 would give 758.
        QTest::newRow("1011: the quarter taken first") << 1011 << 10 << 272 << 727 << 252 << 756;
        QTest::newRow("maximised") << 1920 << 20 << 495 << 1405 << 480 << 1440;
    }
    void sumLabelsStandByTheirHalves()
    {
        QFETCH(int, W);
        QFETCH(int, textWidth);
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(int, quarterLeft);
        QFETCH(int, quarterRight);
        // W stands for both width arguments, so these rows cover only the case where the two
        // agree.
        QCOMPARE(sumLeft(leftHalf, W, W, textWidth), left);
        QCOMPARE(sumLeft(rightHalf, W, W, textWidth), right);
        QCOMPARE(sumLeftByQuarter(leftHalf, W), quarterLeft);
        QCOMPARE(sumLeftByQuarter(rightHalf, W), quarterRight);
    }
};

// Plain integer arithmetic needs no GUI application, so the guiless main is enough.
QTEST_GUILESS_MAIN(TestCountingBoard)
#include "test_countingboard.moc"
