/*
 * Runs AnimPositionConstantSpeed through a table of distances and speeds, including the two cases
 * in which distance over speed gives no usable duration.
 */
#include "game/foundation/tweens/AnimPositionConstantSpeed.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Vector3;

constexpr double kFrame = 0.125;

// The run lasts the distance over the speed; one that would have no rate ends at its first frame at the end.
struct SpeedCase {
    const char* name;
    Vector3 end;
    float speed;
    int framesRunning;  // frames after which it still runs (-1: none)
};

class AnimPositionConstantSpeedTest : public testing::TestWithParam<SpeedCase> {
protected:
    Engine::TestEngine engine;
    Engine::GameObject& object = engine.CreateObject("Mover");
};

TEST_P(AnimPositionConstantSpeedTest, EndsAtItsEndAfterTheDistanceOverTheSpeed)
{
    const SpeedCase& row = GetParam();
    engine.StepFrames(2, kFrame);
    bool done = false;
    object.AddComponent<Game::AnimPositionConstantSpeed>().Animate(Vector3(0, 0, 0), row.end, row.speed,
                                                                   [&done] { done = true; });
    // Distance 8 at speed 16 takes 0.5 s, four frames, so after three the callback must still be
    // waiting. Rows with -1 skip this check because they finish at once.
    if (row.framesRunning > 0) {
        engine.StepFrames(row.framesRunning, kFrame);
        EXPECT_FALSE(done);
    }
    // One frame more than the first row needs, which also shows that the object stays at its end
    // after the run.
    engine.StepFrames(2, kFrame);
    EXPECT_TRUE(done);
    EXPECT_EQ(object.transform().position(), row.end);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimPositionConstantSpeedTest,
                         testing::Values(SpeedCase{"HalfASecond", Vector3(8, 0, 0), 16, 3},
                                         SpeedCase{"ZeroDistance", Vector3(0, 0, 0), 16, -1},
                                         SpeedCase{"ZeroSpeed", Vector3(8, 0, 0), 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
