/*
 * Drives the two buttons that end a pack opening, continue and try again, and checks what each
 * press sets off in ads, sounds, level progress, saved cards and scene loading. ViewerWorld
 * supplies a working viewer and screen over a fake video SDK and recording hooks. A test normally
 * calls Reveal to reach the last card, taps a button, steps the engine so that delayed work can
 * happen, and then reads the results. The creation cases stop after Build, because they look at
 * the screen before a card is swiped.
 */
#include "game/cards/viewer/UIViewCardsScreen.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/foundation/ads/AdManager.h"
#include "game/foundation/events/GameEvents.h"
#include "game/foundation/launch/GlobalScene.h"
#include "tests/game/cards/viewer/ViewerWorld.h"

namespace {

using Drawn = GameTests::ViewerWorld::Drawn;
using Game::CardGameManager;
using Game::GlobalScene;
using Game::UIViewCardsScreen;
using GameTests::kSixNew;
using Lx::FakeLxSDK;
using Strings = std::vector<std::string>;

class UIViewCardsScreenTest : public testing::Test {
protected:
    // Build with the switch and the video's readiness at the screen's creation; reveal the whole pack.
    void Reveal(bool tryAgainOn = true, bool videoReady = true)
    {
        // The switch and the readiness must be set before v.Build(), which creates the screen that
        // reads them; setting them later would leave the button in its earlier state.
        v.world.SetSwitch("usePackOpenTryAgain", tryAgainOn);
        v.sdk->rewardedReady = videoReady;
        v.Build();
        v.SetPack(kSixNew);
        v.StartAndBind();
        // The first card is on top without a swipe, so five swipes bring up the last of the six.
        v.Swipe(5);
    }
    // The scene root, over an empty shop scene, settled.
    GlobalScene& Root()
    {
        // The shop scene gets an empty builder: the root can load it by name, and nothing in it
        // disturbs the viewer's objects.
        Engine::SceneManager::RegisterScene(GlobalScene::kShopScene, 0, [](Engine::Scene) {});
        GlobalScene& root = v.world.engine.CreateObject("GlobalScene").AddComponent<GlobalScene>();
        v.world.engine.Step();  // it wakes and starts loading the shop
        // Waiting for the first switch to end keeps that load from being mistaken for one caused
        // by a button.
        EXPECT_TRUE(v.world.engine.RunUntil([&root] { return !root.isSwitching(); }, 1.0));
        return root;
    }
    // Counts recorded calls whose whole text matches, arguments included: "ShowLoadingOpponent(2)"
    // would not match a call with another number.
    [[nodiscard]] long Calls(const std::string& call) const
    {
        const auto& calls = v.foundationHooks.calls;
        return std::count(calls.begin(), calls.end(), call);
    }

