// SPDX-License-Identifier: GPL-3.0-or-later
// Whether repainting leaks: the resident memory of the process after 1,000 and after 10,000
// repaints of a changing full board in the real window shown off screen. Not a test: it prints
// figures.

#include "boardtext.h"
#include "testwindow.h"

#include <QApplication>

#include <cstdio>
#include <fstream>

namespace {

// Resident set size in KiB, from /proc/self/statm (its second field, in pages).
long residentKiB()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * 4;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing_support::TestWindow w;
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return 1;
    // Two full boards that differ in every row, so that each repaint redraws counters.
    const countingboard::Board boards[] = {testing_support::parseBoard(QStringLiteral("5,2,5,2,5,2,5 | 5,2,5,2,5,2,5")),
                                           testing_support::parseBoard(QStringLiteral("4,1,4,1,4,1,4 | 4,1,4,1,4,1,4"))};
    int done = 0;
    const auto repaint = [&](int times) {
        for (int i = 0; i < times; ++i, ++done) {
            w.setTable(boards[done % 2]);
            QCoreApplication::processEvents();
        }
    };
    repaint(1000);
    const long after1000 = residentKiB();
    repaint(9000);
    const long after10000 = residentKiB();
    std::printf("resident memory after 1,000 repaints: %ld KiB; after 10,000: %ld KiB; growth %ld KiB\n",
                after1000, after10000, after10000 - after1000);
    return 0;
}
