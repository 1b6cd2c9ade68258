// SPDX-License-Identifier: GPL-3.0-or-later
// The rasteriser against stored pictures. Sets of shapes (the board's own at ratios 1, 1.25, 1.5
// and 2; lines of every width from 1 to 12 in many directions; lines and shapes cut by the
// surface's edges or far outside it; rounded rectangles and ellipses with pens 1 to 12, filled
// or not; tiny boxes; fills without a pen) are each drawn on a small surface of their own, set
// side by side into one sheet per set, and compared pixel for pixel with the sheet kept in
// tests/raster/<set>.png. The stored sheets are the rasteriser's drawing, which draws the board
// exactly as Qt's painter does (antialiasing off, flat caps, mitred joins); any changed pixel is
// a change in the drawing.
//
// Every surface lies in a buffer with guard pixels around it (a spare pixel at the end of every
// row, a spare row above and below), so a write past any edge is caught too.
//
// To write the sheets anew after a deliberate change of the drawing, look at them, then keep them:
//   RANVEL_RASTER_WRITE=tests/raster build/tests/test_raster drawsTheStoredPicture
// With RANVEL_RASTER_WRITE=<dir> set, every sheet is written to <dir>/<set>.png instead of being
// compared. The seeded random test replays its seed from RANVEL_TEST_SEED.

#include "countingboard/board.h"
#include "platform/image.h"
#include "platform/raster.h"

#include <QDir>
#include <QImage>
#include <QTest>

#include "seed.h" // after Qt: it uses QString

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

enum Kind { Line, RoundRect, Ellipse };

constexpr QRgb background = 0xFF3A7F5C;
constexpr QRgb penColour = 0xFF102030;
constexpr QRgb fillColour = 0xFFF0E0D0;
// Where no surface lies in a sheet.
constexpr QRgb between = 0xFF808080;

struct Shape {
    Kind kind;
    int a, b, c, d; // line: from (a, b) to (c, d); shapes: box left, top, right, bottom inclusive
    int cornerW = 0, cornerH = 0;
    int pen = 1;
    bool fill = false;
};

// Shapes drawn in order on one surface of width x height.
struct Drawing {
    QString name;
    int width, height;
    std::vector<Shape> shapes;
};

Shape line(int x0, int y0, int x1, int y1, int pen)
{
    return {Line, x0, y0, x1, y1, 0, 0, pen, false};
}

Shape roundRect(int l, int t, int r, int b, int cornerW, int cornerH, int pen, bool fill)
{
    return {RoundRect, l, t, r, b, cornerW, cornerH, pen, fill};
}

Shape ellipse(int l, int t, int r, int b, int pen, bool fill)
{
    return {Ellipse, l, t, r, b, 0, 0, pen, fill};
}

QString describe(const Shape &k)
{
    static const char *const names[] = {"line", "roundRect", "ellipse"};
    return QStringLiteral("%1 (%2,%3,%4,%5) corner %6x%7 pen %8%9")
        .arg(QLatin1String(names[k.kind]))
        .arg(k.a)
        .arg(k.b)
        .arg(k.c)
        .arg(k.d)
        .arg(k.cornerW)
        .arg(k.cornerH)
        .arg(k.pen)
        .arg(k.fill ? QStringLiteral(" filled") : QString());
}

void drawShape(raster::Surface &surface, const Shape &k)
{
    switch (k.kind) {
    case Line:
        raster::line(surface, k.a, k.b, k.c, k.d, k.pen, penColour & 0xFFFFFF);
        break;
    case RoundRect:
        raster::roundRect(surface, k.a, k.b, k.c, k.d, k.cornerW, k.cornerH, k.pen, penColour & 0xFFFFFF, k.fill,
                          fillColour & 0xFFFFFF);
        break;
    case Ellipse:
        raster::ellipse(surface, k.a, k.b, k.c, k.d, k.pen, penColour & 0xFFFFFF, k.fill, fillColour & 0xFFFFFF);
        break;
    }
}

