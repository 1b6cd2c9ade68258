// SPDX-License-Identifier: GPL-3.0-or-later
// The page edition is checked against the desktop's pictures of a few boards, kept as PNGs in
// web/tests/reference. They must be what the desktop draws now: a change to the drawing that
// forgets them would let the page drift from the desktop unnoticed. Text is left out, since it
// comes from the fonts of the machine; everything else must match to the pixel. To write them
// anew: build/tests/board_picture "<board>" 1008 630 web/tests/reference/<name>.png

#include "boardpicture.h"

#include <QTest>

#include <algorithm>

using testing_support::desktopBoardPicture;
using testing_support::parseBoard;
using testing_support::textBoxes;

class TestBoardReference : public QObject {
    Q_OBJECT

private slots:
    void referencePicturesAreTheDesktopsDrawing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("board");
        QTest::newRow("empty board") << "empty-1008x630.png" << "0,0,0,0,0,0,0 | 0,0,0,0,0,0,0";
        QTest::newRow("every row full in both halves") << "full-1008x630.png" << "5,2,5,2,5,2,5 | 5,2,5,2,5,2,5";
    }
    void referencePicturesAreTheDesktopsDrawing()
    {
        QFETCH(QString, file);
        QFETCH(QString, board);
        const QImage stored = QImage(QStringLiteral(RANVEL_REFERENCE_DIR "/") + file).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!stored.isNull(), qPrintable(file + QStringLiteral(" cannot be read")));
        const QImage drawn = desktopBoardPicture(parseBoard(board), stored.width(), stored.height());
        QCOMPARE(stored.size(), drawn.size());
        const QList<QRect> text = textBoxes(drawn.width(), drawn.height());
        int differing = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                if (stored.pixel(x, y) == drawn.pixel(x, y))
                    continue;
                if (std::any_of(text.begin(), text.end(), [&](const QRect &r) { return r.contains(x, y); }))
                    continue;
                if (differing++ == 0)
                    first = {x, y};
            }
        QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ outside the text, the first at (%2, %3)")
                                                .arg(differing).arg(first.x()).arg(first.y())));
    }
};

QTEST_MAIN(TestBoardReference)
#include "test_board_reference.moc"