    GameTests::ViewerWorld v;
};

struct CreationCase {
    const char* name;
    bool tryAgainOn;
    bool videoReady;
    bool shown;
    bool clickable;
};

class UIViewCardsScreenCreationTest : public UIViewCardsScreenTest, public testing::WithParamInterface<CreationCase> {};

// Visibility and clickability are independent: in "SwitchedOff" the button is hidden yet still
// interactable, because the video is ready.
TEST_P(UIViewCardsScreenCreationTest, ShowsTryAgainByItsSwitchAndMakesItClickableByTheVideo)
{
    v.world.SetSwitch("usePackOpenTryAgain", GetParam().tryAgainOn);
    v.sdk->rewardedReady = GetParam().videoReady;
    v.Build();
    EXPECT_EQ(v.tryAgainButton->gameObject().activeSelf(), GetParam().shown);
    EXPECT_EQ(v.tryAgainButton->interactable, GetParam().clickable);
    // Flipping the readiness to the opposite value makes a screen that polls it every frame fail
    // the check below.
    v.sdk->rewardedReady = !GetParam().videoReady;  // read at the creation only
    v.world.engine.StepFrames(3);
    EXPECT_EQ(v.tryAgainButton->interactable, GetParam().clickable);
    EXPECT_EQ(v.cardNumberCurrent->text, "1");
    EXPECT_EQ(v.cardNumberTotal->text, "/6");
    EXPECT_FLOAT_EQ(v.slider->value(), 1.0f / 6);
}

INSTANTIATE_TEST_SUITE_P(Cases, UIViewCardsScreenCreationTest,
                         testing::Values(CreationCase{"SwitchedOff", false, true, false, true},
                                         CreationCase{"NoVideo", true, false, true, false},
                                         CreationCase{"VideoReady", true, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Continue: one interstitial request and one level completion however often it is pressed, and the next stage
// (here the hand-over to the trade) 0.2 s of real time later, also while game time is frozen.
class UIViewCardsScreenContinueTest : public UIViewCardsScreenTest, public testing::WithParamInterface<double> {};

TEST_P(UIViewCardsScreenContinueTest, LeavesOnceForTheTradeAfterAFifthOfASecond)
{
    // Reveal runs before the time scale is changed, because the viewer's own timing needs game
    // time to move; only the continue step is tried frozen.
    Reveal();
    Strings levels;
    Game::GameEvents::onLevelComplete().Connect([&levels](const std::string& level) { levels.push_back(level); });
    Engine::Time::timeScale = GetParam();
    // The reveals have already made sounds, so only the growth from here counts: two taps may add
    // one click.
    const std::size_t clicks = v.Heard().size();
    v.Tap(*v.sellButton);
    v.Tap(*v.sellButton);  // a double press: the buttons are off after the first
    EXPECT_EQ(v.Heard().size(), clicks + 1);
    EXPECT_EQ(v.Heard().back(), "CLICK");
    EXPECT_EQ(Drosk::Ads::AdManager::interstitialCount(), 1);
    EXPECT_EQ(levels, Strings{"OpenPack"});
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Level", 0), 1);
    EXPECT_FALSE(v.ScreenBool(UIViewCardsScreen::kNextBool));
    EXPECT_FALSE(v.ScreenBool(UIViewCardsScreen::kTryAgainBool));
    EXPECT_FALSE(v.sellButton->interactable);

    // The first press was 0.05 s ago (three frames).
    v.world.engine.RunUntil([] { return false; }, 0.1);
    // About 0.15 s have passed since the first press, still short of 0.2 s; the next 0.1 s brings
    // it to about 0.25 s, past the delay.
    EXPECT_EQ(Calls("ShowLoadingOpponent(2)"), 0);
    v.world.engine.RunUntil([] { return false; }, 0.1);
    EXPECT_EQ(Calls("ShowLoadingOpponent(2)"), 1);
    // Still the five actions of the five swipes: continuing adds none.
    EXPECT_EQ(v.rewards.actions, 5);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, UIViewCardsScreenContinueTest, testing::Values(1.0, 0.0), [](const auto& info) {
    return info.param == 0 ? std::string("Frozen") : std::string("Running");
});

TEST_F(UIViewCardsScreenTest, AWatchedTryAgainOpensThePackAgainAtADoubledShinyChanceAndKeepsWhatWasSaved)
{
    Reveal();
    GlobalScene& root = Root();
    // Both stored texts are taken after the reveal has saved the pack, so comparing them later
    // shows whether the retry rewrote or dropped anything.
    const std::string saved = Engine::PlayerPrefs::GetString(Game::CardDatabase::kSavedCardsKey, "");
    const std::string recent = Engine::PlayerPrefs::GetString(Game::CardDatabase::kRecentPackKey, "");
    ASSERT_NE(saved, "");
    int shopLoads = 0;
    // Connected after Root() has finished the first shop load, so the single load expected below
    // is the one the retry starts.
    Engine::SceneManager::sceneLoaded.Connect([&shopLoads](Engine::Scene scene, Engine::LoadSceneMode) {
        if (scene.name() == GlobalScene::kShopScene) ++shopLoads;
    });

    v.Tap(*v.tryAgainButton);
    EXPECT_EQ(v.sdk->rewardedShown, Strings{UIViewCardsScreen::kTryAgainPlacement});
    EXPECT_EQ(v.Heard().back(), "CLICK");
    EXPECT_FALSE(v.ScreenBool(UIViewCardsScreen::kNextBool));
    v.world.engine.StepFrames(5);  // the video ends, watched

    // Checked before the scene switch is waited out: both flags have to be set by the time the
    // video is over, not merely once the shop has loaded again.
    EXPECT_TRUE(CardGameManager::isDoubleShinyChance());
    EXPECT_TRUE(GlobalScene::packOpenRetry());
    EXPECT_EQ(v.foundationHooks.calls.back(), "ShowLoading(true)");
    EXPECT_TRUE(v.world.engine.RunUntil([&root] { return !root.isSwitching(); }, 1.0));
    EXPECT_EQ(shopLoads, 1);
    EXPECT_FALSE(v.viewer->gameObject().activeSelf());
    EXPECT_FALSE(v.help->activeSelf());
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Game::CardDatabase::kSavedCardsKey, ""), saved);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Game::CardDatabase::kRecentPackKey, ""), recent);
    EXPECT_EQ(v.world.Database().savedCards.list.size(), 6u);
}

TEST_F(UIViewCardsScreenTest, ADeclinedTryAgainTurnsTheButtonsBackOnAndStays)
{
    Reveal();
    // Set before the tap, so that the video this press starts ends as cancelled instead of
    // watched.
    v.sdk->videoOutcome = FakeLxSDK::VideoOutcome::Cancel;
    v.Tap(*v.tryAgainButton);
    // The buttons are off while the video runs, which blocks a second press; the cancel result
    // turns them on again within the five frames.
    EXPECT_FALSE(v.sellButton->interactable);
    v.world.engine.StepFrames(5);
    EXPECT_TRUE(v.sellButton->interactable);
    EXPECT_TRUE(v.tryAgainButton->interactable);
    EXPECT_FALSE(v.ScreenBool(UIViewCardsScreen::kNextBool));
    EXPECT_FALSE(CardGameManager::isDoubleShinyChance());
    EXPECT_FALSE(GlobalScene::packOpenRetry());
    EXPECT_TRUE(v.viewer->gameObject().activeSelf());
    EXPECT_EQ(Calls("ShowLoadingOpponent(2)"), 0);
}

TEST_F(UIViewCardsScreenTest, ATryAgainWithoutAVideoLeavesTheViewerAsItWas)
{
    // The video is ready when the screen is created, so the button is clickable and the tap
    // reaches the handler, which then finds no video to show.
    Reveal(true, true);
    v.sdk->rewardedReady = false;  // gone by the time of the press
    v.Tap(*v.tryAgainButton);
    EXPECT_TRUE(v.sellButton->interactable);
    EXPECT_TRUE(v.sdk->rewardedShown.empty());
    EXPECT_FALSE(GlobalScene::packOpenRetry());
}

}  // namespace
