// SPDX-License-Identifier: GPL-3.0-or-later
#include "board.h"

namespace countingboard {

std::int32_t halfValue(const Board &board, Half half)
{
    // Wraps like the machine's 32-bit arithmetic instead of overflowing.
    std::uint32_t sum = 0;
    for (int r = firstRow; r <= lastRow; ++r)
        sum += static_cast<std::uint32_t>(board[r][half]) * static_cast<std::uint32_t>(rowValue[static_cast<std::size_t>(r)]);
    return static_cast<std::int32_t>(sum);
}

} // namespace countingboard
