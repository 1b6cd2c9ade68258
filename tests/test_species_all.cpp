// SPDX-License-Identifier: GPL-3.0-or-later
// The further species over every board the rules name: every left half within the limits of the
// hand through Duplation (where twice its value fits) and through Mediation, and every pair of
// numbers laid by the digit rule, left up to 1999 and right up to 99, whose product fits, through
// Multiplikation, with a seeded sample of hand-laid pairs (RANVEL_TEST_SEED replays it). Each run
// ends with its result in the shortest form, every frame keeps each row within sight (with the
// moving counter counted in the row it is over), and the buttons come back.

#include "seed.h"
#include "speciescheck.h"

#include <QStringList>
#include <QTest>

#include <algorithm>
#include <thread>
#include <utility>
#include <vector>

using namespace countingboard;
using namespace testing_support;

namespace {

struct Share {
    long long frames = 0;
    int runs = 0;
    int failures = 0;
    QStringList firstFailures;
};

void runShare(Species species, const std::vector<Board> &boards, std::size_t begin, std::size_t end, Share &out)
{
    CheckingHost host;
    host.species = species;
    for (std::size_t i = begin; i < end; ++i) {
        host.reset(boards[i]);
        click(species, host);
        out.frames += host.frames;
        ++out.runs;
        QString why = host.firstError;
        if (why.isEmpty())
            why = resultError(species, boards[i], host.board);
        if (why.isEmpty() && !host.allIdle())
            why = QStringLiteral("%1: the buttons did not come back").arg(boardText(boards[i]));
        if (!why.isEmpty() && ++out.failures <= 5)
            out.firstFailures << why;
    }
}

// Runs every board through the species on the machine's cores and reports the first failures.
Share runAll(Species species, const std::vector<Board> &boards)
{
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    std::vector<Share> shares(threads);
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < threads; ++t)
        workers.emplace_back(runShare, species, std::cref(boards), boards.size() * t / threads,
                             boards.size() * (t + 1) / threads, std::ref(shares[t]));
    for (std::thread &w : workers)
        w.join();
    Share all;
    for (const Share &s : shares) {
        all.frames += s.frames;
        all.runs += s.runs;
        all.failures += s.failures;
        all.firstFailures << s.firstFailures;
    }
    for (const QString &f : all.firstFailures)
        qWarning("%s", qPrintable(f));
    return all;
}

} // namespace

class TestSpeciesAll : public QObject {
    Q_OBJECT

private slots:
    void everyHandLaidLeftHalfDoubles()
    {
        std::vector<Board> boards;
        int fitting = 0;
        for (const Board &b : handLaidHalves()) {
            fitting += 2 * valueOf(b, leftHalf) <= 5999 ? 1 : 0;
            if (!animation::speciesUnavailable(animation::Button::Duplation, b))
                boards.push_back(b);
        }
        // Duplation refuses exactly the halves whose double would pass 5999.
        QCOMPARE(static_cast<int>(boards.size()), fitting);
        const Share all = runAll(Species::Duplation, boards);
        qInfo("%d left halves doubled in %lld frames", all.runs, all.frames);
        QCOMPARE(all.failures, 0);
    }

    void everyHandLaidLeftHalfIsShared()
    {
        const Share all = runAll(Species::Mediation, handLaidHalves());
        qInfo("%d left halves shared in %lld frames", all.runs, all.frames);
        QCOMPARE(all.runs, 6 * 6 * 6 * 6 * 3 * 3 * 3);
        QCOMPARE(all.failures, 0);
    }

    void everyDigitPairWhoseProductFitsMultiplies()
    {
        std::vector<Board> boards;
        for (int a = 0; a <= 1999; ++a)
            for (int b = 0; b <= 99; ++b)
                if (a * b <= 5999)
                    boards.push_back(digitBoard(a, b));
        const Share all = runAll(Species::Multiplication, boards);
        qInfo("%d pairs multiplied in %lld frames", all.runs, all.frames);
        QCOMPARE(all.failures, 0);
    }

    // Halves laid by hand on both sides, full rows included, whose product fits: a seeded sample.
    void handLaidPairsMultiply()
    {
        std::mt19937_64 rng(testSeed("RANVEL_TEST_SEED", 31415u));
        std::vector<Board> boards;
        for (int i = 0; i < 20000; ++i)
            boards.push_back(randomBoard(rng, Species::Multiplication));
        const Share all = runAll(Species::Multiplication, boards);
        qInfo("%d hand-laid pairs multiplied in %lld frames", all.runs, all.frames);
        QCOMPARE(all.failures, 0);
    }
};

QTEST_GUILESS_MAIN(TestSpeciesAll)
#include "test_species_all.moc"
