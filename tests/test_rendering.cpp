// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas rules the board drawing relies on, exact pixels of the drawn board, and the board
// view that the screen shows, which must always equal a drawing from scratch.

#include "qt/qttypesetter.h"
#include "shell/pictures.h"
#include "boardtext.h"
#include "artwork/pictures.h"
#include "countingboard/boardview.h"
#include "countingboard/rendering.h"
#include "qt/qtimage.h"

#include <QTest>

#include <optional>

using namespace countingboard;
using platform::BrushStyle;
using platform::CopyMode;
using platform::Image;
using platform::TCanvas;
using testing_support::parseBoard;

namespace {

constexpr QRgb red = 0xFFFF0000;
constexpr QRgb black = 0xFF000000;
constexpr QRgb white = 0xFFFFFFFF;

Image filled(int w, int h, QRgb colour)
{
    Image img(w, h);
    img.fill(colour & 0xFFFFFF);
    return img;
}

// A pixel as Qt reads it, opaque.
QRgb at(const Image &img, int x, int y)
{
    return 0xFF000000u | img.pixel(x, y);
}

Pictures realPictures()
{
    return {platform::loadPicture(QStringLiteral(":/assets/wood.bmp")),
            platform::loadPicture(QStringLiteral(":/assets/counter.bmp"))};
}

bool isBlack(QRgb c)
{
    return qRed(c) < 40 && qGreen(c) < 40 && qBlue(c) < 40;
}

} // namespace

class TestRendering : public QObject {
    Q_OBJECT

    Pictures pictures;

    QImage render(const Board &board, int W, int H, SumLabels *labels = nullptr)
    {
        Image picture(W, H);
        const SumLabels l = paintBoard(*platform::makeCanvas(picture), board, W, H, W, pictures);
        if (labels)
            *labels = l;
        return platform::qtView(picture).copy();
    }

    QRgb woodAt(int x, int y) const { return at(pictures.wood, x % 125, y % 125); }
    QRgb counterCentre() const { return at(pictures.counter, 30, 30); }

private slots:
    void initTestCase()
    {
        pictures = realPictures();
        QCOMPARE(QSize(pictures.wood.width(), pictures.wood.height()), QSize(125, 125));
        QCOMPARE(QSize(pictures.counter.width(), pictures.counter.height()), QSize(60, 60));
    }

    void fontPointsBecomePixelsAt96Dpi()
    {
        QCOMPARE(platform::pointsToPixels(20), 27);
        QCOMPARE(platform::pointsToPixels(12), 16);
    }

    // Assigning a brush colour turns a clear brush solid, so the next shape is filled.
    void brushColourMakesClearBrushSolid()
    {
        Image img = filled(40, 40, red);
        auto canvas = platform::makeCanvas(img);
        canvas->setBrushStyle(BrushStyle::Clear);
        canvas->Ellipse(0, 0, 40, 40);
        QCOMPARE(at(img, 20, 20), red);
        canvas->setBrushColor(platform::clWhite);
        QVERIFY(canvas->brushStyle() == BrushStyle::Solid);
        canvas->Ellipse(0, 0, 40, 40);
        QCOMPARE(at(img, 20, 20), white);
    }

    // Shapes cover their box with the right and bottom edges left out; lines leave out their end.
    void shapesAndLinesLeaveOutTheirFarEdges()
    {
        Image img = filled(100, 100, red);
        auto canvas = platform::makeCanvas(img);
        canvas->setPenColor(platform::clBlack);
        canvas->setBrushColor(platform::clWhite);
        canvas->Ellipse(10, 10, 70, 69); // pixels 10..69 across, 10..68 down
        QCOMPARE(at(img, 10, 39), black);
        QCOMPARE(at(img, 69, 39), black);
        QCOMPARE(at(img, 70, 39), red);
        QCOMPARE(at(img, 40, 10), black);
        QCOMPARE(at(img, 40, 68), black);
        QCOMPARE(at(img, 40, 69), red);
        QCOMPARE(at(img, 40, 40), white);

        canvas->MoveTo(5, 90);
        canvas->LineTo(25, 90);
        QCOMPARE(at(img, 5, 90), black);
        QCOMPARE(at(img, 24, 90), black);
        QCOMPARE(at(img, 25, 90), red);
    }

