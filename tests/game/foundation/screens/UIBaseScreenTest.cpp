#include "game/foundation/screens/UIBaseScreen.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiKit.h"
#include "game/foundation/screens/ScreenAnimators.h"
#include "tests/support/TestContent.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::ScreenAnimators;
using Game::UIBaseScreen;
using Strings = std::vector<std::string>;

// Real seconds of the test screen's states, authored for the test; frames of 1/60 s land well off both ends.
constexpr const char* kTimings = R"({"TestScreen": {"Show": 0.3, "Hide": 0.25, "Idle": 0.3}})";
constexpr int kFramesInside = 6;  // 0.1 s: neither state has ended
constexpr int kFramesToEnd = 24;  // 0.4 s: both states have ended (each end is 0.25 or 0.3 s away)

/// A screen as the game builds one: a canvas child with the builder's animator and a panel authored active with
/// two buttons and a third one below a child that is inactive at creation.
class UIBaseScreenTest : public testing::Test {
protected:
    explicit UIBaseScreenTest(bool startHidden = true) { screen.startHidden = startHidden; }

    /// Run the frame in which the screen is created.
    void Wake() { engine.Step(); }
    /// Run the frame in which the screen is created, then show it to the end of "Show".
    void WakeShown()
    {
        Wake();
        screen.Show();
        engine.StepFrames(kFramesToEnd);
    }
    /// Return an action that writes `what` into the journal.
    std::function<void()> Note(const std::string& what)
    {
        return [this, what] { journal.push_back(what); };
    }
    Engine::TestContent content;  // before the engine, so the engine stops first
    bool authored = (content.Write("Game/screenAnimators.json", kTimings), true);
    Engine::TestEngine engine;
    Engine::Canvas& canvas = Engine::UiKit::CreateOverlayCanvas("Screens");
    Engine::GameObject& screenObject = canvas.gameObject().CreateChild("Screen");
    Engine::GameObject& panel = screenObject.CreateChild("Panel");
    Engine::Button& ok = Engine::UiKit::AddButton(panel, "Ok", "Ok");
    Engine::Button& cancel = Engine::UiKit::AddButton(panel, "Cancel", "Cancel");
    Engine::GameObject& more = panel.CreateChild("More", false);
    Engine::Button& details = Engine::UiKit::AddButton(more, "Details", "Details");
    UIBaseScreen& screen = ScreenAnimators::AddScreen<UIBaseScreen>(screenObject, "TestScreen", panel);
    Strings journal;
};

// --- Creation ------------------------------------------------------------------------------------------------

struct CreationCase {
    const char* name;
    bool startHidden;
};

class UIBaseScreenCreationTest : public UIBaseScreenTest, public testing::WithParamInterface<CreationCase> {
protected:
    UIBaseScreenCreationTest() : UIBaseScreenTest(GetParam().startHidden) {}
};

