#pragma once

#include "game/foundation/tweens/internal/Tween.h"

namespace Game {

/// Base of the tweens that run on scaled game time: they stand still while the time scale is 0. Add a subclass
/// to an object and call one of its `Animate` overloads; it removes itself when its run finishes. Used alone, it
/// drives only its process and callback.
class BaseAnimate : public internal::Tween<internal::TweenClock::Game> {};

}  // namespace Game
