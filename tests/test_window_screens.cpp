// SPDX-License-Identifier: GPL-3.0-or-later
// The window on the screens classrooms have. It opens all on the screen at any scale: centred
// where its client area fits, maximised where it does not. On a high-density screen the board is
// drawn at the device's resolution: its pictures are made for the ratio, and edges go from wood
// to ink within a pixel or two instead of being enlarged from the picture for ratio 1.
//
// Each start-up runs in a child process of this program, since a screen's size and density are
// fixed when the application starts.

#include "countingboard/boardview.h"
#include "artwork/pictures.h"
#include "qt/qtimage.h"
#include "qt/qttypesetter.h"
#include "shell/pictures.h"
#include "testwindow.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryFile>
#include <QTest>
#include <QtMath>

#include <cstdio>

using countingboard::Board;
using testing_support::TestWindow;

namespace {

// The child: one screen of the offscreen platform, the window shown as the program shows it.
// Prints "<maximised> <window inside the area> <buttons inside the window> <client device size>".
int runChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestWindow w;
    w.showOnScreen(QGuiApplication::primaryScreen());
    testing_support::settle();
    if (!w.windowHandle() || !w.windowHandle()->isExposed())
        return 3;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    bool buttonsInside = true;
    for (auto b : {animation::Button::Elevation, animation::Button::Addition, animation::Button::Neu,
                   animation::Button::Subtraktion, animation::Button::Beispiel}) {
        const QRect r(w.button(b)->mapTo(&w, QPoint(0, 0)), w.button(b)->size());
        buttonsInside = buttonsInside && w.rect().contains(r) && w.button(b)->isVisible();
    }
    const double ratio = w.devicePixelRatioF();
    std::printf("%d %d %d %dx%d\n", w.isMaximized() ? 1 : 0, area.contains(w.geometry()) ? 1 : 0,
                buttonsInside ? 1 : 0, qRound(w.width() * ratio), qRound(w.height() * ratio));
    return 0;
}

// A pixel's brightness, 0 (ink) to 255.
int brightness(platform::Rgb c)
{
    return (int(c >> 16 & 255) + int(c >> 8 & 255) + int(c & 255)) / 3;
}

// How many pixels along a row of the picture, from x0 on to the right, it takes to go from the
// wood's brightness to the ink's: the first pixel darker than wood - 30 to the first as dark as
// ink + 30.
int edgeWidth(const platform::Image &picture, int x0, int y, int wood, int ink)
{
    int from = -1;
    for (int x = x0; x < picture.width(); ++x) {
        const int b = brightness(picture.pixel(x, y));
        if (from < 0 && b < wood - 30)
            from = x;
        if (from >= 0 && b <= ink + 30)
            return x - from + 1;
    }
    return 1000;
}

} // namespace

class TestWindowScreens : public QObject {
    Q_OBJECT

private slots:
    // Screens as the offscreen platform takes them: logical size and device pixel ratio (a 2560 x
    // 1600 panel at 200 % is 1280 x 800 at ratio 2; a 1280 x 1024 screen at 192 dpi is 640 x 512).
    void theWindowOpensAllOnTheScreen_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("maximised");
        QTest::addColumn<QString>("client");
        QTest::newRow("1280 x 1024 at 96 dpi: centred") << 1280 << 1024 << 1.0 << 0 << "1008x729";
        QTest::newRow("2560 x 1600 at 200 %: centred, twice the pixels") << 1280 << 800 << 2.0 << 0 << "2016x1458";
        QTest::newRow("1920 x 1080 at 150 %: too low, maximised") << 1280 << 720 << 1.5 << 1 << "";
        QTest::newRow("1280 x 1024 at 192 dpi: maximised") << 640 << 512 << 2.0 << 1 << "";
        QTest::newRow("1366 x 768 at 125 %: maximised") << 1093 << 614 << 1.25 << 1 << "";
    }
    void theWindowOpensAllOnTheScreen()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(double, ratio);
        QFETCH(int, maximised);
        QFETCH(QString, client);
        QTemporaryFile config;
        QVERIFY(config.open());
        config.write(QStringLiteral(R"({"screens": [{"name": "classroom", "x": 0, "y": 0, "width": %1, "height": %2,
                                        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": %3}]})")
                         .arg(width)
                         .arg(height)
                         .arg(ratio)
                         .toUtf8());
        config.close();
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config.fileName());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--start-up")});
        QVERIFY(child.waitForFinished(60'000));
        QCOMPARE(child.exitCode(), 0);
        const QStringList f = QString::fromLatin1(child.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
        QCOMPARE(f.size(), 4);
        QCOMPARE(f[0].toInt(), maximised);
        QVERIFY2(f[1] == QLatin1String("1"), "the window lies within the screen's available area");
        QVERIFY2(f[2] == QLatin1String("1"), "all five buttons show within the window");
        if (!client.isEmpty())
            QCOMPARE(f[3], client);
    }

    // The pictures are drawn from their formulas at the ratio; at ratio 1 those are exactly the
    // stored ones.
    void picturesAreMadeForTheRatio()
    {
        QVERIFY(artwork::woodPicture(1.0) == platform::loadPicture(QStringLiteral(":/assets/wood.bmp")));
        QVERIFY(artwork::counterPicture(1.0) == platform::loadPicture(QStringLiteral(":/assets/counter.bmp")));
        for (double ratio : {1.25, 1.5, 2.0}) {
            const platform::Image wood = artwork::woodPicture(ratio);
            const platform::Image counter = artwork::counterPicture(ratio);
            QCOMPARE(wood.width(), qCeil(125 * ratio));
            QCOMPARE(counter.width(), qRound(60 * ratio));
            QCOMPARE(counter.pixel(0, 0), platform::clWhite); // white outside the disc
            QVERIFY(counter.pixel(counter.width() / 2, counter.height() / 2) != platform::clWhite);
        }
    }

    // At ratio 2 a counter's outline and a letter's stem are drawn at the device's resolution:
    // from wood to ink within 2 device pixels, where an enlarged picture would take 2 and the
    // counter's fine relief would come in blocks of 2 x 2.
    void edgesAreSharpAtRatio2()
    {
        countingboard::BoardView view([](double ratio) { return shell::boardPictures(ratio, nullptr); },
                                      platform::qtTypesetter());
        Board board;
        board[1][countingboard::leftHalf] = 1; // a counter centred on (110, 531)
        view.show(board, 1008, 630, 2.0, 1008, std::nullopt);
        const platform::Image &screen = view.screen();
        QCOMPARE(screen.width(), 2016);
        // The disc's outline at its widest row: the counter's box starts at x = 80, device 160.
        QVERIFY(edgeWidth(screen, 150, 1062, 93, 0) <= 2);
        // The stem of the letter I, centred on x = 25 on the same row.
        QVERIFY(edgeWidth(screen, 30, 1062, 93, 0) <= 2);
        // The counter's relief has detail finer than 2 x 2 blocks.
        int blocksWithDetail = 0;
        for (int y = 1002; y < 1120; y += 2)
            for (int x = 162; x < 278; x += 2)
                blocksWithDetail += screen.pixel(x, y) != screen.pixel(x + 1, y) || screen.pixel(x, y) != screen.pixel(x, y + 1);
        QVERIFY2(blocksWithDetail > 500, qPrintable(QString::number(blocksWithDetail)));
    }
};

int main(int argc, char **argv)
{
    if (argc == 2 && qstrcmp(argv[1], "--start-up") == 0) {
        int one = 1;
        return runChild(one, argv);
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestWindowScreens test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_window_screens.moc"
