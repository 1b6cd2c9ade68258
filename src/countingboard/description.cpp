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

// A half's sum in words, or the word for a hidden one.
std::string sumWords(const Board &board, Half half, bool sumsHidden)
{
    // A hidden sum is never computed here, so it can't leak into the text.
    return sumsHidden ? std::string("verdeckt") : std::to_string(halfValue(board, half));
}

} // namespace

std::string describeSum(const Board &board, Half half, bool sumsHidden)
{
    return std::string(halfName(half)) + ": " + sumWords(board, half, sumsHidden);
}

std::string describeHalf(Half half)
{
    return halfName(half);
}

std::string describeCount(int count)
{
    return counters(count);
}

std::string describeBoard(const Board &board, bool sumsHidden)
{
    // Builds one sentence per half. With a single counter on row 2, the left one starts "Linke
    // Hälfte, Summe 5: Linie M (1000) leer;" and ends "Spatium V (5) 1 Rechenpfennig; Linie I (1)
    // leer." Hiding the sums replaces only the number after "Summe" with "verdeckt"; the counts
    // are still given.
    std::string text;
    for (Half half : {leftHalf, rightHalf}) {
        if (half == rightHalf)
            text += " ";
        text += std::string(halfName(half)) + ", Summe " + sumWords(board, half, sumsHidden) + ": ";
        // Goes from the top row down, the order in which the letters stand on the board.
        for (int r = lastRow; r >= firstRow; --r) {
            text += isLineRow(r) ? "Linie " : "Spatium ";
            // Row 7 takes index 0, 'M', and row 1 index 6, 'I'.
            text += rowLetters[8 - r - 1];
            text += " (" + std::to_string(rowValue[static_cast<std::size_t>(r)]) + ") " + counters(board[r][half]);
            text += r == firstRow ? "." : "; ";
        }
    }
    return text;
}

} // namespace countingboard
