// SPDX-License-Identifier: GPL-3.0-or-later
// A lesson in the shell, without a window: the task laid at the start, the tempo of the runs, step
// by step, the sums hidden from the class, and the board as a picture. The shell runs on a pump
// whose clock moves only when it waits, so every frame's pause and every step's wait is seen
// exactly, and the test acts at counted pumps as the pupil or the teacher would.

#include "boardtext.h"
#include "operations.h"
#include "shell/shell.h"

#include <QTest>

#include <deque>
#include <functional>
#include <map>
#include <vector>

using animation::Button;
using countingboard::leftHalf;
using countingboard::rightHalf;
using testing_support::boardText;
using testing_support::buttonOf;
using testing_support::Op;
using testing_support::parseBoard;

namespace {

constexpr std::int64_t ms = platform::nanosecondsPerMillisecond;

// A pump whose clock moves only when it waits. Handlers posted to it are dispatched at the next
// pump, in order. A wait with nothing to dispatch first asks whenIdle, which may post something
// (what the pupil does next); if still nothing is there, the clock moves on to the deadline.
class ScriptedPump : public platform::MessagePump {
public:
    std::int64_t clock = 1000 * ms;
    std::deque<std::function<void()>> posted;
    std::function<void()> whenIdle;
    // How long each wait was asked to last.
    std::vector<std::int64_t> waits;

    void post(std::function<void()> handler) { posted.push_back(std::move(handler)); }

    void processMessages() override
    {
        while (!posted.empty()) {
            const std::function<void()> handler = std::move(posted.front());
            posted.pop_front();
            handler();
        }
    }

    void waitForMessagesUntil(std::int64_t deadline) override
    {
        waits.push_back(deadline - clock);
        if (posted.empty() && whenIdle)
            whenIdle();
        if (!posted.empty()) {
            idleInARow_ = 0;
            processMessages();
            return;
        }
        // A wait that nothing ever ends would run for ever here.
        if (++idleInARow_ > 10000)
            qFatal("a wait goes on with nothing left to end it");
        clock = std::max(clock, deadline);
    }

    std::int64_t now() const override { return clock; }

private:
    int idleInARow_ = 0;
};

// Text that is only measured and noted where it would be drawn: 10 pixels a character, 16 high.
class NotingTypesetter : public platform::Typesetter {
public:
    struct Drawn {
        platform::Point at;
        std::string text;
        platform::Font font;
        int pixelSize;
    };
    std::vector<Drawn> drawn;

    void drawText(platform::Image &, platform::Point at, std::string_view text, const platform::Font &font,
                  int pixelSize) override
    {
        drawn.push_back({at, std::string(text), font, pixelSize});
    }
    int textAdvance(std::string_view text, const platform::Font &) override { return 10 * static_cast<int>(text.size()); }
    int textLineHeight(const platform::Font &) override { return 16; }
};

// The shell on a surface of the start size, with what an edition would show kept for the test.
class LessonShell : public shell::Shell {
public:
    LessonShell(ScriptedPump &pump, NotingTypesetter &typesetter) : Shell(std::nullopt, typesetter, pump) {}

    using Shell::click;
    using Shell::closeWindow;
    using Shell::Formshow;
    using Shell::goOn;
    using Shell::keyPressed;
    using Shell::lessonPicture;
    using Shell::boardPicture;
    using Shell::paintbox1MD;
    using Shell::Paintbox1Paint;
    using Shell::pictureFileName;
    using Shell::pictures;
    using Shell::setLesson;
    using Shell::setTable;
    using Shell::stepByStep;
    using Shell::sumsHidden;
    using Shell::table;
    using Shell::tempo;
    using Shell::toggleSteps;
    using Shell::toggleSums;
    using Shell::waitingForStep;

    double ratio = 1.0;
    std::map<countingboard::Half, std::string> sumCaption;
    shell::BoardWords words;
    int wordsTold = 0;
    std::vector<platform::Point> framePoints;
    int animations = 0;
    // The table as each animation left it.
    std::vector<countingboard::Board> animationEnds;
    std::function<void(LessonShell &)> afterFrame;

