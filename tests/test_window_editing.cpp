// Editing through the real window: presses on the drawing surface, a double click, "Neu" and
// "Beispiel", each followed by the table, the picture on screen and both sum labels.

#include "boardtext.h"
#include "uranvel.h"
#include "windowfixture.h"

#include <QApplication>
#include <QTest>

#include <deque>
#include <vector>

using testing_support::boardText;
using testing_support::parseBoard;

class TestWindowEditing : public QObject {
    Q_OBJECT

    std::unique_ptr<Tfranvel> w;

    // Lays a board out and shows it, as if the pupil had pressed it together.
    void showBoard(const QString &text)
    {
        w->board = parseBoard(text);
        w->Paintbox1Paint();
    }
    QRgb screenAt(QPoint p) const { return w->Paintbox1->screen().pixel(p); }
    QRgb counterCentre() const { return w->pictures.counter.pixel(30, 30); }
    QRgb woodAt(QPoint p) const { return w->pictures.wood.pixel(p.x() % 125, p.y() % 125); }

private slots:
    void init()
    {
        QVERIFY(testing_support::openWindow(w));
        QCOMPARE(w->Paintbox1->size(), QSize(1008, 630));
    }
    void cleanup() { w.reset(); }

    // counterAt: the centre of a slot that shows a counter afterwards; goneAt: the centre of a
    // slot in a space row whose counter the press took away, where the wood shows again.
    void pressEditsTableScreenAndSums_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("sum1");
        QTest::addColumn<QString>("sum2");
        QTest::addColumn<QPoint>("counterAt");
        QTest::addColumn<QPoint>("goneAt");
        QTest::newRow("left press lays a counter in the left V space")
            << "0,0,0,0,0,0,0 | 0,0,0,0,0,0,0" << int(Qt::LeftButton) << QPoint(300, 458)
            << "0,1,0,0,0,0,0 | 0,0,0,0,0,0,0" << "5" << "0" << QPoint(140, 458) << QPoint();
        QTest::newRow("middle press takes the right D space's last counter")
            << "0,0,0,0,0,0,0 | 0,0,0,0,0,2,0" << int(Qt::MiddleButton) << QPoint(584, 166)
            << "0,0,0,0,0,0,0 | 0,0,0,0,0,1,0" << "0" << "500" << QPoint(584, 166) << QPoint(654, 166);
        QTest::newRow("left press at the centre line counts for the right half")
            << "3,0,0,0,0,0,0 | 0,0,0,0,0,0,0" << int(Qt::LeftButton) << QPoint(504, 531)
            << "3,0,0,0,0,0,0 | 1,0,0,0,0,0,0" << "3" << "1" << QPoint(554, 531) << QPoint();
        QTest::newRow("right press moves a right L counter across")
            << "0,0,0,1,0,0,0 | 0,0,0,1,0,0,0" << int(Qt::RightButton) << QPoint(584, 312)
            << "0,0,0,2,0,0,0 | 0,0,0,0,0,0,0" << "100" << "0" << QPoint(210, 312) << QPoint(584, 312);
        QTest::newRow("right press carries the left V space into the X line")
            << "0,2,4,0,0,0,0 | 0,0,0,0,0,0,0" << int(Qt::RightButton) << QPoint(140, 458)
            << "0,0,5,0,0,0,0 | 0,0,0,0,0,0,0" << "50" << "0" << QPoint(390, 385) << QPoint(140, 458);
        QTest::newRow("right press on an I line of four changes nothing")
            << "4,0,0,0,0,0,0 | 0,0,0,0,0,0,0" << int(Qt::RightButton) << QPoint(110, 531)
            << "4,0,0,0,0,0,0 | 0,0,0,0,0,0,0" << "4" << "0" << QPoint(320, 531) << QPoint();
    }
    void pressEditsTableScreenAndSums()
    {
        QFETCH(QString, before);
        QFETCH(int, button);
        QFETCH(QPoint, at);
        QFETCH(QString, after);
        QFETCH(QString, sum1);
        QFETCH(QString, sum2);
        QFETCH(QPoint, counterAt);
        QFETCH(QPoint, goneAt);
        showBoard(before);
        const QImage shownBefore = w->Paintbox1->screen().copy();
        if (!goneAt.isNull())
            QCOMPARE(screenAt(goneAt), counterCentre());

        QTest::mousePress(w->Paintbox1, Qt::MouseButton(button), {}, at);
        QTest::mouseRelease(w->Paintbox1, Qt::MouseButton(button), {}, at);

        QCOMPARE(boardText(w->board), after);
        QCOMPARE(w->Label1->text(), sum1);
        QCOMPARE(w->Label2->text(), sum2);
        QCOMPARE(screenAt(counterAt), counterCentre());
        if (!goneAt.isNull())
            QCOMPARE(screenAt(goneAt), woodAt(goneAt));
        // The picture changes exactly when the table does.
        QCOMPARE(w->Paintbox1->screen() != shownBefore, after != before);
    }

    // The second press of a double click arrives as a double-click event; it is a press too.
    void doubleClickCountsAsTwoPresses()
    {
        const QPoint onTheXLine(300, 385);
        QTest::mouseClick(w->Paintbox1, Qt::LeftButton, {}, onTheXLine);
        QTest::mouseDClick(w->Paintbox1, Qt::LeftButton, {}, onTheXLine);
        QTest::mouseRelease(w->Paintbox1, Qt::LeftButton, {}, onTheXLine);
        QCOMPARE(boardText(w->board), QStringLiteral("0,0,2,0,0,0,0 | 0,0,0,0,0,0,0"));
        QCOMPARE(w->Label1->text(), QStringLiteral("20"));
        QCOMPARE(screenAt({180, 385}), counterCentre());

        // A right double click on a full space carries it once and then finds it empty.
        showBoard(QStringLiteral("0,2,0,0,0,0,0 | 0,0,0,0,0,0,0"));
        QTest::mouseClick(w->Paintbox1, Qt::RightButton, {}, {140, 458});
        QTest::mouseDClick(w->Paintbox1, Qt::RightButton, {}, {140, 458});
        QTest::mouseRelease(w->Paintbox1, Qt::RightButton, {}, {140, 458});
        QCOMPARE(boardText(w->board), QStringLiteral("0,0,1,0,0,0,0 | 0,0,0,0,0,0,0"));
        QCOMPARE(w->Label1->text(), QStringLiteral("10"));
    }

    // A press with a modifier key held is an ordinary press.
    void modifierKeysDoNotMatter()
    {
        QTest::mouseClick(w->Paintbox1, Qt::LeftButton, Qt::ShiftModifier, {700, 531});
        QTest::mouseClick(w->Paintbox1, Qt::LeftButton, Qt::ControlModifier, {700, 531});
        QCOMPARE(boardText(w->board), QStringLiteral("0,0,0,0,0,0,0 | 2,0,0,0,0,0,0"));
        QCOMPARE(w->Label2->text(), QStringLiteral("2"));
    }

    void neuEmptiesTheBoard()
    {
        showBoard(QStringLiteral("4,1,4,1,4,1,7 | 1,2,0,0,3,0,0"));
        w->board[0][countingboard::rightHalf] = 2;
        w->board[8][countingboard::leftHalf] = 3;
        QCOMPARE(w->Label1->text(), QStringLiteral("7999"));
        QTest::mouseClick(w->Button3, Qt::LeftButton);
        QCOMPARE(w->board, countingboard::Board{});
        QCOMPARE(w->Label1->text(), QStringLiteral("0"));
        QCOMPARE(w->Label2->text(), QStringLiteral("0"));
        QCOMPARE(screenAt({140, 458}), woodAt({140, 458}));
        QCOMPARE(screenAt({584, 458}), woodAt({584, 458}));
    }

    // With the draws fixed, "Beispiel" lays out the larger number left and the smaller right,
    // replacing whatever was on the board.
    void beispielLaysOutTheDrawnNumbers()
    {
        std::deque<std::int32_t> draws{300, 999, 1234, 567};
        std::vector<std::int32_t> asked;
        w->random = [&](std::int32_t n) {
            asked.push_back(n);
            const std::int32_t r = draws.front();
            draws.pop_front();
            return r;
        };
        showBoard(QStringLiteral("0,0,0,0,0,2,9 | 0,2,0,0,0,0,0"));

        QTest::mouseClick(w->Button5, Qt::LeftButton);
        QCOMPARE(boardText(w->board), QStringLiteral("4,1,4,1,4,1,0 | 0,0,0,0,3,0,0"));
        QCOMPARE(w->Label1->text(), QStringLiteral("999"));
        QCOMPARE(w->Label2->text(), QStringLiteral("300"));
        QCOMPARE(screenAt({140, 166}), counterCentre()); // left D
        QCOMPARE(screenAt({210, 166}), woodAt({210, 166})); // the second old D counter is gone
        QCOMPARE(screenAt({584, 458}), woodAt({584, 458})); // so are the old right V counters

        QTest::mouseClick(w->Button5, Qt::LeftButton);
        QCOMPARE(boardText(w->board), QStringLiteral("4,0,3,0,2,0,1 | 2,1,1,1,0,1,0"));
        QCOMPARE(w->Label1->text(), QStringLiteral("1234"));
        QCOMPARE(w->Label2->text(), QStringLiteral("567"));
        QCOMPARE(screenAt({140, 166}), woodAt({140, 166}));
        QCOMPARE(screenAt({584, 166}), counterCentre()); // right D
        QCOMPARE(screenAt({584, 458}), counterCentre()); // right V
        QCOMPARE(asked, (std::vector<std::int32_t>{2000, 1000, 2000, 1000}));
        w->random = nullptr; // the draws above go out of scope
    }
};

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestWindowEditing test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_window_editing.moc"
