// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program on a web page: the header's buttons, the board's canvas and the footer's sums are
// elements of the page, bound to the shell's handlers as the desktop window binds its components.

#include "browser/page.h"
#include "shell/shell.h"
#include "shell/touch.h"

#include <array>
#include <cstdint>

class RanvelPage : protected shell::Shell {
public:
    RanvelPage();
    ~RanvelPage() override;

    // Every event of the page comes here: from the page's queue, or from a run's pump.
    void dispatch(const web::Event &event);

protected:
    // What the shell asks of the page.
    Surface surface() const override;
    void showPicture(platform::Rect changed) override;
    void showSum(countingboard::Half half, int left, const char *caption) override;
    void tableChanged(const shell::BoardWords &words) override;
    void showButton(animation::Button b, const shell::ButtonWords &words) override;
    void setButtonVisible(animation::Button b, bool visible) override;
    void frame(int x, int y) override;
    // The board's keys: a shortcut clicks a button of the header that is shown and enabled, and
    // what the shell says goes to the page's live region.
    bool buttonShown(animation::Button b) const override;
    void announce(const std::string &text) override;
    // Ctrl+C and Ctrl+S: the board with its footer to the clipboard, or as a download.
    void copyPicture() override;
    void savePicture() override;

public:
    // A key as the page reports it (the character it stands for, its web::KeyFlag bits), as the
    // shell takes keys.
    static shell::KeyPress keyPress(int character, int flags);

private:
    // The browser window offers this much room to the board now (logical pixels), at this ratio.
    // The board takes all of it: in a room smaller than the least board the shell scales the
    // board down to it.
    void resize(int availableWidth, int availableHeight, double ratio);
    void click(int control);
    void press(int button, double x, double y);

    // The fingers on the board, made into presses by the rule the desktop follows too; its hold
    // timer is the page's.
    shell::TouchRecogniser touch_;
    // The fingers on the black footer: a tap goes on after a step, a hold hides or shows the sums.
    shell::TouchRecogniser footerTouch_;
    // The address follows the table from its first change on; the table the page starts with is
    // the one the address asked for.
    bool addressFollows_ = false;

    int W_ = 0;
    int H_ = 0;
    double ratio_ = 1.0;
    bool shown_ = false;
    // The picture the page's canvas shows, as last handed to it.
    const std::uint32_t *screenPixels_ = nullptr;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    // Button1 to Button8 as the page shows them: a hidden button takes no clicks, also not one
    // that was queued before it was hidden. Button6 to Button8 are there in the reckoning
    // master's edition alone.
    std::array<bool, 8> visible_{true, true, true, true, true, true, true, true};
    // Whether each button works on the board as it stands (a disabled one takes no shortcut).
    std::array<bool, 8> enabled_{true, true, true, true, true, true, true, true};
    // Frames shown so far, and how deep clicks are nested (a stop click runs inside its run).
    int frames_ = 0;
    int clickDepth_ = 0;
};
