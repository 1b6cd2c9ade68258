// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The artwork of the board, drawn from formulas: the wood tile and the counter at any size, and the
// colours and shading they share with the program's icon. Deterministic (hashed noise, no clock,
// no random device), so that the same size always gives the same pixels: at the stored sizes,
// exactly those of wood.bmp and counter.bmp.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace artwork {

constexpr double kPi = std::numbers::pi;

struct Rgb { double r = 0, g = 0, b = 0; };
inline Rgb hex(std::uint32_t v) { return {double(v >> 16 & 255), double(v >> 8 & 255), double(v & 255)}; }
inline Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
inline Rgb scale(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }
inline double dist2(Rgb a, Rgb b) { return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b); }
inline std::uint8_t byte(double v) { return std::uint8_t(std::clamp(std::lround(v), 0L, 255L)); }

inline double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
inline double smoothstep(double e0, double e1, double x) { double t = clamp01((x - e0) / (e1 - e0)); return t * t * (3 - 2 * t); }

std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed);
double unit(std::uint32_t h);
// Gradient noise on a lattice that wraps after px x py cells, so it repeats exactly.
double periodicNoise(double x, double y, int px, int py, std::uint32_t seed);

// ---- wood: a tile of 125 x 125 pixels at ratio 1 that repeats seamlessly both ways.
constexpr int kWood = 125;
// Twelve browns from dark to light, with the share of the picture each one gets.
inline constexpr std::array<std::uint32_t, 12> kWoodColours{0xA56310, 0xAD6310, 0xAD6B18, 0xB56B18, 0xBD7318, 0xC67318,
                                                            0xC67B18, 0xCE7B18, 0xD68418, 0xDE8418, 0xDE8C18, 0xE78C18};
inline constexpr std::array<double, 12> kWoodShare{0.02, 0.03, 0.04, 0.11, 0.18, 0.14, 0.15, 0.16, 0.10, 0.04, 0.02, 0.01};
double woodTone(double x, double y);
// Pixels across the tile at a device ratio: 125 at ratio 1, rounded up otherwise.
int woodTileSize(double ratio);
// Palette index (into kWoodColours) per pixel of the tile at a ratio, row by row: pixels ranked
// by tone, then dealt out to the browns by their shares.
std::vector<int> makeWood(double ratio = 1.0);

// ---- counter: a yellow-green reckoning counter seen from above, white outside its disc.
constexpr double kRadius = 30.0;  // the coin in its own units: the 60 pixel picture
// Yellow-green from dark olive to almost white.
Rgb brass(double t);
// 43 distinct steps along brass(), each channel on a 5-bit grid like the wood colours.
std::vector<Rgb> brassSteps();
// Brightness (0..1) of the counter's surface at a point (units from the centre), lit from the top
// left; small copies leave out the legend and the grain.
double counterShade(double x, double y, bool fine = true);
// Palette index per pixel of the counter at size x size pixels: 0 (white) outside the disc,
// 1..43 (brassSteps) on it.
std::vector<int> makeCounter(int size = 60);

} // namespace artwork
