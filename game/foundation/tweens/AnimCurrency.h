#pragma once

#include "game/foundation/tweens/BaseAnimate.h"
#include "game/foundation/tweens/internal/CounterLabels.h"

namespace Game {

/// Counts an amount of the soft currency on its object's labels from one value to another, on game time, with a
/// light haptic tick about five times a second. The amount shows as `Currency.Format` gives it with 2 decimals
/// and no symbol (through `CurrencyFormatHook`); the text-mesh label's value is computed in single precision.
class AnimCurrency final : public BaseAnimate {
public:
    /// Count from `from` to `to` over `time` seconds after `delay` seconds, then run `callback`.
    void Animate(double from, double to, float time, float delay, AnimCallback callback);

protected:
    void OnAnimUpdate(float dt) override;

private:
    double from = 0;
    double to = 0;
    internal::CounterLabels labels;
};

}  // namespace Game
