#pragma once

#include "engine/Behaviour.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/IAnimatorIKHandler.h"
#include "engine/math/Vector3.h"

namespace Game {

/// Turns the shopkeeper's head to the selected shelf through its animator's look-at. Sits on the animator's object.
/// After the first `LookAt` the look weight rises from 0 to 1 over half a second; later targets keep the weight and
/// only move the point, which follows the target smoothly. Main thread.
class ShopKeeperIK : public Engine::Behaviour, public Engine::IAnimatorIKHandler {
public:
    /// The shopkeeper of the loaded shop scene, or none.
    static inline Engine::InstanceSlot<ShopKeeperIK> instance;

    Engine::Ref<Engine::Animator> animator;  ///< Found among the children when it starts.
    bool ikActive = false;                   ///< Whether it looks at `lookObj`.
    Engine::Ref<Engine::Transform> lookObj;  ///< What it looks at.
    Engine::Vector3 lookPos;                 ///< The point it looks at now.
    float timer = 0;                         ///< The look weight, rising to 1.
    bool firstlook = true;                   ///< No `LookAt` yet.

    /// Look at `target`: `ikActive` on, `lookObj` = it; the first time, the weight starts from 0.
    void LookAt(Engine::Transform& target);

    /// The inverse-kinematics pass: without an animator nothing; with `ikActive` off the look weight is 0; with a
    /// target, `lookPos` moves towards its position plus one unit up by min(1, 2 x frame time) of the way, `timer`
    /// rises by 2 x frame time up to 1, and both go to the animator's look-at.
    void OnAnimatorIK(int layerIndex) override;

protected:
    /// Publish the instance.
    void Awake() override;
    /// Find the animator.
    void Start() override;
};

}  // namespace Game
