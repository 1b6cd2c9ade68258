// SPDX-License-Identifier: GPL-3.0-or-later
// The real main window on a real X server, through "Elevation" runs of a full left half
// (5,2,5,2,5,2,5: 870 frames, whose pauses end 4 ms apart, so 3.48 s at the least). For each run:
//
//   wall      the click's time against 870 x 4 ms, as a share over it
//   cpu       the program's processor time over the run, as a share of one core
//   X cpu     the X server's processor time over the run (utime + stime of /proc/<pid>/stat, in
//             clock ticks), as a share of one core; its pid from --xserver-pid
//   bytes     pixels put into the X server's drawables, per frame (the put-image counter library
//             must be preloaded; without it the column reads n/a), and the most in one frame
//   wake-ups  voluntary context switches per frame, of the main thread and of the whole process
//             (Qt's xcb connection has a reader thread of its own); preemptions (involuntary
//             switches of the process) per frame beside them
//
// Not a test: it prints figures to read, each as the median and the range over the runs, and one
// row beginning "ROW" for a script to gather into a table.
//
// Modes, to see where the time goes:
//   shown     the window as the user has it (the default)
//   unshown   the board is drawn into the program's picture every frame, but the paint box does
//             not update on the screen during the run
//   paced     the frames only pause and pump: nothing is drawn at all
//   sleep     no run and no event loop: 870 sleeps, each until 4 ms after the previous one ended,
//             with the program's timer slack; what this machine's wake-ups alone make of the pace
//
//   measure_window [--mode shown|unshown|paced|sleep] [--runs N] [--xserver-pid PID] [--label TEXT]

#include "countingboard/board.h"
#include "qt/qtpump.h"
#include "uranvel.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <dlfcn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

enum class Mode { Shown, Unshown, Paced, Sleep };

constexpr int expectedFrames = 870;
constexpr double framePauseSeconds = 0.004;

struct Usage {
    double cpu = 0;       // user + system seconds
    long voluntary = 0;   // context switches while waiting
    long involuntary = 0; // context switches by preemption
};

// The whole process (RUSAGE_SELF) or the calling thread alone (RUSAGE_THREAD).
Usage usage(int who)
{
    rusage u{};
    getrusage(who, &u);
    return {static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec)
                + static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6,
            u.ru_nvcsw, u.ru_nivcsw};
}

// utime + stime of another process in seconds, from /proc/<pid>/stat; nothing if it cannot be read.
std::optional<double> processCpu(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!pid || !std::getline(in, line))
        return std::nullopt;
    // The command name is in parentheses and may hold spaces: the fields after it are counted from
    // the last ')'. utime and stime are fields 14 and 15, the 12th and 13th after the name.
    const auto close = line.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stoull(field);
        else if (i == 15)
            stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Time another process spent on a processor in seconds, to the nanosecond, from
// /proc/<pid>/schedstat where the kernel keeps it.
std::optional<double> processRuntime(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
    unsigned long long ns = 0;
    if (!pid || !(in >> ns))
        return std::nullopt;
    return static_cast<double>(ns) / 1e9;
}

// The preloaded counter of image requests, if there is one.
using Totals = void (*)(unsigned long long *bytes, unsigned long long *requests);
Totals putImageTotals()
{
    return reinterpret_cast<Totals>(dlsym(RTLD_DEFAULT, "ranvel_put_image_totals"));
}

unsigned long long bytesPut(Totals totals)
{
    unsigned long long bytes = 0, requests = 0;
    if (totals)
        totals(&bytes, &requests);
    return bytes;
}

unsigned long long requestsPut(Totals totals)
{
    unsigned long long bytes = 0, requests = 0;
    if (totals)
        totals(&bytes, &requests);
    return requests;
}

class MeasuredWindow : public Tfranvel {
public:
    using Tfranvel::button;
    using Tfranvel::paintBox;
    using Tfranvel::setTable;
    using Tfranvel::sumLabel;
    using Tfranvel::table;

