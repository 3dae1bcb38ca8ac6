/*
 * Checks the animator that shows and hides the parts of an overlay. Each flag set on the animator
 * drives the part registered under the same name in OverlayParts, and the changes arrive over the
 * following frames. The fixture tests run once at normal speed and once with time stopped, since
 * the parts must respond in a paused game too.
 */
#include "game/trade/overlay/OverlayAnimator.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "game/trade/overlay/OverlayParts.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::OverlayAnimator;
using Game::OverlayParts;

// An overlay whose six parts are authored shown; the animator hides them in its first frame and shows each while
// its flag is on.
class OverlayAnimatorTest : public testing::TestWithParam<double> {
protected:
    OverlayAnimatorTest()
    {
        // Set ahead of the first frame, so even the initial hiding happens at the tested speed.
        Engine::Time::timeScale = GetParam();
        animator = &OverlayAnimator::AddAnimator(overlay);
        auto& receiver = overlay.AddComponent<OverlayParts>();
        for (const std::string_view flag : OverlayAnimator::kFlags) {
            Engine::GameObject& part = engine.CreateObject(std::string(flag) + "Part");
            part.transform().SetParent(&overlay.transform());
            // Pairs the flag's name with its part; this entry is what ties the two together.
            receiver.parts.push_back({std::string(flag), part});
            parts.push_back(&part);
        }
        // The parts are still shown at this point, and this frame hides them.
        engine.Step();
    }

    [[nodiscard]] std::vector<bool> Shown() const
    {
        std::vector<bool> shown;
        for (const Engine::GameObject* part : parts)
            shown.push_back(part->activeSelf());
        return shown;
    }

    Engine::TestEngine engine;
    Engine::GameObject& overlay = engine.CreateObject("UIHUD");
    Engine::Animator* animator = nullptr;
    // In the order of kFlags, so an index here names the same part in the tests below: 0 is
    // "ShowMoney", 4 is "WheelButton".
    std::vector<Engine::GameObject*> parts;
};

TEST_P(OverlayAnimatorTest, PartsRestHiddenAndFollowTheirFlags)
{
    EXPECT_EQ(Shown(), std::vector<bool>(6, false));
    animator->SetBool("ShowMoney", true);
    animator->SetBool("WheelButton", true);
    engine.StepFrames(2);  // the layer goes over, then enters "Shown"
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false, true, false}));
    animator->SetBool("ShowMoney", false);
    // Hiding takes two frames as well: one for the transition, one to enter the resting state.
    engine.StepFrames(2);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false, true, false}));
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 0U) << engine.Log().Dump();
}

TEST_P(OverlayAnimatorTest, APartDestroyedBeforeItsFlagIsSkipped)
{
    // Index 1 belongs to "ShopButton". Its entry stays in the receiver, so raising that flag must
    // step over the destroyed part and still serve the next flag.
    Engine::Destroy(*parts[1]);
    engine.Step();
    animator->SetBool("ShopButton", true);
    animator->SetBool("SettingsButton", true);
    engine.StepFrames(2);
    // Looks at this part alone, since Shown() would also read through the pointer to the destroyed
    // one.
    EXPECT_TRUE(parts[5]->activeSelf());
}

TEST(OverlayAnimatorControllerTest, TheBaseLayerPlaysTheOverlaysScreenStates)
{
    Engine::TestEngine engine;
    const auto controller = OverlayAnimator::Controller();
    EXPECT_EQ(controller, OverlayAnimator::Controller()) << "built once per run";
    // One base layer and one for each of the six flags.
    EXPECT_EQ(controller->layerCount(), 7);
    // An index of 0 or more means that the state was found.
    EXPECT_GE(controller->FindStateIndex(0, "Show"), 0);
    EXPECT_GE(controller->FindStateIndex(0, "Hide"), 0);
    ASSERT_EQ(controller->parameters().size(), 6U);
    EXPECT_EQ(controller->parameters()[3].name, "AchievementButton");
}

// The names are spelled out because a test name may not contain the dot of "1.0".
INSTANTIATE_TEST_SUITE_P(TimeScale, OverlayAnimatorTest, testing::Values(1.0, 0.0),
                         [](const auto& info) { return info.param == 0.0 ? std::string("Paused") : "Running"; });

}  // namespace
