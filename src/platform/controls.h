#pragma once
// The few window components the program is made of, over Qt widgets: panels that line their
// children up along their edges, a paint box that keeps the picture last copied to it, and
// helpers for buttons and labels.

#include "canvas.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace platform {

// How a component follows its parent's size.
enum class Align { None, Top, Bottom, Left, Right, Client };

void setAlign(QWidget *widget, Align align);
Align alignOf(const QWidget *widget);

// Lays out the aligned children of parent inside client: first those along the top, then the
// bottom, the left and the right edge, each taking its strip off what is left, and last the one
// that fills the rest. Children with Align::None keep their geometry.
void arrangeChildren(QWidget *parent, QRect client);

// A flat coloured panel with an optional raised one-pixel bevel and a centred caption.
class TPanel : public QWidget {
public:
    TPanel(QWidget *parent, const QString &name);

    void setColor(QRgb color);
    void setBevelRaised(bool raised);
    void setCaption(const QString &caption);
    void setCaptionFont(const QFont &font, QRgb color);
    int bevelWidth() const { return bevelRaised_ ? 1 : 0; }

    std::function<void()> OnResize;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRgb color_ = clBtnFace;
    bool bevelRaised_ = false;
    QString caption_;
    QRgb captionColor_ = clBlack;
};

// The drawing surface. It keeps the picture last copied onto its canvas (its "screen") and
// shows that; a new size or the first showing asks OnPaint for a new picture.
class TPaintBox : public QWidget {
public:
    TPaintBox(QWidget *parent, const QString &name);

    int Width() const { return width(); }
    int Height() const { return height(); }
    TCanvas &Canvas();
    const QImage &screen() const { return screen_; }
    // Puts a whole picture on the screen, as Canvas().Draw(0, 0, picture) does. A picture of the
    // screen's own size is swapped in instead of copied, leaving the bitmap with the old picture:
    // for a bitmap that is drawn afresh each time, such as an animation's frame buffer.
    void present(TBitmap &picture);

    std::function<void()> OnPaint;
    // Button, x and y of a press; a double click's second press counts as a press too.
    std::function<void(Qt::MouseButton, int, int)> OnMouseDown;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void press(QMouseEvent *event);

    QImage screen_;
    std::unique_ptr<TCanvas> canvas_;
    // Shows a new picture a millisecond after it was copied in, so that during an animation the
    // display is done inside the next frame's pause instead of adding to every frame.
    QTimer show_;
    bool needsPaint_ = true;
    bool painting_ = false;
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
