#pragma once

#include <ostream>

#include "app/ProgramOptions.h"

namespace App {

/// Exit statuses of `cardhaul`.
enum class ExitStatus : int {
    Ok = 0,        ///< The run went as asked.
    Failed = 1,    ///< An error was logged during autoplay, or the scripted player got stuck or did not finish.
    BadUsage = 2,  ///< A wrong option, an unusable data folder or screenshot folder.
};

/// What a run looks like from outside: window or headless.
struct DisplayEnvironment {
    bool hasDisplay = false;  ///< $DISPLAY or $WAYLAND_DISPLAY is set.

    /// Return the environment of this process.
    [[nodiscard]] static DisplayEnvironment OfProcess();
};

// One run of the program
// ======================
//
// Checks the data folder, registers the program's types, starts the engine on the real clock over that folder,
// starts the outside-server stand-ins on loopback and points the remote-configuration client at them, registers the
// scenes and loads the launch scene (the framework starts after it). Then it runs the frame loop at 60 frames a
// second: in an SDL window when a display is there and `--headless` is not given, headless otherwise. In a window
// each frame advances the clocks by the wall time it took; headless, the engine runs on a virtual clock and each frame
// advances game and real time by exactly a 60th of a second (a slow frame slows the run and skips nothing), so what a
// headless run shows at a given second does not depend on the machine's speed. It stops when the scripted player is
// done or stuck, after `--seconds` of game time, or when the window is closed; writes the screenshot of the last frame;
// sends the application's quit; prints the summary to `out`; shuts the engine down. The house ads asked for with
// `--house-ad` are shown as they come ready (`HouseAdShowcase`); a scripted player closes them and is not done before
// they have ended.

/// Run the program with `options`; messages for the user go to `err`, the summary to `out`.
[[nodiscard]] ExitStatus RunProgram(const ProgramOptions& options, const DisplayEnvironment& display, std::ostream& out,
                                    std::ostream& err);

/// The whole of `main`: parse the command line, then run.
[[nodiscard]] int Main(int argc, const char* const* argv);

}  // namespace App
