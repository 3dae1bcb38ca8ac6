#pragma once

#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "game/foundation/tweens/BaseAnimate.h"

namespace Engine {
class Transform;
}

namespace Game {

/// Moves its object's world position from a start toward a target object, on game time. The target is read every
/// frame, so a moving target is followed; once it is gone the run goes on toward the last position read.
class AnimTransform final : public BaseAnimate {
public:
    /// Duration of the overload that takes none, in seconds.
    static constexpr float kDefaultTime = 1.0f;

    void Animate(const Engine::Vector3& startPos, Engine::Ref<Engine::Transform> endPos);
    void Animate(const Engine::Vector3& startPos, Engine::Ref<Engine::Transform> endPos, float time);
    void Animate(const Engine::Vector3& startPos, Engine::Ref<Engine::Transform> endPos, float time,
                 AnimCallback callback);

protected:
    void OnAnimUpdate(float dt) override;

private:
    Engine::Vector3 startPos;
    Engine::Ref<Engine::Transform> endPos;
    Engine::Vector3 lastTargetPosition;  // where the target was last seen
};

}  // namespace Game
