// SPDX-License-Identifier: GPL-3.0-or-later
#include "species.h"

#include "steps.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace animation {

using countingboard::Board;
using countingboard::firstRow;
using countingboard::Half;
using countingboard::isLineRow;
using countingboard::lastRow;
using countingboard::leftHalf;
using countingboard::rightHalf;
using countingboard::rowCapacity;
using namespace steps;

namespace {

// The largest value a half shows in its shortest form: five counters on the thousands line, which
// is never carried, and every row below one short of full.
constexpr std::int64_t largestValue = 5999;

std::int64_t valueOf(const Board &board, Half half)
{
    std::int64_t sum = 0;
    for (int r = firstRow; r <= lastRow; ++r)
        sum += std::int64_t{countingboard::rowValue[static_cast<std::size_t>(r)]} * board[r][half];
    return sum;
}

bool halfEmpty(const Board &board, Half half)
{
    for (int r = firstRow; r <= lastRow; ++r)
        if (board[r][half] != 0)
            return false;
    return true;
}

// --- Carrying, with the Elevation's own animations. ---

// Five on a line or two in a space: a row of the left half that a carry takes. The thousands
// line is never carried.
bool isFull(const RunHost &host, int row)
{
    return row < lastRow && host.board[row][leftHalf] >= rowCapacity(row);
}

void carryRow(RunHost &host, int row, RunValues rv)
{
    if (isLineRow(row))
        elevateLine(host, row, rv);
    else
        elevateSpace(host, row, rv);
}

// Carries row `row` while it is full, then the row above while that has become full too, and so
// on up. Only `row` and the rows above it are touched.
void carryUpward(RunHost &host, int row, RunValues rv)
{
    while (isFull(host, row)) {
        do
            carryRow(host, row, rv);
        while (isFull(host, row));
        ++row;
    }
}

// --- Duplation ---

// One more counter for `row` glides out of the row's last counter into its next free slot, a slide
// of one slot pitch; when a carry has just emptied the row, it comes out of the margin beside the
// row's letter into slot 1.
void layAnother(RunHost &host, int row, RunValues rv)
{
    const int n = std::max(host.board[row][leftHalf], 0);
    host.beginAnimation();
    slideRight(host, rv.leftSlot(row, n), rv.y(row));
    host.board[row][leftHalf] += 1;
    host.endAnimation();
}

// From the thousands line down, each row's counters laid once more, each new counter followed by
// the carries it makes. Rows below the one being doubled are never carried, so no undoubled value
// reaches a doubled row. Returns whether every row was doubled.
bool duplationLoop(RunHost &host)
{
    const RunValues rv = takeRunValues(host);
    for (int row = lastRow; row >= firstRow; --row) {
        host.markRow(row, 0);
        // As many new counters as the row holds when its turn begins.
        const int count = host.board[row][leftHalf];
        for (int i = 0; i < count; ++i) {
            layAnother(host, row, rv);
            carryUpward(host, row, rv);
            host.pump();
        }
        host.pump();
        if (host.calcIdle != 0)
            return row == firstRow;
    }
    return true;
}

// --- Mediation ---

// Full rows of the left half carried up from the units line, before anything is shared, so that
// both halves come out in their shortest form.
void carryUntilClean(RunHost &host, RunValues rv)
{
    for (int row = firstRow; row < lastRow; ++row)
        while (isFull(host, row)) {
            carryRow(host, row, rv);
            host.pump();
        }
}

// From the thousands line down, half of each row's counters cross to the same row of the right
// half, the row's last counter each time. A counter left over is exchanged into the row below
// (a line's into two in the space, a space's into five on the line), whose own counters cross
// first: they all belong to the right half's share of that row once the exchange has come, and
// the exchange lands in an empty row. On the units line a counter left over stays. Full rows laid
// by hand are carried first. Returns whether every row was shared.
bool mediationLoop(RunHost &host)
{
    const RunValues rv = takeRunValues(host);
    carryUntilClean(host, rv);
    // A stop during those carries is honoured before anything is shared.
    if (host.calcIdle != 0)
        return false;
    // How many of a row's counters crossed before the exchange from above arrived.
    std::array<int, 9> crossedAhead{};
    for (int row = lastRow; row >= firstRow; --row) {
        host.markRow(row, 0);
        const int total = std::max(host.board[row][leftHalf], 0) + crossedAhead[static_cast<std::size_t>(row)];
        for (int i = crossedAhead[static_cast<std::size_t>(row)]; i < total / 2 && host.board[row][leftHalf] >= 1; ++i) {
            moveToRight(host, row, rv);
            host.pump();
        }
        if (total % 2 != 0 && row > firstRow && host.board[row][leftHalf] >= 1) {
            const int below = row - 1;
            while (host.board[below][leftHalf] >= 1) {
                moveToRight(host, below, rv);
                ++crossedAhead[static_cast<std::size_t>(below)];
                host.pump();
            }
            // The leftover itself, unless the mouse has taken it meanwhile.
            if (host.board[row][leftHalf] >= 1) {
                if (isLineRow(row))
                    borrowLine(host, row, rv);
                else
                    borrowSpace(host, row, rv);
                host.pump();
            }
        }
        host.pump();
        if (host.calcIdle != 0)
            return row == firstRow;
    }
    return true;
}

// --- Multiplikation ---

// The last counter of `line` travels along it into the margin beside its letter and is taken up.
void takeUp(RunHost &host, int line, RunValues rv)
{
    const int L = host.board[line][leftHalf];
    host.beginAnimation();
    const int x0 = rv.leftSlot(line, L);
    host.board[line][leftHalf] = L - 1;
    const int x1 = rv.leftSlot(line, 0);
    computedStage(host, {x0, rv.y(line)}, {x1, rv.y(line)}, crossingFrames(x1 - x0));
    host.endAnimation();
}

// A copy of the right counter in slot j of row `from` climbs the right half row by row, over slot j
// of each, up to row `to`, then crosses along that row into the next free slot of the left half.
// A copy bound for the row above the thousands line, worth five thousands, stops on the thousands
// line and becomes five counters there, as an exchange fills a row.
void layCopy(RunHost &host, int from, int j, int to, RunValues rv)
{
    const int top = std::min(to, lastRow);
    host.beginAnimation();
    Point at{rv.rightSlot(from, j), rv.y(from)};
    for (int row = from; row < top; ++row) {
        const Point next{rv.rightSlot(row + 1, j), rv.y(row + 1)};
        computedStage(host, at, next, climbFrames);
        at = next;
    }
    const int x1 = rv.leftSlot(top, std::max(host.board[top][leftHalf], 0) + 1);
    computedStage(host, at, {x1, at.y}, crossingFrames(x1 - at.x));
    host.board[top][leftHalf] += 1;
    for (int k = 1; to > lastRow && k <= 4; ++k) {
        slideRight(host, rv.leftSlot(top, host.board[top][leftHalf]), rv.y(top));
        host.board[top][leftHalf] += 1;
    }
    host.endAnimation();
}

// The multiplier laid once into the left half with its units line on `line`: every right counter,
// rows from the top down, sends a copy to the row as far above `line` as its own row lies above
// the units line, and the rows from `line` up are carried after every copy.
void layMultiplier(RunHost &host, int line, RunValues rv)
{
    for (int from = lastRow; from >= firstRow; --from) {
        const int to = line + from - 1;
        // Beyond the thousands line only a space's copy has a place, as five thousands.
        if (to > lastRow + 1)
            continue;
        const int count = host.board[from][rightHalf];
        for (int j = 1; j <= count; ++j) {
            layCopy(host, from, j, to, rv);
            carryUpward(host, std::min(to, lastRow), rv);
            host.pump();
        }
    }
}

// Line by line from the thousands down, the marked line's counters are taken up into the margin,
// and so are the counters of the space above it, each exchanged first into five on the emptied
// line; then the multiplier is laid once for every counter in hand. The rows below the marked line
// still hold the number being multiplied and are never carried. Returns whether every line was
// worked.
bool multiplicationLoop(RunHost &host)
{
    const RunValues rv = takeRunValues(host);
    for (int line = lastRow; line >= firstRow; line -= 2) {
        int inHand = 0;
        host.markRow(line, inHand);
        const auto takeUpAll = [&] {
            while (host.board[line][leftHalf] >= 1) {
                takeUp(host, line, rv);
                host.markRow(line, ++inHand);
                host.pump();
            }
        };
        takeUpAll();
        while (line < lastRow && host.board[line + 1][leftHalf] >= 1) {
            borrowSpace(host, line + 1, rv);
            host.pump();
            takeUpAll();
        }
        while (inHand > 0) {
            host.markRow(line, --inHand);
            layMultiplier(host, line, rv);
        }
        host.pump();
        if (host.calcIdle != 0)
            return line == firstRow;
    }
    return true;
}

// --- Run control ---

// A click on a further species' button: a stop click while its run is active; otherwise, when the
// board allows it, the run with its start and end steps. The run hides every other button and
// shows them all again at its end.
void clickSpecies(RunHost &host, Button own, bool (*loop)(RunHost &))
{
    if (stopClick(host, own, host.calcIdle))
        return;
    if (speciesUnavailable(own, host.board))
        return;
    startSteps(host, own, host.calcIdle,
               {Button::Elevation, Button::Addition, Button::Neu, Button::Subtraktion, Button::Beispiel,
                Button::Duplation, Button::Mediation, Button::Multiplikation});
    host.announce(startAnnouncement(own));
    const bool finished = loop(host);
    // End steps: no row marked any more, every button back, the result for screen readers. The
    // screen already shows the table: every animation ends on it.
    host.markRow(0, 0);
    restoreButtons(host, own, restingCaption(own), host.calcIdle,
                   {Button::Elevation, Button::Addition, Button::Neu, Button::Subtraktion, Button::Beispiel,
                    Button::Duplation, Button::Mediation, Button::Multiplikation});
    host.announce(endAnnouncement(own, host.board, !finished));
}

} // namespace

