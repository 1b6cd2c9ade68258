// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text on the desktop: Qt's fonts, drawn straight on a picture's pixels.

#include "platform/canvas.h"

#include <memory>

namespace platform {

// The desktop's one typesetter; made on first use, on the user-interface thread.
Typesetter &qtTypesetter();

// A canvas on target with the desktop's text.
inline std::unique_ptr<TCanvas> makeCanvas(Image &target)
{
    return std::make_unique<TCanvas>(target, qtTypesetter());
}

} // namespace platform