// The drawing on its background. The surface lies in a buffer with a guard pixel after every row
// and a guard row above and below; *breach tells the first guard pixel written, if any.
QImage draw(const Drawing &drawing, QString *breach)
{
    constexpr std::uint32_t guard = 0xFFABCDEF;
    const int w = drawing.width, h = drawing.height, stride = w + 1;
    std::vector<std::uint32_t> buffer(std::size_t(stride) * (h + 2), guard);
    std::uint32_t *const pixels = buffer.data() + stride;
    for (int y = 0; y < h; ++y)
        std::fill_n(pixels + std::ptrdiff_t(y) * stride, w, background);
    raster::Surface surface{pixels, w, h, stride};
    for (const Shape &shape : drawing.shapes)
        drawShape(surface, shape);

    breach->clear();
    for (int y = -1; y <= h && breach->isEmpty(); ++y)
        for (int x = 0; x < stride && breach->isEmpty(); ++x) {
            const bool onSurface = y >= 0 && y < h && x < w;
            if (!onSurface && pixels[std::ptrdiff_t(y) * stride + x] != guard)
                *breach = QStringLiteral("%1 wrote outside its %2 x %3 surface at (%4, %5)")
                              .arg(drawing.name)
                              .arg(w)
                              .arg(h)
                              .arg(x)
                              .arg(y);
        }
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels + std::ptrdiff_t(y) * stride, w, reinterpret_cast<std::uint32_t *>(image.scanLine(y)));
    return image;
}

// Drawings set side by side, left to right in shelves no wider than the sheet (a drawing wider
// than that has a shelf of its own), so that one stored picture holds a whole set.
class Sheet {
public:
    struct Cell {
        QString name;
        QRect rect;
    };

    explicit Sheet(int width) : width_(width) {}

    void add(const Drawing &drawing)
    {
        QString breach;
        QImage image = draw(drawing, &breach);
        if (!breach.isEmpty())
            breaches_.append(breach);
        if (x_ > 0 && x_ + image.width() > width_) {
            y_ += shelfHeight_;
            x_ = 0;
            shelfHeight_ = 0;
        }
        cells_.push_back({drawing.name, QRect(x_, y_, image.width(), image.height())});
        images_.push_back(std::move(image));
        x_ += cells_.back().rect.width();
        shelfHeight_ = std::max(shelfHeight_, cells_.back().rect.height());
    }

    QImage picture() const
    {
        int w = 0, h = 0;
        for (const Cell &cell : cells_) {
            w = std::max(w, cell.rect.right() + 1);
            h = std::max(h, cell.rect.bottom() + 1);
        }
        QImage sheet(w, h, QImage::Format_RGB32);
        sheet.fill(between);
        for (std::size_t i = 0; i < cells_.size(); ++i)
            for (int y = 0; y < images_[i].height(); ++y)
                std::copy_n(reinterpret_cast<const QRgb *>(images_[i].constScanLine(y)), images_[i].width(),
                            reinterpret_cast<QRgb *>(sheet.scanLine(cells_[i].rect.top() + y)) + cells_[i].rect.left());
        return sheet;
    }

    const std::vector<Cell> &cells() const { return cells_; }
    const QStringList &breaches() const { return breaches_; }

private:
    int width_;
    int x_ = 0, y_ = 0, shelfHeight_ = 0;
    std::vector<Cell> cells_;
    std::vector<QImage> images_;
    QStringList breaches_;
};

// A single shape on a surface of its own.
Drawing single(const QString &name, int width, int height, const Shape &shape)
{
    return {name + QStringLiteral(": ") + describe(shape), width, height, {shape}};
}

// ---------------------------------------------------------------------------------------------
// The sets

