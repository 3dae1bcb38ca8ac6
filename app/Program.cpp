#include "app/Program.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/Autoplay.h"
#include "app/HouseAdShowcase.h"
#include "app/OutsideServers.h"
#include "app/ProgramTypes.h"
#include "app/RunSummary.h"
#include "app/Scenes.h"
#include "app/WindowInput.h"
#include "device/DesktopRemoteConfig.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/render/FrameRenderer.h"
#include "game/cards/database/CardDatabase.h"
#include "game/foundation/launch/GlobalScene.h"
#include "game/trade/currency/Currencies.h"
#include "game/trade/currency/Money.h"

namespace App {

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kWindowWidth = 540;  // a portrait phone at half the reference size
constexpr int kWindowHeight = 960;

bool Set(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Return why the screenshot cannot be written where asked, or none.
std::optional<std::string> CheckScreenshotPath(const std::filesystem::path& path)
{
    const std::filesystem::path folder = path.parent_path();
    std::error_code error;
    if (!folder.empty() && !std::filesystem::is_directory(folder, error))
        return "its folder '" + folder.string() + "' does not exist";
    if (std::filesystem::is_directory(path, error)) return "it is a folder";
    return std::nullopt;
}

// Return what the player holds now: the balance and the saved collection; none before the game scene's card database.
std::optional<RunSummary::Holding> Holdings()
{
    const Game::CardDatabase* database = Game::CardDatabase::instance.Get();
    if (database == nullptr) return std::nullopt;
    return RunSummary::Holding{Game::Currencies::money().amount(), RunSummary::CollectionOf(database->savedCards)};
}

// Return whether the shop scene has been loaded in this run: the game has read what was saved by then.
bool ShopReached(const RunSummary& summary)
{
    const std::vector<std::string>& scenes = summary.ScenesVisited();
    return std::find(scenes.begin(), scenes.end(), Game::GlobalScene::kShopScene) != scenes.end();
}

// The engine run of the program: started in the constructor, shut down in the destructor (also on an early return).
class EngineRun {
public:
    EngineRun(const ProgramOptions& options, bool virtualClock)
    {
        Engine::EngineOptions engine;
        engine.virtualClock = virtualClock;
        engine.application.dataFolder = options.dataDir;
        engine.randomSeed = options.seed;
        Engine::Start(engine);
        // The desktop plays a phone: the mouse is also the first finger, for what reads touches only.
        Engine::Input::simulateTouchWithMouse = true;
        InstallProgramHooks();
    }
    EngineRun(const EngineRun&) = delete;
    EngineRun& operator=(const EngineRun&) = delete;
    ~EngineRun() { Engine::Shutdown(); }
};

}  // namespace

DisplayEnvironment DisplayEnvironment::OfProcess()
{
    return {Set("DISPLAY") || Set("WAYLAND_DISPLAY")};
}

ExitStatus RunProgram(const ProgramOptions& options, const DisplayEnvironment& display, std::ostream& out,
                      std::ostream& err)
{
    if (options.help) {
        out << Usage();
        return ExitStatus::Ok;
    }
    if (const std::optional<std::string> why = CheckDataFolder(options.dataDir)) {
        err << "cardhaul: cannot use the data folder '" << options.dataDir.string() << "': " << *why << "\n";
        return ExitStatus::BadUsage;
    }
    if (options.screenshot) {
        if (const std::optional<std::string> why = CheckScreenshotPath(*options.screenshot)) {
            err << "cardhaul: cannot write the screenshot '" << options.screenshot->string() << "': " << *why << "\n";
            return ExitStatus::BadUsage;
        }
    }

    // Headless, real time is the frames' own count too: the player's reactions and the real-time waits then fall on the
    // same frames whatever the machine's load, as the game time does.
    const bool headless = options.headless || !display.hasDisplay;
    RegisterProgramTypes();
    EngineRun engine(options, headless);
    const OutsideServers servers;
    Device::RemoteConfigSource source;
    source.url = servers.RemoteConfigUrl();
    Device::DesktopRemoteConfig::SetSource(source);
    RegisterScenes();
    Engine::SceneManager::LoadSceneAsync(SceneNames::kLaunch);

    const bool window = !headless && Engine::FrameRenderer::EnableWindow("Cardhaul", kWindowWidth, kWindowHeight);
    out << "cardhaul: " << (window ? "playing in a window" : "playing headless") << ", data in "
        << std::filesystem::absolute(options.dataDir).string() << "\n";

    RunSummary summary;
    summary.Attach();
    HouseAdShowcase houseAds(options.houseAds);
    std::optional<Autoplay> player;
    int windowTaps = 0;
    int injectedTaps = 0;
    int windowDrags = 0;
    int injectedDrags = 0;
    if (options.autoplayRounds > 0) {
        player.emplace(
            options.autoplayRounds,
            [window, &windowTaps, &injectedTaps](Engine::Vector2 point) {
                if (window && TapWindow(point)) {
                    ++windowTaps;
                } else {
                    TapInjected(point);
                    ++injectedTaps;
                }
            },
            // A drag goes the way its first touch went, so one finger never mixes the two.
            [window, &windowDrags, &injectedDrags, throughWindow = false](FingerPhase phase,
                                                                          Engine::Vector2 point) mutable {
                if (phase == FingerPhase::Down) {
                    throughWindow = window && DragWindow(phase, point);
                    if (throughWindow) {
                        ++windowDrags;
                        return;
                    }
                    ++injectedDrags;
                } else if (throughWindow && DragWindow(phase, point)) {
                    return;
                }
                DragInjected(phase, point);
            });
    }

    SteadyClock::time_point last = SteadyClock::now();
    bool first = true;
    for (;;) {
        const SteadyClock::time_point now = SteadyClock::now();
        // A window follows the wall clock (also one that failed to open). Headless, a frame is always a 60th of a
        // second, so the round a run has reached by `--seconds` does not depend on how busy the machine is.
        const double measured = std::chrono::duration<double>(now - last).count();
        const double realDelta = first ? 0.0 : (headless ? kFrameSeconds : measured);
        first = false;
        last = now;
        summary.BeginFrame();
        Engine::Tick(realDelta);
        summary.EndFrame();
        if (!summary.StartNoted() && ShopReached(summary)) {
            if (const std::optional<RunSummary::Holding> held = Holdings()) summary.NoteStart(*held);
        }
        // Before the player looks: a page that opens now is what it sees.
        houseAds.Step(Engine::Time::realtimeSinceStartup());
        if (player) {
            const int before = player->RoundsPlayed();
            player->Step(Engine::Time::realtimeSinceStartup());
            // The round is over as the shop shows again: what the player holds then is the round's outcome.
            for (int round = before; round < player->RoundsPlayed(); ++round) {
                summary.NoteMoney(Game::Currencies::money().amount());
                if (const std::optional<RunSummary::Holding> held = Holdings())
                    summary.NoteCollection(held->collection);
            }
            if ((player->Done() && houseAds.Done()) || player->Stuck()) break;
        }
        if (options.seconds && Engine::Time::time() >= *options.seconds) break;
        if (Engine::Application::IsQuitRequested()) break;
        std::this_thread::sleep_until(
            now + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(kFrameSeconds)));
    }

