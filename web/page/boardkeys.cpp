// SPDX-License-Identifier: GPL-3.0-or-later
#include "boardkeys.h"

#include <emscripten.h>

#include <string>
#include <utility>

namespace {

// The browser's name of each board key that stands for no character.
constexpr std::pair<shell::NamedKey, const char *> browserNames[] = {
    {shell::NamedKey::Up, "ArrowUp"},         {shell::NamedKey::Down, "ArrowDown"},
    {shell::NamedKey::Left, "ArrowLeft"},     {shell::NamedKey::Right, "ArrowRight"},
    {shell::NamedKey::Enter, "Enter"},        {shell::NamedKey::Insert, "Insert"},
    {shell::NamedKey::Delete, "Delete"},      {shell::NamedKey::Backspace, "Backspace"},
    {shell::NamedKey::F10, "F10"},            {shell::NamedKey::Menu, "ContextMenu"},
    {shell::NamedKey::Escape, "Escape"},
};

} // namespace

EM_JS(void, ranvel_board_key_names, (const char *names), { RanvelPage.setBoardKeyNames(UTF8ToString(names)); });
EM_JS(void, ranvel_announce, (const char *text), { RanvelPage.announce(UTF8ToString(text)); });

namespace web {

void handBoardKeyNames()
{
    // "ArrowUp=1 ArrowDown=2 ..."
    std::string names;
    // Spaces separate the pairs and "=" splits each one, so a browser name added to the table must
    // contain neither; the first pair gets no leading space.
    for (const auto &[key, name] : browserNames)
        names += std::string(names.empty() ? "" : " ") + name + "=" + std::to_string(static_cast<int>(key));
    // UTF8ToString makes a JavaScript string during the call, so names may go out of scope
    // afterwards.
    ranvel_board_key_names(names.c_str());
}

// Searches the same table that handBoardKeyNames sends out, so a new row there serves both
// directions. With Down numbered 2, control -2 gives Down, while 65, the character A, matches no
// row and gives None, as does 0.
shell::NamedKey namedKeyOf(int control)
{
    for (const auto &[key, name] : browserNames)
        if (control == -static_cast<int>(key))
            return key;
    return shell::NamedKey::None;
}

void announce(const char *utf8)
{
    ranvel_announce(utf8);
}

} // namespace web
