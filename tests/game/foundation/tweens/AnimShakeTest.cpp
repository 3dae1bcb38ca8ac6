/*
 * Checks AnimShake against its formula, two mixed sine waves around the start position whose
 * strength grows with the progress of the run. The two tests separate the endings: a run that
 * finishes leaves the object displaced, while Cancel restores its position.
 */
#include "game/foundation/tweens/AnimShake.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Vector3;

constexpr double kFrame = 0.125;

class AnimShakeTest : public testing::Test {
protected:
    AnimShakeTest()
    {
        object.transform().SetPosition(Vector3(5, 5, 5));
        engine.StepFrames(2, kFrame);
    }

    Engine::TestEngine engine;
    Engine::GameObject& object = engine.CreateObject("Shaken");
};

TEST_F(AnimShakeTest, GrowsToFullStrengthAroundItsStartAndStaysWhereTheLastFramePutIt)
{
    Game::AnimShake& shake = object.AddComponent<Game::AnimShake>();
    shake.Animate(0.5f, 3, 0.5f);
    engine.StepFrames(2, kFrame);
    // Reads the engine's current time, so it has to be called in the same frame as the position it
    // is compared with. Only x and y shake; z stays at 5.
    const auto expected = [](float strength) {
        const float at = Engine::Time::timeF() * 3;
        return Vector3(5 + (0.5f * std::sin(at) + 0.5f * std::cos(at * 0.71f)) * strength,
                       5 + (0.5f * std::cos(at) + 0.5f * std::sin(at * 0.71f)) * strength, 5);
    };
    EXPECT_EQ(object.transform().position(), expected(0.5f));
    engine.StepFrames(2, kFrame);
    // Kept in a variable because the clock moves on in the next two frames, while the object must
    // not.
    const Vector3 last = expected(1.0f);
    EXPECT_EQ(object.transform().position(), last);
    engine.StepFrames(2, kFrame);
    EXPECT_EQ(object.transform().position(), last);
    EXPECT_EQ(object.GetComponent<Game::AnimShake>(), nullptr);
}

TEST_F(AnimShakeTest, CancelPutsTheObjectBackAndEndsTheShake)
{
    Game::AnimShake& shake = object.AddComponent<Game::AnimShake>();
    shake.Animate(1, 3, 0.5f);
    engine.StepFrames(3, kFrame);
    ASSERT_NE(object.transform().position(), Vector3(5, 5, 5));
    shake.Cancel();
    // Checked before another frame runs: Cancel itself restores the position, and the frames after
    // it only show that no shaking follows.
    EXPECT_EQ(object.transform().position(), Vector3(5, 5, 5));
    engine.StepFrames(2, kFrame);
    EXPECT_EQ(object.transform().position(), Vector3(5, 5, 5));
    EXPECT_EQ(object.GetComponent<Game::AnimShake>(), nullptr);
}

}  // namespace
