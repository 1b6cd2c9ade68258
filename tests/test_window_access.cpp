// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds: the window's heading, the five buttons by their captions ("Stopp"
// while a run shows it) with a German description of what each does, the board by name with both
// halves read out row by row, and each sum with the half it belongs to. The board's description
// follows the table, and screen readers are told when it changes. The keyboard behaviour stays:
// no button takes the focus.

#include "boardtext.h"
#include "countingboard/description.h"
#include "testwindow.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

using animation::Button;
using testing_support::parseBoard;
using testing_support::TestWindow;

namespace {

// Qt caches the interface it returns and keeps ownership, so callers must not delete it. The query
// gives null for a null object or one without an interface, and name() and description()
// dereference the result unchecked, so pass them only live widgets.
QAccessibleInterface *accessible(QObject *o)
{
    return QAccessible::queryAccessibleInterface(o);
}

// Asks the accessibility interface, as a screen reader does, instead of reading the widget's
// accessibleName property. A name the interface derives by itself, such as a button's caption,
// therefore counts too.
QString name(QObject *o)
{
    return accessible(o)->text(QAccessible::Name);
}

QString description(QObject *o)
{
    return accessible(o)->text(QAccessible::Description);
}

} // namespace

class TestWindowAccess : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWindow> w;

private slots:
    // Qt Test calls this before each test function and again before each data row, so no table,
    // hook or frame count carries over from one case to the next.
    void init() { QVERIFY(testing_support::openWindow(w)); }
    void cleanup() { w.reset(); }

    void theBoardAndTheSumsAreReadOut_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("read");
        // A row without counters must be read as "leer", not as a count of 0, while the sum itself
        // is read as 0.
        QTest::newRow("empty") << "0,0,0,0,0,0,0 | 0,0,0,0,0,0,0" << "Linke Hälfte: 0" << "Rechte Hälfte: 0"
                               << "Linke Hälfte, Summe 0: Linie M (1000) leer; Spatium D (500) leer; Linie C (100) "
                                  "leer; Spatium L (50) leer; Linie X (10) leer; Spatium V (5) leer; Linie I (1) "
                                  "leer. Rechte Hälfte, Summe 0: Linie M (1000) leer; Spatium D (500) leer; Linie C "
                                  "(100) leer; Spatium L (50) leer; Linie X (10) leer; Spatium V (5) leer; Linie I (1) "
                                  "leer.";
        // The board text lists each half from the units upwards, but the description reads from M
        // down to I. Left: 1 + 5 + 10 + 1000 = 1016; right: 10 + 3 * 100 + 500 = 810. The three
        // counters on the C line also check the plural "Rechenpfennige" against the singular used
        // for one.
        QTest::newRow("1016 and 810")
            << "1,1,1,0,0,0,1 | 0,0,1,0,3,1,0" << "Linke Hälfte: 1016" << "Rechte Hälfte: 810"
            << "Linke Hälfte, Summe 1016: Linie M (1000) 1 Rechenpfennig; Spatium D (500) leer; Linie C (100) leer; "
               "Spatium L (50) leer; Linie X (10) 1 Rechenpfennig; Spatium V (5) 1 Rechenpfennig; Linie I (1) 1 "
               "Rechenpfennig. Rechte Hälfte, Summe 810: Linie M (1000) leer; Spatium D (500) 1 Rechenpfennig; "
               "Linie C (100) 3 Rechenpfennige; Spatium L (50) leer; Linie X (10) 1 Rechenpfennig; Spatium V (5) "
               "leer; Linie I (1) leer.";
    }
    void theBoardAndTheSumsAreReadOut()
    {
        QFETCH(QString, board);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(QString, read);
        w->setTable(parseBoard(board));
        QAccessibleInterface *box = accessible(w->paintBox());
        QCOMPARE(box->role(), QAccessible::Graphic);
        QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Rechenbrett"));
        QCOMPARE(box->text(QAccessible::Description), read);
        QCOMPARE(name(w->sumLabel(countingboard::leftHalf)), left);
        QCOMPARE(name(w->sumLabel(countingboard::rightHalf)), right);
    }

    // A press changes the table and the description follows, also during a run.
    void descriptionFollowsTheTable()
    {
        // The point lies on the units line of the left half, so the click lays one counter there.
        QTest::mouseClick(w->paintBox(), Qt::LeftButton, {}, QPoint(300, 531));
        QCOMPARE(description(w->paintBox()), QString::fromStdString(countingboard::describeBoard(w->table())));
        // The comparison above would also hold if the press had changed nothing, so this one pins
        // the actual words. The full stop belongs to the match: it rules out the plural and marks
        // the last row of a half.
        QVERIFY(description(w->paintBox()).contains(QStringLiteral("Linie I (1) 1 Rechenpfennig.")));
        QCOMPARE(name(w->sumLabel(countingboard::leftHalf)), QStringLiteral("Linke Hälfte: 1"));

        w->setTable(parseBoard(QStringLiteral("0,2,0,0,0,0,0")));
        QString duringClimb;
        // The click below returns only when the run has ended, so the description during the run
        // has to be caught from inside a frame. Frame 60 lies in the climb, when both V counters
        // have left the table and the X line has not yet received its one.
        w->afterFrame = [&](TestWindow &, int, int) {
            if (w->frames == 60)
                duringClimb = description(w->paintBox());
        };
        QTest::mouseClick(w->button(Button::Elevation), Qt::LeftButton);
        // The hook refers to a local variable, while the window lives on until cleanup(), so it is
        // taken off before the function returns.
        w->afterFrame = nullptr;
        // Had frame 60 never come, the text would still be empty and this check would fail as
        // well.
        QVERIFY2(duringClimb.contains(QStringLiteral("Spatium V (5) leer")), qPrintable(duringClimb));
        // Two fives have become one ten. The semicolon excludes the plural, as the full stop does
        // for the last row.
        QVERIFY(description(w->paintBox()).contains(QStringLiteral("Linie X (10) 1 Rechenpfennig;")));
    }

    void theHeadingAndTheButtons()
    {
        QAccessibleInterface *window = accessible(w.get());
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Rechung auf den Ranvel"));
        QWidget *header = w->findChild<QWidget *>(QStringLiteral("Panel1"));
        QCOMPARE(accessible(header)->role(), QAccessible::Heading);
        QCOMPARE(name(header), QStringLiteral("Rechnung auf den Ranvel"));
        const std::pair<Button, const char *> captions[] = {{Button::Neu, "Neu"},
                                                            {Button::Beispiel, "Beispiel"},
                                                            {Button::Addition, "Addition"},
                                                            {Button::Subtraktion, "Subtraktion"},
                                                            {Button::Elevation, "Elevation"}};
        QStringList descriptions;
        for (const auto &[b, caption] : captions) {
            QCOMPARE(accessible(w->button(b))->role(), QAccessible::Button);
            QCOMPARE(name(w->button(b)), QString::fromLatin1(caption));
            QVERIFY(!description(w->button(b)).isEmpty());
            descriptions << description(w->button(b));
            QCOMPARE(w->button(b)->focusPolicy(), Qt::NoFocus);
        }
        // Equal texts collapse into one, so five remain only if each button has a description of
        // its own; two buttons sharing a text would leave four.
        descriptions.removeDuplicates();
        QCOMPARE(descriptions.size(), 5);
    }

    // While a run shows "Stopp" its button is read as "Stopp", and says what a click on it does.
    void theRunningButtonReadsStopp()
    {
        w->setTable(parseBoard(QStringLiteral("0,2,0,0,0,0,0")));
        QString during;
        QString duringDescription;
        w->beforeFrame = [&](TestWindow &, int, int) {
            // Frame 5 is early in the run, well before its end, so name and description are both
            // taken while the button stands for stopping.
            if (w->frames == 5) {
                during = name(w->button(Button::Elevation));
                duringDescription = description(w->button(Button::Elevation));
            }
        };
        // Taken before the click, as the idle text that must be back once the run is over.
        const QString before = description(w->button(Button::Elevation));
        QTest::mouseClick(w->button(Button::Elevation), Qt::LeftButton);
        w->beforeFrame = nullptr;
        QCOMPARE(during, QStringLiteral("Stopp"));
        // Case is ignored so that the word may also open the sentence as "Hält".
        QVERIFY(duringDescription.contains(QStringLiteral("hält"), Qt::CaseInsensitive));
        QCOMPARE(name(w->button(Button::Elevation)), QStringLiteral("Elevation"));
        QCOMPARE(description(w->button(Button::Elevation)), before);
    }
};

int main(int argc, char **argv)
{
    // Must come before the QApplication, which picks its platform plugin while it is constructed.
    // It replaces any value from the environment, so the tests need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestWindowAccess test;
    // The result is 0 only when no test failed, and it becomes the exit code by which a test
    // runner judges the program.
    return QTest::qExec(&test, argc, argv);
}
#include "test_window_access.moc"
