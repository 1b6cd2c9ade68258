// SPDX-License-Identifier: GPL-3.0-or-later
// generate_assets.cpp - draws the pictures the counting board uses and writes them as files:
//   wood.bmp     125x125, 16 colours: the board's wood, tiles seamlessly in both directions
//   counter.bmp  60x60, 256 colours: a yellow-green reckoning counter; white outside the disc
//                (the program ANDs it onto a white disc, so the coin itself never uses pure white)
//   icon.bmp     64x64, 256 colours: the application icon on white
//   icon.png     64x64 RGBA: the same icon with a transparent background
//   icon-128.png, icon-256.png  the icon drawn afresh at 128x128 and 256x256 RGBA
//   icon-180.png, icon-192.png, icon-512.png  the same for the web page: the icon a phone puts on
//                its home screen, and the icons of the page's manifest
//   icon-maskable-512.png  the icon on the page's grey to the edges, the board within the circle
//                that every mask of a home screen keeps (80 % of the width)
//   icon.svg     the icon as a scalable drawing for desktops that draw it at any size
// The wood and the counter come from artwork.cpp, which the program also uses to draw them at the
// screen's pixel density. Standard C++20 only (and zlib where found, to compress the PNGs), fully
// deterministic.
//   cmake --build <build> --target generate_assets && <build>/assets/generate_assets assets
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "artwork/artwork.h"

#ifdef RANVEL_ASSETS_ZLIB
#include <zlib.h>
#endif

namespace {

using namespace artwork;

using Bytes = std::vector<std::uint8_t>;

void put16(Bytes& b, std::uint32_t v) { b.push_back(v & 255); b.push_back(v >> 8 & 255); }
void put32(Bytes& b, std::uint32_t v) { put16(b, v & 0xffff); put16(b, v >> 16); }
void put32be(Bytes& b, std::uint32_t v) { for (int s = 24; s >= 0; s -= 8) b.push_back(v >> s & 255); }

void save(const std::filesystem::path& file, const Bytes& data)
{
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    if (!out) { std::fprintf(stderr, "cannot write %s\n", file.string().c_str()); std::exit(1); }
}

// Uncompressed palette BMP (4 or 8 bits per pixel), rows stored bottom-up.
void writeBmp(const std::filesystem::path& file, int w, int h, int bits, const std::vector<Rgb>& palette,
              const std::vector<int>& index)
{
    const std::uint32_t stride = (std::uint32_t(w * bits) + 31) / 32 * 4;
    const std::uint32_t offset = 14 + 40 + std::uint32_t(palette.size()) * 4;
    Bytes b{'B', 'M'};
    put32(b, offset + stride * std::uint32_t(h)); put32(b, 0); put32(b, offset);
    put32(b, 40); put32(b, std::uint32_t(w)); put32(b, std::uint32_t(h)); put16(b, 1); put16(b, std::uint32_t(bits));
    put32(b, 0); put32(b, stride * std::uint32_t(h)); put32(b, 2835); put32(b, 2835);
    put32(b, std::uint32_t(palette.size())); put32(b, 0);
    for (const Rgb& c : palette) { b.push_back(byte(c.b)); b.push_back(byte(c.g)); b.push_back(byte(c.r)); b.push_back(0); }
    for (int y = h - 1; y >= 0; --y) {
        Bytes row(stride, 0);
        for (int x = 0; x < w; ++x) {
            const auto v = std::uint8_t(index[std::size_t(y * w + x)]);
            if (bits == 8) row[std::size_t(x)] = v;
            else row[std::size_t(x / 2)] |= std::uint8_t(x % 2 ? v : v << 4);
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    save(file, b);
}

std::uint32_t crc32(const std::uint8_t* p, std::size_t n)
{
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1)));
    }
    return ~c;
}

