// SPDX-License-Identifier: GPL-3.0-or-later
#include "uranvel.h"

#include "animation/species.h"
#include "qt/qtpump.h"
#include "qt/qtimage.h"
#include "qt/qttypesetter.h"

#include <QAccessible>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>

using animation::Button;
using platform::Align;

namespace {

QFont verdana(int pixels, bool bold = false, bool italic = false)
{
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

platform::TPanel *makePanel(QWidget *parent, const QString &name, Align align, QRect geometry, platform::Rgb color)
{
    auto *p = new platform::TPanel(parent, name);
    p->setGeometry(geometry);
    p->setColor(color);
    platform::setAlign(p, align);
    return p;
}

// The wood tile and the counter as stored with the program.
countingboard::Pictures storedPictures()
{
    return {platform::loadPicture(QStringLiteral(":/assets/wood.bmp")),
            platform::loadPicture(QStringLiteral(":/assets/counter.bmp"))};
}

} // namespace

Tfranvel::Tfranvel(const shell::Options &lesson) : Shell(storedPictures(), platform::qtTypesetter(), platform::qtPump())
{
    setLesson(lesson);
    setObjectName(QStringLiteral("franvel"));
    // Kept as the program has always had it: "Rechung", without the second n.
    setWindowTitle(QStringLiteral("Rechung auf den Ranvel"));
    setFont(verdana(12));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(platform::clBtnFace));
    setPalette(pal);
    resize(startWidth, startHeight);

    Panel1 = makePanel(this, QStringLiteral("Panel1"), Align::Top, {0, 0, 1008, 27}, 0xF0F0F0);
    Panel1->setBevelRaised(true);
    // Kept as the program has always had it: 66 spaces after the title push it left of the centre.
    Panel1->setCaption(QStringLiteral("Rechnung auf den Ranvel") + QString(66, QLatin1Char(' ')));
    Panel1->setCaptionFont(verdana(16, true, true), platform::clNavy);
    Panel1->setAccessibleName(QStringLiteral("Rechnung auf den Ranvel"));

    // The button strip: buttons of 86 x 25 with gaps of 2, left to right as the shell lists them.
    // The reckoning master's edition puts the further species before the classic five, the strip
    // grows to the left by as much, and the title is centred in the room left of the strip.
    constexpr int buttonPitch = 88;
    const int extra = static_cast<int>(headerButtons().size() - std::size(shell::buttons)) * buttonPitch;
    Panel6 = makePanel(Panel1, QStringLiteral("Panel6"), Align::Right, {552 - extra, 1, 455 + extra, 25}, 0xF0F0F0);
    Panel6->setFont(verdana(12));
    if (extra > 0) {
        Panel1->setCaption(QStringLiteral("Rechnung auf den Ranvel"));
        Panel1->setCaptionRightMargin(Panel6->width() + Panel1->bevelWidth());
    }
    QPushButton **const made[] = {&Button1, &Button2, &Button3, &Button4, &Button5, &Button6, &Button7, &Button8};
    int left = 6;
    for (Button b : headerButtons()) {
        const auto id = static_cast<std::size_t>(b);
        *made[id] = platform::makeButton(Panel6, QStringLiteral("Button%1").arg(id + 1),
                                         QString::fromUtf8(animation::restingCaption(b)), {left, 0, 86, 25});
        left += buttonPitch;
    }

    Panel2 = makePanel(this, QStringLiteral("Panel2"), Align::Client, {0, 27, 1008, 702}, platform::clWhite);
    Panel3 = makePanel(Panel2, QStringLiteral("Panel3"), Align::Client, {0, 0, 1008, 702}, platform::clWhite);
    Panel4 = makePanel(Panel3, QStringLiteral("Panel4"), Align::Client, {0, 0, 1008, 702}, platform::clWhite);

    Paintbox1 = new platform::TPaintBox(Panel4, QStringLiteral("Paintbox1"));
    Paintbox1->setAccessibleName(QStringLiteral("Rechenbrett"));
    Paintbox1->setGeometry(0, 0, 1008, 630);
    platform::setAlign(Paintbox1, Align::Client);

