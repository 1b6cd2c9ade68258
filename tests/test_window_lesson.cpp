// SPDX-License-Identifier: GPL-3.0-or-later
// A lesson in the real window: the program's options and their exit status, the task laid at the
// start, the keys wherever the focus is (and the focus staying put, the buttons out of the Tab
// order), the sums hidden on the screen and for screen readers, going on after a step by key,
// click or tap while the window stays live, and the board as a picture, copied and saved.

#include "boardtext.h"
#include "shell/options.h"
#include "testwindow.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QPointingDevice>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

using animation::Button;
using countingboard::leftHalf;
using countingboard::rightHalf;
using testing_support::boardText;
using testing_support::parseBoard;

namespace {

// The window with the lesson's part of the shell in reach.
class LessonWindow : public testing_support::TestWindow {
public:
    using Shell::lessonPicture;
    using Shell::setLesson;
    using Shell::stepByStep;
    using Shell::sumsHidden;
    using Shell::tempo;
    using Shell::waitingForStep;
    using Tfranvel::footerGestures;
    using Tfranvel::lessonImage;
    using Tfranvel::savePictureTo;

    QWidget *footer() const { return sumLabel(leftHalf)->parentWidget(); }
};

// A window of a lesson, shown and painted for the first time.
std::unique_ptr<LessonWindow> openLesson(const shell::Options &options = {})
{
    auto w = std::make_unique<LessonWindow>();
    w->setLesson(options);
    w->show();
    testing_support::settle();
    return w;
}

QString accessibleName(QObject *o)
{
    return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name);
}

// How a run waiting after a step is made to go on, or to end.
enum class GoOn { Space, FooterClick, LabelClick, FooterTap, KeyT, Stopp, Close };

} // namespace

Q_DECLARE_METATYPE(GoOn)

class TestWindowLesson : public QObject {
    Q_OBJECT

    QPointingDevice *touchScreen = nullptr;

private slots:
    void initTestCase() { touchScreen = QTest::createTouchDevice(); }

