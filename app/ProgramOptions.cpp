/*
 * Turns the command line and two environment variables into either a set of options or a single
 * message, and separately tests whether the data folder is usable. The parser is handed the
 * environment as an argument and touches no disk, so its result follows from its inputs alone. It
 * stops at the first wrong argument and picks the data folder only after reading all of them. The
 * disk work waits for `CheckDataFolder`, which `RunProgram` calls on the chosen folder once it
 * knows that the usage text was not asked for.
 */
#include "app/ProgramOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace App {

namespace {

// The largest number of rounds a scripted player is asked for: far more than any run needs.
constexpr int kMaxRounds = 100000;

// A variable set to nothing counts as unset, so an empty XDG_DATA_HOME falls through to HOME. The
// value is copied because storage returned by `getenv` can change when the environment does.
std::optional<std::string> Environment(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

// The number must fill the whole text: "12x" reads 12 but stops at the x, which gives none. Empty
// text, a leading space or plus sign, and a value too large for an int give none too.
std::optional<int> ParseInt(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseSeconds(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // `from_chars` also accepts "inf" and "nan", hence the finiteness test. "0.5" and "1e3" pass;
    // "0" and "-1" do not.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    return value;
}

}  // namespace

DataFolderEnvironment DataFolderEnvironment::OfProcess()
{
    return {Environment("XDG_DATA_HOME"), Environment("HOME")};
}

std::string Usage()
{
    return "Usage: cardhaul [options]\n"
           "Plays Cardhaul: in a window when a display is there, headless otherwise.\n"
           "\n"
           "  --headless         never open a window\n"
           "  --data-dir DIR     the data folder (default: $XDG_DATA_HOME/cardhaul, else ~/.local/share/cardhaul)\n"
           "  --seed N           seed the game's random source with the integer N\n"
           "  --seconds S        stop after S seconds of game time\n"
           "  --screenshot FILE  write a PNG of the last frame to FILE (also headless)\n"
           "  --autoplay N       a scripted player plays N rounds, then the program exits\n"
           "  --house-ad KIND    show a house ad, interstitial or rewarded, as soon as one is ready (repeatable)\n"
           "  --help             print this text\n"
           "\n"
           "At exit it prints the scenes visited, the rounds played, how each house ad ended, the errors logged and\n"
           "the frame logic time.\n"
           "Exit status: 0 when all went well, 1 when an error was logged during autoplay or the player got stuck,\n"
           "2 for a wrong option or an unusable data folder.\n";
}

std::variant<ProgramOptions, std::string> ParseOptions(std::span<const std::string_view> arguments,
                                                       const DataFolderEnvironment& environment)
{
    ProgramOptions options;
    std::optional<std::filesystem::path> dataDir;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view option = arguments[i];
        // Moves `i` on to the value, so the loop does not read it again as an option. The next
        // argument is taken whatever it looks like, which lets `--seed -5` work.
        const auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= arguments.size()) return std::nullopt;
            return arguments[++i];
        };
        const std::string name(option);
        if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (option == "--headless") {
            options.headless = true;
        } else if (option == "--data-dir" || option == "--seed" || option == "--seconds" || option == "--screenshot" ||
                   option == "--autoplay" || option == "--house-ad") {
            const std::optional<std::string_view> text = value();
            // Only the end of the arguments counts as missing; an empty argument goes on to the
            // check of its own option.
            if (!text) return name + " needs a value";
            if (option == "--data-dir") {
                if (text->empty()) return "--data-dir needs a folder";
                dataDir = std::filesystem::path(*text);
            } else if (option == "--seed") {
                options.seed = ParseInt(*text);
                if (!options.seed) return "--seed needs an integer, not '" + std::string(*text) + "'";
            } else if (option == "--seconds") {
                options.seconds = ParseSeconds(*text);
                if (!options.seconds)
                    return "--seconds needs a positive number of seconds, not '" + std::string(*text) + "'";
            } else if (option == "--screenshot") {
                if (text->empty()) return "--screenshot needs a file name";
                options.screenshot = std::filesystem::path(*text);
            } else if (option == "--house-ad") {
                if (*text == "interstitial") {
                    // House ads add up in the order given, the same kind twice included. For the
                    // other options with a value, the last one given wins.
                    options.houseAds.push_back(HouseAdKind::Interstitial);
                } else if (*text == "rewarded") {
                    options.houseAds.push_back(HouseAdKind::Rewarded);
                } else {
                    return "--house-ad needs interstitial or rewarded, not '" + std::string(*text) + "'";
                }
            } else {
                const std::optional<int> rounds = ParseInt(*text);
                // Zero is refused because `autoplayRounds` uses it to mean that a person plays.
                if (!rounds || *rounds < 1 || *rounds > kMaxRounds)
                    return "--autoplay needs a number of rounds from 1 to " + std::to_string(kMaxRounds) + ", not '" +
                           std::string(*text) + "'";
                options.autoplayRounds = *rounds;
            }
        } else {
            return "unknown option '" + name + "' (see --help)";
        }
    }
    // Chosen after the loop, so `--data-dir` wins wherever it stands on the command line.
    if (dataDir) {
        options.dataDir = *dataDir;
    } else if (environment.xdgDataHome) {
        options.dataDir = std::filesystem::path(*environment.xdgDataHome) / "cardhaul";
    } else if (environment.home) {
        options.dataDir = std::filesystem::path(*environment.home) / ".local" / "share" / "cardhaul";
    } else if (!options.help) {
        // With `--help` the folder may stay empty, since the usage is printed before the folder is
        // checked.
        return "no data folder: give --data-dir, or set XDG_DATA_HOME or HOME";
    }
    return options;
}

std::optional<std::string> CheckDataFolder(const std::filesystem::path& folder)
{
    // The overloads taking an error code report failure through it, so an unusable path becomes a
    // message and not an exception.
    std::error_code error;
    // Creates missing parent folders as well; a folder that already exists is no error.
    std::filesystem::create_directories(folder, error);
    if (error) return "cannot create it: " + error.message();
    if (!std::filesystem::is_directory(folder, error)) return "it is not a folder";
    // A probe file: permissions alone do not tell (read-only mounts, root-owned folders).
    const std::filesystem::path probe = folder / ".cardhaul-write-check";
    {
        // Truncating lets a probe left behind by an earlier run be reused. The inner block closes
        // the file before it is removed, which some systems require.
        std::ofstream out(probe, std::ios::trunc);
        out << "ok";
        if (!out.good()) return "cannot write to it";
    }
    // A failed removal is ignored: the write has already answered the question.
    std::filesystem::remove(probe, error);
    return std::nullopt;
}

}  // namespace App
