#include "game/trade/wheel/Stopper.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "game/trade/wheel/GameController.h"
#include "game/trade/wheel/PieceObject.h"
#include "tests/game/trade/wheel/WheelWorld.h"

namespace {

using FortuneWheel::GameController;
using FortuneWheel::Stopper;

// The open wheel at rest: piece 6's pin stands under the pointer.
class StopperTest : public testing::Test {
protected:
    StopperTest()
    {
        world.cards.Balance().activeData->packets.front().cost = 250;
        world.Open();
        world.engine.Step(0.05);  // a fixed step sees the pins where the wheel put them
    }
    [[nodiscard]] bool Playing() const
    {
        return world.controller->gameObject()
            .GetComponentInChildren<Stopper>()
            ->gameObject()
            .GetComponent<Engine::Animator>()
            ->GetBool(Stopper::kPlayFlag);
    }
    // Turn the wheel to `degrees` and run a frame of fixed steps.
    void Turn(float degrees) const
    {
        world.controller->wheelParent->SetLocalEulerAngles({0, 0, degrees});
        world.engine.Step(0.05);
    }

    GameTests::WheelWorld world;
};

TEST_F(StopperTest, APinUnderThePointerPlaysItAndShowsItsPiece)
{
    EXPECT_TRUE(Playing());
    EXPECT_EQ(world.controller->rewardTextHeader->text,
              std::to_string(world.controller->PiecesOfWheel[6].rewardAmount));
}

TEST_F(StopperTest, APinLeavingStopsItAndTheNextPinShowsTheNextPiece)
{
    Turn(-20);
    EXPECT_FALSE(Playing());
    Turn(-90);  // piece 0 under the pointer
    EXPECT_TRUE(Playing());
    EXPECT_EQ(world.controller->rewardTextHeader->text,
              std::to_string(world.controller->PiecesOfWheel[0].rewardAmount));
    Turn(-135);
    EXPECT_EQ(world.controller->rewardTextHeader->text,
              std::to_string(world.controller->PiecesOfWheel[1].rewardAmount));
}

TEST_F(StopperTest, AColliderWithoutThePinTagChangesNothing)
{
    Turn(-20);
    world.controller->wheelSegments[0]->transform().Find("Pin")->gameObject().tag = "Untagged";
    world.controller->rewardTextHeader->text = "kept";
    Turn(-90);
    EXPECT_FALSE(Playing());
    EXPECT_EQ(world.controller->rewardTextHeader->text, "kept");
}

}  // namespace