void pngChunk(Bytes& png, const char* type, const Bytes& data)
{
    put32be(png, std::uint32_t(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    put32be(png, crc32(body.data(), body.size()));
}

// 8-bit RGBA PNG; the zlib stream holds stored (uncompressed) deflate blocks, or, where the
// generator is built with zlib (RANVEL_ASSETS_ZLIB), compressed ones.
void writePng(const std::filesystem::path& file, int w, int h, const Bytes& rgba)
{
    Bytes raw;
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);  // filter: none
        raw.insert(raw.end(), rgba.begin() + std::ptrdiff_t(y * w * 4), rgba.begin() + std::ptrdiff_t((y + 1) * w * 4));
    }
#ifdef RANVEL_ASSETS_ZLIB
    uLongf packed = compressBound(uLong(raw.size()));
    Bytes z(packed);
    if (compress2(z.data(), &packed, raw.data(), uLong(raw.size()), 9) != Z_OK) { std::fprintf(stderr, "zlib failed\n"); std::exit(1); }
    z.resize(packed);
#else
    Bytes z{0x78, 0x01};
    for (std::size_t at = 0; at < raw.size(); at += 65535) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        z.push_back(at + n == raw.size() ? 1 : 0);
        put16(z, std::uint32_t(n)); put16(z, std::uint32_t(~n & 0xffff));
        z.insert(z.end(), raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + n));
    }
    std::uint32_t a = 1, s = 0;
    for (std::uint8_t v : raw) { a = (a + v) % 65521; s = (s + a) % 65521; }
    put32be(z, s << 16 | a);
#endif

    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes ihdr;
    put32be(ihdr, std::uint32_t(w)); put32be(ihdr, std::uint32_t(h));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter variants, not interlaced
    pngChunk(png, "IHDR", ihdr);
    pngChunk(png, "IDAT", z);
    pngChunk(png, "IEND", {});
    save(file, png);
}

// ---------------------------------------------------------------- icon
struct Rgba { Rgb c; double a = 0; };  // colour not premultiplied

// The icon's layout, in the units of the 64 pixel icon: a rounded board 2..62 x 7..57 with a
// frame, two lines and three counters.
struct Coin { double x, y, r; };
constexpr std::array<Coin, 3> kIconCoins{{{18.5, 24.0, 8.6}, {44.5, 24.0, 8.6}, {31.5, 41.0, 8.6}}};
constexpr std::array<double, 2> kIconLines{24.0, 41.0};
constexpr double kIconLineHalf = 0.8, kIconCorner = 3.5;

// The icon at size x size pixels, drawn at 6x6 samples per pixel. At 64 pixels the wood is taken
// pixel for pixel from the tile; larger icons blend between its pixels, so the grain does not turn
// into blocks, and from 192 pixels on the counters are big enough to show their legend and grain.
std::vector<Rgba> makeIcon(const std::vector<int>& wood, const std::vector<Rgb>& steps, int size = 64)
{
    constexpr int ss = 6;
    const double unitsPerPixel = 64.0 / size;
    const bool smoothWood = size > 64, fineCoins = size >= 192;
    const auto& coins = kIconCoins;
    auto woodTexel = [&](int ix, int iy) {
        ix = (ix % kWood + kWood) % kWood;
        iy = (iy % kWood + kWood) % kWood;
        return hex(kWoodColours[std::size_t(wood[std::size_t(iy * kWood + ix)])]);
    };
    auto woodAt = [&](double x, double y) {
        if (!smoothWood) return woodTexel(int(std::floor(x + 37)), int(std::floor(y + 22)));
        const double u = x + 37 - 0.5, v = y + 22 - 0.5;
        const int iu = int(std::floor(u)), iv = int(std::floor(v));
        const double fu = u - iu, fv = v - iv;
        return mix(mix(woodTexel(iu, iv), woodTexel(iu + 1, iv), fu), mix(woodTexel(iu, iv + 1), woodTexel(iu + 1, iv + 1), fu), fv);
    };
    std::vector<Rgba> image(std::size_t(size) * std::size_t(size));
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            Rgb sum;
            double alpha = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    const double x = (px + (sx + 0.5) / ss) * unitsPerPixel, y = (py + (sy + 0.5) / ss) * unitsPerPixel;
                    // Rounded board 2..62 x 7..57; d < 0 inside.
                    const double qx = std::abs(x - 32) - 26.5, qy = std::abs(y - 32) - 21.5;
                    const double d = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - kIconCorner;
                    if (d > 0) continue;
                    Rgb c = woodAt(x, y);
                    if (d > -4.0) {  // frame: darker, lit along the top and left, shaded along the bottom and right
                        const bool lit = (qx > qy ? x < 32 : y < 32);
                        c = scale(c, d > -1.2 ? (lit ? 1.08 : 0.62) : 0.8);
                    } else if (d > -5.0) {
                        c = scale(c, 0.55);  // the groove where the frame meets the board
                    } else {
                        for (double line : kIconLines)
                            if (std::abs(y - line) < kIconLineHalf) c = hex(0x2A1808);  // the lines
                        for (const Coin& k : coins) {  // soft shadows under the counters
                            const double dd = std::hypot(x - k.x - 1.4, y - k.y - 1.8) - k.r;
                            c = scale(c, 1 - 0.45 * (1 - smoothstep(-1.2, 1.2, dd)));
                        }
                    }
                    for (const Coin& k : coins)
                        if (std::hypot(x - k.x, y - k.y) < k.r) {  // the same colours as the big counter
                            const double t = 42 * counterShade((x - k.x) * kRadius / k.r, (y - k.y) * kRadius / k.r, fineCoins);
                            const auto lo = std::size_t(t);
                            c = mix(steps[lo], steps[std::min<std::size_t>(lo + 1, 42)], t - double(lo));
                        }
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                    alpha += 1;
                }
            if (alpha > 0) image[std::size_t(py * size + px)] = {scale(sum, 1 / alpha), alpha / (ss * ss)};
        }
    return image;
}

