// A pupil clicks everywhere: on and off the board, with every mouse button, on whatever button is
// showing ("Stopp" included, also while a run is only starting), and maximises, restores and
// minimises the window, during the runs and between them. The window must never crash or hang,
// never leave its table broken and always come back with both run flags at 1 and all five
// buttons showing their own captions. Runs that nobody disturbed keep their value, and their
// screen ends showing the table.
//
// The random part is seeded; the seed is printed, and RANVEL_STRESS_SEED replays it.

#include "animation/runs.h"
#include "boardtext.h"
#include "countingboard/rendering.h"
#include "recordinghost.h"
#include "uranvel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <random>

using countingboard::Board;
using countingboard::halfValue;
using countingboard::leftHalf;
using countingboard::rightHalf;
using testing_support::boardText;
using testing_support::parseBoard;

namespace {

// The real window, watched: every frame the runs ask for is counted and its point kept before
// the window draws it.
class WatchedWindow : public Tfranvel {
public:
    long long frames = 0;
    QPoint lastFramePoint;

    void frame(int x, int y) override
    {
        ++frames;
        lastFramePoint = QPoint(x, y);
        Tfranvel::frame(x, y);
    }
};

// Notes what happens to the drawing surface: resizes, and paints that had to draw the board
// afresh because a resize asked for it.
class SurfaceWatch : public QObject {
public:
    int resizes = 0;
    int pendingRepaints = 0;
    bool paintPending = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            ++resizes;
            paintPending = true;
        } else if (event->type() == QEvent::Paint && paintPending) {
            paintPending = false;
            ++pendingRepaints;
        }
        return false;
    }
};

enum class Op { Elevation, Addition, Subtraction };

const char *opName(Op op)
{
    switch (op) {
    case Op::Elevation: return "Elevation";
    case Op::Addition: return "Addition";
    case Op::Subtraction: return "Subtraction";
    }
    return "";
}

QPushButton *opButton(const Tfranvel &w, Op op)
{
    switch (op) {
    case Op::Elevation: return w.Button1;
    case Op::Addition: return w.Button2;
    case Op::Subtraction: return w.Button4;
    }
    return nullptr;
}

// The value a run must keep when nobody edits the board during it.
std::int64_t keptValue(Op op, const Board &b)
{
    switch (op) {
    case Op::Elevation: return halfValue(b, leftHalf);
    case Op::Addition: return std::int64_t{halfValue(b, leftHalf)} + halfValue(b, rightHalf);
    case Op::Subtraction: return std::int64_t{halfValue(b, leftHalf)} - halfValue(b, rightHalf);
    }
    return 0;
}

// Frames the run would draw on this board if nobody touched it, from the drawing-free host.
long long predictedFrames(Op op, const Board &board, int W, int H)
{
    testing_support::RecordingHost host;
    host.board = board;
    host.width = W;
    host.height = H;
    host.keepBoards = false;
    switch (op) {
    case Op::Elevation: animation::clickElevation(host); break;
    case Op::Addition: animation::clickAddition(host); break;
    case Op::Subtraction: animation::clickSubtraction(host); break;
    }
    return static_cast<long long>(host.frames.size());
}

QImage freshRender(Tfranvel &w)
{
    platform::TBitmap bitmap(w.Paintbox1->Width(), w.Paintbox1->Height());
    w.paintbox1Paintwmf(bitmap.Canvas());
    return bitmap.image().copy();
}

// Where two pictures of the same size differ: the count of pixels and the first one.
struct Difference {
    long long pixels = 0;
    QPoint first;
};

Difference difference(const QImage &a, const QImage &b)
{
    Difference d;
    if (a.size() != b.size()) {
        d.pixels = -1;
        return d;
    }
    for (int y = 0; y < a.height(); ++y) {
        const auto *la = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if ((la[x] & 0xFFFFFF) != (lb[x] & 0xFFFFFF)) {
                if (d.pixels++ == 0)
                    d.first = QPoint(x, y);
            }
    }
    return d;
}

QString describe(const Difference &d)
{
    if (d.pixels < 0)
        return QStringLiteral("sizes differ");
    return QStringLiteral("%1 pixels differ, first at (%2, %3)").arg(d.pixels).arg(d.first.x()).arg(d.first.y());
}

// Counters of one layout can cover each other: rows overlap below a row height of 60, and a row
// with more counters than fit in its half runs into the other half.
bool countersMayOverlap(const Board &b, int W, int H)
{
    if (countingboard::rowHeight(H) < 60)
        return true;
    for (int r = 1; r <= 7; ++r) {
        if (countingboard::slotX(leftHalf, r, b[r][leftHalf], W) + 30 > W / 2)
            return true;
        if (countingboard::slotX(rightHalf, r, b[r][rightHalf], W) + 30 > W)
            return true;
    }
    return false;
}