    // SRCAND stores destination AND source, bit by bit; SRCCOPY copies.
    void copyModesCombinePictures()
    {
        Image img = filled(4, 1, 0xFFFF8040);
        const Image src = filled(2, 1, 0xFF0F0FF0);
        auto canvas = platform::makeCanvas(img);
        canvas->setCopyMode(CopyMode::SrcAnd);
        canvas->Draw(0, 0, src);
        QCOMPARE(img.pixel(0, 0), 0x0F0040u);
        QCOMPARE(img.pixel(2, 0), 0xFF8040u);
        canvas->setCopyMode(CopyMode::SrcCopy);
        canvas->Draw(2, 0, src);
        QCOMPARE(img.pixel(3, 0), 0x0F0FF0u);
        // Clipped at every edge, also far outside.
        canvas->Draw(-1, 0, src);
        canvas->Draw(3, 0, src);
        canvas->Draw(-100000, 7, src);
        QCOMPARE(img.pixel(0, 0), 0x0F0FF0u);
    }

    void emptyBoardAtStartSize()
    {
        SumLabels labels;
        const QImage img = render(Board{}, 1008, 630, &labels);
        // Wood everywhere the board leaves it: the corners and the margin beside the rows.
        QCOMPARE(img.pixel(0, 0), woodAt(0, 0));
        QCOMPARE(img.pixel(1007, 629), woodAt(1007, 629));
        QCOMPARE(img.pixel(5, 200), woodAt(5, 200));
        // The frame from (50, 20) to (958, 610).
        QVERIFY(isBlack(img.pixel(50, 300)));
        QVERIFY(isBlack(img.pixel(957, 300)));
        QVERIFY(isBlack(img.pixel(500, 20)));
        QVERIFY(isBlack(img.pixel(500, 609)));
        QCOMPARE(img.pixel(500, 30), woodAt(500, 30));
        // The centre line from y 50 down to, not including, 580.
        QVERIFY(isBlack(img.pixel(504, 50)));
        QVERIFY(isBlack(img.pixel(504, 579)));
        QCOMPARE(img.pixel(504, 45), woodAt(504, 45));
        QCOMPARE(img.pixel(504, 585), woodAt(504, 585));
        // The four lines from x 70 to 938, at the rows' centres.
        for (int y : {93, 239, 385, 531}) {
            QVERIFY(isBlack(img.pixel(70, y)));
            QVERIFY(isBlack(img.pixel(937, y)));
            QCOMPARE(img.pixel(939, y), woodAt(939, y));
            QCOMPARE(img.pixel(300, y + 5), woodAt(300, y + 5));
        }
        QCOMPARE(img.pixel(300, 458), woodAt(300, 458)); // no line in a space
        // The crosses centred on (277, 93) and (731, 93).
        for (int cx : {277, 731}) {
            QVERIFY(isBlack(img.pixel(cx - 10, 93 - 10)));
            QVERIFY(isBlack(img.pixel(cx + 10, 93 - 10)));
            QVERIFY(isBlack(img.pixel(cx - 10, 93 + 10)));
            QCOMPARE(img.pixel(cx, 93 - 15), woodAt(cx, 93 - 15));
        }
        // Letters left of the frame and values right of it, dark ink near each row's centre.
        for (int y : {93, 166, 239, 312, 385, 458, 531}) {
            bool letterInk = false, valueInk = false;
            for (int dy = -8; dy <= 8; ++dy) {
                for (int x = 14; x <= 36; ++x)
                    letterInk |= isBlack(img.pixel(x, y + dy));
                for (int x = 963; x <= 1000; ++x)
                    valueInk |= isBlack(img.pixel(x, y + dy));
            }
            QVERIFY2(letterInk, qPrintable(QStringLiteral("letter at y %1").arg(y)));
            QVERIFY2(valueInk, qPrintable(QStringLiteral("value at y %1").arg(y)));
        }
        QCOMPARE(labels.caption1, std::string("0"));
        QCOMPARE(labels.caption2, std::string("0"));
    }

