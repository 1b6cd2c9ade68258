// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtpump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>

#include <sys/prctl.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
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
            // The notifier belongs to the application, which deletes it when it goes.
            notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, QCoreApplication::instance());
            QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] {
                std::uint64_t expirations = 0;
                [[maybe_unused]] const ssize_t n = read(fd_, &expirations, sizeof expirations);
            });
        }
    }
    ~Alarm()
    {
        if (fd_ >= 0)
            close(fd_);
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
    QSocketNotifier *notifier_ = nullptr;
};

class QtPump final : public MessagePump {
public:
    void processMessages() override { QCoreApplication::processEvents(QEventLoop::AllEvents); }
    void waitForMessagesUntil(std::int64_t deadline) override;
    std::int64_t now() const override { return monotonicNow(); }

private:
    // Made on the user-interface thread at the first wait.
    std::optional<Alarm> alarm_;
};

void QtPump::waitForMessagesUntil(std::int64_t deadline)
{
    if (!alarm_)
        alarm_.emplace();
    const std::int64_t now = monotonicNow();
    if (now >= deadline)
        return;
    if (alarm_->set(deadline)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    } else {
        // Without the alarm: short naps between looks at the queue.
        std::this_thread::sleep_for(std::chrono::nanoseconds(std::min<std::int64_t>(deadline - now, 200'000)));
        processMessages();
    }
}

} // namespace

MessagePump &qtPump()
{
    static QtPump pump;
    return pump;
}

std::int64_t monotonicNow()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

} // namespace platform
