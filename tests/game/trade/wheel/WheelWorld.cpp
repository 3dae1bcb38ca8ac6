/*
 * Assembles a playable wheel for tests: global services first, then a closed panel whose
 * controller is wired by hand to its buttons, labels and popups. Button clicks lead back into the
 * controller. Spin feeds it scripted random draws and runs frames until a popup becomes active.
 * The raw pointers kept here refer to objects of the engine inside `cards`, so they must not be
 * used after the world is gone.
 */
#include "tests/game/trade/wheel/WheelWorld.h"

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerParameterType.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKit.h"
#include "engine/world/Material.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/ParticleSystemRenderer.h"
#include "game/cards/view/Card.h"
#include "game/cards/view/CardViewBuilder.h"
#include "game/foundation/ads/AdManager.h"
#include "game/trade/currency/Currencies.h"
#include "game/trade/currency/Money.h"
#include "game/trade/overlay/OverlayAnimator.h"
#include "game/trade/wheel/PieceObject.h"
#include "game/trade/wheel/Stopper.h"
#include "game/trade/wheel/WheelContent.h"

namespace GameTests {

namespace {

using FortuneWheel::GameController;

// Gives a card view the two triggers and a single Idle state. No transition is added, so firing a
// trigger finds its parameter but leads to no other state.
Engine::Animator& AddCardAnimator(Engine::GameObject& object)
{
    auto& animator = object.AddComponent<Engine::Animator>();
    auto states = std::make_shared<Engine::AnimatorController>("WheelCard");
    states->AddParameter("Zoom", Engine::AnimatorControllerParameterType::Trigger);
    states->AddParameter("Unzoom", Engine::AnimatorControllerParameterType::Trigger);
    states->AddState("Idle", 1.0f, true);
    animator.runtimeAnimatorController = states;
    return animator;
}

}  // namespace

// `engine` is a reference into `cards`, which is declared before it and therefore already built.
// The steps below are ordered: services come before the panel, and all references are set before
// the panel can open.
WheelWorld::WheelWorld() : engine(cards.engine)
{
    // Set before anything is built, so that code reading the time during the build already gets
    // the fake clock.
    Engine::Clock::SetSource(clock);
    cards.Build();
    Game::Currencies::Register();
    sdk = Lx::FakeLxSDK::Install();
    Drosk::Ads::AdManager::SetupPMEvents();
    random = cards.Script();

    Engine::GameObject& canvas = Engine::UiKit::CreateOverlayCanvas("WheelCanvas", 12).gameObject();
    panel = &Engine::UiKit::Stretch(Engine::UiKit::AddImage(canvas, "WheelPanel")).gameObject();
    // Closed before the controller is added, so the controller does not wake while its references
    // are still empty.
    panel->SetActive(false);
    Engine::GameObject& object = panel->CreateChild("GameController");
    Engine::RectTransform::Require(object);
    Engine::GameObject& wheel = object.CreateChild("Wheel");
    Engine::RectTransform::Require(wheel);
    Engine::GameObject& templates = object.CreateChild("Templates", false);
    controller = &object.AddComponent<GameController>();
    // A constructor cannot use ASSERT_TRUE, so a failed load is recorded as a test failure and the
    // build goes on.
    EXPECT_TRUE(FortuneWheel::WheelContent::Load(*controller));
    controller->wheelParent = wheel.transform();
    controller->pieceTemplate = FortuneWheel::WheelContent::BuildPieceTemplate(templates.transform());
    FortuneWheel::WheelContent::AddPointer(object).controller = *controller;

    controller->freeSpinButton = Engine::UiKit::AddButton(object, "FreeSpin", "SPIN");
    controller->rvSpinButton = Engine::UiKit::AddButton(object, "ExtraSpin", "SPIN AGAIN");
    controller->closeButton = Engine::UiKit::AddButton(object, "Close", "Close");
    controller->rewardImageHeader = Engine::UiKit::AddImage(object, "HeaderIcon");
    controller->rewardTextHeader = Engine::UiKit::AddLabel(object, "HeaderText", "");
    // Both popups must start inactive, because Spin takes an active popup as the sign that the
    // result is showing.
    Engine::GameObject& coins = object.CreateChild("PopupCoins", false);
    controller->popupPanelCoins = coins;
    controller->rewardImagePopup = Engine::UiKit::AddImage(coins, "Icon");
    controller->rewardTextPopup = Engine::UiKit::AddLabel(coins, "Amount", "");
    claim = &Engine::UiKit::AddButton(coins, "Claim", "Claim");
    Engine::GameObject& cardPopup = object.CreateChild("PopupCard", false);
    controller->popupPanelCard = cardPopup;
    Game::Card& view = Game::CardViewBuilder::Build(&cardPopup.transform(), "Card", Game::CardLayout::Classic);
    Game::Card& viewAlt =
        Game::CardViewBuilder::Build(&cardPopup.transform(), "CardAlt", Game::CardLayout::Alternative);
    view.gameObject().SetActive(false);
    viewAlt.gameObject().SetActive(false);
    controller->card = view;
    controller->alternateCard = viewAlt;
    controller->cardPopupAnim = AddCardAnimator(view.gameObject());
    controller->altCardPopupAnim = AddCardAnimator(viewAlt.gameObject());
    Engine::GameObject& confetti = object.CreateChild("Confetti");
    // Without this the confetti would play as soon as the panel opens rather than when it is asked
    // to.
    confetti.AddComponent<Engine::ParticleSystem>().main.playOnAwake = false;
    confetti.AddComponent<Engine::ParticleSystemRenderer>().SetSharedMaterial(
        std::make_shared<Engine::Material>("Confetti"));
    controller->confetiEffect = *confetti.GetComponent<Engine::ParticleSystem>();

    (void)controller->freeSpinButton->onClick.AddListener(*controller, [this] { controller->TurnWheel(); });
    (void)controller->rvSpinButton->onClick.AddListener(*controller, [this] { controller->RewardedSpin(); });
    (void)controller->closeButton->onClick.AddListener(*controller, [this] { panel->SetActive(false); });
    (void)claim->onClick.AddListener(*controller, [this] { controller->ClaimReward(); });
    // One frame settles the new objects; clearing the log afterwards keeps setup messages out of
    // what a test checks.
    engine.Step();
    engine.Log().Clear();
}

// The clock source is global, so the fake one would otherwise stay in place for the next test.
WheelWorld::~WheelWorld()
{
    Engine::Clock::ResetSource();
}

Game::UIHUD& WheelWorld::AddOverlay()
{
    cards.Own("Embercub", false, false);
    // Created inactive so that the HUD wakes only at SetActive below, with its panel, button and
    // text already assigned.
    Engine::GameObject& object = engine.CreateObject("UIHUD", false);
    Game::OverlayAnimator::AddAnimator(object);
    Engine::GameObject& overlayPanel = object.CreateChild("Panel");
    Engine::Button& button = Engine::UiKit::AddButton(overlayPanel, "WheelButton", "");
    hud = &object.AddComponent<Game::UIHUD>();
    hud->panel = overlayPanel;
    hud->startHidden = false;
    hud->wheelSpinButton = button;
    // The HUD is still inactive here, so the search has to include inactive objects to find the
    // label.
    hud->wheelSpinText = *button.gameObject().GetComponentInChildren<Engine::Text>(true);
    object.SetActive(true);
    engine.Step();
    return *hud;
}

void WheelWorld::Open()
{
    panel->SetActive(true);
    engine.Step();
}

bool WheelWorld::IsOpen() const
{
    return panel->activeSelf();
}

bool WheelWorld::Spin(int easing, int turns, int draw, std::initializer_list<std::uint32_t> later)
{
    // The order must match the order in which the spin draws. Turns are queued as an offset from
    // 5: Spin(1, 6, 42) queues 1, 1, 42. A value below 5 would wrap to a huge unsigned number.
    random->QueueUInts(
        {static_cast<std::uint32_t>(easing), static_cast<std::uint32_t>(turns - 5), static_cast<std::uint32_t>(draw)});
    random->QueueUInts(later);
    if (!controller->freeSpinButton->Click()) controller->TurnWheel();  // the extra spin turns without it
    // Either popup ends the run, and 8 bounds the wait, so a spin that shows none returns false. A
    // popup still active from an earlier spin would also meet the condition, so claim or close it
    // first.
    return engine.RunUntil(
        [this] { return controller->popupPanelCoins->activeSelf() || controller->popupPanelCard->activeSelf(); }, 8);
}

// The condition is never met, so the run always lasts the full time and its result carries no
// news.
void WheelWorld::Run(double seconds) const
{
    (void)engine.RunUntil([] { return false; }, seconds);
}

// Static because the money lives in the global currencies, not in this object.
double WheelWorld::Money()
{
    return Game::Currencies::money().amount();
}

}  // namespace GameTests
