// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board's two pictures, drawn for the device ratio of the screen they are shown on.

#include "platform/image.h"

namespace artwork {

// The wood tile: 125 x 125 logical pixels, rounded up to whole device pixels.
platform::Image woodPicture(double ratio);
// The counter: 60 x 60 logical pixels, pure white outside its disc.
platform::Image counterPicture(double ratio);

} // namespace artwork
