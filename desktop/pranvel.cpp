// SPDX-License-Identifier: GPL-3.0-or-later
// Rechnung auf den Ranvel: reckoning with counters on the lines of a counting board.

#include "shell/options.h"
#include "uranvel.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>

static bool displayAvailable()
{
    const auto set = [](const char *name) {
        const char *v = std::getenv(name);
        return v && *v;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

int main(int argc, char *argv[])
{
    // The options first, so that a bad one is told also where no window could open.
    const shell::CommandLine line = shell::parseCommandLine(argc, argv);
    switch (line.action) {
    case shell::CommandLine::Action::Help:
        std::fputs(shell::commandLineHelp().c_str(), stdout);
        return 0;
    case shell::CommandLine::Action::Version: {
        const std::string_view version = shell::programVersion();
        std::printf("pranvel %.*s\n", static_cast<int>(version.size()), version.data());
        return 0;
    }
    case shell::CommandLine::Action::Fail:
        std::fprintf(stderr, "pranvel: %s\n", line.error.c_str());
        return 2;
    case shell::CommandLine::Action::Run:
        break;
    }
    if (!displayAvailable()) {
        std::fprintf(stderr, "pranvel: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
        return 1;
    }
    // Every argument is the lesson's and has been read: Qt is given none of them.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Rechnung auf den Ranvel"));
    // On Wayland the window names the menu entry it belongs to: the edition has its own.
    QGuiApplication::setDesktopFileName(line.options.rechenmeister ? QStringLiteral("org.ranvel.pranvel.rechenmeister")
                                                                   : QStringLiteral("org.ranvel.pranvel"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/icon.png")));

    Tfranvel franvel(line.options);
    franvel.showOnScreen(QGuiApplication::primaryScreen());
    return app.exec();
}
