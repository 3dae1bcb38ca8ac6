#include <benchmark/benchmark.h>

#include "engine/Behaviour.h"
#include "engine/Time.h"
#include "tests/support/TestEngine.h"

namespace {

/// A behaviour with typical per-frame work: read the clock, touch its own state.
class Spinner : public Engine::Behaviour {
public:
    double angle = 0;

protected:
    void Update() override { angle += 90.0 * Engine::Time::deltaTime(); }
    void LateUpdate() override { angle = angle > 360.0 ? angle - 360.0 : angle; }
};

void FrameWithActiveBehaviours(benchmark::State& state)
{
    Engine::TestEngine engine;
    const auto count = state.range(0);
    for (std::int64_t i = 0; i < count; ++i)
        engine.CreateObject("Spinner").AddComponent<Spinner>();
    engine.StepFrames(2);
    for (auto _ : state)
        engine.Step();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(FrameWithActiveBehaviours)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