    Mode mode = Mode::Shown;
    Totals totals = nullptr;
    long long frames = 0;
    unsigned long long mostBytesInAFrame = 0;
    // When each frame began, and when the last one ended.
    std::vector<Clock::time_point> frameStarts;
    Clock::time_point lastFrameEnd;

protected:
    void frame(int x, int y) override
    {
        ++frames;
        frameStarts.push_back(Clock::now());
        const unsigned long long before = bytesPut(totals);
        if (mode == Mode::Paced) {
            pacer_.pause(animation::framePause);
            pump();
        } else {
            Tfranvel::frame(x, y);
        }
        mostBytesInAFrame = std::max(mostBytesInAFrame, bytesPut(totals) - before);
        lastFrameEnd = Clock::now();
    }

private:
    animation::Pacer pacer_{platform::qtPump()};
};

// The frames' pace without the program: each sleep ends 4 ms after the previous one ended, as the
// frames' pauses do, on the same clock and with the same timer slack as the program's alarm.
void sleepFrames(MeasuredWindow &w)
{
    prctl(PR_SET_TIMERSLACK, 1000UL);
    timespec end{};
    clock_gettime(CLOCK_MONOTONIC, &end);
    for (int f = 0; f < expectedFrames; ++f) {
        ++w.frames;
        w.frameStarts.push_back(Clock::now());
        timespec deadline = end;
        deadline.tv_nsec += static_cast<long>(framePauseSeconds * 1e9);
        if (deadline.tv_nsec >= 1'000'000'000) {
            deadline.tv_nsec -= 1'000'000'000;
            ++deadline.tv_sec;
        }
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
        }
        clock_gettime(CLOCK_MONOTONIC, &end);
        w.lastFrameEnd = Clock::now();
    }
}

struct Run {
    double wall = 0;
    long long frames = 0;
    double cpu = 0;
    std::optional<double> xcpu;
    std::optional<double> xruntime;
    unsigned long long bytes = 0;
    unsigned long long requests = 0;
    unsigned long long mostBytesInAFrame = 0;
    long voluntary = 0;
    long involuntary = 0;
    long mainVoluntary = 0;
    // From the click to the first frame, and from the end of the last frame to the click's return.
    double lead = 0, tail = 0;
    // Milliseconds from one frame's start to the next one's: median, 99th percentile, largest,
    // and how many exceed 5 ms.
    double intervalMedian = 0, interval99 = 0, intervalMost = 0;
    int intervalsOver5 = 0;
};

struct Spread {
    double median, low, high;
};

Spread spread(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {median, v.front(), v.back()};
}

template <typename F>
Spread spreadOf(const std::vector<Run> &runs, F f)
{
    std::vector<double> v;
    for (const Run &r : runs)
        v.push_back(f(r));
    return spread(v);
}

const char *modeName(Mode m)
{
    switch (m) {
    case Mode::Shown: return "shown";
    case Mode::Unshown: return "unshown";
    case Mode::Paced: return "paced";
    case Mode::Sleep: return "sleep";
    }
    return "?";
}

