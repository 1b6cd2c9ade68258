// SPDX-License-Identifier: GPL-3.0-or-later
// The window at the edges of what its drawing surface and its table can be: a surface too low
// to hold a row or barely wide at all, and rows with far more counters than a row can hold.
// Nothing of this may crash; presses on a surface under 48 pixels high change nothing, since no
// row can be told from another there; every counter of an overfull row is drawn, slot after
// slot, past the centre line if need be; and the runs still finish on the smallest surface.

#include "boardtext.h"
#include "operations.h"
#include "testwindow.h"

#include <QApplication>
#include <QTest>

using countingboard::Board;
using countingboard::halfValue;
using countingboard::leftHalf;
using countingboard::rightHalf;
using testing_support::boardText;
using testing_support::Op;
using testing_support::parseBoard;
using testing_support::pictureDifference;
using testing_support::TestWindow;

Q_DECLARE_METATYPE(Board)

class TestExtremes : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWindow> w;

    // Gives the drawing surface a size of its own; the window keeps its size, so nothing lays
    // the surface out again meanwhile.
    void resizeSurface(int W, int H)
    {
        w->paintBox()->resize(W, H);
        QCOMPARE(w->paintBox()->size(), QSize(W, H));
        QCoreApplication::processEvents();
    }

private slots:
    void init()
    {
        QVERIFY(testing_support::openWindow(w));
    }
    void cleanup() { w.reset(); }

    // A surface without pixels takes no press; a tiny one shows the least board scaled down, and
    // presses on it edit within the limits of the rows.
    void pressesOnATinySurfaceKeepTheRowLimits_data()
    {
        QTest::addColumn<int>("W");
        QTest::addColumn<int>("H");
        for (int H : {0, 1, 20, 32, 33, 40, 47})
            for (int W : {0, 7, 1008})
                QTest::addRow("%d x %d", W, H) << W << H;
    }
    void pressesOnATinySurfaceKeepTheRowLimits()
    {
        QFETCH(int, W);
        QFETCH(int, H);
        const Board board = parseBoard(QStringLiteral("5,2,4,1,3,0,7 | 1,1,1,1,1,1,1"));
        resizeSurface(W, H);
        w->setTable(board);
        QCOMPARE(w->screen().isNull(), W == 0 || H == 0);
        QCOMPARE(w->sum(leftHalf), QString::number(halfValue(board, leftHalf)));
        // A grid over the surface and around it, with every button and as double clicks.
        for (int y = -60; y <= H + 60; y += 11)
            for (int x = -60; x <= W + 60; x += std::max(3, (W + 120) / 9))
                for (Qt::MouseButton b : {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton}) {
                    QTest::mousePress(w->paintBox(), b, Qt::NoModifier, QPoint(x, y));
                    QTest::mouseDClick(w->paintBox(), b, Qt::NoModifier, QPoint(x, y));
                }
        if (W == 0 || H == 0)
            QCOMPARE(boardText(w->table()), boardText(board));
        for (int r = 0; r <= 8; ++r)
            for (int h = 0; h < 2; ++h) {
                const int limit = r == 0 || r == 8 ? 0 : std::max(countingboard::rowCapacity(r), board[r][h]);
                QVERIFY2(w->table()[r][h] >= 0 && w->table()[r][h] <= limit, qPrintable(boardText(w->table())));
            }
        QCOMPARE(pictureDifference(w->screen(), w->freshRender()), QString());
    }

    // On a surface of full height but next to no width, presses still only edit within the
    // limits of the rows.
    void pressesOnANarrowSurfaceKeepTheRowLimits_data()
    {
        QTest::addColumn<int>("W");
        for (int W : {0, 1, 2, 3, 30, 99, 140})
            QTest::addRow("%d wide", W) << W;
    }
    void pressesOnANarrowSurfaceKeepTheRowLimits()
    {
        QFETCH(int, W);
        resizeSurface(W, 630);
        for (int y = -20; y <= 650; y += 13)
            for (int x = -20; x <= W + 20; x += std::max(1, (W + 40) / 20))
                for (Qt::MouseButton b : {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton})
                    QTest::mousePress(w->paintBox(), b, Qt::NoModifier, QPoint(x, y));
        for (int r = 0; r <= 8; ++r)
            for (int h = 0; h < 2; ++h) {
                const int limit = r == 0 || r == 8 ? 0 : countingboard::rowCapacity(r);
                QVERIFY2(w->table()[r][h] >= 0 && w->table()[r][h] <= limit, qPrintable(boardText(w->table())));
            }
        QCOMPARE(pictureDifference(w->screen(), w->freshRender()), QString());
    }

    // A row with more counters than it can hold shows every one that fits on the surface, slot
    // after slot across the centre line, and the sum counts them all.
    void overfullRowsDrawSlotAfterSlot_data()
    {
        QTest::addColumn<Board>("board");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("half");
        QTest::newRow("40 on the left units line") << parseBoard(QStringLiteral("40,0,0,0,0,0,0")) << 1 << 0;
        QTest::newRow("40 in the left 5 space") << parseBoard(QStringLiteral("0,40,0,0,0,0,0")) << 2 << 0;
        QTest::newRow("1,000,000 on the left thousands line")
            << parseBoard(QStringLiteral("0,0,0,0,0,0,1000000")) << 7 << 0;
        QTest::newRow("40 on the right units line")
            << parseBoard(QStringLiteral("0,0,0,0,0,0,0 | 40,0,0,0,0,0,0")) << 1 << 1;
        QTest::newRow("1,000,000 on the right thousands line")
            << parseBoard(QStringLiteral("0,0,0,0,0,0,0 | 0,0,0,0,0,0,1000000")) << 7 << 1;
    }
    void overfullRowsDrawSlotAfterSlot()
    {
        QFETCH(Board, board);
        QFETCH(int, row);
        QFETCH(int, half);
        w->setTable(board);
        const platform::Image &screen = w->screen();
        const int W = screen.width();
        const int y = countingboard::rowY(row, countingboard::rowHeight(screen.height()));
        // Inside the white disc the AND leaves the counter picture's own colour.
        const platform::Rgb centre = w->pictures().counter.pixel(30, 30);
        const auto h = countingboard::Half(half);
        for (int j = 1; countingboard::slotX(h, row, j, W) < W; ++j)
            QVERIFY2(screen.pixel(countingboard::slotX(h, row, j, W), y) == centre,
                     qPrintable(QStringLiteral("slot %1").arg(j)));
        QCOMPARE(w->sum(h), QString::number(halfValue(board, h)));
        QCOMPARE(pictureDifference(screen, w->freshRender()), QString());
    }

    // The runs on a surface too small to show them still finish, keep their value and bring the
    // buttons back.
    void runsOnATinySurfaceFinish_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<QString>("board");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("W");
        QTest::addColumn<int>("H");
        const struct {
            Op op;
            const char *board;
            const char *after;
        } runs[] = {
            {Op::Elevation, "5,2,0,0,0,0,0", "0,1,1,0,0,0,0 | 0,0,0,0,0,0,0"},
            {Op::Addition, "0,1,0,0,0,0,0 | 1,1,0,0,0,0,0", "1,0,1,0,0,0,0 | 0,0,0,0,0,0,0"},
            {Op::Subtraction, "0,0,1,0,0,0,0 | 0,1,0,0,0,0,0", "0,1,0,0,0,0,0 | 0,0,0,0,0,0,0"},
        };
        const QSize sizes[] = {{1008, 0}, {1008, 33}, {1008, 47}, {0, 0}, {1, 1}, {3, 20}, {60, 47}, {0, 630}};
        for (const auto &run : runs)
            for (QSize s : sizes)
                QTest::addRow("%s at %d x %d", testing_support::opName(run.op), s.width(), s.height())
                    << run.op << QString::fromLatin1(run.board) << QString::fromLatin1(run.after) << s.width()
                    << s.height();
    }
    void runsOnATinySurfaceFinish()
    {
        QFETCH(Op, op);
        QFETCH(QString, board);
        QFETCH(QString, after);
        QFETCH(int, W);
        QFETCH(int, H);
        resizeSurface(W, H);
        w->setTable(parseBoard(board));
        QTest::mouseClick(testing_support::opButton(*w, op), Qt::LeftButton);
        QCOMPARE(w->notIdle(), QString());
        QCOMPARE(boardText(w->table()), after);
        QCOMPARE(w->sum(leftHalf), QString::number(halfValue(w->table(), leftHalf)));
        QCOMPARE(pictureDifference(w->screen(), w->freshRender()), QString());
    }
};

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestExtremes test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_extremes.moc"
