// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: its components, their event bindings and the handlers, with the board table
// and the run flags that the handlers share.

#include "animation/pacing.h"
#include "animation/runhost.h"
#include "countingboard/boardview.h"
#include "editing/editing.h"
#include "platform/qt/controls.h"

#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <optional>
#include <random>

class Tfranvel : public QWidget, protected animation::RunHost {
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
    // What a testing or measuring subclass may look at and do, as a user could: the table (set
    // and shown as a whole), the components to click and read, the picture on the screen.
    const countingboard::Board &table() const { return board; }
    void setTable(const countingboard::Board &table);
    QPushButton *button(animation::Button b) const;
    platform::TPaintBox *paintBox() const { return Paintbox1; }
    platform::TLabel *sumLabel(countingboard::Half half) const { return half == countingboard::leftHalf ? Label1 : Label2; }
    const platform::Image &screen() const { return view_.screen(); }
    const countingboard::Pictures &pictures() const { return view_.pictures(); }
    int panel4Width() const;
    void setRandomSource(editing::RandomSource source) { random_ = std::move(source); }
    // True once the window was closed: a run still on the stack then ends without drawing or
    // waiting for its remaining frames.
    bool closing() const { return closing_; }

    // The run seam, for the real window.
    int paintboxWidth() const override;
    int paintboxHeight() const override;
    void beginAnimation() override;
    void frame(int x, int y) override;
    void endAnimation() override;
    void pump() override;
    void repaintBoard() override;
    void setButtonCaption(animation::Button b, const char *caption) override;
    void setButtonVisible(animation::Button b, bool visible) override;

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The window is shown: both run flags idle, the random source seeded, the board cleared.
    void Formshow();
    // The board area changed its size: the sums are placed by quarters until the next paint.
    void adResize();
    // Draws the board from the table and shows it; the moving counter stays on it during a frame.
    void Paintbox1Paint();
    // Brings the picture of the board up to the table and sets both sums.
    void paintbox1Paintwmf();
    // A press on the board: one editing rule by button and place, then a repaint.
    void paintbox1MD(Qt::MouseButton button, int x, int y);
    // "Elevation": starts or stops the carry passes.
    void D20C();
    // "Addition": starts or stops the Addition run.
    void D21C();
    // "Neu": clears the board.
    void D22C();
    // "Subtraktion": starts or stops the Subtraction run.
    void D23C();
    // "Beispiel": lays out a random exercise.
    void D24C();

    // Has the part of the picture that changed since it was last shown put on the screen.
    void showChangedPicture();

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

    // The wood tile and the counter picture as stored with the program.
    countingboard::Pictures storedPictures_;
    // The picture of the board, drawn where it changes; and the part not yet shown.
    countingboard::BoardView view_;
    platform::Rect changed_;
    // The table as the board's description for screen readers last told it.
    std::optional<countingboard::Board> described_;
    // Where the moving counter of the animation under way stands.
    std::optional<platform::Point> moving_;
    int animations_ = 0;
    animation::Pacer pacer_;

    // The random source of "Beispiel".
    std::mt19937 rng_;
    editing::RandomSource random_;
    bool shown_ = false;
    bool closing_ = false;
};
