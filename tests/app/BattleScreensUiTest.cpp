#include "app/BattleScreensUi.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RenderMode.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/CameraClearFlags.h"
#include "engine/world/Material.h"
#include "engine/world/Mesh.h"
#include "engine/world/MeshFilter.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/Texture2D.h"
#include "game/cards/database/CardDatabase.h"
#include "game/foundation/parameters/RemoteParameterManager.h"
#include "game/trade/screens/ICardFan.h"
#include "game/trade/tutorial/FTUEManager.h"
#include "tests/support/TestEngine.h"

namespace {

using Strings = std::vector<std::string>;

// The search takes inactive children too, as the true argument asks: playCard and the first
// trade's prompts are read while they are switched off. An object without a Text gives a readable
// placeholder, so the comparison fails with a message instead of a null access.
std::string TextOf(const Engine::GameObject& object)
{
    const Engine::Text* text = object.GetComponentInChildren<Engine::Text>(true);
    return text != nullptr ? text->text : std::string("<no text>");
}

// The win screen's fan, as the trade scene's own card fan stands in for it: it keeps where it was put and what it
// was asked to lay out.
class RecordingFan final : public Engine::Behaviour, public Game::ICardFan {
public:
    // Counts the List calls, which lets a test tell that the fan was laid out once and not before
    // the win screen's delay had passed.
    int lists = 0;

    // The cards and both flags are dropped: the test passes an empty haul and checks only when and
    // how often a layout is asked for.
    void List(const std::vector<Game::CardDatabase::Cards>&, bool, bool) override { ++lists; }
    // Forwards to the real transform, so a test reads the position back through
    // transform().localPosition() and no copy is kept here.
    void SetLocalPosition(const Engine::Vector3& position) override { transform().SetLocalPosition(position); }
};

// The battle's screens in a trade scene with the game scene's remote parameters and a battle that waits (its
// object stays inactive, so it never starts on its own); the first trade is done.
class BattleScreensUiTest : public testing::Test {
protected:
    // The remote parameters and the finished-tutorial flag are in place before the screens are
    // built, so nothing the screens read while waking finds the state of a first visit.
    BattleScreensUiTest()
    {
        engine.CreateObject("RemoteParameterManager").AddComponent<Game::RemoteParameterManager>().remoteParameters =
            Game::RemoteParameterManager::LoadRecords();
        Game::FTUEManager::SetFTUEComplete(true);
        battle = &engine.CreateObject("TradingGame", false).AddComponent<Game::TradingGame>();
        fan = &engine.CreateObject("WinFan").AddComponent<RecordingFan>();
        // The optional is filled here because the battle and the fan have to exist first; from
        // this point on the tests dereference it without a check.
        screens.emplace(App::AddBattleScreens(*battle, *fan));
        // New components get their first frames here, so the tests see the screens settled and not
        // half started.
        engine.StepFrames(2);
    }

    // Declared first and so destroyed last, after the optional below. The raw pointers that follow
    // own nothing; they refer to components on objects this engine created.
    Engine::TestEngine engine;
    Game::TradingGame* battle = nullptr;
    RecordingFan* fan = nullptr;
    std::optional<App::BattleScreens> screens;
};

TEST_F(BattleScreensUiTest, TheOverlayIsTheBattlesAndShowsFromTheStart)
{
    Game::UIBattleScreen& overlay = screens->overlay;
    EXPECT_EQ(battle->overlay.Get(), &overlay);
    EXPECT_TRUE(Game::UIBattleScreen::instance.Is(&overlay));
    // The references have different types and a braced list needs a single one, hence the explicit
    // conversions to bool. EXPECT keeps the loop going, so several unwired members are reported in
    // one run.
    for (bool wired : {bool(overlay.playCard), bool(overlay.noCardsLeftUI), bool(overlay.skipButton),
                       bool(overlay.tradeArrow), bool(overlay.valueDifferenceText), bool(overlay.valueCounterObject),
                       bool(overlay.opponentReactionImage), bool(overlay.opponentReactionMessage)})
        EXPECT_TRUE(wired);
    EXPECT_TRUE(overlay.isVisible());
    // The angle is read in the 0 to 360 range: 299.5 is the same turn as -60.5 degrees, the
    // arrow's place while the label reads +0.
    EXPECT_NEAR(overlay.tradeArrow->localEulerAngles().z, 299.5f, 0.01f);
    EXPECT_EQ(overlay.valueDifferenceText->text, "+0");
    EXPECT_TRUE(overlay.skipButton->gameObject().activeInHierarchy());
    EXPECT_TRUE(overlay.valueCounterObject->activeInHierarchy());
    EXPECT_FALSE(overlay.playCard->activeSelf());
    EXPECT_FALSE(overlay.noCardsLeftUI->activeSelf());
    // The reaction is hidden through the image's parent, so that is the switch to check and not
    // the image's own.
    EXPECT_FALSE(overlay.opponentReactionImage->transform().parent()->gameObject().activeSelf());
    EXPECT_EQ(TextOf(*overlay.playCard), "Release to play");
    EXPECT_EQ(TextOf(*overlay.noCardsLeftUI), "No cards left!");
    // Building the screens can log an error without failing any check above; the dump puts the
    // logged lines into the failure message.
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 0u) << engine.Log().Dump();
}