// The icon for masks of any shape: the page's grey to the edges, and the icon drawn at the size
// whose board (60 x 50 of its 64 units) reaches just to the circle of 80 % of the width that every
// mask keeps.
std::vector<Rgba> maskableIcon(const std::vector<int>& wood, const std::vector<Rgb>& steps, int size)
{
    const double boardHalfDiagonal = std::hypot(30.0, 25.0) / 64;  // of the icon's width
    const int inner = int(std::floor(0.4 * size / boardHalfDiagonal));
    const std::vector<Rgba> icon = makeIcon(wood, steps, inner);
    const Rgb grey = hex(0xF0F0F0);
    std::vector<Rgba> image(std::size_t(size) * std::size_t(size), Rgba{grey, 1});
    const int at = (size - inner) / 2;
    for (int y = 0; y < inner; ++y)
        for (int x = 0; x < inner; ++x) {
            const Rgba& p = icon[std::size_t(y * inner + x)];
            image[std::size_t((y + at) * size + x + at)] = {mix(grey, p.c, p.a), 1};
        }
    return image;
}

Bytes rgbaBytes(const std::vector<Rgba>& image)
{
    Bytes rgba;
    for (const Rgba& p : image)
        for (double v : {p.c.r, p.c.g, p.c.b, p.a * 255}) rgba.push_back(byte(v));
    return rgba;
}

