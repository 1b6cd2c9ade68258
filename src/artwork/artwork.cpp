// SPDX-License-Identifier: GPL-3.0-or-later
#include "artwork.h"

#include <cstring>
#include <string>
#include <utility>

namespace artwork {

// ---------------------------------------------------------------- noise
std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed)
{
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 16; h *= 0x7feb352du; h ^= h >> 15; h *= 0x846ca68bu; h ^= h >> 16;
    return h;
}
double unit(std::uint32_t h) { return (h & 0xffffff) / double(0x1000000); }

// Gradient noise on a lattice that wraps after px x py cells, so it repeats exactly.
double periodicNoise(double x, double y, int px, int py, std::uint32_t seed)
{
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    auto corner = [&](int i, int j) {
        const auto cx = std::uint32_t(((x0 + i) % px + px) % px), cy = std::uint32_t(((y0 + j) % py + py) % py);
        const double a = 2 * kPi * unit(hash(cx, cy, seed));
        return std::cos(a) * (fx - i) + std::sin(a) * (fy - j);
    };
    auto fade = [](double t) { return t * t * t * (t * (t * 6 - 15) + 10); };
    const double u = fade(fx), v = fade(fy);
    const double top = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * u;
    const double bottom = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * u;
    return 1.4 * (top + (bottom - top) * v);
}

// ---------------------------------------------------------------- wood


// Brightness of the wood at a point of the 125 pixel tile; every term repeats after 125 pixels both
// ways. The pores lie on the tile's pixel grid.
double woodTone(double X, double Y)
{
    auto noise = [](double px, double py, int cx, int cy, std::uint32_t seed) {
        return periodicNoise(px * cx / kWood, py * cy / kWood, cx, cy, seed);
    };
    const int x = int(std::floor(X));
    // The grain lines drift up and down slowly, each stretch of board a little differently.
    const double warp = 3.5 * noise(X, Y, 2, 3, 11) + 1.5 * noise(X, Y, 3, 5, 12) + 1.2 * std::sin(2 * kPi * (X + Y) / kWood);
    const double yw = Y + warp;
    // Growth rings of uneven width: light early wood fading into a darker band that ends sharply.
    const double ring = yw * 5 / kWood + 0.3 * std::sin(2 * kPi * yw / kWood + 1.0) + 0.2 * noise(X, yw, 2, 5, 18);
    const double s = ring - std::floor(ring);
    const double late = smoothstep(0.62, 0.92, s) * (1 - smoothstep(0.93, 1.0, s)) * (0.65 + 0.35 * noise(X, yw, 2, 5, 19));
    // Long thin streaks that follow the rings, and a broad, slow change in colour.
    const double streaks = 0.6 * noise(X, yw, 2, 45, 13) + 0.4 * noise(X, yw, 4, 62, 14);
    const double broad = noise(X, Y, 2, 3, 15);
    // Pores: short dark dashes along the grain.
    const int row = ((int(std::floor(yw)) % kWood) + kWood) % kWood;
    const int shifted = ((x + int(hash(std::uint32_t(row), 0, 16) % kWood)) % kWood + kWood) % kWood;
    const std::uint32_t dash = hash(std::uint32_t(shifted / 5), std::uint32_t(row), 17);
    const int from = int(dash >> 8 & 1), to = from + 2 + int(dash >> 9 & 3) % 3;
    const double pore = (unit(dash) < 0.1 && shifted % 5 >= from && shifted % 5 < to) ? 0.35 : 0.0;
    return 0.3 * broad - 0.7 * late + 0.55 * streaks - pore;
}

int woodTileSize(double ratio)
{
    return int(std::ceil(kWood * ratio - 1e-9));
}

