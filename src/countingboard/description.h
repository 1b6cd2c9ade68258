// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board in words, for screen readers: both halves row by row, in German.

#include "board.h"

#include <string>

namespace countingboard {

// "Linke Hälfte, Summe 16: Linie M (1000) leer; ... Linie I (1) 1 Rechenpfennig. Rechte Hälfte,
// Summe 0: ...", from the thousands line down to the units line. With the sums hidden from the
// class, each sum reads "verdeckt" ("Linke Hälfte, Summe verdeckt: ...") and the rows as ever.
std::string describeBoard(const Board &board, bool sumsHidden = false);

// "Linke Hälfte: 16", the sum of a half as its label reads it; "Linke Hälfte: verdeckt" while the
// sums are hidden.
std::string describeSum(const Board &board, Half half, bool sumsHidden = false);

// "Linke Hälfte" or "Rechte Hälfte".
std::string describeHalf(Half half);
// What a row holds: "leer", "1 Rechenpfennig", "3 Rechenpfennige".
std::string describeCount(int count);

} // namespace countingboard
