// The window at the edges of what its drawing surface and its table can be: a surface too low
// to hold a row or barely wide at all, and rows with far more counters than a row can hold.
// Nothing of this may crash; presses on a surface under 48 pixels high change nothing, since no
// row can be told from another there; every counter of an overfull row is drawn, slot after
// slot, past the centre line if need be; and the runs still finish on the smallest surface.

#include "boardtext.h"
#include "countingboard/rendering.h"
#include "uranvel.h"
#include "windowfixture.h"

#include <QApplication>
#include <QTest>

using countingboard::Board;
using countingboard::halfValue;
using countingboard::leftHalf;
using countingboard::rightHalf;
using testing_support::boardText;
using testing_support::parseBoard;

Q_DECLARE_METATYPE(Board)

namespace {

QImage freshRender(Tfranvel &w)
{
    platform::TBitmap bitmap(w.Paintbox1->Width(), w.Paintbox1->Height());
    w.paintbox1Paintwmf(bitmap.Canvas());
    return bitmap.image().copy();
}

bool idle(const Tfranvel &w)
{
    return w.elevIdle == 1 && w.calcIdle == 1 && w.Button1->text() == QLatin1String("Elevation")
        && w.Button2->text() == QLatin1String("Addition") && w.Button4->text() == QLatin1String("Subtraktion")
        && !w.Button1->isHidden() && !w.Button2->isHidden() && !w.Button3->isHidden() && !w.Button4->isHidden()
        && !w.Button5->isHidden();
}

} // namespace

class TestExtremes : public QObject {
    Q_OBJECT

    std::unique_ptr<Tfranvel> w;

    // Gives the drawing surface a size of its own; the window keeps its size, so nothing lays
    // the surface out again meanwhile.
    void resizeSurface(int W, int H)
    {
        w->Paintbox1->resize(W, H);
        QCOMPARE(w->Paintbox1->size(), QSize(W, H));
        QCoreApplication::processEvents();
    }

private slots:
    void init()
    {
        QVERIFY(testing_support::openWindow(w));
    }
    void cleanup() { w.reset(); }

    void pressesOnASurfaceTooLowForRowsChangeNothing_data()
    {
        QTest::addColumn<int>("W");
        QTest::addColumn<int>("H");
        for (int H : {0, 1, 20, 32, 33, 40, 47})
            for (int W : {0, 7, 1008})
                QTest::addRow("%d x %d", W, H) << W << H;
    }
    void pressesOnASurfaceTooLowForRowsChangeNothing()
    {
        QFETCH(int, W);
        QFETCH(int, H);
        const Board board = parseBoard(QStringLiteral("5,2,4,1,3,0,7 | 1,1,1,1,1,1,1"));
        w->board = board;
        resizeSurface(W, H);
        w->Paintbox1Paint();
        QCOMPARE(w->Paintbox1->screen().isNull(), W == 0 || H == 0);
        QCOMPARE(w->Label1->text(), QString::number(halfValue(board, leftHalf)));
        // A grid over the surface and around it, with every button and as double clicks.
        for (int y = -60; y <= H + 60; y += 11)
            for (int x = -60; x <= W + 60; x += std::max(3, (W + 120) / 9))
                for (Qt::MouseButton b : {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton}) {
                    QTest::mousePress(w->Paintbox1, b, Qt::NoModifier, QPoint(x, y));
                    QTest::mouseDClick(w->Paintbox1, b, Qt::NoModifier, QPoint(x, y));
                }
        QCOMPARE(boardText(w->board), boardText(board));
        QCOMPARE(w->Paintbox1->screen(), freshRender(*w));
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
                    QTest::mousePress(w->Paintbox1, b, Qt::NoModifier, QPoint(x, y));
        for (int r = 0; r <= 8; ++r)
            for (int h = 0; h < 2; ++h) {
                const int limit = r == 0 || r == 8 ? 0 : countingboard::rowCapacity(r);
                QVERIFY2(w->board[r][h] >= 0 && w->board[r][h] <= limit, qPrintable(boardText(w->board)));
            }
        QCOMPARE(w->Paintbox1->screen(), freshRender(*w));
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
        w->board = board;
        w->Paintbox1Paint();
        const QImage &screen = w->Paintbox1->screen();
        const int W = screen.width();
        const int y = countingboard::rowY(row, countingboard::rowHeight(screen.height()));
        // Inside the white disc the AND leaves the counter picture's own colour.
        const QRgb centre = w->pictures.counter.pixel(30, 30) & 0xFFFFFF;
        int drawn = 0;
        for (int j = 1; countingboard::slotX(countingboard::Half(half), row, j, W) < W; ++j) {
            const int x = countingboard::slotX(countingboard::Half(half), row, j, W);
            QVERIFY2((screen.pixel(x, y) & 0xFFFFFF) == centre, qPrintable(QStringLiteral("slot %1").arg(j)));
            ++drawn;
        }
        QVERIFY(drawn > (half == 0 ? 7 : 4)); // past the centre line or to the right edge
        QCOMPARE((half == 0 ? w->Label1 : w->Label2)->text(),
                 QString::number(halfValue(board, countingboard::Half(half))));
        // The same picture again, from a run's frame buffer size.
        QCOMPARE(screen, freshRender(*w));
    }

    // The runs on a surface too small to show them still finish, keep their value and bring the
    // buttons back.
    void runsOnATinySurfaceFinish_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("board");
        QTest::addColumn<int>("W");
        QTest::addColumn<int>("H");
        const std::pair<const char *, const char *> runs[] = {
            {"Elevation", "5,2,0,0,0,0,0"},
            {"Addition", "0,1,0,0,0,0,0 | 1,1,0,0,0,0,0"},
            {"Subtraction", "0,0,1,0,0,0,0 | 0,1,0,0,0,0,0"},
        };
        const QSize sizes[] = {{1008, 0}, {1008, 33}, {1008, 47}, {0, 0}, {1, 1}, {3, 20}, {60, 47}, {0, 630}};
        for (int op = 0; op < 3; ++op)
            for (QSize s : sizes)
                QTest::addRow("%s at %d x %d", runs[op].first, s.width(), s.height())
                    << op << QString::fromLatin1(runs[op].second) << s.width() << s.height();
    }
    void runsOnATinySurfaceFinish()
    {
        QFETCH(int, op);
        QFETCH(QString, board);
        QFETCH(int, W);
        QFETCH(int, H);
        w->board = parseBoard(board);
        const Board before = w->board;
        resizeSurface(W, H);
        QTest::mouseClick(op == 0 ? w->Button1 : op == 1 ? w->Button2 : w->Button4, Qt::LeftButton);
        QVERIFY(idle(*w));
        const Board &after = w->board;
        switch (op) {
        case 0:
            QCOMPARE(halfValue(after, leftHalf), halfValue(before, leftHalf));
            QCOMPARE(boardText(after), QStringLiteral("0,1,1,0,0,0,0 | 0,0,0,0,0,0,0"));
            break;
        case 1:
            QCOMPARE(boardText(after), QStringLiteral("1,0,1,0,0,0,0 | 0,0,0,0,0,0,0"));
            break;
        case 2:
            QCOMPARE(boardText(after), QStringLiteral("0,1,0,0,0,0,0 | 0,0,0,0,0,0,0"));
            break;
        }
        QCOMPARE(w->Paintbox1->size(), QSize(W, H));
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
