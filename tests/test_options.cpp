// SPDX-License-Identifier: GPL-3.0-or-later
// The options of a lesson, read from the desktop's command line and from the page's address by one
// parser: each option valid and invalid in both spellings, the seed read digit by digit, and what
// the keys mean, how the tempo steps and what a picture of the board is called.

#include "boardtext.h"
#include "shell/lesson.h"
#include "shell/options.h"

#include <QStringList>
#include <QTest>

#include <vector>

using shell::CommandLine;
using shell::KeyAction;
using shell::Options;

namespace {

// Options as a line of text, so that a table row can say what it expects in a few words:
// "links=1439 rechts=297 ohne-summen tempo=3 schritt rechenmeister seed=42", the defaults left out.
QString describe(const Options &o)
{
    QStringList parts;
    // An explicit zero still counts as given: --links 0 fills the optional and prints "links=0",
    // while a missing --links prints nothing. Testing the value instead of the optional would blur
    // the two.
    if (o.links)
        parts << QStringLiteral("links=%1").arg(*o.links);
    if (o.rechts)
        parts << QStringLiteral("rechts=%1").arg(*o.rechts);
    if (o.ohneSummen)
        parts << QStringLiteral("ohne-summen");
    // The tempo has no "not given" state, so --tempo 1 and no tempo at all both describe as an
    // empty string. The "nothing" row therefore also pins the default to 1.
    if (o.tempo != 1)
        parts << QStringLiteral("tempo=%1").arg(o.tempo);
    if (o.schritt)
        parts << QStringLiteral("schritt");
    if (o.rechenmeister)
        parts << QStringLiteral("rechenmeister");
    if (o.seed)
        parts << QStringLiteral("seed=%1").arg(*o.seed);
    return parts.join(QLatin1Char(' '));
}

CommandLine parse(const QStringList &arguments)
{
    // The strings must all be in place before any view is taken. Growing this vector can move its
    // elements, and short strings keep their characters inside the element, so views made in the
    // same loop could dangle.
    std::vector<std::string> kept;
    for (const QString &a : arguments)
        kept.push_back(a.toStdString());
    std::vector<std::string_view> views(kept.begin(), kept.end());
    return shell::parseCommandLine(views);
}

QString actionName(CommandLine::Action a)
{
    // There is no default label, so compilers that check switches over enums can point out an
    // action added later. A value outside the four falls through to an empty string, which matches
    // no row's expected action.
    switch (a) {
    case CommandLine::Action::Run: return QStringLiteral("run");
    case CommandLine::Action::Help: return QStringLiteral("help");
    case CommandLine::Action::Version: return QStringLiteral("version");
    case CommandLine::Action::Fail: return QStringLiteral("fail");
    }
    return {};
}

} // namespace

