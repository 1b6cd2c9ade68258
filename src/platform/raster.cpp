// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

// Every shape goes through the steps of Qt's raster painter with antialiasing off, with the same
// arithmetic, so that the pictures are the same pixel for pixel:
//  - a pen of width 1 walks the outline pixel by pixel (a fixed-point line walk along the major
//    axis, curves cut into straight pieces first);
//  - a wider straight line is a parallelogram whose pixels are those with their centre inside;
//  - a wider outline is widened into its two offset sides (offset curves approximated by
//    curves, mitred corners), and that outline is filled like any area;
//  - an area is cut into straight edges and filled by pixel centres, scan line by scan line;
//  - an ellipse outlined 1 pixel wide is drawn by the integer midpoint algorithm.

namespace raster {

namespace {

using i64 = long long;

// The circle approximation factor for a quarter ellipse as one cubic curve.
constexpr double kappa = 0.5522847498;

// Beyond this distance a shape's coordinates would overflow the fixed-point arithmetic, and
// its outline is cut down to the surface first.
constexpr double coordinateLimit = 1 << 22;

struct Pt {
    double x, y;
};

Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
Pt operator*(double k, Pt a) { return {k * a.x, k * a.y}; }

// Relative comparisons of doubles, as the painter makes them.
bool fuzzyEqual(double a, double b)
{
    return std::fabs(a - b) * 1000000000000. <= std::min(std::fabs(a), std::fabs(b));
}

bool fuzzyZero(double d)
{
    return std::fabs(d) <= 0.000000000001;
}

bool samePoint(Pt a, Pt b)
{
    const auto same = [](double p, double q) { return (p == 0 || q == 0) ? fuzzyZero(p - q) : fuzzyEqual(p, q); };
    return same(a.x, b.x) && same(a.y, b.y);
}

// ---------------------------------------------------------------------------------------------
// Pixels

std::uint32_t opaque(std::uint32_t colour)
{
    return 0xFF000000u | (colour & 0xFFFFFFu);
}

void plot(Surface &s, i64 x, i64 y, std::uint32_t colour)
{
    if (x >= 0 && x < s.width && y >= 0 && y < s.height)
        s.pixels[y * s.stride + x] = colour;
}

// Pixels x0 .. x1 - 1 of row y.
void span(Surface &s, i64 x0, i64 x1, i64 y, std::uint32_t colour)
{
    if (y < 0 || y >= s.height)
        return;
    x0 = std::max<i64>(x0, 0);
    x1 = std::min<i64>(x1, s.width);
    if (x0 < x1)
        std::fill(s.pixels + y * s.stride + x0, s.pixels + y * s.stride + x1, colour);
}

// Cuts the line a-b to the rectangle [xmin, xmax] x [ymin, ymax], first in x, then in y, moving
// each end that lies outside along the line onto the rectangle's side. Returns true when nothing
// is left; *endCut tells whether b was moved.
bool cutLine(Pt &a, Pt &b, double xmin, double xmax, double ymin, double ymax, bool *endCut)
{
    *endCut = false;
    if (a.x < xmin) {
        if (b.x <= xmin)
            return true;
        a.y += (b.y - a.y) / (b.x - a.x) * (xmin - a.x);
        a.x = xmin;
    } else if (a.x > xmax) {
        if (b.x >= xmax)
            return true;
        a.y += (b.y - a.y) / (b.x - a.x) * (xmax - a.x);
        a.x = xmax;
    }
    if (b.x < xmin) {
        *endCut = true;
        b.y += (b.y - a.y) / (b.x - a.x) * (xmin - b.x);
        b.x = xmin;
    } else if (b.x > xmax) {
        *endCut = true;
        b.y += (b.y - a.y) / (b.x - a.x) * (xmax - b.x);
        b.x = xmax;
    }
    if (a.y < ymin) {
        if (b.y <= ymin)
            return true;
        a.x += (b.x - a.x) / (b.y - a.y) * (ymin - a.y);
        a.y = ymin;
    } else if (a.y > ymax) {
        if (b.y >= ymax)
            return true;
        a.x += (b.x - a.x) / (b.y - a.y) * (ymax - a.y);
        a.y = ymax;
    }
    if (b.y < ymin) {
        *endCut = true;
        b.x += (b.x - a.x) / (b.y - a.y) * (ymin - b.y);
        b.y = ymin;
    } else if (b.y > ymax) {
        *endCut = true;
        b.x += (b.x - a.x) / (b.y - a.y) * (ymax - b.y);
        b.y = ymax;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Lines as the painter computes with them

struct Line {
    Pt p1, p2;
    double dx() const { return p2.x - p1.x; }
    double dy() const { return p2.y - p1.y; }
    double length() const { return std::hypot(dx(), dy()); }
    bool isNull() const { return fuzzyEqual(p1.x, p2.x) && fuzzyEqual(p1.y, p2.y); }
    Line translated(Pt d) const { return {p1 + d, p2 + d}; }
    // The same direction turned a quarter, with the same length.
    Line normal() const { return {p1, {p1.x + dy(), p1.y - dx()}}; }
    Line unit() const
    {
        const double len = std::hypot(dx(), dy());
        return {p1, {p1.x + dx() / len, p1.y + dy() / len}};
    }
    Line withLength(double len) const
    {
        const double old = length();
        if (!(old > 0))
            return *this;
        return {p1, {p1.x + len * (dx() / old), p1.y + len * (dy() / old)}};
    }
    // Degrees counter-clockwise from the x axis (y pointing down), 0 .. 360.
    double angle() const
    {
        const double theta = std::atan2(-dy(), dx()) * (180 / std::numbers::pi);
        const double normalized = theta < 0 ? theta + 360 : theta;
        return fuzzyEqual(normalized, 360) ? 0 : normalized;
    }
    double angleTo(const Line &l) const
    {
        if (isNull() || l.isNull())
            return 0;
        const double delta = l.angle() - angle();
        const double normalized = delta < 0 ? delta + 360 : delta;
        return fuzzyEqual(delta, 360) ? 0 : normalized;
    }
};

enum class Crossing { None, Bounded, Unbounded };

// Where the infinite lines through a and b cross, and whether that lies on both segments.
Crossing intersect(const Line &a, const Line &b, Pt *at)
{
    const Pt da = a.p2 - a.p1;
    const Pt db = b.p1 - b.p2;
    const Pt c = a.p1 - b.p1;
    const double denominator = da.y * db.x - da.x * db.y;
    if (denominator == 0 || !std::isfinite(denominator))
        return Crossing::None;
    const double reciprocal = 1 / denominator;
    const double na = (db.y * c.x - db.x * c.y) * reciprocal;
    *at = a.p1 + na * da;
    if (na < 0 || na > 1)
        return Crossing::Unbounded;
    const double nb = (da.x * c.y - da.y * c.x) * reciprocal;
    if (nb < 0 || nb > 1)
        return Crossing::Unbounded;
    return Crossing::Bounded;
}

// ---------------------------------------------------------------------------------------------
// Cubic curves

struct Bezier {
    double x1, y1, x2, y2, x3, y3, x4, y4;

    static Bezier of(Pt a, Pt b, Pt c, Pt d) { return {a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y}; }
    Pt pt1() const { return {x1, y1}; }
    Pt pt2() const { return {x2, y2}; }
    Pt pt3() const { return {x3, y3}; }
    Pt pt4() const { return {x4, y4}; }

    Pt pointAt(double t) const
    {
        const double m = 1. - t;
        const auto at = [m, t](double p1, double p2, double p3, double p4) {
            double a = p1 * m + p2 * t;
            double b = p2 * m + p3 * t;
            const double c = p3 * m + p4 * t;
            a = a * m + b * t;
            b = b * m + c * t;
            return a * m + b * t;
        };
        return {at(x1, x2, x3, x4), at(y1, y2, y3, y4)};
    }

    // The curve's direction at t turned a quarter, not normalised.
    Pt normalAt(double t) const
    {
        const double m = 1. - t;
        const double a = m * m, b = t * m, c = t * t;
        return {(y2 - y1) * a + (y3 - y2) * b + (y4 - y3) * c, -(x2 - x1) * a - (x3 - x2) * b - (x4 - x3) * c};
    }

    // The two halves at t = 1/2.
    std::pair<Bezier, Bezier> split() const
    {
        Bezier first, second;
        double c = (x2 + x3) * .5;
        first.x2 = (x1 + x2) * .5;
        second.x3 = (x3 + x4) * .5;
        first.x1 = x1;
        second.x4 = x4;
        first.x3 = (first.x2 + c) * .5;
        second.x2 = (second.x3 + c) * .5;
        first.x4 = second.x1 = (first.x3 + second.x2) * .5;

        c = (y2 + y3) / 2;
        first.y2 = (y1 + y2) * .5;
        second.y3 = (y3 + y4) * .5;
        first.y1 = y1;
        second.y4 = y4;
        first.y3 = (first.y2 + c) * .5;
        second.y2 = (second.y3 + c) * .5;
        first.y4 = second.y1 = (first.y3 + second.y2) * .5;
        return {first, second};
    }

    // The direction the curve leaves its start in. (Of the quarter curves drawn here, one whose
    // first control point lies on its start has its second one elsewhere, unless it is a point.)
    Line startTangent() const
    {
        const Line tangent{pt1(), pt2()};
        return tangent.isNull() ? Line{pt1(), pt3()} : tangent;
    }

    // Appends the end points of straight pieces that stay within the threshold of the curve:
    // a piece is split in halves while its control points lie too far off its chord, at most
    // nine times.
    void flattenInto(std::vector<Pt> &points, double threshold) const
    {
        Bezier stack[10];
        int levels[10];
        stack[0] = *this;
        levels[0] = 9;
        int top = 0;
        while (top >= 0) {
            const Bezier &b = stack[top];
            const double dy = b.y4 - b.y1, dx = b.x4 - b.x1;
            double l = std::fabs(dx) + std::fabs(dy);
            double d;
            if (l > 1.) {
                d = std::fabs(dx * (b.y1 - b.y2) - dy * (b.x1 - b.x2)) + std::fabs(dx * (b.y1 - b.y3) - dy * (b.x1 - b.x3));
            } else {
                d = std::fabs(b.x1 - b.x2) + std::fabs(b.y1 - b.y2) + std::fabs(b.x1 - b.x3) + std::fabs(b.y1 - b.y3);
                l = 1.;
            }
            if (d < threshold * l || levels[top] == 0) {
                points.push_back(b.pt4());
                --top;
            } else {
                const auto halves = b.split();
                stack[top + 1] = halves.first;
                stack[top] = halves.second;
                levels[top + 1] = --levels[top];
                ++top;
            }
        }
    }
};

// ---------------------------------------------------------------------------------------------
// Paths: a move, then straight pieces and cubic curves; the shapes here are closed.

struct Element {
    enum Kind { Move, LineTo, CurveTo } kind;
    Pt c1, c2; // control points of a curve
    Pt p;      // end point
};

using Path = std::vector<Element>;

// The same path walked backwards.
Path reversed(const Path &path)
{
    Path back;
    back.push_back({Element::Move, {}, {}, path.back().p});
    for (std::size_t i = path.size() - 1; i > 0; --i) {
        const Element &e = path[i];
        const Pt from = path[i - 1].p;
        if (e.kind == Element::CurveTo)
            back.push_back({Element::CurveTo, e.c2, e.c1, from});
        else
            back.push_back({Element::LineTo, {}, {}, from});
    }
    return back;
}

// The outline of the rectangle from (x1, y1) to (x2, y2) with elliptic corners of radii xr, yr,
// clockwise from the top edge's left end.
Path roundedRectPath(double x1, double y1, double x2, double y2, double xr, double yr)
{
    const double k = 1 - kappa;
    return {
        {Element::Move, {}, {}, {x1 + xr, y1}},
        {Element::LineTo, {}, {}, {x2 - xr, y1}},
        {Element::CurveTo, {x2 - k * xr, y1}, {x2, y1 + k * yr}, {x2, y1 + yr}},
        {Element::LineTo, {}, {}, {x2, y2 - yr}},
        {Element::CurveTo, {x2, y2 - k * yr}, {x2 - k * xr, y2}, {x2 - xr, y2}},
        {Element::LineTo, {}, {}, {x1 + xr, y2}},
        {Element::CurveTo, {x1 + k * xr, y2}, {x1, y2 - k * yr}, {x1, y2 - yr}},
        {Element::LineTo, {}, {}, {x1, y1 + yr}},
        {Element::CurveTo, {x1, y1 + k * yr}, {x1 + k * xr, y1}, {x1 + xr, y1}},
    };
}

// The rectangle from (x1, y1) to (x2, y2), clockwise from the top left corner.
Path rectPath(double x1, double y1, double x2, double y2)
{
    return {{Element::Move, {}, {}, {x1, y1}},
            {Element::LineTo, {}, {}, {x2, y1}},
            {Element::LineTo, {}, {}, {x2, y2}},
            {Element::LineTo, {}, {}, {x1, y2}},
            {Element::LineTo, {}, {}, {x1, y1}}};
}

// The ellipse inscribed in the rectangle at (x, y) of w x h, as four quarter curves clockwise
// from its rightmost point.
Path ellipsePath(double x, double y, double w, double h)
{
    const double w2 = w / 2, w2k = w2 * kappa;
    const double h2 = h / 2, h2k = h2 * kappa;
    return {
        {Element::Move, {}, {}, {x + w, y + h2}},
        {Element::CurveTo, {x + w, y + h2 + h2k}, {x + w2 + w2k, y + h}, {x + w2, y + h}},
        {Element::CurveTo, {x + w2 - w2k, y + h}, {x, y + h2 + h2k}, {x, y + h2}},
        {Element::CurveTo, {x, y + h2 - h2k}, {x + w2 - w2k, y}, {x + w2, y}},
        {Element::CurveTo, {x + w2 + w2k, y}, {x + w, y + h2 - h2k}, {x + w, y + h2}},
    };
}

// ---------------------------------------------------------------------------------------------
// Areas: closed polygons filled by pixel centres.

// Polygon contours in pixels, curves cut into straight pieces within a quarter pixel. Each
// contour is closed: the fill joins its last point to its first.
class Outline {
public:
    void moveTo(Pt p) { contours_.push_back({p}); }
    void lineTo(Pt p) { contours_.back().push_back(p); }
    void curveTo(Pt c1, Pt c2, Pt p)
    {
        std::vector<Pt> &c = contours_.back();
        Bezier::of(c.back(), c1, c2, p).flattenInto(c, 0.25);
    }
    void add(const Path &path)
    {
        for (const Element &e : path) {
            if (e.kind == Element::Move)
                moveTo(e.p);
            else if (e.kind == Element::LineTo)
                lineTo(e.p);
            else
                curveTo(e.c1, e.c2, e.p);
        }
    }
    // Fills the area inside by the winding rule: a pixel is inside when the contours wind
    // around its centre.
    void fill(Surface &s, std::uint32_t colour);

private:
    std::vector<std::vector<Pt>> contours_;
};

// Keeps the part of a closed contour inside the rectangle [lo, hi]; within the rectangle every
// point keeps its winding number, so clipping each contour on its own keeps the fill the same.
std::vector<Pt> clipContour(const std::vector<Pt> &contour, double lo, double hi)
{
    std::vector<Pt> points = contour;
    const auto clipAgainst = [&](auto inside, auto crossing) {
        std::vector<Pt> kept;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Pt a = points[i], b = points[(i + 1) % points.size()];
            if (inside(a))
                kept.push_back(a);
            if (inside(a) != inside(b))
                kept.push_back(crossing(a, b));
        }
        points = std::move(kept);
    };
    const auto atX = [](double x) {
        return [x](Pt a, Pt b) { return Pt{x, a.y + (b.y - a.y) * ((x - a.x) / (b.x - a.x))}; };
    };
    const auto atY = [](double y) {
        return [y](Pt a, Pt b) { return Pt{a.x + (b.x - a.x) * ((y - a.y) / (b.y - a.y)), y}; };
    };
    clipAgainst([lo](Pt p) { return p.x >= lo; }, atX(lo));
    clipAgainst([hi](Pt p) { return p.x <= hi; }, atX(hi));
    clipAgainst([lo](Pt p) { return p.y >= lo; }, atY(lo));
    clipAgainst([hi](Pt p) { return p.y <= hi; }, atY(hi));
    if (!points.empty())
        points.push_back(points.front());
    return points;
}

// The scan converter. Points are in 26.6 fixed point; edge positions along a scan line in 16.16.
// A pixel is inside when its centre is: an edge covers the scan lines whose centres lie in
// (top, bottom] of it, and a span on a scan line runs from the first pixel whose centre is right
// of an edge crossing to the last pixel whose centre is left of the next one. Only the scan lines
// from top to bottom are followed; crossings left or right of the surface count for the winding,
// and the spans are cut at its sides.
class ScanConverter {
public:
    ScanConverter(int top, int bottom) : top_(top), bottom_(bottom) {}

    void addEdge(i64 ax, i64 ay, i64 bx, i64 by)
    {
        int winding = 1;
        if (ay > by) {
            std::swap(ax, bx);
            std::swap(ay, by);
            winding = -1;
        }
        const int first = static_cast<int>(std::max<i64>(top_, (ay + 32) >> 6));
        const int last = static_cast<int>(std::min<i64>(bottom_, (by - 32) >> 6));
        if (first > last)
            return;
        const i64 startX = 32768 + (ax << 10);
        if (bx == ax) {
            edges_.push_back({startX, 0, first, last, winding});
            return;
        }
        const i64 slope = static_cast<i64>((bx - ax) / double(by - ay) * 65536.);
        const i64 x = startX + ((slope * ((i64(first) << 16) + 32768 - (ay << 10))) >> 16);
        edges_.push_back({x, slope, first, last, winding});
    }

    void fill(Surface &s, std::uint32_t colour)
    {
        if (edges_.empty())
            return;
        std::sort(edges_.begin(), edges_.end(), [](const Edge &a, const Edge &b) { return a.top < b.top; });
        std::vector<Edge *> active;
        std::size_t next = 0;
        for (int y = edges_.front().top; y <= bottom_; ++y) {
            for (; next < edges_.size() && edges_[next].top == y; ++next)
                active.push_back(&edges_[next]);
            std::sort(active.begin(), active.end(), [](const Edge *a, const Edge *b) { return a->x < b->x; });
            i64 x = 0;
            int sum = 0;
            for (Edge *e : active) {
                const i64 at = e->x >> 16;
                if (sum != 0)
                    span(s, x, at, y, colour);
                x = at;
                sum += e->winding;
                e->x += e->slope;
            }
            active.erase(std::remove_if(active.begin(), active.end(), [y](const Edge *e) { return e->bottom == y; }),
                         active.end());
            if (active.empty() && next == edges_.size())
                break;
        }
    }

private:
    struct Edge {
        i64 x;
        i64 slope;
        int top, bottom;
        int winding;
    };

    int top_, bottom_;
    std::vector<Edge> edges_;
};

void Outline::fill(Surface &s, std::uint32_t colour)
{
    bool huge = false;
    for (const auto &contour : contours_)
        for (Pt p : contour)
            huge = huge || !(std::fabs(p.x) < coordinateLimit && std::fabs(p.y) < coordinateLimit);
    if (huge) {
        const double margin = 64;
        for (auto &contour : contours_)
            contour = clipContour(contour, -margin, std::max(s.width, s.height) + margin);
    }

    // 26.6 fixed point, rounded to the nearest.
    std::vector<std::vector<std::pair<i64, i64>>> fixed;
    std::size_t count = 0;
    i64 minY = 0, maxY = 0;
    for (const auto &contour : contours_) {
        auto &f = fixed.emplace_back();
        for (Pt p : contour) {
            const i64 y = std::llround(p.y * 64);
            f.push_back({std::llround(p.x * 64), y});
            minY = count == 0 ? y : std::min(minY, y);
            maxY = count == 0 ? y : std::max(maxY, y);
            ++count;
        }
    }
    if (count < 3)
        return;
    const i64 top = std::max<i64>(0, (minY + 32) >> 6);
    const i64 bottom = std::min<i64>(s.height - 1, (maxY - 32) >> 6);
    if (top > bottom)
        return;
    ScanConverter converter(static_cast<int>(top), static_cast<int>(bottom));
    for (const auto &f : fixed)
        for (std::size_t i = 0; i < f.size(); ++i) {
            const auto &to = f[(i + 1) % f.size()];
            converter.addEdge(f[i].first, f[i].second, to.first, to.second);
        }
    converter.fill(s, colour);
}

// ---------------------------------------------------------------------------------------------
// Pens of width 1: the outline walked pixel by pixel.
//
// Points are truncated to 26.6 fixed point. A piece runs along its major axis; it covers the
// rows (or columns) whose centre lies in [start, end), one pixel each, at the minor coordinate
// of the piece there rounded down in 16.16: so a line covers its start point but not its end
// point. Between consecutive pieces of a path the walk drops a pixel drawn twice and adds one
// where the pieces would leave a gap.

class ThinPen {
public:
    ThinPen(Surface &s, std::uint32_t colour) : s_(s), colour_(colour) {}

    // One straight piece.
    void piece(Pt a, Pt b);
    void curve(Pt a, Pt c1, Pt c2, Pt b, int level = 6);
    void path(const Path &path);

private:
    enum Direction { None = 0, Down = 1, Up = 2, Rightward = 4, Leftward = 8, Vertical = 3, Horizontal = 12 };
    struct Pixel {
        i64 x, y;
        bool operator==(const Pixel &) const = default;
    };
    // A piece in fixed point along its axes: m along the major axis, n along the minor one.
    struct Walk {
        bool steep;
        bool reversed;
        int direction;
        i64 m, mEnd; // first and one-past-last major coordinate
        i64 n, step; // minor coordinate at m (16.16) and its change per pixel
        Pixel at(i64 major, i64 minor) const { return steep ? Pixel{minor, major} : Pixel{major, minor}; }
    };

    bool clip(Pt &a, Pt &b);
    // Sets up the walk of a piece, or returns false when it passes no pixel centre.
    bool walk(Pt a, Pt b, bool withCaps, Walk &w);
    void lastPixelOf(Pt a, Pt b);

    Surface &s_;
    std::uint32_t colour_;
    Pixel last_{-1, -1}; // the previous piece's last pixel; x < 0 for none

    int lastDirection_ = None;
    bool lastAxisAligned_ = false;
};

// Pieces are first cut to the surface grown by a pixel on each side (the walk then starts from
// the cut point, as the desktop's does).
bool ThinPen::clip(Pt &a, Pt &b)
{
    bool endCut = false;
    const bool outside = cutLine(a, b, -1, s_.width + 1, -1, s_.height + 1, &endCut);
    if (outside || endCut)
        last_.x = -1;
    return outside;
}

bool ThinPen::walk(Pt a, Pt b, bool withCaps, Walk &w)
{
    const auto fixed = [](double v) { return static_cast<i64>(v * 64.); };
    i64 x1 = fixed(a.x), y1 = fixed(a.y), x2 = fixed(b.x), y2 = fixed(b.y);
    w.steep = std::llabs(x2 - x1) < std::llabs(y2 - y1);
    i64 m1 = w.steep ? y1 : x1, n1 = w.steep ? x1 : y1;
    i64 m2 = w.steep ? y2 : x2, n2 = w.steep ? x2 : y2;
    if (m1 == m2)
        return false;
    w.reversed = m1 > m2;
    w.direction = w.steep ? (w.reversed ? Up : Down) : (w.reversed ? Leftward : Rightward);
    if (w.reversed) {
        std::swap(m1, m2);
        std::swap(n1, n2);
    }
    w.step = (n2 - n1) * 65536 / (m2 - m1);
    w.n = n1 << 10;
    // A piece that turns straight back on the previous one gets half a pixel more at the turn.
    if (withCaps && (lastDirection_ ^ (w.steep ? Vertical : Horizontal)) == w.direction) {
        if (w.reversed) {
            m2 += 32;
        } else {
            m1 -= 32;
            w.n -= w.step >> 1;
        }
    }
    w.m = (m1 + 32) >> 6;
    w.mEnd = (m2 + 32) >> 6;
    if (w.m == w.mEnd)
        return false;
    w.n += (((w.m << 6) + (w.step > 0 ? 32 : 0) - m1) * w.step) >> 6;
    return true;
}

void ThinPen::piece(Pt a, Pt b)
{
    Walk w;
    if (clip(a, b) || !walk(a, b, true, w))
        return;

    Pixel first = w.at(w.m, w.n >> 16);
    Pixel end = w.at(w.mEnd - 1, (w.n + (w.mEnd - w.m - 1) * w.step) >> 16);
    if (w.reversed)
        std::swap(first, end);
    const bool axisAligned = std::llabs(w.step) < (1 << 14);
    if (last_.x >= 0) {
        if (first == last_) {
            // Drawn already as the end of the previous piece.
            if (w.reversed) {
                --w.mEnd;
            } else {
                ++w.m;
                w.n += w.step;
            }
        } else if (lastDirection_ != w.direction
                   && ((axisAligned && lastAxisAligned_ && last_.x != first.x && last_.y != first.y)
                       || std::llabs(last_.x - first.x) > 1 || std::llabs(last_.y - first.y) > 1)) {
            // A gap at a change of direction: one pixel more.
            if (w.reversed) {
                ++w.mEnd;
            } else {
                --w.m;
                w.n -= w.step;
            }
        }
    }
    lastDirection_ = w.direction;
    lastAxisAligned_ = axisAligned;

    // At least one pixel; only those on the surface's rows (or columns) are visited.
    const i64 count = std::max<i64>(w.mEnd - w.m, 1);
    const i64 majorSize = w.steep ? s_.height : s_.width;
    const i64 from = std::max<i64>(0, -w.m), to = std::min(count, majorSize - w.m);
    for (i64 k = from; k < to; ++k) {
        const Pixel p = w.at(w.m + k, (w.n + k * w.step) >> 16);
        plot(s_, p.x, p.y, colour_);
    }
    last_ = end;
}

// The last pixel and direction of a closed path's final piece, so that its first piece joins
// up with it.
void ThinPen::lastPixelOf(Pt a, Pt b)
{
    last_ = {-1, -1};
    if (clip(a, b))
        return;
    Walk w;
    if (!walk(a, b, false, w))
        return;
    last_ = w.reversed ? w.at(w.m, w.n >> 16) : w.at(w.mEnd - 1, (w.n + (w.mEnd - w.m - 1) * w.step) >> 16);
    lastDirection_ = w.direction;
    lastAxisAligned_ = std::llabs(w.step) < (1 << 14);
}

// A curve is halved, at most six times, while a control point lies off the chord by about a
// quarter pixel or more (its distance times the chord's length against a quarter of the chord's
// Manhattan length); the halves are drawn as straight pieces.
void ThinPen::curve(Pt a, Pt c1, Pt c2, Pt b, int level)
{
    if (level > 0) {
        const double dx = a.x - b.x, dy = a.y - b.y;
        const double len = .25 * (std::fabs(dx) + std::fabs(dy));
        if (std::fabs(dx * (b.y - c1.y) - dy * (b.x - c1.x)) >= len
            || std::fabs(dx * (b.y - c2.y) - dy * (b.x - c2.x)) >= len) {
            const auto halves = Bezier::of(a, c1, c2, b).split();
            const Bezier &f = halves.first, &g = halves.second;
            curve(f.pt1(), f.pt2(), f.pt3(), f.pt4(), level - 1);
            curve(g.pt1(), g.pt2(), g.pt3(), g.pt4(), level - 1);
            return;
        }
    }
    piece(a, b);
}

void ThinPen::path(const Path &path)
{
    last_ = {-1, -1};
    const Element &end = path.back();
    if (path.front().p.x == end.p.x && path.front().p.y == end.p.y)
        lastPixelOf(end.kind == Element::CurveTo ? end.c2 : path[path.size() - 2].p, end.p);
    Pt at = path.front().p;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Element &e = path[i];
        if (e.kind == Element::CurveTo)
            curve(at, e.c1, e.c2, e.p);
        else
            piece(at, e.p);
        at = e.p;
    }
}

// ---------------------------------------------------------------------------------------------
// Wider straight lines: the parallelogram around the line, pixels by their centres.

// The line from a to b with a width of relWidth times its length, clipped to the surface.
void wideLine(Surface &s, Pt a, Pt b, double relWidth, std::uint32_t colour)
{
    if ((a.x == b.x && a.y == b.y) || !(relWidth > 0.0))
        return;
    const double clipRight = s.width, clipBottom = s.height; // the surface, right and bottom open
    Pt pa = a, pb = b;

    // Cut the line to the surface grown by the line's half width.
    const Pt offs{std::fabs(b.y - a.y) * relWidth * 0.5, std::fabs(b.x - a.x) * relWidth * 0.5};
    bool endCut = false;
    if (cutLine(pa, pb, -offs.x, -offs.x + ((clipRight + offs.x) + offs.x), -offs.y,
                -offs.y + ((clipBottom + offs.y) + offs.y), &endCut))
        return;
    // Keep the absolute width of the shortened line.
    {
        const Pt d0 = a - b, d = pa - pb;
        const double w = d.x * d.x + d.y * d.y;
        if (w == 0)
            return;
        relWidth *= std::sqrt((d0.x * d0.x + d0.y * d0.y) / w);
    }

    const auto same26Dot6 = [](double p, double q) { return static_cast<i64>((q - p) * 64.) == 0; };
    if (same26Dot6(pa.y, pb.y)) {
        // Horizontal: the same rectangle as a vertical line of inverse width.
        const double x = (pa.x + pb.x) * 0.5, dx = std::fabs(pb.x - pa.x) * 0.5;
        const double y = pa.y, dy = relWidth * dx;
        pa = {x, y - dy};
        pb = {x, y + dy};
        relWidth = 1 / relWidth;
    }
    if (same26Dot6(pa.x, pb.x)) {
        if (pa.y > pb.y)
            std::swap(pa, pb);
        const double halfWidth = 0.5 * relWidth * (pb.y - pa.y);
        const double left = std::clamp(pa.x - halfWidth, 0.0, clipRight);
        const double right = std::clamp(pa.x + halfWidth, 0.0, clipRight);
        pa.y = std::clamp(pa.y, 0.0, clipBottom);
        pb.y = std::clamp(pb.y, 0.0, clipBottom);
        if (same26Dot6(left, right) || same26Dot6(pa.y, pb.y))
            return;
        const i64 top = static_cast<i64>(pa.y + 0.5);
        const i64 bottom = pb.y < 0.5 ? -1 : static_cast<i64>(pb.y - 0.5);
        const i64 x0 = static_cast<i64>(left + 0.5);
        const i64 x1 = right < 0.5 ? -1 : static_cast<i64>(right - 0.5);
        for (i64 y = top; y <= bottom; ++y)
            span(s, x0, x1 + 1, y, colour);
        return;
    }

    // Slanted: the four corners on a 1/64 grid; rows by their centres, each row's span from the
    // left boundary to the right one, both followed in 16.16 fixed point.
    if (pa.y > pb.y)
        std::swap(pa, pb);
    const Pt delta = (0.5 * relWidth) * (pb - pa);
    const Pt perp{delta.y, -delta.x};
    Pt top, left, right, bottom;
    if (pa.x < pb.x) {
        top = pa + perp;
        left = pa - perp;
        right = pb + perp;
        bottom = pb - perp;
    } else {
        top = pa - perp;
        left = pb - perp;
        right = pa + perp;
        bottom = pb + perp;
    }
    const auto snap = [](Pt p) { return Pt{std::floor(p.x * 64) * (1 / 64.), std::floor(p.y * 64) * (1 / 64.)}; };
    top = snap(top);
    bottom = snap(bottom);
    left = snap(left);
    right = snap(right);

    const auto divide = [](double x, double y) { return y == 0 ? (x > 0 ? 1e20 : -1e20) : x / y; };
    const auto toFixed = [](double x) {
        const double v = x * 65536.;
        if (v > 9.2e18)
            return std::numeric_limits<i64>::max();
        if (v < -9.2e18)
            return std::numeric_limits<i64>::min();
        return static_cast<i64>(v);
    };
    const double topLeftSlope = divide((left - top).x, (left - top).y);
    const double bottomLeftSlope = divide((bottom - left).x, (bottom - left).y);
    const double topRightSlope = divide((right - top).x, (right - top).y);
    const double bottomRightSlope = divide((bottom - right).x, (bottom - right).y);

    const i64 iTop = static_cast<i64>(top.y + 0.5);
    i64 iLeft = left.y < 0.5 ? -1 : static_cast<i64>(left.y - 0.5);
    i64 iRight = right.y < 0.5 ? -1 : static_cast<i64>(right.y - 0.5);
    i64 iBottom = bottom.y < 0.5 ? -1 : static_cast<i64>(bottom.y - 0.5);
    i64 iMiddle = std::min(iLeft, iRight);

    i64 leftA = toFixed(top.x + 0.5 + (iTop + 0.5 - top.y) * topLeftSlope);
    i64 leftB = toFixed(left.x + 0.5 + (iLeft + 1.5 - left.y) * bottomLeftSlope);
    i64 rightA = toFixed(top.x - 0.5 + (iTop + 0.5 - top.y) * topRightSlope);
    i64 rightB = toFixed(right.x - 0.5 + (iRight + 1.5 - right.y) * bottomRightSlope);

    i64 y = iTop;
    const auto rows = [&](i64 &next, i64 &l, i64 &r, i64 ls, i64 rs) {
        const i64 skipTo = std::min<i64>(next + 1, 0);
        if (y < skipTo) {
            l += ls * (skipTo - y);
            r += rs * (skipTo - y);
            y = skipTo;
        }
        next = std::min<i64>(next, s.height - 1);
        for (; y <= next; ++y) {
            const i64 x1 = std::max<i64>(l >> 16, 0);
            const i64 x2 = std::min<i64>(r >> 16, s.width - 1);
            if (x2 >= x1)
                span(s, x1, x2 + 1, y, colour);
            l += ls;
            r += rs;
        }
    };
    const i64 tl = toFixed(topLeftSlope), tr = toFixed(topRightSlope);
    const i64 bl = toFixed(bottomLeftSlope), br = toFixed(bottomRightSlope);
    rows(iMiddle, leftA, rightA, tl, tr);
    rows(iRight, leftB, rightA, bl, tr);
    rows(iLeft, leftA, rightB, tl, br);
    rows(iBottom, leftB, rightB, bl, br);
}

// ---------------------------------------------------------------------------------------------
// Wider outlines: the outline widened to both sides by half the pen, as a closed area.
//
// Each side of a closed path is offset by half the pen's width: straight pieces exactly, curves
// by curves that follow the offset within a tolerance (a quarter, or 1/width for pens wider
// than 4; a curve is halved until its offset passes the check at t = 1/4, 1/2, 3/4). Where two
// offset pieces meet on the outer side of a turn they are joined by a miter, which is cut off
// where it would reach more than twice the pen's width beyond the corner; on the inner side they
// are joined through the path's own point. The area between the two sides is filled with the
// winding rule.

class WidePen {
public:
    WidePen(Outline &out, double width)
        : out_(out), width_(width), offset_(width / 2), threshold_(static_cast<float>(width > 4 ? 1.0 / width : 0.25))
    {
    }

