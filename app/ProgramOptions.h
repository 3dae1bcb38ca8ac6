#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace App {

/// A house ad of the cross-promotion service that the program can be asked to show.
enum class HouseAdKind {
    Interstitial,  ///< A full-screen page, closed by the player.
    Rewarded,      ///< A full-screen video page whose reward needs its countdown.
};

/// What `cardhaul` was asked to do, from its command line.
struct ProgramOptions {
    bool headless = false;                            ///< Never open a window, even with a display.
    std::filesystem::path dataDir;                    ///< The data folder (preferences, persistent files, caches).
    std::optional<int> seed;                          ///< Seed of the shared random source; none: from the system.
    std::optional<double> seconds;                    ///< Stop after this many seconds of game time.
    std::optional<std::filesystem::path> screenshot;  ///< Write a PNG of the last frame here.
    int autoplayRounds = 0;                           ///< Rounds the scripted player plays; 0: a person plays.
    std::vector<HouseAdKind> houseAds;                ///< House ads to show as soon as they are ready, in order.
    bool help = false;                                ///< Print the usage and exit.
};

/// Where the default data folder comes from: the environment of the process.
struct DataFolderEnvironment {
    std::optional<std::string> xdgDataHome;  ///< $XDG_DATA_HOME, when set and not empty.
    std::optional<std::string> home;         ///< $HOME, when set and not empty.

    /// Return the environment of this process.
    [[nodiscard]] static DataFolderEnvironment OfProcess();
};

/// Return the options of `arguments` (without the program name), or the message that says what is wrong with them
/// (one line, without the program name). The data folder defaults to "$XDG_DATA_HOME/cardhaul", else
/// "$HOME/.local/share/cardhaul"; it is not touched here.
[[nodiscard]] std::variant<ProgramOptions, std::string> ParseOptions(std::span<const std::string_view> arguments,
                                                                     const DataFolderEnvironment& environment);

/// Return the usage text that `--help` prints.
[[nodiscard]] std::string Usage();

/// Make sure `folder` exists and can be written to; return why it cannot be used, or none.
[[nodiscard]] std::optional<std::string> CheckDataFolder(const std::filesystem::path& folder);

}  // namespace App
