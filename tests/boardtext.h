// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Boards written as counts of rows 1 to 7, left half | right half:
//   "4,1,4,1,4,1,0 | 1,0,0,0,0,0,0"
// A half without a bar is the left half alone, the right half empty.

#include "countingboard/board.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace testing_support {

inline countingboard::Board parseBoard(const QString &text)
{
    countingboard::Board board;
    const QStringList halves = text.split(QLatin1Char('|'));
    if (halves.size() > 2)
        throw std::invalid_argument("more than two halves");
    for (int h = 0; h < halves.size(); ++h) {
        const QStringList counts = halves[h].split(QLatin1Char(','));
        if (counts.size() != 7)
            throw std::invalid_argument("a half needs seven counts");
        for (int r = 1; r <= 7; ++r) {
            bool ok = false;
            board[r][h] = counts[r - 1].trimmed().toInt(&ok);
            if (!ok)
                throw std::invalid_argument("not a count");
        }
    }
    return board;
}

inline QString boardText(const countingboard::Board &board)
{
    QString out;
    for (int h = 0; h < 2; ++h) {
        if (h == 1)
            out += QStringLiteral(" | ");
        for (int r = 1; r <= 7; ++r) {
            if (r > 1)
                out += QLatin1Char(',');
            out += QString::number(board[r][h]);
        }
    }
    return out;
}

} // namespace testing_support
