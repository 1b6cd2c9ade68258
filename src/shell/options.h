// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options of a lesson, the same in both editions: the desktop's command line
// (`--links 1439 --rechts 297 --schritt`) and the page's address (`?links=1439&rechts=297&schritt`).
// One parser reads both; an edition only decides what a bad option does: the desktop stops with
// one line on standard error, the page warns on its console and goes on as if it were absent.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The largest number a half can be given: five counters on the thousands line, the rows below
// laid with the fewest counters their digits need.
inline constexpr std::int32_t largestHalfValue = 5999;
// Each frame's pause is tempo x 4 ms: 1 is the quickest and the default, 10 the slowest.
inline constexpr int quickestTempo = 1;
inline constexpr int slowestTempo = 10;

// What a lesson asks for when the board comes up.
struct Options {
    std::optional<std::int32_t> links;  // laid into the left half, 0..largestHalfValue
    std::optional<std::int32_t> rechts; // laid into the right half
    bool ohneSummen = false;            // both sums start hidden
    int tempo = quickestTempo;          // quickestTempo..slowestTempo
    bool schritt = false;               // step by step: a run waits after each counter's move
    bool rechenmeister = false;         // the reckoning master's edition, with further species
    std::optional<std::uint32_t> seed;  // the random source's seed, for "Beispiel"
    bool operator==(const Options &) const = default;
};

// What the desktop's command line asks for.
struct CommandLine {
    enum class Action { Run, Help, Version, Fail };
    Action action = Action::Run;
    Options options;
    // For Fail: what is wrong, one line without the program's name and without a line break.
    std::string error;
};

// Reads the arguments after the program's name. Every option is a long option, written
// `--links 1439` or `--links=1439`; a later option overrides an earlier one of the same name;
// `--` ends the options. --help and --version win over everything after them, unless an earlier
// argument is bad already. No argument that is not an option is taken.
CommandLine parseCommandLine(std::span<const std::string_view> arguments);
CommandLine parseCommandLine(int argc, const char *const *argv);

// What the page's address asks for, and one warning for each parameter it ignores.
struct AddressOptions {
    Options options;
    std::vector<std::string> warnings;
};

// Reads the query of the page's address, with or without its leading "?": parameters separated
// by "&", each a name or name=value, percent-encoded as addresses are ("+" is a space). A bad or
// unknown parameter leaves the options as if it were absent and adds one warning.
AddressOptions parseAddressQuery(std::string_view query);

// A whole number written with the digits 0 to 9 alone (no sign, no space, no point, no exponent)
// that lies within lowest..highest. Reckoned in whole numbers, never in floating point, so that
// every digit counts.
std::optional<std::uint32_t> parseWholeNumber(std::string_view text, std::uint32_t lowest, std::uint32_t highest);

// The help that `pranvel --help` prints: usage, options and keys.
std::string commandLineHelp();
// The version that `pranvel --version` prints after the program's name, e.g. "1.0.0".
std::string_view programVersion();

} // namespace shell
