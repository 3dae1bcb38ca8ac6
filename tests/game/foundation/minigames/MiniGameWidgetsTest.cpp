/*
 * Drives the progress bar, the progress dots and the overlay through mini games played by the
 * manager, and checks the example game, the event payloads and the delayed sends on their own. A
 * widget test builds its widgets on the canvas first and then calls PlayFirst, so that they are in
 * place when the first game begins. PlayFirst registers two scenes, makes the manager and runs
 * frames until that game has begun; the test then acts on the game through Current. The
 * delayed-send tests create a bare engine and a single game instead, so their frame counts measure
 * the delay alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiKit.h"
#include "game/foundation/minigames/ExampleMinigame.h"
#include "game/foundation/minigames/MiniGameManager.h"
#include "game/foundation/minigames/UIMiniGamePermamentHUDScreen.h"
#include "game/foundation/minigames/UIMiniGameProgressBar.h"
#include "game/foundation/minigames/UIMiniGameProgressDots.h"
#include "game/foundation/minigames/UIMiniGameProgressionDot.h"
#include "game/foundation/screens/ScreenAnimators.h"
#include "tests/game/foundation/minigames/MiniGameScenes.h"

namespace {

using Game::ExampleMinigame;
using Game::MiniGameManager;
using Game::MiniGameOld;
using ProgressUIType = MiniGameOld::ProgressUIType;

// A slider of its own below `parent`.
Engine::Slider& AddSlider(Engine::GameObject& parent)
{
    Engine::GameObject& sliderObject = parent.CreateChild("Slider");
    sliderObject.AddComponent<Engine::RectTransform>();
    return sliderObject.AddComponent<Engine::Slider>();
}

// A dot with its two marks, as a template so the row can copy it.
void BuildDot(Engine::GameObject& root)
{
    auto& dot = root.AddComponent<Game::UIMiniGameProgressionDot>();
    dot.success = root.CreateChild("Success");
    dot.fail = root.CreateChild("Fail");
}

class MiniGameWidgetsTest : public testing::Test, public Game::Testing::MiniGameScenes {
protected:
    // Games "A" and "B" show their progress as `typeA` and `typeB`; A has three stages.
    void PlayFirst(ProgressUIType typeA, ProgressUIType typeB = ProgressUIType::NONE)
    {
        for (auto [id, type] : {std::pair{"A", typeA}, std::pair{"B", typeB}}) {
            // The init-capture makes a variable of its own: before C++20 a structured binding
            // cannot be captured by its plain name, and the copy stays valid after the loop has
            // moved on to the next pair.
            RegisterGameScene(id, [type = type](Engine::GameObject& root) {
                auto* game = root.GetComponent<ExampleMinigame>();
                game->progressType = type;
                // Both games get three stages, but the number shows only with STAGE_BASED: in the
                // dots test B has the same three stages with type NONE and gets no dots.
                game->progressionStages = 3;
            });
            AddGame(id);
        }
        MakeManager();
        // A failed ASSERT returns from this helper alone, so the calling test would still run on,
        // without a begun game.
        ASSERT_TRUE(RunUntilBegun(1));
    }

    // The cast is to a reference, so a current game of another type throws std::bad_cast instead
    // of giving null. The pointer is dereferenced before that, so call this only while a game is
    // current.
    static ExampleMinigame& Current() { return dynamic_cast<ExampleMinigame&>(*MiniGameManager::currentGame()); }

    Engine::Canvas& canvas = Engine::UiKit::CreateOverlayCanvas("Widgets");
};

TEST_F(MiniGameWidgetsTest, TheBarFollowsAPercentGame)
{
    Engine::GameObject& barObject = canvas.gameObject().CreateChild("Bar");
    Engine::Slider& slider = AddSlider(barObject);
    auto& bar = barObject.AddComponent<Game::UIMiniGameProgressBar>();
    // A value other than zero, so that the reset at the start of the game can be seen.
    slider.SetValue(0.7f);
    PlayFirst(ProgressUIType::PERCENT_BASED);
    // The test never assigns bar.slider; the bar has to find the slider on its child object by
    // itself.
    EXPECT_EQ(bar.slider.Get(), &slider);
    EXPECT_EQ(slider.value(), 0.0f);  // emptied as the game began
    // A click adds a quarter, so two clicks give 0.25 + 0.25 = 0.5, which a float holds exactly
    // and EXPECT_EQ can compare.
    Current().OnClickProgress();
    Current().OnClickProgress();
    EXPECT_EQ(slider.value(), 0.5f);

    Current().OnClickComplete();
    ASSERT_TRUE(RunUntilBegun(2));  // B shows no percent progress
    // B has type NONE, so the bar must leave the slider alone: 0.3 has to survive a progress of
    // 0.9.
    slider.SetValue(0.3f);
    Current().SendProgress(0.9f);
    EXPECT_EQ(slider.value(), 0.3f);
}

TEST_F(MiniGameWidgetsTest, TheDotsMarkEachStageOfAStageGame)
{
    Engine::GameObject& row = canvas.gameObject().CreateChild("Row");
    auto dotTemplate = Engine::Template::Register("Dot", BuildDot);
    Game::UIMiniGameProgressionDot* source =
        Engine::Instantiate(*dotTemplate, &row.transform()).GetComponent<Game::UIMiniGameProgressionDot>();
    auto& dots = row.AddComponent<Game::UIMiniGameProgressDots>();
    dots.dotTemplate = source;
    PlayFirst(ProgressUIType::STAGE_BASED);
    // The source is itself a child of the row, so it is switched off to keep it from showing as a
    // fourth dot beside the three copies.
    EXPECT_FALSE(source->gameObject().activeSelf());
    ASSERT_EQ(dots.dots.size(), 3u);
    for (const auto& dot : dots.dots) {
        EXPECT_TRUE(dot->gameObject().activeSelf());
        EXPECT_EQ(dot->transform().parent(), &row.transform());
        EXPECT_FALSE(dot->success->activeSelf());
        EXPECT_FALSE(dot->fail->activeSelf());
    }
    // The results fill the row from the left: true marks success on dot 0, false marks fail on dot
    // 1, and dot 2 keeps both its marks off until the next result.
    Current().SendProgress(true);
    Current().SendProgress(false);
    EXPECT_TRUE(dots.dots[0]->success->activeSelf());
    EXPECT_FALSE(dots.dots[0]->fail->activeSelf());
    EXPECT_TRUE(dots.dots[1]->fail->activeSelf());
    EXPECT_FALSE(dots.dots[2]->success->activeSelf());
    // The third result uses up dot 2 and moves currentDot to 3, the number of dots. The fourth
    // finds no dot at index 3 and must leave the counter there.
    Current().SendProgress(true);
    Current().SendProgress(true);  // past the last dot: ignored
    EXPECT_EQ(dots.currentDot, 3);

    // A copy of the Ref, because the list is emptied when B begins; the copy can still tell that
    // the dot's object was destroyed.
    const Engine::Ref<Game::UIMiniGameProgressionDot> oldDot = dots.dots[0];
    Current().OnClickComplete();
    ASSERT_TRUE(RunUntilBegun(2));  // B is no stage game: the old dots go, none come
    engine.Step();
    EXPECT_FALSE(oldDot);
    EXPECT_TRUE(dots.dots.empty());
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 0u) << engine.Log().Dump();
}

TEST_F(MiniGameWidgetsTest, TheOverlayShowsForEachGameAndHidesAtItsEnd)
{
    Engine::GameObject& hudObject = canvas.gameObject().CreateChild("Hud");
    Engine::GameObject& panel = hudObject.CreateChild("Panel");
    Engine::Button& retry = Engine::UiKit::AddButton(panel, "Retry", "Retry");
    auto& hud = Game::ScreenAnimators::AddScreen<Game::UIMiniGamePermamentHUDScreen>(
        hudObject, "UIMiniGamePermamentHUDScreen", panel);
    hud.retryButton = retry;
    PlayFirst(ProgressUIType::NONE);
    EXPECT_EQ(Game::UIMiniGamePermamentHUDScreen::instance.Get(), &hud);
    EXPECT_TRUE(hud.isVisible());

    Engine::Time::timeScale = 0;  // screens animate on real time
    Current().SendFail();
    // Thirty frames are about half a second of real time, enough for the hiding to finish although
    // no game time passes.
    engine.StepFrames(30);
    EXPECT_FALSE(hud.isVisible());
    // A click on retry locks the button, here even while the overlay is already hidden.
    hud.OnClickRetry();
    EXPECT_FALSE(retry.interactable);
}

TEST_F(MiniGameWidgetsTest, EventsAfterTheWidgetsAreDestroyedReachNobody)
{
    Engine::GameObject& hudObject = canvas.gameObject().CreateChild("Hud");
    Engine::GameObject& panel = hudObject.CreateChild("Panel");
    Game::ScreenAnimators::AddScreen<Game::UIMiniGamePermamentHUDScreen>(hudObject, "UIMiniGamePermamentHUDScreen",
                                                                         panel);
    Engine::GameObject& barObject = canvas.gameObject().CreateChild("Bar");
    AddSlider(barObject);
    barObject.AddComponent<Game::UIMiniGameProgressBar>();
    PlayFirst(ProgressUIType::PERCENT_BASED);
    // Both widgets go while the game still runs, so the begin, progress and complete events below
    // would reach any handler they had left connected.
    Engine::Destroy(hudObject);
    Engine::Destroy(barObject);
    engine.Step();

    MiniGameManager::onGameBegin().Raise();
    Current().SendProgress(0.5f);
    Current().SendComplete();
    // The begin raised by hand above counts too, so the start of the second game is the third
    // begin.
    ASSERT_TRUE(RunUntilBegun(3));
    // The overlay was the widget here that reacts to a fail, so a count of zero shows that its
    // handler went with it.
    EXPECT_EQ(MiniGameManager::onGameFail().HandlerCount(), 0u);
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Exception), 0u) << engine.Log().Dump();
}

TEST_F(MiniGameWidgetsTest, TheExampleGameSendsQuartersAndHidesItsButtonsAtTheEnd)
{
    auto& game = engine.CreateObject("Example").AddComponent<ExampleMinigame>();
    Engine::GameObject& ui = engine.CreateObject("Buttons");
    game.ui = ui;
    std::vector<std::string> sent;
    game.onProgress.Connect([&](const Game::MiniGameEventContext& context) {
        sent.push_back("progress " + std::to_string(context.floatValue));
    });
    game.onComplete.Connect([&](const Game::MiniGameEventContext&) { sent.push_back("complete"); });
    game.onFail.Connect([&](const Game::MiniGameEventContext&) { sent.push_back("fail"); });
    // The game gets a frame to start before it is clicked.
    engine.Step();
    game.OnClickProgress();
    game.OnClickProgress();
    EXPECT_FALSE(game.isGameFinished());
    game.OnClickComplete();
    EXPECT_TRUE(game.isGameFinished());
    EXPECT_FALSE(ui.activeSelf());
    // Switched on again so that the hiding done by OnClickFail can be told from the one done by
    // OnClickComplete.
    ui.SetActive(true);
    game.OnClickFail();
    EXPECT_FALSE(ui.activeSelf());
    // std::to_string prints a float with six decimals, hence "0.250000". The list also fixes the
    // order, and shows that a fail click still reports after the game has completed.
    EXPECT_EQ(sent, (std::vector<std::string>{"progress 0.250000", "progress 0.500000", "complete", "fail"}));
}

struct PayloadCase {
    const char* name;
    // Built by implicit conversion from the bare payload in the case list, so the payload's type
    // picks the field that is set.
    Game::MiniGameEventContext context;
    float floatValue;
    int intValue;
    const char* stringValue;
    bool boolValue;
};

class MiniGameEventContexts : public testing::TestWithParam<PayloadCase> {};

TEST_P(MiniGameEventContexts, APayloadSetsOnlyItsOwnField)
{
    const Game::MiniGameEventContext& context = GetParam().context;
    EXPECT_EQ(context.floatValue, GetParam().floatValue);
    EXPECT_EQ(context.intValue, GetParam().intValue);
    EXPECT_EQ(context.stringValue, GetParam().stringValue);
    EXPECT_EQ(context.boolValue, GetParam().boolValue);
}

// The rows guard against C++ conversions that would pick the wrong field: 3 also converts to float
// and bool, and a string literal converts to bool by a standard conversion that overload
// resolution prefers to one through std::string. "Text" must therefore leave boolValue false.
INSTANTIATE_TEST_SUITE_P(Cases, MiniGameEventContexts,
                         testing::Values(PayloadCase{"None", {}, 0, 0, "", false},
                                         PayloadCase{"Float", 0.25f, 0.25f, 0, "", false},
                                         PayloadCase{"Int", 3, 0, 3, "", false},
                                         PayloadCase{"Text", "won", 0, 0, "won", false},
                                         PayloadCase{"Bool", true, 0, 0, "", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DelayCase {
    const char* name;
    bool complete;
    // Counted at 60 frames a second against a delay of 0.5 s: 24 frames are 0.4 s, just before the
    // send, and 36 are 0.6 s, just after it.
    int frames;
    bool sent;
};

class MiniGameDelayedSend : public testing::TestWithParam<DelayCase> {
protected:
    // Must stay above `game`, whose initialiser creates its object through the engine.
    Engine::TestEngine engine;
    ExampleMinigame& game = engine.CreateObject("Game").AddComponent<ExampleMinigame>();
};

TEST_P(MiniGameDelayedSend, WaitsOnRealTime)
{
    int completes = 0;
    int fails = 0;
    // Adding up the payload checks two things at once: a total of 2 means one call that carried
    // the 2, while a second call would make it 4.
    game.onComplete.Connect([&](const Game::MiniGameEventContext& context) { completes += context.intValue; });
    game.onFail.Connect([&](const Game::MiniGameEventContext& context) { fails += context.intValue; });
    engine.Step();
    // With the game clock stopped, a delay counted in game time would never run out, so the
    // "After" cases pass only on real time.
    Engine::Time::timeScale = 0;
    if (GetParam().complete) {
        game.SendCompleteDelayed(0.5, 2);
    } else {
        game.SendFailDelayed(0.5, 2);
    }
    engine.StepFrames(GetParam().frames);
    // && binds tighter than ?:, so this reads as (sent && complete) ? 2 : 0. The counter of the
    // other outcome must stay at 0 in either case.
    EXPECT_EQ(completes, GetParam().sent && GetParam().complete ? 2 : 0);
    EXPECT_EQ(fails, GetParam().sent && !GetParam().complete ? 2 : 0);
    EXPECT_EQ(game.isGameFinished(), GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(Cases, MiniGameDelayedSend,
                         testing::Values(DelayCase{"CompleteBefore", true, 24, false},
                                         DelayCase{"CompleteAfter", true, 36, true},
                                         DelayCase{"FailBefore", false, 24, false},
                                         DelayCase{"FailAfter", false, 36, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MiniGameDelayedSendDeath, ADelayedSendDiesWithItsGame)
{
    Engine::TestEngine engine;
    auto& game = engine.CreateObject("Game").AddComponent<ExampleMinigame>();
    int completes = 0;
    // Listens on the manager's event as well as on the game's own, so a late send is caught
    // whichever way it leaves.
    MiniGameManager::onGameComplete().Connect([&](const Game::MiniGameEventContext&) { ++completes; });
    game.onComplete.Connect([&](const Game::MiniGameEventContext&) { ++completes; });
    engine.Step();
    game.SendCompleteDelayed(0.2);
    Engine::Destroy(game.gameObject());
    // Half a second, well past the delay of 0.2 s, so a send that outlived its game would have
    // arrived by now.
    engine.StepFrames(30);
    EXPECT_EQ(completes, 0);
}

}  // namespace