TEST_F(BattleScreensUiTest, ThePromptsOfTheFirstTradeWaitHidden)
{
    Game::UIBattleScreen& overlay = screens->overlay;
    Strings texts;
    // Addresses of the overlay's own references are listed, in the order in which the expected
    // texts appear below.
    for (const auto* prompt :
         {&overlay.introFTUE, &overlay.addCardFTUE, &overlay.requestCardFTUE, &overlay.acceptOfferFTUE}) {
        // Fatal on an empty reference, because the next statements dereference it.
        ASSERT_TRUE(*prompt);
        EXPECT_FALSE((*prompt)->activeSelf());
        texts.push_back(TextOf(**prompt));
    }
    EXPECT_EQ(texts, (Strings{"Your first trade! Swap cards with the dealer.", "Drag a card onto the table",
                              "Tap REQUEST to ask for more", "Good deal! Tap ACCEPT"}));
    overlay.ShowRequestCardFTUE(true);
    // activeInHierarchy also needs each parent to be active, so this proves that the prompt can be
    // seen, whereas activeSelf above reads only the prompt's own switch.
    EXPECT_TRUE(overlay.requestCardFTUE->activeInHierarchy());
}

TEST_F(BattleScreensUiTest, TheDealerHasThreeStagesOfDispleasureWithTheirFaces)
{
    const auto& stages = screens->overlay.displeasureStages;
    // Fatal on a wrong count, since stages[0] and stages[2] are indexed at the end of the test.
    ASSERT_EQ(stages.size(), 3u);
    std::vector<Strings> messages;
    for (const auto& stage : stages) {
        EXPECT_NE(stage.emoji, nullptr);
        messages.push_back(stage.messages);
    }
    EXPECT_EQ(messages, (std::vector<Strings>{{"Hmm, that's a lot to ask.", "You want even more?"},
                                              {"You're pushing it!", "Don't get greedy."},
                                              {"Forget it, I'm out!", "No deal!"}}));
    // Only the first and last faces are compared; the middle stage just has to have one.
    EXPECT_NE(stages[0].emoji, stages[2].emoji);
}

TEST_F(BattleScreensUiTest, TheSkipButtonEndsTheRunningTrade)
{
    battle->enabled = false;  // it wakes and publishes itself, but starts nothing
    battle->gameObject().SetActive(true);
    engine.Step();
    // The flag is static and assigned directly, standing in for the start that the disabled
    // component does not make. The click has to set it back to false, otherwise the value would
    // outlive this test's objects.
    Game::TradingGame::isActive() = true;  // as the battle's start sets it
    ASSERT_TRUE(screens->overlay.skipButton->Click());
    EXPECT_FALSE(Game::TradingGame::isActive());
}

