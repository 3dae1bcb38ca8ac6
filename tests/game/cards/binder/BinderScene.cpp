/*
 * Builds the scene the binder tests run in, with shortcuts to drive and read it. The constructor
 * prepares the world and installs the fakes; Create then adds the screen, the book and the button
 * and runs one frame. Between the two a test can own cards, set switches or store preferences.
 * Open, Close and FinishTurn step frames so that the motion can end, and the view getters turn a
 * hidden sleeve into null.
 */
#include "tests/game/cards/binder/BinderScene.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiKit.h"
#include "game/cards/binder/BinderBuilder.h"
#include "game/cards/internal/RemoteSwitches.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "game/foundation/screens/ScreenAnimators.h"

namespace GameTests {

namespace {

constexpr const char* kDotTemplate = "BinderSceneDot";

}  // namespace

BinderScene::BinderScene()
{
    world.Build();
    currencies.Install();
    shop.Install();
    // The hooks hand out addresses of members, so what they return is valid only while this scene
    // lives.
    Game::UpwardHook<Game::IHud>::Set([this] { return &hud; });
    Game::UpwardHook<Game::ICrossPromoSquare>::Set([this] { return &square; });
}

void BinderScene::Create()
{
    // Registered before the lookup below. The dot and its fill each carry an Image, because tests
    // read the colour of both.
    Engine::Template::Register(kDotTemplate, [](Engine::GameObject& dot) {
        dot.AddComponent<Engine::Image>();
        dot.CreateChild(Game::UIBinderScreen::kFillName).AddComponent<Engine::Image>();
    });
    Engine::GameObject& object = Engine::UiKit::CreateOverlayCanvas("UIBinderScreen").gameObject();
    object.SetActive(false);  // the screen wakes once its fields are set
    Engine::GameObject& panel = object.CreateChild("Panel");
    Engine::GameObject& pagination = panel.CreateChild("Pagination");
    Engine::GameObject& dot = Engine::Instantiate(*Engine::Template::Find(kDotTemplate), &pagination.transform());
    auto& binderScreen = Game::ScreenAnimators::AddScreen<Game::UIBinderScreen>(object, "UIBinderScreen", panel);
    binderScreen.paginationTemplate = dot;
    binderScreen.monsterType = Engine::UiKit::AddLabel(panel, "MonsterType", "");
    binderScreen.numberCollected = Engine::UiKit::AddLabel(panel, "NumberCollected", "");
    binderScreen.availableFrom = Engine::UiKit::AddLabel(panel, "AvailableFrom", "");
    object.SetActive(true);
    screen = &binderScreen;

    swipes = &world.engine.CreateObject("Swipes").AddComponent<FakeSwipeDetector>();
    binder = &Game::BinderBuilder::Build({1000, 0, 0});
    // Set after the book is built but before the frame at the end of this method, so the detector
    // is in place when that frame runs.
    binder->swipeManager = *swipes;

    Engine::GameObject& buttonObject = world.engine.CreateObject("BinderButton");
    Engine::GameObject& badgeObject = buttonObject.CreateChild("Badge");
    badge = badgeObject;
    button = &buttonObject.AddComponent<Game::UIBinderButton>();
    button->binderNewIcon = badgeObject;
    button->binderNewNumberLabel = Engine::UiKit::AddLabel(badgeObject, "Count", "");
    button->buttonText = Engine::UiKit::AddLabel(buttonObject, "Label", "");
    world.engine.StepFrames(1, kFrame);
}

void BinderScene::Open()
{
    binder->Show();
    // 30 frames of 0.02 s give the opening 0.6 s.
    world.engine.StepFrames(30, kFrame);
}

void BinderScene::Close()
{
    binder->Hide();
    world.engine.StepFrames(30, kFrame);
}

void BinderScene::FinishTurn()
{
    // 40 frames of 0.02 s give the turn 0.8 s.
    world.engine.StepFrames(40, kFrame);
}

Game::Card* BinderScene::OwnedView(int index) const
{
    // The switch is read on each call, so the view comes from the set in use now. The checked at()
    // throws on an index outside the list.
    const auto& views =
        Game::internal::IsAlternativeCards() ? binder->cardPositionsSleeve1Alt : binder->cardPositionsSleeve1;
    Game::Card* view = views.at(static_cast<std::size_t>(index)).Get();
    return view != nullptr && view->gameObject().activeSelf() ? view : nullptr;
}

Game::UnownedCard* BinderScene::UnownedView(int index) const
{
    Game::UnownedCard* view = binder->unownedCardPositionsSleeve1.at(static_cast<std::size_t>(index)).Get();
    return view != nullptr && view->gameObject().activeSelf() ? view : nullptr;
}

bool BinderScene::IconShown(int index) const
{
    return binder->newBinderCardIcons.at(static_cast<std::size_t>(index))->activeSelf();
}

Engine::GameObject& BinderScene::Dot(const std::string& family) const
{
    const auto found = screen->pageDict.find(family);
    EXPECT_NE(found, screen->pageDict.end()) << "no dot of " << family;
    return *found->second;
}

}  // namespace GameTests
