/*
 * Builds what `ZoomCard` looks for in a scene. `NameLayers` ties layer numbers to the names in its
 * tap mask, and `Create` makes the pose object, optionally with the state machine from
 * `Controller`. Layer names, trigger and duration come from the constants of `ZoomCard`, so both
 * sides agree.
 */
#include "game/foundation/motion/ZoomPose.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorConditionMode.h"
#include "engine/anim/AnimatorControllerParameterType.h"
#include "engine/math/Vector3.h"
#include "engine/world/LayerMask.h"
#include "game/foundation/motion/ZoomCard.h"

namespace Game {

void ZoomPose::NameLayers()
{
    Engine::LayerMask::SetLayerName(kCardLayer, ZoomCard::kCardLayerName);
    Engine::LayerMask::SetLayerName(kBinderLayer, ZoomCard::kBinderLayerName);
}

Engine::Transform& ZoomPose::Create(Engine::Camera& camera, bool withAnimator)
{
    Engine::GameObject& pose = camera.gameObject().CreateChild(kObjectName);
    pose.transform().SetLocalPosition(Engine::Vector3(0, 0, kDistance));
    // `ZoomCard` takes the pose's first child as the card's parent and disables itself when there
    // is none.
    pose.CreateChild(kHolderName);
    if (withAnimator) pose.AddComponent<Engine::Animator>().runtimeAnimatorController = Controller();
    return pose.transform();
}

std::shared_ptr<Engine::AnimatorController> ZoomPose::Controller()
{
    auto controller = std::make_shared<Engine::AnimatorController>(kObjectName);
    controller->AddParameter(ZoomCard::kZoomTrigger, Engine::AnimatorControllerParameterType::Trigger);
    controller->AddState("Idle", 0.0f);
    controller->AddState(ZoomCard::kZoomTrigger, static_cast<float>(ZoomCard::kZoomAnimationSeconds));
    controller->AddTransition("Idle", ZoomCard::kZoomTrigger)
        .AddCondition(Engine::AnimatorConditionMode::If, 0, ZoomCard::kZoomTrigger);
    // No condition here: the state returns to "Idle" by itself once played, ready for the next
    // trigger.
    controller->AddTransition(ZoomCard::kZoomTrigger, "Idle").WithExitTime(1.0f);
    return controller;
}

}  // namespace Game
