// SPDX-License-Identifier: GPL-3.0-or-later
// Rechnung auf den Ranvel: reckoning with counters on the lines of a counting board.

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
    if (!displayAvailable()) {
        std::fprintf(stderr, "pranvel: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
        return 1;
    }
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Rechnung auf den Ranvel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.ranvel.pranvel"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/icon.png")));

    Tfranvel franvel;
    franvel.showOnScreen(QGuiApplication::primaryScreen());
    return app.exec();
}
