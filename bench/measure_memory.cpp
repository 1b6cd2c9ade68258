// Whether repainting leaks: the resident memory of the process after 1,000 and after 10,000
// repaints of a full board in the real window shown off screen. Not a test: it prints figures.

#include "uranvel.h"

#include <QApplication>
#include <QTest>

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
    Tfranvel w;
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return 1;
    for (int r = 1; r <= 7; ++r)
        w.board[r][countingboard::leftHalf] = w.board[r][countingboard::rightHalf] = countingboard::rowCapacity(r);

    const auto repaint = [&w](int times) {
        for (int i = 0; i < times; ++i) {
            w.Paintbox1Paint();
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
