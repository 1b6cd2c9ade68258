// SPDX-License-Identifier: GPL-3.0-or-later
#include "description.h"

namespace countingboard {

namespace {

const char *halfName(Half half)
{
    return half == leftHalf ? "Linke Hälfte" : "Rechte Hälfte";
}

std::string counters(int n)
{
    if (n == 0)
        return "leer";
    return std::to_string(n) + (n == 1 ? " Rechenpfennig" : " Rechenpfennige");
}

} // namespace

std::string describeSum(const Board &board, Half half)
{
    return std::string(halfName(half)) + ": " + std::to_string(halfValue(board, half));
}

std::string describeBoard(const Board &board)
{
    std::string text;
    for (Half half : {leftHalf, rightHalf}) {
        if (half == rightHalf)
            text += " ";
        text += std::string(halfName(half)) + ", Summe " + std::to_string(halfValue(board, half)) + ": ";
        for (int r = lastRow; r >= firstRow; --r) {
            text += isLineRow(r) ? "Linie " : "Spatium ";
            text += rowLetters[8 - r - 1];
            text += " (" + std::to_string(rowValue[static_cast<std::size_t>(r)]) + ") " + counters(board[r][half]);
            text += r == firstRow ? "." : "; ";
        }
    }
    return text;
}

} // namespace countingboard
