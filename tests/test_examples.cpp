// SPDX-License-Identifier: GPL-3.0-or-later
// Every exercise that "Beispiel" can lay out (left 0..1999, right 0..min(left, 999): 1,500,500
// pairs), run through Addition and through Subtraction: each ends with the exact sum or difference
// in the left half written with the fewest counters (at most 4 on a line, at most 1 in a space;
// Addition's thousands line at most 2, Subtraction's at most 1), the right half empty, and the
// buttons back. The sanitizer build, many times slower, runs a seeded share of the pairs instead,
// together with every left number and every right number once.

#include "animation/runhost.h"
#include "boardtext.h"
#include "editing/editing.h"
#include "operations.h"
#include "seed.h"

#include <QStringList>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <thread>
#include <utility>
#include <vector>

using namespace countingboard;
using testing_support::Op;

namespace {

// A run host that counts frames and keeps nothing else: no frame points, no tables, no waiting.
class CountingHost : public animation::RunHost {
public:
    long long frames = 0;

    int paintboxWidth() const override { return 1008; }
    int paintboxHeight() const override { return 630; }
    void beginAnimation() override {}
    void frame(int, int) override { ++frames; }
    void endAnimation() override {}
    void pump() override {}
    void repaintBoard() override {}
    void setButtonCaption(animation::Button b, const char *caption) override
    {
        captions[static_cast<std::size_t>(b)] = caption;
    }
    void setButtonVisible(animation::Button b, bool v) override { visible[static_cast<std::size_t>(b)] = v; }

    bool allIdle() const
    {
        static constexpr std::array<const char *, 5> idle{"Elevation", "Addition", "Neu", "Subtraktion", "Beispiel"};
        for (std::size_t i = 0; i < idle.size(); ++i)
            if (!visible[i] || std::strcmp(captions[i], idle[i]) != 0)
                return false;
        return elevIdle == 1 && calcIdle == 1 && !additionActive;
    }

private:
    std::array<const char *, 5> captions{"Elevation", "Addition", "Neu", "Subtraktion", "Beispiel"};
    std::array<bool, 5> visible{true, true, true, true, true};
};

// The result written with the fewest counters in the left half, nothing in the right half and
// nothing in rows 0 and 8, and the run's controls back at rest.
bool endsWith(const CountingHost &host, std::int32_t result, int maxThousands)
{
    const Board &b = host.board;
    if (halfValue(b, leftHalf) != result || !host.allIdle())
        return false;
    for (int h = 0; h < 2; ++h)
        if (b[0][h] != 0 || b[8][h] != 0)
            return false;
    for (int r = 1; r <= 7; ++r) {
        const int most = r == 7 ? maxThousands : isLineRow(r) ? 4 : 1;
        if (b[r][rightHalf] != 0 || b[r][leftHalf] < 0 || b[r][leftHalf] > most)
            return false;
    }
    return true;
}

// Every pair in the normal build; under the sanitizers a seeded tenth of them, and every left
// and every right number against a seeded partner.
std::vector<std::pair<int, int>> examplePairs()
{
    std::vector<std::pair<int, int>> pairs;
#if defined(__SANITIZE_ADDRESS__)
    std::mt19937_64 rng(testing_support::testSeed("RANVEL_EXAMPLES_SEED"));
    for (int left = 0; left <= 1999; ++left)
        for (int right = 0; right <= std::min(left, 999); ++right)
            if (rng() % 10 == 0)
                pairs.emplace_back(left, right);
    for (int left = 0; left <= 1999; ++left)
        pairs.emplace_back(left, static_cast<int>(rng() % static_cast<unsigned>(std::min(left, 999) + 1)));
    for (int right = 0; right <= 999; ++right)
        pairs.emplace_back(right + static_cast<int>(rng() % static_cast<unsigned>(2000 - right)), right);
#else
    pairs.reserve(1'500'500);
    for (int left = 0; left <= 1999; ++left)
        for (int right = 0; right <= std::min(left, 999); ++right)
            pairs.emplace_back(left, right);
#endif
    return pairs;
}

// The runs of one share of the pairs: frames drawn by each operation, and the first few pairs
// that ended wrong.
struct Share {
    std::array<long long, 2> frames{};
    int failures = 0;
    QStringList firstFailures;
};

void runShare(const std::vector<std::pair<int, int>> &pairs, std::size_t begin, std::size_t end, Share &out)
{
    CountingHost host;
    for (std::size_t i = begin; i < end; ++i) {
        const auto [left, right] = pairs[i];
        for (Op op : {Op::Addition, Op::Subtraction}) {
            host.board.clear();
            host.frames = 0;
            editing::layNumber(host.board, leftHalf, left);
            editing::layNumber(host.board, rightHalf, right);
            testing_support::click(op, host);
            const bool adding = op == Op::Addition;
            out.frames[adding ? 0 : 1] += host.frames;
            if (!endsWith(host, adding ? left + right : left - right, adding ? 2 : 1) && ++out.failures <= 5)
                out.firstFailures << QStringLiteral("%1 %2 %3 ends as %4")
                                         .arg(left)
                                         .arg(QLatin1Char(adding ? '+' : '-'))
                                         .arg(right)
                                         .arg(testing_support::boardText(host.board));
        }
    }
}

} // namespace

class TestExamples : public QObject {
    Q_OBJECT

private slots:
    // The runs keep nothing between one another, so the pairs are shared out among the
    // processor's cores.
    void everyExampleEndsWithItsSumAndItsDifference()
    {
        const std::vector<std::pair<int, int>> pairs = examplePairs();
        const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
        std::vector<Share> shares(threads);
        std::vector<std::thread> workers;
        for (std::size_t t = 0; t < threads; ++t)
            workers.emplace_back(runShare, std::cref(pairs), pairs.size() * t / threads,
                                 pairs.size() * (t + 1) / threads, std::ref(shares[t]));
        for (std::thread &w : workers)
            w.join();
        Share all;
        for (const Share &s : shares) {
            all.frames[0] += s.frames[0];
            all.frames[1] += s.frames[1];
            all.failures += s.failures;
            all.firstFailures << s.firstFailures;
        }
        qInfo("%zu examples, each added and subtracted, on %zu threads: %lld and %lld frames", pairs.size(), threads,
              all.frames[0], all.frames[1]);
        for (const QString &f : all.firstFailures)
            qWarning("%s", qPrintable(f));
        QCOMPARE(all.failures, 0);
    }
};

QTEST_GUILESS_MAIN(TestExamples)
#include "test_examples.moc"
