// SPDX-License-Identifier: GPL-3.0-or-later
// The page's own rasteriser against Qt's painter, set up as the desktop canvas sets it up: each
// shape is drawn both ways onto the same background and the pictures are compared. A differing
// pixel must lie along the shape's edges (within one pixel of a pixel whose colour differs from a
// 4-neighbour's in Qt's picture); beyond that, the listed shapes, the board's own among them, must
// come out identical, and random shapes are held to the edge rule.

#include "platform/raster.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

namespace {

enum Shape { Line, RoundRect, Ellipse };

constexpr QRgb background = 0xFF3A7F5C;
constexpr QRgb penColour = 0xFF102030;
constexpr QRgb fillColour = 0xFFF0E0D0;

struct Case {
    Shape shape;
    int width, height; // of the surface
    int a, b, c, d;    // line: from (a, b) to (c, d); shapes: box left, top, right, bottom inclusive
    int cornerW, cornerH;
    int pen;
    bool fill;
};

QString describe(const Case &k)
{
    static const char *const names[] = {"line", "roundRect", "ellipse"};
    return QStringLiteral("%1 (%2,%3,%4,%5) corner %6x%7 pen %8%9 on %10x%11")
        .arg(QLatin1String(names[k.shape]))
        .arg(k.a)
        .arg(k.b)
        .arg(k.c)
        .arg(k.d)
        .arg(k.cornerW)
        .arg(k.cornerH)
        .arg(k.pen)
        .arg(k.fill ? QStringLiteral(" filled") : QString())
        .arg(k.width)
        .arg(k.height);
}

// The shape as the desktop canvas draws it.
QImage drawnByQt(const Case &k)
{
    QImage image(k.width, k.height, QImage::Format_RGB32);
    image.fill(background);
    const QRect box(QPoint(k.a, k.b), QPoint(k.c, k.d));
    if (k.shape != Line && (box.width() < 1 || box.height() < 1))
        return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (k.pen >= 1) {
        QPen pen{QColor(penColour)};
        pen.setWidth(k.pen);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
    } else {
        p.setPen(Qt::NoPen);
    }
    p.setBrush(k.fill ? QBrush(QColor(fillColour)) : QBrush(Qt::NoBrush));
    switch (k.shape) {
    case Line:
        if (k.pen >= 1)
            p.drawLine(QPoint(k.a, k.b), QPoint(k.c, k.d));
        break;
    case RoundRect:
        p.drawRoundedRect(QRectF(box.left(), box.top(), box.width() - 1, box.height() - 1), k.cornerW / 2.0,
                          k.cornerH / 2.0);
        break;
    case Ellipse:
        p.drawEllipse(QRect(box.left(), box.top(), box.width() - 1, box.height() - 1));
        break;
    }
    return image;
}

// The same through the rasteriser, on a buffer whose rows are longer than the surface: the
// spare pixels must stay untouched.
QImage drawnByRaster(const Case &k, bool *paddingKept)
{
    constexpr int padding = 3;
    const int stride = k.width + padding;
    constexpr std::uint32_t guard = 0xFFABCDEF;
    std::vector<std::uint32_t> buffer(std::size_t(stride) * k.height, guard);
    for (int y = 0; y < k.height; ++y)
        std::fill_n(buffer.begin() + std::ptrdiff_t(y) * stride, k.width, background);
    raster::Surface surface{buffer.data(), k.width, k.height, stride};
    switch (k.shape) {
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
    *paddingKept = true;
    QImage image(k.width, k.height, QImage::Format_RGB32);
    for (int y = 0; y < k.height; ++y) {
        const std::uint32_t *row = buffer.data() + std::ptrdiff_t(y) * stride;
        std::copy_n(row, k.width, reinterpret_cast<std::uint32_t *>(image.scanLine(y)));
        for (int x = k.width; x < stride; ++x)
            *paddingKept = *paddingKept && row[x] == guard;
    }
    return image;
}

// A pixel of Qt's picture that differs from one of its 4-neighbours.
bool onEdge(const QImage &img, int x, int y)
{
    const QRgb c = img.pixel(x, y);
    const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
    for (int i = 0; i < 4; ++i) {
        const int nx = x + dx[i], ny = y + dy[i];
        if (nx >= 0 && ny >= 0 && nx < img.width() && ny < img.height() && img.pixel(nx, ny) != c)
            return true;
    }
    return false;
}

struct Comparison {
    int differing = 0;
    QString offEdge; // the first differing pixel away from every edge, if any
};

Comparison compare(const QImage &qt, const QImage &own)
{
    Comparison result;
    for (int y = 0; y < qt.height(); ++y) {
        const auto *q = reinterpret_cast<const QRgb *>(qt.constScanLine(y));
        const auto *o = reinterpret_cast<const QRgb *>(own.constScanLine(y));
        for (int x = 0; x < qt.width(); ++x) {
            if (q[x] == o[x])
                continue;
            ++result.differing;
            bool nearEdge = false;
            for (int ny = std::max(0, y - 1); ny <= std::min(qt.height() - 1, y + 1) && !nearEdge; ++ny)
                for (int nx = std::max(0, x - 1); nx <= std::min(qt.width() - 1, x + 1) && !nearEdge; ++nx)
                    nearEdge = onEdge(qt, nx, ny);
            if (!nearEdge && result.offEdge.isEmpty())
                result.offEdge = QStringLiteral("(%1, %2): Qt %3, own %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(q[x], 8, 16, QLatin1Char('0'))
                                     .arg(o[x], 8, 16, QLatin1Char('0'));
        }
    }
    return result;
}

std::uint64_t randomSeed()
{
    bool ok = false;
    const std::uint64_t fromEnv = qEnvironmentVariable("RANVEL_RASTER_SEED").toULongLong(&ok);
    return ok ? fromEnv : std::random_device{}();
}

} // namespace

Q_DECLARE_METATYPE(Case)

class TestRaster : public QObject {
    Q_OBJECT

private slots:
    void matchesQt_data()
    {
        QTest::addColumn<Case>("shape");
        const auto row = [](const QString &name, Case k) { QTest::newRow(qPrintable(name)) << k; };

        // The board at its start size (1008 x 630) and at double size.
        row("frame", {RoundRect, 1008, 630, 50, 20, 957, 609, 20, 20, 6, false});
        row("frame x2", {RoundRect, 2016, 1260, 100, 40, 1915, 1219, 40, 40, 12, false});
        row("centre line", {Line, 1008, 630, 504, 50, 504, 580, 0, 0, 2, false});
        row("centre line x2", {Line, 2016, 1260, 1008, 100, 1008, 1160, 0, 0, 4, false});
        for (int i = 0; i <= 3; ++i) {
            const int y = (2 * i + 1) * 73 + 20;
            row(QStringLiteral("line %1").arg(i), {Line, 1008, 630, 70, y, 938, y, 0, 0, 2, false});
            row(QStringLiteral("line %1 x2").arg(i),
                {Line, 2016, 1260, 140, 2 * y, 1876, 2 * y, 0, 0, 4, false});
        }
        row("cross left down", {Line, 1008, 630, 257, 73, 297, 113, 0, 0, 2, false});
        row("cross left up", {Line, 1008, 630, 257, 113, 297, 73, 0, 0, 2, false});
        row("cross right down", {Line, 1008, 630, 711, 73, 751, 113, 0, 0, 2, false});
        row("cross right up", {Line, 1008, 630, 711, 113, 751, 73, 0, 0, 2, false});
        row("cross down x2", {Line, 2016, 1260, 514, 146, 594, 226, 0, 0, 4, false});
        row("cross up x2", {Line, 2016, 1260, 514, 226, 594, 146, 0, 0, 4, false});
        row("counter", {Ellipse, 200, 200, 70, 70, 129, 128, 0, 0, 1, true});
        row("counter x2", {Ellipse, 300, 300, 90, 90, 209, 207, 0, 0, 2, true});
        row("counter x1.25", {Ellipse, 200, 200, 60, 60, 134, 133, 0, 0, 1, true});

        // Lines in every direction and width.
        const int directions[][2] = {{37, 0}, {0, 29}, {-23, 0}, {0, -31}, {25, 25}, {-25, 25}, {30, 11},
                                     {-9, 27}, {17, -40}, {-33, -7}, {1, 1},   {2, -1}};
        for (int width : {1, 2, 3, 4, 5, 6, 8, 12}) {
            int n = 0;
            for (const auto &dir : directions)
                row(QStringLiteral("line w%1 d%2").arg(width).arg(n++),
                    {Line, 120, 100, 50, 45, 50 + dir[0], 45 + dir[1], 0, 0, width, false});
        }
        row("point w1", {Line, 20, 20, 7, 7, 7, 7, 0, 0, 1, false});
        row("point w3", {Line, 20, 20, 7, 7, 7, 7, 0, 0, 3, false});
        row("line w0", {Line, 40, 40, 5, 5, 30, 20, 0, 0, 0, false});

        // Lines cut by every edge of the surface, and lines far outside.
        for (int width : {1, 2, 5, 12}) {
            const auto name = [width](const char *what) { return QStringLiteral("%1 w%2").arg(QLatin1String(what)).arg(width); };
            row(name("clip left"), {Line, 80, 60, -30, 10, 40, 50, 0, 0, width, false});
            row(name("clip right"), {Line, 80, 60, 40, 5, 130, 33, 0, 0, width, false});
            row(name("clip top"), {Line, 80, 60, 10, -40, 60, 30, 0, 0, width, false});
            row(name("clip bottom"), {Line, 80, 60, 70, 20, 20, 95, 0, 0, width, false});
            row(name("clip both"), {Line, 80, 60, -50, -30, 150, 110, 0, 0, width, false});
            row(name("along top edge"), {Line, 80, 60, -10, 0, 90, 0, 0, 0, width, false});
            row(name("along right edge"), {Line, 80, 60, 79, -5, 79, 70, 0, 0, width, false});
            row(name("far"), {Line, 80, 60, -100000, -99990, 100000, 100020, 0, 0, width, false});
            row(name("outside"), {Line, 80, 60, -50, -20, -10, 70, 0, 0, width, false});
        }

        // Round rectangles and ellipses: pens 1 .. 12, filled or not, odd boxes and corners.
        struct Box {
            int l, t, r, b, cw, ch;
        };
        const Box boxes[] = {{10, 12, 90, 70, 20, 20}, {15, 9, 84, 61, 17, 9}, {20, 20, 51, 80, 40, 70},
                             {8, 8, 103, 40, 200, 200}, {30, 30, 45, 38, 6, 3}, {12, 14, 95, 76, 0, 0},
                             {12, 14, 95, 76, 10, 0}};
        int n = 0;
        for (const Box &box : boxes) {
            for (int pen : {1, 2, 3, 4, 6, 9, 12}) {
                for (bool fill : {false, true}) {
                    row(QStringLiteral("roundRect b%1 w%2%3").arg(n).arg(pen).arg(fill ? " fill" : ""),
                        {RoundRect, 120, 100, box.l, box.t, box.r, box.b, box.cw, box.ch, pen, fill});
                    row(QStringLiteral("ellipse b%1 w%2%3").arg(n).arg(pen).arg(fill ? " fill" : ""),
                        {Ellipse, 120, 100, box.l, box.t, box.r, box.b, 0, 0, pen, fill});
                }
            }
            ++n;
        }
        // Slender shapes whose offset curves need many pieces.
        row("slender ellipse w12", {Ellipse, 1100, 100, 10, 50, 1010, 52, 0, 0, 12, false});
        row("slender ellipse w12 fill", {Ellipse, 1100, 100, 10, 50, 1010, 52, 0, 0, 12, true});
        row("slender roundRect w12", {RoundRect, 1100, 100, 10, 50, 1010, 53, 300, 3, 12, true});
        row("long slender ellipse w12", {Ellipse, 300, 100, -100000, 50, 100000, 51, 0, 0, 12, false});
        row("tall slender ellipse w9", {Ellipse, 300, 300, 10, 10, 12, 290, 0, 0, 9, true});
        row("roundRect fill only", {RoundRect, 120, 100, 10, 12, 90, 70, 20, 20, 0, true});
        row("ellipse fill only", {Ellipse, 120, 100, 10, 12, 90, 70, 0, 0, 0, true});

        // Tiny boxes.
        for (int pen : {1, 2, 3, 6}) {
            for (bool fill : {false, true}) {
                const QString suffix = QStringLiteral(" w%1%2").arg(pen).arg(fill ? " fill" : "");
                row("roundRect 1x1" + suffix, {RoundRect, 20, 20, 8, 8, 8, 8, 20, 20, pen, fill});
                row("roundRect 2x3" + suffix, {RoundRect, 20, 20, 8, 8, 9, 10, 20, 20, pen, fill});
                row("roundRect 1x4" + suffix, {RoundRect, 20, 20, 8, 8, 8, 11, 4, 4, pen, fill});
                row("ellipse 1x1" + suffix, {Ellipse, 20, 20, 8, 8, 8, 8, 0, 0, pen, fill});
                row("ellipse 2x3" + suffix, {Ellipse, 20, 20, 8, 8, 9, 10, 0, 0, pen, fill});
                row("ellipse 1x4" + suffix, {Ellipse, 20, 20, 8, 8, 8, 11, 0, 0, pen, fill});
                row("ellipse 5x1" + suffix, {Ellipse, 20, 20, 6, 8, 10, 8, 0, 0, pen, fill});
            }
        }
        // Boxes smaller than a pixel draw nothing.
        row("roundRect empty", {RoundRect, 20, 20, 9, 9, 8, 15, 4, 4, 2, true});
        row("ellipse empty", {Ellipse, 20, 20, 9, 9, 15, 8, 0, 0, 1, true});

        // Shapes cut by every edge of the surface, and far outside.
        for (int pen : {1, 2, 6, 12}) {
            for (bool fill : {false, true}) {
                const QString suffix = QStringLiteral(" w%1%2").arg(pen).arg(fill ? " fill" : "");
                const Box clipped[] = {{-30, 10, 40, 50, 20, 20},   {50, -25, 110, 40, 30, 16},
                                       {60, 30, 130, 75, 24, 24},   {5, 35, 70, 95, 12, 40},
                                       {-20, -20, 100, 80, 40, 40}, {-300000, -200000, 300000, 200000, 40, 40},
                                       {-90, -60, -10, -5, 20, 20}};
                int m = 0;
                for (const Box &box : clipped) {
                    row(QStringLiteral("roundRect clip%1").arg(m) + suffix,
                        {RoundRect, 80, 60, box.l, box.t, box.r, box.b, box.cw, box.ch, pen, fill});
                    row(QStringLiteral("ellipse clip%1").arg(m) + suffix,
                        {Ellipse, 80, 60, box.l, box.t, box.r, box.b, 0, 0, pen, fill});
                    ++m;
                }
            }
        }
    }

    void matchesQt()
    {
        QFETCH(Case, shape);
        const QImage qt = drawnByQt(shape);
        bool paddingKept = false;
        const QImage own = drawnByRaster(shape, &paddingKept);
        QVERIFY2(paddingKept, "wrote past the surface's right edge");
        const Comparison c = compare(qt, own);
        qInfo("%s: %d pixels differ", qPrintable(describe(shape)), c.differing);
        QVERIFY2(c.offEdge.isEmpty(), qPrintable(QStringLiteral("differs away from the edges at ") + c.offEdge));
        QCOMPARE(c.differing, 0);
    }

    // Random shapes of every kind, size and width, many of them cut by the surface's edges.
    void randomShapesMatchQt()
    {
        const std::uint64_t seed = randomSeed();
        qInfo("raster seed %llu (replay with RANVEL_RASTER_SEED=%llu)", static_cast<unsigned long long>(seed),
              static_cast<unsigned long long>(seed));
        std::mt19937_64 rng(seed);
        const auto uniform = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        long total = 0;
        for (int i = 0; i < 300; ++i) {
            Case k{};
            k.shape = static_cast<Shape>(uniform(0, 2));
            k.width = uniform(20, 90);
            k.height = uniform(20, 90);
            k.a = uniform(-30, k.width + 30);
            k.b = uniform(-30, k.height + 30);
            k.c = k.shape == Line ? uniform(-30, k.width + 30) : k.a + uniform(0, 80);
            k.d = k.shape == Line ? uniform(-30, k.height + 30) : k.b + uniform(0, 80);
            k.cornerW = uniform(0, 60);
            k.cornerH = uniform(0, 60);
            k.pen = uniform(1, 12);
            k.fill = uniform(0, 1) == 1;
            const QImage qt = drawnByQt(k);
            bool paddingKept = false;
            const QImage own = drawnByRaster(k, &paddingKept);
            const Comparison c = compare(qt, own);
            total += c.differing;
            if (c.differing)
                qInfo("%s: %d pixels differ", qPrintable(describe(k)), c.differing);
            QVERIFY2(paddingKept, qPrintable(QStringLiteral("seed %1, %2: wrote past the right edge").arg(seed).arg(describe(k))));
            QVERIFY2(c.offEdge.isEmpty(), qPrintable(QStringLiteral("seed %1, %2: differs away from the edges at %3")
                                                         .arg(seed)
                                                         .arg(describe(k), c.offEdge)));
        }
        qInfo("%ld pixels differ in all", total);
    }

    // Coordinates at the ends of the integer range draw what lies on the surface and nothing
    // past it.
    void extremeCoordinates_data()
    {
        QTest::addColumn<Case>("shape");
        QTest::addColumn<int>("expectedRow"); // a row fully covered by the pen, or -1 for none

        QTest::newRow("line across w1") << Case{Line, 50, 40, INT_MIN, 20, INT_MAX, 20, 0, 0, 1, false} << 20;
        QTest::newRow("line across w2") << Case{Line, 50, 40, INT_MIN, 20, INT_MAX, 20, 0, 0, 2, false} << 19;
        QTest::newRow("line down w3") << Case{Line, 50, 40, 10, INT_MIN, 10, INT_MAX, 0, 0, 3, false} << -1;
        QTest::newRow("line diagonal w5") << Case{Line, 50, 40, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 5, false} << -1;
        QTest::newRow("line away w1") << Case{Line, 50, 40, INT_MIN, INT_MIN, INT_MIN + 5, INT_MAX, 0, 0, 1, false} << -1;
        QTest::newRow("roundRect around w1")
            << Case{RoundRect, 50, 40, INT_MIN, 10, INT_MAX, 30, 100, 100, 1, true} << 10;
        QTest::newRow("roundRect around w6")
            << Case{RoundRect, 50, 40, INT_MIN, 10, INT_MAX, 30, 100, 100, 6, true} << 10;
        QTest::newRow("roundRect huge corners w2")
            << Case{RoundRect, 50, 40, -5, -5, 60, 50, INT_MAX, INT_MAX, 2, true} << -1;
        QTest::newRow("ellipse everywhere w1") << Case{Ellipse, 50, 40, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 1, true}
                                               << -1;
        QTest::newRow("ellipse everywhere w4") << Case{Ellipse, 50, 40, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 4, true}
                                               << -1;
        QTest::newRow("ellipse wide w1") << Case{Ellipse, 50, 40, -20000000, 5, 20000000, 35, 0, 0, 1, false} << 5;
    }

    void extremeCoordinates()
    {
        QFETCH(Case, shape);
        QFETCH(int, expectedRow);
        bool paddingKept = false;
        const QImage own = drawnByRaster(shape, &paddingKept);
        QVERIFY(paddingKept);
        if (expectedRow >= 0)
            for (int x = 0; x < own.width(); ++x)
                QCOMPARE(own.pixel(x, expectedRow), penColour);
    }
};

QTEST_GUILESS_MAIN(TestRaster)
#include "test_raster.moc"
