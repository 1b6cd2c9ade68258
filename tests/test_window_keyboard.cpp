// SPDX-License-Identifier: GPL-3.0-or-later
// The board by keyboard in the real window: the window takes the keys wherever the focus is (and
// nothing takes the focus, so the Tab order stays as it was); each key at the cursor's row does what
// the mouse press it stands for does; the cursor is drawn only while the keyboard is in use; the
// buttons' shortcuts click shown buttons only, Escape clicks "Stopp"; keys change the table under
// a running operation; and a screen reader hears every move, change, start and end through the
// window's accessible announcer, the focus staying put. Last, a whole Addition with no mouse.

#include "boardtext.h"
#include "testwindow.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

using animation::Button;
using countingboard::CursorPlace;
using countingboard::Half;
using testing_support::boardText;
using testing_support::parseBoard;
using testing_support::TestWindow;

namespace {

// What a screen reader was told: each announcement as the announcer's accessible interface
// reads it once it is said.
struct Heard {
    QStringList said;
};
Heard *heard = nullptr;

class KeyWindow : public TestWindow {
public:
    using Tfranvel::announcer;
    using shell::Shell::cursor;
    using shell::Shell::cursorShown;

protected:
    void announce(const std::string &text) override
    {
        TestWindow::announce(text);
        if (heard)
            heard->said << QAccessible::queryAccessibleInterface(announcer())->text(QAccessible::Name);
    }
};

// A key as the window system hands it to the window, which sends it on to the focus widget, or
// keeps it where there is none.
void key(KeyWindow &w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QTest::keyClick(w.windowHandle(), k, m);
}

// Shows the cursor and brings it to a row of a half, from wherever it stood.
void cursorTo(KeyWindow &w, CursorPlace place)
{
    key(w, Qt::Key_Down);
    for (int i = 0; i < 7; ++i)
        key(w, Qt::Key_Down);
    for (int r = 1; r < place.row; ++r)
        key(w, Qt::Key_Up);
    key(w, place.half == countingboard::leftHalf ? Qt::Key_Left : Qt::Key_Right);
}

QPoint slotPoint(const KeyWindow &w, CursorPlace place, int slot)
{
    const int W = w.paintBox()->Width(), H = w.paintBox()->Height();
    return {countingboard::slotX(place.half, place.row, slot, W),
            countingboard::rowY(place.row, countingboard::rowHeight(H))};
}

} // namespace

Q_DECLARE_METATYPE(countingboard::CursorPlace)

class TestWindowKeyboard : public QObject {
    Q_OBJECT

    std::unique_ptr<KeyWindow> w;
    Heard h;

private slots:
    void init()
    {
        w = std::make_unique<KeyWindow>();
        w->show();
        testing_support::settle();
        QVERIFY(w->windowHandle() && w->windowHandle()->isExposed());
        h = {};
        heard = &h;
    }
    void cleanup()
    {
        heard = nullptr;
        w.reset();
    }

