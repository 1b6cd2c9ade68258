// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The further species as the tests drive them: which click runs each, what each must leave on the
// board, the visible limit of a row that every frame must keep, and a lean host that checks every
// frame as it is drawn and keeps nothing else, for runs by the ten thousand.

#include "animation/runhost.h"
#include "animation/species.h"
#include "boardtext.h"
#include "countingboard/board.h"
#include "editing/editing.h"

#include <QMetaType>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace testing_support {

enum class Species { Duplation, Mediation, Multiplication };

inline constexpr Species allSpecies[] = {Species::Duplation, Species::Mediation, Species::Multiplication};

inline animation::Button buttonOf(Species s)
{
    switch (s) {
    case Species::Duplation: return animation::Button::Duplation;
    case Species::Mediation: return animation::Button::Mediation;
    case Species::Multiplication: return animation::Button::Multiplikation;
    }
    return animation::Button::Duplation;
}

// A click on the species' button as its handler takes it: a start click, or a stop click when
// the run is under way.
inline void click(Species s, animation::RunHost &host)
{
    switch (s) {
    case Species::Duplation: animation::clickDuplation(host); break;
    case Species::Mediation: animation::clickMediation(host); break;
    case Species::Multiplication: animation::clickMultiplication(host); break;
    }
}

inline std::int64_t valueOf(const countingboard::Board &b, countingboard::Half h)
{
    std::int64_t v = 0;
    for (int r = countingboard::firstRow; r <= countingboard::lastRow; ++r)
        v += std::int64_t{countingboard::rowValue[static_cast<std::size_t>(r)]} * b[r][h];
    return v;
}

// The value of rows `from` to 7 of one half.
inline std::int64_t valueFrom(const countingboard::Board &b, countingboard::Half h, int from)
{
    std::int64_t v = 0;
    for (int r = from; r <= countingboard::lastRow; ++r)
        v += std::int64_t{countingboard::rowValue[static_cast<std::size_t>(r)]} * b[r][h];
    return v;
}

// The shortest form of a half: at most 4 on a line and 1 in a space below the thousands line, no
// negative count; the thousands line holds what is left.
inline bool cleanForm(const countingboard::Board &b, countingboard::Half h)
{
    for (int r = countingboard::firstRow; r <= countingboard::lastRow; ++r) {
        const int most = r == countingboard::lastRow ? 1 << 30 : countingboard::isLineRow(r) ? 4 : 1;
        if (b[r][h] < 0 || b[r][h] > most)
            return false;
    }
    return true;
}

// How many counters fit in a row of a half at width W without crossing its edge: the centre line
// for the left half, the frame for the right one.
inline int visibleSlots(countingboard::Half h, int row, int W)
{
    using namespace countingboard;
    const int edge = h == leftHalf ? centreX(W) : W - frameLeft;
    int j = 0;
    while (slotX(h, row, j + 1, W) + counterSize / 2 <= edge)
        ++j;
    return j;
}

// Whether a frame keeps every row within sight: what the table holds in each row of each half,
// with the moving counter counted in the row and half it is over, never more than fits there;
// no negative count, and rows 0 and 8 empty. Returns an empty text or what went wrong.
inline QString sightError(const countingboard::Board &b, int x, int y, int W, int H)
{
    using namespace countingboard;
    const int movingRow = rowAt(y, rowHeight(H));
    const Half movingHalf = x < centreX(W) ? leftHalf : rightHalf;
    if (movingRow < firstRow || movingRow > lastRow)
        return QStringLiteral("moving counter at (%1, %2) is off the rows").arg(x).arg(y);
    for (Half h : {leftHalf, rightHalf}) {
        if (b[0][h] != 0 || b[8][h] != 0)
            return QStringLiteral("rows 0 or 8 hold counters");
        for (int r = firstRow; r <= lastRow; ++r) {
            const int held = b[r][h] + (r == movingRow && h == movingHalf ? 1 : 0);
            if (b[r][h] < 0 || held > visibleSlots(h, r, W))
                return QStringLiteral("row %1 of the %2 half holds %3 with the moving counter at (%4, %5): %6")
                    .arg(r)
                    .arg(h == leftHalf ? QStringLiteral("left") : QStringLiteral("right"))
                    .arg(held)
                    .arg(x)
                    .arg(y)
                    .arg(boardText(b));
        }
    }
    return {};
}

