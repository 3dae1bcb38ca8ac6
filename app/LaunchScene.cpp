#include "app/SceneUi.h"
#include "app/Scenes.h"
#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/foundation/launch/AppLaunchController.h"
#include "game/foundation/studio/SDKManager.h"

namespace App {

namespace {

using Engine::UiKit::Anchor;

// The loading bar: a groove with a fill that the slider stretches to its value. The player cannot drag it.
Engine::Slider& AddLoadingBar(Engine::GameObject& parent)
{
    Engine::Image& groove = Engine::UiKit::AddImage(parent, "LoadingBar", SceneUi::kShade);
    Engine::UiKit::Place(groove, Anchor::BottomCenter, {800, 48}, {0, 320});
    Engine::Image& fill = Engine::UiKit::AddImage(groove.gameObject(), "Fill", SceneUi::kGold);
    fill.raycastTarget = false;
    auto& bar = groove.gameObject().AddComponent<Engine::Slider>();
    bar.fillRect = Engine::UiKit::Stretch(fill.gameObject());
    bar.interactable = false;
    bar.SetValueWithoutNotify(0);
    return bar;
}

}  // namespace

void BuildLaunchScene()
{
    Engine::Canvas& canvas = SceneUi::CreateCanvas("LaunchCanvas");
    Engine::GameObject& root = canvas.gameObject();
    SceneUi::AddBackdrop(root, SceneUi::kNight);
    SceneUi::AddText(root, "Title", "Cardhaul", 120, SceneUi::kGold, Anchor::MiddleCenter, {1000, 200}, {0, 240});

    auto& controller = Engine::CreateObject("AppLaunchController").AddComponent<Game::AppLaunchController>();
    controller.maximumLoadingTime = 6.5f;
    controller.loadingBar = AddLoadingBar(root);
    controller.gameScene.scenePath = SceneNames::kGamePath;

    // Development builds only: the launch log and a way past the wait.
    Engine::Image& panel = Engine::UiKit::AddImage(root, "DebugPanel", SceneUi::kShade);
    Engine::UiKit::Place(panel, Anchor::TopStretch, {-80, 560}, {0, -60});
    controller.debugPanel = panel.gameObject();
    controller.debugLog = SceneUi::AddText(panel.gameObject(), "DebugLog", "Launch log", 28, SceneUi::kLight,
                                           Anchor::StretchAll, {-40, -140}, {0, 50});
    controller.debugLog->alignment = Engine::TextAnchor::UpperLeft;
    SceneUi::AddButton(panel.gameObject(), "Skip", "Skip", Anchor::BottomRight, {240, 90}, {-20, 20}, controller,
                       [target = &controller] { target->SkipToGameScene(); });

    // Persistent: remote configuration becomes ready during the launch, and the counters outlive it.
    Engine::CreateObject("SDKManager").AddComponent<Drosk::Core::SDKManager>();
}

}  // namespace App