// Qt Test runs each private slot as a test. A slot with the suffix _data runs first and fills a
// table, then the slot of the same name runs once per row. QFETCH finds a column by its variable's
// name and type, so both must agree with addColumn.
class TestOptions : public QObject {
    Q_OBJECT

private slots:
    // The command line: each option with a good value in both spellings, and the ways to get one
    // wrong. A bad one names itself and what it takes, on one line.
    void theCommandLineIsReadOptionByOption_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("options"); // for run
        QTest::addColumn<QString>("error");   // for fail
        // The error column stays empty here, and the test compares it for each action, so a
        // successful parse must also leave no error text behind.
        const auto run = [](const char *name, QStringList args, const char *options) {
            QTest::newRow(name) << args << QStringLiteral("run") << QString::fromLatin1(options) << QString();
        };
        // The options column is a placeholder: after a failure the test doesn't look at the
        // options at all.
        const auto fail = [](const char *name, QStringList args, const char *error) {
            QTest::newRow(name) << args << QStringLiteral("fail") << QString() << QString::fromUtf8(error);
        };
        run("nothing", {}, "");
        run("--links 1439 --rechts 297", {"--links", "1439", "--rechts", "297"}, "links=1439 rechts=297");
        run("--links=0 --rechts=5999", {"--links=0", "--rechts=5999"}, "links=0 rechts=5999");
        // Leading zeros neither fail nor switch to octal: 0042 is 42, where octal reading would
        // give 34.
        run("leading zeros", {"--links", "0042"}, "links=42");
        run("--ohne-summen", {"--ohne-summen"}, "ohne-summen");
        run("--tempo 1", {"--tempo", "1"}, "");
        run("--tempo=10", {"--tempo=10"}, "tempo=10");
        run("--schritt", {"--schritt"}, "schritt");
        run("--rechenmeister", {"--rechenmeister"}, "rechenmeister");
        run("--seed 0", {"--seed", "0"}, "seed=0");
        run("--seed=4294967295", {"--seed=4294967295"}, "seed=4294967295");
        // The arguments come in a different order from the expected text, because describe()
        // prints in its own fixed order. Two command lines with the same effect therefore compare
        // equal.
        run("all at once", {"--schritt", "--tempo", "3", "--ohne-summen", "--links=7", "--rechts", "5", "--seed", "9",
                            "--rechenmeister"},
            "links=7 rechts=5 ohne-summen tempo=3 schritt rechenmeister seed=9");
        run("a later option overrides an earlier one", {"--tempo", "4", "--tempo", "2"}, "tempo=2");
        run("-- ends the options", {"--schritt", "--"}, "schritt");

        fail("--links 7000", {"--links", "7000"}, "--links takes a number from 0 to 5999, not '7000'");
        fail("--links abc", {"--links", "abc"}, "--links takes a number from 0 to 5999, not 'abc'");
        // The word after --links is taken as its value even though it begins with a dash, so the
        // message complains about the number and not about an unknown option "-1".
        fail("--links -1", {"--links", "-1"}, "--links takes a number from 0 to 5999, not '-1'");
        fail("--links +5", {"--links", "+5"}, "--links takes a number from 0 to 5999, not '+5'");
        fail("--links 12.0", {"--links", "12.0"}, "--links takes a number from 0 to 5999, not '12.0'");
        fail("--links ' 12'", {"--links", " 12"}, "--links takes a number from 0 to 5999, not ' 12'");
        // A missing value and an empty one share the "needs" wording, while a value that is
        // present but wrong gets "takes ..., not" with the value quoted.
        fail("--links without a number", {"--links"}, "--links needs a number from 0 to 5999");
        fail("--links= without a number", {"--links="}, "--links needs a number from 0 to 5999");
        fail("--rechts 6000", {"--rechts=6000"}, "--rechts takes a number from 0 to 5999, not '6000'");
        fail("--tempo 0", {"--tempo", "0"}, "--tempo takes a number from 1 to 10, not '0'");
        fail("--tempo 11", {"--tempo", "11"}, "--tempo takes a number from 1 to 10, not '11'");
        fail("--tempo 2.5", {"--tempo=2.5"}, "--tempo takes a number from 1 to 10, not '2.5'");
        fail("--seed 4294967296", {"--seed", "4294967296"},
             "--seed takes a number from 0 to 4294967295, not '4294967296'");
        fail("--seed 1e3", {"--seed", "1e3"}, "--seed takes a number from 0 to 4294967295, not '1e3'");
        // Minus zero would be in range as a number. It fails because a sign is not a digit,
        // whatever the value would be.
        fail("--seed -0", {"--seed", "-0"}, "--seed takes a number from 0 to 4294967295, not '-0'");
        fail("--seed 0x10", {"--seed", "0x10"}, "--seed takes a number from 0 to 4294967295, not '0x10'");
        fail("--seed 99999999999999999999999", {"--seed", "99999999999999999999999"},
             "--seed takes a number from 0 to 4294967295, not '99999999999999999999999'");
        fail("--schritt=1", {"--schritt=1"}, "--schritt takes no value, not '1'");
        fail("--ohne-summen=ja", {"--ohne-summen=ja"}, "--ohne-summen takes no value, not 'ja'");
        // Only the first fault is reported: "rot" would be an unexpected argument by itself, but
        // the message stops at --farbe.
        fail("an unknown option", {"--farbe", "rot"}, "unknown option '--farbe'; pranvel --help lists the options");
        fail("a short option", {"-s"}, "unknown option '-s'; pranvel --help lists the options");
        fail("the page's spelling", {"links=5"}, "unexpected argument 'links=5'; the program takes options only");
        // After "--" even a known option's spelling is a plain argument, and plain arguments are
        // refused. A closing "--" with nothing behind it, as in the row further up, is fine.
        fail("an argument after --", {"--", "--schritt"},
             "unexpected argument '--schritt'; the program takes options only");
        fail("a line break stays on one line", {"--links", "1\n2"},
             "--links takes a number from 0 to 5999, not '1?2'");
        fail("a good option does not save a bad one", {"--schritt", "--tempo", "0"},
             "--tempo takes a number from 1 to 10, not '0'");

