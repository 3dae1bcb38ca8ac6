/*
 * Builds the fortune wheel's panel once and opens it on request. `AddWheel` puts a
 * `GameController` under an inactive panel and fills its slots with the wheel, piece template,
 * header, buttons, confetti and the two reward popups. The spin and claim buttons call back into
 * that controller, while the close button just hides the panel. `OpenWheel` finds the controller
 * again and activates its parent, which is that same panel, so closing and reopening reuse the
 * same objects.
 */
#include "app/WheelUi.h"

#include <memory>
#include <tuple>

#include "app/SceneUi.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorConditionMode.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerParameterType.h"
#include "engine/anim/AnimatorStateTransition.h"
#include "engine/anim/AnimatorTransformWriter.h"
#include "engine/world/Material.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/ParticleSystemRenderer.h"
#include "game/cards/view/Card.h"
#include "game/cards/view/CardViewBuilder.h"
#include "game/trade/wheel/GameController.h"
#include "game/trade/wheel/PieceObject.h"
#include "game/trade/wheel/Stopper.h"
#include "game/trade/wheel/WheelContent.h"

namespace App {

namespace {

using Engine::UiKit::Anchor;
using FortuneWheel::GameController;

constexpr int kWheelSortingOrder = 14;        // over the overlay, under the daily screen
constexpr float kCardScale = 420.0f / 0.63f;  // canvas units per world unit: a card 420 units wide
constexpr float kZoomSeconds = 0.3f;
constexpr Engine::Color kDim{0.0f, 0.0f, 0.0f, 0.75f};
constexpr Engine::Color kRim{0.35f, 0.24f, 0.12f, 1.0f};

// A card view of the result popup, zoomed in and out by its animator's triggers.
Game::Card& AddPopupCard(Engine::GameObject& popup, const char* name, Game::CardLayout layout,
                         Engine::Ref<Engine::Animator>& animatorSlot)
{
    // The scale set below is also the value "Zoom" ends on and "Unzoom" starts from, which is why
    // the curves use `kCardScale` too; with a different figure the card would jump in size when a
    // clip starts or ends.
    Game::Card& card = Game::CardViewBuilder::Build(&popup.transform(), name, layout);
    card.transform().SetLocalScale({kCardScale, kCardScale, kCardScale});
    card.transform().SetLocalPosition({0, 120, -10});
    auto& animator = card.gameObject().AddComponent<Engine::Animator>();
    auto states = std::make_shared<Engine::AnimatorController>("WheelCard");
    // Carries no curves, so the card keeps its scale until a trigger is fired.
    states->AddState("Idle", 1.0f, true);
    // "Zoom" grows the card from nothing to its size (a claim shrinks it to nothing), "Unzoom" shrinks it.
    for (const auto& [trigger, from, to] :
         {std::tuple{"Zoom", 0.0f, kCardScale}, std::tuple{"Unzoom", kCardScale, 0.0f}}) {
        // One name serves as the trigger, the clip, the state and the transition's target, so each
        // pass adds a complete move. For "Zoom" the scale runs from 0 to about 666.7 in 0.3
        // seconds, passing 333.3 at 0.15; "Unzoom" runs the same line backwards.
        states->AddParameter(trigger, Engine::AnimatorControllerParameterType::Trigger);
        auto clip = std::make_shared<Engine::AnimationClip>(trigger, kZoomSeconds, false);
        // All three axes get the same curve so the card keeps its proportions; an axis left out
        // would stay at full size while the others shrink.
        for (const char* axis : {"localScale.x", "localScale.y", "localScale.z"})
            clip->SetCurve("", axis, Engine::AnimationCurve::Linear(0, from, kZoomSeconds, to));
        states->AddState(trigger, clip);
        // Starting from any state lets a trigger take effect whatever the card is doing, even
        // halfway through the opposite move. The 0 is a threshold, which a trigger condition does
        // not use.
        states->AddAnyStateTransition(trigger).AddCondition(Engine::AnimatorConditionMode::If, 0, trigger);
    }
    animator.runtimeAnimatorController = states;
    card.gameObject().AddComponent<Engine::AnimatorTransformWriter>();
    // Written through the reference, so the caller's own field, such as `cardPopupAnim`, now leads
    // to this card's animator and its triggers can be fired from there.
    animatorSlot = animator;
    // Hidden separately from its popup. Both layouts live in one popup, so showing a reward takes
    // the popup panel and the one matching card.
    card.gameObject().SetActive(false);
    return card;
}

// Builds the coin popup and the card popup under `root` and leaves both hidden. Their claim
// buttons make the same `ClaimReward` call with no argument, so the controller has to know from
// its own state what is being claimed.
void AddPopups(GameController& controller, Engine::GameObject& root)
{
    Engine::GameObject& coins = SceneUi::AddBackdrop(root, kDim).gameObject();
    coins.name = "PopupCoins";
    Engine::Image& icon = Engine::UiKit::AddImage(coins, "RewardIcon", SceneUi::kGold);
    icon.preserveAspect = true;
    Engine::UiKit::Place(icon, Anchor::MiddleCenter, {240, 240}, {0, 200});
    controller.rewardImagePopup = icon;
    controller.rewardTextPopup =
        SceneUi::AddText(coins, "RewardText", "", 110, SceneUi::kLight, Anchor::MiddleCenter, {800, 160}, {0, -20});
    SceneUi::AddActionButton(coins, "ClaimButton", "CLAIM", Anchor::MiddleCenter, {480, 150}, {0, -260},
                             SceneUi::kAction, controller, [target = &controller] { target->ClaimReward(); });
    coins.SetActive(false);
    controller.popupPanelCoins = coins;

    Engine::GameObject& cards = SceneUi::AddBackdrop(root, kDim).gameObject();
    cards.name = "PopupCard";
    controller.card = AddPopupCard(cards, "Card", Game::CardLayout::Classic, controller.cardPopupAnim);
    controller.alternateCard =
        AddPopupCard(cards, "CardAlt", Game::CardLayout::Alternative, controller.altCardPopupAnim);
    SceneUi::AddActionButton(cards, "ClaimButton", "CLAIM", Anchor::BottomCenter, {480, 150}, {0, 300},
                             SceneUi::kAction, controller, [target = &controller] { target->ClaimReward(); });
    cards.SetActive(false);
    controller.popupPanelCard = cards;
}

}  // namespace

void AddWheel()
{
    Engine::GameObject& canvas = SceneUi::CreateCanvas("WheelCanvas", kWheelSortingOrder).gameObject();
    Engine::GameObject& panel = SceneUi::AddBackdrop(canvas, kDim).gameObject();
    panel.name = "WheelPanel";
    // Must precede adding the controller: under an inactive parent it does not wake until the
    // panel is first opened, and by then its slots are filled.
    panel.SetActive(false);
    Engine::GameObject& object = panel.CreateChild("GameController");
    Engine::UiKit::Stretch(object);
    auto& controller = object.AddComponent<GameController>();
    (void)FortuneWheel::WheelContent::Load(controller);

    SceneUi::AddText(object, "Title", "Fortune Wheel", 80, SceneUi::kGold, Anchor::TopCenter, {900, 140}, {0, -200});
    Engine::Image& rim = Engine::UiKit::AddImage(object, "Rim", kRim);
    rim.raycastTarget = false;
    // The diameter is twice the pin radius plus 60, which leaves a 30-unit border outside the
    // circle of pins and follows any change of the radius. A radius of 400, for instance, would
    // give 860.
    Engine::UiKit::Place(
        rim, Anchor::MiddleCenter,
        {2 * FortuneWheel::WheelContent::kPinRadius + 60, 2 * FortuneWheel::WheelContent::kPinRadius + 60});
    // A point without size at the panel's centre, where the rim is centred too. Whatever is put
    // under it lies over the rim, and the pointer created later lies over both.
    Engine::GameObject& wheel = object.CreateChild("Wheel");
    Engine::UiKit::Place(wheel, Anchor::MiddleCenter, {0, 0});
    controller.wheelParent = wheel.transform();
    Engine::GameObject& templates = object.CreateChild("Templates", false);
    Engine::UiKit::Place(templates, Anchor::MiddleCenter, {0, 0});
    controller.pieceTemplate = FortuneWheel::WheelContent::BuildPieceTemplate(templates.transform());
    Engine::GameObject& pointerHolder = object.CreateChild("PointerHolder");
    Engine::UiKit::Place(pointerHolder, Anchor::MiddleCenter, {0, 0});
    // The link runs the other way here: the pointer holds the controller, whereas the other parts
    // are held by it.
    FortuneWheel::WheelContent::AddPointer(pointerHolder).controller = controller;

    Engine::Image& headerIcon = Engine::UiKit::AddImage(object, "RewardIconHeader", SceneUi::kGold);
    headerIcon.preserveAspect = true;
    headerIcon.raycastTarget = false;
    Engine::UiKit::Place(headerIcon, Anchor::TopCenter, {110, 110}, {-120, -360});
    controller.rewardImageHeader = headerIcon;
    controller.rewardTextHeader = SceneUi::AddText(object, "RewardTextHeader", "", 70, SceneUi::kLight,
                                                   Anchor::TopCenter, {300, 110}, {80, -360});

    // Centred on the same spot as the "RVSpinButton" below, which is 80 units wider, so the two
    // are alternatives to be shown one at a time. They enter the controller by different methods,
    // `TurnWheel` and `RewardedSpin`.
    controller.freeSpinButton =
        SceneUi::AddActionButton(object, "FreeSpinButton", "SPIN!", Anchor::BottomCenter, {480, 150}, {0, 360},
                                 SceneUi::kAction, controller, [target = &controller] { target->TurnWheel(); });
    controller.rvSpinButton = SceneUi::AddActionButton(object, "RVSpinButton", "WATCH & SPIN", Anchor::BottomCenter,
                                                       {560, 150}, {0, 360}, {0.85f, 0.45f, 0.15f, 1.0f}, controller,
                                                       [target = &controller] { target->RewardedSpin(); });
    // Captures the panel, not the controller, so closing runs no controller method directly and
    // destroys nothing.
    controller.closeButton = SceneUi::AddButton(object, "CloseButton", "Close", Anchor::BottomCenter, {360, 120},
                                                {0, 180}, controller, [target = &panel] { target->SetActive(false); });

    Engine::GameObject& confetti = object.CreateChild("Confetti");
    Engine::UiKit::Place(confetti, Anchor::MiddleCenter, {0, 0});
    auto& particles = confetti.AddComponent<Engine::ParticleSystem>();
    // Without this the confetti would burst as soon as the panel is opened, before anything is
    // won.
    particles.main.playOnAwake = false;
    confetti.AddComponent<Engine::ParticleSystemRenderer>().SetSharedMaterial(
        std::make_shared<Engine::Material>("Particles"));
    controller.confetiEffect = particles;
    // Added last so that the popups' backdrops lie over the wheel and its buttons while a reward
    // waits to be claimed.
    AddPopups(controller, object);
}

void OpenWheel()
{
    GameController* controller = GameController::ins();
    // The controller may not have woken yet, as its panel starts inactive, so `ins()` can be null
    // before the first opening. Passing `true` makes the search include inactive objects.
    if (controller == nullptr) controller = Engine::FindObjectOfType<GameController>(true);
    // Covers a scene without a wheel, and a controller without a parent, which the next line would
    // otherwise dereference.
    if (controller == nullptr || controller->transform().parent() == nullptr) return;
    // The parent is the object that was switched off; activating the controller's own object would
    // show nothing while its panel is inactive.
    controller->transform().parent()->gameObject().SetActive(true);
}

}  // namespace App
