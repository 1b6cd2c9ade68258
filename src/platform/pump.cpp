#include "pump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <thread>

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace platform {

void processMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void waitForMessages(std::chrono::nanoseconds maxWait)
{
    using namespace std::chrono;
    if (maxWait <= nanoseconds::zero())
        return;
    // Timers have millisecond grain and may fire late by up to a millisecond, so the event loop
    // waits only for the whole milliseconds less one; the rest is slept in short naps between
    // looks at the queue.
    const auto coarse = duration_cast<milliseconds>(maxWait) - milliseconds(1);
    if (coarse >= milliseconds(1)) {
        QTimer wake;
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
        wake.start(coarse);
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        return;
    }
#ifdef __linux__
    // The kernel may let a short sleep run 50 microseconds long by default; a frame's pause wants
    // its naps to end on time.
    static const bool tightSleeps = prctl(PR_SET_TIMERSLACK, 1000UL) == 0;
    (void)tightSleeps;
#endif
    std::this_thread::sleep_for(std::min<nanoseconds>(maxWait, microseconds(50)));
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

static const QElapsedTimer &clock()
{
    static const QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}

std::int64_t performanceFrequency()
{
    return 1'000'000'000;
}

std::int64_t performanceCounter()
{
    return clock().nsecsElapsed();
}

} // namespace platform
