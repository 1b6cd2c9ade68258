// Closing the window in the middle of a run ends the run at once: the frames that remain are
// neither drawn nor waited for, and the application's event loop returns within 0.2 seconds of
// the close with exit code 0.
//
// Each case runs in a child process of this same program, because the event loop of a
// QApplication is meant to run once, as the program's own: the child starts the run from inside
// app.exec() by clicking the operation's button, closes the window from a timer that fires
// inside the run at a chosen frame, and reports how long app.exec() took to return.

#include "boardtext.h"
#include "uranvel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <random>

using testing_support::parseBoard;

namespace {

// Boards with long runs, so that a close can come at any of the first few hundred frames.
struct Case {
    const char *op;
    QPushButton *Tfranvel::*button;
    const char *board;
};

const Case cases[] = {
    {"Elevation", &Tfranvel::Button1, "5,1,4,1,4,1,0"},
    {"Addition", &Tfranvel::Button2, "4,1,4,1,4,1,0 | 4,1,4,1,4,1,1"},
    {"Subtraction", &Tfranvel::Button4, "0,0,0,0,0,0,1 | 4,1,4,1,4,1,0"},
};

// The window, watched: frames asked for after the close are counted, and any that still
// reached the screen.
class WatchedWindow : public Tfranvel {
public:
    int frames = 0;
    int framesAfterClose = 0;
    int drawnAfterClose = 0;
    int copiesToScreen = 0;
    std::function<void(int frame)> onFrame;

    WatchedWindow()
    {
        // Every copy onto the drawing surface passes here; the surface keeps its size throughout.
        platform::TCanvas &screen = Paintbox1->Canvas();
        screen.onChange = [this, shown = screen.onChange] {
            ++copiesToScreen;
            shown();
        };
    }

    void frame(int x, int y) override
    {
        ++frames;
        if (closing()) {
            ++framesAfterClose;
            const int copiesBefore = copiesToScreen;
            Tfranvel::frame(x, y);
            if (copiesToScreen != copiesBefore)
                ++drawnAfterClose;
            return;
        }
        if (onFrame)
            onFrame(frames);
        Tfranvel::frame(x, y);
    }
};

// The child: runs one case and prints one line,
//   "closed <frame> <running> <ms> <frames after> <drawn after> <copies to the screen before>",
// then returns what app.exec() returned.
int runChild(int argc, char **argv, int caseIndex, int closeFrame)
{
    QApplication app(argc, argv);
    const Case &c = cases[caseIndex];
    WatchedWindow w;
    w.show();

    QElapsedTimer sinceClose;
    int closedAt = -1;
    int copiesAtClose = 0;
    bool runningAtClose = false;
    const auto closeNow = [&] {
        if (closedAt >= 0)
            return;
        closedAt = w.frames;
        copiesAtClose = w.copiesToScreen;
        runningAtClose = (w.*c.button)->text() == QLatin1String("Stopp") || w.elevIdle == 0 || w.calcIdle == 0;
        sinceClose.start();
        w.close();
    };
    // The close comes from a timer, so it is dispatched by the run's own message pump.
    w.onFrame = [&](int frame) {
        if (frame == closeFrame)
            QTimer::singleShot(0, &w, closeNow);
    };
    QTimer::singleShot(0, &w, [&] {
        w.board = parseBoard(QString::fromLatin1(c.board));
        w.Paintbox1Paint();
        if (closeFrame == 0) // in the pump of the start steps
            QTimer::singleShot(0, &w, closeNow);
        QTest::mouseClick(w.*c.button, Qt::LeftButton);
    });

    const int rc = app.exec();
    const qint64 ms = sinceClose.isValid() ? sinceClose.elapsed() : -1;
    std::printf("closed %d %d %lld %d %d %d\n", closedAt, runningAtClose ? 1 : 0, static_cast<long long>(ms),
                w.framesAfterClose, w.drawnAfterClose, copiesAtClose);
    std::fflush(stdout);
    return rc;
}

} // namespace

class TestClose : public QObject {
    Q_OBJECT

private slots:
    void closingDuringARunEndsItAndTheProgram_data()
    {
        QTest::addColumn<int>("caseIndex");
        QTest::addColumn<int>("closeFrame");
        // Several seeds per operation pick the frames; frame 0 is the pump of the start steps.
        for (int i = 0; i < 3; ++i) {
            QTest::addRow("%s, in the start pump", cases[i].op) << i << 0;
            for (unsigned seed = 1; seed <= 4; ++seed) {
                std::mt19937 rng(seed * 3 + static_cast<unsigned>(i));
                const int frame = std::uniform_int_distribution<int>(1, 400)(rng);
                QTest::addRow("%s, seed %u, frame %d", cases[i].op, seed, frame) << i << frame;
            }
        }
    }
    void closingDuringARunEndsItAndTheProgram()
    {
        QFETCH(int, caseIndex);
        QFETCH(int, closeFrame);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--close-case"), QString::number(caseIndex), QString::number(closeFrame)});
        QVERIFY(child.waitForFinished(60'000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        const QString out = QString::fromLatin1(child.readAllStandardOutput()).trimmed();
        const QStringList f = out.split(QLatin1Char(' '));
        QVERIFY2(f.size() == 7 && f[0] == QLatin1String("closed"), qPrintable(out));
        QCOMPARE(f[1].toInt(), closeFrame); // the close came at the chosen frame
        QVERIFY2(f[2] == QLatin1String("1"), "the run was still going when the window closed");
        const qint64 ms = f[3].toLongLong();
        QVERIFY2(ms >= 0 && ms < 200, qPrintable(QStringLiteral("app.exec() returned %1 ms after the close").arg(ms)));
        QVERIFY2(f[6].toInt() > 0, "copies to the screen are seen");
        QCOMPARE(f[5].toInt(), 0); // no frame reached the screen after the close
        QCOMPARE(child.exitCode(), 0);
        qInfo("%s ms after the close; %s frames asked for after it", qPrintable(f[3]), qPrintable(f[4]));
    }
};

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && qstrcmp(argv[1], "--close-case") == 0) {
        int one = 1;
        return runChild(one, argv, std::atoi(argv[2]), std::atoi(argv[3]));
    }
    QCoreApplication app(argc, argv);
    TestClose test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_close.moc"
