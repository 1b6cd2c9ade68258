// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

#include "artwork/pictures.h"

namespace shell {

countingboard::Pictures boardPictures(double ratio, const countingboard::Pictures *stored)
{
    // The comparison is exact: at 1.25, or even 1.0001, both pictures are drawn anew on each call.
    if (ratio == 1.0 && stored)
        return *stored;
    return {artwork::woodPicture(ratio), artwork::counterPicture(ratio)};
}

} // namespace shell