std::vector<int> makeWood(double ratio)
{
    const int n = woodTileSize(ratio);
    std::vector<double> tone(std::size_t(n) * std::size_t(n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            tone[std::size_t(y * n + x)] = woodTone((x + 0.5) / ratio - 0.5, (y + 0.5) / ratio - 0.5);
    std::vector<int> order(tone.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return tone[std::size_t(a)] < tone[std::size_t(b)]; });
    std::vector<int> index(tone.size());
    double limit = 0;
    std::size_t level = 0;
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        while (level < 11 && double(rank) >= (limit + kWoodShare[level]) * double(order.size())) limit += kWoodShare[level++];
        index[std::size_t(order[rank])] = int(level);
    }
    return index;
}

// ---------------------------------------------------------------- counter

// Yellow-green from dark olive to almost white.
Rgb brass(double t)
{
    static const std::array<std::pair<double, std::uint32_t>, 6> keys{
        {{0.0, 0x425A10}, {0.25, 0x6B8418}, {0.5, 0x9CB529}, {0.7, 0xC6D64A}, {0.85, 0xE7EF8C}, {1.0, 0xFFFFF7}}};
    t = clamp01(t);
    std::size_t k = 1;
    while (k + 1 < keys.size() && t > keys[k].first) ++k;
    return mix(hex(keys[k - 1].second), hex(keys[k].second), (t - keys[k - 1].first) / (keys[k].first - keys[k - 1].first));
}

// 43 distinct steps along brass(), each channel on a 5-bit grid like the wood colours.
std::vector<Rgb> brassSteps()
{
    auto grid = [](double v) { const long q = std::lround(v * 31 / 255); return double(q << 3 | q >> 2); };
    std::vector<Rgb> distinct;
    for (int i = 0; i <= 2000; ++i) {
        const Rgb c = brass(i / 2000.0), q{grid(c.r), grid(c.g), grid(c.b)};
        if (distinct.empty() || dist2(distinct.back(), q) > 0) distinct.push_back(q);
    }
    std::vector<Rgb> steps;
    for (int k = 0; k < 43; ++k) steps.push_back(distinct[std::size_t(std::lround(k * (distinct.size() - 1) / 42.0))]);
    return steps;
}

namespace {

// The legend along the rim in a 3x5 pixel font; '*' is a small rosette between the words.
int glyphBit(char c, int col, int row)
{
    static const char* const letters = "RECHNPFIG* ";
    static const char* const shapes[] = {
        "110101110101101", "111100110100111", "011100100100011", "101101111101101", "101111111101101", "110101110100100",
        "111100110100100", "111010010010111", "011100101101011", "000010111010000", "000000000000000"};
    const char* at = std::strchr(letters, c);
    return at ? shapes[at - letters][row * 3 + col] == '1' : 0;
}

// How far the counter's relief stands up at a point (units from the centre, y pointing down).
// Small copies leave out the legend and the grain, which would only blur into mud.
double counterHeight(double x, double y, bool fine)
{
    const double r = std::hypot(x, y);
    const double theta = std::atan2(x, -y) + kPi;  // 0 at the bottom, growing clockwise
    double h = 0.15 + (fine ? 0.03 : 0.0) * periodicNoise(x * 1.3 + 40, y * 1.3 + 40, 97, 97, 21);  // cast, slightly grainy field
    // Raised rim with a rounded outer edge.
    h += 0.95 * smoothstep(26.0, 27.3, r) * (1 - 0.6 * smoothstep(28.6, 30.2, r));
    // Legend: letters stand on the field with their feet towards the centre.
    static const std::string legend = "RECHENPFENNIG*RECHENPFENNIG*";
    if (fine && r > 20.0 && r < 26.2) {
        const double slot = theta / (2 * kPi) * double(legend.size());
        const int n = int(slot);
        const double u = (slot - n) * 2 * kPi * 23.0 / double(legend.size()) - 1.0;  // pixels across the slot
        const double v = (25.6 - r) / 1.05;
        double best = 0;
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 5; ++row)
                if (glyphBit(legend[std::size_t(n) % legend.size()], col, row)) {
                    const double d = std::max(std::abs(u - col - 0.5), std::abs(v - row - 0.5));
                    best = std::max(best, 1 - smoothstep(0.35, 0.8, d));
                }
        h += 0.55 * best;
    }
    // A circle of beads around the middle.
    const double beadStep = 2 * kPi / 48;
    const double beadAngle = std::round(theta / beadStep) * beadStep;
    const double bx = 19.0 * std::sin(beadAngle - kPi) - x, by = -19.0 * std::cos(beadAngle - kPi) - y;
    h += 0.5 * std::sqrt(std::max(0.0, 1 - (bx * bx + by * by) / (0.9 * 0.9)));
    // The shield: flat top, sides that close in to a point, a raised border and rows of bosses.
    const double top = -11.5, shoulder = 2.0, tip = 14.5, half = 10.5;
    double width = half, slope = 0;
    if (y > shoulder) {
        const double k = (y - shoulder) / (tip - shoulder);
        width = half * (1 - k * k);
        slope = 2 * half * k / (tip - shoulder);
    }
    const double inside = std::min({(width - std::abs(x)) / std::sqrt(1 + slope * slope), y - top, tip - y});
    h += 0.2 * smoothstep(-0.4, 0.4, inside) + 0.35 * (1 - smoothstep(0.0, 0.75, std::abs(inside - 0.9)));
    static const std::array<std::array<double, 2>, 9> bosses{
        {{-5.5, -7}, {0, -7}, {5.5, -7}, {-5.5, -1.5}, {0, -1.5}, {5.5, -1.5}, {-3.2, 4}, {3.2, 4}, {0, 9.2}}};
    for (const auto& b : bosses) {
        const double d2 = ((x - b[0]) * (x - b[0]) + (y - b[1]) * (y - b[1])) / (2.2 * 2.2);
        if (d2 < 1) h += 0.9 * std::sqrt(1 - d2);
    }
    return h;
}

} // namespace

