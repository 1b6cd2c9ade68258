// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls.h"

#include "qtimage.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>
#include <QVariant>

namespace platform {

namespace {

// Roles that the accessibility bridge cannot tell from the class: a plain widget that is a window
// is a window, the drawing surface is a picture, a panel with a caption is a heading.
QAccessibleInterface *accessibleFor(const QString &className, QObject *object)
{
    // TPaintBox and TPanel declare no Q_OBJECT, so to Qt's meta-object system they are plain
    // QWidgets; dynamic_cast tells them apart where the class name cannot.
    if (auto *widget = qobject_cast<QWidget *>(object);
        widget && widget->isWindow() && className == QLatin1String("QWidget"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (auto *box = dynamic_cast<TPaintBox *>(object))
        return new QAccessibleWidget(box, QAccessible::Graphic);
    if (auto *panel = dynamic_cast<TPanel *>(object); panel && !panel->caption().isEmpty())
        return new QAccessibleWidget(panel, QAccessible::Heading);
    // Null leaves the object to Qt's other factories; a panel without a caption ends here too.
    return nullptr;
}

void installAccessibility()
{
    // The static is initialised once, so the factory is registered a single time however many
    // panels and paint boxes are made.
    static const bool installed = (QAccessible::installFactory(accessibleFor), true);
    (void)installed;
}

} // namespace

// The alignment is kept as a dynamic property, so that a widget of whatever class can carry one
// without a field for it.
static const char *const alignProperty = "ranvelAlign";

void setAlign(QWidget *widget, Align align)
{
    // Nothing moves yet: the new alignment counts from the next arrangeChildren on the parent.
    widget->setProperty(alignProperty, static_cast<int>(align));
}

Align alignOf(const QWidget *widget)
{
    const QVariant v = widget->property(alignProperty);
    // A widget that setAlign never touched has no such property and gives an invalid QVariant.
    return v.isValid() ? static_cast<Align>(v.toInt()) : Align::None;
}

void arrangeChildren(QWidget *parent, QRect client)
{
    // Direct children only: what stands inside a child panel is laid out by that panel, against
    // its own client area.
    const auto children = parent->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    // client is a copy that shrinks with each strip, so the order of the passes decides who gets
    // the corners. Within a pass, the earlier child in the list lies nearer the edge.
    for (Align pass : {Align::Top, Align::Bottom, Align::Right, Align::Client}) {
        for (QWidget *child : children) {
            if (alignOf(child) != pass)
                continue;
            QRect g;
            switch (pass) {
            case Align::Top:
                g = QRect(client.left(), client.top(), client.width(), child->height());
                client.setTop(client.top() + child->height());
                break;
            case Align::Bottom:
                // QRect's bottom() is the last row inside, hence the + 1. In a client of 1008 x
                // 702 a child 72 high goes to y = 701 + 1 - 72 = 630, and the new bottom of 629
                // leaves 630 rows.
                g = QRect(client.left(), client.bottom() + 1 - child->height(), client.width(), child->height());
                client.setBottom(client.bottom() - child->height());
                break;
            case Align::Right:
                // The same reckoning sideways: a panel of 1008 x 27 with a bevel has the client
                // (1, 1, 1006 x 25), whose right() is 1006, so a child 455 wide starts at x = 552.
                g = QRect(client.right() + 1 - child->width(), client.top(), child->width(), client.height());
                client.setRight(client.right() - child->width());
                break;
            case Align::Client:
                // The strips may have taken more than there was, which leaves a negative size; it
                // is held at 0. Client children take nothing off, so two of them would cover each
                // other.
                g = QRect(client.topLeft(), QSize(std::max(0, client.width()), std::max(0, client.height())));
                break;
            case Align::None:
                break;
            }
            // A panel whose size changes here gets a resizeEvent and arranges its own children in
            // turn; for a hidden one Qt puts that event off until it is shown.
            child->setGeometry(g);
        }
    }
}

TPanel::TPanel(QWidget *parent, const QString &name) : QWidget(parent)
{
    installAccessibility();
    setObjectName(name);
    // Tells Qt not to clear the background first, so paintEvent must cover the whole panel, as its
    // opening fillRect does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPanel::setColor(platform::Rgb color)
{
    color_ = color;
    update();
}

void TPanel::setBevelRaised(bool raised)
{
    bevelRaised_ = raised;
    // The bevel takes a pixel on each side from the children, so switching it moves them although
    // the panel's size is unchanged.
    arrangeChildren(this, rect().adjusted(bevelWidth(), bevelWidth(), -bevelWidth(), -bevelWidth()));
    update();
}

void TPanel::setCaption(const QString &caption)
{
    caption_ = caption;
    update();
}

void TPanel::setCaptionFont(const QFont &font, platform::Rgb color)
{
    // This is the widget's own font, which Qt also hands down to children that have set none; a
    // child that needs another must set it.
    setFont(font);
    captionColor_ = color;
    update();
}

void TPanel::setCaptionRightMargin(int pixels)
{
    captionRightMargin_ = pixels;
    update();
}

void TPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(color_));
    if (bevelRaised_) {
        const int r = width() - 1, b = height() - 1;
        p.setPen(QColor(0xFF, 0xFF, 0xFF));
        p.drawLine(0, 0, r, 0);
        p.drawLine(0, 0, 0, b);
        // Grey comes after white, so the top right and bottom left corners, which both pairs of
        // lines touch, end up grey.
        p.setPen(QColor(0xA0, 0xA0, 0xA0));
        p.drawLine(0, b, r, b);
        p.drawLine(r, 0, r, b);
    }
    if (!caption_.isEmpty()) {
        // Centred by the caption's full advance, trailing spaces included.
        const QFontMetrics fm(font());
        // With a width of 1008, a right margin of 720 and a caption 200 wide, x is (1008 - 720 -
        // 200) / 2 = 44. A caption wider than the room gives a negative x and is cut off at the
        // left.
        const int x = (width() - captionRightMargin_ - fm.horizontalAdvance(caption_)) / 2;
        // drawText wants the baseline, so the ascent is added to the top of the centred line.
        const int y = (height() - fm.height()) / 2 + fm.ascent();
        p.setPen(QColor(captionColor_));
        p.drawText(x, y, caption_);
    }
}

void TPanel::resizeEvent(QResizeEvent *)
{
    arrangeChildren(this, rect().adjusted(bevelWidth(), bevelWidth(), -bevelWidth(), -bevelWidth()));
    // Called after the children have been arranged, so the handler can read their new sizes.
    if (OnResize)
        OnResize();
}

// The recogniser starts and stops hold_ through the first two functions and reports a finished
// press through the third, which passes it on as a mouse button. hold_ is declared before touch_
// and so exists before anything can use it.
TPaintBox::TPaintBox(QWidget *parent, const QString &name)
    : QWidget(parent),
      touch_({[this](int ms) { hold_.start(ms); }, [this] { hold_.stop(); }},
             [this](shell::TouchRecogniser::Press p, int x, int y) {
                 if (OnMouseDown)
                     OnMouseDown(p == shell::TouchRecogniser::Press::Right ? Qt::RightButton : Qt::LeftButton, x, y);
             })
{
    installAccessibility();
    setObjectName(name);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without this Qt would deliver a touch only as mouse events made from it, and no hold could
    // be recognised.
    setAttribute(Qt::WA_AcceptTouchEvents);
    hold_.setSingleShot(true);
    QObject::connect(&hold_, &QTimer::timeout, this, [this] { touch_.holdElapsed(); });
}

void TPaintBox::runHoldTimerOut()
{
    if (!hold_.isActive())
        return;
    // Stopped first, so that the timeout cannot report the same hold a second time.
    hold_.stop();
    touch_.holdElapsed();
}

bool TPaintBox::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        touch(static_cast<QTouchEvent *>(event));
        // An accepted TouchBegin brings the updates and the end of the touch here, and keeps Qt
        // from making a mouse press of it, which would count the touch twice.
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}

// Hands each point of the event to the recogniser by what happened to it; points that stood still
// tell it nothing.
void TPaintBox::touch(QTouchEvent *event)
{
    // A cancel ends the whole sequence, so its points are not looked at one by one.
    if (event->type() == QEvent::TouchCancel) {
        touch_.cancelled();
        return;
    }
    for (const QEventPoint &p : event->points()) {
        const QPointF at = p.position();
        switch (p.state()) {
        case QEventPoint::Pressed:
            touch_.began(p.id(), at.x(), at.y());
            break;
        case QEventPoint::Updated:
            touch_.moved(p.id(), at.x(), at.y());
            break;
        case QEventPoint::Released:
            touch_.ended(p.id(), at.x(), at.y());
            break;
        default:
            break;
        }
    }
}

void TPaintBox::showChanged(platform::Rect area)
{
    const platform::Rect logical = platform::toLogical(area, ratio());
    const QRect r(logical.left, logical.top, logical.width, logical.height);
    // During OnPaint the area is only gathered: the paint under way shows most changes anyway, and
    // paintEvent asks for another only if something lies outside its region.
    if (painting_)
        changedWhilePainting_ |= r;
    else if (!area.isEmpty())
        update(r);
}

void TPaintBox::resizeEvent(QResizeEvent *)
{
    update();
}

void TPaintBox::paintEvent(QPaintEvent *event)
{
    changedWhilePainting_ = QRect();
    if (OnPaint) {
        painting_ = true;
        OnPaint();
        painting_ = false;
    }
    // Opened after OnPaint, so that it shows the picture as OnPaint left it, even if setPicture
    // was called there.
    QPainter p(this);
    if (picture_) {
        // The picture's device pixels are the screen's: a board scaled to a small surface is
        // drawn at a ratio of its own, and shown pixel for pixel all the same.
        QImage view = platform::qtView(*picture_);
        view.setDevicePixelRatio(ratio());
        p.drawImage(QPoint(0, 0), view);
    }
    else
        p.fillRect(event->rect(), Qt::white);
    // What changed outside the area being painted is shown by the next paint.
    if (!event->region().contains(changedWhilePainting_))
        update(changedWhilePainting_);
}

void TPaintBox::press(QMouseEvent *event)
{
    const Qt::MouseButton b = event->button();
    // Other buttons, such as back and forward, stop here; a handler that tests for right and
    // middle alone would take them for the left one.
    if (b != Qt::LeftButton && b != Qt::RightButton && b != Qt::MiddleButton)
        return;
    if (OnMouseDown) {
        const QPoint pos = event->position().toPoint();
        OnMouseDown(b, pos.x(), pos.y());
    }
}

void TPaintBox::mousePressEvent(QMouseEvent *event)
{
    press(event);
}

void TPaintBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends the second press of a double click as this event instead of a press; without it,
    // quick clicking would lose counters.
    press(event);
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption, QRect geometry)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Keys keep going to the window even after a button has been clicked.
    b->setFocusPolicy(Qt::NoFocus);
    b->setGeometry(geometry);
    return b;
}

TLabel::TLabel(QWidget *parent, const QString &name) : QLabel(parent)
{
    setObjectName(name);
    // With no margin or indent the text begins at the label's own left edge, so setLeft places the
    // text itself.
    setMargin(0);
    setIndent(0);
}

void TLabel::setCaption(const QString &caption)
{
    if (caption == text())
        return;
    setText(caption);
    // No layout manages the label, so it must be resized by hand, after setText so that the hint
    // measures the new caption. resize leaves the top left corner in place.
    resize(sizeHint());
}

void TLabel::setLeft(int left)
{
    if (left != x())
        move(left, y());
}

} // namespace platform
