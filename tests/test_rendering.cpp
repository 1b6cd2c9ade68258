// The canvas rules the board drawing relies on, and exact pixels of the drawn board.

#include "boardtext.h"
#include "countingboard/rendering.h"

#include <QTest>

using namespace countingboard;
using platform::BrushStyle;
using platform::CopyMode;
using platform::TBitmap;
using platform::TCanvas;
using testing_support::parseBoard;

namespace {

constexpr QRgb red = 0xFFFF0000;
constexpr QRgb black = 0xFF000000;
constexpr QRgb white = 0xFFFFFFFF;

QImage filled(int w, int h, QRgb colour)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

Pictures realPictures()
{
    Pictures p;
    p.wood = QImage(QStringLiteral(":/assets/wood.bmp")).convertToFormat(QImage::Format_RGB32);
    p.counter = QImage(QStringLiteral(":/assets/counter.bmp")).convertToFormat(QImage::Format_RGB32);
    return p;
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
        TBitmap bitmap(W, H);
        const SumLabels l = paintBoard(bitmap.Canvas(), board, W, H, W, pictures);
        if (labels)
            *labels = l;
        return bitmap.image().copy();
    }

    QRgb woodAt(int x, int y) const { return pictures.wood.pixel(x % 125, y % 125); }

private slots:
    void initTestCase()
    {
        pictures = realPictures();
        QCOMPARE(pictures.wood.size(), QSize(125, 125));
        QCOMPARE(pictures.counter.size(), QSize(60, 60));
    }

    void fontPointsBecomePixelsAt96Dpi()
    {
        QCOMPARE(platform::pointsToPixels(20), 27);
        QCOMPARE(platform::pointsToPixels(12), 16);
    }

    // Assigning a brush colour turns a clear brush solid, so the next shape is filled.
    void brushColourMakesClearBrushSolid()
    {
        QImage img = filled(40, 40, red);
        TCanvas canvas(&img);
        canvas.setBrushStyle(BrushStyle::Clear);
        canvas.Ellipse(0, 0, 40, 40);
        QCOMPARE(img.pixel(20, 20), red);
        canvas.setBrushColor(platform::clWhite);
        QVERIFY(canvas.brushStyle() == BrushStyle::Solid);
        canvas.Ellipse(0, 0, 40, 40);
        QCOMPARE(img.pixel(20, 20), white);
    }

    // Shapes cover their box with the right and bottom edges left out; lines leave out their end.
    void shapesAndLinesLeaveOutTheirFarEdges()
    {
        QImage img = filled(100, 100, red);
        TCanvas canvas(&img);
        canvas.setPenColor(platform::clBlack);
        canvas.setBrushColor(platform::clWhite);
        canvas.Ellipse(10, 10, 70, 69); // pixels 10..69 across, 10..68 down
        QCOMPARE(img.pixel(10, 39), black);
        QCOMPARE(img.pixel(69, 39), black);
        QCOMPARE(img.pixel(70, 39), red);
        QCOMPARE(img.pixel(40, 10), black);
        QCOMPARE(img.pixel(40, 68), black);
        QCOMPARE(img.pixel(40, 69), red);
        QCOMPARE(img.pixel(40, 40), white);

        canvas.MoveTo(5, 90);
        canvas.LineTo(25, 90);
        QCOMPARE(img.pixel(5, 90), black);
        QCOMPARE(img.pixel(24, 90), black);
        QCOMPARE(img.pixel(25, 90), red);
    }

    // SRCAND stores destination AND source, bit by bit; SRCCOPY copies.
    void copyModesCombinePictures()
    {
        QImage img = filled(4, 1, 0xFFFF8040);
        QImage src = filled(2, 1, 0xFF0F0FF0);
        TCanvas canvas(&img);
        canvas.setCopyMode(CopyMode::SrcAnd);
        canvas.Draw(0, 0, src);
        QCOMPARE(img.pixel(0, 0) & 0xFFFFFF, 0x0F0040u);
        QCOMPARE(img.pixel(2, 0), 0xFFFF8040u);
        canvas.setCopyMode(CopyMode::SrcCopy);
        canvas.Draw(2, 0, src);
        QCOMPARE(img.pixel(3, 0), 0xFF0F0FF0u);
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
        QCOMPARE(labels.caption1, QStringLiteral("0"));
        QCOMPARE(labels.caption2, QStringLiteral("0"));
    }

