#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "app/OutsideServers.h"
#include "app/ProgramTypes.h"
#include "app/RunSummary.h"
#include "app/Scenes.h"
#include "device/DesktopRemoteConfig.h"
#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "game/foundation/stages/SimpleStageManager.h"
#include "tests/support/TestEngine.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// The frames an empty engine runs for comparison: what every frame costs before any game object exists.
constexpr int kBareFrames = 600;
// A bound on the frames of a start: far more than the 2.3 s of game time the launch takes at 60 frames a second.
constexpr int kStartBoundFrames = 3000;

double Seconds(SteadyClock::duration elapsed)
{
    return std::chrono::duration<double>(elapsed).count();
}

// Return whether the shop's first stage has started.
bool ShopStageStarted()
{
    Game::SimpleStageManager* runner = Game::SimpleStageManager::instance.Get();
    if (runner == nullptr || runner->shopStages.empty()) return false;
    const Engine::GameObject* root = runner->shopStages[0].stageScene.Get();
    return root != nullptr && root->activeSelf();
}

// Step frames until the shop's first stage has started; return the frames it took, or none.
std::optional<int> StepToTheShop(Engine::TestEngine& engine)
{
    for (int frame = 0; frame < kStartBoundFrames; ++frame) {
        if (ShopStageStarted()) return frame;
        engine.Step();
    }
    return std::nullopt;
}

// Time `frames` frames of `engine` one by one, in seconds.
std::vector<double> TimeFrames(Engine::TestEngine& engine, int frames)
{
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const auto start = SteadyClock::now();
        engine.Step();
        times.push_back(Seconds(SteadyClock::now() - start));
    }
    return times;
}

// The program's engine run as the program sets it up (its types, hooks, outside servers and scenes), headless, on
// the test engine's virtual clock; quiet, since the framework's start logs a lot.
class ProgramEngine {
public:
    ProgramEngine()
    {
        App::RegisterProgramTypes();
        engine.emplace();
        App::InstallProgramHooks();
        servers.emplace();
        Device::RemoteConfigSource source;
        source.url = servers->RemoteConfigUrl();
        Device::DesktopRemoteConfig::SetSource(source);
        App::RegisterScenes();
    }
    ~ProgramEngine() { engine.reset(); }  // before the servers

    std::optional<Engine::TestEngine> engine;
    std::optional<App::OutsideServers> servers;
};

// Each iteration is one frame of the game scene with the shop's first stage active (the persistent root and its
// managers, the shop scene's runner, stages, screens, the scheduler and the framework's per-frame services), headless.
// The same engine first ran `kBareFrames` empty frames: `ratio_median` is the game frame's median over the empty
// frame's, the cost of the game's logic above the engine's floor.
void GameFrameWithTheShopStage(benchmark::State& state)
{
    Engine::Debug::SetEcho(false);
    ProgramEngine program;
    Engine::TestEngine& engine = *program.engine;
    const std::vector<double> bare = TimeFrames(engine, kBareFrames);
    Engine::SceneManager::LoadSceneAsync(App::SceneNames::kGamePath);
    if (!StepToTheShop(engine)) {
        state.SkipWithError("the shop's first stage never started");
        return;
    }
    engine.StepFrames(60);  // past the first second: the loads and the framework's start are over
    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = SteadyClock::now();
        engine.Step();
        const double seconds = Seconds(SteadyClock::now() - start);
        frames.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    const double median = App::RunSummary::Percentile(frames, 0.5);
    const double bareMedian = App::RunSummary::Percentile(bare, 0.5);
    state.counters["median_us"] = median * 1e6;
    state.counters["p99_us"] = App::RunSummary::Percentile(frames, 0.99) * 1e6;
    state.counters["empty_median_us"] = bareMedian * 1e6;
    state.counters["ratio_median"] = bareMedian > 0 ? median / bareMedian : 0.0;
}
BENCHMARK(GameFrameWithTheShopStage)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Each iteration is the program's start to its first shop frame: the engine's start over a fresh data folder, the
// outside servers, the scenes, the launch (remote configuration asked for at 1.3 s of game time and the bar's
// second, stepped at 60 frames a second on the virtual clock) and the framework's start, the game scene and the
// shop scene up to the frame its first stage starts. The launch's wait is game time, which the virtual clock does
// not wait for: this is the work of the start, and `game_seconds` the game time it spans (the same on the real
// clock). `ratio` compares it with the floor of any game on this engine: an empty engine's start, one empty scene
// and the same number of frames, in the same iteration (neither counts its shutdown).
void StartToTheFirstShopFrame(benchmark::State& state)
{
    Engine::Debug::SetEcho(false);
    double programSeconds = 0;
    double bareSeconds = 0;
    int frames = 0;
    for (auto _ : state) {
        std::optional<int> stepped;
        {
            const auto start = SteadyClock::now();
            ProgramEngine program;
            Engine::SceneManager::LoadSceneAsync(App::SceneNames::kLaunch);
            stepped = StepToTheShop(*program.engine);
            const double seconds = Seconds(SteadyClock::now() - start);
            state.SetIterationTime(seconds);
            programSeconds += seconds;
        }
        if (!stepped) {
            state.SkipWithError("the shop's first stage never started");
            return;
        }
        frames = *stepped;
        const auto bareStart = SteadyClock::now();
        std::optional<Engine::TestEngine> bare;
        bare.emplace();
        Engine::SceneManager::CreateScene("Empty");
        bare->StepFrames(frames);
        bareSeconds += Seconds(SteadyClock::now() - bareStart);
        bare.reset();
    }
    state.counters["frames"] = frames;
    state.counters["game_seconds"] = frames * Engine::TestEngine::kFrameSeconds;
    state.counters["empty_ms"] = bareSeconds * 1e3 / static_cast<double>(state.iterations());
    state.counters["ratio"] = bareSeconds > 0 ? programSeconds / bareSeconds : 0.0;
}
BENCHMARK(StartToTheFirstShopFrame)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
