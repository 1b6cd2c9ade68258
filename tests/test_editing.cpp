// SPDX-License-Identifier: GPL-3.0-or-later
// Editing the board by hand: where a press lands (row, half, slot), what each button does there,
// presses that must change nothing, "Neu", and the random example of "Beispiel".

#include "boardtext.h"
#include "editing/editing.h"
#include "queueddraws.h"
#include "seed.h"

#include <QTest>

#include <random>
#include <vector>

using namespace countingboard;
using editing::MouseButton;
using testing_support::boardText;
using testing_support::parseBoard;
using testing_support::QueuedDraws;

Q_DECLARE_METATYPE(editing::MouseButton)

namespace {

constexpr int W = 1008; // the drawing surface at the window's start size
constexpr int H = 630;

// One band of pixels that maps to one number, given by its first and last pixel.
struct Band {
    int first;
    int last;
    int number;
};

// Every count of rows 1..7 lies within 0..capacity and rows 0 and 8 stay empty.
QString countsOutOfRange(const Board &b)
{
    for (int h = 0; h < 2; ++h) {
        if (b[0][h] != 0 || b[8][h] != 0)
            return QStringLiteral("row 0 or 8 written: ") + boardText(b);
        for (int r = 1; r <= 7; ++r)
            if (b[r][h] < 0 || b[r][h] > rowCapacity(r))
                return QStringLiteral("count out of range: ") + boardText(b);
    }
    return {};
}

std::int32_t total(const Board &b)
{
    return halfValue(b, leftHalf) + halfValue(b, rightHalf);
}

const char *buttonName(MouseButton b)
{
    switch (b) {
    case MouseButton::Left: return "left";
    case MouseButton::Middle: return "middle";
    case MouseButton::Right: return "right";
    }
    return "?";
}

} // namespace

class TestEditing : public QObject {
    Q_OBJECT
private slots:
    // Each row owns the pixels from the top of its counters down to the pixel above the
    // counters of the row below; above row 7 the formula gives 8, below row 1 0 or less.
    void rowBandsAtTheStartSize_data()
    {
        QTest::addColumn<int>("H");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("row");
        const Band bands[] = {{0, 62, 8},     {63, 135, 7},   {136, 208, 6}, {209, 281, 5}, {282, 354, 4},
                              {355, 427, 3},  {428, 500, 2},  {501, 573, 1}, {574, 629, 0}};
        for (const Band &b : bands) {
            QTest::addRow("H 630, Y %d", b.first) << H << b.first << b.number;
            QTest::addRow("H 630, Y %d", b.last) << H << b.last << b.number;
        }
        // A taller surface spreads the rows 95 pixels apart.
        QTest::newRow("H 800, Y 84 above row 7") << 800 << 84 << 8;
        QTest::newRow("H 800, Y 85 top of row 7") << 800 << 85 << 7;
        QTest::newRow("H 800, Y 749 bottom of row 1") << 800 << 749 << 1;
        QTest::newRow("H 800, Y 750 below row 1") << 800 << 750 << 0;
    }
    void rowBandsAtTheStartSize()
    {
        QFETCH(int, H);
        QFETCH(int, y);
        QFETCH(int, row);
        for (int x : {5, 200, 503, 504, 800, 1007})
            QCOMPARE(editing::hitTest(x, y, W, H).row, row);
    }