    // The program itself: a bad option or value prints one line on standard error and ends with
    // status 2 before any window opens, also where no display is; --help and --version print to
    // standard output and end with 0; good options without a display come as far as the display
    // check.
    void theProgramTakesItsOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("display");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        const auto bad = [](const char *name, QStringList args, const char *line) {
            QTest::newRow(name) << args << true << 2 << QString() << QStringLiteral("pranvel: %1\n").arg(QString::fromUtf8(line));
        };
        bad("--links 7000", {"--links", "7000"}, "--links takes a number from 0 to 5999, not '7000'");
        bad("--tempo 0", {"--tempo", "0"}, "--tempo takes a number from 1 to 10, not '0'");
        bad("--links abc", {"--links", "abc"}, "--links takes a number from 0 to 5999, not 'abc'");
        bad("--rechts without a number", {"--rechts"}, "--rechts needs a number from 0 to 5999");
        bad("--seed 2^32", {"--seed=4294967296"}, "--seed takes a number from 0 to 4294967295, not '4294967296'");
        bad("--seed 1.0", {"--seed", "1.0"}, "--seed takes a number from 0 to 4294967295, not '1.0'");
        bad("--schritt=ja", {"--schritt=ja"}, "--schritt takes no value, not 'ja'");
        bad("an unknown option", {"--bunt"}, "unknown option '--bunt'; pranvel --help lists the options");
        bad("an argument", {"aufgabe.txt"}, "unexpected argument 'aufgabe.txt'; the program takes options only");
        QTest::newRow("a bad option without a display")
            << QStringList{"--tempo", "11"} << false << 2 << QString()
            << QStringLiteral("pranvel: --tempo takes a number from 1 to 10, not '11'\n");
        QTest::newRow("good options without a display")
            << QStringList{"--links", "1439", "--rechts=297", "--ohne-summen", "--tempo", "10", "--schritt",
                           "--rechenmeister", "--seed", "4294967295"}
            << false << 1 << QString()
            << QStringLiteral("pranvel: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
        QTest::newRow("--help") << QStringList{"--help"} << false << 0
                                << QString::fromStdString(shell::commandLineHelp()) << QString();
        QTest::newRow("--version") << QStringList{"--version"} << false << 0 << QStringLiteral("pranvel 1.0.0\n")
                                   << QString();
    }
    void theProgramTakesItsOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, display);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        // A display the program would open its window on, were the options good: the offscreen one.
        if (display)
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(RANVEL_PRANVEL), arguments);
        QVERIFY(program.waitForFinished(-1));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), status);
        QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()), out);
        QCOMPARE(QString::fromUtf8(program.readAllStandardError()), err);
    }

    // The lesson's options in the window: the task laid, the sums hidden, the tempo, the steps;
    // the same seed gives the same examples in another window.
    void theWindowStartsWithTheLesson()
    {
        shell::Options o;
        o.links = 1439;
        o.rechts = 297;
        o.ohneSummen = true;
        o.tempo = 7;
        o.schritt = true;
        o.seed = 12345;
        auto w = openLesson(o);
        QCOMPARE(boardText(w->table()), QStringLiteral("4,1,3,0,4,0,1 | 2,1,4,1,2,0,0"));
        QVERIFY(w->sumsHidden());
        QCOMPARE(w->tempo(), 7);
        QVERIFY(w->stepByStep());
        QCOMPARE(w->notIdle(), QString());
        const auto examples = [](LessonWindow &window) {
            QStringList boards;
            for (int i = 0; i < 4; ++i) {
                QTest::mouseClick(window.button(Button::Beispiel), Qt::LeftButton);
                boards << boardText(window.table());
            }
            return boards;
        };
        const QStringList first = examples(*w);
        w.reset();
        auto again = openLesson(o);
        QCOMPARE(examples(*again), first);
    }

    // Hidden sums: the footer shows nothing, a screen reader hears "verdeckt" for each sum and in
    // the board's description; S shows them again and hides them, and the picture on the screen
    // does not change.
    void theKeySHidesAndShowsTheSums()
    {
        shell::Options o;
        o.links = 16;
        o.rechts = 5;
        auto w = openLesson(o);
        const QImage footerShown = w->footer()->grab().toImage();
        const platform::Image board = w->screen();
        QCOMPARE(w->sum(leftHalf), QStringLiteral("16"));
        QTest::keyClick(w.get(), Qt::Key_S);
        testing_support::settle();
        QVERIFY(w->sumsHidden());
        QCOMPARE(w->sum(leftHalf), QString());
        QCOMPARE(w->sum(rightHalf), QString());
        QCOMPARE(accessibleName(w->sumLabel(leftHalf)), QStringLiteral("Linke Hälfte: verdeckt"));
        QCOMPARE(accessibleName(w->sumLabel(rightHalf)), QStringLiteral("Rechte Hälfte: verdeckt"));
        const QString read =
            QAccessible::queryAccessibleInterface(w->paintBox())->text(QAccessible::Description);
        QVERIFY2(read.startsWith(QStringLiteral("Linke Hälfte, Summe verdeckt: ")), qPrintable(read));
        QVERIFY2(read.contains(QStringLiteral("Rechte Hälfte, Summe verdeckt: ")), qPrintable(read));
        // The footer is all black.
        const QImage footer = w->footer()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < footer.height(); ++y)
            for (int x = 0; x < footer.width(); ++x)
                if (footer.pixel(x, y) != qRgb(0, 0, 0))
                    QFAIL(qPrintable(QStringLiteral("the footer shows something at (%1, %2)").arg(x).arg(y)));
        QVERIFY(w->screen() == board);
        // A press changes the table; the sums stay hidden.
        QTest::mouseClick(w->paintBox(), Qt::LeftButton, {}, QPoint(300, 385));
        QCOMPARE(w->sum(leftHalf), QString());
        // Shown again: as before the press's counter, plus it.
        QTest::keyClick(w->paintBox(), Qt::Key_S, Qt::ShiftModifier);
        testing_support::settle();
        QVERIFY(!w->sumsHidden());
        QCOMPARE(w->sum(leftHalf), QStringLiteral("26"));
        QCOMPARE(accessibleName(w->sumLabel(leftHalf)), QStringLiteral("Linke Hälfte: 26"));
        w->setTable(parseBoard(QStringLiteral("1,1,1,0,0,0,0 | 0,1,0,0,0,0,0")));
        testing_support::settle();
        QCOMPARE(w->footer()->grab().toImage(), footerShown);
    }

    // A touch held half a second on the black footer hides or shows the sums; a tap there does not.
    void aHoldOnTheFooterTogglesTheSums()
    {
        auto w = openLesson();
        QWidget *footer = w->footer();
        const QPoint at(30, 36);
        QTest::touchEvent(footer, touchScreen).press(0, at, footer);
        QVERIFY(w->footerGestures()->holdTimerRunning());
        w->footerGestures()->runHoldTimerOut();
        QTest::touchEvent(footer, touchScreen).release(0, at, footer);
        QVERIFY(w->sumsHidden());
        QCOMPARE(w->sum(leftHalf), QString());
        // On a label too, which lets the touch through to the footer.
        const QPoint onLabel = w->sumLabel(rightHalf)->geometry().center();
        QTest::touchEvent(footer, touchScreen).press(0, onLabel, footer);
        w->footerGestures()->runHoldTimerOut();
        QTest::touchEvent(footer, touchScreen).release(0, onLabel, footer);
        QVERIFY(!w->sumsHidden());
        QCOMPARE(w->sum(leftHalf), QStringLiteral("0"));
        // A tap, and a click, leave them as they are.
        QTest::touchEvent(footer, touchScreen).press(0, at, footer);
        QTest::touchEvent(footer, touchScreen).release(0, at, footer);
        QTest::mouseClick(footer, Qt::LeftButton, {}, at);
        QVERIFY(!w->sumsHidden());
    }

    // The keys act wherever the window has the keyboard focus, and do not move it; the buttons
    // stay out of the Tab order.
    void theKeysWorkWhereverTheFocusIsAndLeaveIt_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("the window") << "window";
        QTest::newRow("the board") << "board";
        QTest::newRow("a sum") << "sum";
    }
    void theKeysWorkWhereverTheFocusIsAndLeaveIt()
    {
        QFETCH(QString, target);
        auto w = openLesson();
        QWidget *to = target == QLatin1String("board") ? static_cast<QWidget *>(w->paintBox())
                      : target == QLatin1String("sum") ? static_cast<QWidget *>(w->sumLabel(leftHalf))
                                                       : w.get();
        QWidget *focus = QApplication::focusWidget();
        const QString board = boardText(w->table());
        const auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(to, k, m); };
        key(Qt::Key_S);
        QVERIFY(w->sumsHidden());
        key(Qt::Key_T);
        QVERIFY(w->stepByStep());
        key(Qt::Key_Less);
        key(Qt::Key_Less);
        QCOMPARE(w->tempo(), 3);
        key(Qt::Key_Greater, Qt::ShiftModifier);
        QCOMPARE(w->tempo(), 2);
        key(Qt::Key_Space);
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), focus);
        for (Button b : shell::buttons)
            QVERIFY(!w->button(b)->hasFocus());
        // Nothing else changed: the board and the buttons.
        QCOMPARE(boardText(w->table()), board);
        QCOMPARE(w->notIdle(), QString());
        // Held with Alt, the keys belong to the system.
        key(Qt::Key_S, Qt::AltModifier);
        QVERIFY(w->sumsHidden());
    }

    // Step by step in the real window: the run rests after the climb with the moving counter on
    // its target; the board is live meanwhile; then it goes on, or ends.
    void aWaitingRunGoesOnOrEnds_data()
    {
        QTest::addColumn<GoOn>("how");
        QTest::addColumn<bool>("ends"); // the run ends without the rest of its frames
        QTest::newRow("space") << GoOn::Space << false;
        QTest::newRow("a click on the footer") << GoOn::FooterClick << false;
        QTest::newRow("a click on a sum") << GoOn::LabelClick << false;
        QTest::newRow("a tap on the footer") << GoOn::FooterTap << false;
        QTest::newRow("T turns step by step off") << GoOn::KeyT << false;
        QTest::newRow("Stopp") << GoOn::Stopp << true;
        QTest::newRow("closing the window") << GoOn::Close << true;
    }
    void aWaitingRunGoesOnOrEnds()
    {
        QFETCH(GoOn, how);
        QFETCH(bool, ends);
        shell::Options o;
        o.schritt = true;
        auto w = openLesson(o);
        // Two carries of 190 and 100 frames: the wait after the first is the one looked at.
        w->setTable(parseBoard(QStringLiteral("5,1,0,0,0,0,0")));
        bool waited = false;
        bool stillWaitingAfterThePress = false;
        QString tableInTheWait;
        QString pictureInTheWait = QStringLiteral("not looked at");
        QString sumInTheWait;
        QWidget *footer = w->footer();
        w->afterFrame = [&](testing_support::TestWindow &, int, int) {
            // The wait after the second carry: space goes on.
            if (w->frames == 290)
                QTimer::singleShot(0, w.get(), [&] {
                    if (w->waitingForStep())
                        QTest::keyClick(w.get(), Qt::Key_Space);
                });
            if (w->frames != 190)
                return;
            QTimer::singleShot(0, w.get(), [&] {
                waited = w->waitingForStep();
                if (!waited)
                    return;
                pictureInTheWait = testing_support::pictureDifference(
                    w->screen(), w->freshFrame(w->lastFramePoint.x(), w->lastFramePoint.y()));
                // A press on the board lays a counter on the thousands line.
                QTest::mouseClick(w->paintBox(), Qt::LeftButton, {}, QPoint(countingboard::slotX(leftHalf, 7, 3, 1008),
                                                                          countingboard::rowY(7, 73)));
                stillWaitingAfterThePress = w->waitingForStep();
                tableInTheWait = boardText(w->table());
                sumInTheWait = w->sum(leftHalf);
                switch (how) {
                case GoOn::Space: QTest::keyClick(w.get(), Qt::Key_Space); break;
                case GoOn::FooterClick: QTest::mouseClick(footer, Qt::LeftButton, {}, QPoint(20, 36)); break;
                case GoOn::LabelClick:
                    QTest::mouseClick(w->sumLabel(leftHalf), Qt::LeftButton, {}, QPoint(5, 5));
                    break;
                case GoOn::FooterTap:
                    QTest::touchEvent(footer, touchScreen).press(0, QPoint(20, 36), footer);
                    QTest::touchEvent(footer, touchScreen).release(0, QPoint(20, 36), footer);
                    break;
                case GoOn::KeyT: QTest::keyClick(w->paintBox(), Qt::Key_T); break;
                case GoOn::Stopp: QTest::mouseClick(w->button(Button::Elevation), Qt::LeftButton); break;
                case GoOn::Close: w->close(); break;
                }
            });
        };
        QTest::mouseClick(w->button(Button::Elevation), Qt::LeftButton);
        // The click returned: the run is over.
        QVERIFY2(waited, "the run waited after its first carry");
        QCOMPARE(pictureInTheWait, QString());
        QVERIFY(stillWaitingAfterThePress);
        QCOMPARE(tableInTheWait, QStringLiteral("0,2,0,0,0,0,1 | 0,0,0,0,0,0,0"));
        QCOMPARE(sumInTheWait, QStringLiteral("1010"));
        QVERIFY(!w->waitingForStep());
        if (how == GoOn::Close) {
            QVERIFY(w->closing());
            return;
        }
        testing_support::settle();
        QCOMPARE(w->notIdle(), QString());
        // On to the end, the second carry drawn; or ended after the first, as Stopp ends a pass.
        QCOMPARE(boardText(w->table()),
                 ends ? QStringLiteral("0,2,0,0,0,0,1 | 0,0,0,0,0,0,0") : QStringLiteral("0,0,1,0,0,0,1 | 0,0,0,0,0,0,0"));
        QCOMPARE(w->frames, ends ? 190LL : 290LL);
        QCOMPARE(testing_support::pictureDifference(w->screen(), w->freshRender()), QString());
    }

    // The picture of the board is the screen's own pixels, with the footer below them as the
    // window shows it; Ctrl+C puts it on the clipboard; it saves as a PNG file of the same pixels.
    void thePictureIsTheScreensPixels_data()
    {
        QTest::addColumn<bool>("hidden");
        QTest::newRow("sums shown") << false;
        QTest::newRow("sums hidden") << true;
    }
    void thePictureIsTheScreensPixels()
    {
        QFETCH(bool, hidden);
        shell::Options o;
        o.links = 1439;
        o.rechts = 297;
        o.ohneSummen = hidden;
        auto w = openLesson(o);
        const QImage picture = w->lessonImage();
        const QImage screen = w->screenImage();
        // At the screen's ratio: 1 here, unless QT_SCALE_FACTOR says otherwise.
        const double ratio = w->devicePixelRatioF();
        QCOMPARE(picture.size(), QSize(platform::toDevice(1008, ratio), platform::toDevice(630 + 72, ratio)));
        QCOMPARE(picture.devicePixelRatio(), ratio);
        QCOMPARE(picture.copy(0, 0, screen.width(), screen.height()).convertToFormat(QImage::Format_RGB32),
                 screen.convertToFormat(QImage::Format_RGB32));
        // The whole of it as the window shows the board and the footer below it.
        const QRect shown(w->paintBox()->mapTo(w.get(), QPoint(0, 0)), QSize(1008, 630 + 72));
        QCOMPARE(picture.convertToFormat(QImage::Format_RGB32),
                 w->grab(shown).toImage().convertToFormat(QImage::Format_RGB32));
        // The sums on it as shown: white digits, or nothing.
        const QImage footer =
            picture.copy(0, screen.height(), picture.width(), picture.height() - screen.height())
                .convertToFormat(QImage::Format_RGB32);
        int white = 0;
        for (int y = 0; y < footer.height(); ++y)
            for (int x = 0; x < footer.width(); ++x)
                white += footer.pixel(x, y) == qRgb(255, 255, 255);
        QCOMPARE(white > 0, !hidden);

        QGuiApplication::clipboard()->clear();
        QTest::keyClick(w.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                 picture.convertToFormat(QImage::Format_RGB32));

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("ranvel-1439-297.png"));
        QVERIFY(w->savePictureTo(path));
        // A file keeps the pixels, not the ratio.
        QImage saved(path);
        QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
        pixels.setDevicePixelRatio(1.0);
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), pixels);
    }
};

QTEST_MAIN(TestWindowLesson)
#include "test_window_lesson.moc"
