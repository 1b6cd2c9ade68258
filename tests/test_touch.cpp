// SPDX-License-Identifier: GPL-3.0-or-later
// Presses from touch points, the rule both editions share: a tap is a left press, a touch held
// still for 500 ms a right press where it began, a touch that wanders more than 10 logical pixels
// no press, a second finger or a cancel no press, and one touch never two presses. Played against
// a fake hold timer that runs out only when a test says so.

#include "shell/touch.h"

#include <QTest>

#include "seed.h" // after Qt's headers, whose QString it uses

#include <random>

using shell::TouchRecogniser;

namespace {

// The hold timer as a test drives it: it runs out on runOut(), and only if it runs.
struct FakeTimer {
    bool running = false;
    int starts = 0;
    int lastMs = 0;
};

// A recogniser on a fake timer that writes its presses down as "L x,y" / "R x,y", joined by "; ".
struct Rig {
    FakeTimer timer;
    QStringList presses;
    TouchRecogniser touch{{[this](int ms) {
                               timer.running = true;
                               ++timer.starts;
                               timer.lastMs = ms;
                           },
                           [this] { timer.running = false; }},
                          [this](TouchRecogniser::Press p, int x, int y) {
                              presses << QStringLiteral("%1 %2,%3")
                                             .arg(p == TouchRecogniser::Press::Left ? 'L' : 'R')
                                             .arg(x)
                                             .arg(y);
                          }};

    // The timer runs its time out: a running one reports it, a stopped one says nothing.
    void runOut()
    {
        if (!timer.running)
            return;
        timer.running = false;
        touch.holdElapsed();
    }

    // Plays one step of a script: "down id x,y", "move id x,y", "up id x,y", "cancel id",
    // "cancel" (every finger), "hold" (the timer runs out), "late" (an expiry reported although
    // no timer runs). Empty when the step was understood.
    QString play(const QString &step)
    {
        const QStringList w = step.simplified().split(QLatin1Char(' '));
        const auto point = [&](int i, double &x, double &y) {
            const QStringList xy = w.value(i).split(QLatin1Char(','));
            bool okX = false, okY = false;
            x = xy.value(0).toDouble(&okX);
            y = xy.value(1).toDouble(&okY);
            return okX && okY && xy.size() == 2;
        };
        double x = 0, y = 0;
        bool okId = false;
        const int id = w.value(1).toInt(&okId);
        const QString &verb = w.first();
        if (verb == QLatin1String("down") && okId && point(2, x, y))
            touch.began(id, x, y);
        else if (verb == QLatin1String("move") && okId && point(2, x, y))
            touch.moved(id, x, y);
        else if (verb == QLatin1String("up") && okId && point(2, x, y))
            touch.ended(id, x, y);
        else if (verb == QLatin1String("cancel") && w.size() == 2 && okId)
            touch.cancelled(id);
        else if (verb == QLatin1String("cancel") && w.size() == 1)
            touch.cancelled();
        else if (verb == QLatin1String("hold") && w.size() == 1)
            runOut();
        else if (verb == QLatin1String("late") && w.size() == 1)
            touch.holdElapsed();
        else
            return QStringLiteral("not a step: ") + step;
        return {};
    }
};

} // namespace

class TestTouch : public QObject {
    Q_OBJECT

private slots:
    void scripts_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("presses");
        QTest::addColumn<bool>("holdRunning");

