// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three animated operations as the tests name them: which click starts or stops each run,
// which button of the header belongs to it, and the value each run keeps when nobody edits the
// board meanwhile.

#include "animation/runhost.h"
#include "animation/runs.h"
#include "countingboard/board.h"

#include <QMetaType>

#include <cstdint>

namespace testing_support {

enum class Op { Elevation, Addition, Subtraction };

inline constexpr Op allOps[] = {Op::Elevation, Op::Addition, Op::Subtraction};

inline const char *opName(Op op)
{
    switch (op) {
    case Op::Elevation: return "Elevation";
    case Op::Addition: return "Addition";
    case Op::Subtraction: return "Subtraction";
    }
    return "";
}

// The button whose click handler starts and stops the run.
inline animation::Button buttonOf(Op op)
{
    switch (op) {
    case Op::Elevation: return animation::Button::Elevation;
    case Op::Addition: return animation::Button::Addition;
    case Op::Subtraction: return animation::Button::Subtraktion;
    }
    return animation::Button::Elevation;
}

// A click on the run's button as its handler takes it: a start click, or a stop click when the
// run is under way.
inline void click(Op op, animation::RunHost &host)
{
    switch (op) {
    case Op::Elevation: animation::clickElevation(host); break;
    case Op::Addition: animation::clickAddition(host); break;
    case Op::Subtraction: animation::clickSubtraction(host); break;
    }
}

// The push button of the run in a window that hands out its buttons by animation::Button.
template <typename Window>
auto *opButton(const Window &window, Op op)
{
    return window.button(buttonOf(op));
}

// What one counter of a row is worth to the value a run keeps: Elevation keeps the left half's
// value, Addition the sum of both halves, Subtraction the left half's value less the right's.
inline std::int64_t keptWorth(Op op, int row, countingboard::Half half)
{
    const std::int64_t v = countingboard::rowValue[static_cast<std::size_t>(row)];
    if (half == countingboard::leftHalf)
        return v;
    switch (op) {
    case Op::Elevation: return 0;
    case Op::Addition: return v;
    case Op::Subtraction: return -v;
    }
    return 0;
}

inline std::int64_t keptValue(Op op, const countingboard::Board &b)
{
    std::int64_t sum = 0;
    for (int r = countingboard::firstRow; r <= countingboard::lastRow; ++r)
        for (countingboard::Half h : {countingboard::leftHalf, countingboard::rightHalf})
            sum += keptWorth(op, r, h) * b[r][h];
    return sum;
}

} // namespace testing_support

Q_DECLARE_METATYPE(testing_support::Op)
