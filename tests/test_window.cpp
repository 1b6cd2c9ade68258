// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as a pupil first sees it: components, captions, the first paint, and the
// layout following a maximise and a restore.

#include "boardtext.h"
#include "testwindow.h"

#include <QApplication>
#include <QTest>

using countingboard::leftHalf;
using countingboard::rightHalf;
using testing_support::parseBoard;
using testing_support::TestWindow;

namespace {

bool isBlack(platform::Rgb c)
{
    return qRed(c) < 40 && qGreen(c) < 40 && qBlue(c) < 40;
}

// Catches the sum labels' places at the first paint of the drawing surface after it changed its
// size: before the paint, which places them by the width of their text.
class LabelsAtFirstPaint : public QObject {
public:
    explicit LabelsAtFirstPaint(TestWindow &w) : w_(w) {}
    bool resized = false;
    bool seen = false;
    int panel4Width = 0;
    int left = 0;
    int right = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            resized = true;
        } else if (event->type() == QEvent::Paint && resized && !seen) {
            seen = true;
            panel4Width = w_.panel4Width();
            left = w_.sumLabel(leftHalf)->x();
            right = w_.sumLabel(rightHalf)->x();
        }
        return false;
    }

private:
    TestWindow &w_;
};

} // namespace

class TestWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWindow> w;

    QWidget *child(const char *name) const { return w->findChild<QWidget *>(QLatin1String(name)); }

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
        const animation::Button order[] = {animation::Button::Neu, animation::Button::Beispiel,
                                           animation::Button::Addition, animation::Button::Subtraktion,
                                           animation::Button::Elevation};
        QStringList captions;
        int lastX = -1;
        for (animation::Button b : order) {
            QPushButton *p = w->button(b);
            captions << p->text();
            QCOMPARE(p->focusPolicy(), Qt::NoFocus);
            QVERIFY(p->isVisible());
            QVERIFY(p->x() > lastX);
            lastX = p->x();
        }
        QCOMPARE(captions, (QStringList{"Neu", "Beispiel", "Addition", "Subtraktion", "Elevation"}));
        QTest::keyClick(w.get(), Qt::Key_Tab);
        QTest::keyClick(w.get(), Qt::Key_Tab);
        for (animation::Button b : order)
            QVERIFY(!w->button(b)->hasFocus());
    }

    // The first paint shows the empty board and both sums "0", anchored on the half centres.
    void firstPaintShowsTheEmptyBoard()
    {
        const platform::Image &screen = w->screen();
        QCOMPARE(QSize(screen.width(), screen.height()), QSize(1008, 630));
        QVERIFY(isBlack(screen.pixel(50, 300)));  // frame
        QVERIFY(isBlack(screen.pixel(504, 300))); // centre line
        QVERIFY(isBlack(screen.pixel(300, 531))); // units line
        QVERIFY(screen == w->freshRender());
        QCOMPARE(w->sum(leftHalf), QStringLiteral("0"));
        QCOMPARE(w->sum(rightHalf), QStringLiteral("0"));
        QVERIFY(qAbs(w->sumLabel(leftHalf)->x() - 277) < 10);
        QVERIFY(qAbs(w->sumLabel(rightHalf)->x() - 731) < 10);
        QCOMPARE(w->sumLabel(leftHalf)->y(), 12);
        QCOMPARE(w->table(), countingboard::Board{});
        QCOMPARE(w->notIdle(), QString());
    }

    // Maximising lays the board out from the new size; restoring brings the start layout back
    // pixel for pixel. Until the first paint after a new size, the sums stand at a quarter and
    // three quarters of the board area; that paint places them by the width of their text.
    void maximiseAndRestore()
    {
        w->setTable(parseBoard(QStringLiteral("1,1,1,0,0,0,1 | 0,0,2,0,0,1,0")));
        const platform::Image before = w->screen();
        const QPoint label2Before = w->sumLabel(rightHalf)->pos();
        LabelsAtFirstPaint labels(*w);
        w->paintBox()->installEventFilter(&labels);

        w->showMaximized();
        testing_support::settle();
        QVERIFY(w->paintBox()->size() != QSize(1008, 630));
        QCOMPARE(QSize(w->screen().width(), w->screen().height()), w->paintBox()->size());
        QVERIFY(labels.seen);
        QCOMPARE(labels.panel4Width, w->paintBox()->width());
        QCOMPARE(labels.left, labels.panel4Width / 4);
        QCOMPARE(labels.right, labels.panel4Width / 4 * 3);
        QVERIFY(labels.left != w->sumLabel(leftHalf)->x()); // the paint placed them by their text

        const int W = w->paintBox()->width();
        QCOMPARE(child("Panel1")->height(), 27);
        QCOMPARE(child("Panel5")->height(), 72);
        QCOMPARE(child("Panel6")->width(), 455);
        QCOMPARE(child("Panel6")->x(), child("Panel1")->width() - 1 - 455);
        QVERIFY(isBlack(w->screen().pixel(W / 2, 300)));
        QVERIFY(isBlack(w->screen().pixel(W - 51, 300)));
        QVERIFY(w->screen() == w->freshRender());

        w->showNormal();
        testing_support::settle();
        QCOMPARE(w->paintBox()->size(), QSize(1008, 630));
        QVERIFY(w->screen() == before);
        QCOMPARE(w->sumLabel(rightHalf)->pos(), label2Before);
    }
};

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestWindowTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_window.moc"