    bool screenshotWritten = true;
    if (options.screenshot) screenshotWritten = Engine::FrameRenderer::Screenshot(*options.screenshot);
    if (const std::optional<RunSummary::Holding> held = Holdings()) summary.NoteExit(*held);
    Engine::SendApplicationQuit();
    summary.SetRounds(player ? player->RoundsPlayed() : 0);
    const int errors = summary.ErrorsLogged();
    summary.Detach();
    out << summary.Text();
    out << houseAds.Text();
    if (player) {
        out << "cardhaul: taps: " << windowTaps << " through the window's event queue, " << injectedTaps
            << " through the input injector\n";
        out << "cardhaul: drags: " << windowDrags << " through the window's event queue, " << injectedDrags
            << " through the input injector\n";
    }
    if (options.screenshot && screenshotWritten)
        out << "cardhaul: screenshot: " << options.screenshot->string() << "\n";

    if (!player) return ExitStatus::Ok;
    if (errors > 0 || !player->Done() || !houseAds.Done() || !screenshotWritten) {
        err << "cardhaul: autoplay failed: " << player->RoundsPlayed() << " of " << options.autoplayRounds
            << " rounds played, " << errors << " errors logged\n";
        return ExitStatus::Failed;
    }
    return ExitStatus::Ok;
}

int Main(int argc, const char* const* argv)
{
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    const auto parsed = ParseOptions(arguments, DataFolderEnvironment::OfProcess());
    if (const auto* message = std::get_if<std::string>(&parsed)) {
        std::cerr << "cardhaul: " << *message << "\n";
        return static_cast<int>(ExitStatus::BadUsage);
    }
    return static_cast<int>(
        RunProgram(std::get<ProgramOptions>(parsed), DisplayEnvironment::OfProcess(), std::cout, std::cerr));
}

}  // namespace App
