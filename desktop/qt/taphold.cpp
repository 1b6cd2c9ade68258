// SPDX-License-Identifier: GPL-3.0-or-later
#include "taphold.h"

#include <QMouseEvent>
#include <QTouchEvent>

namespace platform {

// The widget becomes the parent and deletes this object. The recogniser runs hold_ and reports
// presses, whose position is dropped: only tap or hold matters here.
TapAndHold::TapAndHold(QWidget *widget)
    : QObject(widget), touch_({[this](int ms) { hold_.start(ms); }, [this] { hold_.stop(); }},
                              [this](shell::TouchRecogniser::Press p, int, int) {
                                  const std::function<void()> &handler =
                                      p == shell::TouchRecogniser::Press::Right ? OnHold : OnTap;
                                  // Looked up at the moment of the press, because the owner sets
                                  // the handlers after construction and may leave one empty.
                                  if (handler)
                                      handler();
                              })
{
    hold_.setSingleShot(true);
    QObject::connect(&hold_, &QTimer::timeout, this, [this] { touch_.holdElapsed(); });
    widget->setAttribute(Qt::WA_AcceptTouchEvents);
    widget->installEventFilter(this);
}

void TapAndHold::runHoldTimerOut()
{
    if (!hold_.isActive())
        return;
    // Stopped before reporting, so that one hold is not told twice.
    hold_.stop();
    touch_.holdElapsed();
}

// Sees the widget's events before the widget does: true ends an event here, false passes it on.
bool TapAndHold::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // A touch is taken as touch below; a press that the system made from one adds nothing.
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The second press of a double click arrives as a DblClick event and counts as a tap of
        // its own, so two quick clicks give two taps.
        if (mouse->button() == Qt::LeftButton && mouse->source() == Qt::MouseEventNotSynthesized && OnTap)
            OnTap();
        // The widget still receives the mouse press; only touch is kept from it.
        return false;
    }
    case QEvent::TouchCancel:
        touch_.cancelled();
        event->accept();
        return true;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        for (const QEventPoint &p : static_cast<QTouchEvent *>(event)->points()) {
            const QPointF at = p.position();
            switch (p.state()) {
            case QEventPoint::Pressed: touch_.began(p.id(), at.x(), at.y()); break;
            case QEventPoint::Updated: touch_.moved(p.id(), at.x(), at.y()); break;
            case QEventPoint::Released: touch_.ended(p.id(), at.x(), at.y()); break;
            default: break;
            }
        }
        // Accepting keeps the rest of the touch coming here and stops Qt from turning it into
        // mouse events.
        event->accept();
        return true;
    default:
        return false;
    }
}

} // namespace platform
