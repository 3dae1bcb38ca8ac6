#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <vector>

#include "app/Scenes.h"
#include "bench/app/ProgramEngine.h"
#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "tests/support/TestEngine.h"

namespace {

using AppBench::ProgramEngine;
using AppBench::Seconds;
using AppBench::StepToTheShop;
using AppBench::TimeFrames;
using SteadyClock = std::chrono::steady_clock;

// The frames an empty engine runs for comparison: what every frame costs before any game object exists.
constexpr int kBareFrames = 600;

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
    AppBench::MeasureFrames(state, engine, bare);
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
