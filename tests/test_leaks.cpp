// SPDX-License-Identifier: GPL-3.0-or-later
// Repaints, new sizes and runs give back everything they take. In the sanitizer build the leak
// checker looks at the whole program when it ends and fails it for any block still lost, so this
// test goes through many repaints, a maximise and a restore, and one run of each operation, with
// the window kept and then destroyed.

#include "boardtext.h"
#include "operations.h"
#include "testwindow.h"

#include <QApplication>
#include <QTest>

using testing_support::boardText;
using testing_support::Op;
using testing_support::parseBoard;
using testing_support::TestWindow;

class TestLeaks : public QObject {
    Q_OBJECT

private slots:
    void repaintsAndRunsGiveBackWhatTheyTake()
    {
        std::unique_ptr<TestWindow> w;
        QVERIFY(testing_support::openWindow(w));

        const countingboard::Board boards[] = {parseBoard(QStringLiteral("4,1,3,1,2,1,3 | 2,1,2,0,1,1,0")),
                                               parseBoard(QStringLiteral("0,2,0,5,0,0,1 | 1,0,0,0,2,0,0"))};
        for (int i = 0; i < 1000; ++i)
            w->setTable(boards[i % 2]);
        // Pictures of another size, from the paint events that a new size brings.
        w->showMaximized();
        testing_support::settle();
        QVERIFY(w->paintBox()->size() != QSize(1008, 630));
        QCOMPARE(QSize(w->screen().width(), w->screen().height()), w->paintBox()->size());
        w->showNormal();
        testing_support::settle();
        QCOMPARE(QSize(w->screen().width(), w->screen().height()), QSize(1008, 630));

        const struct {
            Op op;
            const char *before;
            const char *after;
        } runs[] = {
            {Op::Elevation, "0,2,0,0,0,0,0", "0,0,1,0,0,0,0 | 0,0,0,0,0,0,0"},
            {Op::Addition, "0,1,0,0,0,0,0 | 1,1,0,0,0,0,0", "1,0,1,0,0,0,0 | 0,0,0,0,0,0,0"},
            {Op::Subtraction, "0,0,1,0,0,0,0 | 0,1,0,0,0,0,0", "0,1,0,0,0,0,0 | 0,0,0,0,0,0,0"},
        };
        for (const auto &run : runs) {
            w->setTable(parseBoard(QString::fromLatin1(run.before)));
            QTest::mouseClick(testing_support::opButton(*w, run.op), Qt::LeftButton);
            QCOMPARE(boardText(w->table()), QString::fromLatin1(run.after));
        }
        QCOMPARE(w->notIdle(), QString());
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