        // These rows are written out because run() and fail() each fix the action column.
        QTest::newRow("--help") << QStringList{"--help"} << QStringLiteral("help") << QString() << QString();
        QTest::newRow("--version") << QStringList{"--version"} << QStringLiteral("version") << QString() << QString();
        // Reading ends at --help, so the unknown --farbe behind it is never reported. The next row
        // turns the order round, and there the bad option is met first and wins.
        QTest::newRow("--help wins over what follows")
            << QStringList{"--links", "5", "--help", "--farbe"} << QStringLiteral("help") << QString() << QString();
        fail("but not over a bad option before it", {"--farbe", "--help"},
             "unknown option '--farbe'; pranvel --help lists the options");
        fail("--help=x", {"--help=x"}, "--help takes no value, not 'x'");
    }
    void theCommandLineIsReadOptionByOption()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, action);
        QFETCH(QString, options);
        QFETCH(QString, error);
        const CommandLine c = parse(arguments);
        QCOMPARE(actionName(c.action), action);
        // For help the options may hold whatever was read before it, such as the 5 from "--links 5
        // --help", so they are compared for run alone.
        if (action == QLatin1String("run"))
            QCOMPARE(describe(c.options), options);
        QCOMPARE(QString::fromStdString(c.error), error);
        // This holds independently of the table: it would still fail if a row's expected text were
        // itself written with a line break.
        QVERIFY(!QString::fromStdString(c.error).contains(QLatin1Char('\n')));
    }

    // The page's address: the same options by the same names; a bad or unknown parameter is
    // ignored with one warning, and the board is as if it were absent.
    void theAddressIsReadParameterByParameter_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QStringList>("warnings");
        // Rows that leave the warnings out get an empty list, which the test compares too, so a
        // good address must produce no warning.
        const auto row = [](const char *name, const char *query, const char *options, QStringList warnings = {}) {
            QTest::newRow(name) << QString::fromUtf8(query) << QString::fromLatin1(options) << warnings;
        };
        row("nothing", "", "");
        row("only the question mark", "?", "");
        row("links and rechts", "?links=1439&rechts=297", "links=1439 rechts=297");
        row("without the question mark", "links=1439&rechts=297", "links=1439 rechts=297");
        row("flags", "?ohne-summen&schritt&rechenmeister", "ohne-summen schritt rechenmeister");
        row("a flag with an empty value", "?schritt=", "schritt");
        row("tempo and seed", "?tempo=7&seed=4294967295", "tempo=7 seed=4294967295");
        // Decoding comes before the number is read: %31%34%33%39 becomes 1439, and 29%37 becomes
        // 297.
        row("percent-encoded", "?links=%31%34%33%39&rechts=29%37", "links=1439 rechts=297");
        row("empty pieces", "?&&links=3&", "links=3");
        row("a later parameter overrides", "?tempo=2&tempo=5", "tempo=5");

        // One bad parameter doesn't stop the reading: links stays unset, but rechts behind it
        // still counts. On the command line the same value ends in a failure.
        row("links=7000", "?links=7000&rechts=297", "rechts=297",
            {"'links=7000' ignored: links takes a number from 0 to 5999, not '7000'"});
        row("links=abc", "?links=abc", "", {"'links=abc' ignored: links takes a number from 0 to 5999, not 'abc'"});
        row("links without a value", "?links", "", {"'links' ignored: links needs a number from 0 to 5999"});
        row("tempo=0", "?tempo=0", "", {"'tempo=0' ignored: tempo takes a number from 1 to 10, not '0'"});
        // The bad 11 leaves the 3 standing; it neither clamps to 10 nor falls back to the default.
        row("a bad value keeps the earlier good one", "?tempo=3&tempo=11", "tempo=3",
            {"'tempo=11' ignored: tempo takes a number from 1 to 10, not '11'"});
        row("seed=-1", "?seed=-1", "", {"'seed=-1' ignored: seed takes a number from 0 to 4294967295, not '-1'"});
        row("seed=1.5", "?seed=1.5", "", {"'seed=1.5' ignored: seed takes a number from 0 to 4294967295, not '1.5'"});
        row("seed=4294967296", "?seed=4294967296", "",
            {"'seed=4294967296' ignored: seed takes a number from 0 to 4294967295, not '4294967296'"});
        // In a query a plus stands for a space, so the value is " 7". The warning shows both
        // forms: the parameter as it was written, then the decoded value that was refused.
        row("a space before the digits", "?seed=+7", "",
            {"'seed=+7' ignored: seed takes a number from 0 to 4294967295, not ' 7'"});
        row("schritt=1", "?schritt=1&links=5", "links=5", {"'schritt=1' ignored: schritt takes no value, not '1'"});
        // Names are case-sensitive, so "Links" is unknown and its 6 doesn't override the 5.
        row("unknown parameters, one warning each", "?farbe=rot&links=5&Links=6", "links=5",
            {"'farbe=rot' ignored: unknown parameter 'farbe'", "'Links=6' ignored: unknown parameter 'Links'"});
        row("the command line's spelling", "?--links=5", "", {"'--links=5' ignored: unknown parameter '--links'"});
        // The first quotation keeps the raw %0A, which holds no line break. The second shows the
        // decoded value, where the break has to be replaced by a question mark.
        row("an encoded line break stays on one line", "?links=1%0A2", "",
            {"'links=1%0A2' ignored: links takes a number from 0 to 5999, not '1?2'"});
    }
    void theAddressIsReadParameterByParameter()
    {
        QFETCH(QString, query);
        QFETCH(QString, options);
        QFETCH(QStringList, warnings);
        const std::string q = query.toStdString();
        const shell::AddressOptions a = shell::parseAddressQuery(q);
        QCOMPARE(describe(a.options), options);
        QStringList got;
        for (const std::string &w : a.warnings)
            got << QString::fromStdString(w);
        // Comparing whole lists checks the count and the order of the warnings as well as their
        // text.
        QCOMPARE(got, warnings);
    }

    // Numbers are read digit by digit in whole numbers: no sign, no space, no point, no
    // exponent, and every digit of a long number counts (a float would round 4294967296 and
    // 4294967295.9 into range).
    void wholeNumbersAreDigitsWithinTheirRange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value"); // -1: rejected
        QTest::newRow("0") << "0" << 0LL;
        // The limit is on the value and not on the length: 23 digits pass when the leading ones
        // are zeros.
        QTest::newRow("00000000000000000000007") << "00000000000000000000007" << 7LL;
        QTest::newRow("4294967295") << "4294967295" << 4294967295LL;
        QTest::newRow("4294967296") << "4294967296" << -1LL;
        // Ten times the largest value. Arithmetic wrapping at 32 bits would give 4294967286, which
        // looks valid, so the overflow has to be noticed before or while the last digit is added.
        QTest::newRow("42949672950") << "42949672950" << -1LL;
        // This is 2 to the power of 64, which would wrap to 0 even in a 64-bit sum.
        QTest::newRow("18446744073709551616") << "18446744073709551616" << -1LL;
        QTest::newRow("empty") << "" << -1LL;
        QTest::newRow("4294967295.0") << "4294967295.0" << -1LL;
        QTest::newRow("4e9") << "4e9" << -1LL;
        QTest::newRow("-0") << "-0" << -1LL;
        QTest::newRow("+1") << "+1" << -1LL;
        QTest::newRow("' 1'") << " 1" << -1LL;
        QTest::newRow("'1 '") << "1 " << -1LL;
        // Unicode counts this character as a digit, but only the ASCII digits 0 to 9 are accepted.
        QTest::newRow("full-width digit") << QString::fromUtf8("\xef\xbc\x91") << -1LL;
        QTest::newRow("0x1") << "0x1" << -1LL;
    }
    void wholeNumbersAreDigitsWithinTheirRange()
    {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        const std::string t = text.toStdString();
        const std::optional<std::uint32_t> n = shell::parseWholeNumber(t, 0, 4294967295u);
        // Widening to 64 bits keeps -1 free as the mark for "rejected", since no 32-bit unsigned
        // result can equal it.
        QCOMPARE(n ? static_cast<qint64>(*n) : -1LL, value);
    }

    void aNumberBelowTheLowestIsRejected()
    {
        QCOMPARE(shell::parseWholeNumber("0", 1, 10), std::nullopt);
        QCOMPARE(shell::parseWholeNumber("1", 1, 10), std::optional<std::uint32_t>(1));
        QCOMPARE(shell::parseWholeNumber("10", 1, 10), std::optional<std::uint32_t>(10));
        // Checking the value matters here: read as octal, 010 would be 8, which is also within 1
        // to 10.
        QCOMPARE(shell::parseWholeNumber("010", 1, 10), std::optional<std::uint32_t>(10));
    }

    // The help and the version, as --help and --version print them.
    void theHelpNamesEveryOptionAndKey()
    {
        const QString help = QString::fromStdString(shell::commandLineHelp());
        QVERIFY(help.startsWith(QLatin1String("Usage: pranvel [OPTION]...\n")));
        for (const char *word : {"--links N", "--rechts N", "--ohne-summen", "--tempo N", "--schritt",
                                 "--rechenmeister", "--seed N", "--help", "--version", "Ctrl+C", "Ctrl+S",
                                 "< and >", "space"})
            QVERIFY2(help.contains(QLatin1String(word)), word);
        // The limit applies to each line separately, and a line that is too long is printed with
        // the failure.
        for (const QString &line : help.split(QLatin1Char('\n')))
            QVERIFY2(line.size() <= 79, qPrintable(line));
        // The version is written out here, so a change to programVersion() needs the same change
        // in this line.
        QCOMPARE(QString::fromLatin1(shell::programVersion()), QStringLiteral("1.0.0"));
    }

    // The keys: letters in either case, < and > with or without Shift; Ctrl for the picture;
    // Alt or Meta leave the key to the system; a held key repeats only the tempo.
    void eachKeyHasOneMeaning_data()
    {
        QTest::addColumn<uint>("key");
        QTest::addColumn<bool>("control");
        QTest::addColumn<bool>("system");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<int>("action");
        // The action is stored as an int, so a failed row shows the enumerator's number and not
        // its name.
        const auto row = [](const char *name, char32_t key, bool control, bool system, bool repeat, KeyAction a) {
            QTest::newRow(name) << uint(key) << control << system << repeat << int(a);
        };
        row("s", U's', false, false, false, KeyAction::ToggleSums);
        row("S", U'S', false, false, false, KeyAction::ToggleSums);
        row("t", U't', false, false, false, KeyAction::ToggleSteps);
        row("T", U'T', false, false, false, KeyAction::ToggleSteps);
        row("<", U'<', false, false, false, KeyAction::Slower);
        row(">", U'>', false, false, false, KeyAction::Quicker);
        row("space", U' ', false, false, false, KeyAction::GoOn);
        row("Ctrl+C", U'c', true, false, false, KeyAction::CopyPicture);
        row("Ctrl+Shift+C", U'C', true, false, false, KeyAction::CopyPicture);
        row("Ctrl+S", U's', true, false, false, KeyAction::SavePicture);
        row("c alone", U'c', false, false, false, KeyAction::None);
        row("Ctrl+T", U't', true, false, false, KeyAction::None);
        row("Ctrl+space", U' ', true, false, false, KeyAction::None);
        row("Alt+S", U's', false, true, false, KeyAction::None);
        // The system flag outranks Ctrl: the same key with Ctrl alone would copy the picture.
        row("Ctrl+Alt+C", U'c', true, true, false, KeyAction::None);
        row("x", U'x', false, false, false, KeyAction::None);
        row("ß", U'ß', false, false, false, KeyAction::None);
        row("< held", U'<', false, false, true, KeyAction::Slower);
        row("> held", U'>', false, false, true, KeyAction::Quicker);
        // A repeating toggle would flip on and off for as long as the key is down, so repeats of S
        // and T do nothing.
        row("S held", U'S', false, false, true, KeyAction::None);
        row("T held", U't', false, false, true, KeyAction::None);
        row("space held", U' ', false, false, true, KeyAction::None);
        row("Ctrl+S held", U's', true, false, true, KeyAction::None);
    }
    void eachKeyHasOneMeaning()
    {
        QFETCH(uint, key);
        QFETCH(bool, control);
        QFETCH(bool, system);
        QFETCH(bool, repeat);
        QFETCH(int, action);
        // The braces fill the fields by position, and three of them are bools. Swapping two would
        // still compile, so the order here must follow the struct: key, control, system, repeat.
        QCOMPARE(int(shell::keyAction({char32_t(key), control, system, repeat})), action);
    }

    // The tempo steps by one within 1 to 10, and each step is 4 ms of pause a frame.
    void theTempoStepsWithinItsRange()
    {
        // A larger number means slower. The steps stop at the ends instead of wrapping: slower
        // than 10 stays 10, quicker than 1 stays 1.
        QCOMPARE(shell::slowerTempo(1), 2);
        QCOMPARE(shell::slowerTempo(9), 10);
        QCOMPARE(shell::slowerTempo(10), 10);
        QCOMPARE(shell::quickerTempo(10), 9);
        QCOMPARE(shell::quickerTempo(2), 1);
        QCOMPARE(shell::quickerTempo(1), 1);
        for (int t = 1; t <= 10; ++t)
            QCOMPARE(shell::framePauseAt(t), std::uint32_t(4 * t));
    }

    // A picture is named after the task: the two halves' values.
    void thePictureIsNamedAfterTheTask_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<QString>("name");
        // Each half lists its columns from the smallest up, worth 1, 5, 10, 50, 100, 500 and 1000.
        // The left half gives 4 + 5 + 30 + 400 + 1000 = 1439, the right one 2 + 5 + 40 + 50 + 200
        // = 297.
        QTest::newRow("1439 and 297") << "4,1,3,0,4,0,1 | 2,1,4,1,2,0,0" << "ranvel-1439-297.png";
        QTest::newRow("empty") << "0,0,0,0,0,0,0 | 0,0,0,0,0,0,0" << "ranvel-0-0.png";
        // Overfull columns are summed as they lie: 5 + 10 + 50 + 100 + 500 + 1000 + 5000 = 6665.
        // The name can thus exceed the 5999 that the options accept.
        QTest::newRow("laid by hand, not carried") << "5,2,5,2,5,2,5 | 0,0,0,0,0,0,1" << "ranvel-6665-1000.png";
    }
    void thePictureIsNamedAfterTheTask()
    {
        QFETCH(QString, board);
        QFETCH(QString, name);
        QCOMPARE(QString::fromStdString(shell::pictureFileName(testing_support::parseBoard(board))), name);
    }
};

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc include
// below is needed because a Q_OBJECT class is defined in this source file, and it must come after
// that class.
QTEST_GUILESS_MAIN(TestOptions)
#include "test_options.moc"