// The board's furniture and counter disc at its start size (1008 x 630), in device pixels as the
// canvas draws them at the ratio: boxes less their right and bottom edges, pens and corners
// scaled, each disc on a scratch surface with a pen's width of room around it.
std::vector<Drawing> boardShapes(double ratio)
{
    using namespace countingboard;
    using platform::toDevice;
    constexpr int W = 1008, H = 630;
    const auto pen = [ratio](int width) { return std::max(1, toDevice(width, ratio)); };
    const auto stroke = [&](int x0, int y0, int x1, int y1) {
        return line(toDevice(x0, ratio), toDevice(y0, ratio), toDevice(x1, ratio), toDevice(y1, ratio), pen(2));
    };
    const platform::Rect frame = toDevice(platform::Rect{frameLeft, frameTop, W - 2 * frameLeft, H - 2 * frameTop}, ratio);
    Drawing furniture{QStringLiteral("the board's frame, lines and crosses"), toDevice(W, ratio), toDevice(H, ratio), {}};
    furniture.shapes.push_back(roundRect(frame.left, frame.top, frame.right() - 1, frame.bottom() - 1,
                                         toDevice(frameCorner, ratio), toDevice(frameCorner, ratio), pen(6), false));
    furniture.shapes.push_back(stroke(centreX(W), centreLineTop, centreX(W), H - centreLineTop));
    const int rh = rowHeight(H);
    for (int r = lastRow; r >= firstRow; r -= 2)
        furniture.shapes.push_back(stroke(lineLeft, rowY(r, rh), W - lineLeft, rowY(r, rh)));
    const int c = crossSize / 2;
    for (Half half : {leftHalf, rightHalf}) {
        const int x = halfCentre(half, W), y = rowY(lastRow, rh);
        furniture.shapes.push_back(stroke(x - c, y - c, x + c, y + c));
        furniture.shapes.push_back(stroke(x - c, y + c, x + c, y - c));
    }
    std::vector<Drawing> drawings{furniture};

    // A disc's device size depends on where it stands at a fractional ratio: one of each.
    std::set<std::pair<int, int>> sizes;
    for (int shift = 0; shift < 8; ++shift) {
        const platform::Rect disc = toDevice(platform::Rect{shift, shift, counterSize, counterSize - 1}, ratio);
        sizes.insert({disc.width, disc.height});
    }
    for (const auto &[w, h] : sizes) {
        const int m = pen(1);
        drawings.push_back(single(QStringLiteral("a counter's disc"), w + 2 * m, h + 2 * m,
                                  ellipse(m, m, m + w - 1, m + h - 1, pen(1), true)));
    }
    return drawings;
}

// Lines of every width from 1 to 12 in twelve directions, and lines that are a point.
std::vector<Drawing> lineShapes()
{
    const int directions[][2] = {{37, 0}, {0, 29}, {-23, 0}, {0, -31}, {25, 25}, {-25, 25},
                                 {30, 11}, {-9, 27}, {17, -40}, {-33, -7}, {1, 1}, {2, -1}};
    std::vector<Drawing> drawings;
    for (int width = 1; width <= 12; ++width)
        for (const auto &dir : directions)
            drawings.push_back(single(QStringLiteral("line"), 120, 100, line(50, 45, 50 + dir[0], 45 + dir[1], width)));
    for (int width : {0, 1, 2, 3, 12})
        drawings.push_back(single(QStringLiteral("a point"), 20, 20, line(7, 7, 7, 7, width)));
    drawings.push_back(single(QStringLiteral("no pen"), 40, 40, line(5, 5, 30, 20, 0)));
    return drawings;
}

// Lines cut by every edge of the surface, along its edges, and far outside it.
std::vector<Drawing> clippedLineShapes()
{
    const int lines[][4] = {{-30, 10, 40, 50},  {40, 5, 130, 33},   {10, -40, 60, 30}, {70, 20, 20, 95},
                            {-50, -30, 150, 110}, {-10, 0, 90, 0},  {79, -5, 79, 70},  {-100000, -99990, 100000, 100020},
                            {-50, -20, -10, 70}, {90, 70, 20, -10}, {0, 59, 79, 59},   {-3, 30, 83, 31}};
    std::vector<Drawing> drawings;
    for (int width : {1, 2, 3, 5, 8, 12})
        for (const auto &l : lines)
            drawings.push_back(single(QStringLiteral("cut line"), 80, 60, line(l[0], l[1], l[2], l[3], width)));
    // A wide line just left of the surface, one cut down to a point at a corner, and nearly
    // upright ones through a tall surface, whose sides rise by less than 1/64 pixel.
    drawings.push_back(single(QStringLiteral("beside the surface"), 15, 22, line(-3, 18, -3, 24, 6)));
    drawings.push_back(single(QStringLiteral("cut to a point"), 7, 15, line(7, 15, 7, 17, 2)));
    drawings.push_back(single(QStringLiteral("nearly upright"), 4, 1048, line(2, -107, 0, 61281, 12)));
    drawings.push_back(single(QStringLiteral("nearly upright"), 3, 1943, line(-1, -45879, 1, 60489, 8)));
    return drawings;
}

struct Box {
    int l, t, r, b, cornerW, cornerH;
};

