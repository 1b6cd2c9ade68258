// SPDX-License-Identifier: GPL-3.0-or-later
// Touch screens and whiteboards, where there is no right button: a tap on the board is a left
// press, a touch held still for half a second a right press (the carry by hand, the move across),
// a touch that moves more than 10 pixels or a second finger makes no press, and one touch never
// makes two. Taps on the buttons click them. The board stays live under touch during a run, as
// under the mouse. The half second of a hold is the paint box's timer, which the tests run out at
// once instead of waiting for it.

#include "boardtext.h"
#include "testwindow.h"

#include <QApplication>
#include <QPointingDevice>
#include <QTest>

using testing_support::boardText;
using testing_support::parseBoard;
using testing_support::TestWindow;

namespace {

enum class Gesture { Tap, Hold, Stroke, ShortStroke, WanderAndTap, WanderAndHold, TwoFingers, TapTwiceQuickly };

} // namespace

Q_DECLARE_METATYPE(Gesture)

class TestWindowTouch : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWindow> w;
    QPointingDevice *screen = nullptr;

    // A touch that goes down at a point, moves by a distance and lifts there, held (the hold timer
    // runs out while it is down) or not.
    void moveAndLift(QPoint at, QPoint by, bool held)
    {
        QWidget *box = w->paintBox();
        QTest::touchEvent(box, screen).press(0, at, box);
        QTest::touchEvent(box, screen).move(0, at + by, box);
        // A touch that still may press waits for its hold; one that moved too far waits for nothing.
        QCOMPARE(w->paintBox()->holdTimerRunning(), by.x() * by.x() + by.y() * by.y() <= 100);
        if (held)
            w->paintBox()->runHoldTimerOut();
        QTest::touchEvent(box, screen).release(0, at + by, box);
    }

    // One gesture on the drawing surface at a point, played through Qt's touch events.
    void play(Gesture g, QPoint at)
    {
        QWidget *box = w->paintBox();
        switch (g) {
        case Gesture::Tap: {
            // Down and up with no turn of the event loop between them, however slow the machine.
            QTest::QTouchEventWidgetSequence tap = QTest::touchEvent(box, screen, false);
            tap.press(0, at, box).commit(false);
            tap.release(0, at, box).commit(false);
            break;
        }
        case Gesture::TapTwiceQuickly:
            play(Gesture::Tap, at);
            play(Gesture::Tap, at);
            break;
        case Gesture::Hold:
            QTest::touchEvent(box, screen).press(0, at, box);
            QVERIFY(w->paintBox()->holdTimerRunning());
            w->paintBox()->runHoldTimerOut();
            // Held on after the hold: the timer is done, and the lift adds nothing.
            QVERIFY(!w->paintBox()->holdTimerRunning());
            QTest::touchEvent(box, screen).stationary(0);
            QTest::touchEvent(box, screen).release(0, at, box);
            break;
        case Gesture::Stroke:
            moveAndLift(at, QPoint(40, 0), true);
            break;
        case Gesture::ShortStroke:
            moveAndLift(at, QPoint(0, 11), true);
            break;
        case Gesture::WanderAndTap:
            moveAndLift(at, QPoint(6, 8), false);
            break;
        case Gesture::WanderAndHold:
            moveAndLift(at, QPoint(-10, 0), true);
            break;
        case Gesture::TwoFingers:
            QTest::touchEvent(box, screen).press(0, at, box);
            QTest::touchEvent(box, screen).stationary(0).press(1, at + QPoint(100, 0), box);
            QVERIFY(!w->paintBox()->holdTimerRunning());
            QTest::touchEvent(box, screen).release(0, at, box).release(1, at + QPoint(100, 0), box);
            break;
        }
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase() { screen = QTest::createTouchDevice(); }
    void init() { QVERIFY(testing_support::openWindow(w)); }
    void cleanup() { w.reset(); }

    void gesturesOnTheBoard_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<Gesture>("gesture");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("after");
        QTest::newRow("a tap lays a counter")
            << "0,0,0,0,0,0,0 | 0,0,0,0,0,0,0" << Gesture::Tap << QPoint(300, 385) << "0,0,1,0,0,0,0 | 0,0,0,0,0,0,0";
        QTest::newRow("a tap on a counter takes the row's last one")
            << "0,0,3,0,0,0,0 | 0,0,0,0,0,0,0" << Gesture::Tap << QPoint(110, 385) << "0,0,2,0,0,0,0 | 0,0,0,0,0,0,0";
        QTest::newRow("two quick taps are two presses")
            << "0,0,0,0,0,0,0 | 0,0,0,0,0,0,0" << Gesture::TapTwiceQuickly << QPoint(300, 385)
            << "0,0,2,0,0,0,0 | 0,0,0,0,0,0,0";
        QTest::newRow("held still on a full space: the carry by hand")
            << "0,2,4,0,0,0,0 | 0,0,0,0,0,0,0" << Gesture::Hold << QPoint(140, 458) << "0,0,5,0,0,0,0 | 0,0,0,0,0,0,0";
        QTest::newRow("held still on a right counter: the move across")
            << "0,0,0,1,0,0,0 | 0,0,0,1,0,0,0" << Gesture::Hold << QPoint(584, 312) << "0,0,0,2,0,0,0 | 0,0,0,0,0,0,0";
        QTest::newRow("held still on a free place lays nothing")
            << "0,0,0,0,0,0,0 | 0,0,0,0,0,0,0" << Gesture::Hold << QPoint(300, 385) << "0,0,0,0,0,0,0 | 0,0,0,0,0,0,0";
        QTest::newRow("a stroke is no press")
            << "0,0,0,0,0,0,0 | 0,0,0,0,0,0,0" << Gesture::Stroke << QPoint(300, 385) << "0,0,0,0,0,0,0 | 0,0,0,0,0,0,0";
        QTest::newRow("a stroke of 11 pixels is no press")
            << "0,0,0,0,0,0,0 | 0,0,0,0,0,0,0" << Gesture::ShortStroke << QPoint(300, 385)
            << "0,0,0,0,0,0,0 | 0,0,0,0,0,0,0";
        QTest::newRow("a tap that wanders 10 pixels still lays a counter")
            << "0,0,0,0,0,0,0 | 0,0,0,0,0,0,0" << Gesture::WanderAndTap << QPoint(300, 385)
            << "0,0,1,0,0,0,0 | 0,0,0,0,0,0,0";
        QTest::newRow("a hold that wanders 10 pixels still carries")
            << "0,2,4,0,0,0,0 | 0,0,0,0,0,0,0" << Gesture::WanderAndHold << QPoint(140, 458)
            << "0,0,5,0,0,0,0 | 0,0,0,0,0,0,0";
        QTest::newRow("two fingers are no press")
            << "0,0,0,0,0,0,0 | 0,0,0,0,0,0,0" << Gesture::TwoFingers << QPoint(300, 385)
            << "0,0,0,0,0,0,0 | 0,0,0,0,0,0,0";
    }
    void gesturesOnTheBoard()
    {
        QFETCH(QString, before);
        QFETCH(Gesture, gesture);
        QFETCH(QPoint, at);
        QFETCH(QString, after);
        w->setTable(parseBoard(before));
        play(gesture, at);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(boardText(w->table()), after);
        QCOMPARE(w->screenImage(), platform::qtView(w->freshRender()));
    }

    void tapsClickTheButtons()
    {
        w->setTable(parseBoard(QStringLiteral("1,1,0,0,0,0,0 | 2,0,0,0,0,0,0")));
        QWidget *neu = w->button(animation::Button::Neu);
        QTest::touchEvent(w.get(), screen).press(0, neu->mapTo(w.get(), neu->rect().center()), w.get());
        QTest::touchEvent(w.get(), screen).release(0, neu->mapTo(w.get(), neu->rect().center()), w.get());
        QTRY_COMPARE(boardText(w->table()), QStringLiteral("0,0,0,0,0,0,0 | 0,0,0,0,0,0,0"));
    }

    // Inside a run a tap acts at once on the table under the running operation: a counter tapped
    // onto the X line during the carry of the V space lands beside the carried one.
    void tapsDuringARunChangeTheTable()
    {
        w->setTable(parseBoard(QStringLiteral("0,2,0,0,0,0,0")));
        w->beforeFrame = [this](TestWindow &, int, int) {
            if (w->frames == 10)
                play(Gesture::Tap, QPoint(300, 385));
        };
        QTest::mouseClick(w->button(animation::Button::Elevation), Qt::LeftButton);
        w->beforeFrame = nullptr;
        QCOMPARE(boardText(w->table()), QStringLiteral("0,0,2,0,0,0,0 | 0,0,0,0,0,0,0"));
        QCOMPARE(w->sum(countingboard::leftHalf), QStringLiteral("20"));
    }
};

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestWindowTouch test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_window_touch.moc"
