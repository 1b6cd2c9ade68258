// SPDX-License-Identifier: GPL-3.0-or-later
// How long the program takes to end when its window is closed in the middle of a run: the time
// from the close to the return of app.exec(), for each operation closed at several frames, each
// in a process of its own (tests/closecase.h). Not a test: it prints figures to read.

#include "closecase.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (const std::optional<int> rc = testing_support::closeCaseChild(argc, argv))
        return *rc;
    QCoreApplication app(argc, argv);
    const long long frames[] = {0, 1, 60, 120, 190, 265, 333, 400};
    for (int i = 0; i < 3; ++i) {
        std::vector<double> ms;
        long long framesAfter = 0;
        for (int repeat = 0; repeat < 3; ++repeat)
            for (long long frame : frames) {
                int exitCode = -1;
                const auto o = testing_support::closeInChild(QCoreApplication::applicationFilePath(), i, frame, false, &exitCode);
                if (!o || o->nsToExit < 0 || exitCode != 0) {
                    std::fprintf(stderr, "case %d, frame %lld: no figure\n", i, frame);
                    return 1;
                }
                ms.push_back(static_cast<double>(o->nsToExit) / 1e6);
                framesAfter = std::max(framesAfter, o->framesAfter);
            }
        std::sort(ms.begin(), ms.end());
        std::printf("%-12s close to exit over %zu closes: median %.2f ms, max %.2f ms (up to %lld frames skipped)\n",
                    testing_support::opName(testing_support::closeCases[i].op), ms.size(), ms[ms.size() / 2],
                    ms.back(), framesAfter);
    }
    return 0;
}
