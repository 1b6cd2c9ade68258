// SPDX-License-Identifier: GPL-3.0-or-later
#include "boardview.h"

#include <algorithm>
#include <vector>

namespace countingboard {

using platform::Image;
using platform::Rect;

Rect cursorBox(CursorPlace cursor, int W, int H)
{
    const int rh = rowHeight(H);
    const int top = rowY(cursor.row, rh) - rh / 2;
    constexpr int margin = 6;
    const int left = cursor.half == leftHalf ? frameLeft + margin : centreX(W) + margin;
    const int right = cursor.half == leftHalf ? centreX(W) - margin : W - frameLeft - margin;
    return {left, top, right - left, rh};
}

int cursorRing(double ratio)
{
    return std::max(2, platform::toDevice(2, ratio));
}

namespace {

// The outline of box (device pixels) on a picture: a dark ring of ring pixels along its edge and a
// light one inside it, clipped to the picture.
void drawCursor(Image &picture, Rect box, int ring)
{
    const auto fill = [&picture](Rect r, platform::Rgb colour) {
        r = r.intersected(picture.rect());
        for (int y = r.top; y < r.bottom(); ++y)
            std::fill(picture.line(y) + r.left, picture.line(y) + r.right(), 0xFF000000u | colour);
    };
    for (const auto &[inset, colour] : {std::pair{0, platform::clBlack}, std::pair{ring, platform::clWhite}}) {
        const Rect b{box.left + inset, box.top + inset, box.width - 2 * inset, box.height - 2 * inset};
        fill({b.left, b.top, b.width, ring}, colour);
        fill({b.left, b.bottom() - ring, b.width, ring}, colour);
        fill({b.left, b.top, ring, b.height}, colour);
        fill({b.right() - ring, b.top, ring, b.height}, colour);
    }
}

} // namespace

BoardView::BoardView(PictureSource pictures, platform::Typesetter &typesetter)
    : source_(std::move(pictures)), typesetter_(typesetter)
{
}

BoardView::~BoardView() = default;

Rect BoardView::counterArea(platform::Point centre) const
{
    const Rect box = counterBox(centre.x, centre.y);
    const int left = platform::toDevice(box.left, ratio_), top = platform::toDevice(box.top, ratio_);
    // The disc's outline is centred on its edge: a pen wider than one device pixel reaches out of
    // the box, by less than its width.
    const int reach = std::max(1, platform::toDevice(1, ratio_)) - 1;
    const Rect disc = platform::toDevice(box, ratio_);
    return Rect{disc.left - reach, disc.top - reach, disc.width + 2 * reach, disc.height + 2 * reach}.united(
        {left, top, pictures_.counter.width(), pictures_.counter.height()});
}

// The boxes of the counters that one table has and the other has not, as one rectangle per row.
Rect BoardView::changedCounters(const Board &before, const Board &after) const
{
    Rect changed;
    const int rh = rowHeight(H_);
    for (Half half : {leftHalf, rightHalf})
        for (int r = firstRow; r <= lastRow; ++r) {
            const int a = before[r][half], b = after[r][half];
            if (a == b)
                continue;
            // The slots whose counters are drawn: those that start left of the right edge.
            const int drawn = std::max(0, (W_ - (slotX(half, r, 1, W_) - counterSize / 2) + slotPitch - 1) / slotPitch);
            const int first = std::max(1, std::min(a, b) + 1);
            const int last = std::min(std::max(a, b), drawn);
            if (last < first)
                continue;
            const Rect from = counterArea({slotX(half, r, first, W_), rowY(r, rh)});
            const Rect to = counterArea({slotX(half, r, last, W_), rowY(r, rh)});
            changed = changed.united(from.united(to));
        }
    return changed.intersected(layer_.rect());
}

// The row mark's box, with the reach of its outline past it; empty for no row.
Rect BoardView::markArea(int row) const
{
    if (row < firstRow || row > lastRow)
        return {};
    const Rect box = rowMarkBox(row, H_);
    return platform::toDevice(Rect{box.left - 2, box.top - 2, box.width + 4, box.height + 4}, ratio_);
}

void BoardView::drawLayer(const Board &board, Rect area)
{
    // Each counter and the mark are drawn whole over the empty board, so the area grows until
    // it holds every one of them that it touches; outside it the layer stays as it is.
    struct Item {
        Rect area;
        platform::Point centre;
    };
    std::vector<Item> counters;
    forEachCounter(board, W_, H_, [&](platform::Point centre) { counters.push_back({counterArea(centre), centre}); });
    const Rect mark = markArea(markedRow_);
    const auto touches = [&area](const Rect &r) { return !area.intersected(r).isEmpty(); };
    for (bool grown = true; grown;) {
        grown = false;
        const auto takeIn = [&](const Rect &r) {
            if (touches(r) && area.united(r) != area) {
                area = area.united(r);
                grown = true;
            }
        };
        takeIn(mark);
        for (const Item &c : counters)
            takeIn(c.area);
    }
    area = area.intersected(layer_.rect());

    platform::copyArea(layer_, emptyBoard_, area);
    platform::TCanvas &canvas = *layerCanvas_;
    if (touches(mark))
        drawRowMark(canvas, markedRow_, H_);
    layerMark_ = markedRow_;
    // The state that drawing the empty board leaves behind: the pen of the lines, a clear brush,
    // the font of the value column; then the counters' pen.
    canvas.setPenColor(platform::clBlack);
    canvas.setBrushStyle(platform::BrushStyle::Clear);
    canvas.setFontName("Verdana");
    canvas.setFontStyle(false, false);
    canvas.setFontSize(12);
    canvas.setCopyMode(platform::CopyMode::SrcCopy);
    canvas.setPenWidth(1);
    for (const Item &c : counters)
        if (touches(c.area))
            drawCounter(canvas, c.centre.x, c.centre.y, pictures_.counter);
    sums_ = sumLabels(canvas, board, W_, panel4Width_);
    layerBoard_ = board;
}

Rect BoardView::show(const Board &board, int W, int H, double ratio, int panel4Width,
                     std::optional<platform::Point> moving)
{
    Rect changed;
    if (ratio != picturesRatio_) {
        pictures_ = source_(ratio);
        picturesRatio_ = ratio;
        W_ = -1; // everything is drawn anew
    }
    if (W != W_ || H != H_ || ratio != ratio_) {
        W_ = W;
        H_ = H;
        ratio_ = ratio;
        const int width = platform::toDevice(W, ratio), height = platform::toDevice(H, ratio);
        screenCanvas_.reset();
        layerCanvas_.reset();
        emptyBoard_ = Image(width, height, ratio);
        layer_ = Image(width, height, ratio);
        screen_ = Image(width, height, ratio);
        // A surface without pixels still has canvases: they draw nothing, and they measure the
        // sums' texts.
        platform::TCanvas emptyCanvas(emptyBoard_, typesetter_);
        rechenbrett(emptyCanvas, W, H, pictures_);
        layerCanvas_ = std::make_unique<platform::TCanvas>(layer_, typesetter_);
        screenCanvas_ = std::make_unique<platform::TCanvas>(screen_, typesetter_);
        screenCanvas_->setPenWidth(1);
        screenCanvas_->setPenColor(platform::clBlack);
        panel4Width_ = panel4Width;
        moving_.reset();
        drawLayer(board, layer_.rect());
        changed = layer_.rect();
    } else if (board != layerBoard_ || panel4Width != panel4Width_ || markedRow_ != layerMark_) {
        panel4Width_ = panel4Width;
        changed = changedCounters(layerBoard_, board);
        if (markedRow_ != layerMark_)
            changed = changed.united(markArea(layerMark_)).united(markArea(markedRow_)).intersected(layer_.rect());
        drawLayer(board, changed);
    }
    if (screen_.isNull())
        return {};

    if (moving != moving_) {
        if (moving_)
            changed = changed.united(counterArea(*moving_));
        if (moving)
            changed = changed.united(counterArea(*moving));
    }
    if (moving && !changed.intersected(counterArea(*moving)).isEmpty())
        changed = changed.united(counterArea(*moving));
    // The cursor lies over the layer and under the moving counter; wherever anything under it is
    // put back from the layer, the whole outline is drawn again.
    const auto cursorArea = [this](const std::optional<CursorPlace> &c) {
        return c ? platform::toDevice(cursorBox(*c, W_, H_), ratio_) : Rect{};
    };
    if (cursor_ != shownCursor_)
        changed = changed.united(cursorArea(shownCursor_)).united(cursorArea(cursor_));
    if (cursor_ && !changed.intersected(cursorArea(cursor_)).isEmpty()) {
        changed = changed.united(cursorArea(cursor_));
        if (moving && !changed.intersected(counterArea(*moving)).isEmpty())
            changed = changed.united(counterArea(*moving));
    }
    shownCursor_ = cursor_;
    changed = changed.intersected(screen_.rect());
    moving_ = moving;
    if (changed.isEmpty())
        return {};
    platform::copyArea(screen_, layer_, changed);
    if (cursor_)
        drawCursor(screen_, cursorArea(cursor_), cursorRing(ratio_));
    if (moving)
        drawCounter(*screenCanvas_, moving->x, moving->y, pictures_.counter);
    return changed;
}

} // namespace countingboard
