// SPDX-License-Identifier: GPL-3.0-or-later
// The runs through the real window: the click returns when the run has ended; while it runs, its
// button reads "Stopp" and the others are hidden; every frame on the screen is the table drawn
// from scratch with the moving counter on top, also when a press lands in a frame's pause or the
// window changes its size; and once the run has ended the screen shows the table.

#include "boardtext.h"
#include "operations.h"
#include "testwindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <set>
#include <utility>

using animation::Button;
using countingboard::leftHalf;
using countingboard::rightHalf;
using testing_support::boardText;
using testing_support::Op;
using testing_support::opButton;
using testing_support::parseBoard;
using testing_support::pictureDifference;
using testing_support::TestWindow;

namespace {

// What the header and the sums show at one moment of a run.
struct Snapshot {
    QString caption;      // of the running button
    bool othersHidden = false;
    QString sum;          // of the left half
};

Snapshot snapshot(const TestWindow &w, Op op)
{
    Snapshot s;
    s.caption = opButton(w, op)->text();
    s.othersHidden = true;
    for (Button b : {Button::Elevation, Button::Addition, Button::Neu, Button::Subtraktion, Button::Beispiel})
        if (b != testing_support::buttonOf(op))
            s.othersHidden = s.othersHidden && w.button(b)->isHidden();
    s.sum = w.sum(leftHalf);
    return s;
}

// A press and its release posted to a widget, so that the next pump, the pause of a frame
// under way, dispatches them.
void postPress(QWidget *widget, Qt::MouseButton button, QPoint at)
{
    const QPointF global = widget->mapToGlobal(QPointF(at));
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, QPointF(at), global, button,
                                                        button, Qt::NoModifier));
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(at), global, button,
                                                        Qt::NoButton, Qt::NoModifier));
}

} // namespace

class TestWindowAnimation : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWindow> w;

