// SPDX-License-Identifier: GPL-3.0-or-later
// A pupil clicks everywhere: on and off the board, with every mouse button, on whatever button is
// showing ("Stopp" included, also while a run is only starting), and maximises, restores and
// minimises the window, during the runs and between them. The window must never crash or hang,
// never leave rows 0 and 8 holding counters, and always come back with both run flags at 1, all
// five buttons showing their own captions, the sums reading the halves' values and the screen
// showing the table.
//
// Each run keeps its value (Elevation the left half's, Addition the sum of both halves,
// Subtraction the left half's less the right's), up to what the mouse changed meanwhile: every
// press's effect on that value is measured at the press, and a press counts unless the animation
// under way sets the count it changed (a carry empties the row it gathers after its slides, a
// borrow sets the row it fills), which overrules it. Counts may go below zero: a left counter
// taken away while a cancel travels towards it leaves -1.
//
// The reckoning master's edition gets the same, with its further species among the runs, each
// checked by its stop rule: Duplation has grown the left half by exactly the value, at the start,
// of the rows it doubled (the marked row and those above), Mediation keeps left plus right,
// Multiplikation has the rows from the marked line up holding the multiplier times what they held
// at the start and the rows below unchanged; the right half stays as it was, except in Mediation.
// Mediation's presses are accounted as the Addition's are, since it keeps the same value with the
// same carries and the Subtraction's borrows. A press in a Duplation changes what the run doubles,
// so such a run is checked by its rule only when no press changed the table; a Multiplikation gets
// no presses (see startSpeciesRun).
//
// Deterministic: the events come at counted frames and pumps of the runs (the window's frame and
// pump hooks) and between runs, never at moments of the clock, and their number is fixed: 20,000
// in the normal build, 10,000 under the sanitizers (RANVEL_STRESS_EVENTS sets another). The seed
// is printed and RANVEL_STRESS_SEED replays it; the same seed gives the same events, the same
// boards and the same digest of them in both builds (printed after the first 5,000 events and at
// the end).

#include "animation/species.h"
#include "animation/stages.h"
#include "boardtext.h"
#include "operations.h"
#include "recordinghost.h"
#include "seed.h"
#include "testwindow.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

using animation::Button;
using countingboard::Board;
using countingboard::halfValue;
using countingboard::leftHalf;
using countingboard::rightHalf;
using testing_support::boardText;
using testing_support::keptValue;
using testing_support::keptWorth;
using testing_support::Op;
using testing_support::opButton;
using testing_support::opName;
using testing_support::parseBoard;
using testing_support::pictureDifference;
using testing_support::TestWindow;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr long long defaultEvents = 10'000;
#else
constexpr long long defaultEvents = 20'000;
#endif
// The digest is also printed at this count, which both builds reach.
constexpr long long checkpointEvents = 5'000;

// Frames the run would draw on this board if nobody touched it, from the drawing-free host.
long long predictedFrames(Op op, const Board &board, int W, int H)
{
    testing_support::RecordingHost host;
    host.board = board;
    host.width = W;
    host.height = H;
    host.keepBoards = false;
    testing_support::click(op, host);
    return static_cast<long long>(host.frames.size());
}

// The same for a run of the further species, in the edition.
long long predictedSpeciesFrames(Button b, const Board &board, int W, int H)
{
    testing_support::RecordingHost host;
    host.board = board;
    host.width = W;
    host.height = H;
    host.keepBoards = false;
    host.edition = true;
    switch (b) {
    case Button::Duplation: animation::clickDuplation(host); break;
    case Button::Mediation: animation::clickMediation(host); break;
    default: animation::clickMultiplication(host); break;
    }
    return static_cast<long long>(host.frames.size());
}

// The value of a half's rows from `from` up.
std::int64_t valueFrom(const Board &b, countingboard::Half half, int from)
{
    std::int64_t sum = 0;
    for (int r = from; r <= countingboard::lastRow; ++r)
        sum += std::int64_t{countingboard::rowValue[static_cast<std::size_t>(r)]} * b[r][half];
    return sum;
}

