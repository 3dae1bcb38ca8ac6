/*
 * Loads the wheel's shipped content into a bare controller and checks what arrives: the pieces
 * with their thresholds and icons, the refusal of an unknown resource path, and the template that
 * pieces are made from. Each test gets its own engine and controller, so nothing loaded in one
 * reaches the next.
 */
#include "game/trade/wheel/WheelContent.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "game/trade/wheel/GameController.h"
#include "game/trade/wheel/PieceObject.h"
#include "tests/support/TestEngine.h"

namespace {

using FortuneWheel::GameController;
using Reward = GameController::RewardEnum;

class WheelContentTest : public testing::Test {
protected:
    Engine::TestEngine engine;
    // Declared after `engine`, which its initializer uses. The object is created inactive: Load
    // needs only the component, not a running controller.
    GameController& controller = engine.CreateObject("Wheel", false).AddComponent<GameController>();
};

TEST_F(WheelContentTest, TheShippedWheelHasTwoVipPiecesAndAscendingThresholds)
{
    ASSERT_TRUE(FortuneWheel::WheelContent::Load(controller)) << engine.Log().Dump();
    ASSERT_EQ(controller.PiecesOfWheel.size(), 8u);
    std::vector<Reward> categories;
    std::vector<int> chances;
    for (const auto& piece : controller.PiecesOfWheel) {
        categories.push_back(piece.rewardCategory);
        chances.push_back(piece.rewardChance);
        EXPECT_NE(piece.confetiIcon, nullptr);
        // Coin pieces load with amount 0; a VIP piece carries a fixed 1.
        EXPECT_EQ(piece.rewardAmount, piece.rewardCategory == Reward::VIP ? 1 : 0);
    }
    EXPECT_EQ(categories, (std::vector<Reward>{Reward::COINS, Reward::COINS, Reward::VIP, Reward::COINS, Reward::COINS,
                                               Reward::COINS, Reward::COINS, Reward::VIP}));
    // Thresholds are running totals up to 100, so a piece's share is the gap to the one before:
    // piece 2 spans 15 to 20, a share of 5.
    EXPECT_EQ(chances, (std::vector<int>{5, 15, 20, 40, 60, 80, 95, 100}));
    EXPECT_NE(controller.PiecesOfWheel[0].backgroundColor, controller.PiecesOfWheel[1].backgroundColor);
    EXPECT_TRUE(controller.controlResultReward);
    ASSERT_EQ(controller.categoryIcons.size(), 2u);
    for (const auto& icon : controller.categoryIcons)
        EXPECT_NE(icon.rewardIcon, nullptr);
}

TEST_F(WheelContentTest, AMissingWheelIsAnErrorAndChangesNothing)
{
    EXPECT_FALSE(FortuneWheel::WheelContent::Load(controller, "Game/Trade/Wheel/none"));
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Error, "Wheel pieces not found: Game/Trade/Wheel/none"));
    EXPECT_TRUE(controller.PiecesOfWheel.empty());
}

TEST_F(WheelContentTest, ThePieceTemplateCarriesAPinTaggedForThePointer)
{
    Engine::GameObject& holder = engine.CreateObject("Holder");
    FortuneWheel::PieceObject& piece = FortuneWheel::WheelContent::BuildPieceTemplate(holder.transform());
    EXPECT_FALSE(piece.gameObject().activeSelf());
    const Engine::Transform* pin = piece.transform().Find("Pin");
    ASSERT_NE(pin, nullptr);
    // Stopper ignores a collider without this tag, so an untagged pin would pass the pointer
    // unnoticed.
    EXPECT_TRUE(pin->gameObject().CompareTag(GameController::kPinTag));
    EXPECT_TRUE(piece.rewardAmount && piece.rewardIcon && piece.backgroundImage);
}

}  // namespace