// Brightness (0..1) of the counter's surface at a point, lit from the top left.
double counterShade(double x, double y, bool fine)
{
    const double e = 0.3, steep = 2.2;
    const double dx = (counterHeight(x + e, y, fine) - counterHeight(x - e, y, fine)) / (2 * e) * steep;
    const double dy = (counterHeight(x, y + e, fine) - counterHeight(x, y - e, fine)) / (2 * e) * steep;
    const double n = std::sqrt(dx * dx + dy * dy + 1);
    const double lx = -0.6, ly = -0.7, lz = 0.55;  // towards the light
    const double ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    const double diffuse = std::max(0.0, (-dx * lx - dy * ly + lz) / (n * ll));
    const double hx = lx / ll, hy = ly / ll, hz = lz / ll + 1, hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    const double specular = std::pow(std::max(0.0, (-dx * hx - dy * hy + hz) / (n * hl)), 16);
    const double r = std::hypot(x, y);
    const double sheen = -0.08 * (x + y) / kRadius;  // the whole coin catches a little more light at the top left
    const double edge = 1 - 0.55 * smoothstep(28.8, 30.0, r);
    return clamp01((0.02 + 0.75 * diffuse + 0.75 * specular + sheen) * edge);
}

std::vector<int> makeCounter(int size)
{
    constexpr int ss = 4;
    const double unitsPerPixel = 2 * kRadius / size;
    std::vector<int> index(std::size_t(size) * std::size_t(size), 0);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            if (std::hypot((px + 0.5) * unitsPerPixel - kRadius, (py + 0.5) * unitsPerPixel - kRadius) >= kRadius) continue;
            double sum = 0;
            int n = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    const double x = (px + (sx + 0.5) / ss) * unitsPerPixel - kRadius;
                    const double y = (py + (sy + 0.5) / ss) * unitsPerPixel - kRadius;
                    if (std::hypot(x, y) < kRadius) { sum += counterShade(x, y); ++n; }
                }
            index[std::size_t(py * size + px)] = 1 + int(std::lround(sum / n * 42));
        }
    return index;
}

} // namespace artwork