    Panel5 = makePanel(Panel4, QStringLiteral("Panel5"), Align::Bottom, {0, 630, 1008, 72}, platform::clBlack);
    QPalette white;
    white.setColor(QPalette::WindowText, QColor(platform::clWhite));
    for (auto [label, name, left] : {std::tuple{&Label1, "Label1", 120}, std::tuple{&Label2, "Label2", 448}}) {
        *label = new platform::TLabel(Panel5, QString::fromLatin1(name));
        (*label)->setFont(verdana(37, true));
        (*label)->setPalette(white);
        (*label)->move(left, 12);
        (*label)->setCaption(QStringLiteral("..."));
    }

    footerGestures_ = new platform::TapAndHold(Panel5);
    footerGestures_->OnTap = [this] { goOn(); };
    footerGestures_->OnHold = [this] { toggleSums(); };

    // Last, so that it stands on top: it draws nothing and lets every press through.
    announcer_ = new platform::TAnnouncer(this, QStringLiteral("Ansage"));

    Panel4->OnResize = [this] { adResize(); };
    Paintbox1->setPicture(&boardPicture());
    Paintbox1->OnPaint = [this] { Paintbox1Paint(); };
    Paintbox1->OnMouseDown = [this](Qt::MouseButton b, int x, int y) {
        paintbox1MD(b == Qt::RightButton    ? editing::MouseButton::Right
                    : b == Qt::MiddleButton ? editing::MouseButton::Middle
                                            : editing::MouseButton::Left,
                    x, y);
    };
    for (Button b : headerButtons())
        QObject::connect(button(b), &QPushButton::clicked, this, [this, b] { click(b); });
}

Tfranvel::~Tfranvel() = default;

void Tfranvel::showEvent(QShowEvent *)
{
    if (!shown_) {
        shown_ = true;
        Formshow();
    }
}

void Tfranvel::resizeEvent(QResizeEvent *)
{
    platform::arrangeChildren(this, rect());
    // The frame is fixed: only maximising may change the size. A size dragged by hand goes back.
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        && size() != QSize(startWidth, startHeight)) {
        QTimer::singleShot(100, this, [this] {
            if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
                && size() != QSize(startWidth, startHeight) && !closing())
                resize(startWidth, startHeight);
        });
    }
}

void Tfranvel::closeEvent(QCloseEvent *event)
{
    // A run still on the stack ends at its next test and skips the frames that remain.
    closeWindow();
    event->accept();
}

void Tfranvel::showOnScreen(QScreen *screen)
{
    if (!screen) {
        show();
        return;
    }
    const QRect area = screen->availableGeometry();
    if (area.width() < startWidth || area.height() < startHeight) {
        setGeometry(area.left(), area.top(), startWidth, startHeight);
        showMaximized();
        return;
    }
    // Centred, but never so high that the title bar leaves the screen.
    QPoint at = area.center() - QPoint(startWidth / 2, startHeight / 2);
    at.setY(std::max(at.y(), area.top() + std::min(30, area.height() - startHeight)));
    move(at);
    show();
}

int Tfranvel::panel4Width() const
{
    return Panel4->width();
}

QPushButton *Tfranvel::button(Button b) const
{
    switch (b) {
    case Button::Elevation: return Button1;
    case Button::Addition: return Button2;
    case Button::Neu: return Button3;
    case Button::Subtraktion: return Button4;
    case Button::Beispiel: return Button5;
    // Only the reckoning master's edition has buttons for the further species.
    case Button::Duplation: return Button6;
    case Button::Mediation: return Button7;
    case Button::Multiplikation: return Button8;
    }
    return nullptr;
}

Tfranvel::Surface Tfranvel::surface() const
{
    return {Paintbox1->Width(), Paintbox1->Height(), Paintbox1->ratio(), Panel4->width()};
}

void Tfranvel::showPicture(platform::Rect changed)
{
    Paintbox1->showChanged(changed);
}

void Tfranvel::showSum(countingboard::Half half, int left, const char *caption)
{
    sumLabel(half)->setLeft(left);
    if (caption)
        sumLabel(half)->setCaption(QString::fromUtf8(caption));
}