    // In the left half a slot owns the gap after its counter and slot 1 reaches into the margin
    // down to indent - 19; in the right half a slot owns the gap before its counter and slot 1
    // begins at the centre line. X = W div 2 belongs to the right half.
    void slotBandsAtTheStartSize_data()
    {
        QTest::addColumn<bool>("lineRow");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("half");
        QTest::addColumn<int>("slot");
        struct Table {
            const char *name;
            bool lineRow;
            Half half;
            std::vector<Band> bands;
        };
        const Table tables[] = {
            {"left line", true, leftHalf,
             {{0, 10, 0}, {11, 149, 1}, {150, 219, 2}, {220, 289, 3}, {290, 359, 4}, {360, 429, 5},
              {430, 499, 6}, {500, 503, 7}}},
            {"left space", false, leftHalf,
             {{0, 40, 0}, {41, 179, 1}, {180, 249, 2}, {250, 319, 3}, {320, 389, 4}, {390, 459, 5},
              {460, 503, 6}}},
            {"right line", true, rightHalf,
             {{504, 583, 1}, {584, 653, 2}, {654, 723, 3}, {724, 793, 4}, {794, 863, 5}, {864, 933, 6},
              {934, 1003, 7}, {1004, 1007, 8}}},
            {"right space", false, rightHalf,
             {{504, 613, 1}, {614, 683, 2}, {684, 753, 3}, {754, 823, 4}, {824, 893, 5}, {894, 963, 6},
              {964, 1007, 7}}},
        };
        for (const Table &t : tables)
            for (const Band &b : t.bands) {
                QTest::addRow("%s k=%d, X %d", t.name, b.number, b.first) << t.lineRow << b.first << int(t.half) << b.number;
                QTest::addRow("%s k=%d, X %d", t.name, b.number, b.last) << t.lineRow << b.last << int(t.half) << b.number;
            }
    }
    void slotBandsAtTheStartSize()
    {
        QFETCH(bool, lineRow);
        QFETCH(int, x);
        QFETCH(int, half);
        QFETCH(int, slot);
        const int rh = rowHeight(H);
        // The same bands hold on every row of the kind, from the top to the bottom of its band.
        for (int r = lineRow ? 1 : 2; r <= 7; r += 2) {
            for (int y : {rowY(r, rh) - 30, rowY(r, rh), rowY(r, rh) + rh - 31}) {
                const editing::Hit hit = editing::hitTest(x, y, W, H);
                QCOMPARE(hit.row, r);
                QCOMPARE(int(hit.half), half);
                QCOMPARE(hit.slot, slot);
            }
        }
    }

    // Counts are per half, rows 1 to 7; a half written without a bar is the left half alone.
    void pressChangesTheBoard_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<MouseButton>("button");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("after");
        const MouseButton L = MouseButton::Left, M = MouseButton::Middle, R = MouseButton::Right;
        const QString empty = QStringLiteral("0,0,0,0,0,0,0 | 0,0,0,0,0,0,0");

