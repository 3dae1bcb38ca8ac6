#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Time.h"
#include "tests/support/TestEngine.h"

namespace {

/// The per-frame work both sides do: read the clock, touch the object's own state.
struct SpinWork {
    double angle = 0;

    void Update() { angle += 90.0 * Engine::Time::deltaTime(); }
    void LateUpdate() { angle = angle > 360.0 ? angle - 360.0 : angle; }
};

/// A behaviour with typical per-frame work.
class Spinner : public Engine::Behaviour {
protected:
    void Update() override { work.Update(); }
    void LateUpdate() override { work.LateUpdate(); }

private:
    SpinWork work;
};

/// What a user would write without the engine: heap objects with a virtual update, called in a plain loop.
class PlainSpinner {
public:
    PlainSpinner() = default;
    PlainSpinner(const PlainSpinner&) = delete;
    PlainSpinner& operator=(const PlainSpinner&) = delete;
    virtual ~PlainSpinner() = default;
    virtual void Update() { work.Update(); }
    virtual void LateUpdate() { work.LateUpdate(); }

private:
    SpinWork work;
};

void PlainFrame(const std::vector<std::unique_ptr<PlainSpinner>>& spinners)
{
    for (const auto& spinner : spinners)
        spinner->Update();
    for (const auto& spinner : spinners)
        spinner->LateUpdate();
}

double Seconds(std::chrono::steady_clock::duration elapsed)
{
    return std::chrono::duration<double>(elapsed).count();
}

// Each iteration runs one engine frame and one plain frame over as many objects, so both see the same machine
// load; the reported time is the engine's, and `ratio` is engine time over plain time.
void FrameWithActiveBehaviours(benchmark::State& state)
{
    Engine::TestEngine engine;
    const auto count = state.range(0);
    std::vector<std::unique_ptr<PlainSpinner>> plain;
    for (std::int64_t i = 0; i < count; ++i)
        plain.push_back(std::make_unique<PlainSpinner>());
    for (std::int64_t i = 0; i < count; ++i)
        engine.CreateObject("Spinner").AddComponent<Spinner>();
    engine.StepFrames(2);
    double engineSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Step();
        const auto engineDone = std::chrono::steady_clock::now();
        PlainFrame(plain);
        const auto plainDone = std::chrono::steady_clock::now();
        engineSeconds += Seconds(engineDone - start);
        plainSeconds += Seconds(plainDone - engineDone);
        state.SetIterationTime(Seconds(engineDone - start));
    }
    const double calls = static_cast<double>(state.iterations()) * static_cast<double>(count);
    state.counters["engine_ns"] = engineSeconds * 1e9 / calls;
    state.counters["plain_ns"] = plainSeconds * 1e9 / calls;
    state.counters["ratio"] = plainSeconds > 0 ? engineSeconds / plainSeconds : 0.0;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(FrameWithActiveBehaviours)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
