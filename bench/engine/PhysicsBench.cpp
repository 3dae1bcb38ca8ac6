#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestEngine.h"

namespace {

/// One frame of 0.02 s (one fixed physics step) of a pile of spheres and boxes falling onto a floor and settling.
/// The pile is stepped for a second first, so bodies touch; sleeping bodies cost less, as in a settled game scene.
void PhysicsStepPile(benchmark::State& state)
{
    Engine::TestEngine engine;
    Engine::GameObject& floor = engine.CreateObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<Engine::BoxCollider>().size = {60, 1, 60};
    const auto count = state.range(0);
    for (std::int64_t i = 0; i < count; ++i) {
        Engine::GameObject& body = engine.CreateObject("Body" + std::to_string(i));
        const float x = static_cast<float>(i % 10) * 1.1f - 5.0f;
        const float z = static_cast<float>((i / 10) % 10) * 1.1f - 5.0f;
        const float y = 0.6f + static_cast<float>(i / 100) * 1.2f;
        body.transform().SetPosition({x, y, z});
        body.transform().SetRotation(Engine::Quaternion::Euler(static_cast<float>(i % 7) * 5.0f, 0, 0));
        if (i % 2 == 0) {
            body.AddComponent<Engine::SphereCollider>();
        } else {
            body.AddComponent<Engine::BoxCollider>();
        }
        body.AddComponent<Engine::Rigidbody>();
    }
    engine.StepFrames(51, 0.02);
    for (auto _ : state)
        engine.Step(0.02);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(PhysicsStepPile)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
