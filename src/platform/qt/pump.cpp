// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/pump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>

#include <sys/prctl.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

namespace platform {

namespace {

// Wakes the event loop at a deadline on the monotonic clock, to the microsecond: Qt's own timers
// count whole milliseconds. A timer file descriptor that the event loop watches beside the
// window system's connection.
class Alarm {
public:
    Alarm() : fd_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC))
    {
        // The kernel may let a wake-up run 50 microseconds late by default; a frame wants it on time.
        prctl(PR_SET_TIMERSLACK, 1000UL);
        if (fd_ >= 0) {
            notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read);
            QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] {
                std::uint64_t expirations = 0;
                [[maybe_unused]] const ssize_t n = read(fd_, &expirations, sizeof expirations);
            });
        }
    }
    Alarm(const Alarm &) = delete;
    Alarm &operator=(const Alarm &) = delete;

    bool set(std::int64_t deadline)
    {
        if (fd_ < 0)
            return false;
        itimerspec at{};
        at.it_value.tv_sec = static_cast<time_t>(deadline / 1'000'000'000);
        at.it_value.tv_nsec = static_cast<long>(deadline % 1'000'000'000);
        return timerfd_settime(fd_, TFD_TIMER_ABSTIME, &at, nullptr) == 0;
    }

private:
    int fd_;
    QSocketNotifier *notifier_ = nullptr; // lives as long as the application's event loop
};

} // namespace

void processMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void waitForMessagesUntil(std::int64_t deadline)
{
    // One per program, made on the user-interface thread at the first wait.
    static Alarm alarm;
    const std::int64_t now = performanceCounter();
    if (now >= deadline)
        return;
    if (alarm.set(deadline)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    } else {
        // Without the alarm: short naps between looks at the queue.
        std::this_thread::sleep_for(std::chrono::nanoseconds(std::min<std::int64_t>(deadline - now, 200'000)));
        processMessages();
    }
}

std::int64_t performanceCounter()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

} // namespace platform
