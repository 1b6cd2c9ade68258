// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell.h"

#include "animation/runs.h"
#include "pictures.h"

#include <chrono>
#include <string_view>

namespace shell {

const char *buttonDescription(animation::Button b, const char *caption)
{
    if (caption && std::string_view(caption) == "Stopp")
        return "Hält die laufende Rechnung beim nächsten Schritt an.";
    switch (b) {
    case animation::Button::Neu: return "Leert das Rechenbrett.";
    case animation::Button::Beispiel:
        return "Legt eine zufällige Aufgabe: links eine Zahl unter 2000, rechts eine kleinere unter 1000.";
    case animation::Button::Addition:
        return "Schiebt die Rechenpfennige der rechten Hälfte Stein für Stein in die linke und bündelt dabei.";
    case animation::Button::Subtraktion:
        return "Nimmt die rechte Hälfte Stein für Stein von der linken weg und entbündelt, wo eine Reihe "
               "nicht reicht.";
    case animation::Button::Elevation:
        return "Bündelt in der linken Hälfte: fünf Rechenpfennige auf einer Linie werden einer im Spatium "
               "darüber, zwei in einem Spatium einer auf der Linie darüber.";
    }
    return "";
}

Shell::Shell(std::optional<countingboard::Pictures> stored, platform::Typesetter &typesetter,
             platform::MessagePump &pump)
    : view_([stored = std::move(stored)](double ratio) { return boardPictures(ratio, stored ? &*stored : nullptr); },
            typesetter),
      pump_(pump), pacer_(pump)
{
    random_ = [this](std::int32_t n) { return std::uniform_int_distribution<std::int32_t>(0, n - 1)(rng_); };
}

Shell::~Shell() = default;

void Shell::Formshow()
{
    elevIdle = 1;
    calcIdle = 1;
    rng_.seed(static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
    board.clear();
}

void Shell::Paintbox1Paint()
{
    paintbox1Paintwmf();
    showChangedPicture();
}

void Shell::paintbox1Paintwmf()
{
    const Surface s = surface();
    changed_ = changed_.united(view_.show(board, s.W, s.H, s.ratio, s.panel4Width, moving_));
    showSums(view_.sums());
    if (!shownTable_ || board != *shownTable_) {
        shownTable_ = board;
        tableChanged(board);
    }
}

void Shell::showChangedPicture()
{
    showPicture(changed_);
    changed_ = {};
}

void Shell::setTable(const countingboard::Board &table)
{
    board = table;
    Paintbox1Paint();
}

void Shell::paintbox1MD(editing::MouseButton button, int x, int y)
{
    editing::press(board, button, x, y, surface().W, surface().H);
    Paintbox1Paint();
}

void Shell::click(animation::Button b)
{
    // With no run going, a click may start one: its first frame waits its full pause, however
    // long the board stood still before.
    if (elevIdle && calcIdle)
        pacer_.start();
    switch (b) {
    case animation::Button::Elevation: D20C(); break;
    case animation::Button::Addition: D21C(); break;
    case animation::Button::Neu: D22C(); break;
    case animation::Button::Subtraktion: D23C(); break;
    case animation::Button::Beispiel: D24C(); break;
    }
}

void Shell::D20C()
{
    animation::clickElevation(*this);
}

void Shell::D21C()
{
    animation::clickAddition(*this);
}

void Shell::D22C()
{
    editing::newBoard(board);
    Paintbox1Paint();
}

void Shell::D23C()
{
    animation::clickSubtraction(*this);
}

void Shell::D24C()
{
    editing::example(board, random_);
    Paintbox1Paint();
}

void Shell::closeWindow()
{
    closing_ = true;
    elevIdle = 1;
    calcIdle = 1;
}

void Shell::beginAnimation()
{
    ++animations_;
}

void Shell::frame(int x, int y)
{
    if (closing_)
        return;
    // The board from the table with the moving counter drawn on top, changed only where it moved
    // or where the table changed; then the frame's pause, and the frame on the screen.
    moving_ = platform::Point{x, y};
    paintbox1Paintwmf();
    pacer_.pause(animation::framePause);
    showChangedPicture();
    pump();
}

void Shell::endAnimation()
{
    // The last render: the table as the animation left it, the sums with it, and no moving
    // counter any more.
    if (--animations_ == 0)
        moving_.reset();
    if (!closing_)
        Paintbox1Paint();
}

void Shell::pump()
{
    pump_.processMessages();
}

void Shell::repaintBoard()
{
    Paintbox1Paint();
}

} // namespace shell
