// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell.h"

#include "animation/runs.h"
#include "animation/species.h"
#include "countingboard/description.h"
#include "pictures.h"

#include <chrono>
#include <string_view>

namespace shell {

namespace {

// What a button does: what its own caption does, or what "Stopp" does while the button shows it.
const char *buttonDescription(animation::Button b, const char *caption)
{
    if (caption && std::string_view(caption) == "Stopp")
        return "Hält die laufende Rechnung beim nächsten Schritt an.";
    switch (b) {
    case animation::Button::Neu: return "Leert das Rechenbrett.";
    case animation::Button::Beispiel:
        return "Legt eine zufällige Aufgabe: links eine Zahl unter 2000, rechts eine kleinere unter 1000.";
    case animation::Button::Addition:
        return "Schiebt die Rechenpfennige der rechten Hälfte Stein für Stein in die linke und bündelt dabei.";
    case animation::Button::Subtraktion:
        return "Nimmt die rechte Hälfte Stein für Stein von der linken weg und entbündelt, wo eine Reihe "
               "nicht reicht.";
    case animation::Button::Elevation:
        return "Bündelt in der linken Hälfte: fünf Rechenpfennige auf einer Linie werden einer im Spatium "
               "darüber, zwei in einem Spatium einer auf der Linie darüber.";
    case animation::Button::Duplation:
    case animation::Button::Mediation:
    case animation::Button::Multiplikation:
        return animation::speciesDescription(b);
    }
    return "";
}

} // namespace

BoardWords boardWords(const countingboard::Board &table, bool sumsHidden)
{
    return {countingboard::describeBoard(table, sumsHidden),
            {countingboard::describeSum(table, countingboard::leftHalf, sumsHidden),
             countingboard::describeSum(table, countingboard::rightHalf, sumsHidden)}};
}

Shell::Shell(std::optional<countingboard::Pictures> stored, platform::Typesetter &typesetter,
             platform::MessagePump &pump)
    : view_([stored = std::move(stored)](double ratio) { return boardPictures(ratio, stored ? &*stored : nullptr); },
            typesetter),
      pump_(pump), pacer_(pump), typesetter_(typesetter)
{
    random_ = [this](std::int32_t n) { return std::uniform_int_distribution<std::int32_t>(0, n - 1)(rng_); };
}

Shell::~Shell() = default;

void Shell::Formshow()
{
    elevIdle = 1;
    calcIdle = 1;
    for (animation::Button b : headerButtons()) {
        captions_[static_cast<std::size_t>(b)] = animation::restingCaption(b);
        showWords(b, buttonWords(b));
    }
    if (seed_)
        rng_.seed(*seed_);
    else
        rng_.seed(static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
    board.clear();
    // The lesson's task, laid as "Beispiel" lays its numbers.
    if (lesson_.links)
        editing::layNumber(board, countingboard::leftHalf, *lesson_.links);
    if (lesson_.rechts)
        editing::layNumber(board, countingboard::rightHalf, *lesson_.rechts);
}

void Shell::adResize()
{
    const int width = surface().panel4Width;
    for (countingboard::Half half : {countingboard::leftHalf, countingboard::rightHalf})
        showSum(half, countingboard::sumLeftByQuarter(half, width), nullptr);
}

void Shell::seedRandom(std::uint32_t seed)
{
    seed_ = seed;
    rng_.seed(seed);
}

void Shell::Paintbox1Paint()
{
    paintbox1Paintwmf();
    showChangedPicture();
}

void Shell::paintbox1Paintwmf()
{
    const Surface s = surface();
    const countingboard::BoardFit fit = boardFit();
    changed_ = changed_.united(view_.show(board, fit.W, fit.H, fit.ratio, s.panel4Width, moving_));
    showSumsAsShown();
    if (!shownTable_ || board != *shownTable_) {
        shownTable_ = board;
        tableChanged(boardWords(board, sumsHidden_));
        showAvailability();
    }
}

std::span<const animation::Button> Shell::headerButtons() const
{
    // The classic five stand in the edition's order after the further species.
    const std::span<const animation::Button> all(masterButtons);
    return hasSpeciesButtons() ? all : all.subspan(std::size(animation::speciesButtons));
}

ButtonWords Shell::buttonWords(animation::Button b) const
{
    const char *caption = captions_[static_cast<std::size_t>(b)];
    // The running button reads "Stopp", and a stop is always possible.
    const bool stopping = caption && std::string_view(caption) == "Stopp";
    const char *unavailable = hasSpeciesButtons() && !stopping ? animation::speciesUnavailable(b, board) : nullptr;
    return {nullptr, unavailable ? unavailable : buttonDescription(b, caption), unavailable};
}

void Shell::showAvailability()
{
    if (!hasSpeciesButtons())
        return;
    for (std::size_t i = 0; i < std::size(animation::speciesButtons); ++i) {
        const animation::Button b = animation::speciesButtons[i];
        const ButtonWords words = buttonWords(b);
        if (words.unavailable != shownUnavailable_[i])
            showWords(b, words);
    }
}

void Shell::showWords(animation::Button b, const ButtonWords &words)
{
    for (std::size_t i = 0; i < std::size(animation::speciesButtons); ++i)
        if (animation::speciesButtons[i] == b)
            shownUnavailable_[i] = words.unavailable;
    showButton(b, words);
}

void Shell::showSumsAsShown()
{
    // Hidden sums leave the labels empty where they would stand: the footer stays black.
    countingboard::SumLabels sums = view_.sums();
    // A board scaled down to its surface has its centre line where the surface has its own: the
    // right half's sum follows it.
    sums.left2 += countingboard::centreX(surface().W) - countingboard::centreX(boardFit().W);
    showSum(countingboard::leftHalf, sums.left1, sumsHidden_ ? "" : sums.caption1.c_str());
    showSum(countingboard::rightHalf, sums.left2, sumsHidden_ ? "" : sums.caption2.c_str());
}

void Shell::showChangedPicture()
{
    showPicture(changed_);
    changed_ = {};
}

void Shell::setTable(const countingboard::Board &table)
{
    board = table;
    Paintbox1Paint();
}

void Shell::paintbox1MD(editing::MouseButton button, int x, int y)
{
    const Surface s = surface();
    const countingboard::BoardFit fit = boardFit();
    editing::press(board, button, countingboard::toLayout(x, fit.W, s.W), countingboard::toLayout(y, fit.H, s.H), fit.W,
                   fit.H);
    // The mouse or a finger is in use: the keyboard's cursor goes.
    cursorShown_ = false;
    view_.setCursor(std::nullopt);
    Paintbox1Paint();
}

void Shell::click(animation::Button b)
{
    // With no run going, a click may start one: its first frame waits its full pause, however
    // long the board stood still before.
    if (elevIdle && calcIdle)
        pacer_.start();
    switch (b) {
    case animation::Button::Elevation: D20C(); break;
    case animation::Button::Addition: D21C(); break;
    case animation::Button::Neu: D22C(); break;
    case animation::Button::Subtraktion: D23C(); break;
    case animation::Button::Beispiel: D24C(); break;
    case animation::Button::Duplation: animation::clickDuplation(*this); break;
    case animation::Button::Mediation: animation::clickMediation(*this); break;
    case animation::Button::Multiplikation: animation::clickMultiplication(*this); break;
    }
}

void Shell::D20C()
{
    animation::clickElevation(*this);
}

void Shell::D21C()
{
    animation::clickAddition(*this);
}

void Shell::D22C()
{
    editing::newBoard(board);
    Paintbox1Paint();
}

void Shell::D23C()
{
    animation::clickSubtraction(*this);
}

void Shell::D24C()
{
    editing::example(board, random_);
    Paintbox1Paint();
}

countingboard::BoardFit Shell::boardFit() const
{
    const Surface s = surface();
    return countingboard::fitBoard(s.W, s.H, s.ratio);
}

void Shell::closeWindow()
{
    closing_ = true;
    elevIdle = 1;
    calcIdle = 1;
}

void Shell::beginAnimation()
{
    ++animations_;
}

void Shell::frame(int x, int y)
{
    if (closing_)
        return;
    // The board from the table with the moving counter drawn on top, changed only where it moved
    // or where the table changed; then the frame's pause, and the frame on the screen.
    moving_ = platform::Point{x, y};
    paintbox1Paintwmf();
    pacer_.pause(framePauseAt(tempo_));
    showChangedPicture();
    pump();
}

void Shell::endAnimation()
{
    // The last render: the table as the animation left it, the sums with it, and no moving
    // counter any more. Step by step, the run first rests with the moving counter on its target
    // (unless it went with the counter it met) and the sums already brought up to the table.
    if (--animations_ == 0) {
        if (stepByStep_ && !closing_ && (elevIdle == 0 || calcIdle == 0)) {
            Paintbox1Paint();
            waitForStep();
        }
        moving_.reset();
    }
    if (!closing_)
        Paintbox1Paint();
}

void Shell::movingCounterGone()
{
    moving_.reset();
}

void Shell::waitForStep()
{
    // A stop click sets the run's flag back to 1 and a close sets both: then there is no run
    // left to wait for. Whatever arrives meanwhile is dispatched as in a frame's pause: presses on
    // the board, keys, a new size. The wait wakes now and then only to look again.
    constexpr std::int64_t lookAgain = 1000 * platform::nanosecondsPerMillisecond;
    waitingForStep_ = true;
    goOn_ = false;
    while (!goOn_ && stepByStep_ && !closing_ && (elevIdle == 0 || calcIdle == 0))
        pump_.waitForMessagesUntil(pump_.now() + lookAgain);
    waitingForStep_ = false;
    // The next frame's pause counts from here, not from the frame before the wait.
    pacer_.start();
}

void Shell::setLesson(const Options &options)
{
    lesson_ = options;
    sumsHidden_ = options.ohneSummen;
    stepByStep_ = options.schritt;
    tempo_ = options.tempo;
    if (options.seed)
        seedRandom(*options.seed);
}

bool Shell::keyPressed(const KeyPress &press)
{
    switch (keyAction(press)) {
    case KeyAction::None: return boardKeyPressed(press);
    case KeyAction::ToggleSums: toggleSums(); break;
    case KeyAction::ToggleSteps: toggleSteps(); break;
    case KeyAction::Slower: slower(); break;
    case KeyAction::Quicker: quicker(); break;
    case KeyAction::GoOn: goOn(); break;
    case KeyAction::CopyPicture: copyPicture(); break;
    case KeyAction::SavePicture: savePicture(); break;
    }
    return true;
}

bool Shell::boardKeyPressed(const KeyPress &press)
{
    const BoardKeyCommand command = boardKeyCommand(press);
    switch (command.action) {
    case BoardKeyAction::None: return false;
    case BoardKeyAction::CursorUp:
    case BoardKeyAction::CursorDown:
    case BoardKeyAction::CursorLeft:
    case BoardKeyAction::CursorRight:
        // The first cursor key shows where the cursor stands; the next ones move it.
        if (cursorShown_)
            cursor_ = moveCursor(cursor_, command.action);
        showCursor(true);
        announce(cursorWords(board, cursor_));
        return true;
    case BoardKeyAction::Lay:
    case BoardKeyAction::Take:
    case BoardKeyAction::RightPress: {
        // The press the key stands for, through the rules of the mouse, at the cursor's row; as
        // a press, also while a run goes.
        showCursor(true);
        const countingboard::Board before = board;
        if (const std::optional<RowPress> p = rowPress(command.action, board, cursor_))
            editing::pressRow(board, p->button, cursor_.half, cursor_.row, p->slot);
        Paintbox1Paint();
        announce(changeWords(before, board, cursor_, sumsHidden_));
        return true;
    }
    case BoardKeyAction::Stop:
        for (animation::Button b : headerButtons()) {
            const char *caption = captions_[static_cast<std::size_t>(b)];
            if (caption && std::string_view(caption) == "Stopp" && buttonShown(b)) {
                click(b);
                return true;
            }
        }
        return false;
    case BoardKeyAction::Click:
        if (!buttonShown(command.button))
            return false;
        click(command.button);
        return true;
    }
    return false;
}

void Shell::showCursor(bool shown)
{
    cursorShown_ = shown;
    view_.setCursor(shown ? std::optional(cursor_) : std::nullopt);
    if (!closing_)
        Paintbox1Paint();
}

void Shell::toggleSums()
{
    sumsHidden_ = !sumsHidden_;
    // Before the first paint there is nothing on the footer yet; that paint shows them as set.
    if (!shownTable_)
        return;
    showSumsAsShown();
    tableChanged(boardWords(board, sumsHidden_));
}

void Shell::toggleSteps()
{
    stepByStep_ = !stepByStep_;
}

void Shell::slower()
{
    tempo_ = slowerTempo(tempo_);
}

void Shell::quicker()
{
    tempo_ = quickerTempo(tempo_);
}

void Shell::goOn()
{
    if (waitingForStep_)
        goOn_ = true;
}

platform::Image Shell::lessonPicture() const
{
    return boardWithFooter(view_.screen(), footerPicture());
}

platform::Image Shell::footerPicture() const
{
    // The footer is placed in the surface's logical pixels: as many device pixels to one of them
    // as the board's picture has across the surface.
    const platform::Image &screen = view_.screen();
    const Surface s = surface();
    const bool ownRatio = platform::toDevice(s.W, s.ratio) == screen.width() || s.W <= 0;
    const double ratio = ownRatio ? s.ratio : static_cast<double>(screen.width()) / s.W;
    return footerStrip(screen.width(), ratio, view_.sums(), sumsHidden_, typesetter_);
}

std::string Shell::pictureFileName() const
{
    return shell::pictureFileName(board);
}

void Shell::pump()
{
    pump_.processMessages();
}

void Shell::repaintBoard()
{
    Paintbox1Paint();
}

void Shell::setButtonCaption(animation::Button b, const char *caption)
{
    captions_[static_cast<std::size_t>(b)] = caption;
    ButtonWords words = buttonWords(b);
    words.caption = caption;
    showWords(b, words);
}

void Shell::markRow(int row, int /*inHand*/)
{
    view_.setMarkedRow(row);
    if (!closing_)
        Paintbox1Paint();
}

} // namespace shell
