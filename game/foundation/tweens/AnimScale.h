#pragma once

#include "engine/math/Vector3.h"
#include "game/foundation/tweens/BaseAnimateUnscaledTime.h"

namespace Game {

/// Scales its object's local scale from where it stands to an end scale, on real time. The start scale passed in
/// is replaced by the object's current local scale when the run starts.
class AnimScale final : public BaseAnimateUnscaledTime {
public:
    void Animate(const Engine::Vector3& startScale, const Engine::Vector3& endScale, float time, AnimCallback callback);

protected:
    /// Take the object's current local scale as the start.
    void OnAnimBegin() override;
    void OnAnimUpdate(float dt) override;

private:
    Engine::Vector3 startScale;
    Engine::Vector3 endScale;
};

}  // namespace Game
