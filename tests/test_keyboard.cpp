// SPDX-License-Identifier: GPL-3.0-or-later
// The board by keyboard, without a window: which key does what (and that the lesson's keys stay
// the lesson's), that each key at the cursor's row does exactly what the mouse press it stands
// for does, where the cursor may go, what a screen reader hears, and the cursor's outline on the
// screen picture at several ratios, which is the table's own picture again once the cursor goes.

#include "boardtext.h"
#include "countingboard/boardview.h"
#include "editing/editing.h"
#include "shell/keyboard.h"
#include "shell/pictures.h"

#include <QTest>

#include <set>

using animation::Button;
using countingboard::Board;
using countingboard::CursorPlace;
using countingboard::Half;
using shell::BoardKeyAction;
using shell::KeyPress;
using shell::NamedKey;
using testing_support::boardText;
using testing_support::parseBoard;

// Feeds the shell's keyboard functions and the board view plain values and compares the answers,
// with no event loop or window between. Small helpers build key presses; the slots ending in _data
// turn them, boards and cursor places into table rows, which the test of the same name fetches,
// and for that the types must be known to Qt as metatypes. A press is followed from key to action,
// from action to a button and slot on a row, and from there to the board, where the mouse's route
// must end alike. The drawing tests take one view through several changes and compare it with a
// fresh view shown only the last state.
Q_DECLARE_METATYPE(shell::BoardKeyAction)
Q_DECLARE_METATYPE(shell::NamedKey)
Q_DECLARE_METATYPE(animation::Button)
Q_DECLARE_METATYPE(shell::KeyPress)
Q_DECLARE_METATYPE(countingboard::Board)
Q_DECLARE_METATYPE(countingboard::CursorPlace)

namespace {

// Text that is measured but never drawn: the cursor's pixels are the point here.
class NoText : public platform::Typesetter {
public:
    // Since nothing is drawn here, pixels can differ between two pictures only through the table,
    // the cursor or the moving counter.
    void drawText(platform::Image &, platform::Point, std::string_view, const platform::Font &, int) override {}
    // The length counts bytes, not letters: "Summe" is 50 wide, while "ä" in UTF-8 counts as two
    // and gives 20.
    int textAdvance(std::string_view text, const platform::Font &) override { return 10 * static_cast<int>(text.size()); }
    int textLineHeight(const platform::Font &) override { return 16; }
};

// The modifiers not offered as parameters keep their defaults; a row that needs one, such as
// Ctrl+Enter, sets it on the returned value.
KeyPress named(NamedKey key, bool shift = false, bool repeat = false)
{
    KeyPress p;
    p.named = key;
    p.shift = shift;
    p.repeat = repeat;
    return p;
}

// Alt sets two flags, its own and the one for any system modifier. The key code must therefore let
// Alt with a button's letter through although systemModifier is set, while the Meta+Up row, with
// systemModifier alone, must come to nothing.
KeyPress alt(char32_t letter, bool repeat = false)
{
    KeyPress p;
    p.key = letter;
    p.alt = true;
    p.systemModifier = true;
    p.repeat = repeat;
    return p;
}

// A typed character leaves the named key at its default, so these presses test the path by
// character and not the one by named key.
KeyPress character(char32_t c, bool control = false)
{
    KeyPress p;
    p.key = c;
    p.control = control;
    return p;
}

// The start size, at which fitBoard gives the surface's own size and ratio 1. Layout and surface
// coordinates are then the same, so slotX and rowY can go straight into hitTest without toLayout.
constexpr int W = 1008;
constexpr int H = 630;

} // namespace