// What a finished run must leave, from the board it started on; empty when it did.
inline QString resultError(Species s, const countingboard::Board &start, const countingboard::Board &end)
{
    using namespace countingboard;
    const std::int64_t left = valueOf(start, leftHalf);
    const std::int64_t right = valueOf(start, rightHalf);
    QString why;
    switch (s) {
    case Species::Duplation:
        if (valueOf(end, leftHalf) != 2 * left || !cleanForm(end, leftHalf))
            why = QStringLiteral("left half not twice the value in its shortest form");
        for (int r = firstRow; r <= lastRow; ++r)
            if (end[r][rightHalf] != start[r][rightHalf])
                why = QStringLiteral("right half touched");
        break;
    case Species::Mediation:
        if (valueOf(end, rightHalf) != left / 2 || !cleanForm(end, rightHalf))
            why = QStringLiteral("right half not half the value in its shortest form");
        for (int r = firstRow; r <= lastRow; ++r)
            if (end[r][leftHalf] != end[r][rightHalf] + (r == firstRow ? static_cast<int>(left % 2) : 0))
                why = QStringLiteral("the halves are not alike");
        break;
    case Species::Multiplication:
        if (valueOf(end, leftHalf) != left * right || !cleanForm(end, leftHalf))
            why = QStringLiteral("left half not the product in its shortest form");
        for (int r = firstRow; r <= lastRow; ++r)
            if (end[r][rightHalf] != start[r][rightHalf])
                why = QStringLiteral("right half touched");
        break;
    }
    if (why.isEmpty())
        return why;
    return QStringLiteral("%1 -> %2: %3").arg(boardText(start), boardText(end), why);
}

// What a run stopped after the row it marked last must leave, from the board it started on (no
// edits by the mouse); empty when it did. Duplation: the left value grown by exactly the start
// value of the rows doubled so far. Mediation: both halves together worth the start value.
// Multiplication: the rows from the marked line up worth the multiplier times their start value,
// the rows below as they were.
inline QString stopError(Species s, const countingboard::Board &start, const countingboard::Board &end, int lastMarked)
{
    using namespace countingboard;
    bool ok = true;
    switch (s) {
    case Species::Duplation:
        ok = valueOf(end, leftHalf) == valueOf(start, leftHalf) + valueFrom(start, leftHalf, lastMarked);
        for (int r = firstRow; r <= lastRow; ++r)
            ok = ok && end[r][rightHalf] == start[r][rightHalf];
        break;
    case Species::Mediation:
        ok = valueOf(end, leftHalf) + valueOf(end, rightHalf) == valueOf(start, leftHalf);
        break;
    case Species::Multiplication:
        ok = valueFrom(end, leftHalf, lastMarked) == valueOf(start, rightHalf) * valueFrom(start, leftHalf, lastMarked);
        for (int r = firstRow; r <= lastRow; ++r) {
            ok = ok && end[r][rightHalf] == start[r][rightHalf];
            if (r < lastMarked)
                ok = ok && end[r][leftHalf] == start[r][leftHalf];
        }
        break;
    }
    return ok ? QString()
              : QStringLiteral("%1 stopped after row %2 as %3").arg(boardText(start)).arg(lastMarked).arg(boardText(end));
}

// A run host that checks each frame as it is drawn (sightError) and keeps only counts: frames,
// the rows marked, the buttons, what screen readers were told. It can click the run's button again
// at a chosen frame, as the pump of the real window would deliver a stop click.
class CheckingHost : public animation::RunHost {
public:
    int width = 1008;
    int height = 630;

    long long frames = 0;
    int lastMarked = 0;    // the last row marked, 0 while none was
    int markedAtStop = -1; // the row marked when the stop click came, -1 without one
    int markedRow = 0;
    int inHand = 0;
    QString firstError;
    std::vector<std::string> announcements;
    std::array<bool, 8> visible{true, true, true, true, true, true, true, true};
    std::array<std::string, 8> captions{"Elevation", "Addition",  "Neu",       "Subtraktion",
                                        "Beispiel",  "Duplation", "Mediation", "Multiplikation"};

