// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the moving counter stands in each frame of a stage. Pure arithmetic, so that the exact
// pixels of every path can be checked without a window.
//
// Computed steps are held as doubles, products and sums are formed in extended precision, and
// points are rounded to the nearest integer with ties to even. Those choices decide pixels: a
// point whose exact value is a half can land just above or below it.

#include <cstdlib>

namespace animation {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point &) const = default;
};

// A straight stage from start to target in n frames (n >= 1); frame n lands on the target.
class ComputedStage {
public:
    ComputedStage(Point start, Point target, int frames);
    Point at(int frame) const;
    int frames() const { return frames_; }

private:
    Point start_;
    double stepX_;
    double stepY_;
    int frames_;
};

// A slide of one slot pitch (70 pixels) along a row from xs: 30 frames to the left at 7/3 pixels
// a frame, or 25 frames to the right at 2.8 pixels a frame.
constexpr int slideLeftFrames = 30;
constexpr int slideRightFrames = 25;
int slideLeftX(int xs, int frame);
int slideRightX(int xs, int frame);

// Frames of a climb to the row above or a descent to the row below.
constexpr int climbFrames = 70;

// Frames of a crossing along a row: one per 4 pixels of travel, truncated; 0 under 4 pixels.
constexpr int crossingFrames(int dx) { return std::abs(dx) / 4; }

} // namespace animation
