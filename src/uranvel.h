#pragma once
// The main window: its components, their event bindings and the handlers, with the board table
// and the run flags that the handlers share.

#include "animation/runhost.h"
#include "countingboard/rendering.h"
#include "editing/editing.h"
#include "platform/controls.h"

#include <QPushButton>
#include <QWidget>

#include <memory>
#include <random>
#include <vector>

class Tfranvel : public QWidget, public animation::RunHost {
public:
    Tfranvel();
    ~Tfranvel() override;

    // The client area at start.
    static constexpr int startWidth = 1008;
    static constexpr int startHeight = 729;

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

    // The wood tile and the counter picture, loaded once and kept in 32 bits.
    countingboard::Pictures pictures;

    // The random source of "Beispiel"; a test may replace it to fix the draws.
    editing::RandomSource random;

    void Formshow();
    void adResize();
    void Paintbox1Paint();
    void paintbox1Paintwmf(platform::TCanvas &canvas);
    void paintbox1MD(Qt::MouseButton button, int x, int y);
    void D20C();
    void D21C();
    void D22C();
    void D23C();
    void D24C();

    QPushButton *button(animation::Button b) const;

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

    // True once the window was closed: a run still on the stack then ends without drawing or
    // waiting for its remaining frames.
    bool closing() const { return closing_; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    platform::TBitmap repaintBuffer_;
    std::vector<std::unique_ptr<platform::TBitmap>> frameBuffers_;
    std::mt19937 rng_;
    bool shown_ = false;
    bool closing_ = false;
};
