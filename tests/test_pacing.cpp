// SPDX-License-Identifier: GPL-3.0-or-later
// The pause of the animation frames, on a pump with a clock of its own. Each pause ends its time
// after the previous pause ended, so that the frame's own work lies inside that time and a frame
// that comes out late does not shorten the next one; the first pause after start() counts from
// when it is entered, however long the board stood still; and a pause entered again from a
// handler that runs inside a pause keeps to the same deadlines.

#include "animation/pacing.h"

#include <QList>
#include <QTest>

#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

namespace {

constexpr std::int64_t microsecond = platform::nanosecondsPerMillisecond / 1000;

// A pump whose clock moves only when it waits or when the test moves it. Messages arrive at set
// times and run their handler when dispatched. A wait ends at its deadline, wakeLate after it, or
// when the next message arrives before that, which it then dispatches.
class FakePump : public platform::MessagePump {
public:
    struct Message {
        std::int64_t at = 0;
        std::function<void()> handler;
    };

    std::int64_t clock = 0;
    std::int64_t wakeLate = 0;
    std::deque<Message> messages; // in the order they arrive
    std::vector<std::int64_t> waitedUntil;
    int pumps = 0;

    void processMessages() override
    {
        guard();
        ++pumps;
        while (!messages.empty() && messages.front().at <= clock) {
            const std::function<void()> handler = std::move(messages.front().handler);
            messages.pop_front();
            handler();
        }
    }

    void waitForMessagesUntil(std::int64_t deadline) override
    {
        guard();
        waitedUntil.push_back(deadline);
        const std::int64_t wake = std::max(clock, deadline + wakeLate);
        if (!messages.empty() && messages.front().at < wake) {
            clock = std::max(clock, messages.front().at);
            processMessages();
            return;
        }
        clock = wake;
    }

    std::int64_t now() const override { return clock; }

private:
    // A pause that looks at the clock without ever waiting would never end here.
    void guard()
    {
        if (++calls_ > 100000)
            qFatal("the pause keeps calling the pump without the clock reaching its deadline");
    }
    int calls_ = 0;
};

constexpr std::int64_t runStart = 1000 * platform::nanosecondsPerMillisecond;

QList<qint64> inMicroseconds(const QList<qint64> &times)
{
    QList<qint64> us;
    for (qint64 t : times)
        us << (t - runStart) / microsecond;
    return us;
}

} // namespace

class TestPacing : public QObject {
    Q_OBJECT

private slots:
    // Frames of a run: the wait of pause i wakes late[i] microseconds after its deadline, and then
    // the next frame's own work takes work[i] microseconds. ends: when each pause ends, in
    // microseconds from the run's start, where the first pause is entered.
    void eachPauseEndsItsTimeAfterThePreviousEnded_data()
    {
        QTest::addColumn<int>("ms");
        QTest::addColumn<QList<int>>("late");
        QTest::addColumn<QList<int>>("work");
        QTest::addColumn<QList<qint64>>("ends");
        QTest::newRow("4 ms, no work") << 4 << QList<int>{0, 0, 0, 0} << QList<int>{0, 0, 0, 0}
                                       << QList<qint64>{4000, 8000, 12000, 16000};
        QTest::newRow("4 ms, the work inside the pause's time")
            << 4 << QList<int>{0, 0, 0, 0} << QList<int>{1000, 1500, 3999, 10}
            << QList<qint64>{4000, 8000, 12000, 16000};
        QTest::newRow("16 ms") << 16 << QList<int>{0, 0, 0} << QList<int>{2000, 2000, 2000}
                               << QList<qint64>{16000, 32000, 48000};
        QTest::newRow("a frame whose work overruns: the next still gets its 4 ms")
            << 4 << QList<int>{0, 0, 0, 0} << QList<int>{1000, 7000, 1000, 1000}
            << QList<qint64>{4000, 8000, 15000, 19000};
        QTest::newRow("work longer than every pause: each ends after one pump")
            << 4 << QList<int>{0, 0, 0} << QList<int>{6000, 6000, 6000} << QList<qint64>{4000, 10000, 16000};
        QTest::newRow("a wake-up 500 us late: the next still gets its 4 ms")
            << 4 << QList<int>{0, 500, 0, 0} << QList<int>{1000, 1000, 1000, 1000}
            << QList<qint64>{4000, 8500, 12500, 16500};
        QTest::newRow("every wake-up 300 us late") << 4 << QList<int>{300, 300, 300} << QList<int>{0, 0, 0}
                                                   << QList<qint64>{4300, 8600, 12900};
    }
    void eachPauseEndsItsTimeAfterThePreviousEnded()
    {
        QFETCH(int, ms);
        QFETCH(QList<int>, late);
        QFETCH(QList<int>, work);
        QFETCH(QList<qint64>, ends);
        FakePump pump;
        pump.clock = runStart;
        animation::Pacer pacer(pump);
        pacer.start();
        QList<qint64> ended;
        std::int64_t countsFrom = runStart;
        for (qsizetype i = 0; i < work.size(); ++i) {
            pump.wakeLate = late[i] * microsecond;
            const std::int64_t entered = pump.clock;
            const std::int64_t deadline = countsFrom + ms * platform::nanosecondsPerMillisecond;
            const int pumpsBefore = pump.pumps;
            const std::size_t waitsBefore = pump.waitedUntil.size();
            pacer.pause(static_cast<std::uint32_t>(ms));
            ended << pump.clock;
            // Every pause dispatches, also one whose deadline has passed; it waits once, for its
            // deadline, when that lies ahead, and not at all otherwise.
            QVERIFY2(pump.pumps > pumpsBefore, qPrintable(QStringLiteral("pause %1 did not pump").arg(i)));
            const std::size_t waits = pump.waitedUntil.size() - waitsBefore;
            QCOMPARE(waits, std::size_t(entered < deadline ? 1 : 0));
            if (waits == 1)
                QCOMPARE(pump.waitedUntil.back(), deadline);
            countsFrom = pump.clock;
            pump.clock += work[i] * microsecond;
        }
        QCOMPARE(inMicroseconds(ended), ends);
    }

