// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: its components and their event bindings. The handlers, with the board table
// and the run flags that they share, are the shell's; the window puts on its widgets what the
// shell hands it.

#include "qt/announcer.h"
#include "qt/controls.h"
#include "qt/taphold.h"
#include "shell/shell.h"

#include <QPushButton>
#include <QScreen>
#include <QWidget>


class Tfranvel : public QWidget, protected shell::Shell {
public:
    // The window of a lesson: its task, hidden sums, tempo, steps and seed (see shell::Options).
    explicit Tfranvel(const shell::Options &lesson = {});
    ~Tfranvel() override;

    // The client area at start.
    static constexpr int startWidth = 1008;
    static constexpr int startHeight = 729;

    // Shows the window for the first time on a screen: centred where the client area fits in the
    // screen's available area, maximised where it does not, so that it is always all on screen.
    void showOnScreen(QScreen *screen);

protected:
    // The components a testing or measuring subclass may click and read.
    QPushButton *button(animation::Button b) const;
    platform::TPaintBox *paintBox() const { return Paintbox1; }
    platform::TLabel *sumLabel(countingboard::Half half) const { return half == countingboard::leftHalf ? Label1 : Label2; }
    int panel4Width() const;

    // What the shell asks of the window.
    Surface surface() const override;
    void showPicture(platform::Rect changed) override;
    void showSum(countingboard::Half half, int left, const char *caption) override;
    void tableChanged(const shell::BoardWords &words) override;
    void showButton(animation::Button b, const shell::ButtonWords &words) override;
    void setButtonVisible(animation::Button b, bool visible) override;
    // A button of this window that is visible and enabled: its shortcut may click it.
    bool buttonShown(animation::Button b) const override;
    // Says text to screen readers through the window's announcer, the keyboard focus staying put.
    void announce(const std::string &text) override;
    // The object that speaks the announcements to screen readers.
    platform::TAnnouncer *announcer() const { return announcer_; }

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    // The keys of a lesson and of the board, wherever in the window the keyboard focus is; the
    // focus stays put.
    void keyPressEvent(QKeyEvent *event) override;
    // The board with its sums as shown, at the screen's ratio: Ctrl+C puts it on the clipboard,
    // Ctrl+S asks where to save it as a PNG file and saves it with savePictureTo.
    QImage lessonImage() const;
    void copyPicture() override;
    void savePicture() override;
    bool savePictureTo(const QString &path) const;
    // The footer in the picture: Panel5 as the window shows it, pixel for pixel.
    platform::Image footerPicture() const override;
    // Taps and holds on the black footer: a tap or click goes on after a step, a touch held there
    // hides or shows the sums.
    platform::TapAndHold *footerGestures() const { return footerGestures_; }

private:
    platform::TPanel *Panel1;   // header bar
    platform::TPanel *Panel6;   // button strip at the header's right end
    QPushButton *Button3;       // "Neu"
    QPushButton *Button5;       // "Beispiel"
    QPushButton *Button2;       // "Addition"
    QPushButton *Button4;       // "Subtraktion"
    QPushButton *Button1;       // "Elevation"
    // The further species, in the reckoning master's edition only (null otherwise).
    QPushButton *Button6 = nullptr; // "Duplation"
    QPushButton *Button7 = nullptr; // "Mediation"
    QPushButton *Button8 = nullptr; // "Multiplikation"
    platform::TPanel *Panel2;
    platform::TPanel *Panel3;
    platform::TPanel *Panel4;   // the board area; its width places the sums
    platform::TPaintBox *Paintbox1;
    platform::TPanel *Panel5;   // black footer with the two sums
    platform::TLabel *Label1;   // sum of the left half
    platform::TLabel *Label2;   // sum of the right half

    platform::TapAndHold *footerGestures_;
    platform::TAnnouncer *announcer_;
    // Where the last picture was saved, to offer again.
    QString pictureFolder_;

    bool shown_ = false;
};