    // Shown as the window is: Formshow, then the first paint.
    void show()
    {
        Formshow();
        Paintbox1Paint();
    }
    bool running() const { return elevIdle == 0 || calcIdle == 0; }
    bool idle() const { return elevIdle == 1 && calcIdle == 1; }

protected:
    Surface surface() const override { return {1008, 630, ratio, 1008}; }
    void showPicture(platform::Rect) override {}
    void showSum(countingboard::Half half, int, const char *caption) override
    {
        if (caption)
            sumCaption[half] = caption;
    }
    void tableChanged(const shell::BoardWords &w) override
    {
        words = w;
        ++wordsTold;
    }
    void showButton(Button, const shell::ButtonWords &) override {}
    void setButtonVisible(Button, bool) override {}
    void frame(int x, int y) override
    {
        framePoints.push_back({x, y});
        Shell::frame(x, y);
        if (afterFrame)
            afterFrame(*this);
    }
    void beginAnimation() override
    {
        ++animations;
        Shell::beginAnimation();
    }
    void endAnimation() override
    {
        animationEnds.push_back(board);
        Shell::endAnimation();
    }
};

// A shell on a scripted pump, shown: with the lesson's options where given (else as it starts
// without any), on a surface of the given ratio.
struct Lesson {
    ScriptedPump pump;
    NotingTypesetter text;
    LessonShell s{pump, text};
    explicit Lesson(std::optional<shell::Options> options = std::nullopt, double ratio = 1.0)
    {
        s.ratio = ratio;
        if (options)
            s.setLesson(*options);
        s.show();
    }
};

shell::Options stepByStep()
{
    shell::Options o;
    o.schritt = true;
    return o;
}

// Boards on which each run makes two animations, so that a wait comes between them; whether the
// second one's counter goes with the counter it meets (a cancelled pair).
struct StepCase {
    Op op;
    const char *board;
    const char *after;
    bool lastCancels = false;
};
const StepCase stepCases[] = {
    // The line of units carries into the space of fives, then the space into the line of tens.
    {Op::Elevation, "5,1,0,0,0,0,0", "0,0,1,0,0,0,0 | 0,0,0,0,0,0,0"},
    // The one counter moves across, then the five on the units line carry.
    {Op::Addition, "4,0,0,0,0,0,0 | 1,0,0,0,0,0,0", "0,1,0,0,0,0,0 | 0,0,0,0,0,0,0"},
    // The five breaks into five units, then one of them cancels the right half's unit.
    {Op::Subtraction, "0,1,0,0,0,0,0 | 1,0,0,0,0,0,0", "4,0,0,0,0,0,0 | 0,0,0,0,0,0,0", true},
};

// A fresh render on the test's surface: the table and, if given, the moving counter.
platform::Image freshPicture(LessonShell &s, const countingboard::Board &table, std::optional<platform::Point> moving,
                             NotingTypesetter &typesetter)
{
    // The shell's own pictures, through a board view of its own.
    countingboard::BoardView view([&s](double) { return s.pictures(); }, typesetter);
    view.show(table, 1008, 630, 1.0, 1008, moving);
    return view.screen();
}

} // namespace

