// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's handlers and the state they share, without a window: the board table, the run
// flags, the picture of the board and the frames of the runs. The desktop window and the web page
// each build their components around it and supply what only they can: the surface's size, the
// screen the picture goes to, the sums' labels and the buttons.

#include "animation/pacing.h"
#include "animation/runhost.h"
#include "countingboard/boardview.h"
#include "editing/editing.h"

#include <optional>
#include <random>

namespace shell {

// The header's buttons, in the order of their ids (Button1 to Button5).
inline constexpr animation::Button buttons[] = {animation::Button::Elevation, animation::Button::Addition,
                                                animation::Button::Neu, animation::Button::Subtraktion,
                                                animation::Button::Beispiel};

// What a button does, in German for screen readers: what its own caption does, or what "Stopp"
// does while the button shows that caption.
const char *buttonDescription(animation::Button b, const char *caption);

class Shell : protected animation::RunHost {
public:
    // The pictures the edition ships for ratio 1, if any (see boardPictures), its text and its
    // message pump; the last two must outlive the shell.
    Shell(std::optional<countingboard::Pictures> stored, platform::Typesetter &typesetter,
          platform::MessagePump &pump);
    ~Shell() override;

protected:
    // The window is shown: both run flags idle, the random source seeded, the board cleared.
    void Formshow();
    // Draws the board from the table and shows it; during a frame the moving counter stays on it.
    void Paintbox1Paint();
    // Brings the picture of the board up to the table and sets both sums.
    void paintbox1Paintwmf();
    // A press on the board: one editing rule by button and place, then a repaint.
    void paintbox1MD(editing::MouseButton button, int x, int y);
    // A click on a button: its handler below.
    void click(animation::Button b);
    // "Elevation": starts or stops the carry passes.
    void D20C();
    // "Addition": starts or stops the Addition run.
    void D21C();
    // "Neu": clears the board.
    void D22C();
    // "Subtraktion": starts or stops the Subtraction run.
    void D23C();
    // "Beispiel": lays out a random exercise.
    void D24C();

    // The drawing surface as the platform has it now: logical size, device ratio, and the width of
    // the panel that places the sums.
    struct Surface {
        int W = 0;
        int H = 0;
        double ratio = 1.0;
        int panel4Width = 0;
    };
    virtual Surface surface() const = 0;
    // Puts the part of screen() that changed (device pixels) on the screen.
    virtual void showPicture(platform::Rect changed) = 0;
    virtual void showSums(const countingboard::SumLabels &sums) = 0;
    // The table differs from the one last shown, for whoever reads the board out.
    virtual void tableChanged(const countingboard::Board &) {}

    // The window is closing: a run still on the stack ends at its next test and skips its frames.
    void closeWindow();
    bool closing() const { return closing_; }

    // What a testing or measuring subclass may look at and do, as a user could: the table (set and
    // shown as a whole), the picture on the screen and its pictures, the random source.
    const countingboard::Board &table() const { return board; }
    void setTable(const countingboard::Board &table);
    const platform::Image &boardPicture() const { return view_.screen(); }
    const countingboard::Pictures &pictures() const { return view_.pictures(); }
    void setRandomSource(editing::RandomSource source) { random_ = std::move(source); }

    // The run seam.
    int paintboxWidth() const override { return surface().W; }
    int paintboxHeight() const override { return surface().H; }
    void beginAnimation() override;
    void frame(int x, int y) override;
    void endAnimation() override;
    void pump() override;
    void repaintBoard() override;

private:
    // Has the part of the picture that changed since it was last shown put on the screen.
    void showChangedPicture();

    // The picture of the board, drawn where it changes; and the part not yet shown.
    countingboard::BoardView view_;
    platform::Rect changed_;
    // Where the moving counter of the animation under way stands.
    std::optional<platform::Point> moving_;
    int animations_ = 0;
    platform::MessagePump &pump_;
    animation::Pacer pacer_;
    std::optional<countingboard::Board> shownTable_;

    std::mt19937 rng_;
    editing::RandomSource random_;
    bool closing_ = false;
};

} // namespace shell
