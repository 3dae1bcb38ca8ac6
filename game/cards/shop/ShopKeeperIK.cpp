/*
 * Turns a head towards a target: LookAt only stores the target and switches the look on, and each
 * animator pass then moves the gaze point and raises the weight.
 */
#include "game/cards/shop/ShopKeeperIK.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace Game {

void ShopKeeperIK::Awake()
{
    instance = *this;
}

void ShopKeeperIK::Start()
{
    animator = gameObject().GetComponentInChildren<Engine::Animator>();
}

void ShopKeeperIK::LookAt(Engine::Transform& target)
{
    ikActive = true;
    lookObj = Engine::Ref<Engine::Transform>(target);
    if (firstlook) {
        firstlook = false;
        timer = 0;
    }
}

void ShopKeeperIK::OnAnimatorIK(int /*layerIndex*/)
{
    Engine::Animator* body = animator.Get();
    if (body == nullptr) return;
    if (!ikActive) {
        body->SetLookAtWeight(0);
        return;
    }
    const Engine::Transform* target = lookObj.Get();
    if (target == nullptr) return;
    // At 0.02 s a frame the step is 0.04, so the weight reaches 1 after 25 passes; the caps stop a
    // long frame from overshooting.
    const float step = 2 * Engine::Time::deltaTimeF();
    lookPos = Engine::Vector3::Lerp(lookPos, target->position() + Engine::Vector3::up, std::min(1.0f, step));
    timer = std::min(1.0f, timer + step);
    body->SetLookAtWeight(timer);
    body->SetLookAtPosition(lookPos);
}

}  // namespace Game