    // A counter is a white disc outlined in black with the picture ANDed on top: the coin shows
    // its own colours, the picture's white corners let the wood through.
    void oneCounterOnTheUnitsLine()
    {
        SumLabels labels;
        const QImage img = render(parseBoard(QStringLiteral("1,0,0,0,0,0,0 | 0,0,0,0,0,0,0")), 1008, 630, &labels);
        QVERIFY(isBlack(img.pixel(80, 530)));  // left edge of the disc box
        QVERIFY(isBlack(img.pixel(139, 530))); // right edge, the box's last column
        QCOMPARE(img.pixel(110, 531), counterCentre());
        QCOMPARE(img.pixel(80, 501), woodAt(80, 501));   // top left corner of the picture
        QCOMPARE(img.pixel(139, 501), woodAt(139, 501)); // top right corner
        QCOMPARE(img.pixel(141, 515), woodAt(141, 515)); // beside the disc
        QCOMPARE(labels.caption1, std::string("1"));
    }

    void twoCountersInTheRightHalfsTopSpace()
    {
        SumLabels labels;
        const QImage img = render(parseBoard(QStringLiteral("0,0,0,0,0,0,0 | 0,0,0,0,0,2,0")), 1008, 630, &labels);
        for (int x : {584, 654})
            QCOMPARE(img.pixel(x, 166), counterCentre());
        QCOMPARE(img.pixel(724, 166), woodAt(724, 166));
        QCOMPARE(labels.caption2, std::string("1000"));
    }

    // Counters past a row's capacity are drawn slot after slot, over the centre line if need be;
    // a count of 0 or less draws nothing but still lowers the sum.
    void overfullAndNegativeRows()
    {
        SumLabels labels;
        Board b = parseBoard(QStringLiteral("0,0,-1,0,0,0,7 | 0,0,0,0,0,0,0"));
        const QImage img = render(b, 1008, 630, &labels);
        QCOMPARE(img.pixel(460, 93), counterCentre());
        QCOMPARE(img.pixel(530, 93), counterCentre());
        QCOMPARE(img.pixel(110, 385 + 5), woodAt(110, 385 + 5));
        QCOMPARE(labels.caption1, std::string("6990"));
        // Far past the edge: drawn up to it, and the paint ends. The sum wraps like 32-bit
        // arithmetic: 2,000,000,000 x 1000 - 10 leaves -1,454,759,946.
        b[7][leftHalf] = 2'000'000'000;
        const QImage far = render(b, 1008, 630, &labels);
        QCOMPARE(far.pixel(950, 93), counterCentre()); // the last slot left of the edge
        QCOMPARE(labels.caption1, std::string("-1454759946"));
    }

    // The sums are placed by half the width of their text in the value column's font, so the
    // anchors at the start size are the half centres 277 and 731.
    void sumLabelsAnchorOnTheHalfCentres()
    {
        Image bitmap(1008, 630);
        const SumLabels labels = paintBoard(*platform::makeCanvas(bitmap), parseBoard(QStringLiteral("4,1,4,1,4,1,1 | 4,1,4,1,4,1,0")), 1008, 630,
                            1008, pictures);
        QFont f(QStringLiteral("Verdana"));
        f.setPixelSize(16);
        const QFontMetrics fm(f);
        QCOMPARE(labels.caption1, std::string("1999"));
        QCOMPARE(labels.left1, 277 - fm.horizontalAdvance(QStringLiteral("1999")) / 2);
        QCOMPARE(labels.caption2, std::string("999"));
        QCOMPARE(labels.left2, 731 - fm.horizontalAdvance(QStringLiteral("999")) / 2);
    }