// FNV-1a over 64-bit words.
struct Digest {
    std::uint64_t value = 0xcbf29ce484222325ull;
    void add(std::uint64_t word)
    {
        for (int i = 0; i < 8; ++i) {
            value ^= (word >> (8 * i)) & 0xFF;
            value *= 0x100000001b3ull;
        }
    }
};

// A press that changed the table while a run was under way: when it came and what it changed.
struct Edit {
    long long animation = -1; // the animation under way, -1 between animations
    int frame = 0;            // the frame of that animation whose start it came at, from 1
    Board before;
    Board after;
};

} // namespace

class TestStress : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWindow> w;
    std::mt19937_64 rng;
    std::mt19937_64 draws; // the random source of "Beispiel"
    long long events = 0;
    long long target = defaultEvents;
    Digest digest;
    QString failure; // the first broken rule, with what led to it

    // What the run under way has been through.
    struct RunLog {
        bool active = false;
        Op op = Op::Elevation;
        // A run of the further species; op is then the run whose value it keeps, if any.
        std::optional<Button> species;
        int mode = 0; // which kinds of events this run gets, see duringRun()
        Board start;
        long long startFrames = 0;
        long long frameLimit = 0; // past this many frames only the stop button is clicked
        int stopClicks = 0;
        bool windowChanged = false;
        std::vector<Edit> edits;
        // The animation under way: its number, its frame points, the edits that came in it.
        long long animation = -1;
        bool inAnimation = false;
        std::vector<QPoint> points;
        std::size_t firstEditOfAnimation = 0;
        std::int64_t overruled = 0; // the part of the edits' effect that the animations set aside
    } run;

    // Figures for the summary.
    std::array<long long, 6> runs{};
    bool edition = false;
    long long runFrames = 0, cleanRuns = 0, editedRuns = 0, overruledEdits = 0, stoppedRuns = 0,
              resizedRuns = 0, screensCompared = 0;

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool chance(int perMille) { return pick(1000) < perMille; }

    void fail(const QString &what)
    {
        if (failure.isEmpty())
            failure = QStringLiteral("after %1 events: %2").arg(events).arg(what);
    }

    // Every event ends here: it is counted, and the table, the size and the frames so far go into
    // the digest.
    void note(int kind)
    {
        ++events;
        digest.add(static_cast<std::uint64_t>(kind));
        for (int r = 0; r <= 8; ++r)
            for (int h = 0; h < 2; ++h)
                digest.add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(w->table()[r][h])));
        digest.add((static_cast<std::uint64_t>(w->paintBox()->width()) << 32) | static_cast<std::uint32_t>(w->paintBox()->height()));
        digest.add(static_cast<std::uint64_t>(w->frames));
        if (events == checkpointEvents)
            qInfo("digest after %lld events: %016llx", events, static_cast<unsigned long long>(digest.value));
    }

    // --- The events ---

    // A press anywhere on or off the drawing surface, now and then a double click.
    void pressOnBoard()
    {
        static constexpr Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::MiddleButton,
                                                      Qt::RightButton};
        const Qt::MouseButton b = buttons[pick(4)];
        QWidget *box = w->paintBox();
        const QPoint at(pick(box->width() + 80) - 40, pick(box->height() + 80) - 40);
        QTest::mouseClick(box, b, Qt::NoModifier, at);
        if (chance(150))
            QTest::mouseDClick(box, b, Qt::NoModifier, at);
        note(1);
    }

    // A click through the window system anywhere on the window, as the mouse would give it: it
    // reaches whatever shows at that point, a button, the board, the places where hidden buttons
    // were. Half of them go to the button strip. Between runs it leaves the run buttons alone.
    void clickInWindow(bool mayStartARun)
    {
        const QRect window(QPoint(0, 0), w->windowHandle()->size());
        QRect area = window;
        QWidget *strip = w->button(animation::Button::Neu)->parentWidget();
        if (chance(500))
            area = QRect(strip->mapTo(w.get(), QPoint(0, 0)), strip->size()).intersected(window);
        if (area.isEmpty())
            area = window;
        const QPoint at(area.left() + pick(std::max(1, area.width())), area.top() + pick(std::max(1, area.height())));
        static constexpr Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::MiddleButton,
                                                      Qt::RightButton};
        const Qt::MouseButton b = buttons[pick(4)];
        QWidget *target = w->childAt(at);
        if (!mayStartARun) {
            for (Op op : testing_support::allOps)
                if (target == opButton(*w, op))
                    return;
            for (Button s : animation::speciesButtons)
                if (edition && target == w->button(s))
                    return;
        }
        QTest::mouseClick(w->windowHandle(), b, Qt::NoModifier, at);
        note(2);
    }

    void changeWindow()
    {
        switch (pick(3)) {
        case 0: w->showMaximized(); break;
        case 1: w->showNormal(); break;
        case 2: w->showMinimized(); break;
        }
        note(3);
    }

    // "Stopp", or whatever a run's button reads while it shows.
    QPushButton *runButton() const { return run.species ? w->button(*run.species) : opButton(*w, run.op); }
    QString runName() const
    {
        return run.species ? QString::fromUtf8(animation::restingCaption(*run.species)) : QLatin1String(opName(run.op));
    }

    bool clickRunButton()
    {
        QPushButton *b = runButton();
        if (b->isHidden())
            return false;
        QTest::mouseClick(b, Qt::LeftButton);
        ++run.stopClicks;
        note(4);
        return true;
    }

    // --- Inside a run ---

    // One hook of the run under way: a frame beginning (frame > 0, counted within its animation)
    // or a pump between animations (frame 0). Mode 0: nobody touches the board or the window, now
    // and then "Stopp". Mode 1: presses and clicks. Mode 2: window changes. Mode 3: all of them.
    void duringRun(int frame)
    {
        if (!run.active)
            return;
        // While a run pumps, its own button is the only one that may show.
        for (Button b : {Button::Elevation, Button::Addition, Button::Neu, Button::Subtraktion, Button::Beispiel,
                         Button::Duplation, Button::Mediation, Button::Multiplikation})
            if (w->button(b) && w->button(b) != runButton() && !w->button(b)->isHidden())
                fail(QStringLiteral("%1 running: %2 shows").arg(runName(), w->button(b)->text()));
        if (events >= target || w->frames - run.startFrames > run.frameLimit) {
            clickRunButton();
            return;
        }
        if (chance(4)) {
            clickRunButton();
            return;
        }
        const bool presses = run.mode == 1 || run.mode == 3;
        const bool changes = run.mode == 2 || run.mode == 3;
        const Board before = w->table();
        if (presses && chance(500)) {
            if (chance(750))
                pressOnBoard();
            else
                clickInWindow(true);
        } else if (changes && chance(25)) {
            changeWindow();
            run.windowChanged = true;
        } else {
            return;
        }
        if (w->table() != before)
            run.edits.push_back({run.inAnimation ? run.animation : -1, frame, before, w->table()});
    }

    void beginAnimation()
    {
        if (!run.active)
            return;
        ++run.animation;
        run.inAnimation = true;
        run.points.clear();
        run.firstEditOfAnimation = run.edits.size();
    }

    // The animation that just ended sets a count of its own after edits may have changed it:
    // a carry (its frames go up) empties the row it gathers once its slides are done, a borrow
    // (its frames go down) sets the row below the one it takes from; a crossing (its frames stay
    // on one row) sets nothing. Edits of such a count before the setting are overruled.
    void endAnimation()
    {
        if (!run.active)
            return;
        run.inAnimation = false;
        // Their slides out of a row and copies climbing over several rows set no count that a
        // press could have changed; their presses are not accounted (see above).
        if (run.species && *run.species != Button::Mediation)
            return;
        const std::vector<QPoint> &p = run.points;
        if (run.firstEditOfAnimation == run.edits.size() || p.empty() || p.front().y() == p.back().y())
            return;
        int setRow = 0;
        int lastOverruledFrame = 0;
        const int n = static_cast<int>(p.size());
        if (p.back().y() < p.front().y()) {
            // A carry: slides along its row, then a climb of 70 frames to the row above.
            const int rh = p.front().y() - p.back().y();
            setRow = 8 - (p.front().y() - 20) / rh;
            lastOverruledFrame = n - animation::climbFrames;
            if (countingboard::rowY(setRow, rh) != p.front().y() || (n != 100 && n != 190))
                fail(QStringLiteral("a carry of %1 frames from y %2 to y %3").arg(n).arg(p.front().y()).arg(p.back().y()));
        } else {
            // A borrow: a descent of 70 frames from row j to row j - 1, whose count it sets, then
            // slides along that row. Its row height is the one whose descent passes the first
            // frame's point.
            if (n < animation::climbFrames) {
                fail(QStringLiteral("a borrow of %1 frames").arg(n));
                return;
            }
            const int yEnd = p[animation::climbFrames - 1].y();
            const int guess = (yEnd - p.front().y()) * 70 / 69;
            for (int rh = std::max(1, guess - 2); rh <= guess + 2 && setRow == 0; ++rh) {
                if ((yEnd - 20) % rh != 0)
                    continue;
                const int row = 8 - (yEnd - 20) / rh;
                const animation::ComputedStage descent({0, countingboard::rowY(row + 1, rh)}, {0, yEnd}, animation::climbFrames);
                if (row >= 1 && row <= 6 && descent.at(1).y == p.front().y() && descent.at(35).y == p[34].y())
                    setRow = row;
            }
            lastOverruledFrame = n;
            if (setRow == 0 || (n != 95 && n != 170))
                fail(QStringLiteral("a borrow of %1 frames from y %2 to y %3").arg(n).arg(p.front().y()).arg(p.back().y()));
        }
        for (std::size_t i = run.firstEditOfAnimation; i < run.edits.size(); ++i) {
            const Edit &e = run.edits[i];
            const int change = e.after[setRow][leftHalf] - e.before[setRow][leftHalf];
            if (e.frame <= lastOverruledFrame && change != 0) {
                run.overruled += keptWorth(run.op, setRow, leftHalf) * change;
                ++overruledEdits;
            }
        }
    }

    // --- Checks ---

    // The window at rest: flags and buttons idle, rows 0 and 8 empty, the sums reading the
    // halves' values; and now and then, and after every run, the screen showing the table.
    void checkIdle(const QString &after, bool compareScreen)
    {
        const QString why = w->notIdle();
        if (!why.isEmpty())
            fail(QStringLiteral("%1: %2").arg(after, why));
        for (Button s : animation::speciesButtons)
            if (edition && (w->button(s)->isHidden() || w->button(s)->text() != QString::fromUtf8(animation::restingCaption(s))))
                fail(QStringLiteral("%1: %2 reads \"%3\" and is %4")
                         .arg(after, w->button(s)->objectName(), w->button(s)->text(),
                              w->button(s)->isHidden() ? QStringLiteral("hidden") : QStringLiteral("showing")));
        const Board &b = w->table();
        for (int h = 0; h < 2; ++h)
            if (b[0][h] != 0 || b[8][h] != 0)
                fail(QStringLiteral("%1: rows 0 or 8 hold counters: %2").arg(after, boardText(b)));
        if (w->sum(leftHalf) != QString::number(halfValue(b, leftHalf))
            || w->sum(rightHalf) != QString::number(halfValue(b, rightHalf)))
            fail(QStringLiteral("%1: sums read %2 and %3 for %4").arg(after, w->sum(leftHalf), w->sum(rightHalf), boardText(b)));
        // A new size reaches the screen with the paint that follows it, which a minimised window
        // may not get until it shows again.
        if (compareScreen && w->screen().width() == w->paintBox()->width()
            && w->screen().height() == w->paintBox()->height()) {
            ++screensCompared;
            const QString d = pictureDifference(w->screen(), w->freshRender());
            if (!d.isEmpty())
                fail(QStringLiteral("%1: the screen is not the table %2: %3").arg(after, boardText(b), d));
        }
    }

    // Lays the board out again as a small exercise while the next run would take long.
    void keepRunsShort(Op op)
    {
        for (int tries = 0; tries < 20; ++tries) {
            if (predictedFrames(op, w->table(), w->paintBox()->width(), w->paintBox()->height()) <= 400)
                return;
            QTest::mouseClick(w->button(chance(500) ? animation::Button::Neu : animation::Button::Beispiel), Qt::LeftButton);
            note(5);
        }
        QTest::mouseClick(w->button(animation::Button::Neu), Qt::LeftButton);
        note(5);
    }

    // Starts one run by its button, with events from inside it, and checks what it left.
    void startRun(Op op)
    {
        keepRunsShort(op);
        run = RunLog{};
        run.active = true;
        run.op = op;
        run.mode = pick(4);
        run.start = w->table();
        run.startFrames = w->frames;
        run.frameLimit = 100 + pick(400);
        QTest::mouseClick(opButton(*w, op), Qt::LeftButton);
        run.active = false;
        note(6);

        const long long frames = w->frames - run.startFrames;
        ++runs[static_cast<std::size_t>(op)];
        runFrames += frames;
        stoppedRuns += run.stopClicks > 0;
        resizedRuns += run.windowChanged;
        const QString what = QStringLiteral("%1 on %2 (mode %3, %4 frames, %5 stop clicks, %6 edits)")
                                 .arg(QLatin1String(opName(op)), boardText(run.start))
                                 .arg(run.mode)
                                 .arg(frames)
                                 .arg(run.stopClicks)
                                 .arg(run.edits.size());
        checkIdle(what, true);

        // The value kept, up to the edits that were not overruled.
        std::int64_t edited = 0;
        std::array<std::int64_t, 8> rightEdited{};
        for (const Edit &e : run.edits) {
            edited += keptValue(op, e.after) - keptValue(op, e.before);
            for (int r = 1; r <= 7; ++r)
                rightEdited[static_cast<std::size_t>(r)] += e.after[r][rightHalf] - e.before[r][rightHalf];
        }
        const Board &end = w->table();
        const std::int64_t expected = keptValue(op, run.start) + edited - run.overruled;
        if (keptValue(op, end) != expected)
            fail(QStringLiteral("%1: ends as %2, worth %3 instead of %4 (edits %5, overruled %6)")
                     .arg(what, boardText(end))
                     .arg(keptValue(op, end))
                     .arg(expected)
                     .arg(edited)
                     .arg(run.overruled));
        // Elevation works on the left half alone.
        if (op == Op::Elevation)
            for (int r = 1; r <= 7; ++r)
                if (end[r][rightHalf] != run.start[r][rightHalf] + rightEdited[static_cast<std::size_t>(r)])
                    fail(QStringLiteral("%1: the right half changed: %2").arg(what, boardText(end)));
        run.edits.empty() ? ++cleanRuns : ++editedRuns;
    }

    // Lays a small board by presses after "Neu" until the species' button is enabled and its run
    // would be short; on a board too small to lay by layout points, the empty one.
    void prepareSpeciesRun(Button b)
    {
        const int W = w->paintBox()->width(), H = w->paintBox()->height();
        for (int tries = 0; tries < 20; ++tries) {
            QTest::mouseClick(w->button(Button::Neu), Qt::LeftButton);
            note(5);
            if (W < countingboard::leastBoardWidth || H < countingboard::leastBoardHeight)
                return;
            const auto lay = [&](countingboard::Half half, int row, int count) {
                const QPoint at(countingboard::slotX(half, row, 6, W), countingboard::rowY(row, countingboard::rowHeight(H)));
                for (int i = 0; i < count; ++i) {
                    QTest::mouseClick(w->paintBox(), Qt::LeftButton, Qt::NoModifier, at);
                    note(1);
                }
            };
            for (int r = 1; r <= 5; ++r)
                lay(leftHalf, r, pick(countingboard::rowCapacity(r)));
            if (b == Button::Multiplikation)
                lay(rightHalf, 1 + pick(3), 1 + pick(2));
            if (!animation::speciesUnavailable(b, w->table())
                && predictedSpeciesFrames(b, w->table(), W, H) <= 600)
                return;
        }
        QTest::mouseClick(w->button(Button::Neu), Qt::LeftButton);
        note(5);
    }

    // Starts one run of a further species by its button, with events from inside it, and checks
    // what it left by the species' rule.
    void startSpeciesRun(Button b)
    {
        prepareSpeciesRun(b);
        run = RunLog{};
        run.active = true;
        run.species = b;
        run.op = Op::Addition; // Mediation keeps left plus right, as the Addition does
        // A Multiplikation gets stop clicks and window changes, no presses: counters pressed into
        // the right half would multiply every copy still to come, and its line, which a stop lets
        // finish, could run on for tens of thousands of frames.
        run.mode = b == Button::Multiplikation ? 2 * pick(2) : pick(4);
        run.start = w->table();
        run.startFrames = w->frames;
        run.frameLimit = 100 + pick(400);
        w->lastMarkedRow = 0;
        QTest::mouseClick(w->button(b), Qt::LeftButton);
        run.active = false;
        note(7);

        const long long frames = w->frames - run.startFrames;
        ++runs[3 + static_cast<std::size_t>(b) - static_cast<std::size_t>(Button::Duplation)];
        runFrames += frames;
        stoppedRuns += run.stopClicks > 0;
        resizedRuns += run.windowChanged;
        const int marked = w->lastMarkedRow;
        const QString what = QStringLiteral("%1 on %2 (mode %3, %4 frames, %5 stop clicks, %6 edits, marked row %7)")
                                 .arg(runName(), boardText(run.start))
                                 .arg(run.mode)
                                 .arg(frames)
                                 .arg(run.stopClicks)
                                 .arg(run.edits.size())
                                 .arg(marked);
        checkIdle(what, true);
        run.edits.empty() ? ++cleanRuns : ++editedRuns;
        const Board &end = w->table();
        const Board &start = run.start;
        if (b == Button::Mediation) {
            std::int64_t edited = 0;
            for (const Edit &e : run.edits)
                edited += keptValue(Op::Addition, e.after) - keptValue(Op::Addition, e.before);
            const std::int64_t expected = keptValue(Op::Addition, start) + edited - run.overruled;
            if (keptValue(Op::Addition, end) != expected)
                fail(QStringLiteral("%1: ends as %2, left and right worth %3 instead of %4")
                         .arg(what, boardText(end))
                         .arg(keptValue(Op::Addition, end))
                         .arg(expected));
            return;
        }
        if (!run.edits.empty())
            return;
        if (marked < countingboard::firstRow) {
            fail(QStringLiteral("%1: no row was marked").arg(what));
            return;
        }
        for (int r = 1; r <= 7; ++r)
            if (end[r][rightHalf] != start[r][rightHalf])
                fail(QStringLiteral("%1: the right half changed: %2").arg(what, boardText(end)));
        if (b == Button::Duplation) {
            const std::int64_t expected = halfValue(start, leftHalf) + valueFrom(start, leftHalf, marked);
            if (halfValue(end, leftHalf) != expected)
                fail(QStringLiteral("%1: ends as %2, the left half worth %3 instead of %4")
                         .arg(what, boardText(end))
                         .arg(halfValue(end, leftHalf))
                         .arg(expected));
        } else {
            const std::int64_t expected = halfValue(start, rightHalf) * valueFrom(start, leftHalf, marked);
            if (valueFrom(end, leftHalf, marked) != expected)
                fail(QStringLiteral("%1: ends as %2, rows from %3 up worth %4 instead of %5")
                         .arg(what, boardText(end))
                         .arg(marked)
                         .arg(valueFrom(end, leftHalf, marked))
                         .arg(expected));
            for (int r = 1; r < marked; ++r)
                if (end[r][leftHalf] != start[r][leftHalf])
                    fail(QStringLiteral("%1: row %2 below the marked line changed: %3").arg(what).arg(r).arg(boardText(end)));
        }
    }