    // The board stood still for idle microseconds after a run's last pause; then a new run starts.
    void theFirstPauseAfterStartWaitsItsFullTime_data()
    {
        QTest::addColumn<int>("idle");
        QTest::newRow("a second later") << 1000000;
        QTest::newRow("an hour later") << 2000000000;
        QTest::newRow("half a pause later") << 2000;
        QTest::newRow("at once") << 0;
    }
    void theFirstPauseAfterStartWaitsItsFullTime()
    {
        QFETCH(int, idle);
        FakePump pump;
        pump.clock = runStart;
        animation::Pacer pacer(pump);
        pacer.start();
        for (int i = 0; i < 3; ++i)
            pacer.pause(animation::framePause);
        QCOMPARE(pump.clock, runStart + 12 * platform::nanosecondsPerMillisecond);

        pump.clock += idle * microsecond;
        const std::int64_t entered = pump.clock;
        pacer.start();
        pacer.pause(animation::framePause);
        QCOMPARE((pump.clock - entered) / microsecond, 4000);
        pacer.pause(animation::framePause);
        QCOMPARE((pump.clock - entered) / microsecond, 8000);
    }

    // A fresh pacer's first pause counts from when it is entered too.
    void aFreshPacersFirstPauseWaitsItsFullTime()
    {
        FakePump pump;
        pump.clock = runStart;
        animation::Pacer pacer(pump);
        pacer.pause(animation::framePause);
        QCOMPARE(inMicroseconds({pump.clock}), QList<qint64>{4000});
    }

    // A run's pause (the outer one) begins 4 ms into the run, right after the previous pause
    // ended. A message arrives at arrival (microseconds from the run's start: at the pause's
    // first pump, or while it waits) whose handler makes inner pauses of its own. They keep to
    // the run's deadlines, each 4 ms after the previous pause ended; once the handler is back, the
    // outer pause ends at once, and the pause after it counts from that end.
    void aPauseEnteredFromAHandlerInsideAPause_data()
    {
        QTest::addColumn<int>("arrival");
        QTest::addColumn<int>("innerPauses");
        QTest::addColumn<QList<qint64>>("innerEnds");
        QTest::addColumn<qint64>("outerEnd");
        QTest::addColumn<qint64>("nextEnd");
        QTest::newRow("in the first pump, one inner pause") << 4000 << 1 << QList<qint64>{8000} << qint64(8000)
                                                            << qint64(12000);
        QTest::newRow("while waiting, one inner pause") << 5000 << 1 << QList<qint64>{8000} << qint64(8000)
                                                        << qint64(12000);
        QTest::newRow("while waiting, three inner pauses")
            << 6500 << 3 << QList<qint64>{8000, 12000, 16000} << qint64(16000) << qint64(20000);
    }
    void aPauseEnteredFromAHandlerInsideAPause()
    {
        QFETCH(int, arrival);
        QFETCH(int, innerPauses);
        QFETCH(QList<qint64>, innerEnds);
        QFETCH(qint64, outerEnd);
        QFETCH(qint64, nextEnd);
        FakePump pump;
        pump.clock = runStart;
        animation::Pacer pacer(pump);
        pacer.start();
        pacer.pause(animation::framePause);

        QList<qint64> innerEnded;
        pump.messages.push_back({runStart + arrival * microsecond, [&] {
                                     for (int i = 0; i < innerPauses; ++i) {
                                         pacer.pause(animation::framePause);
                                         innerEnded << pump.clock;
                                     }
                                 }});
        pacer.pause(animation::framePause);
        QVERIFY(pump.messages.empty());
        QCOMPARE(inMicroseconds(innerEnded), innerEnds);
        QCOMPARE(inMicroseconds({pump.clock}), QList<qint64>{outerEnd});
        pacer.pause(animation::framePause);
        QCOMPARE(inMicroseconds({pump.clock}), QList<qint64>{nextEnd});
    }
};

QTEST_GUILESS_MAIN(TestPacing)
#include "test_pacing.moc"
