// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board by keyboard on the page: the browser's names of the keys that stand for no
// character, handed to the page's script once, and the live region that screen readers hear.

#include "shell/lesson.h"

namespace web {

// Hands the page's script the names the browser gives the board's keys (KeyboardEvent.key), each
// with its shell::NamedKey: the script queues such a key as a Key event whose control is minus
// that number.
void handBoardKeyNames();

// The NamedKey of a Key event's control: minus the key's number; None for a character.
shell::NamedKey namedKeyOf(int control);

// Says text to screen readers through the page's live region, the focus staying where it is.
void announce(const char *utf8);

} // namespace web
