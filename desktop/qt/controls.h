// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few window components the program is made of, over Qt widgets: panels that line their
// children up along their edges, a paint box that keeps the picture last copied to it, and
// helpers for buttons and labels.

#include "platform/image.h"
#include "shell/touch.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTouchEvent>
#include <QWidget>

#include <functional>
#include <memory>

namespace platform {

// How a component follows its parent's size.
enum class Align { None, Top, Bottom, Right, Client };

void setAlign(QWidget *widget, Align align);
Align alignOf(const QWidget *widget);

// Lays out the aligned children of parent inside client: first those along the top, then the
// bottom and the right edge, each taking its strip off what is left, and last the one that fills
// the rest. Children with Align::None keep their geometry.
void arrangeChildren(QWidget *parent, QRect client);

// A flat coloured panel with an optional raised one-pixel bevel and a centred caption.
class TPanel : public QWidget {
public:
    TPanel(QWidget *parent, const QString &name);

    void setColor(platform::Rgb color);
    void setBevelRaised(bool raised);
    void setCaption(const QString &caption);
    const QString &caption() const { return caption_; }
    void setCaptionFont(const QFont &font, platform::Rgb color);
    // The caption is centred in the panel's width less this many pixels at its right end, where
    // a strip of children may stand; 0 centres it across the whole panel.
    void setCaptionRightMargin(int pixels);
    int bevelWidth() const { return bevelRaised_ ? 1 : 0; }

    std::function<void()> OnResize;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    platform::Rgb color_ = platform::clBtnFace;
    bool bevelRaised_ = false;
    QString caption_;
    platform::Rgb captionColor_ = platform::clBlack;
    int captionRightMargin_ = 0;
};

// The drawing surface. It shows a picture kept elsewhere (in device pixels at the screen's ratio)
// and asks OnPaint to bring that picture up to date before every paint: at the first showing,
// after a new size, and whenever part of the window is uncovered or restored.
//
// On a touch screen or a whiteboard, where there is no right button, a tap is a left press and a
// touch held still for half a second a right press (shell::TouchRecogniser, fed with Qt's touch
// points, with a QTimer for the hold); a touch that moves is no press at all, and one touch never
// makes two presses.
class TPaintBox : public QWidget {
public:
    TPaintBox(QWidget *parent, const QString &name);

    int Width() const { return width(); }
    int Height() const { return height(); }
    // Device pixels per logical pixel on the screen the surface is shown on.
    double ratio() const { return devicePixelRatioF(); }

    // The picture to show from now on; it must stay alive until it is replaced.
    void setPicture(const platform::Image *picture) { picture_ = picture; }
    // Has the area of the picture that changed (device pixels) shown at the next paint.
    void showChanged(platform::Rect area);

    std::function<void()> OnPaint;
    // Button, x and y of a press; a double click's second press counts as a press too.
    std::function<void(Qt::MouseButton, int, int)> OnMouseDown;

    // For tests, which do not wait on the clock: whether the hold timer of a touch runs, and its
    // running out now rather than at its time (nothing happens if it does not run).
    bool holdTimerRunning() const { return hold_.isActive(); }
    void runHoldTimerOut();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void press(QMouseEvent *event);
    void touch(QTouchEvent *event);

    QTimer hold_;
    shell::TouchRecogniser touch_;

    const platform::Image *picture_ = nullptr;
    bool painting_ = false;
    QRect changedWhilePainting_;
};

// A push button that never takes the keyboard focus.
QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption, QRect geometry);

// A label whose size follows its caption while its left edge stays put.
class TLabel : public QLabel {
public:
    TLabel(QWidget *parent, const QString &name);
    void setCaption(const QString &caption);
    void setLeft(int left);
};

} // namespace platform
