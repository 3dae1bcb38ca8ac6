/*
 * Drives timed runs from 0 to 1, each a component on its own object. The static functions fill in
 * the component and return it; `Start` later launches the coroutine `Run`, which feeds `onFrame`
 * and finally destroys the object. A position run differs only in its `onFrame`, which moves a
 * transform. Waits and callbacks can outlast the component, so `Run` looks it up afresh through
 * its `Ref` after them.
 */
#include "game/foundation/motion/SimpleAnimation.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/math/Mathf.h"

namespace Game {

SimpleAnimation& SimpleAnimation::AnimateLinear(float time, float delay, std::function<void(float)> onFrame,
                                                std::function<void()> onComplete)
{
    // Filling the fields after `AddComponent` is in time, because `Run` reads them only once
    // `Start` has launched it.
    auto& animation = Engine::CreateObject(kObjectName).AddComponent<SimpleAnimation>();
    animation.time = time;
    animation.delay = delay;
    animation.onFrame = std::move(onFrame);
    animation.onComplete = std::move(onComplete);
    return animation;
}

SimpleAnimation& SimpleAnimation::AnimateLinear(float time, std::function<void(float)> onFrame,
                                                std::function<void()> onComplete)
{
    return AnimateLinear(time, 0, std::move(onFrame), std::move(onComplete));
}

SimpleAnimation& SimpleAnimation::AnimatePosition(float time, Engine::Transform& t, const Engine::Vector3& to,
                                                  std::function<void()> onComplete)
{
    return AnimateTo(time, t, nullptr, to, std::move(onComplete));
}

SimpleAnimation& SimpleAnimation::AnimatePosition(float time, Engine::Transform& t, Engine::Transform& to,
                                                  std::function<void()> onComplete)
{
    return AnimateTo(time, t, to, to.position(), std::move(onComplete));
}

SimpleAnimation& SimpleAnimation::AnimateTo(float time, Engine::Transform& t, Engine::Ref<Engine::Transform> target,
                                            const Engine::Vector3& to, std::function<void()> onComplete)
{
    SimpleAnimation& animation = AnimateLinear(time, nullptr, std::move(onComplete));
    // Set after creation because it needs a `Ref` to its own run. A null `target` leaves `last` at
    // `to`, which makes this a flight to a fixed point.
    animation.onFrame = [self = Engine::Ref<SimpleAnimation>(animation), moved = Engine::Ref<Engine::Transform>(t),
                         from = t.position(), target, last = to](float p) mutable {
        Engine::Transform* movedNow = moved.Get();
        if (movedNow == nullptr) {
            // `Run` tests the flag before its final callbacks too, so `onComplete` is skipped even
            // if the transform vanished at the last step.
            if (SimpleAnimation* run = self.Get()) run->Stop();
            return;
        }
        if (const Engine::Transform* targetNow = target.Get()) last = targetNow->position();
        movedNow->SetPosition(Engine::Vector3::Lerp(from, last, Engine::Mathf::Clamp01(p)));
    };
    return animation;
}

void SimpleAnimation::Start()
{
    StartRoutine(Run(*this));
}

Engine::Routine SimpleAnimation::Run(Engine::Ref<SimpleAnimation> self)
{
    if (self->delay > 0) co_await Engine::WaitForSecondsRealtime{self->delay};
    float p = 0;
    // With `time` 0.5 and frames of 0.125 s, p goes 0.25, 0.5, 0.75, 1: the delta is added before
    // the call, so the first step is already past 0 when game time moves.
    while (true) {
        SimpleAnimation* run = self.Get();
        if (run == nullptr || run->stop) break;
        // A time of 0 would make 0 / 0 at time scale 0, and the run would never end.
        p = run->time > 0 ? Engine::Mathf::Clamp01(p + Engine::Time::deltaTimeF() / run->time) : 1.0f;
        if (run->onFrame) run->onFrame(p);
        co_await Engine::EndOfFrame{};
        // Tested after the wait, so the step at 1 lasts until the end of its frame before
        // `onComplete` follows.
        if (p >= 1) break;
    }
    SimpleAnimation* run = self.Get();
    if (run == nullptr) co_return;
    if (!run->stop && run->onFrame) run->onFrame(1);
    run = self.Get();  // the final step may have stopped the run (its moved transform gone)
    if (run != nullptr && !run->stop && run->onComplete) run->onComplete();
    if ((run = self.Get()) != nullptr) Engine::Destroy(run->gameObject());
}

}  // namespace Game
