// SPDX-License-Identifier: GPL-3.0-or-later
// The page edition's start: the program's page object, bound to the page's events. main() returns
// at once; the page calls in for every event from then on.

#include "ranvelpage.h"

int main()
{
    static RanvelPage page;
    web::setEventHandler([](const web::Event &e) { page.dispatch(e); });
    web::attachPage();
    return 0;
}