bool buttonsIdle(const Tfranvel &w, QString *why)
{
    const std::array<std::pair<QPushButton *, const char *>, 5> expected{{{w.Button1, "Elevation"},
                                                                          {w.Button2, "Addition"},
                                                                          {w.Button3, "Neu"},
                                                                          {w.Button4, "Subtraktion"},
                                                                          {w.Button5, "Beispiel"}}};
    for (const auto &[button, caption] : expected) {
        if (button->isHidden() || button->text() != QLatin1String(caption)) {
            *why = QStringLiteral("%1 reads \"%2\" and is %3")
                       .arg(button->objectName(), button->text(),
                            button->isHidden() ? QStringLiteral("hidden") : QStringLiteral("visible"));
            return false;
        }
    }
    return true;
}

std::uint64_t stressSeed()
{
    bool ok = false;
    const std::uint64_t fromEnv = qEnvironmentVariable("RANVEL_STRESS_SEED").toULongLong(&ok);
    if (ok)
        return fromEnv;
    return std::random_device{}() ^ static_cast<std::uint64_t>(
               std::chrono::steady_clock::now().time_since_epoch().count());
}

} // namespace

class TestStress : public QObject {
    Q_OBJECT

    std::unique_ptr<WatchedWindow> w;

    // --- The random clicker ---

    std::mt19937_64 rng;
    QElapsedTimer clock;
    long long events = 0;
    long long budgetMs = 0;
    long long runMs = 0;     // time spent in runs
    long long runFrames = 0; // and their frames
    // How the runs were disturbed, for the summary.
    long long runsEdited = 0, runsResized = 0, runsStopped = 0, stopsBeforeAFrame = 0;
    QString failure; // the first broken rule, with what led to it

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool chance(int percent) { return pick(100) < percent; }
    bool budgetSpent() const { return clock.elapsed() >= budgetMs; }

    // What the current run has been through.
    struct RunLog {
        bool active = false;
        Op op = Op::Elevation;
        int mode = 0;          // which kinds of events this run gets, see injectDuringRun()
        bool edited = false;   // a press reached the board during the run
        bool windowChanged = false;
        int stopClicks = 0;
        long long startFrames = 0;
        int frameLimit = 0;    // past this many frames only the stop button is clicked
    } run;

    void fail(const QString &what)
    {
        if (failure.isEmpty())
            failure = what;
    }

