#include "app/CardScreensUi.h"

#include <memory>

#include "app/SceneUi.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorUpdateMode.h"
#include "game/cards/sets/UILevelCompleteScreen.h"
#include "game/foundation/scene/OpponentManager.h"
#include "game/foundation/screens/ScreenAnimators.h"

namespace App {

namespace {

using Engine::UiKit::Anchor;

constexpr int kOverlaySortingOrder = 100;  // over every screen of the content scenes
constexpr Engine::Color kOverlayShade{0.05f, 0.06f, 0.12f, 0.96f};
constexpr Engine::Color kBannerColor{0.22f, 0.26f, 0.42f, 1.0f};

// The opponent's hand: rests, or gives a thumbs up once the partner is found (on real time, as the overlay waits).
Engine::Animator& AddHand(Engine::GameObject& parent)
{
    Engine::Image& hand = Engine::UiKit::AddImage(parent, "OpponentHand", SceneUi::kGold);
    hand.raycastTarget = false;
    Engine::UiKit::Place(hand, Anchor::MiddleCenter, {160, 200}, {0, 220});
    SceneUi::AddText(hand.gameObject(), "Thumb", "OK!", 56, SceneUi::kNight, Anchor::MiddleCenter, {160, 120});
    auto& animator = hand.gameObject().AddComponent<Engine::Animator>();
    auto controller = std::make_shared<Engine::AnimatorController>("OpponentHand");
    controller->AddState("Idle", 1.0f, true);
    controller->AddState(Game::UILevelCompleteScreen::kThumbUpState, 0.6f);
    animator.runtimeAnimatorController = controller;
    animator.updateMode = Engine::AnimatorUpdateMode::UnscaledTime;
    return animator;
}

void AddLoadingOverlay(Game::UILevelCompleteScreen& screen, Engine::GameObject& root)
{
    // It covers the screen and takes every press while up.
    Engine::Image& loading = SceneUi::AddBackdrop(root, kOverlayShade);
    loading.gameObject().name = "Loading";
    Engine::GameObject& overlay = loading.gameObject();
    screen.loading = overlay;
    screen.loadingLabel = SceneUi::AddText(overlay, "Label", Game::UILevelCompleteScreen::kLoadingText, 72,
                                           SceneUi::kLight, Anchor::MiddleCenter, {1000, 160}, {0, 0});

    Engine::Image& banner = Engine::UiKit::AddImage(overlay, "TradingBanner", kBannerColor);
    Engine::UiKit::Place(banner, Anchor::MiddleCenter, {860, 220}, {0, -40});
    Engine::GameObject& bannerObject = banner.gameObject();
    screen.tradingBanner = bannerObject;
    Engine::Image& flag = Engine::UiKit::AddImage(bannerObject, "Flag");
    flag.preserveAspect = true;
    Engine::UiKit::Place(flag, Anchor::MiddleLeft, {180, 120}, {40, 0});
    screen.flagImage = flag;
    screen.opponentNameLabel =
        SceneUi::AddText(bannerObject, "Name", "", 60, SceneUi::kLight, Anchor::MiddleLeft, {600, 120}, {240, 0});
    screen.opponentHandAnim = AddHand(bannerObject);
    bannerObject.SetActive(false);
    overlay.SetActive(false);
}

// The pull-complete view's widgets, built before the screen wakes so that it collects the collect button.
struct PullCompletePanel {
    Engine::Text* title = nullptr;
    Engine::Text* message = nullptr;
    Engine::Text* total = nullptr;
    Engine::Button* collect = nullptr;
    Engine::ParticleSystem* sparkles = nullptr;
};

PullCompletePanel AddPullCompletePanel(Engine::GameObject& panel)
{
    PullCompletePanel made;
    made.title = &SceneUi::AddText(panel, "Title", Game::UILevelCompleteScreen::kTitleText, 80, SceneUi::kLight,
                                   Anchor::TopCenter, {1000, 160}, {0, -360});
    made.message = &SceneUi::AddText(panel, "Message", Game::UILevelCompleteScreen::kMessageText, 56, SceneUi::kLight,
                                     Anchor::MiddleCenter, {900, 120}, {0, 140});
    made.total = &SceneUi::AddText(panel, "Total", "", 120, SceneUi::kGold, Anchor::MiddleCenter, {900, 200}, {0, 0});
    made.collect = &Engine::UiKit::Place(Engine::UiKit::AddButton(panel, "Collect", "Collect"), Anchor::BottomCenter,
                                         {560, 140}, {0, 320});
    if (Engine::Text* label = made.collect->gameObject().GetComponentInChildren<Engine::Text>()) label->fontSize = 44;
    Engine::GameObject& sparkles = Engine::CreateObject("Sparkles");
    sparkles.transform().SetParent(&panel.transform(), false);
    made.sparkles = &sparkles.AddComponent<Engine::ParticleSystem>();
    made.sparkles->main.playOnAwake = false;
    made.sparkles->main.useUnscaledTime = true;
    made.sparkles->main.loop = false;
    made.sparkles->main.duration = 1.0f;
    return made;
}

}  // namespace

void AddLevelCompleteScreen()
{
    Engine::GameObject& root = SceneUi::CreateCanvas("UILevelCompleteScreen", kOverlaySortingOrder).gameObject();
    Engine::Image& panel = SceneUi::AddBackdrop(root, SceneUi::kShade);
    panel.gameObject().name = "Panel";
    const PullCompletePanel view = AddPullCompletePanel(panel.gameObject());
    auto& screen = Game::ScreenAnimators::AddScreen<Game::UILevelCompleteScreen>(root, "UILevelCompleteScreen",
                                                                                 panel.gameObject());
    screen.title = *view.title;
    screen.message = *view.message;
    screen.total = *view.total;
    screen.collectButton = *view.collect;
    view.collect->onClick.AddPersistentListener(Engine::Ref<Engine::Object>(screen),
                                                [target = &screen] { target->OnClickCollect(); });
    screen.particles.emplace_back(*view.sparkles);
    AddLoadingOverlay(screen, root);

    Engine::CreateObject("OpponentManager").AddComponent<Game::OpponentManager>().LoadLists();
}

}  // namespace App