private slots:
    void init()
    {
        QVERIFY(testing_support::openWindow(w));
    }
    void cleanup() { w.reset(); }

    // Two counters in the V space become one on the X line. While the run animates, "Elevation"
    // reads "Stopp", the other buttons are hidden, and the left sum leaves out the counters being
    // gathered: one during the slide, both during the climb. Afterwards the screen shows the table:
    // the carried counter on slot 1 of the X line, wood in the V space.
    void elevationShowsItsProgressAndEndsOnTheTable()
    {
        w->setTable(parseBoard(QStringLiteral("0,2,0,0,0,0,0")));
        QCOMPARE(w->sum(leftHalf), QStringLiteral("10"));

        Snapshot inSlide, inClimb;
        // Frames 1 to 30 slide the second counter onto the first; 31 to 100 climb.
        w->afterFrame = [&](TestWindow &t, int, int) {
            if (t.frames == 10)
                inSlide = snapshot(t, Op::Elevation);
            else if (t.frames == 60)
                inClimb = snapshot(t, Op::Elevation);
        };
        QTest::mouseClick(w->button(Button::Elevation), Qt::LeftButton);

        QCOMPARE(w->frames, 100LL);
        QCOMPARE(inSlide.caption, QStringLiteral("Stopp"));
        QVERIFY(inSlide.othersHidden);
        QCOMPARE(inSlide.sum, QStringLiteral("5"));
        QCOMPARE(inClimb.caption, QStringLiteral("Stopp"));
        QVERIFY(inClimb.othersHidden);
        QCOMPARE(inClimb.sum, QStringLiteral("0"));

        QCOMPARE(boardText(w->table()), QStringLiteral("0,0,1,0,0,0,0 | 0,0,0,0,0,0,0"));
        const platform::Image &screen = w->screen();
        const platform::Rgb counter = w->pictures().counter.pixel(30, 30);
        QCOMPARE(screen.pixel(110, 385), counter); // slot 1 of the X line
        QCOMPARE(screen.pixel(140, 458), w->pictures().wood.pixel(140 % 125, 458 % 125)); // the V space
        QCOMPARE(pictureDifference(screen, w->freshRender()), QString());
        QCOMPARE(w->sum(leftHalf), QStringLiteral("10"));
        QCOMPARE(w->sum(rightHalf), QStringLiteral("0"));
        QCOMPARE(w->notIdle(), QString());
    }

    // "Stopp" clicked in the middle of the first carry ends the run after its pass: row 1 is
    // carried into row 2, which fills up and stays full.
    void stopClickEndsTheRunAfterItsPass()
    {
        w->setTable(parseBoard(QStringLiteral("5,1,4,1,4,1,0")));
        Snapshot atStop;
        bool hiddenAfterStop = false;
        w->beforeFrame = [&](TestWindow &t, int, int) {
            if (t.frames != 50)
                return;
            atStop = snapshot(t, Op::Elevation);
            QTest::mouseClick(t.button(Button::Elevation), Qt::LeftButton);
            hiddenAfterStop = t.button(Button::Elevation)->isHidden() && t.elevationFlag() == 1;
        };
        QTest::mouseClick(w->button(Button::Elevation), Qt::LeftButton);

        QCOMPARE(atStop.caption, QStringLiteral("Stopp"));
        QVERIFY(hiddenAfterStop);
        QCOMPARE(w->frames, 190LL); // the carry under way ends, and nothing after it
        QCOMPARE(boardText(w->table()), QStringLiteral("0,2,4,1,4,1,0 | 0,0,0,0,0,0,0"));
        QCOMPARE(w->sum(leftHalf), QStringLiteral("1000"));
        QCOMPARE(pictureDifference(w->screen(), w->freshRender()), QString());
        QCOMPARE(w->notIdle(), QString());
    }

    // An Addition that the thousands line ended by itself still shows "Stopp" while its end
    // steps carry; a click on it then neither stops anything nor starts a second Addition.
    void stopOnAnAdditionThatEndedByItselfDoesNothing()
    {
        // Row 1's crossing fills row 1, whose carry fills the 5 space; the thousands line already
        // holds six, so the run ends after row 1 and its end steps carry the 5 space.
        w->setTable(parseBoard(QStringLiteral("4,1,0,0,0,0,6 | 1,1,0,0,0,0,0")));
        QPushButton *addition = w->button(Button::Addition);
        QString during;
        w->onLoosePump = [&](TestWindow &t) {
            if (!during.isEmpty() || t.calculationFlag() != 1 || addition->isHidden()
                || addition->text() != QLatin1String("Stopp"))
                return;
            const long long framesBefore = t.frames;
            QTest::mouseClick(addition, Qt::LeftButton);
            during = QStringLiteral("%1 %2 %3 %4")
                         .arg(t.frames - framesBefore)
                         .arg(t.calculationFlag())
                         .arg(addition->text(), addition->isHidden() ? QStringLiteral("hidden") : QStringLiteral("showing"));
        };
        QTest::mouseClick(addition, Qt::LeftButton);
        // The click returned at once, and the button still read "Stopp" and showed.
        QCOMPARE(during, QStringLiteral("0 1 Stopp showing"));
        QCOMPARE(boardText(w->table()), QStringLiteral("0,0,1,0,0,0,6 | 0,1,0,0,0,0,0"));
        QCOMPARE(w->notIdle(), QString());
    }

    // Every frame on the screen, after its pause and its pump, is the table as it then stands,
    // drawn from scratch, with the moving counter at the frame's point on top: also when presses
    // posted at the frame's start land in its pause and change the table under the run, and when
    // the window is maximised or restored mid-run, after which the frames cover the whole new
    // surface while the moving counter still follows the rows of the run's start. After the run
    // the screen shows the table.
    void everyFrameIsTheTableWithTheMovingCounter_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<QString>("board");
        QTest::addColumn<int>("pressEvery");
        QTest::addColumn<int>("maximiseAt");
        QTest::addColumn<int>("restoreAt");
        // Presses come in the first 400 frames only: a pupil who keeps laying counters on the row
        // being added keeps the run going.
        QTest::newRow("Elevation") << Op::Elevation << "5,2,4,1,4,0,0" << 23 << 0 << 0;
        QTest::newRow("Elevation, maximised and restored") << Op::Elevation << "5,2,4,1,4,0,0" << 29 << 70 << 230;
        QTest::newRow("Addition") << Op::Addition << "0,1,0,1,0,0,0 | 2,1,1,0,0,0,0" << 19 << 0 << 0;
        QTest::newRow("Addition, maximised") << Op::Addition << "0,1,0,1,0,0,0 | 2,1,1,0,0,0,0" << 31 << 150 << 0;
        QTest::newRow("Subtraction") << Op::Subtraction << "0,0,0,0,1,0,0 | 1,1,0,0,0,0,0" << 17 << 0 << 0;
        QTest::newRow("Subtraction, maximised and restored") << Op::Subtraction << "0,0,0,0,1,0,0 | 1,1,0,0,0,0,0"
                                                             << 37 << 100 << 250;
    }
    void everyFrameIsTheTableWithTheMovingCounter()
    {
        QFETCH(Op, op);
        QFETCH(QString, board);
        QFETCH(int, pressEvery);
        QFETCH(int, maximiseAt);
        QFETCH(int, restoreAt);
        w->setTable(parseBoard(board));

        // Presses on both halves, on counters and beside them, with every button.
        const struct {
            Qt::MouseButton button;
            QPoint at;
        } presses[] = {{Qt::LeftButton, {400, 531}},  {Qt::LeftButton, {600, 458}},  {Qt::RightButton, {584, 531}},
                       {Qt::MiddleButton, {180, 239}}, {Qt::LeftButton, {300, 239}}, {Qt::RightButton, {140, 458}},
                       {Qt::LeftButton, {700, 385}},  {Qt::MiddleButton, {110, 166}}};
        int pressed = 0;
        long long tableChanges = 0;
        std::set<std::pair<int, int>> sizes;
        QString firstFault;
        countingboard::Board before;
        w->beforeFrame = [&](TestWindow &t, int, int) {
            before = t.table();
            if (t.frames % pressEvery == 0 && t.frames <= 400) {
                const auto &p = presses[static_cast<std::size_t>(pressed++) % std::size(presses)];
                postPress(t.paintBox(), p.button, p.at);
            }
            if (t.frames == maximiseAt)
                t.showMaximized();
            if (t.frames == restoreAt)
                t.showNormal();
        };
        w->afterFrame = [&](TestWindow &t, int x, int y) {
            tableChanges += t.table() != before;
            sizes.insert({t.paintBox()->width(), t.paintBox()->height()});
            const QString d = pictureDifference(t.screen(), t.freshFrame(x, y));
            if (!d.isEmpty() && firstFault.isEmpty())
                firstFault = QStringLiteral("frame %1 at (%2, %3) on %4: %5")
                                 .arg(t.frames).arg(x).arg(y).arg(boardText(t.table()), d);
        };
        QTest::mouseClick(opButton(*w, op), Qt::LeftButton);

        QCOMPARE(firstFault, QString());
        QVERIFY2(w->frames > 250, qPrintable(QString::number(w->frames)));
        QVERIFY(pressed > 0 && tableChanges > 0); // presses landed in pauses and changed the table
        QCOMPARE(sizes.size(), std::size_t(maximiseAt > 0 ? 2 : 1)); // the frames followed the new size
        w->showNormal();
        testing_support::settle();
        QCOMPARE(w->paintBox()->size(), QSize(1008, 630));
        QCOMPARE(pictureDifference(w->screen(), w->freshRender()), QString());
        QCOMPARE(w->notIdle(), QString());
    }

    // A press that lands in the pause of an animation's last frame changes the table while the
    // moving counter still stands on the screen. The screen must then show both, and after the
    // animation the table alone: here the Elevation of the V space ends with a counter on the
    // units line that the press laid, and it is still there when the window shows again.
    void pressInTheLastFramesPauseStaysOnTheScreen()
    {
        w->setTable(parseBoard(QStringLiteral("0,2,0,0,0,0,0")));
        w->beforeFrame = [](TestWindow &t, int, int) {
            if (t.frames == 100) // the last frame of the carry
                postPress(t.paintBox(), Qt::LeftButton, {300, 531});
        };
        QString duringLastFrame;
        w->afterFrame = [&](TestWindow &t, int x, int y) {
            if (t.frames == 100)
                duringLastFrame = boardText(t.table()) + QLatin1Char(' ')
                    + (pictureDifference(t.screen(), t.freshFrame(x, y)).isEmpty() ? QStringLiteral("shown")
                                                                                  : QStringLiteral("not shown"));
        };
        QTest::mouseClick(w->button(Button::Elevation), Qt::LeftButton);

        QCOMPARE(duringLastFrame, QStringLiteral("1,0,0,0,0,0,0 | 0,0,0,0,0,0,0 shown"));
        QCOMPARE(boardText(w->table()), QStringLiteral("1,0,1,0,0,0,0 | 0,0,0,0,0,0,0"));
        QCOMPARE(w->sum(leftHalf), QStringLiteral("11"));
        const platform::Rgb counter = w->pictures().counter.pixel(30, 30);
        QCOMPARE(w->screen().pixel(110, 531), counter);
        QCOMPARE(w->screen().pixel(110, 385), counter);
        QCOMPARE(pictureDifference(w->screen(), w->freshRender()), QString());
        QCOMPARE(w->screenImage(), platform::qtView(w->freshRender()));

        // Shown again, the window paints what the table holds.
        w->hide();
        w->show();
        testing_support::settle();
        QVERIFY(w->windowHandle()->isExposed());
        w->paintBox()->update();
        testing_support::settle();
        QCOMPARE(pictureDifference(w->screen(), w->freshRender()), QString());
        QCOMPARE(w->screen().pixel(110, 531), counter);
    }

    // The cancel lowers the left count after its last frame, whatever the mouse did there: a left
    // counter taken away by a press while the right one travels towards it leaves -1 on the left
    // units line, and the left sum reads "-1".
    void leftCounterTakenDuringACancelLeavesMinusOne()
    {
        w->setTable(parseBoard(QStringLiteral("1,0,0,0,0,0,0 | 1,0,0,0,0,0,0")));
        w->beforeFrame = [](TestWindow &t, int, int) {
            if (t.frames == 50)
                postPress(t.paintBox(), Qt::LeftButton, {110, 531});
        };
        QString atPress;
        w->afterFrame = [&](TestWindow &t, int, int) {
            if (t.frames == 50)
                atPress = boardText(t.table()) + QLatin1Char(' ') + t.sum(leftHalf) + QLatin1Char(' ') + t.sum(rightHalf);
        };
        QTest::mouseClick(w->button(Button::Subtraktion), Qt::LeftButton);
        QCOMPARE(atPress, QStringLiteral("0,0,0,0,0,0,0 | 0,0,0,0,0,0,0 0 0"));
        QCOMPARE(w->frames, 111LL);
        QCOMPARE(boardText(w->table()), QStringLiteral("-1,0,0,0,0,0,0 | 0,0,0,0,0,0,0"));
        QCOMPARE(w->sum(leftHalf), QStringLiteral("-1"));
        QCOMPARE(w->sum(rightHalf), QStringLiteral("0"));
        QCOMPARE(pictureDifference(w->screen(), w->freshRender()), QString());
        QCOMPARE(w->notIdle(), QString());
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