    void strokeClosed(const Path &path)
    {
        Line tangent{};
        side(path, &tangent);
        side(reversed(path), &tangent);
    }

private:
    enum class Offset { Ok, Discard, Split };

    void moveTo(Pt p)
    {
        back2_ = back1_;
        back1_ = p;
        out_.moveTo(p);
    }
    void lineTo(Pt p)
    {
        back2_ = back1_;
        back1_ = p;
        out_.lineTo(p);
    }
    void curveTo(Pt c1, Pt c2, Pt p)
    {
        if (c2.x == p.x && c2.y == p.y)
            back2_ = (c1.x == p.x && c1.y == p.y) ? back1_ : c1;
        else
            back2_ = c2;
        back1_ = p;
        out_.curveTo(c1, c2, p);
    }

    void side(const Path &path, Line *startTangent);
    void join(Pt focal, const Line &next);
    int offsetCurve(const Bezier &b, Bezier *out, int maxSegments) const;
    Offset offsetOnce(const Bezier &orig, Bezier *shifted, double threshold) const;
    Offset checkOffset(const Bezier &b1, const Bezier &b2, double threshold) const;

    Outline &out_;
    double width_;
    double offset_;
    float threshold_; // the offset check's tolerance
    Pt back1_{0, 0}, back2_{0, 0}; // the last two points emitted
};

void WidePen::side(const Path &path, Line *startTangent)
{
    constexpr int maxOffsetCurves = 16;
    Bezier offsets[maxOffsetCurves];
    const Pt start = path.front().p;
    Pt prev = start;
    bool first = true;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Element &e = path[i];
        if (e.kind == Element::LineTo) {
            Line line{prev, e.p};
            if (samePoint(line.p1, line.p2))
                continue;
            const Line normal = line.normal().withLength(offset_);
            line = line.translated({normal.dx(), normal.dy()});
            if (first) {
                moveTo(line.p1);
                *startTangent = line;
                first = false;
            } else {
                join(prev, line);
            }
            lineTo(line.p2);
            prev = e.p;
        } else {
            const Bezier bezier = Bezier::of(prev, e.c1, e.c2, e.p);
            const int count = offsetCurve(bezier, offsets, maxOffsetCurves);
            if (count) {
                const Line tangent = bezier.startTangent().translated(offsets[0].pt1() - bezier.pt1());
                if (first) {
                    moveTo(offsets[0].pt1());
                    *startTangent = tangent;
                    first = false;
                } else {
                    join(prev, tangent);
                }
                for (int k = 0; k < count; ++k)
                    curveTo(offsets[k].pt2(), offsets[k].pt3(), offsets[k].pt4());
            }
            prev = e.p;
        }
    }
    if (!first && fuzzyEqual(start.x, prev.x) && fuzzyEqual(start.y, prev.y))
        join(prev, *startTangent);
}

void WidePen::join(Pt focal, const Line &next)
{
    if (fuzzyEqual(back1_.x, next.p1.x) && fuzzyEqual(back1_.y, next.p1.y))
        return;
    const Line prev{back2_, back1_};
    Pt at{0, 0};
    const Crossing crossing = intersect(prev, next, &at);
    const double angle = Line{prev.p2, next.p1}.angleTo(prev);
    if (crossing == Crossing::Bounded || (angle > 90 && !fuzzyEqual(angle, 90))) {
        // The inner side of the turn.
        lineTo(focal);
        lineTo(next.p1);
        return;
    }
    const double limit = width_ * 2;
    if (crossing == Crossing::None || Line{back1_, at}.length() > limit) {
        const Line l1 = prev.withLength(limit).translated({prev.dx(), prev.dy()});
        Line l2 = next.withLength(limit);
        l2 = l2.translated({-l2.dx(), -l2.dy()});
        lineTo(l1.p2);
        lineTo(l2.p1);
        lineTo(next.p1);
    } else {
        lineTo(at);
        lineTo(next.p1);
    }
}

// Compares an offset curve with the original at t = 1/4, 1/2 and 3/4: distance and direction.
WidePen::Offset WidePen::checkOffset(const Bezier &b1, const Bezier &b2, double threshold) const
{
    const double o2 = offset_ * offset_;
    const double maxDistLine = threshold * offset_ * offset_;
    const double maxDistNormal = threshold * offset_;
    double t = 0.25;
    for (int i = 1; i < 4; ++i, t += 0.25) {
        const Pt p1 = b1.pointAt(t), p2 = b2.pointAt(t);
        double d = (p1.x - p2.x) * (p1.x - p2.x) + (p1.y - p2.y) * (p1.y - p2.y);
        if (std::fabs(d - o2) > maxDistLine)
            return Offset::Split;
        const Pt normal = b1.normalAt(t);
        const double l = std::fabs(normal.x) + std::fabs(normal.y);
        if (l != 0.0) {
            d = std::fabs(normal.x * (p1.y - p2.y) - normal.y * (p1.x - p2.x)) / l;
            if (d > maxDistNormal)
                return Offset::Split;
        }
    }
    return Offset::Ok;
}

// Offsets the control polygon: each point moves along the mean of its neighbouring pieces'
// normals, scaled to keep the pieces at the offset.
WidePen::Offset WidePen::offsetOnce(const Bezier &orig, Bezier *shifted, double threshold) const
{
    const bool same12 = fuzzyEqual(orig.x1, orig.x2) && fuzzyEqual(orig.y1, orig.y2);
    const bool same23 = fuzzyEqual(orig.x2, orig.x3) && fuzzyEqual(orig.y2, orig.y3);
    const bool same34 = fuzzyEqual(orig.x3, orig.x4) && fuzzyEqual(orig.y3, orig.y4);

    Pt points[4];
    int map[4];
    int np = 0;
    points[np++] = orig.pt1();
    map[0] = 0;
    if (!same12)
        points[np++] = orig.pt2();
    map[1] = np - 1;
    if (!same23)
        points[np++] = orig.pt3();
    map[2] = np - 1;
    if (!same34)
        points[np++] = orig.pt4();
    map[3] = np - 1;
    if (np == 1)
        return Offset::Discard;

    Pt shiftedPoints[4];
    Pt prevNormal = Line{{0, 0}, points[1] - points[0]}.normal().unit().p2;
    shiftedPoints[0] = points[0] + offset_ * prevNormal;
    for (int i = 1; i < np - 1; ++i) {
        const Pt nextNormal = Line{{0, 0}, points[i + 1] - points[i]}.normal().unit().p2;
        const Pt sum = prevNormal + nextNormal;
        const double r = 1.0 + prevNormal.x * nextNormal.x + prevNormal.y * nextNormal.y;
        if (fuzzyZero(r))
            shiftedPoints[i] = points[i] + offset_ * prevNormal;
        else
            shiftedPoints[i] = points[i] + (offset_ / r) * sum;
        prevNormal = nextNormal;
    }
    shiftedPoints[np - 1] = points[np - 1] + offset_ * prevNormal;
    *shifted = Bezier::of(shiftedPoints[map[0]], shiftedPoints[map[1]], shiftedPoints[map[2]], shiftedPoints[map[3]]);
    return np > 2 ? checkOffset(orig, *shifted, threshold) : Offset::Ok;
}

// The curves approximating b offset by half the pen: b is halved until each part's offset
// passes the check; when that needs too many parts the tolerance grows by half, up to 2.
int WidePen::offsetCurve(const Bezier &b, Bezier *out, int maxSegments) const
{
    if (fuzzyEqual(b.x1, b.x2) && fuzzyEqual(b.x1, b.x3) && fuzzyEqual(b.x1, b.x4) && fuzzyEqual(b.y1, b.y2)
        && fuzzyEqual(b.y1, b.y3) && fuzzyEqual(b.y1, b.y4))
        return 0;
    --maxSegments;
    float threshold = threshold_;
    Bezier stack[10];
    int top = 0, count = 0;
    bool givenUp = false;
    while (!givenUp) {
        stack[0] = b;
        top = 0;
        count = 0;
        bool restart = false;
        while (top >= 0) {
            const int depth = top + 1;
            if (depth == 10 || count == maxSegments - depth) {
                threshold = static_cast<float>(threshold * 1.5);
                if (threshold > 2.0)
                    givenUp = true;
                else
                    restart = true;
                break;
            }
            const Offset res = offsetOnce(stack[top], &out[count], threshold);
            if (res == Offset::Discard) {
                --top;
            } else if (res == Offset::Ok) {
                ++count;
                --top;
            } else {
                const auto halves = stack[top].split();
                stack[top + 1] = halves.first;
                stack[top] = halves.second;
                ++top;
            }
        }
        if (!restart)
            break;
    }
    if (givenUp) {
        // Take what the remaining parts give.
        for (; top >= 0; --top) {
            const Offset res = offsetOnce(stack[top], &out[count], threshold);
            if (res == Offset::Ok || res == Offset::Split)
                ++count;
        }
    }
    return count;
}

// ---------------------------------------------------------------------------------------------
// Ellipses with a 1-pixel pen: the integer midpoint algorithm on the box (x, y) of w x h, which
// spans w + 1 by h + 1 pixels. Each step gives a run of pixels in one row of the top right
// quarter; the other quarters mirror it, and the fill runs between the left and right runs.

void midpointRow(Surface &s, i64 x, i64 y, i64 length, i64 bx, i64 by, i64 w, i64 h, const std::uint32_t *pen,
                 const std::uint32_t *brush)
{
    const i64 midx = bx + (w + 1) / 2, midy = by + (h + 1) / 2;
    x += midx;
    y = midy - y;
    const i64 leftX = midx + (midx - x) - (length - 1) - (w & 1);
    const i64 leftLength = std::min(length, x - leftX);
    const i64 bottomY = midy + (midy - y) - (h & 1);
    if (brush && leftX + leftLength < x) {
        const i64 from = leftX + leftLength - 1;
        span(s, from, std::max(from, x), y, *brush);
        if (bottomY > y)
            span(s, from, std::max(from, x), bottomY, *brush);
    }
    if (pen) {
        span(s, leftX, leftX + leftLength, y, *pen);
        span(s, x, x + length, y, *pen);
        if (bottomY > y) {
            span(s, leftX, leftX + leftLength, bottomY, *pen);
            span(s, x, x + length, bottomY, *pen);
        }
    }
}

void midpointEllipse(Surface &s, i64 bx, i64 by, i64 w, i64 h, const std::uint32_t *pen, const std::uint32_t *brush)
{
    const double a = double(w) / 2, b = double(h) / 2;
    double d = b * b - (a * a * b) + 0.25 * a * a;
    i64 x = 0;
    i64 y = (h + 1) / 2;
    i64 startx = x;
    const auto row = [&](i64 rx, i64 ry, i64 length) { midpointRow(s, rx, ry, length, bx, by, w, h, pen, brush); };

    // Region 1: the slope is below 1, steps go right.
    while (a * a * (2 * y - 1) > 2 * b * b * (x + 1)) {
        if (d < 0) {
            d += b * b * (2 * x + 3);
            ++x;
        } else {
            d += b * b * (2 * x + 3) + a * a * (-2 * y + 2);
            row(startx, y, x - startx + 1);
            startx = ++x;
            --y;
        }
    }
    row(startx, y, x - startx + 1);

    // Region 2: steps go down.
    d = b * b * (x + 0.5) * (x + 0.5) + a * a * ((y - 1) * (y - 1) - b * b);
    const i64 miny = h & 1;
    while (y > miny) {
        if (d < 0) {
            d += b * b * (2 * x + 2) + a * a * (-2 * y + 3);
            ++x;
        } else {
            d += a * a * (-2 * y + 3);
        }
        --y;
        row(x, y, 1);
    }
}

// The outline of a closed path with a pen of the given width, and its fill.
void drawPath(Surface &s, const Path &path, int penWidth, std::uint32_t pen, bool fill, std::uint32_t brush)
{
    if (fill) {
        Outline area;
        area.add(path);
        area.fill(s, opaque(brush));
    }
    if (penWidth == 1) {
        ThinPen(s, opaque(pen)).path(path);
    } else if (penWidth > 1) {
        Outline outline;
        WidePen(outline, penWidth).strokeClosed(path);
        outline.fill(s, opaque(pen));
    }
}

} // namespace