    // A press anywhere on or off the drawing surface, now and then as a double click.
    void pressOnBoard()
    {
        static constexpr Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::MiddleButton,
                                                      Qt::RightButton};
        const Qt::MouseButton b = buttons[pick(4)];
        const int W = w->Paintbox1->width(), H = w->Paintbox1->height();
        const QPoint at(pick(W + 80) - 40, pick(H + 80) - 40);
        if (chance(15))
            QTest::mouseDClick(w->Paintbox1, b, Qt::NoModifier, at);
        else
            QTest::mousePress(w->Paintbox1, b, Qt::NoModifier, at);
        ++events;
    }

    // A click through the window system anywhere on the window, as the mouse would give it: it
    // reaches whatever shows at that point, a button, the board, the places where hidden buttons
    // were. Half of them go to the button strip. Returns what was under the mouse.
    QWidget *clickInWindow(bool mayStartARun)
    {
        // The window system's idea of the window's size, which a size change inside a run may not
        // have handed on to the widgets yet.
        const QRect window(QPoint(0, 0), w->windowHandle()->size());
        QRect area = window;
        if (chance(50))
            area = QRect(w->Panel6->mapTo(w.get(), QPoint(0, 0)), w->Panel6->size()).intersected(window);
        if (area.isEmpty())
            area = window;
        const QPoint at(area.left() + pick(std::max(1, area.width())), area.top() + pick(std::max(1, area.height())));
        QWidget *target = w->childAt(at);
        if (!mayStartARun && (target == w->Button1 || target == w->Button2 || target == w->Button4))
            return nullptr;
        static constexpr Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::MiddleButton,
                                                      Qt::RightButton};
        QTest::mouseClick(w->windowHandle(), buttons[pick(4)], Qt::NoModifier, at);
        ++events;
        return target;
    }

    void changeWindow()
    {
        switch (pick(3)) {
        case 0: w->showMaximized(); break;
        case 1: w->showNormal(); break;
        case 2: w->showMinimized(); break;
        }
        ++events;
    }

    QList<QPushButton *> visibleButtons() const
    {
        QList<QPushButton *> out;
        for (QPushButton *b : {w->Button1, w->Button2, w->Button3, w->Button4, w->Button5})
            if (!b->isHidden())
                out << b;
        return out;
    }

    // One event from inside a running operation, fired by a timer while the run pumps.
    void injectDuringRun()
    {
        if (!run.active)
            return;
        const long long framesSoFar = w->frames - run.startFrames;
        const QList<QPushButton *> buttons = visibleButtons();
        // While a run pumps, its own button is the only one that may show, so nothing else can
        // start.
        if (buttons.size() > 1 || (buttons.size() == 1 && buttons[0] != opButton(*w, run.op)))
            fail(QStringLiteral("%1 running: %2 buttons showing").arg(QLatin1String(opName(run.op))).arg(buttons.size()));
        // When the budget is spent or the run grows long, only the stop button is clicked, so
        // that the run comes to its end.
        if (budgetSpent() || framesSoFar > run.frameLimit) {
            if (!buttons.isEmpty()) {
                QTest::mouseClick(buttons[pick(static_cast<int>(buttons.size()))], Qt::LeftButton);
                ++run.stopClicks;
                ++events;
            }
            return;
        }
        // Mode 0: nobody touches the board or the window, only "Stopp" may be clicked, so the
        // run must keep its value and end showing its table. Mode 1: presses. Mode 2: window
        // changes. Mode 3: everything at once.
        const int roll = pick(100);
        if (roll < 8 && !buttons.isEmpty()) {
            if (framesSoFar == 0)
                ++stopsBeforeAFrame;
            QTest::mouseClick(buttons[pick(static_cast<int>(buttons.size()))], Qt::LeftButton);
            ++run.stopClicks;
            ++events;
        } else if (run.mode == 1 || (run.mode == 3 && roll < 85)) {
            if (chance(70)) {
                pressOnBoard();
                run.edited = true;
            } else if (clickInWindow(true) == w->Paintbox1) {
                run.edited = true;
            } else {
                // A click beside the board or on the strip; if it hit the running button it was a stop.
                ++run.stopClicks;
            }
        } else if ((run.mode == 2 && roll < 30) || run.mode == 3) {
            changeWindow();
            run.windowChanged = true;
        }
    }

    // Time a frame takes here, measured over the runs so far.
    double msPerFrame() const { return std::max(5.0, double(runMs) / double(std::max(1LL, runFrames))); }

    // Lays the board out again as a small exercise when the next run would take too long, and
    // tells whether the run still fits into the time left.
    bool keepRunsShort(Op op)
    {
        long long frames = 0;
        for (int tries = 0; tries < 20; ++tries) {
            frames = predictedFrames(op, w->board, w->Paintbox1->width(), w->Paintbox1->height());
            if (frames <= 500)
                break;
            QTest::mouseClick(chance(50) ? w->Button3 : w->Button5, Qt::LeftButton);
            ++events;
            frames = -1;
        }
        if (frames < 0) {
            QTest::mouseClick(w->Button3, Qt::LeftButton);
            ++events;
            frames = 0;
        }
        // A run may grow by what is laid on the board meanwhile; the margin covers that.
        return clock.elapsed() + 2 * (frames + 300) * msPerFrame() < budgetMs;
    }

    // After every run and every event between runs: the flags, the buttons, the table and the
    // sums are as an idle window must have them.
    void checkIdle(const QString &after)
    {
        QString why;
        if (w->elevIdle != 1 || w->calcIdle != 1)
            fail(QStringLiteral("%1: flags %2 %3").arg(after).arg(w->elevIdle).arg(w->calcIdle));
        if (!buttonsIdle(*w, &why))
            fail(QStringLiteral("%1: %2").arg(after, why));
        for (int h = 0; h < 2; ++h)
            if (w->board[0][h] != 0 || w->board[8][h] != 0)
                fail(QStringLiteral("%1: rows 0 or 8 hold counters: %2").arg(after, boardText(w->board)));
        if (w->Label1->text() != QString::number(halfValue(w->board, leftHalf))
            || w->Label2->text() != QString::number(halfValue(w->board, rightHalf)))
            fail(QStringLiteral("%1: sums read %2 and %3 for %4")
                     .arg(after, w->Label1->text(), w->Label2->text(), boardText(w->board)));
    }

    // Starts one run by its button, with events injected from inside it, and checks what it
    // left; false when there was no time left for it.
    bool startRun(Op op, SurfaceWatch &surface, QTimer &injector, long long &cleanRuns,
                  long long &picturesChecked)
    {
        if (!keepRunsShort(op))
            return false;
        const Board before = w->board;
        const QSize sizeBefore = w->Paintbox1->size();
        const QImage screenBefore = w->Paintbox1->screen().copy();
        const int resizesBefore = surface.resizes;
        const int repaintsBefore = surface.pendingRepaints;

        run = RunLog{};
        run.active = true;
        run.op = op;
        run.mode = pick(4);
        run.startFrames = w->frames;
        run.frameLimit = 300 + pick(400);
        injector.setInterval(pick(6));
        injector.start();
        const qint64 startedAt = clock.elapsed();
        QTest::mouseClick(opButton(*w, op), Qt::LeftButton);
        ++events;
        injector.stop();
        run.active = false;

        const long long frames = w->frames - run.startFrames;
        runMs += clock.elapsed() - startedAt;
        runFrames += frames;
        runsEdited += run.edited;
        runsResized += run.windowChanged;
        runsStopped += run.stopClicks > 0;
        const QString what = QStringLiteral("%1 on %2 (mode %3, %4 frames, %5 stop clicks)")
                                 .arg(QLatin1String(opName(op)), boardText(before))
                                 .arg(run.mode)
                                 .arg(frames)
                                 .arg(run.stopClicks);
        checkIdle(what);

        const bool sizeChanged = surface.resizes != resizesBefore || w->Paintbox1->size() != sizeBefore;
        if (run.edited || run.windowChanged || sizeChanged)
            return true;
        ++cleanRuns;
        for (int r = 0; r <= 8; ++r)
            for (int h = 0; h < 2; ++h)
                if (w->board[r][h] < 0)
                    fail(QStringLiteral("%1: a negative count: %2").arg(what, boardText(w->board)));
        if (keptValue(op, w->board) != keptValue(op, before))
            fail(QStringLiteral("%1: ends as %2").arg(what, boardText(w->board)));
        bool rightKept = true;
        for (int r = 1; r <= 7; ++r)
            rightKept = rightKept && w->board[r][rightHalf] == before[r][rightHalf];
        if (op == Op::Elevation && !rightKept)
            fail(QStringLiteral("%1: the right half changed: %2").arg(what, boardText(w->board)));

        // A paint that a resize before the run left pending may have come during the run.
        if (surface.pendingRepaints != repaintsBefore)
            return true;
        ++picturesChecked;
        const QImage screen = w->Paintbox1->screen().copy();
        const QImage table = freshRender(*w);
        if (op == Op::Subtraction) {
            // The end steps repaint the board.
            const Difference d = difference(screen, table);
            if (d.pixels != 0)
                fail(QStringLiteral("%1: screen is not the table: %2").arg(what, describe(d)));
        } else if (frames == 0) {
            const Difference d = difference(screen, screenBefore);
            if (d.pixels != 0)
                fail(QStringLiteral("%1: a run without frames changed the screen: %2").arg(what, describe(d)));
        } else {
            // No repaint at the end: the screen keeps the last frame, the table with the moving
            // counter standing on the slot where the table now holds it. Drawn once more on top of
            // the table, the counter leaves that picture as it is; and where no other counter
            // covers that slot, the last frame is the table itself.
            QImage lastFrame = table.copy();
            {
                platform::TCanvas canvas(&lastFrame);
                canvas.setPenWidth(1);
                canvas.setPenColor(platform::clBlack);
                countingboard::drawCounter(canvas, w->lastFramePoint.x(), w->lastFramePoint.y(),
                                           w->pictures.counter);
            }
            const Difference d = difference(screen, lastFrame);
            if (d.pixels != 0)
                fail(QStringLiteral("%1: screen is not the table with the last counter on top: %2")
                         .arg(what, describe(d)));
            if (!countersMayOverlap(w->board, w->Paintbox1->width(), w->Paintbox1->height())) {
                const Difference t = difference(screen, table);
                if (t.pixels != 0)
                    fail(QStringLiteral("%1: screen is not the table: %2").arg(what, describe(t)));
            }
        }
        return true;
    }