        // Left and middle presses: lay a counter on a free place, take the last one off a counter.
        QTest::newRow("left at the centre line lays a counter in the right half") << empty << L << 504 << 531 << "0,0,0,0,0,0,0 | 1,0,0,0,0,0,0";
        QTest::newRow("left just left of the centre line adds a fifth") << "4,0,0,0,0,0,0" << L << 503 << 531 << "5,0,0,0,0,0,0";
        QTest::newRow("left just left of the centre line on a full line: nothing") << "5,0,0,0,0,0,0" << L << 503 << 531 << "5,0,0,0,0,0,0";
        QTest::newRow("left on the second of three takes the last away") << "3,0,0,0,0,0,0" << L << 200 << 531 << "2,0,0,0,0,0,0";
        QTest::newRow("left far along a row lays in the next free slot") << "1,0,0,0,0,0,0" << L << 400 << 531 << "2,0,0,0,0,0,0";
        QTest::newRow("left on the free place of a full space: nothing") << "0,2,0,0,0,0,0" << L << 250 << 458 << "0,2,0,0,0,0,0";
        QTest::newRow("left in the margin beside the M line takes one away") << "0,0,0,0,0,0,2" << L << 5 << 93 << "0,0,0,0,0,0,1";
        QTest::newRow("left in the margin beside an empty M line: nothing") << "1,0,0,0,0,0,0 | 0,0,0,0,0,0,1" << L << 5 << 93 << "1,0,0,0,0,0,0 | 0,0,0,0,0,0,1";
        QTest::newRow("left on the letter D takes one off the D space") << "0,0,0,0,0,1,0" << L << 25 << 166 << "0,0,0,0,0,0,0";
        QTest::newRow("left on the letter D of an empty space: nothing") << empty << L << 25 << 166 << empty;
        QTest::newRow("left at X 10 beside an empty line is margin: nothing") << empty << L << 10 << 531 << empty;
        QTest::newRow("left at X 11 beside an empty line is slot 1") << empty << L << 11 << 531 << "1,0,0,0,0,0,0";
        QTest::newRow("left at X 40 beside an empty space is margin: nothing") << empty << L << 40 << 458 << empty;
        QTest::newRow("left at X 41 beside an empty space is slot 1") << empty << L << 41 << 458 << "0,1,0,0,0,0,0";
        QTest::newRow("left at Y 62 is above the rows: nothing") << "0,0,0,0,0,0,2" << L << 110 << 62 << "0,0,0,0,0,0,2";
        QTest::newRow("left at Y 63 is on row 7") << "0,0,0,0,0,0,2" << L << 110 << 63 << "0,0,0,0,0,0,1";
        QTest::newRow("left at Y 573 is on row 1") << "1,0,0,0,0,0,0" << L << 110 << 573 << "0,0,0,0,0,0,0";
        QTest::newRow("left at Y 574 is below the rows: nothing") << "1,0,0,0,0,0,0" << L << 110 << 574 << "1,0,0,0,0,0,0";
        QTest::newRow("left past the right X line's counters adds one") << "0,0,0,0,0,0,0 | 0,0,3,0,0,0,0" << L << 800 << 385 << "0,0,0,0,0,0,0 | 0,0,4,0,0,0,0";
        QTest::newRow("left on the right V space takes one away") << "0,0,0,0,0,0,0 | 0,2,0,0,0,0,0" << L << 600 << 458 << "0,0,0,0,0,0,0 | 0,1,0,0,0,0,0";
        QTest::newRow("left on the free part of a full right line: nothing") << "0,0,0,0,0,0,0 | 0,0,5,0,0,0,0" << L << 900 << 385 << "0,0,0,0,0,0,0 | 0,0,5,0,0,0,0";
        QTest::newRow("left past a full right M line adds none") << "0,0,0,0,0,0,5 | 0,0,0,0,0,0,5" << L << 1000 << 93 << "0,0,0,0,0,0,5 | 0,0,0,0,0,0,5";
        QTest::newRow("middle at the centre line lays a counter in the right half") << empty << M << 504 << 531 << "0,0,0,0,0,0,0 | 1,0,0,0,0,0,0";
        QTest::newRow("middle on the second of three takes the last away") << "3,0,0,0,0,0,0" << M << 200 << 531 << "2,0,0,0,0,0,0";
        QTest::newRow("middle in the margin beside the D space takes one away") << "0,0,0,0,0,2,0" << M << 25 << 166 << "0,0,0,0,0,1,0";
        QTest::newRow("middle on the free part of a full space: nothing") << "0,0,0,2,0,0,0" << M << 300 << 312 << "0,0,0,2,0,0,0";

        // Counts above capacity, as an operation can leave them, can only be lowered.
        QTest::newRow("left on a sixth M counter takes one away") << "0,0,0,0,0,0,7" << L << 460 << 93 << "0,0,0,0,0,0,6";
        QTest::newRow("left past six M counters adds none") << "0,0,0,0,0,0,6" << L << 501 << 93 << "0,0,0,0,0,0,6";
        QTest::newRow("left past three right V counters adds none") << "0,0,0,0,0,0,0 | 0,3,0,0,0,0,0" << L << 964 << 458 << "0,0,0,0,0,0,0 | 0,3,0,0,0,0,0";
        QTest::newRow("left on three right V counters takes one away") << "0,0,0,0,0,0,0 | 0,3,0,0,0,0,0" << L << 600 << 458 << "0,0,0,0,0,0,0 | 0,2,0,0,0,0,0";
        QTest::newRow("right on seven I counters elevates none") << "7,0,0,0,0,0,0" << R << 110 << 531 << "7,0,0,0,0,0,0";
        QTest::newRow("right on a full I line below an overfull V space: nothing") << "5,3,0,0,0,0,0" << R << 110 << 531 << "5,3,0,0,0,0,0";