class TestLesson : public QObject {
    Q_OBJECT

private slots:
    // The task of a lesson is laid as "Beispiel" lays its numbers, with the fewest counters.
    void theLessonsTaskIsLaidWhenTheBoardComesUp_data()
    {
        QTest::addColumn<int>("links");
        QTest::addColumn<int>("rechts");
        QTest::addColumn<QString>("board");
        QTest::newRow("1439 and 297") << 1439 << 297 << "4,1,3,0,4,0,1 | 2,1,4,1,2,0,0";
        QTest::newRow("the largest, 5999, and 0") << 5999 << 0 << "4,1,4,1,4,1,5 | 0,0,0,0,0,0,0";
        QTest::newRow("the left half only") << 505 << -1 << "0,1,0,0,0,1,0 | 0,0,0,0,0,0,0";
        QTest::newRow("the right half only") << -1 << 60 << "0,0,0,0,0,0,0 | 0,0,1,1,0,0,0";
        QTest::newRow("neither") << -1 << -1 << "0,0,0,0,0,0,0 | 0,0,0,0,0,0,0";
    }
    void theLessonsTaskIsLaidWhenTheBoardComesUp()
    {
        QFETCH(int, links);
        QFETCH(int, rechts);
        QFETCH(QString, board);
        shell::Options o;
        if (links >= 0)
            o.links = links;
        if (rechts >= 0)
            o.rechts = rechts;
        Lesson lesson(o);
        auto &s = lesson.s;
        QCOMPARE(boardText(s.table()), board);
        QCOMPARE(s.sumCaption[leftHalf], std::to_string(std::max(links, 0)));
        QCOMPARE(s.sumCaption[rightHalf], std::to_string(std::max(rechts, 0)));
    }

    // The same seed gives the same examples of "Beispiel", whenever the board comes up.
    void aSeedRepeatsTheExamples()
    {
        const auto examples = [](std::optional<std::uint32_t> seed) {
            shell::Options o;
            o.seed = seed;
            Lesson lesson(o);
            auto &s = lesson.s;
            QStringList boards;
            for (int i = 0; i < 5; ++i) {
                s.click(Button::Beispiel);
                boards << boardText(s.table());
            }
            return boards;
        };
        const QStringList a = examples(4294967295u);
        QCOMPARE(examples(4294967295u), a);
        QVERIFY(examples(0) != a);
    }

    // The pause of every frame is tempo x 4 ms, from the next frame on after a key changes it; the
    // frames themselves, their number and their points, stay the same.
    void theTempoChangesOnlyThePause_data()
    {
        QTest::addColumn<int>("tempo");
        QTest::addColumn<QString>("keys"); // pressed after frame 50
        QTest::addColumn<int>("tempoAfter");
        QTest::newRow("1, the default") << 1 << "" << 1;
        QTest::newRow("3") << 3 << "" << 3;
        QTest::newRow("10, the slowest") << 10 << "" << 10;
        QTest::newRow("1, then > stays at 1") << 1 << ">" << 1;
        QTest::newRow("1, then < twice") << 1 << "<<" << 3;
        QTest::newRow("10, then < stays at 10") << 10 << "<" << 10;
        QTest::newRow("5, then > once") << 5 << ">" << 4;
        QTest::newRow("2, then > and <") << 2 << "><" << 2;
    }
    void theTempoChangesOnlyThePause()
    {
        QFETCH(int, tempo);
        QFETCH(QString, keys);
        QFETCH(int, tempoAfter);
        // The points of the same run at the default tempo, untouched.
        std::vector<platform::Point> reference;
        {
            Lesson lesson;
            auto &s = lesson.s;
            s.setTable(parseBoard(QStringLiteral("0,2,0,0,0,0,0")));
            s.click(Button::Elevation);
            reference = s.framePoints;
        }
        QCOMPARE(reference.size(), std::size_t{100});

        shell::Options o;
        o.tempo = tempo;
        Lesson lesson(o);
        auto &pump = lesson.pump;
        auto &s = lesson.s;
        s.setTable(parseBoard(QStringLiteral("0,2,0,0,0,0,0")));
        std::vector<std::int64_t> pauses; // the wait of each frame's pause
        std::size_t waitsSeen = 0;
        s.afterFrame = [&](LessonShell &l) {
            // Each frame's pause waits once, for its whole time, on this pump.
            QCOMPARE(pump.waits.size(), waitsSeen + 1);
            pauses.push_back(pump.waits.back());
            waitsSeen = pump.waits.size();
            if (l.framePoints.size() == 50)
                for (const QChar k : keys)
                    pump.post([&l, k] { l.keyPressed({k.unicode()}); });
        };
        waitsSeen = pump.waits.size();
        s.click(Button::Elevation);
        QCOMPARE(s.tempo(), tempoAfter);
        QCOMPARE(s.framePoints.size(), reference.size());
        QVERIFY(s.framePoints == reference);
        QCOMPARE(pauses.size(), std::size_t{100});
        for (std::size_t f = 0; f < pauses.size(); ++f) {
            // The keys arrive in the pause of frame 51, which keeps the time it began with.
            const int expected = f < 51 ? tempo : tempoAfter;
            QVERIFY2(pauses[f] == expected * 4 * ms,
                     qPrintable(QStringLiteral("frame %1 paused %2 us").arg(f + 1).arg(pauses[f] / 1000)));
        }
    }

