#pragma once

#include <string>

#include "game/foundation/tweens/BaseAnimate.h"
#include "game/foundation/tweens/internal/CounterLabels.h"

namespace Game {

/// Counts a number on its object's labels, on game time, with a light haptic tick about five times a second: each
/// label shows the prefix, the value with "," group separators and no decimals (1,234,568), and the suffix.
class AnimNumber final : public BaseAnimate {
public:
    /// Count from 0 to `money` over `time` seconds after `delay` seconds.
    void Animate(const std::string& prefix, const std::string& suffix, double money, float time, float delay);
    /// Count from `from` to `to` over `time` seconds after `delay` seconds.
    void Animate(const std::string& prefix, const std::string& suffix, double from, double to, float time, float delay);
    /// As above, then run `callback`.
    void Animate(const std::string& prefix, const std::string& suffix, double from, double to, float time, float delay,
                 AnimCallback callback);

protected:
    void OnAnimUpdate(float dt) override;

private:
    std::string prefix;
    std::string suffix;
    double from = 0;
    double to = 0;
    internal::CounterLabels labels;
};

}  // namespace Game
