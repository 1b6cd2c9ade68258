// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's handlers and the state they share, without a window: the board table, the run
// flags, the picture of the board and the frames of the runs. The desktop window and the web page
// each build their components around it and supply what only they can: the surface's size, the
// screen the picture goes to, the sums' labels and the buttons. Where the sums stand and every
// word the components show or say to screen readers come from here; an edition only puts them on.

#include "animation/pacing.h"
#include "animation/runhost.h"
#include "countingboard/boardview.h"
#include "editing/editing.h"
#include "keyboard.h"
#include "lesson.h"
#include "options.h"

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>

namespace shell {

// The header's buttons, in the order of their ids (Button1 to Button5).
inline constexpr animation::Button buttons[] = {animation::Button::Elevation, animation::Button::Addition,
                                                animation::Button::Neu, animation::Button::Subtraktion,
                                                animation::Button::Beispiel};
// The reckoning master's edition's header, left to right: the further species, then the classic
// five in the order the classic window shows them.
inline constexpr animation::Button masterButtons[] = {
    animation::Button::Duplation, animation::Button::Mediation, animation::Button::Multiplikation,
    animation::Button::Neu, animation::Button::Beispiel, animation::Button::Addition,
    animation::Button::Subtraktion, animation::Button::Elevation};

// What a button shows and what it does, in German for screen readers. A null caption keeps the
// one the button shows. A button that cannot work on the board as it stands is disabled, and
// unavailable says why: the edition shows it as the button's tooltip, and the description then
// says the same.
struct ButtonWords {
    const char *caption = nullptr;
    const char *description = nullptr;
    const char *unavailable = nullptr;
};

// The board in words, for screen readers: both halves row by row with their sums, and each sum
// with the half it belongs to (by countingboard::Half). Sums hidden from the class read "verdeckt".
struct BoardWords {
    std::string board;
    std::array<std::string, 2> sums;
    bool operator==(const BoardWords &) const = default;
};
BoardWords boardWords(const countingboard::Board &table, bool sumsHidden = false);

class Shell : protected animation::RunHost {
public:
    // The pictures the edition ships for ratio 1, if any (see boardPictures), its text and its
    // message pump; the last two must outlive the shell.
    Shell(std::optional<countingboard::Pictures> stored, platform::Typesetter &typesetter,
          platform::MessagePump &pump);
    ~Shell() override;

protected:
    // The window is shown: both run flags idle, every button described, the random source seeded
    // (from the clock, unless seedRandom gave it a seed), the board cleared.
    void Formshow();
    // The board area took a new size: the sums stand at a quarter and three quarters of its width
    // until the next paint places them by their text.
    void adResize();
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

    // The board as the surface shows it: its layout's size and the ratio it is drawn at. Below the
    // least board the picture is scaled to the surface, and presses are mapped back.
    countingboard::BoardFit boardFit() const;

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
    // Puts a half's sum label with its left edge at left (logical pixels of the panel) and, unless
    // caption is null, with that text.
    virtual void showSum(countingboard::Half half, int left, const char *caption) = 0;
    // The table differs from the one last shown: the board in words, for whoever reads it out.
    virtual void tableChanged(const BoardWords &) {}
    // Puts a button's caption, unless it is null, and its description on the button.
    virtual void showButton(animation::Button b, const ButtonWords &words) = 0;

    // The buttons of the header, left to right: the classic five, or in the reckoning master's
    // edition (the lesson's rechenmeister) the further species before them.
    std::span<const animation::Button> headerButtons() const;
    // The reckoning master's edition: the runs hide and show the further species' buttons too.
    bool hasSpeciesButtons() const override { return lesson_.rechenmeister; }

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
    // Starts the shell's random source from seed, now and at Formshow, so that the examples of
    // "Beispiel" come out the same for the same seed.
    void seedRandom(std::uint32_t seed);

    // The run seam.
    int paintboxWidth() const override { return boardFit().W; }
    int paintboxHeight() const override { return boardFit().H; }
    void beginAnimation() override;
    void frame(int x, int y) override;
    void endAnimation() override;
    void movingCounterGone() override;
    void pump() override;
    void repaintBoard() override;
    // A run changes a button's caption: the caption with its description goes to showButton.
    void setButtonCaption(animation::Button b, const char *caption) final;
    // The row the Multiplikation works on is marked on the board until it marks none.
    void markRow(int row, int inHand) override;