    // Step by step, each run rests after every animation's last frame, the moving counter on its
    // target (or, where it went with the counter there, the table alone, as the sums have it), until
    // the pupil goes on; otherwise it draws exactly the frames it draws without.
    void stepByStepWaitsAfterEveryCountersMove_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<QString>("board");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("lastCancels");
        for (const StepCase &c : stepCases)
            QTest::newRow(testing_support::opName(c.op))
                << c.op << QString::fromLatin1(c.board) << QString::fromLatin1(c.after) << c.lastCancels;
    }
    void stepByStepWaitsAfterEveryCountersMove()
    {
        QFETCH(Op, op);
        QFETCH(QString, board);
        QFETCH(QString, after);
        QFETCH(bool, lastCancels);
        std::vector<platform::Point> reference;
        int referenceAnimations = 0;
        {
            Lesson lesson;
            auto &s = lesson.s;
            s.setTable(parseBoard(board));
            s.click(buttonOf(op));
            reference = s.framePoints;
            referenceAnimations = s.animations;
        }
        QCOMPARE(referenceAnimations, 2);

        Lesson lesson(stepByStep());
        auto &pump = lesson.pump;
        auto &text = lesson.text;
        auto &s = lesson.s;
        s.setTable(parseBoard(board));
        struct Wait {
            std::size_t frames;
            int animations;
            QString table;
            bool pictureShowsTheRest;
        };
        std::vector<Wait> waits;
        int idleLooks = 0;
        pump.whenIdle = [&] {
            if (!s.waitingForStep())
                return;
            // The first look at an idle pump: note the wait; the third: go on, as space would.
            if (++idleLooks == 1) {
                const bool gone = lastCancels && s.animations == 2;
                const platform::Image expected =
                    freshPicture(s, s.table(), gone ? std::nullopt : std::optional(s.framePoints.back()), text);
                waits.push_back({s.framePoints.size(), s.animations, boardText(s.table()),
                                 s.boardPicture() == expected});
            } else if (idleLooks == 3) {
                idleLooks = 0;
                pump.post([&s] { s.keyPressed({U' '}); });
            }
        };
        s.click(buttonOf(op));
        QVERIFY(s.idle());
        QCOMPARE(boardText(s.table()), after);
        QVERIFY(s.framePoints == reference);
        QCOMPARE(s.animations, referenceAnimations);
        QCOMPARE(waits.size(), std::size_t{2});
        std::size_t frames = 0;
        for (std::size_t i = 0; i < waits.size(); ++i) {
            QCOMPARE(waits[i].animations, static_cast<int>(i) + 1);
            QCOMPARE(waits[i].table, boardText(s.animationEnds[i]));
            QVERIFY2(waits[i].pictureShowsTheRest, "the screen during the wait");
            QVERIFY(waits[i].frames > frames);
            frames = waits[i].frames;
        }
        // The last wait comes after the run's last frame.
        QCOMPARE(waits.back().frames, reference.size());
        // The screen at the end: the table, no moving counter.
        QVERIFY(s.boardPicture() == freshPicture(s, s.table(), std::nullopt, text));
    }

    // While a run waits, a press on the board works as during a frame's pause: the table and the
    // sums change at once, the run keeps waiting, and goes on with the changed table.
    void aPressWhileWaitingChangesTheBoard()
    {
        Lesson lesson(stepByStep());
        auto &pump = lesson.pump;
        auto &text = lesson.text;
        auto &s = lesson.s;
        // Two carries; after the first, a counter laid by hand on the thousands line.
        s.setTable(parseBoard(QStringLiteral("5,1,0,0,0,0,0")));
        int waits = 0;
        bool pressed = false;
        QString duringWait;
        pump.whenIdle = [&] {
            if (!s.waitingForStep())
                return;
            if (waits == 0 && !pressed) {
                pressed = true;
                // A free place on the thousands line of the left half, at the start size.
                pump.post([&s] {
                    s.paintbox1MD(editing::MouseButton::Left, countingboard::slotX(leftHalf, 7, 3, 1008),
                                  countingboard::rowY(7, countingboard::rowHeight(630)));
                });
                return;
            }
            if (pressed && duringWait.isEmpty()) {
                QVERIFY(s.waitingForStep());
                duringWait = boardText(s.table()) + QStringLiteral(" / ") + QString::fromStdString(s.sumCaption[leftHalf]);
                QVERIFY2(s.boardPicture() == freshPicture(s, s.table(), s.framePoints.back(), text),
                         "the press shows at once, the moving counter still on its target");
            }
            ++waits;
            pump.post([&s] { s.goOn(); });
        };
        s.click(Button::Elevation);
        QCOMPARE(duringWait, QStringLiteral("0,2,0,0,0,0,1 | 0,0,0,0,0,0,0 / 1010"));
        QCOMPARE(waits, 2);
        QCOMPARE(boardText(s.table()), QStringLiteral("0,0,1,0,0,0,1 | 0,0,0,0,0,0,0"));
        QVERIFY(s.idle());
    }

    // "Stopp" while a run waits ends the wait and the run: what is left of it plays without
    // waiting again, as after a stop click, and all buttons come back.
    void stoppWhileWaitingEndsTheRun_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<QString>("board");
        for (const StepCase &c : stepCases)
            QTest::newRow(testing_support::opName(c.op)) << c.op << QString::fromLatin1(c.board);
    }
    void stoppWhileWaitingEndsTheRun()
    {
        QFETCH(Op, op);
        QFETCH(QString, board);
        Lesson lesson(stepByStep());
        auto &pump = lesson.pump;
        auto &s = lesson.s;
        s.setTable(parseBoard(board));
        int waits = 0;
        pump.whenIdle = [&] {
            if (!s.waitingForStep())
                return;
            ++waits;
            QVERIFY(s.running());
            pump.post([&s, op] { s.click(buttonOf(op)); });
        };
        s.click(buttonOf(op));
        QCOMPARE(waits, 1);
        QVERIFY(!s.waitingForStep());
        QVERIFY(s.idle());
    }

    // Closing the window while a run waits ends the wait, and the run skips all that is left
    // without drawing or waiting, so that the program can end at once.
    void aCloseWhileWaitingEndsTheRunAtOnce_data()
    {
        stoppWhileWaitingEndsTheRun_data();
    }
    void aCloseWhileWaitingEndsTheRunAtOnce()
    {
        QFETCH(Op, op);
        QFETCH(QString, board);
        Lesson lesson(stepByStep());
        auto &pump = lesson.pump;
        auto &s = lesson.s;
        s.setTable(parseBoard(board));
        std::size_t waitsAtClose = 0;
        std::size_t framesAtClose = 0;
        platform::Image screenAtClose;
        pump.whenIdle = [&] {
            if (!s.waitingForStep() || waitsAtClose)
                return;
            pump.post([&] {
                waitsAtClose = pump.waits.size();
                framesAtClose = s.framePoints.size();
                screenAtClose = s.boardPicture();
                s.closeWindow();
            });
        };
        int drawnAfter = 0;
        s.afterFrame = [&](LessonShell &l) {
            if (waitsAtClose)
                drawnAfter += l.boardPicture() != screenAtClose;
        };
        s.click(buttonOf(op));
        QVERIFY(waitsAtClose > 0);
        QVERIFY(!s.waitingForStep());
        // Not one wait after the close, of a frame or of a step, and no frame drawn.
        QCOMPARE(pump.waits.size(), waitsAtClose);
        QCOMPARE(drawnAfter, 0);
        // The run asked for the frames of its next animation, which it skipped (Elevation has none).
        if (op != Op::Elevation)
            QVERIFY(s.framePoints.size() > framesAtClose);
    }

    // T turns step by step off while a run waits: it goes on and waits no more; turned on during
    // a run, the run waits from its next animation on.
    void theKeyTTogglesStepsAtAnyTime()
    {
        Lesson lesson;
        auto &pump = lesson.pump;
        auto &s = lesson.s;
        // Five passes with two carries: on after the first frame, off at the first wait.
        s.setTable(parseBoard(QStringLiteral("5,1,0,0,0,0,0")));
        int waits = 0;
        s.afterFrame = [&](LessonShell &l) {
            if (l.framePoints.size() == 1)
                pump.post([&l] { l.keyPressed({U't'}); });
        };
        pump.whenIdle = [&] {
            if (!s.waitingForStep())
                return;
            ++waits;
            pump.post([&s] { s.keyPressed({U'T'}); });
        };
        s.click(Button::Elevation);
        QCOMPARE(waits, 1);
        QCOMPARE(s.animations, 2);
        QVERIFY(!s.stepByStep());
        QVERIFY(s.idle());
    }

    // Going on when no run waits does nothing: the next wait still waits.
    void goingOnBeforeAWaitDoesNotSkipIt()
    {
        Lesson lesson(stepByStep());
        auto &pump = lesson.pump;
        auto &s = lesson.s;
        s.setTable(parseBoard(QStringLiteral("0,2,0,0,0,0,0")));
        s.afterFrame = [&](LessonShell &l) {
            if (l.framePoints.size() == 10)
                pump.post([&l] { l.keyPressed({U' '}); });
        };
        int waits = 0;
        pump.whenIdle = [&] {
            if (!s.waitingForStep())
                return;
            ++waits;
            pump.post([&s] { s.goOn(); });
        };
        s.click(Button::Elevation);
        QCOMPARE(waits, 1);
    }

    // Hidden sums: the footer's labels show nothing, and screen readers hear "verdeckt" for each
    // sum, in the sum's own name and in the board's description; S shows them again, also in the
    // middle of a run.
    void hiddenSumsShowNothingAndReadVerdeckt()
    {
        shell::Options o;
        o.ohneSummen = true;
        o.links = 16;
        o.rechts = 5;
        Lesson lesson(o);
        auto &pump = lesson.pump;
        auto &s = lesson.s;
        QVERIFY(s.sumsHidden());
        QCOMPARE(s.sumCaption[leftHalf], std::string());
        QCOMPARE(s.sumCaption[rightHalf], std::string());
        QCOMPARE(s.words.sums[leftHalf], std::string("Linke Hälfte: verdeckt"));
        QCOMPARE(s.words.sums[rightHalf], std::string("Rechte Hälfte: verdeckt"));
        QVERIFY(s.words.board.starts_with("Linke Hälfte, Summe verdeckt: Linie M (1000) leer;"));
        QVERIFY(s.words.board.find("Rechte Hälfte, Summe verdeckt: ") != std::string::npos);
        QVERIFY(s.words.board.find("16") == std::string::npos);

        // Shown again by the key, during a run whose table changes under it.
        s.setTable(parseBoard(QStringLiteral("0,2,0,0,0,0,0")));
        s.afterFrame = [&](LessonShell &l) {
            if (l.framePoints.size() == 30)
                pump.post([&l] { l.keyPressed({U's'}); });
        };
        const int toldBefore = s.wordsTold;
        s.click(Button::Elevation);
        QVERIFY(!s.sumsHidden());
        QVERIFY(s.wordsTold > toldBefore);
        QCOMPARE(s.sumCaption[leftHalf], std::string("10"));
        QCOMPARE(s.words.sums[leftHalf], std::string("Linke Hälfte: 10"));
        QVERIFY(s.words.board.starts_with("Linke Hälfte, Summe 10: "));

        // And hidden again, at once, with no paint.
        s.toggleSums();
        QCOMPARE(s.sumCaption[leftHalf], std::string());
        QCOMPARE(s.words.sums[rightHalf], std::string("Rechte Hälfte: verdeckt"));
    }

    // The picture of the board: the board's own pixels, then the black footer with the sums as
    // shown, at the screen's ratio; named after the task.
    void thePictureIsTheBoardWithItsFooter_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("ratio 1") << 1.0 << false;
        QTest::newRow("ratio 1, sums hidden") << 1.0 << true;
        QTest::newRow("ratio 2") << 2.0 << false;
        QTest::newRow("ratio 1.5, sums hidden") << 1.5 << true;
    }
    void thePictureIsTheBoardWithItsFooter()
    {
        QFETCH(double, ratio);
        QFETCH(bool, hidden);
        shell::Options o;
        o.links = 1439;
        o.rechts = 297;
        o.ohneSummen = hidden;
        Lesson lesson(o, ratio);
        auto &text = lesson.text;
        auto &s = lesson.s;
        QCOMPARE(s.pictureFileName(), std::string("ranvel-1439-297.png"));
        text.drawn.clear();
        const platform::Image picture = s.lessonPicture();
        const platform::Image &board = s.boardPicture();
        const int footer = platform::toDevice(72, ratio);
        QCOMPARE(picture.width(), platform::toDevice(1008, ratio));
        QCOMPARE(picture.height(), board.height() + footer);
        QCOMPARE(picture.ratio(), ratio);
        for (int y = 0; y < board.height(); ++y)
            QVERIFY2(std::equal(board.line(y), board.line(y) + board.width(), picture.line(y)),
                     qPrintable(QStringLiteral("row %1 of the board").arg(y)));
        for (int y = board.height(); y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) != platform::clBlack)
                    QFAIL(qPrintable(QStringLiteral("the footer is not black at (%1, %2)").arg(x).arg(y)));
        if (hidden) {
            QVERIFY(text.drawn.empty());
            return;
        }
        // The sums where the labels stand: Verdana bold, 37 pixels, white, 12 below the board.
        QCOMPARE(text.drawn.size(), std::size_t{2});
        const countingboard::SumLabels sums = [&] {
            countingboard::SumLabels l;
            l.left1 = countingboard::sumLeft(leftHalf, 1008, 1008, 40);
            l.left2 = countingboard::sumLeft(rightHalf, 1008, 1008, 30);
            return l;
        }();
        const std::pair<int, std::string> expected[] = {{sums.left1, "1439"}, {sums.left2, "297"}};
        for (std::size_t i = 0; i < 2; ++i) {
            const NotingTypesetter::Drawn &d = text.drawn[i];
            QCOMPARE(d.text, expected[i].second);
            QCOMPARE(d.at.x, platform::toDevice(expected[i].first, ratio));
            QCOMPARE(d.at.y, platform::toDevice(12, ratio)); // in the footer's own picture
            QCOMPARE(d.pixelSize, platform::toDevice(37, ratio));
            QCOMPARE(d.font.name, std::string("Verdana"));
            QVERIFY(d.font.bold && !d.font.italic);
            QCOMPARE(d.font.color, platform::clWhite);
        }
    }
};

QTEST_GUILESS_MAIN(TestLesson)
#include "test_lesson.moc"