        // Right press in the left half: one elevation, the row exactly full, room above.
        QTest::newRow("right on the V space carries into the X line") << "0,2,4,0,0,0,0" << R << 140 << 458 << "0,0,5,0,0,0,0";
        QTest::newRow("right on the V space below a full X line: nothing") << "0,2,5,0,0,0,0" << R << 210 << 458 << "0,2,5,0,0,0,0";
        QTest::newRow("right on the I line carries once, with no chain") << "5,1,0,0,0,0,0" << R << 320 << 531 << "0,2,0,0,0,0,0";
        QTest::newRow("right on an I line of four: nothing") << "4,0,0,0,0,0,0" << R << 110 << 531 << "4,0,0,0,0,0,0";
        QTest::newRow("right on the free part of a full V space: nothing") << "0,2,0,0,0,0,0" << R << 470 << 458 << "0,2,0,0,0,0,0";
        QTest::newRow("right on the M line: nothing") << "0,0,0,0,0,0,5" << R << 110 << 93 << "0,0,0,0,0,0,5";
        QTest::newRow("right on the C line carries into the D space") << "0,0,0,0,5,1,0" << R << 390 << 239 << "0,0,0,0,0,2,0";
        QTest::newRow("right on the D space carries into the M line") << "0,0,0,0,0,2,3" << R << 140 << 166 << "0,0,0,0,0,0,4";
        QTest::newRow("right in the margin beside a full I line carries it") << "5,0,0,0,0,0,0" << R << 5 << 531 << "0,1,0,0,0,0,0";
        QTest::newRow("right in the left half leaves the right half alone") << "0,0,0,2,0,0,0 | 0,0,0,2,0,0,0" << R << 140 << 312 << "0,0,0,0,1,0,0 | 0,0,0,2,0,0,0";
        QTest::newRow("right at Y 574 below a full I line: nothing") << "5,0,0,0,0,0,0" << R << 110 << 574 << "5,0,0,0,0,0,0";

