// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: its components, their event bindings and the handlers, with the board table
// and the run flags that the handlers share.

#include "qt/controls.h"
#include "shell/shell.h"

#include <QPushButton>
#include <QScreen>
#include <QWidget>


class Tfranvel : public QWidget, protected shell::Shell {
public:
    Tfranvel();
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
    void showSums(const countingboard::SumLabels &sums) override;
    void tableChanged(const countingboard::Board &table) override;
    void setButtonCaption(animation::Button b, const char *caption) override;
    void setButtonVisible(animation::Button b, bool visible) override;

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The board area changed its size: the sums are placed by quarters until the next paint.
    void adResize();

    platform::TPanel *Panel1;   // header bar
    platform::TPanel *Panel6;   // button strip at the header's right end
    QPushButton *Button3;       // "Neu"
    QPushButton *Button5;       // "Beispiel"
    QPushButton *Button2;       // "Addition"
    QPushButton *Button4;       // "Subtraktion"
    QPushButton *Button1;       // "Elevation"
    platform::TPanel *Panel2;
    platform::TPanel *Panel3;
    platform::TPanel *Panel4;   // the board area; its width places the sums
    platform::TPaintBox *Paintbox1;
    platform::TPanel *Panel5;   // black footer with the two sums
    platform::TLabel *Label1;   // sum of the left half
    platform::TLabel *Label2;   // sum of the right half

    bool shown_ = false;
};