// Qt Test runs the private slots as tests, once for each row where a slot with _data added to the
// name supplies rows. The class has no fields, so nothing carries over from one row or test to the
// next.
class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    void eachKeyMeansOneThing_data()
    {
        QTest::addColumn<KeyPress>("press");
        QTest::addColumn<BoardKeyAction>("action");
        QTest::addColumn<Button>("button");
        // The column needs a value in every row, but the test reads it only for Click. That it
        // equals the answer for Alt+E therefore proves nothing in the other rows.
        const Button none = Button::Elevation;
        QTest::newRow("Up") << named(NamedKey::Up) << BoardKeyAction::CursorUp << none;
        // Third argument true means the key is repeating. Moving and laying go on while the key is
        // held; the right press, Escape and the Alt shortcuts further down must act on the first
        // press only.
        QTest::newRow("Up held down") << named(NamedKey::Up, false, true) << BoardKeyAction::CursorUp << none;
        QTest::newRow("Down") << named(NamedKey::Down) << BoardKeyAction::CursorDown << none;
        QTest::newRow("Left") << named(NamedKey::Left) << BoardKeyAction::CursorLeft << none;
        QTest::newRow("Right") << named(NamedKey::Right) << BoardKeyAction::CursorRight << none;
        QTest::newRow("Enter") << named(NamedKey::Enter) << BoardKeyAction::Lay << none;
        QTest::newRow("Enter held down") << named(NamedKey::Enter, false, true) << BoardKeyAction::Lay << none;
        QTest::newRow("Insert") << named(NamedKey::Insert) << BoardKeyAction::Lay << none;
        QTest::newRow("Delete") << named(NamedKey::Delete) << BoardKeyAction::Take << none;
        QTest::newRow("Backspace") << named(NamedKey::Backspace) << BoardKeyAction::Take << none;
        QTest::newRow("Shift+F10") << named(NamedKey::F10, true) << BoardKeyAction::RightPress << none;
        QTest::newRow("F10 alone") << named(NamedKey::F10) << BoardKeyAction::None << none;
        // Shift is set here as in the row that gives RightPress, so the repeat alone must turn the
        // answer into None.
        QTest::newRow("Shift+F10 held down") << named(NamedKey::F10, true, true) << BoardKeyAction::None << none;
        QTest::newRow("context-menu key") << named(NamedKey::Menu) << BoardKeyAction::RightPress << none;
        QTest::newRow("Escape") << named(NamedKey::Escape) << BoardKeyAction::Stop << none;
        QTest::newRow("Escape held down") << named(NamedKey::Escape, false, true) << BoardKeyAction::None << none;
        QTest::newRow("Alt+E") << alt(U'E') << BoardKeyAction::Click << Button::Elevation;
        // A small letter on purpose: the shortcut must not depend on Shift or Caps Lock.
        QTest::newRow("Alt+a") << alt(U'a') << BoardKeyAction::Click << Button::Addition;
        QTest::newRow("Alt+N") << alt(U'N') << BoardKeyAction::Click << Button::Neu;
        QTest::newRow("Alt+U") << alt(U'U') << BoardKeyAction::Click << Button::Subtraktion;
        QTest::newRow("Alt+B") << alt(U'B') << BoardKeyAction::Click << Button::Beispiel;
        QTest::newRow("Alt+D") << alt(U'D') << BoardKeyAction::Click << Button::Duplation;
        QTest::newRow("Alt+M") << alt(U'M') << BoardKeyAction::Click << Button::Mediation;
        QTest::newRow("Alt+L") << alt(U'L') << BoardKeyAction::Click << Button::Multiplikation;
        QTest::newRow("Alt+A held down") << alt(U'A', true) << BoardKeyAction::None << none;
        // S and T belong to the lesson, where they toggle the sums and the steps, so even with Alt
        // they must not reach a button.
        QTest::newRow("Alt+S is no shortcut") << alt(U'S') << BoardKeyAction::None << none;
        QTest::newRow("Alt+T is no shortcut") << alt(U'T') << BoardKeyAction::None << none;
        QTest::newRow("E alone") << character(U'E') << BoardKeyAction::None << none;
        // Enter alone lays a counter; adding Control must take that meaning away, not be ignored.
        KeyPress ctrlEnter = named(NamedKey::Enter);
        ctrlEnter.control = true;
        QTest::newRow("Ctrl+Enter") << ctrlEnter << BoardKeyAction::None << none;
        // An arrow that would move the cursor, with only the system modifier added, so that the
        // modifier is what makes it None.
        KeyPress metaUp = named(NamedKey::Up);
        metaUp.systemModifier = true;
        QTest::newRow("Meta+Up belongs to the system") << metaUp << BoardKeyAction::None << none;
        // The lesson's keys are the lesson's.
        QTest::newRow("S") << character(U'S') << BoardKeyAction::None << none;
        QTest::newRow("T") << character(U'T') << BoardKeyAction::None << none;
        QTest::newRow("<") << character(U'<') << BoardKeyAction::None << none;
        QTest::newRow(">") << character(U'>') << BoardKeyAction::None << none;
        QTest::newRow("space") << character(U' ') << BoardKeyAction::None << none;
        // Control with a character must not fall through to a board action either.
        QTest::newRow("Ctrl+C") << character(U'C', true) << BoardKeyAction::None << none;
        QTest::newRow("Ctrl+S") << character(U'S', true) << BoardKeyAction::None << none;
    }
    // The button is compared only for Click, since it has no meaning with another action. The
    // check against the lesson's keys is made for rows with a board action; where the board
    // ignores the key, the lesson is free to use it.
    void eachKeyMeansOneThing()
    {
        QFETCH(KeyPress, press);
        QFETCH(BoardKeyAction, action);
        QFETCH(Button, button);
        const shell::BoardKeyCommand command = shell::boardKeyCommand(press);
        QCOMPARE(command.action, action);
        if (action == BoardKeyAction::Click)
            QCOMPARE(command.button, button);
        // No key means something both to the lesson and to the board.
        if (action != BoardKeyAction::None)
            QCOMPARE(shell::keyAction(press), shell::KeyAction::None);
    }

    // Every button of either edition has its own letter, and none is a lesson's.
    void everyButtonHasItsOwnShortcut()
    {
        // Sets, because insert reports false in its second field when the value is already there:
        // a letter or a button listed twice fails at once.
        std::set<char32_t> letters;
        std::set<Button> buttons;
        for (const shell::ButtonShortcut &s : shell::buttonShortcuts) {
            QVERIFY(letters.insert(s.letter).second);
            QVERIFY(buttons.insert(s.button).second);
            QVERIFY(s.letter != U'S' && s.letter != U'T');
            // Sends the letter of the table through the real key function, so the table and the
            // lookup cannot drift apart.
            QCOMPARE(shell::boardKeyCommand(alt(s.letter)).button, s.button);
        }
        // As duplicates have failed above, the size is also the number of entries in the table.
        // The eight match the eight Alt rows with Click in eachKeyMeansOneThing.
        QCOMPARE(buttons.size(), std::size_t{8});
    }

    // Each key at the cursor's row does what the mouse does at the point of the press it stands
    // for: the row's next free slot for Enter and Insert, its last counter for Delete, Backspace and
    // the right press. Over every row of both halves, with the row empty, holding one, one short of
    // full and full, on a board with room around the row and on one full everywhere else.
    void aKeyIsThePressItStandsFor_data()
    {
        QTest::addColumn<Board>("board");
        QTest::addColumn<CursorPlace>("cursor");
        QTest::addColumn<BoardKeyAction>("action");
        const std::pair<BoardKeyAction, const char *> actions[] = {
            {BoardKeyAction::Lay, "Enter"}, {BoardKeyAction::Take, "Delete"}, {BoardKeyAction::RightPress, "Shift+F10"}};
        for (bool crowded : {false, true})
            for (Half half : {countingboard::leftHalf, countingboard::rightHalf})
                for (int row = countingboard::firstRow; row <= countingboard::lastRow; ++row) {
                    // The capacity depends on the row. A line holding five gives the counts 0, 1,
                    // 4 and 5, a space holding two gives 0, 1, 1 and 2.
                    const int cap = countingboard::rowCapacity(row);
                    for (int count : {0, 1, cap - 1, cap}) {
                        // A new board for each count, so that no earlier case leaves counters on
                        // it.
                        Board board;
                        if (crowded)
                            for (int r = countingboard::firstRow; r <= countingboard::lastRow; ++r)
                                board[r] = {countingboard::rowCapacity(r), countingboard::rowCapacity(r)};
                        // Comes after the crowding, which it overrides for this row and half
                        // alone. In the crowded case the other half of the same row stays full.
                        board[row][half] = count;
                        // The tag is put together printf-style from all the loop variables, so a
                        // failing row names its board, place and key.
                        for (const auto &[action, key] : actions)
                            QTest::addRow("%s, %s, row %d, %d counters, %s", crowded ? "crowded" : "room",
                                          half == countingboard::leftHalf ? "left" : "right", row, count, key)
                                << board << CursorPlace{half, row} << action;
                    }
                }
    }
    void aKeyIsThePressItStandsFor()
    {
        QFETCH(Board, board);
        QFETCH(CursorPlace, cursor);
        QFETCH(BoardKeyAction, action);
        // Read before any press, as the expected numbers at the end are reckoned from the count at
        // the start.
        const int count = board[cursor.row][cursor.half];
        Board byKey = board;
        const std::optional<shell::RowPress> press = shell::rowPress(action, board, cursor);
        // The key's route: row, half and slot go directly to the rules, with no coordinates
        // involved.
        if (press)
            editing::pressRow(byKey, press->button, cursor.half, cursor.row, press->slot);
        if (!press) {
            // Only an empty row has no counter to press on; only Lay finds a free slot on it.
            QVERIFY(count == 0 && action != BoardKeyAction::Lay);
            QCOMPARE(boardText(byKey), boardText(board));
            return;
        }
        // The point of that slot on the start size's board, pressed with the mouse.
        const int x = countingboard::slotX(cursor.half, cursor.row, press->slot, W);
        const int y = countingboard::rowY(cursor.row, countingboard::rowHeight(H));
        // The centre of the slot must read back as the same row, half and slot. Otherwise the
        // mouse press below would be another press, and comparing the two boards would mean
        // nothing.
        const editing::Hit hit = editing::hitTest(x, y, W, H);
        QCOMPARE(hit.row, cursor.row);
        QCOMPARE(hit.half, cursor.half);
        QCOMPARE(hit.slot, press->slot);
        // The mouse starts from the same board and finds the row and slot from the point. Whole
        // boards are compared as text, so a counter changed in any other row or in the other half
        // shows too.
        Board byMouse = board;
        editing::press(byMouse, press->button, x, y, W, H);
        QCOMPARE(boardText(byKey), boardText(byMouse));
        // And what that press does, said without the rules' code.
        const int cap = countingboard::rowCapacity(cursor.row);
        // On a line of five, 4 counters become 5, and 5 stay 5: laying on a full row must change
        // nothing in it.
        if (action == BoardKeyAction::Lay)
            QCOMPARE(byKey[cursor.row][cursor.half], count < cap ? count + 1 : count);
        // An empty row has to have returned above; with a count of 0 this would ask for -1. The
        // right press has no such line and is held only to what the mouse does.
        if (action == BoardKeyAction::Take)
            QCOMPARE(byKey[cursor.row][cursor.half], count - 1);
    }

    // Rows count upwards from the units line, 1, to the thousands line, 7, so Up adds one. At an
    // edge the expected place is the starting place: the cursor stops there and does not wrap
    // round to the other side.
    void theCursorStaysOnTheBoard_data()
    {
        QTest::addColumn<CursorPlace>("from");
        QTest::addColumn<BoardKeyAction>("move");
        QTest::addColumn<CursorPlace>("to");
        const Half l = countingboard::leftHalf, r = countingboard::rightHalf;
        QTest::newRow("up") << CursorPlace{l, 1} << BoardKeyAction::CursorUp << CursorPlace{l, 2};
        QTest::newRow("up at the thousands line") << CursorPlace{r, 7} << BoardKeyAction::CursorUp << CursorPlace{r, 7};
        QTest::newRow("down") << CursorPlace{r, 4} << BoardKeyAction::CursorDown << CursorPlace{r, 3};
        QTest::newRow("down at the units line") << CursorPlace{l, 1} << BoardKeyAction::CursorDown << CursorPlace{l, 1};
        QTest::newRow("right") << CursorPlace{l, 3} << BoardKeyAction::CursorRight << CursorPlace{r, 3};
        QTest::newRow("right in the right half") << CursorPlace{r, 3} << BoardKeyAction::CursorRight << CursorPlace{r, 3};
        QTest::newRow("left") << CursorPlace{r, 6} << BoardKeyAction::CursorLeft << CursorPlace{l, 6};
    }
    void theCursorStaysOnTheBoard()
    {
        QFETCH(CursorPlace, from);
        QFETCH(BoardKeyAction, move);
        QFETCH(CursorPlace, to);
        QCOMPARE(shell::moveCursor(from, move), to);
    }

    // Boards are written from the units line upwards, the left half before the bar and the right
    // half after it; with no bar the right half is empty. Two texts are expected for each row: the
    // place under the cursor alone, and the change with its sums.
    void whatAScreenReaderHears_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<CursorPlace>("cursor");
        QTest::addColumn<bool>("sumsHidden");
        QTest::addColumn<QString>("onTheCursor");
        QTest::addColumn<QString>("change");
        const Half l = countingboard::leftHalf, r = countingboard::rightHalf;
        // The third number is row 3, the tens line, so 4 counters make the sum 4 x 10 = 40.
        QTest::newRow("a counter laid") << "0,0,3,0,0,0,0" << "0,0,4,0,0,0,0" << CursorPlace{l, 3} << false
                                        << "Linke Hälfte, Zehnerlinie X: 4 Rechenpfennige"
                                        << "Linke Hälfte, Zehnerlinie X: 4 Rechenpfennige; Summe 40.";
        // An empty row is spoken as "leer", not as a count of 0, but its half's sum is still told
        // as 0. The counter in the left half did not change and so is not mentioned.
        QTest::newRow("the last one taken") << "1,0,0,0,0,0,0 | 0,1,0,0,0,0,0" << "1,0,0,0,0,0,0" << CursorPlace{r, 2}
                                            << false << "Rechte Hälfte, Fünferspatium V: leer"
                                            << "Rechte Hälfte, Fünferspatium V: leer; Summe 0.";
        // Two rows change in one half: the cursor's row is named first, then the other, with one
        // sum after both. The sum stays 50, from 5 x 10 to 1 x 50.
        QTest::newRow("a carry") << "0,0,5,0,0,0,0" << "0,0,0,1,0,0,0" << CursorPlace{l, 3} << false
                                 << "Linke Hälfte, Zehnerlinie X: leer"
                                 << "Linke Hälfte, Zehnerlinie X: leer, Fünfzigerspatium L: 1 Rechenpfennig; Summe 50.";
        // Both halves change. The cursor's half comes first although it is the right one, and each
        // half closes with its own sum, 1 x 1000 and 3 x 1000.
        QTest::newRow("a move across") << "0,0,0,0,0,0,2 | 0,0,0,0,0,0,2" << "0,0,0,0,0,0,3 | 0,0,0,0,0,0,1"
                                       << CursorPlace{r, 7} << false << "Rechte Hälfte, Tausenderlinie M: 1 Rechenpfennig"
                                       << "Rechte Hälfte, Tausenderlinie M: 1 Rechenpfennig; Summe 1000. Linke Hälfte, "
                                          "Tausenderlinie M: 3 Rechenpfennige; Summe 3000.";
        // With equal boards there is still something to hear: the cursor's row and "unverändert",
        // without a sum.
        QTest::newRow("nothing changed") << "0,0,0,0,0,2,0" << "0,0,0,0,0,2,0" << CursorPlace{l, 6} << false
                                         << "Linke Hälfte, Fünfhunderterspatium D: 2 Rechenpfennige"
                                         << "Linke Hälfte, Fünfhunderterspatium D: 2 Rechenpfennige, unverändert.";
        // The sum would be 2 x 100 = 200. With the sums hidden the word "verdeckt" must stand in
        // its place, so that speech does not give away what the screen hides; the count of
        // counters is still told.
        QTest::newRow("sums hidden") << "0,0,0,0,1,0,0" << "0,0,0,0,2,0,0" << CursorPlace{l, 5} << true
                                     << "Linke Hälfte, Hunderterlinie C: 2 Rechenpfennige"
                                     << "Linke Hälfte, Hunderterlinie C: 2 Rechenpfennige; Summe verdeckt.";
        // One counter takes the singular, "Rechenpfennig".
        QTest::newRow("units line, one counter") << "0,0,0,0,0,0,0" << "1,0,0,0,0,0,0" << CursorPlace{l, 1} << false
                                                 << "Linke Hälfte, Einerlinie I: 1 Rechenpfennig"
                                                 << "Linke Hälfte, Einerlinie I: 1 Rechenpfennig; Summe 1.";
    }
    void whatAScreenReaderHears()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(CursorPlace, cursor);
        QFETCH(bool, sumsHidden);
        QFETCH(QString, onTheCursor);
        QFETCH(QString, change);
        // The words for the cursor's place need only the new board, while those for the change
        // need both. fromStdString reads the bytes as UTF-8, which the umlauts depend on.
        QCOMPARE(QString::fromStdString(shell::cursorWords(parseBoard(after), cursor)), onTheCursor);
        QCOMPARE(QString::fromStdString(shell::changeWords(parseBoard(before), parseBoard(after), cursor, sumsHidden)),
                 change);
    }

    // The outline around the cursor's row of its half: a dark ring on the box's edge and a light
    // ring inside it, each cursorRing device pixels wide; nothing else on the picture changes, and
    // once the cursor goes, or moves on, the picture is the table's own again.
    void theCursorIsAnOutlineOnTheScreenOnly_data()
    {
        // The cursor stands at the lowest and the highest row, on lines and a space, and in both
        // halves. Ratio 1.5 adds a case where layout pixels do not fall on whole device pixels.
        QTest::addColumn<double>("ratio");
        QTest::addColumn<CursorPlace>("cursor");
        QTest::newRow("ratio 1, left, units line") << 1.0 << CursorPlace{countingboard::leftHalf, 1};
        QTest::newRow("ratio 1, right, thousands line") << 1.0 << CursorPlace{countingboard::rightHalf, 7};
        QTest::newRow("ratio 1.5, left, tens line") << 1.5 << CursorPlace{countingboard::leftHalf, 3};
        QTest::newRow("ratio 2, right, space D") << 2.0 << CursorPlace{countingboard::rightHalf, 6};
    }
    void theCursorIsAnOutlineOnTheScreenOnly()
    {
        QFETCH(double, ratio);
        QFETCH(CursorPlace, cursor);
        NoText text;
        // Made once for this ratio and handed out by the lambdas below, whatever ratio they are
        // asked for. They hold it by reference, so it has to be declared before the views and
        // outlive them.
        const countingboard::Pictures pictures = shell::boardPictures(ratio, nullptr);
        countingboard::BoardView view([&pictures](double) { return pictures; }, text);
        // Under each of the four cursors there are counters, so the outline is tested over more
        // than bare wood, and there is also room for one more, which the press further down needs.
        const Board board = parseBoard("4,1,3,1,2,1,1 | 3,0,5,2,1,1,2");
        view.show(board, W, H, ratio, W, std::nullopt);
        // Kept as its own image for the comparison, because the same view is shown again with the
        // cursor.
        const platform::Image plain = view.screen();

        view.setCursor(cursor);
        const platform::Rect changed = view.show(board, W, H, ratio, W, std::nullopt);
        const platform::Image marked = view.screen();
        // The box comes in layout pixels, while the loop below walks device pixels.
        const platform::Rect box = platform::toDevice(countingboard::cursorBox(cursor, W, H), ratio);
        const int ring = countingboard::cursorRing(ratio);
        QVERIFY(ring >= 2);
        // The union equals the changed area only if the box lies wholly inside it. The area may be
        // larger, but a smaller one would leave part of the outline off a screen that repaints
        // just what is reported.
        QCOMPARE(changed.united(box), changed);
        int differing = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x) {
                const bool inBox = x >= box.left && x < box.right() && y >= box.top && y < box.bottom();
                // Distance to the nearest side of the box, 0 on its outermost pixels. With a ring
                // of 2, distances 0 and 1 are dark, 2 and 3 light, and from 4 inwards the picture
                // must be untouched. Outside the box the value can be negative, hence the separate
                // inBox test.
                const int edge = std::min({x - box.left, box.right() - 1 - x, y - box.top, box.bottom() - 1 - y});
                if (!inBox || edge >= 2 * ring) {
                    if (marked.pixel(x, y) != plain.pixel(x, y))
                        QFAIL(qPrintable(QStringLiteral("(%1, %2) changed outside the outline").arg(x).arg(y)));
                    continue;
                }
                const platform::Rgb want = edge < ring ? platform::clBlack : platform::clWhite;
                if (marked.pixel(x, y) != want)
                    QFAIL(qPrintable(QStringLiteral("(%1, %2) is %3, not %4")
                                         .arg(x).arg(y).arg(marked.pixel(x, y), 6, 16, QLatin1Char('0'))
                                         .arg(want, 6, 16, QLatin1Char('0'))));
                // Adds 1 where the outline's colour is not what the table had there already.
                differing += marked.pixel(x, y) != plain.pixel(x, y);
            }
        // The outline shows: most of its pixels differ from the wood and counters below.
        const int outline = 2 * (box.width + box.height) * 2 * ring;
        // The estimate is the box's perimeter times the thickness of both rings, with the corners
        // counted twice. A box of 100 x 20 with a ring of 2 gives 960 where the outline has 896
        // pixels, so more than 480 would have to differ.
        QVERIFY2(differing > outline / 2, qPrintable(QStringLiteral("%1 of about %2").arg(differing).arg(outline)));

        // A counter laid under the cursor: the picture is what a fresh view with the cursor shows.
        Board more = board;
        // The slot after the last counter is the next free one, so this left press lays a counter
        // there, for instance a fifth beside the 4 on the left units line.
        editing::pressRow(more, editing::MouseButton::Left, cursor.half, cursor.row, more[cursor.row][cursor.half] + 1);
        view.show(more, W, H, ratio, W, std::nullopt);
        // A new view has no earlier picture to build on. If the old view failed to repaint
        // something when the counter was laid, the two screens differ.
        countingboard::BoardView fresh([&pictures](double) { return pictures; }, text);
        fresh.setCursor(cursor);
        fresh.show(more, W, H, ratio, W, std::nullopt);
        QVERIFY(view.screen() == fresh.screen());

        // Moved on, the old place is the table's own again; gone, the whole picture is.
        const CursorPlace elsewhere{cursor.half, cursor.row == 1 ? 2 : cursor.row - 1};
        // The new place is the row below, or row 2 when the cursor is on row 1, as there is no row
        // 0. Setting the cursor comes before show, and the screen is compared only after it.
        view.setCursor(elsewhere);
        view.show(more, W, H, ratio, W, std::nullopt);
        countingboard::BoardView movedOn([&pictures](double) { return pictures; }, text);
        movedOn.setCursor(elsewhere);
        movedOn.show(more, W, H, ratio, W, std::nullopt);
        QVERIFY(view.screen() == movedOn.screen());
        // No value means no cursor. The view compared with never had one, so a single pixel left
        // over from either earlier place fails the test.
        view.setCursor(std::nullopt);
        view.show(more, W, H, ratio, W, std::nullopt);
        countingboard::BoardView none([&pictures](double) { return pictures; }, text);
        none.show(more, W, H, ratio, W, std::nullopt);
        QVERIFY(view.screen() == none.screen());
    }

    // A moving counter passes over the cursor and leaves it whole.
    void aMovingCounterPassesOverTheCursor()
    {
        NoText text;
        const countingboard::Pictures pictures = shell::boardPictures(1.0, nullptr);
        countingboard::BoardView view([&pictures](double) { return pictures; }, text);
        // Counters lie on the cursor's row, so counters, outline and moving counter all meet in
        // one place.
        const Board board = parseBoard("2,0,0,0,0,0,0 | 3,0,0,0,0,0,0");
        const CursorPlace cursor{countingboard::leftHalf, 1};
        view.setCursor(cursor);
        // The height of the cursor's own row, which makes the moving counter cross the outline and
        // not pass above it.
        const int y = countingboard::rowY(1, countingboard::rowHeight(H));
        // Goes left in steps and then back to the right. At each show the view has to restore what
        // the last position covered, outline included, before it draws the counter anew.
        for (int x : {300, 200, 110, 400})
            view.show(board, W, H, 1.0, W, platform::Point{x, y});
        // The last show has no moving counter, so its final position must be cleared as well
        // before the screens are compared.
        view.show(board, W, H, 1.0, W, std::nullopt);
        countingboard::BoardView fresh([&pictures](double) { return pictures; }, text);
        fresh.setCursor(cursor);
        fresh.show(board, W, H, 1.0, W, std::nullopt);
        QVERIFY(view.screen() == fresh.screen());
    }
};

// Runs the tests under a plain QCoreApplication, which is enough because the pictures are platform
// images and no widget is made. The moc file is included after it because the class with Q_OBJECT
// is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestKeyboard)
#include "test_keyboard.moc"
