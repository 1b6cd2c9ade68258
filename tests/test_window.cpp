// The main window as a pupil first sees it: components, captions, the first paint, and the
// layout following a maximise and a restore.

#include "boardtext.h"
#include "uranvel.h"
#include "windowfixture.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

using testing_support::parseBoard;

namespace {

bool isBlack(QRgb c)
{
    return qRed(c) < 40 && qGreen(c) < 40 && qBlue(c) < 40;
}

} // namespace

class TestWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<Tfranvel> w;

private slots:
    void init()
    {
        QVERIFY(testing_support::openWindow(w));
    }
    void cleanup() { w.reset(); }

    void titleAndClientSize()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("Rechung auf den Ranvel"));
        QCOMPARE(w->size(), QSize(1008, 729));
    }

    void componentGeometry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("header") << "Panel1" << QRect(0, 0, 1008, 27);
        QTest::newRow("button strip") << "Panel6" << QRect(552, 1, 455, 25);
        QTest::newRow("Neu") << "Button3" << QRect(6, 0, 86, 25);
        QTest::newRow("Beispiel") << "Button5" << QRect(94, 0, 86, 25);
        QTest::newRow("Addition") << "Button2" << QRect(182, 0, 86, 25);
        QTest::newRow("Subtraktion") << "Button4" << QRect(270, 0, 86, 25);
        QTest::newRow("Elevation") << "Button1" << QRect(358, 0, 86, 25);
        QTest::newRow("body") << "Panel2" << QRect(0, 27, 1008, 702);
        QTest::newRow("board area") << "Panel4" << QRect(0, 0, 1008, 702);
        QTest::newRow("drawing surface") << "Paintbox1" << QRect(0, 0, 1008, 630);
        QTest::newRow("footer") << "Panel5" << QRect(0, 630, 1008, 72);
    }
    void componentGeometry()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        auto *c = w->findChild<QWidget *>(name);
        QVERIFY(c);
        QCOMPARE(c->geometry(), geometry);
    }

    void buttonsReadLeftToRightAndNeverTakeFocus()
    {
        QStringList captions;
        for (QPushButton *b : {w->Button3, w->Button5, w->Button2, w->Button4, w->Button1}) {
            captions << b->text();
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
            QVERIFY(b->isVisible());
        }
        QCOMPARE(captions, (QStringList{"Neu", "Beispiel", "Addition", "Subtraktion", "Elevation"}));
        QTest::keyClick(w.get(), Qt::Key_Tab);
        QTest::keyClick(w.get(), Qt::Key_Tab);
        for (QPushButton *b : {w->Button3, w->Button5, w->Button2, w->Button4, w->Button1})
            QVERIFY(!b->hasFocus());
    }

    // The first paint shows the empty board and both sums "0", anchored on the half centres.
    void firstPaintShowsTheEmptyBoard()
    {
        const QImage &screen = w->Paintbox1->screen();
        QCOMPARE(screen.size(), QSize(1008, 630));
        QVERIFY(isBlack(screen.pixel(50, 300)));  // frame
        QVERIFY(isBlack(screen.pixel(504, 300))); // centre line
        QVERIFY(isBlack(screen.pixel(300, 531))); // units line
        QCOMPARE(w->Label2->text(), QStringLiteral("0"));
        QVERIFY(qAbs(w->Label1->x() - 277) < 10);
        QVERIFY(qAbs(w->Label2->x() - 731) < 10);
        QCOMPARE(w->Label1->y(), 12);
        QCOMPARE(w->board, countingboard::Board{});
        QCOMPARE(w->elevIdle, 1);
        QCOMPARE(w->calcIdle, 1);
    }

    // Maximising lays the board out from the new size; restoring brings the start layout back
    // pixel for pixel.
    void maximiseAndRestore()
    {
        w->board = parseBoard(QStringLiteral("1,1,1,0,0,0,1 | 0,0,2,0,0,1,0"));
        w->Paintbox1Paint();
        const QImage before = w->Paintbox1->screen().copy();
        const QPoint label2Before = w->Label2->pos();

        w->showMaximized();
        QTRY_VERIFY(w->Paintbox1->width() > 1008 || w->Paintbox1->height() > 630);
        QTRY_COMPARE(w->Paintbox1->screen().size(), w->Paintbox1->size());
        const int W = w->Paintbox1->width();
        QCOMPARE(w->Panel1->height(), 27);
        QCOMPARE(w->Panel5->height(), 72);
        QCOMPARE(w->Panel6->width(), 455);
        QCOMPARE(w->Panel6->x(), w->Panel1->width() - 1 - 455);
        QTRY_VERIFY(isBlack(w->Paintbox1->screen().pixel(W / 2, 300)));
        QTRY_VERIFY(isBlack(w->Paintbox1->screen().pixel(W - 51, 300)));

        w->showNormal();
        QTRY_COMPARE(w->Paintbox1->size(), QSize(1008, 630));
        QTRY_COMPARE(w->Paintbox1->screen(), before);
        QTRY_COMPARE(w->Label2->pos(), label2Before);
    }

    // The label positions follow the width of the board area until the repaint places them.
    void adResizePlacesLabelsByQuarters()
    {
        w->adResize();
        QCOMPARE(w->Label1->x(), 252);
        QCOMPARE(w->Label2->x(), 756);
    }
};

int main(int argc, char **argv)
{
    // A screen larger than the window, so that maximising grows it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_window.moc"
