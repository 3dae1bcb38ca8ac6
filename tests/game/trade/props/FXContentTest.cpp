/*
 * Runs the effects that FXContent adds to a manager through their whole life: made, rising, then
 * removing themselves. Two cases share the body, one with game time running and one with it
 * stopped, so the same steps show both that the effects end by themselves and that they depend on
 * game time.
 */
#include "game/trade/props/FXContent.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::FXManager;

struct RiseCase {
    const char* name;
    double timeScale;
    bool removed;
};

class FXContentTest : public testing::TestWithParam<RiseCase> {
protected:
    FXContentTest()
    {
        Engine::RectTransform& canvas = Engine::RectTransform::Require(engine.CreateObject("FXCanvas"));
        canvas.SetSizeDelta({1080, 1920});
        Game::FXContent::AddFXManager(engine.CreateObject("FXManager"), &camera, canvas);
        engine.Step();
    }

    Engine::TestEngine engine;
    Engine::Camera& camera = engine.CreateObject("Camera").AddComponent<Engine::Camera>();
};

// Each authored effect rises and is gone after about a second of game time; while the game is paused it waits.
TEST_P(FXContentTest, EffectsRiseAndRemoveThemselves)
{
    Engine::GameObject& character = engine.CreateObject("Character");
    // Held through Ref because the objects may be gone by the time they are checked; a Ref to a
    // destroyed object tests false, where a plain pointer would dangle.
    Engine::Ref<Engine::GameObject> need(*FXManager::MakeFloatingMessageUI({0, 0, 5}, "NEED!"));
    Engine::Ref<Engine::GameObject> world(*FXManager::MakeFloatingMessage({0, 0, 5}, "NEED!"));
    Engine::Ref<Engine::GameObject> emoji(*FXManager::MakFloatingEmoji({0, 0, 0}, character.transform(), 2));
    Engine::Ref<Engine::GameObject> bubble(
        *FXManager::MakeFloatingSpeech({0, 0, 0}, character.transform(), std::string("Deal?")));
    EXPECT_EQ(need->GetComponentInChildren<Engine::Text>()->text, "NEED!");
    Engine::Time::timeScale = GetParam().timeScale;
    engine.StepFrames(30, 0.02);
    // 0.6 s have been stepped, so the effect must still exist in both cases before its height is
    // read.
    ASSERT_TRUE(need);
    if (GetParam().removed) EXPECT_GT(need->transform().localPosition().y, 0.0f) << "half way up";
    engine.StepFrames(40, 0.02);
    // The total is now 1.4 s, beyond the effects' life of about a second; while paused, none of it
    // counts and all four remain.
    EXPECT_EQ(!need, GetParam().removed);
    EXPECT_EQ(!world, GetParam().removed);
    EXPECT_EQ(!emoji, GetParam().removed);
    EXPECT_EQ(!bubble, GetParam().removed);
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Warning), 0U) << engine.Log().Dump();
}

INSTANTIATE_TEST_SUITE_P(Cases, FXContentTest,
                         testing::Values(RiseCase{"Running", 1.0, true}, RiseCase{"Paused", 0.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