    // A lesson. Its options are taken before the window is shown; Formshow lays its task.
    void setLesson(const Options &options);
    const Options &lessonOptions() const { return lesson_; }
    // A key pressed wherever the window or the page has the keyboard focus; false when the key
    // means nothing here. The keyboard focus stays where it is. Besides the lesson's keys, the
    // board's (see keyboard.h): the cursor keys show the cursor and move it, Enter, Insert, Delete,
    // Backspace, Shift+F10 and the context-menu key press at its row as the mouse would, Escape
    // clicks "Stopp", Alt+letter clicks a button that is shown and enabled. Every move and every
    // change is announced.
    bool keyPressed(const KeyPress &press);
    // The keyboard's cursor: where it stands, and whether it is drawn. It appears with the first
    // board key, at the units line of the left half the first time and where it was left after,
    // and goes at the next press of the mouse or a touch.
    countingboard::CursorPlace cursor() const { return cursor_; }
    bool cursorShown() const { return cursorShown_; }
    // Whether the edition shows button b, visible and enabled, so that its shortcut may click it.
    // An edition without the button says no.
    virtual bool buttonShown(animation::Button /*b*/) const { return false; }
    // S, or a touch held on the black footer: hides both sums, or shows them again. Hidden, the
    // footer stays black and screen readers hear "verdeckt" for each sum.
    void toggleSums();
    bool sumsHidden() const { return sumsHidden_; }
    // T: step by step on or off, at any time; off, a run waiting after a step goes on.
    void toggleSteps();
    bool stepByStep() const { return stepByStep_; }
    // < and >: the pause of every frame from the next one on, tempo x 4 ms.
    void slower();
    void quicker();
    int tempo() const { return tempo_; }
    // Space, or a tap or click on the black footer: a run waiting after a step goes on.
    void goOn();
    // A run rests after a counter's move until the pupil goes on.
    bool waitingForStep() const { return waitingForStep_; }
    // The board with the footer and its sums as shown, in device pixels at the screen's ratio, for
    // the clipboard and for a file named pictureFileName().
    platform::Image lessonPicture() const;
    std::string pictureFileName() const;
    // The footer as shown, at the board picture's width: drawn from the sums' labels, unless the
    // edition hands over what its own footer shows.
    virtual platform::Image footerPicture() const;
    // The edition's part of Ctrl+C and Ctrl+S: the clipboard, the file dialog or the download.
    virtual void copyPicture() {}
    virtual void savePicture() {}

private:
    // Has the part of the picture that changed since it was last shown put on the screen.
    void showChangedPicture();
    // Puts the sums on the footer and their words for screen readers, as hidden or shown.
    void showSumsAsShown();
    // A button's words as it shows now: its caption, and whether the board lets it work.
    ButtonWords buttonWords(animation::Button b) const;
    // Enables or disables the further species' buttons by the board, telling the edition only of
    // those whose state changed.
    void showAvailability();
    // Puts a button's words on it, keeping in mind whether it was shown disabled.
    void showWords(animation::Button b, const ButtonWords &words);

    // A key for the board or the buttons; false when it means nothing here.
    bool boardKeyPressed(const KeyPress &press);
    // Shows or hides the cursor on the screen picture.
    void showCursor(bool shown);

    // Step by step, after an animation's last frame: dispatches messages, the window live, until
    // the pupil goes on, step by step is turned off, the run is stopped or the window closes.
    void waitForStep();

    // The picture of the board, drawn where it changes; and the part not yet shown.
    countingboard::BoardView view_;
    platform::Rect changed_;
    // Where the moving counter of the animation under way stands.
    std::optional<platform::Point> moving_;
    int animations_ = 0;
    platform::MessagePump &pump_;
    animation::Pacer pacer_;
    std::optional<countingboard::Board> shownTable_;
    // What each button reads now, by animation::Button; and why each of the further species'
    // buttons was last shown disabled (null: enabled).
    std::array<const char *, 8> captions_{};
    std::array<const char *, 3> shownUnavailable_{};

    std::mt19937 rng_;
    std::optional<std::uint32_t> seed_;
    editing::RandomSource random_;
    bool closing_ = false;

    platform::Typesetter &typesetter_;
    Options lesson_;
    bool sumsHidden_ = false;
    bool stepByStep_ = false;
    int tempo_ = quickestTempo;
    bool waitingForStep_ = false;
    bool goOn_ = false;

    countingboard::CursorPlace cursor_;
    bool cursorShown_ = false;
};

} // namespace shell