private slots:
    void init()
    {
        w = std::make_unique<WatchedWindow>();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTRY_COMPARE(w->Label1->text(), QStringLiteral("0"));
    }
    void cleanup() { w.reset(); }

    // Random presses, button clicks and window changes, from inside the runs and between them,
    // for at most a minute.
    void randomClickingNeverBreaksTheBoardOrTheButtons()
    {
        const std::uint64_t seed = stressSeed();
        qInfo("stress seed %llu (replay with RANVEL_STRESS_SEED=%llu)", static_cast<unsigned long long>(seed),
              static_cast<unsigned long long>(seed));
        rng.seed(seed);
        events = 0;
        failure.clear();
        // Events stop here; a run starts only when it can end by then, and the run under way
        // gets only stop clicks once it is reached. The whole stays inside a minute.
        budgetMs = 55'000;
        runMs = runFrames = runsEdited = runsResized = runsStopped = stopsBeforeAFrame = 0;

        SurfaceWatch surface;
        w->Paintbox1->installEventFilter(&surface);
        QTimer injector;
        connect(&injector, &QTimer::timeout, this, [this] { injectDuringRun(); });

        std::array<long long, 3> runs{};
        long long cleanRuns = 0, picturesChecked = 0;
        const long long framesBefore = w->frames;
        clock.start();
        while (failure.isEmpty() && !budgetSpent()) {
            const int roll = pick(100);
            QString what;
            if (roll < 45) {
                pressOnBoard();
                what = QStringLiteral("a press");
            } else if (roll < 55) {
                clickInWindow(false);
                what = QStringLiteral("a click in the window");
            } else if (roll < 60) {
                changeWindow();
                // Let the new size arrive and be painted before anything else happens.
                QCoreApplication::processEvents();
                QCoreApplication::processEvents();
                what = QStringLiteral("a window change");
            } else if (roll < 70) {
                QTest::mouseClick(chance(40) ? w->Button3 : w->Button5, Qt::LeftButton);
                ++events;
                what = QStringLiteral("Neu or Beispiel");
            } else if (roll < 74) {
                const Op op = static_cast<Op>(pick(3));
                if (startRun(op, surface, injector, cleanRuns, picturesChecked))
                    ++runs[static_cast<std::size_t>(op)];
                continue;
            } else {
                // Between runs the event loop goes on too.
                QCoreApplication::processEvents();
                continue;
            }
            checkIdle(QStringLiteral("after %1").arg(what));
        }
        const long long elapsed = clock.elapsed();
        qInfo("%lld events in %lld ms: %lld Elevation, %lld Addition, %lld Subtraction runs, %lld frames; "
              "%lld runs undisturbed, %lld of their pictures compared; %lld runs edited, %lld with window "
              "changes, %lld with stop clicks, %lld stop clicks before the first frame",
              events, elapsed, runs[0], runs[1], runs[2], w->frames - framesBefore, cleanRuns, picturesChecked,
              runsEdited, runsResized, runsStopped, stopsBeforeAFrame);
        if (!failure.isEmpty())
            QFAIL(qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(failure)));
        QVERIFY2(runs[0] > 0 && runs[1] > 0 && runs[2] > 0, "every operation ran");
        QVERIFY2(picturesChecked > 0, "some runs ran undisturbed");
    }

    // An Addition that the thousands line ended by itself still shows "Stopp" while its end
    // steps carry; a click on it then neither stops anything nor starts a second Addition.
    void stopOnAnAdditionThatEndedByItselfDoesNothing()
    {
        // Row 1's crossing fills row 1, whose carry fills the 5 space; the thousands line already
        // holds six, so the run ends after row 1 and its end steps carry the 5 space.
        w->board = parseBoard(QStringLiteral("4,1,0,0,0,0,6 | 1,1,0,0,0,0,0"));
        w->Paintbox1Paint();
        bool clicked = false;
        QString during;
        QTimer clicker;
        clicker.setInterval(0);
        connect(&clicker, &QTimer::timeout, this, [&] {
            if (clicked || w->calcIdle != 1 || w->Button2->isHidden() || w->Button2->text() != QLatin1String("Stopp"))
                return;
            clicked = true;
            const long long framesBefore = w->frames;
            QTest::mouseClick(w->Button2, Qt::LeftButton);
            during = QStringLiteral("%1 %2 %3 %4")
                         .arg(w->frames - framesBefore)
                         .arg(w->calcIdle)
                         .arg(w->Button2->text())
                         .arg(w->Button2->isHidden() ? QStringLiteral("hidden") : QStringLiteral("showing"));
        });
        clicker.start();
        QTest::mouseClick(w->Button2, Qt::LeftButton);
        clicker.stop();
        QVERIFY(clicked);
        // The click returned at once, and the button still reads "Stopp" and shows.
        QCOMPARE(during, QStringLiteral("0 1 Stopp showing"));
        QCOMPARE(boardText(w->board), QStringLiteral("0,0,1,0,0,0,6 | 0,1,0,0,0,0,0"));
        QString why;
        QVERIFY2(buttonsIdle(*w, &why), qPrintable(why));
        QCOMPARE(w->calcIdle, 1);
        QCOMPARE(w->elevIdle, 1);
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
