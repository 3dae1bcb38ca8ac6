#pragma once

#include "game/foundation/tweens/internal/Tween.h"

namespace Game {

/// Base of the tweens that run on real time since start-up, so a paused game clock does not hold them; otherwise as
/// `BaseAnimate`.
class BaseAnimateUnscaledTime : public internal::Tween<internal::TweenClock::Real> {};

}  // namespace Game
