// Repaints and runs give back everything they take: every repaint makes and frees a bitmap, every
// animation a frame buffer. In the sanitizer build the leak checker looks at the whole program
// when it ends and fails it for any block still lost, so this test only has to go through many
// repaints and one run of each operation, with the window kept and then destroyed.

#include "boardtext.h"
#include "uranvel.h"

#include <QApplication>
#include <QTest>

using testing_support::boardText;
using testing_support::parseBoard;

class TestLeaks : public QObject {
    Q_OBJECT

private slots:
    void repaintsAndRunsGiveBackWhatTheyTake()
    {
        auto w = std::make_unique<Tfranvel>();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));

        w->board = parseBoard(QStringLiteral("4,1,3,1,2,1,3 | 2,1,2,0,1,1,0"));
        for (int i = 0; i < 1000; ++i)
            w->Paintbox1Paint();
        // Repaints at other sizes too, from the paint events that a new size brings.
        w->showMaximized();
        QTRY_COMPARE(w->Paintbox1->screen().size(), w->Paintbox1->size());
        w->showNormal();
        QTRY_COMPARE(w->Paintbox1->size(), QSize(1008, 630));

        w->board = parseBoard(QStringLiteral("0,2,0,0,0,0,0"));
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        QCOMPARE(boardText(w->board), QStringLiteral("0,0,1,0,0,0,0 | 0,0,0,0,0,0,0"));

        w->board = parseBoard(QStringLiteral("0,1,0,0,0,0,0 | 1,1,0,0,0,0,0"));
        QTest::mouseClick(w->Button2, Qt::LeftButton);
        QCOMPARE(boardText(w->board), QStringLiteral("1,0,1,0,0,0,0 | 0,0,0,0,0,0,0"));

        w->board = parseBoard(QStringLiteral("0,0,1,0,0,0,0 | 0,1,0,0,0,0,0"));
        QTest::mouseClick(w->Button4, Qt::LeftButton);
        QCOMPARE(boardText(w->board), QStringLiteral("0,1,0,0,0,0,0 | 0,0,0,0,0,0,0"));

        QCOMPARE(w->elevIdle, 1);
        QCOMPARE(w->calcIdle, 1);
        w.reset();
    }
};

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestLeaks test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_leaks.moc"