// Rounded rectangles and ellipses with pens 1 to 12, filled or not: odd boxes, corners from none
// to larger than the box, and square corners.
std::vector<Drawing> outlinedShapes()
{
    const Box boxes[] = {{10, 12, 90, 70, 20, 20}, {15, 9, 84, 61, 17, 9}, {20, 20, 51, 80, 40, 70},
                         {8, 8, 103, 40, 200, 200}, {30, 30, 45, 38, 6, 3}, {12, 14, 95, 76, 0, 0},
                         {12, 14, 95, 76, 10, 0}};
    std::vector<Drawing> drawings;
    for (const Box &box : boxes)
        for (bool fill : {false, true})
            for (int pen = 1; pen <= 12; ++pen) {
                drawings.push_back(single(QStringLiteral("roundRect"), 120, 100,
                                          roundRect(box.l, box.t, box.r, box.b, box.cornerW, box.cornerH, pen, fill)));
                drawings.push_back(single(QStringLiteral("ellipse"), 120, 100, ellipse(box.l, box.t, box.r, box.b, pen, fill)));
            }
    return drawings;
}

// Slender shapes whose offset curves need many pieces, and fills without a pen.
std::vector<Drawing> slenderAndFillShapes()
{
    return {
        single(QStringLiteral("slender"), 1100, 100, ellipse(10, 50, 1010, 52, 12, false)),
        single(QStringLiteral("slender"), 1100, 100, ellipse(10, 50, 1010, 52, 12, true)),
        single(QStringLiteral("slender"), 1100, 100, roundRect(10, 50, 1010, 53, 300, 3, 12, true)),
        single(QStringLiteral("slender, far"), 300, 100, ellipse(-100000, 50, 100000, 51, 12, false)),
        single(QStringLiteral("slender"), 300, 300, ellipse(10, 10, 12, 290, 9, true)),
        single(QStringLiteral("fill only"), 120, 100, roundRect(10, 12, 90, 70, 20, 20, 0, true)),
        single(QStringLiteral("fill only"), 120, 100, roundRect(10, 12, 90, 70, 0, 0, 0, true)),
        single(QStringLiteral("fill only"), 120, 100, ellipse(10, 12, 90, 70, 0, true)),
        single(QStringLiteral("fill only"), 120, 100, ellipse(10, 12, 90, 12, 0, true)),
        single(QStringLiteral("no pen, no fill"), 120, 100, roundRect(10, 12, 90, 70, 20, 20, 0, false)),
        single(QStringLiteral("no pen, no fill"), 120, 100, ellipse(10, 12, 90, 70, 0, false)),
    };
}

// Boxes of a few pixels, lines of a box and boxes smaller than a pixel (which draw nothing).
std::vector<Drawing> tinyShapes()
{
    const Box boxes[] = {{8, 8, 8, 8, 20, 20}, {8, 8, 9, 10, 20, 20}, {8, 8, 8, 11, 4, 4}, {6, 8, 10, 8, 4, 4},
                         {8, 8, 10, 10, 1, 1}, {8, 8, 8, 11, 0, 0},   {6, 8, 10, 8, 0, 0}, {9, 9, 8, 15, 4, 4},
                         {9, 9, 15, 8, 4, 4}};
    std::vector<Drawing> drawings;
    for (int pen : {0, 1, 2, 3, 6})
        for (bool fill : {false, true})
            for (const Box &box : boxes) {
                drawings.push_back(single(QStringLiteral("tiny"), 20, 20,
                                          roundRect(box.l, box.t, box.r, box.b, box.cornerW, box.cornerH, pen, fill)));
                drawings.push_back(single(QStringLiteral("tiny"), 20, 20, ellipse(box.l, box.t, box.r, box.b, pen, fill)));
            }
    return drawings;
}

// Shapes cut by every edge of the surface, around it and far outside it.
std::vector<Drawing> clippedShapes()
{
    const Box boxes[] = {{-30, 10, 40, 50, 20, 20},   {50, -25, 110, 40, 30, 16},   {60, 30, 130, 75, 24, 24},
                         {5, 35, 70, 95, 12, 40},     {-20, -20, 100, 80, 40, 40},  {-300000, -200000, 300000, 200000, 40, 40},
                         {-90, -60, -10, -5, 20, 20}, {-20, 10, 100, 50, 0, 0},     {-9000000, 20, 9000000, 9000000, 60, 60}};
    std::vector<Drawing> drawings;
    for (int pen : {0, 1, 2, 6, 12})
        for (bool fill : {false, true})
            for (const Box &box : boxes) {
                drawings.push_back(single(QStringLiteral("cut"), 80, 60,
                                          roundRect(box.l, box.t, box.r, box.b, box.cornerW, box.cornerH, pen, fill)));
                drawings.push_back(single(QStringLiteral("cut"), 80, 60, ellipse(box.l, box.t, box.r, box.b, pen, fill)));
            }
    return drawings;
}

