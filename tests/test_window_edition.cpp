// SPDX-License-Identifier: GPL-3.0-or-later
// The reckoning master's edition in the real window: three more buttons left of the five, with the
// same size and gaps and the title left of them; each button described for screen readers and
// disabled, with its reason as tooltip and description, while the board does not allow its run;
// one run at a time, the running button reading "Stopp" and the seven others hidden; the row the
// Multiplikation works on marked on the board; and a Duplation of 1439 giving 2878.

#include "animation/species.h"
#include "boardtext.h"
#include "testwindow.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <algorithm>
#include <vector>

using animation::Button;
using countingboard::leftHalf;
using countingboard::rightHalf;
using testing_support::boardText;
using testing_support::parseBoard;
using testing_support::pictureDifference;
using testing_support::TestWindow;

Q_DECLARE_METATYPE(animation::Button)

namespace {

constexpr Button allEight[] = {Button::Duplation, Button::Mediation, Button::Multiplikation, Button::Neu,
                               Button::Beispiel,  Button::Addition,  Button::Subtraktion,    Button::Elevation};

QString accessibleDescription(QObject *o)
{
    return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Description);
}

// The edition's window, shown and painted for the first time.
std::unique_ptr<TestWindow> openEdition()
{
    shell::Options options;
    options.rechenmeister = true;
    auto w = std::make_unique<TestWindow>(options);
    w->show();
    testing_support::settle();
    return w;
}

// Where a button stands and what it shows and says, at one moment of a run.
struct ButtonState {
    bool shown = false;
    QString caption;
};

std::vector<ButtonState> header(const TestWindow &w)
{
    std::vector<ButtonState> states;
    for (Button b : allEight)
        states.push_back({!w.button(b)->isHidden(), w.button(b)->text()});
    return states;
}

} // namespace

class TestWindowEdition : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWindow> w;

