// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture of the board that the screen shows, drawn only where it changes.
//
// A layer holds the board with its resting counters; it is drawn again only when the table, the
// size, the device ratio or the panel's width change, a changed table only around the counters
// that changed, and only those are reported. The screen picture is the layer with the moving
// counter of an animation on top: a frame puts the counter's old box back from the layer and
// draws the counter at its new place. Whatever it shows is always what drawing the table from
// scratch, plus the moving counter, would show.

#include "rendering.h"

#include <functional>
#include <memory>
#include <optional>

namespace countingboard {

// One row (1..7) of one half: where the keyboard's cursor stands.
struct CursorPlace {
    Half half = leftHalf;
    int row = firstRow;
    bool operator==(const CursorPlace &) const = default;
};

// The cursor's outline in logical pixels on a surface of W x H: around the row's band in its
// half, from halfway to the row above to halfway to the row below, inside the frame and clear of
// the centre line.
platform::Rect cursorBox(CursorPlace cursor, int W, int H);
// The width of each of the outline's two rings (dark outside, light inside) in device pixels: two
// logical pixels, and never less than two device pixels, so that it shows on the wood and on the
// counters at every ratio.
int cursorRing(double ratio);

class BoardView {
public:
    // Makes the pictures for a device ratio; asked again whenever the ratio changes.
    using PictureSource = std::function<Pictures(double ratio)>;
    // Text is set by typesetter, which must outlive the view.
    BoardView(PictureSource pictures, platform::Typesetter &typesetter);
    ~BoardView();

    // Brings the screen picture up to the table on a surface of W x H logical pixels at a device
    // ratio, with the moving counter centred at moving, if any. Returns the device pixels that
    // changed.
    platform::Rect show(const Board &board, int W, int H, double ratio, int panel4Width,
                        std::optional<platform::Point> moving);

    // The row a run works on, marked on its letter from the next show on; 0 marks none.
    void setMarkedRow(int row) { markedRow_ = row; }

    // The keyboard's cursor, drawn on the screen picture (never on the layer) from the next show
    // on; none draws none, and the picture is the table's alone.
    void setCursor(std::optional<CursorPlace> cursor) { cursor_ = cursor; }

    const platform::Image &screen() const { return screen_; }
    // The sum labels of the table last shown.
    const SumLabels &sums() const { return sums_; }
    // The pictures the board is drawn with now.
    const Pictures &pictures() const { return pictures_; }

private:
    platform::Rect counterArea(platform::Point centre) const;
    platform::Rect changedCounters(const Board &before, const Board &after) const;
    platform::Rect markArea(int row) const;
    // Draws the layer anew within area (device pixels): the empty board, the row mark and the
    // counters of the table.
    void drawLayer(const Board &board, platform::Rect area);

    PictureSource source_;
    platform::Typesetter &typesetter_;
    double picturesRatio_ = 0;
    Pictures pictures_;

    int W_ = -1;
    int H_ = -1;
    double ratio_ = 0;
    int panel4Width_ = -1;
    platform::Image emptyBoard_;
    platform::Image layer_;
    std::unique_ptr<platform::TCanvas> layerCanvas_;
    Board layerBoard_;
    int markedRow_ = 0;
    int layerMark_ = 0;
    SumLabels sums_;

    // The cursor asked for, and the one the screen picture shows.
    std::optional<CursorPlace> cursor_;
    std::optional<CursorPlace> shownCursor_;

    platform::Image screen_;
    std::unique_ptr<platform::TCanvas> screenCanvas_;
    std::optional<platform::Point> moving_;
};

} // namespace countingboard
