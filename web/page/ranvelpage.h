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

    // The board follows the browser window down to the width that keeps the header's five
    // buttons beside each other, and the height at which its rows can still be told apart; a
    // smaller window scrolls.
    static constexpr int minWidth = 457;
    static constexpr int minHeight = 48;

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

private:
    // The browser window offers this much room to the board now (logical pixels), at this ratio.
    void resize(int availableWidth, int availableHeight, double ratio);
    void click(int control);
    void press(int button, double x, double y);

    // The fingers on the board, made into presses by the rule the desktop follows too; its hold
    // timer is the page's.
    shell::TouchRecogniser touch_;

    int W_ = 0;
    int H_ = 0;
    double ratio_ = 1.0;
    bool shown_ = false;
    // The picture the page's canvas shows, as last handed to it.
    const std::uint32_t *screenPixels_ = nullptr;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    // Button1 to Button5 as the page shows them: a hidden button takes no clicks, also not one
    // that was queued before it was hidden.
    std::array<bool, 5> visible_{true, true, true, true, true};
    // Frames shown so far, and how deep clicks are nested (a stop click runs inside its run).
    int frames_ = 0;
    int clickDepth_ = 0;
};
