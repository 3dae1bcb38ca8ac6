#include "app/Autoplay.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/SceneUi.h"
#include "app/WindowInput.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"
#include "tests/support/TestEngine.h"

namespace {

using App::Autoplay;
using Engine::UiKit::Anchor;
using Strings = std::vector<std::string>;

// A screen with one button whose label walks through the round's plan as it is clicked, as the game's screens do.
class PlayerScreen : public testing::Test {
protected:
    PlayerScreen()
    {
        root = &App::SceneUi::CreateCanvas("Screen").gameObject();
        button = &Engine::UiKit::AddButton(*root, "Next", Autoplay::RoundPlan()[0]);
        Engine::UiKit::Place(*button, Anchor::MiddleCenter, {400, 120});
        button->onClick.AddListener([this] {
            pressed.push_back(Label().text);
            Label().text = Autoplay::RoundPlan()[++clicks % Autoplay::RoundPlan().size()];
        });
        engine.StepFrames(2);
    }

    Engine::Text& Label() { return *button->gameObject().GetComponentInChildren<Engine::Text>(); }

    // Run the player frame by frame for `seconds` of virtual real time or until it is done or stuck.
    void Play(Autoplay& player, double seconds)
    {
        for (double t = 0; t < seconds && !player.Done() && !player.Stuck(); t += Engine::TestEngine::kFrameSeconds) {
            engine.Step();
            player.Step(Engine::Time::realtimeSinceStartup());
        }
    }

    Engine::TestEngine engine;
    Engine::GameObject* root = nullptr;
    Engine::Button* button = nullptr;
    Strings pressed;
    std::size_t clicks = 0;
    int taps = 0;
    Autoplay::Tap tap = [this](Engine::Vector2 point) {
        ++taps;
        App::TapInjected(point);
    };
};

TEST_F(PlayerScreen, PlaysRoundsByWhatIsOnScreenAndStopsWithTheShopBack)
{
    Autoplay player(2, tap);
    Play(player, 30);
    ASSERT_TRUE(player.Done());
    EXPECT_EQ(player.RoundsPlayed(), 2);
    Strings twoRounds = Autoplay::RoundPlan();
    twoRounds.insert(twoRounds.end(), Autoplay::RoundPlan().begin(), Autoplay::RoundPlan().end());
    EXPECT_EQ(pressed, twoRounds);
    EXPECT_EQ(taps, 10);
    EXPECT_EQ(Label().text, "Buy pack");  // the shop is back, and left alone
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Log),
              (Strings{"Autoplay: round 1 played", "Autoplay: round 2 played"}));
}

TEST_F(PlayerScreen, WaitsAPersonsReactionBeforeEachTap)
{
    Autoplay player(1, tap);
    const double start = Engine::Time::realtimeSinceStartup();
    player.Step(start);
    for (int frame = 0; frame < 18 && taps == 0; ++frame) {  // 0.3 s: before the reaction time
        engine.Step();
        player.Step(Engine::Time::realtimeSinceStartup());
    }
    EXPECT_EQ(taps, 0);
    engine.StepFrames(4);
    player.Step(Engine::Time::realtimeSinceStartup());  // 0.37 s
    EXPECT_EQ(taps, 1);
}

TEST_F(PlayerScreen, ACoveredButtonIsNotSeenAndThePlayerGivesUpAfterItsPatience)
{
    Engine::GameObject& cover = App::SceneUi::CreateCanvas("Cover", 5).gameObject();
    App::SceneUi::AddBackdrop(cover, {0, 0, 0, 1});
    engine.Step();
    EXPECT_TRUE(App::VisibleButtons().empty());

    Autoplay player(1, tap);
    Play(player, Autoplay::kPatienceSeconds + 1);
    EXPECT_TRUE(player.Stuck());
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Error),
              Strings{"Autoplay: no button \"Buy pack\" came on screen in 45 s; the player gives up"});
}

TEST_F(PlayerScreen, ANoticeIsAnsweredFirst)
{
    Engine::GameObject& popup = App::SceneUi::CreateCanvas("Popup", 5).gameObject();
    Engine::Button& accept = Engine::UiKit::AddButton(popup, "Accept", "Accept & Continue");
    Engine::UiKit::Place(accept, Anchor::TopCenter, {400, 120}, {0, -40});
    accept.onClick.AddListener([&popup, this] {
        pressed.push_back("accepted");
        popup.SetActive(false);
    });
    engine.Step();

    Autoplay player(1, tap);
    Play(player, 30);
    ASSERT_TRUE(player.Done()) << testing::PrintToString(pressed);
    ASSERT_FALSE(pressed.empty());
    EXPECT_EQ(pressed.front(), "accepted");
    EXPECT_EQ(pressed.size(), Autoplay::RoundPlan().size() + 1);
}

TEST_F(PlayerScreen, OnlyActiveInteractableLabelledButtonsAreVisible)
{
    Engine::Button& off = Engine::UiKit::AddButton(*root, "Off", "Off");
    Engine::UiKit::Place(off, Anchor::TopLeft, {200, 100});
    off.interactable = false;
    Engine::Button& hidden = Engine::UiKit::AddButton(*root, "Hidden", "Hidden");
    Engine::UiKit::Place(hidden, Anchor::TopRight, {200, 100});
    hidden.gameObject().SetActive(false);
    Engine::Button& bare = Engine::UiKit::AddButton(*root, "Bare");
    Engine::UiKit::Place(bare, Anchor::BottomLeft, {200, 100});
    engine.Step();

    const std::vector<App::VisibleButton> visible = App::VisibleButtons();
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0].label, "Buy pack");
}

}  // namespace
