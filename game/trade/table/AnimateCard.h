#pragma once

#include <functional>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Game {

/// Moves its card onto a target over game time: from where the card is, straight to a hundredth of a unit in front
/// of the target (along the target's forward axis) while turning to the target's rotation; at the end it settles
/// exactly there, goes under the target keeping its world pose and calls back. No path of the game starts it.
/// A target destroyed on the way ends the move without the callback. Main thread.
class AnimateCard final : public Engine::Behaviour {
public:
    /// World units the card lands in front of its target.
    static constexpr float kLift = 0.01f;

    /// Move onto `toPosition` over `time` seconds of game time (0 or less: at the next frame), then call
    /// `callback` (may be empty). A second call replaces a move under way.
    void Animate(Engine::Transform& toPosition, float time, std::function<void()> callback);

protected:
    /// Step the move.
    void Update() override;

private:
    Engine::Ref<Engine::Transform> target;
    Engine::Vector3 startPosition;
    Engine::Quaternion startRotation;
    float seconds = 0;
    float progress = 0;
    bool moving = false;
    std::function<void()> done;
};

}  // namespace Game
