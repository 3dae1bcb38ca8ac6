/*
 * Checks AnimSlider, a tween on one object that moves a slider it is given, possibly one on
 * another object. The tests follow the values reported to the caller, the delay, the clamping by
 * the slider's range, and runs that lack a callback or lose their slider.
 */
#include "game/foundation/tweens/AnimSlider.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "engine/ui/Slider.h"
#include "tests/support/TestEngine.h"

namespace {

using Strings = std::vector<std::string>;

constexpr double kFrame = 0.125;

class AnimSliderTest : public testing::Test {
protected:
    AnimSliderTest()
    {
        // The range clamps values, so the maximum is raised before the value is set.
        slider.SetMaxValue(10);
        slider.SetValue(4);
        engine.StepFrames(2, kFrame);
    }

    Engine::TestEngine engine;
    Engine::GameObject& bar = engine.CreateObject("Bar");
    Engine::Slider& slider = bar.AddComponent<Engine::Slider>();
    Game::AnimSlider& tween = bar.AddComponent<Game::AnimSlider>();
};

TEST_F(AnimSliderTest, TheStartValueIsReportedAtOnceAndTheSliderWaitsForTheDelay)
{
    std::vector<float> reported;
    bool done = false;
    tween.Animate(
        slider, 2, 12, 0.25f, 0.5f, [&reported](float value) { reported.push_back(value); }, [&done] { done = true; });
    // Reported from within Animate, before a frame has run and although the slider itself still
    // stands at 4.
    EXPECT_EQ(reported, std::vector<float>{2});
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(slider.value(), 4);  // untouched in the delay
    // Six frames cover the 0.25 s delay and the 0.5 s run. The second frame is at progress 0 and
    // reports 2 again, then each quarter adds 2.5 until 12 is cut to 10.
    engine.StepFrames(5, kFrame);
    // The slider's range clamps the last values; what is reported is read back from it.
    EXPECT_EQ(reported, (std::vector<float>{2, 2, 4.5f, 7, 9.5f, 10}));
    EXPECT_TRUE(done);
}

TEST_F(AnimSliderTest, WithoutOnSetValueTheErrorIsLoggedAndTheSliderStillMoves)
{
    tween.Animate(slider, 0, 8, 0, 0.25f, nullptr, nullptr);
    engine.StepFrames(2, kFrame);
    EXPECT_FLOAT_EQ(slider.value(), 8);
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Error),
              Strings{"AnimSlider on 'Bar' has no onSetValue; its values are not reported."});
}

TEST_F(AnimSliderTest, ASliderGoneMidRunIsSkippedAndTheRunStillEnds)
{
    Engine::GameObject& other = engine.CreateObject("Other");
    Engine::Slider& doomed = other.AddComponent<Engine::Slider>();
    int reports = 0;
    bool done = false;
    tween.Animate(
        doomed, 0, 1, 0, 0.5f, [&reports](float) { ++reports; }, [&done] { done = true; });
    engine.Step(kFrame);
    // Takes effect only after the next frame's update, which is why that frame still reports a
    // value.
    Engine::Destroy(other);
    engine.StepFrames(4, kFrame);
    EXPECT_EQ(reports, 3);  // the start value and the two frames the slider lived through
    EXPECT_TRUE(done);
}

}  // namespace
