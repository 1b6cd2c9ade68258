// SPDX-License-Identifier: GPL-3.0-or-later
// Closing the window in the middle of a run ends the run at once: the frames that remain are
// neither drawn nor waited for, the click that started the run returns, and the application's
// event loop ends with exit code 0. Each case
// runs in a child process of this program (tests/closecase.h); how long the close takes is a
// figure of bench/measure_close.

#include "closecase.h"

#include <QCoreApplication>
#include <QTest>

using testing_support::closeCases;
using testing_support::CloseOutcome;

class TestClose : public QObject {
    Q_OBJECT

private slots:
    // Frame 0 is the pump of the start steps; the others lie in the first animation, on its last
    // frame, and in later ones.
    void closingDuringARunEndsItAndTheProgram_data()
    {
        QTest::addColumn<int>("caseIndex");
        QTest::addColumn<int>("closeFrame");
        const int frames[][5] = {{0, 1, 120, 190, 400}, {0, 1, 20, 41, 333}, {0, 1, 60, 95, 265}};
        for (int i = 0; i < 3; ++i)
            for (int frame : frames[i])
                QTest::addRow("%s, frame %d", testing_support::opName(closeCases[i].op), frame) << i << frame;
    }
    void closingDuringARunEndsItAndTheProgram()
    {
        QFETCH(int, caseIndex);
        QFETCH(int, closeFrame);
        int exitCode = -1;
        const std::optional<CloseOutcome> o =
            testing_support::closeInChild(QCoreApplication::applicationFilePath(), caseIndex, closeFrame, true, &exitCode);
        QVERIFY2(o, "the child printed what it saw");
        QCOMPARE(o->closedAt, closeFrame);
        QVERIFY2(o->runningAtClose, "the run was still going when the window closed");
        QVERIFY2(o->runEnded, "the click that started the run returned");
        QCOMPARE(o->drawnAfter, 0LL);
        QCOMPARE(o->pausedAfter, 0LL);
        QCOMPARE(o->exitCode, 0);
        QCOMPARE(exitCode, 0);
        qInfo("%lld frames asked for after the close", o->framesAfter);
    }
};

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (const std::optional<int> rc = testing_support::closeCaseChild(argc, argv))
        return *rc;
    QCoreApplication app(argc, argv);
    TestClose test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_close.moc"