// The icon as SVG in the same 64 unit layout: the wood as a band of its browns along the grain,
// the frame and the groove as strokes, and each counter as a disc shaded from the light at the
// top left, with its rim and shield, over a soft shadow.
std::string iconSvg(const std::vector<Rgb>& steps)
{
    auto colour = [](Rgb c) {
        char text[8];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
        return std::string(text);
    };
    auto num = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return std::string(text);
    };
    const Rgb light = hex(kWoodColours[7]), mid = hex(kWoodColours[5]), dark = hex(kWoodColours[3]);
    std::string s;
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">\n";
    s += "  <title>Rechnung auf den Ranvel</title>\n";
    s += "  <defs>\n";
    s += "    <linearGradient id=\"wood\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n";
    const std::array<std::pair<double, Rgb>, 7> woodStops{
        {{0.0, mid}, {0.18, light}, {0.34, dark}, {0.5, mid}, {0.66, light}, {0.82, dark}, {1.0, mid}}};
    for (const auto& [at, c] : woodStops)
        s += "      <stop offset=\"" + num(at) + "\" stop-color=\"" + colour(c) + "\"/>\n";
    s += "    </linearGradient>\n";
    s += "    <linearGradient id=\"counter\" x1=\"0.15\" y1=\"0.1\" x2=\"0.85\" y2=\"0.9\">\n";
    for (const auto& [at, k] : std::array<std::pair<double, int>, 3>{{{0.0, 26}, {0.5, 21}, {1.0, 14}}})
        s += "      <stop offset=\"" + num(at) + "\" stop-color=\"" + colour(steps[std::size_t(k)]) + "\"/>\n";
    s += "    </linearGradient>\n";
    s += "    <linearGradient id=\"rim\" x1=\"0.15\" y1=\"0.1\" x2=\"0.85\" y2=\"0.9\">\n";
    for (const auto& [at, k] : std::array<std::pair<double, int>, 2>{{{0.0, 36}, {1.0, 6}}})
        s += "      <stop offset=\"" + num(at) + "\" stop-color=\"" + colour(steps[std::size_t(k)]) + "\"/>\n";
    s += "    </linearGradient>\n";
    s += "    <radialGradient id=\"shadow\">\n";
    s += "      <stop offset=\"0.75\" stop-color=\"#000000\" stop-opacity=\"0.45\"/>\n";
    s += "      <stop offset=\"1\" stop-color=\"#000000\" stop-opacity=\"0\"/>\n";
    s += "    </radialGradient>\n";
    s += "  </defs>\n";
    // The board and its frame: darker wood all round, lit on the top and left edges.
    s += "  <rect x=\"2\" y=\"7\" width=\"60\" height=\"50\" rx=\"" + num(kIconCorner) + "\" fill=\"url(#wood)\"/>\n";
    s += "  <rect x=\"4\" y=\"9\" width=\"56\" height=\"46\" rx=\"2\" fill=\"none\" stroke=\"" + colour(scale(mid, 0.8)) +
         "\" stroke-width=\"3\" stroke-opacity=\"0.6\"/>\n";
    s += "  <path d=\"M2.6 55 V10.5 A3.5 3.5 0 0 1 5.5 7.6 H58.5\" fill=\"none\" stroke=\"" + colour(scale(light, 1.08)) +
         "\" stroke-width=\"1.2\"/>\n";
    s += "  <path d=\"M5.5 56.4 H58.5 A3.5 3.5 0 0 0 61.4 53.5 V10.5\" fill=\"none\" stroke=\"" + colour(scale(mid, 0.62)) +
         "\" stroke-width=\"1.2\"/>\n";
    s += "  <rect x=\"6.5\" y=\"11.5\" width=\"51\" height=\"41\" rx=\"0.5\" fill=\"none\" stroke=\"" + colour(scale(mid, 0.55)) +
         "\" stroke-width=\"1\"/>\n";
    for (double line : kIconLines)
        s += "  <rect x=\"7\" y=\"" + num(line - kIconLineHalf) + "\" width=\"50\" height=\"" + num(2 * kIconLineHalf) +
             "\" fill=\"#2a1808\"/>\n";
    for (const Coin& k : kIconCoins) {
        s += "  <circle cx=\"" + num(k.x + 1.4) + "\" cy=\"" + num(k.y + 1.8) + "\" r=\"" + num(k.r + 1.2) + "\" fill=\"url(#shadow)\"/>\n";
        s += "  <circle cx=\"" + num(k.x) + "\" cy=\"" + num(k.y) + "\" r=\"" + num(k.r) + "\" fill=\"url(#counter)\"/>\n";
        s += "  <circle cx=\"" + num(k.x) + "\" cy=\"" + num(k.y) + "\" r=\"" + num(k.r * 0.93) + "\" fill=\"none\" stroke=\"url(#rim)\" stroke-width=\"" +
             num(k.r * 0.1) + "\"/>\n";
        s += "  <circle cx=\"" + num(k.x) + "\" cy=\"" + num(k.y) + "\" r=\"" + num(k.r * 0.63) + "\" fill=\"none\" stroke=\"" +
             colour(steps[9]) + "\" stroke-width=\"" + num(k.r * 0.05) + "\" stroke-dasharray=\"" + num(k.r * 0.05) + " " +
             num(k.r * 0.033) + "\"/>\n";
        // The shield: flat top, sides closing in to a point (the counter's own outline, scaled).
        const double u = k.r / kRadius;
        s += "  <path d=\"M" + num(k.x - 10.5 * u) + " " + num(k.y - 11.5 * u) + " H" + num(k.x + 10.5 * u) + " V" +
             num(k.y + 2 * u) + " Q" + num(k.x + 10.5 * u) + " " + num(k.y + 8 * u) + " " + num(k.x) + " " + num(k.y + 14.5 * u) +
             " Q" + num(k.x - 10.5 * u) + " " + num(k.y + 8 * u) + " " + num(k.x - 10.5 * u) + " " + num(k.y + 2 * u) +
             " Z\" fill=\"" + colour(steps[24]) + "\" stroke=\"" + colour(steps[8]) + "\" stroke-width=\"" + num(k.r * 0.07) + "\"/>\n";
    }
    s += "</svg>\n";
    return s;
}

