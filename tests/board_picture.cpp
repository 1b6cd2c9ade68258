// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the desktop's picture of a board as a PNG, for the page edition's tests to compare with
// (web/tests/reference):
//   board_picture "5,2,5,2,5,2,5 | 5,2,5,2,5,2,5" 1008 630 full-1008x630.png

#include "boardpicture.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: board_picture <board> <width> <height> <file.png>\n");
        return 2;
    }
    const countingboard::Board board = testing_support::parseBoard(QString::fromUtf8(argv[1]));
    const QImage picture = testing_support::desktopBoardPicture(board, std::atoi(argv[2]), std::atoi(argv[3]));
    if (!picture.save(QString::fromLocal8Bit(argv[4]), "PNG", 9)) {
        std::fprintf(stderr, "board_picture: cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}