private slots:
    void cleanup() { w.reset(); }

    // Random presses, clicks and window changes, from inside the runs and between them; in the
    // classic window, and in the reckoning master's edition with its further species.
    void randomClickingKeepsTheBoardTheButtonsAndTheValues_data()
    {
        QTest::addColumn<bool>("rechenmeister");
        QTest::newRow("classic") << false;
        QTest::newRow("edition") << true;
    }
    void randomClickingKeepsTheBoardTheButtonsAndTheValues()
    {
        QFETCH(bool, rechenmeister);
        edition = rechenmeister;
        // Each row starts afresh: its events, digest and figures are its own.
        events = 0;
        digest = {};
        failure.clear();
        run = RunLog{};
        runs = {};
        runFrames = cleanRuns = editedRuns = overruledEdits = stoppedRuns = resizedRuns = screensCompared = 0;
        shell::Options options;
        options.rechenmeister = rechenmeister;
        w = std::make_unique<TestWindow>(options);
        w->show();
        testing_support::settle();
        QVERIFY(w->windowHandle() && w->windowHandle()->isExposed());
        const std::uint64_t seed = testing_support::testSeed("RANVEL_STRESS_SEED");
        bool ok = false;
        const long long fromEnv = qEnvironmentVariable("RANVEL_STRESS_EVENTS").toLongLong(&ok);
        target = ok && fromEnv > 0 ? fromEnv : defaultEvents;
        rng.seed(seed);
        draws.seed(seed ^ 0x5eed5eed5eed5eedull);
        w->setRandomSource([this](std::int32_t n) { return std::uniform_int_distribution<std::int32_t>(0, n - 1)(draws); });

        w->beforeFrame = [this](TestWindow &, int x, int y) {
            if (!run.active)
                return;
            run.points.push_back(QPoint(x, y));
            duringRun(static_cast<int>(run.points.size()));
        };
        w->onLoosePump = [this](TestWindow &) { duringRun(0); };
        w->onBeginAnimation = [this](TestWindow &) { beginAnimation(); };
        w->onEndAnimation = [this](TestWindow &) { endAnimation(); };

        long long steps = 0;
        while (failure.isEmpty() && events < target) {
            const int roll = pick(1000);
            QString what;
            if (roll < 400) {
                pressOnBoard();
                what = QStringLiteral("a press");
            } else if (roll < 500) {
                clickInWindow(false);
                what = QStringLiteral("a click in the window");
            } else if (roll < 530) {
                changeWindow();
                // Let the new size arrive and be painted before anything else happens.
                testing_support::settle();
                what = QStringLiteral("a window change");
            } else if (roll < 630) {
                QTest::mouseClick(w->button(chance(400) ? animation::Button::Neu : animation::Button::Beispiel),
                                  Qt::LeftButton);
                note(5);
                what = QStringLiteral("Neu or Beispiel");
            } else if (roll < 634) {
                const int kind = pick(edition ? 6 : 3);
                if (kind < 3)
                    startRun(testing_support::allOps[kind]);
                else
                    startSpeciesRun(animation::speciesButtons[kind - 3]);
                continue;
            } else {
                // Between the events the event loop goes on too.
                QCoreApplication::processEvents();
                continue;
            }
            checkIdle(QStringLiteral("after %1").arg(what), ++steps % 64 == 0);
        }
        if (events != checkpointEvents)
            qInfo("digest after %lld events: %016llx", events, static_cast<unsigned long long>(digest.value));
        qInfo("%lld Elevation, %lld Addition, %lld Subtraction, %lld Duplation, %lld Mediation, %lld Multiplikation "
              "runs with %lld frames: %lld without edits, %lld with edits (%lld edits overruled), %lld with stop "
              "clicks, %lld with window changes; %lld screens compared with the table",
              runs[0], runs[1], runs[2], runs[3], runs[4], runs[5], runFrames, cleanRuns, editedRuns, overruledEdits,
              stoppedRuns, resizedRuns, screensCompared);
        if (!failure.isEmpty())
            QFAIL(qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(failure)));
    }
};

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestStress test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_stress.moc"
