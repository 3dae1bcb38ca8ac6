/*
 * Builds a small scene in which the real CardViewer, UIViewCardsScreen and SimpleStageManager run
 * on fake swipes, sounds, currencies and rewards. Build must come first, then SetPack puts a
 * chosen pack where a roll would leave it, and StartAndBind switches the runner on so that it
 * enters the viewer. After that Swipe and Tap feed input and step the engine, while View, Shown,
 * Heard and ScreenBool read the outcome. The pack itself travels through CardGameManager's static
 * lists and the card database.
 */
#include "tests/game/cards/viewer/ViewerWorld.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiKit.h"
#include "engine/world/LayerMask.h"
#include "engine/world/ParticleSystem.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/foundation/ads/AdManager.h"
#include "game/foundation/screens/ScreenAnimators.h"

namespace GameTests {

namespace {

// Build registers this index under the viewer's own layer name, so looking that name up yields a
// layer in tests too.
constexpr int kViewCardsLayer = 12;

// One card view: the card with every badge the viewer sets, and the set banner's text.
void BuildCard(Engine::GameObject& root)
{
    auto& card = root.AddComponent<Game::Card>();
    // Each pair joins the address of a card field to a child's name, so one loop creates the child
    // and stores it in the field. A further badge needs only another pair.
    for (auto [field, name] :
         {std::pair{&card.newCard, "NewCard"}, std::pair{&card.newCardOverlay, "NewCardOverlay"},
          std::pair{&card.shinyCard, "ShinyCard"}, std::pair{&card.needItGlow, "NeedItGlow"},
          std::pair{&card.firstEditionCard, "FirstEditionCard"}, std::pair{&card.duplicateBanner, "DuplicateBanner"},
          std::pair{&card.cardAddedSetBanner, "CardAddedSetBanner"}}) {
        *field = root.CreateChild(name);
    }
    Engine::GameObject& banner = *card.cardAddedSetBanner;
    // The text sits on the banner object itself, where a search through the banner and its
    // children finds it.
    banner.AddComponent<Engine::Text>();
    Engine::GameObject& border = root.CreateChild("NeedCardBorder");
    auto& particles = border.AddComponent<Engine::ParticleSystem>();
    // Without this the border could play from the start, and isPlaying() would no longer show that
    // the viewer started it.
    particles.main.playOnAwake = false;
    card.needCardBorder = particles;
}

// A button at `offset` from the panel's centre that calls `press`.
Engine::Button* AddButton(Engine::GameObject& panel, const char* name, Engine::Vector2 offset,
                          Game::UIViewCardsScreen*& screen, void (Game::UIViewCardsScreen::*press)())
{
    Engine::Button& button = Engine::UiKit::AddButton(panel, name, name);
    Engine::UiKit::Place(button, Engine::UiKit::Anchor::MiddleCenter, {200, 80}, offset);
    // The pointer is captured by reference because the buttons are made before the screen
    // component exists; the handler reads it at the press. It refers to the ViewerWorld member,
    // which must therefore outlive the button's use.
    button.onClick.AddListener([&screen, press] {
        if (screen != nullptr) (screen->*press)();
    });
    return &button;
}

}  // namespace

// Leaves the scene unbuilt, so a test can still set switches, stored values and the video's
// readiness before Build.
ViewerWorld::ViewerWorld() = default;

void ViewerWorld::Build()
{
    world.Build();
    foundationHooks.Install();
    Drosk::Ads::AdManager::SetupPMEvents();
    sounds.emplace();
    currencies.Install();
    rewards.Install();
    battleCards.Install();
    Engine::LayerMask::SetLayerName(kViewCardsLayer, Game::CardViewer::kViewCardsLayer);

    auto normal = Engine::Template::Register("ViewerCard", BuildCard);
    // The same card plus one extra child, "AltLook", by which a test can tell which template a
    // view was spawned from.
    auto alternative = Engine::Template::Register("ViewerCardAlt", [](Engine::GameObject& root) {
        BuildCard(root);
        root.CreateChild("AltLook");
    });

    Engine::GameObject& swipeObject = world.engine.CreateObject("SimpleSwipeManager");
    swipes = &swipeObject.AddComponent<FakeSwipeDetector>();

    stageRoot = &world.engine.CreateObject("CardViewer");
    Engine::GameObject& stack = stageRoot->CreateChild("Cards");
    Engine::GameObject& place = Engine::Instantiate(*normal, &stack.transform());
    place.transform().SetLocalPosition({0, 0.5f, 1});

    // Created inactive and switched on only after its references are filled in, so the viewer does
    // not become active with empty fields. The canvas below follows the same order.
    Engine::GameObject& viewerObject = world.engine.CreateObject("CardViewerStage", false);
    viewer = &viewerObject.AddComponent<Game::CardViewer>();
    viewer->swipeManager = *swipes;
    viewer->templateCardOne = place;
    // The alternative is handed over as the template's prototype, whereas the normal card is an
    // instance placed in the stack, whose parent and position the spawned views take over.
    viewer->templateCardOneAlt = *alternative->Prototype();
    viewer->cardsTransform = stack.transform();
    viewer->hand = stageRoot->CreateChild("Hand");
    viewerObject.SetActive(true);

    Engine::GameObject& canvas = Engine::UiKit::CreateOverlayCanvas("UIViewCardsScreen").gameObject();
    canvas.SetActive(false);
    Engine::GameObject& panel = canvas.CreateChild("Panel");
    auto label = [&panel](const char* name) { return &Engine::UiKit::AddLabel(panel, name, ""); };
    valueText = label("Value");
    totalText = label("Total");
    cardNumberCurrent = label("Current");
    cardNumberTotal = label("PerPack");
    slider = &panel.CreateChild("Progress").AddComponent<Engine::Slider>();
    Engine::UiKit::Stretch(panel);
    // screen is still unset at this point; it is assigned a few lines below, before a tap can
    // arrive.
    sellButton = AddButton(panel, "Continue", {-200, -300}, screen, &Game::UIViewCardsScreen::OnClickSellButton);
    tryAgainButton = AddButton(panel, "TryAgain", {200, -300}, screen, &Game::UIViewCardsScreen::onClickTryAgain);
    help = &panel.CreateChild("Help");
    Game::UIViewCardsScreen::AddAnimator(canvas);
    screen = &canvas.AddComponent<Game::UIViewCardsScreen>();
    screen->panel = panel;
    screen->startHidden = false;
    screen->sellButton = *sellButton;
    screen->tryAgainButton = *tryAgainButton;
    screen->valueText = *valueText;
    screen->totalText = *totalText;
    screen->cardNumberCurrent = *cardNumberCurrent;
    screen->cardNumberTotal = *cardNumberTotal;
    screen->completionSlider = *slider;
    screen->help = *help;
    canvas.SetActive(true);

    // The runner enters the viewer as its last stage; the stage before it only records.
    Engine::GameObject& runnerObject = world.engine.CreateObject("SimpleStageManager", false);
    runner = &runnerObject.AddComponent<Game::SimpleStageManager>();
    auto& shop = world.engine.CreateObject("ShopStage").AddComponent<RecordingStage>();
    // Index 0 is the recording stage and index 1 the viewer with its root, so starting at index 1
    // enters the viewer directly.
    runner->shopStages = {{shop, world.engine.CreateObject("Shop", false)}, {*viewer, *stageRoot}};
    runner->currentStageIndex = 1;
    stageRoot->SetActive(false);
    // The runner is still inactive during this frame, so the screen can settle without the viewer
    // being entered.
    world.engine.Step();
}

// Replaces the current pack, so it can be called only after Build has made the database. Cards a
// test wants to count as owned have to be added before this call.
void ViewerWorld::SetPack(const std::vector<Drawn>& pack)
{
    Game::CardDatabase& database = world.Database();
    Game::CardGameManager::selectedPacket() = world.Pack("Starter");
    Game::CardGameManager::cards().clear();
    Game::CardGameManager::cardsData().clear();
    // Emptied before the loop so that new-card entries of an earlier pack do not mix with this
    // one's.
    database.newCardsThisRound.list.clear();
    for (const Drawn& drawn : pack) {
        std::shared_ptr<Game::CardMetaData> design = world.Card(drawn.name);
        std::shared_ptr<Game::CardInstanceData> instance =
            world.Instance("Starter", drawn.shiny, drawn.firstEdition, drawn.valueRarity);
        // cards and cardsData run in parallel: the design and the instance at one index describe
        // the same drawn card, so both are appended together.
        Game::CardGameManager::cards().push_back(design);
        Game::CardGameManager::cardsData().push_back(instance);
        database.AddPulledCard(*design, instance);
    }
}

void ViewerWorld::StartAndBind()
{
    runner->gameObject().SetActive(true);  // it enters the viewer in its first frame
    // The condition is never true, so the engine runs for the whole of kBoundSeconds, long enough
    // for the views after the first to be bound.
    world.engine.RunUntil([] { return false; }, kBoundSeconds);
}

// Corners 0 and 2 lie diagonally opposite, so their average is the centre: x values of 100 and 300
// give 200. Press and release fall in separate frames, so one tap moves time on by two frames.
void ViewerWorld::Tap(const Engine::Button& button)
{
    Engine::Vector3 corners[4];
    button.gameObject().transform().AsRectTransform()->GetWorldCorners(corners);
    const Engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    Engine::InputInjector::MouseDown(0, centre);
    world.engine.Step();
    Engine::InputInjector::MouseUp(0, centre);
    world.engine.Step();
}

std::vector<std::string> ViewerWorld::Heard() const
{
    return sounds->Heard();
}

// A missing animator also reads as false, so a false result alone does not prove that the screen
// has one.
bool ViewerWorld::ScreenBool(const char* name) const
{
    const auto* animator = screen->gameObject().GetComponent<Engine::Animator>();
    return animator != nullptr && animator->GetBool(name);
}

void ViewerWorld::Swipe(int count)
{
    for (int i = 0; i < count; ++i) {
        swipes->Fire();
        // One frame per swipe lets the viewer handle it before the next is fired.
        world.engine.Step();
    }
}

Game::Card& ViewerWorld::View(int index) const
{
    // A failed expectation does not stop the function; at() then throws on a bad index instead of
    // reading past the end. A negative index passes the expectation but becomes huge in the cast,
    // so at() throws there too.
    EXPECT_LT(index, static_cast<int>(viewer->cards.size()));
    return *viewer->cards.at(static_cast<std::size_t>(index));
}

bool ViewerWorld::Shown(const Engine::Ref<Engine::GameObject>& badge)
{
    // An empty reference counts as not shown. activeSelf looks at the badge's own flag only, so a
    // badge under a hidden parent can still count as shown.
    return badge && badge->activeSelf();
}

}  // namespace GameTests
