/*
 * Checks how a card moves to a target, attaches itself there and reports its arrival, with the
 * frames stepped by hand. The fixture places both objects and runs one frame before a test starts
 * the move. One test lets the move finish, the other destroys the target on the way, and both
 * count callbacks in the shared counter.
 */
#include "game/trade/table/AnimateCard.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "tests/support/TestEngine.h"

namespace GameTests {
namespace {

using Engine::Vector3;

// A card at the origin and a target two units along x, turned a quarter about y (its forward is then +x).
class AnimateCardTest : public testing::Test {
protected:
    AnimateCardTest()
    {
        target.transform().SetPosition({2, 0, 0});
        target.transform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
        engine.Step();
    }

    Engine::TestEngine engine;
    Engine::GameObject& card = engine.CreateObject("Card");
    Game::AnimateCard& animate = card.AddComponent<Game::AnimateCard>();
    Engine::GameObject& target = engine.CreateObject("Target");
    int calls = 0;
};

TEST_F(AnimateCardTest, TheCardLandsJustInFrontOfTheTargetAndCallsBackOnce)
{
    animate.Animate(target.transform(), 1.0f, [this] { ++calls; });
    // Thirty frames of 1/60 are 0.5 of the move's 1.0, so x is near half of 2.01; the next forty
    // carry it past the end.
    engine.StepFrames(30, 1.0 / 60);  // half way
    EXPECT_NEAR(card.transform().position().x, 1.005f, 0.02f);
    EXPECT_EQ(calls, 0);
    engine.StepFrames(40, 1.0 / 60);
    EXPECT_EQ(calls, 1);
    // The target faces +x, so a card 0.01 in front of x = 2 rests at 2.01.
    EXPECT_NEAR(Vector3::Distance(card.transform().position(), {2.01f, 0, 0}), 0, 1e-5);
    EXPECT_LT(Engine::Quaternion::Angle(card.transform().rotation(), target.transform().rotation()), 0.01f);
    EXPECT_EQ(card.transform().parent(), &target.transform());
    engine.StepFrames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(AnimateCardTest, ATargetGoneOnTheWayEndsTheMoveWithoutTheCallback)
{
    animate.Animate(target.transform(), 1.0f, [this] { ++calls; });
    engine.StepFrames(10);
    Engine::Destroy(target);
    engine.StepFrames(90);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(card.transform().parent(), nullptr);
}

}  // namespace
}  // namespace GameTests