TEST_F(BattleScreensUiTest, TheWinScreenWaitsHiddenWithItsTimerBar)
{
    Game::UIBattleWin& win = screens->win;
    EXPECT_TRUE(Game::UIBattleWin::instance.Is(&win));
    for (bool wired : {bool(win.moneyAmount), bool(win.newCardsAmount), bool(win.collectButtonX3),
                       bool(win.collectButtonX3Text), bool(win.collectButton), bool(win.timerCollectBar),
                       bool(win.timerCollectPointer), bool(win.timerCollectButton), bool(win.timerCollectButtonText),
                       bool(win.simpleInfoBox), bool(win.altInfoBox), bool(win.valueDifferentialLabel)})
        EXPECT_TRUE(wired);
    EXPECT_EQ(win.newCardsFan.Get(), fan);
    EXPECT_FALSE(win.isVisible());
    EXPECT_EQ(win.timerDuration, 1.0f);
    EXPECT_EQ(win.timerCollectPointer->anchoredPosition().x, Game::UIBattleWin::kPointerMinX);
    // Ties the built layout to the constant in the screen class, so a bar resized on one side
    // alone fails here.
    const auto* bar = win.timerCollectBar->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(bar->rect().width, Game::UIBattleWin::kBarWidth);
    EXPECT_FALSE(screens->lose.isVisible());
}

TEST_F(BattleScreensUiTest, TheWinScreensButtonsComeAliveWithTheFanAndCollect)
{
    Game::UIBattleWin& win = screens->win;
    // The call goes to the overlay, yet the win screen is what appears, so this also covers the
    // hand-over between the two. The 100 comes back below as the money label, and the empty list
    // stands for no new cards.
    screens->overlay.ShowWin(100, {}, false);
    // Thirty frames make half a second, so one test frame lasts a sixtieth of a second. The second
    // batch brings the total to 60 frames, one second after ShowWin.
    engine.StepFrames(30);  // half a second: the haul shows, nothing can be collected yet
    EXPECT_TRUE(win.isVisible());
    EXPECT_FALSE(win.collectButton->interactable);
    EXPECT_EQ(fan->lists, 0);
    engine.StepFrames(30);  // the buttons come alive
    EXPECT_TRUE(win.collectButton->interactable);
    EXPECT_TRUE(win.isVisible());
    EXPECT_EQ(win.moneyAmount->text, "100");
    // The count goes from 0 to exactly 1: the fan is laid out in the same half second in which the
    // buttons come alive, and not again on each later frame.
    EXPECT_EQ(fan->lists, 1);
    EXPECT_EQ(fan->transform().localPosition(),
              (Engine::Vector3{0, Game::UIBattleWin::kFanY, Game::UIBattleWin::kFanZ}));
    // The shipped switches run the timer; a press stops the pointer and turns every button off.
    ASSERT_TRUE(win.timerCollectButton->gameObject().activeInHierarchy());
    win.timerCollectButton->interactable = true;  // as a video being available makes it
    ASSERT_TRUE(win.timerCollectButton->Click());
    EXPECT_TRUE(win.timerBarStopped);
    EXPECT_FALSE(win.collectButton->interactable);
}

TEST_F(BattleScreensUiTest, TheScreensAreDrawnByTheirOwnCamera)
{
    Engine::Camera& camera = screens->camera;
    EXPECT_EQ(camera.depth, App::kBattleScreensCameraDepth);
    // Clearing only depth keeps the colours that earlier cameras drew, and an empty culling mask
    // leaves out every world layer, so the card scene stays visible wherever the screens have
    // nothing to draw.
    EXPECT_EQ(camera.clearFlags, Engine::CameraClearFlags::Depth);
    EXPECT_EQ(camera.cullingMask, 0);
    EXPECT_NE(Engine::Camera::main(), &camera);
    // The list type is spelled out because the three addresses have different types, from which
    // the loop could not deduce a common base pointer.
    for (const Game::UIBaseScreen* screen :
         std::initializer_list<const Game::UIBaseScreen*>{&screens->overlay, &screens->win, &screens->lose}) {
        const Engine::Canvas* canvas = screen->panel->GetComponentInParent<Engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->effectiveRenderMode(), Engine::RenderMode::ScreenSpaceCamera);
        // The camera that draws a screen must also be the one its canvas uses for pointer events,
        // or presses would be measured against another view.
        EXPECT_EQ(canvas->eventCamera(), &camera);
    }
}

