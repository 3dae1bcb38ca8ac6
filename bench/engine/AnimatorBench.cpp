#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/Behaviour.h"
#include "engine/anim/AnimationEventTable.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "tests/support/TestEngine.h"

namespace {

/// Counts the footstep events of its walker, as game code reacting to an event would.
class Steps : public Engine::Behaviour, public Engine::IAnimationEventReceiver {
public:
    int count = 0;

    bool OnAnimationEvent(const Engine::AnimationEvent& animationEvent) override
    {
        static const Engine::AnimationEventTable<Steps> table{{"Step", &Steps::Step}};
        return table.Dispatch(*this, animationEvent);
    }

private:
    void Step() { ++count; }
};

/// A walker: a looping walk with two footsteps a loop, a jump on a trigger that returns by exit time.
std::shared_ptr<Engine::AnimatorController> Walker()
{
    using Engine::AnimatorConditionMode;
    auto controller = std::make_shared<Engine::AnimatorController>("Walker");
    controller->AddParameter("Jump", Engine::AnimatorControllerParameterType::Trigger);
    controller->AddParameter("Speed", Engine::AnimatorControllerParameterType::Float);
    controller->AddState("Walk", 0.4f, true);
    controller->AddState("Jump", 0.3f);
    controller->AddEventAtNormalizedTime("Walk", 0.25f, {.functionName = "Step"});
    controller->AddEventAtNormalizedTime("Walk", 0.75f, {.functionName = "Step"});
    controller->AddTransition("Walk", "Jump").AddCondition(AnimatorConditionMode::If, 0, "Jump");
    controller->AddTransition("Jump", "Walk").WithExitTime(1.0f).WithDuration(0.1f);
    controller->AddAnyStateTransition("Walk").AddCondition(AnimatorConditionMode::Less, 0, "Speed");
    return controller;
}

// One frame of a scene with `range(0)` walking animators, every tenth one jumping now and then.
void FrameWithAnimators(benchmark::State& state)
{
    Engine::TestEngine engine;
    const auto controller = Walker();
    const auto count = state.range(0);
    std::vector<Engine::Animator*> animators;
    for (std::int64_t i = 0; i < count; ++i) {
        Engine::GameObject& walker = engine.CreateObject("Walker");
        walker.AddComponent<Steps>();
        Engine::Animator& animator = walker.AddComponent<Engine::Animator>();
        animator.runtimeAnimatorController = controller;
        animators.push_back(&animator);
    }
    engine.StepFrames(2);
    std::int64_t frame = 0;
    for (auto _ : state) {
        if (++frame % 30 == 0) {
            for (std::size_t i = 0; i < animators.size(); i += 10)
                animators[i]->SetTrigger("Jump");
        }
        engine.Step();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(FrameWithAnimators)->Arg(5)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