    // The frame (0, 1, ...) at which the species is clicked again; -1: never.
    long long stopAtFrame = -1;
    Species species = Species::Duplation;
    // Whether frames are held to sightError; and what else happens at each frame, as if from the
    // pump (a press on the board, say).
    bool checkSight = true;
    std::function<void(CheckingHost &)> onFrame;

    void reset(const countingboard::Board &b)
    {
        board = b;
        frames = 0;
        lastMarked = markedRow = inHand = 0;
        markedAtStop = -1;
        firstError.clear();
        announcements.clear();
        stopAtFrame = -1;
    }

    int paintboxWidth() const override { return width; }
    int paintboxHeight() const override { return height; }
    void beginAnimation() override {}
    void frame(int x, int y) override
    {
        if (checkSight && firstError.isEmpty())
            firstError = sightError(board, x, y, width, height);
        if (frames++ == stopAtFrame) {
            markedAtStop = markedRow;
            click(species, *this);
        }
        if (onFrame)
            onFrame(*this);
    }
    void endAnimation() override {}
    void pump() override {}
    void repaintBoard() override {}
    void setButtonCaption(animation::Button b, const char *caption) override
    {
        captions[static_cast<std::size_t>(b)] = caption;
    }
    void setButtonVisible(animation::Button b, bool v) override { visible[static_cast<std::size_t>(b)] = v; }
    bool hasSpeciesButtons() const override { return true; }
    void markRow(int row, int held) override
    {
        markedRow = row;
        inHand = held;
        if (row != 0)
            lastMarked = row;
    }
    void announce(const std::string &text) override { announcements.push_back(text); }

    bool allIdle() const
    {
        for (std::size_t i = 0; i < captions.size(); ++i)
            if (!visible[i] || captions[i] != animation::restingCaption(static_cast<animation::Button>(i)))
                return false;
        return elevIdle == 1 && calcIdle == 1 && markedRow == 0 && inHand == 0;
    }
};

// Every left half within the limits of the hand: 0 to 5 counters on each line, 0 to 2 in each space.
inline std::vector<countingboard::Board> handLaidHalves()
{
    std::vector<countingboard::Board> out;
    countingboard::Board b;
    std::function<void(int)> fill = [&](int row) {
        if (row > countingboard::lastRow) {
            out.push_back(b);
            return;
        }
        for (int n = 0; n <= countingboard::rowCapacity(row); ++n) {
            b[row][countingboard::leftHalf] = n;
            fill(row + 1);
        }
    };
    fill(countingboard::firstRow);
    return out;
}

// A board with both numbers laid by the digit rule of "Beispiel".
inline countingboard::Board digitBoard(int left, int right)
{
    countingboard::Board b;
    editing::layNumber(b, countingboard::leftHalf, left);
    editing::layNumber(b, countingboard::rightHalf, right);
    return b;
}

// A random half within the limits of the hand, each row empty half of the time.
inline countingboard::Board randomHalf(std::mt19937_64 &rng, countingboard::Half h)
{
    countingboard::Board b;
    for (int r = countingboard::firstRow; r <= countingboard::lastRow; ++r)
        b[r][h] = rng() % 2 == 0 ? 0
                                 : 1 + static_cast<int>(rng() % static_cast<unsigned>(countingboard::rowCapacity(r)));
    return b;
}

// A board for a species: a hand-laid left half (whose double fits, for Duplation), and for
// Multiplikation a hand-laid right half whose product with it fits.
inline countingboard::Board randomBoard(std::mt19937_64 &rng, Species s)
{
    for (;;) {
        countingboard::Board b = randomHalf(rng, countingboard::leftHalf);
        if (s == Species::Multiplication) {
            const countingboard::Board r = randomHalf(rng, countingboard::rightHalf);
            for (int row = countingboard::firstRow; row <= countingboard::lastRow; ++row)
                b[row][countingboard::rightHalf] = r[row][countingboard::rightHalf];
        }
        if (!animation::speciesUnavailable(buttonOf(s), b))
            return b;
    }
}

} // namespace testing_support

Q_DECLARE_METATYPE(testing_support::Species)