    // Each key against the mouse press it stands for, through the window: the same table after.
    void aKeyIsThePressItStandsFor_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<CursorPlace>("place");
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("mouse");  // the mouse button of the press
        QTest::addColumn<int>("onLast"); // 1: on the row's last counter, 0: on its next free slot
        struct KeyRow {
            const char *name;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            Qt::MouseButton mouse;
            int onLast;
        };
        const KeyRow keys[] = {{"Enter", Qt::Key_Return, Qt::NoModifier, Qt::LeftButton, 0},
                               {"Insert", Qt::Key_Insert, Qt::NoModifier, Qt::LeftButton, 0},
                               {"Delete", Qt::Key_Delete, Qt::NoModifier, Qt::LeftButton, 1},
                               {"Backspace", Qt::Key_Backspace, Qt::NoModifier, Qt::LeftButton, 1},
                               {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier, Qt::RightButton, 1},
                               {"Menu", Qt::Key_Menu, Qt::NoModifier, Qt::RightButton, 1}};
        for (Half half : {countingboard::leftHalf, countingboard::rightHalf})
            for (int row : {1, 2, 3, 6, 7})
                for (int count : {0, 1, countingboard::rowCapacity(row)}) {
                    QStringList left{"0", "0", "0", "0", "0", "0", "0"}, right = left;
                    (half == countingboard::leftHalf ? left : right)[row - 1] = QString::number(count);
                    // Room for a carry or a move across in the left half's rows.
                    if (half == countingboard::rightHalf)
                        left[row - 1] = QString::number(countingboard::rowCapacity(row) - 1);
                    const QString board = left.join(QLatin1Char(',')) + QStringLiteral(" | ") + right.join(QLatin1Char(','));
                    for (const KeyRow &k : keys)
                        QTest::addRow("%s, row %d, %d counters, %s", half == countingboard::leftHalf ? "left" : "right",
                                      row, count, k.name)
                            << board << CursorPlace{half, row} << int(k.key) << int(k.modifiers) << int(k.mouse)
                            << k.onLast;
                }
    }
    void aKeyIsThePressItStandsFor()
    {
        QFETCH(QString, board);
        QFETCH(CursorPlace, place);
        QFETCH(int, qtKey);
        QFETCH(int, modifiers);
        QFETCH(int, mouse);
        QFETCH(int, onLast);
        const countingboard::Board start = parseBoard(board);
        w->setTable(start);
        cursorTo(*w, place);
        QCOMPARE(w->cursor(), place);
        key(*w, Qt::Key(qtKey), Qt::KeyboardModifiers(modifiers));
        const QString byKey = boardText(w->table());

        w->setTable(start);
        const int count = start[place.row][place.half];
        if (onLast && count == 0) {
            // No counter to press on: the key changes nothing.
            QCOMPARE(byKey, boardText(start));
            return;
        }
        QTest::mouseClick(w->paintBox(), Qt::MouseButton(mouse), {}, slotPoint(*w, place, onLast ? count : count + 1));
        QCOMPARE(byKey, boardText(w->table()));
        QVERIFY(!w->cursorShown());
    }

    // The picture is the table's own until a cursor key; then it has the outline around the
    // cursor's row, and the next press of the mouse takes it away again.
    void theCursorShowsWhileTheKeyboardIsInUse()
    {
        w->setTable(parseBoard(QStringLiteral("3,1,2,0,0,0,0 | 1,0,0,0,0,0,0")));
        QCOMPARE(testing_support::pictureDifference(w->screen(), w->freshRender()), QString());
        QVERIFY(!w->cursorShown());
        key(*w, Qt::Key_Up);
        QVERIFY(w->cursorShown());
        QCOMPARE(w->cursor(), (CursorPlace{countingboard::leftHalf, 1}));
        const platform::Rect box = countingboard::cursorBox(w->cursor(), w->paintBox()->Width(), w->paintBox()->Height());
        QVERIFY(!testing_support::pictureDifference(w->screen(), w->freshRender()).isEmpty());
        QCOMPARE(w->screen().pixel(box.left, box.top + box.height / 2), platform::clBlack);
        QCOMPARE(w->screen().pixel(box.left + countingboard::cursorRing(1.0), box.top + box.height / 2), platform::clWhite);
        // Painted on the window as it is on the picture.
        testing_support::settle();
        const QImage shown = w->paintBox()->grab().toImage();
        QCOMPARE(QColor(shown.pixel(box.left, box.top + box.height / 2)), QColor(Qt::black));
        QTest::mouseClick(w->paintBox(), Qt::LeftButton, {}, QPoint(600, 300));
        QVERIFY(!w->cursorShown());
        QCOMPARE(testing_support::pictureDifference(w->screen(), w->freshRender()), QString());
    }

    // The classic window has no Tab stops, and keeps none: no widget takes the focus, Tab moves
    // nothing, and the board's keys reach the window all the same.
    void theTabOrderStaysAsItWas()
    {
        QStringList takers;
        for (QWidget *c : w->findChildren<QWidget *>())
            if (c->focusPolicy() != Qt::NoFocus)
                takers << c->objectName();
        QCOMPARE(takers, QStringList());
        QWidget *focusBefore = QApplication::focusWidget();
        key(*w, Qt::Key_Tab);
        key(*w, Qt::Key_Tab);
        key(*w, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), focusBefore);
        QVERIFY(!w->cursorShown());
        key(*w, Qt::Key_Up);
        QVERIFY(w->cursorShown());
        QCOMPARE(QApplication::focusWidget(), focusBefore);
    }

    // What a screen reader hears, through the announcer in the window's accessible tree, the focus
    // where it was.
    void aScreenReaderHearsEveryMoveAndChange()
    {
        QAccessibleInterface *announcer = QAccessible::queryAccessibleInterface(w->announcer());
        QCOMPARE(announcer->role(), QAccessible::StatusBar);
        QCOMPARE(announcer->parent()->object(), w.get());
        QWidget *focusBefore = QApplication::focusWidget();
        w->setTable(parseBoard(QStringLiteral("0,0,4,0,0,0,0 | 0,0,2,0,0,0,0")));
        key(*w, Qt::Key_Up);
        key(*w, Qt::Key_Up);
        key(*w, Qt::Key_Up);
        key(*w, Qt::Key_Return);
        key(*w, Qt::Key_Return);
        key(*w, Qt::Key_F10, Qt::ShiftModifier);
        key(*w, Qt::Key_Right);
        key(*w, Qt::Key_Delete);
        QCOMPARE(h.said, (QStringList{
                              "Linke Hälfte, Einerlinie I: leer",
                              "Linke Hälfte, Fünferspatium V: leer",
                              "Linke Hälfte, Zehnerlinie X: 4 Rechenpfennige",
                              "Linke Hälfte, Zehnerlinie X: 5 Rechenpfennige; Summe 50.",
                              "Linke Hälfte, Zehnerlinie X: 5 Rechenpfennige, unverändert.",
                              "Linke Hälfte, Zehnerlinie X: leer, Fünfzigerspatium L: 1 Rechenpfennig; Summe 50.",
                              "Rechte Hälfte, Zehnerlinie X: 2 Rechenpfennige",
                              "Rechte Hälfte, Zehnerlinie X: 1 Rechenpfennig; Summe 10.",
                          }));
        QCOMPARE(announcer->text(QAccessible::Name), h.said.constLast());
        QCOMPARE(QApplication::focusWidget(), focusBefore);
    }

    // Alt+letter clicks its button while the button shows; Escape clicks "Stopp" while a run goes,
    // and the run's start and end are heard.
    void shortcutsClickShownButtonsAndEscapeStops()
    {
        w->seedRandom(7);
        key(*w, Qt::Key_B, Qt::AltModifier);
        QVERIFY(w->table() != countingboard::Board{});
        QCOMPARE(w->sum(countingboard::leftHalf),
                 QString::number(countingboard::halfValue(w->table(), countingboard::leftHalf)));
        key(*w, Qt::Key_N, Qt::AltModifier);
        QCOMPARE(boardText(w->table()), boardText(countingboard::Board{}));
        // The classic window has no Duplation: its letter does nothing.
        w->setTable(parseBoard(QStringLiteral("1,0,0,0,0,0,0")));
        key(*w, Qt::Key_D, Qt::AltModifier);
        QCOMPARE(boardText(w->table()), boardText(parseBoard(QStringLiteral("1,0,0,0,0,0,0"))));

        // A run: the units line's counter moves, then Escape; the tens line's stays in the right half.
        // Alt+N on the hidden "Neu" meanwhile clears nothing.
        w->setTable(parseBoard(QStringLiteral("0,0,0,0,0,0,0 | 1,0,1,0,0,0,0")));
        h.said.clear();
        w->beforeFrame = [&](TestWindow &, int, int) {
            if (w->frames == 3) {
                key(*w, Qt::Key_N, Qt::AltModifier);
                key(*w, Qt::Key_Escape);
            }
        };
        key(*w, Qt::Key_A, Qt::AltModifier);
        w->beforeFrame = nullptr;
        QCOMPARE(w->notIdle(), QString());
        QCOMPARE(boardText(w->table()), boardText(parseBoard(QStringLiteral("1,0,0,0,0,0,0 | 0,0,1,0,0,0,0"))));
        QCOMPARE(h.said, (QStringList{"Addition beginnt.", "Addition angehalten: links 1, rechts 10."}));
        // Escape with no run going does nothing.
        key(*w, Qt::Key_Escape);
        QCOMPARE(boardText(w->table()), boardText(parseBoard(QStringLiteral("1,0,0,0,0,0,0 | 0,0,1,0,0,0,0"))));
    }

    // During a run the board's keys change the table under the running operation, as presses do.
    void keysChangeTheTableDuringARun()
    {
        w->setTable(parseBoard(QStringLiteral("0,0,0,0,0,0,0 | 2,0,0,0,0,0,0")));
        w->beforeFrame = [&](TestWindow &, int, int) {
            if (w->frames == 3) {
                key(*w, Qt::Key_Up);
                for (int i = 0; i < 4; ++i)
                    key(*w, Qt::Key_Up);
                key(*w, Qt::Key_Return);
            }
        };
        key(*w, Qt::Key_A, Qt::AltModifier);
        w->beforeFrame = nullptr;
        QCOMPARE(boardText(w->table()), boardText(parseBoard(QStringLiteral("2,0,0,0,1,0,0"))));
        QCOMPARE(w->sum(countingboard::leftHalf), QStringLiteral("102"));
        QVERIFY(h.said.contains(QStringLiteral("Addition beendet: links 102, rechts 0.")));
        QVERIFY(std::any_of(h.said.cbegin(), h.said.cend(), [](const QString &s) {
            return s.startsWith(QStringLiteral("Linke Hälfte, Hunderterlinie C: 1 Rechenpfennig; Summe 10"));
        }));
    }

    // 23 and 19 laid, added and read, all from the keyboard.
    void aWholeAdditionFromTheKeyboardAlone()
    {
        const std::pair<Qt::Key, int> keys[] = {
            {Qt::Key_Up, 1},     // the cursor shows on the left half's units line
            {Qt::Key_Return, 3}, // I: 3
            {Qt::Key_Up, 2},     // X
            {Qt::Key_Return, 2}, // X: 2, the left half 23
            {Qt::Key_Right, 1},  // the right half's tens line
            {Qt::Key_Return, 1}, // X: 1
            {Qt::Key_Down, 1},   // V
            {Qt::Key_Insert, 1}, // V: 1
            {Qt::Key_Down, 1},   // I
            {Qt::Key_Return, 4}, // I: 4, the right half 19
        };
        for (const auto &[k, times] : keys)
            for (int i = 0; i < times; ++i)
                key(*w, k);
        QCOMPARE(boardText(w->table()), boardText(parseBoard(QStringLiteral("3,0,2,0,0,0,0 | 4,1,1,0,0,0,0"))));
        QCOMPARE(h.said.constLast(), QStringLiteral("Rechte Hälfte, Einerlinie I: 4 Rechenpfennige; Summe 19."));
        h.said.clear();
        key(*w, Qt::Key_A, Qt::AltModifier);
        QCOMPARE(w->notIdle(), QString());
        QCOMPARE(boardText(w->table()), boardText(parseBoard(QStringLiteral("2,0,4,0,0,0,0"))));
        QCOMPARE(w->sum(countingboard::leftHalf), QStringLiteral("42"));
        QCOMPARE(w->sum(countingboard::rightHalf), QStringLiteral("0"));
        QCOMPARE(h.said, (QStringList{"Addition beginnt.", "Addition beendet: links 42, rechts 0."}));
        QCOMPARE(QAccessible::queryAccessibleInterface(w->sumLabel(countingboard::leftHalf))->text(QAccessible::Name),
                 QStringLiteral("Linke Hälfte: 42"));
        // The cursor still stands where it was left, and reads the result.
        key(*w, Qt::Key_Left);
        QCOMPARE(h.said.constLast(), QStringLiteral("Linke Hälfte, Einerlinie I: 2 Rechenpfennige"));
    }
};

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestWindowKeyboard test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_window_keyboard.moc"
