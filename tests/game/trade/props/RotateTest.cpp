#include "game/trade/props/Rotate.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "tests/support/TestEngine.h"

namespace {

struct SpinCase {
    const char* name;
    double timeScale;
};

class RotateTest : public testing::TestWithParam<SpinCase> {};

// 90 degrees per second toward negative angles, on real time: half a second turns it to -45 also while paused.
TEST_P(RotateTest, TurnsOnRealTime)
{
    Engine::TestEngine engine;
    auto& rotate = engine.CreateObject("Spinner").AddComponent<Game::Rotate>();
    rotate.rotationsPerSecond = 90;
    engine.Step(0.1);  // the first frame runs no time
    Engine::Time::timeScale = GetParam().timeScale;
    const float before = rotate.z;
    engine.StepFrames(5, 0.1);
    EXPECT_NEAR(rotate.z - before, -45.0f, 1e-3f);
    EXPECT_NEAR(rotate.transform().eulerAngles().z, 360.0f + rotate.z, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RotateTest, testing::Values(SpinCase{"Running", 1.0}, SpinCase{"Paused", 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
