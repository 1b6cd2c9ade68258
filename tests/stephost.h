// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A recording host that also keeps, for every animation, the table as it began and as it ended,
// and helpers to name a run's animations and check its boards.

#include "boardtext.h"
#include "recordinghost.h"

#include <QString>
#include <QStringList>
#include <QTest>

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

// A crossing on row r with R right and L left counters at entry: the row's last right counter
// travels along the row's centre from slot R of the right half to a slot of the left half, one
// frame per 4 pixels of travel, each frame within half a pixel of the straight path and the last
// one on the target. moveAcross (leftChange +1) lands on the next free slot, L + 1, and the left
// count rises after the last frame; cancelPair (leftChange -1) lands on the last left counter,
// slot L, and the left count falls after the last frame. The right count drops before the first
// frame. Frames are checked against the table only where the host kept it.
inline void checkCrossing(const RecordingHost &host, const Step &s, int r, int leftChange)
{
    using namespace countingboard;
    const int R = s.entry[r][rightHalf];
    const int L = s.entry[r][leftHalf];
    const int x0 = slotX(rightHalf, r, R, startWidth);
    const int x1 = slotX(leftHalf, r, leftChange > 0 ? L + 1 : L, startWidth);
    const int n = std::abs(x1 - x0) / 4;
    QCOMPARE(s.frameCount, n);
    Board during = s.entry;
    during[r][rightHalf] = R - 1;
    Board after = during;
    after[r][leftHalf] = L + leftChange;
    QCOMPARE(boardText(s.exit), boardText(after));
    for (int f = 1; f <= n; ++f) {
        const Frame &fr = host.frames[static_cast<std::size_t>(s.firstFrame + f - 1)];
        QCOMPARE(fr.y, rowY(r, startRowHeight));
        QVERIFY2(onPath(fr.x, x0, x1, f, n), qPrintable(QStringLiteral("frame %1 at x %2").arg(f).arg(fr.x)));
        if (host.keepBoards)
            QCOMPARE(boardText(fr.board), boardText(during));
    }
    if (n > 0)
        QCOMPARE(host.frames[static_cast<std::size_t>(s.firstFrame + n - 1)].x, x1);
}

} // namespace testing_support