    // The empty board leaves the canvas with the lines' pen, a clear brush and the value
    // column's font, whose widths place the sums.
    void emptyBoardLeavesItsState()
    {
        Image img(1008, 630);
        auto c = platform::makeCanvas(img);
        rechenbrett(*c, 1008, 630, pictures);
        QCOMPARE(c->penWidth(), 2);
        QCOMPARE(c->penColor(), platform::clBlack);
        QVERIFY(c->brushStyle() == BrushStyle::Clear);
        QVERIFY(c->copyMode() == CopyMode::SrcCopy);
        QCOMPARE(c->font().pixelSize(), 16);
        QVERIFY(!c->font().bold);
    }

    // Ellipses are filled from runs kept from the first one of their size, pen and brush; drawn
    // as shapes every time, they must come out the same, at every edge of the surface.
    void ellipseRunsDrawTheSameAsTheShape_data()
    {
        QTest::addColumn<QRect>("box");
        QTest::addColumn<int>("pen");
        QTest::addColumn<double>("ratio");
        QTest::newRow("a counter's disc") << QRect(80, 31, 60, 59) << 1 << 1.0;
        QTest::newRow("clipped left and top") << QRect(-20, -25, 60, 59) << 1 << 1.0;
        QTest::newRow("clipped right and bottom") << QRect(170, 70, 60, 59) << 1 << 1.0;
        QTest::newRow("thick pen") << QRect(30, 30, 41, 23) << 3 << 1.0;
        QTest::newRow("tiny") << QRect(5, 5, 2, 3) << 1 << 1.0;
        QTest::newRow("a disc at ratio 2") << QRect(40, 20, 60, 59) << 1 << 2.0;
        QTest::newRow("a disc at ratio 1.25") << QRect(40, 20, 60, 59) << 1 << 1.25;
    }
    void ellipseRunsDrawTheSameAsTheShape()
    {
        QFETCH(QRect, box);
        QFETCH(int, pen);
        QFETCH(double, ratio);
        Image runs(platform::toDevice(200, ratio), platform::toDevice(120, ratio), ratio);
        Image shapes = runs;
        runs.fill(0xC08040);
        shapes.fill(0xC08040);
        auto a = platform::makeCanvas(runs);
        auto b = platform::makeCanvas(shapes);
        b->setEllipseRuns(false);
        for (TCanvas *c : {a.get(), b.get()}) {
            c->setPenWidth(pen);
            c->setBrushColor(platform::clWhite);
            // Twice, so that the second one is filled from the runs of the first.
            for (int dx : {0, 7})
                c->Ellipse(box.left() + dx, box.top(), box.left() + dx + box.width(), box.top() + box.height());
        }
        Image untouched = runs;
        untouched.fill(0xC08040);
        QVERIFY(runs != untouched);
        QVERIFY(runs == shapes);
    }

