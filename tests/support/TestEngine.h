#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingUrlOpener.h"
#include "tests/support/TempDir.h"

namespace Engine {

/// How a test engine is set up; the defaults suit most unit tests.
struct TestEngineOptions {
    bool filePreferences = false;           ///< Preferences in "<data>/prefs/playerprefs.sqlite" instead of memory.
    bool developmentBuild = false;          ///< What `Application::isDevelopmentBuild` reports.
    std::optional<int> randomSeed = 12345;  ///< Seed of the shared random source; none: from the system.
    std::optional<std::filesystem::path> dataFolder;  ///< Reuse a folder (a "relaunch"); default: a fresh one.
    std::optional<std::string> version;  ///< What `Application::version` reports; none: the engine's default.
};

/// A fresh engine for one test: a virtual clock that moves only when the test steps a frame, a fresh temporary
/// data folder, in-memory preferences and a log capture. Its destructor shuts the engine down (every object gets
/// `OnDisable` and `OnDestroy`), runs the shutdown hooks that reset static state, and removes the folder.
///
/// Game time obeys the engine's rules: 0 in the first frame, each frame's step capped at `Time::maximumDeltaTime`.
/// Step at frame-sized intervals (the default is 60 frames a second) to let game time follow real time.
///
/// Work on other threads (downloads, worker pools, the device stand-ins' callbacks, a child process) moves on the
/// wall clock, which the virtual clock does not wait for: `RunUntilWorkers` and `WaitRealtime` give it real time.
/// They wait for other threads and never measure them; their bound only ends a wait that would hang.
class TestEngine {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;
    /// The longest wait for other threads, in real time: generous, since only a hung worker comes near it.
    static constexpr std::chrono::milliseconds kWorkerBound{30'000};

    TestEngine();
    explicit TestEngine(const TestEngineOptions& options);
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;
    ~TestEngine();

    /// Run one frame after `realSeconds` of virtual real time.
    void Step(double realSeconds = kFrameSeconds);
    /// Run `frames` frames of `realSeconds` each.
    void StepFrames(int frames, double realSeconds = kFrameSeconds);
    /// Step frames until `done` holds (checked before each frame) or `maxSeconds` of virtual time have passed;
    /// return whether it held.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds, double realSeconds = kFrameSeconds);
    /// Step frames of `kFrameSeconds` until `done` holds (checked before each frame), pausing briefly on the wall
    /// clock after each frame so that worker threads can move, for at most `bound` of real time; return whether it
    /// held. For work that runs on other threads and reaches the main thread through the frame loop.
    bool RunUntilWorkers(const std::function<bool()>& done, std::chrono::milliseconds bound = kWorkerBound);
    /// Wait on the wall clock, stepping no frame, until `done` holds or `bound` of real time has passed; return
    /// whether it held. For work on other threads that needs no frame, or to let it finish before the next frame.
    static bool WaitRealtime(const std::function<bool()>& done, std::chrono::milliseconds bound = kWorkerBound);
    /// Create a root object in the active scene.
    GameObject& CreateObject(std::string name, bool active = true);
    /// Return the data folder of this engine.
    [[nodiscard]] const std::filesystem::path& DataFolder() const { return dataFolder; }
    /// Return the capture of every console line logged since the engine started.
    [[nodiscard]] LogCapture& Log() { return log; }
    /// Return the URL opener that records every `Application::OpenURL` instead of opening it.
    [[nodiscard]] RecordingUrlOpener& Urls() { return *urls; }

private:
    LogCapture log;  // first, so it sees the engine's start and outlives its shutdown
    std::optional<TempDir> folder;
    std::filesystem::path dataFolder;
    std::shared_ptr<RecordingUrlOpener> urls = std::make_shared<RecordingUrlOpener>();
    bool echoBefore;
};

}  // namespace Engine
