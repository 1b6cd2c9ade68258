// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A run host for the tests: it keeps every frame point with the table as it stood, counts the
// animations and pumps, and can act at a chosen frame or pump (a stop click, a press on the
// board) the way the message pump of the real window would. Nothing is drawn and nothing waits.

#include "animation/runhost.h"
#include "animation/runs.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct Frame {
    int x;
    int y;
    countingboard::Board board; // the table while the frame was drawn
    int animation;              // which animation (0, 1, ...) the frame belongs to
};

class RecordingHost : public animation::RunHost {
public:
    int width = 1008;
    int height = 630;

    std::vector<Frame> frames;
    int animations = 0;
    int pumps = 0;
    int repaints = 0;
    bool keepBoards = true;

    // The classic five buttons, by their ids, and the further species of the reckoning master's
    // edition after them.
    std::array<std::string, 5> captions{"Elevation", "Addition", "Neu", "Subtraktion", "Beispiel"};
    std::array<bool, 5> visible{true, true, true, true, true};
    std::array<std::string, 3> speciesCaptions{"Duplation", "Mediation", "Multiplikation"};
    std::array<bool, 3> speciesVisible{true, true, true};
    // Whether the host stands for the edition whose header holds the species' buttons too.
    bool edition = false;

    // Every row marking in order (row, counters in hand), the row marked now, and what screen
    // readers were told.
    std::vector<std::pair<int, int>> marks;
    int markedRow = 0;
    int inHand = 0;
    std::vector<std::string> announcements;

    // Called with the index of the frame just drawn (before its pause) and with the number of
    // the pump (1, 2, ...) about to return; both run as if dispatched from the message pump.
    std::function<void(RecordingHost &, int frame)> onFrame;
    std::function<void(RecordingHost &, int pump)> onPump;

    int paintboxWidth() const override { return width; }
    int paintboxHeight() const override { return height; }

    void beginAnimation() override
    {
        ++open_;
        ++animations;
    }

    void frame(int x, int y) override
    {
        frames.push_back({x, y, keepBoards ? board : countingboard::Board{}, animations - 1});
        if (onFrame)
            onFrame(*this, static_cast<int>(frames.size()) - 1);
        pump();
    }

    void endAnimation() override { --open_; }

    void pump() override
    {
        ++pumps;
        if (onPump)
            onPump(*this, pumps);
    }

    void repaintBoard() override { ++repaints; }

    void setButtonCaption(animation::Button b, const char *caption) override { captionOf(b) = caption; }
    void setButtonVisible(animation::Button b, bool v) override { visibleOf(b) = v; }
    bool hasSpeciesButtons() const override { return edition; }
    void markRow(int row, int held) override
    {
        marks.emplace_back(row, held);
        markedRow = row;
        inHand = held;
    }
    void announce(const std::string &text) override { announcements.push_back(text); }

    bool caption(animation::Button b, const char *text) const { return captionOf(b) == text; }
    bool isVisible(animation::Button b) const { return visibleOf(b); }
    bool allIdle() const
    {
        return elevIdle == 1 && calcIdle == 1 && visible == std::array<bool, 5>{true, true, true, true, true}
            && captions == std::array<std::string, 5>{"Elevation", "Addition", "Neu", "Subtraktion", "Beispiel"}
            && speciesVisible == std::array<bool, 3>{true, true, true}
            && speciesCaptions == std::array<std::string, 3>{"Duplation", "Mediation", "Multiplikation"}
            && markedRow == 0 && inHand == 0;
    }
    // Animations begun and not yet ended; 0 between animations.
    int openAnimations() const { return open_; }

    // Frame counts of the animations, in order.
    std::vector<int> framesPerAnimation() const
    {
        std::vector<int> counts(static_cast<std::size_t>(animations), 0);
        for (const Frame &f : frames)
            ++counts[static_cast<std::size_t>(f.animation)];
        return counts;
    }

private:
    static constexpr std::size_t classicButtons = 5;

    std::string &captionOf(animation::Button b)
    {
        const auto i = static_cast<std::size_t>(b);
        return i < classicButtons ? captions[i] : speciesCaptions[i - classicButtons];
    }
    const std::string &captionOf(animation::Button b) const { return const_cast<RecordingHost *>(this)->captionOf(b); }
    bool &visibleOf(animation::Button b)
    {
        const auto i = static_cast<std::size_t>(b);
        return i < classicButtons ? visible[i] : speciesVisible[i - classicButtons];
    }
    bool visibleOf(animation::Button b) const { return const_cast<RecordingHost *>(this)->visibleOf(b); }

    int open_ = 0;
};

} // namespace testing_support
