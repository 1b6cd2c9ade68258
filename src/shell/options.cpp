// SPDX-License-Identifier: GPL-3.0-or-later
#include "options.h"

#include <algorithm>
#include <limits>

#ifndef RANVEL_VERSION
#error "RANVEL_VERSION must name the program's version"
#endif

namespace shell {

namespace {

// One option, by the name both editions give it.
struct KnownOption {
    // The bare name, without the leading dashes of the command line.
    std::string_view name;
    bool takesNumber;
    // Both limits are inclusive and are read only for an option that takes a number.
    std::uint32_t lowest = 0;
    std::uint32_t highest = 0;
};

// Each name here needs its branch in apply, or the option would be accepted without effect. The
// signed limits may stand in these braces because they are non-negative compile-time constants.
constexpr KnownOption knownOptions[] = {
    {"links", true, 0, largestHalfValue},
    {"rechts", true, 0, largestHalfValue},
    {"ohne-summen", false},
    {"tempo", true, quickestTempo, slowestTempo},
    {"schritt", false},
    {"rechenmeister", false},
    {"seed", true, 0, std::numeric_limits<std::uint32_t>::max()},
};

// The match is exact, capitals included. The pointer leads into the constant table, so it stays
// valid, and null means an unknown name.
const KnownOption *findOption(std::string_view name)
{
    for (const KnownOption &known : knownOptions)
        if (known.name == name)
            return &known;
    return nullptr;
}

// Expects a number already checked against the option's range by take. That keeps the casts to
// signed types lossless, as their limits are 5999 and 10. Options without a number ignore it.
void apply(Options &options, const KnownOption &known, std::uint32_t number)
{
    const std::string_view n = known.name;
    if (n == "links")
        options.links = static_cast<std::int32_t>(number);
    else if (n == "rechts")
        options.rechts = static_cast<std::int32_t>(number);
    else if (n == "ohne-summen")
        options.ohneSummen = true;
    else if (n == "tempo")
        options.tempo = static_cast<int>(number);
    else if (n == "schritt")
        options.schritt = true;
    else if (n == "rechenmeister")
        options.rechenmeister = true;
    else if (n == "seed")
        options.seed = number;
}

// Text as the user gave it, in quotes, on one line: a control character (a line break in an
// argument, an encoded one in an address) shows as "?".
std::string quoted(std::string_view text)
{
    std::string q = "'";
    // The cast matters where char is signed: the bytes of an "ä" in UTF-8 would be negative there,
    // count as below 0x20 and show as "?".
    for (const char c : text)
        q += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return q + "'";
}

std::string numberRange(const KnownOption &known)
{
    return "a number from " + std::to_string(known.lowest) + " to " + std::to_string(known.highest);
}

// What is wrong with an option spelled `spelled` and given `value` (none when it came alone), or
// nothing when it is right; then it is applied to options.
std::optional<std::string> take(Options &options, const KnownOption &known, std::string_view spelled,
                                std::optional<std::string_view> value)
{
    if (!known.takesNumber) {
        // An empty value passes for a switch, so "schritt=" in an address means the same as
        // "schritt".
        if (value && !value->empty())
            return std::string(spelled) + " takes no value, not " + quoted(*value);
        apply(options, known, 0);
        return std::nullopt;
    }
    // A missing and an empty value get the same message, which names the range but quotes nothing.
    if (!value || value->empty())
        return std::string(spelled) + " needs " + numberRange(known);
    const std::optional<std::uint32_t> number = parseWholeNumber(*value, known.lowest, known.highest);
    if (!number)
        return std::string(spelled) + " takes " + numberRange(known) + ", not " + quoted(*value);
    // Reached only after every check, so a returned error means that options is untouched.
    apply(options, known, *number);
    return std::nullopt;
}

// Gives 0 to 15, or -1 for any other character, which percentDecoded uses as its test.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// An address's percent-encoding undone: "%35" is "5", "+" a space; a "%" not followed by two
// hexadecimal digits stands for itself.
std::string percentDecoded(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            // The bound i + 2 < size keeps both digits inside the text, so a trailing "%3" is
            // copied as it stands.
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            // For "%35" this is 3 * 16 + 5 = 53, the character "5". The index then skips both
            // digits, and the loop itself steps past them.
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

std::optional<std::uint32_t> parseWholeNumber(std::string_view text, std::uint32_t lowest, std::uint32_t highest)
{
    if (text.empty())
        return std::nullopt;
    // 64 bits leave room for one digit too many: the value is at most 4294967295 before a step,
    // and ten times that plus 9 still fits.
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Past the highest, more digits can only make it larger; leading zeros keep it at 0.
        if (value > highest)
            return std::nullopt;
    }
    // The lower limit can be tested only at the end, since the first digits of a valid number may
    // lie below it.
    if (value < lowest)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

CommandLine parseCommandLine(std::span<const std::string_view> arguments)
{
    CommandLine result;
    // Works on result by reference and returns a copy of it. Options read before the error stay in
    // it, so the caller must look at the action first.
    const auto fail = [&result](std::string error) {
        result.action = CommandLine::Action::Fail;
        result.error = std::move(error);
        return result;
    };
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view arg = arguments[i];
        // The size test catches an empty argument and a lone "-", and ensures that arg[1] below
        // exists. After "--" every further argument ends here, even a known option.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-')
            return fail("unexpected argument " + quoted(arg) + "; the program takes options only");
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg[1] != '-')
            return fail("unknown option " + quoted(arg) + "; pranvel --help lists the options");
        // For "--links=1439" the sign is at 7, so the name is the 7 - 2 = 5 characters after the
        // dashes. Only the first "=" splits; later ones belong to the value.
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(2, equals == std::string_view::npos ? arg.npos : equals - 2);
        std::optional<std::string_view> value;
        if (equals != std::string_view::npos)
            value = arg.substr(equals + 1);
        const std::string spelled = "--" + std::string(name);
        // Returns at once, so later arguments are not even checked.
        if (name == "help" || name == "version") {
            if (value)
                return fail(spelled + " takes no value, not " + quoted(*value));
            result.action = name == "help" ? CommandLine::Action::Help : CommandLine::Action::Version;
            return result;
        }
        const KnownOption *known = findOption(name);
        if (!known)
            return fail("unknown option " + quoted(spelled) + "; pranvel --help lists the options");
        // A number may also come as the next argument.
        if (known->takesNumber && !value && i + 1 < arguments.size())
            value = arguments[++i];
        // In "--links --schritt" the second argument has been taken as the number and is reported
        // as a bad value. An empty "--links=" does not reach for the next argument.
        if (std::optional<std::string> error = take(result.options, *known, spelled, value))
            return fail(std::move(*error));
    }
    return result;
}

CommandLine parseCommandLine(int argc, const char *const *argv)
{
    std::vector<std::string_view> arguments;
    // Starts at 1 to pass over the program's name. The views point into argv, but the result keeps
    // none of them.
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return parseCommandLine(arguments);
}

AddressOptions parseAddressQuery(std::string_view query)
{
    AddressOptions result;
    if (!query.empty() && query.front() == '?')
        query.remove_prefix(1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view piece = query.substr(0, amp);
        // Shortens the query before the piece is looked at, so that each continue below still
        // moves on and the loop ends.
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        // Doubled or trailing "&" signs are passed over without a warning.
        if (piece.empty())
            continue;
        const std::size_t equals = piece.find('=');
        // Decoded only after the splitting, so an encoded "%26" or "%3D" stays part of a name or
        // value.
        const std::string name = percentDecoded(piece.substr(0, equals));
        std::optional<std::string> value;
        if (equals != std::string_view::npos)
            value = percentDecoded(piece.substr(equals + 1));
        // Quotes the piece as it came, still encoded, so that it can be found again in the
        // address.
        const std::string ignored = quoted(piece) + " ignored: ";
        const KnownOption *known = findOption(name);
        if (!known) {
            result.warnings.push_back(ignored + "unknown parameter " + quoted(name));
            continue;
        }
        // A bad value leaves the options as they were.
        Options taken = result.options;
        // Tried on a copy that replaces the options only on success: "links=5&links=x" keeps 5 and
        // adds one warning.
        if (std::optional<std::string> error = take(taken, *known, name, value))
            result.warnings.push_back(ignored + *error);
        else
            result.options = taken;
    }
    return result;
}

std::string commandLineHelp()
{
    // The ranges and defaults are written out here as text, so a change to the limits in options.h
    // or to the table must be repeated by hand.
    return "Usage: pranvel [OPTION]...\n"
           "Rechnung auf den Ranvel: reckoning with counters on a counting board.\n"
           "\n"
           "Options of a lesson:\n"
           "  --links N        lay the number N (0 to 5999) in the left half\n"
           "  --rechts N       lay the number N (0 to 5999) in the right half\n"
           "  --ohne-summen    start with both sums hidden\n"
           "  --tempo N        pause N x 4 ms at every frame of a run,\n"
           "                   N from 1 (the default) to 10\n"
           "  --schritt        step by step: a run waits after each counter's move\n"
           "  --rechenmeister  the reckoning master's edition, with further species\n"
           "  --seed N         start the random examples of \"Beispiel\" from N\n"
           "                   (0 to 4294967295), the same examples for the same N\n"
           "  --help           print this help and exit\n"
           "  --version        print the version and exit\n"
           "An option's number may also follow an equals sign: --links=1439.\n"
           "\n"
           "Keys in the window:\n"
           "  S                hide or show both sums\n"
           "  T                step by step on or off\n"
           "  < and >          slower and faster runs\n"
           "  space            go on after a step (so does a click on the black footer)\n"
           "  Ctrl+C           copy the board with its sums as a picture\n"
           "  Ctrl+S           save the board with its sums as a PNG picture\n"
           "\n"
           "Exit status: 0 when the window was closed, 1 without a display,\n"
           "2 for a bad option or value.\n";
}

std::string_view programVersion()
{
    // The macro must expand to a string literal, whose characters outlive the returned view.
    return RANVEL_VERSION;
}

} // namespace shell