// The board and the sums in words, for screen readers, who are told of the change.
void Tfranvel::tableChanged(const shell::BoardWords &words)
{
    Paintbox1->setAccessibleDescription(QString::fromStdString(words.board));
    QAccessibleEvent changed(Paintbox1, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
    Label1->setAccessibleName(QString::fromStdString(words.sums[countingboard::leftHalf]));
    Label2->setAccessibleName(QString::fromStdString(words.sums[countingboard::rightHalf]));
}

void Tfranvel::showButton(Button b, const shell::ButtonWords &words)
{
    QPushButton *p = button(b);
    if (words.caption)
        p->setText(QString::fromUtf8(words.caption));
    p->setAccessibleDescription(QString::fromUtf8(words.description));
    // A button that cannot work on the board is disabled, its tooltip saying why.
    p->setEnabled(!words.unavailable);
    const QString tip = words.unavailable ? QString::fromUtf8(words.unavailable) : QString();
    if (p->toolTip() != tip)
        p->setToolTip(tip);
}

void Tfranvel::setButtonVisible(Button b, bool visible)
{
    button(b)->setVisible(visible);
}

void Tfranvel::keyPressEvent(QKeyEvent *event)
{
    // Printable keys come as their character; letters as capitals, whatever the Shift key. The
    // board's keys that stand for no character come by name.
    const int key = event->key();
    const Qt::KeyboardModifiers m = event->modifiers();
    shell::KeyPress press{key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde ? static_cast<char32_t>(key) : 0,
                          (m & Qt::ControlModifier) != 0, (m & (Qt::AltModifier | Qt::MetaModifier)) != 0,
                          event->isAutoRepeat()};
    press.alt = (m & Qt::AltModifier) != 0;
    press.shift = (m & Qt::ShiftModifier) != 0;
    switch (key) {
    case Qt::Key_Up: press.named = shell::NamedKey::Up; break;
    case Qt::Key_Down: press.named = shell::NamedKey::Down; break;
    case Qt::Key_Left: press.named = shell::NamedKey::Left; break;
    case Qt::Key_Right: press.named = shell::NamedKey::Right; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: press.named = shell::NamedKey::Enter; break;
    case Qt::Key_Insert: press.named = shell::NamedKey::Insert; break;
    case Qt::Key_Delete: press.named = shell::NamedKey::Delete; break;
    case Qt::Key_Backspace: press.named = shell::NamedKey::Backspace; break;
    case Qt::Key_F10: press.named = shell::NamedKey::F10; break;
    case Qt::Key_Menu: press.named = shell::NamedKey::Menu; break;
    case Qt::Key_Escape: press.named = shell::NamedKey::Escape; break;
    default: break;
    }
    if ((press.key != 0 || press.named != shell::NamedKey::None) && keyPressed(press))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

bool Tfranvel::buttonShown(Button b) const
{
    const QPushButton *p = button(b);
    return p && !p->isHidden() && p->isEnabled();
}

void Tfranvel::announce(const std::string &text)
{
    announcer_->say(QString::fromStdString(text));
}

QImage Tfranvel::lessonImage() const
{
    // A copy of its own, at the picture's ratio.
    return platform::qtView(lessonPicture()).copy();
}

platform::Image Tfranvel::footerPicture() const
{
    const QImage footer = Panel5->grab().toImage();
    return platform::fromQImage(footer, footer.devicePixelRatio());
}

void Tfranvel::copyPicture()
{
    QGuiApplication::clipboard()->setImage(lessonImage());
}

void Tfranvel::savePicture()
{
    // The picture as it is now, before the dialog lets anything else happen.
    const QImage image = lessonImage();
    if (pictureFolder_.isEmpty())
        pictureFolder_ = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QFileDialog dialog(this, QStringLiteral("Bild des Rechenbretts speichern"),
                       pictureFolder_ + QLatin1Char('/') + QString::fromStdString(pictureFileName()),
                       QStringLiteral("PNG-Bilder (*.png)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    pictureFolder_ = QFileInfo(path).absolutePath();
    if (!image.save(path, "PNG"))
        QMessageBox::warning(this, QStringLiteral("Bild speichern"),
                             QStringLiteral("Das Bild konnte nicht unter %1 gespeichert werden.").arg(path));
}

bool Tfranvel::savePictureTo(const QString &path) const
{
    return lessonImage().save(path, "PNG");
}