        // Right press in the right half: one counter across into the same row on the left.
        QTest::newRow("right on the right V space moves a counter across") << "0,1,0,0,0,0,0 | 0,2,0,0,0,0,0" << R << 600 << 458 << "0,2,0,0,0,0,0 | 0,1,0,0,0,0,0";
        QTest::newRow("right on the right V space with the left V full: nothing") << "0,2,0,0,0,0,0 | 0,2,0,0,0,0,0" << R << 600 << 458 << "0,2,0,0,0,0,0 | 0,2,0,0,0,0,0";
        QTest::newRow("right on the second right I counter moves one") << "0,0,0,0,0,0,0 | 2,0,0,0,0,0,0" << R << 653 << 531 << "1,0,0,0,0,0,0 | 1,0,0,0,0,0,0";
        QTest::newRow("right just past the right I counters: nothing") << "0,0,0,0,0,0,0 | 2,0,0,0,0,0,0" << R << 654 << 531 << "0,0,0,0,0,0,0 | 2,0,0,0,0,0,0";
        QTest::newRow("right at the centre line moves the only counter") << "0,0,0,0,0,0,0 | 1,0,0,0,0,0,0" << R << 504 << 531 << "1,0,0,0,0,0,0 | 0,0,0,0,0,0,0";
        QTest::newRow("right on the right M line fills the left M line") << "0,0,0,0,0,0,4 | 0,0,0,0,0,0,1" << R << 554 << 93 << "0,0,0,0,0,0,5 | 0,0,0,0,0,0,0";
        QTest::newRow("right on the right M line with the left M full: nothing") << "0,0,0,0,0,0,5 | 0,0,0,0,0,0,1" << R << 554 << 93 << "0,0,0,0,0,0,5 | 0,0,0,0,0,0,1";
        QTest::newRow("right on an overfull right I line moves one") << "0,0,0,0,0,0,0 | 7,0,0,0,0,0,0" << R << 1000 << 531 << "1,0,0,0,0,0,0 | 6,0,0,0,0,0,0";
        QTest::newRow("right at Y 62 above the right M line: nothing") << "0,0,0,0,0,0,0 | 0,0,0,0,0,0,1" << R << 554 << 62 << "0,0,0,0,0,0,0 | 0,0,0,0,0,0,1";
    }
    void pressChangesTheBoard()
    {
        QFETCH(QString, before);
        QFETCH(MouseButton, button);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QString, after);
        Board board = parseBoard(before);
        editing::press(board, button, x, y, W, H);
        QCOMPARE(boardText(board), boardText(parseBoard(after)));
        QCOMPARE(board, parseBoard(after)); // rows 0 and 8 included
        // Neither an elevation nor a move across changes what the two halves are worth together.
        if (button == MouseButton::Right)
            QCOMPARE(total(board), total(parseBoard(before)));
    }

    // A surface under 48 pixels high has no rows to press on: the board stays as it was.
    void pressOnASurfaceUnder48PixelsHighChangesNothing()
    {
        const Board start = parseBoard(QStringLiteral("4,1,5,0,2,2,1 | 1,2,0,1,5,0,3"));
        for (int h = 0; h <= 47; ++h)
            for (MouseButton b : {MouseButton::Left, MouseButton::Middle, MouseButton::Right})
                for (int x = -20; x <= 1028; x += 13)
                    for (int y = -20; y <= 60; y += 7) {
                        Board board = start;
                        editing::press(board, b, x, y, W, h);
                        if (board != start)
                            QFAIL(qPrintable(QStringLiteral("H %1, %2 press at (%3, %4) gave %5")
                                                 .arg(h).arg(QLatin1String(buttonName(b))).arg(x).arg(y)
                                                 .arg(boardText(board))));
                    }
    }

    // Presses outside the surface do nothing harmful: no crash, no count below 0 or above its
    // row's capacity, rows 0 and 8 untouched.
    void pressFarOutsideKeepsCountsInRange_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("just above and left") << -1 << -1;
        QTest::newRow("far left on row 1") << -100000 << 531;
        QTest::newRow("far left on row 2") << -100000 << 458;
        QTest::newRow("far right on row 1") << 100000 << 531;
        QTest::newRow("far right on row 6") << 100000 << 166;
        QTest::newRow("far above") << 300 << -100000;
        QTest::newRow("far below") << 800 << 100000;
        QTest::newRow("far above and left") << -1000000 << -1000000;
        QTest::newRow("far below and right") << 1000000 << 1000000;
        QTest::newRow("the corner past the surface") << 1008 << 630;
    }
    void pressFarOutsideKeepsCountsInRange()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        const QString starts[] = {QStringLiteral("0,0,0,0,0,0,0 | 0,0,0,0,0,0,0"),
                                  QStringLiteral("5,2,5,2,5,2,5 | 5,2,5,2,5,2,5"),
                                  QStringLiteral("1,1,4,0,5,2,0 | 4,1,0,2,5,0,1")};
        for (const QString &start : starts)
            for (MouseButton b : {MouseButton::Left, MouseButton::Middle, MouseButton::Right})
                for (int i = 0; i < 3; ++i) {
                    Board board = parseBoard(start);
                    for (int n = 0; n <= i; ++n) // the same press once, twice and three times
                        editing::press(board, b, x, y, W, H);
                    const QString fault = countsOutOfRange(board);
                    QVERIFY2(fault.isEmpty(), qPrintable(fault));
                }
    }

    // Whatever the pupil presses, and at whatever size, the mouse keeps every count within
    // 0..capacity, a left or middle press changes at most one count by one, and a right press
    // never changes what the board is worth.
    void randomPressesKeepCountsWithinCapacity()
    {
        std::mt19937_64 rng(testing_support::testSeed("RANVEL_TEST_SEED", 20240517u));
        std::uniform_int_distribution<int> coin(0, 2);
        std::uniform_int_distribution<int> width(100, 1600);
        std::uniform_int_distribution<int> height(0, 1000);
        Board board;
        for (int i = 0; i < 50000; ++i) {
            const bool startSize = coin(rng) != 0;
            const int w = startSize ? W : width(rng);
            const int h = startSize ? H : height(rng);
            const int x = std::uniform_int_distribution<int>(-50, w + 50)(rng);
            const int y = std::uniform_int_distribution<int>(-50, h + 50)(rng);
            const MouseButton b = static_cast<MouseButton>(coin(rng));
            const Board before = board;
            editing::press(board, b, x, y, w, h);

            const QString fault = countsOutOfRange(board);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("press %1: ").arg(i) + fault));
            if (b == MouseButton::Right) {
                QCOMPARE(total(board), total(before));
            } else {
                int changed = 0;
                for (int r = 0; r <= 8; ++r)
                    for (int hf = 0; hf < 2; ++hf) {
                        const int d = board[r][hf] - before[r][hf];
                        QVERIFY(d >= -1 && d <= 1);
                        changed += d != 0;
                    }
                QVERIFY(changed <= 1);
            }
        }
    }

    void newBoardClearsEverything()
    {
        Board board = parseBoard(QStringLiteral("9,3,4,1,4,1,12 | 1,0,7,0,0,1,0"));
        board[0][leftHalf] = 2;
        board[0][rightHalf] = 3;
        board[8][leftHalf] = 4;
        board[8][rightHalf] = 5;
        editing::newBoard(board);
        QCOMPARE(board, Board{});
        editing::newBoard(board); // an empty board stays empty
        QCOMPARE(board, Board{});
    }

    // Every digit with the fewest counters: d mod 5 on its line, d div 5 in the space above.
    void layNumberWritesEachDigit_data()
    {
        QTest::addColumn<int>("digit");
        QTest::addColumn<int>("onLine");
        QTest::addColumn<int>("inSpace");
        const int expected[10][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}};
        for (int d = 0; d <= 9; ++d)
            QTest::addRow("digit %d", d) << d << expected[d][0] << expected[d][1];
    }
    void layNumberWritesEachDigit()
    {
        QFETCH(int, digit);
        QFETCH(int, onLine);
        QFETCH(int, inSpace);
        for (Half half : {leftHalf, rightHalf}) {
            for (int place = 0; place < 3; ++place) { // units, tens, hundreds
                int number = digit;
                for (int p = 0; p < place; ++p)
                    number *= 10;
                Board board;
                editing::layNumber(board, half, number);
                Board expected;
                expected[2 * place + 1][half] = onLine;
                expected[2 * place + 2][half] = inSpace;
                QCOMPARE(boardText(board), boardText(expected));
                QCOMPARE(halfValue(board, half), number);
            }
        }
    }

    // The larger draw goes into the left half, the smaller into the right half.
    void exampleLaysOutBothDraws_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("board");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::newRow("1234 and 567") << 1234 << 567 << "4,0,3,0,2,0,1 | 2,1,1,1,0,1,0" << 1234 << 567;
        QTest::newRow("300 and 999 change sides") << 300 << 999 << "4,1,4,1,4,1,0 | 0,0,0,0,3,0,0" << 999 << 300;
        QTest::newRow("1999 and 0") << 1999 << 0 << "4,1,4,1,4,1,1 | 0,0,0,0,0,0,0" << 1999 << 0;
        QTest::newRow("0 and 0") << 0 << 0 << "0,0,0,0,0,0,0 | 0,0,0,0,0,0,0" << 0 << 0;
        QTest::newRow("555 twice") << 555 << 555 << "0,1,0,1,0,1,0 | 0,1,0,1,0,1,0" << 555 << 555;
        QTest::newRow("1000 and 5") << 1000 << 5 << "0,0,0,0,0,0,1 | 0,1,0,0,0,0,0" << 1000 << 5;
    }
    void exampleLaysOutBothDraws()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QString, board);
        QFETCH(int, left);
        QFETCH(int, right);
        QueuedDraws draws{{a, b}, {}};
        Board result;
        editing::example(result, draws.source());
        QCOMPARE(boardText(result), boardText(parseBoard(board)));
        QCOMPARE(result, parseBoard(board));
        QCOMPARE(halfValue(result, leftHalf), left);
        QCOMPARE(halfValue(result, rightHalf), right);
        QVERIFY(draws.draws.empty());
    }

    void exampleDrawsBelow2000FirstThenBelow1000()
    {
        QueuedDraws draws{{1, 2}, {}};
        Board board;
        editing::example(board, draws.source());
        QCOMPARE(draws.asked, (std::vector<std::int32_t>{2000, 1000}));
        // The first draw is a: with a = 1, b = 2 the second draw is the larger and goes left.
        QCOMPARE(board, parseBoard(QStringLiteral("2,0,0,0,0,0,0 | 1,0,0,0,0,0,0")));
    }

    // Nothing of the old board survives an example: not the counters above a row's capacity
    // that an operation left behind, and not rows 0 and 8.
    void exampleReplacesTheWholeOldBoard()
    {
        Board board = parseBoard(QStringLiteral("7,3,9,4,6,3,11 | 5,2,5,2,5,2,5"));
        board[0][leftHalf] = 1;
        board[0][rightHalf] = 1;
        board[8][leftHalf] = 1;
        board[8][rightHalf] = 1;
        QueuedDraws draws{{10, 0}, {}};
        editing::example(board, draws.source());
        QCOMPARE(board, parseBoard(QStringLiteral("0,0,1,0,0,0,0 | 0,0,0,0,0,0,0")));
    }
};

QTEST_GUILESS_MAIN(TestEditing)
#include "test_editing.moc"