private slots:
    void init()
    {
        w = openEdition();
        QVERIFY(w->windowHandle() && w->windowHandle()->isExposed());
    }
    void cleanup() { w.reset(); }

    void clientSizeStaysAsTheClassicWindows()
    {
        QCOMPARE(w->size(), QSize(1008, 729));
        QCOMPARE(w->paintBox()->size(), QSize(1008, 630));
    }

    // The eight buttons, left to right, 86 x 25 with gaps of 2, in a strip grown to the left.
    void buttonsStandInOrder_data()
    {
        QTest::addColumn<Button>("button");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("geometry");
        const char *names[] = {"Button6", "Button7", "Button8", "Button3", "Button5", "Button2", "Button4", "Button1"};
        for (int i = 0; i < 8; ++i) {
            const Button b = allEight[i];
            QTest::newRow(animation::restingCaption(b))
                << b << QString::fromLatin1(names[i]) << QString::fromUtf8(animation::restingCaption(b))
                << QRect(6 + 88 * i, 0, 86, 25);
        }
    }
    void buttonsStandInOrder()
    {
        QFETCH(Button, button);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, geometry);
        QPushButton *p = w->button(button);
        QVERIFY(p);
        QCOMPARE(p->objectName(), name);
        QCOMPARE(p->text(), caption);
        QCOMPARE(p->geometry(), geometry);
        QVERIFY(p->isVisible());
        QCOMPARE(p->focusPolicy(), Qt::NoFocus);
        QCOMPARE(p->parentWidget()->objectName(), QStringLiteral("Panel6"));
        QCOMPARE(p->parentWidget()->geometry(), QRect(288, 1, 719, 25));
    }

    // The title stands whole left of the button strip: none of its navy pixels lies under the strip.
    void titleStandsLeftOfTheButtons()
    {
        QWidget *panel1 = w->findChild<QWidget *>(QStringLiteral("Panel1"));
        QWidget *panel6 = w->findChild<QWidget *>(QStringLiteral("Panel6"));
        QImage image(panel1->size(), QImage::Format_RGB32);
        panel1->render(&image, {}, {}, QWidget::DrawWindowBackground);
        int leftmost = image.width(), rightmost = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                if (qBlue(c) > 100 && qRed(c) < 60 && qGreen(c) < 60) {
                    leftmost = std::min(leftmost, x);
                    rightmost = std::max(rightmost, x);
                }
            }
        QVERIFY2(rightmost >= 0, "no title drawn");
        QVERIFY2(leftmost > 0, qPrintable(QStringLiteral("title starts at %1").arg(leftmost)));
        QVERIFY2(rightmost < panel6->x(),
                 qPrintable(QStringLiteral("title ends at %1, the strip starts at %2").arg(rightmost).arg(panel6->x())));
    }

    void eachFurtherSpeciesIsDescribed_data()
    {
        QTest::addColumn<Button>("button");
        for (Button b : animation::speciesButtons)
            QTest::newRow(animation::restingCaption(b)) << b;
    }
    void eachFurtherSpeciesIsDescribed()
    {
        QFETCH(Button, button);
        const QString description = QString::fromUtf8(animation::speciesDescription(button));
        QVERIFY(!description.isEmpty());
        QCOMPARE(accessibleDescription(w->button(button)), description);
        QVERIFY(w->button(button)->isEnabled());
        QCOMPARE(w->button(button)->toolTip(), QString());
    }

    // A board that does not allow a run disables its button, which says why; a board that allows
    // it again enables it again. The board changes by setting the table, or by a press on it.
    void unavailableButtonSaysWhy_data()
    {
        QTest::addColumn<Button>("button");
        QTest::addColumn<QString>("blocking");
        QTest::addColumn<QString>("allowing");
        QTest::addColumn<QString>("reason");
        QTest::newRow("Duplation of 3000") << Button::Duplation << "0,0,0,0,0,0,3" << "4,1,4,1,4,1,2"
                                           << "Das Doppelte der linken Hälfte muss unter 6000 bleiben";
        QTest::newRow("Mediation with a right half") << Button::Mediation << "4,1,3,0,4,0,1 | 1,0,0,0,0,0,0"
                                                     << "4,1,3,0,4,0,1" << "Die rechte Hälfte muss leer sein";
        QTest::newRow("Multiplikation of 100 by 100") << Button::Multiplikation << "0,0,0,0,1,0,0 | 0,0,0,0,1,0,0"
                                                      << "0,0,0,0,1,0,0 | 0,0,0,0,0,0,0"
                                                      << "Das Produkt der beiden Hälften muss unter 6000 bleiben";
    }
    void unavailableButtonSaysWhy()
    {
        QFETCH(Button, button);
        QFETCH(QString, blocking);
        QFETCH(QString, allowing);
        QFETCH(QString, reason);
        QPushButton *p = w->button(button);
        w->setTable(parseBoard(blocking));
        QVERIFY(!p->isEnabled());
        QCOMPARE(p->toolTip(), reason);
        QCOMPARE(accessibleDescription(p), reason);
        // A click on it does nothing.
        const countingboard::Board before = w->table();
        QTest::mouseClick(p, Qt::LeftButton);
        QCOMPARE(w->table(), before);
        QCOMPARE(w->notIdle(), QString());

        w->setTable(parseBoard(allowing));
        QVERIFY(p->isEnabled());
        QCOMPARE(p->toolTip(), QString());
        QCOMPARE(accessibleDescription(p), QString::fromUtf8(animation::speciesDescription(button)));
    }

    // A counter pressed into the right half disables Mediation at once; taken away again, it
    // enables it.
    void pressOnTheBoardDisablesAndEnables()
    {
        w->setTable(parseBoard(QStringLiteral("2,0,0,0,0,0,0")));
        QPushButton *mediation = w->button(Button::Mediation);
        QVERIFY(mediation->isEnabled());
        const QPoint unitsLineRight(countingboard::slotX(rightHalf, 1, 1, 1008),
                                    countingboard::rowY(1, countingboard::rowHeight(630)));
        QTest::mouseClick(w->paintBox(), Qt::LeftButton, {}, unitsLineRight);
        QCOMPARE(boardText(w->table()), QStringLiteral("2,0,0,0,0,0,0 | 1,0,0,0,0,0,0"));
        QVERIFY(!mediation->isEnabled());
        QCOMPARE(mediation->toolTip(), QStringLiteral("Die rechte Hälfte muss leer sein"));
        QTest::mouseClick(w->paintBox(), Qt::LeftButton, {}, unitsLineRight);
        QVERIFY(mediation->isEnabled());
    }

    // One run at a time: while any of the eight runs, its button reads "Stopp" and the seven others
    // are hidden; the end steps bring all eight back with their captions.
    void runHidesTheSevenOthers_data()
    {
        QTest::addColumn<Button>("button");
        QTest::addColumn<QString>("board");
        QTest::newRow("Duplation") << Button::Duplation << "0,1,0,0,0,0,0";
        QTest::newRow("Mediation") << Button::Mediation << "0,0,1,0,0,0,0";
        QTest::newRow("Multiplikation") << Button::Multiplikation << "1,0,0,0,0,0,0 | 2,0,0,0,0,0,0";
        QTest::newRow("Elevation") << Button::Elevation << "0,2,0,0,0,0,0";
        QTest::newRow("Addition") << Button::Addition << "1,0,0,0,0,0,0 | 1,0,0,0,0,0,0";
        QTest::newRow("Subtraktion") << Button::Subtraktion << "2,0,0,0,0,0,0 | 1,0,0,0,0,0,0";
    }
    void runHidesTheSevenOthers()
    {
        QFETCH(Button, button);
        QFETCH(QString, board);
        w->setTable(parseBoard(board));
        std::vector<ButtonState> during;
        w->afterFrame = [&](TestWindow &t, int, int) {
            if (t.frames == 1)
                during = header(t);
        };
        QTest::mouseClick(w->button(button), Qt::LeftButton);
        QVERIFY(w->frames > 0);
        QCOMPARE(during.size(), std::size(allEight));
        for (std::size_t i = 0; i < std::size(allEight); ++i) {
            const bool running = allEight[i] == button;
            QCOMPARE(during[i].shown, running);
            if (running)
                QCOMPARE(during[i].caption, QStringLiteral("Stopp"));
        }
        for (std::size_t i = 0; i < std::size(allEight); ++i) {
            QPushButton *p = w->button(allEight[i]);
            QVERIFY2(!p->isHidden(), qPrintable(p->objectName()));
            QCOMPARE(p->text(), QString::fromUtf8(animation::restingCaption(allEight[i])));
        }
        QCOMPARE(w->notIdle(), QString());
    }

    // The worked example through the real window: 1439 doubled is 2878, in clean form, and the
    // screen shows the table.
    void duplationOf1439Gives2878()
    {
        w->setTable(parseBoard(QStringLiteral("4,1,3,0,4,0,1")));
        QCOMPARE(w->sum(leftHalf), QStringLiteral("1439"));
        QTest::mouseClick(w->button(Button::Duplation), Qt::LeftButton);
        QCOMPARE(w->sum(leftHalf), QStringLiteral("2878"));
        QCOMPARE(w->sum(rightHalf), QStringLiteral("0"));
        QCOMPARE(boardText(w->table()), QStringLiteral("3,1,2,1,3,1,2 | 0,0,0,0,0,0,0"));
        QCOMPARE(pictureDifference(w->screen(), w->freshRender()), QString());
        QCOMPARE(w->notIdle(), QString());
        QVERIFY(w->button(Button::Duplation)->isEnabled());
    }

    // "Stopp" on a Mediation ends it after the row under way: left and right together still hold
    // the value it started with, and every button comes back.
    void stopEndsMediationAfterItsRow()
    {
        w->setTable(parseBoard(QStringLiteral("4,1,3,0,4,0,1")));
        // The thousands line's counter is exchanged into two in the D space, one of which crosses;
        // the stop comes at the first frame after it has arrived, as the C line's first counter
        // crosses, and the C line is then finished: two of its four on each side.
        bool stopped = false;
        w->beforeFrame = [&](TestWindow &t, int, int) {
            if (!stopped && countingboard::halfValue(t.table(), rightHalf) > 0) {
                stopped = true;
                QTest::mouseClick(t.button(Button::Mediation), Qt::LeftButton);
            }
        };
        QTest::mouseClick(w->button(Button::Mediation), Qt::LeftButton);
        QVERIFY(stopped);
        const countingboard::Board b = w->table();
        QCOMPARE(boardText(b), QStringLiteral("4,1,3,0,2,1,0 | 0,0,0,0,2,1,0"));
        QCOMPARE(countingboard::halfValue(b, leftHalf) + countingboard::halfValue(b, rightHalf), 1439);
        QCOMPARE(w->notIdle(), QString());
        for (Button x : animation::speciesButtons)
            QVERIFY(!w->button(x)->isHidden());
    }

    // The line the Multiplikation works on has its letter on a highlighted field while the run is
    // on it, and only then: the screen at a frame shows the field on that letter, and after the
    // run the screen is the table drawn without it.
    void multiplicationMarksItsLine()
    {
        w->setTable(parseBoard(QStringLiteral("0,0,1,0,0,0,0 | 2,0,0,0,0,0,0")));
        const platform::Rect tensField = countingboard::rowMarkBox(3, 630);
        const platform::Rect unitsField = countingboard::rowMarkBox(1, 630);
        // Inside the field, clear of the letter: the left end of the field, half way down.
        const auto fieldPixel = [&](const platform::Rect &r) { return w->screen().pixel(r.left + 4, r.top + r.height / 2); };
        const platform::Rgb tensBefore = fieldPixel(tensField), unitsBefore = fieldPixel(unitsField);
        std::vector<platform::Rgb> tensSeen, unitsSeen;
        w->afterFrame = [&](TestWindow &, int, int) {
            tensSeen.push_back(fieldPixel(tensField));
            unitsSeen.push_back(fieldPixel(unitsField));
        };
        QTest::mouseClick(w->button(Button::Multiplikation), Qt::LeftButton);
        QCOMPARE(boardText(w->table()), QStringLiteral("0,0,2,0,0,0,0 | 2,0,0,0,0,0,0"));
        QVERIFY(!tensSeen.empty());
        // The X line's counter is taken up and the multiplier laid on it: at every frame the field
        // shows on X, in a colour of its own, and never on the units line, which holds nothing.
        QVERIFY(std::all_of(tensSeen.begin(), tensSeen.end(), [&](platform::Rgb c) { return c == tensSeen.front(); }));
        QVERIFY(tensSeen.front() != tensBefore);
        QVERIFY(std::all_of(unitsSeen.begin(), unitsSeen.end(), [&](platform::Rgb c) { return c == unitsBefore; }));
        QCOMPARE(pictureDifference(w->screen(), w->freshRender()), QString());
    }
};

QTEST_MAIN(TestWindowEdition)
#include "test_window_edition.moc"
