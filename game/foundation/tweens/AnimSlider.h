#pragma once

#include <functional>

#include "engine/Ref.h"
#include "game/foundation/tweens/BaseAnimateUnscaledTime.h"

namespace Engine {
class Slider;
}

namespace Game {

/// Moves a slider's value from a start to an end value, on real time, and reports each value set to `onSetValue`
/// (the start value at once, before any delay).
class AnimSlider final : public BaseAnimateUnscaledTime {
public:
    /// Receives the slider's value as read back after each change.
    using SetValue = std::function<void(float)>;

    /// Move `slider` from `startValue` to `endValue` over `time` seconds after `delay` seconds, then run
    /// `onComplete`. Without `onSetValue` an error is logged and the reports are skipped; a missing slider is logged
    /// too, and one that is gone later is skipped.
    void Animate(Engine::Ref<Engine::Slider> slider, float startValue, float endValue, float delay, float time,
                 SetValue onSetValue, AnimCallback onComplete);

protected:
    void OnAnimUpdate(float dt) override;

private:
    Engine::Ref<Engine::Slider> slider;
    float startValue = 0;
    float endValue = 0;
    SetValue onSetValue;
};

}  // namespace Game