void clickDuplation(RunHost &host)
{
    clickSpecies(host, Button::Duplation, duplationLoop);
}

void clickMediation(RunHost &host)
{
    clickSpecies(host, Button::Mediation, mediationLoop);
}

void clickMultiplication(RunHost &host)
{
    clickSpecies(host, Button::Multiplikation, multiplicationLoop);
}

const char *speciesUnavailable(Button b, const Board &board)
{
    switch (b) {
    case Button::Duplation:
        return 2 * valueOf(board, leftHalf) > largestValue ? "Das Doppelte der linken Hälfte muss unter 6000 bleiben"
                                                            : nullptr;
    case Button::Mediation:
        return halfEmpty(board, rightHalf) ? nullptr : "Die rechte Hälfte muss leer sein";
    case Button::Multiplikation:
        return valueOf(board, leftHalf) * valueOf(board, rightHalf) > largestValue
            ? "Das Produkt der beiden Hälften muss unter 6000 bleiben"
            : nullptr;
    default: // not one of the further species
        return nullptr;
    }
}

const char *speciesDescription(Button b)
{
    switch (b) {
    case Button::Duplation:
        return "Verdoppelt die linke Hälfte: Reihe für Reihe von oben nach unten wird jeder Rechenpfennig noch "
               "einmal gelegt und eine volle Reihe sogleich gebündelt.";
    case Button::Mediation:
        return "Halbiert die linke Hälfte in die leere rechte: Reihe für Reihe von oben nach unten geht jeder "
               "zweite Rechenpfennig hinüber, ein übriger wird in die Reihe darunter gewechselt und bleibt auf der "
               "Einerlinie als Rest liegen.";
    case Button::Multiplikation:
        return "Multipliziert die linke Hälfte mit der rechten: Linie für Linie von oben nach unten wird für jeden "
               "aufgenommenen Rechenpfennig die rechte Hälfte einmal in die linke gelegt, ihre Einer auf dieser "
               "Linie, und gebündelt.";
    default: // not one of the further species
        return nullptr;
    }
}

const char *restingCaption(Button b)
{
    switch (b) {
    case Button::Elevation: return "Elevation";
    case Button::Addition: return "Addition";
    case Button::Neu: return "Neu";
    case Button::Subtraktion: return "Subtraktion";
    case Button::Beispiel: return "Beispiel";
    case Button::Duplation: return "Duplation";
    case Button::Mediation: return "Mediation";
    case Button::Multiplikation: return "Multiplikation";
    }
    return "";
}

std::string startAnnouncement(Button b)
{
    return std::string(restingCaption(b)) + " beginnt.";
}

std::string endAnnouncement(Button b, const Board &board, bool stopped)
{
    return std::string(restingCaption(b)) + (stopped ? " angehalten: links " : " beendet: links ")
        + std::to_string(valueOf(board, leftHalf)) + ", rechts " + std::to_string(valueOf(board, rightHalf)) + ".";
}

} // namespace animation