// Median cut down to at most 256 colours.
std::vector<Rgb> medianCut(const std::vector<Rgb>& pixels, std::size_t count)
{
    std::vector<std::vector<Rgb>> boxes{pixels};
    auto channel = [](const Rgb& c, int k) { return k == 0 ? c.r : k == 1 ? c.g : c.b; };
    while (boxes.size() < count) {
        std::size_t best = boxes.size();
        int axis = 0;
        double widest = 0.5;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (int k = 0; k < 3; ++k) {
                auto [lo, hi] = std::minmax_element(boxes[i].begin(), boxes[i].end(),
                                                    [&](const Rgb& a, const Rgb& b) { return channel(a, k) < channel(b, k); });
                if (const double span = channel(*hi, k) - channel(*lo, k); span > widest) { widest = span; best = i; axis = k; }
            }
        if (best == boxes.size()) break;
        auto& box = boxes[best];
        std::stable_sort(box.begin(), box.end(), [&](const Rgb& a, const Rgb& b) { return channel(a, axis) < channel(b, axis); });
        std::vector<Rgb> upper(box.begin() + std::ptrdiff_t(box.size() / 2), box.end());
        box.resize(box.size() / 2);
        boxes.push_back(std::move(upper));
    }
    std::vector<Rgb> palette;
    for (const auto& box : boxes) {
        Rgb sum;
        for (const Rgb& c : box) sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
        palette.push_back(scale(sum, 1.0 / double(box.size())));
    }
    for (Rgb& c : palette) c = {std::round(c.r), std::round(c.g), std::round(c.b)};
    return palette;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) { std::fprintf(stderr, "usage: %s <output-dir>\n", argv[0]); return 2; }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);

    const std::vector<int> wood = makeWood();
    std::vector<Rgb> woodPalette(16);  // the four spare entries stay black
    for (std::size_t i = 0; i < kWoodColours.size(); ++i) woodPalette[i] = hex(kWoodColours[i]);
    writeBmp(dir / "wood.bmp", kWood, kWood, 4, woodPalette, wood);

    std::vector<Rgb> counterPalette(256);  // unused entries stay black
    counterPalette[0] = hex(0xFFFFFF);
    const std::vector<Rgb> steps = brassSteps();
    std::copy(steps.begin(), steps.end(), counterPalette.begin() + 1);
    writeBmp(dir / "counter.bmp", 60, 60, 8, counterPalette, makeCounter());

    const std::vector<Rgba> icon = makeIcon(wood, steps);
    std::vector<Rgb> flat;  // on white for the BMP
    Bytes rgba;             // with its own transparency for the PNG
    for (const Rgba& p : icon) {
        flat.push_back(mix(hex(0xFFFFFF), p.c, p.a));
        for (double v : {p.c.r, p.c.g, p.c.b, p.a * 255}) rgba.push_back(byte(v));
    }
    std::vector<Rgb> iconPalette = medianCut(flat, 256);
    std::vector<int> iconIndex;
    for (const Rgb& c : flat) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < iconPalette.size(); ++i)
            if (dist2(c, iconPalette[i]) < dist2(c, iconPalette[best])) best = i;
        iconIndex.push_back(int(best));
    }
    iconPalette.resize(256);
    writeBmp(dir / "icon.bmp", 64, 64, 8, iconPalette, iconIndex);
    writePng(dir / "icon.png", 64, 64, rgba);

    for (int size : {128, 180, 192, 256, 512})
        writePng(dir / ("icon-" + std::to_string(size) + ".png"), size, size, rgbaBytes(makeIcon(wood, steps, size)));
    writePng(dir / "icon-maskable-512.png", 512, 512, rgbaBytes(maskableIcon(wood, steps, 512)));
    const std::string svg = iconSvg(steps);
    save(dir / "icon.svg", Bytes(svg.begin(), svg.end()));
    return 0;
}
