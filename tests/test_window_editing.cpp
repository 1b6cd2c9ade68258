// SPDX-License-Identifier: GPL-3.0-or-later
// Editing through the real window: presses on the drawing surface, a double click, "Neu" and
// "Beispiel", each followed by the table, the picture on screen and both sum labels.

#include "boardtext.h"
#include "queueddraws.h"
#include "testwindow.h"

#include <QApplication>
#include <QTest>

#include <vector>

using countingboard::leftHalf;
using countingboard::rightHalf;
using testing_support::boardText;
using testing_support::parseBoard;
using testing_support::TestWindow;

class TestWindowEditing : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWindow> w;

    // Lays a board out and shows it, as if the pupil had pressed it together.
    void showBoard(const QString &text) { w->setTable(parseBoard(text)); }
    platform::Rgb screenAt(QPoint p) const { return w->screen().pixel(p.x(), p.y()); }
    platform::Rgb counterCentre() const { return w->pictures().counter.pixel(30, 30); }
    platform::Rgb woodAt(QPoint p) const { return w->pictures().wood.pixel(p.x() % 125, p.y() % 125); }
    QWidget *board() const { return w->paintBox(); }
    QPushButton *button(animation::Button b) const { return w->button(b); }

private slots:
    void init()
    {
        QVERIFY(testing_support::openWindow(w));
        QCOMPARE(w->paintBox()->size(), QSize(1008, 630));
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
        const platform::Image shownBefore = w->screen();
        if (!goneAt.isNull())
            QCOMPARE(screenAt(goneAt), counterCentre());

        QTest::mousePress(board(), Qt::MouseButton(button), {}, at);
        QTest::mouseRelease(board(), Qt::MouseButton(button), {}, at);

        QCOMPARE(boardText(w->table()), after);
        QCOMPARE(w->sum(leftHalf), sum1);
        QCOMPARE(w->sum(rightHalf), sum2);
        QCOMPARE(screenAt(counterAt), counterCentre());
        if (!goneAt.isNull())
            QCOMPARE(screenAt(goneAt), woodAt(goneAt));
        // The picture changes exactly when the table does.
        QCOMPARE(w->screen() != shownBefore, after != before);
    }

    // The second press of a double click arrives as a double-click event; it is a press too.
    void doubleClickCountsAsTwoPresses()
    {
        const QPoint onTheXLine(300, 385);
        QTest::mouseClick(board(), Qt::LeftButton, {}, onTheXLine);
        QTest::mouseDClick(board(), Qt::LeftButton, {}, onTheXLine);
        QTest::mouseRelease(board(), Qt::LeftButton, {}, onTheXLine);
        QCOMPARE(boardText(w->table()), QStringLiteral("0,0,2,0,0,0,0 | 0,0,0,0,0,0,0"));
        QCOMPARE(w->sum(leftHalf), QStringLiteral("20"));
        QCOMPARE(screenAt({180, 385}), counterCentre());

        // A right double click on a full space carries it once and then finds it empty.
        showBoard(QStringLiteral("0,2,0,0,0,0,0 | 0,0,0,0,0,0,0"));
        QTest::mouseClick(board(), Qt::RightButton, {}, {140, 458});
        QTest::mouseDClick(board(), Qt::RightButton, {}, {140, 458});
        QTest::mouseRelease(board(), Qt::RightButton, {}, {140, 458});
        QCOMPARE(boardText(w->table()), QStringLiteral("0,0,1,0,0,0,0 | 0,0,0,0,0,0,0"));
        QCOMPARE(w->sum(leftHalf), QStringLiteral("10"));
    }

    // A press with a modifier key held is an ordinary press.
    void modifierKeysDoNotMatter()
    {
        QTest::mouseClick(board(), Qt::LeftButton, Qt::ShiftModifier, {700, 531});
        QTest::mouseClick(board(), Qt::LeftButton, Qt::ControlModifier, {700, 531});
        QCOMPARE(boardText(w->table()), QStringLiteral("0,0,0,0,0,0,0 | 2,0,0,0,0,0,0"));
        QCOMPARE(w->sum(rightHalf), QStringLiteral("2"));
    }

    // "Neu" empties every row, rows 0 and 8 too, which a laid-out table never fills.
    void neuEmptiesTheBoard()
    {
        countingboard::Board full = parseBoard(QStringLiteral("4,1,4,1,4,1,7 | 1,2,0,0,3,0,0"));
        full[0][rightHalf] = 2;
        full[8][leftHalf] = 3;
        w->setTable(full);
        QCOMPARE(w->sum(leftHalf), QStringLiteral("7999"));
        QCOMPARE(screenAt({140, 458}), counterCentre());
        QTest::mouseClick(button(animation::Button::Neu), Qt::LeftButton);
        QCOMPARE(w->table(), countingboard::Board{});
        QCOMPARE(w->sum(leftHalf), QStringLiteral("0"));
        QCOMPARE(w->sum(rightHalf), QStringLiteral("0"));
        QCOMPARE(screenAt({140, 458}), woodAt({140, 458}));
        QCOMPARE(screenAt({584, 458}), woodAt({584, 458}));
        QVERIFY(w->screen() == w->freshRender());
    }

    // With the draws fixed, "Beispiel" lays out the larger number left and the smaller right,
    // replacing whatever was on the board.
    void beispielLaysOutTheDrawnNumbers()
    {
        testing_support::QueuedDraws draws{{300, 999, 1234, 567}, {}};
        w->setRandomSource(draws.source());
        showBoard(QStringLiteral("0,0,0,0,0,2,9 | 0,2,0,0,0,0,0"));

        QTest::mouseClick(button(animation::Button::Beispiel), Qt::LeftButton);
        QCOMPARE(boardText(w->table()), QStringLiteral("4,1,4,1,4,1,0 | 0,0,0,0,3,0,0"));
        QCOMPARE(w->sum(leftHalf), QStringLiteral("999"));
        QCOMPARE(w->sum(rightHalf), QStringLiteral("300"));
        QCOMPARE(screenAt({140, 166}), counterCentre()); // left D
        QCOMPARE(screenAt({210, 166}), woodAt({210, 166})); // the second old D counter is gone
        QCOMPARE(screenAt({584, 458}), woodAt({584, 458})); // so are the old right V counters

        QTest::mouseClick(button(animation::Button::Beispiel), Qt::LeftButton);
        QCOMPARE(boardText(w->table()), QStringLiteral("4,0,3,0,2,0,1 | 2,1,1,1,0,1,0"));
        QCOMPARE(w->sum(leftHalf), QStringLiteral("1234"));
        QCOMPARE(w->sum(rightHalf), QStringLiteral("567"));
        QCOMPARE(screenAt({140, 166}), woodAt({140, 166}));
        QCOMPARE(screenAt({584, 166}), counterCentre()); // right D
        QCOMPARE(screenAt({584, 458}), counterCentre()); // right V
        QCOMPARE(draws.asked, (std::vector<std::int32_t>{2000, 1000, 2000, 1000}));
        w.reset(); // before the draws above go out of scope
    }

    // A seed given before the window is shown outlasts the showing: "Beispiel" lays out the same
    // exercises for the same seed, as they have always come out of it (left | right sums).
    void aSeedGivesTheSameExamples_data()
    {
        QTest::addColumn<uint>("seed");
        QTest::addColumn<QStringList>("examples");
        QTest::newRow("0") << 0u << QStringList{"1097 | 592", "1430 | 844", "1205 | 857"};
        QTest::newRow("1") << 1u << QStringList{"997 | 834", "1440 | 932", "128 | 0"};
        QTest::newRow("4294967295") << 4294967295u << QStringList{"195 | 111", "1824 | 562", "1578 | 526"};
    }
    void aSeedGivesTheSameExamples()
    {
        QFETCH(uint, seed);
        QFETCH(QStringList, examples);
        w = std::make_unique<TestWindow>();
        w->seedRandom(seed);
        w->show();
        testing_support::settle();
        QStringList laid;
        for (qsizetype i = 0; i < examples.size(); ++i) {
            QTest::mouseClick(button(animation::Button::Beispiel), Qt::LeftButton);
            laid << w->sum(leftHalf) + QStringLiteral(" | ") + w->sum(rightHalf);
        }
        QCOMPARE(laid, examples);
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
