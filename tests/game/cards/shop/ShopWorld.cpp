/*
 * Builds the shop that the shop tests run in: framework, card data, fake SDK, hooks and camera in
 * the constructor, then shelves and the shop screen on request. Shelves and the screen are
 * assembled while inactive and switched on last, so their components wake with all references
 * filled in. Callers step the engine afterwards to let them start. TapOn() closes the loop by
 * turning an object's position into a touch, which works because the camera is in place and the
 * images over the shelves ignore raycasts.
 */
#include "tests/game/cards/shop/ShopWorld.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RenderMode.h"
#include "engine/ui/UiKit.h"
#include "engine/world/Camera.h"
#include "game/cards/hooks/ICrossPromoSquare.h"
#include "game/cards/hooks/ICurrencies.h"
#include "game/cards/hooks/IHud.h"
#include "game/cards/shop/CardPacket.h"
#include "game/cards/shop/CardPacketDisplay.h"
#include "game/foundation/ads/AdManager.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "game/foundation/screens/ScreenAnimators.h"

namespace GameTests {

namespace {

using Engine::UiKit::Anchor;

// The label starts empty, so any text a test finds in it was written by the code being tested.
Engine::Text& AddText(Engine::GameObject& parent, const char* name)
{
    return Engine::UiKit::AddLabel(parent, name, "");
}

}  // namespace

ShopWorld::ShopWorld() : shipped(Engine::Resources::ContentRoot()), engine(framework.Engine())
{
    // A constructor cannot use the ASSERT_ macros, which return from the function, so a failed
    // start is recorded with the log and setup goes on.
    EXPECT_TRUE(framework.Start()) << engine.Log().Dump();
    // `shipped` was read in the initialiser list, before Start() could change the root, and must
    // be restored before the cards are built.
    Engine::Resources::SetContentRoot(shipped);  // the framework read its own configuration; the cards read ours
    cards.emplace(engine);
    cards->Build();
    sdk = Lx::FakeLxSDK::Install();
    Drosk::Ads::AdManager::SetupPMEvents();
    // The hooks hand out pointers to members of this world, so their results are valid only as
    // long as it lives.
    Game::UpwardHook<Game::IHud>::Set([this] { return &hud; });
    Game::UpwardHook<Game::ICurrencies>::Set([this] { return &currencies; });
    Game::UpwardHook<Game::ICrossPromoSquare>::Set([this] { return &square; });

    Engine::GameObject& eye = engine.CreateObject("Camera");
    // Camera::main() finds the camera by this tag, and TapOn() relies on it.
    eye.tag = "MainCamera";
    // Ten units in front of the shelves, which stand at z = 0 by default.
    eye.transform().SetPosition({0, 0, -10});
    eye.AddComponent<Engine::Camera>();
    engine.Step();
    // Setup messages are dropped because tests compare the whole list of errors or warnings with
    // their own.
    engine.Log().Clear();
}

// `packIds` must hold at least one id, since the object's name is taken from the first. The
// returned shelf belongs to the engine's object and is gone once that is destroyed.
Game::ShopShelf& ShopWorld::AddShelf(std::vector<std::string> packIds, Engine::Vector3 position)
{
    // Created inactive, and named before the loop below moves the ids out of the vector.
    Engine::GameObject& object = engine.CreateObject("Shelf " + packIds.front(), false);
    object.transform().SetPosition(position);
    object.AddComponent<Engine::Rigidbody>().isKinematic = true;
    object.AddComponent<Engine::BoxCollider>().size = {2, 1, 0.5f};
    auto& display = object.AddComponent<Game::CardPacketDisplay>();
    // The order of the ids is kept: the first one sets the price, and random draws index into this
    // list.
    for (std::string& id : packIds)
        display.availableCardPacks.push_back({std::move(id)});
    // Two models for each look; only the set of the current look is shown once the display starts.
    for (int i = 0; i < 2; ++i) {
        display.cards.emplace_back(object.CreateChild("Pack" + std::to_string(i)).AddComponent<Game::CardPacket>());
        display.cardsAlt.emplace_back(
            object.CreateChild("PackAlt" + std::to_string(i)).AddComponent<Game::CardPacket>());
    }
    Engine::Canvas& frame = Engine::UiKit::CreateOverlayCanvas("Frame");
    frame.renderMode = Engine::RenderMode::WorldSpace;
    // Passing false keeps the frame's local placement, so it follows the shelf to its position.
    frame.transform().SetParent(&object.transform(), false);
    Engine::Image& bg = Engine::UiKit::AddImage(frame.gameObject(), "BG", kBG);
    Engine::Image& inner = Engine::UiKit::AddImage(bg.gameObject(), "Inner", kInner);
    Engine::Outline& outline = inner.gameObject().AddComponent<Engine::Outline>();
    // The outline starts off and without distance, as on a shelf that is not selected.
    outline.enabled = false;
    outline.effectDistance = {0, 0};
    display.uiPrice = AddText(frame.gameObject(), "Price");
    bg.raycastTarget = inner.raycastTarget = display.uiPrice->raycastTarget = false;  // taps go to the collider

    // Added after the display, which the shelf passes on as the selected one.
    auto& shelf = object.AddComponent<Game::ShopShelf>();
    shelf.BG = bg;
    shelf.Inner = inner;
    shelf.clickedInnerColor = kClickedInner;
    // Waking is held back until here, when the models, the price label and the images are all
    // assigned.
    object.SetActive(true);
    return shelf;
}

Game::UIShopScreen& ShopWorld::AddShopScreen()
{
    Game::UIShopScreen::AddControllerParts();
    Engine::Canvas& canvas = Engine::UiKit::CreateOverlayCanvas(Game::UIShopScreen::kScreenName);
    Engine::GameObject& object = canvas.gameObject();
    // Switched off while it is put together, so the screen does not wake with empty references.
    object.SetActive(false);
    Engine::GameObject& panel = Engine::UiKit::AddImage(object, "Panel", {0, 0, 0, 0}).gameObject();
    Engine::UiKit::Stretch(*panel.GetComponent<Engine::Image>());
    // The panel stretches over the whole view and would otherwise catch the taps meant for the
    // shelves behind it.
    panel.GetComponent<Engine::Image>()->raycastTarget = false;

    auto& screen = Game::ScreenAnimators::AddScreen<Game::UIShopScreen>(object, Game::UIShopScreen::kScreenName, panel);
    // The tests expect the shop screen to be open from the start, with no call to show it.
    screen.startHidden = false;
    Engine::Button& buy = Engine::UiKit::AddButton(panel, "Buy", "Buy");
    Engine::UiKit::Place(buy, Anchor::BottomCenter, {400, 140}, {0, 200});
    // The lambda keeps a plain pointer to the screen, so the button must not be clicked after the
    // screen is destroyed; here both sit on the same object.
    buy.onClick.AddPersistentListener(Engine::Ref<Engine::Object>(screen),
                                      [target = &screen] { target->OnClickBuyButton(); });
    screen.buyButton = buy;
    screen.buttonCoinIcon = Engine::UiKit::AddImage(buy.gameObject(), "Coin").gameObject();
    Engine::Button& rv = Engine::UiKit::AddButton(panel, "TimesTwo", "x2 Shiny");
    // Placed 200 units above the buy button; with a height of 140 each, the two do not overlap.
    Engine::UiKit::Place(rv, Anchor::BottomCenter, {400, 140}, {0, 400});
    rv.onClick.AddPersistentListener(Engine::Ref<Engine::Object>(screen),
                                     [target = &screen] { target->OnClickTimesTwoChance(); });
    screen.rvButton = rv;
    screen.battleButton = Engine::UiKit::AddButton(panel, "Battle", "Battle");
    screen.TitleBg = Engine::UiKit::AddImage(panel, "TitleBg");
    screen.firstTimeHelp = Engine::UiKit::AddImage(panel, "Help").gameObject();
    screen.firstTimeVIPHelp = Engine::UiKit::AddImage(panel, "HelpVIP").gameObject();
    screen.firstTimeVIPHelp->SetActive(false);
    Engine::GameObject& stats = Engine::UiKit::AddImage(panel, "Stats").gameObject();
    screen.uiCardStats = stats;
    screen.PackTitle = AddText(stats, "PackTitle");
    screen.ShinyChance = AddText(stats, "Shiny");
    screen.RareChance = AddText(stats, "Rare");
    screen.FirstEdChance = AddText(stats, "FirstEdition");
    // Six different colours, so a check on the title background can tell which one was chosen.
    screen.TitleBGCol1 = {1, 0, 0, 1};
    screen.TitleBGCol2 = {0, 1, 0, 1};
    screen.TitleBGCol3 = {0, 0, 1, 1};
    screen.TitleBGCol4 = {1, 1, 0, 1};
    screen.TitleBGCol5 = {0, 1, 1, 1};
    screen.TitleBGCol6 = {1, 0, 1, 1};
    object.SetActive(true);
    return screen;
}

// The object must be in the camera's view and have its collider at its own position, because the
// touch goes to its centre.
void ShopWorld::TapOn(const Engine::GameObject& object)
{
    const Engine::Vector3 point = Engine::Camera::main()->WorldToScreenPoint(object.transform().position());
    // Begin and end share one point, so the touch is a tap with no drag; the depth of the screen
    // point is not used.
    Engine::InputInjector::TouchBegin(0, {point.x, point.y});
    Engine::InputInjector::TouchEnd(0, {point.x, point.y});
    engine.StepFrames(2);  // the press, then the release
}

// Names come in the order the events were recorded, repeats included, and without their
// parameters.
std::vector<std::string> ShopWorld::Events() const
{
    std::vector<std::string> names;
    for (const auto& event : framework.analytics->events)
        names.push_back(event.name);
    return names;
}

}  // namespace GameTests