// The card camera in front of a card that fills its view, over the screens, drawn offscreen.
class BattleScreensDrawn : public BattleScreensUiTest {
protected:
    // One fifth of the 1080 by 1920 reference layout in each direction, which keeps its
    // proportions.
    static constexpr int kWidth = 216;
    static constexpr int kHeight = 384;
    // Channels of exactly 0 or 1 become 0 or 255 as bytes, so ShowsCard can compare for equality
    // without a tolerance.
    static constexpr Engine::Color kCard{1.0f, 0.0f, 1.0f, 1.0f};

    // ASSERT_TRUE returns from the enclosing function, which a constructor does not allow, so this
    // work sits in SetUp. It runs after the base constructor, when the screens already exist.
    void SetUp() override
    {
        ASSERT_TRUE(Engine::FrameRenderer::EnableOffscreen(kWidth, kHeight));
        Engine::GameObject& cameraObject = engine.CreateObject("CardCamera");
        cameraObject.transform().SetPosition({0, 0, -10});
        cardCamera = &cameraObject.AddComponent<Engine::Camera>();
        cardCamera->orthographic = true;
        cardCamera->clearFlags = Engine::CameraClearFlags::Depth;
        // The camera starts at its battle depth; the test later assigns the won depth to change
        // what covers what.
        cardCamera->depth = Game::TradingGame::kBattleCameraDepth;
        Engine::GameObject& card = engine.CreateObject("Card");
        card.AddComponent<Engine::MeshFilter>().sharedMesh = Engine::Mesh::Quad({100, 100});
        auto texture = std::make_shared<Engine::Texture2D>(2, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                texture->SetPixel(x, y, kCard);
        texture->Apply();
        auto material = std::make_shared<Engine::Material>();
        material->SetMainTexture(texture);
        card.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(material);
        engine.StepFrames(2);
    }
    // Offscreen drawing is switched by static calls and would otherwise stay on for later tests.
    // TearDown runs before the fixture's destructor, while the engine still exists.
    void TearDown() override { Engine::FrameRenderer::Disable(); }

    // Whether the pixel at (x, y) of the reference layout (from the top left) shows the card.
    bool ShowsCard(float x, float y) const
    {
        // Scales to the small target and flips y, since ReadPixel counts rows from the bottom:
        // (150, 250) becomes x = 150 * 216 / 1080 = 30 and y = 384 - 250 * 384 / 1920 = 334.
        const auto pixel = Engine::FrameRenderer::ReadPixel(static_cast<int>(x * kWidth / 1080),
                                                            static_cast<int>(kHeight - y * kHeight / 1920));
        // Non-fatal because ASSERT cannot be used in a function that returns a value; the return
        // below tests the optional again, so an unreadable pixel counts as no card.
        EXPECT_TRUE(pixel.has_value());
        const Engine::Color32 card = Engine::Color32::FromColor(kCard);
        return pixel && pixel->r == card.r && pixel->g == card.g && pixel->b == card.b;
    }

    Engine::Camera* cardCamera = nullptr;
};

TEST_F(BattleScreensDrawn, TheOverlayCoversTheCardsInBattleAndTheWonCardsLieOverTheWinScreen)
{
    constexpr float kGaugeX = 150, kGaugeY = 250;    // inside the gauge's dial
    constexpr float kMiddleX = 540, kMiddleY = 960;  // the overlay leaves it clear; the win screen's fan band
    EXPECT_FALSE(ShowsCard(kGaugeX, kGaugeY));
    EXPECT_TRUE(ShowsCard(kMiddleX, kMiddleY));

    screens->overlay.ShowWin(100, {}, false);
    engine.Step();
    EXPECT_FALSE(ShowsCard(kMiddleX, kMiddleY));  // under the win screen while the camera keeps its battle depth

    // Apart from one more frame, only the depth differs from the check before, so the card's
    // return comes from the drawing order and not from the win screen closing.
    cardCamera->depth = Game::TradingGame::kWonCameraDepth;  // as the battle's win sets it
    engine.Step();
    EXPECT_TRUE(ShowsCard(kMiddleX, kMiddleY));
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 0u) << engine.Log().Dump();
}

}  // namespace
