/*
 * Assembles the overlay's animator controller in code and attaches it to the overlay's object.
 * AddAnimator asks Controller, which returns the controller registered under its resource name or
 * builds and registers one. The flag's name links the pieces: it names the bool, the layer and the
 * text argument of the layer's events, by which OverlayParts finds the objects to switch.
 */
#include "game/trade/overlay/OverlayAnimator.h"

#include <string>

#include "engine/Resources.h"
#include "engine/anim/AnimatorConditionMode.h"
#include "engine/anim/AnimatorUpdateMode.h"
#include "game/foundation/screens/ScreenAnimators.h"

namespace Game {

namespace {

constexpr const char* kScreenName = "UIHUD";
constexpr const char* kControllerResource = "Game/overlayAnimator";

std::shared_ptr<Engine::AnimatorController> Build()
{
    const ScreenAnimators::Table authored = ScreenAnimators::LoadTimings();
    const auto found = authored.find(kScreenName);
    // Without authored timings for this screen, the base layer is built from default ones.
    auto controller =
        ScreenAnimators::Build(kScreenName, found != authored.end() ? found->second : ScreenAnimators::Timings{});
    for (const std::string_view flag : OverlayAnimator::kFlags) {
        const std::string name(flag);
        controller->AddParameter(name, Engine::AnimatorControllerParameterType::Bool);
        // Each part layer reuses the state names "Hidden" and "Shown", so the calls below pass the
        // layer index to tell them apart.
        const int layer = controller->AddLayer(name, 1.0f);
        controller->AddState("Hidden", OverlayAnimator::kPartSeconds, false, layer);  // first: the default
        controller->AddState("Shown", OverlayAnimator::kPartSeconds, false, layer);
        controller->AddEvent(
            "Hidden", {.functionName = std::string(OverlayAnimator::kHiddenEvent), .stringParameter = name}, layer);
        controller->AddEvent(
            "Shown", {.functionName = std::string(OverlayAnimator::kShownEvent), .stringParameter = name}, layer);
        // For "ShopButton", turning that bool on moves only its own layer to "Shown", and turning
        // it off moves it back; the other parts stay put.
        controller->AddTransition("Hidden", "Shown", layer).AddCondition(Engine::AnimatorConditionMode::If, 0, name);
        controller->AddTransition("Shown", "Hidden", layer).AddCondition(Engine::AnimatorConditionMode::IfNot, 0, name);
    }
    return controller;
}

}  // namespace

std::shared_ptr<Engine::AnimatorController> OverlayAnimator::Controller()
{
    if (auto controller = Engine::Resources::Load<Engine::AnimatorController>(kControllerResource)) return controller;
    auto controller = Build();
    // Registering is what lets the next call find this controller instead of building a second
    // one.
    Engine::Resources::Register<Engine::AnimatorController>(kControllerResource, controller);
    return controller;
}

Engine::Animator& OverlayAnimator::AddAnimator(Engine::GameObject& overlayObject)
{
    Engine::Animator* animator = overlayObject.GetComponent<Engine::Animator>();
    if (animator == nullptr) animator = &overlayObject.AddComponent<Engine::Animator>();
    animator->runtimeAnimatorController = Controller();
    animator->updateMode = Engine::AnimatorUpdateMode::UnscaledTime;
    return *animator;
}

}  // namespace Game
