#include "game/foundation/motion/RigidbodyUtils.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Vector3;
using Game::RigidbodyUtils;

constexpr double kFrame = 1.0 / 60;

// A kinematic card dragged by the game: moved by hand before every frame.
class RigidbodyUtilsTest : public testing::Test {
protected:
    RigidbodyUtilsTest()
    {
        body.isKinematic = true;
        body.useGravity = false;
        utils.keepVelocityUpdated = true;
        card.transform().SetPosition(Vector3(1, 0, 0));  // off the origin, which reads as "no position yet"
        engine.Step(kFrame);                             // the first frame: no sample
    }

    // Move the card by `x` along x, then run a frame.
    void Drag(float x)
    {
        card.transform().SetPosition(card.transform().position() + Vector3(x, 0, 0));
        engine.Step(kFrame);
    }

    Engine::TestEngine engine;
    Engine::GameObject& card = engine.CreateObject("Card");
    Engine::Rigidbody& body = card.AddComponent<Engine::Rigidbody>();
    RigidbodyUtils& utils = card.AddComponent<RigidbodyUtils>();
};

TEST_F(RigidbodyUtilsTest, TakesNoSampleInTheFirstFrame)
{
    EXPECT_EQ(utils.AverageVelocity(), Vector3());
    EXPECT_EQ(body.velocity(), Vector3());
}

TEST_F(RigidbodyUtilsTest, GivesTheBodyTheMeanOfTheLastTenMoves)
{
    for (int i = 1; i <= 15; ++i)
        Drag(0.01f * static_cast<float>(i));

    // The last ten moves are 0.06 .. 0.15 (mean 0.105), each over one frame.
    const float expected = 0.105f / static_cast<float>(kFrame);
    EXPECT_NEAR(utils.AverageVelocity().x, expected, expected * 1e-3f);
    EXPECT_NEAR(body.velocity().x, expected, expected * 1e-3f);
    EXPECT_EQ(body.velocity().y, 0.0f);
}

TEST_F(RigidbodyUtilsTest, StaysFiniteWhileTheGameClockStands)
{
    for (int i = 0; i < 10; ++i)
        Drag(0.02f);
    const Vector3 before = utils.AverageVelocity();
    Engine::Time::timeScale = 0;
    for (int i = 0; i < 5; ++i)
        Drag(0.5f);  // moves in frames without game time give no sample

    const Vector3 velocity = body.velocity();
    EXPECT_TRUE(std::isfinite(velocity.x) && std::isfinite(velocity.y) && std::isfinite(velocity.z));
    EXPECT_EQ(utils.AverageVelocity(), before);

    Engine::Time::timeScale = 1;
    Drag(0.02f);  // the first frame with game time measures from the last position, not from before the pause
    EXPECT_NEAR(utils.AverageVelocity().x, 0.02f / static_cast<float>(kFrame), 1e-2f);
}

TEST_F(RigidbodyUtilsTest, LeavesADynamicBodyToPhysics)
{
    body.isKinematic = false;
    for (int i = 0; i < 5; ++i)
        Drag(0.02f);

    EXPECT_GT(utils.AverageVelocity().x, 1.0f);
    EXPECT_LT(body.velocity().x, 0.5f);  // physics alone sets a dynamic body's velocity
}

}  // namespace