[[noreturn]] void exitWithUsage()
{
    std::fprintf(stderr, "usage: measure_window [--mode shown|unshown|paced|sleep] [--runs N] [--xserver-pid PID] "
                         "[--label TEXT]\n");
    std::exit(2);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);

    Mode mode = Mode::Shown;
    int runCount = 5;
    pid_t xserver = 0;
    std::string label = "-";
    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        if (i + 1 >= args.size())
            exitWithUsage();
        const QString value = args[++i];
        if (a == QLatin1String("--mode")) {
            if (value == QLatin1String("shown"))
                mode = Mode::Shown;
            else if (value == QLatin1String("unshown"))
                mode = Mode::Unshown;
            else if (value == QLatin1String("paced"))
                mode = Mode::Paced;
            else if (value == QLatin1String("sleep"))
                mode = Mode::Sleep;
            else
                exitWithUsage();
        } else if (a == QLatin1String("--runs")) {
            runCount = std::max(1, value.toInt());
        } else if (a == QLatin1String("--xserver-pid")) {
            xserver = static_cast<pid_t>(value.toInt());
        } else if (a == QLatin1String("--label")) {
            label = value.toStdString();
        } else {
            exitWithUsage();
        }
    }

    MeasuredWindow w;
    w.mode = mode;
    w.totals = putImageTotals();
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) {
        std::fprintf(stderr, "the window was never exposed\n");
        return 1;
    }
    QTest::qWait(300);
    std::printf("platform %s, Qt %s, window %dx%d, paint box %dx%d at ratio %.2f; put-image counter %s; "
                "X server pid %s; mode %s\n",
                qPrintable(QGuiApplication::platformName()), qVersion(), w.width(), w.height(), w.paintBox()->Width(),
                w.paintBox()->Height(), w.paintBox()->ratio(), w.totals ? "preloaded" : "absent",
                xserver ? std::to_string(xserver).c_str() : "unknown", modeName(mode));
    if (xserver && !processCpu(xserver))
        std::printf("  (cannot read /proc/%d/stat)\n", static_cast<int>(xserver));

    countingboard::Board fullLeft;
    for (int r = countingboard::firstRow; r <= countingboard::lastRow; ++r)
        fullLeft[r][countingboard::leftHalf] = countingboard::rowCapacity(r);

    std::vector<Run> runs;
    for (int i = 0; i < runCount; ++i) {
        // The table is laid and shown before the clock starts.
        w.setTable(fullLeft);
        QTest::qWait(200);
        if (mode == Mode::Unshown)
            w.paintBox()->setUpdatesEnabled(false);
        w.frames = 0;
        w.mostBytesInAFrame = 0;
        w.frameStarts.clear();
        w.frameStarts.reserve(expectedFrames);

        const unsigned long long bytes0 = bytesPut(w.totals), requests0 = requestsPut(w.totals);
        const std::optional<double> x0 = processCpu(xserver), xr0 = processRuntime(xserver);
        const Usage u0 = usage(RUSAGE_SELF), m0 = usage(RUSAGE_THREAD);
        const auto t0 = Clock::now();
        if (mode == Mode::Sleep)
            sleepFrames(w);
        else
            QTest::mouseClick(w.button(animation::Button::Elevation), Qt::LeftButton);
        const auto t1 = Clock::now();
        const Usage u1 = usage(RUSAGE_SELF), m1 = usage(RUSAGE_THREAD);
        const std::optional<double> x1 = processCpu(xserver), xr1 = processRuntime(xserver);
        const unsigned long long bytes1 = bytesPut(w.totals), requests1 = requestsPut(w.totals);

        if (mode == Mode::Unshown)
            w.paintBox()->setUpdatesEnabled(true);

        Run r;
        r.wall = std::chrono::duration<double>(t1 - t0).count();
        r.frames = w.frames;
        r.cpu = u1.cpu - u0.cpu;
        if (x0 && x1)
            r.xcpu = *x1 - *x0;
        if (xr0 && xr1)
            r.xruntime = *xr1 - *xr0;
        r.bytes = bytes1 - bytes0;
        r.requests = requests1 - requests0;
        r.mostBytesInAFrame = w.mostBytesInAFrame;
        r.voluntary = u1.voluntary - u0.voluntary;
        r.involuntary = u1.involuntary - u0.involuntary;
        r.mainVoluntary = m1.voluntary - m0.voluntary;
        if (!w.frameStarts.empty()) {
            r.lead = std::chrono::duration<double>(w.frameStarts.front() - t0).count();
            r.tail = std::chrono::duration<double>(t1 - w.lastFrameEnd).count();
            std::vector<double> intervals;
            for (std::size_t f = 1; f < w.frameStarts.size(); ++f)
                intervals.push_back(std::chrono::duration<double, std::milli>(w.frameStarts[f] - w.frameStarts[f - 1]).count());
            if (!intervals.empty()) {
                std::sort(intervals.begin(), intervals.end());
                r.intervalMedian = intervals[intervals.size() / 2];
                r.interval99 = intervals[intervals.size() * 99 / 100];
                r.intervalMost = intervals.back();
                r.intervalsOver5 = static_cast<int>(std::count_if(intervals.begin(), intervals.end(), [](double ms) { return ms > 5; }));
            }
        }
        runs.push_back(r);

        const double fr = static_cast<double>(std::max(1LL, r.frames));
        char xtext[96] = "n/a";
        if (r.xcpu)
            std::snprintf(xtext, sizeof xtext, "%.2f s = %.1f %% (on a processor %.4f s = %.2f %%)", *r.xcpu,
                          *r.xcpu / r.wall * 100, r.xruntime.value_or(0), r.xruntime.value_or(0) / r.wall * 100);
        std::printf("run %d: %lld frames in %.4f s (%+.2f %% over %lld x 4 ms); cpu %.3f s = %.1f %%; X cpu %s; "
                    "%.0f bytes in %.2f image requests a frame, at most %llu in one frame; "
                    "%.2f wake-ups a frame (main thread %.2f), %.2f preemptions; frame to frame %.3f ms median, "
                    "%.3f ms 99th percentile, %.1f ms at most, %d over 5 ms; %.1f ms to the first frame, %.1f ms "
                    "after the last; sums %s / %s\n",
                    i + 1, r.frames, r.wall, (r.wall / (fr * framePauseSeconds) - 1) * 100, r.frames, r.cpu,
                    r.cpu / r.wall * 100, xtext,
                    static_cast<double>(r.bytes) / fr, static_cast<double>(r.requests) / fr, r.mostBytesInAFrame,
                    static_cast<double>(r.voluntary) / fr, static_cast<double>(r.mainVoluntary) / fr,
                    static_cast<double>(r.involuntary) / fr, r.intervalMedian, r.interval99, r.intervalMost,
                    r.intervalsOver5, r.lead * 1000, r.tail * 1000,
                    qPrintable(w.sumLabel(countingboard::leftHalf)->text()),
                    qPrintable(w.sumLabel(countingboard::rightHalf)->text()));
        if (r.frames != expectedFrames)
            std::printf("  this run drew %lld frames, not %d\n", r.frames, expectedFrames);
        std::fflush(stdout);
    }

    auto perFrame = [](double value, const Run &r) { return value / static_cast<double>(std::max(1LL, r.frames)); };
    const Spread wall = spreadOf(runs, [](const Run &r) {
        return (r.wall / (static_cast<double>(r.frames) * framePauseSeconds) - 1) * 100;
    });
    const Spread cpu = spreadOf(runs, [](const Run &r) { return r.cpu / r.wall * 100; });
    const bool haveX = std::all_of(runs.begin(), runs.end(), [](const Run &r) { return r.xcpu.has_value(); });
    const Spread xcpu = spreadOf(runs, [](const Run &r) { return r.xcpu.value_or(0) / r.wall * 100; });
    const Spread kb = spreadOf(runs, [&](const Run &r) { return perFrame(static_cast<double>(r.bytes), r) / 1024; });
    const Spread most = spreadOf(runs, [](const Run &r) { return static_cast<double>(r.mostBytesInAFrame) / 1024; });
    const Spread wakeups = spreadOf(runs, [&](const Run &r) { return perFrame(static_cast<double>(r.voluntary), r); });
    const Spread mainWakeups =
        spreadOf(runs, [&](const Run &r) { return perFrame(static_cast<double>(r.mainVoluntary), r); });
    const Spread preempt = spreadOf(runs, [&](const Run &r) { return perFrame(static_cast<double>(r.involuntary), r); });

    auto range = [](const Spread &s, const char *format) {
        char text[96];
        std::snprintf(text, sizeof text, format, s.median, s.low, s.high);
        return std::string(text);
    };
    const std::string naX = "n/a";
    const Spread p50 = spreadOf(runs, [](const Run &r) { return r.intervalMedian; });
    const Spread p99 = spreadOf(runs, [](const Run &r) { return r.interval99; });
    char intervalText[48];
    std::snprintf(intervalText, sizeof intervalText, "%.3f / %.2f", p50.median, p99.median);
    char wakeText[48];
    std::snprintf(wakeText, sizeof wakeText, "%.2f / %.2f", mainWakeups.median, wakeups.median);
    std::printf("ROW %-5s %-8s %2zu  %-21s %-14s %-19s %-19s %-21s %-6s %-12s %s\n", label.c_str(), modeName(mode),
                runs.size(), range(wall, "%+.1f%% (%+.1f..%+.1f)").c_str(), intervalText, range(cpu, "%.1f%% (%.1f..%.1f)").c_str(),
                haveX ? range(xcpu, "%.1f%% (%.1f..%.1f)").c_str() : naX.c_str(),
                w.totals ? range(kb, "%.1f (%.1f..%.1f)").c_str() : naX.c_str(),
                w.totals ? range(most, "%.1f").c_str() : naX.c_str(), wakeText, range(preempt, "%.2f").c_str());
    return 0;
}