struct Set {
    const char *name;
    int sheetWidth;
    std::function<std::vector<Drawing>()> drawings;
};

const std::vector<Set> &sets()
{
    static const std::vector<Set> all{
        {"board-1", 1000, [] { return boardShapes(1.0); }},
        {"board-1.25", 1000, [] { return boardShapes(1.25); }},
        {"board-1.5", 1000, [] { return boardShapes(1.5); }},
        {"board-2", 1000, [] { return boardShapes(2.0); }},
        {"lines", 1440, lineShapes},
        {"lines-cut", 960, clippedLineShapes},
        {"outlines", 1440, outlinedShapes},
        {"slender-and-fills", 1100, slenderAndFillShapes},
        {"tiny", 400, tinyShapes},
        {"shapes-cut", 800, clippedShapes},
    };
    return all;
}

// Random boxes, many of them cut by the surface's edges or far outside it.
Shape randomShape(std::mt19937_64 &rng, int width, int height)
{
    const auto uniform = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Shape k{};
    k.kind = uniform(0, 1) == 0 ? RoundRect : Ellipse;
    k.a = uniform(-40, width + 40);
    k.b = uniform(-40, height + 40);
    k.c = k.a + uniform(0, 120);
    k.d = k.b + uniform(0, 120);
    if (uniform(0, 9) == 0) {
        k.a = -uniform(0, INT_MAX);
        k.c = uniform(0, INT_MAX);
    }
    if (uniform(0, 9) == 0) {
        k.b = -uniform(5000000, INT_MAX);
        k.d = uniform(5000000, INT_MAX);
    }
    k.cornerW = uniform(0, 80);
    k.cornerH = uniform(0, 80);
    k.pen = uniform(1, 13) - 1; // 0 .. 12
    k.fill = uniform(0, 1) == 1;
    return k;
}

} // namespace

Q_DECLARE_METATYPE(Shape)

class TestRaster : public QObject {
    Q_OBJECT

private slots:
    void drawsTheStoredPicture_data()
    {
        QTest::addColumn<int>("set");
        for (std::size_t i = 0; i < sets().size(); ++i)
            QTest::newRow(sets()[i].name) << int(i);
    }

