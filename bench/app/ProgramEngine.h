#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <vector>

#include "app/OutsideServers.h"
#include "tests/support/TestEngine.h"

namespace AppBench {

/// The program's engine run as the program sets it up (its types, hooks, outside servers and scenes), headless, on
/// the test engine's virtual clock; quiet, since the framework's start logs a lot.
class ProgramEngine {
public:
    ProgramEngine();
    ~ProgramEngine();  // the engine goes before the servers
    ProgramEngine(const ProgramEngine&) = delete;
    ProgramEngine& operator=(const ProgramEngine&) = delete;

    std::optional<Engine::TestEngine> engine;
    std::optional<App::OutsideServers> servers;
};

/// Return the seconds of `elapsed`.
[[nodiscard]] double Seconds(std::chrono::steady_clock::duration elapsed);
/// Time `frames` frames of `engine` one by one, in seconds.
[[nodiscard]] std::vector<double> TimeFrames(Engine::TestEngine& engine, int frames);
/// Time one frame of `engine` per iteration of `state` and report the frames' median and 99th percentile beside the
/// median of the empty engine's frames `bare`: the counters "median_us", "p99_us", "empty_median_us" and
/// "ratio_median" (the frame's median over the empty frame's).
void MeasureFrames(benchmark::State& state, Engine::TestEngine& engine, const std::vector<double>& bare);
/// Step frames until the shop's first stage has started; return the frames it took, or none within a bound far past
/// the launch's 2.3 s of game time.
[[nodiscard]] std::optional<int> StepToTheShop(Engine::TestEngine& engine);

}  // namespace AppBench
