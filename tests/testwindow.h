// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real main window for widget tests and measuring programs, shown off screen, with what they
// need to look at and to do: the table (set and shown as a whole, as a pupil could press it
// together), the components to click, the picture on the screen and the frames of the runs.

#include "countingboard/rendering.h"
#include "platform/qt/qtimage.h"
#include "uranvel.h"

#include <QTest>

#include <functional>
#include <memory>

namespace testing_support {

class TestWindow : public Tfranvel {
public:
    using Tfranvel::button;
    using Tfranvel::closing;
    using Tfranvel::paintBox;
    using Tfranvel::panel4Width;
    using Tfranvel::pictures;
    using Tfranvel::setRandomSource;
    using Tfranvel::setTable;
    using Tfranvel::sumLabel;
    using Tfranvel::table;

    // The picture of the board the screen shows.
    const platform::Image &screen() const { return boardPicture(); }
    int elevationFlag() const { return elevIdle; }
    int calculationFlag() const { return calcIdle; }
    QString sum(countingboard::Half half) const { return sumLabel(half)->text(); }

    // The picture on the screen, as a Qt image of its own.
    QImage screenImage() const { return platform::qtView(screen()).copy(); }
    // The table drawn from scratch at the surface's current size and ratio, without a moving
    // counter: what the screen must show outside a frame.
    platform::Image freshRender() const
    {
        const double ratio = paintBox()->ratio();
        platform::Image picture(platform::toDevice(paintBox()->Width(), ratio),
                                platform::toDevice(paintBox()->Height(), ratio), ratio);
        countingboard::paintBoard(*platform::makeCanvas(picture), table(), paintBox()->Width(),
                                  paintBox()->Height(), panel4Width(), pictures());
        return picture;
    }

    // Every frame the runs ask for is counted and its point kept; beforeFrame runs as the frame
    // begins, afterFrame once it is on the screen and pumped.
    long long frames = 0;
    QPoint lastFramePoint;
    std::function<void(TestWindow &, int x, int y)> beforeFrame;
    std::function<void(TestWindow &, int x, int y)> afterFrame;

protected:
    void frame(int x, int y) override
    {
        ++frames;
        lastFramePoint = QPoint(x, y);
        if (beforeFrame)
            beforeFrame(*this, x, y);
        Tfranvel::frame(x, y);
        if (afterFrame)
            afterFrame(*this, x, y);
    }
};

// Makes a new main window, shows it and waits for its first paint (both sums read "0").
inline bool openWindow(std::unique_ptr<TestWindow> &w)
{
    w = std::make_unique<TestWindow>();
    w->show();
    return QTest::qWaitForWindowExposed(w.get())
        && QTest::qWaitFor([&w] { return w->sum(countingboard::leftHalf) == QLatin1String("0"); });
}

} // namespace testing_support
