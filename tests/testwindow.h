// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real main window for widget tests and measuring programs, shown off screen, with what they
// need to look at and to do: the table (set and shown as a whole, as a pupil could press it
// together), the components to click, the picture on the screen and the frames of the runs.

#include "qt/qttypesetter.h"
#include "countingboard/rendering.h"
#include "qt/qtimage.h"
#include "uranvel.h"

#include <QTest>

#include <functional>
#include <memory>
#include <utility>

namespace testing_support {

class TestWindow : public Tfranvel {
public:
    // The window of a lesson, e.g. the reckoning master's edition.
    explicit TestWindow(const shell::Options &lesson = {}) : Tfranvel(lesson) {}

    using Tfranvel::button;
    using Tfranvel::closing;
    using Tfranvel::paintBox;
    using Tfranvel::panel4Width;
    using Tfranvel::pictures;
    using Tfranvel::seedRandom;
    using Tfranvel::setRandomSource;
    using Tfranvel::setTable;
    using Tfranvel::sumLabel;
    using Tfranvel::table;

    // The picture of the board the screen shows.
    const platform::Image &screen() const { return boardPicture(); }
    int elevationFlag() const { return elevIdle; }
    int calculationFlag() const { return calcIdle; }
    QString sum(countingboard::Half half) const { return sumLabel(half)->text(); }

    // Empty when both run flags are 1 and all five buttons show with their own captions, as an
    // idle window has them; otherwise what is not so.
    QString notIdle() const
    {
        static constexpr std::pair<animation::Button, const char *> idle[] = {
            {animation::Button::Elevation, "Elevation"}, {animation::Button::Addition, "Addition"},
            {animation::Button::Neu, "Neu"}, {animation::Button::Subtraktion, "Subtraktion"},
            {animation::Button::Beispiel, "Beispiel"}};
        if (elevIdle != 1 || calcIdle != 1)
            return QStringLiteral("run flags %1 %2").arg(elevIdle).arg(calcIdle);
        for (const auto &[b, caption] : idle) {
            const QPushButton *p = button(b);
            if (p->isHidden() || p->text() != QLatin1String(caption))
                return QStringLiteral("%1 reads \"%2\" and is %3")
                    .arg(p->objectName(), p->text(), p->isHidden() ? QStringLiteral("hidden") : QStringLiteral("showing"));
        }
        return {};
    }

    // The picture on the screen, as a Qt image of its own.
    QImage screenImage() const { return platform::qtView(screen()).copy(); }
    // The table drawn from scratch as the surface shows the board now (its size and ratio, or the
    // least board scaled to it), without a moving counter: what the screen must show outside a
    // frame.
    platform::Image freshRender() const
    {
        const countingboard::BoardFit fit = boardFit();
        platform::Image picture(platform::toDevice(fit.W, fit.ratio), platform::toDevice(fit.H, fit.ratio), fit.ratio);
        countingboard::paintBoard(*platform::makeCanvas(picture), table(), fit.W, fit.H, panel4Width(), pictures());
        return picture;
    }

    // Every frame the runs ask for is counted and its point kept; beforeFrame runs as the frame
    // begins, afterFrame once it is on the screen and pumped. Both run for the frames asked for
    // after the close too, which the window neither draws nor waits for.
    long long frames = 0;
    QPoint lastFramePoint;
    std::function<void(TestWindow &, int x, int y)> beforeFrame;
    std::function<void(TestWindow &, int x, int y)> afterFrame;

    // The pumps of the runs outside their frames (the start steps', those between the animations
    // and of the end steps) are counted too; onLoosePump runs before the pump dispatches.
    long long loosePumps = 0;
    std::function<void(TestWindow &)> onLoosePump;

    // Animations: onBeginAnimation runs as one begins, onEndAnimation once its last render is done.
    long long animationsBegun = 0;
    std::function<void(TestWindow &)> onBeginAnimation;
    std::function<void(TestWindow &)> onEndAnimation;
    bool inFrame() const { return inFrame_; }
    // The last row a run of the further species marked (0 marks none and is not kept).
    int lastMarkedRow = 0;

    // The table drawn from scratch plus the moving counter centred at (x, y), as a frame must
    // show it.
    platform::Image freshFrame(int x, int y) const
    {
        platform::Image picture = freshRender();
        auto canvas = platform::makeCanvas(picture);
        canvas->setPenWidth(1);
        canvas->setPenColor(platform::clBlack);
        countingboard::drawCounter(*canvas, x, y, pictures().counter);
        return picture;
    }

protected:
    void frame(int x, int y) override
    {
        ++frames;
        lastFramePoint = QPoint(x, y);
        if (beforeFrame)
            beforeFrame(*this, x, y);
        inFrame_ = true;
        Tfranvel::frame(x, y);
        inFrame_ = false;
        if (afterFrame)
            afterFrame(*this, x, y);
    }
    void pump() override
    {
        if (!inFrame_) {
            ++loosePumps;
            if (onLoosePump)
                onLoosePump(*this);
        }
        Tfranvel::pump();
    }
    void beginAnimation() override
    {
        ++animationsBegun;
        if (onBeginAnimation)
            onBeginAnimation(*this);
        Tfranvel::beginAnimation();
    }
    void endAnimation() override
    {
        Tfranvel::endAnimation();
        if (onEndAnimation)
            onEndAnimation(*this);
    }
    void markRow(int row, int inHand) override
    {
        if (row != 0)
            lastMarkedRow = row;
        Tfranvel::markRow(row, inHand);
    }

private:
    bool inFrame_ = false;
};

// Empty when two pictures are the same; otherwise how many pixels differ and the first one.
inline QString pictureDifference(const platform::Image &a, const platform::Image &b)
{
    if (a.width() != b.width() || a.height() != b.height())
        return QStringLiteral("sizes differ: %1 x %2 and %3 x %4").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
    if (a == b)
        return {};
    long long pixels = 0;
    QPoint first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && pixels++ == 0)
                first = QPoint(x, y);
    if (pixels == 0)
        return {};
    return QStringLiteral("%1 pixels differ, the first at (%2, %3)").arg(pixels).arg(first.x()).arg(first.y());
}

// Lets what the window system and the widgets have queued arrive: a new state, the new size it
// brings, and the paint that follows. A fixed number of passes of the event loop, not a wait on
// the clock: each pass hands on everything the window system queued and what was posted before it.
inline void settle()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// Makes a new main window and shows it: exposed, first painted, both sums reading "0".
inline bool openWindow(std::unique_ptr<TestWindow> &w)
{
    w = std::make_unique<TestWindow>();
    w->show();
    settle();
    return w->windowHandle() && w->windowHandle()->isExposed()
        && w->sum(countingboard::leftHalf) == QLatin1String("0") && w->sum(countingboard::rightHalf) == QLatin1String("0");
}

} // namespace testing_support
