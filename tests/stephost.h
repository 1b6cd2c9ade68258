// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A recording host that also keeps, for every animation, the table as it began and as it ended,
// and helpers to name a run's animations and check its boards.

#include "recordinghost.h"

#include <QString>
#include <QStringList>

#include <cstdlib>
#include <vector>

namespace testing_support {

constexpr int startWidth = 1008;
constexpr int startRowHeight = 73; // at the start height of 630

// One animation as the table saw it: the counts when it began and when it ended, and which of
// the recorded frames are its own.
struct Step {
    countingboard::Board entry;
    countingboard::Board exit;
    int firstFrame = 0;
    int frameCount = 0;
};

class StepHost : public RecordingHost {
public:
    std::vector<Step> steps;

    void beginAnimation() override
    {
        open_.push_back(static_cast<int>(steps.size()));
        steps.push_back({board, {}, static_cast<int>(frames.size()), 0});
        RecordingHost::beginAnimation();
    }
    void endAnimation() override
    {
        Step &s = steps[static_cast<std::size_t>(open_.back())];
        open_.pop_back();
        s.exit = board;
        s.frameCount = static_cast<int>(frames.size()) - s.firstFrame;
        RecordingHost::endAnimation();
    }
    // Pumps outside any frame: the start steps' pump, those of the loop and of the end steps.
    int loosePumps() const { return pumps - static_cast<int>(frames.size()); }

private:
    std::vector<int> open_;
};

// The steps of a run, each named by describe and written with its frame count where the expected
// token carries one ("X1:41"), so that a table row can pin the counts that matter and leave the
// others open.
template <typename Describe>
QStringList describeSteps(const std::vector<Step> &steps, const QStringList &expected, Describe describe)
{
    QStringList out;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        QString d = describe(steps[i]);
        if (i < static_cast<std::size_t>(expected.size()) && expected[static_cast<qsizetype>(i)].contains(QLatin1Char(':')))
            d += QStringLiteral(":%1").arg(steps[i].frameCount);
        out << d;
    }
    return out;
}

inline bool rowsZeroAndEightEmpty(const countingboard::Board &b)
{
    using countingboard::leftHalf;
    using countingboard::rightHalf;
    return b[0][leftHalf] == 0 && b[0][rightHalf] == 0 && b[8][leftHalf] == 0 && b[8][rightHalf] == 0;
}

inline bool rightHalfEmpty(const countingboard::Board &b)
{
    for (int r = 1; r <= 7; ++r)
        if (b[r][countingboard::rightHalf] != 0)
            return false;
    return true;
}

// Whether frame f (1-based) of an n-frame straight stage from v0 to v1 lies within half a pixel
// of the exact point, in whole numbers.
inline bool onPath(int v, int v0, int v1, int f, int n)
{
    return std::llabs(2LL * n * v - (2LL * n * v0 + 2LL * f * (v1 - v0))) <= n;
}

} // namespace testing_support
