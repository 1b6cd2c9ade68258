// SPDX-License-Identifier: GPL-3.0-or-later
// Where the moving counter stands in the frames of a stage, as the page's build computes it: in
// WebAssembly a long double is a 128-bit quad, not x86's 80-bit extended format, and the points
// whose exact value is a half must still round as on the desktop. Run in node; prints each row
// and exits with 1 when any point differs.

#include "animation/stages.h"

#include <cstdio>
#include <vector>

using animation::ComputedStage;
using animation::Point;

namespace {

int failures = 0;

void expect(const char *what, Point got, Point want)
{
    const bool ok = got == want;
    std::printf("%s %s: (%d, %d)", ok ? "ok  " : "FAIL", what, got.x, got.y);
    if (!ok) {
        std::printf(", expected (%d, %d)", want.x, want.y);
        ++failures;
    }
    std::printf("\n");
}

struct Row {
    const char *what;
    int frame;
    Point want;
};

} // namespace

int main()
{
    // The climb from slot 1 of the V space to slot 1 of the X line at rowHeight 73; frame 35 is
    // exactly 421.5 in y with the step held as a double and lands on 421.
    const ComputedStage climb({140, 458}, {110, 385}, animation::climbFrames);
    const std::vector<Row> climbRows{
        {"climb frame 1", 1, {140, 457}},   {"climb frame 2", 2, {139, 456}},
        {"climb frame 34", 34, {125, 423}}, {"climb frame 35, a half in y", 35, {125, 421}},
        {"climb frame 36", 36, {125, 420}}, {"climb frame 70, on the target", 70, {110, 385}},
    };
    for (const Row &r : climbRows)
        expect(r.what, climb.at(r.frame), r.want);

    // A crossing of 514 pixels in 128 frames (step -4.015625): frames 32 and 96 are exact halves
    // and go to the even neighbour.
    const int frames = animation::crossingFrames(140 - 654);
    expect("crossing 654 -> 140 frames", {frames, 0}, {128, 0});
    const ComputedStage crossing({654, 458}, {140, 458}, frames);
    const std::vector<Row> crossingRows{
        {"crossing frame 32, 525.5 up to even", 32, {526, 458}},
        {"crossing frame 64", 64, {397, 458}},
        {"crossing frame 96, 268.5 down to even", 96, {268, 458}},
        {"crossing frame 128, on the target", 128, {140, 458}},
    };
    for (const Row &r : crossingRows)
        expect(r.what, crossing.at(r.frame), r.want);

    // Slides of one slot pitch: the last frame lands on the next slot, the first a step away.
    expect("slide left from 210, frame 1", {animation::slideLeftX(210, 1), 0}, {208, 0});
    expect("slide left from 210, frame 30", {animation::slideLeftX(210, 30), 0}, {140, 0});
    expect("slide right from 140, frame 1", {animation::slideRightX(140, 1), 0}, {143, 0});
    expect("slide right from 140, frame 25", {animation::slideRightX(140, 25), 0}, {210, 0});

    std::printf("%s\n", failures ? "frame points differ" : "all frame points as on the desktop");
    return failures ? 1 : 0;
}