    void drawsTheStoredPicture()
    {
        QFETCH(int, set);
        const Set &s = sets()[std::size_t(set)];
        Sheet sheet(s.sheetWidth);
        for (const Drawing &drawing : s.drawings())
            sheet.add(drawing);
        QVERIFY2(sheet.breaches().isEmpty(), qPrintable(sheet.breaches().join(QLatin1Char('\n'))));
        const QImage drawn = sheet.picture();
        const QString file = QStringLiteral("%1.png").arg(QLatin1String(s.name));

        const QString writeTo = qEnvironmentVariable("RANVEL_RASTER_WRITE");
        if (!writeTo.isEmpty()) {
            QVERIFY(QDir().mkpath(writeTo));
            QVERIFY2(drawn.save(QDir(writeTo).filePath(file), "PNG", 9), qPrintable(writeTo + QLatin1Char('/') + file));
            QSKIP(qPrintable(QStringLiteral("written to %1").arg(QDir(writeTo).filePath(file))));
        }

        const QImage stored = QImage(QStringLiteral(RANVEL_RASTER_DIR "/") + file).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!stored.isNull(), qPrintable(file + QStringLiteral(" cannot be read")));
        QCOMPARE(stored.size(), drawn.size());
        if (drawn == stored)
            return;
        QStringList differing;
        for (const Sheet::Cell &cell : sheet.cells()) {
            int count = 0;
            QPoint first;
            for (int y = cell.rect.top(); y <= cell.rect.bottom(); ++y)
                for (int x = cell.rect.left(); x <= cell.rect.right(); ++x)
                    if (drawn.pixel(x, y) != stored.pixel(x, y) && count++ == 0)
                        first = QPoint(x, y) - cell.rect.topLeft();
            if (count)
                differing.append(QStringLiteral("%1 on %2 x %3: %4 pixels differ, the first at (%5, %6)")
                                     .arg(cell.name)
                                     .arg(cell.rect.width())
                                     .arg(cell.rect.height())
                                     .arg(count)
                                     .arg(first.x())
                                     .arg(first.y()));
        }
        QVERIFY2(differing.isEmpty(), qPrintable(QStringLiteral("%1 of %2 drawings differ from %3:\n")
                                                      .arg(differing.size())
                                                      .arg(sheet.cells().size())
                                                      .arg(file)
                                                  + differing.mid(0, 12).join(QLatin1Char('\n'))));
    }

    // Areas are filled by pixel centres, so a filled or widened shape looks the same on every
    // surface: a smaller surface shows exactly its part of what a larger one shows. (Lines and
    // outlines 1 pixel wide are cut to the surface first and walked from the cut, as the
    // desktop's painter does, so they may differ next to a cut and are left out.)
    void aSmallerSurfaceShowsItsPartOfTheShape()
    {
        std::mt19937_64 rng(testing_support::testSeed("RANVEL_TEST_SEED", 1404));
        const auto uniform = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        for (int i = 0; i < 2000; ++i) {
            const int w = uniform(8, 90), h = uniform(8, 90);
            Shape shape = randomShape(rng, w, h);
            if (shape.pen == 1)
                shape.pen = 0;
            const Drawing small{QStringLiteral("small"), w, h, {shape}};
            const Drawing large{QStringLiteral("large"), w + uniform(0, 60), h + uniform(0, 60), {shape}};
            QString breach;
            const QImage part = draw(small, &breach);
            QVERIFY2(breach.isEmpty(), qPrintable(describe(shape) + QStringLiteral(": ") + breach));
            const QImage whole = draw(large, &breach);
            QVERIFY2(breach.isEmpty(), qPrintable(describe(shape) + QStringLiteral(": ") + breach));
            if (part != whole.copy(0, 0, w, h)) {
                int x = 0, y = 0;
                while (part.pixel(x, y) == whole.pixel(x, y))
                    if (++x == w) {
                        x = 0;
                        ++y;
                    }
                QFAIL(qPrintable(QStringLiteral("%1 on %2 x %3 differs from its part of %4 x %5 at (%6, %7)")
                                     .arg(describe(shape))
                                     .arg(w)
                                     .arg(h)
                                     .arg(large.width)
                                     .arg(large.height)
                                     .arg(x)
                                     .arg(y)));
            }
        }
    }

    // Coordinates at the ends of the integer range draw what lies on the surface and nothing
    // past it.
    void extremeCoordinates_data()
    {
        QTest::addColumn<Shape>("shape");
        QTest::addColumn<int>("expectedRow"); // a row fully covered by the pen, or -1 for none

        QTest::newRow("line across w1") << line(INT_MIN, 20, INT_MAX, 20, 1) << 20;
        QTest::newRow("line across w2") << line(INT_MIN, 20, INT_MAX, 20, 2) << 19;
        QTest::newRow("line down w3") << line(10, INT_MIN, 10, INT_MAX, 3) << -1;
        QTest::newRow("line diagonal w5") << line(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 5) << -1;
        QTest::newRow("line away w1") << line(INT_MIN, INT_MIN, INT_MIN + 5, INT_MAX, 1) << -1;
        QTest::newRow("line across pen INT_MAX") << line(INT_MIN, 20, INT_MAX, 21, INT_MAX) << -1;
        QTest::newRow("roundRect around w1") << roundRect(INT_MIN, 10, INT_MAX, 30, 100, 100, 1, true) << 10;
        QTest::newRow("roundRect around w6") << roundRect(INT_MIN, 10, INT_MAX, 30, 100, 100, 6, true) << 10;
        QTest::newRow("roundRect huge corners w2") << roundRect(-5, -5, 60, 50, INT_MAX, INT_MAX, 2, true) << -1;
        QTest::newRow("roundRect pen INT_MAX") << roundRect(10, 10, 20, 20, 4, 4, INT_MAX, false) << -1;
        QTest::newRow("ellipse everywhere w1") << ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1, true) << -1;
        QTest::newRow("ellipse everywhere w4") << ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 4, true) << -1;
        QTest::newRow("ellipse wide w1") << ellipse(-20000000, 5, 20000000, 35, 1, false) << 5;
    }

    void extremeCoordinates()
    {
        QFETCH(Shape, shape);
        QFETCH(int, expectedRow);
        QString breach;
        const QImage own = draw({QStringLiteral("extreme"), 50, 40, {shape}}, &breach);
        QVERIFY2(breach.isEmpty(), qPrintable(breach));
        if (expectedRow >= 0)
            for (int x = 0; x < own.width(); ++x)
                QCOMPARE(own.pixel(x, expectedRow), penColour);
    }
};

QTEST_GUILESS_MAIN(TestRaster)
#include "test_raster.moc"
