/*
 * Checks the arc of AnimPositionConstantSpeedHeightCurve: the height on top of the straight line,
 * the progress reports and the end callback.
 */
#include "game/foundation/tweens/AnimPositionConstantSpeedHeightCurve.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Vector3;

TEST(AnimPositionConstantSpeedHeightCurveTest, ArcsHeightAboveTheLineAtItsMiddleAndLandsOnTheEnd)
{
    Engine::TestEngine engine;
    Engine::GameObject& card = engine.CreateObject("Card");
    engine.StepFrames(2, 0.125);
    std::vector<float> progress;
    bool done = false;
    card.AddComponent<Game::AnimPositionConstantSpeedHeightCurve>().Animate(
        Vector3(0, 0, 0), Vector3(8, 0, 0), 8, 2, [&progress](float t) { progress.push_back(t); },
        [&done] { done = true; });
    // Distance 8 at speed 8 lasts one second, so four frames are its middle: x is 4 and the full
    // height of 2 is added to y.
    engine.StepFrames(4, 0.125);
    EXPECT_EQ(card.transform().position(), Vector3(4, 2, 0));
    engine.StepFrames(4, 0.125);
    EXPECT_EQ(card.transform().position(), Vector3(8, 0, 0));
    EXPECT_EQ(progress, (std::vector<float>{0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1}));
    EXPECT_TRUE(done);
}

}  // namespace