    // A counter is a white disc outlined in black with the picture ANDed on top: the coin shows
    // its own colours, the picture's white corners let the wood through.
    void oneCounterOnTheUnitsLine()
    {
        SumLabels labels;
        const QImage img = render(parseBoard(QStringLiteral("1,0,0,0,0,0,0 | 0,0,0,0,0,0,0")), 1008, 630, &labels);
        QVERIFY(isBlack(img.pixel(80, 530)));  // left edge of the disc box
        QVERIFY(isBlack(img.pixel(139, 530))); // right edge, the box's last column
        QCOMPARE(img.pixel(110, 531), pictures.counter.pixel(30, 30));
        QCOMPARE(img.pixel(80, 501), woodAt(80, 501));   // top left corner of the picture
        QCOMPARE(img.pixel(139, 501), woodAt(139, 501)); // top right corner
        QCOMPARE(img.pixel(141, 515), woodAt(141, 515)); // beside the disc
        QCOMPARE(labels.caption1, QStringLiteral("1"));
    }

    void twoCountersInTheRightHalfsTopSpace()
    {
        SumLabels labels;
        const QImage img = render(parseBoard(QStringLiteral("0,0,0,0,0,0,0 | 0,0,0,0,0,2,0")), 1008, 630, &labels);
        for (int x : {584, 654})
            QCOMPARE(img.pixel(x, 166), pictures.counter.pixel(30, 30));
        QCOMPARE(img.pixel(724, 166), woodAt(724, 166));
        QCOMPARE(labels.caption2, QStringLiteral("1000"));
    }

    // Counters past a row's capacity are drawn slot after slot, over the centre line if need be;
    // a count of 0 or less draws nothing but still lowers the sum.
    void overfullAndNegativeRows()
    {
        SumLabels labels;
        Board b = parseBoard(QStringLiteral("0,0,-1,0,0,0,7 | 0,0,0,0,0,0,0"));
        const QImage img = render(b, 1008, 630, &labels);
        QCOMPARE(img.pixel(460, 93), pictures.counter.pixel(30, 30));
        QCOMPARE(img.pixel(530, 93), pictures.counter.pixel(30, 30));
        QCOMPARE(img.pixel(110, 385 + 5), woodAt(110, 385 + 5));
        QCOMPARE(labels.caption1, QStringLiteral("6990"));
        b[7][leftHalf] = 2'000'000'000; // far past the edge: drawn up to it, and the paint ends
        render(b, 1008, 630);
    }

    // The sums are placed by half the width of their text in the value column's font, so the
    // anchors at the start size are the half centres 277 and 731.
    void sumLabelsAnchorOnTheHalfCentres()
    {
        SumLabels labels;
        TBitmap bitmap(1008, 630);
        labels = paintBoard(bitmap.Canvas(), parseBoard(QStringLiteral("4,1,4,1,4,1,1 | 4,1,4,1,4,1,0")), 1008, 630,
                            1008, pictures);
        QFont f(QStringLiteral("Verdana"));
        f.setPixelSize(16);
        const QFontMetrics fm(f);
        QCOMPARE(labels.caption1, QStringLiteral("1999"));
        QCOMPARE(labels.left1, 277 - fm.horizontalAdvance(QStringLiteral("1999")) / 2);
        QCOMPARE(labels.caption2, QStringLiteral("999"));
        QCOMPARE(labels.left2, 731 - fm.horizontalAdvance(QStringLiteral("999")) / 2);
    }

    // The empty board leaves the canvas with the lines' pen, a clear brush and the value
    // column's font, whose widths place the sums; and it reaches as far as its last tiles, also
    // on a canvas larger than the board, whatever size was drawn before.
    void emptyBoardLeavesItsStateAndReachesItsTiles()
    {
        TBitmap small(700, 400);
        rechenbrett(small.Canvas(), 700, 400, pictures);
        TBitmap big(1200, 800);
        rechenbrett(big.Canvas(), 1008, 630, pictures);
        TCanvas &c = big.Canvas();
        QCOMPARE(c.penWidth(), 2);
        QCOMPARE(c.penColor(), platform::clBlack);
        QVERIFY(c.brushStyle() == BrushStyle::Clear);
        QVERIFY(c.copyMode() == CopyMode::SrcCopy);
        QCOMPARE(c.font().pixelSize(), 16);
        QVERIFY(!c.font().bold());
        const QImage &img = big.image();
        QCOMPARE(img.pixel(1100, 300), woodAt(1100, 300)); // the last column of tiles, past W
        QCOMPARE(img.pixel(500, 700), woodAt(500, 700));   // the last row of tiles, past H
        QCOMPARE(img.pixel(1150, 300), white);             // beyond the tiles: untouched
        QCOMPARE(img.pixel(500, 760), white);
        QVERIFY(isBlack(img.pixel(504, 300)));             // the centre line of the 1008 board
        QCOMPARE(img.copy(0, 0, 1008, 630), render(Board{}, 1008, 630));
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
        QCOMPARE(labels.caption1, QStringLiteral("6665"));
    }
};

QTEST_MAIN(TestRendering)
#include "test_rendering.moc"