TEST_P(UIBaseScreenCreationTest, PanelIsShownAtCreationExactlyWhenNotStartHidden)
{
    Wake();
    EXPECT_EQ(screen.isVisible(), !GetParam().startHidden);

    screen.Show();

    EXPECT_TRUE(screen.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Creation, UIBaseScreenCreationTest,
                         testing::Values(CreationCase{"StartHidden", true}, CreationCase{"StartShown", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIBaseScreenTest, EnableButtonsTouchesOnlyTheButtonsActiveAtCreation)
{
    Wake();
    more.SetActive(true);
    Engine::Button& late = Engine::UiKit::AddButton(panel, "Late", "Late");
    screen.Show();

    screen.EnableButtons(false);

    EXPECT_FALSE(ok.interactable);
    EXPECT_FALSE(cancel.interactable);
    EXPECT_TRUE(details.interactable);  // below a child inactive at creation
    EXPECT_TRUE(late.interactable);     // made after creation
    screen.EnableButtons(true);
    EXPECT_TRUE(ok.interactable);
    EXPECT_TRUE(cancel.interactable);
}

// --- Show and hide -------------------------------------------------------------------------------------------

TEST_F(UIBaseScreenTest, HideKeepsThePanelUntilTheHideAnimationEnds)
{
    WakeShown();

    screen.Hide(Note("hidden"));
    engine.StepFrames(kFramesInside);
    EXPECT_TRUE(screen.isVisible());
    EXPECT_TRUE(journal.empty());
    engine.StepFrames(kFramesToEnd);

    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(journal, Strings{"hidden"});
}

TEST_F(UIBaseScreenTest, HideInstantHidesAtOnceAndKeepsTheHideCallbackForTheNextHideEnd)
{
    WakeShown();
    screen.Hide(Note("cb"));
    engine.StepFrames(kFramesInside);

    screen.HideInstant();

    EXPECT_FALSE(screen.isVisible());
    engine.StepFrames(kFramesToEnd);
    EXPECT_TRUE(journal.empty());  // "Idle" replaced "Hide": no end came
    screen.Show();
    engine.StepFrames(kFramesToEnd);
    screen.Hide();
    engine.StepFrames(kFramesToEnd);
    EXPECT_EQ(journal, Strings{"cb"});
    engine.StepFrames(kFramesToEnd);
    screen.Hide();
    engine.StepFrames(kFramesToEnd);
    EXPECT_EQ(journal, Strings{"cb"});  // one-shot
}

TEST_F(UIBaseScreenTest, SecondShowCallbackReplacesTheFirstAndRunsOnce)
{
    Wake();
    screen.Show(Note("cb1"));
    engine.StepFrames(kFramesInside);
    screen.Show(Note("cb2"));  // from the start again: one end
    engine.StepFrames(kFramesToEnd * 2);

    EXPECT_EQ(journal, Strings{"cb2"});
}

TEST_F(UIBaseScreenTest, ShowWithoutCallbackKeepsTheStoredOne)
{
    Wake();
    screen.Show(Note("cb3"));
    engine.StepFrames(kFramesInside);
    screen.HideInstant();  // the show never ends
    engine.StepFrames(kFramesToEnd);
    EXPECT_TRUE(journal.empty());

    screen.Show();
    engine.StepFrames(kFramesToEnd);

    EXPECT_EQ(journal, Strings{"cb3"});
}

TEST_F(UIBaseScreenTest, HideStartedFromAHideCallbackKeepsItsOwnCallback)
{
    WakeShown();
    screen.Hide([this] {
        journal.push_back("cb1");
        screen.Hide(Note("cb2"));
    });

    engine.StepFrames(kFramesToEnd);
    EXPECT_EQ(journal, Strings{"cb1"});  // cb2 waits for the hide it started
    engine.StepFrames(kFramesToEnd);

    EXPECT_EQ(journal, (Strings{"cb1", "cb2"}));
}

TEST_F(UIBaseScreenTest, ScreenDestroyedByItsHideCallbackGoesCleanly)
{
    WakeShown();
    const Engine::Ref<UIBaseScreen> handle = screen;
    screen.Hide([this] {
        journal.push_back("hidden");
        Engine::Destroy(screenObject);
    });

    engine.StepFrames(kFramesToEnd);

    EXPECT_EQ(journal, Strings{"hidden"});
    EXPECT_FALSE(handle);
}

// --- Clocks ----------------------------------------------------------------------------------------------------

struct ClockCase {
    const char* name;
    double timeScale;
};

class UIBaseScreenClockTest : public UIBaseScreenTest, public testing::WithParamInterface<ClockCase> {};

TEST_P(UIBaseScreenClockTest, ShowAndHideEndOnRealTime)
{
    Wake();
    Engine::Time::timeScale = GetParam().timeScale;

    screen.Show(Note("shown"));
    engine.StepFrames(kFramesToEnd);
    screen.Hide(Note("hidden"));
    engine.StepFrames(kFramesToEnd);

    EXPECT_EQ(journal, (Strings{"shown", "hidden"}));
    EXPECT_FALSE(screen.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Clocks, UIBaseScreenClockTest,
                         testing::Values(ClockCase{"Running", 1.0}, ClockCase{"Paused", 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Without an animator ---------------------------------------------------------------------------------------

TEST(UIBaseScreenWithoutAnimatorTest, ShowAndHideInstantWorkButHideNeverEnds)
{
    Engine::TestEngine engine;
    Engine::GameObject& screenObject = engine.CreateObject("Screen");
    Engine::GameObject& panel = screenObject.CreateChild("Panel");
    UIBaseScreen& screen = screenObject.AddComponent<UIBaseScreen>();
    screen.panel = panel;
    engine.Step();
    bool hidden = false;

    screen.Show();
    EXPECT_TRUE(screen.isVisible());
    screen.Hide([&hidden] { hidden = true; });
    engine.StepFrames(kFramesToEnd);
    EXPECT_TRUE(screen.isVisible());
    EXPECT_FALSE(hidden);
    screen.HideInstant();

    EXPECT_FALSE(screen.isVisible());
    EXPECT_FALSE(hidden);
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Warning), 0u) << engine.Log().Dump();
}

}  // namespace
