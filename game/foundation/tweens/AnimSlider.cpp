/*
 * Animate reports the start value and begins the run; each due frame then sets the slider and
 * reports the value it holds.
 */
#include "game/foundation/tweens/AnimSlider.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/Slider.h"

namespace Game {

void AnimSlider::Animate(Engine::Ref<Engine::Slider> target, float start, float end, float delay, float time,
                         SetValue onSet, AnimCallback onComplete)
{
    slider = std::move(target);
    startValue = start;
    endValue = end;
    onSetValue = std::move(onSet);
    if (onSetValue) {
        // Only the report happens now: the slider itself is first moved at the first due frame
        // after the delay.
        onSetValue(startValue);
    } else {
        Engine::Debug::LogError(
            "AnimSlider on '" + gameObject().name + "' has no onSetValue; its values are not reported.", this);
    }
    if (!slider) Engine::Debug::LogError("AnimSlider on '" + gameObject().name + "' has no slider to move.", this);
    Begin(time, delay, std::move(onComplete));
}

void AnimSlider::OnAnimUpdate(float dt)
{
    Engine::Slider* target = slider.Get();
    // The run goes on without a slider, so the completion callback still comes.
    if (target == nullptr) return;
    // From 20 to 80, progress 0.25 sets 35.
    target->SetValue(startValue + (endValue - startValue) * dt);
    if (onSetValue) onSetValue(target->value());
}

}  // namespace Game