    // The view that the screen shows is the table drawn from scratch, plus the moving counter,
    // whatever the table, the size and the counter did before; and it reports every pixel that
    // changed. On dense screens the counter's outline is more than a pixel wide and reaches out
    // of its box.
    void boardViewEqualsADrawingFromScratch_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::newRow("ratio 1") << 1.0;
        QTest::newRow("ratio 1.5") << 1.5;
        QTest::newRow("ratio 2") << 2.0;
        QTest::newRow("ratio 3") << 3.0;
    }
    void boardViewEqualsADrawingFromScratch()
    {
        QFETCH(double, ratio);
        const Pictures drawn = shell::boardPictures(ratio, &pictures);
        struct Step {
            const char *board;
            int W, H;
            std::optional<platform::Point> moving;
        };
        const Step steps[] = {
            {"0,0,0,0,0,0,0 | 0,0,0,0,0,0,0", 1008, 630, std::nullopt},
            {"5,2,5,2,5,2,5 | 5,2,5,2,5,2,5", 1008, 630, std::nullopt},
            {"5,2,5,2,5,2,5 | 5,2,5,2,5,2,5", 1008, 630, platform::Point{700, 300}},
            {"4,2,5,2,5,2,5 | 5,2,5,2,5,2,5", 1008, 630, platform::Point{697, 301}},
            {"4,2,5,2,5,2,5 | 5,2,5,2,5,2,5", 1008, 630, platform::Point{-10, 625}},
            {"4,2,5,0,5,2,9 | 5,-1,5,2,5,2,5", 1008, 630, platform::Point{1000, 5}},
            {"4,2,5,0,5,2,9 | 5,-1,5,2,5,2,5", 1300, 700, platform::Point{1000, 5}},
            {"1,0,0,0,0,0,2000000000 | 0,0,0,0,0,0,0", 1300, 700, std::nullopt},
            // Rows closer than a counter's height: a row's counters reach into the next rows'.
            {"5,2,5,2,5,2,5 | 5,2,5,2,5,2,5", 1008, 300, std::nullopt},
            {"5,2,5,1,5,2,5 | 5,2,5,2,5,2,5", 1008, 300, std::nullopt},
            {"5,2,5,1,4,2,5 | 5,2,5,2,5,2,5", 1008, 300, std::nullopt},
            {"5,1,5,1,4,2,5 | 5,2,5,2,5,2,5", 1008, 300, std::nullopt},
            {"5,1,5,1,4,2,5 | 5,2,5,1,5,2,5", 1008, 300, platform::Point{300, 200}},
            {"5,1,5,1,4,2,5 | 5,2,5,1,5,1,5", 1008, 300, std::nullopt},
            {"1,0,0,0,0,0,2 | 0,0,0,0,0,0,0", 1008, 630, platform::Point{110, 531}},
            {"0,0,0,0,0,0,2 | 0,0,0,0,0,0,0", 1008, 630, std::nullopt},
        };
        BoardView view([&drawn](double) { return drawn; }, platform::qtTypesetter());
        Image shown;
        for (const Step &step : steps) {
            const Board board = parseBoard(QString::fromLatin1(step.board));
            const platform::Rect changed = view.show(board, step.W, step.H, ratio, step.W, step.moving);
            Image expected(platform::toDevice(step.W, ratio), platform::toDevice(step.H, ratio), ratio);
            auto canvas = platform::makeCanvas(expected);
            const SumLabels sums = paintBoard(*canvas, board, step.W, step.H, step.W, drawn);
            if (step.moving)
                drawCounter(*canvas, step.moving->x, step.moving->y, drawn.counter);
            QVERIFY2(view.screen() == expected, step.board);
            QVERIFY(view.sums() == sums);
            // Outside what it reported, nothing changed since the last step of the same size.
            if (shown.width() == expected.width() && shown.height() == expected.height()) {
                platform::copyArea(shown, view.screen(), changed);
                QVERIFY2(shown == view.screen(), step.board);
            }
            shown = view.screen();
        }
    }

    void tinySurfacesPaintWithoutHarm_data()
    {
        QTest::addColumn<int>("W");
        QTest::addColumn<int>("H");
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("one pixel") << 1 << 1;
        QTest::newRow("row height zero") << 300 << 40;
        QTest::newRow("row height negative") << 300 << 10;
        QTest::newRow("narrow") << 3 << 630;
    }
    void tinySurfacesPaintWithoutHarm()
    {
        QFETCH(int, W);
        QFETCH(int, H);
        SumLabels labels;
        render(parseBoard(QStringLiteral("5,2,5,2,5,2,5 | 5,2,5,2,5,2,5")), W, H, &labels);
        QCOMPARE(labels.caption1, std::string("6665"));
    }
};

QTEST_MAIN(TestRendering)
#include "test_rendering.moc"
