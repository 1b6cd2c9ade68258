// An Elevation run through the real window: the click returns when the run has ended, the
// screen keeps the last frame with the carried counter on its target slot, the sums follow the
// table, and the buttons come back.

#include "boardtext.h"
#include "countingboard/rendering.h"
#include "uranvel.h"
#include "windowfixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

using testing_support::boardText;
using testing_support::parseBoard;

namespace {

// What the header and the sums show at one moment of a run.
struct Snapshot {
    bool taken = false;
    QString caption1;
    bool othersHidden = false;
    QString sum;
};

Snapshot snapshot(const Tfranvel &w)
{
    Snapshot s;
    s.taken = true;
    s.caption1 = w.Button1->text();
    s.othersHidden = !w.Button2->isVisible() && !w.Button3->isVisible() && !w.Button4->isVisible()
        && !w.Button5->isVisible();
    s.sum = w.Label1->text();
    return s;
}

} // namespace

class TestWindowAnimation : public QObject {
    Q_OBJECT

    std::unique_ptr<Tfranvel> w;

    void verifyButtonsRestored()
    {
        QStringList captions;
        for (QPushButton *b : {w->Button3, w->Button5, w->Button2, w->Button4, w->Button1}) {
            captions << b->text();
            QVERIFY(b->isVisible());
        }
        QCOMPARE(captions, (QStringList{"Neu", "Beispiel", "Addition", "Subtraktion", "Elevation"}));
        QCOMPARE(w->elevIdle, 1);
        QCOMPARE(w->calcIdle, 1);
    }

private slots:
    void init()
    {
        QVERIFY(testing_support::openWindow(w));
    }
    void cleanup() { w.reset(); }

    // Two counters in the V space become one on the X line. While the run animates, "Elevation"
    // reads "Stopp", the other buttons are hidden and the left sum leaves out the counters being
    // gathered. Afterwards the screen still holds the last frame: the moving counter on slot 1
    // of the X line, the V space empty, and that picture is the board of the final table.
    void elevationEndsWithTheLastFrameOnScreen()
    {
        w->board = parseBoard(QStringLiteral("0,2,0,0,0,0,0"));
        w->Paintbox1Paint();
        QCOMPARE(w->Label1->text(), QStringLiteral("10"));

        Snapshot during;
        QTimer::singleShot(150, w.get(), [&] { during = snapshot(*w); });
        QTest::mouseClick(w->Button1, Qt::LeftButton);

        QVERIFY(during.taken);
        QCOMPARE(during.caption1, QStringLiteral("Stopp"));
        QVERIFY(during.othersHidden);
        QVERIFY2(during.sum == QLatin1String("5") || during.sum == QLatin1String("0"), qPrintable(during.sum));

        QCOMPARE(boardText(w->board), QStringLiteral("0,0,1,0,0,0,0 | 0,0,0,0,0,0,0"));
        const QImage &screen = w->Paintbox1->screen();
        const QRgb counterColour = w->pictures.counter.pixel(30, 30);
        QCOMPARE(screen.pixel(110, 385), counterColour); // slot 1 of the X line

        // The V space shows wood again: the same pixels as a board without counters.
        platform::TBitmap empty(1008, 630);
        countingboard::paintBoard(empty.Canvas(), countingboard::Board{}, 1008, 630, w->Panel4->width(), w->pictures);
        for (int dy = -20; dy <= 20; dy += 10) {
            for (int dx = -20; dx <= 20; dx += 10)
                QCOMPARE(screen.pixel(140 + dx, 458 + dy), empty.image().pixel(140 + dx, 458 + dy));
        }
        QVERIFY(screen.pixel(140, 458) != counterColour);

        platform::TBitmap finalBoard(1008, 630);
        w->paintbox1Paintwmf(finalBoard.Canvas());
        QVERIFY(screen == finalBoard.image());

        QCOMPARE(w->Label1->text(), QStringLiteral("10"));
        QCOMPARE(w->Label2->text(), QStringLiteral("0"));
        verifyButtonsRestored();
    }

    // "Stopp" clicked in the middle of the first carry ends the run after its pass: row 1 is
    // carried into row 2, which fills up and stays full.
    void stopClickEndsTheRunAfterItsPass()
    {
        w->board = parseBoard(QStringLiteral("5,1,4,1,4,1,0"));
        w->Paintbox1Paint();

        Snapshot atStop;
        bool hiddenAfterStop = false;
        // The first carry takes 190 frames of at least 4 ms each.
        QTimer::singleShot(150, w.get(), [&] {
            atStop = snapshot(*w);
            QTest::mouseClick(w->Button1, Qt::LeftButton);
            hiddenAfterStop = !w->Button1->isVisible() && w->elevIdle == 1;
        });
        QTest::mouseClick(w->Button1, Qt::LeftButton);

        QVERIFY(atStop.taken);
        QCOMPARE(atStop.caption1, QStringLiteral("Stopp"));
        QVERIFY(hiddenAfterStop);
        QCOMPARE(boardText(w->board), QStringLiteral("0,2,4,1,4,1,0 | 0,0,0,0,0,0,0"));
        QCOMPARE(w->Label1->text(), QStringLiteral("1000"));
        verifyButtonsRestored();
    }
};

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestWindowAnimation test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_window_animation.moc"
