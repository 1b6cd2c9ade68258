// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Taps and holds on a plain component, such as the black footer below the board: a click of the
// left mouse button or a tap of a finger is a tap; a finger held still for half a second is a
// hold. Touch is told apart by the same rule as on the board (shell::TouchRecogniser).

#include "shell/touch.h"

#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace platform {

class TapAndHold : public QObject {
public:
    // Listens to widget, which then takes touch points; it owns this object.
    explicit TapAndHold(QWidget *widget);

    std::function<void()> OnTap;
    std::function<void()> OnHold;

    // For tests, which do not wait on the clock: whether the hold timer of a touch runs, and its
    // running out now rather than at its time (nothing happens if it does not run).
    bool holdTimerRunning() const { return hold_.isActive(); }
    void runHoldTimerOut();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTimer hold_;
    shell::TouchRecogniser touch_;
};

} // namespace platform