// A pen of width 1 walks the pixels from the start towards the end point; a wider pen covers the
// pixels whose centres lie in the rectangle of the pen's width around the line.
void line(Surface &surface, int x0, int y0, int x1, int y1, int penWidth, std::uint32_t colour)
{
    const Pt a{double(x0), double(y0)}, b{double(x1), double(y1)};
    if (penWidth == 1) {
        if (x0 == x1 && y0 == y1)
            plot(surface, x0, y0, opaque(colour));
        else
            ThinPen(surface, opaque(colour)).piece(a, b);
    } else if (penWidth > 1 && (x0 != x1 || y0 != y1)) {
        wideLine(surface, a, b, penWidth / Line{a, b}.length(), opaque(colour));
    }
}

// The outline runs through the centres of the box's outermost pixels; the corners are quarter
// ellipses of the corner's half width and half height (at most half the box), each one cubic
// curve. A corner of no width or height gives square corners.
void roundRect(Surface &surface, int left, int top, int right, int bottom, int cornerW, int cornerH, int penWidth,
               std::uint32_t penColour, bool fill, std::uint32_t fillColour)
{
    const double x1 = left, y1 = top, w = double(right) - left, h = double(bottom) - top;
    if (w < 0 || h < 0)
        return;
    const double x2 = x1 + w, y2 = y1 + h;
    const double xr = cornerW / 2.0, yr = cornerH / 2.0;
    const Path path = xr > 0 && yr > 0 ? roundedRectPath(x1, y1, x2, y2, std::min(xr, w / 2), std::min(yr, h / 2))
                                       : rectPath(x1, y1, x2, y2);
    drawPath(surface, path, penWidth, penColour, fill, fillColour);
}

// The ellipse through the centres of the box's outermost pixels. A 1-pixel outline and the fill
// inside it come from the midpoint algorithm; a wider pen outlines four quarter curves.
void ellipse(Surface &surface, int left, int top, int right, int bottom, int penWidth, std::uint32_t penColour,
             bool fill, std::uint32_t fillColour)
{
    const i64 w = i64(right) - left, h = i64(bottom) - top;
    if (w < 0 || h < 0 || (w == 0 && h == 0))
        return;
    if (penWidth <= 1 && w > 0 && h > 0 && std::max(w, h) < (1 << 23) - 1) {
        const std::uint32_t pen = opaque(penColour), brush = opaque(fillColour);
        midpointEllipse(surface, left, top, w, h, penWidth == 1 ? &pen : nullptr, fill ? &brush : nullptr);
        return;
    }
    drawPath(surface, ellipsePath(left, top, double(w), double(h)), penWidth, penColour, fill, fillColour);
}

} // namespace raster
