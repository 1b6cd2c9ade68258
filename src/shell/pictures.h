// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which pictures the board is drawn with at a device ratio.

#include "countingboard/rendering.h"

namespace shell {

// The stored pictures at ratio 1, where the edition ships them (stored may be null); at any other
// ratio, and without stored ones, the wood and the counter drawn from their formulas for it.
// Drawn at ratio 1 they are the stored ones, pixel for pixel.
countingboard::Pictures boardPictures(double ratio, const countingboard::Pictures *stored);

} // namespace shell
