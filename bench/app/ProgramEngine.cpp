/*
 * Sets up the program for benchmarks and times its frames. Constructing a ProgramEngine prepares
 * the engine, the servers and the scenes; the benchmark then loads a scene and calls StepToTheShop
 * to reach a measurable state. TimeFrames must sample the empty engine before that load, because
 * MeasureFrames divides by the median of those samples. Times stay in seconds until the counters
 * are written.
 */
#include "bench/app/ProgramEngine.h"

#include "app/ProgramTypes.h"
#include "app/RunSummary.h"
#include "app/Scenes.h"
#include "device/DesktopRemoteConfig.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "game/foundation/stages/SimpleStageManager.h"

namespace AppBench {

namespace {

// A bound on the frames of a start: far more than the 2.3 s of game time the launch takes at 60 frames a second.
constexpr int kStartBoundFrames = 3000;

// Return whether the shop's first stage has started.
bool ShopStageStarted()
{
    // A missing runner, an empty stage list or a missing root counts as not started, so this can
    // be polled from the first frame.
    Game::SimpleStageManager* runner = Game::SimpleStageManager::instance.Get();
    if (runner == nullptr || runner->shopStages.empty()) return false;
    const Engine::GameObject* root = runner->shopStages[0].stageScene.Get();
    return root != nullptr && root->activeSelf();
}

}  // namespace

ProgramEngine::ProgramEngine()
{
    Engine::Debug::SetEcho(false);
    App::RegisterProgramTypes();
    engine.emplace();
    App::InstallProgramHooks();
    servers.emplace();
    // The address comes from the servers, so they must exist by now.
    Device::RemoteConfigSource source;
    source.url = servers->RemoteConfigUrl();
    Device::DesktopRemoteConfig::SetSource(source);
    App::RegisterScenes();
}

ProgramEngine::~ProgramEngine()
{
    // Members are destroyed in reverse order of declaration, which would end the servers first;
    // resetting here ends the engine while they still exist.
    engine.reset();
}

double Seconds(std::chrono::steady_clock::duration elapsed)
{
    return std::chrono::duration<double>(elapsed).count();
}

std::vector<double> TimeFrames(Engine::TestEngine& engine, int frames)
{
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        engine.Step();
        times.push_back(Seconds(std::chrono::steady_clock::now() - start));
    }
    return times;
}

void MeasureFrames(benchmark::State& state, Engine::TestEngine& engine, const std::vector<double>& bare)
{
    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Step();
        const double seconds = Seconds(std::chrono::steady_clock::now() - start);
        frames.push_back(seconds);
        // Takes effect only for benchmarks registered with UseManualTime; storing the sample stays
        // outside the timed span.
        state.SetIterationTime(seconds);
    }
    const double median = App::RunSummary::Percentile(frames, 0.5);
    const double bareMedian = App::RunSummary::Percentile(bare, 0.5);
    state.counters["median_us"] = median * 1e6;
    state.counters["p99_us"] = App::RunSummary::Percentile(frames, 0.99) * 1e6;
    state.counters["empty_median_us"] = bareMedian * 1e6;
    // Medians of 50 and 20 microseconds give 2.5; an empty median of zero gives 0 instead of a
    // division by zero.
    state.counters["ratio_median"] = bareMedian > 0 ? median / bareMedian : 0.0;
}

std::optional<int> StepToTheShop(Engine::TestEngine& engine)
{
    for (int frame = 0; frame < kStartBoundFrames; ++frame) {
        // Checking before stepping makes the index equal the steps done: a stage started by the
        // third step returns 3, one already started returns 0.
        if (ShopStageStarted()) return frame;
        engine.Step();
    }
    return std::nullopt;
}

}  // namespace AppBench
