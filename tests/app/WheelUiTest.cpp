/*
 * Checks the shop's wheel from outside: built closed with its references set, opened from the
 * overlay's button, closed from its own, and its card popup zoomed by animator triggers. The
 * fixture creates the parameters and a saved card first, then the overlay and the wheel, and runs
 * two frames before a test begins. Tests click a button or set a trigger, let frames pass, and
 * read the resulting object state. The controller is looked up in the scene on each use.
 */
#include "app/WheelUi.h"

#include <gtest/gtest.h>

#include "app/MainOverlayUi.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/view/Card.h"
#include "game/foundation/parameters/RemoteParameterManager.h"
#include "game/trade/overlay/UIHUD.h"
#include "game/trade/wheel/GameController.h"
#include "game/trade/wheel/Stopper.h"
#include "tests/support/TestEngine.h"

namespace {

using FortuneWheel::GameController;

// The shop's overlay and wheel beside the game scene's remote parameters and card database; the player owns a card,
// so the wheel button shows, and the free spin is due (nothing stored).
class WheelUiTest : public testing::Test {
protected:
    WheelUiTest()
    {
        // These two objects go in before the overlay and the wheel, so both are already in the
        // scene when the interface is built and first stepped.
        engine.CreateObject("RemoteParameterManager").AddComponent<Game::RemoteParameterManager>().remoteParameters =
            Game::RemoteParameterManager::LoadRecords();
        engine.CreateObject("CardDatabase")
            .AddComponent<Game::CardDatabase>()
            .savedCards.list.push_back({.cardName = "Embercub"});
        hud = &App::AddMainOverlay();
        App::AddWheel();
        engine.StepFrames(2);
    }

    // Passing true includes inactive objects, which is needed because the closed wheel sits in an
    // inactive panel. The result is dereferenced unchecked, so call this only after AddWheel.
    [[nodiscard]] static GameController& Controller() { return *Engine::FindObjectOfType<GameController>(true); }
    // Relies on the controller being a direct child of the panel, whose active flag is what the
    // tests read as open or closed.
    [[nodiscard]] static Engine::GameObject& Panel() { return Controller().transform().parent()->gameObject(); }

    Engine::TestEngine engine;
    Game::UIHUD* hud = nullptr;
};

TEST_F(WheelUiTest, TheWheelRestsClosedWithEveryPartWired)
{
    EXPECT_FALSE(Panel().activeSelf());
    EXPECT_EQ(Panel().name, "WheelPanel");
    const GameController& wheel = Controller();
    for (bool wired :
         {bool(wheel.wheelParent), bool(wheel.pieceTemplate), bool(wheel.popupPanelCoins), bool(wheel.popupPanelCard),
          bool(wheel.cardPopupAnim), bool(wheel.altCardPopupAnim), bool(wheel.freeSpinButton), bool(wheel.rvSpinButton),
          bool(wheel.closeButton), bool(wheel.rewardImageHeader), bool(wheel.rewardTextHeader),
          bool(wheel.rewardImagePopup), bool(wheel.rewardTextPopup), bool(wheel.card), bool(wheel.alternateCard),
          bool(wheel.confetiEffect)})
        EXPECT_TRUE(wired);
    // The pieces exist while the wheel is closed; wheelSegments is a separate list, holding eight
    // entries once opened and none after closing.
    EXPECT_EQ(wheel.PiecesOfWheel.size(), 8u);
    EXPECT_TRUE(wheel.controlResultReward);
    EXPECT_NE(Controller().gameObject().GetComponentInChildren<FortuneWheel::Stopper>(true), nullptr);
}

TEST_F(WheelUiTest, TheOverlaysWheelButtonOpensTheWheelWithTheFreeSpinAndItsCloseButtonClosesIt)
{
    hud->ShowWheelButton(true);
    engine.StepFrames(2);
    ASSERT_EQ(hud->wheelSpinText->text, "SPIN!");
    EXPECT_TRUE(hud->wheelSpinButton->Click());
    engine.Step();
    ASSERT_TRUE(Panel().activeSelf());
    EXPECT_EQ(GameController::ins(), &Controller());
    EXPECT_EQ(Controller().wheelSegments.size(), 8u);
    EXPECT_TRUE(Controller().freeSpinButton->gameObject().activeInHierarchy());
    EXPECT_FALSE(Controller().rvSpinButton->gameObject().activeInHierarchy());
    EXPECT_EQ(Controller().freeSpinButton->gameObject().GetComponentInChildren<Engine::Text>()->text, "SPIN!");

    EXPECT_TRUE(Controller().closeButton->Click());
    engine.Step();
    EXPECT_FALSE(Panel().activeSelf());
    EXPECT_TRUE(Controller().wheelSegments.empty());
}

TEST_F(WheelUiTest, TheCardPopupZoomsTheCardInAndOut)
{
    App::OpenWheel();
    engine.Step();
    GameController& wheel = Controller();
    // No spin is played here, so the popup and its card are switched on by hand before the
    // animator is triggered.
    wheel.popupPanelCard->SetActive(true);
    Engine::Transform& card = wheel.card->transform();
    card.gameObject().SetActive(true);
    card.SetLocalScale({0, 0, 0});  // as a claim leaves it
    // The condition given to RunUntil is never true, so it simply spends its half second, letting
    // the zoom finish before the scale is read.
    wheel.cardPopupAnim->SetTrigger("Zoom");
    (void)engine.RunUntil([] { return false; }, 0.5);
    // 420 / 0.63 is about 666.67, so a scale between roughly 666.2 and 667.2 passes.
    EXPECT_NEAR(card.localScale().x, 420.0f / 0.63f, 0.5f);
    wheel.cardPopupAnim->SetTrigger("Unzoom");
    (void)engine.RunUntil([] { return false; }, 0.5);
    EXPECT_NEAR(card.localScale().y, 0.0f, 0.5f);
}

}  // namespace