        QTest::newRow("a tap is a left press where it began, in whole pixels")
            << "down 7 100.7,200.2; up 7 100.7,200.2" << "L 100,200" << false;
        QTest::newRow("a touch held still is a right press, its lift adds nothing")
            << "down 1 300,385; hold; up 1 300,385" << "R 300,385" << false;
        QTest::newRow("held and held on: one press however often the timer is asked")
            << "down 1 300,385; hold; hold; late; move 1 302,385; up 1 302,385" << "R 300,385" << false;
        QTest::newRow("before the hold runs out the timer runs")
            << "down 1 300,385; move 1 303,389" << "" << true;
        QTest::newRow("a touch that moves and lifts is no press")
            << "down 1 300,385; move 1 340,385; up 1 340,385" << "" << false;
        QTest::newRow("a touch that moves and is held is no press")
            << "down 1 300,385; move 1 340,385; hold; up 1 340,385" << "" << false;
        QTest::newRow("a stroke that comes back is still no press")
            << "down 1 300,385; move 1 311,385; move 1 300,385; hold; up 1 300,385" << "" << false;
        QTest::newRow("a lift further away than the last move is a stroke")
            << "down 1 300,385; move 1 302,385; up 1 330,385" << "" << false;
        QTest::newRow("wandering 10 pixels still taps where the touch began")
            << "down 1 300,385; move 1 306,393; up 1 306,393" << "L 300,385" << false;
        QTest::newRow("wandering 10 pixels still holds where the touch began")
            << "down 1 300,385; move 1 290,385; hold; up 1 290,385" << "R 300,385" << false;
        QTest::newRow("wandering a little over 10 pixels is a stroke")
            << "down 1 300,385; move 1 310.1,385; up 1 300,385" << "" << false;
        QTest::newRow("a second finger is no press")
            << "down 1 300,385; down 2 400,385; up 1 300,385; up 2 400,385" << "" << false;
        QTest::newRow("a second finger is no hold either")
            << "down 1 300,385; down 2 400,385; hold; up 2 400,385; up 1 300,385" << "" << false;
        QTest::newRow("a second finger after the hold takes nothing back")
            << "down 1 300,385; hold; down 2 400,385; up 2 400,385; up 1 300,385" << "R 300,385" << false;
        QTest::newRow("no new touch while a finger of the gesture is still down")
            << "down 1 300,385; down 2 400,385; up 1 300,385; down 3 500,385; hold; up 3 500,385; up 2 400,385"
            << "" << false;
        QTest::newRow("after a gesture the next touch taps again")
            << "down 1 300,385; down 2 400,385; up 1 300,385; up 2 400,385; down 3 500,385; up 3 500,385"
            << "L 500,385" << false;
        QTest::newRow("a cancelled touch is no press")
            << "down 1 300,385; cancel 1; hold; up 1 300,385" << "" << false;
        QTest::newRow("a cancel of every finger is no press")
            << "down 1 300,385; down 2 400,385; cancel; up 1 300,385" << "" << false;
        QTest::newRow("after a cancel of every finger the next touch taps")
            << "down 1 300,385; down 2 400,385; cancel; down 3 500,385; up 3 500,385" << "L 500,385" << false;
        QTest::newRow("after a cancel the next touch taps")
            << "down 1 300,385; cancel 1; down 2 140,458; up 2 140,458" << "L 140,458" << false;
        QTest::newRow("two quick taps are two presses")
            << "down 1 300,385; up 1 300,385; down 2 300,385; up 2 300,385" << "L 300,385; L 300,385" << false;
        QTest::newRow("a late expiry after a tap presses nothing more")
            << "down 1 300,385; up 1 300,385; late" << "L 300,385" << false;
        QTest::newRow("a late expiry after a stroke presses nothing")
            << "down 1 300,385; move 1 340,385; late; up 1 340,385" << "" << false;
        QTest::newRow("a finger that was never down is ignored")
            << "move 4 10,10; up 4 10,10; cancel 4; late; down 1 300,385; up 1 300,385" << "L 300,385" << false;
        QTest::newRow("another finger's moves leave the touch alone")
            << "down 1 300,385; move 2 600,385; up 2 600,385; up 1 300,385" << "L 300,385" << false;
        QTest::newRow("a finger down again without its lift starts a new touch")
            << "down 1 300,385; down 2 400,385; down 1 140,458; up 1 140,458" << "L 140,458" << false;
    }
    void scripts()
    {
        QFETCH(QString, script);
        QFETCH(QString, presses);
        QFETCH(bool, holdRunning);
        Rig rig;
        for (const QString &step : script.split(QLatin1Char(';'))) {
            QCOMPARE(rig.play(step), QString());
            // The timer runs exactly while the recogniser waits for the hold, and always for 500 ms.
            QCOMPARE(rig.timer.running, rig.touch.holdPending());
            if (rig.timer.starts > 0)
                QCOMPARE(rig.timer.lastMs, 500);
        }
        QCOMPARE(rig.presses.join(QStringLiteral("; ")), presses);
        QCOMPARE(rig.timer.running, holdRunning);
    }

    // A press's handler may pump, and the pump may bring the next touch points: the touch that
    // pressed is settled by then, so the lift that arrives inside the press adds nothing, and a
    // new touch inside it is recognised on its own.
    void pointsArrivingInsideAPress()
    {
        Rig rig;
        int inside = 0;
        rig.touch = TouchRecogniser({[&](int) { rig.timer.running = true; }, [&] { rig.timer.running = false; }},
                                    [&](TouchRecogniser::Press p, int x, int y) {
                                        rig.presses << QStringLiteral("%1 %2,%3")
                                                           .arg(p == TouchRecogniser::Press::Left ? 'L' : 'R')
                                                           .arg(x)
                                                           .arg(y);
                                        if (++inside == 1) {
                                            rig.touch.ended(1, 300, 385);
                                            rig.touch.began(2, 140, 458);
                                            rig.touch.ended(2, 140, 458);
                                        }
                                    });
        rig.touch.began(1, 300, 385);
        rig.runOut();
        QCOMPARE(rig.presses.join(QStringLiteral("; ")), QStringLiteral("R 300,385; L 140,458"));
        QVERIFY(!rig.timer.running);
        QVERIFY(!rig.touch.holdPending());
    }

    // Random fingers, moves, lifts, cancels and timer expiries: however they come, a touch (from
    // the first finger down on an empty board until the next such) presses at most once, at the
    // point where it began, and never once a second finger joined it; the timer runs exactly
    // while a hold is awaited.
    void randomTouchesPressAtMostOncePerTouch()
    {
        std::mt19937_64 random(testing_support::testSeed("RANVEL_TEST_SEED", 20261207));
        Rig rig;
        std::vector<int> down;
        int pressesOfThisTouch = 0;
        bool secondFinger = false;
        QString start;
        int taps = 0, holds = 0;
        rig.touch = TouchRecogniser({[&](int) { rig.timer.running = true; }, [&] { rig.timer.running = false; }},
                                    [&](TouchRecogniser::Press p, int x, int y) {
                                        ++pressesOfThisTouch;
                                        ++(p == TouchRecogniser::Press::Left ? taps : holds);
                                        QVERIFY2(!secondFinger, "a press after a second finger");
                                        QCOMPARE(QStringLiteral("%1,%2").arg(x).arg(y), start);
                                    });
        const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
        for (int event = 0; event < 20000; ++event) {
            const int id = pick(3);
            // Points within 25 pixels of each other, so that taps and holds happen as often as strokes.
            const double x = pick(250) / 10.0, y = pick(250) / 10.0;
            const bool isDown = std::find(down.begin(), down.end(), id) != down.end();
            switch (pick(6)) {
            case 0:
                if (isDown)
                    break; // a finger comes down only once before it lifts
                if (down.empty()) {
                    pressesOfThisTouch = 0;
                    secondFinger = false;
                    start = QStringLiteral("%1,%2").arg(static_cast<int>(x)).arg(static_cast<int>(y));
                } else {
                    secondFinger = true;
                }
                down.push_back(id);
                rig.touch.began(id, x, y);
                break;
            case 1:
                rig.touch.moved(id, x, y);
                break;
            case 2:
                if (isDown)
                    down.erase(std::find(down.begin(), down.end(), id));
                rig.touch.ended(id, x, y);
                break;
            case 3:
                if (pick(4) == 0) {
                    down.clear();
                    rig.touch.cancelled();
                } else {
                    if (isDown)
                        down.erase(std::find(down.begin(), down.end(), id));
                    rig.touch.cancelled(id);
                }
                break;
            case 4:
                rig.runOut();
                break;
            case 5:
                // An expiry reported late: no timer runs that it could stand for.
                if (!rig.timer.running)
                    rig.touch.holdElapsed();
                break;
            }
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(pressesOfThisTouch <= 1, qPrintable(QStringLiteral("two presses of one touch at event %1").arg(event)));
            QCOMPARE(rig.timer.running, rig.touch.holdPending());
        }
        // Enough of each kind of press happened for the checks to mean something.
        QVERIFY2(taps > 30 && holds > 30, qPrintable(QStringLiteral("%1 taps, %2 holds").arg(taps).arg(holds)));
    }
};

QTEST_GUILESS_MAIN(TestTouch)
#include "test_touch.moc"
