// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Closing the window in the middle of a run, in a process of its own: the event loop of a
// QApplication is meant to run once, as the program's own. The process starts the run from inside
// app.exec() by clicking the operation's button, closes the window from the run's own pump at a
// chosen frame (0: in the pump of the start steps), watches every frame asked for after the close
// (none may draw or wait), and prints one line with what it saw. test_close checks the line; bench/measure_close reads the
// time it took app.exec() to return after the close.

#include "boardtext.h"
#include "operations.h"
#include "testwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <optional>

namespace testing_support {

// Boards with long runs, so that a close can come at any of the first few hundred frames.
struct CloseCase {
    Op op;
    const char *board;
};

inline constexpr CloseCase closeCases[] = {
    {Op::Elevation, "5,1,4,1,4,1,0"},
    {Op::Addition, "4,1,4,1,4,1,0 | 4,1,4,1,4,1,1"},
    {Op::Subtraction, "0,0,0,0,0,0,1 | 4,1,4,1,4,1,0"},
};

// What one close showed.
struct CloseOutcome {
    long long closedAt = -1;       // the frame in whose pause the close came
    bool runningAtClose = false;   // the run's flag still read 0 then
    bool runEnded = false;         // the click that started the run returned
    long long framesAfter = 0;     // frames the run still asked for after the close
    long long drawnAfter = 0;      // of those, frames that changed the screen
    long long pausedAfter = 0;     // and frames that dispatched messages
    long long nsToExit = -1;       // from the close until app.exec() returned
    int exitCode = -1;

    QString line() const
    {
        return QStringLiteral("closed %1 %2 %3 %4 %5 %6 %7 %8")
            .arg(closedAt).arg(int(runningAtClose)).arg(int(runEnded)).arg(framesAfter).arg(drawnAfter)
            .arg(pausedAfter).arg(nsToExit).arg(exitCode);
    }
    static std::optional<CloseOutcome> fromLine(const QString &text)
    {
        const QStringList f = text.trimmed().split(QLatin1Char(' '));
        if (f.size() != 9 || f[0] != QLatin1String("closed"))
            return std::nullopt;
        CloseOutcome o;
        o.closedAt = f[1].toLongLong();
        o.runningAtClose = f[2] == QLatin1String("1");
        o.runEnded = f[3] == QLatin1String("1");
        o.framesAfter = f[4].toLongLong();
        o.drawnAfter = f[5].toLongLong();
        o.pausedAfter = f[6].toLongLong();
        o.nsToExit = f[7].toLongLong();
        o.exitCode = f[8].toInt();
        return o;
    }
};

// Counts the events posted to it that were dispatched.
class DispatchProbe : public QObject {
public:
    long long dispatched = 0;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        ++dispatched;
        return true;
    }
};

// The process's side: runs one case and prints its line; returns what app.exec() returned. To be
// timed, it leaves the frames after the close unwatched, since looking at the screen in each of
// them would cost more than the frames themselves.
inline int runCloseCase(int argc, char **argv, int caseIndex, long long closeFrame, bool watch)
{
    QApplication app(argc, argv);
    const CloseCase &c = closeCases[caseIndex];
    TestWindow w;
    w.show();

    CloseOutcome out;
    DispatchProbe probe;
    QElapsedTimer sinceClose;
    const auto closeNow = [&] {
        if (out.closedAt >= 0)
            return;
        out.closedAt = w.frames;
        out.runningAtClose = w.elevationFlag() == 0 || w.calculationFlag() == 0;
        sinceClose.start();
        w.close();
    };
    // A frame after the close must neither draw nor wait: the probe posted as it begins must not
    // be dispatched by the time it returns, and the screen must not change.
    platform::Image screenBefore;
    long long dispatchedBefore = 0;
    w.beforeFrame = [&](TestWindow &t, int, int) {
        if (t.closing()) {
            ++out.framesAfter;
            if (!watch)
                return;
            screenBefore = t.screen();
            dispatchedBefore = probe.dispatched;
            QCoreApplication::postEvent(&probe, new QEvent(QEvent::User));
        } else if (t.frames == closeFrame) {
            QTimer::singleShot(0, &t, closeNow); // dispatched in this frame's pause
        }
    };
    w.afterFrame = [&](TestWindow &t, int, int) {
        if (!watch || !t.closing() || out.framesAfter == 0)
            return;
        out.drawnAfter += t.screen() != screenBefore;
        out.pausedAfter += probe.dispatched != dispatchedBefore;
    };
    QTimer::singleShot(0, &w, [&] {
        w.setTable(parseBoard(QString::fromLatin1(c.board)));
        if (closeFrame == 0) // in the pump of the start steps
            QTimer::singleShot(0, &w, closeNow);
        QTest::mouseClick(opButton(w, c.op), Qt::LeftButton);
        out.runEnded = true;
    });

    out.exitCode = app.exec();
    out.nsToExit = sinceClose.isValid() ? sinceClose.nsecsElapsed() : -1;
    std::printf("%s\n", qPrintable(out.line()));
    std::fflush(stdout);
    return out.exitCode;
}

// The parent's side: runs one case in a child process of program and reads its line.
inline std::optional<CloseOutcome> closeInChild(const QString &program, int caseIndex, long long closeFrame,
                                                bool watch, int *childExitCode)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, {QStringLiteral("--close-case"), QString::number(caseIndex), QString::number(closeFrame),
                          watch ? QStringLiteral("watch") : QStringLiteral("time")});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    *childExitCode = child.exitCode();
    return CloseOutcome::fromLine(QString::fromLatin1(child.readAllStandardOutput()));
}

// main() of a program that runs its cases in children of itself: true when this process is such
// a child, with what it returns.
inline std::optional<int> closeCaseChild(int argc, char **argv)
{
    if (argc == 5 && qstrcmp(argv[1], "--close-case") == 0) {
        int one = 1;
        return runCloseCase(one, argv, std::atoi(argv[2]), std::atoll(argv[3]), qstrcmp(argv[4], "watch") == 0);
    }
    return std::nullopt;
}

} // namespace testing_support
